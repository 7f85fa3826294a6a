/*
 * Turns dress-code violations into two reports, each as a PDF and as an Excel sheet: a list with
 * one row per violation, and a list with one row per student and the number of violations. The
 * helpers at the top make cells, join dates and sum counts; the date and sum helpers serve both
 * output forms. A PDF builder collects its blocks in `govde` and hands them to basliklaAkit, which
 * adds them with heading and footer; an Excel builder fills its sheet from the top and takes the
 * bytes last. Rows are printed in the order received: the class filter and the threshold only
 * appear in the headings, so callers must pass lists already narrowed to them.
 */
#include "raporlar/kiyafet_belgeleri.h"

#include <QSet>

namespace kiyafet_belgeleri {
namespace {

using namespace pdf;

const QColor cizgiRengi{0xBD, 0xBD, 0xBD};
const QColor baslikZemini{0xEE, 0xEE, 0xEE};
const QColor zebraRengi{0xFA, 0xFA, 0xFA};

// Cell of the count report, with its size given per column and a fixed padding of 3 at the sides
// and 4 above and below. The weekly report's cells leave size and padding to the defaults of
// pdf_raporlari::hucre.
OgePtr govdeHucresi(const QString &metin, double boyut, bool ortala, bool kalin = false, QColor renk = Qt::black)
{
    return pdf_raporlari::hucre(metin, {.boyut = boyut, .kalin = kalin, .ortala = ortala,
                                        .pad = QMarginsF(3, 4, 3, 4), .renk = renk});
}

OgePtr haftalikHucre(const QString &metin, bool ortala, bool kalin = false, QColor renk = Qt::black)
{
    return pdf_raporlari::hucre(metin, {.kalin = kalin, .ortala = ortala, .renk = renk});
}

// A student's or a teacher's name: in a narrow column (the page turned
// upright, the text made larger) a long one is made smaller rather than
// run over the lines.
OgePtr adHucresi(const QString &ad, bool ortala)
{
    return pdf_raporlari::hucre(ad, {.ortala = ortala, .enFazlaSatir = 3, .enKucuk = 5});
}

// Starts with no cells and the grey ground, then adds one heading cell per text, so the number of
// texts has to equal the number of column widths of the table.
TabloSatiri baslikSatiri(const QStringList &basliklar)
{
    TabloSatiri satir{{}, baslikZemini};
    for (const QString &b : basliklar)
        satir.hucreler.push_back({pdf_raporlari::baslikHucresi(b)});
    return satir;
}

// Writes the days in `bicim`, joined by ", " in the order given; an empty list gives an empty
// text. `tekrarsiz` compares the written texts, not the dates: in a format without the year, the
// same day of two years would be written once.
QString gunler(const QStringList &gunler, const QString &bicim, bool tekrarsiz)
{
    QStringList yazili;
    for (const QString &g : gunler) {
        const QString m = pdf_raporlari::gun(g).toString(bicim);
        if (!tekrarsiz || !yazili.contains(m))
            yazili.append(m);
    }
    return yazili.join(QStringLiteral(", "));
}

// Gives one day per violation record in stored order, so two records of the same day give that day
// twice.
QStringList ihlalGunleri(const IhlalOzeti &o)
{
    QStringList sonuc;
    for (const RaporIhlali &i : o.ihlaller)
        sonuc.append(i.tarih);
    return sonuc;
}

// Adds up the listed students only, so a student left out for being under the threshold is not in
// the sum. The PDF's closing line and the Excel total row both take it from here.
int toplamIhlal(const QList<IhlalOzeti> &ozetler)
{
    int n = 0;
    for (const IhlalOzeti &o : ozetler)
        n += o.adet();
    return n;
}

// The A4 page built here is only the report's own proposal; the format used is what
// pdf_raporlari::sayfaBicimi returns for it.
SayfaBicimi sayfa(bool yatay, double kenar)
{
    SayfaBicimi kendi = SayfaBicimi::a4(kenar);
    if (yatay)
        kendi = kendi.yatay();
    return pdf_raporlari::sayfaBicimi(kendi);
}

// The two functions hold copies of the frame and the texts, because the document is returned to
// the caller when the builder's local texts are already gone; references to them would dangle if a
// function were called after that.
void basliklaAkit(PdfBelgesi &belge, const RaporBasligi &cerceve, const SayfaBicimi &bicim, std::vector<OgePtr> govde,
                  const QString &baslik, const QString &altBaslik)
{
    belge.akisEkle(
        bicim, std::move(govde),
        [cerceve, baslik, altBaslik](const SayfaBaglami &) { return pdf_raporlari::baslik(cerceve, baslik, altBaslik); },
        [cerceve](const SayfaBaglami &s) { return pdf_raporlari::altBilgi(cerceve, s); });
}

} // namespace
} // namespace kiyafet_belgeleri

namespace pdf_raporlari {

// Builds the weekly list, one row per entry of `ihlaller`. From `rapor` it takes only the start
// and end of the period, and from `suzgec` only the label for the subtitle.
pdf::PdfBelgesi kiyafetHaftalikPdf(const RaporBasligi &cerceve, const KiyafetRaporu &rapor,
                                   const QList<RaporIhlali> &ihlaller, const SinifSuzgeci &suzgec)
{
    using namespace pdf;
    using namespace kiyafet_belgeleri;
    d = cerceve.duzen;
    PdfBelgesi belge(cerceve.tema());
    belge.baslikAyarla(QStringLiteral("Kılık kıyafet denetim raporu"));
    belge.yazarAyarla(cerceve.okulAdi);
    // `%` joins the parts lazily through Qt's string builder, so the result is stored as a
    // QString; with `auto` it could keep references to temporaries that end with the statement.
    QString donem = QStringLiteral("Dönem: ") % tarih(rapor.baslangic) % QStringLiteral(" - ") % tarih(rapor.bitis);
    if (!suzgec.hepsiMi())
        donem += QStringLiteral(" (") % suzgec.etiket % QLatin1Char(')');
    const QString gecmisBicimi = rapor_verileri::gunBicimi(rapor.baslangic, rapor.bitis);

    std::vector<OgePtr> govde;
    // An empty list gives a message instead of a table with headings only; the signatures below
    // follow in either case.
    if (ihlaller.isEmpty()) {
        govde.push_back(bosMesaj(QStringLiteral("Seçili dönem ve süzgeç için kaydedilmiş kılık kıyafet ihlali yok.")));
    } else {
        std::vector<TabloSatiri> satirlar;
        satirlar.reserve(size_t(ihlaller.size()));
        for (qsizetype k = 0; k < ihlaller.size(); ++k) {
            const RaporIhlali &i = ihlaller[k];
            // From the second violation on, the ordinal is bold and red: `sira` 1 prints "1.
            // İhlal" in plain black, 3 prints "3. İhlal" highlighted.
            const bool tekrar = i.sira >= 2;
            // Several earlier violations on one day are written as a single date here, unlike in
            // the Excel list.
            const QString gecmis = gunler(i.digerTarihler, gecmisBicimi, true);
            satirlar.push_back(
                {{{haftalikHucre(QString::number(k + 1), true)},
                  {haftalikHucre(i.ogrenci.numara, true)},
                  {adHucresi(i.ogrenci.tamAd(), false)},
                  {haftalikHucre(i.ogrenci.sinifGosterim(), true)},
                  {haftalikHucre(tarih(i.tarih), true)},
                  {haftalikHucre(i.kriterler.join(QStringLiteral(", ")), false)},
                  {haftalikHucre(QString::number(i.sira) + QStringLiteral(". İhlal"), true, tekrar,
                                 tekrar ? kirmizi : QColor(Qt::black))},
                  {haftalikHucre(gecmis.isEmpty() ? QStringLiteral("-") : gecmis, true)},
                  {adHucresi(i.kaydeden.isEmpty() ? QStringLiteral("-") : i.kaydeden, true)},
                  {haftalikHucre(i.aciklama.isEmpty() ? QStringLiteral("-") : i.aciklama, false)}},
                 zebraZemini(k, zebraRengi)});
        }
        // Ten widths, ten headings and ten cells per row have to stay in step. The fixed widths
        // take 230 pt; on a content width of 798 the other 568 pt are shared over 10.2 parts,
        // about 55.7 each, so the violations column with 2.4 gets some 134. The name is qualified
        // because a global Tablo, the Excel sheet, exists as well.
        govde.push_back(std::make_shared<pdf::Tablo>(
            std::vector<SutunGenisligi>{SutunGenisligi::sabit(26), SutunGenisligi::sabit(44),
                                        SutunGenisligi::oranli(2.2), SutunGenisligi::sabit(52),
                                        SutunGenisligi::sabit(58), SutunGenisligi::oranli(2.4),
                                        SutunGenisligi::sabit(50), SutunGenisligi::oranli(1.8),
                                        SutunGenisligi::oranli(2.0), SutunGenisligi::oranli(1.8)},
            std::vector<TabloSatiri>{baslikSatiri(
                {QStringLiteral("S.No"), QStringLiteral("Okul No"), QStringLiteral("Adı Soyadı"), QStringLiteral("Sınıfı"),
                 QStringLiteral("Tarih"), QStringLiteral("Tespit Edilen İhlaller"), QStringLiteral("İhlal No"),
                 QStringLiteral("Geçmiş İhlal Tarihleri"), QStringLiteral("Nöbetçi Öğretmen"),
                 QStringLiteral("Öğretmen Notu")})},
            std::move(satirlar), 0.5, cizgiRengi));
    }
    govde.push_back(bosluk(24));
    govde.push_back(imzalar(cerceve, QStringLiteral("kilik_kiyafet")));
    basliklaAkit(belge, cerceve, sayfa(true, 22), std::move(govde),
                 QStringLiteral("HAFTALIK KILIK VE KIYAFET DENETİM RAPORU"), donem);
    return belge;
}

// Builds the count report, one row per student. `esik` is only written into the subtitle and the
// empty message; no student is dropped here for having fewer violations.
pdf::PdfBelgesi ihlalSayisiPdf(const RaporBasligi &cerceve, const QString &baslangic, const QString &bitis, int esik,
                               const QList<IhlalOzeti> &ozetler)
{
    using namespace pdf;
    using namespace kiyafet_belgeleri;
    d = cerceve.duzen;
    PdfBelgesi belge(cerceve.tema());
    belge.baslikAyarla(QStringLiteral("Kılık kıyafet ihlal sayısı raporu"));
    belge.yazarAyarla(cerceve.okulAdi);
    const QString bicim = rapor_verileri::gunBicimi(baslangic, bitis);
    const QString altBaslik = QStringLiteral("Dönem: ") % tarih(baslangic) % QStringLiteral(" - ") % tarih(bitis) %
                              QStringLiteral("   |   En az ") % QString::number(esik) %
                              QStringLiteral(" ihlali olan öğrenciler");

    std::vector<OgePtr> govde;
    if (ozetler.isEmpty()) {
        govde.push_back(bosMesaj(QStringLiteral("Seçili dönemde en az ") % QString::number(esik) %
                                 QStringLiteral(" kılık kıyafet ihlali olan öğrenci yok.")));
    } else {
        std::vector<TabloSatiri> satirlar;
        satirlar.reserve(size_t(ozetler.size()));
        for (qsizetype k = 0; k < ozetler.size(); ++k) {
            const IhlalOzeti &o = ozetler[k];
            const QString kriterler = o.kriterOzetiAyrac(QStringLiteral("\n"));
            // The dates are written with repeats kept, so a day with two records stands there
            // twice. The count is bold and red in every row, whatever its size.
            satirlar.push_back({{{govdeHucresi(QString::number(k + 1), 9, true)},
                                 {govdeHucresi(o.ogrenci.numara, 9, true)},
                                 {govdeHucresi(o.ogrenci.tamAd(), 9, false)},
                                 {govdeHucresi(o.ogrenci.sinifGosterim(), 9, true)},
                                 {govdeHucresi(QString::number(o.adet()), 10, true, true, kirmizi)},
                                 {govdeHucresi(gunler(ihlalGunleri(o), bicim, false), 8, false)},
                                 {govdeHucresi(kriterler.isEmpty() ? QStringLiteral("-") : kriterler, 8, false)}},
                                zebraZemini(k, zebraRengi)});
        }
        govde.push_back(std::make_shared<pdf::Tablo>(
            std::vector<SutunGenisligi>{SutunGenisligi::sabit(26), SutunGenisligi::sabit(42),
                                        SutunGenisligi::oranli(2.3), SutunGenisligi::sabit(48),
                                        SutunGenisligi::sabit(38), SutunGenisligi::oranli(2.1),
                                        SutunGenisligi::oranli(2.2)},
            std::vector<TabloSatiri>{baslikSatiri({QStringLiteral("S.No"), QStringLiteral("Okul No"),
                                                   QStringLiteral("Adı Soyadı"), QStringLiteral("Sınıfı"),
                                                   QStringLiteral("İhlal Sayısı"), QStringLiteral("İhlal Tarihleri"),
                                                   QStringLiteral("İhlal Türleri (Adet)")})},
            std::move(satirlar), 0.5, cizgiRengi));
        // The summary line belongs to the table and is left out when the list is empty.
        govde.push_back(bosluk(8));
        govde.push_back(metin(QStringLiteral("Toplam ") % QString::number(ozetler.size()) % QStringLiteral(" öğrenci, ") %
                                  QString::number(toplamIhlal(ozetler)) % QStringLiteral(" ihlal kaydı."),
                              yaziStili(9, true)));
    }
    govde.push_back(bosluk(24));
    govde.push_back(imzalar(cerceve, QStringLiteral("kilik_kiyafet")));
    basliklaAkit(belge, cerceve, sayfa(false, 26), std::move(govde),
                 QStringLiteral("KILIK VE KIYAFET İHLAL SAYISI RAPORU"), altBaslik);
    return belge;
}

} // namespace pdf_raporlari

namespace excel_raporlari {

// The sheet's counterpart of the weekly PDF, with the time of day as an extra column. Empty notes
// and names stay empty instead of becoming "-", and the other dates carry the full year and keep
// their repeats.
QByteArray kiyafetHaftalikExcel(const QString &okulAdi, const KiyafetRaporu &rapor, const QList<RaporIhlali> &ihlaller,
                                const SinifSuzgeci &suzgec, const ::Tablo::Imza &imza)
{
    ::Tablo t(QStringLiteral("Haftalık liste"), {.yatay = true});
    QString aralik = tarih(rapor.baslangic) % QStringLiteral(" - ") % tarih(rapor.bitis);
    if (!suzgec.hepsiMi())
        aralik += QStringLiteral("  (") % suzgec.etiket % QLatin1Char(')');
    t.ust(okulAdi, QStringLiteral("KILIK KIYAFET HAFTALIK DENETİM LİSTESİ"), aralik);
    t.genislikler({5, 10, 6, 8, 22, 8, 26, 7, 22, 22, 16});
    t.basliklar({QStringLiteral("S.No"), QStringLiteral("Tarih"), QStringLiteral("Saat"), QStringLiteral("Okul No"),
                 QStringLiteral("Ad Soyad"), QStringLiteral("Sınıf"), QStringLiteral("İhlaller"),
                 QStringLiteral("Kaçıncı ihlal"), QStringLiteral("Diğer ihlal tarihleri"), QStringLiteral("Açıklama"),
                 QStringLiteral("Kaydeden")});
    for (qsizetype k = 0; k < ihlaller.size(); ++k) {
        const RaporIhlali &i = ihlaller[k];
        // Eleven values match the eleven widths and headings above. Counted from 0, the indices 6,
        // 8 and 9 are the violations, joined by line breaks, the other dates and the note; they
        // have to be adjusted when a column is added or moved.
        t.satir({qint64(k + 1), tarih(i.tarih), i.zaman.toString(QStringLiteral("HH:mm")), numara(i.ogrenci.numara),
                 i.ogrenci.tamAd(), i.ogrenci.sinifGosterim(), i.kriterler.join(QLatin1Char('\n')), qint64(i.sira),
                 kiyafet_belgeleri::gunler(i.digerTarihler, QStringLiteral("dd.MM.yyyy"), false), i.aciklama, i.kaydeden},
                {}, {6, 8, 9});
    }
    t.imza(imza);
    return t.bayt();
}

QByteArray ihlalSayisiExcel(const QString &okulAdi, const QString &baslangic, const QString &bitis, int esik,
                            const QList<IhlalOzeti> &ozetler, const ::Tablo::Imza &imza)
{
    ::Tablo t(QStringLiteral("İhlal sayısı"));
    t.ust(okulAdi, QStringLiteral("KILIK KIYAFET İHLAL SAYISI LİSTESİ"),
          tarih(baslangic) % QStringLiteral(" - ") % tarih(bitis) % QStringLiteral("  (en az ") %
              QString::number(esik) % QStringLiteral(" ihlal)"));
    t.genislikler({5, 8, 22, 8, 7, 28, 24});
    t.basliklar({QStringLiteral("S.No"), QStringLiteral("Okul No"), QStringLiteral("Ad Soyad"), QStringLiteral("Sınıf"),
                 QStringLiteral("İhlal sayısı"), QStringLiteral("İhlaller"), QStringLiteral("Tarihler")});
    for (qsizetype k = 0; k < ozetler.size(); ++k) {
        const IhlalOzeti &o = ozetler[k];
        // Indices 5 and 6, counted from 0, are the violations and the dates. Those two stand in
        // the opposite order in the PDF table, so a column change cannot be carried over by
        // position.
        t.satir({qint64(k + 1), numara(o.ogrenci.numara), o.ogrenci.tamAd(), o.ogrenci.sinifGosterim(),
                 qint64(o.adet()), o.kriterOzetiAyrac(QStringLiteral("\n")),
                 kiyafet_belgeleri::gunler(kiyafet_belgeleri::ihlalGunleri(o), QStringLiteral("dd.MM.yyyy"), false)},
                {}, {5, 6});
    }
    // Empty values fill the columns without a total, so the label lands under the names and the
    // sum under the violation count. Unlike the PDF's closing line, this row is also written for
    // an empty list, with 0 students and 0 violations.
    t.satir({Deger(), Deger(), QString(QStringLiteral("TOPLAM (") % QString::number(ozetler.size()) %
                                       QStringLiteral(" öğrenci)")),
             Deger(), qint64(kiyafet_belgeleri::toplamIhlal(ozetler)), Deger(), Deger()},
            {}, {}, true);
    t.imza(imza);
    return t.bayt();
}

} // namespace excel_raporlari
