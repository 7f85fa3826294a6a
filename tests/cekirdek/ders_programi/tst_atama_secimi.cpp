/*
 * Checks the state behind choosing a lesson assignment. AtamaSecimi starts from an existing
 * assignment or from null for a new one, the tests change its fields and sets directly or through
 * degistir(), and tamam() either builds the finished Atama or returns nothing and leaves the
 * reason in hata. The other tests cover the filtered lists offered for choosing. The shared
 * fixture supplies the ids used throughout.
 */
#include "cekirdek/ders_programi/atama_secimi.h"
#include "cekirdek/ders_programi/ders_programi_modeli.h"
#include "cizelge_fiksturu.h"
#include "test_kaydi.h"

#include <QTest>

namespace {

const QString kDagilimHatasi = QStringLiteral("Dağılımı yazın: \"221\" (2+2+1), \"8\" ya da \"10+2\".");

} // namespace

class TstAtamaSecimi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Without a plus, each digit is a card of its own; with one, each part is a whole number. An
    // empty list marks text that must be refused.
    void dagilim_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QList<qint64>>("kartlar");
        QTest::newRow("221") << "221" << QList<qint64>{2, 2, 1};
        QTest::newRow("boşluklu") << "2 2 1" << QList<qint64>{2, 2, 1};
        QTest::newRow("artılı") << "2+2+1" << QList<qint64>{2, 2, 1};
        QTest::newRow("10+2") << "10+2" << QList<qint64>{10, 2};
        // Read digit by digit this is 1 and 5, while "15+1" below asks for a single card of 15,
        // which is too large.
        QTest::newRow("15 iki kart") << "15" << QList<qint64>{1, 5};
        QTest::newRow("100 kart") << QString(100, QLatin1Char('1')) << QList<qint64>(100, 1);
        // Digit by digit this contains a 0, and a card of 0 is not allowed; "10+2" is accepted
        // because its 10 is one number.
        QTest::newRow("102") << "102" << QList<qint64>{};
        QTest::newRow("15+1") << "15+1" << QList<qint64>{};
        QTest::newRow("0") << "0" << QList<qint64>{};
        QTest::newRow("boş") << "" << QList<qint64>{};
        QTest::newRow("101 kart") << QString(101, QLatin1Char('1')) << QList<qint64>{};
    }

    void dagilim()
    {
        QFETCH(QString, metin);
        QFETCH(QList<qint64>, kartlar);
        const ProgramBelgesi b = cizelgeOkulu();
        AtamaSecimi s(b.okul, nullptr, {});
        // The lesson is set first so that the distribution is the only thing left to refuse.
        s.ders = QStringLiteral("d1");
        s.dagilim = metin;
        const std::optional<Atama> a = s.tamam();
        QCOMPARE(a.has_value(), !kartlar.isEmpty());
        if (a)
            QCOMPARE(a->kartlar, kartlar);
        else
            QCOMPARE(s.hata, std::optional<QString>(kDagilimHatasi));
    }

    void degismeyenDagilimKartlariKorur()
    {
        ProgramBelgesi b = cizelgeOkulu();
        b.okul.atamalar.bul("a3")->kartlar = {12};
        AtamaSecimi s(b.okul, b.okul.atamalar.bul("a3"), {});
        // The trailing plus makes the text read back as one card of 12; a bare "12" would split
        // into 1 and 2.
        QCOMPARE(s.dagilim, QStringLiteral("12+"));
        QCOMPARE(s.tamam()->kartlar, QList<qint64>{12});
        // Typed again, "12" reads as two cards as for any other text.
        s.dagilim = QStringLiteral("12");
        QCOMPARE(s.tamam()->kartlar, (QList<qint64>{1, 2}));
    }

    void dersSecilmeli()
    {
        ProgramBelgesi b = cizelgeOkulu();
        AtamaSecimi s(b.okul, nullptr, {});
        // A valid distribution, so that the missing lesson alone causes the refusal.
        s.dagilim = QStringLiteral("2");
        QVERIFY(!s.tamam());
        QCOMPARE(s.hata, std::optional<QString>("Ders seçin."));
        // An id that is not in the document counts as no choice, with the same message as an empty
        // one.
        s.ders = QStringLiteral("d-gitti");
        QVERIFY(!s.tamam());
        QCOMPARE(s.hata, std::optional<QString>("Ders seçin."));
    }

    void duzenlenenAtama()
    {
        const ProgramBelgesi b = cizelgeOkulu();
        // The third argument supplies starting groups for a new assignment only; when editing, a2
        // keeps its own two groups and g9 is not added.
        AtamaSecimi s(b.okul, b.okul.atamalar.bul("a2"), {"g9"});
        QCOMPARE(s.ozet(), QStringLiteral("Seçili: 2 grup, 1 öğretmen"));
        // Chosen in another order, a gone id among them: stored in document order.
        s.degistir(s.gruplar, "g1");
        // degistir() toggles: g1 was already chosen and has just been removed, while g4 is added.
        // With g2 untouched and the unknown id dropped, g2 and g4 remain.
        s.degistir(s.gruplar, "g4");
        s.degistir(s.gruplar, "g-gitti");
        s.degistir(s.ogretmenler, "t3");
        s.degistir(s.derslikler, "r4");
        s.ders = QStringLiteral("d5");
        s.programDisi = true;
        const Atama a = *s.tamam();
        // Editing keeps the id, and the name, short name and cards that were not touched carry
        // over as well.
        QCOMPARE(a.id, QStringLiteral("a2"));
        QCOMPARE(a.ders, QStringLiteral("d5"));
        QCOMPARE(a.ad, QStringLiteral("Atölye"));
        QCOMPARE(a.kisa, QStringLiteral("ATL"));
        QCOMPARE(a.gruplar, (QStringList{"g2", "g4"}));
        QCOMPARE(a.ogretmenler, (QStringList{"t2", "t3"}));
        QCOMPARE(a.derslikler, (QStringList{"r1", "r2", "r4"}));
        QCOMPARE(a.kartlar, (QList<qint64>{2, 1}));
        QVERIFY(a.programDisi);
    }

    void yeniAtamaIlkGruplarla()
    {
        const ProgramBelgesi b = cizelgeOkulu();
        AtamaSecimi s(b.okul, nullptr, {"g2"});
        QVERIFY(s.yeni());
        QCOMPARE(s.gruplar, QSet<QString>{"g2"});
        s.ders = QStringLiteral("d3");
        s.dagilim = QStringLiteral("2");
        const Atama a = *s.tamam();
        // A new assignment gets a generated id; only its leading "a" and a minimum length are
        // fixed, so the test does not compare the whole text.
        QVERIFY(a.id.startsWith(QLatin1Char('a')) && a.id.size() > 2);
        QVERIFY(a.ogretmenler.isEmpty());
        QVERIFY(!a.programDisi);
    }

    void aramalar()
    {
        ProgramBelgesi b = cizelgeOkulu();
        b.okul.ogretmenler.koy("t4", Ogretmen{.id = "t4", .ad = "Ali Kaya"});
        AtamaSecimi s(b.okul, nullptr, {});
        // Ordered by name, not by id or insertion: Ali Kaya was added last but comes first.
        QCOMPARE(s.gorunenOgretmenler(), (QStringList{"t4", "t1", "t2", "t3"}));
        s.degistir(s.ogretmenler, "t2");
        // The search field holds a key already passed through adAnahtari(), not the text as typed.
        s.ogretmenArama = ders_programi_modeli::adAnahtari("ipek");
        // The chosen teacher stays in sight.
        QCOMPARE(s.gorunenOgretmenler(), (QStringList{"t2", "t3"}));
        QCOMPARE(s.gorunenSubeler(), (QStringList{"s1", "s2"}));
        s.subeArama = ders_programi_modeli::adAnahtari("b");
        QCOMPARE(s.gorunenSubeler(), QStringList{"s2"});
        QCOMPARE(s.dersSecenekleri().value(0), (std::pair<QString, QString>{"d5", "Atölye (ATL)"}));
        QCOMPARE(s.dersSecenekleri().value(4), (std::pair<QString, QString>{"d2", "Türk Dili ve Edebiyatı"}));
    }

    void bindenFazlaGrupSecilemez()
    {
        ProgramBelgesi b = cizelgeOkulu();
        for (int i = 0; i < 1000; ++i)
            b.okul.gruplar.koy(QStringLiteral("x%1").arg(i), Grup{QStringLiteral("x%1").arg(i), "s2", "G", 2});
        // a3 brings its own group g3, so the 1000 added below make 1001, one over the limit.
        AtamaSecimi s(b.okul, b.okul.atamalar.bul("a3"), {});
        for (int i = 0; i < 1000; ++i)
            s.degistir(s.gruplar, QStringLiteral("x%1").arg(i));
        QVERIFY(!s.tamam());
        QCOMPARE(s.hata, std::optional<QString>("Bir ders atamasında en çok 1000 grup seçilebilir."));
        // Toggling g3 off leaves exactly 1000, which is still accepted.
        s.degistir(s.gruplar, "g3");
        QCOMPARE(s.tamam()->gruplar.size(), 1000);
    }
};

KAVROLA_TEST_GUISIZ(TstAtamaSecimi)
#include "tst_atama_secimi.moc"
