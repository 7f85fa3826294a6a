#include "tests/ekranlar/yardimci_pencere.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/excel_indirme.h"
#include "cekirdek/ortak/oturum.h"
#include "sahte_sunucu.h"
#include "test_kaydi.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The fake service and a session signed in as the administrator.
struct IndirmeOrtami
{
    SahteSunucu sunucu;
    std::unique_ptr<ApiIstemcisi> istemci;
    BellekGizliDeposu depo;
    std::unique_ptr<Oturum> oturum;
    std::unique_ptr<OturumKapsami> kapsam;
    QTemporaryDir dizin;
    QWidget pencere;
    QWidget *ekran = new QWidget(&pencere);
    int pencereSayisi = 0;
    QString onerilen;
    std::optional<QString> secilecek;

    IndirmeOrtami()
    {
        sunucu.dinle();
        istemci = std::make_unique<ApiIstemcisi>(QList<QUrl>{QUrl(sunucu.adres())});
        istemci->anahtarAyarla(sunucu.oturumAc("k-yonetici"));
        oturum = std::make_unique<Oturum>(*istemci, depo, [] { return sabitMetin(QStringLiteral("PC")); },
                                          [] { return sabitMetin(QStringLiteral("1.0.0")); });
        kapsam = std::make_unique<OturumKapsami>(*oturum);
        pencere.show();
        dosya_kaydi::kayitPenceresi() = [this](QWidget *, QString, QString ad, QString, QString)
            -> QCoro::Task<std::optional<QString>> {
            ++pencereSayisi;
            onerilen = ad;
            co_return secilecek;
        };
    }

    // `soruCevabi`: the question about replacing a file is expected and
    // answered so; its text is kept in `soruMetni`.
    void ver(std::function<QByteArray()> kurucu, std::optional<bool> soruCevabi = std::nullopt)
    {
        bool bitti = false;
        const nlohmann::ordered_json kayit{{"rapor", "ogrenci_listesi"}, {"adet", 3}};
        const QString ad = QStringLiteral("Liste_05.03.2025.xlsx");
        [](QWidget *e, bool &b, QString a, nlohmann::ordered_json g, std::function<QByteArray()> k) -> QCoro::Task<> {
            co_await excel_indirme::excelVer(e, std::move(a), std::move(g), std::move(k));
            b = true;
        }(ekran, bitti, ad, kayit, std::move(kurucu));
        if (soruCevabi) {
            QDialog *soru = nullptr;
            QTRY_VERIFY((soru = pencere.findChild<QDialog *>(QStringLiteral("ortak_soru"))));
            soruMetni = soru->findChild<QLabel *>(QStringLiteral("metin"))->text();
            soru->findChild<QPushButton *>(*soruCevabi ? QStringLiteral("onay") : QStringLiteral("vazgec"))->click();
        }
        QTRY_VERIFY(bitti);
    }
    QString soruMetni;

    int kayitSayisi() { return int(sunucu.veri().value("excel_indirmeleri", SahteSunucu::Json::array()).size()); }
};

} // namespace

class TstExcelIndirme : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void kaydedilenDosyaUzantiliYazilir_data()
    {
        QTest::addColumn<QString>("secilen");
        QTest::addColumn<QString>("yazilan");
        QTest::newRow("uzantısız") << "Liste" << "Liste.xlsx";
        QTest::newRow("büyük harfli") << "Liste.XLSX" << "Liste.XLSX";
    }
    void kaydedilenDosyaUzantiliYazilir()
    {
        QFETCH(QString, secilen);
        QFETCH(QString, yazilan);
        IndirmeOrtami o;
        o.secilecek = o.dizin.filePath(secilen);
        o.ver([] { return QByteArray("xlsx baytları"); });
        QCOMPARE(o.onerilen, QStringLiteral("Liste_05.03.2025.xlsx"));
        QFile f(o.dizin.filePath(yazilan));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("xlsx baytları"));
        QCOMPARE(o.kayitSayisi(), 1);
        QCOMPARE(o.sunucu.veri()["excel_indirmeleri"][0].dump(), std::string(R"({"rapor":"ogrenci_listesi","adet":3})"));
        QCOMPARE(sonBildirim(&o.pencere), QStringLiteral("Excel kaydedildi: ") + o.dizin.filePath(yazilan));
    }

    // A name with a dot of its own gets its extension after the dialog,
    // which asked nothing about that file: replacing it is asked first.
    void uzantiEklenenAdinUzerineYazmadanSorulur_data()
    {
        QTest::addColumn<QString>("secilen");
        QTest::addColumn<int>("cevap"); // -1: no question
        QTest::addColumn<bool>("yazilir");
        QTest::newRow("vazgeçilir") << "Nöbet 06.01" << 0 << false;
        QTest::newRow("üzerine yazılır") << "Nöbet 06.01" << 1 << true;
        QTest::newRow("uzantılı ad, pencere sordu") << "Nöbet 06.01.xlsx" << -1 << true;
    }
    void uzantiEklenenAdinUzerineYazmadanSorulur()
    {
        QFETCH(QString, secilen);
        QFETCH(int, cevap);
        QFETCH(bool, yazilir);
        IndirmeOrtami o;
        const QString hedef = o.dizin.filePath(QStringLiteral("Nöbet 06.01.xlsx"));
        {
            QFile eski(hedef);
            QVERIFY(eski.open(QIODevice::WriteOnly));
            eski.write("eski");
        }
        o.secilecek = o.dizin.filePath(secilen);
        o.ver([] { return QByteArray("yeni"); }, cevap < 0 ? std::nullopt : std::optional<bool>(cevap == 1));
        if (cevap >= 0)
            QCOMPARE(o.soruMetni, QStringLiteral("\"Nöbet 06.01.xlsx\" adlı dosya zaten var. Üzerine yazılsın mı?"));
        QFile f(hedef);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), yazilir ? QByteArray("yeni") : QByteArray("eski"));
        // Kept: nothing is downloaded, so nothing is logged.
        QCOMPARE(o.kayitSayisi(), yazilir ? 1 : 0);
        QVERIFY(!QFile::exists(o.dizin.filePath(QStringLiteral("Nöbet 06.01"))));
    }

    void kurucuHatasiPencereAcmaz()
    {
        IndirmeOrtami o;
        o.secilecek = o.dizin.filePath(QStringLiteral("Liste"));
        o.ver([]() -> QByteArray { throw std::runtime_error("sayfa yazılamadı"); });
        QCOMPARE(o.pencereSayisi, 0);
        QCOMPARE(o.kayitSayisi(), 0);
        QCOMPARE(sonBildirim(&o.pencere), QStringLiteral("Excel oluşturulamadı: sayfa yazılamadı"));
    }

    void vazgecilinceKayitYok()
    {
        IndirmeOrtami o;
        o.ver([] { return QByteArray("x"); });
        QCOMPARE(o.pencereSayisi, 1);
        QCOMPARE(o.kayitSayisi(), 0);
        QVERIFY(o.sunucu.kayitlar().isEmpty());
    }

    void reddedilenKayitDosyaYazdirmaz()
    {
        IndirmeOrtami o;
        o.secilecek = o.dizin.filePath(QStringLiteral("Liste"));
        o.sunucu.veri()["excel_indirme_reddi"] = {{"durum", 403}, {"hata", "yetkisiz"}, {"mesaj", "İndirme kaydedilemedi."}};
        o.ver([] { return QByteArray("x"); });
        QVERIFY(!QFile::exists(o.dizin.filePath(QStringLiteral("Liste.xlsx"))));
        QCOMPARE(sonBildirim(&o.pencere), QStringLiteral("İndirme kaydedilemedi."));
    }

    void yazilamayanDosyaBildirilir()
    {
        IndirmeOrtami o;
        o.secilecek = o.dizin.filePath(QStringLiteral("yok/klasor/Liste"));
        o.ver([] { return QByteArray("x"); });
        QCOMPARE(o.kayitSayisi(), 1);
        QVERIFY(sonBildirim(&o.pencere).startsWith(QStringLiteral("Dosya kaydedilemedi: ")));
    }

    void dugme()
    {
        bool basildi = false;
        std::unique_ptr<SoftButton> etkin(excel_indirme::excelDugmesi([&] { basildi = true; }));
        QCOMPARE(etkin->text(), QStringLiteral("Excel al"));
        QVERIFY(etkin->isEnabled());
        etkin->click();
        QVERIFY(basildi);
        std::unique_ptr<SoftButton> pasif(excel_indirme::excelDugmesi({}));
        QVERIFY(!pasif->isEnabled());
    }
};

KAVROLA_TEST(TstExcelIndirme)
#include "tst_excel_indirme.moc"
