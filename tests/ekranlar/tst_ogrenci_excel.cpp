#include "cekirdek/oturum.h"
#include "ekranlar/ogrenci_excel_sekmesi.h"
#include "ekranlar/yonetim_ekrani.h"
#include "test_kaydi.h"
#include "yardimci_yonetim.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

using Json = nlohmann::ordered_json;

const QString yol = QStringLiteral("/v1/ogrenciler");

} // namespace

class TstOgrenciExcel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void kartlar_data()
    {
        QTest::addColumn<QString>("moduller");
        QTest::addColumn<QStringList>("basliklar");
        QTest::newRow("temel") << "temel" << QStringList{"1. Genel Öğrenci Listesi (Kıyafet Kontrol)"};
        // The lists' order, whatever the order of the modules.
        QTest::newRow("pansiyonlu") << "pansiyonlu"
                                    << QStringList{"1. Genel Öğrenci Listesi (Kıyafet Kontrol)",
                                                   "2. Yemekhane öğrenci listesi", "3. Pansiyon öğrenci listesi"};
    }
    void kartlar()
    {
        QFETCH(QString, moduller);
        QFETCH(QStringList, basliklar);
        YonetimOrtami y(moduller.toLatin1().constData());
        auto *sekme = y.goster(new OgrenciExcelSekmesi);
        QCOMPARE(sekme->kartBasliklari(), basliklar);
    }

    void sayilar()
    {
        YonetimOrtami y;
        for (Json &o : y.o.sunucu.veri()["yonetim"]["ogrenciler"])
            o["pansiyon"] = false;
        auto *sekme = y.goster(new OgrenciExcelSekmesi);
        // No chip before the first answer.
        QCOMPARE(sekme->sayiCipi(QStringLiteral("kilik_kiyafet")), QString());
        QTRY_VERIFY(sekme->sayilar());
        QCOMPARE(sekme->sayiCipi(QStringLiteral("kilik_kiyafet")), QStringLiteral("5 öğrenci"));
        QCOMPARE(sekme->sayiCipi(QStringLiteral("yemekhane")), QStringLiteral("3 öğrenci"));
        QCOMPARE(sekme->sayiCipi(QStringLiteral("pansiyon")), QStringLiteral("Liste boş"));
        QCOMPARE(sekme->birimDokumu(QStringLiteral("kilik_kiyafet")), QString());
    }

    void birimler()
    {
        YonetimOrtami y;
        y.o.sunucu.veri()["okul"]["birimler"] = Json::array({"MESEM", "Açık Lise"});
        y.o.sunucu.veri()["yonetim"]["ogrenciler"][1]["birim"] = "MESEM";
        y.o.sunucu.veri()["yonetim"]["ogrenciler"][2]["birim"] = "Eski";
        [](Oturum *o) -> QCoro::Task<> { co_await o->profilYenile(); }(y.o.oturum);
        QTRY_COMPARE(y.o.oturum->profil()->okul.birimler.size(), 2);
        auto *sekme = y.goster(new OgrenciExcelSekmesi);
        QTRY_VERIFY(sekme->sayilar());
        QVERIFY(sekme->findChild<QWidget *>(QStringLiteral("birimUyarisi")));
        QCOMPARE(sekme->sayiCipi(QStringLiteral("kilik_kiyafet")), QStringLiteral("5 öğrenci"));
        // A unit that the school no longer has counts in the total only.
        QCOMPARE(sekme->birimDokumu(QStringLiteral("kilik_kiyafet")),
                 QStringLiteral("Örgün 3  ·  MESEM 1  ·  Açık Lise 0"));
        QCOMPARE(sekme->birimDokumu(QStringLiteral("pansiyon")), QStringLiteral("Örgün 2  ·  MESEM 0  ·  Açık Lise 0"));
    }

    // The student list page reloads the counts when it closes, whatever
    // happened there.
    void listeSayfasiKapaninca()
    {
        YonetimOrtami y;
        auto *sekme = y.goster(new OgrenciExcelSekmesi);
        QTRY_COMPARE(y.istekSayisi(QStringLiteral("GET"), yol), 1);
        YonetimOrtami::tikla(sekme, QStringLiteral("ogrenciListesi"));
        YonetimSayfasi *sayfa = nullptr;
        QTRY_VERIFY((sayfa = [] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *s = qobject_cast<YonetimSayfasi *>(w); s && s->isVisible())
                    return s;
            }
            return static_cast<YonetimSayfasi *>(nullptr);
        }()));
        QCOMPARE(sayfa->baslik(), QStringLiteral("Öğrenci listesi"));
        QCOMPARE(y.istekSayisi(QStringLiteral("GET"), yol), 1);
        sayfa->kapat();
        QTRY_COMPARE(y.istekSayisi(QStringLiteral("GET"), yol), 2);
    }

    void yuklenemeyinceSayilarKalir()
    {
        YonetimOrtami y;
        auto *sekme = y.goster(new OgrenciExcelSekmesi);
        QTRY_VERIFY(sekme->sayilar());
        y.o.sunucu.oncele(QStringLiteral("GET"), yol, [](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::json(Json::parse(R"({"ogrenciler": [{"numara": 12}]})"));
        });
        sekme->sayilariYukle();
        QTRY_COMPARE(y.istekSayisi(QStringLiteral("GET"), yol), 2);
        QTest::qWait(30);
        QCOMPARE(sekme->sayiCipi(QStringLiteral("kilik_kiyafet")), QStringLiteral("5 öğrenci"));
        QCOMPARE(y.bildirim(), QString());
    }
};

KAVROLA_TEST(TstOgrenciExcel)
#include "tst_ogrenci_excel.moc"
