/*
 * Checks a tab of student lists: which cards it shows, the counts on them and when those are
 * loaded again. The tests set up modules, students or units on a fake server, open the tab and
 * read the cards through sayiCipi() and birimDokumu(). The counts come from an asynchronous GET
 * that the tab sends on its own when opened, so server data and profile must be ready before that,
 * and sayilar() must hold before counts are compared.
 */
#include "cekirdek/ortak/oturum.h"
#include "ekranlar/yonetim/ogrenci_excel_sekmesi.h"
#include "ekranlar/ogrenciler/ogrenciler_ekrani.h"
#include "test_kaydi.h"
#include "yardimci_yonetim.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

using Json = nlohmann::ordered_json;

const QString ogrencilerYolu = QStringLiteral("/v1/ogrenciler");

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
        // Leaves the "pansiyon" list without students, since the chip words a count of 0 as "Liste
        // boş" and not as "0 öğrenci".
        for (Json &o : y.o.sunucu.veri()["ogrenciler"]["ogrenciler"])
            o["pansiyon"] = false;
        auto *sekme = y.goster(new OgrenciExcelSekmesi);
        // No chip before the first answer.
        QCOMPARE(sekme->sayiCipi(QStringLiteral("kilik_kiyafet")), QString());
        QTRY_VERIFY(sekme->sayilar());
        // The graduate is not counted.
        QCOMPARE(sekme->sayiCipi(QStringLiteral("kilik_kiyafet")), QStringLiteral("20 öğrenci"));
        QCOMPARE(sekme->sayiCipi(QStringLiteral("yemekhane")), QStringLiteral("8 öğrenci"));
        QCOMPARE(sekme->sayiCipi(QStringLiteral("pansiyon")), QStringLiteral("Liste boş"));
        QCOMPARE(sekme->birimDokumu(QStringLiteral("kilik_kiyafet")), QString());
    }

    void birimler()
    {
        YonetimOrtami y;
        y.o.sunucu.veri()["okul"]["birimler"] = Json::array({"MESEM", "Açık Lise"});
        Json &ogrenciler = y.o.sunucu.veri()["ogrenciler"]["ogrenciler"];
        // One student moves to a listed unit and one to an unlisted one. Of the 20 counted, 18
        // remain under "Örgün", so the parts add up to 19; a listed unit without students still
        // appears with 0.
        ogrenciler[1]["birim"] = "MESEM";
        ogrenciler[2]["birim"] = "Eski";
        // The session is a parameter and not a capture: the lambda object is gone after this
        // statement, while the coroutine may still be suspended and keeps its parameters in its
        // own frame.
        [](Oturum *o) -> QCoro::Task<> { co_await o->profilYenile(); }(y.o.oturum);
        QTRY_COMPARE(y.o.oturum->profil()->okul.birimler.size(), 2);
        auto *sekme = y.goster(new OgrenciExcelSekmesi);
        QTRY_VERIFY(sekme->sayilar());
        QVERIFY(sekme->findChild<QWidget *>(QStringLiteral("birimUyarisi")));
        QCOMPARE(sekme->sayiCipi(QStringLiteral("kilik_kiyafet")), QStringLiteral("20 öğrenci"));
        // A unit that the school no longer has counts in the total only.
        QCOMPARE(sekme->birimDokumu(QStringLiteral("kilik_kiyafet")),
                 QStringLiteral("Örgün 18  ·  MESEM 1  ·  Açık Lise 0"));
        QCOMPARE(sekme->sayiCipi(QStringLiteral("pansiyon")), QStringLiteral("5 öğrenci"));
        QCOMPARE(sekme->birimDokumu(QStringLiteral("pansiyon")), QStringLiteral("Örgün 3  ·  MESEM 0  ·  Açık Lise 0"));
    }

    // The student list page reloads the counts when it closes, whatever
    // happened there.
    void listeSayfasiKapaninca()
    {
        YonetimOrtami y;
        auto *sekme = y.goster(new OgrenciExcelSekmesi);
        QTRY_COMPARE(y.istekSayisi(QStringLiteral("GET"), ogrencilerYolu), 1);
        YonetimOrtami::tikla(sekme, QStringLiteral("ogrenciListesi"));
        OgrencilerEkrani *sayfa = nullptr;
        // The page is a top-level window, so the lookup repeats until a visible one turns up. The
        // cast gives both returns the same type, which the lambda's deduced return type needs.
        QTRY_VERIFY((sayfa = [] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *s = qobject_cast<OgrencilerEkrani *>(w); s && s->isVisible())
                    return s;
            }
            return static_cast<OgrencilerEkrani *>(nullptr);
        }()));
        QCOMPARE(sayfa->suzgec(), QStringLiteral("tumu"));
        // The list loads its own students; the counts wait for it to close.
        QTRY_VERIFY(sayfa->satirlar());
        // Gives late requests of the open page time to arrive, so that the baseline below includes
        // them and the one extra request belongs to the closing.
        QTest::qWait(30);
        const int acikken = y.istekSayisi(QStringLiteral("GET"), ogrencilerYolu);
        sayfa->close();
        QTRY_COMPARE(y.istekSayisi(QStringLiteral("GET"), ogrencilerYolu), acikken + 1);
    }

    void yuklenemeyinceSayilarKalir()
    {
        YonetimOrtami y;
        auto *sekme = y.goster(new OgrenciExcelSekmesi);
        QTRY_VERIFY(sekme->sayilar());
        // The JSON is well formed, but its one student has just a "numara". The tab has to keep
        // its old counts and show no notice.
        y.o.sunucu.oncele(QStringLiteral("GET"), ogrencilerYolu, [](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::json(Json::parse(R"({"ogrenciler": [{"numara": 12}]})"));
        });
        sekme->sayilariYukle();
        QTRY_COMPARE(y.istekSayisi(QStringLiteral("GET"), ogrencilerYolu), 2);
        // The expected text is the one already shown, so there is no change to wait for; the pause
        // lets the answer be handled first.
        QTest::qWait(30);
        QCOMPARE(sekme->sayiCipi(QStringLiteral("kilik_kiyafet")), QStringLiteral("20 öğrenci"));
        QCOMPARE(y.bildirim(), QString());
    }
};

KAVROLA_TEST(TstOgrenciExcel)
#include "tst_ogrenci_excel.moc"
