// The boarding roll call while another administrator works on the same day:
// what that one marked or granted since this screen loaded its day is not
// undone or overwritten without a word.
#include "bilesenler/hizli_giris.h"
#include "test_kaydi.h"
#include "yardimci_basma.h"
#include "yardimci_pansiyon.h"
#include "yardimci_yoklama.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

class TstPansiyonIkiYonetici : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        PansiyonEkrani::geriAlmaSuresi = std::chrono::seconds(3);
        elleBasmaKur();
    }

    void cleanup()
    {
        elleBasmaBitti();
    }

    // "Hepsi var" marks o-8, o-3 and o-13 at Giriş; before "GERİ AL" the
    // other administrator marks some of them again. The undo takes back
    // only what still stands of this action.
    void geriAlBaskasininIsaretiniKorur_data()
    {
        QTest::addColumn<QStringList>("degisenler");
        QTest::addColumn<QString>("temizlenen");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("biri") << QStringList{"o-3"} << R"(["o-8","o-13"])"
                              << "Toplu işaretleme geri alındı (2 öğrenci).";
        // Nothing of it stands: nothing is sent.
        QTest::newRow("hepsi") << QStringList{"o-8", "o-3", "o-13"} << ""
                               << "Toplu işaretleme geri alındı (0 öğrenci).";
    }
    void geriAlBaskasininIsaretiniKorur()
    {
        QFETCH(QStringList, degisenler);
        QFETCH(QString, temizlenen);
        QFETCH(QString, mesaj);
        Pansiyon p;
        const QPointer<QPushButton> geri = p.giristeHepsiVar();
        for (const QString &id : degisenler)
            p.baskasiIsaretler(id, QStringLiteral("Giriş"), "yok");
        // This screen has not loaded since.
        QCOMPARE(p.durum(degisenler.front(), QStringLiteral("Giriş")), QStringLiteral("var"));
        const qsizetype toplular = p.toplular().size();
        QVERIFY(geri);
        geri->click();
        QTRY_COMPARE(sonBildirim(p.ekran), mesaj);
        QTRY_VERIFY(p.ekran->tazelenebilir());
        if (temizlenen.isEmpty()) {
            QCOMPARE(p.toplular().size(), toplular);
        } else {
            QCOMPARE(p.toplular().size(), toplular + 1);
            QCOMPARE(QString::fromStdString(p.o.govde(p.toplular().last())["ogrenci_idler"].dump()), temizlenen);
        }
        for (const QString &id : {QStringLiteral("o-8"), QStringLiteral("o-3"), QStringLiteral("o-13")}) {
            const QString beklenen = degisenler.contains(id) ? QStringLiteral("yok") : QString();
            QCOMPARE(p.servisteki(id, QStringLiteral("Giriş")), beklenen);
            // The reload after the undo shows the other's marks.
            QCOMPARE(p.durum(id, QStringLiteral("Giriş")), beklenen);
        }
    }

    // The undo that cannot find out what stands writes nothing.
    void geriAlServiseSoramazsaYazmaz()
    {
        Pansiyon p;
        const QPointer<QPushButton> geri = p.giristeHepsiVar();
        p.o.sunucu.oncele("GET", "/v1/pansiyon", [](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::hata(503, QStringLiteral("bakim"), QStringLiteral("Sunucu bakımda."));
        });
        const qsizetype toplular = p.toplular().size();
        QVERIFY(geri);
        geri->click();
        QTRY_COMPARE(sonBildirim(p.ekran), QStringLiteral("Sunucu bakımda."));
        QTRY_VERIFY(p.ekran->tazelenebilir());
        QCOMPARE(p.toplular().size(), toplular);
        QCOMPARE(p.servisteki(QStringLiteral("o-3"), QStringLiteral("Giriş")), QStringLiteral("var"));
    }

    // The other administrator gave o-3 (no 115) a weekend leave from
    // today's Giriş on; this screen's day does not show it. A mark from a
    // row or from the number pad goes as it goes for a student known to be
    // on leave: "yok" or "var" asks whether the leave ends, "izinli" is
    // refused as given already. Nothing is written before that.
    void baskasininVerdigiIzin_data()
    {
        QTest::addColumn<bool>("panodan");
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QString>("cevap");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("mesaj");
        const QString zaten = QStringLiteral("ZEYNEP DEMİR bu yoklamada zaten izinli: Hafta sonu (Cum 07.03 Giriş → "
                                             "dönüşü belli değil). İzni değiştirmek için İzinler ekranını kullanın.");
        QTest::newRow("satırdan yok, izin biter")
            << false << "yok" << "onay" << R"({"ogrenci_id":"o-3","tur_id":"%1","durum":"yok","izni_bitir":true})"
            << "ZEYNEP DEMİR: izin bitirildi, yok yazıldı.";
        QTest::newRow("satırdan var, vazgeçilir") << false << "var" << "vazgec" << "" << "";
        QTest::newRow("satırdan izinli") << false << "izinli" << "" << "" << zaten;
        QTest::newRow("panodan var, izin biter")
            << true << "var" << "onay" << R"({"ogrenci_id":"o-3","tur_id":"%1","durum":"var","izni_bitir":true})"
            << "ZEYNEP DEMİR: var.";
        QTest::newRow("panodan izinli") << true << "izinli" << "" << "" << zaten;
    }
    void baskasininVerdigiIzin()
    {
        QFETCH(bool, panodan);
        QFETCH(QString, dugme);
        QFETCH(QString, cevap);
        QFETCH(QString, yazilan);
        QFETCH(QString, mesaj);
        Pansiyon p;
        const QString giris = p.tur("Giriş");
        p.ekran->turSec(giris);
        p.baskasiIzinVerir(QStringLiteral("o-3"), QStringLiteral("Giriş"));
        QCOMPARE(p.durum(QStringLiteral("o-3"), QStringLiteral("Giriş")), QString());
        NumaraPaneli *pano = nullptr;
        if (panodan) {
            p.ekran->numaraDugmesi()->click();
            QTRY_VERIFY((pano = acikPano()));
            for (QChar c : QStringLiteral("115"))
                pano->tuslar()->bas(c);
            panoDugmesi(pano, QStringLiteral("numara_") + dugme)->click();
        } else {
            p.bas(QStringLiteral("o-3"), dugme);
        }
        if (dugme == QLatin1String("izinli")) {
            // The leave's type is asked before the service is.
            QDialog *tur = pencereyiBekle(QStringLiteral("izin_turu_sor"));
            QVERIFY(tur);
            tikla(tur, QStringLiteral("tursuz"));
        }
        if (!cevap.isEmpty()) {
            QDialog *soru = pencereyiBekle(QStringLiteral("izin_bitir_onayi"));
            QVERIFY(soru);
            QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("aralik"))->text(),
                     QStringLiteral("Hafta sonu: Cum 07.03 Giriş → dönüşü belli değil"));
            QVERIFY(p.yazmalar().isEmpty());
            tikla(soru, cevap);
        }
        if (panodan)
            QTRY_COMPARE(pano->mesaj(), mesaj);
        else if (!mesaj.isEmpty())
            QTRY_COMPARE(sonBildirim(p.ekran), mesaj);
        QTRY_VERIFY(p.ekran->tazelenebilir());
        QTest::qWait(50);
        if (yazilan.isEmpty()) {
            QVERIFY(p.yazmalar().isEmpty());
            // The day now knows the leave.
            QCOMPARE(p.durum(QStringLiteral("o-3"), QStringLiteral("Giriş")), QStringLiteral("izinli"));
            if (!panodan)
                QCOMPARE(p.satir(QStringLiteral("o-3")).izinSatiri,
                         std::optional<QString>("Hafta sonu  •  dönüşü belli değil"));
        } else {
            QCOMPARE(p.yazmalar().size(), 1);
            QCOMPARE(p.sonYazma(), yazilan.arg(giris));
            QTRY_COMPARE(p.durum(QStringLiteral("o-3"), QStringLiteral("Giriş")), dugme);
            QCOMPARE(p.servisteki(QStringLiteral("o-3"), QStringLiteral("Giriş")), dugme);
        }
        if (pano)
            pano->close();
    }

    // The service could not be asked: the row goes back, nothing is written.
    void izinSorulamazsaYazilmaz()
    {
        Pansiyon p;
        p.ekran->turSec(p.tur("Giriş"));
        p.o.sunucu.oncele("GET", "/v1/pansiyon", [](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::hata(503, QStringLiteral("bakim"), QStringLiteral("Sunucu bakımda."));
        });
        p.bas(QStringLiteral("o-3"), QStringLiteral("yok"));
        QCOMPARE(p.satir(QStringLiteral("o-3")).durum, QStringLiteral("yok"));
        QTRY_COMPARE(sonBildirim(p.ekran), QStringLiteral("Kaydedilemedi: Sunucu bakımda."));
        QTRY_VERIFY(p.ekran->tazelenebilir());
        QVERIFY(p.yazmalar().isEmpty());
        QCOMPARE(p.satir(QStringLiteral("o-3")).durum, QString());
    }
};

KAVROLA_TEST(TstPansiyonIkiYonetici)
#include "tst_pansiyon_iki_yonetici.moc"
