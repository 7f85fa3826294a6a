/*
 * Builds a one-section A4 consent form that is printed blank and filled in by hand. The only
 * outside data is the report frame, which supplies the theme, the school name and the logo
 * heading; no student record is read, so one document serves every student. Small helpers make the
 * text styles, writing lines, tick boxes and padded cells. The public function assembles heading,
 * purpose table and body text from them into one column, then adds that column to the document as
 * its page content.
 */
#include "raporlar/veli_rizasi_pdf.h"

namespace veli_rizasi_pdf {

namespace {

using namespace pdf;

// Shares the 9.5 size with govde(), so a label and plain text can stand side by side in one row,
// as the date row does.
YaziStili etiket()
{
    return yaziStili(9.5, true);
}

// Adds line spacing because this style also sets the long paragraphs and the purpose texts, which
// wrap over several lines.
YaziStili govde()
{
    YaziStili s = yaziStili(9.5);
    s.satirAraligi = 2;
    return s;
}

// A label and an empty line to write on.
OgePtr doldurma(const QString &etiketMetni, double genislik = 150)
{
    // The writing line is a box without content, so its size comes wholly from the fixed width and
    // height; only the bottom edge is drawn, which leaves a rule to write on.
    KutuStili cizgi;
    cizgi.genislik = genislik;
    cizgi.yukseklik = 12;
    cizgi.cerceve = 0.6;
    cizgi.kenarlar = Qt::BottomEdge;
    // The colon and space are added here, so callers pass the bare label: "Sınıfı" prints as
    // "Sınıfı: ".
    return satir({{metin(etiketMetni + QStringLiteral(": "), etiket())}, {kutu(nullptr, cizgi)}}, AnaHiza::Bas,
                 Qt::AlignVCenter);
}

// Each call makes a new empty square of 11 by 11. Unlike the writing line, it leaves the choice of
// edges at the style's default.
OgePtr isaretKutusu()
{
    KutuStili k;
    k.genislik = 11;
    k.yukseklik = 11;
    k.cerceve = 0.8;
    return kutu(nullptr, k);
}

// Wraps content in a cell with 6 units of padding on every side, so a column of width 62 leaves 50
// for its content and the number column of 28 leaves 16.
pdf::Hucre hucre(OgePtr icerik, Qt::Alignment hiza = Qt::AlignLeft | Qt::AlignVCenter)
{
    KutuStili k;
    k.ic = QMarginsF(6, 6, 6, 6);
    k.hiza = hiza;
    return {kutu(std::move(icerik), k)};
}

} // namespace

// Returns the finished document by value; writing it out is left to the caller.
pdf::PdfBelgesi veliRizaFormuPdf(const RaporBasligi &cerceve)
{
    PdfBelgesi belge(cerceve.tema());
    belge.baslikAyarla(QStringLiteral("Veli Açık Rıza Formu"));
    belge.yazarAyarla(cerceve.okulAdi);

    // Only the school name goes through buyuk(), since the words around it are already typed in
    // capitals.
    OgePtr baslik = sutun({metin(QStringLiteral("T.C."), etiket(), Qt::AlignHCenter),
                           metin(buyuk(cerceve.okulAdi) + QStringLiteral(" MÜDÜRLÜĞÜ"), yaziStili(12, true), Qt::AlignHCenter),
                           bosluk(8),
                           metin(QStringLiteral("VELİ AÇIK RIZA FORMU"), yaziStili(14, true, QColor(0x15, 0x65, 0xC0)),
                                 Qt::AlignHCenter),
                           bosluk(2),
                           metin(QStringLiteral("(6698 sayılı Kişisel Verilerin Korunması Kanunu kapsamında)"),
                                 yaziStili(9, false, QColor(0x42, 0x42, 0x42)), Qt::AlignHCenter)});
    // The column is moved in and the result takes its place, so this must run before the page
    // column below picks up the heading.
    baslik = pdf_raporlari::logolu(cerceve, std::move(baslik), 56);

    // Each entry becomes a numbered row with its own pair of boxes, as the introduction promises a
    // separate decision for each purpose. The photo entry says that withdrawal deletes the
    // picture, and the closing declaration repeats it, so change both together.
    const QStringList amaclar = {
        QStringLiteral("Okul etkinlikleri (tören, gezi, yarışma, sergi, spor, proje vb.) sırasında çekilen fotoğraf "
                       "ve videolarda çocuğumun görüntüsünün okulun resmî internet sitesinde ve resmî sosyal medya "
                       "hesaplarında paylaşılması."),
        QStringLiteral("Bu fotoğraf ve videoların okul panosu, okul yıllığı, broşür ve afiş gibi okulun basılı "
                       "tanıtım materyallerinde kullanılması."),
        QStringLiteral("Başarı ve etkinlik haberlerinde çocuğumun adı, soyadı ve sınıfının görüntüsüyle birlikte "
                       "yazılması."),
        QStringLiteral("Çocuğumun vesikalık fotoğrafının, nöbetçi öğretmenlerin öğrenciyi tanıması amacıyla okulun "
                       "kullandığı Kavrola uygulamasında Türkiye'deki sunucularda saklanması ve yalnızca okulun "
                       "öğretmen ve yöneticilerine gösterilmesi (raporlarda kullanılmaz; mezuniyette ya da rıza geri "
                       "alınınca silinir)."),
    };
    const Qt::Alignment orta = Qt::AlignCenter;
    std::vector<TabloSatiri> satirlar;
    for (int i = 0; i < amaclar.size(); ++i) {
        // The first pass prints "1", the first purpose and two empty boxes. The cells must keep
        // the order of the heading cells and column widths below. No row colour is given here,
        // while the heading row has a light grey one.
        satirlar.push_back({{hucre(metin(QString::number(i + 1), etiket(), Qt::AlignHCenter), orta),
                             hucre(metin(amaclar[i], govde())), hucre(isaretKutusu(), orta),
                             hucre(isaretKutusu(), orta)},
                            std::nullopt});
    }
    // The line breaks split the two choice headings so that they suit their narrow columns.
    const TabloSatiri basliklar{{hucre(metin(QStringLiteral("No"), etiket(), Qt::AlignHCenter), orta),
                                 hucre(metin(QStringLiteral("Amaç"), etiket())),
                                 hucre(metin(QStringLiteral("Kabul\nediyorum"), etiket(), Qt::AlignHCenter), orta),
                                 hucre(metin(QStringLiteral("Kabul\netmiyorum"), etiket(), Qt::AlignHCenter), orta)},
                                QColor(0xEE, 0xEE, 0xEE)};
    // The fixed columns take 28 + 62 + 62 = 152 units and the purpose column shares out what is
    // left. The body rows are moved into the table, so satirlar must not be read after this.
    auto tablo = std::make_shared<pdf::Tablo>(
        std::vector<SutunGenisligi>{SutunGenisligi::sabit(28), SutunGenisligi::oranli(), SutunGenisligi::sabit(62),
                                    SutunGenisligi::sabit(62)},
        std::vector<TabloSatiri>{basliklar}, std::move(satirlar), 0.6, pdf_raporlari::gri);

    // Elements appear from top to bottom in the order listed. In the student row the writing lines
    // and gaps alone need 190 + 14 + 60 + 14 + 55 = 333 units, with the three labels on top of
    // that, so widening one line means checking that the row still fits between the margins.
    const OgePtr sayfa = sutun({
        baslik,
        bosluk(16),
        metin(QStringLiteral("ÖĞRENCİNİN"), etiket()),
        bosluk(6),
        satir({{doldurma(QStringLiteral("Adı Soyadı"), 190)}, {yatayBosluk(14)},
               {doldurma(QStringLiteral("Sınıfı"), 60)}, {yatayBosluk(14)}, {doldurma(QStringLiteral("Okul No"), 55)}}),
        bosluk(14),
        metin(QStringLiteral("Sayın Veli, okulumuz eğitim-öğretim faaliyetlerini ve okul etkinliklerini kamuoyuyla "
                             "paylaşmakta, bazı işlerinde dijital uygulamalar kullanmaktadır. Aşağıdaki amaçların her "
                             "biri için ayrı ayrı karar verebilirsiniz. Rıza vermemeniz çocuğunuzun eğitimini ve okul "
                             "etkinliklerine katılımını hiçbir şekilde etkilemez. Kişisel veriler yalnızca belirtilen "
                             "amaçlarla, okul müdürlüğünün sorumluluğunda işlenir; ticari amaçla kullanılmaz ve "
                             "üçüncü kişilere satılmaz."),
              govde(), Qt::AlignJustify),
        bosluk(12),
        tablo,
        bosluk(12),
        metin(QStringLiteral("Verdiğim rızayı istediğim zaman okul müdürlüğüne yazılı olarak başvurarak geri "
                             "alabileceğimi; geri almam hâlinde ilgili paylaşımların okulun hesaplarından "
                             "kaldırılacağını ve vesikalık fotoğrafın silineceğini; 6698 sayılı Kanun'un 11. "
                             "maddesindeki haklarımı okul müdürlüğüne başvurarak kullanabileceğimi biliyorum. Bu "
                             "formu okuyarak, yukarıda işaretlediğim amaçlarla sınırlı olarak özgür irademle açık "
                             "rıza veriyorum."),
              govde(), Qt::AlignJustify),
        bosluk(22),
        metin(QStringLiteral("VELİNİN"), etiket()),
        bosluk(8),
        satir({{doldurma(QStringLiteral("Adı Soyadı"), 190)}, {yatayBosluk(14)},
               {doldurma(QStringLiteral("Yakınlığı"), 110)}}),
        bosluk(14),
        satir({{metin(QStringLiteral("Tarih: "), etiket())},
               {metin(QStringLiteral("..... / ..... / 20....."), govde())},
               {yatayBosluk(40)},
               {doldurma(QStringLiteral("İmza"), 150)}},
              AnaHiza::Bas, Qt::AlignVCenter),
        esnek(),
        std::make_shared<Cizgi>(0.5, QColor(0x9E, 0x9E, 0x9E), 16),
        metin(QStringLiteral("Bu form okul müdürlüğünde saklanır. Her öğrenci için ayrı doldurulur."),
              yaziStili(8, false, pdf_raporlari::gri), Qt::AlignHCenter),
    });
    SayfaBicimi a4 = SayfaBicimi::a4();
    // QMarginsF takes left, top, right and bottom: 42 at the sides, 36 above and below.
    a4.kenar = QMarginsF(42, 36, 42, 36);
    belge.sayfaEkle(a4, sayfa);
    return belge;
}

} // namespace veli_rizasi_pdf
