/*
 * Checks the model side of the timetable list by feeding it small hand-built inputs and comparing
 * whole results. A JSON answer goes through DersProgramiVerisi::json, which either throws for a
 * wrong shape or leaves out and names single records it cannot read. The functions in
 * ders_programi_modeli are then tried directly: short names, colours, matching suggestions, the
 * bell of a new timetable, summary lines, copy and file names, and error texts. Slots ending in
 * _data fill a table, and Qt runs the slot of the same name once for each row. No state passes
 * from one test to the next.
 */
#include "cekirdek/ortak/api.h"
#include "cekirdek/ders_programi/ders_programi_modeli.h"
#include "ders_motoru/src/duzenleme.h"
#include "ders_motoru/src/hatalar.h"
#include "test_kaydi.h"

#include <QTest>

namespace {

// The times stay raw text, so a test can hand the reader forms such as "8:5" or "08.10" and see
// which ones it accepts.
Json saat(qint64 gun, qint64 sira, const char *bas, const char *bit)
{
    return Json{{"gun", gun}, {"sira", sira}, {"baslangic", bas}, {"bitis", bit}};
}

Ogretmen ogretmen(const QString &id, const QString &ad, const QString &kisa = {})
{
    return Ogretmen{.id = id, .ad = ad, .kisa = kisa};
}

Sube sube(const QString &id, const QString &ad)
{
    return Sube{.id = id, .ad = ad, .zil = QStringLiteral("okul")};
}

} // namespace

class TstDersProgramiModeli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void zilSatirlariEnCokSatirliGundenSiralanir()
    {
        // Day 1 and day 3 both have two usable rows: the first one met wins.
        // Its rows come sorted by "sira" and numbered again from 1.
        const Json cevap{{"ders_saatleri",
                          Json::array({saat(1, 5, "9:20", "10:00"), saat(3, 1, "08:00", "08:40"),
                                       saat(1, 2, "8:30", "9:10"), saat(3, 2, "08:50", "09:30"),
                                       saat(2, 1, "08:00", "08:00"), saat(2, 2, "08.10", "08:50"),
                                       saat(2, 3, "8:5", "9:00")})}};
        // Day 2 has three rows but only one counts: 08:00 to 08:00 has no length and "08.10" has
        // no colon. On day 1, sira 2 comes before sira 5, so 8:30 to 9:10 becomes {1, 510, 550} in
        // minutes since midnight.
        const DersProgramiVerisi v = DersProgramiVerisi::json(cevap);
        QCOMPARE(v.dersSaatleri, (QList<DersSaati>{{1, 510, 550}, {2, 560, 600}}));
        QVERIFY(v.programlar.isEmpty());
        QVERIFY(v.hesaplar.isEmpty());

        // A later day with more usable rows wins; 8:5 reads as 485.
        Json daha = cevap;
        // Day 3 now has four usable rows against two on day 1. The order follows "sira" and not
        // the clock: the row starting at 485 stays third, after the one starting at 530, and their
        // overlap does not drop either of them.
        daha["ders_saatleri"].push_back(saat(3, 3, "8:5", "9:00"));
        daha["ders_saatleri"].push_back(saat(3, 4, "9:10", "9:50"));
        QCOMPARE(DersProgramiVerisi::json(daha).dersSaatleri,
                 (QList<DersSaati>{{1, 480, 520}, {2, 530, 570}, {3, 485, 540}, {4, 550, 590}}));
    }

    void listeOkunur()
    {
        // The second timetable carries only the required keys, and "ders_saatleri" is null. Both
        // must read as plain absence and not as an error.
        const Json cevap{
            {"programlar", Json::array({Json{{"id", "p1"}, {"ad", "Güz"}, {"surum", 7},
                                             {"guncelleme", "2025-03-07T09:30:00Z"}, {"guncelleyen", "Kemal Aydın"},
                                             {"ozet", {{"ogretmen", 12}, {"sube", 4}, {"ihlal", 2}}}},
                                        Json{{"id", "p2"}, {"ad", "Bahar"}, {"surum", 1}}})},
            {"hesaplar", Json::array({Json{{"id", "k1"}, {"ad_soyad", "Ayşe Yılmaz"}}})},
            {"siniflar", Json::array({Json{{"sinif", "9-A"}}, Json{{"sinif", "10-B"}, {"birim", "MESEM"}},
                                      Json{{"sinif", "11-C"}, {"birim", ""}}})},
            {"ders_saatleri", nullptr}};
        const DersProgramiVerisi v = DersProgramiVerisi::json(cevap);
        QCOMPARE(v.programlar.size(), 2);
        // The trailing Z means UTC, and the reader hands the moment over in local time. Building
        // the expected value by conversion keeps the test independent of the machine's time zone.
        QCOMPARE(v.programlar[0].guncelleme, QDateTime(QDate(2025, 3, 7), QTime(9, 30), Qt::UTC).toLocalTime());
        QCOMPARE(v.programlar[0].guncelleyen, std::optional<QString>(QStringLiteral("Kemal Aydın")));
        QVERIFY(!v.programlar[1].guncelleme);
        // A missing summary becomes an empty object and not null, so code that looks up counts in
        // it needs no separate case.
        QVERIFY(v.programlar[1].ozet.is_object() && v.programlar[1].ozet.empty());
        QCOMPARE(v.hesaplar, (QList<Hesap>{{QStringLiteral("k1"), QStringLiteral("Ayşe Yılmaz")}}));
        // The unit is added in brackets only when it has text. A missing "birim" and an empty one
        // both leave the bare class name.
        QCOMPARE(v.siniflar, (QStringList{"9-A", "10-B (MESEM)", "11-C"}));
        QVERIFY(v.dersSaatleri.isEmpty());
    }

    void yanlisTurOkunmaz_data()
    {
        QTest::addColumn<QByteArray>("cevap");
        // Each of these rows rejects the whole answer with TurHatasi. That differs from a bad
        // timetable or account record, which costs only itself: one class without a text name or
        // one bell row with a text day is enough to fail here.
        QTest::newRow("liste değil") << QByteArray(R"({"programlar": {}})");
        QTest::newRow("sınıf metin değil") << QByteArray(R"({"siniflar": [{"sinif": null}]})");
        QTest::newRow("gün metin") << QByteArray(R"({"ders_saatleri": [{"gun": "1", "sira": 1, "baslangic": "8:00", "bitis": "8:40"}]})");
        QTest::newRow("cevap liste") << QByteArray(R"([])");
    }

    void yanlisTurOkunmaz()
    {
        QFETCH(QByteArray, cevap);
        QVERIFY_THROWS_EXCEPTION(TurHatasi, DersProgramiVerisi::json(Json::parse(cevap.toStdString())));
    }

    // A timetable or an account that cannot be read is left out and named;
    // the one beside it is read.
    void okunamayanKayitAtlanir_data()
    {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("reddedilen");
        // Puts the broken record in front of a good timetable and a good account, so a reader that
        // stopped at the first failure would lose both and fail the test.
        const auto programlar = [](const char *bozuk) -> QByteArray {
            return QByteArray(R"({"programlar": [)") + bozuk + R"(, {"id": "p2", "ad": "Bahar", "surum": 1}],)"
                + R"( "hesaplar": [{"id": "k1", "ad_soyad": "Ayşe Yılmaz"}]})";
        };
        // The label is built from whatever can still be read: name and id give "a (kimlik p)", a
        // name alone gives "a", and an id alone gives "kimlik k". A numeric id is refused as an id
        // but still printed, as in "a (kimlik 7)".
        QTest::newRow("sürüm metin") << programlar(R"({"id": "p", "ad": "a", "surum": "3"})") << "a (kimlik p)";
        QTest::newRow("sürüm kesirli") << programlar(R"({"id": "p", "ad": "a", "surum": 3.5})") << "a (kimlik p)";
        QTest::newRow("id yok") << programlar(R"({"ad": "a", "surum": 3})") << "a";
        QTest::newRow("id sayı") << programlar(R"({"id": 7, "ad": "a", "surum": 3})") << "a (kimlik 7)";
        QTest::newRow("özet liste") << programlar(R"({"id": "p", "ad": "a", "surum": 3, "ozet": []})") << "a (kimlik p)";
        QTest::newRow("hesap adı sayı")
            << QByteArray(R"({"programlar": [{"id": "p2", "ad": "Bahar", "surum": 1}],)"
                          R"( "hesaplar": [{"id": "k", "ad_soyad": 4}, {"id": "k1", "ad_soyad": "Ayşe Yılmaz"}]})")
            << "kimlik k";
        QTest::newRow("hesap kimliği sayı")
            << QByteArray(R"({"programlar": [{"id": "p2", "ad": "Bahar", "surum": 1}],)"
                          R"( "hesaplar": [{"id": 17, "ad_soyad": "Yeni"}, {"id": "k1", "ad_soyad": "Ayşe Yılmaz"}]})")
            << "Yeni (kimlik 17)";
    }

    void okunamayanKayitAtlanir()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(QString, reddedilen);
        const DersProgramiVerisi v = DersProgramiVerisi::json(Json::parse(cevap.toStdString()));
        // Exactly one entry is expected, so the good records must not be reported beside the bad
        // one.
        QCOMPARE(v.reddedilenler, QStringList{reddedilen});
        QCOMPARE(v.programlar.size(), 1);
        QCOMPARE(v.programlar[0].id, QStringLiteral("p2"));
        QCOMPARE(v.hesaplar, (QList<Hesap>{{QStringLiteral("k1"), QStringLiteral("Ayşe Yılmaz")}}));
    }

    void kisaAdlar_data()
    {
        QTest::addColumn<QString>("kisa");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("ogretmen");
        QTest::addColumn<QString>("ders");
        // A given short name is trimmed and wins over the full name. Without one, a single word is
        // used whole and several words give their initials, with letter case left alone.
        QTest::newRow("kısa ad") << " AY " << "Ayşe Yılmaz" << "AY" << "AY";
        // Two spaces between words must not yield an empty initial.
        QTest::newRow("boşluklu kısa ad boş sayılır") << "   " << "Ayşe  Nur Yılmaz" << "ANY" << "ANY";
        QTest::newRow("tek sözcük") << "" << "Matematik" << "Matematik" << "Matematik";
        // This row separates the two functions: a teacher keeps all five initials, while a lesson
        // is cut to four.
        QTest::newRow("beş sözcük") << "" << "din kültürü ve ahlak bilgisi" << "dkvab" << "dkva";
        QTest::newRow("boş") << "" << "" << "" << "";
    }

    void kisaAdlar()
    {
        QFETCH(QString, kisa);
        QFETCH(QString, ad);
        QFETCH(QString, ogretmen);
        QFETCH(QString, ders);
        // The leading :: is needed because the fetched column is also called ogretmen and hides
        // the helper function inside this slot.
        QCOMPARE(ders_programi_modeli::ogretmenKisaAdi(::ogretmen(QStringLiteral("t"), ad, kisa)), ogretmen);
        QCOMPARE(ders_programi_modeli::dersKisaAdi(Atama{.id = QStringLiteral("a"), .ad = ad, .kisa = kisa}), ders);
    }

    void dersRengiAdindanGelir()
    {
        // "A" is code unit 65: (17 * 131 + 65) mod 360 = 132.
        QCOMPARE(ders_programi_modeli::dersRengi(QStringLiteral("A"), false), QColor::fromHslF(132 / 360.0, 0.62, 0.80));
        // The flag changes only saturation and lightness. The hue comes from the name alone, so a
        // lesson keeps its hue in both variants.
        QCOMPARE(ders_programi_modeli::dersRengi(QStringLiteral("A"), true), QColor::fromHslF(132 / 360.0, 0.38, 0.34));
        // With no characters to add, the hue is the starting value 17.
        QCOMPARE(ders_programi_modeli::dersRengi(QString(), false), QColor::fromHslF(17 / 360.0, 0.62, 0.80));
        QCOMPARE(ders_programi_modeli::dersRengi(QStringLiteral("Matematik"), false).alpha(), 255);
    }

    void adAnahtari_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("anahtar");
        // The key ignores case, punctuation and word order: the words are folded to plain
        // lower-case letters, sorted and joined by one space, so surname-first and name-first
        // spellings meet.
        QTest::newRow("sıra ve büyük harf") << "YILMAZ, Ayşe" << "ayse yilmaz";
        QTest::newRow("türkçe harfler") << "İpek Şahin Çağlar Öğüt" << "caglar ipek ogut sahin";
        QTest::newRow("şapkalı") << "Kâmil Îmre Ûlkü" << "imre kamil ulku";
        QTest::newRow("noktalama") << "9-A (MESEM)" << "9 a mesem";
        QTest::newRow("boş") << " - " << "";
    }

    void adAnahtari()
    {
        QFETCH(QString, metin);
        QFETCH(QString, anahtar);
        QCOMPARE(ders_programi_modeli::adAnahtari(metin), anahtar);
    }

    void subeOnerisiTekEslesmedir()
    {
        SiraliHarita<QString, Sube> subeler;
        for (const auto &[id, ad] : {std::pair{"s1", "9-A"}, {"s2", "A-9"}, {"s3", "10 B"}, {"s4", "11-C"},
                                     {"s5", "12-D (MESEM)"}, {"s6", "12-D"}})
            subeler.koy(QString::fromUtf8(id), sube(QString::fromUtf8(id), QString::fromUtf8(ad)));
        // Separators, case and the order of number and letter do not matter, so "9-A" and "A-9"
        // both find "9A". The two spellings of 10-B are there to make the match for s3 ambiguous.
        const QStringList siniflar{"9A", "10-B", "10/B", "11 c", "12-D (MESEM)"};
        const QHash<QString, QString> oneri = ders_programi_modeli::subeEslemeOnerisi(subeler, siniflar);
        // One class may be suggested for two sections, but a section with two candidates gets no
        // entry, which is why s3 is absent. s6 is absent too: "12-D" does not match "12-D
        // (MESEM)", as the unit counts as part of the name.
        QCOMPARE(oneri, (QHash<QString, QString>{{"s1", "9A"}, {"s2", "9A"}, {"s4", "11 c"}, {"s5", "12-D (MESEM)"}}));
        // With only one of the two look-alike classes, 10 B finds it.
        QCOMPARE(ders_programi_modeli::subeEslemeOnerisi(subeler, {"10/B"}).value("s3"), QStringLiteral("10/B"));
    }

    void ogretmenOnerisiTekHesaptir()
    {
        SiraliHarita<QString, Ogretmen> ogretmenler;
        ogretmenler.koy("t1", ogretmen("t1", "Ayşe Yılmaz"));
        ogretmenler.koy("t2", ogretmen("t2", "Ali Kaya"));
        ogretmenler.koy("t3", ogretmen("t3", "Nur Ak"));
        const QList<Hesap> hesaplar{{"k1", "YILMAZ AYŞE"}, {"k2", "Kaya Ali"}, {"k3", "Ali Kaya"}};
        // Ali Kaya fits both k2 and k3, so t2 gets no suggestion rather than the first one found.
        // Nur Ak fits no account and is left out as well.
        QCOMPARE(ders_programi_modeli::ogretmenEslemeOnerisi(ogretmenler, hesaplar),
                 (QHash<QString, QString>{{"t1", "k1"}}));
    }

    void yeniProgramZiliBelgeninSinirlarinda()
    {
        QCOMPARE(ders_programi_modeli::varsayilanZil().size(), 8);
        QCOMPARE(ders_programi_modeli::varsayilanZil().last(), (DersSaati{8, 860, 900}));
        // An empty list falls back to the default bell, so a new timetable does not start without
        // lesson hours.
        QCOMPARE(ders_programi_modeli::yeniProgramZili({}), ders_programi_modeli::varsayilanZil());

        QList<DersSaati> onAlti;
        for (qint64 i = 1; i <= 16; ++i)
            onAlti.append({i, 400 + 50 * i, 440 + 50 * i});
        // Sixteen rows are cut to the first fourteen. Row 14 starts at 400 + 50 * 14 = 1100 and
        // ends at 1140.
        const QList<DersSaati> kesik = ders_programi_modeli::yeniProgramZili(onAlti);
        QCOMPARE(kesik.size(), 14);
        QCOMPARE(kesik.last(), (DersSaati{14, 1100, 1140}));

        // Rows outside the day go; those after them move up.
        const QList<DersSaati> gunDisi{{1, -10, 30}, {2, 510, 550}, {3, 1400, 1500}, {4, 560, 600}};
        QCOMPARE(ders_programi_modeli::yeniProgramZili(gunDisi), (QList<DersSaati>{{1, 510, 550}, {2, 560, 600}}));
        // When the day check removes every row, the result is the default bell again and not an
        // empty one.
        QCOMPARE(ders_programi_modeli::yeniProgramZili({{1, 1400, 1500}}), ders_programi_modeli::varsayilanZil());
    }

    void ozetMetni_data()
    {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<QString>("metin");
        QTest::newRow("tam") << QByteArray(R"({"id": "p", "ad": "a", "surum": 7, "guncelleyen": "Kemal Aydın",
                                              "ozet": {"ogretmen": 12, "sube": 4, "ihlal": 3}})")
                             << "7. sürüm · Kemal Aydın · 12 öğretmen, 4 şube · 3 kural ihlali";
        // Parts without a value vanish together with their separator, as the updater does here.
        // Missing counts are written as 0, and a missing violation count reads the same as a count
        // of zero.
        QTest::newRow("özetsiz") << QByteArray(R"({"id": "p", "ad": "a", "surum": 1})")
                                 << "1. sürüm · 0 öğretmen, 0 şube · kural ihlali yok";
        QTest::newRow("ihlal sıfır") << QByteArray(R"({"id": "p", "ad": "a", "surum": 2, "ozet": {"ihlal": 0}})")
                                     << "2. sürüm · 0 öğretmen, 0 şube · kural ihlali yok";
    }

    void ozetMetni()
    {
        QFETCH(QByteArray, program);
        QFETCH(QString, metin);
        QCOMPARE(ders_programi_modeli::ozetMetni(ProgramOzeti::json(Json::parse(program.toStdString()))), metin);
    }

    void ozetTarihiTurkceYazilir()
    {
        ProgramOzeti p;
        p.surum = 3;
        // The month name must come out in Turkish, the day without a leading zero and the hour
        // with one. The date stands between the number and the counts.
        p.guncelleme = QDateTime(QDate(2025, 3, 7), QTime(9, 5));
        QCOMPARE(ders_programi_modeli::ozetMetni(p), QStringLiteral("3. sürüm · 7 Mart 2025 09:05 · 0 öğretmen, 0 şube · kural ihlali yok"));
    }

    void kopyaAdi()
    {
        QCOMPARE(ders_programi_modeli::kopyaAdi(QStringLiteral("Güz")), QStringLiteral("Güz (kopya)"));
        // One code unit over the limit: the name is cut to 70 before the eight characters of the
        // suffix are added, giving 78 in all.
        const QString uzun(71, QLatin1Char('x'));
        QCOMPARE(ders_programi_modeli::kopyaAdi(uzun), QString(70, QLatin1Char('x')) + QStringLiteral(" (kopya)"));
        // An emoji across the 70th and 71st code units is left out whole.
        const QString ciftli = QString(69, QLatin1Char('x')) + QString::fromUtf8("😀") + QStringLiteral("yz");
        const QString kopya = ders_programi_modeli::kopyaAdi(ciftli);
        QCOMPARE(kopya, QString(69, QLatin1Char('x')) + QStringLiteral(" (kopya)"));
        QVERIFY(!kopya.toUtf8().contains("\xEF\xBF\xBD"));
    }

    void dosyaAdi_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("temiz");
        // A run of characters that are not kept turns into a single underscore, so " / " does not
        // give three. Turkish letters such as ı and ü stay.
        QTest::newRow("örnek") << "9. Sınıf / Güz" << "9_Sınıf_Güz";
        QTest::newRow("boşluk") << "Güz Dönemi" << "Güz_Dönemi";
        QTest::newRow("tire ve alt çizgi") << "a-b_c" << "a-b_c";
        // All six characters of "../../" collapse into one underscore, so neither dots nor slashes
        // reach the file name.
        QTest::newRow("yol") << "../../etc" << "_etc";
        // The circumflexed â is not among the kept letters, unlike the Turkish ones.
        QTest::newRow("şapka") << "Kâmil" << "K_mil";
    }

    void dosyaAdi()
    {
        QFETCH(QString, ad);
        QFETCH(QString, temiz);
        QCOMPARE(ders_programi_modeli::dosyaAdi(ad), temiz);
    }

    void okunamazsaOkuyucununMesajiniVerir()
    {
        ProgramBelgesi belge = duzenleme::bosProgram(ders_programi_modeli::varsayilanZil());
        QCOMPARE(ders_programi_modeli::okunamazsa(belge), std::nullopt);
        // The name is one character over 120. It is placed straight into the document in memory,
        // so the limit is first met when okunamazsa tries to read it back.
        belge.okul.dersler.koy(QStringLiteral("d1"), Ders{QStringLiteral("d1"), QString(121, QLatin1Char('a')), QString()});
        const std::optional<QString> mesaj = ders_programi_modeli::okunamazsa(belge);
        QVERIFY(mesaj);
        QVERIFY2(mesaj->contains(QStringLiteral("120")), qPrintable(*mesaj));
    }

    void hataMetni()
    {
        using ders_programi_modeli::hataMetni;
        QCOMPARE(hataMetni(std::make_exception_ptr(BicimHatasi(QStringLiteral("Program biçimi tanınmadı (2).")))),
                 QStringLiteral("Program biçimi tanınmadı (2)."));
        QCOMPARE(hataMetni(std::make_exception_ptr(ApiHatasi(409, QStringLiteral("surum_eski"), QStringLiteral("Eski.")))),
                 QStringLiteral("Eski."));
        // The text of an unknown exception is not shown. Only the two error types above pass their
        // own message on.
        QCOMPARE(hataMetni(std::make_exception_ptr(std::runtime_error("x"))), QStringLiteral("Beklenmeyen bir hata oluştu."));
    }
};

KAVROLA_TEST_GUISIZ(TstDersProgramiModeli)
#include "tst_ders_programi_modeli.moc"
