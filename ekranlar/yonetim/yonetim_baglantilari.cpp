/*
 * Forwards the administration's calls to screens, flows and settings defined elsewhere, so that
 * callers need only this header and none of theirs. The widget functions return new objects
 * without a parent, which the caller must place in a parent or delete. The flow functions hand on
 * the callee's task, and most of them add the current session.
 */
#include "ekranlar/yonetim/yonetim_baglantilari.h"

#include "bilesenler/excel_indirme.h"
#include "bilesenler/excel_yukleme.h"
#include "bilesenler/ogrenci_fotografi_ayari.h"
#include "bilesenler/sirali_adlar.h"
#include "bilesenler/yonetim_parcalari.h"
#include "cekirdek/ortak/oturum.h"
#include "ekranlar/mesem/mesem_program_ayarlari.h"
#include "ekranlar/nobet/nobet_cizelgesi_ekrani.h"
#include "ekranlar/nobet/nobet_yerleri_ekrani.h"
#include "ekranlar/ogrenciler/ogrenci_akislari.h"
#include "ekranlar/ogrenciler/ogrenci_formu.h"
#include "ekranlar/ogrenciler/ogrenciler_ekrani.h"
#include "ekranlar/raporlar/rapor_parcalari.h"

#include <algorithm>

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
    return new OgrencilerEkrani(filtre);
}

// Not a coroutine itself: the session is read at the call, and the caller awaits the flow's own
// task. The flows below work the same way.
QCoro::Task<bool> yeniOgrenciFormu(QWidget *baglam)
{
    return ogrenciler_ekrani::yeniOgrenciFormu(baglam, OturumKapsami::oku());
}

QCoro::Task<bool> sinifAtlatAkisi(QWidget *baglam)
{
    return ogrenciler_ekrani::sinifAtlatAkisi(baglam, OturumKapsami::oku());
}

QCoro::Task<bool> sinifAtlatmayiGeriAlAkisi(QWidget *baglam)
{
    return ogrenciler_ekrani::sinifAtlatmayiGeriAlAkisi(baglam, OturumKapsami::oku());
}

QCoro::Task<bool> excelleYukle(QWidget *baglam, QString liste)
{
    return excel_yukleme::excelleYukle(baglam, OturumKapsami::oku(), std::move(liste));
}

QCoro::Task<> ogrenciListesiniIndir(QWidget *baglam, std::optional<QString> liste)
{
    return excel_indirme::ogrenciListesiniIndir(baglam, std::move(liste));
}

QWidget *excelBicimAciklamasi(bool tasimali, bool pansiyon)
{
    return new ExcelBicimAciklamasi(tasimali, pansiyon);
}

QWidget *ogrenciFotografiAyari()
{
    // The setting opens its PDF through this callback, which ties it to the report screens only
    // here.
    return new OgrenciFotografiAyari(nullptr, [](QWidget *yer, QString ad, PdfKurucu kurucu) {
        return raporlar_ekrani::raporPdfAc(yer, std::move(ad), std::move(kurucu));
    });
}

// The first five arguments are all strings, so the compiler would not notice two of them swapped;
// keep the order of the SiraliAdlar constructor.
QWidget *siraliAdlar(const QString &okumaYolu, const QString &yazmaYolu, const QString &listeAnahtari,
                     const QString &ogeAdi, const QString &ornekAd, bool cinsiyetSecimi)
{
    return new SiraliAdlar(okumaYolu, yazmaYolu, listeAnahtari, ogeAdi, ornekAd, cinsiyetSecimi);
}

// Searches all levels below `kok`, but not `kok` itself, which must not be null. Of two editors,
// one changed is enough for true; with no editor the result is false.
bool siraliAdlarDegisti(const QWidget *kok)
{
    const auto editorler = kok->findChildren<SiraliAdlar *>();
    return std::any_of(editorler.cbegin(), editorler.cend(), [](const SiraliAdlar *e) { return e->degisti(); });
}

QWidget *mesemGunleriAyari()
{
    return new MesemGunleriAyari;
}

} // namespace yonetim_baglantilari
