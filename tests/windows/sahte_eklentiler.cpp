// The stand-ins of the seven plug-in libraries, in one library: each notes
// that it was registered and with which registrar.

#include "tests/windows/sahte_motor.h"
#include "windows/plugin_api.h"

#include <string>

namespace {

void kaydedildi(const char *eklenti, MotorEklentiKaydedicisiRef kaydedici)
{
    SahteMotorYaz((std::string("eklenti ") + eklenti + " " + SahteMotorKaydediciAdi(kaydedici)).c_str());
}

} // namespace

extern "C" {

void DosyaSeciciEklentisiKaydet(MotorEklentiKaydedicisiRef k)
{
    kaydedildi("dosya_secici", k);
}

void GuvenliDepoEklentisiKaydet(MotorEklentiKaydedicisiRef k)
{
    kaydedildi("guvenli_depo", k);
}

void GercekZamanliMedyaEklentisiKaydet(MotorEklentiKaydedicisiRef k)
{
    kaydedildi("gercek_zamanli_medya", k);
}

void YazdirmaEklentisiKaydet(MotorEklentiKaydedicisiRef k)
{
    kaydedildi("yazdirma", k);
}

void PaylasimEklentisiKaydet(MotorEklentiKaydedicisiRef k)
{
    kaydedildi("paylasim", k);
}

void BaglantiAcmaEklentisiKaydet(MotorEklentiKaydedicisiRef k)
{
    kaydedildi("baglanti_acma", k);
}

void WebGorunumuEklentisiKaydet(MotorEklentiKaydedicisiRef k)
{
    kaydedildi("web_gorunumu", k);
}

} // extern "C"
