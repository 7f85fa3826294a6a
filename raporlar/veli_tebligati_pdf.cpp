/*
 * Builds the dress-code notice to parents as a PDF with one flow of content per student.
 * kiyafetVeliTebligatiPdf stores the caller's layout in the shared d, creates the document and
 * passes each student's violations to mektup. mektup stacks the letter from the title block down
 * to the acknowledgement box, with ihlalTablosu supplying the table and tebellugKutusu the box.
 * The small helpers above them fix the text styles, the cell padding and the lines to write on, so
 * that the letters look alike.
 */
#include "raporlar/veli_tebligati_pdf.h"

#include "raporlar/rapor_verileri.h"

namespace veli_tebligati {
namespace {

using namespace pdf;

// Grid lines of the violation table; baslikZemini below fills its header row.
const QColor cizgiRengi{0x9E, 0x9E, 0x9E};
const QColor baslikZemini{0xEE, 0xEE, 0xEE};

// Text style of the subject line and the body paragraphs: size 10 with extra line spacing, bold
// for the "Konu: " label.
YaziStili paragraf(bool kalin = false)
{
    YaziStili s = yaziStili(10, kalin);
    s.satirAraligi = 2.5;
    return s;
}

// A label ending in ": " before an empty box whose bottom edge is the line
// to write on.
OgePtr alan(const QString &etiket, double genislik)
{
    // Just the bottom edge gets the 0.6 border, so the empty box shows as a single line; its
    // height of 12 leaves room for handwriting above that line.
    KutuStili cizgi;
    cizgi.genislik = genislik;
    cizgi.yukseklik = 12;
    cizgi.cerceve = 0.6;
    cizgi.kenarlar = Qt::BottomEdge;
    return satir({{metin(etiket, yaziStili(9.5))}, {kutu(nullptr, cizgi)}}, AnaHiza::Bas, Qt::AlignVCenter);
}

// Table cell of size 9 with fixed padding. The namespace on the inner call is needed: without it
// the name would find this function instead of the one in pdf_raporlari.
OgePtr hucre(const QString &metin, bool ortala)
{
    return pdf_raporlari::hucre(metin, {.boyut = 9, .ortala = ortala, .pad = QMarginsF(4, 4.5, 4, 4.5)});
}

// Text of the reason column. The criteria "A" and "B" with the note " x " give "A, B", then
// "Açıklama: x" on a second line. A part that is empty, or a note of nothing but spaces, is left
// out with its line break; with neither part the cell stays empty.
QString sebep(const RaporIhlali &i)
{
    QStringList parcalar;
    if (!i.kriterler.isEmpty())
        parcalar.append(i.kriterler.join(QStringLiteral(", ")));
    if (const QString aciklama = i.aciklama.trimmed(); !aciklama.isEmpty())
        parcalar.append(QStringLiteral("Açıklama: ") + aciklama);
    return parcalar.join(QLatin1Char('\n'));
}

OgePtr ihlalTablosu(const IhlalOzeti &o)
{
    // Six headings, matched in number and order by the six cells of each row and the six column
    // widths below; a new column has to be added in all three places.
    TabloSatiri baslik{{}, baslikZemini};
    for (const char *b : {"S.No", "Tarih", "Gün", "Saat", "İhlal Sebebi", "Tespit Eden Nöbetçi Öğretmen"})
        baslik.hucreler.push_back({pdf_raporlari::baslikHucresi(QString::fromUtf8(b))});
    std::vector<TabloSatiri> satirlar;
    satirlar.reserve(size_t(o.ihlaller.size()));
    for (qsizetype k = 0; k < o.ihlaller.size(); ++k) {
        const RaporIhlali &i = o.ihlaller[k];
        // The weekday is taken from the violation's own date, since the rows can fall on any days
        // of the range.
        const QDate gun = pdf_raporlari::gun(i.tarih);
        satirlar.push_back({{{hucre(QString::number(k + 1), true)},
                             {hucre(pdf_raporlari::tamTarih(gun), true)},
                             {hucre(rapor_verileri::haftaninGunu(gun.dayOfWeek()), true)},
                             {hucre(i.zaman.toString(QStringLiteral("HH:mm")), true)},
                             {hucre(sebep(i), false)},
                             {hucre(i.kaydeden, false)}},
                            std::nullopt});
    }
    // Number, date, day and time take 178 together (32 + 58 + 54 + 34). The reason and the teacher
    // share the rest 2.4 to 1.5, so 390 left over would split into 240 and 150.
    return std::make_shared<pdf::Tablo>(
        std::vector<SutunGenisligi>{SutunGenisligi::sabit(32), SutunGenisligi::sabit(58), SutunGenisligi::sabit(54),
                                    SutunGenisligi::sabit(34), SutunGenisligi::oranli(2.4),
                                    SutunGenisligi::oranli(1.5)},
        std::vector<TabloSatiri>{baslik}, std::move(satirlar), 0.5, cizgiRengi);
}

// Framed box that the parent fills in by hand: name and relation on one row, date and signature on
// the next. Yayili spreads the two fields of a row apart, and the gaps of 12 leave space to write.
OgePtr tebellugKutusu()
{
    YaziStili baslik = yaziStili(10, true);
    baslik.harfAraligi = 1;
    KutuStili k;
    k.ic = QMarginsF(10, 10, 10, 10);
    k.cerceve = 0.8;
    return kutu(sutun({metin(QStringLiteral("TEBELLÜĞ"), baslik), bosluk(4),
                       metin(QStringLiteral("Bu yazıyı okudum, öğrencimin yukarıda belirtilen kılık ve kıyafet "
                                            "ihlallerinden haberdar oldum; bir örneğini teslim aldım."),
                             yaziStili(9.5)),
                       bosluk(12),
                       satir({{alan(QStringLiteral("Velinin Adı Soyadı: "), 150)},
                              {alan(QStringLiteral("Yakınlığı: "), 70)}},
                             AnaHiza::Yayili, Qt::AlignVCenter),
                       bosluk(12),
                       satir({{metin(QStringLiteral("Tarih: ..... / ..... / 20....."), yaziStili(9.5))},
                              {alan(QStringLiteral("İmza: "), 120)}},
                             AnaHiza::Yayili, Qt::AlignVCenter)}),
                k);
}

// Returns one student's letter as a list of elements in reading order. The class text is used in
// the title and in the opening sentence, and o.adet() gives the number of violations quoted there.
// The date at the top is cerceve.bugun, while baslangic and bitis appear in the sentence as the
// period covered.
std::vector<OgePtr> mektup(const RaporBasligi &cerceve, const QString &baslangic, const QString &bitis,
                           const IhlalOzeti &o)
{
    const Ogrenci &ogr = o.ogrenci;
    const QString sinif = ogr.sinifGosterim();
    // The title block opens the letter's first page only: later pages of
    // the same letter repeat just the table's header row.
    std::vector<OgePtr> govde{
        pdf_raporlari::baslik(cerceve, QStringLiteral("KILIK VE KIYAFET VELİ BİLGİLENDİRME YAZISI"),
                              ogr.tamAd() % QStringLiteral("  |  ") % sinif % QStringLiteral("  |  No ") % ogr.numara),
        metin(QStringLiteral("Tarih: ") + pdf_raporlari::tarih(cerceve.bugun), yaziStili(10), Qt::AlignRight),
        bosluk(4),
        satir({{metin(QStringLiteral("Konu: "), paragraf(true))},
               {metin(QStringLiteral("Öğrencinin kılık ve kıyafet kurallarına uymaması"), paragraf()), 1}}),
        bosluk(12),
        metin(QStringLiteral("Sayın Veli,"), yaziStili(10, true)),
        bosluk(6),
        metin(QStringLiteral("Okulumuzun ") % sinif % QStringLiteral(" sınıfı, ") % ogr.numara %
                  QStringLiteral(" numaralı öğrencisi ") % ogr.tamAd() % QStringLiteral(", ") %
                  pdf_raporlari::tarih(baslangic) % QStringLiteral(" - ") % pdf_raporlari::tarih(bitis) %
                  QStringLiteral(" tarihleri arasında aşağıda belirtilen ") % QString::number(o.adet()) %
                  QStringLiteral(" kez kılık ve kıyafet kurallarına uymadığı nöbetçi öğretmenlerimizce tespit "
                                 "edilmiştir."),
              paragraf(), Qt::AlignJustify),
        bosluk(10),
        ihlalTablosu(o),
        bosluk(12),
        metin(QStringLiteral("Öğrencilerin kılık ve kıyafeti, Millî Eğitim Bakanlığına Bağlı Okul Öğrencilerinin "
                             "Kılık ve Kıyafetlerine Dair Yönetmelik ve okulumuzun kılık kıyafet kuralları "
                             "çerçevesinde düzenlenmektedir. Öğrencimizin bu kurallara uyması için gerekli özeni "
                             "göstermenizi ve desteğinizi rica eder, bilgilerinize sunarız."),
              paragraf(), Qt::AlignJustify),
        bosluk(26),
        pdf_raporlari::imzalar(cerceve, QStringLiteral("kilik_kiyafet")),
        bosluk(22),
        tebellugKutusu()};
    return govde;
}

} // namespace
} // namespace veli_tebligati

namespace pdf_raporlari {

pdf::PdfBelgesi kiyafetVeliTebligatiPdf(const RaporBasligi &cerceve, const QString &baslangic, const QString &bitis,
                                        const QList<IhlalOzeti> &ogrenciler)
{
    using namespace pdf;
    using namespace veli_tebligati;
    // Comes before any element is built, because d is shared by the pdf_raporlari helpers and
    // would otherwise still hold the layout of an earlier report.
    d = cerceve.duzen;
    PdfBelgesi belge(cerceve.tema());
    belge.baslikAyarla(QStringLiteral("Kılık kıyafet veli bilgilendirme yazısı"));
    belge.yazarAyarla(cerceve.okulAdi);
    SayfaBicimi kendi = SayfaBicimi::a4();
    // The letter's own margins, wider at the sides than at top and bottom; sayfaBicimi turns them
    // into the format that all the letters share.
    kendi.kenar = QMarginsF(40, 30, 40, 30);
    const SayfaBicimi bicim = sayfaBicimi(kendi);
    // A separate flow per student keeps the letters apart, and the letters follow the order of the
    // list. An empty list adds no flow.
    for (const IhlalOzeti &o : ogrenciler)
        belge.akisEkle(bicim, mektup(cerceve, baslangic, bitis, o));
    return belge;
}

} // namespace pdf_raporlari
