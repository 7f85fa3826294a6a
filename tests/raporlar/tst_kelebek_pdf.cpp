/*
 * Feeds small exam sessions to the five kelebek_pdf builders and reads page counts, text, word
 * boxes and document info back from the finished PDF. Sessions are put together as JSON by
 * salonJson and sinav, go through olustur or salonlar with a report frame, and the resulting bytes
 * are searched with yazi or the pdf_okuma functions. The frame's layout object carries
 * orientation, margin and text scale, so the layout cases change it between two prints of one
 * session. The time text, the envelope table size and the conditional page break are also tried
 * directly.
 */
#include "raporlar/kelebek_pdf.h"
#include "test_kaydi.h"
#include "yardimci_pdf.h"
#include "yardimci_rapor.h"

#include <QTest>

namespace {

using Kurucu = std::function<pdf::PdfBelgesi(const RaporBasligi &, const KelebekSinav &)>;

// One room object; `yerler` holds (seat, student, class, number, lesson, unit).
struct Yer
{
    // The tests fill this struct by position, as in {1, "a", "9-A", "1", "", "", true}, so
    // reordering the fields would silently swap strings such as class and number. Fields left off
    // the end keep the defaults below.
    int koltuk;
    std::string ogrenci;
    std::string sinif = "9-A";
    std::string numara = "1";
    std::string ders{};
    std::string birim{};
    bool tek = false;
};

// Turns the seats into the JSON of one room. A student's first name is "Ad" plus the id and the
// surname is fixed, so student "a" is looked for as "Ada Soyad" in the printed text. The room
// holds sutun × sira × kisi seats, for example 3 × 5 × 2 = 30, but nothing here checks that the
// seat numbers fit.
Json salonJson(const std::string &id, const std::string &ad, int sutun, int sira, int kisi, const std::vector<Yer> &yerler,
               std::vector<int> kapali = {}, Json gozetmenler = Json::array())
{
    Json y = Json::array();
    for (const Yer &e : yerler)
        y.push_back(Json{{"koltuk", e.koltuk}, {"ogrenci_id", e.ogrenci}, {"numara", e.numara}, {"ad", "Ad" + e.ogrenci},
                         {"soyad", "Soyad"}, {"sinif", e.sinif}, {"ders", e.ders}, {"birim", e.birim}, {"tek", e.tek}});
    return Json{{"id", id}, {"ad", ad},      {"sutun", sutun},       {"sira", sira},
                {"kisi", kisi}, {"kapali", kapali}, {"gozetmenler", gozetmenler}, {"yerler", y}};
}

// All sessions share one name, lesson hour and pair of times, so the expected time line is the
// same wherever the date is. Sections are optional, because several lists can be built from the
// rooms alone.
KelebekSinav sinav(Json salonlar, Json subeler = Json::array(), const std::string &tarih = "2025-01-14")
{
    return KelebekSinav::json(Json{{"oturum",
                                    {{"id", "o1"},
                                     {"ad", "Fizik Sınavı"},
                                     {"tarih", tarih},
                                     {"ders_saati", 3},
                                     {"baslangic", "10:40"},
                                     {"bitis", "11:20"}}},
                                   {"subeler", subeler},
                                   {"salonlar", salonlar}});
}

// Adapts a two-argument builder to pdf_raporlari::olustur, which calls it with a frame only. The
// builder gets the frame handed to the lambda, not `c` directly.
PdfSonucu olustur(const Kurucu &k, const KelebekSinav &s, const RaporBasligi &c = rapor_deneme::cerceve())
{
    return pdf_raporlari::olustur([&](const RaporBasligi &f) { return k(f, s); }, c);
}

// Without an id the rooms that have students are printed; with an id just that room is, even when
// it is empty. The lambda is needed because kelebekSalonPdf takes a third argument, and a default
// argument does not make it fit the two-argument Kurucu.
PdfSonucu salonlar(const KelebekSinav &s, const RaporBasligi &c = rapor_deneme::cerceve(),
                   std::optional<QString> id = std::nullopt)
{
    return olustur([id](const RaporBasligi &f, const KelebekSinav &x) { return kelebek_pdf::kelebekSalonPdf(f, x, id); },
                   s, c);
}

// Line breaks and runs of spaces are folded into single spaces, so an expected string may run
// across neighbouring cells, such as "2 103 Adc Soyad 9-B Fizik". Callers that name a page count
// from 1.
QString yazi(const PdfSonucu &s, int sayfa = 0)
{
    return pdf_okuma::metin(s.bayt, sayfa).simplified();
}

// Makes n kinds of paper: the class stays 9-A and the lesson runs from Ders0 to Ders(n-1), so no
// two entries fall together.
Json turluSubeler(int n)
{
    Json l = Json::array();
    for (int i = 0; i < n; ++i)
        l.push_back(Json{{"sinif", "9-A"}, {"ders", "Ders" + std::to_string(i)}});
    return l;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data is not a test itself: it fills
// the table for the slot of the same name, which then runs once per row and reads its values with
// QFETCH.
class TstKelebekPdf : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void zamanMetni_data()
    {
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("metin");
        QTest::newRow("gün") << "2025-01-14" << "14 Ocak 2025 Salı · 3. ders · 10:40 – 11:20";
        // A late hour in UTC is still the day written, never the one before.
        QTest::newRow("saatli") << "2025-03-01T00:30:00+03:00" << "1 Mart 2025 Cumartesi · 3. ders · 10:40 – 11:20";
    }
    void zamanMetni()
    {
        QFETCH(QString, tarih);
        QFETCH(QString, metin);
        QCOMPARE(kelebek_pdf::kelebekZamanMetni(sinav(Json::array(), Json::array(), tarih.toStdString())), metin);
    }

    void bozukTarihBelgeyiDurdurur()
    {
        // The day-first form is not accepted as a date. The room has a student, so no builder can
        // finish early for want of content, and the builders are called directly so that the
        // exception reaches the macro.
        const KelebekSinav s = sinav(Json::array({salonJson("s1", "A", 3, 5, 2, {{1, "a"}})}), Json::array(), "14.01.2025");
        const RaporBasligi c = rapor_deneme::cerceve();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, kelebek_pdf::kelebekSalonPdf(c, s));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, kelebek_pdf::kelebekSubePdf(c, s));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, kelebek_pdf::kelebekYoklamaPdf(c, s));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, kelebek_pdf::kelebekGozetmenPdf(c, s));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, kelebek_pdf::kelebekZarfPdf(c, s));
    }

    void salonYonu_data()
    {
        QTest::addColumn<int>("sutun");
        QTest::addColumn<int>("kisi");
        QTest::addColumn<int>("yatay"); // -1 none, 0 false, 1 true
        QTest::addColumn<bool>("genis");
        // With no orientation asked for, the seats across the room decide it, columns times
        // students per desk: 4 × 2 = 8 turns the page to landscape, 7 × 1 = 7 leaves it upright.
        // The last two rows show that an explicit choice wins over this count.
        QTest::newRow("8 koltuk") << 4 << 2 << -1 << true;
        QTest::newRow("7 koltuk") << 7 << 1 << -1 << false;
        QTest::newRow("geniş, dikey istendi") << 4 << 2 << 0 << false;
        QTest::newRow("dar, yatay istendi") << 3 << 2 << 1 << true;
    }
    void salonYonu()
    {
        QFETCH(int, sutun);
        QFETCH(int, kisi);
        QFETCH(int, yatay);
        QFETCH(bool, genis);
        const KelebekSinav s = sinav(Json::array({salonJson("s1", "Lab", sutun, 2, kisi,
                                                           {{1, "a"}, {2, "b"}, {3, "c"}})}));
        RaporBasligi c = rapor_deneme::cerceve();
        // A missing value leaves the orientation to the builder, which is not the same as false,
        // which asks for an upright page.
        c.duzen = PdfDuzeni(yatay < 0 ? std::nullopt : std::optional<bool>(yatay == 1), std::nullopt);
        const PdfSonucu p = salonlar(s, c);
        QCOMPARE(p.sayfa, 1);
        QCOMPARE(p.bicim.yatayMi(), genis);
        const QString m = yazi(p);
        // On a landscape page the student list's header is printed twice, on an upright page once.
        QCOMPARE(m.count(QStringLiteral("Sıra No")), genis ? 2 : 1);
    }

    void salonListesiMetni()
    {
        // The seats are given in the order 1, 4, 2, and the classes 9-A and 9-B share a lesson.
        // The paper summary counts by grade, lesson and unit, so these two make "9. sınıf Fizik 2"
        // while the student with a unit is counted apart.
        const KelebekSinav s = sinav(
            Json::array({salonJson("s1", "Salon 1", 3, 2, 2,
                                   {{1, "a", "9-A", "101", "Fizik"}, {4, "b", "10-A", "102", "Kimya", "Meslek"},
                                    {2, "c", "9-B", "103", "Fizik"}},
                                   {2}, Json::array({{{"id", "t"}, {"ad_soyad", "Ali Kaya"}}})),
                         salonJson("s2", "Boş", 3, 2, 2, {})}),
            Json::array({{{"sinif", "9-A"}, {"ders", "Fizik"}}}));
        const PdfSonucu p = salonlar(s);
        QCOMPARE(p.sayfa, 1);
        const QString m = yazi(p);
        for (const char *t : {"KIRK İĞNE ANADOLU LİSESİ", "Fizik Sınavı", "14 Ocak 2025 Salı · 3. ders · 10:40 – 11:20",
                              "Salon: Salon 1", "Öğrenci: 3", "Gözetmen: Ali Kaya",
                              "Kâğıt: 9. sınıf Fizik 2 · 10. sınıf Kimya (Meslek) 1", "TAHTA", "kullanılmıyor",
                              "Sıra No Numara Adı Soyadı Sınıfı Ders", "10-A (Meslek)", "Sayfa 1 / 1"})
            QVERIFY2(m.contains(QString::fromUtf8(t)), qPrintable(QString::fromUtf8(t) + QStringLiteral(" | ") + m));
        // A room without a gender gets no such label, and a room without students is left out when
        // no id is given.
        QVERIFY(!m.contains(QStringLiteral("Cinsiyet")));
        QVERIFY(!m.contains(QStringLiteral("Boş")));
        // Seat 2 is closed and shows so in the sketch; the table still lists
        // its student.
        QVERIFY(m.contains(QStringLiteral("2 103 Adc Soyad 9-B Fizik")));
        QCOMPARE(pdf_okuma::bilgi(p.bayt, QStringLiteral("Title")), QStringLiteral("Salon listeleri"));
        QCOMPARE(pdf_okuma::bilgi(p.bayt, QStringLiteral("Creator")), QStringLiteral("Kavrola"));
    }

    void salonCinsiyeti_data()
    {
        QTest::addColumn<QString>("cinsiyet");
        QTest::addColumn<QString>("metin");
        // "K" gives Kız, and the unknown value "x" falls to Erkek just as "E" does.
        QTest::newRow("kız") << "K" << "Cinsiyet: Kız";
        QTest::newRow("erkek") << "E" << "Cinsiyet: Erkek";
        QTest::newRow("başka") << "x" << "Cinsiyet: Erkek";
    }
    void salonCinsiyeti()
    {
        QFETCH(QString, cinsiyet);
        QFETCH(QString, metin);
        Json salon = salonJson("s1", "A", 3, 2, 2, {{1, "a"}});
        salon["cinsiyet"] = cinsiyet.toStdString();
        QVERIFY(yazi(salonlar(sinav(Json::array({salon})))).contains(metin));
    }

    void tekSalon()
    {
        // Asking for the empty room by id prints it with its list header but without the paper
        // summary, as there are no papers to count.
        const KelebekSinav s = sinav(Json::array({salonJson("s1", "Dolu", 3, 2, 2, {{1, "a"}}),
                                                  salonJson("s2", "Boş", 3, 2, 2, {})}));
        const PdfSonucu p = salonlar(s, rapor_deneme::cerceve(), QStringLiteral("s2"));
        QCOMPARE(p.sayfa, 1);
        const QString m = yazi(p);
        QVERIFY(m.contains(QStringLiteral("Salon: Boş")));
        QVERIFY(!m.contains(QStringLiteral("Kâğıt")));
        QVERIFY(m.contains(QStringLiteral("Sıra No Numara Adı Soyadı Sınıfı")));
        // An id that matches no room gives a result of zero pages rather than an error, and so
        // does a session whose rooms are all empty.
        QCOMPARE(salonlar(s, rapor_deneme::cerceve(), QStringLiteral("yok")).sayfa, 0);
        QCOMPARE(salonlar(sinav(Json::array({salonJson("s2", "Boş", 3, 2, 2, {})}))).sayfa, 0);
    }

    void kenarVeYazi()
    {
        const KelebekSinav s = sinav(Json::array({salonJson("s1", "A", 3, 2, 2, {{1, "a"}})}));
        RaporBasligi c = rapor_deneme::cerceve();
        // The info strip's first label stands 8 pt inside the margin.
        QVERIFY(qAbs(pdf_okuma::kelimeKutusu(salonlar(s, c).bayt, 1, QStringLiteral("Salon:")).left() - 32) < 1);
        // The margin is given in millimetres: 10 mm is 10 × 72 / 25.4 = 28.35 pt, and the 8 pt
        // inset of the strip brings the label to 36.35.
        c.duzen = PdfDuzeni(std::nullopt, 10.0);
        const PdfSonucu p = salonlar(s, c);
        QVERIFY(qAbs(pdf_okuma::kelimeKutusu(p.bayt, 1, QStringLiteral("Salon:")).left() - 36.35) < 1);
        const double kucuk = pdf_okuma::kelimeKutusu(p.bayt, 1, QStringLiteral("Ada")).height();
        // The margin stays at 10 mm so that the text scale is the sole difference between the two
        // prints. The check asks for growth above 1.3 although the scale is 1.5, which leaves room
        // for rounding in the measured boxes.
        c.duzen = PdfDuzeni(std::nullopt, 10.0, 1.5);
        const PdfSonucu buyukSonuc = salonlar(s, c);
        const double buyuk = pdf_okuma::kelimeKutusu(buyukSonuc.bayt, 1, QStringLiteral("Ada")).height();
        QVERIFY2(buyuk > kucuk * 1.3, qPrintable(QStringLiteral("%1 / %2").arg(buyuk).arg(kucuk)));
        // Header cells and the strip keep their sizes.
        QCOMPARE(pdf_okuma::kelimeKutusu(buyukSonuc.bayt, 1, QStringLiteral("Numara")).height(),
                 pdf_okuma::kelimeKutusu(p.bayt, 1, QStringLiteral("Numara")).height());
    }

    void kroki_data()
    {
        QTest::addColumn<int>("sutun");
        QTest::addColumn<int>("sira");
        QTest::addColumn<int>("kisi");
        QTest::addColumn<QString>("beklenen");
        // A plan of 60 × 60 desks is replaced by a sentence giving its sizes. Zero columns or
        // negative rows must not break the page either: the board is still printed. The small 2 ×
        // 2 plan with single desks shows its seats numbered 1 to 4.
        QTest::newRow("çok büyük") << 60 << 60 << 2 << "Salon planı çizilemeyecek kadar büyük (60 sütun, 60 sıra, masada 2 öğrenci).";
        QTest::newRow("sıfır") << 0 << 5 << 2 << "TAHTA";
        QTest::newRow("eksi") << 3 << -5 << 2 << "TAHTA";
        QTest::newRow("tek kişilik") << 2 << 2 << 1 << "1 2 3 4";
    }
    void kroki()
    {
        QFETCH(int, sutun);
        QFETCH(int, sira);
        QFETCH(int, kisi);
        QFETCH(QString, beklenen);
        // The room has no students, so it has to be asked for by id below; otherwise it would be
        // skipped and no sketch drawn.
        const KelebekSinav s = sinav(Json::array({salonJson("s1", "A", sutun, sira, kisi, {})}));
        QVERIFY(yazi(salonlar(s, rapor_deneme::cerceve(), QStringLiteral("s1"))).contains(beklenen));
    }

    // A full room of 30 with one 80-character name, as the door list of a
    // school of real size prints it: the room stays on its one page, the
    // name on the sketch is one line made smaller to fit its seat, and the
    // list prints it whole at the list's size.
    void uzunAdlaSalonTekSayfa_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("soyad");
        QTest::addColumn<int>("turSayisi");
        QTest::addColumn<QString>("gozetmen");
        QTest::newRow("küçük harf, bir ders") << "Abdülkerim Necmettin Ömerhan Çiçekçioğlu Gökçeadalıgil Şenyüztüoğlu Ağaoğlu"
                                              << "Tunç" << 1 << "Ayşe Yılmaz";
        QTest::newRow("büyük harf, üç ders, uzun gözetmen adı")
            << "MUHAMMET ENSAR ABDURRAHMAN SÜLEYMANŞAH" << "KAHRAMANMARAŞLIOĞLU GÜMÜŞHANELİLER ÖZTÜRK" << 3
            << "Abdülkerim Necmettin Ömerhan Çiçekçioğlu Gökçeadalıgil Şenyüzlüoğlu Ağaoğlu Tunç";
    }

    void uzunAdlaSalonTekSayfa()
    {
        QFETCH(QString, ad);
        QFETCH(QString, soyad);
        QFETCH(int, turSayisi);
        QFETCH(QString, gozetmen);
        // These two lists are read with the same index, so an entry in one belongs to the entry at
        // the same place in the other. turSayisi must not exceed their length of three.
        const std::vector<std::string> dersler{"Matematik", "Fizik", "Biyoloji"};
        const std::vector<std::string> siniflar{"9-A", "10-A", "12-A"};
        Json subeler = Json::array();
        for (int t = 0; t < turSayisi; ++t)
            subeler.push_back({{"sinif", siniflar[size_t(t)]}, {"ders", dersler[size_t(t)]}});
        std::vector<Yer> yerler;
        for (int i = 1; i <= 30; ++i) {
            // With three kinds the seats take turns: seat 1 gets index 1, seat 2 index 2, seat 3
            // index 0, which makes ten students of each. With one kind the index is always 0.
            const size_t t = size_t(i % turSayisi);
            yerler.push_back({i, "o" + std::to_string(i), siniflar[t], std::to_string(1100 + i), dersler[t]});
        }
        Json salon = salonJson("s1", "Salon 10", 3, 5, 2, yerler, {},
                               Json::array({{{"id", "k1"}, {"ad_soyad", gozetmen.toStdString()}}}));
        // Index 27 is seat 28, because the seats were added from 1 upwards. The helper builds
        // names from the id, so the long name is written into the JSON afterwards.
        salon["yerler"][27]["ad"] = ad.toStdString();
        salon["yerler"][27]["soyad"] = soyad.toStdString();
        const PdfSonucu p = salonlar(sinav(Json::array({salon}), subeler));
        QCOMPARE(p.sayfa, 1);
        // The first word of the name and the last word of the surname mark the two ends of the
        // printed name. Neither may occur in the invigilator's name of the same row, or the counts
        // of two below would be wrong.
        const QString ilk = ad.section(QLatin1Char(' '), 0, 0);
        const QString son = soyad.section(QLatin1Char(' '), -1);
        const QList<QRectF> ilkler = pdf_okuma::kelimeKutulari(p.bayt, 1, ilk);
        const QList<QRectF> sonlar = pdf_okuma::kelimeKutulari(p.bayt, 1, son);
        // One hit belongs to the sketch and one to the list, so both places must print the name
        // with its first and last words whole.
        QCOMPARE(ilkler.size(), 2);
        QCOMPARE(sonlar.size(), 2);
        // The sketch comes first: its name is one line inside its seat.
        QVERIFY(qAbs(ilkler[0].top() - sonlar[0].top()) < 0.5);
        // From the start of the first word to the end of the last the name may take less than 90
        // pt in the sketch. The list entry, in contrast, must stay taller than 6 pt, which shows
        // that the shrinking is confined to the sketch.
        QVERIFY2(sonlar[0].right() - ilkler[0].left() < 90,
                 qPrintable(QString::number(sonlar[0].right() - ilkler[0].left())));
        QVERIFY2(ilkler[1].height() > 6, qPrintable(QString::number(ilkler[1].height())));
        QVERIFY(yazi(p).contains(ad + QLatin1Char(' ') + soyad));
    }

    void uzunAdlaSalonlarTekSayfa()
    {
        // Every room of a session with the long name in several seats.
        Json odalar = Json::array();
        for (int r = 1; r <= 3; ++r) {
            std::vector<Yer> yerler;
            // Student ids run from o101 to o130 in the first room and o301 to o330 in the third,
            // so no id is used in two rooms.
            for (int i = 1; i <= 30; ++i)
                yerler.push_back({i, "o" + std::to_string(r * 100 + i)});
            Json salon = salonJson("s" + std::to_string(r), "Salon " + std::to_string(r), 3, 5, 2, yerler);
            // These indexes are seats 1, 8, 16 and 30, so the long names are spread from the first
            // seat to the last. Three pages for three rooms means that none of them spilled over.
            for (int i : {0, 7, 15, 29})
                salon["yerler"][size_t(i)]["ad"] = std::string("Abdülkerim Necmettin Ömerhan Çiçekçioğlu Gökçeadalıgil");
            odalar.push_back(salon);
        }
        QCOMPARE(salonlar(sinav(odalar)).sayfa, 3);
    }

    void bosKalacakKoltuk()
    {
        // One desk for two holds a single student whose `tek` flag is set, and the free seat next
        // to that student must be labelled "boş kalacak".
        const KelebekSinav s = sinav(Json::array({salonJson("s1", "A", 1, 1, 2, {{1, "a", "9-A", "1", "", "", true}})}));
        QVERIFY(yazi(salonlar(s)).contains(QStringLiteral("boş kalacak")));
    }

    void subeListeleri()
    {
        // The student with the unit belongs to the section 9-A (Meslek), not to plain 9-A, which
        // therefore counts three. Section 10-A has no students and gets no page, so three sections
        // give two pages.
        const KelebekSinav s = sinav(
            Json::array({salonJson("s1", "Salon 1", 3, 2, 2,
                                   {{1, "a", "9-A", "12"}, {2, "b", "9-A", "7"}, {3, "c", "9-A", "A3"},
                                    {4, "d", "9-A", "5", "", "Meslek"}})}),
            Json::array({{{"sinif", "9-A"}, {"ders", "Fizik"}}, {{"sinif", "9-A"}, {"birim", "Meslek"}},
                         {{"sinif", "10-A"}}}));
        const PdfSonucu p = olustur(kelebek_pdf::kelebekSubePdf, s);
        QCOMPARE(p.sayfa, 2);
        const QString bir = yazi(p, 1);
        for (const char *t : {"Şube: 9-A", "Ders: Fizik", "Öğrenci: 3"})
            QVERIFY2(bir.contains(QString::fromUtf8(t)), t);
        // Numbers are ordered by value, with the non-numeric "A3" ahead of them. Sorting them as
        // plain text would put "12" before "7".
        QVERIFY(bir.indexOf(QStringLiteral("A3 Adc")) < bir.indexOf(QStringLiteral("7 Adb")));
        QVERIFY(bir.indexOf(QStringLiteral("7 Adb")) < bir.indexOf(QStringLiteral("12 Ada")));
        QVERIFY(bir.contains(QStringLiteral("Adı Soyadı Sınav Salonu Sıra No")));
        QVERIFY(yazi(p, 2).contains(QStringLiteral("Şube: 9-A (Meslek)")));
        QVERIFY(!yazi(p, 2).contains(QStringLiteral("Ders:")));
        QCOMPARE(pdf_okuma::bilgi(p.bayt, QStringLiteral("Title")), QStringLiteral("Şube listeleri"));
        QCOMPARE(olustur(kelebek_pdf::kelebekSubePdf, sinav(Json::array(), Json::array({{{"sinif", "9-A"}}}))).sayfa, 0);
    }

    void yoklamaListeleri_data()
    {
        QTest::addColumn<bool>("dersli");
        QTest::addColumn<QString>("basliklar");
        QTest::newRow("dersli") << true << "Sıra Numara Adı Soyadı Sınıfı Ders İmza Girmedi";
        QTest::newRow("derssiz") << false << "Sıra Numara Adı Soyadı Sınıfı İmza Girmedi";
    }
    void yoklamaListeleri()
    {
        QFETCH(bool, dersli);
        QFETCH(QString, basliklar);
        // The students carry no lesson in either row of the table; just the section's lesson
        // changes. The lesson column therefore depends on the sections, and an empty lesson string
        // counts as none.
        const KelebekSinav s = sinav(
            Json::array({salonJson("s1", "Salon 1", 3, 2, 2, {{1, "a"}},  {},
                                   Json::array({{{"id", "t"}, {"ad_soyad", "Ali Kaya"}}, {{"id", "u"}, {"ad_soyad", "Can Ak"}}})),
                         salonJson("s2", "Salon 2", 3, 2, 2, {{1, "b"}}), salonJson("s3", "Boş", 3, 2, 2, {})}),
            Json::array({{{"sinif", "9-A"}, {"ders", dersli ? "Fizik" : ""}}}));
        const PdfSonucu p = olustur(kelebek_pdf::kelebekYoklamaPdf, s);
        QCOMPARE(p.sayfa, 2);
        const QString bir = yazi(p, 1);
        QVERIFY(bir.contains(QStringLiteral("Fizik Sınavı — Salon Yoklama ve İmza Listesi")));
        // The header words are looked for one by one, so their order in the extracted text does
        // not matter here.
        for (const QString &b : basliklar.split(QLatin1Char(' ')))
            QVERIFY2(bir.contains(b), qPrintable(b));
        // The spaces around the word and the capital letter keep the "3. ders" of the time line
        // from being taken for the column header.
        QCOMPARE(bir.contains(QStringLiteral(" Ders ")), dersli);
        QVERIFY(bir.contains(QStringLiteral("Sınava giren: ........")));
        QVERIFY(bir.contains(QStringLiteral("Ali Kaya Gözetmen Can Ak Gözetmen")) ||
                (bir.contains(QStringLiteral("Ali Kaya")) && bir.contains(QStringLiteral("Can Ak"))));
        QVERIFY(yazi(p, 2).contains(QStringLiteral("Gözetmen: —")));
        // A sheet without invigilators still prints the word three times, one of them in
        // "Gözetmen: —".
        QCOMPARE(yazi(p, 2).count(QStringLiteral("Gözetmen")), 3);
    }

    void yoklamaSalonBasinaTekSayfa_data()
    {
        QTest::addColumn<int>("ogrenci");
        QTest::addColumn<int>("gozetmen");
        QTest::addColumn<bool>("dersli");
        QTest::newRow("üç gözetmen, dersli") << 30 << 3 << true;
        QTest::newRow("bir gözetmen, derssiz") << 30 << 1 << false;
    }
    void yoklamaSalonBasinaTekSayfa()
    {
        QFETCH(int, ogrenci);
        QFETCH(int, gozetmen);
        QFETCH(bool, dersli);
        // 20 rooms of 30: one sheet a room, each closed by its signatures.
        Json odalar = Json::array();
        // Each room is filled to its 3 × 5 × 2 = 30 seats. Twenty pages for twenty rooms leave no
        // room for a sheet that runs over.
        for (int r = 1; r <= 20; ++r) {
            std::vector<Yer> yerler;
            for (int i = 1; i <= ogrenci; ++i)
                yerler.push_back({i, "o" + std::to_string(r * 100 + i), "9-A", "1", dersli ? "Fizik" : ""});
            Json g = Json::array();
            for (int i = 0; i < gozetmen; ++i)
                g.push_back({{"id", "t" + std::to_string(i)}, {"ad_soyad", "Gözetmen Öğretmen " + std::to_string(i)}});
            odalar.push_back(salonJson("s" + std::to_string(r), "Salon " + std::to_string(r), 3, 5, 2, yerler, {}, g));
        }
        const PdfSonucu p = olustur(kelebek_pdf::kelebekYoklamaPdf,
                                    sinav(odalar, Json::array({{{"sinif", "9-A"}, {"ders", dersli ? "Fizik" : ""}}})));
        QCOMPARE(p.sayfa, 20);
        for (int sayfa : {1, 20}) {
            const QString m = yazi(p, sayfa);
            QVERIFY(m.contains(QStringLiteral("Sınava girmeyen: ........")));
            // Invigilators are numbered from 0, so the last of three is "Gözetmen Öğretmen 2".
            // Finding that name on the page shows that the whole signature block fitted.
            QVERIFY(m.contains(QStringLiteral("Gözetmen Öğretmen %1").arg(gozetmen - 1)));
        }
    }

    void yoklamaImzalariSonSatirlarla()
    {
        // A room too large for one sheet: its signatures do not open a page
        // of their own, the last rows come along.
        for (int ogrenci : {36, 39, 42}) {
            std::vector<Yer> yerler;
            for (int i = 1; i <= ogrenci; ++i)
                yerler.push_back({i, "o" + std::to_string(i)});
            const PdfSonucu p =
                olustur(kelebek_pdf::kelebekYoklamaPdf, sinav(Json::array({salonJson("s1", "A", 3, 8, 2, yerler)})));
            // Both the signature text and the student with the highest seat must be on the final
            // page. The room has 3 × 8 × 2 = 48 seats, so all three student counts fit in it.
            const QString son = yazi(p, p.sayfa);
            QVERIFY2(son.contains(QStringLiteral("Sınava giren")), qPrintable(QString::number(ogrenci)));
            QVERIFY2(son.contains(QStringLiteral("Ado%1").arg(ogrenci)), qPrintable(QString::number(ogrenci)));
        }
    }

    void yoklamaYaziOlcegi()
    {
        const KelebekSinav s = sinav(Json::array({salonJson("s1", "Salon 1", 3, 2, 2, {{1, "a", "9-A", "777"}})}));
        RaporBasligi c = rapor_deneme::cerceve();
        // The plain height has to be measured before the layout in `c` is changed. The number 777
        // is chosen because it stands out from the other figures on the sheet.
        const double duz = pdf_okuma::kelimeKutusu(olustur(kelebek_pdf::kelebekYoklamaPdf, s, c).bayt, 1,
                                                   QStringLiteral("777")).height();
        c.duzen = PdfDuzeni(std::nullopt, std::nullopt, 1.2, 4);
        const PdfSonucu p = olustur(kelebek_pdf::kelebekYoklamaPdf, s, c);
        // The scale is 1.2 and the check asks for more than 1.15, again leaving a little for
        // rounding. The header word "Girmedi" must match the height it has in a print with the
        // default frame.
        QVERIFY(pdf_okuma::kelimeKutusu(p.bayt, 1, QStringLiteral("777")).height() > duz * 1.15);
        QCOMPARE(pdf_okuma::kelimeKutusu(p.bayt, 1, QStringLiteral("Girmedi")).height(),
                 pdf_okuma::kelimeKutusu(olustur(kelebek_pdf::kelebekYoklamaPdf, s).bayt, 1,
                                         QStringLiteral("Girmedi")).height());
    }

    void gozetmenCizelgesi()
    {
        // A room gets one row per invigilator, each repeating the student count, so Salon 1
        // appears twice with a 2. Unlike the seating and attendance lists, this one also shows the
        // room without students, as "Salon 2 0 —".
        const KelebekSinav s = sinav(Json::array(
            {salonJson("s1", "Salon 1", 3, 2, 2, {{1, "a"}, {2, "b"}}, {},
                       Json::array({{{"id", "t"}, {"ad_soyad", "Ali Kaya"}}, {{"id", "u"}, {"ad_soyad", "Can Ak"}}})),
             salonJson("s2", "Salon 2", 3, 2, 2, {})}));
        RaporBasligi c = rapor_deneme::cerceve();
        // The assistant's name is stored under the key "kelebek", and both this name and the
        // head's must appear with the signatures. The date expected there, 07.03.2025, is not the
        // session's own date of 14 January.
        c.yardimcilar.insert(QStringLiteral("kelebek"), QStringLiteral("Derya Tan"));
        c.mudurAdi = QStringLiteral("Ayşe Yılmaz");
        const PdfSonucu p = olustur(kelebek_pdf::kelebekGozetmenPdf, s, c);
        QCOMPARE(p.sayfa, 1);
        const QString m = yazi(p);
        for (const char *t : {"Fizik Sınavı — Gözetmen Görev Çizelgesi", "Öğrenci Gözetmen", "Tebellüğ (İmza)",
                              "Salon 1 2 Ali Kaya", "Salon 1 2 Can Ak", "Salon 2 0 —",
                              "Yukarıdaki sınav gözetmenlik görevi tarafıma tebliğ edilmiştir.", "Derya Tan", "UYGUNDUR",
                              "07.03.2025", "Ayşe Yılmaz"})
            QVERIFY2(m.contains(QString::fromUtf8(t)), qPrintable(QString::fromUtf8(t) + QStringLiteral(" | ") + m));
        QCOMPARE(pdf_okuma::bilgi(p.bayt, QStringLiteral("Title")), QStringLiteral("Gözetmen görev çizelgesi"));
    }

    void gozetmenImzalariSonSatirlarla()
    {
        // However many rooms, the sentence and the signatures share their
        // page with the schedule's last rows.
        RaporBasligi c = rapor_deneme::cerceve();
        c.mudurAdi = QStringLiteral("Ayşe Yılmaz");
        // Six consecutive room counts move the end of the table down one row at a time, so the
        // closing block is tried at different distances from the bottom of the page.
        for (int n = 22; n <= 27; ++n) {
            Json odalar = Json::array();
            for (int r = 1; r <= n; ++r)
                odalar.push_back(salonJson("s" + std::to_string(r), "Oda" + std::to_string(r), 3, 5, 2, {{1, "a"}}, {},
                                           Json::array({{{"id", "t"}, {"ad_soyad", "Ali Kaya"}}})));
            const PdfSonucu p = olustur(kelebek_pdf::kelebekGozetmenPdf, sinav(odalar), c);
            const QString son = yazi(p, p.sayfa);
            const QString ad = QString::number(n);
            QVERIFY2(son.contains(QStringLiteral("Oda%1 ").arg(n)), qPrintable(ad + QStringLiteral(" | ") + son));
            QVERIFY2(son.contains(QStringLiteral("tebliğ edilmiştir.")) && son.contains(QStringLiteral("Ayşe Yılmaz")),
                     qPrintable(ad));
            // When the schedule breaks over pages, its column header has to be repeated above the
            // rows on the last one.
            if (p.sayfa > 1)
                QVERIFY2(son.contains(QStringLiteral("Tebellüğ (İmza)")), qPrintable(ad + son));
        }
    }

    void zarfTabloBoyu_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<double>("genislik");
        QTest::addColumn<int>("boy");
        // Widths are in points: an A4 side less 56 pt for the two margins, which gives 539.28
        // upright and 785.89 in landscape.
        const double dikey = 595.28 - 56;
        const double yatay = 841.89 - 56;
        QTest::newRow("dikey en çok") << 7 << dikey << 7;
        // The result is the number of kinds per table, shared out evenly. Upright at most 7 fit,
        // so 8 kinds need two tables of 4. In landscape at most 12 fit, so 15 kinds become 8 and
        // 7, and 25 kinds need three tables of 9, 9 and 7.
        QTest::newRow("dikey 8") << 8 << dikey << 4;
        QTest::newRow("yatay en çok") << 12 << yatay << 12;
        QTest::newRow("yatay 15") << 15 << yatay << 8;
        QTest::newRow("yatay 25") << 25 << yatay << 9;
        QTest::newRow("25 mm kenar") << 15 << 841.89 - 2 * 25 * 72 / 25.4 << 8;
        // The result never falls below 1 in these cases, even when the width holds no column or
        // there are no kinds, so a caller can step through the kinds by this amount.
        QTest::newRow("dar") << 3 << 10.0 << 1;
        QTest::newRow("tür yok") << 0 << dikey << 1;
    }
    void zarfTabloBoyu()
    {
        QFETCH(int, tur);
        QFETCH(double, genislik);
        QFETCH(int, boy);
        QCOMPARE(kelebek_pdf::zarfTabloBoyu(tur, genislik), boy);
    }

    void zarfDagilimi_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<int>("yatay");
        QTest::addColumn<bool>("genis");
        QTest::addColumn<int>("tablo");
        // Four kinds stay upright and five turn the page to landscape when nothing is asked for.
        // Ten kinds forced upright exceed the 7 that fit, so they are split into two tables.
        QTest::newRow("4 tür") << 4 << -1 << false << 1;
        QTest::newRow("5 tür") << 5 << -1 << true << 1;
        QTest::newRow("10 tür dikey") << 10 << 0 << false << 2;
    }
    void zarfDagilimi()
    {
        QFETCH(int, tur);
        QFETCH(int, yatay);
        QFETCH(bool, genis);
        QFETCH(int, tablo);
        const KelebekSinav s = sinav(Json::array({salonJson("s1", "Salon 1", 3, 2, 2, {{1, "a", "9-A", "1", "Ders0"}}),
                                                  salonJson("s2", "Boş", 3, 2, 2, {})}),
                                     turluSubeler(tur));
        RaporBasligi c = rapor_deneme::cerceve();
        c.duzen = PdfDuzeni(yatay < 0 ? std::nullopt : std::optional<bool>(yatay == 1), std::nullopt);
        const PdfSonucu p = olustur(kelebek_pdf::kelebekZarfPdf, s, c);
        QCOMPARE(p.bicim.yatayMi(), genis);
        const QString m = yazi(p);
        // Each table ends in one "Toplam" row, so counting the word counts the tables. The
        // comparison is case-sensitive, which keeps "Salon toplamı" out of it; that column appears
        // once, in the last table.
        QCOMPARE(m.count(QStringLiteral("Toplam")), tablo);
        QCOMPARE(m.count(QStringLiteral("Salon toplamı")), 1);
        QVERIFY(!m.contains(QStringLiteral("Boş")));
        QVERIFY(m.contains(QStringLiteral("Fizik Sınavı — Sınav Kâğıdı / Zarf Dağılımı")));
        if (tablo == 1)
            QVERIFY(m.contains(QStringLiteral("Her salonun zarfına, o salonun satırındaki sayılar kadar kâğıt konur.")));
        else
            QVERIFY(m.contains(QStringLiteral("Sınavlar 2 tabloya bölündü: her salonun zarfına bütün tablolardaki "
                                              "satırında yazan sayılar kadar kâğıt konur; salon toplamı son tablodadır.")));
    }

    void zarfToplamlari()
    {
        // Students of 9-A and 9-B take the same grade's Fizik paper and are added up to 2, though
        // 9-B is not among the sections. Kimya has a section but no student and still keeps its
        // column.
        const KelebekSinav s = sinav(Json::array({salonJson("s1", "Salon 1", 3, 2, 2,
                                                           {{1, "a", "9-A", "1", "Fizik"}, {2, "b", "9-B", "2", "Fizik"}})}),
                                     Json::array({{{"sinif", "9-A"}, {"ders", "Fizik"}}, {{"sinif", "10-A"}, {"ders", "Kimya"}}}));
        const QString m = yazi(olustur(kelebek_pdf::kelebekZarfPdf, s));
        for (const char *t : {"9. sınıf Fizik", "10. sınıf Kimya", "Salon toplamı", "Salon 1 2", "Toplam 2"})
            QVERIFY2(m.contains(QString::fromUtf8(t)), t);
        // The only 0 is the Kimya total, on the "Toplam" row.
        const QByteArray b = olustur(kelebek_pdf::kelebekZarfPdf, s).bayt;
        // Two words whose centres differ by less than 2 pt in height are taken to stand on the
        // same row.
        QVERIFY(qAbs(pdf_okuma::kelimeKutusu(b, 1, QStringLiteral("0")).center().y() -
                     pdf_okuma::kelimeKutusu(b, 1, QStringLiteral("Toplam")).center().y()) < 2);

        // With no rooms there is no table and hence no total, but the sentence about filling the
        // envelopes is still printed.
        const QString bos = yazi(olustur(kelebek_pdf::kelebekZarfPdf, sinav(Json::array())));
        QVERIFY(!bos.contains(QStringLiteral("Toplam")));
        QVERIFY(bos.contains(QStringLiteral("Her salonun zarfına, o salonun satırındaki sayılar kadar kâğıt konur.")));
    }

    void kosulluSayfaSonu_data()
    {
        QTest::addColumn<double>("gerekli");
        QTest::addColumn<int>("sayfa");
        // An A4 page is 841.89 pt high, so after the 700 pt gap less than 142 pt remain: a need of
        // 50 is met, a need of 150 is not. The closing 20 pt gap fits in both cases, so the second
        // page comes from the condition alone.
        QTest::newRow("yer var") << 50.0 << 1;
        QTest::newRow("yer yok") << 150.0 << 2;
    }
    void kosulluSayfaSonu()
    {
        QFETCH(double, gerekli);
        QFETCH(int, sayfa);
        pdf::PdfBelgesi b(rapor_deneme::cerceve().tema());
        b.akisEkle(pdf::SayfaBicimi::a4(20), {pdf::bosluk(700), std::make_shared<pdf::KosulluSayfaSonu>(gerekli),
                                              pdf::bosluk(20)});
        QCOMPARE(b.olustur().sayfa, sayfa);
    }

    void cokSayfaAltBilgisi()
    {
        std::vector<Yer> yerler;
        // The 90 students fill a room of 3 × 15 × 2 seats, and the page is forced upright. The
        // exact page count is left open, so the footer is compared with the count in the result.
        for (int i = 1; i <= 90; ++i)
            yerler.push_back({i, "o" + std::to_string(i)});
        RaporBasligi c = rapor_deneme::cerceve();
        c.duzen = PdfDuzeni(false, std::nullopt, 1.0, 10);
        const PdfSonucu p = salonlar(sinav(Json::array({salonJson("s1", "A", 3, 15, 2, yerler)})), c);
        QVERIFY(p.sayfa >= 2);
        // The table header must be repeated on the second page, where the list continues.
        QVERIFY(yazi(p, 2).contains(QStringLiteral("Sıra No Numara Adı Soyadı Sınıfı")));
        QVERIFY(yazi(p, 2).contains(QStringLiteral("Sayfa 2 / %1").arg(p.sayfa)));
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the class.
KAVROLA_TEST(TstKelebekPdf)
#include "tst_kelebek_pdf.moc"
