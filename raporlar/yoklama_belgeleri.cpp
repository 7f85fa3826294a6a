/*
 * Lays out the weekly school-bus and dining-hall attendance sheets, as PDFs and as Excel
 * workbooks. The PDF builders set the shared layout d, build a table with a column or a pair of
 * columns per day, and hand it to kutularlaAkit, which adds the duty boxes and signatures and
 * starts the flow. The Excel builders write the same content row by row into a Tablo and return
 * its bytes. PDFs show at most five days and name the weekday by position in the list, while the
 * workbooks take all the days of the report.
 */
#include "raporlar/yoklama_belgeleri.h"

#include "raporlar/rapor_verileri.h"

namespace yoklama_belgeleri {
namespace {

using namespace pdf;

// Grey of the numbered placeholders that stand in for teachers' names on a day with nobody on
// duty.
const QColor yerTutucuRengi{97, 97, 97};

// The days the PDF lays out: the sheet has room for a school week.
QStringList pdfGunleri(const QStringList &gunler)
{
    // Cutting from the end keeps positions intact: seven days from Monday become Monday to Friday.
    // A list of five or fewer comes back whole.
    return gunler.mid(0, 5);
}

// Body cell of both attendance tables. yatay pads left and right, dikey top and bottom; the small
// values keep the many rows low.
OgePtr cizelgeHucresi(const QString &metin, double boyut, bool ortala, double yatay, double dikey, bool kalin = false)
{
    return pdf_raporlari::hucre(metin, {.boyut = boyut, .kalin = kalin, .ortala = ortala,
                                        .pad = QMarginsF(yatay, dikey, yatay, dikey)});
}

// A bold centred header cell at least 32 high.
OgePtr servisBasligi(const QString &metin, double boyut)
{
    // The zero-wide Bosluk of height 32 holds the row open, and the text is centred against it.
    // Text taller than that can still make the cell grow. The size is scaled by d.yazi() here, so
    // d has to be set first. pdf::metin is spelled out because the parameter metin hides the
    // function.
    KutuStili k;
    k.ic = QMarginsF(1.5, 0, 1.5, 0);
    k.hiza = Qt::AlignCenter;
    return kutu(satir({{std::make_shared<Bosluk>(32, 0)},
                       {pdf::metin(metin, yaziStili(boyut * pdf_raporlari::d.yazi(), true), Qt::AlignHCenter), 1}},
                      AnaHiza::Bas, Qt::AlignVCenter),
                k);
}

// Narrow margins, to leave the day columns as much width as possible.
SayfaBicimi dikeyA4()
{
    SayfaBicimi kendi = SayfaBicimi::a4();
    kendi.kenar = QMarginsF(16, 12, 16, 12);
    return pdf_raporlari::sayfaBicimi(kendi);
}

// Adds the body with the roster heading above it and the footer below. The two callbacks capture
// copies, so they stay valid after the references passed in here are gone.
void cizelgeAkisi(PdfBelgesi &belge, const RaporBasligi &cerceve, const SayfaBicimi &bicim, std::vector<OgePtr> govde,
                  const QString &baslik, const QString &altBaslik)
{
    belge.akisEkle(
        bicim, std::move(govde),
        [cerceve, baslik, altBaslik](const SayfaBaglami &) {
            return pdf_raporlari::cizelgeBasligi(cerceve, baslik, altBaslik);
        },
        [cerceve](const SayfaBaglami &s) { return pdf_raporlari::altBilgi(cerceve, s); });
}

// First and last day as "first - last" for the subtitle of the PDFs. The check comes first because
// front() and back() must not be called on an empty list.
QString aralik(const QStringList &gunler)
{
    if (gunler.isEmpty())
        return {};
    return pdf_raporlari::tarih(gunler.front()) % QStringLiteral(" - ") % pdf_raporlari::tarih(gunler.back());
}

// Names on duty for a weekday number, 1 for Monday. bul returns a null pointer for a day it
// doesn't have, which becomes an empty list, so callers need no null check.
QStringList nobetcileri(const GunNobetcileri &nobetciler, int gun)
{
    const QStringList *adlar = nobetciler.bul(gun);
    return adlar ? *adlar : QStringList();
}

// The end of a weekly sheet: the duty boxes and the signatures under the
// table, on portrait pages with the roster heading.
void kutularlaAkit(PdfBelgesi &belge, const RaporBasligi &cerceve, std::vector<OgePtr> govde, const QStringList &gunler,
                   const GunNobetcileri &nobetciler, const QString &anahtar, const QString &baslik,
                   const QString &altBaslik)
{
    // The boxes and signatures belong to the flow's body, so they follow the last table row
    // instead of repeating as a footer. gunler may hold more than five days, since nobetciKutulari
    // cuts the list itself.
    govde.push_back(bosluk(6));
    govde.push_back(pdf_raporlari::nobetciKutulari(gunler, nobetciler));
    govde.push_back(bosluk(20));
    govde.push_back(pdf_raporlari::imzalar(cerceve, anahtar));
    cizelgeAkisi(belge, cerceve, dikeyA4(), std::move(govde), baslik, altBaslik);
}

} // namespace
} // namespace yoklama_belgeleri

namespace rapor_verileri {

// A student's missing village is stored as an empty string, so the empty name gets a readable text
// here.
QString koyAdi(const QString &koy)
{
    return koy.isEmpty() ? QStringLiteral("Köyü girilmemiş") : koy;
}

} // namespace rapor_verileri

namespace pdf_raporlari {

// Builds the boxes side by side, from the date at the top down to the third signing line. An empty
// day list gives a row without boxes.
pdf::OgePtr nobetciKutulari(const QStringList &gunler, const GunNobetcileri &nobetciler)
{
    using namespace pdf;
    using namespace yoklama_belgeleri;
    const QStringList gosterilen = pdfGunleri(gunler);
    std::vector<SatirOgesi> kutular;
    for (qsizetype i = 0; i < gosterilen.size(); ++i) {
        // The position stands for the weekday, both for the day's name and for looking up the
        // teachers. The list therefore has to start on a Monday and skip no day: with a Tuesday
        // first, its date would appear over Monday's name and teachers.
        const int sira = int(i) + 1;
        const QStringList adlar = nobetcileri(nobetciler, sira);
        std::vector<OgePtr> icerik{
            metin(gunAy(gun(gosterilen[i])), yaziStili(8.2, true), Qt::AlignHCenter),
            metin(rapor_verileri::haftaninGunu(sira), yaziStili(8.2, true), Qt::AlignHCenter), bosluk(2)};
        // Three lines in any case, so that the boxes end up equally tall. Nobody on duty gives the
        // grey "Nöbetçi Öğrt. 1" to "3"; two names give those two and a white dash on the third
        // line; a fourth name is not shown.
        for (int k = 1; k <= 3; ++k) {
            QString yazi;
            QColor renk = Qt::black;
            if (adlar.isEmpty()) {
                yazi = QStringLiteral("Nöbetçi Öğrt. ") + QString::number(k);
                renk = yerTutucuRengi;
            } else if (k <= adlar.size()) {
                yazi = adlar[k - 1];
            } else {
                // Keeps the line's height where the day has fewer names.
                yazi = QStringLiteral("-");
                renk = Qt::white;
            }
            // The signing line is drawn as a filled box, 64 wide and 0.5 high. The gap of 8 pushed
            // before it is the space for the signature under the name.
            KutuStili cizgi;
            cizgi.genislik = 64;
            cizgi.yukseklik = 0.5;
            cizgi.zemin = QColor(Qt::black);
            icerik.push_back(metin(yazi, yaziStili(8, false, renk), Qt::AlignHCenter));
            icerik.push_back(bosluk(8));
            icerik.push_back(kutu(nullptr, cizgi));
            icerik.push_back(bosluk(2));
        }
        KutuStili k;
        k.ic = QMarginsF(2, 2.5, 2, 2.5);
        k.cerceve = 0.8;
        // Put before every box but the first, so five boxes have four gaps of 3. The weight of 1
        // on the boxes shares the remaining width equally.
        if (i > 0)
            kutular.push_back({std::make_shared<Bosluk>(0, 3)});
        kutular.push_back({kutu(sutun(std::move(icerik), Qt::AlignHCenter), k), 1});
    }
    return satir(std::move(kutular), AnaHiza::Bas, Qt::AlignTop);
}

// The village choice narrows the rows and the totals alike. The duty boxes and signatures are
// added even if no student is listed.
pdf::PdfBelgesi servisPdf(const RaporBasligi &cerceve, const ServisRaporu &rapor, const std::optional<QString> &koy,
                          const GunNobetcileri &nobetciler)
{
    using namespace pdf;
    using namespace yoklama_belgeleri;
    // Set before the first element is built: servisBasligi reads the font scale from d.
    d = cerceve.duzen;
    PdfBelgesi belge(cerceve.tema());
    belge.baslikAyarla(QStringLiteral("Taşımalı servis çizelgesi"));
    belge.yazarAyarla(cerceve.okulAdi);
    // An absent koy becomes hepsi(), which selects all villages. An empty string is a choice of
    // its own, the students without a village, and must not be treated as absent.
    const QList<Ogrenci> ogrenciler = rapor.listelenen(koy.value_or(rapor_verileri::hepsi()));
    QString altBaslik = aralik(rapor.gunler);
    // Tests whether a village was chosen, not whether its name is empty, so the students without
    // one get " (Köyü girilmemiş)" in the subtitle.
    if (koy)
        altBaslik += QStringLiteral(" (") % rapor_verileri::koyAdi(*koy) % QLatin1Char(')');
    const QStringList gunler = pdfGunleri(rapor.gunler);

    std::vector<OgePtr> govde;
    if (ogrenciler.isEmpty()) {
        govde.push_back(bosMesaj(QStringLiteral("Taşımalı servis listesinde öğrenci yok.")));
    } else {
        // The fixed columns take 170 (22 + 80 + 34 + 34) and each day adds two of 26.5, so five
        // days need 265 more. The name column gets what is left.
        std::vector<SutunGenisligi> sutunlar{SutunGenisligi::sabit(22), SutunGenisligi::sabit(80),
                                             SutunGenisligi::sabit(34), SutunGenisligi::oranli(1),
                                             SutunGenisligi::sabit(34)};
        TabloSatiri baslik;
        for (const char *b : {"S.No", "Köy / Mahalle", "No", "Ad Soyad", "Sınıf"})
            baslik.hucreler.push_back({servisBasligi(QString::fromUtf8(b), 8)});
        for (qsizetype i = 0; i < gunler.size(); ++i) {
            // Three lines per heading: date, short day name, then "Geldi" or "Gitti". The day name
            // goes by position, as in the duty boxes. The call needs its namespace because the new
            // variable gun already hides the function inside its own initializer.
            const QString gun = gunAy(pdf_raporlari::gun(gunler[i])) % QLatin1Char('\n') %
                                rapor_verileri::kisaGunAdi(int(i) + 1) % QLatin1Char('\n');
            for (const char *yon : {"Geldi", "Gitti"}) {
                sutunlar.push_back(SutunGenisligi::sabit(26.5));
                baslik.hucreler.push_back({servisBasligi(gun + QString::fromUtf8(yon), 7)});
            }
        }
        // A bold plus for present and a plain dash for absent, so that attendance stands out in a
        // full table.
        const auto isaret = [](bool var) { return cizelgeHucresi(var ? QStringLiteral("+") : QStringLiteral("-"), 9.5, true, 1, 2.2, var); };
        std::vector<TabloSatiri> satirlar;
        satirlar.reserve(size_t(ogrenciler.size()) + 1);
        // One counter per day shown, at the same index as in gunler. They are filled along with
        // the rows, so the totals cover exactly the students listed, also when a village is
        // chosen.
        std::vector<int> sabahlar(size_t(gunler.size()), 0);
        std::vector<int> aksamlar(size_t(gunler.size()), 0);
        for (qsizetype k = 0; k < ogrenciler.size(); ++k) {
            const Ogrenci &o = ogrenciler[k];
            TabloSatiri s{{{cizelgeHucresi(QString::number(k + 1), 8.5, true, 2, 2.2)},
                           {cizelgeHucresi(o.koy.isEmpty() ? QStringLiteral("-") : buyuk(o.koy), 8, false, 2, 2.2, true)},
                           {cizelgeHucresi(o.numara, 8.5, true, 2, 2.2)},
                           {cizelgeHucresi(o.tamAd(), 9, false, 2, 2.2)},
                           {cizelgeHucresi(o.sinifGosterim(), 8, true, 1, 2.2)}},
                          zebraZemini(k)};
            for (qsizetype i = 0; i < gunler.size(); ++i) {
                const bool sabah = rapor.sabah(o.id, gunler[i]);
                const bool aksam = rapor.aksam(o.id, gunler[i]);
                // A bool adds 1 or 0 to the count.
                sabahlar[size_t(i)] += sabah;
                aksamlar[size_t(i)] += aksam;
                s.hucreler.push_back({isaret(sabah)});
                s.hucreler.push_back({isaret(aksam)});
            }
            satirlar.push_back(std::move(s));
        }
        // Five cells for the five leading columns, blank except for the label under the village;
        // the counts appended below must start at the sixth column.
        TabloSatiri toplam{{{cizelgeHucresi(QString(), 8, false, 2, 2.2)},
                            {cizelgeHucresi(QStringLiteral("TOPLAM"), 8.5, false, 2, 2.2, true)},
                            {cizelgeHucresi(QString(), 8, false, 2, 2.2)},
                            {cizelgeHucresi(QString(), 8, false, 2, 2.2)},
                            {cizelgeHucresi(QString(), 8, false, 2, 2.2)}},
                           std::nullopt};
        // Same order as the headings and marks, "Geldi" before "Gitti", or the totals would stand
        // under the wrong column.
        for (size_t i = 0; i < sabahlar.size(); ++i) {
            toplam.hucreler.push_back({cizelgeHucresi(QString::number(sabahlar[i]), 8.5, true, 1, 2.2, true)});
            toplam.hucreler.push_back({cizelgeHucresi(QString::number(aksamlar[i]), 8.5, true, 1, 2.2, true)});
        }
        satirlar.push_back(std::move(toplam));
        // pdf:: is needed because a global Tablo, the workbook class, exists too and the bare name
        // would be ambiguous here.
        govde.push_back(std::make_shared<pdf::Tablo>(std::move(sutunlar), std::vector<TabloSatiri>{baslik},
                                                     std::move(satirlar), 0.8));
    }
    kutularlaAkit(belge, cerceve, std::move(govde), rapor.gunler, nobetciler, QStringLiteral("tasimali"),
                  QStringLiteral("TAŞIMALI SERVİS HAFTALIK ÖĞRENCİ DEVAM-DEVAMSIZLIK ÇİZELGESİ"), altBaslik);
    return belge;
}

// Dining-hall counterpart of servisPdf, with one mark per day and no choice of village.
pdf::PdfBelgesi yemekPdf(const RaporBasligi &cerceve, const YemekRaporu &rapor, const GunNobetcileri &nobetciler)
{
    using namespace pdf;
    using namespace yoklama_belgeleri;
    d = cerceve.duzen;
    PdfBelgesi belge(cerceve.tema());
    belge.baslikAyarla(QStringLiteral("Yemek takip çizelgesi"));
    belge.yazarAyarla(cerceve.okulAdi);
    const QStringList gunler = pdfGunleri(rapor.gunler);

    std::vector<OgePtr> govde;
    if (rapor.ogrenciler.isEmpty()) {
        govde.push_back(bosMesaj(QStringLiteral("Yemekhane listesinde öğrenci yok.")));
    } else {
        // The fixed columns take 136 (26 + 40 + 70) and five days add 5 × 43 = 215; the name
        // column fills the rest.
        std::vector<SutunGenisligi> sutunlar{SutunGenisligi::sabit(26), SutunGenisligi::sabit(40),
                                             SutunGenisligi::oranli(1), SutunGenisligi::sabit(70)};
        TabloSatiri baslik;
        for (const char *b : {"S.No", "No", "Ad Soyad", "Sınıf"})
            baslik.hucreler.push_back({baslikHucresi(QString::fromUtf8(b))});
        // Date and short day name on two lines. The name again comes from the position, so the
        // first day has to be a Monday.
        for (qsizetype i = 0; i < gunler.size(); ++i) {
            sutunlar.push_back(SutunGenisligi::sabit(43));
            baslik.hucreler.push_back({baslikHucresi(pdf_raporlari::gun(gunler[i]).toString(QStringLiteral("dd/MM")) %
                                                     QLatin1Char('\n') % rapor_verileri::kisaGunAdi(int(i) + 1))});
        }
        std::vector<TabloSatiri> satirlar;
        satirlar.reserve(size_t(rapor.ogrenciler.size()) + 1);
        for (qsizetype k = 0; k < rapor.ogrenciler.size(); ++k) {
            const Ogrenci &o = rapor.ogrenciler[k];
            TabloSatiri s{{{cizelgeHucresi(QString::number(k + 1), 8, true, 2, 2)},
                           {cizelgeHucresi(o.numara, 8, true, 2, 2)},
                           {cizelgeHucresi(o.tamAd(), 8, false, 2, 2)},
                           {cizelgeHucresi(o.sinifGosterim(), 7.5, true, 2, 2)}},
                          zebraZemini(k)};
            // Goes through the same cut list as the headings, so a row has as many marks as there
            // are day columns.
            for (const QString &g : gunler) {
                const bool yedi = rapor.yedi(o.id, g);
                s.hucreler.push_back({cizelgeHucresi(yedi ? QStringLiteral("+") : QStringLiteral("-"), 9, true, 2, 2, yedi)});
            }
            satirlar.push_back(std::move(s));
        }
        // The label stands under the name column here, the third of the four leading cells.
        TabloSatiri toplam{{{cizelgeHucresi(QString(), 8, false, 2, 2)},
                            {cizelgeHucresi(QString(), 8, false, 2, 2)},
                            {cizelgeHucresi(QStringLiteral("TOPLAM"), 8.5, false, 2, 2, true)},
                            {cizelgeHucresi(QString(), 8, false, 2, 2)}},
                           std::nullopt};
        // The report supplies the day's total itself; the bus sheet has to count its own because a
        // village can narrow its rows.
        for (const QString &g : gunler)
            toplam.hucreler.push_back({cizelgeHucresi(QString::number(rapor.gunToplami(g)), 8.5, true, 2, 2, true)});
        satirlar.push_back(std::move(toplam));
        govde.push_back(std::make_shared<pdf::Tablo>(std::move(sutunlar), std::vector<TabloSatiri>{baslik},
                                                     std::move(satirlar), 0.8));
    }
    kutularlaAkit(belge, cerceve, std::move(govde), rapor.gunler, nobetciler, QStringLiteral("yemekhane"),
                  QStringLiteral("YEMEK TAKİP ÇİZELGESİ"), aralik(rapor.gunler));
    return belge;
}

} // namespace pdf_raporlari

namespace excel_raporlari {

// Unlike the PDF boxes, these take the weekday from the date itself, so the days need not start on
// a Monday and are not cut to five. genislik is the number of sheet columns a box spans.
std::vector<::Tablo::NobetciKutusu> gunKutulari(const QStringList &gunler, const GunNobetcileri &nobetciler,
                                                int genislik)
{
    std::vector<::Tablo::NobetciKutusu> kutular;
    for (const QString &g : gunler) {
        const QDate gun = pdf_raporlari::gun(g);
        kutular.push_back({gunAy(gun) % QLatin1Char('\n') % rapor_verileri::haftaninGunu(gun.dayOfWeek()), genislik,
                           yoklama_belgeleri::nobetcileri(nobetciler, gun.dayOfWeek())});
    }
    return kutular;
}

namespace {

// The workbook's form of the date range; no days give an empty text, which also keeps front() and
// back() off an empty list.
QString excelAraligi(const QStringList &gunler)
{
    if (gunler.isEmpty())
        return {};
    return tarih(gunler.front()) % QStringLiteral(" - ") % tarih(gunler.back());
}

} // namespace

// Writes the sheet from top to bottom: heading, column titles, students, totals, duty boxes,
// signature. With no students listed the titles still appear, followed by a totals row of zeros.
QByteArray servisExcel(const QString &okulAdi, const ServisRaporu &rapor, const std::optional<QString> &koy,
                       const ::Tablo::Imza &imza, const GunNobetcileri &nobetciler)
{
    const QList<Ogrenci> ogrenciler = rapor.listelenen(koy.value_or(rapor_verileri::hepsi()));
    ::Tablo t(QStringLiteral("Taşımalı"));
    QString altBaslik = excelAraligi(rapor.gunler);
    if (koy)
        altBaslik += QStringLiteral("  (") % rapor_verileri::koyAdi(*koy) % QLatin1Char(')');
    t.ust(okulAdi, QStringLiteral("TAŞIMALI SERVİS HAFTALIK ÖĞRENCİ DEVAM-DEVAMSIZLIK ÇİZELGESİ"), altBaslik);
    // Widths of the five leading columns; the loop adds two per day in step with the heading
    // groups, so seven days make 5 + 14 = 19 columns.
    std::vector<double> genislikler{4.5, 14.0, 6.5, 20.0, 6.5};
    std::vector<std::pair<QString, QStringList>> gruplar;
    for (qsizetype i = 0; i < rapor.gunler.size(); ++i) {
        genislikler.insert(genislikler.end(), {5.2, 5.2});
        // A group carries the day over its two columns "Geldi" and "Gitti". i % 7 keeps the
        // weekday number within 1 to 7: the eighth day, i = 7, is 1 again.
        gruplar.push_back({gunAy(pdf_raporlari::gun(rapor.gunler[i])) % QLatin1Char(' ') %
                               rapor_verileri::kisaGunAdi(int(i % 7) + 1),
                           {QStringLiteral("Geldi"), QStringLiteral("Gitti")}});
    }
    t.genislikler(genislikler);
    t.grupluBasliklar({QStringLiteral("S.No"), QStringLiteral("Köy / Mahalle"), QStringLiteral("No"),
                       QStringLiteral("Ad Soyad"), QStringLiteral("Sınıf")},
                      gruplar);
    const auto isaret = [](bool var) { return var ? QStringLiteral("+") : QStringLiteral("-"); };
    for (qsizetype k = 0; k < ogrenciler.size(); ++k) {
        const Ogrenci &o = ogrenciler[k];
        // Five values for the leading columns; the day marks are appended after them. The row
        // number goes in as an integer, the marks as text.
        std::vector<Deger> satir{qint64(k + 1), o.koy.isEmpty() ? QStringLiteral("-") : buyuk(o.koy), numara(o.numara),
                                 o.tamAd(), o.sinifGosterim()};
        for (const QString &g : rapor.gunler) {
            satir.emplace_back(isaret(rapor.sabah(o.id, g)));
            satir.emplace_back(isaret(rapor.aksam(o.id, g)));
        }
        t.satir(satir, {1});
    }
    // An empty Deger holds the place of a column without a total, so that the day counts land
    // under their days. The number of students goes under the names.
    std::vector<Deger> toplam{Deger(), QStringLiteral("TOPLAM"), Deger(),
                              QString(QString::number(ogrenciler.size()) + QStringLiteral(" öğrenci")), Deger()};
    for (const QString &g : rapor.gunler) {
        // Counted over the filtered list, so the sums match the rows above. They are kept as
        // integers, not text.
        qint64 sabah = 0;
        qint64 aksam = 0;
        for (const Ogrenci &o : ogrenciler) {
            sabah += rapor.sabah(o.id, g);
            aksam += rapor.aksam(o.id, g);
        }
        toplam.emplace_back(sabah);
        toplam.emplace_back(aksam);
    }
    t.satir(toplam, {}, {}, true);
    // 5 is the number of leading columns and 2 the columns per day, which lines each box up with
    // its day's pair.
    t.nobetciKutulari(5, gunKutulari(rapor.gunler, nobetciler, 2));
    t.imza(imza);
    return t.bayt();
}

// Same sequence as servisExcel, with a single column per day and all students of the report.
QByteArray yemekExcel(const QString &okulAdi, const YemekRaporu &rapor, const ::Tablo::Imza &imza,
                      const GunNobetcileri &nobetciler)
{
    ::Tablo t(QStringLiteral("Yemekhane"));
    t.ust(okulAdi, QStringLiteral("YEMEK TAKİP ÇİZELGESİ"), excelAraligi(rapor.gunler));
    std::vector<double> genislikler{5.0, 7.5, 26.0, 12.0};
    std::vector<std::optional<QString>> basliklar{QStringLiteral("S.No"), QStringLiteral("No"),
                                                  QStringLiteral("Ad Soyad"), QStringLiteral("Sınıf")};
    // Width and heading are added together, so both lists keep the same length: four leading
    // columns plus one per day.
    for (qsizetype i = 0; i < rapor.gunler.size(); ++i) {
        genislikler.push_back(9.0);
        basliklar.push_back(gunAy(pdf_raporlari::gun(rapor.gunler[i])) % QLatin1Char('\n') %
                            rapor_verileri::kisaGunAdi(int(i % 7) + 1));
    }
    t.genislikler(genislikler);
    t.basliklar(basliklar);
    for (qsizetype k = 0; k < rapor.ogrenciler.size(); ++k) {
        const Ogrenci &o = rapor.ogrenciler[k];
        std::vector<Deger> satir{qint64(k + 1), numara(o.numara), o.tamAd(), o.sinifGosterim()};
        for (const QString &g : rapor.gunler)
            satir.emplace_back(rapor.yedi(o.id, g) ? QStringLiteral("+") : QStringLiteral("-"));
        t.satir(satir);
    }
    // Label and count share the name column, for example "TOPLAM (120 öğrenci)". The outer QString
    // turns the joined parts into a plain string before it is stored as a Deger.
    std::vector<Deger> toplam{Deger(), Deger(),
                              QString(QStringLiteral("TOPLAM (") % QString::number(rapor.ogrenciler.size()) %
                                      QStringLiteral(" öğrenci)")),
                              Deger()};
    for (const QString &g : rapor.gunler)
        toplam.emplace_back(qint64(rapor.gunToplami(g)));
    t.satir(toplam, {}, {}, true);
    // Four leading columns here, and the default box width of one column, since a day has just
    // one.
    t.nobetciKutulari(4, gunKutulari(rapor.gunler, nobetciler));
    t.imza(imza);
    return t.bayt();
}

} // namespace excel_raporlari
