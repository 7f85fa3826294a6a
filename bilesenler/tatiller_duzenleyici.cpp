#include "bilesenler/tatiller_duzenleyici.h"

#include "bilesenler/ders_programi.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/pencere_iskeleti.h"
#include "bilesenler/yonetim_parcalari.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/yonetim/gunun_akisi.h"
#include "cekirdek/ortak/json_okuma.h"
#include "cekirdek/ortak/modeller.h"
#include "cekirdek/yonetim/okul_gunu.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Json = nlohmann::ordered_json;

using tema_renk::kirmizi;

QString alan(const Json &tatil, const char *anahtar)
{
    const auto it = tatil.is_object() ? tatil.find(anahtar) : tatil.end();
    return tatil.is_object() && it != tatil.end() ? gunun_akisi::metin(*it) : QString();
}

} // namespace

// --- TatillerDuzenleyici

TatillerDuzenleyici::TatillerDuzenleyici(QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , yigin_(this)
{
    setObjectName(QStringLiteral("tatillerDuzenleyici"));
    Kart *kart = yigin_.kart();
    bos_ = parca::ipucu(QStringLiteral("Henüz tatil girilmedi."), 13, kart);
    bos_->setObjectName(QStringLiteral("bos"));
    kart->duzen()->addWidget(bos_);
    satirlar_ = new QVBoxLayout;
    satirlar_->setSpacing(8);
    kart->duzen()->addLayout(satirlar_);
    ekle_ = ortak::dugme(QStringLiteral("Tatil ekle"), DugmeRolu::cerceveli, Ikon::arti, std::nullopt, kart);
    ekle_->setObjectName(QStringLiteral("tatilEkle"));
    connect(ekle_, &QPushButton::clicked, this, [this] { ekle(); });
    kart->duzen()->addWidget(ekle_, 0, Qt::AlignLeft);
    tazelenir_ = Tazelenir::ekranIcin(this, [this] { return tazele(); },
                                      TazelenirAyarlari{true, [this] { return !mesgul_; }});
    goster();
    const Cagri ilk = [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/okul/tatiller")); };
    calistir(ilk, std::nullopt);
}

QStringList TatillerDuzenleyici::tarihMetinleri() const
{
    QStringList liste;
    for (const Json &t : tatiller_.value_or(QList<Json>()))
        liste << ders_programi::tatilTarihleri(t);
    return liste;
}

void TatillerDuzenleyici::al(const Json &cevap)
{
    tatiller_ = json_okuma::nesneler(cevap, "tatiller");
    hata_.reset();
}

QCoro::Task<> TatillerDuzenleyici::calistir(Cagri cagri, std::optional<QString> basari)
{
    QPointer<TatillerDuzenleyici> ben(this);
    ++sayac_;
    mesgul_ = true;
    goster();
    Oturum &oturum = OturumKapsami::oku();
    try {
        const Json cevap = co_await oturum.istek(cagri);
        if (!ben)
            co_return;
        ben->al(cevap);
        if (basari)
            ortak::bildir(ben, *basari);
    } catch (const std::exception &h) {
        if (!ben)
            co_return;
        if (!ben->tatiller_)
            ben->hata_ = api::hataMetni(h);
        else
            ortak::bildir(ben, api::hataMetni(h), true);
    }
    ben->mesgul_ = false;
    ben->goster();
}

QCoro::Task<> TatillerDuzenleyici::tazele()
{
    QPointer<TatillerDuzenleyici> ben(this);
    const quint64 no = ++sayac_;
    Oturum &oturum = OturumKapsami::oku();
    const Json cevap =
        co_await oturum.istek([](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/okul/tatiller")); });
    // An answer overtaken by an add or a delete is dropped.
    if (!ben || no != ben->sayac_ || ben->mesgul_)
        co_return;
    ben->al(cevap);
    ben->goster();
}

QCoro::Task<> TatillerDuzenleyici::sil(Json tatil)
{
    if (mesgul_)
        co_return;
    const Json id = tatil.value("id", Json());
    const Cagri cagri = [id](ApiIstemcisi &api) {
        return api.delete_(QStringLiteral("/v1/yonetim/okul/tatiller/") + api::kimlik(id));
    };
    co_await calistir(cagri, QStringLiteral("Tatil silindi."));
}

QCoro::Task<> TatillerDuzenleyici::ekle()
{
    if (mesgul_)
        co_return;
    QPointer<TatillerDuzenleyici> ben(this);
    SahipliPencere<TatilEklePenceresi> pencere(new TatilEklePenceresi(window(), bugun_()));
    const int sonuc = co_await ortak::pencereSonucu(pencere.get());
    if (!pencere || !ben || sonuc != QDialog::Accepted)
        co_return;
    const QString ad = pencere->ad();
    const auto aralik = pencere->aralik();
    if (!aralik || ad.isEmpty()) {
        ortak::bildir(ben, QStringLiteral("Tatilin adını ve tarihlerini girin."), true);
        co_return;
    }
    const Json govde = ders_programi::tatilGovdesi(ad, aralik->first, aralik->second);
    const Cagri cagri = [govde](ApiIstemcisi &api) { return api.post(QStringLiteral("/v1/yonetim/okul/tatiller"), govde); };
    co_await ben->calistir(cagri, QStringLiteral("Tatil eklendi."));
}

void TatillerDuzenleyici::goster()
{
    if (!yigin_.goster(hata_, tatiller_.has_value()))
        return;
    for (QWidget *w : std::as_const(satirListesi_)) {
        satirlar_->removeWidget(w);
        w->deleteLater();
    }
    satirListesi_.clear();
    silDugmeleri_.clear();
    bos_->setVisible(tatiller_->isEmpty());
    for (const Json &t : std::as_const(*tatiller_)) {
        auto *satir = new QWidget;
        satir->setObjectName(QStringLiteral("tatil"));
        auto *d = new QHBoxLayout(satir);
        d->setContentsMargins(0, 0, 0, 0);
        d->setSpacing(12);
        auto *ikon = new QLabel(satir);
        ortak::ikonVer(ikon, Ikon::semsiye, 22, ortak::TemaRengi::vurguYazi);
        d->addWidget(ikon, 0, Qt::AlignTop);
        auto *sutun = new QVBoxLayout;
        sutun->setSpacing(2);
        sutun->addWidget(parca::yazi(alan(t, "ad"), 14, 700, satir));
        QLabel *tarih = parca::ipucu(ders_programi::tatilTarihleri(t), 12.5, satir);
        tarih->setObjectName(QStringLiteral("tarih"));
        sutun->addWidget(tarih);
        d->addLayout(sutun, 1);
        auto *sil = ortak::dugme(QString(), DugmeRolu::ikon, Ikon::cop, kirmizi, satir);
        sil->setObjectName(QStringLiteral("sil"));
        sil->setToolTip(QStringLiteral("Sil"));
        sil->setEnabled(!mesgul_);
        connect(sil, &QPushButton::clicked, this, [this, t] { this->sil(t); });
        d->addWidget(sil, 0, Qt::AlignVCenter);
        satirlar_->addWidget(satir);
        satirListesi_.append(satir);
        silDugmeleri_.append(sil);
    }
    ekle_->setEnabled(!mesgul_);
}

// --- TatilEklePenceresi

TatilEklePenceresi::TatilEklePenceresi(QWidget *ebeveyn, QDate bugun)
    : QDialog(ebeveyn)
    , bugun_(bugun)
{
    QVBoxLayout *d = pencere_iskeleti::cerceve(this, QStringLiteral("tatilEkle"), QStringLiteral("Tatil ekle"), 420);
    ad_ = new QLineEdit(this);
    ad_->setObjectName(QStringLiteral("ad"));
    ad_->setPlaceholderText(QStringLiteral("Adı (ör. Ara tatil, Yarıyıl tatili)"));
    d->addWidget(ad_);
    tarih_ = ortak::dugme(QStringLiteral("Tarihleri seçin"), DugmeRolu::cerceveli, Ikon::takvim, std::nullopt, this);
    tarih_->setObjectName(QStringLiteral("tarihler"));
    connect(tarih_, &QPushButton::clicked, this, [this] { tarihSec(); });
    d->addWidget(tarih_, 0, Qt::AlignLeft);
    QHBoxLayout *eylemler = parca::eylemler(d);
    parca::vazgec(this, eylemler);
    parca::onay(this, eylemler, QStringLiteral("Ekle"));
    ad_->setFocus();
}

QString TatilEklePenceresi::ad() const
{
    return ad_->text().trimmed();
}

void TatilEklePenceresi::aralikAyarla(std::optional<std::pair<QDate, QDate>> aralik)
{
    aralik_ = aralik;
    tarih_->setText(aralik_ ? ders_programi::aralikEtiketi(aralik_->first, aralik_->second)
                            : QStringLiteral("Tarihleri seçin"));
}

QCoro::Task<> TatilEklePenceresi::tarihSec()
{
    QPointer<TatilEklePenceresi> ben(this);
    // From today to the last day of the year after next.
    SahipliPencere<TarihAraligiSecici> secici(new TarihAraligiSecici(this, bugun_, QDate(bugun_.year() + 2, 12, 31),
                                                                    QStringLiteral("Tatilin ilk ve son günü")));
    const int sonuc = co_await ortak::pencereSonucu(secici.get());
    if (!secici || !ben || sonuc != QDialog::Accepted || !secici->aralik())
        co_return;
    ben->aralikAyarla(secici->aralik());
}

// --- TarihAraligiSecici

TarihAraligiSecici::TarihAraligiSecici(QWidget *ebeveyn, QDate ilk, QDate son, const QString &yardim)
    : QDialog(ebeveyn)
{
    QVBoxLayout *d = pencere_iskeleti::cerceve(this, QStringLiteral("tarihAraligi"), yardim, 360);
    takvim_ = new Takvim(ilk, son, this);
    connect(takvim_, &QCalendarWidget::clicked, this, &TarihAraligiSecici::tikla);
    d->addWidget(takvim_);
    secim_ = parca::ipucu(QString(), 13, this);
    secim_->setObjectName(QStringLiteral("secim"));
    d->addWidget(secim_);
    QHBoxLayout *eylemler = parca::eylemler(d);
    parca::vazgec(this, eylemler);
    tamam_ = parca::onay(this, eylemler, QStringLiteral("Tamam"));
    guncelle();
}

void TarihAraligiSecici::tikla(QDate gun)
{
    if (gun < takvim_->minimumDate() || gun > takvim_->maximumDate())
        return;
    if (!bas_ || bit_ || gun < *bas_) {
        bas_ = gun;
        bit_.reset();
    } else {
        bit_ = gun;
    }
    guncelle();
}

void TarihAraligiSecici::araligiKoy(QDate bas, QDate bit)
{
    bas_ = std::max(bas, takvim_->minimumDate());
    bit_ = std::min(bit, takvim_->maximumDate());
    if (*bit_ < *bas_)
        bit_ = bas_;
    takvim_->setCurrentPage(bit_->year(), bit_->month());
    guncelle();
}

std::optional<std::pair<QDate, QDate>> TarihAraligiSecici::aralik() const
{
    if (!bas_)
        return std::nullopt;
    return std::pair{*bas_, bit_.value_or(*bas_)};
}

void TarihAraligiSecici::guncelle()
{
    const auto a = aralik();
    takvim_->aralikGoster(a);
    secim_->setText(a ? ders_programi::aralikEtiketi(a->first, a->second) : QString());
    tamam_->setEnabled(a.has_value());
}
