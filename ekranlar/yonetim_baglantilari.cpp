#include "ekranlar/yonetim_baglantilari.h"

#include "bilesenler/ortak.h"
#include "bilesenler/yonetim_parcalari.h"
#include "cekirdek/excel_okuma.h"
#include "cekirdek/modeller.h"
#include "ekranlar/nobet_cizelgesi_ekrani.h"
#include "ekranlar/nobet_yerleri_ekrani.h"
#include "ekranlar/yonetim_ekrani.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// A page that stands in for a screen of another part: its title alone.
QWidget *sayfa(const QString &baslik)
{
    auto *s = new YonetimSayfasi(baslik, nullptr);
    s->setObjectName(QStringLiteral("yerTutucuSayfa"));
    return s;
}

// A flow of another part: its page, which completes when it is closed; it
// changed nothing.
QCoro::Task<bool> akis(QWidget *baglam, QString baslik)
{
    co_await yonetim_ekrani::ac(baglam, sayfa(baslik));
    co_return false;
}

// A card that stands in for a setting of another part.
QWidget *kart(const QString &baslik)
{
    auto *k = new Kart(nullptr, 16, 16);
    k->setObjectName(QStringLiteral("yerTutucuKart"));
    k->duzen()->addWidget(parca::yazi(baslik, 14, 600, k));
    return k;
}

} // namespace

namespace yonetim_baglantilari {

QWidget *haftalikNobetEkrani(bool pansiyon)
{
    return new HaftalikNobetEkrani(pansiyon);
}

QWidget *nobetYerleriEkrani(bool pansiyon)
{
    return new NobetYerleriEkrani(pansiyon);
}

QWidget *ogrencilerEkrani(const QString &filtre)
{
    return sayfa(filtre == QLatin1String("mezun") ? QStringLiteral("Mezunlar") : QStringLiteral("Öğrenci listesi"));
}

QCoro::Task<bool> yeniOgrenciFormu(QWidget *baglam)
{
    return akis(baglam, QStringLiteral("Yeni öğrenci"));
}

QCoro::Task<bool> sinifAtlatAkisi(QWidget *baglam)
{
    return akis(baglam, QStringLiteral("Sınıf atlat"));
}

QCoro::Task<bool> sinifAtlatmayiGeriAlAkisi(QWidget *baglam)
{
    return akis(baglam, QStringLiteral("Bugünkü sınıf atlatmayı geri al"));
}

QCoro::Task<bool> excelleYukle(QWidget *baglam, QString liste)
{
    return akis(baglam, yonetim_ekrani::listeEtiketi(liste) + QStringLiteral(" Excel'i yükle"));
}

QCoro::Task<> ogrenciListesiniIndir(QWidget *baglam, std::optional<QString> liste)
{
    co_await akis(baglam, liste ? yonetim_ekrani::listeEtiketi(*liste) + QStringLiteral(" listesini Excel olarak indir")
                                : QStringLiteral("Bütün öğrencileri Excel olarak indir"));
}

QWidget *excelBicimAciklamasi(bool, bool)
{
    return kart(QStringLiteral("Excel dosya biçimi"));
}

QWidget *ogrenciFotografiAyari()
{
    return kart(QStringLiteral("Öğrenci fotoğrafları"));
}

QWidget *siraliAdlar(const QString &, const QString &, const QString &, const QString &ogeAdi, const QString &, bool)
{
    // The editor's own add button names its items the same way.
    const QString bas = excel_okuma::trBuyuk(ogeAdi.left(1)) + ogeAdi.mid(1);
    return kart(bas + QStringLiteral(" listesi"));
}

QWidget *mesemGunleriAyari()
{
    return kart(QStringLiteral("MESEM günleri"));
}

} // namespace yonetim_baglantilari
