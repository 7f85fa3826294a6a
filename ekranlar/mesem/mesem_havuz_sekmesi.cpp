#include "ekranlar/mesem/mesem_havuz_sekmesi.h"

#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/pencere_iskeleti.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/mesem/mesem_havuzu.h"
#include "cekirdek/ortak/api.h"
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

HavuzKarti::HavuzKarti(IkonCizici ikon, const QColor &renk, const QString &ad, const QFont &yaziTipi, int aralik,
                       QWidget *ebeveyn)
    : TiklanirKart(ebeveyn, 14)
{
    satir_ = new QHBoxLayout;
    satir_->setSpacing(10);
    satir_->addWidget(new IconTile(std::move(ikon), renk, 34, this));
    metinler_ = new QVBoxLayout;
    metinler_->setSpacing(aralik);
    QLabel *adEtiketi = ortak::etiket(ad, yaziTipi, ortak::TemaRengi::yazi, this);
    adEtiketi->setObjectName(QStringLiteral("ad"));
    metinler_->addWidget(adEtiketi);
    satir_->addLayout(metinler_, 1);
    duzen()->addLayout(satir_);
}

} // namespace mesem_havuz_ekrani

MesemHavuzSekmesi::MesemHavuzSekmesi(const QString &ad, QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    liste_ = MesemListesi::sekmeyiKapla(this, ad, [this] { return yukle(); });
}

QLineEdit *MesemHavuzSekmesi::aramaKur(const QString &ipucu)
{
    arama_ = mesem_ortak::aramaAlani(ipucu, liste_->sutun());
    connect(arama_, &QLineEdit::textChanged, this, [this] { insa(); });
    return arama_;
}

void MesemHavuzSekmesi::baslat()
{
    icerik_ = liste_->icerikEkle(8);
    tazelenir_ = Tazelenir::ekranIcin(this, [this]() -> QCoro::Task<> { return yukle(true); });
    insa();
    yukle();
}

QCoro::Task<> MesemHavuzSekmesi::yukle(bool sessiz)
{
    QPointer<MesemHavuzSekmesi> ben(this);
    try {
        if (!co_await getir(OturumKapsami::oku()) || !ben)
            co_return;
        ben->hata_.reset();
        ben->insa();
    } catch (const std::exception &h) {
        if (ben && (!sessiz || !ben->yuklu())) {
            ben->hata_ = api::hataMetni(h);
            ben->insa();
        }
    }
}

QList<TiklanirKart *> MesemHavuzSekmesi::kartlar() const
{
    return ortak::duzendekiler<TiklanirKart>(icerik_->layout());
}

QStringList MesemHavuzSekmesi::metinler() const
{
    return mesem_ortak::metinler(icerik_->layout());
}

bool MesemHavuzSekmesi::icerigiBosalt()
{
    ortak::duzeniBosalt(icerik_->layout());
    if (yuklu())
        return true;
    QLayout *d = icerik_->layout();
    if (hata_) {
        auto *b = new BilgiKutusu(*hata_, renk(mesem_renk::kirmizi), Ikon::hata, icerik_);
        b->setObjectName(QStringLiteral("hata_kutusu"));
        d->addWidget(b);
    } else {
        d->addWidget(new OrtadaYukleniyor(std::nullopt, icerik_));
    }
    return false;
}

void MesemHavuzSekmesi::sayiEkle(const QString &metin)
{
    QLabel *sayi = ortak::etiket(metin, AppTheme::yazi(13, 700), ortak::TemaRengi::ikincilYazi, icerik_);
    sayi->setObjectName(QStringLiteral("sayi"));
    icerik_->layout()->addWidget(sayi);
}

void MesemHavuzSekmesi::bosEkle(const QString &metin)
{
    auto *b = new BilgiKutusu(metin, renk(mesem_renk::mavi), Ikon::bilgi, icerik_);
    b->setObjectName(QStringLiteral("bos"));
    icerik_->layout()->addWidget(b);
}

QCoro::Task<bool> MesemHavuzSekmesi::yaz(QString yol, Json govde, QString mesaj)
{
    QPointer<MesemHavuzSekmesi> ben(this);
    try {
        Oturum &oturum = OturumKapsami::oku();
        const bool ekleme = mesem_havuzu::ekleme(govde);
        auto cagri = [yol, govde, ekleme](ApiIstemcisi &api) {
            const ApiIstemcisi::YazmaIsareti isaret(api, ekleme ? YazmaTuru::gorulmeyen : YazmaTuru::dogrudan);
            return api.put(yol, govde);
        };
        const Json cevap = co_await oturum.istek(cagri);
        // The pool changed on the server even if this tab is gone.
        mesem_havuz_ekrani::mesemHavuzDegisti().artir();
        if (ben) {
            ben->havuzuAl(cevap);
            ben->insa();
            ortak::bildir(ben, mesaj);
        }
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(h), true);
        co_return false;
    }
    co_return true;
}
