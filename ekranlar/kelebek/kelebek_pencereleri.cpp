/*
 * Builds two dialogs and hands their outcome back through coroutines. In the first, a selection
 * object holds the ticks and the search box only filters: a tick or a typed letter leads to
 * goster, which clears the list and builds its rows again from that object. The second fills a
 * read-only table once from counts worked out beforehand. Both static ac functions create the
 * dialog and wait for it; accept gives a result, while reject stands for cancelling.
 */
#include "ekranlar/kelebek/kelebek_pencereleri.h"

#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ortak.h"
#include "ekranlar/kelebek/kelebek_ortak.h"
#include "theme/app_theme.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A small pill mark: the text in the on-tint colour over a pale tint.
class Isaret : public QLabel
{
public:
    Isaret(const QString &metin, const QColor &renk, QWidget *ebeveyn) : QLabel(metin, ebeveyn), renk_(renk)
    {
        setObjectName(QStringLiteral("isaret"));
        setTextFormat(Qt::PlainText);
        setFont(AppTheme::yazi(11, 600));
        setContentsMargins(8, 2, 8, 2);
        QPalette p = palette();
        p.setColor(QPalette::WindowText, AppColors::onTint(this, renk_));
        setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent *olay) override
    {
        {
            // This painter lives in its own block because QLabel::paintEvent opens another on the
            // same widget, and Qt allows only one active painter per device.
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(AppColors::saydam(renk_, 0.13));
            // Half the height as radius gives full half circles at the ends: a mark 20 high gets
            // corners of 10.
            p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        }
        QLabel::paintEvent(olay);
    }

private:
    QColor renk_;
};

} // namespace

// ---- GozetmenPenceresi

GozetmenPenceresi::GozetmenPenceresi(const KelebekSinavSalonu &salon, const QList<KelebekOgretmeni> &ogretmenler,
                                     const QSet<QString> &digerSalonlar, const QMap<QString, GozetmenDurumu> &durumlar,
                                     QWidget *ebeveyn)
    : QDialog(ebeveyn), secim_(salon, ogretmenler, digerSalonlar, durumlar)
{
    setObjectName(QStringLiteral("gozetmen_penceresi"));
    auto *d = new QVBoxLayout(this);
    arama_ = new QLineEdit(this);
    arama_->setObjectName(QStringLiteral("arama"));
    arama_->setPlaceholderText(QStringLiteral("Öğretmen ara"));
    arama_->addAction(ortak::temaIkonu(Ikon::ara, ortak::TemaRengi::ikincilYazi), QLineEdit::LeadingPosition);
    connect(arama_, &QLineEdit::textChanged, this, &GozetmenPenceresi::goster);
    d->addWidget(arama_);
    auto *kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setFixedSize(460, 460);
    auto *icerik = new QWidget;
    // The layout is set on the content widget before setWidget, as QScrollArea needs to follow its
    // size; the scroll area then owns the widget.
    liste_ = new QVBoxLayout(icerik);
    liste_->setSpacing(2);
    kaydirma->setWidget(icerik);
    d->addWidget(kaydirma);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    QPushButton *vazgec = ortak::dugme(QStringLiteral("Vazgeç"), DugmeRolu::metin, std::nullopt, std::nullopt, this);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    QPushButton *kaydet = ortak::dugme(QStringLiteral("Kaydet"), DugmeRolu::birincil, std::nullopt, std::nullopt, this);
    kaydet->setObjectName(QStringLiteral("kaydet"));
    connect(kaydet, &QPushButton::clicked, this, &QDialog::accept);
    dugmeler->addWidget(vazgec);
    dugmeler->addWidget(kaydet);
    d->addLayout(dugmeler);
    // The first fill has to wait until arama_ and liste_ exist, since goster reads both.
    goster();
    kelebek_ortak::aramaOdakta(this, arama_);
}

// Goes through the selection object and then rebuilds the view, so that the title, ticks and marks
// come from one state.
void GozetmenPenceresi::isaretle(const QString &id, bool secili)
{
    secim_.isaretle(id, secili);
    goster();
}

void GozetmenPenceresi::goster()
{
    setWindowTitle(secim_.baslik());
    // Rows are not patched in place: the old ones go first, or each letter typed would add a
    // second copy of the list.
    ortak::duzeniBosalt(liste_);
    QWidget *icerik = liste_->parentWidget();
    for (const KelebekOgretmeni &o : secim_.liste(arama_->text())) {
        auto *satir = new QWidget(icerik);
        satir->setObjectName(QStringLiteral("ogretmen_") + o.id);
        ortak::kaydaBagla(satir, QStringLiteral("ogretmen"), o.id);
        auto *s = new QHBoxLayout(satir);
        s->setContentsMargins(4, 4, 4, 4);
        auto *kutu = new QCheckBox(satir);
        kutu->setObjectName(QStringLiteral("sec"));
        kutu->setChecked(secim_.secili().contains(o.id));
        // A teacher the selection reports as mesgul stays listed, but the box can be neither
        // ticked nor cleared by hand.
        kutu->setEnabled(!secim_.mesgul(o.id));
        kelebek_ortak::tiklamaOdaksiz(kutu);
        const QString id = o.id;
        // clicked, unlike toggled, is not sent by setChecked, so building a row never calls
        // isaretle. The id is captured by value because o ends with the loop.
        connect(kutu, &QCheckBox::clicked, this, [this, id](bool b) { isaretle(id, b); });
        s->addWidget(kutu, 0, Qt::AlignTop);
        auto *yazilar = new QVBoxLayout;
        yazilar->setSpacing(1);
        yazilar->addWidget(kelebek_ortak::etiket(o.adSoyad, 13.5, 600, satir));
        yazilar->addWidget(kelebek_ortak::etiket(GozetmenSecimi::altYazi(o), 11.5, 400, satir,
                                                 ortak::TemaRengi::ikincilYazi));
        const QList<GozetmenSecimi::Isaret> isaretler = secim_.isaretler(o.id);
        if (!isaretler.isEmpty()) {
            auto *kap = new QWidget(satir);
            auto *akis = new AkisDuzeni(kap, 6, 4);
            for (const GozetmenSecimi::Isaret &i : isaretler)
                akis->addWidget(new Isaret(i.metin, QColor::fromRgba(i.renk), kap));
            yazilar->addWidget(kap);
        }
        s->addLayout(yazilar, 1);
        liste_->addWidget(satir);
    }
    liste_->addStretch();
}

QCoro::Task<std::optional<QStringList>> GozetmenPenceresi::ac(QWidget *baglam, KelebekSinavSalonu salon,
                                                              QList<KelebekOgretmeni> ogretmenler,
                                                              QSet<QString> digerSalonlar,
                                                              QMap<QString, GozetmenDurumu> durumlar)
{
    // The arguments were taken by value and live in the coroutine's frame, so they do not hang on
    // the caller's variables. Without a context widget the dialog has no parent.
    auto *p = new GozetmenPenceresi(salon, ogretmenler, digerSalonlar, durumlar, baglam ? baglam->window() : nullptr);
    co_return co_await kelebek_ortak::diyalogSonucu(p, [](GozetmenPenceresi &g) { return g.secim().secili(); });
}

// ---- ZarfPenceresi

ZarfPenceresi::ZarfPenceresi(const KelebekSinav &sinav, QWidget *ebeveyn) : QDialog(ebeveyn)
{
    setObjectName(QStringLiteral("zarf_penceresi"));
    setWindowTitle(QStringLiteral("Zarf dağılımı"));
    const kelebek_sinav::ZarfTablosu t = kelebek_sinav::zarfTablosu(sinav);
    auto *d = new QVBoxLayout(this);
    d->addWidget(kelebek_ortak::etiket(QStringLiteral("Her salonun zarfına konacak sınav kâğıdı sayısı."), 13, 500, this));
    // One row more than rooms for the totals, and two columns more than exam types for the room
    // name and the row total: 3 rooms and 2 types make 4 by 4.
    tablo_ = new QTableWidget(int(t.satirlar.size()) + 1, int(t.turler.size()) + 2, this);
    tablo_->setObjectName(QStringLiteral("tablo"));
    tablo_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo_->verticalHeader()->hide();
    QStringList basliklar{QStringLiteral("Salon")};
    for (const KelebekSinavTuru &tur : t.turler)
        basliklar.append(tur.ad);
    basliklar.append(QStringLiteral("Toplam"));
    tablo_->setHorizontalHeaderLabels(basliklar);
    QFont kalin = tablo_->horizontalHeader()->font();
    kalin.setBold(true);
    tablo_->horizontalHeader()->setFont(kalin);
    // The table owns the item after setItem; the pointer is returned so that the total row can be
    // given its background.
    const auto hucre = [this](int r, int c, const QString &m, bool sayi) {
        auto *h = new QTableWidgetItem(m);
        if (sayi)
            h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tablo_->setItem(r, c, h);
        return h;
    };
    for (qsizetype r = 0; r < t.satirlar.size(); ++r) {
        const kelebek_sinav::ZarfSatiri &z = t.satirlar[r];
        hucre(int(r), 0, z.salon, false);
        // A missing count leaves the cell blank, while a present zero is written as 0.
        for (qsizetype c = 0; c < z.sayilar.size(); ++c)
            hucre(int(r), int(c) + 1, z.sayilar[c] ? QString::number(*z.sayilar[c]) : QString(), true);
        hucre(int(r), int(t.turler.size()) + 1, QString::number(z.toplam), true);
    }
    // Rows count from 0, so the number of rooms is also the index of the total row.
    const int son = int(t.satirlar.size());
    const QColor zemin = AppColors::inset(this);
    hucre(son, 0, QStringLiteral("Toplam"), false)->setBackground(zemin);
    for (qsizetype c = 0; c < t.turToplamlari.size(); ++c)
        hucre(son, int(c) + 1, QString::number(t.turToplamlari[c]), true)->setBackground(zemin);
    hucre(son, int(t.turler.size()) + 1, QString::number(t.toplam), true)->setBackground(zemin);
    tablo_->resizeColumnsToContents();
    tablo_->setMinimumSize(760, 320);
    d->addWidget(tablo_, 1);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    QPushButton *kapat = ortak::dugme(QStringLiteral("Kapat"), DugmeRolu::metin, std::nullopt, std::nullopt, this);
    kapat->setObjectName(QStringLiteral("kapat"));
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    QPushButton *yazdir = ortak::dugme(QStringLiteral("Yazdır"), DugmeRolu::birincil, std::nullopt, std::nullopt, this);
    yazdir->setObjectName(QStringLiteral("yazdir"));
    // Nothing is printed here: accepting only tells the caller that printing was asked for.
    connect(yazdir, &QPushButton::clicked, this, &QDialog::accept);
    dugmeler->addWidget(kapat);
    dugmeler->addWidget(yazdir);
    d->addLayout(dugmeler);
}

QCoro::Task<bool> ZarfPenceresi::ac(QWidget *baglam, const KelebekSinav &sinav)
{
    // The constructor turns sinav into table cells and keeps no reference to it, so nothing here
    // reads it after the wait begins.
    auto *p = new ZarfPenceresi(sinav, baglam ? baglam->window() : nullptr);
    // The callback's true carries no news; whether there is a result at all is the answer, so
    // closing yields false.
    co_return (co_await kelebek_ortak::diyalogSonucu(p, [](ZarfPenceresi &) { return true; })).has_value();
}
