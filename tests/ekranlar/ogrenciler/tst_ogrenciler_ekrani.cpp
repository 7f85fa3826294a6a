#include "bilesenler/cipler.h"
#include "bilesenler/excel_indirme.h"
#include "bilesenler/kutular.h"
#include "bilesenler/marka_parcalari.h"
#include "ekranlar/ogrenciler/ogrenci_akislari.h"
#include "ekranlar/ogrenciler/ogrenci_formu.h"
#include "ekranlar/ogrenciler/ogrenciler_ekrani.h"
#include "test_kaydi.h"
#include "yardimci_pencere.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using Json = SahteSunucu::Json;

namespace {

struct Ekran
{
    OgrenciOrtami o;
    OgrencilerEkrani *ekran = nullptr;

    explicit Ekran(const QString &suzgec = QStringLiteral("tumu"), std::function<void(SahteSunucu &)> hazirla = {})
    {
        if (hazirla) {
            hazirla(o.sunucu);
            QCoro::waitFor(o.oturum->profilYenile());
        }
        ekran = new OgrencilerEkrani(suzgec, o.pencere.get());
        ekran->resize(1000, 800);
        ekran->show();
        (void)QTest::qWaitFor([this] { return ekran->satirlar().has_value() || ekran->hata().has_value(); }, 5000);
    }

    QStringList gorunenNumaralar() const
    {
        QStringList s;
        for (const Ogrenci &og : ekran->gorunenler())
            s.append(og.numara);
        return s;
    }

    QStringList haplar() const
    {
        QStringList s;
        for (SelectPill *h : ekran->haplar())
            s.append(h->text() + (h->secili() ? QStringLiteral("*") : QString()));
        return s;
    }

    Ogrenci ogrenci(const QString &id) const
    {
        for (const Ogrenci &og : ekran->satirlar()->ogrenciler()) {
            if (og.id == id)
                return og;
        }
        qFatal("öğrenci yok");
    }

    Json &kayit(const QString &id)
    {
        for (Json &og : o.sunucu.veri()["ogrenciler"]["ogrenciler"]) {
            if (og["id"] == id.toStdString())
                return og;
        }
        qFatal("kayıt yok");
    }
};

} // namespace

class TstOgrencilerEkrani : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void haplarVeSuzgecler()
    {
        Ekran e;
        QVERIFY(e.ekran->satirlar());
        QCOMPARE(e.haplar(), (QStringList{"Tümü (21)*", "Genel öğrenci (20)", "Yemekhane (8)", "Taşımalı (5)",
                                         "Pansiyon (5)", "Kurum dışı (1)", "Mezunlar (1)"}));
        QCOMPARE(e.gorunenNumaralar().size(), 21);
        e.ekran->haplar().last()->click();
        QCOMPARE(e.ekran->suzgec(), QStringLiteral("mezun"));
        QCOMPARE(e.gorunenNumaralar(), QStringList{"88"});
        e.ekran->suzgecSec(QStringLiteral("tasimali"));
        QCOMPARE(e.gorunenNumaralar(), (QStringList{"108", "136", "164", "192", "220"}));
        // The filter and the search both apply, and both survive a reload.
        e.ekran->aramaAlani()->setText(QStringLiteral("1"));
        QCOMPARE(e.gorunenNumaralar(), (QStringList{"108", "136", "164", "192"}));
        e.ekran->aramaAlani()->setText(QStringLiteral("şah"));
        QCOMPARE(e.gorunenNumaralar(), QStringList{});
        QCOMPARE(e.ekran->bosMetni(), QStringLiteral("Aramaya uyan öğrenci yok."));
        e.ekran->suzgecSec(QStringLiteral("tumu"));
        QCOMPARE(e.gorunenNumaralar(), QStringList{"122"});
        e.ekran->yukle();
        QTest::qWait(200);
        QCOMPARE(e.gorunenNumaralar(), QStringList{"122"});
    }

    void mezunsuzOkuldaMezunSuzgeci()
    {
        Ekran e(QStringLiteral("mezun"), [](SahteSunucu &s) {
            Json &l = s.veri()["ogrenciler"]["ogrenciler"];
            l.erase(l.end() - 1);
            s.veri()["okul"]["moduller"] = Json::array({"kilik_kiyafet"});
        });
        QCOMPARE(e.haplar(), (QStringList{"Tümü (21)", "Genel öğrenci (20)", "Kurum dışı (1)"}));
        QCOMPARE(e.gorunenNumaralar(), QStringList{});
        QCOMPARE(e.ekran->bosMetni(), QStringLiteral("Aramaya uyan öğrenci yok."));
    }

    void ilkYuklemeHatasiVeTekrar()
    {
        Ekran e(QStringLiteral("tumu"), [](SahteSunucu &s) {
            s.oncele("GET", "/v1/ogrenciler", [](const SahteSunucu::Istek &, SahteSunucu &s) {
                if (s.veri().value("ret_ogrenciler", true))
                    return SahteSunucu::Yanit::hata(500, "hata", "Liste alınamadı.");
                return SahteSunucu::Yanit::json({{"ogrenciler", Json::array()}});
            });
        });
        QCOMPARE(e.ekran->hata(), QStringLiteral("Liste alınamadı."));
        QVERIFY(!e.ekran->satirlar());
        e.o.sunucu.veri()["ret_ogrenciler"] = false;
        tikla(e.ekran, QStringLiteral("tekrar"));
        QTRY_VERIFY(e.ekran->satirlar());
        QCOMPARE(e.ekran->bosMetni(), QStringLiteral("Henüz öğrenci yok. Sağ üstteki Excel düğmesiyle listeyi yükleyin ya "
                                                     "da tek tek ekleyin."));
        // A later failure keeps the rows and says nothing.
        e.o.sunucu.veri()["ret_ogrenciler"] = true;
        e.ekran->yukle();
        QTRY_VERIFY(e.ekran->hata());
        QVERIFY(e.ekran->satirlar());
        QVERIFY(e.ekran->aramaAlani()->isVisible());
    }

    void okunamayanOgrenciYuklemeyiBozar()
    {
        Ekran e(QStringLiteral("tumu"), [](SahteSunucu &s) { s.veri()["ogrenciler"]["ogrenciler"][3]["numara"] = 12; });
        QCOMPARE(e.ekran->hata(), QStringLiteral("Beklenmeyen bir hata oluştu."));
        QVERIFY(!e.ekran->satirlar());
    }

    void mezuniyetGeriAlinir()
    {
        Ekran e;
        e.ekran->duzenle(e.ogrenci(QStringLiteral("o-21")));
        QDialog *d = pencereyiBekle(QStringLiteral("mezun_penceresi"));
        QVERIFY(d);
        QVERIFY(d->findChild<QLabel *>(QStringLiteral("metin"))->text().startsWith(QStringLiteral("No 88, 12-B\n20.06.2025")));
        QVERIFY(!acikPencere(QStringLiteral("ogrenci_formu")));
        tikla(d, QStringLiteral("geri_al"));
        QTRY_COMPARE(sonBildirim(e.ekran), QStringLiteral("KEREM UYSAL yeniden öğrenci; listeleri: Genel öğrenci, Yemekhane."));
        QCOMPARE(e.o.istekler("POST", "/v1/yonetim/ogrenciler/o-21/mezuniyet-geri-al").size(), 1);
        QVERIFY(!e.ogrenci(QStringLiteral("o-21")).mezunTarihi);
        QVERIFY(!e.ekran->mesgul());
    }

    void silmeNumarayiIster()
    {
        Ekran e;
        e.kayit(QStringLiteral("o-2"))["numara"] = " 108 ";
        e.o.sunucu.veri()["kayit_sayilari"]["o-2"] = {{"kiyafet_ihlali", 2}, {"yemek_yoklamasi", 0}, {"servis_yoklamasi", "x"}};
        e.ekran->yukle();
        QTRY_COMPARE(e.ogrenci(QStringLiteral("o-2")).numara, QStringLiteral(" 108 "));
        e.ekran->sil(e.ogrenci(QStringLiteral("o-2")));
        QDialog *d = pencereyiBekle(QStringLiteral("silme_onayi"));
        QVERIFY(d);
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("kayitlar"))->text(),
                 QStringLiteral("Birlikte silinecek kayıtlar: 2 kılık kıyafet ihlali."));
        auto *alan = d->findChild<QLineEdit *>(QStringLiteral("numara"));
        auto *sil = d->findChild<QAbstractButton *>(QStringLiteral("sil"));
        for (const char *yanlis : {"10", "1080", "115"}) {
            alan->setText(QString::fromLatin1(yanlis));
            QVERIFY(!sil->isEnabled());
        }
        alan->setText(QStringLiteral(" 108"));
        QVERIFY(sil->isEnabled());
        sil->click();
        QTRY_COMPARE(sonBildirim(e.ekran), QStringLiteral("MEHMET KAYA silindi."));
        QCOMPARE(e.o.istekler("DELETE", "/v1/yonetim/ogrenciler/o-2").size(), 1);
        QTRY_COMPARE(e.ekran->satirlar()->size(), 21);
    }

    void kimlikYolunTekParcasi()
    {
        Ekran e;
        e.kayit(QStringLiteral("o-3"))["id"] = "a/../b?c";
        e.kayit(QStringLiteral("o-4"))["id"] = "..";
        e.ekran->yukle();
        QTRY_VERIFY(e.ekran->satirlar()->ogrenciler()[2].id == QStringLiteral("a/../b?c"));
        e.ekran->sil(e.ogrenci(QStringLiteral("a/../b?c")));
        QDialog *d = pencereyiBekle(QStringLiteral("silme_onayi"));
        QVERIFY(d);
        d->findChild<QLineEdit *>(QStringLiteral("numara"))->setText(QStringLiteral("115"));
        tikla(d, QStringLiteral("sil"));
        QTRY_COMPARE(sonBildirim(e.ekran), QStringLiteral("ZEYNEP DEMİR silindi."));
        // The id reached the service as one segment and named that student.
        QTRY_COMPARE(e.o.sunucu.kayitlar().last().yontem, QStringLiteral("GET"));
        int silme = 0;
        for (const SahteSunucu::Kayit &k : e.o.sunucu.kayitlar())
            silme += k.yontem == QLatin1String("DELETE") ? 1 : 0;
        QCOMPARE(silme, 1);
        for (const Json &og : e.o.sunucu.veri()["ogrenciler"]["ogrenciler"])
            QVERIFY(og["id"] != "a/../b?c");
        QCOMPARE(e.o.sunucu.veri()["ogrenciler"]["ogrenciler"].size(), size_t(21));

        e.o.sunucu.kayitlariTemizle();
        e.ekran->sil(e.ogrenci(QStringLiteral("..")));
        QTRY_COMPARE(sonBildirim(e.ekran), QStringLiteral("Beklenmeyen bir hata oluştu."));
        QVERIFY(e.o.sunucu.kayitlar().isEmpty());
    }

    void sinifAtlatmaVeGeriAlma()
    {
        Ekran e;
        e.ekran->sinifAtlat();
        QDialog *d = pencereyiBekle(QStringLiteral("atlatma_onayi"));
        QVERIFY(d);
        QVERIFY(!acikPencere(QStringLiteral("secim_penceresi")));
        QCOMPARE(e.o.govde(e.o.istekler("POST", "/v1/yonetim/sinif-atlat").front()).dump(), std::string(R"({"birim":null})"));
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("ozet"))->text(),
                 QStringLiteral("18 öğrenci bir üst sınıfa geçecek, 3 öğrenci mezun olacak."));
        auto *kelime = d->findChild<QLineEdit *>(QStringLiteral("onay_kelimesi"));
        auto *atlat = d->findChild<QAbstractButton *>(QStringLiteral("atlat"));
        QTest::keyClicks(kelime, QStringLiteral("atla"));
        QCOMPARE(kelime->text(), QStringLiteral("ATLA"));
        QVERIFY(!atlat->isEnabled());
        QTest::keyClicks(kelime, QStringLiteral("t "));
        QVERIFY(atlat->isEnabled());
        atlat->click();
        QTRY_COMPARE(sonBildirim(e.ekran), QStringLiteral("18 öğrenci bir üst sınıfa geçti, 3 öğrenci mezun oldu. Yanlışsa "
                                                          "bugün içinde geri alabilirsiniz."));
        const auto istekler = e.o.istekler("POST", "/v1/yonetim/sinif-atlat");
        QCOMPARE(istekler.size(), 2);
        QCOMPARE(e.o.govde(istekler[1]).dump(), std::string(R"({"birim":null,"onay":"ATLAT"})"));
        QTRY_COMPARE(e.ogrenci(QStringLiteral("o-1")).sinif, QStringLiteral("10-A"));

        e.ekran->atlatmayiGeriAl();
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        tikla(soru, QStringLiteral("onay"));
        QTRY_COMPARE(sonBildirim(e.ekran), QStringLiteral("21 öğrenci eski sınıfına döndü."));
        QTRY_COMPARE(e.ogrenci(QStringLiteral("o-1")).sinif, QStringLiteral("9-A"));
    }

    void birimliOkuldaAnaBirimSecilir()
    {
        Ekran e(QStringLiteral("tumu"), [](SahteSunucu &s) {
            s.veri()["okul"]["birimler"] = Json::array({"Açık Lise"});
        });
        QCOMPARE(e.o.oturum->profil()->okul.birimler, QStringList{"Açık Lise"});
        e.ekran->sinifAtlat();
        QDialog *secim = pencereyiBekle(QStringLiteral("secim_penceresi"));
        QVERIFY(secim);
        tikla(secim, QStringLiteral("secenek_0"));
        QVERIFY(pencereyiBekle(QStringLiteral("atlatma_onayi")));
        QCOMPARE(e.o.govde(e.o.istekler("POST", "/v1/yonetim/sinif-atlat").front()).dump(), std::string(R"({"birim":""})"));
    }

    void atlatilacakYoksaSorulmaz()
    {
        Ekran e(QStringLiteral("tumu"), [](SahteSunucu &s) {
            for (Json &og : s.veri()["ogrenciler"]["ogrenciler"])
                og["sinif"] = "";
        });
        e.ekran->sinifAtlat();
        QTRY_COMPARE(sonBildirim(e.ekran), QStringLiteral("Sınıf atlatılacak öğrenci yok."));
        QVERIFY(!acikPencere(QStringLiteral("atlatma_onayi")));
    }

    void listeBosaltilir()
    {
        Ekran e;
        e.ekran->listeyiBosalt();
        QDialog *secim = pencereyiBekle(QStringLiteral("secim_penceresi"));
        QVERIFY(secim);
        QCOMPARE(secim->findChild<QAbstractButton *>(QStringLiteral("secenek_0"))->text(),
                 QStringLiteral("Genel öğrenci listesi"));
        tikla(secim, QStringLiteral("secenek_2"));
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("Taşımalı listesini boşalt"));
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("Listedeki 5 öğrenci bu listeden çıkarılacak. Yeni yılın listesini sonra Excel ile "
                                "yükleyebilirsiniz."));
        tikla(soru, QStringLiteral("onay"));
        QTRY_COMPARE(sonBildirim(e.ekran), QStringLiteral("5 öğrenci taşımalı listesinden çıkarıldı."));
        QCOMPARE(e.o.govde(e.o.istekler("POST", "/v1/yonetim/ogrenciler/liste-bosalt").front()).dump(),
                 std::string(R"({"liste":"tasimali"})"));
        QTRY_COMPARE(e.haplar()[3], QStringLiteral("Taşımalı (0)"));
    }

    void excelIndirilir()
    {
        Ekran e;
        const QString dizin = e.o.dizin.path();
        dosya_kaydi::kayitPenceresi() = [dizin](QWidget *, QString, QString ad, QString, QString)
            -> QCoro::Task<std::optional<QString>> { co_return dizin + QLatin1Char('/') + ad; };
        e.ekran->excelIndir();
        QDialog *secim = pencereyiBekle(QStringLiteral("secim_penceresi"));
        QVERIFY(secim);
        QCOMPARE(secim->findChild<QAbstractButton *>(QStringLiteral("secenek_0"))->text(), QStringLiteral("Bütün öğrenciler"));
        tikla(secim, QStringLiteral("secenek_0"));
        const QString onek = QStringLiteral("Excel kaydedildi: ");
        QTRY_VERIFY(sonBildirim(e.ekran).startsWith(onek));
        const QString yol = sonBildirim(e.ekran).mid(onek.size());
        QVERIFY(QFileInfo(yol).fileName().startsWith(QStringLiteral("Tum_Ogrenciler_")));
        QVERIFY(QFile::exists(yol));
        QCOMPARE(e.o.sunucu.veri()["excel_indirmeleri"][0].dump(),
                 std::string(R"({"rapor":"ogrenci_listesi","liste":"tumu","adet":22})"));
        QVERIFY(!e.ekran->mesgul());
    }

    void bosListeIndirilmez()
    {
        Ekran e(QStringLiteral("tumu"), [](SahteSunucu &s) {
            for (Json &og : s.veri()["ogrenciler"]["ogrenciler"])
                og["pansiyon"] = false;
        });
        excel_indirme::ogrenciListesiniIndir(e.ekran, QStringLiteral("pansiyon"));
        QTRY_COMPARE(sonBildirim(e.ekran), QStringLiteral("Pansiyon listesinde öğrenci yok."));
    }

    void yeniOgrenciKaydedilir()
    {
        Ekran e;
        e.ekran->ekle();
        auto *form = qobject_cast<OgrenciFormu *>(pencereyiBekle(QStringLiteral("ogrenci_formu")));
        QVERIFY(form);
        tikla(form, QStringLiteral("kaydet"));
        QTRY_VERIFY(form->hata());
        QCOMPARE(*form->hata(), QStringLiteral("Numara ve ad zorunlu."));
        QVERIFY(e.o.istekler("POST", "/v1/yonetim/ogrenciler").isEmpty());
        form->alan(QStringLiteral("numara"))->setText(QStringLiteral(" 999 "));
        form->alan(QStringLiteral("ad"))->setText(QStringLiteral("Yeni"));
        tikla(form, QStringLiteral("ekle_liste_3"));
        QTRY_VERIFY(form->alan(QStringLiteral("oda"))->isVisible());
        form->alan(QStringLiteral("oda"))->setText(QStringLiteral("301"));
        QVERIFY(form->alan(QStringLiteral("dal"))->isVisible());
        tikla(form, QStringLiteral("kaydet"));
        QTRY_COMPARE(sonBildirim(e.ekran), QStringLiteral("Öğrenci kaydedildi."));
        QCOMPARE(e.o.govde(e.o.istekler("POST", "/v1/yonetim/ogrenciler").front()).dump(),
                 std::string(R"({"numara":"999","birim":"","ad":"Yeni","soyad":"","sinif":"","dal":"","koy":"","oda":"301",)"
                             R"("kurum":"","cinsiyet":"","liste":"pansiyon"})"));
        QTRY_COMPARE(e.ekran->satirlar()->size(), 23);
    }

    void duzenlemeVeKurumDisiBirim()
    {
        Ekran e;
        // A unit added elsewhere after this session's profile was loaded.
        e.o.sunucu.veri()["okul"]["birimler"] = Json::array({"Açık Lise"});
        e.ekran->duzenle(e.ogrenci(QStringLiteral("o-3")));
        auto *form = qobject_cast<OgrenciFormu *>(pencereyiBekle(QStringLiteral("ogrenci_formu")));
        QVERIFY(form);
        QCOMPARE(form->alan(QStringLiteral("numara"))->text(), QStringLiteral("115"));
        form->findChild<QCheckBox *>(QStringLiteral("kurum_disi"))->setChecked(true);
        QTRY_VERIFY(form->alan(QStringLiteral("kurum"))->isVisible());
        form->alan(QStringLiteral("kurum"))->setText(QStringLiteral("Fen Lisesi"));
        form->findChild<QCheckBox *>(QStringLiteral("liste_pansiyon"))->setChecked(false);
        QTRY_VERIFY(!form->alan(QStringLiteral("oda"))->isVisible());
        tikla(form, QStringLiteral("kaydet"));
        QTRY_COMPARE(sonBildirim(e.ekran), QStringLiteral("Öğrenci bilgileri güncellendi."));
        QCOMPARE(e.o.govde(e.o.istekler("PUT", "/v1/yonetim/okul/birimler").front()).dump(),
                 std::string(R"({"birimler":["Açık Lise","Kurum Dışı"]})"));
        const Json g = e.o.govde(e.o.istekler("PATCH", "/v1/yonetim/ogrenciler/o-3").front());
        QVERIFY(g["birim"] == "Kurum Dışı");
        QVERIFY(g["kurum"] == "Fen Lisesi");
        QVERIFY(g["oda"] == "202");
        QVERIFY(g["pansiyon"] == false);
        QCOMPARE(e.o.oturum->profil()->okul.birimler, (QStringList{"Açık Lise", "Kurum Dışı"}));
    }

    void formdanSilme()
    {
        Ekran e;
        e.ekran->duzenle(e.ogrenci(QStringLiteral("o-5")));
        auto *form = pencereyiBekle(QStringLiteral("ogrenci_formu"));
        QVERIFY(form);
        tikla(form, QStringLiteral("sil"));
        QVERIFY(pencereyiBekle(QStringLiteral("silme_onayi")));
    }

    // An error that comes, here with the sheet scrolled to its foot, moves
    // neither "KAYDET" nor the delete button under it.
    void hataKaydetiOynatmaz_data()
    {
        QTest::addColumn<bool>("kopuk");
        QTest::addColumn<QString>("hata");
        QTest::newRow("bağlantı koptu") << true
                                        << QStringLiteral("Sunucuya ulaşılamadı. İnternet bağlantınızı kontrol edip tekrar "
                                                          "deneyin.");
        QTest::newRow("numara boş") << false << QStringLiteral("Numara ve ad zorunlu.");
    }
    void hataKaydetiOynatmaz()
    {
        QFETCH(bool, kopuk);
        QFETCH(QString, hata);
        Ekran e;
        e.o.sunucu.oncele(QStringLiteral("PATCH"), QStringLiteral("/v1/yonetim/ogrenciler/:id"),
                          [](const SahteSunucu::Istek &, SahteSunucu &) {
                              SahteSunucu::Yanit y;
                              y.kes = true;
                              return y;
                          });
        e.ekran->duzenle(e.ogrenci(QStringLiteral("o-5")));
        auto *form = qobject_cast<OgrenciFormu *>(pencereyiBekle(QStringLiteral("ogrenci_formu")));
        QVERIFY(form);
        if (!kopuk)
            form->alan(QStringLiteral("numara"))->clear();
        form->resize(560, 600);
        QScrollBar *kaydirma = form->findChild<QScrollArea *>()->verticalScrollBar();
        QTRY_VERIFY(kaydirma->maximum() > 0);
        kaydirma->setValue(kaydirma->maximum());
        const auto yer = [form](const QString &ad) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            for (QWidget *w : form->findChildren<QWidget *>(ad))
                if (w->isVisible())
                    return w->mapTo(form, QPoint(0, 0));
            return QPoint(-1, -1);
        };
        const QPoint kaydet = yer(QStringLiteral("kaydet"));
        const QPoint sil = yer(QStringLiteral("sil"));
        QVERIFY(kaydet.y() > 0 && sil.y() > kaydet.y());
        tikla(form, QStringLiteral("kaydet"));
        QTRY_COMPARE(form->hata(), hata);
        QTRY_VERIFY(!form->kaydediliyor());
        QTRY_COMPARE(yer(QStringLiteral("kaydet")), kaydet);
        QCOMPARE(yer(QStringLiteral("sil")), sil);
        const QList<FormHatasi *> kutular = form->findChildren<FormHatasi *>();
        QVERIFY(std::any_of(kutular.cbegin(), kutular.cend(), [](FormHatasi *h) { return h->kutu()->isVisible(); }));
    }

    void sunucuReddiFormdaKalir()
    {
        Ekran e;
        e.ekran->duzenle(e.ogrenci(QStringLiteral("o-5")));
        auto *form = qobject_cast<OgrenciFormu *>(pencereyiBekle(QStringLiteral("ogrenci_formu")));
        QVERIFY(form);
        form->alan(QStringLiteral("numara"))->setText(QStringLiteral("101"));
        tikla(form, QStringLiteral("kaydet"));
        QTRY_COMPARE(form->hata(), QStringLiteral("Bu numarayla kayıtlı bir öğrenci var."));
        QVERIFY(form->isVisible());
        QCOMPARE(form->alan(QStringLiteral("numara"))->text(), QStringLiteral("101"));
        QVERIFY(!form->kaydediliyor());
    }
};

KAVROLA_TEST(TstOgrencilerEkrani)
#include "tst_ogrenciler_ekrani.moc"
