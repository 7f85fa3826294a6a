// The class lists, the attendance and signature lists, the invigilator
// schedule and the envelope distribution.

#include "cekirdek/kelebek/kelebek_sinav_durumu.h"
#include "raporlar/kelebek_pdf.h"

#include <algorithm>
#include <cmath>

namespace kelebek_pdf {

namespace {

using namespace pdf;

const QColor toplamZemini{0xF5, 0xF5, 0xF5};

// Reads a student number as an integer for sorting, so that "9" comes before "10", which text
// order would turn round. An empty text, or one that is no whole number, counts as 0 and so sorts
// ahead of the positive numbers.
qint64 numaraDegeri(const QString &numara)
{
    bool tamam = false;
    const qint64 n = numara.toLongLong(&tamam);
    return tamam ? n : 0;
}

// The trailing underscore is needed because `not` is a reserved word in C++.
OgePtr not_(const QString &yazi)
{
    return metin(yazi, yaziStili(9, false, koyuGri));
}

// A line of the given length and thickness, in a box of its own width.
OgePtr imzaCizgisi(double uzunluk)
{
    KutuStili k;
    k.genislik = uzunluk;
    return kutu(std::make_shared<Cizgi>(0.6, Qt::black), k);
}

// The box sits in the row's padding like the texts beside it.
OgePtr girmediKutusu(double dolgu)
{
    // The inner 10 by 10 box has no content, so only its frame shows; the outer one centres it and
    // carries the padding. `dolgu` has to be the value given to the row's text cells, otherwise
    // this cell alone could keep a row tall while the others shrink.
    KutuStili ic;
    ic.genislik = 10;
    ic.yukseklik = 10;
    ic.cerceve = 0.8;
    ic.cerceveRengi = Qt::black;
    KutuStili dis;
    dis.ic = QMarginsF(4, dolgu, 4, dolgu);
    dis.hiza = Qt::AlignCenter;
    return kutu(kutu(nullptr, ic), dis);
}

// Closes an attendance list: two dotted counts to fill in by hand at the left, and at the right a
// stack with one signature line per invigilator. The stack grows with the number of invigilators,
// so the height the closing block needs differs from room to room.
OgePtr kapanisSatiri(const KelebekSinavSalonu &salon)
{
    const OgePtr sol = sutun({metin(QStringLiteral("Sınava giren: ........"), yaziStili(10)), bosluk(6),
                              metin(QStringLiteral("Sınava girmeyen: ........"), yaziStili(10))});
    QStringList adlar;
    for (const KelebekGozetmen &g : salon.gozetmenler)
        adlar.append(g.adSoyad);
    // One empty name makes the loop below run once, so a room without invigilators still gets a
    // line to sign on, with "Gözetmen" standing where the name would be. An invigilator whose name
    // is empty is printed the same way.
    if (adlar.isEmpty())
        adlar.append(QString());
    std::vector<OgePtr> imzalar;
    for (const QString &ad : std::as_const(adlar)) {
        imzalar.push_back(bosluk(14));
        imzalar.push_back(imzaCizgisi(150));
        imzalar.push_back(bosluk(2));
        imzalar.push_back(metin(ad.isEmpty() ? QStringLiteral("Gözetmen") : ad, yaziStili(9.5, true), Qt::AlignHCenter));
        imzalar.push_back(metin(QStringLiteral("Gözetmen"), yaziStili(8.5), Qt::AlignHCenter));
    }
    KutuStili sag;
    sag.genislik = 190;
    return satir({{sol}, {kutu(sutun(std::move(imzalar), Qt::AlignHCenter), sag)}}, AnaHiza::Yayili, Qt::AlignBottom);
}

} // namespace

// Adds one page run for each section that has seated students, so each section's list starts as a
// run of its own. The seats are collected once for the whole session and then filtered per
// section.
PdfBelgesi kelebekSubePdf(const RaporBasligi &cerceve, const KelebekSinav &sinav)
{
    PdfBelgesi b = belge(cerceve, QStringLiteral("Şube listeleri"));
    const QString zaman = kelebekZamanMetni(sinav);
    const double yazi = cerceve.duzen.yazi();
    const double dolgu = cerceve.duzen.satir() + 3.5;
    const QHash<QString, OgrenciYeri> yerler = sinav.ogrenciYerleri();
    for (const KelebekSinavSubesi &sube : sinav.siraliSubeler()) {
        std::vector<OgrenciYeri> ogrenciler;
        for (const OgrenciYeri &y : yerler) {
            // Both fields must match: two sections with the same `sinif` but a different `birim`
            // get separate lists, and the label below shows `birim` in brackets to tell them
            // apart.
            if (y.yer->sinif == sube.sinif && y.yer->birim == sube.birim)
                ogrenciler.push_back(y);
        }
        // A section without a seated student adds no run, so no page with only a heading and an
        // empty table appears.
        if (ogrenciler.empty())
            continue;
        // The map gives its entries in no useful order, so the list is sorted here by the numeric
        // value of the student number.
        std::stable_sort(ogrenciler.begin(), ogrenciler.end(), [](const OgrenciYeri &a, const OgrenciYeri &c) {
            return numaraDegeri(a.yer->numara) < numaraDegeri(c.yer->numara);
        });

        QList<std::pair<QString, QString>> ciftler{
            {QStringLiteral("Şube"),
             sube.birim.isEmpty() ? sube.sinif : sube.sinif + QStringLiteral(" (") + sube.birim + QLatin1Char(')')}};
        if (!sube.ders.isEmpty())
            ciftler.append({QStringLiteral("Ders"), sube.ders});
        ciftler.append({QStringLiteral("Öğrenci"), QString::number(ogrenciler.size())});

        std::vector<TabloSatiri> satirlar;
        for (const OgrenciYeri &y : ogrenciler) {
            // The four cells stand in the order of the widths and headings given to the table
            // below: number, name, room, seat. A column added or moved here has to be changed in
            // all three places.
            satirlar.push_back({{{hucre(y.yer->numara, 9.5 * yazi, dolgu, {.ortala = true})},
                                 {hucre(y.yer->adSoyad(), 9.5 * yazi, dolgu)},
                                 {hucre(y.salon->salon.ad, 10 * yazi, dolgu, {.kalin = true, .ortala = true})},
                                 {hucre(QString::number(y.yer->koltuk), 10 * yazi, dolgu,
                                        {.kalin = true, .ortala = true})}},
                                std::nullopt});
        }
        sayfaAkisi(b, cerceve, false, 26,
                   {baslik(cerceve, sinav.ad, zaman), bilgiSatiri(ciftler),
                    tablo({SutunGenisligi::sabit(60), SutunGenisligi::oranli(3.0), SutunGenisligi::oranli(1.6),
                           SutunGenisligi::sabit(54)},
                          {baslikSatiri({QStringLiteral("Numara"), QStringLiteral("Adı Soyadı"),
                                         QStringLiteral("Sınav Salonu"), QStringLiteral("Sıra No")})},
                          std::move(satirlar))});
    }
    return b;
}

// Makes one list per occupied room. The widths and headings are the same for all rooms and are
// built once; the rows are built inside a function of the padding, because tekSayfada may ask for
// the same list several times with different paddings.
PdfBelgesi kelebekYoklamaPdf(const RaporBasligi &cerceve, const KelebekSinav &sinav)
{
    PdfBelgesi b = belge(cerceve, QStringLiteral("Salon yoklama listeleri"));
    const QString zaman = kelebekZamanMetni(sinav);
    const bool ders = dersSutunu(sinav);
    const double yazi = cerceve.duzen.yazi();
    const QList<KelebekSinavTuru> turler = sinav.sinavTurleri();
    const SayfaBicimi bicim = sayfaBicimi(cerceve, false, 24);
    const HucreSecenegi orta{.dikeyOrta = true};
    const HucreSecenegi ortali{.ortala = true, .dikeyOrta = true};

    std::vector<SutunGenisligi> sutunlar{SutunGenisligi::sabit(34), SutunGenisligi::sabit(52),
                                         SutunGenisligi::oranli(3.0), SutunGenisligi::oranli(1.3)};
    QStringList basliklar{QStringLiteral("Sıra"), QStringLiteral("Numara"), QStringLiteral("Adı Soyadı"),
                          QStringLiteral("Sınıfı")};
    // The lesson column is optional and is decided for the whole session, not per room. The same
    // `ders` flag guards the width, the heading and the cell in each row, and all three put it
    // between the class and the signature, so that cells stay under their headings.
    if (ders) {
        sutunlar.push_back(SutunGenisligi::oranli(1.6));
        basliklar.append(QStringLiteral("Ders"));
    }
    sutunlar.push_back(SutunGenisligi::sabit(80));
    sutunlar.push_back(SutunGenisligi::sabit(42));
    basliklar << QStringLiteral("İmza") << QStringLiteral("Girmedi");

    for (const KelebekSinavSalonu &salon : sinav.salonlar) {
        if (salon.yerler().empty())
            continue;
        // Sorted once outside the function below, since each trial with another padding uses the
        // same order.
        const std::vector<KelebekYer> yerler = salon.sirali();
        const QList<std::pair<QString, QString>> ciftler{
            {QStringLiteral("Salon"), salon.salon.ad},
            {QStringLiteral("Öğrenci"), QString::number(salon.ogrenciSayisi())},
            {QStringLiteral("Gözetmen"), gozetmenler(salon)},
            {QStringLiteral("Kâğıt"), KelebekSinav::kagitMetni(salon, turler)}};
        // Measuring and adding go through the same run, so the page count found while fitting the
        // list holds for the pages that are added.
        const Akis akis{b, bicim};
        // A room is one sheet at its door: its rows are made a little lower
        // when that keeps the list and the signatures on one page.
        const auto bloklar = [&](double dolgu) {
            std::vector<TabloSatiri> satirlar;
            for (const KelebekYer &y : yerler) {
                TabloSatiri s;
                s.hucreler.push_back({hucre(QString::number(y.koltuk), 9 * yazi, dolgu,
                                            {.kalin = true, .ortala = true, .dikeyOrta = true})});
                s.hucreler.push_back({hucre(y.numara, 9 * yazi, dolgu, ortali)});
                s.hucreler.push_back({hucre(y.adSoyad(), 9 * yazi, dolgu, orta)});
                s.hucreler.push_back({hucre(y.sinifGosterim(), 8.5 * yazi, dolgu, ortali)});
                if (ders)
                    s.hucreler.push_back({hucre(y.ders, 8 * yazi, dolgu, orta)});
                // Left blank for the student's signature; it still takes the padding, like its
                // neighbours.
                s.hucreler.push_back({hucre(QString(), 9 * yazi, dolgu, orta)});
                s.hucreler.push_back({girmediKutusu(dolgu)});
                satirlar.push_back(std::move(s));
            }
            // `sutunlar` and `basliklar` are copied, not moved, because the next trial and the
            // next room need them again; `satirlar` belongs to this call alone and can be moved.
            // The function has to stay free of side effects for the same reason.
            return sonuylaBirlikte(
                akis,
                {baslik(cerceve, sinav.ad + QStringLiteral(" — Salon Yoklama ve İmza Listesi"), zaman),
                 bilgiSatiri(ciftler)},
                {sutunlar, baslikSatiri(basliklar), std::move(satirlar)}, sutun({bosluk(16), kapanisSatiri(salon)}));
        };
        // The padding goes from 6 down to 2 at the least, on top of the layout's own. As it counts
        // above and below, that saves up to 8 pt a row: 30 rows give back 240 pt, which can make
        // room for the signatures.
        akis.ekle(tekSayfada(akis, cerceve.duzen.satir(), 6, 2, bloklar));
    }
    return b;
}

// Writes one row per invigilator, not per room, since each of them signs. A room with two
// invigilators appears twice with its name and student count, so that column does not add up to
// the number of students. Rooms without students are listed too, unlike in the attendance lists.
PdfBelgesi kelebekGozetmenPdf(const RaporBasligi &cerceve, const KelebekSinav &sinav)
{
    PdfBelgesi b = belge(cerceve, QStringLiteral("Gözetmen görev çizelgesi"));
    const QString zaman = kelebekZamanMetni(sinav);
    const double yazi = cerceve.duzen.yazi();
    const double dolgu = cerceve.duzen.satir() + 7;
    std::vector<TabloSatiri> satirlar;
    for (const KelebekSinavSalonu &salon : sinav.salonlar) {
        QStringList adlar;
        for (const KelebekGozetmen &g : salon.gozetmenler)
            adlar.append(g.adSoyad);
        // Keeps a room without invigilators in the schedule as a single row; its empty name is
        // printed as "—" below.
        if (adlar.isEmpty())
            adlar.append(QString());
        for (const QString &ad : std::as_const(adlar)) {
            satirlar.push_back(
                {{{hucre(salon.salon.ad, 10 * yazi, dolgu, {.kalin = true, .dikeyOrta = true})},
                  {hucre(QString::number(salon.ogrenciSayisi()), 10 * yazi, dolgu, {.ortala = true, .dikeyOrta = true})},
                  {hucre(ad.isEmpty() ? QStringLiteral("—") : ad, 10 * yazi, dolgu, {.dikeyOrta = true})},
                  {hucre(QString(), 10 * yazi, dolgu, {.dikeyOrta = true})}},
                 std::nullopt});
        }
    }
    const Akis akis{b, sayfaBicimi(cerceve, false, 28)};
    // The sentence and the signatures stay together, and with the last rows.
    akis.ekle(sonuylaBirlikte(
        akis, {baslik(cerceve, sinav.ad + QStringLiteral(" — Gözetmen Görev Çizelgesi"), zaman)},
        {{SutunGenisligi::oranli(1.4), SutunGenisligi::sabit(54), SutunGenisligi::oranli(2.6), SutunGenisligi::oranli(1.6)},
         baslikSatiri({QStringLiteral("Salon"), QStringLiteral("Öğrenci"), QStringLiteral("Gözetmen"),
                       QStringLiteral("Tebellüğ (İmza)")}),
         std::move(satirlar)},
        sutun({bosluk(10), not_(QStringLiteral("Yukarıdaki sınav gözetmenlik görevi tarafıma tebliğ edilmiştir.")),
               bosluk(26), pdf_raporlari::imzalar(cerceve, QStringLiteral("kelebek"))})));
    return b;
}

// Each step is clamped to 1 to 1000. A width too narrow for a single type still gives 1, and so
// does a count of zero types, so the loop in kelebekZarfPdf that steps by the result cannot stand
// still.
int zarfTabloBoyu(qsizetype turSayisi, double genislik)
{
    const auto sinirla = [](double v) { return std::clamp(v, 1.0, 1000.0); };
    // The weights are 1.6 for the room, 1.2 per type and 1.0 for the totals, so a type column is
    // genislik * 1.2 / (2.6 + 1.2 * n) wide; this is solved for n at 54 pt a column. With a width
    // of 786: 17.47 less 2.6 is 14.87, divided by 1.2 is 12.39, so 12 types. The weights are
    // repeated in tabloYap and must change together.
    const double enCok = sinirla(std::floor((genislik * 1.2 / 54 - 2.6) / 1.2));
    // Evens out the tables instead of filling each one: 25 types at 12 a table need 3 tables, and
    // 25 / 3 rounded up is 9, which gives 9, 9 and 7 rather than 12, 12 and 1.
    const double tabloSayisi = sinirla(std::ceil(double(turSayisi) / enCok));
    return int(sinirla(std::ceil(double(turSayisi) / tabloSayisi)));
}

PdfBelgesi kelebekZarfPdf(const RaporBasligi &cerceve, const KelebekSinav &sinav)
{
    PdfBelgesi b = belge(cerceve, QStringLiteral("Zarf dağılımı"));
    const QString zaman = kelebekZamanMetni(sinav);
    const kelebek_sinav::ZarfTablosu zarf = kelebek_sinav::zarfTablosu(sinav);
    const double yazi = cerceve.duzen.yazi();
    const double satirPayi = cerceve.duzen.satir();
    const double dolgu = satirPayi + 5;
    const qsizetype n = zarf.turler.size();
    // The page is turned on its side from five types on. This has to be settled first, because the
    // content width that decides how many types fit a table comes from this format.
    const SayfaBicimi bicim = sayfaBicimi(cerceve, n >= 5, 28);
    const qsizetype boy = zarfTabloBoyu(n, bicim.icerik().width());

    // One table of the types [ilk, son); the room totals only in the last.
    const auto tabloYap = [&](qsizetype ilk, qsizetype son, bool toplamli) {
        const HucreSecenegi ortali{.kalin = true, .ortala = true, .dikeyOrta = true};
        std::vector<SutunGenisligi> sutunlar{SutunGenisligi::oranli(1.6)};
        TabloSatiri baslikS = baslikSatiri({QStringLiteral("Salon")});
        // `t` is an index into all the types, not into this table's columns; the names, each
        // room's counts and the column totals are read with the same index and so have to share
        // one order.
        for (qsizetype t = ilk; t < son; ++t) {
            sutunlar.push_back(SutunGenisligi::oranli(1.2));
            KutuStili k;
            k.ic = QMarginsF(4, 4, 4, 4);
            k.hiza = Qt::AlignCenter;
            baslikS.hucreler.push_back({kutu(metin(zarf.turler[t].ad, yaziStili(8, true), Qt::AlignHCenter), k)});
        }
        if (toplamli) {
            sutunlar.push_back(SutunGenisligi::oranli(1.0));
            baslikS.hucreler.push_back({baslikHucresi(QStringLiteral("Salon toplamı"), 8)});
        }
        std::vector<TabloSatiri> satirlar;
        for (const kelebek_sinav::ZarfSatiri &z : zarf.satirlar) {
            TabloSatiri s;
            s.hucreler.push_back({hucre(z.salon, 10 * yazi, dolgu, {.kalin = true, .dikeyOrta = true})});
            for (qsizetype t = ilk; t < son; ++t) {
                // An empty count leaves the cell blank, while a stored zero would be printed as 0.
                const std::optional<qint64> &sayi = z.sayilar[t];
                s.hucreler.push_back({hucre(sayi ? QString::number(*sayi) : QString(), 11 * yazi, dolgu, ortali)});
            }
            // The room total is the one kept for the whole row, so in a split distribution it also
            // covers the types printed in the earlier tables.
            if (toplamli)
                s.hucreler.push_back(
                    {hucre(QString::number(z.toplam), 10 * yazi, dolgu, {.ortala = true, .dikeyOrta = true})});
            satirlar.push_back(std::move(s));
        }
        TabloSatiri toplam;
        toplam.zemin = toplamZemini;
        toplam.hucreler.push_back({hucre(QStringLiteral("Toplam"), 10 * yazi, dolgu, {.kalin = true, .dikeyOrta = true})});
        for (qsizetype t = ilk; t < son; ++t)
            toplam.hucreler.push_back({hucre(QString::number(zarf.turToplamlari[t]), 11 * yazi, dolgu, ortali)});
        if (toplamli)
            toplam.hucreler.push_back({hucre(QString::number(zarf.toplam), 10 * yazi, dolgu, ortali)});
        satirlar.push_back(std::move(toplam));
        return tablo(std::move(sutunlar), {std::move(baslikS)}, std::move(satirlar));
    };

    std::vector<OgePtr> bloklar{baslik(cerceve, sinav.ad + QStringLiteral(" — Sınav Kâğıdı / Zarf Dağılımı"), zaman)};
    int tabloSayisi = 0;
    // With 25 types and `boy` 9 the ranges are [0, 9), [9, 18) and [18, 25); only the last reaches
    // `n` and gets the totals. Without any type the loop does not run and the page holds the
    // heading and the note.
    for (qsizetype ilk = 0; ilk < n; ilk += boy) {
        const qsizetype son = std::min(n, ilk + boy);
        if (tabloSayisi > 0) {
            // Estimates the height of the next table: the room rows plus heading and totals row,
            // each with twice the padding (2 * satirPayi + 10) and 15 for its text. Ten rooms with
            // no extra row padding at scale 1 ask for 12 * 25 = 300 pt.
            const double gerekli = double(zarf.satirlar.size() + 2) * (2 * satirPayi + 25) * yazi;
            bloklar.push_back(std::make_shared<KosulluSayfaSonu>(gerekli));
            bloklar.push_back(bosluk(14));
        }
        bloklar.push_back(tabloYap(ilk, son, son == n));
        ++tabloSayisi;
    }
    bloklar.push_back(bosluk(10));
    bloklar.push_back(not_(tabloSayisi > 1
                               ? QStringLiteral("Sınavlar ") + QString::number(tabloSayisi) +
                                     QStringLiteral(" tabloya bölündü: her salonun zarfına bütün tablolardaki satırında "
                                                    "yazan sayılar kadar kâğıt konur; salon toplamı son tablodadır.")
                               : QStringLiteral("Her salonun zarfına, o salonun satırındaki sayılar kadar kâğıt konur.")));
    Akis{b, bicim}.ekle(std::move(bloklar));
    return b;
}

} // namespace kelebek_pdf
