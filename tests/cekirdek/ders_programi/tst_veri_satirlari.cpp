/*
 * Checks the rows that VeriSatirlari prepares for each part of the school data: headings, titles,
 * subtitles, order, search and hour totals. A test builds a document, passes it with the accounts,
 * the part and, for assignments, an optional section filter, then reads the rows by index. Search
 * goes through suz, which is given a key made by adAnahtari and not the typed text. Most texts are
 * compared in full, so a changed separator or word in a row shows up here.
 */
#include "cekirdek/ders_programi/veri_satirlari.h"
#include "cizelge_fiksturu.h"
#include "test_kaydi.h"

#include <QTest>

namespace {

// An account id outside this list shows as not found in the teacher rows.
const QList<Hesap> kHesaplar{{"k1", "Ayşe Yılmaz"}, {"k2", "Mehmet Öztürk"}};

// Every shown row's title, in order.
QStringList basliklar(const VeriSatirlari &s)
{
    QStringList sonuc;
    for (qsizetype i = 0; i < s.size(); ++i)
        sonuc.append(s.satir(i).baslik);
    return sonuc;
}

// The subtitle of the row with the id.
QString alt(const VeriSatirlari &s, const QString &id)
{
    for (qsizetype i = 0; i < s.size(); ++i)
        if (s.id(i) == id)
            return s.satir(i).alt;
    // A missing id gives this marker, so the comparison fails visibly and is not mistaken for a
    // row with an empty subtitle.
    return QStringLiteral("(yok)");
}

} // namespace

class TstVeriSatirlari : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aramaSozcukSirasinaBakmaz_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QStringList>("gorunen");
        // A key holds the words in sorted order, so "kimya 9" and "9 Kimya" both become "9 kimya"
        // and find the same lesson. The typed text has to begin at the start of a word, but may
        // end inside one.
        QTest::newRow("kimya") << "Kimya" << QStringList{"Kimya 9", "Organik Kimya"};
        QTest::newRow("kimya 9") << "kimya 9" << QStringList{"Kimya 9"};
        QTest::newRow("9 Kimya") << "9 Kimya" << QStringList{"Kimya 9"};
        QTest::newRow("sözcüğün başı") << "kim" << QStringList{"Kimya 9", "Organik Kimya"};
        QTest::newRow("Türkçe harfler") << "ORGANİK" << QStringList{"Organik Kimya"};
        // An empty search shows everything, in title order and not in the order the lessons were
        // added.
        QTest::newRow("boş") << "" << QStringList{"Beden", "Kimya 9", "Organik Kimya"};
    }

    void aramaSozcukSirasinaBakmaz()
    {
        QFETCH(QString, yazilan);
        QFETCH(QStringList, gorunen);
        ProgramBelgesi b;
        for (const char *ad : {"Organik Kimya", "Kimya 9", "Beden"})
            b.okul.dersler.koy(ad, Ders{ad, ad, {}});
        VeriSatirlari s(b, {}, VeriBolumu::dersler);
        s.suz(ders_programi_modeli::adAnahtari(yazilan));
        QCOMPARE(basliklar(s), gorunen);
    }

    void dersler()
    {
        ProgramBelgesi b = cizelgeOkulu();
        b.okul.dersler.koy("d6", Ders{"d6", "Zooloji", {}});
        b.okul.dersler.koy("d7", Ders{"d7", "Ahlak", {}});
        const VeriSatirlari s(b, {}, VeriBolumu::dersler);
        QCOMPARE(s.baslik(), QStringLiteral("Dersler (7)"));
        // Character code order.
        QCOMPARE(basliklar(s), (QStringList{"Ahlak", "Atölye", "Beden Eğitimi", "Matematik", "Nöbet", "Türk Dili ve Edebiyatı",
                                            "Zooloji"}));
        // The short name is left out when a lesson has none, as for d2, while the number of
        // assignments is shown even when it is 0.
        QCOMPARE(alt(s, "d1"), QStringLiteral("Kısa ad: MAT · 1 ders ataması"));
        QCOMPARE(alt(s, "d5"), QStringLiteral("Kısa ad: ATL · 2 ders ataması"));
        QCOMPARE(alt(s, "d2"), QStringLiteral("1 ders ataması"));
        QCOMPARE(alt(s, "d6"), QStringLiteral("0 ders ataması"));
    }

    void subeler()
    {
        ProgramBelgesi b = cizelgeOkulu();
        b.okul.subeler.koy("s3", Sube{.id = "s3", .ad = "10-A", .zil = "okul"});
        const VeriSatirlari s(b, {}, VeriBolumu::subeler);
        QCOMPARE(s.baslik(), QStringLiteral("Şubeler (3)"));
        // This is not character code order, which would put "10-A" first and "9 B" ahead of "9-A",
        // since a blank sorts before a hyphen.
        QCOMPARE(basliklar(s), (QStringList{"9-A", "9 B", "10-A"}));
        // Parts with nothing to tell are dropped: s2 shows no class link, and s3 below is left
        // with its hours alone.
        QCOMPARE(alt(s, "s1"), QStringLiteral("Öğrenci listesi: 9-A · 8 saat ders · 1 kapalı saat"));
        // The lesson outside the grid counts; each assignment once per section.
        QCOMPARE(alt(s, "s2"), QStringLiteral("Grup 1 · Grup 2 · 9 saat ders"));
        QCOMPARE(alt(s, "s3"), QStringLiteral("0 saat ders"));
        QCOMPARE(s.satir(0).eylemler,
                 (QList<SatirEylemi>{SatirEylemi::duzenle, SatirEylemi::gunler, SatirEylemi::gruplar, SatirEylemi::sil}));
    }

    void ogretmenler()
    {
        ProgramBelgesi b = cizelgeOkulu();
        // No account has this id. The link is kept and reported as not found, which differs from
        // t2, where there is no link at all. t2 stays without an account although k2 bears the
        // same name, because rows look accounts up by id.
        b.okul.ogretmenler.bul("t3")->kullaniciId = QStringLiteral("k-gitti");
        const VeriSatirlari s(b, kHesaplar, VeriBolumu::ogretmenler);
        QCOMPARE(s.baslik(), QStringLiteral("Öğretmenler (3)"));
        // İ lies beyond the ASCII letters in character code order, so İpek comes after Mehmet.
        QCOMPARE(basliklar(s), (QStringList{"Ayşe Yılmaz (AY)", "Mehmet Öztürk", "İpek Şahin"}));
        QCOMPARE(alt(s, "t1"), QStringLiteral("Hesap: Ayşe Yılmaz · 6 saat · 1 kapalı saat · 1 saat yalnız görev · en çok 4 gün"));
        QCOMPARE(alt(s, "t2"), QStringLiteral("hesap yok · 7 saat"));
        QCOMPARE(alt(s, "t3"), QStringLiteral("Hesap: bulunamadı · 4 saat"));
    }

    void gunSiniriOlmazsaNedeniGorunur()
    {
        ProgramBelgesi b = cizelgeOkulu();
        // Lowered from 4, so that the limit falls below the two days the lessons need. The row
        // still shows the limit and adds the reason it cannot hold.
        b.okul.ogretmenler.bul("t1")->enCokGun = 1;
        b.yerlesimler[1].kilitli = true;
        const VeriSatirlari s(b, {}, VeriBolumu::ogretmenler);
        // The locked Monday and Wednesday cards need two days.
        QVERIFY(alt(s, "t1").endsWith(QStringLiteral(" · en çok 1 gün · ⚠ olmaz: dersleri en az 2 güne konabiliyor (kilitli "
                                                     "kartlar, şubelerin ve öğretmenin açık günleri)")));
    }

    void derslikler()
    {
        ProgramBelgesi b = cizelgeOkulu();
        b.okul.derslikler.koy("r5", Derslik{"r5", "atölye 2", {}});
        const VeriSatirlari s(b, {}, VeriBolumu::derslikler);
        QCOMPARE(s.baslik(), QStringLiteral("Binalar ve derslikler"));
        // Lower case follows upper case in character code order, so "atölye 2" ends up last, far
        // from "Atölye 1".
        QCOMPARE(basliklar(s), (QStringList{"Atölye 1", "Derslik 101", "Derslik 102", "Spor Salonu", "atölye 2"}));
        QCOMPARE(alt(s, "r1"), QStringLiteral("Ana Bina · 9-A şubesinin dersliği · 2 derste seçenek"));
        QCOMPARE(alt(s, "r3"), QStringLiteral("1 derste seçenek"));
        QCOMPARE(alt(s, "r5"), QStringLiteral("0 derste seçenek"));
    }

    void atamalar()
    {
        ProgramBelgesi b = cizelgeOkulu();
        Atama a4 = *b.okul.atamalar.bul("a4");
        // The document has no teacher with this id, so the row falls back to showing the id
        // itself.
        a4.ogretmenler.append("t-gitti");
        // Storing under an existing key replaces the record in place: the count stays 6 and a4 is
        // still row 3.
        b.okul.atamalar.koy(a4.id, a4);
        const VeriSatirlari s(b, {}, VeriBolumu::atamalar);
        QCOMPARE(s.baslik(), QStringLiteral("Ders atamaları (6)"));
        QCOMPARE(s.satir(1).baslik, QStringLiteral("Türk Dili ve Edebiyatı · 9-A + 9 B"));
        // 21 stands for a card of 2 and a card of 1, three hours together, of which two are
        // placed. Rooms that are alternatives are joined with a slash.
        QCOMPARE(s.satir(1).alt, QStringLiteral("Mehmet Öztürk · 21 (3 saat, 2 saati yerleşti) · Derslik 101 / Derslik 102"));
        // The lesson has no short name, so the mark is made from the initials, each in its own
        // case: the word "ve" gives a small v.
        QCOMPARE(s.satir(1).isaret, QStringLiteral("TDvE"));
        QCOMPARE(s.satir(1).renkAdi, QStringLiteral("Türk Dili ve Edebiyatı"));
        // A group from a division adds its own name after the section, while a whole-class group,
        // as in row 1, shows the section alone.
        QCOMPARE(s.satir(3).baslik, QStringLiteral("Atölye · 9 B Grup 2"));
        QCOMPARE(s.satir(3).alt, QStringLiteral("Mehmet Öztürk, İpek Şahin, t-gitti · 2 (2 saat, 2 saati yerleşti) · Atölye 1"));
        QCOMPARE(s.satir(4).baslik, QStringLiteral("Nöbet · sınıfsız görev"));
        QCOMPARE(s.satir(5).alt, QStringLiteral("Mehmet Öztürk · 2 (2 saat, 2 saati yerleşti) · Atölye 1 · programa girmez"));
        // An empty teacher list must give a text of its own, not a subtitle that opens with a bare
        // separator.
        b.okul.atamalar.bul("a5")->ogretmenler.clear();
        const VeriSatirlari t(b, {}, VeriBolumu::atamalar);
        QVERIFY(t.satir(4).alt.startsWith(QStringLiteral("öğretmen yok · ")));
    }

    // The filter has three states: std::nullopt shows all assignments, an empty string those
    // without a class, and an id those of that section.
    void subeSuzgeci_data()
    {
        QTest::addColumn<std::optional<QString>>("suzgec");
        QTest::addColumn<QStringList>("idler");
        QTest::addColumn<qint64>("saat");
        // a2 is taught to both sections but counts once here: 8 hours of 9-A, 9 of 9 B and 1
        // without a class, less the 3 shared hours, make 15.
        QTest::newRow("tümü") << std::optional<QString>() << QStringList{"a1", "a2", "a3", "a4", "a5", "a6"} << qint64(15);
        QTest::newRow("sınıfsız") << std::optional<QString>(QString()) << QStringList{"a5"} << qint64(1);
        QTest::newRow("9 B") << std::optional<QString>("s2") << QStringList{"a2", "a3", "a4", "a6"} << qint64(9);
    }

    void subeSuzgeci()
    {
        QFETCH(std::optional<QString>, suzgec);
        QFETCH(QStringList, idler);
        QFETCH(qint64, saat);
        const ProgramBelgesi b = cizelgeOkulu();
        const VeriSatirlari s(b, {}, VeriBolumu::atamalar, suzgec);
        QStringList gorunen;
        for (qsizetype i = 0; i < s.size(); ++i)
            gorunen.append(s.id(i));
        QCOMPARE(gorunen, idler);
        QCOMPARE(s.saatToplami(), saat);
    }

    void atamaDersOgretmenVeGrupAdiylaBulunur_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QStringList>("idler");
        // The lesson's name has this as its last word, so a match may start at any word of the
        // key, not just the first.
        QTest::newRow("ders") << "edebiyat" << QStringList{"a2"};
        // The key also covers teachers, and the plain i typed here matches the dotted İ of İpek.
        QTest::newRow("öğretmen") << "ipek" << QStringList{"a3", "a4"};
        QTest::newRow("grup") << "Grup" << QStringList{"a3", "a4"};
        // "9 a" is also the start of "9 atolye".
        QTest::newRow("şube") << "9-A" << QStringList{"a1", "a2", "a4", "a6"};
        // The words of the key are sorted: "grup 2" stands apart in "2 9 atolye b grup …".
        QTest::newRow("ayrı duran sözcükler") << "grup 2" << QStringList{};
    }

    void atamaDersOgretmenVeGrupAdiylaBulunur()
    {
        QFETCH(QString, yazilan);
        QFETCH(QStringList, idler);
        const ProgramBelgesi b = cizelgeOkulu();
        VeriSatirlari s(b, {}, VeriBolumu::atamalar);
        s.suz(ders_programi_modeli::adAnahtari(yazilan));
        QStringList gorunen;
        for (qsizetype i = 0; i < s.size(); ++i)
            gorunen.append(s.id(i));
        QCOMPARE(gorunen, idler);
    }
};

KAVROLA_TEST_GUISIZ(TstVeriSatirlari)
#include "tst_veri_satirlari.moc"
