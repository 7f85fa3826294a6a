#include "ekranlar/mesem/mesem_havuz_ekrani.h"

#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/pencere_iskeleti.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/mesem/mesem_havuzu.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using mesem_renk::renk;

namespace mesem_havuz_ekrani {

void HavuzBildirici::artir()
{
    ++deger_;
    Q_EMIT degisti(deger_);
}

HavuzBildirici &mesemHavuzDegisti()
{
    static HavuzBildirici bildirici;
    return bildirici;
}

QCoro::Task<std::optional<QString>> adSor(QWidget *baglam, QString baslik, QString etiket, int enCok, QString ilk,
                                          std::optional<QString> ipucu)
{
    PencereIskeleti p(baglam, QStringLiteral("ad_sor"), baslik, false, 420);
    p.yazi(etiket, QStringLiteral("etiket"), 600, true);
    auto *alan = new QLineEdit(ilk, p.ic());
    alan->setObjectName(QStringLiteral("ad"));
    alan->setMaxLength(enCok);
    alan->setAccessibleName(etiket);
    if (ipucu)
        alan->setPlaceholderText(*ipucu);
    p.govde->addWidget(alan);
    p.dugme(QStringLiteral("vazgec"), QStringLiteral("Vazgeç"), QDialog::Rejected);
    p.dugme(QStringLiteral("kaydet"), QStringLiteral("Kaydet"), QDialog::Accepted)->setDefault(true);
    QDialog *pencere = p.pencere;
    QObject::connect(alan, &QLineEdit::returnPressed, pencere, [pencere] { pencere->accept(); });
    auto metin = std::make_shared<QString>();
    QObject::connect(pencere, &QDialog::accepted, pencere, [metin, alan] { *metin = alan->text(); });
    alan->setFocus();
    const int sonuc = co_await ortak::pencereSonucu(p.pencere);
    if (sonuc != QDialog::Accepted)
        co_return std::nullopt;
    co_return mesem_havuzu::adTemizle(*metin, ilk, enCok);
}

OgrenciSatiri::OgrenciSatiri(const Ogrenci &ogrenci, bool sinifGoster, std::function<void()> dokununca, QWidget *ebeveyn)
    : TiklanirKart(ebeveyn, 14), ogrenci_(ogrenci)
{
    setObjectName(QStringLiteral("ogrenci_") + ogrenci.id);
    auto *satir = new QHBoxLayout;
    satir->setSpacing(10);
    QLabel *numara = ortak::etiket(ogrenci.numara, AppTheme::yazi(14, 800), ortak::TemaRengi::yazi, this);
    numara->setFixedWidth(52);
    satir->addWidget(numara);
    auto *metinler = new QVBoxLayout;
    metinler->setSpacing(2);
    QLabel *ad = ortak::etiket(ogrenci.tamAd(), AppTheme::yazi(14, 600), ortak::TemaRengi::yazi, this);
    ad->setObjectName(QStringLiteral("ad"));
    metinler->addWidget(ad);
    QStringList parcalar;
    if (sinifGoster)
        parcalar.append(ogrenci.sinifGosterim());
    parcalar.append(ogrenci.dal.isEmpty() ? QStringLiteral("dalı yazılmamış") : ogrenci.dal);
    alt_ = ogrenci.dal.isEmpty() ? ortak::etiket(parcalar.join(QStringLiteral(" · ")), AppTheme::yazi(12.5),
                                                 AppColors::onTint(this, renk(mesem_renk::kehribar)), this)
                                 : ortak::etiket(parcalar.join(QStringLiteral(" · ")), AppTheme::yazi(12.5),
                                                 ortak::TemaRengi::ikincilYazi, this);
    alt_->setObjectName(QStringLiteral("alt"));
    metinler->addWidget(alt_);
    satir->addLayout(metinler, 1);
    if (dokununca) {
        auto *kalem = new QLabel(this);
        kalem->setPixmap(ortak::ikonResmi(Ikon::degistir, 18, AppColors::secondaryText(this)));
        satir->addWidget(kalem);
        connect(this, &TiklanirKart::tiklandi, this, [dokununca = std::move(dokununca)] { dokununca(); });
    } else {
        setTiklanir(false);
    }
    duzen()->addLayout(satir);
}

QString OgrenciSatiri::altSatir() const
{
    return alt_->text();
}

} // namespace mesem_havuz_ekrani

// ---- MesemDerslerSekmesi

MesemDerslerSekmesi::MesemDerslerSekmesi(QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    liste_ = MesemListesi::sekmeyiKapla(this, QStringLiteral("dersler_sekmesi"), [this] { yukle(); });
    QWidget *sutun = liste_->sutun();
    QLabel *aciklama = ortak::etiket(QStringLiteral("Programda ders adı bu listeden seçilir. Programa yeni bir ad "
                                                    "yazarsanız buraya kendiliğinden eklenir."),
                                     AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, sutun);
    aciklama->setWordWrap(true);
    liste_->duzen()->addWidget(aciklama);
    auto *satir = new QHBoxLayout;
    arama_ = mesem_ortak::aramaAlani(QStringLiteral("Ders ara"), sutun);
    connect(arama_, &QLineEdit::textChanged, this, [this] { insa(); });
    satir->addWidget(arama_, 1);
    auto *ekle = cizelge_ogeleri::dugme(QStringLiteral("Ders ekle"), cizelge_ogeleri::DugmeTuru::dolu, CizelgeIkonu::ekle, sutun);
    ekle->setObjectName(QStringLiteral("ekle"));
    connect(ekle, &QPushButton::clicked, this, [this] { this->ekle(); });
    satir->addWidget(ekle);
    liste_->duzen()->addLayout(satir);
    icerik_ = liste_->icerikEkle(8);
    tazelenir_ = Tazelenir::ekranIcin(this, [this]() -> QCoro::Task<> { return yukle(true); });
    insa();
    yukle();
}

QCoro::Task<> MesemDerslerSekmesi::yukle(bool sessiz)
{
    QPointer<MesemDerslerSekmesi> ben(this);
    try {
        Oturum &oturum = OturumKapsami::oku();
        auto cagri = [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/yonetim/mesem/dersler")); };
        const Json cevap = co_await oturum.istek(cagri);
        if (!ben)
            co_return;
        ben->havuz_ = mesem_modeli::mesemDersHavuzu(cevap);
        ben->hata_.reset();
        ben->insa();
    } catch (const std::exception &h) {
        if (ben && (!sessiz || !ben->havuz_)) {
            ben->hata_ = api::hataMetni(h);
            ben->insa();
        }
    }
}

void MesemDerslerSekmesi::insa()
{
    ortak::duzeniBosalt(icerik_->layout());
    QLayout *d = icerik_->layout();
    if (!havuz_) {
        if (hata_) {
            auto *b = new BilgiKutusu(*hata_, renk(mesem_renk::kirmizi), Ikon::hata, icerik_);
            b->setObjectName(QStringLiteral("hata_kutusu"));
            d->addWidget(b);
        } else {
            d->addWidget(new OrtadaYukleniyor(std::nullopt, icerik_));
        }
        return;
    }
    if (havuz_->isEmpty()) {
        auto *b = new BilgiKutusu(QStringLiteral("Ders havuzu boş. \"Ders ekle\" ile ekleyin ya da programa ders yazın."),
                                  renk(mesem_renk::mavi), Ikon::bilgi, icerik_);
        b->setObjectName(QStringLiteral("bos"));
        d->addWidget(b);
        return;
    }
    QLabel *sayi = ortak::etiket(QStringLiteral("%1 ders").arg(havuz_->size()), AppTheme::yazi(13, 700),
                                 ortak::TemaRengi::ikincilYazi, icerik_);
    sayi->setObjectName(QStringLiteral("sayi"));
    d->addWidget(sayi);
    for (const MesemHavuzDersi &ders : mesem_havuzu::dersleriSuz(*havuz_, arama_->text())) {
        auto *kart = new TiklanirKart(icerik_, 14);
        kart->setObjectName(QStringLiteral("ders_karti"));
        kart->setProperty("ad", ders.ad);
        auto *satir = new QHBoxLayout;
        satir->setSpacing(10);
        satir->addWidget(new IconTile(Ikon::okul, renk(mesem_renk::mavi), 34, kart));
        auto *metinler = new QVBoxLayout;
        metinler->setSpacing(2);
        QLabel *ad = ortak::etiket(ders.ad, AppTheme::yazi(14.5, 700), ortak::TemaRengi::yazi, kart);
        ad->setObjectName(QStringLiteral("ad"));
        metinler->addWidget(ad);
        QLabel *alt = ortak::etiket(mesem_havuzu::dersAltSatiri(ders), AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, kart);
        alt->setObjectName(QStringLiteral("alt"));
        metinler->addWidget(alt);
        satir->addLayout(metinler, 1);
        QLabel *diger = ortak::etiket(QStringLiteral("⋮"), AppTheme::yazi(18, 700), ortak::TemaRengi::ikincilYazi, kart);
        satir->addWidget(diger);
        kart->duzen()->addLayout(satir);
        connect(kart, &TiklanirKart::tiklandi, this, [this, ders] { duzenle(ders); });
        d->addWidget(kart);
    }
}

QList<TiklanirKart *> MesemDerslerSekmesi::kartlar() const
{
    return ortak::duzendekiler<TiklanirKart>(icerik_->layout());
}

QStringList MesemDerslerSekmesi::metinler() const
{
    return mesem_ortak::metinler(icerik_->layout());
}

QCoro::Task<> MesemDerslerSekmesi::ekle()
{
    QPointer<MesemDerslerSekmesi> ben(this);
    const std::optional<QString> ad = co_await mesem_havuz_ekrani::adSor(
        this, QStringLiteral("Ders ekle"), QStringLiteral("Ders adı"), 60, QString(), QStringLiteral("ör. Meslek Dersleri"));
    if (!ad || !ben)
        co_return;
    co_await ben->kaydet(mesem_havuzu::dersEkle(*ad), QLatin1Char('"') + *ad + QStringLiteral("\" eklendi."));
}

QCoro::Task<> MesemDerslerSekmesi::duzenle(MesemHavuzDersi ders)
{
    QPointer<MesemDerslerSekmesi> ben(this);
    enum Sonuc { yok = 0, ad = 10, sil = 11 };
    PencereIskeleti p(this, QStringLiteral("ders_secenekleri"), ders.ad, false, 420);
    p.yazi(mesem_havuzu::dersAyrintisi(ders), QStringLiteral("ayrinti"), 400, true);
    QDialog *pencere = p.pencere;
    const auto secenek = [&](const QString &adi, const QString &baslik, const QString &alt, int sonuc, bool etkin) {
        auto *b = new QPushButton(baslik + QLatin1Char('\n') + alt, p.ic());
        b->setObjectName(adi);
        b->setEnabled(etkin);
        b->setStyleSheet(QStringLiteral("text-align: left; padding: 8px 12px;"));
        QObject::connect(b, &QPushButton::clicked, pencere, [pencere, sonuc] { pencere->done(sonuc); });
        p.govde->addWidget(b);
        return b;
    };
    secenek(QStringLiteral("adlandir"), QStringLiteral("Adını değiştir"),
            QStringLiteral("Programdaki yerleri de değişir; başka bir dersin adını verirseniz ikisi birleşir."), ad, true);
    QPushButton *silDugmesi = secenek(QStringLiteral("sil"), QStringLiteral("Sil"),
                                      ders.saat == 0 ? QStringLiteral("Ders havuzdan çıkar.")
                                                     : QStringLiteral("Programda geçtiği için silinemez; önce programdan çıkarın."),
                                      sil, ders.saat == 0);
    if (ders.saat == 0)
        silDugmesi->setIcon(cizelge_ogeleri::simge(CizelgeIkonu::sil, 18, renk(mesem_renk::kirmizi)));
    const int sonuc = co_await ortak::pencereSonucu(p.pencere);
    if (!ben)
        co_return;
    if (sonuc == sil) {
        co_await ben->kaydet(mesem_havuzu::dersSil(ders.ad), QLatin1Char('"') + ders.ad + QStringLiteral("\" silindi."));
    } else if (sonuc == ad) {
        const std::optional<QString> yeni = co_await mesem_havuz_ekrani::adSor(ben, QStringLiteral("Ders adını değiştir"),
                                                                                QStringLiteral("Ders adı"), 60, ders.ad);
        if (!yeni || !ben)
            co_return;
        co_await ben->kaydet(mesem_havuzu::dersAdlandir(ders.ad, *yeni),
                             QStringLiteral("Ders adı \"") + *yeni + QStringLiteral("\" oldu."));
    }
}

QCoro::Task<> MesemDerslerSekmesi::kaydet(Json govde, QString mesaj)
{
    QPointer<MesemDerslerSekmesi> ben(this);
    try {
        Oturum &oturum = OturumKapsami::oku();
        auto cagri = [govde](ApiIstemcisi &api) { return api.put(QStringLiteral("/v1/yonetim/mesem/ders"), govde); };
        const Json cevap = co_await oturum.istek(cagri);
        // The pool changed on the server even if this tab is gone.
        mesem_havuz_ekrani::mesemHavuzDegisti().artir();
        if (!ben)
            co_return;
        ben->havuz_ = mesem_modeli::mesemDersHavuzu(cevap);
        ben->insa();
        ortak::bildir(ben, mesaj);
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(h), true);
    }
}
