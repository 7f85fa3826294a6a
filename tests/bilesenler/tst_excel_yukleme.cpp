#include "tests/ekranlar/yardimci_pencere.h"
#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/excel_yukleme.h"
#include "cekirdek/ogrenciler/ogrenci_arama.h"
#include "cekirdek/tablolar/excel_okuma.h"
#include "islemci_saati.h"
#include "kaynak_dizini.h"
#include "test_kaydi.h"
#include "tests/cekirdek/yardimci_zip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using Json = SahteSunucu::Json;

namespace {

QString fikstur(const QString &ad)
{
    return QStringLiteral(KAVROLA_KAYNAK_DIZINI "/tests/cekirdek/veri/tablolar/") + ad;
}

struct Yukleme
{
    OgrenciOrtami o;
    std::optional<bool> sonuc;

    void baslat(const QString &liste, std::optional<QString> birim = std::nullopt)
    {
        [](Yukleme *y, QString l, std::optional<QString> b) -> QCoro::Task<> {
            y->sonuc = co_await excel_yukleme::excelleYukle(y->o.pencere.get(), *y->o.oturum, l, b);
        }(this, liste, birim);
    }

    QString dosya(const QString &ad, const QByteArray &icerik)
    {
        const QString yol = o.dizin.filePath(ad);
        QFile f(yol);
        f.open(QIODevice::WriteOnly);
        f.write(icerik);
        return yol;
    }

    // The format help, then the file.
    void dosyaSec(const QString &yol)
    {
        o.dosyalar = {yol};
        QDialog *aciklama = pencereyiBekle(QStringLiteral("excel_aciklama"));
        QVERIFY(aciklama);
        tikla(aciklama, QStringLiteral("dosya_sec"));
    }

    // The confirmation with its warnings acknowledged and "Yükle" pressed:
    // the closing summary, once it opens.
    QDialog *onaylaninca()
    {
        QDialog *onay = pencereyiBekle(QStringLiteral("yukleme_onayi"));
        if (!onay)
            return nullptr;
        if (auto *okudum = onay->findChild<QCheckBox *>(QStringLiteral("okudum")))
            okudum->setChecked(true);
        tikla(onay, QStringLiteral("yukle"));
        return pencereyiBekle(QStringLiteral("yukleme_ozeti"));
    }

    QList<Json> gonderilenler() const
    {
        QList<Json> l;
        for (const SahteSunucu::Kayit &k : o.istekler("POST", "/v1/yonetim/ogrenciler/excel"))
            l.append(o.govde(k));
        return l;
    }
};

QByteArray htmlTablo(const QList<QStringList> &satirlar)
{
    QByteArray h = "<html><body><table>";
    for (const QStringList &s : satirlar) {
        h += "<tr>";
        for (const QString &c : s)
            h += "<td>" + c.toUtf8() + "</td>";
        h += "</tr>";
    }
    return h + "</table></body></html>";
}

} // namespace

class TstExcelYukleme : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ucBicim_data()
    {
        QTest::addColumn<QString>("dosya");
        QTest::newRow("e-Okul HTML") << "sinif_listesi_eokul.html";
        QTest::newRow("XLS") << "sinif_listesi_libreoffice.xls";
        QTest::newRow("XLSX") << "sinif_listesi_libreoffice.xlsx";
    }
    void ucBicim()
    {
        QFETCH(QString, dosya);
        Yukleme y;
        y.baslat(QStringLiteral("kilik_kiyafet"));
        QVERIFY(!acikPencere(QStringLiteral("secim_penceresi")));
        y.dosyaSec(fikstur(dosya));
        QDialog *onay = pencereyiBekle(QStringLiteral("yukleme_onayi"));
        QVERIFY(onay);
        QCOMPARE(onay->findChild<QLabel *>(QStringLiteral("okunan"))->text(), QStringLiteral("5 öğrenci okundu."));
        auto *yukle = onay->findChild<QPushButton *>(QStringLiteral("yukle"));
        if (auto *okudum = onay->findChild<QCheckBox *>(QStringLiteral("okudum"))) {
            QVERIFY(!yukle->isEnabled());
            okudum->setChecked(true);
        }
        QVERIFY(yukle->isEnabled());
        yukle->click();
        QDialog *ozet = pencereyiBekle(QStringLiteral("yukleme_ozeti"));
        QVERIFY(ozet);
        QCOMPARE(ozet->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("Genel öğrenci listesi\n\nYeni eklenen: 4\nBilgisi güncellenen: 1"));
        tikla(ozet, QStringLiteral("tamam"));
        QTRY_COMPARE(y.sonuc, std::optional<bool>(true));
        const QList<Json> g = y.gonderilenler();
        QCOMPARE(g.size(), 1);
        QVERIFY(g[0]["liste"] == "kilik_kiyafet");
        QVERIFY(g[0]["birim"] == "");
        QCOMPARE(g[0]["ogrenciler"].size(), size_t(5));
        QCOMPARE(g[0]["ogrenciler"][0].dump(),
                 std::string(R"({"numara":"145","ad":"Ayşe Gül","soyad":"ÇELİK","sinif":"9-A","dal":"","koy":"","oda":"",)"
                             R"("kurum":"","cinsiyet":"K"})"));
    }

    // Rows past the 65,536th are not read: the confirmation and the closing
    // summary say how many, and only the rows read are sent.
    void sinirdanSonrakiSatirlarSoylenir()
    {
        const auto satir = [](int r, const QByteArray &no, const QByteArray &ad) -> QByteArray {
            const QByteArray s = QByteArray::number(r);
            return "<row r=\"" + s + "\"><c r=\"A" + s + "\" t=\"inlineStr\"><is><t>" + no + "</t></is></c><c r=\"B" + s
                   + "\" t=\"inlineStr\"><is><t>" + ad + "</t></is></c></row>";
        };
        const QByteArray sayfa = satir(1, "Okul No", "Adı Soyadı") + satir(2, "9001", "Ali Kaya")
                                 + satir(3, "9002", "Can Er") + satir(65537, "9003", "Ece Tan");
        Yukleme y;
        y.baslat(QStringLiteral("kilik_kiyafet"));
        y.dosyaSec(y.dosya(QStringLiteral("uzun.xlsx"), zipYaz(xlsxParcalari({QString(), sayfa}))));
        QDialog *onay = pencereyiBekle(QStringLiteral("yukleme_onayi"));
        QVERIFY(onay);
        QCOMPARE(onay->findChild<QLabel *>(QStringLiteral("okunan"))->text(), QStringLiteral("2 öğrenci okundu."));
        QLabel *disarida = onay->findChild<QLabel *>(QStringLiteral("disarida_kalan"));
        QVERIFY(disarida);
        QCOMPARE(disarida->text(),
                 QStringLiteral("Dosyanın 65.536. satırından sonraki 1 satır okunamadı; bu satırlar yüklenmeyecek."));
        if (auto *okudum = onay->findChild<QCheckBox *>(QStringLiteral("okudum")))
            okudum->setChecked(true);
        onay->findChild<QPushButton *>(QStringLiteral("yukle"))->click();
        QDialog *ozet = pencereyiBekle(QStringLiteral("yukleme_ozeti"));
        QVERIFY(ozet);
        QVERIFY2(ozet->findChild<QLabel *>(QStringLiteral("metin"))
                     ->text()
                     .endsWith(QStringLiteral("\n\nDosyanın 65.536. satırından sonraki 1 satır okunamadı; bu satırlar "
                                              "yüklenmedi.")),
                 qPrintable(ozet->findChild<QLabel *>(QStringLiteral("metin"))->text()));
        tikla(ozet, QStringLiteral("tamam"));
        QTRY_COMPARE(y.sonuc, std::optional<bool>(true));
        QCOMPARE(y.gonderilenler().size(), 1);
        QCOMPARE(y.gonderilenler()[0]["ogrenciler"].size(), size_t(2));
    }

    void basliksizDosyaElleEslenir()
    {
        Yukleme y;
        y.baslat(QStringLiteral("tasimali"), QString());
        y.dosyaSec(y.dosya(QStringLiteral("liste.xls"),
                           htmlTablo({{"1", "145", "Ali Kaya", "9/a", "Merkez"}, {"2", "146", "Can Er", "9/b", "Yeşilköy"}})));
        QDialog *esle = pencereyiBekle(QStringLiteral("sutun_eslestirme"));
        QVERIFY(esle);
        auto *devam = esle->findChild<QPushButton *>(QStringLiteral("devam"));
        QVERIFY(!devam->isEnabled());
        const auto sec = [esle](int sutun, const QString &anahtar) {
            auto *k = esle->findChild<QComboBox *>(QStringLiteral("sutun_%1").arg(sutun));
            k->setCurrentIndex(k->findData(anahtar));
        };
        sec(1, QStringLiteral("no"));
        sec(2, QStringLiteral("adSoyad"));
        QVERIFY(devam->isEnabled());
        sec(3, QStringLiteral("ad"));
        QVERIFY(!devam->isEnabled());
        sec(3, QStringLiteral("sinif"));
        sec(4, QStringLiteral("koy"));
        devam->click();
        QDialog *onay = pencereyiBekle(QStringLiteral("yukleme_onayi"));
        QVERIFY(onay);
        if (auto *okudum = onay->findChild<QCheckBox *>(QStringLiteral("okudum")))
            okudum->setChecked(true);
        tikla(onay, QStringLiteral("yukle"));
        tikla(pencereyiBekle(QStringLiteral("yukleme_ozeti")), QStringLiteral("tamam"));
        QTRY_COMPARE(y.sonuc, std::optional<bool>(true));
        QCOMPARE(y.gonderilenler()[0]["ogrenciler"][1].dump(),
                 std::string(R"({"numara":"146","ad":"Can","soyad":"Er","sinif":"9-B","dal":"","koy":"Yeşilköy","oda":"",)"
                             R"("kurum":"","cinsiyet":""})"));
    }

    // A file that writes "İ" as "I" and a combining dot, or "i" with a
    // combining dot of its own: the names go to the service in one form, so
    // that the student and dress-code searches find them, and a registered
    // student whose name is the same is left as he is.
    void adlarTekBicimdeGider()
    {
        const QString nokta(QChar(0x0307));
        Yukleme y;
        y.baslat(QStringLiteral("kilik_kiyafet"));
        y.dosyaSec(y.dosya(QStringLiteral("liste.html"),
                           htmlTablo({{"Okul No", "Adı", "Soyadı", "Sınıfı"},
                                      {"164", "I" + nokta + "SMAI" + nokta + "L", "DOĞAN", "10-B"},
                                      {"213", "ESRA", "ÖZDEMI" + nokta + "R", "11-A"},
                                      {"901", "YASEMI" + nokta + "N", "KAYA", "9-A"},
                                      {"352", "ümi" + nokta + "t", "özdemi" + nokta + "r", "9-B"}})));
        QDialog *ozet = y.onaylaninca();
        QVERIFY(ozet);
        QCOMPARE(ozet->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("Genel öğrenci listesi\n\nYeni eklenen: 2\nBilgisi güncellenen: 0"));
        tikla(ozet, QStringLiteral("tamam"));
        QTRY_COMPARE(y.sonuc, std::optional<bool>(true));
        for (const Json &o : y.gonderilenler()[0]["ogrenciler"]) {
            for (const char *alan : {"ad", "soyad"}) {
                const QString ad = QString::fromStdString(o[alan].get<std::string>());
                QCOMPARE(ad, ad.normalized(QString::NormalizationForm_C));
            }
        }
        QList<Ogrenci> kayitli;
        for (const Json &o : y.o.sunucu.veri()["ogrenciler"]["ogrenciler"])
            kayitli.append(Ogrenci::json(o));
        const OgrenciAramasi arama(kayitli);
        const auto bulunan = [&](const QString &metin) {
            QStringList numaralar;
            for (qsizetype i : arama.ara(excel_okuma::aramaAnahtari(metin)))
                numaralar.append(kayitli[i].numara);
            return numaralar;
        };
        QCOMPARE(bulunan(QStringLiteral("ismail")), QStringList{QStringLiteral("164")});
        QCOMPARE(bulunan(QStringLiteral("esra özdemir")), QStringList{QStringLiteral("213")});
        QCOMPARE(bulunan(QStringLiteral("yasemin kaya")), QStringList{QStringLiteral("901")});
        QCOMPARE(bulunan(QStringLiteral("umit")), (QStringList{QStringLiteral("192"), QStringLiteral("352")}));
        QCOMPARE(bulunan(QStringLiteral("özdemir")), (QStringList{QStringLiteral("213"), QStringLiteral("352")}));
    }

    // A slow line: the confirmation stays while the list is sent, its
    // button turning and nothing else in it taking a press; neither Esc nor
    // the window's close takes it away, and the summary follows the answer.
    void yuklenirkenOnayDonerek()
    {
        Yukleme y;
        y.baslat(QStringLiteral("kilik_kiyafet"));
        y.dosyaSec(fikstur(QStringLiteral("sinif_listesi_eokul.html")));
        QPointer<QDialog> onay = pencereyiBekle(QStringLiteral("yukleme_onayi"));
        QVERIFY(onay);
        if (auto *okudum = onay->findChild<QCheckBox *>(QStringLiteral("okudum")))
            okudum->setChecked(true);
        y.o.sunucu.yanitlariTut();
        auto *yukle = onay->findChild<MesgulDugme *>(QStringLiteral("yukle"));
        QVERIFY(yukle);
        yukle->click();
        QTRY_COMPARE(y.gonderilenler().size(), 1);
        QVERIFY(yukle->mesgul());
        QVERIFY(!yukle->isEnabled());
        QVERIFY(!onay->findChild<QPushButton *>(QStringLiteral("vazgec"))->isEnabled());
        QTest::keyClick(onay, Qt::Key_Escape);
        onay->close();
        QTest::qWait(20);
        QVERIFY(onay && onay->isVisible());
        QVERIFY(!y.sonuc);
        y.o.sunucu.yanitlariBirak();
        QDialog *ozet = pencereyiBekle(QStringLiteral("yukleme_ozeti"));
        QVERIFY(ozet);
        QTRY_VERIFY(!onay || !onay->isVisible());
        tikla(ozet, QStringLiteral("tamam"));
        QTRY_COMPARE(y.sonuc, std::optional<bool>(true));
        QCOMPARE(y.gonderilenler().size(), 1);
    }

    void eslestirmedenVazgecilir()
    {
        Yukleme y;
        y.baslat(QStringLiteral("kilik_kiyafet"));
        y.dosyaSec(y.dosya(QStringLiteral("liste.html"), htmlTablo({{"145", "Ali"}})));
        QDialog *esle = pencereyiBekle(QStringLiteral("sutun_eslestirme"));
        QVERIFY(esle);
        tikla(esle, QStringLiteral("vazgec"));
        QTRY_COMPARE(y.sonuc, std::optional<bool>(false));
        QVERIFY(y.gonderilenler().isEmpty());
    }

    void yatiliYoksaYuklenmez()
    {
        Yukleme y;
        y.baslat(QStringLiteral("pansiyon"));
        y.dosyaSec(y.dosya(QStringLiteral("p.html"), htmlTablo({{"Okul No", "Adı", "Soyadı", "Pansiyon Durum"},
                                                                {"145", "Ali", "Kaya", "Gündüzlü"},
                                                                {"146", "Can", "Er", ""}})));
        QDialog *d = pencereyiBekle(QStringLiteral("yatili_yok"));
        QVERIFY(d);
        QVERIFY(d->findChild<QLabel *>(QStringLiteral("metin"))->text().startsWith(QStringLiteral("Dosyadaki 2 öğrencinin")));
        tikla(d, QStringLiteral("tamam"));
        QTRY_COMPARE(y.sonuc, std::optional<bool>(false));
        QVERIFY(y.gonderilenler().isEmpty());
    }

    void kurumDisiBirimOlusturulur()
    {
        Yukleme y;
        // A unit another administrator added after this session loaded its
        // profile is kept.
        y.o.sunucu.veri()["okul"]["birimler"] = Json::array({"Açık Lise"});
        y.baslat(QStringLiteral("pansiyon"), QString());
        y.dosyaSec(y.dosya(QStringLiteral("k.html"), htmlTablo({{"Okul No", "Adı", "Soyadı", "Kurum İçi/Dışı", "Okulu", "Oda"},
                                                                {"145", "Ali", "Kaya", "Kurum İçi", "", "12"},
                                                                {"9001", "Can", "Er", "Kurum Dışı", "Fen Lisesi", "14"}})));
        QDialog *ozet = y.onaylaninca();
        QVERIFY(ozet);
        QVERIFY(ozet->findChild<QLabel *>(QStringLiteral("metin"))->text().endsWith(
            QStringLiteral("1 kurum dışı öğrenci \"Kurum Dışı\" birimine yüklendi.")));
        tikla(ozet, QStringLiteral("tamam"));
        QTRY_COMPARE(y.sonuc, std::optional<bool>(true));
        QCOMPARE(y.o.govde(y.o.istekler("PUT", "/v1/yonetim/okul/birimler").front()).dump(),
                 std::string(R"({"birimler":["Açık Lise","Kurum Dışı"]})"));
        const QList<Json> g = y.gonderilenler();
        QCOMPARE(g.size(), 2);
        QVERIFY(g[0]["birim"] == "");
        QVERIFY(g[0]["ogrenciler"][0]["kurum"] == "");
        QVERIFY(g[1]["birim"] == "Kurum Dışı");
        QVERIFY(g[1]["ogrenciler"][0]["kurum"] == "Fen Lisesi");
    }

    void ikinciGrupBasarisiz()
    {
        Yukleme y;
        y.o.sunucu.oncele("POST", "/v1/yonetim/ogrenciler/excel", [](const SahteSunucu::Istek &i, SahteSunucu &) {
            if (i.json.value("birim", std::string()) == "Kurum Dışı")
                return SahteSunucu::Yanit::hata(500, "hata", "Sunucu yoğun.");
            return SahteSunucu::Yanit::json({{"eklenen", 1}, {"guncellenen", 0}, {"hatali", 0}});
        });
        y.baslat(QStringLiteral("kilik_kiyafet"));
        y.dosyaSec(y.dosya(QStringLiteral("k.html"), htmlTablo({{"Okul No", "Adı", "Kurum İçi/Dışı"},
                                                                {"145", "Ali", "Kurum İçi"},
                                                                {"9001", "Can", "Kurum Dışı"}})));
        QDialog *onay = pencereyiBekle(QStringLiteral("yukleme_onayi"));
        QVERIFY(onay);
        if (auto *okudum = onay->findChild<QCheckBox *>(QStringLiteral("okudum")))
            okudum->setChecked(true);
        tikla(onay, QStringLiteral("yukle"));
        QTRY_COMPARE(y.sonuc, std::optional<bool>(true));
        QCOMPARE(sonBildirim(y.o.pencere.get()),
                 QStringLiteral("Listenin bir bölümü yüklendi, kalanı yüklenemedi: Sunucu yoğun."));
    }

    void hataliDosyalar_data()
    {
        QTest::addColumn<QString>("dosya");
        QTest::newRow("sıkıştırma bombası") << fikstur(QStringLiteral("zip_bombasi.xlsx"));
        QTest::newRow("tablo değil") << QStringLiteral("metin.xls");
    }
    void hataliDosyalar()
    {
        QFETCH(QString, dosya);
        Yukleme y;
        QString yol = dosya;
        if (!dosya.startsWith(QLatin1Char('/')))
            yol = y.dosya(dosya, QByteArray("sadece bir not, tablo değil"));
        const IslemciSaati sure;
        y.baslat(QStringLiteral("kilik_kiyafet"));
        y.dosyaSec(yol);
        QTRY_COMPARE(y.sonuc, std::optional<bool>(false));
        QVERIFY2(sure.ms() < 10000, qPrintable(QString::number(sure.ms())));
        QVERIFY(!sonBildirim(y.o.pencere.get()).isEmpty());
        QVERIFY(y.gonderilenler().isEmpty());
    }

    void buyukDosyaOkunmaz()
    {
        Yukleme y;
        const QString yol = y.o.dizin.filePath(QStringLiteral("dev.xlsx"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(OkumaSiniri::azamiToplam + 1));
        f.close();
        y.baslat(QStringLiteral("kilik_kiyafet"));
        y.dosyaSec(yol);
        QTRY_COMPARE(y.sonuc, std::optional<bool>(false));
        QCOMPARE(sonBildirim(y.o.pencere.get()),
                 QStringLiteral("Excel dosyası okunamadı. e-Okul'dan indirdiğiniz listeyi ya da Excel'de kaydettiğiniz "
                                "dosyayı seçin."));
    }

    void dosyaSecilmezseSessizBiter()
    {
        Yukleme y;
        y.baslat(QStringLiteral("kilik_kiyafet"));
        QDialog *aciklama = pencereyiBekle(QStringLiteral("excel_aciklama"));
        QVERIFY(aciklama);
        tikla(aciklama, QStringLiteral("dosya_sec"));
        QTRY_COMPARE(y.sonuc, std::optional<bool>(false));
        QCOMPARE(y.o.dosyaPenceresi, 1);
        QCOMPARE(sonBildirim(y.o.pencere.get()), QString());
    }
};

KAVROLA_TEST(TstExcelYukleme)
#include "tst_excel_yukleme.moc"
