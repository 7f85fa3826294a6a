// Prints the raw rows of a spreadsheet as JSON; with --ogrenciler, the header
// match and the students read from it instead. With --olcum it also writes
// its peak memory and processor time to the error output, for measuring the
// readers on hostile files.
#include "cekirdek/tablolar/excel_okuma.h"

#include <QCoreApplication>
#include <QFile>

#include <nlohmann/json.hpp>

#include <ctime>
#include <functional>
#include <iostream>

using Json = nlohmann::ordered_json;

namespace {

std::string u8(const QString &s)
{
    return s.toStdString();
}

// Every line of a dumped value moved right by `girinti` blanks.
std::string girintili(const std::string &metin, int girinti)
{
    const std::string bosluk(size_t(girinti), ' ');
    std::string sonuc = bosluk;
    for (char c : metin) {
        sonuc += c;
        if (c == '\n')
            sonuc += bosluk;
    }
    return sonuc;
}

// An array written element by element, laid out as the whole document's
// dump(2) would lay it out: a large sheet never becomes one JSON tree.
void diziYaz(qsizetype adet, const std::function<Json(qsizetype)> &oge)
{
    if (adet == 0) {
        std::cout << "[]";
        return;
    }
    std::cout << "[\n";
    for (qsizetype i = 0; i < adet; ++i)
        std::cout << girintili(oge(i).dump(2), 4) << (i + 1 < adet ? ",\n" : "\n");
    std::cout << "  ]";
}

void satirlariYaz(const HamSatirlar &satirlar)
{
    std::cout << "{\n  \"satirlar\": ";
    diziYaz(satirlar.size(), [&](qsizetype i) {
        Json hucreler = Json::array();
        for (const QString &h : satirlar[i])
            hucreler.push_back(u8(h));
        return hucreler;
    });
    std::cout << "\n}\n";
}

void listeyiYaz(const ExcelListesi &liste)
{
    std::cout << "{\n  \"baslikVar\": " << Json(liste.baslikVar).dump() << ",\n  \"ozet\": "
              << Json(u8(liste.ozet)).dump() << ",\n  \"atlanan\": " << liste.atlanan << ",\n  \"ogrenciler\": ";
    diziYaz(liste.ogrenciler.size(), [&](qsizetype i) {
        const OgrenciSatiri &o = liste.ogrenciler[i];
        return Json{{"numara", u8(o.numara)},     {"ad", u8(o.ad)},       {"soyad", u8(o.soyad)},
                    {"sinif", u8(o.sinif)},       {"cinsiyet", u8(o.cinsiyet)},
                    {"dal", u8(o.dal)},           {"koy", u8(o.koy)},     {"oda", u8(o.oda)},
                    {"pansiyon", u8(o.pansiyon)}, {"kurum", u8(o.kurum)}, {"kurumDisi", o.kurumDisi}};
    });
    std::cout << "\n}\n";
}

// The peak resident memory of this process in KB, where the system tells it.
long bellekZirvesi()
{
    QFile durum(QStringLiteral("/proc/self/status"));
    if (!durum.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &satir : durum.readAll().split('\n')) {
        if (satir.startsWith("VmHWM:"))
            return satir.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

int oku(const QByteArray &veri, bool ogrenciler)
{
    try {
        const HamSatirlar satirlar = excel_okuma::hamSatirlar(veri);
        if (ogrenciler)
            listeyiYaz(excel_okuma::satirlardanOku(satirlar));
        else
            satirlariYaz(satirlar);
    } catch (const XlsHatasi &h) {
        std::cout << Json{{"hata", u8(h.mesaj)}}.dump(2) << '\n';
        return 1;
    } catch (const std::exception &h) {
        std::cout << Json{{"hata", h.what()}}.dump(2) << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication uygulama(argc, argv);
    QStringList argumanlar = uygulama.arguments().mid(1);
    const bool ogrenciler = argumanlar.removeAll(QStringLiteral("--ogrenciler")) > 0;
    const bool olcum = argumanlar.removeAll(QStringLiteral("--olcum")) > 0;
    if (argumanlar.size() != 1) {
        std::cerr << "Kullanım: tablo_okuyucu [--ogrenciler] [--olcum] DOSYA\n";
        return 2;
    }
    QFile dosya(argumanlar.first());
    if (!dosya.open(QIODevice::ReadOnly)) {
        std::cerr << "Dosya açılamadı: " << u8(dosya.errorString()) << '\n';
        return 2;
    }
    const int sonuc = oku(dosya.readAll(), ogrenciler);
    std::cout.flush();
    if (olcum) {
        std::cerr << Json{{"bellek_kb", bellekZirvesi()}, {"islemci_s", double(std::clock()) / CLOCKS_PER_SEC}}.dump()
                  << '\n';
    }
    return sonuc;
}
