#include "cizelge_fiksturu.h"
#include "ders_motoru/src/duzenleme.h"
#include "raporlar/ders_programi_pdf.h"
#include "test_kaydi.h"
#include "yardimci_pdf.h"
#include "yardimci_rapor.h"

#include <QTest>

namespace {

using namespace ders_programi_pdf;

QString metni(const PdfSonucu &s, int sayfa = 0)
{
    return pdf_okuma::metin(s.bayt, sayfa).simplified();
}

// Two words on one line of the page.
bool ayniSatirda(const PdfSonucu &s, int sayfa, const QString &a, const QString &b)
{
    const QRectF ka = pdf_okuma::kelimeKutusu(s.bayt, sayfa, a);
    const QRectF kb = pdf_okuma::kelimeKutusu(s.bayt, sayfa, b);
    return !ka.isEmpty() && !kb.isEmpty() && std::abs(ka.center().y() - kb.center().y()) < 2;
}

// A school of `sayi` teachers with nothing placed.
ProgramBelgesi kalabalik(int sayi)
{
    ProgramBelgesi b = cizelgeOkulu();
    for (int i = 0; i < sayi; ++i) {
        const QString id = QStringLiteral("e%1").arg(i);
        b.okul.ogretmenler.koy(id, Ogretmen{.id = id, .ad = QStringLiteral("Öğretmen %1").arg(i), .kisa = QString()});
    }
    return b;
}

// A school of `subeSayisi` sections on 15 periods a day, each section with
// `dersSayisi` lessons of three periods filling its week in order; the
// first teacher's name is 80 characters long.
ProgramBelgesi kalabalikSubeler(int subeSayisi, int dersSayisi)
{
    ProgramBelgesi b;
    Okul &o = b.okul;
    o.gunler = {QStringLiteral("Pzt"), QStringLiteral("Sal"), QStringLiteral("Çar"), QStringLiteral("Per"),
                QStringLiteral("Cum")};
    QList<DersSaati> satirlar;
    for (qint64 s = 1; s <= 15; ++s)
        satirlar.append(DersSaati{s, 480 + (s - 1) * 45, 480 + (s - 1) * 45 + 40});
    o.zil.koy(QStringLiteral("okul"), ZilTakimi(QStringLiteral("okul"), QStringLiteral("Okul"), satirlar));
    o.dersler.koy(QStringLiteral("d1"), Ders{QStringLiteral("d1"), QStringLiteral("Ders"), QString()});
    for (int t = 0; t < dersSayisi; ++t) {
        const QString id = QStringLiteral("t%1").arg(t);
        const QString ad = t == 0 ? QStringLiteral("Ayşegül Nurcan Çağlayan Şükriye Gülizar Karaosmanoğlu Büyükçekmeceli Özdemiroğlu")
                                  : QStringLiteral("Öğretmen %1 Yılmaz").arg(t);
        o.ogretmenler.koy(id, Ogretmen{.id = id, .ad = ad});
    }
    for (int k = 0; k < subeSayisi; ++k) {
        const QString sube = QStringLiteral("s%1").arg(k);
        const QString grup = QStringLiteral("g%1").arg(k);
        o.subeler.koy(sube, Sube{.id = sube, .ad = QStringLiteral("%1-%2").arg(9 + k / 12).arg(QChar(u'A' + k % 12)),
                                 .zil = QStringLiteral("okul")});
        o.gruplar.koy(grup, Grup{grup, sube, QStringLiteral("Bütün Sınıf"), 0});
        for (int d = 0; d < dersSayisi; ++d) {
            const QString id = QStringLiteral("a%1_%2").arg(k).arg(d);
            o.atamalar.koy(id, Atama{.id = id, .ders = QStringLiteral("d1"),
                                     .ad = QStringLiteral("Mesleki Gelişim Atölyesi %1").arg(d),
                                     .ogretmenler = {QStringLiteral("t%1").arg(d)}, .gruplar = {grup},
                                     .kartlar = {1, 1, 1}});
            for (int c = 0; c < 3; ++c) {
                const int hucre = (d * 3 + c) % 75;
                b.yerlesimler.append(Yerlesim{id, hucre / 15, hucre % 15 + 1, 1, {}, false});
            }
        }
    }
    return b;
}

// Teachers of 80-character names, by their place in the school's order.
const QMap<int, QString> &uzunAdlar()
{
    static const QMap<int, QString> adlar{
        {20, QStringLiteral("Ayşegül Nurcan Çağlayan Şükriye Gülizar Karaosmanoğlu Büyükçekmeceli Özdemiroğlu")},
        {89, QStringLiteral("Zeynep Gülizar İpek Ertuğrul Kahramanmaraşlıoğlu Dağdelenler Üstündağoğlu Tuncay")}};
    return adlar;
}

// A school of real size: 90 teachers ("Öğretmen n", or a name of
// `uzunAdlar`), 36 sections of ten four-period lessons filling a week of
// five days of eight periods.
ProgramBelgesi gercekBoyOkul()
{
    ProgramBelgesi b = cizelgeOkulu();
    Okul &o = b.okul;
    o.ogretmenler.clear();
    o.subeler.clear();
    o.gruplar.clear();
    o.atamalar.clear();
    b.yerlesimler.clear();
    for (int t = 0; t < 90; ++t) {
        const QString id = QStringLiteral("t%1").arg(t);
        o.ogretmenler.koy(id, Ogretmen{.id = id, .ad = uzunAdlar().value(t, QStringLiteral("Öğretmen %1").arg(t))});
    }
    const QString ders = o.dersler.anahtar(0);
    for (int k = 0; k < 36; ++k) {
        const QString sube = QStringLiteral("s%1").arg(k);
        const QString grup = QStringLiteral("g%1").arg(k);
        o.subeler.koy(sube, Sube{.id = sube, .ad = QStringLiteral("%1-%2").arg(9 + k / 9).arg(QChar(u'A' + k % 9)),
                                 .zil = o.zil.anahtar(0)});
        o.gruplar.koy(grup, Grup{grup, sube, QStringLiteral("Bütün Sınıf"), 0});
        for (int d = 0; d < 10; ++d) {
            const QString id = QStringLiteral("a%1_%2").arg(k).arg(d);
            o.atamalar.koy(id, Atama{.id = id, .ders = ders, .ad = QStringLiteral("Ders %1").arg(d),
                                     .ogretmenler = {QStringLiteral("t%1").arg((k * 10 + d) % 90)}, .gruplar = {grup},
                                     .kartlar = {1, 1, 1, 1}});
            for (int c = 0; c < 4; ++c) {
                const int hucre = (d * 4 + c + k) % 40;
                b.yerlesimler.append(Yerlesim{id, hucre / 8, hucre % 8 + 1, 1, {}, false});
            }
        }
    }
    return b;
}

} // namespace

class TstDersProgramiPdf : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ogretmenCarsafi()
    {
        const ProgramBelgesi b = cizelgeOkulu();
        const PdfSonucu s = pdf_raporlari::olustur(
            [&b](const RaporBasligi &c) { return carsafPdf(c, b, QStringLiteral("Güz Dönemi"), true); },
            rapor_deneme::cerceve());
        QCOMPARE(s.sayfa, 1);
        QCOMPARE(pdf_okuma::sayfaBoyutu(s.bayt), QSizeF(1191, 842));
        QCOMPARE(pdf_okuma::bilgi(s.bayt, QStringLiteral("Title")), QStringLiteral("Öğretmen çarşafı"));
        QCOMPARE(pdf_okuma::bilgi(s.bayt, QStringLiteral("Creator")), QStringLiteral("Kavrola"));
        const QString m = metni(s);
        for (const char *t : {"KIRK İĞNE ANADOLU LİSESİ", "ÖĞRETMEN ÇARŞAF PROGRAMI", "Güz Dönemi", "PAZARTESİ",
                              "CUMA", "Ayşe Yılmaz", "İpek Şahin", "Sayfa 1 / 1", "NÖB", "9-A + 9 B"})
            QVERIFY2(m.contains(QString::fromUtf8(t)), t);
        // Five days of eight periods: one day's box is 8 cells of (1190.55 - 36 - 92) / 40.
        const QRectF pazartesi = pdf_okuma::kelimeKutusu(s.bayt, 1, QStringLiteral("PAZARTESİ"));
        const QRectF sali = pdf_okuma::kelimeKutusu(s.bayt, 1, QStringLiteral("SALI"));
        const double gun = 8 * (1190.55 - 36 - 92) / 40;
        QVERIFY2(std::abs(sali.center().x() - pazartesi.center().x() - gun) < 1,
                 qPrintable(QString::number(sali.center().x() - pazartesi.center().x())));
    }

    void subeCarsafindaAyniHucreBirlesir()
    {
        const ProgramBelgesi b = cizelgeOkulu();
        const PdfSonucu s = pdf_raporlari::olustur(
            [&b](const RaporBasligi &c) { return carsafPdf(c, b, QString(), false); }, rapor_deneme::cerceve());
        QCOMPARE(pdf_okuma::bilgi(s.bayt, QStringLiteral("Title")), QStringLiteral("Şube çarşafı"));
        const QString m = metni(s);
        QVERIFY(m.contains(QStringLiteral("ŞUBE ÇARŞAF PROGRAMI")));
        // Groups of 9 B meet at the same time: both lessons, joined by "/".
        QVERIFY2(m.contains(QStringLiteral("BED/ATL")), qPrintable(m));
        // The duty is no section's; the lesson kept outside the grid still shows.
        QVERIFY(!m.contains(QStringLiteral("NÖB")));
        QVERIFY(m.contains(QStringLiteral("ATL")));
    }

    void carsafSayfalariAkar()
    {
        const ProgramBelgesi b = kalabalik(150);
        const PdfSonucu s = pdf_raporlari::olustur(
            [&b](const RaporBasligi &c) { return carsafPdf(c, b, QString(), true); }, rapor_deneme::cerceve());
        QVERIFY(s.sayfa >= 3);
        const QString sayfa3 = metni(s, 3);
        QVERIFY2(sayfa3.contains(QStringLiteral("Sayfa 3 / %1").arg(s.sayfa)), qPrintable(sayfa3));
        // The heading stands on the first page only; the day line on every one.
        QVERIFY(!sayfa3.contains(QStringLiteral("ÇARŞAF PROGRAMI")));
        QVERIFY(sayfa3.contains(QStringLiteral("PERŞEMBE")));
        // Teachers without placements keep their line.
        QVERIFY(metni(s).contains(QStringLiteral("Öğretmen 149")));
    }

    void sekizinciGunBelgeninAdiyla()
    {
        ProgramBelgesi b = cizelgeOkulu();
        b.okul.gunler = {"a", "b", "c", "d", "e", "f", "g"};
        b.okul.gunler.append(QStringLiteral("Ekgün"));
        const PdfSonucu s = pdf_raporlari::olustur(
            [&b](const RaporBasligi &c) { return carsafPdf(c, b, QString(), false); }, rapor_deneme::cerceve());
        const QString m = metni(s);
        QVERIFY(m.contains(QStringLiteral("PAZAR")));
        QVERIFY(m.contains(QStringLiteral("Ekgün")));
    }

    void zilsizOkulBosSayfaVerir()
    {
        ProgramBelgesi b = cizelgeOkulu();
        b.okul.zil.clear();
        for (bool ogretmen : {true, false}) {
            const PdfSonucu s = pdf_raporlari::olustur(
                [&b, ogretmen](const RaporBasligi &c) { return carsafPdf(c, b, QString(), ogretmen); },
                rapor_deneme::cerceve());
            QCOMPARE(s.sayfa, 1);
            QVERIFY(metni(s).contains(QStringLiteral("Ayşe Yılmaz")) || metni(s).contains(QStringLiteral("9-A")));
        }
        b.okul.gunler.clear();
        const PdfSonucu gunsuz = pdf_raporlari::olustur(
            [&b](const RaporBasligi &c) { return carsafPdf(c, b, QString(), true); }, rapor_deneme::cerceve());
        QCOMPARE(gunsuz.sayfa, 1);
        const PdfSonucu sayfalar = pdf_raporlari::olustur(
            [&b](const RaporBasligi &c) { return ogretmenProgramlariPdf(c, b, QString()); }, rapor_deneme::cerceve());
        QCOMPARE(sayfalar.sayfa, 3);
    }

    void ogretmenSayfalari()
    {
        ProgramBelgesi b = cizelgeOkulu();
        // A teacher whose one assignment stays outside the grid, unplaced.
        b.okul.ogretmenler.koy("t4", Ogretmen{.id = "t4", .ad = "Boş Öğretmen", .kisa = ""});
        b.okul.atamalar.koy("a7", Atama{.id = "a7", .ders = "d5", .ad = "Atölye", .kisa = "ATL", .ogretmenler = {"t4"},
                                        .gruplar = {"g2"}, .kartlar = {2}, .derslikler = {}, .programDisi = true});
        RaporBasligi c = rapor_deneme::cerceve();
        c.mudurAdi = QStringLiteral("Ayşe Kara");
        c.bugun = QStringLiteral("yarın");
        const PdfSonucu s = pdf_raporlari::olustur(
            [&b](const RaporBasligi &c) { return ogretmenProgramlariPdf(c, b, QStringLiteral("Güz")); }, c);
        QCOMPARE(s.sayfa, 3);
        QCOMPARE(pdf_okuma::sayfaBoyutu(s.bayt), QSizeF(842, 595));
        QCOMPARE(pdf_okuma::bilgi(s.bayt, QStringLiteral("Title")), QStringLiteral("Öğretmen ders programları"));
        const QString ayse = metni(s, 1);
        for (const char *t : {"AYŞE YILMAZ HAFTALIK DERS PROGRAMI", "Güz", "Ders / görev", "Matematik", "9-A", "görev",
                              "TOPLAM (ders 5, görev 1) 6", "TEBLİĞ EDEN", "TEBELLÜĞ EDEN", "Öğretmen · yarın",
                              "UYGUNDUR", "Ayşe Kara", "Okul Müdürü", "1. ders", "08:30-09:10", "PAZARTESİ"})
            QVERIFY2(ayse.contains(QString::fromUtf8(t)), t);
        // No deputy for the timetable: the dotted line.
        QVERIFY(ayse.contains(pdf_raporlari::noktalar));
        // Mehmet Öztürk: the placement of the lesson kept outside the grid
        // is in his week, its hours are not in his summary.
        const QString mehmet = metni(s, 2);
        QVERIFY(mehmet.contains(QStringLiteral("TOPLAM (ders 5, görev 0) 5")));
        QVERIFY2(mehmet.contains(QStringLiteral("Atölye 08:30-09:10 9 B · Atölye 1")), qPrintable(mehmet));
        QVERIFY(!metni(s).contains(QStringLiteral("BOŞ ÖĞRETMEN")));
    }

    void subeSayfalari()
    {
        ProgramBelgesi b = cizelgeOkulu();
        // A section without assignments or placements gets no page.
        b.okul.subeler.koy("s3", Sube{.id = "s3", .ad = "10-C", .zil = "okul"});
        RaporBasligi c = rapor_deneme::cerceve();
        c.yardimcilar.insert(QStringLiteral("ders_programi"), QStringLiteral("Kemal Aydın"));
        c.mudurUnvani.clear();
        const PdfSonucu s = pdf_raporlari::olustur(
            [&b](const RaporBasligi &c) { return subeProgramlariPdf(c, b, QStringLiteral("Güz")); }, c);
        QCOMPARE(s.sayfa, 2);
        QCOMPARE(pdf_okuma::bilgi(s.bayt, QStringLiteral("Title")), QStringLiteral("Şube ders programları"));
        const QString dokuzA = metni(s, 1);
        for (const char *t : {"9-A ŞUBESİ HAFTALIK DERS PROGRAMI", "Matematik", "Ayşe Yılmaz", "DÜZENLEYEN",
                              "Kemal Aydın", "Müdür Yardımcısı", "Okul Müdürü", "07.03.2025", "TOPLAM"})
            QVERIFY2(dokuzA.contains(QString::fromUtf8(t)), qPrintable(QString::fromUtf8(t) + QLatin1Char('|') + dokuzA));
        QVERIFY(ayniSatirda(s, 1, QStringLiteral("TOPLAM"), QStringLiteral("8")));
        // The home room is not named on its own section's page.
        QVERIFY(!dokuzA.contains(QStringLiteral("Derslik 101")));
        const QString dokuzB = metni(s, 2);
        QVERIFY(dokuzB.contains(QStringLiteral("9 B ŞUBESİ")));
        QVERIFY(dokuzB.contains(QStringLiteral("Beden Eğitimi (Grup 1)")));
        QVERIFY(dokuzB.contains(QStringLiteral("İpek Şahin · Spor Salonu")));
        // The lesson outside the grid: in the week, not in the total (3 + 2 + 2).
        QVERIFY(ayniSatirda(s, 2, QStringLiteral("TOPLAM"), QStringLiteral("7")));
        QVERIFY(dokuzB.contains(QStringLiteral("Atölye")));
    }

    // A lesson's and a teacher's name of 80 letters are made smaller in
    // the week's cells, never cut: each placed period shows the name whole.
    void uzunAdlarHucredeKesilmez()
    {
        ProgramBelgesi b = cizelgeOkulu();
        b.okul.atamalar.bul("a1")->ad =
            QStringLiteral("Mesleki Gelişim Atölyesi ve Uygulamalı Bilişim Teknolojileri Temelleri Sonuncuoğlu");
        b.okul.ogretmenler.bul("t1")->ad =
            QStringLiteral("Ayşegül Nurcan Çağlayan Şükriye Gülizar Karaosmanoğlu Büyükçekmeceli Özdemiroğlu");
        qsizetype saatler = 0;
        for (const Yerlesim &y : b.yerlesimler)
            if (y.atama == QLatin1String("a1"))
                saatler += y.saatler().size();
        QVERIFY(saatler >= 2);
        const PdfSonucu s = pdf_raporlari::olustur(
            [&b](const RaporBasligi &c) { return subeProgramlariPdf(c, b, QStringLiteral("Güz")); },
            rapor_deneme::cerceve());
        const QString dokuzA = metni(s, 1);
        // Every cell and the summary's row.
        QCOMPARE(dokuzA.count(QStringLiteral("Sonuncuoğlu")), saatler + 1);
        QCOMPARE(dokuzA.count(QStringLiteral("Özdemiroğlu")), saatler + 1);
    }

    // On the teachers' sheet of a school of real size an 80-character name
    // is made smaller down to its floor and then takes more lines: its line
    // of the sheet grows, so the whole name stays clear of the next line and
    // of the page's foot. Lines of short names keep the sheet's row height.
    // With the preview's larger text and taller rows, where the name's
    // floor is large enough to need five lines.
    void uzunAdSatiriBuyutur()
    {
        const double satir = 6;
        const ProgramBelgesi b = gercekBoyOkul();
        RaporBasligi c = rapor_deneme::cerceve();
        c.duzen = PdfDuzeni(std::nullopt, std::nullopt, 1.4, satir);
        const PdfSonucu s = pdf_raporlari::olustur(
            [&b](const RaporBasligi &c) { return carsafPdf(c, b, QStringLiteral("Güz"), true); }, c);
        const double h = satir + 22;
        // A3 landscape less the bottom margin.
        const double taban = 841.89 - 18;
        const QStringList sayfalar = pdf_okuma::metin(s.bayt).split(QLatin1Char('\f'));
        // The top of the line of a short name ("Öğretmen n"), centred on it.
        auto satirUstu = [&](int sayfa, int sira) -> std::optional<double> {
            const QRectF k = pdf_okuma::kelimeKutusu(s.bayt, sayfa, QString::number(sira));
            return k.isEmpty() ? std::nullopt : std::optional(k.center().y() - h / 2);
        };
        for (auto it = uzunAdlar().cbegin(); it != uzunAdlar().cend(); ++it) {
            const QStringList kelimeler = it.value().split(QLatin1Char(' '));
            int sayfa = 0;
            for (int i = 0; i < sayfalar.size() && !sayfa; ++i)
                if (sayfalar[i].contains(kelimeler.last()))
                    sayfa = i + 1;
            QVERIFY2(sayfa, qPrintable(it.value()));
            for (const QString &k : kelimeler)
                QVERIFY2(sayfalar[sayfa - 1].contains(k), qPrintable(k));
            const double alt = pdf_okuma::kelimeKutusu(s.bayt, sayfa, kelimeler.last()).bottom();
            const double sinir = satirUstu(sayfa, it.key() + 1).value_or(taban);
            QVERIFY2(alt <= sinir + 0.5, qPrintable(QStringLiteral("%1: %2 > %3").arg(kelimeler.last()).arg(alt).arg(sinir)));
        }
        const std::optional<double> on = satirUstu(1, 10), onBir = satirUstu(1, 11);
        QVERIFY(on && onBir);
        QVERIFY2(std::abs(*onBir - *on - h) < 0.5, qPrintable(QString::number(*onBir - *on)));
    }

    void imzalarSayfadaKalir_data()
    {
        QTest::addColumn<int>("subeSayisi");
        QTest::addColumn<int>("dersSayisi");
        QTest::addColumn<bool>("dikey");
        QTest::newRow("çok ders, 15 saat") << 1 << 60 << false;
        QTest::newRow("dikey sayfa") << 1 << 40 << true;
        QTest::newRow("47 şube") << 47 << 25 << false;
    }

    // However many lessons a section has and however long a teacher's name,
    // its page holds the whole summary with its total and both signatures,
    // the principal's date above the bottom margin.
    void imzalarSayfadaKalir()
    {
        QFETCH(int, subeSayisi);
        QFETCH(int, dersSayisi);
        QFETCH(bool, dikey);
        const ProgramBelgesi b = kalabalikSubeler(subeSayisi, dersSayisi);
        RaporBasligi c = rapor_deneme::cerceve();
        if (dikey)
            c.duzen = PdfDuzeni(false, 10.0, 1.4, 6);
        const PdfSonucu s = pdf_raporlari::olustur(
            [&b](const RaporBasligi &c) { return subeProgramlariPdf(c, b, QStringLiteral("Güz")); }, c);
        QCOMPARE(s.sayfa, subeSayisi);
        // Text outside the page is not extracted: every page's text, read at
        // once (pages end with a form feed), holds the total and the signatures.
        const QStringList sayfalar = pdf_okuma::metin(s.bayt).split(QLatin1Char('\f'));
        for (int sayfa = 1; sayfa <= s.sayfa; ++sayfa) {
            const QString metin = sayfalar.value(sayfa - 1).simplified();
            for (const QString &t : {QStringLiteral("TOPLAM"), QStringLiteral("DÜZENLEYEN"), QStringLiteral("UYGUNDUR"),
                                     QStringLiteral("Müdür Yardımcısı"), QStringLiteral("07.03.2025")})
                QVERIFY2(metin.contains(t), qPrintable(QStringLiteral("%1. sayfa: %2").arg(sayfa).arg(t)));
        }
        // The sections' pages are alike: the first and the last show the
        // total on its row and the date above the bottom margin (both layouts
        // keep at least 20 points).
        const double taban = pdf_okuma::sayfaBoyutu(s.bayt).height() - 20;
        for (int sayfa : {1, s.sayfa}) {
            QVERIFY(ayniSatirda(s, sayfa, QStringLiteral("TOPLAM"), QString::number(3 * dersSayisi)));
            const QRectF tarihKutusu = pdf_okuma::kelimeKutusu(s.bayt, sayfa, QStringLiteral("07.03.2025"));
            QVERIFY2(!tarihKutusu.isEmpty() && tarihKutusu.bottom() <= taban,
                     qPrintable(QStringLiteral("%1. sayfa: %2").arg(sayfa).arg(tarihKutusu.bottom())));
        }
        QVERIFY(metni(s, 1).contains(QStringLiteral("Karaosmanoğlu")));
    }

    void bosOkulTekSayfa()
    {
        const ProgramBelgesi b = duzenleme::bosProgram({{1, 510, 550}});
        const PdfSonucu sube = pdf_raporlari::olustur(
            [&b](const RaporBasligi &c) { return subeProgramlariPdf(c, b, QString()); }, rapor_deneme::cerceve());
        QCOMPARE(sube.sayfa, 1);
        QVERIFY(metni(sube).contains(QStringLiteral("Yazdırılacak şube programı yok.")));
        const PdfSonucu ogretmen = pdf_raporlari::olustur(
            [&b](const RaporBasligi &c) { return ogretmenProgramlariPdf(c, b, QString()); }, rapor_deneme::cerceve());
        QCOMPARE(ogretmen.sayfa, 1);
    }

    void duzenDegisikligi()
    {
        const ProgramBelgesi b = cizelgeOkulu();
        RaporBasligi c = rapor_deneme::cerceve(true);
        c.duzen = PdfDuzeni(false, 10.0, 1.4, 6);
        const PdfSonucu s = pdf_raporlari::olustur(
            [&b](const RaporBasligi &c) { return subeProgramlariPdf(c, b, QString()); }, c);
        QCOMPARE(pdf_okuma::sayfaBoyutu(s.bayt), QSizeF(595, 842));
        QVERIFY(metni(s, 1).contains(QStringLiteral("Matematik")));
    }

    void yardimcilar()
    {
        const Okul o = cizelgeOkulu().okul;
        QCOMPARE(subeler(o, *o.atamalar.bul("a2")), QStringLiteral("9-A + 9 B"));
        Yerlesim y{QStringLiteral("a2"), 0, 1, 1, {"r1", "r3", "yok"}, false};
        QCOMPARE(derslik(o, *o.atamalar.bul("a2"), y), QStringLiteral("Spor Salonu, "));
        RaporBasligi c;
        c.bugun = QStringLiteral("2025-03-07");
        QCOMPARE(tarih(c), QStringLiteral("07.03.2025"));
        c.bugun = QStringLiteral("yarın");
        QCOMPARE(tarih(c), QStringLiteral("yarın"));
    }
};

KAVROLA_TEST(TstDersProgramiPdf)
#include "tst_ders_programi_pdf.moc"
