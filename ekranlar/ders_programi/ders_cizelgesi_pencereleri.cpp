/*
 * Builds three dialogs: the saved versions to return to, the violations of the mandatory rules,
 * and the candidates of the last generation. A static goster creates the dialog on the caller's
 * window, the constructor fills the scrolling column that cerceve returns, and the coroutine waits
 * until the dialog closes. Where there is a choice, the clicked button stores it in secilen_ and
 * accepts, and goster hands it back. The dialogs change no timetable themselves; acting on the
 * answer is left to the caller.
 */
#include "ekranlar/ders_programi/ders_cizelgesi_pencereleri.h"

#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/ortak.h"
#include "cekirdek/ders_programi/cizelge_satirlari.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Wrapping lets long text grow downwards, which the fixed column width in cerceve relies on.
QLabel *yazi(const QString &metin, double boyut, int agirlik, const QColor &renk, QWidget *ebeveyn)
{
    QLabel *e = ortak::etiket(metin, AppTheme::yazi(boyut, agirlik), renk, ebeveyn);
    e->setWordWrap(true);
    return e;
}

// The closing button row of a dialog.
void kapatma(QDialog *pencere, const QString &metin)
{
    // The row goes into the dialog's outer layout, below the scroll area, so it stays in view
    // however long the content is. The cast holds only after cerceve has installed its
    // QVBoxLayout, so call that first.
    auto *satir = new QHBoxLayout;
    satir->addStretch();
    QPushButton *kapat = cizelge_ogeleri::dugme(metin, DugmeRolu::metin);
    kapat->setObjectName(QStringLiteral("kapat"));
    // Closing counts as a rejection, so a dialog that returns a choice reports none.
    QObject::connect(kapat, &QPushButton::clicked, pencere, &QDialog::reject);
    satir->addWidget(kapat);
    static_cast<QVBoxLayout *>(pencere->layout())->addLayout(satir);
}

} // namespace

namespace ders_cizelgesi_pencereleri {

// Installs the dialog's layout, with the title on top and a scroll area below, and returns the
// column inside that area. The column sits directly on the content widget, so callers get that
// widget from parentWidget() and use it as the parent of their rows.
QVBoxLayout *cerceve(QDialog *pencere, const QString &baslik, int genislik)
{
    pencere->setWindowTitle(baslik);
    auto *kok = new QVBoxLayout(pencere);
    kok->setContentsMargins(24, 22, 24, 18);
    kok->setSpacing(12);
    QLabel *b = yazi(baslik, 18, 700, pencere->palette().color(QPalette::WindowText), pencere);
    b->setObjectName(QStringLiteral("baslik"));
    kok->addWidget(b);
    auto *kaydirma = new QScrollArea(pencere);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *icerik = new QWidget;
    icerik->setFixedWidth(genislik);
    auto *sutun = new QVBoxLayout(icerik);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(8);
    // The content widget already has its layout at this point, as the scroll area needs to size it
    // properly. From here the scroll area owns the widget.
    kaydirma->setWidget(icerik);
    // The extra 16 leaves room for the vertical scroll bar, since the horizontal one is off and
    // covered content could not be reached. The dialog adds the two side margins of 24: a width of
    // 620 gives a scroll area of at least 636 and a dialog of 684.
    kaydirma->setMinimumWidth(genislik + 16);
    kok->addWidget(kaydirma, 1);
    pencere->resize(genislik + 64, 560);
    return sutun;
}

} // namespace ders_cizelgesi_pencereleri

SurumlerPenceresi::SurumlerPenceresi(QWidget *ebeveyn, const QList<SurumKaydi> &surumler, qint64 simdiki)
    : QDialog(ebeveyn)
{
    setObjectName(QStringLiteral("surumler"));
    QVBoxLayout *d = ders_cizelgesi_pencereleri::cerceve(this, QStringLiteral("Sürümler"), 620);
    QWidget *icerik = d->parentWidget();
    d->addWidget(yazi(QStringLiteral("Her kayıt yeni bir sürümdür; son 30 sürüm saklanır. \"Bu sürüme dön\" o sürümün içeriğini "
                                     "en üste yeni sürüm olarak kaydeder (ör. 5. sürümdeyken 1. sürüme dönülürse 6. sürüm, 1. "
                                     "sürümün aynısı olur); geçmiş silinmez."),
                      13, 400, AppColors::secondaryText(this), icerik));
    for (const SurumKaydi &s : surumler) {
        auto *satir = new QHBoxLayout;
        auto *metinler = new QVBoxLayout;
        metinler->setSpacing(1);
        QLabel *baslik = yazi(s.baslik(simdiki), 14, 700, palette().color(QPalette::WindowText), icerik);
        baslik->setObjectName(QStringLiteral("surum_%1").arg(s.surum));
        metinler->addWidget(baslik);
        metinler->addWidget(yazi(s.altMetin(), 12.5, 400, AppColors::secondaryText(this), icerik));
        satir->addLayout(metinler, 1);
        // The current version gets no button, as going back to it would change nothing.
        if (s.surum != simdiki) {
            QPushButton *don = cizelge_ogeleri::dugme(QStringLiteral("Bu sürüme dön"), DugmeRolu::cerceveli,
                                                      std::nullopt, icerik);
            don->setObjectName(QStringLiteral("don_%1").arg(s.surum));
            // The number is copied into the lambda because s refers to a list entry that may be
            // gone by the time of the click. It is stored before accept(), so it is in place when
            // goster reads it.
            connect(don, &QPushButton::clicked, this, [this, n = s.surum] {
                secilen_ = n;
                accept();
            });
            satir->addWidget(don, 0, Qt::AlignVCenter);
        }
        d->addLayout(satir);
    }
    d->addStretch();
    kapatma(this, QStringLiteral("Kapat"));
}

QCoro::Task<std::optional<qint64>> SurumlerPenceresi::goster(QWidget *baglam, QList<SurumKaydi> surumler, qint64 simdiki)
{
    const auto secim = co_await cizelge_ogeleri::kabulSonucu<std::optional<qint64>>(
        new SurumlerPenceresi(baglam ? baglam->window() : nullptr, surumler, simdiki),
        [](const SurumlerPenceresi &p) { return p.secilen(); });
    // Two layers of optional become one: the outer is empty when the dialog was not accepted, the
    // inner when no version was stored. Both reach the caller as nullopt.
    co_return secim ? *secim : std::nullopt;
}

IhlalPenceresi::IhlalPenceresi(QWidget *ebeveyn, const DogrulamaSonucu &sonuc)
    : QDialog(ebeveyn)
{
    setObjectName(QStringLiteral("ihlaller"));
    // The title counts single violations, while each heading below counts the messages of its own
    // group.
    const qsizetype sayi = sonuc.ihlaller.size();
    QVBoxLayout *d = ders_cizelgesi_pencereleri::cerceve(
        this, sayi > 0 ? QString::number(sayi) + QStringLiteral(" zorunlu kural ihlali") : QStringLiteral("Zorunlu kural ihlali yok"),
        640);
    QWidget *icerik = d->parentWidget();
    const QColor yaziRengi = palette().color(QPalette::WindowText);
    if (sayi == 0)
        d->addWidget(yazi(QStringLiteral("Öğretmen, şube ve derslik çakışması yok; bütün dersler yerleşmiş; kapalı saatlere ders "
                                         "konmamış."),
                          13.5, 400, yaziRengi, icerik));
    for (const IhlalGrubu &g : cizelge_satirlari::ihlalGruplari(sonuc)) {
        d->addWidget(yazi(g.etiket + QStringLiteral(" (") + QString::number(g.mesajlar.size()) + QLatin1Char(')'), 13.5, 700,
                          yaziRengi, icerik));
        for (const QString &m : g.mesajlar)
            d->addWidget(yazi(QStringLiteral("• ") + m, 13, 400, yaziRengi, icerik));
    }
    d->addStretch();
    kapatma(this, QStringLiteral("Kapat"));
}

QCoro::Task<> IhlalPenceresi::goster(QWidget *baglam, DogrulamaSonucu sonuc)
{
    auto *p = new IhlalPenceresi(baglam ? baglam->window() : nullptr, sonuc);
    // No result is read from this dialog, so it can delete itself on closing.
    p->setAttribute(Qt::WA_DeleteOnClose);
    co_await ortak::pencereSonucu(p);
}

AdayListesiPenceresi::AdayListesiPenceresi(QWidget *ebeveyn, const QList<OlusanAday> &adaylar)
    : QDialog(ebeveyn)
{
    setObjectName(QStringLiteral("aday_listesi"));
    QVBoxLayout *d = ders_cizelgesi_pencereleri::cerceve(this, QStringLiteral("Son oluşturmanın adayları"), 520);
    QWidget *icerik = d->parentWidget();
    for (qsizetype i = 0; i < adaylar.size(); ++i) {
        QPushButton *b = cizelge_ogeleri::dugme(satir(adaylar[i]), DugmeRolu::metin, std::nullopt, icerik);
        b->setObjectName(QStringLiteral("aday_%1").arg(i));
        // Appended to the existing style sheet, because setting the new rule alone would drop the
        // look dugme gave the button.
        b->setStyleSheet(b->styleSheet() + QStringLiteral("QPushButton { text-align: left; }"));
        connect(b, &QPushButton::clicked, this, [this, i] {
            // This is the position in the list passed in, counted from 0, and not the candidate's
            // numara shown on the button.
            secilen_ = int(i);
            accept();
        });
        d->addWidget(b);
    }
    d->addStretch();
    // Replaces the height set by cerceve so a short list leaves little empty space: 3 candidates
    // give 272, while 10 would give 580 and are held at 560, where the list scrolls. There is no
    // closing row here; dismissing the window gives no choice.
    resize(width(), std::min(560, 140 + int(adaylar.size()) * 44));
}

// One line per candidate, so they can be compared before one is picked: the violation count comes
// from the result's list, the other figures from its summary by key.
QString AdayListesiPenceresi::satir(const OlusanAday &a)
{
    return QStringLiteral("Aday ") + QString::number(a.numara) + QStringLiteral(": ") + QString::number(a.sonuc.ihlaller.size())
        + QStringLiteral(" kural ihlali · öğretmen-gün ") + QString::number(program_olusturma::ozetDegeri(a.sonuc, "ogretmen_gun_toplami"))
        + QStringLiteral(" · boş saat ") + QString::number(program_olusturma::ozetDegeri(a.sonuc, "ogretmen_bos_saat"))
        + QStringLiteral(" · aynı gün ") + QString::number(program_olusturma::ozetDegeri(a.sonuc, "ayni_gun_ikinci_kart"));
}

QCoro::Task<std::optional<int>> AdayListesiPenceresi::goster(QWidget *baglam, QList<OlusanAday> adaylar)
{
    const auto secim = co_await cizelge_ogeleri::kabulSonucu<std::optional<int>>(
        new AdayListesiPenceresi(baglam ? baglam->window() : nullptr, adaylar),
        [](const AdayListesiPenceresi &p) { return p.secilen(); });
    co_return secim ? *secim : std::nullopt;
}
