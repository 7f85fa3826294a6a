/*
 * Writes the seating of an exam session as one worksheet with a row for each occupied seat. It
 * first looks through the whole session to decide on the optional columns, then sets titles,
 * widths and headings, and last adds the rows room by room. Headings, widths and cells are three
 * separate lists that must agree in number and order.
 */
#include "raporlar/kelebek_excel.h"

#include "raporlar/excel_raporlari.h"

#include <algorithm>

namespace excel_raporlari {

QByteArray kelebekExcel(const QString &okulAdi, const KelebekSinav &sinav, const QString &zamanMetni)
{
    // Decided over all rooms before the heading is written: one seat with a unit is enough to give
    // every row the column.
    const bool birimVar = std::any_of(sinav.salonlar.begin(), sinav.salonlar.end(), [](const KelebekSinavSalonu &s) {
        return std::any_of(s.yerler().begin(), s.yerler().end(), [](const KelebekYer &y) { return !y.birim.isEmpty(); });
    });
    const bool dersVar = std::any_of(sinav.subeler.begin(), sinav.subeler.end(),
                                     [](const KelebekSinavSubesi &s) { return !s.ders.isEmpty(); });

    Tablo t(QStringLiteral("Yerleşim"), {.liste = true});
    // Upper-cased letter by letter on purpose, not by the Turkish rule: the
    // title row reads as the exam was always named in these workbooks.
    t.ust(okulAdi, sinav.ad.toUpper(), zamanMetni);

    std::vector<std::optional<QString>> basliklar{QStringLiteral("Salon"), QStringLiteral("Sıra No"),
                                                  QStringLiteral("Okul No"), QStringLiteral("Adı"),
                                                  QStringLiteral("Soyadı"), QStringLiteral("Sınıfı")};
    // One width for each heading, in the same order. With the supervisor column added below, the
    // sheet has 7 columns, or 9 with both optional ones.
    std::vector<double> genislikler{14, 8, 10, 18, 16, 14};
    if (birimVar) {
        basliklar.emplace_back(QStringLiteral("Birim"));
        genislikler.push_back(12);
    }
    if (dersVar) {
        basliklar.emplace_back(QStringLiteral("Ders"));
        genislikler.push_back(18);
    }
    basliklar.emplace_back(QStringLiteral("Gözetmen"));
    genislikler.push_back(26);
    t.genislikler(genislikler);
    t.basliklar(basliklar);

    for (const KelebekSinavSalonu &salon : sinav.salonlar) {
        QStringList adlar;
        for (const KelebekGozetmen &g : salon.gozetmenler)
            adlar.append(g.adSoyad);
        // Joined once for the room and repeated on each of its rows, so a row keeps its
        // supervisors when the sheet is sorted or filtered. A room without seats adds no row.
        const QString gozetmen = adlar.join(QStringLiteral(", "));
        for (const KelebekYer &y : salon.sirali()) {
            std::vector<Deger> hucreler{salon.salon.ad, Deger(y.koltuk), numara(y.numara), y.ad, y.soyad, y.sinif};
            if (birimVar)
                hucreler.emplace_back(y.birim);
            if (dersVar)
                hucreler.emplace_back(y.ders);
            hucreler.emplace_back(gozetmen);
            t.satir(hucreler);
        }
    }
    return t.bayt();
}

} // namespace excel_raporlari
