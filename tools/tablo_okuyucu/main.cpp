// Prints the raw rows of a spreadsheet as JSON; with --ogrenciler, the header
// match and the students read from it instead.
#include "cekirdek/excel_okuma.h"

#include <QCoreApplication>
#include <QFile>

#include <nlohmann/json.hpp>

#include <iostream>

using Json = nlohmann::ordered_json;

namespace {

std::string u8(const QString &s)
{
    return s.toStdString();
}

Json satirlarJson(const HamSatirlar &satirlar)
{
    Json dizi = Json::array();
    for (const QStringList &satir : satirlar) {
        Json hucreler = Json::array();
        for (const QString &h : satir)
            hucreler.push_back(u8(h));
        dizi.push_back(std::move(hucreler));
    }
    return dizi;
}

Json listeJson(const ExcelListesi &liste)
{
    Json ogrenciler = Json::array();
    for (const OgrenciSatiri &o : liste.ogrenciler) {
        ogrenciler.push_back({{"numara", u8(o.numara)},    {"ad", u8(o.ad)},         {"soyad", u8(o.soyad)},
                              {"sinif", u8(o.sinif)},      {"cinsiyet", u8(o.cinsiyet)},
                              {"dal", u8(o.dal)},          {"koy", u8(o.koy)},       {"oda", u8(o.oda)},
                              {"pansiyon", u8(o.pansiyon)}, {"kurum", u8(o.kurum)}, {"kurumDisi", o.kurumDisi}});
    }
    return {{"baslikVar", liste.baslikVar},
            {"ozet", u8(liste.ozet)},
            {"atlanan", liste.atlanan},
            {"ogrenciler", std::move(ogrenciler)}};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication uygulama(argc, argv);
    QStringList argumanlar = uygulama.arguments().mid(1);
    const bool ogrenciler = argumanlar.removeAll(QStringLiteral("--ogrenciler")) > 0;
    if (argumanlar.size() != 1) {
        std::cerr << "Kullanım: tablo_okuyucu [--ogrenciler] DOSYA\n";
        return 2;
    }
    QFile dosya(argumanlar.first());
    if (!dosya.open(QIODevice::ReadOnly)) {
        std::cerr << "Dosya açılamadı: " << u8(dosya.errorString()) << '\n';
        return 2;
    }
    const QByteArray veri = dosya.readAll();
    try {
        const HamSatirlar satirlar = excel_okuma::hamSatirlar(veri);
        const Json cikti = ogrenciler ? listeJson(excel_okuma::satirlardanOku(satirlar))
                                      : Json{{"satirlar", satirlarJson(satirlar)}};
        std::cout << cikti.dump(2) << '\n';
    } catch (const XlsHatasi &h) {
        std::cout << Json{{"hata", u8(h.mesaj)}}.dump(2) << '\n';
        return 1;
    } catch (const std::exception &h) {
        std::cout << Json{{"hata", h.what()}}.dump(2) << '\n';
        return 1;
    }
    return 0;
}
