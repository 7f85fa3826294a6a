/*
 * Lets the user name a timetable read from an aSc export and posts it to the server. The
 * constructor lays out a top bar, the name field with its counter and the save button. The button
 * starts kaydet(), which checks the name and the links, sends the request, stores the returned id
 * and closes the page through kapat(). The page can be destroyed while the request is running, so
 * kaydet() tests a guarded pointer before it touches a member again.
 */
#include "ekranlar/asc_esleme_sayfasi.h"

#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/ortak.h"
#include "cekirdek/api.h"
#include "cekirdek/oturum.h"
#include "ekranlar/masaustu_kabuk.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

AscEslemeSayfasi::AscEslemeSayfasi(AscEsleme esleme, QWidget *ebeveyn)
    : QWidget(ebeveyn), esleme_(std::move(esleme))
{
    setObjectName(QStringLiteral("asc_esleme_sayfasi"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->setSpacing(0);
    auto *cubuk = new QWidget(this);
    cubuk->setFixedHeight(64);
    auto *cd = new QHBoxLayout(cubuk);
    cd->setContentsMargins(12, 0, 16, 0);
    QPushButton *geri = cizelge_ogeleri::ikonDugmesi(CizelgeIkonu::sol, QStringLiteral("Geri"), cubuk);
    geri->setObjectName(QStringLiteral("geri"));
    connect(geri, &QPushButton::clicked, this, &AscEslemeSayfasi::kapat);
    cd->addWidget(geri);
    cd->addWidget(ortak::etiket(QStringLiteral("aSc'den içe aktar"), AppTheme::yazi(18, 700), palette().color(QPalette::WindowText),
                                cubuk),
                  1);
    kok->addWidget(cubuk);

    auto *govde = new FormGovdesi(true, this);
    QLabel *etiket = ortak::etiket(QStringLiteral("Programın adı"), AppTheme::yazi(12.5, 600), AppColors::accentText(this), govde);
    govde->ekle(etiket);
    ad_ = new QLineEdit(esleme_.ad, govde);
    ad_->setObjectName(QStringLiteral("ad"));
    // A longer name from the import is cut here as well: 95 characters become 80 and the counter
    // starts at 80/80. The counter text below repeats the limit, so the two must change together.
    ad_->setMaxLength(80);
    etiket->setBuddy(ad_);
    govde->ekle(ad_);
    QLabel *sayac = ortak::etiket(QString(), AppTheme::yazi(11.5), AppColors::secondaryText(this), govde);
    sayac->setAlignment(Qt::AlignRight);
    auto sayaciGuncelle = [this, sayac] { sayac->setText(QStringLiteral("%1/80").arg(ad_->text().size())); };
    connect(ad_, &QLineEdit::textChanged, sayac, sayaciGuncelle);
    // The name was set before the signal was connected, so the first count is written by hand.
    sayaciGuncelle();
    govde->ekle(sayac);
    govde->boslukEkle(12);
    kaydet_ = new MesgulDugme(QStringLiteral("Kaydet ve aç"), cizelge_ogeleri::DugmeTuru::dolu, CizelgeIkonu::kaydet, govde);
    kaydet_->setObjectName(QStringLiteral("kaydet"));
    connect(kaydet_, &QPushButton::clicked, this, [this] { kaydet(); });
    auto *satir = new QHBoxLayout;
    satir->addStretch();
    satir->addWidget(kaydet_);
    govde->ekle(satir);
    kok->addWidget(govde, 1);
}

void AscEslemeSayfasi::kapat()
{
    if (BolumYigini::bul(this))
        BolumYigini::sayfaKapat(this);
    else
        close();
}

QCoro::Task<> AscEslemeSayfasi::kaydet()
{
    // A second click while a request is pending ends here, so one page does not create two
    // timetables at once.
    if (kaydediliyor_)
        co_return;
    const QString ad = ad_->text().trimmed();
    if (ad.isEmpty()) {
        ortak::bildir(this, QStringLiteral("Programa bir ad verin."), true);
        co_return;
    }
    // The choices are checked against what the reader opens again before anything is sent.
    if (const std::optional<QString> hata = esleme_.eslemeleriYaz()) {
        ortak::bildir(this, *hata, true);
        co_return;
    }
    QPointer<AscEslemeSayfasi> ben(this);
    kaydediliyor_ = true;
    kaydet_->setMesgul(true);
    try {
        // The body is built now and held by value. The call does not read the page, and edits made
        // during the wait do not change what is sent.
        auto cagri = [govde = esleme_.govde(ad)](ApiIstemcisi &i) {
            return i.post(QStringLiteral("/v1/yonetim/ders-programlari"), govde, std::chrono::seconds(60));
        };
        const Json cevap = co_await OturumKapsami::oku().istek(cagri);
        const auto id = cevap.find("id");
        if (id == cevap.end() || !id->is_string())
            throw TurHatasi("metin bekleniyordu: id");
        // After the wait the coroutine may have outlived the page; from here on members are
        // reached only if ben is still set.
        if (!ben)
            co_return;
        *sonuc_ = QString::fromStdString(id->get<std::string>());
        // kaydediliyor_ stays true on this path, so a click that arrives during closing cannot
        // post again.
        kapat();
    } catch (...) {
        if (!ben)
            co_return;
        kaydediliyor_ = false;
        kaydet_->setMesgul(false);
        ortak::bildir(this, api::hataMetni(std::current_exception()), true);
    }
}
