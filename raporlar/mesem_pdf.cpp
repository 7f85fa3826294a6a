/*
 * Lays out the MESEM absence documents for one day, one month and the report's whole range. Each
 * builder collects its body as a list of elements, normally a table with a note, or a single
 * message when the filter selects no student. It hands that list to sayfa, which adds the
 * signatures and attaches the heading and footer. The builders share pdf_raporlari::d, which each
 * sets from cerceve.duzen before it creates its first cell. Widths, headings and row cells are
 * built separately and must agree in number and order.
 */
#include "raporlar/mesem_pdf.h"

#include "raporlar/veli_rizasi_pdf.h"

#include <QLocale>

namespace mesem_pdf {

namespace {

using namespace pdf;

// Colours the table lines. Of the two below, basligin fills the heading row and the monthly
// closing row, and ikinciSatir every second student row.
const QColor cizgiRengi{0xBD, 0xBD, 0xBD};
const QColor basligin{0xEE, 0xEE, 0xEE};
const QColor ikinciSatir{0xFA, 0xFA, 0xFA};

// The first sentence states the rule behind the branch of mesemGunlukPdf that counts a student
// without a decision as present; the two have to change together.
const QString notGunluk = QStringLiteral(
    "Durumu idareci verir; kararı olmayan öğrenci o gün okula gelmiş sayılır. Tam gün yok 1 gün; sabah ya da öğleden "
    "sonra yarım gün yok 0,5 gün sayılır. Raporlu ve izinli (özürlü) günler toplama dahildir.");
const QString notAylik = QStringLiteral(
    "Hücrelerde haftanın devamsızlık günü. Tam gün yok 1 gün; sabah ya da öğleden sonra yarım gün yok 0,5 gün "
    "sayılır. Raporlu ve izinli (özürlü) günler toplama dahildir.");
const QString notGenel = QStringLiteral(
    "Tam gün yok 1 gün; sabah ya da öğleden sonra yarım gün yok 0,5 gün sayılır. Raporlu ve izinli (özürlü) günler "
    "toplama dahildir.");

// The columns every table starts with.
std::vector<SutunGenisligi> ortakSutunlar(double numara, double sinif)
{
    // The name column is the only one without a fixed width, so it takes what the fixed columns
    // leave. Each further column a table adds makes the names narrower.
    return {SutunGenisligi::sabit(26), SutunGenisligi::sabit(numara), SutunGenisligi::oranli(),
            SutunGenisligi::sabit(sinif)};
}

// Gives the cells in the order of ortakSutunlar. The class cell copies the centred format and only
// reduces the size.
std::vector<pdf::Hucre> ortakHucreler(int sira, const Ogrenci &o)
{
    HucreBicimi orta;
    orta.ortala = true;
    HucreBicimi sinif = orta;
    sinif.boyut = 8.5;
    return {{hucre(QString::number(sira), orta)}, {hucre(o.numara, orta)}, {hucre(o.tamAd())},
            {hucre(o.sinifGosterim(), sinif)}};
}

TabloSatiri govdeSatiri(std::vector<pdf::Hucre> hucreler, int sira)
{
    // The callers count sira from 1, so rows 2, 4, 6 are shaded and the first one has no fill.
    return {std::move(hucreler), sira % 2 == 0 ? std::optional<QColor>(ikinciSatir) : std::nullopt};
}

OgePtr tablo(std::vector<SutunGenisligi> sutunlar, const QStringList &basliklar, std::vector<TabloSatiri> satirlar)
{
    // The headings go in as a list of their own with one row, apart from the body rows. Every row
    // needs one cell for each entry of sutunlar.
    return std::make_shared<pdf::Tablo>(std::move(sutunlar), std::vector<TabloSatiri>{baslikSatiri(basliklar)},
                                   std::move(satirlar), 0.5, cizgiRengi);
}

OgePtr ozetSatiri(const QString &yazi)
{
    return metin(yazi, yaziStili(9, true));
}

QString gunAdi(const QString &gun)
{
    // Goes from the day text to Qt's weekday number, 1 for Monday to 7 for Sunday, which the
    // function of the same name in mesem_modeli turns into the name.
    return mesem_modeli::gunAdi(mesem_modeli::gun(gun).date().dayOfWeek());
}

} // namespace

QString tarih(const QString &gun)
{
    // "2024-03-05" becomes "05.03.2024".
    return mesem_modeli::gun(gun).date().toString(QStringLiteral("dd.MM.yyyy"));
}

OgePtr baslik(const RaporBasligi &cerceve, const QString &ust, const QString &alt)
{
    // The school name, the title and the subtitle stand centred below one another. The last gap
    // belongs to the heading, so it separates the heading from the body on each page where it is
    // drawn.
    return pdf_raporlari::logolu(cerceve,
                                 sutun({metin(veli_rizasi_pdf::buyuk(cerceve.okulAdi), yaziStili(13, true), Qt::AlignHCenter),
                                        bosluk(3), metin(ust, yaziStili(12, true, mavi), Qt::AlignHCenter), bosluk(2),
                                        metin(alt, yaziStili(9.5, false, koyuGri), Qt::AlignHCenter), bosluk(10)}),
                                 40);
}

OgePtr hucre(const QString &yazi, const HucreBicimi &b)
{
    // Translates the format of this namespace into the options of pdf_raporlari. The padding is
    // set here and not in HucreBicimi, so all cells made through this function share it.
    pdf_raporlari::HucreSecenekleri s;
    s.boyut = b.boyut;
    s.kalin = b.kalin;
    s.ortala = b.ortala;
    s.renk = b.renk;
    s.pad = QMarginsF(3, 3.5, 3, 3.5);
    return pdf_raporlari::hucre(yazi, s);
}

OgePtr baslikHucresi(const QString &yazi)
{
    // Takes no HucreBicimi: heading cells get their look from pdf_raporlari, and the padding set
    // in hucre does not apply to them.
    return pdf_raporlari::baslikHucresi(yazi);
}

TabloSatiri baslikSatiri(const QStringList &basliklar)
{
    TabloSatiri s;
    // One cell per label in the given order, so the number of labels fixes the number of heading
    // cells.
    for (const QString &b : basliklar)
        s.hucreler.push_back({baslikHucresi(b)});
    s.zemin = basligin;
    return s;
}

OgePtr bos()
{
    // Stands in for the table, the summary and the note together; the signatures are still added
    // by sayfa.
    return pdf_raporlari::bosMesaj(QStringLiteral("Seçilen sınıflarda öğrenci yok."));
}

OgePtr notSatiri(const QString &yazi)
{
    // The gap above is part of the element, so callers push the note straight after a table or a
    // summary line.
    return sutun({bosluk(6), metin(yazi, yaziStili(8.5, false, koyuGri))});
}

// Takes the body by value because it appends to it and then moves it into the document; callers
// hand their list over with std::move.
PdfBelgesi sayfa(const RaporBasligi &cerceve, const QString &belgeAdi, const QString &ust, const QString &alt,
                 std::vector<OgePtr> govde)
{
    // Set here as well, so that a caller other than the builders below also has it in place before
    // imzalar runs.
    pdf_raporlari::d = cerceve.duzen;
    PdfBelgesi belge(cerceve.tema());
    belge.baslikAyarla(belgeAdi);
    belge.yazarAyarla(cerceve.okulAdi);
    SayfaBicimi bicim = cerceve.duzen.bicim(SayfaBicimi::a4(26));
    // Has to follow the line above, because it derives the new margin from the one that
    // duzen.bicim returned.
    bicim.kenar = cerceve.duzen.kenar(bicim.kenar);
    // The signatures are the last elements of the body, so they come once after the content and
    // not on each page as the heading and footer do.
    govde.push_back(bosluk(24));
    govde.push_back(pdf_raporlari::imzalar(cerceve, QStringLiteral("mesem_yoklama")));
    // Both callbacks hold their own copies of cerceve and the texts. The document is returned with
    // them inside, so references to the parameters would dangle once this function has ended.
    belge.akisEkle(
        bicim, std::move(govde), [cerceve, ust, alt](const SayfaBaglami &) { return baslik(cerceve, ust, alt); },
        [cerceve](const SayfaBaglami &s) { return pdf_raporlari::altBilgi(cerceve, s); });
    return belge;
}

PdfBelgesi mesemGunlukPdf(const RaporBasligi &cerceve, const MesemRaporu &rapor, const MesemSuzgec &suzgec,
                          const QString &gun)
{
    // Needed before the cells below are made: sayfa sets the same value, but only after the whole
    // body exists.
    pdf_raporlari::d = cerceve.duzen;
    QString alt = tarih(gun) + QLatin1Char(' ') + gunAdi(gun);
    // The holiday's name is added only when tatiller has exactly this day text as a key.
    if (const auto t = rapor.tatiller.constFind(gun); t != rapor.tatiller.cend())
        alt += QStringLiteral(" (Tatil: ") + *t + QLatin1Char(')');
    alt += QStringLiteral("   |   ") + suzgec.ad();

    const QList<Ogrenci> ogrenciler = rapor.ogrencileri(suzgec);
    std::vector<OgePtr> govde;
    if (ogrenciler.isEmpty()) {
        govde.push_back(bos());
    } else {
        std::vector<TabloSatiri> satirlar;
        satirlar.reserve(size_t(ogrenciler.size()));
        int geldi = 0;
        // Counts decisions and reasons in one map, which works only as long as no reason has the
        // same key as a decision. A student with the decision "tam" and the reason "raporlu" adds
        // 1 to each.
        QMap<QString, int> sayilar;
        // Bold and red, used only for a state that comes from a decision; "Okula geldi" gets the
        // default format.
        HucreBicimi durumBicimi;
        durumBicimi.kalin = true;
        durumBicimi.renk = kirmizi;
        HucreBicimi dersBicimi;
        dersBicimi.boyut = 8.5;
        int sira = 0;
        for (const Ogrenci &o : ogrenciler) {
            std::vector<pdf::Hucre> h = ortakHucreler(++sira, o);
            const std::optional<QString> karar = rapor.karar(o.id, gun);
            const std::optional<QString> neden = rapor.neden(o.id, gun);
            // Each student adds either to geldi or to one decision, so these counts together equal
            // the number of rows. Reasons are a further count and are not part of that sum.
            if (!karar) {
                ++geldi;
                h.push_back({hucre(QStringLiteral("Okula geldi"))});
            } else {
                ++sayilar[*karar];
                if (neden)
                    ++sayilar[*neden];
                h.push_back({hucre(mesem_modeli::mesemKararMetni(*karar, neden), durumBicimi)});
            }
            // Read for every student whatever the decision, so a row that says "Okula geldi" can
            // list lessons too. The lessons 2 and 3 give "2, 3. ders"; none gives an empty cell.
            QStringList saatler;
            for (int s : rapor.yokDersleri(o.id, gun))
                saatler.append(QString::number(s));
            h.push_back({hucre(saatler.isEmpty() ? QString() : saatler.join(QStringLiteral(", ")) + QStringLiteral(". ders"),
                               dersBicimi)});
            satirlar.push_back(govdeSatiri(std::move(h), sira));
        }
        // The four common widths and the two added below match the six headings and the six cells
        // of each row.
        std::vector<SutunGenisligi> sutunlar = ortakSutunlar(42, 72);
        sutunlar.push_back(SutunGenisligi::sabit(120));
        sutunlar.push_back(SutunGenisligi::sabit(86));
        govde.push_back(tablo(std::move(sutunlar),
                              {QStringLiteral("S.No"), QStringLiteral("Okul No"), QStringLiteral("Adı Soyadı"),
                               QStringLiteral("Sınıfı"), QStringLiteral("Durum"), QStringLiteral("Yok yazıldığı dersler")},
                              std::move(satirlar)));
        QStringList parcalar{QStringLiteral("Okula geldi: ") + QString::number(geldi)};
        // Decisions are listed even with a count of 0, in the order of kararTurleri; the reasons
        // in the next loop are left out at 0.
        for (const mesem_modeli::KararTuru &t : mesem_modeli::kararTurleri())
            parcalar.append(t.etiket + QStringLiteral(": ") + QString::number(sayilar.value(t.deger)));
        for (const mesem_modeli::KararTuru &t : mesem_modeli::nedenTurleri()) {
            if (sayilar.value(t.deger) > 0)
                parcalar.append(t.etiket + QStringLiteral(": ") + QString::number(sayilar.value(t.deger)));
        }
        govde.push_back(bosluk(6));
        govde.push_back(ozetSatiri(parcalar.join(QStringLiteral("   ·   "))));
        govde.push_back(notSatiri(notGunluk));
    }
    return sayfa(cerceve, QStringLiteral("MESEM günlük devamsızlık raporu"),
                 QStringLiteral("MESEM GÜNLÜK DEVAMSIZLIK RAPORU"), alt, std::move(govde));
}

PdfBelgesi mesemAylikPdf(const RaporBasligi &cerceve, const MesemRaporu &rapor, const MesemSuzgec &suzgec, int yil,
                         int ay)
{
    pdf_raporlari::d = cerceve.duzen;
    const QString ayAdi = QLocale(QLocale::Turkish, QLocale::Turkey).toString(QDate(yil, ay, 1), QStringLiteral("MMMM yyyy"));
    const QString alt = veli_rizasi_pdf::buyuk(ayAdi) + QStringLiteral("   |   ") + suzgec.ad();
    // Decides the number of columns: the row cells, the closing row, the widths and the headings
    // each loop over the weeks in this order.
    const QList<QPair<QString, QString>> haftalar = mesem_modeli::mesemAyinHaftalari(yil, ay);

    const QList<Ogrenci> ogrenciler = rapor.ogrencileri(suzgec);
    std::vector<OgePtr> govde;
    if (ogrenciler.isEmpty()) {
        govde.push_back(bos());
    } else {
        HucreBicimi orta;
        orta.ortala = true;
        HucreBicimi kalinOrta = orta;
        kalinOrta.kalin = true;
        // Has one sum per week at the same index as in haftalar, gathered while the rows are built
        // and written in the closing row.
        std::vector<double> haftaToplami(size_t(haftalar.size()), 0.0);
        double genelToplam = 0;
        std::vector<TabloSatiri> satirlar;
        // One more than the students, for the closing row.
        satirlar.reserve(size_t(ogrenciler.size()) + 1);
        int sira = 0;
        for (const Ogrenci &o : ogrenciler) {
            std::vector<pdf::Hucre> h = ortakHucreler(++sira, o);
            double toplam = 0;
            for (qsizetype i = 0; i < haftalar.size(); ++i) {
                // The week's two day texts limit the summary, and its day count feeds the cell,
                // the student's total and the week's total. Weeks of 1, 0 and 0.5 days give a
                // total of 1.5.
                const double gun = rapor.ozet(o.id, haftalar[i].first, haftalar[i].second).gun;
                toplam += gun;
                haftaToplami[size_t(i)] += gun;
                h.push_back({hucre(mesem_modeli::gunSayisi(gun, true), orta)});
            }
            genelToplam += toplam;
            HucreBicimi toplamBicimi = kalinOrta;
            // Red only for a student with absences. Comparing with 0 exactly is enough, because a
            // total built only from zeros is exactly 0.
            toplamBicimi.renk = toplam != 0 ? kirmizi : Qt::black;
            h.push_back({hucre(mesem_modeli::gunSayisi(toplam, false), toplamBicimi)});
            satirlar.push_back(govdeSatiri(std::move(h), sira));
        }
        // Made without govdeSatiri, so it gets the heading's fill whatever its position. Its first
        // four cells fill the common columns, with the label under the names.
        TabloSatiri kapanis;
        kapanis.zemin = basligin;
        HucreBicimi kalin;
        kalin.kalin = true;
        kapanis.hucreler = {{hucre(QString())}, {hucre(QString())},
                            {hucre(QStringLiteral("TOPLAM (%1 öğrenci)").arg(ogrenciler.size()), kalin)},
                            {hucre(QString())}};
        for (double t : haftaToplami)
            kapanis.hucreler.push_back({hucre(mesem_modeli::gunSayisi(t, true), kalinOrta)});
        kapanis.hucreler.push_back({hucre(mesem_modeli::mesemGunMetni(genelToplam), kalinOrta)});
        satirlar.push_back(std::move(kapanis));

        std::vector<SutunGenisligi> sutunlar = ortakSutunlar(40, 66);
        QStringList basliklar{QStringLiteral("S.No"), QStringLiteral("Okul No"), QStringLiteral("Adı Soyadı"),
                              QStringLiteral("Sınıfı")};
        // Adds a width and a heading for each week in one step. With five weeks the fixed columns
        // take 26 + 40 + 66 + 5 x 42 + 42 = 384, and the names get the rest.
        for (const auto &hafta : haftalar) {
            sutunlar.push_back(SutunGenisligi::sabit(42));
            basliklar.append(mesem_modeli::mesemHaftaBasligi(hafta));
        }
        sutunlar.push_back(SutunGenisligi::sabit(42));
        basliklar.append(QStringLiteral("Toplam"));
        govde.push_back(tablo(std::move(sutunlar), basliklar, std::move(satirlar)));
        govde.push_back(notSatiri(notAylik));
    }
    return sayfa(cerceve, QStringLiteral("MESEM aylık devamsızlık çizelgesi"),
                 QStringLiteral("MESEM AYLIK DEVAMSIZLIK ÇİZELGESİ"), alt, std::move(govde));
}

PdfBelgesi mesemGenelPdf(const RaporBasligi &cerceve, const MesemRaporu &rapor, const MesemSuzgec &suzgec)
{
    pdf_raporlari::d = cerceve.duzen;
    // The period is taken from the report itself, so the subtitle names the same range that the
    // report carries.
    const QString alt = QStringLiteral("Dönem: ") + tarih(rapor.baslangic) + QStringLiteral(" - ") + tarih(rapor.bitis)
                        + QStringLiteral("   |   ") + suzgec.ad();
    const QList<Ogrenci> ogrenciler = rapor.ogrencileri(suzgec);
    std::vector<OgePtr> govde;
    if (ogrenciler.isEmpty()) {
        govde.push_back(bos());
    } else {
        HucreBicimi orta;
        orta.ortala = true;
        double genelToplam = 0;
        std::vector<TabloSatiri> satirlar;
        satirlar.reserve(size_t(ogrenciler.size()));
        int sira = 0;
        for (const Ogrenci &o : ogrenciler) {
            // Called without day limits, unlike in the monthly table, and only once per student;
            // the cells and the overall total read the same summary.
            const MesemOzeti oz = rapor.ozet(o.id);
            genelToplam += oz.gun;
            std::vector<pdf::Hucre> h = ortakHucreler(++sira, o);
            h.push_back({hucre(mesem_modeli::gunSayisi(oz.sabah, true), orta)});
            h.push_back({hucre(mesem_modeli::gunSayisi(oz.ogledenSonra, true), orta)});
            h.push_back({hucre(mesem_modeli::gunSayisi(oz.tam, true), orta)});
            h.push_back({hucre(mesem_modeli::gunSayisi(oz.ozurlu, true), orta)});
            // Copied from the centred format for each row, since the colour depends on the
            // student: red with absences, black without.
            HucreBicimi toplam = orta;
            toplam.kalin = true;
            toplam.renk = oz.gun != 0 ? kirmizi : Qt::black;
            h.push_back({hucre(mesem_modeli::gunSayisi(oz.gun, false), toplam)});
            satirlar.push_back(govdeSatiri(std::move(h), sira));
        }
        std::vector<SutunGenisligi> sutunlar = ortakSutunlar(42, 72);
        // In the order of the last five headings. Together with 26, 42 and 72 the fixed widths
        // come to 368.
        for (double g : {46.0, 50.0, 40.0, 46.0, 46.0})
            sutunlar.push_back(SutunGenisligi::sabit(g));
        govde.push_back(tablo(std::move(sutunlar),
                              {QStringLiteral("S.No"), QStringLiteral("Okul No"), QStringLiteral("Adı Soyadı"),
                               QStringLiteral("Sınıfı"), QStringLiteral("Sabah yarım gün (SY)"),
                               QStringLiteral("Öğleden sonra yarım gün (ÖY)"), QStringLiteral("Tam gün (T)"),
                               QStringLiteral("Özürlü gün (rapor, izin)"), QStringLiteral("Toplam gün")},
                              std::move(satirlar)));
        govde.push_back(bosluk(6));
        // The overall total stands in a sentence here, as this table has no closing row. Two
        // students with 1.5 and 0.5 days give a total of 2.
        govde.push_back(ozetSatiri(QString::number(ogrenciler.size()) + QStringLiteral(" öğrenci, toplam ")
                                   + mesem_modeli::mesemGunMetni(genelToplam) + QStringLiteral(" gün devamsızlık.")));
        govde.push_back(notSatiri(notGenel));
    }
    return sayfa(cerceve, QStringLiteral("MESEM genel devamsızlık raporu"),
                 QStringLiteral("MESEM ÖĞRENCİ DEVAMSIZLIK RAPORU"), alt, std::move(govde));
}

} // namespace mesem_pdf
