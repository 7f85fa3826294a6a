#include "bilesenler/kapanis_sorusu.h"
#include "bilesenler/kutular.h"
#include "bilesenler/secim_karti.h"
#include "bilesenler/uzun_liste.h"
#include "ekranlar/kelebek/kelebek_sinav_formu.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"
#include "yardimci_basma.h"
#include "yardimci_kelebek.h"
#include "yardimci_uzun_liste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

// The exam session form: a new session, an edit and a copy, opened from the
// exams tab or a session's screen.
class TstKelebekSinavFormu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Only the end time changed here, while another administrator removed a
    // section of the session: the save asks before it writes the section
    // back (and wipes the placement). "Yine de kaydet" writes the form,
    // "Yeniden yükle" shows the session as the service holds it, "Vazgeç"
    // keeps the form as it is and sends nothing.
    void duzenlemeBaskasininDegisikliginiSorar_data()
    {
        QTest::addColumn<QString>("secim");
        QTest::newRow("yine de kaydet") << "ustuneYaz";
        QTest::newRow("yeniden yükle") << "yenidenYukle";
        QTest::newRow("vazgeç") << "vazgec";
    }
    void duzenlemeBaskasininDegisikliginiSorar()
    {
        QFETCH(QString, secim);
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o2");
        const qsizetype subeler = s->sinav()->subeler.size();
        SinavOrtami::dugme(s, "duzenle")->click();
        auto *f = k.sayfa<KelebekSinavFormu>();
        auto *bit = f->findChild<QLineEdit *>(QStringLiteral("bit"));
        bit->selectAll();
        QTest::keyClicks(bit, QStringLiteral("9:50"));
        SahteSunucu::Json &kayitli = k.kelebek()["oturumlar"][1]["subeler"];
        kayitli.erase(kayitli.end() - 1);
        const QString yol = QStringLiteral("/v1/yonetim/kelebek/oturumlar/o2");
        f->findChild<QAbstractButton *>(QStringLiteral("kaydet"))->click();
        QDialog *soru = pencere(f, "ortak_cakisma");
        QVERIFY(soru);
        QVERIFY(soru->findChild<QLabel *>(QStringLiteral("metin"))->text().startsWith(
            QStringLiteral("Sınav siz düzenlerken başka bir yerden değişti.")));
        QVERIFY(k.istekler(QStringLiteral("PUT"), yol).isEmpty());
        soru->findChild<QPushButton *>(secim)->click();
        if (secim == QLatin1String("ustuneYaz")) {
            QTRY_COMPARE(k.sayfa<KelebekSinavEkrani>(), s);
            const Json g = KelebekOrtami::govde(k.istekler(QStringLiteral("PUT"), yol).front());
            QCOMPARE(qsizetype(g["subeler"].size()), subeler);
            QCOMPARE(g["bitis"].get<std::string>(), std::string("9:50"));
            QTRY_COMPARE(s->sinav()->bitis, QStringLiteral("9:50"));
            return;
        }
        // "Yeniden yükle" reads the session once more; the form waits on it.
        QTRY_VERIFY(!f->kaydediliyor());
        QVERIFY(k.istekler(QStringLiteral("PUT"), yol).isEmpty());
        QCOMPARE(k.sayfa<KelebekSinavFormu>(), f);
        if (secim == QLatin1String("yenidenYukle")) {
            QCOMPARE(f->durum().seciliSubeler.size(), subeler - 1);
            QCOMPARE(f->findChild<QLineEdit *>(QStringLiteral("bit"))->text(), QStringLiteral("9:45"));
        } else {
            QCOMPARE(f->durum().seciliSubeler.size(), subeler);
            QCOMPARE(bit->text(), QStringLiteral("9:50"));
            QCOMPARE(f->durum().bit, QStringLiteral("9:50"));
        }
        // Left without saving, the session's page shows what the service holds.
        f->kapat();
        QTRY_COMPARE(k.sayfa<KelebekSinavEkrani>(), s);
        QTRY_COMPARE(s->sinav()->subeler.size(), subeler - 1);
    }


    // A school of thousands of rooms: the form opens with a batch of room
    // cards in a box of their own, the rest are built as the box scrolls,
    // "Kaydet" under the box does not move, and ticks given far down stay.
    void formSalonlariKaydirdikcaKurulur_data() { cokSalonSatirlari(); }
    void formSalonlariKaydirdikcaKurulur()
    {
        QFETCH(int, ek);
        SinavOrtami k;
        salonlarEkle(k.kelebek()["salonlar"], ek, false);
        const qsizetype toplam = qsizetype(k.kelebek()["salonlar"].size());
        k.ekran->yukle();
        QTRY_COMPARE(k.ekran->veri()->salonlar.size(), toplam);
        k.ekran->sinavlar()->yeni();
        auto *f = k.sayfa<KelebekSinavFormu>();
        const auto kurulan = [f] {
            KelebekOrtami::silinenleriBitir();
            return qsizetype(f->findChildren<SecimKarti *>(QRegularExpression(QStringLiteral("^salon_"))).size());
        };
        QTest::qWait(50);
        QVERIFY(kurulan() >= TembelListe::parca);
        QVERIFY2(kurulan() <= 3 * TembelListe::parca, qPrintable(QString::number(kurulan())));
        auto *kaydet = f->findChild<QAbstractButton *>(QStringLiteral("kaydet"));
        const QPoint kaydetYeri = kaydet->mapTo(f->window(), QPoint());
        // Within two screens of the page's top, however many rooms.
        QVERIFY(kaydet->mapTo(f->findChild<QScrollArea *>()->widget(), QPoint()).y() < 2 * f->window()->height());

        // Every room unticked, then the last one ticked at 3 invigilators:
        // cards built later show the choice, and a redraw keeps it.
        f->findChild<QPushButton *>(QStringLiteral("tumSalonlar"))->click();
        QVERIFY(f->durum().seciliSalonlar().isEmpty());
        auto *kutu = f->findChild<QScrollArea *>(QStringLiteral("salonKutusu"));
        if (toplam < 300) {
            QCOMPARE(sonunaKadarKaydir(kutu, kurulan, toplam), toplam);
            auto *son = f->findChild<SecimKarti *>(QStringLiteral("salon_e%1").arg(ek - 1));
            QVERIFY(!son->secili());
            son->findChild<QCheckBox *>(QStringLiteral("sec"))->click();
            auto *sayi = son->findChild<QComboBox *>(QStringLiteral("gozetmenSayisi"));
            sayi->setCurrentIndex(2);
            Q_EMIT sayi->activated(2);
            f->guncelle();
            QVERIFY(son->secili() && son->findChild<QCheckBox *>(QStringLiteral("sec"))->isChecked());
            QCOMPARE(sayi->currentText(), QStringLiteral("3 göz."));
            QCOMPARE(f->durum().govde()["salonlar"].dump(),
                     QStringLiteral(R"([{"salon_id":"e%1","gozetmen_sayisi":3}])").arg(ek - 1).toStdString());
            QVERIFY(!f->findChild<SecimKarti *>(QStringLiteral("salon_e0"))->secili());
        } else {
            kutu->verticalScrollBar()->setValue(kutu->verticalScrollBar()->maximum());
            QTest::qWait(50);
        }
        QTest::qWait(20);
        QCOMPARE(kaydet->mapTo(f->window(), QPoint()), kaydetYeri);
    }


    void yeniSinavFormdan()
    {
        SinavOrtami k;
        KelebekSinavFormu::bugun() = [] { return QDate(2030, 3, 3); };
        k.ekran->sinavlar()->yeni();
        auto *f = k.sayfa<KelebekSinavFormu>();
        QCOMPARE(f->baslik(), QStringLiteral("Yeni sınav"));
        QCOMPARE(f->durum().tarih(), QDate(2030, 3, 4));
        QTRY_VERIFY(f->durum().programVar());
        // The service refuses a session without sections: the form stays,
        // and the error shows without pushing "Kaydet" from the pointer.
        auto *kaydet = f->findChild<QAbstractButton *>(QStringLiteral("kaydet"));
        QTest::qWait(20);
        const QPoint yer = kaydet->mapTo(f->window(), QPoint());
        kaydet->click();
        QTRY_VERIFY(f->hata().has_value());
        QCOMPARE(*f->hata(), QStringLiteral("Başlangıç ve bitiş saatini SS:DD biçiminde yazın."));
        QVERIFY(f->findChild<BilgiKutusu *>(QStringLiteral("hata"))->isVisible());
        QTest::qWait(20);
        QCOMPARE(kaydet->mapTo(f->window(), QPoint()), yer);

        f->durum().dersSaatiSec(2);
        f->durum().subeSec(QStringLiteral("|9-A"), true);
        f->durum().ortakDers[QStringLiteral("|9")] = QStringLiteral("Fizik");
        f->guncelle();
        QCOMPARE(f->findChild<QLineEdit *>(QStringLiteral("bas"))->text(), QStringLiteral("09:20"));
        // The periods came after the form was shown; the list still fits them.
        auto *saat = f->findChild<QComboBox *>(QStringLiteral("dersSaati"));
        QCOMPARE(saat->currentText(), QStringLiteral("2. ders (09:20)"));
        QTRY_VERIFY(saat->width() > saat->fontMetrics().horizontalAdvance(saat->currentText()));
        f->findChild<QAbstractButton *>(QStringLiteral("kaydet"))->click();
        auto *s = k.sayfa<KelebekSinavEkrani>();
        QTRY_VERIFY(s->sinav().has_value());
        const Json g = KelebekOrtami::govde(k.istekler(QStringLiteral("POST"), QStringLiteral("/v1/yonetim/kelebek/oturumlar")).back());
        QCOMPARE(g["ders_saati"].get<int>(), 2);
        QCOMPARE(g["subeler"].dump(), std::string(R"([{"birim":"","sinif":"9-A","ders":"Fizik"}])"));
        QCOMPARE(g["tarih"].get<std::string>(), std::string("2030-03-04"));
        QCOMPARE(s->sinav()->ad, QStringLiteral("1. Dönem 1. Ortak Sınav"));
        KelebekSinavFormu::bugun() = [] { return QDate::currentDate(); };
    }

    // The totals keep their red or green when the theme switches, each way,
    // also when they turned after the form was first shown.
    void toplamRengiTemaDegisinceKalir_data()
    {
        QTest::addColumn<bool>("sigmiyor");
        QTest::newRow("kırmızı") << true;
        QTest::newRow("yeşil") << false;
    }
    void toplamRengiTemaDegisinceKalir()
    {
        QFETCH(bool, sigmiyor);
        // The theme in force before the form is built, as in the program.
        AppTheme::uygula(false);
        SinavOrtami k;
        k.ekran->sinavlar()->yeni();
        auto *f = k.sayfa<KelebekSinavFormu>();
        f->durum().subeSec(QStringLiteral("|9-A"), true);
        if (sigmiyor)
            f->findChild<QPushButton *>(QStringLiteral("tumSalonlar"))->click();
        f->guncelle();
        auto *toplam = f->findChild<QLabel *>(QStringLiteral("toplam"));
        const QColor renk = QColor::fromRgba(sigmiyor ? AppTheme::kirmizi : AppTheme::yesil);
        QCOMPARE(toplam->palette().color(QPalette::WindowText), renk);
        for (const bool koyu : {true, false}) {
            AppTheme::uygula(koyu);
            QCoreApplication::processEvents();
            QCOMPARE(toplam->palette().color(QPalette::WindowText), renk);
        }
    }

    void duzenlemeYuklemeYapmaz()
    {
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o1");
        const int no = s->yuklemeNo();
        SinavOrtami::dugme(s, "duzenle")->click();
        auto *f = k.sayfa<KelebekSinavFormu>();
        QVERIFY2(!f->hata(), qPrintable(f->hata().value_or(QString())));
        QCOMPARE(f->baslik(), QStringLiteral("Sınavı düzenle"));
        f->durum().ad = QStringLiteral("Matematik 2");
        f->findChild<QAbstractButton *>(QStringLiteral("kaydet"))->click();
        QTRY_COMPARE(k.sayfa<KelebekSinavEkrani>(), s);
        QTRY_COMPARE(s->baslik(), QStringLiteral("Matematik 2"));
        QCOMPARE(s->yuklemeNo(), no);
        QCOMPARE(k.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/kelebek/oturumlar/o1")).size(), 1);
    }

    void kopyaSayfayiDegistirir()
    {
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o2");
        QPointer<KelebekSinavEkrani> eski = s;
        SinavOrtami::dugme(s, "kopyala")->click();
        auto *f = k.sayfa<KelebekSinavFormu>();
        QCOMPARE(f->baslik(), QStringLiteral("Sınavı kopyala"));
        QVERIFY(f->durum().ayniYerler);
        f->durum().bas = QStringLiteral("9:05");
        f->durum().bit = QStringLiteral("9:45");
        f->durum().tarihSec(QDate::fromString(s->sinav()->tarih, Qt::ISODate));
        f->findChild<QCheckBox *>(QStringLiteral("gozetmenKopyala"))->click();
        f->findChild<QAbstractButton *>(QStringLiteral("kaydet"))->click();
        QTRY_VERIFY(!eski);
        auto *yeni = k.sayfa<KelebekSinavEkrani>();
        QVERIFY(yeni->kimlik() != QStringLiteral("o2"));
        QCOMPARE(k.yigin->sayfaSayisi(), 2);
        const auto ikinci = k.istekler(QStringLiteral("POST"), QStringLiteral("/v1/yonetim/kelebek/oturumlar/") +
                                                                   yeni->kimlik() + QStringLiteral("/kaynaktan-al"));
        QCOMPARE(ikinci.size(), 1);
        QCOMPARE(KelebekOrtami::govde(ikinci.front()).dump(),
                 std::string(R"({"kaynak":"o2","yerler":true,"gozetmenler":true})"));
        // The source's invigilator is busy at the same time: its room stays empty.
        QTRY_VERIFY(k.bildirim().startsWith(QStringLiteral("24 öğrenci eski yerinde, 5 öğrenci yeni yerine yerleşti. "
                                                           "Gözetmenler kopyalandı; şu salonların gözetmeni aynı saatte "
                                                           "başka sınavda")));
    }

    void kopyaninIkinciAdimiBasarisiz()
    {
        SinavOrtami k;
        k.o.sunucu.oncele(QStringLiteral("POST"), QStringLiteral("/v1/yonetim/kelebek/oturumlar/:id/kaynaktan-al"),
                          [](const SahteSunucu::Istek &, SahteSunucu &) {
                              return SahteSunucu::Yanit::hata(500, QStringLiteral("hata"), QStringLiteral("Sunucu meşgul."));
                          });
        KelebekSinavEkrani *s = k.sinavAc("o3");
        QPointer<KelebekSinavEkrani> eski = s;
        SinavOrtami::dugme(s, "kopyala")->click();
        auto *f = k.sayfa<KelebekSinavFormu>();
        QVERIFY(f->durum().tarih() > QDate::currentDate());
        f->durum().bas = QStringLiteral("14:00");
        f->durum().bit = QStringLiteral("14:40");
        f->findChild<QAbstractButton *>(QStringLiteral("kaydet"))->click();
        QTRY_VERIFY(!eski);
        auto *yeni = k.sayfa<KelebekSinavEkrani>();
        QVERIFY(yeni->kimlik() != QStringLiteral("o3"));
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Sınav kopyalandı, ancak öğrencilerin yerleri alınamadı: Sunucu meşgul."));
    }

    // Typed on after "Kaydet" while the save travels: the save writes what
    // stood at the press; the form stays with the rest, unsaved, as the form
    // of the session saved, and the next "Kaydet" writes it to that session
    // without asking (a new session is not made twice), then closes. Also
    // when what was typed is not sent: the lesson of a level none of whose
    // sections is chosen.
    void kayitSurerkenYazilanKalir_data()
    {
        QTest::addColumn<bool>("yeni");
        QTest::addColumn<bool>("secilmemisDuzey");
        QTest::newRow("düzenleme") << false << false;
        QTest::newRow("yeni sınav") << true << false;
        QTest::newRow("seçilmemiş düzeyin dersi") << true << true;
    }
    void kayitSurerkenYazilanKalir()
    {
        QFETCH(bool, yeni);
        QFETCH(bool, secilmemisDuzey);
        SinavOrtami k;
        if (yeni) {
            k.ekran->sinavlar()->yeni();
        } else {
            k.sinavAc("o1");
            SinavOrtami::dugme(k.yigin->ustSayfa(), "duzenle")->click();
        }
        QPointer<KelebekSinavFormu> f = k.sayfa<KelebekSinavFormu>();
        QVERIFY(f);
        if (yeni) {
            f->durum().bas = QStringLiteral("09:20");
            f->durum().bit = QStringLiteral("10:00");
            f->durum().subeSec(QStringLiteral("|9-A"), true);
            f->durum().ortakDers[QStringLiteral("|9")] = QStringLiteral("Fizik");
            f->guncelle();
        }
        auto *ad = f->findChild<QLineEdit *>(QStringLiteral("ad"));
        ad->setFocus();
        ad->selectAll();
        QTest::keyClicks(ad, QStringLiteral("Matematik"));
        const SinavFormuDurumu::Duzey sonDuzey = f->durum().duzeyler().last();
        QLineEdit *sonraki = ad;
        QString yazilan = QStringLiteral(" 2");
        if (secilmemisDuzey) {
            QCOMPARE(f->durum().duzeySecimi(sonDuzey), 0);
            sonraki = f->findChildren<QLineEdit *>(QStringLiteral("ortakDers")).last();
            yazilan = QStringLiteral("Kimya");
        }
        k.o.sunucu.yanitlariTut([](const SahteSunucu::Kayit &r) { return r.yontem != QLatin1String("GET"); });
        auto *kaydet = f->findChild<QAbstractButton *>(QStringLiteral("kaydet"));
        // Typed into up to the press; the keyboard stays there after it.
        sonraki->setFocus();
        QTest::lastMouseTimestamp += ulong(elMs(1000));
        QTest::mouseClick(kaydet, Qt::LeftButton);
        QTRY_COMPARE(k.o.sunucu.tutulanYanitlar(), 1);
        QCOMPARE(QApplication::focusWidget(), sonraki);
        QTest::keyClicks(QApplication::focusWidget(), yazilan);
        if (secilmemisDuzey)
            QCOMPARE(f->durum().ortakDers.value(sonDuzey.anahtar), yazilan);
        k.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(!f || !f->kaydediliyor());
        QTest::qWait(50);
        QVERIFY2(f && k.yigin->ustSayfa() == f, "kaydedilince form kapandı");
        const QString adi = secilmemisDuzey ? QStringLiteral("Matematik") : QStringLiteral("Matematik 2");
        QCOMPARE(ad->text(), adi);
        QCOMPARE(sonraki->text(), secilmemisDuzey ? yazilan : adi);
        QVERIFY2(!f->hata(), qPrintable(f->hata().value_or(QString())));
        QCOMPARE(f->baslik(), QStringLiteral("Sınavı düzenle"));
        QVERIFY(KapanisSorusu::varMi(f));
        const SahteSunucu::Json kayitli = k.kelebek()["oturumlar"].back();
        const QString id = QString::fromStdString(yeni ? kayitli["id"].get<std::string>() : std::string("o1"));
        const auto sinavAdi = [&k, &id] {
            for (const SahteSunucu::Json &o : k.kelebek()["oturumlar"]) {
                if (o["id"] == id.toStdString())
                    return QString::fromStdString(o["ad"].get<std::string>());
            }
            return QString();
        };
        QCOMPARE(sinavAdi(), QStringLiteral("Matematik"));

        kaydet->click();
        auto *s = k.sayfa<KelebekSinavEkrani>();
        QVERIFY(s);
        QTRY_COMPARE(s->baslik(), adi);
        QCOMPARE(s->kimlik(), id);
        QVERIFY(!s->window()->findChild<QDialog *>(QStringLiteral("ortak_cakisma")));
        QCOMPARE(sinavAdi(), adi);
        QCOMPARE(k.istekler(QStringLiteral("POST"), QStringLiteral("/v1/yonetim/kelebek/oturumlar")).size(), yeni ? 1 : 0);
        QCOMPARE(k.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/kelebek/oturumlar/") + id).size(),
                 yeni ? 1 : 2);
    }
};

KAVROLA_TEST(TstKelebekSinavFormu)
#include "tst_kelebek_sinav_formu.moc"
