/*
 * Checks for a new program version on timers, offers it in a modal dialog, downloads the installer
 * and runs it. A timer tick calls guncellemeDenetle, which hands GuncellemeTakibi a callback that
 * opens the dialog through guncellemeSor and waits until it closes. Inside the dialog adim_ holds
 * the current step: basla() and hataGoster() change it, and goster() has to follow each change,
 * because it alone turns the step into texts and visible widgets. The run in basla() can outlast
 * the window, so after each wait it checks both a QPointer and kapandi_ before touching a member.
 */
#include "bilesenler/guncelleme_penceresi.h"

#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/ortak.h"
#include "cekirdek/ortak/program_bilgisi.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Plain text format keeps the version and error texts set later from being read as rich text; word
// wrap lets them grow in height instead of width.
QLabel *yazi(const QFont &font, QWidget *ebeveyn)
{
    auto *etiket = new QLabel(ebeveyn);
    etiket->setTextFormat(Qt::PlainText);
    etiket->setWordWrap(true);
    etiket->setFont(font);
    return etiket;
}

// With auto-default off, Enter does not pick one of these as the dialog's default button, so a
// stray key press cannot start the download that way. The object name gives each button a fixed
// handle apart from its visible text.
QPushButton *dugme(const QString &metin, const QString &ad, bool metinDugmesi, QWidget *ebeveyn)
{
    QPushButton *d = ortak::dugme(metin, metinDugmesi ? DugmeRolu::metin : DugmeRolu::birincil, std::nullopt,
                                  std::nullopt, ebeveyn);
    d->setObjectName(ad);
    d->setAutoDefault(false);
    return d;
}

} // namespace

// Builds the widgets of all steps at once; later steps only show, hide and refill them. goster()
// has to come last, since it writes to nearly all of these pointers and they have no value before.
GuncellemePenceresi::GuncellemePenceresi(GuncellemeBilgisi bilgi, QString calisanSurum,
                                         std::shared_ptr<Guncelleyici> guncelleyici, Kurulum kurulum,
                                         QWidget *ebeveyn)
    : QDialog(ebeveyn)
    , bilgi_(std::move(bilgi))
    , calisanSurum_(std::move(calisanSurum))
    , guncelleyici_(std::move(guncelleyici))
    , kurulum_(std::move(kurulum))
{
    setObjectName(QStringLiteral("guncelleme_penceresi"));
    setModal(true);
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(24, 24, 24, 18);
    d->setSpacing(14);

    auto *ikon = new QLabel(this);
    ortak::ikonVer(ikon, Ikon::yenile, 28, ortak::TemaRengi::vurguYazi);
    ikon->setAlignment(Qt::AlignHCenter);
    d->addWidget(ikon);

    baslik_ = yazi(AppTheme::yazi(18, 700, -0.3), this);
    baslik_->setObjectName(QStringLiteral("baslik"));
    baslik_->setAlignment(Qt::AlignHCenter);
    d->addWidget(baslik_);

    auto *icerik = new QWidget(this);
    // The fixed width gives the wrapped text and the progress bar the same room, so the content
    // does not change width from step to step.
    icerik->setFixedWidth(420);
    auto *ic = new QVBoxLayout(icerik);
    ic->setContentsMargins(0, 0, 0, 0);
    ic->setSpacing(0);
    metin_ = yazi(AppTheme::yazi(14, 400), icerik);
    metin_->setObjectName(QStringLiteral("metin"));
    ic->addWidget(metin_);

    ilerlemeAlani_ = new QWidget(icerik);
    auto *il = new QVBoxLayout(ilerlemeAlani_);
    il->setContentsMargins(0, 0, 0, 0);
    il->setSpacing(10);
    cubuk_ = new ProgressLine(0, QColor::fromRgba(AppTheme::vurgu), 8, ilerlemeAlani_);
    cubuk_->setObjectName(QStringLiteral("ilerleme"));
    il->addWidget(cubuk_);
    yuzde_ = ortak::etiket(QString(), AppTheme::yazi(13, 400), ortak::TemaRengi::ikincilYazi, ilerlemeAlani_);
    yuzde_->setObjectName(QStringLiteral("yuzde"));
    yuzde_->setWordWrap(true);
    il->addWidget(yuzde_);
    ic->addWidget(ilerlemeAlani_);
    d->addWidget(icerik);

    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    sonra_ = dugme(QStringLiteral("Sonra"), QStringLiteral("sonra"), true, this);
    indirVeKur_ = dugme(QStringLiteral("İndir ve kur"), QStringLiteral("indir_ve_kur"), false, this);
    iptalDugmesi_ = dugme(QStringLiteral("İptal"), QStringLiteral("iptal"), true, this);
    kapat_ = dugme(QStringLiteral("Kapat"), QStringLiteral("kapat"), true, this);
    tekrarDene_ = dugme(QStringLiteral("Tekrar dene"), QStringLiteral("tekrar_dene"), false, this);
    for (QPushButton *b : {sonra_, indirVeKur_, iptalDugmesi_, kapat_, tekrarDene_})
        dugmeler->addWidget(b);
    d->addLayout(dugmeler);

    connect(sonra_, &QPushButton::clicked, this, &QDialog::reject);
    connect(kapat_, &QPushButton::clicked, this, &QDialog::reject);
    // Reads iptal_ at the moment of the press. basla() puts a new token there for each run, so a
    // token captured here would belong to an earlier run.
    connect(iptalDugmesi_, &QPushButton::clicked, this, [this] { iptal_->iptalEt(); });
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without
    // being awaited.
    connect(indirVeKur_, &QPushButton::clicked, this, [this] { basla(); });
    connect(tekrarDene_, &QPushButton::clicked, this, [this] { basla(); });
    goster();
}

GuncellemePenceresi::Kurulum GuncellemePenceresi::varsayilanKurulum()
{
    return [](QString dosya) { return guncelleme::kurulumuBaslat(std::move(dosya)); };
}

// Safe to call repeatedly: everything shown is derived from adim_ and the stored values, and each
// progress report calls it again. While installing, no button is visible.
void GuncellemePenceresi::goster()
{
    QString baslik;
    switch (adim_) {
    case Adim::sor: {
        baslik = QStringLiteral("Yeni sürüm var: ") + bilgi_.surum;
        // Rounds to the nearest whole MB by adding half of 1048576 first: 1572864 bytes (1.5 MB)
        // give 2, 1500000 give 1, and less than 524288 give 0.
        const qint64 mb = (bilgi_.boyut + 524288) / 1048576;
        metin_->setText(QStringLiteral("Kullandığınız sürüm ") + calisanSurum_ + QStringLiteral(". Güncelleme (")
                        + QString::number(mb)
                        + QStringLiteral(" MB) indirilip kurulur; program kapanıp yeni sürümle açılır. Windows "
                                         "yönetici izni isteyebilir."));
        break;
    }
    case Adim::indiriliyor:
        baslik = QStringLiteral("Güncelleme indiriliyor");
        cubuk_->setDeger(ilerleme_);
        // Rounded down so that 100 appears only for a complete download: 0.996 shows %99.
        yuzde_->setText(QLatin1Char('%') + QString::number(static_cast<int>(std::floor(ilerleme_ * 100))));
        break;
    case Adim::kuruluyor:
        baslik = QStringLiteral("Kurulum başlatıldı");
        metin_->setText(QStringLiteral("Windows yönetici izni isterse onaylayın. Program kapanıp güncellenecek."));
        break;
    case Adim::hata:
        baslik = QStringLiteral("Güncelleme yapılamadı");
        metin_->setText(hataMetni_);
        break;
    }
    baslik_->setText(baslik);
    setWindowTitle(baslik);
    metin_->setVisible(adim_ != Adim::indiriliyor);
    ilerlemeAlani_->setVisible(adim_ == Adim::indiriliyor);
    sonra_->setVisible(adim_ == Adim::sor);
    indirVeKur_->setVisible(adim_ == Adim::sor);
    iptalDugmesi_->setVisible(adim_ == Adim::indiriliyor);
    kapat_->setVisible(adim_ == Adim::hata);
    tekrarDene_->setVisible(adim_ == Adim::hata);
}

void GuncellemePenceresi::hataGoster(const QString &metin)
{
    hataMetni_ = metin;
    adim_ = Adim::hata;
    goster();
}

// While downloading this only signals the token and the window stays open; it closes once the
// download ends with GuncellemeIptal and basla() handles that.
void GuncellemePenceresi::reject()
{
    switch (adim_) {
    case Adim::sor:
    case Adim::hata:
        QDialog::reject();
        break;
    case Adim::indiriliyor:
        iptal_->iptalEt();
        break;
    case Adim::kuruluyor:
        break;
    }
}

// QDialog::reject() ends here too. The flag is set before the base call because that call hides
// the dialog and reports the result, and a waiting run must already see it as closed by then.
void GuncellemePenceresi::done(int sonuc)
{
    kapandi_ = true;
    QDialog::done(sonuc);
}

QCoro::Task<> GuncellemePenceresi::basla()
{
    // After the first co_await only `ben` may be used, never `this` or a bare member: the window
    // may have been deleted meanwhile.
    QPointer<GuncellemePenceresi> ben(this);
    auto iptal = std::make_shared<IptalBelirteci>();
    // A fresh token for each run, so cancelling an earlier one cannot stop a retry. The local copy
    // keeps it alive without the dialog.
    iptal_ = iptal;
    adim_ = Adim::indiriliyor;
    ilerleme_ = 0;
    goster();

    // Held here: the dialog may be gone before the run ends.
    const std::shared_ptr<Guncelleyici> guncelleyici = guncelleyici_;
    const GuncellemeBilgisi bilgi = bilgi_;
    const Kurulum kurulum = kurulum_;
    const Guncelleyici::Ilerleme ilerleme = [ben](double oran) {
        if (ben && ben->acik()) {
            ben->ilerleme_ = oran;
            ben->goster();
        }
    };
    try {
        QCoro::Task<QString> indirme = guncelleyici->indir(bilgi, ilerleme, iptal);
        const QString dosya = co_await std::move(indirme);
        if (!ben || !ben->acik())
            co_return;
        // From here on cancelling is no longer possible: the button disappears and reject()
        // ignores Escape.
        ben->adim_ = Adim::kuruluyor;
        ben->goster();

        QCoro::Task<int> kurma = kurulum(dosya);
        const int kod = co_await std::move(kurma);
        if (!ben || !ben->acik())
            co_return;
        // Getting here with the dialog still open counts as a failure even for exit code 0, since
        // a finished installation should have closed the program. The code only selects the
        // message.
        ben->hataGoster(kod != 0
                            ? QStringLiteral("Kurulum tamamlanmadı. Windows yönetici izni verilmemiş olabilir.")
                            : QStringLiteral("Kurulum bitti ama program kapanmadı. Programı kapatıp yeniden açın."));
    } catch (const GuncellemeIptal &) {
        // Calls the base version explicitly. The step is still indiriliyor, so the class's own
        // reject() would just signal the token again and the window would never close.
        if (ben && ben->acik())
            ben->QDialog::reject();
    } catch (const GuncellemeHatasi &hata) {
        if (ben && ben->acik())
            ben->hataGoster(hata.mesaj());
    } catch (const std::exception &) {
        if (ben && ben->acik())
            ben->hataGoster(QStringLiteral("Güncelleme yapılamadı. Yeni sürümü ") + guncelleme::webAdresi()
                            + QStringLiteral(" adresinden de indirebilirsiniz."));
    }
}

// The timers are children of this object, which is a child of `kok`, so the checks stop when the
// root view goes.
GuncellemeZamanlayicisi::GuncellemeZamanlayicisi(QWidget *kok, GuncellemeSureleri sureler,
                                                 std::function<void()> denetle)
    : QObject(kok)
{
    if (!denetle) {
        // Guards the root with a QPointer, because a check may ask for it long after the tick,
        // when it may already be gone.
        denetle = [kok = QPointer<QWidget>(kok)] {
            guncelleme_penceresi::guncellemeDenetle([kok]() -> QWidget * { return kok.data(); });
        };
    }
    auto *ilk = new QTimer(this);
    ilk->setObjectName(QStringLiteral("ilk_denetim"));
    ilk->setSingleShot(true);
    auto *periyodik = new QTimer(this);
    periyodik->setObjectName(QStringLiteral("periyodik_denetim"));
    connect(ilk, &QTimer::timeout, this, denetle);
    connect(periyodik, &QTimer::timeout, this, denetle);
    ilk->start(sureler.ilk);
    periyodik->start(sureler.aralik);
}

namespace guncelleme_penceresi {

QCoro::Task<> guncellemeSor(QWidget *baglam, GuncellemeBilgisi bilgi, std::shared_ptr<Guncelleyici> guncelleyici,
                            QString calisanSurum, GuncellemePenceresi::Kurulum kurulum)
{
    auto *pencere = new GuncellemePenceresi(std::move(bilgi), std::move(calisanSurum), std::move(guncelleyici),
                                            std::move(kurulum), baglam ? baglam->window() : nullptr);
    // The dialog deletes itself on closing, so `pencere` must not be used after the wait below.
    pencere->setAttribute(Qt::WA_DeleteOnClose);
    co_await ortak::pencereSonucu(pencere);
}

QCoro::Task<> guncellemeDenetle(std::function<QWidget *()> baglam, GuncellemeTakibi::Ortam ortam,
                                GuncellemePenceresi::Kurulum kurulum)
{
    // The answer is false when there was nowhere to show the dialog, and true once it was shown
    // and closed, whatever the user chose. The captures belong to the lambda object and not to the
    // coroutine, so they are read only before the co_await.
    GuncellemeTakibi::Sor sor = [baglam, kurulum](GuncellemeBilgisi bilgi, std::shared_ptr<Guncelleyici> g,
                                                  QString surum) -> QCoro::Task<bool> {
        // Asked for only now and not when the check starts, as the view may have changed or
        // vanished while the check was running.
        const QPointer<QWidget> yer = baglam ? baglam() : nullptr;
        if (!yer || !yer->isVisible())
            co_return false;
        QCoro::Task<> soru = guncellemeSor(yer, std::move(bilgi), std::move(g), std::move(surum), kurulum);
        co_await std::move(soru);
        co_return true;
    };
    try {
        QCoro::Task<> denetim = GuncellemeTakibi::denetle(std::move(ortam), std::move(sor));
        co_await std::move(denetim);
    } catch (const std::exception &) {
        // The timers start the check without waiting for it; the next tick tries again.
    }
}

QCoro::Task<> guncellemeDenetle(std::function<QWidget *()> baglam)
{
    GuncellemeTakibi::Ortam ortam =
        GuncellemeTakibi::Ortam::varsayilan([] { return program_bilgisi::surum; });
    QCoro::Task<> denetim = guncellemeDenetle(std::move(baglam), std::move(ortam));
    co_await std::move(denetim);
}

} // namespace guncelleme_penceresi
