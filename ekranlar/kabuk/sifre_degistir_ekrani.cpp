/*
 * Collects a new password twice, checks it locally and sends it through the session. Enter in the
 * second field and the button both start kaydet, which asks denetle first, so a broken rule costs
 * no request. While a request runs, mesgul_ turns away a second start. Success is reported and
 * closes the page; failure shows its message and frees the form for another try. The bar at the
 * top takes the school's name from the session profile through basligiGuncelle.
 */
#include "ekranlar/kabuk/sifre_degistir_ekrani.h"

#include "bilesenler/bolum_yigini.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/marka_parcalari.h"
#include "bilesenler/ortak.h"
#include "cekirdek/ortak/oturum.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

SifreDegistirEkrani::SifreDegistirEkrani(QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->setSpacing(0);

    auto *cubuk = new QWidget;
    cubuk->setFixedHeight(64);
    auto *cd = new QHBoxLayout(cubuk);
    cd->setContentsMargins(12, 0, 16, 0);
    cd->setSpacing(8);
    geri_ = new QToolButton;
    geri_->setObjectName(QStringLiteral("geri"));
    geri_->setAutoRaise(true);
    geri_->setToolTip(QStringLiteral("Geri"));
    ortak::rolVer(geri_, DugmeRolu::ikon, ortak::TemaRengi::yazi);
    ortak::ikonVer(geri_, Ikon::geri, 22);
    connect(geri_, &QToolButton::clicked, this, [this] { KokYigini::sayfaKapat(this); });
    cd->addWidget(geri_);
    baslik_ = new UstBaslik(QString(), QStringLiteral("Şifremi Değiştir"));
    cd->addWidget(baslik_, 1);
    dis->addWidget(cubuk);

    auto *govde = new FormGovdesi(false);
    dis->addWidget(govde, 1);
    auto *kart = new Kart(nullptr, 20);
    QLabel *aciklama = ortak::etiket(QStringLiteral("Yeni şifrenizi iki kez yazın. Mevcut şifrenizi bilmeniz gerekmez."),
                                     AppTheme::yazi(13), ortak::TemaRengi::ikincilYazi, nullptr);
    aciklama->setWordWrap(true);
    kart->duzen()->addWidget(aciklama);

    yeni_ = new SifreAlani(QStringLiteral("Yeni şifre (en az 8 karakter)"));
    yeni_->setObjectName(QStringLiteral("yeni"));
    tekrar_ = new SifreAlani(QStringLiteral("Yeni şifre (tekrar)"));
    tekrar_->setObjectName(QStringLiteral("tekrar"));
    connect(yeni_, &QLineEdit::returnPressed, tekrar_, [this] { tekrar_->setFocus(); });
    connect(tekrar_, &QLineEdit::returnPressed, this, [this] { kaydet(); });
    kart->duzen()->addWidget(yeni_);
    kart->duzen()->addWidget(tekrar_);

    hataYeri_ = new FormHatasi;
    kart->duzen()->addWidget(hataYeri_);

    dugme_ = new AnaButon(QStringLiteral("ŞİFREYİ DEĞİŞTİR"), Ikon::onay);
    connect(dugme_, &AnaButon::clicked, this, [this] { kaydet(); });
    kart->duzen()->addWidget(dugme_);
    govde->ekle(kart);

    // Without a session no callback is handed over; the direct call below still gives the bar its
    // page title, with an empty school name.
    if (OturumKapsami::var())
        OturumKapsami::of(this, [this] { basligiGuncelle(); });
    basligiGuncelle();
    QTimer::singleShot(0, yeni_, [y = yeni_] { y->setFocus(); });
}

void SifreDegistirEkrani::basligiGuncelle()
{
    QString okul;
    if (OturumKapsami::var()) {
        if (const auto &profil = OturumKapsami::oku().profil())
            okul = profil->okul.baslikAdi();
    }
    baslik_->setMetinler(okul, QStringLiteral("Şifremi Değiştir"));
}

// Length is tested before equality, so "abc" with "abd" gets the message about eight characters,
// not the one about the repeat. size() counts UTF-16 units, so a character outside the basic plane
// counts as two.
std::optional<QString> SifreDegistirEkrani::denetle(const QString &yeni, const QString &tekrar)
{
    if (yeni.size() < 8)
        return QStringLiteral("Yeni şifre en az 8 karakter olmalı.");
    if (yeni != tekrar)
        return QStringLiteral("Yeni şifre ile tekrarı aynı değil.");
    return std::nullopt;
}

void SifreDegistirEkrani::hataGoster(std::optional<QString> hata)
{
    hata_ = std::move(hata);
    hataYeri_->goster(hata_);
}

void SifreDegistirEkrani::mesgulAyarla(bool mesgul)
{
    mesgul_ = mesgul;
    dugme_->setMesgul(mesgul);
}

QCoro::Task<> SifreDegistirEkrani::kaydet()
{
    if (mesgul_)
        co_return;
    // Taken untrimmed, so blanks at either end belong to the password, and copied into the
    // coroutine, so typing during the request does not change what is sent.
    const QString yeni = yeni_->text();
    if (auto kural = denetle(yeni, tekrar_->text())) {
        hataGoster(kural);
        co_return;
    }
    QPointer<SifreDegistirEkrani> ben(this);
    mesgulAyarla(true);
    hataGoster(std::nullopt);
    std::exception_ptr hata;
    try {
        co_await OturumKapsami::oku().sifreDegistir(yeni);
    } catch (...) {
        hata = std::current_exception();
    }
    // The back button stays usable during the request, so the page may be gone by now.
    if (!ben)
        co_return;
    // mesgul_ stays set on success, so another Enter cannot send a second change while the page
    // closes. No member is touched after sayfaKapat.
    if (!hata) {
        ortak::bildir(this, QStringLiteral("Şifreniz değiştirildi."));
        KokYigini::sayfaKapat(this);
        co_return;
    }
    hataGoster(api::hataMetni(hata));
    mesgulAyarla(false);
}
