/*
 * Checks which hints stay closed and where a hint bubble is placed next to its target. A closed
 * hint is kept in a set for the current run and, if closed for good, also in a stored JSON list;
 * kapaliMi() answers from both. The placing is a plain calculation from the target rectangle and
 * the size of the area, so it is tested as a table of inputs and expected numbers.
 */
#include "cekirdek/ortak/depo.h"
#include "cekirdek/ortak/yonlendirme_durumu.h"

#include "test_kaydi.h"
#include "yardimci_tercih.h"

#include <QTemporaryDir>
#include <QTest>

class TstYonlendirme : public QObject
{
    Q_OBJECT
    QTemporaryDir dizin_;
private Q_SLOTS:
    void init()
    {
        tercihleriYalit(dizin_.path());
        // The run set is static and outlives a case, so it has to be emptied here along with the
        // stored list.
        Yonlendirme::yenidenGoster();
    }

    void buAcilistaKapatilanYalnizBellekte()
    {
        QVERIFY(!Yonlendirme::kapaliMi("kelebek"));
        Yonlendirme::kapat("kelebek", false);
        QVERIFY(Yonlendirme::kapaliMi("kelebek"));
        QVERIFY(Yonlendirme::buAcilistaKapatilan().contains("kelebek"));
        // With false as the second argument nothing is written: the preference has no value at
        // all, not even an empty list.
        QVERIFY(!tercih::metin(tercih::yonlendirmeKapali));
        QVERIFY(!Yonlendirme::kapaliMi("tahta"));
    }

    void kaliciKapatmaSiraliVeTekrarsiz()
    {
        Yonlendirme::kapat("tahta", true);
        Yonlendirme::kapat("ogrenciler", true);
        // Closing the same hint again neither adds a second entry nor moves the first one.
        Yonlendirme::kapat("tahta", true);
        QCOMPARE(tercih::metin(tercih::yonlendirmeKapali).value_or(QString()),
                 QStringLiteral(R"(["tahta","ogrenciler"])"));
        QVERIFY(Yonlendirme::buAcilistaKapatilan().contains("ogrenciler"));
    }

    // A program restart empties the run set; the stored list still holds.
    void kaliciKapatmaYenidenBaslamadaKalir()
    {
        // Writing the preference directly leaves the run set empty, so the answer below can come
        // from the stored list alone.
        tercih::metinYaz(tercih::yonlendirmeKapali, QStringLiteral(R"(["kiyafet"])"));
        QVERIFY(Yonlendirme::kapaliMi("kiyafet"));
        QVERIFY(!Yonlendirme::kapaliMi("yemek"));
    }

    void bozukListeAcikSayilirVeOnarilir()
    {
        // The closing bracket is missing, so the text is not valid JSON and the whole list counts
        // as empty, even the entries before the break.
        tercih::metinYaz(tercih::yonlendirmeKapali, QStringLiteral(R"(["a", 3, "a", "b")"));
        QVERIFY(!Yonlendirme::kapaliMi("a"));
        // This text parses: the number is passed over, and the next permanent close writes the
        // list back without it and without the repeated "a".
        tercih::metinYaz(tercih::yonlendirmeKapali, QStringLiteral(R"(["a", 3, "a", "b"])"));
        QVERIFY(Yonlendirme::kapaliMi("b"));
        Yonlendirme::kapat("c", true);
        QCOMPARE(tercih::metin(tercih::yonlendirmeKapali).value_or(QString()), QStringLiteral(R"(["a","b","c"])"));
    }

    void yenidenGosterHepsiniAcar()
    {
        // One hint is closed for good and one for this run, so the reset has to clear both stores.
        Yonlendirme::kapat("pansiyon", true);
        Yonlendirme::kapat("servis", false);
        Yonlendirme::yenidenGoster();
        QVERIFY(!Yonlendirme::kapaliMi("pansiyon"));
        QVERIFY(!Yonlendirme::kapaliMi("servis"));
        QVERIFY(!tercih::metin(tercih::yonlendirmeKapali));
    }

    void konum_data()
    {
        QTest::addColumn<QRectF>("hedef");
        QTest::addColumn<QSizeF>("alan");
        QTest::addColumn<bool>("altta");
        QTest::addColumn<double>("genislik");
        QTest::addColumn<double>("sol");
        QTest::addColumn<double>("ok");
        // The width here is the area less 12 on both sides, 360 - 24 = 336; the wider areas below
        // get 340. The bubble is centred on the target, then kept 12 from the edges.
        QTest::newRow("dar alan") << QRectF(150, 100, 60, 30) << QSizeF(360, 800) << true << 336.0 << 12.0 << 168.0;
        QTest::newRow("sola yakın") << QRectF(80, 100, 40, 30) << QSizeF(1000, 800) << true << 340.0 << 12.0 << 88.0;
        QTest::newRow("ortada") << QRectF(480, 100, 40, 30) << QSizeF(1000, 800) << true << 340.0 << 330.0 << 170.0;
        // The target centre is 980, so centring would give left 810; the right limit is 1000 - 340
        // - 12 = 648. The arrow would stand at 980 - 648 = 332 but stops at 322, which is 18
        // before the bubble's right edge.
        QTest::newRow("sağa yakın") << QRectF(960, 100, 40, 30) << QSizeF(1000, 800) << true << 340.0 << 648.0 << 322.0;
        QTest::newRow("sağ dışında: ok sınırda")
            << QRectF(1100, 100, 40, 30) << QSizeF(1000, 800) << true << 340.0 << 648.0 << 322.0;
        QTest::newRow("380 eşiği") << QRectF(180, 100, 20, 20) << QSizeF(380, 800) << true << 340.0 << 20.0 << 170.0;
        QTest::newRow("üstte 40, altta 150") << QRectF(500, 40, 40, 30) << QSizeF(1000, 220) << true << 340.0 << 350.0
                                              << 170.0;
        QTest::newRow("üstte 400, altta 150") << QRectF(500, 400, 40, 30) << QSizeF(1000, 580) << false << 340.0
                                               << 350.0 << 170.0;
        // Room below is 650 - 430 = 220 and is enough, though there is 400 above. With less than
        // that, the larger side wins, and the next row shows that a tie of 100 and 100 goes above.
        QTest::newRow("altta tam 220") << QRectF(500, 400, 40, 30) << QSizeF(1000, 650) << true << 340.0 << 350.0
                                        << 170.0;
        QTest::newRow("eşit boşluk: üstte") << QRectF(500, 100, 40, 50) << QSizeF(1000, 250) << false << 340.0
                                             << 350.0 << 170.0;
    }
    void konum()
    {
        QFETCH(QRectF, hedef);
        QFETCH(QSizeF, alan);
        QFETCH(bool, altta);
        QFETCH(double, genislik);
        QFETCH(double, sol);
        QFETCH(double, ok);
        // The offset is measured from a bubble centred on the target, so it is 0 when nothing is
        // clamped. For "sola yakın" it is 12 + 170 - 100 = 82, a push to the right.
        const YonlendirmeKonumu k = YonlendirmeKonumu::hesapla(hedef, alan);
        QCOMPARE(k.altta, altta);
        QCOMPARE(k.genislik, genislik);
        // kaydirma = left + W/2 - target centre
        QCOMPARE(k.kaydirma, sol + genislik / 2 - hedef.center().x());
        QCOMPARE(k.okKonumu, ok);
    }
};

KAVROLA_TEST_GUISIZ(TstYonlendirme)
#include "tst_yonlendirme.moc"
