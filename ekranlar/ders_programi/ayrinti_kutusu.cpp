/*
 * Shows one placed card as a floating card of "label: value" lines with a row of command buttons.
 * The constructor does all the work: it looks up the placement's assignment, turns ids into names,
 * passes the lines through satir() and wires the buttons to the callbacks of AyrintiEylemleri.
 * Nothing is refreshed afterwards, so a changed placement needs a new box. The box never edits the
 * school itself; a press only runs the caller's function.
 */
#include "ekranlar/ders_programi/ayrinti_kutusu.h"

#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/ortak.h"
#include "cekirdek/ders_programi/cizelge_satirlari.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Pixels kept free on each side for the shadow. The layout margins include them and kart() takes
// them off again, so both must use this one value.
constexpr int golgePayi = 8;

} // namespace

AyrintiKutusu::AyrintiKutusu(const Okul &okul, const Yerlesim &y, const QString &zaman, AyrintiEylemleri e,
                             QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    setObjectName(QStringLiteral("ayrinti_kutusu"));
    setMaximumWidth(460);
    const Atama &atama = *okul.atamalar.bul(y.atama);
    auto *dis = new QHBoxLayout(this);
    // With the shadow's 8 the contents start 22 from the left and 20 from the top; the right side
    // has only 16, as the close button stands there.
    dis->setContentsMargins(golgePayi + 14, golgePayi + 12, golgePayi + 8, golgePayi + 12);
    dis->setSpacing(8);
    auto *sutun = new QVBoxLayout;
    sutun->setSpacing(4);
    dis->addLayout(sutun, 1);
    QLabel *ad = ortak::etiket(atama.ad, AppTheme::yazi(15, 800), ortak::TemaRengi::yazi, this);
    ad->setWordWrap(true);
    sutun->addWidget(ad);

    QStringList subeler;
    // An id without a record is shown as it is, so a section or room that cannot be found still
    // leaves a trace in the line.
    for (const QString &id : okul.subeIdleri(atama)) {
        const Sube *s = okul.subeler.bul(id);
        subeler.append(s ? s->ad : id);
    }
    QStringList derslikler;
    for (const QString &id : y.derslikler) {
        const Derslik *d = okul.derslikler.bul(id);
        derslikler.append(d ? d->ad : id);
    }
    // Cards of 2, 2 and 1 hours end up as "2+2+1" inside the brackets of the weekly line.
    QStringList kartlar;
    for (qint64 k : atama.kartlar)
        kartlar.append(QString::number(k));
    satir(sutun, QStringLiteral("Şube"), subeler.join(QStringLiteral(", ")));
    satir(sutun, QStringLiteral("Öğretmen"), cizelge_satirlari::ogretmenAdlari(okul, atama.ogretmenler, QStringLiteral(", ")));
    satir(sutun, QStringLiteral("Derslik"), derslikler.join(QStringLiteral(", ")));
    satir(sutun, QStringLiteral("Zaman"), zaman);
    satir(sutun, QStringLiteral("Haftalık"),
          QString::number(atama.haftalikSaat()) + QStringLiteral(" saat (") + kartlar.join(QLatin1Char('+')) + QLatin1Char(')'));
    if (y.kilitli)
        satir(sutun, QStringLiteral("Durum"), QStringLiteral("Kilitli: otomatik oluşturma bu karta dokunmaz"));

    auto *dugmeKutusu = new QWidget(this);
    auto *dugmeler = new AkisDuzeni(dugmeKutusu, 6, 6);
    // The connected lambda holds its own copy of the callback, because `e` is gone once the
    // constructor returns while the button lives on.
    auto ekle = [&](const QString &metin, CizelgeIkonu ikon, const std::function<void()> &eylem,
                    DugmeRolu rol = DugmeRolu::cerceveli) {
        QPushButton *b = cizelge_ogeleri::dugme(metin, rol, ikon, dugmeKutusu);
        connect(b, &QPushButton::clicked, this, [eylem] { eylem(); });
        dugmeler->addWidget(b);
    };
    ekle(QStringLiteral("Taşı"), CizelgeIkonu::tasi, e.tasi);
    // An empty std::function throws when called, so the two optional commands get a button only
    // when they are set.
    if (e.bol)
        ekle(QStringLiteral("Böl"), CizelgeIkonu::bol, e.bol);
    if (e.birlestir)
        ekle(QStringLiteral("Birleştir"), CizelgeIkonu::birlestir, e.birlestir);
    if (y.kilitli) {
        ekle(QStringLiteral("Kilidi aç"), CizelgeIkonu::kilitAcik, e.kilit);
    } else {
        // Built by hand because ekle() takes a CizelgeIkonu and this button's picture is an Ikon.
        QPushButton *b = cizelge_ogeleri::dugme(QStringLiteral("Kilitle"), DugmeRolu::cerceveli,
                                                std::nullopt, dugmeKutusu);
        ortak::ikonVer(b, Ikon::kilit);
        connect(b, &QPushButton::clicked, this, [eylem = e.kilit] { eylem(); });
        dugmeler->addWidget(b);
    }
    ekle(QStringLiteral("Kaldır"), CizelgeIkonu::kaldir, e.kaldir, DugmeRolu::tehlike);
    sutun->addSpacing(6);
    sutun->addWidget(dugmeKutusu);

    QPushButton *kapat = cizelge_ogeleri::ikonDugmesi(CizelgeIkonu::kapat, QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("kapat"));
    connect(kapat, &QPushButton::clicked, this, [eylem = e.kapat] { eylem(); });
    dis->addWidget(kapat, 0, Qt::AlignTop);
}

// An empty value leaves out the whole line, from the box as well as from satirlar(); a card
// without rooms thus has no "Derslik" line.
void AyrintiKutusu::satir(QVBoxLayout *d, const QString &etiket, const QString &deger)
{
    if (deger.isEmpty())
        return;
    satirlar_.append(etiket + QStringLiteral(": ") + deger);
    auto *s = new QHBoxLayout;
    s->setSpacing(0);
    s->addWidget(ortak::etiket(etiket + QStringLiteral(": "), AppTheme::yazi(13), ortak::TemaRengi::ikincilYazi, this), 0,
                 Qt::AlignTop);
    QLabel *d2 = ortak::etiket(deger, AppTheme::yazi(13), ortak::TemaRengi::yazi, this);
    d2->setWordWrap(true);
    s->addWidget(d2, 1);
    d->addLayout(s);
}

// Searches the nested button row too, as findChildren() goes down through all levels. The text
// must match exactly.
QPushButton *AyrintiKutusu::dugme(const QString &metin) const
{
    for (QPushButton *b : findChildren<QPushButton *>())
        if (b->text() == metin)
            return b;
    return nullptr;
}

QRect AyrintiKutusu::kart() const
{
    return rect().adjusted(golgePayi, golgePayi, -golgePayi, -golgePayi);
}

// Draws the card into kart() rather than the whole widget, which leaves the margin around it for
// the shadow.
void AyrintiKutusu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const Kutu kutu = AppDecor::card(this, 10);
    kutu.ciz(p, QRectF(kart()));
}
