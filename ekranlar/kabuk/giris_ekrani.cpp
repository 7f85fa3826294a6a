/*
 * Builds a sign-in form and runs two coroutines from it, one that signs in and one that leaves the
 * school. The button and the Enter key both lead to giris(), which checks the fields, marks the
 * page busy, awaits the session and then shows the failure text or just frees the form. mesgul_ is
 * set by a running sign-in and holds back a second one as well as a change of school. What the
 * session reports, its school name and its own error, goes through oturumuGoster() and stays apart
 * from the form's error in hata_.
 */
#include "ekranlar/kabuk/giris_ekrani.h"

#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/marka_parcalari.h"
#include "bilesenler/ortak.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/program_bilgisi.h"
#include "theme/app_theme.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *soluk(const QString &metin, double boyut)
{
    QLabel *l = ortak::etiket(metin, AppTheme::yazi(boyut), ortak::TemaRengi::ikincilYazi, nullptr);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignHCenter);
    return l;
}

} // namespace

GirisEkrani::GirisEkrani(QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    auto *govde = new FormGovdesi(true);
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->addWidget(new MarkaZemini(govde, 330, this));

    baslik_ = new MarkaBasligi();
    govde->ekle(baslik_);
    govde->boslukEkle(28);

    oturumKutusu_ = new BilgiKutusu(QString(), QColor::fromRgba(AppTheme::kehribar), Ikon::bilgi);
    oturumKutusu_->setObjectName(QStringLiteral("oturumKutusu"));
    govde->ekle(oturumKutusu_);
    govde->boslukEkle(14);

    auto *kart = new Kart(nullptr, 20);
    kart->duzen()->addWidget(new SectionLabel(QStringLiteral("Kullanıcı adı"), Ikon::kisi));
    kullaniciAdi_ = new QLineEdit;
    kullaniciAdi_->setObjectName(QStringLiteral("kullaniciAdi"));
    kullaniciAdi_->setPlaceholderText(QStringLiteral("örn. ayse.yilmaz"));
    kullaniciAdi_->setAccessibleName(QStringLiteral("Kullanıcı adı"));
    // Asks a phone keyboard not to complete or capitalise the name, so that it arrives as typed.
    kullaniciAdi_->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    kullaniciAdi_->addAction(ortak::temaIkonu(Ikon::et, ortak::TemaRengi::ikincilYazi),
                             QLineEdit::LeadingPosition);
    kart->duzen()->addWidget(kullaniciAdi_);

    kart->duzen()->addWidget(new SectionLabel(QStringLiteral("Şifre"), Ikon::kilit));
    sifre_ = new SifreAlani(QStringLiteral("Şifre"));
    sifre_->setObjectName(QStringLiteral("sifre"));
    kart->duzen()->addWidget(sifre_);
    connect(kullaniciAdi_, &QLineEdit::returnPressed, sifre_, [this] { sifre_->setFocus(); });
    connect(sifre_, &QLineEdit::returnPressed, this, [this] { giris(); });

    hataYeri_ = new FormHatasi;
    kart->duzen()->addWidget(hataYeri_);

    dugme_ = new AnaButon(QStringLiteral("GİRİŞ YAP"), Ikon::girisYap);
    connect(dugme_, &AnaButon::clicked, this, [this] { giris(); });
    kart->duzen()->addWidget(dugme_);
    kart->duzen()->addWidget(soluk(QStringLiteral("Kullanıcı adınızı ve ilk şifrenizi okul yöneticisi verir. "
                                                  "Şifrenizi unuttuysanız yönetici size yeni şifre verebilir."),
                                   12));
    govde->ekle(kart);
    govde->boslukEkle(10);

    okulDegistir_ = ortak::dugme(QStringLiteral("Okulu değiştir"), DugmeRolu::metin, Ikon::degistir);
    okulDegistir_->setObjectName(QStringLiteral("okulDegistir"));
    connect(okulDegistir_, &QPushButton::clicked, this, [this] { okulDegistir(); });
    govde->ekle(okulDegistir_);
    govde->sutun()->setAlignment(okulDegistir_, Qt::AlignHCenter);

    if (!program_bilgisi::surum.isEmpty()) {
        QLabel *surum = soluk(QStringLiteral("Sürüm ") + program_bilgisi::surum, 11);
        surum->setObjectName(QStringLiteral("surum"));
        govde->boslukEkle(6);
        govde->ekle(surum);
    }
    govde->sutun()->addStretch();

    // Comes after the widgets are made, since oturumuGoster() writes to baslik_ and oturumKutusu_.
    // The last user name is filled in here alone, so a later redraw leaves what has been typed
    // untouched.
    Oturum &oturum = OturumKapsami::of(this, [this] { oturumuGoster(); });
    kullaniciAdi_->setText(oturum.sonKullaniciAdi().value_or(QString()));
    oturumuGoster();
}

void GirisEkrani::oturumuGoster()
{
    const Oturum &oturum = OturumKapsami::oku();
    // A missing name and an empty one both end up as an empty string, so either falls back to the
    // general subtitle.
    const QString okulAdi = oturum.okulAdi().value_or(QString());
    baslik_->setAltBaslik(okulAdi.isEmpty() ? QStringLiteral("Okul Yönetim Programı") : okulAdi);
    oturumKutusu_->setMetin(oturum.hata().value_or(QString()));
    oturumKutusu_->setVisible(oturum.hata().has_value());
}

void GirisEkrani::hataGoster(std::optional<QString> hata)
{
    // Shown from the member, as the parameter is spent by the move; std::nullopt stands for no
    // error.
    hata_ = std::move(hata);
    hataYeri_->goster(hata_);
}

void GirisEkrani::mesgulAyarla(bool mesgul)
{
    mesgul_ = mesgul;
    dugme_->setMesgul(mesgul);
    // A school changed under a running sign-in would leave its answer nowhere.
    okulDegistir_->setEnabled(!mesgul);
}

QCoro::Task<> GirisEkrani::giris()
{
    // Enter in the password field also leads here, so the guard cannot rest on the button alone.
    if (mesgul_)
        co_return;
    // Outer blanks are dropped: " ayse " is sent as "ayse", and blanks alone count as no name. The
    // password is not trimmed, so a blank in it counts.
    const QString ad = kullaniciAdi_->text().trimmed();
    if (ad.isEmpty()) {
        hataGoster(QStringLiteral("Kullanıcı adınızı yazın."));
        co_return;
    }
    const QString sifre = sifre_->text();
    if (sifre.isEmpty()) {
        hataGoster(QStringLiteral("Şifrenizi yazın."));
        co_return;
    }
    // The page can be destroyed while the session call is suspended; ben then turns null and no
    // member may be touched.
    QPointer<GirisEkrani> ben(this);
    mesgulAyarla(true);
    hataGoster(std::nullopt);
    // Kept beyond the handler so that success and failure pass the same check of ben.
    std::exception_ptr hata;
    try {
        co_await OturumKapsami::oku().girisYap(ad, sifre);
    } catch (...) {
        hata = std::current_exception();
    }
    if (!ben)
        co_return;
    if (hata) {
        hataGoster(api::hataMetni(hata));
        // Only a failed attempt empties the password; the name stays for the next try.
        sifre_->clear();
    }
    mesgulAyarla(false);
}

QCoro::Task<> GirisEkrani::okulDegistir()
{
    if (mesgul_)
        co_return;
    QPointer<GirisEkrani> ben(this);
    const bool evet = co_await ortak::sor(this, QStringLiteral("Okulu değiştir"),
                                          QStringLiteral("Bu telefonda başka bir okulun kodunu girmek istiyor musunuz?"),
                                          QStringLiteral("Vazgeç"), QStringLiteral("Değiştir"));
    // The order counts: ben must be known to be alive before mesgul_ is read through it. The flag
    // is tested again because a sign-in may have begun while the question was open.
    if (!evet || !ben || ben->mesgul_)
        co_return;
    try {
        co_await OturumKapsami::oku().okulDegistir();
    } catch (...) {
    }
}
