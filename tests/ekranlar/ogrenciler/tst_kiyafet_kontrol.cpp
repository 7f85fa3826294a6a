#include "bilesenler/hizli_giris.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "ekranlar/ogrenciler/kiyafet_kontrol_ekrani.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"
#include "yardimci_basma.h"
#include "yardimci_kiyafet.h"
#include "yardimci_pencere.h"
#include "yardimci_yonetim.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAction>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextDocumentFragment>

using namespace std::chrono_literals;
using Json = SahteSunucu::Json;

namespace {

// The dress-code control of the school of real size: 1,200 students, most
// numbers four digits long.
using BuyukKontrol = BuyukOkulEkrani<KiyafetKontrolEkrani>;

// Taps keys of the keypad ("C" too) through the window as a hand does,
// `araMs` apart.
void kiyafetTuslarinaBas(QWidget *pencere, RakamTuslari *tuslar, const QString &rakamlar, int araMs,
                         const std::function<void()> &herBirinde = {})
{
    QWindow *w = pencere->window()->windowHandle();
    const auto yer = [&](QChar r) {
        QWidget *t = tuslar->tus(QString(r));
        return t->mapTo(pencere->window(), t->rect().center());
    };
    yerlesmesiniBekle(pencere->window(), yer(rakamlar.front()));
    QTest::lastMouseTimestamp += ulong(elMs(1000));
    for (QChar r : rakamlar) {
        QTest::mouseClick(w, Qt::LeftButton, {}, yer(r));
        if (herBirinde)
            herBirinde();
        QTest::qWait(elMs(araMs));
        // QTest moves its clock past a double click after each click; the
        // hand's next press comes `araMs` later.
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval - elMs(araMs);
    }
}

// A press of a hand that waits for nothing: `araMs` after what it did
// before, on the middle of `hedef`; the window judges it by when it was made.
void hemenBas(const ElSaati &el, QWidget *hedef, int araMs)
{
    QTest::qWait(elMs(araMs));
    el.simdi();
    QWidget *pencere = hedef->window();
    const QPoint yer = hedef->mapTo(pencere, hedef->rect().center());
    QTest::mousePress(pencere->windowHandle(), Qt::LeftButton, {}, yer);
    QTest::mouseRelease(pencere->windowHandle(), Qt::LeftButton, {}, yer);
}

} // namespace

class TstKiyafetKontrol : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The program's theme and window rules, as in the program.
    void initTestCase()
    {
        AppTheme::uygula(false);
        PencereDuzeni::kur();
    }

    // School numbers tapped on the keypad at a hand's pace, at real size:
    // every press counts, a repeated digit too, and nobody is chosen on the
    // way while the number typed so far begins longer ones.
    void rakamTuslariElle()
    {
        BuyukKontrol k(QStringLiteral("kiyafet"));
        QCOMPARE(k.ekran->ogrenciler().size(), 1200);
        QStringList yoldaSecilen;
        const auto yaz = [&](const QString &rakamlar) {
            kiyafetTuslarinaBas(k.pencere.get(), k.ekran->tuslar(), rakamlar, 250, [&] {
                const QString yazilan = k.ekran->numaraAlani()->text();
                if (k.ekran->secili() && yazilan.size() < 4)
                    yoldaSecilen.append(yazilan + QStringLiteral(": ") + k.ekran->secili()->numara);
            });
        };
        yaz(QStringLiteral("1160"));
        QCOMPARE(yoldaSecilen, QStringList());
        QCOMPARE(k.ekran->numaraAlani()->text(), QStringLiteral("1160"));
        QVERIFY(k.ekran->secili());
        QCOMPARE(k.ekran->secili()->numara, QStringLiteral("1160"));
        // Cleared on the keypad, at once another number.
        yaz(QStringLiteral("C1111"));
        QCOMPARE(yoldaSecilen, QStringList());
        QCOMPARE(k.ekran->numaraAlani()->text(), QStringLiteral("1111"));
        QVERIFY(!k.ekran->secili());
        QCOMPARE(k.ekran->aramaAltMetni(), QStringLiteral("Genel öğrenci listesinde 1111 numaralı öğrenci yok."));
    }

    // Worked at speed against a slow line: the next number is typed on the
    // keyboard while the violation before is saved, and its "İHLALİ KAYDET"
    // pressed before that save ends. The digits make the next number, the
    // press is kept for its turn, a double click saves once, and the
    // keyboard stays with the number.
    void kayitSurerkenSiradaki()
    {
        KiyafetOrtami k;
        QWidget *pencere = k.o.pencere.get();
        pencere->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(pencere));
        const auto tikla = [&](QWidget *w) { elleTikla(pencere, w->mapTo(pencere, w->rect().center())); };
        // A chip where it stands once the panel has settled.
        const auto cip = [&](const QString &ad) {
            const auto bul = [&]() -> QWidget * {
                for (KriterCipi *c : k.ekran->cipler()) {
                    if (c->text() == ad)
                        return c;
                }
                return nullptr;
            };
            QWidget *bulunan = nullptr;
            [&] { QTRY_VERIFY(bulunan = bul()); }();
            yerlesmesiniBekle(bulunan, bulunan->rect().center());
            return bul();
        };
        k.ekran->numaraAlani()->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("101"));
        QCOMPARE(k.ekran->secili()->id, QStringLiteral("o-1"));
        tikla(cip(QStringLiteral("Saç")));
        QTRY_COMPARE(k.ekran->isaretli(), QStringList{"Saç"});
        // The line holds the first save's answer until the next student's
        // press is in.
        k.o.sunucu.yanitlariTut();
        QWidget *kaydet = k.ekran->findChild<QWidget *>(QStringLiteral("kaydet"));
        elleCiftTikla(pencere, kaydet->mapTo(pencere, kaydet->rect().center()), 450);
        QTRY_COMPARE(k.o.istekler("POST", "/v1/kiyafet/ihlaller").size(), 1);
        QVERIFY(k.ekran->kaydediliyor());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("115"));
        QCOMPARE(k.ekran->numaraAlani()->text(), QStringLiteral("115"));
        QCOMPARE(k.ekran->secili()->id, QStringLiteral("o-3"));
        tikla(cip(QStringLiteral("Makyaj")));
        QTRY_COMPARE(k.ekran->isaretli(), QStringList{"Makyaj"});
        QVERIFY(k.ekran->kaydediliyor());
        kaydet = k.ekran->findChild<QWidget *>(QStringLiteral("kaydet"));
        tikla(kaydet);
        QCOMPARE(QApplication::focusWidget(), k.ekran->numaraAlani());
        QTRY_COMPARE(k.ekran->bekleyenIsaretler(), (QStringList{"AYŞE YILMAZ", "ZEYNEP DEMİR"}));
        k.o.sunucu.yanitlariBirak();
        QTRY_COMPARE_WITH_TIMEOUT(k.o.istekler("POST", "/v1/kiyafet/ihlaller").size(), 2, 5000);
        QTRY_VERIFY(!k.ekran->kaydediliyor());
        QStringList gonderilen;
        for (const SahteSunucu::Kayit &kayit : k.o.istekler("POST", "/v1/kiyafet/ihlaller"))
            gonderilen.append(QString::fromStdString(k.o.govde(kayit).dump()));
        QCOMPARE(gonderilen, (QStringList{R"({"ogrenci_id":"o-1","kriterler":["Saç"],"aciklama":""})",
                                          R"({"ogrenci_id":"o-3","kriterler":["Makyaj"],"aciklama":""})"}));
        QCOMPARE(sonBildirim(k.ekran), QStringLiteral("ZEYNEP DEMİR için ihlal kaydedildi."));
        QCOMPARE(QApplication::focusWidget(), k.ekran->numaraAlani());
        // The next digits start the next number at once: a key of the keypad
        // pressed the moment the form empties (nothing moved under it), then
        // one on the keyboard.
        QWidget *bir = k.ekran->tuslar()->tus(QStringLiteral("1"));
        QTest::lastMouseTimestamp += ulong(elMs(1000));
        QTest::mouseClick(pencere->windowHandle(), Qt::LeftButton, {}, bir->mapTo(pencere, bir->rect().center()));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
        QCOMPARE(k.ekran->numaraAlani()->text(), QStringLiteral("12"));
    }

    // The student appears with the last digit, typed on the keypad or on
    // the keyboard; two criteria are pressed 150 ms apart right after it,
    // then "İHLALİ KAYDET". While that save is on its way (the line holds
    // its answer), two more criteria are pressed, and "İHLALİ KAYDET" again
    // or not. Pressed again, the save waits its turn, shows so, and updates
    // the record the first one made; not pressed, the form keeps the new
    // marks for the record just made. No mark goes without a word.
    void kriterlerHemenVeKayitSurerken_data()
    {
        QTest::addColumn<bool>("klavye");
        QTest::addColumn<bool>("yeniden");
        QTest::newRow("rakam tuşları, yeniden kaydet") << false << true;
        QTest::newRow("klavye, yeniden kaydet") << true << true;
        QTest::newRow("klavye, kaydetmeden") << true << false;
    }

    void kriterlerHemenVeKayitSurerken()
    {
        QFETCH(bool, klavye);
        QFETCH(bool, yeniden);
        KiyafetOrtami k;
        QWidget *pencere = k.o.pencere.get();
        pencere->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(pencere));
        k.ekran->numaraAlani()->setFocus();
        if (klavye)
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("234"));
        else
            elleYaz(k.ekran->tuslar(), QStringLiteral("234"), 150);
        const ElSaati el = klavye ? ElSaati() : ElSaati::surdur();
        QCOMPARE(k.ekran->secili()->id, QStringLiteral("o-20"));
        hemenBas(el, k.cip(QStringLiteral("Saç")), 150);
        hemenBas(el, k.cip(QStringLiteral("Ayakkabı")), 150);
        k.o.sunucu.yanitlariTut();
        QWidget *kaydet = k.ekran->findChild<QWidget *>(QStringLiteral("kaydet"));
        hemenBas(el, kaydet, 150);
        QTRY_COMPARE(k.o.istekler("POST", "/v1/kiyafet/ihlaller").size(), 1);
        QCOMPARE(k.o.govde(k.o.istekler("POST", "/v1/kiyafet/ihlaller").front()).dump(),
                 std::string(R"({"ogrenci_id":"o-20","kriterler":["Saç","Ayakkabı"],"aciklama":""})"));
        QVERIFY(k.ekran->kaydediliyor());
        QCOMPARE(k.ekran->bekleyenIsaretler(), QStringList{"YUSUF ÖZCAN"});
        hemenBas(el, k.cip(QStringLiteral("Sakal tıraşı")), 150);
        hemenBas(el, k.cip(QStringLiteral("Makyaj")), 150);
        QCOMPARE(k.ekran->isaretli(), (QStringList{"Saç", "Ayakkabı", "Sakal tıraşı", "Makyaj"}));
        if (yeniden) {
            hemenBas(el, kaydet, 150);
            QApplication::processEvents();
            // The press waits its turn, and shows so.
            QCOMPARE(k.ekran->bekleyenIsaretler(), (QStringList{"YUSUF ÖZCAN", "YUSUF ÖZCAN"}));
        }
        k.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(!k.ekran->kaydediliyor());
        QTRY_COMPARE(k.o.sunucu.tutulanYanitlar() + k.o.sunucu.bekletilenYanitlar(), 0);
        QCOMPARE(k.o.istekler("POST", "/v1/kiyafet/ihlaller").size(), 1);
        Json kayitli;
        for (const Json &i : k.o.sunucu.veri()["kiyafet"]["ihlaller"]) {
            if (i.value("ogrenci_id", std::string()) == "o-20"
                && i.value("tarih", std::string()) == kiyafetBugunu().toStdString())
                kayitli = i;
        }
        QVERIFY(kayitli.is_object());
        if (yeniden) {
            QCOMPARE(kayitli["kriterler"].dump(), std::string(R"(["Saç","Sakal tıraşı","Makyaj","Ayakkabı"])"));
            QTRY_COMPARE(sonBildirim(k.ekran), QStringLiteral("YUSUF ÖZCAN için bugünkü ihlal güncellendi."));
            QVERIFY(!k.ekran->secili());
            QVERIFY(k.ekran->isaretli().isEmpty());
        } else {
            QCOMPARE(kayitli["kriterler"].dump(), std::string(R"(["Saç","Ayakkabı"])"));
            QCOMPARE(sonBildirim(k.ekran), QStringLiteral("YUSUF ÖZCAN için ihlal kaydedildi."));
            QCOMPARE(k.ekran->secili()->id, QStringLiteral("o-20"));
            QCOMPARE(k.ekran->isaretli(), (QStringList{"Saç", "Ayakkabı", "Sakal tıraşı", "Makyaj"}));
            QCOMPARE(k.ekran->kaydetMetni(), QStringLiteral("BUGÜNKÜ İHLALİ GÜNCELLE"));
        }
        QCOMPARE(k.ekran->bekleyenIsaretler(), QStringList());
    }


    // Saves of one student that wait their turn: "Saç" saved while the line
    // holds the answers, "Ayakkabı" marked and "İHLALİ KAYDET" pressed on
    // the busy button, then "Ayakkabı" taken back half a second later, and
    // saved again or not. Each save sends the form as it stood at its press;
    // the change after the last press is a new edit: saved again, it goes
    // last; not saved, it stays on the form as unsaved, and the next number
    // typed asks before it goes.
    void bekleyenKayitSonHali_data()
    {
        QTest::addColumn<bool>("yeniden");
        QTest::newRow("yeniden kaydet") << true;
        QTest::newRow("kaydetmeden") << false;
    }
    void bekleyenKayitSonHali()
    {
        QFETCH(bool, yeniden);
        KiyafetOrtami k;
        k.etkinPencere();
        k.elleSec(QStringLiteral("234"));
        QCOMPARE(k.ekran->secili()->id, QStringLiteral("o-20"));
        const ElSaati el = ElSaati::surdur();
        hemenBas(el, k.cip(QStringLiteral("Saç")), 300);
        k.o.sunucu.yanitlariTut();
        QWidget *kaydet = k.ekran->findChild<QWidget *>(QStringLiteral("kaydet"));
        hemenBas(el, kaydet, 300);
        QTRY_COMPARE(k.o.istekler("POST", "/v1/kiyafet/ihlaller").size(), 1);
        hemenBas(el, k.cip(QStringLiteral("Ayakkabı")), 300);
        QTRY_COMPARE(k.ekran->isaretli(), (QStringList{"Saç", "Ayakkabı"}));
        // On the busy button: held for its turn, and shown so.
        hemenBas(el, kaydet, 300);
        QTRY_COMPARE(k.ekran->bekleyenIsaretler(), (QStringList{"YUSUF ÖZCAN", "YUSUF ÖZCAN"}));
        hemenBas(el, k.cip(QStringLiteral("Ayakkabı")), 500);
        QTRY_COMPARE(k.ekran->isaretli(), QStringList{"Saç"});
        auto *sayi = k.ekran->findChild<QLabel *>(QStringLiteral("secili_sayisi"));
        QCOMPARE(sayi->text(), QStringLiteral("1 seçili · kaydedilmedi"));
        if (yeniden) {
            hemenBas(el, kaydet, 300);
            QApplication::processEvents();
            QCOMPARE(k.ekran->bekleyenIsaretler(), (QStringList{"YUSUF ÖZCAN", "YUSUF ÖZCAN", "YUSUF ÖZCAN"}));
            QCOMPARE(sayi->text(), QStringLiteral("1 seçili"));
        }
        k.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(!k.ekran->kaydediliyor());
        QTRY_COMPARE(k.o.sunucu.tutulanYanitlar() + k.o.sunucu.bekletilenYanitlar(), 0);
        QStringList yazilanlar;
        for (const SahteSunucu::Kayit &kayit : k.o.sunucu.kayitlar()) {
            if (kayit.yol.startsWith(QStringLiteral("/v1/kiyafet/ihlaller")) && kayit.yontem != QLatin1String("GET"))
                yazilanlar.append(kayit.yontem + QLatin1Char(' ')
                                  + QString::fromStdString(k.o.govde(kayit)["kriterler"].dump()));
        }
        QStringList beklenen{R"(POST ["Saç"])", R"(PATCH ["Saç","Ayakkabı"])"};
        if (yeniden)
            beklenen.append(R"(PATCH ["Saç"])");
        QCOMPARE(yazilanlar, beklenen);
        QCOMPARE(sonBildirim(k.ekran), QStringLiteral("YUSUF ÖZCAN için bugünkü ihlal güncellendi."));
        QCOMPARE(k.ekran->bekleyenIsaretler(), QStringList());
        if (yeniden) {
            // What the form showed is saved: it is empty for the next student.
            QCOMPARE(k.kayitli(QStringLiteral("o-20")), QStringList{"Saç"});
            QVERIFY(!k.ekran->secili());
            return;
        }
        QCOMPARE(k.kayitli(QStringLiteral("o-20")), (QStringList{"Saç", "Ayakkabı"}));
        QCOMPARE(k.ekran->secili()->id, QStringLiteral("o-20"));
        QCOMPARE(k.ekran->isaretli(), QStringList{"Saç"});
        QCOMPARE(sayi->text(), QStringLiteral("1 seçili · kaydedilmedi"));
        QCOMPARE(k.ekran->kaydetMetni(), QStringLiteral("BUGÜNKÜ İHLALİ GÜNCELLE"));
        // The next number asks first, in the panel, while the number goes on
        // being typed; "Vazgeç" keeps the student and the edit, and the next
        // digit starts a number anew; going on drops the edit and searches
        // the number.
        for (const bool devam : {false, true}) {
            QTest::keyClicks(k.ekran->numaraAlani(), QStringLiteral("1"));
            PaneldekiSoru *soru = k.ekran->birakmaSorusu();
            QTRY_VERIFY(soru->isVisible());
            QCOMPARE(soru->metin(), QStringLiteral("YUSUF ÖZCAN için yaptığınız değişiklikler kaydedilmedi. Kaydetmeden "
                                                   "devam edilsin mi?"));
            QCOMPARE(k.ekran->secili()->id, QStringLiteral("o-20"));
            QCOMPARE(k.ekran->numaraAlani()->text(), QStringLiteral("1"));
            (devam ? soru->gecDugmesi() : soru->kalDugmesi())->click();
            QVERIFY(!soru->isVisible());
            if (!devam) {
                QVERIFY(k.ekran->tuslar()->siradakiBekleniyor());
                QCOMPARE(k.ekran->numaraAlani()->text(), QStringLiteral("234"));
                QCOMPARE(k.ekran->secili()->id, QStringLiteral("o-20"));
                QCOMPARE(k.ekran->isaretli(), QStringList{"Saç"});
            }
        }
        QTRY_VERIFY(!k.ekran->secili());
        QCOMPARE(k.ekran->numaraAlani()->text(), QStringLiteral("1"));
        QCOMPARE(k.kayitli(QStringLiteral("o-20")), (QStringList{"Saç", "Ayakkabı"}));
    }

    // A save of a record of today reads the record before it writes; a chip
    // and the note changed while that read is held are not written: the
    // service holds what the press asked for, and the form keeps the changes
    // as unsaved.
    void okunurkenDegisenKaydedilmez()
    {
        KiyafetOrtami k([](SahteSunucu &s) {
            s.veri()["kiyafet"]["ihlaller"].push_back(Json{{"id", "ih-bugun"}, {"ogrenci_id", "o-20"},
                                                            {"tarih", kiyafetBugunu().toStdString()},
                                                            {"zaman", "2025-03-05T08:15:00Z"},
                                                            {"kriterler", Json::array({"Saç"})},
                                                            {"aciklama", "kapıda"}, {"kaydeden", "Zeynep Şahin"},
                                                            {"duzeltildi", false}});
        });
        k.etkinPencere();
        k.elleSec(QStringLiteral("234"));
        QCOMPARE(k.ekran->isaretli(), QStringList{"Saç"});
        auto *sayi = k.ekran->findChild<QLabel *>(QStringLiteral("secili_sayisi"));
        QCOMPARE(sayi->text(), QStringLiteral("1 seçili"));
        const ElSaati el = ElSaati::surdur();
        hemenBas(el, k.cip(QStringLiteral("Ayakkabı")), 300);
        QTRY_COMPARE(sayi->text(), QStringLiteral("2 seçili · kaydedilmedi"));
        k.o.sunucu.yanitlariTut();
        hemenBas(el, k.ekran->findChild<QWidget *>(QStringLiteral("kaydet")), 300);
        QTRY_COMPARE(k.o.istekler("GET", "/v1/kiyafet/ogrenciler/o-20/ihlaller").size(), 2);
        QCOMPARE(sayi->text(), QStringLiteral("2 seçili"));
        hemenBas(el, k.cip(QStringLiteral("Saç")), 300);
        QTRY_COMPARE(k.ekran->isaretli(), QStringList{"Ayakkabı"});
        k.ekran->notAlani()->setPlainText(QStringLiteral("kapıda, kravatsız"));
        k.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(!k.ekran->kaydediliyor());
        QTRY_COMPARE(sonBildirim(k.ekran), QStringLiteral("YUSUF ÖZCAN için bugünkü ihlal güncellendi."));
        QCOMPARE(k.o.istekler("PATCH", "/v1/kiyafet/ihlaller/ih-bugun").size(), 1);
        QCOMPARE(k.o.govde(k.o.istekler("PATCH", "/v1/kiyafet/ihlaller/ih-bugun").front()).dump(),
                 std::string(R"({"kriterler":["Saç","Ayakkabı"],"aciklama":"kapıda"})"));
        QCOMPARE(k.kayitli(QStringLiteral("o-20")), (QStringList{"Saç", "Ayakkabı"}));
        QCOMPARE(k.ekran->secili()->id, QStringLiteral("o-20"));
        QCOMPARE(k.ekran->isaretli(), QStringList{"Ayakkabı"});
        QCOMPARE(k.ekran->notAlani()->toPlainText(), QStringLiteral("kapıda, kravatsız"));
        QCOMPARE(sayi->text(), QStringLiteral("1 seçili · kaydedilmedi"));
        k.ekran->kaydet();
        QTRY_VERIFY(!k.ekran->secili());
        QCOMPARE(k.o.govde(k.o.istekler("PATCH", "/v1/kiyafet/ihlaller/ih-bugun").back()).dump(),
                 std::string(R"({"kriterler":["Ayakkabı"],"aciklama":"kapıda, kravatsız"})"));
    }

    // A student recorded today on this screen is chosen again, and a chip
    // is pressed before the history answers; saved once the history came,
    // or before. The criterion adds to the record: the form shows the
    // record's marks with it, and the service ends with both.
    void ayniGunIsaretKaydaEklenir_data()
    {
        QTest::addColumn<bool>("gecmistenOnce");
        QTest::newRow("geçmiş geldikten sonra kaydet") << false;
        QTest::newRow("geçmiş gelmeden kaydet") << true;
    }
    void ayniGunIsaretKaydaEklenir()
    {
        QFETCH(bool, gecmistenOnce);
        KiyafetOrtami k;
        k.sec(QStringLiteral("o-1"));
        k.ekran->isaretle(QStringLiteral("Saç"), true);
        k.ekran->kaydet();
        QTRY_COMPARE(sonBildirim(k.ekran), QStringLiteral("AYŞE YILMAZ için ihlal kaydedildi."));
        QVERIFY(!k.ekran->secili());
        k.o.sunucu.yanitlariTut();
        k.ekran->sec(k.ogrenci(QStringLiteral("o-1")));
        QVERIFY(k.ekran->gecmisYukleniyor());
        k.cip(QStringLiteral("Ayakkabı"))->click();
        QTRY_COMPARE(k.ekran->isaretli(), QStringList{"Ayakkabı"});
        if (gecmistenOnce)
            k.ekran->kaydet();
        k.o.sunucu.yanitlariBirak();
        if (!gecmistenOnce) {
            QTRY_VERIFY(!k.ekran->gecmisYukleniyor());
            QCOMPARE(k.ekran->isaretli(), (QStringList{"Saç", "Ayakkabı"}));
            QCOMPARE(k.cipAdlari(), (QStringList{"Saç*", "Makyaj", "Ayakkabı*"}));
            QCOMPARE(k.ekran->kaydetMetni(), QStringLiteral("BUGÜNKÜ İHLALİ GÜNCELLE"));
            k.ekran->kaydet();
        }
        QTRY_COMPARE(sonBildirim(k.ekran), QStringLiteral("AYŞE YILMAZ için bugünkü ihlal güncellendi."));
        QCOMPARE(k.o.istekler("POST", "/v1/kiyafet/ihlaller").size(), 1);
        QCOMPARE(k.kayitli(QStringLiteral("o-1")), (QStringList{"Saç", "Ayakkabı"}));
        QTRY_VERIFY(!k.ekran->secili());
    }

    // The service stops: a save fails at once. The number typed right after
    // is the next student's, not the old one run on, and the marks of the
    // save that failed come back with its student, saved once the service
    // answers again.
    void anindaBasarisizKayit()
    {
        auto durdu = std::make_shared<bool>(true);
        KiyafetOrtami k([durdu](SahteSunucu &s) {
            s.oncele(QStringLiteral("POST"), QStringLiteral("/v1/kiyafet/ihlaller"),
                     [durdu](const SahteSunucu::Istek &istek, SahteSunucu &s) {
                         SahteSunucu::Yanit y;
                         if (*durdu) {
                             y.kes = true;
                             return y;
                         }
                         // Up again: the record is made as the service makes it.
                         const std::string ogrenciId = istek.json["ogrenci_id"].get<std::string>();
                         const Json yeni{{"id", "ih-yeni"}, {"ogrenci_id", ogrenciId},
                                         {"tarih", kiyafetBugunu().toStdString()},
                                         {"zaman", "2025-03-05T08:15:00Z"}, {"kriterler", istek.json["kriterler"]},
                                         {"aciklama", istek.json["aciklama"]}, {"kaydeden", "Kemal Aydın"},
                                         {"duzeltildi", false}};
                         s.veri()["kiyafet"]["ihlaller"].push_back(yeni);
                         Json ogrenci;
                         for (const Json &o : s.veri()["ogrenciler"]["ogrenciler"]) {
                             if (o["id"] == ogrenciId)
                                 ogrenci = o;
                         }
                         return SahteSunucu::Yanit::json(Json{{"ihlal", {{"id", "ih-yeni"}, {"tarih", yeni["tarih"]},
                                                                         {"zaman", yeni["zaman"]},
                                                                         {"kriterler", yeni["kriterler"]},
                                                                         {"aciklama", yeni["aciklama"]},
                                                                         {"kaydeden", {{"ad_soyad", "Kemal Aydın"}}},
                                                                         {"duzeltildi", false},
                                                                         {"duzenlenebilir", true},
                                                                         {"ogrenci", ogrenci}}}});
                     });
        });
        k.etkinPencere();
        k.elleSec(QStringLiteral("101"));
        const ElSaati el = ElSaati::surdur();
        hemenBas(el, k.cip(QStringLiteral("Saç")), 300);
        k.ekran->notAlani()->setPlainText(QStringLiteral("kapıda"));
        hemenBas(el, k.ekran->findChild<QWidget *>(QStringLiteral("kaydet")), 300);
        QTRY_COMPARE(sonBildirim(k.ekran), QStringLiteral("Sunucuya ulaşılamadı. İnternet bağlantınızı kontrol edip tekrar "
                                                          "deneyin."));
        // Nothing was saved: the student and the marks stay.
        QCOMPARE(k.ekran->secili()->id, QStringLiteral("o-1"));
        QCOMPARE(k.ekran->isaretli(), QStringList{"Saç"});
        k.elleSec(QStringLiteral("108"));
        QCOMPARE(k.ekran->numaraAlani()->text(), QStringLiteral("108"));
        QCOMPARE(k.ekran->secili()->id, QStringLiteral("o-2"));
        QVERIFY(k.ekran->isaretli().isEmpty());
        k.ekran->tuslar()->yaz(QString());
        k.elleSec(QStringLiteral("101"));
        QCOMPARE(k.ekran->secili()->id, QStringLiteral("o-1"));
        QCOMPARE(k.ekran->isaretli(), QStringList{"Saç"});
        QCOMPARE(k.ekran->notAlani()->toPlainText(), QStringLiteral("kapıda"));
        QCOMPARE(k.ekran->kaydetMetni(), QStringLiteral("İHLALİ KAYDET"));
        *durdu = false;
        k.ekran->kaydet();
        QTRY_COMPARE(sonBildirim(k.ekran), QStringLiteral("AYŞE YILMAZ için ihlal kaydedildi."));
        QCOMPARE(k.kayitli(QStringLiteral("o-1")), QStringList{"Saç"});
        QVERIFY(!k.ekran->secili());
    }

    // A name with markup in it, too long for its two lines: the tooltip of
    // the chosen student's name shows it whole, as text.
    void adIpucuDuzMetin()
    {
        const QString ad = QStringLiteral("<b>KALIN</b><img src=\"/usr/share/icons/hicolor/32x32/apps/x.png\"> "
                                          "ABDURRAHMANGAZİ MUHAMMEDEMİN <font color=\"red\" size=\"6\">KIRMIZI</font> "
                                          "KARAMANOĞULLARI UZUNADLIOĞLU ÇAKIRBEYLİOĞLU");
        KiyafetOrtami k([&ad](SahteSunucu &s) {
            s.veri()["ogrenciler"]["ogrenciler"][0]["ad"] = ad.toStdString();
            s.veri()["ogrenciler"]["ogrenciler"][0]["soyad"] = "YILMAZ";
        });
        k.sec(QStringLiteral("o-1"));
        auto *etiket = k.ekran->findChild<QLabel *>(QStringLiteral("secili_ad"));
        QVERIFY(etiket);
        QTRY_VERIFY(!etiket->toolTip().isEmpty());
        const QString ipucu = etiket->toolTip();
        QCOMPARE(Qt::mightBeRichText(ipucu) ? QTextDocumentFragment::fromHtml(ipucu).toPlainText() : ipucu,
                 ad + QStringLiteral(" YILMAZ"));
    }

    void init()
    {
        KiyafetKontrolEkrani::geriAlmaSuresi = 3s;
        KiyafetKontrolEkrani::yenilemeAraligi = 30s;
    }

    void numarayaGoreSecim()
    {
        KiyafetOrtami k([](SahteSunucu &s) { s.veri()["ogrenciler"]["ogrenciler"][2]["numara"] = "1080"; });
        QCOMPARE(k.ekran->ogrenciler().size(), 20);
        QCOMPARE(k.ekran->kriterler().aktif, (QStringList{"Saç", "Sakal tıraşı", "Makyaj", "Ayakkabı"}));
        k.ekran->adAlani()->setText(QStringLiteral("eski"));
        for (QChar r : QStringLiteral("108"))
            k.ekran->tuslar()->bas(r);
        // 108 also begins 1080: nobody is chosen yet, the exact one leads.
        QVERIFY(!k.ekran->secili());
        QCOMPARE(k.sonucNumaralari(), (QStringList{"108", "1080"}));
        QCOMPARE(k.ekran->adAlani()->text(), QString());
        k.ekran->tuslar()->bas(QLatin1Char('0'));
        QVERIFY(k.ekran->secili());
        QCOMPARE(k.ekran->secili()->id, QStringLiteral("o-3"));
        QCOMPARE(k.ekran->numaraAlani()->text(), QStringLiteral("1080"));
        QTRY_VERIFY(!k.ekran->gecmisYukleniyor());
        // The writes of the selection do not search again.
        QVERIFY(k.ekran->secili());
        QCOMPARE(k.ekran->adAlani()->text(), QStringLiteral("1080 - ZEYNEP DEMİR"));

        k.ekran->numaraAlani()->setText(QStringLiteral("999"));
        k.ekran->numaraAra(QStringLiteral("999"));
        QVERIFY(!k.ekran->secili());
        QCOMPARE(k.ekran->aramaAltMetni(), QStringLiteral("Genel öğrenci listesinde 999 numaralı öğrenci yok."));
        k.ekran->numaraAra(QString());
        QVERIFY(k.ekran->sonuclar().isEmpty());
    }

    void adaGoreArama()
    {
        KiyafetOrtami k;
        k.ekran->numaraAlani()->setText(QStringLiteral("12"));
        k.ekran->adAra(QStringLiteral("ayşe"));
        QCOMPARE(k.ekran->numaraAlani()->text(), QString());
        QCOMPARE(k.sonucNumaralari(), QStringList{"101"});
        QVERIFY(!k.ekran->secili());
        k.ekran->adAra(QStringLiteral("ayse YILMAZ"));
        QCOMPARE(k.ekran->secili()->id, QStringLiteral("o-1"));
        k.ekran->temizle();
        k.ekran->adAlani()->setText(QStringLiteral("xyz"));
        k.ekran->adAra(QStringLiteral("xyz"));
        QCOMPARE(k.ekran->aramaAltMetni(), QStringLiteral("Genel öğrenci listesinde bu adla öğrenci bulunamadı."));
    }

    void cinsiyeteGoreKriterler_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("cipler");
        QTest::newRow("kız") << "o-1" << QStringList{"Saç", "Makyaj", "Ayakkabı"};
        QTest::newRow("erkek") << "o-2" << QStringList{"Saç", "Sakal tıraşı", "Ayakkabı"};
        QTest::newRow("girilmemiş") << "o-20" << QStringList{"Saç", "Sakal tıraşı", "Makyaj", "Ayakkabı"};
    }
    void cinsiyeteGoreKriterler()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, cipler);
        KiyafetOrtami k;
        k.sec(id);
        QCOMPARE(k.cipAdlari(), cipler);
    }

    // "İHLALİ KAYDET" pressed while the note is being typed: the note as it
    // stood at the press is saved, the keyboard stays in the note, and the
    // rest of the sentence goes on there, kept on the form as an edit after
    // the save.
    void notYazilirkenKaydet()
    {
        KiyafetOrtami k;
        k.etkinPencere();
        k.elleSec(QStringLiteral("234"));
        const ElSaati el = ElSaati::surdur();
        hemenBas(el, k.cip(QStringLiteral("Saç")), 300);
        QTRY_COMPARE(k.ekran->isaretli(), QStringList{"Saç"});
        k.ekran->notAlani()->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), k.ekran->notAlani());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("velisi"));
        k.o.sunucu.yanitlariTut();
        hemenBas(el, k.ekran->findChild<QWidget *>(QStringLiteral("kaydet")), 150);
        QTRY_COMPARE(k.o.istekler("POST", "/v1/kiyafet/ihlaller").size(), 1);
        QCOMPARE(QApplication::focusWidget(), k.ekran->notAlani());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" arandi"));
        k.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(!k.ekran->kaydediliyor());
        QCOMPARE(k.o.govde(k.o.istekler("POST", "/v1/kiyafet/ihlaller").front()).dump(),
                 std::string(R"({"ogrenci_id":"o-20","kriterler":["Saç"],"aciklama":"velisi"})"));
        QCOMPARE(k.ekran->numaraAlani()->text(), QStringLiteral("234"));
        QCOMPARE(k.ekran->secili()->id, QStringLiteral("o-20"));
        QCOMPARE(k.ekran->notAlani()->toPlainText(), QStringLiteral("velisi arandi"));
        QCOMPARE(QApplication::focusWidget(), k.ekran->notAlani());
        QCOMPARE(k.ekran->findChild<QLabel *>(QStringLiteral("secili_sayisi"))->text(),
                 QStringLiteral("1 seçili · kaydedilmedi"));
        QCOMPARE(k.ekran->kaydetMetni(), QStringLiteral("BUGÜNKÜ İHLALİ GÜNCELLE"));
    }

    // Leaving (closing the program, signing out) while a save is on its
    // way asks about it, naming the student, with a change made after the
    // press too. Once the save is in, the question goes by itself and the
    // way out goes on, unless a change made after the press is left unsaved.
    void kayitYoldayikenAyrilmak_data()
    {
        QTest::addColumn<bool>("sonraDegisti");
        QTest::newRow("yalnız yoldaki kayıt") << false;
        QTest::newRow("basıştan sonra değişiklik") << true;
    }
    void kayitYoldayikenAyrilmak()
    {
        QFETCH(bool, sonraDegisti);
        KiyafetOrtami k;
        k.sec(QStringLiteral("o-1"));
        k.ekran->isaretle(QStringLiteral("Saç"), true);
        k.o.sunucu.yanitlariTut();
        k.ekran->kaydet();
        QTRY_COMPARE(k.o.istekler("POST", "/v1/kiyafet/ihlaller").size(), 1);
        if (sonraDegisti) {
            k.ekran->isaretle(QStringLiteral("Makyaj"), true);
            QCOMPARE(k.ekran->findChild<QLabel *>(QStringLiteral("secili_sayisi"))->text(),
                     QStringLiteral("2 seçili · kaydedilmedi"));
        }
        std::optional<bool> birakilir;
        hepsiniSorBaslat(k.o.pencere.get(), birakilir);
        QPointer<QDialog> soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("Kaydedilmemiş değişiklik var"));
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("ek"))->text(), QStringLiteral("Kaydediliyor: AYŞE YILMAZ"));
        QVERIFY(!birakilir);
        k.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(!k.ekran->kaydediliyor());
        QTRY_COMPARE(sonBildirim(k.ekran), QStringLiteral("AYŞE YILMAZ için ihlal kaydedildi."));
        kayittanSonraSoru(soru, birakilir, sonraDegisti);
        if (sonraDegisti)
            QCOMPARE(k.ekran->isaretli(), (QStringList{"Saç", "Makyaj"}));
    }

    void bosKayitReddedilir()
    {
        KiyafetOrtami k;
        k.ekran->kaydet();
        QCOMPARE(sonBildirim(k.ekran), QStringLiteral("Önce bir öğrenci seçin."));
        k.sec(QStringLiteral("o-1"));
        k.ekran->notAlani()->setPlainText(QStringLiteral("   "));
        k.ekran->kaydet();
        QCOMPARE(sonBildirim(k.ekran), QStringLiteral("En az bir ihlal seçin veya açıklama yazın."));
        // A note alone is a record.
        k.ekran->notAlani()->setPlainText(QStringLiteral("yaka"));
        k.ekran->kaydet();
        QTRY_COMPARE(sonBildirim(k.ekran), QStringLiteral("AYŞE YILMAZ için ihlal kaydedildi."));
        QCOMPARE(k.o.govde(k.o.istekler("POST", "/v1/kiyafet/ihlaller").front())["kriterler"].size(), size_t(0));

        k.sec(QStringLiteral("o-1"));
        QVERIFY(k.ekran->bugunKaydi());
        QCOMPARE(k.ekran->notAlani()->toPlainText(), QStringLiteral("yaka"));
        k.ekran->notAlani()->clear();
        k.ekran->kaydet();
        QCOMPARE(sonBildirim(k.ekran), QStringLiteral("En az bir ihlal seçin. Bugünkü kaydı tamamen kaldırmak için geçmiş "
                                                      "listesindeki silme düğmesini kullanın."));
    }

    void kaydetmeHatasiSecimiKorur()
    {
        KiyafetOrtami k([](SahteSunucu &s) {
            s.oncele("POST", "/v1/kiyafet/ihlaller", [](const SahteSunucu::Istek &, SahteSunucu &) {
                return SahteSunucu::Yanit::hata(500, "hata", "Sunucu yoğun.");
            });
        });
        k.sec(QStringLiteral("o-1"));
        k.ekran->isaretle(QStringLiteral("Saç"), true);
        k.ekran->kaydet();
        QTRY_COMPARE(sonBildirim(k.ekran), QStringLiteral("Sunucu yoğun."));
        QCOMPARE(k.ekran->secili()->id, QStringLiteral("o-1"));
        QCOMPARE(k.ekran->isaretli(), QStringList{"Saç"});
        QVERIFY(!k.ekran->kaydediliyor());
    }

    void numaraninTemizlemeDugmesiFormuBosaltir()
    {
        KiyafetOrtami k;
        k.sec(QStringLiteral("o-1"));
        k.ekran->isaretle(QStringLiteral("Saç"), true);
        k.ekran->notAlani()->setPlainText(QStringLiteral("not"));
        auto *eylem = k.ekran->numaraAlani()->findChild<QAction *>(QStringLiteral("numarayi_temizle"));
        QVERIFY(eylem);
        QVERIFY(eylem->isVisible());
        eylem->trigger();
        QVERIFY(!k.ekran->secili());
        QVERIFY(k.ekran->isaretli().isEmpty());
        QCOMPARE(k.ekran->notAlani()->toPlainText(), QString());
        QCOMPARE(k.ekran->numaraAlani()->text(), QString());
        QVERIFY(!eylem->isVisible());
    }

    void kontrolTamamlanir()
    {
        KiyafetOrtami k;
        QTRY_VERIFY(k.ekran->kontrol());
        auto *baslik = k.ekran->findChild<QLabel *>(QStringLiteral("kontrol_basligi"));
        QVERIFY(baslik);
        QCOMPARE(baslik->text(), QStringLiteral("Bugünkü kontrol henüz yapılmadı"));
        tikla(k.ekran->sayfa(), QStringLiteral("kontrol_tamam"));
        QTRY_COMPARE(sonBildirim(k.ekran), QStringLiteral("Bugünkü kıyafet kontrolü tamamlandı olarak kaydedildi."));
        QTRY_VERIFY(!k.ekran->findChild<QPushButton *>(QStringLiteral("kontrol_tamam")));
        QCOMPARE(k.ekran->findChild<QLabel *>(QStringLiteral("kontrol_basligi"))->text(),
                 QStringLiteral("Bugünkü kontrol yapıldı"));
        QVERIFY(k.ekran->findChild<QLabel *>(QStringLiteral("kontrol_satiri"))->text().startsWith(QStringLiteral("Kemal Aydın, ")));
    }

    void sessizYuklemeSeciliyiKorur()
    {
        KiyafetOrtami k;
        k.sec(QStringLiteral("o-1"));
        k.o.sunucu.veri()["ogrenciler"]["ogrenciler"].erase(0);
        k.o.sunucu.veri()["kiyafet"]["kriterler"][3]["aktif"] = false;
        QCoro::waitFor(k.ekran->tazele());
        QCOMPARE(k.ekran->ogrenciler().size(), 20);
        QCOMPARE(k.ekran->kriterler().aktif.size(), 4);
        k.ekran->temizle();
        QCoro::waitFor(k.ekran->tazele());
        QCOMPARE(k.ekran->ogrenciler().size(), 19);
        QCOMPARE(k.ekran->kriterler().aktif.size(), 3);
    }

    void sonSecilenKazanir()
    {
        KiyafetOrtami k;
        k.ekran->sec(k.ogrenci(QStringLiteral("o-2")));
        k.ekran->sec(k.ogrenci(QStringLiteral("o-1")));
        QTRY_VERIFY(!k.ekran->gecmisYukleniyor());
        QTest::qWait(100);
        QCOMPARE(k.ekran->secili()->id, QStringLiteral("o-1"));
        QVERIFY(k.ekran->gecmis().isEmpty());
        k.sec(QStringLiteral("o-2"));
        QCOMPARE(k.ekran->gecmis().size(), 1);
        QCOMPARE(k.ekran->findChild<QLabel *>(QStringLiteral("gecmis_gunu"))->text(),
                 QStringLiteral("1. 10.02.2025, Pazartesi: Saç"));
        QVERIFY(!k.ekran->gecmis().front().duzenlenebilir);
    }

    void okunamayanKayitYuklemeyiBozar()
    {
        KiyafetOrtami k([](SahteSunucu &s) {
            s.oncele("GET", "/v1/kiyafet/ihlaller/bugun", [](const SahteSunucu::Istek &, SahteSunucu &) {
                return SahteSunucu::Yanit::json(Json::parse(R"({"ihlaller": [{"id": "x", "tarih": "2025-03-05",
                    "zaman": "sabah", "kriterler": [], "kaydeden": {"ad_soyad": "A"},
                    "ogrenci": {"id": "o-1", "numara": "101", "ad": "A"}}]})"));
            });
        });
        QCOMPARE(k.ekran->hataMetni(), QStringLiteral("Beklenmeyen bir hata oluştu."));
    }

    void zamanlayiciBugunuYeniler()
    {
        KiyafetKontrolEkrani::yenilemeAraligi = 100ms;
        KiyafetOrtami k;
        QCOMPARE(k.ekran->bugun().size(), 0);
        k.bugunKaydet(QStringLiteral("o-2"), Json::array({"Saç"}));
        QTRY_COMPARE(k.ekran->bugun().size(), 1);
    }

    // Today's list changes under a pointer resting on the first row's bin:
    // a colleague's new record comes on top (the row under the pointer now
    // stands for another record, built alike), or the record of the row
    // under the pointer goes and the next row would close up under it. A
    // press soon after asks about no record: the new row's bin takes no
    // press yet, and the row that went leaves its room while the pointer is
    // over the list; the list closes up once the pointer has left it.
    void bugunListesiImlecAltinda_data()
    {
        QTest::addColumn<bool>("yeniUstte");
        QTest::addColumn<int>("araMs");
        QTest::newRow("üstte yeni kayıt") << true << 170;
        QTest::newRow("kayıt gider") << false << 400;
    }
    void bugunListesiImlecAltinda()
    {
        QFETCH(bool, yeniUstte);
        QFETCH(int, araMs);
        KiyafetOrtami k;
        // Tall enough that the page does not scroll: the list is seen whole.
        k.o.pencere->resize(1100, 1400);
        k.ekran->resize(900, 1400);
        QWidget *pencere = k.etkinPencere();
        const auto silDugmesi = [&k](const QString &ad) -> QPushButton * {
            for (QWidget *satir : k.ekran->findChildren<QWidget *>(QStringLiteral("bugun_satiri"))) {
                const QList<QLabel *> etiketler = satir->findChildren<QLabel *>();
                if (satir->isVisible() && std::any_of(etiketler.cbegin(), etiketler.cend(),
                                                      [&ad](QLabel *l) { return l->text() == ad; }))
                    return satir->findChild<QPushButton *>(QStringLiteral("sil"));
            }
            return nullptr;
        };
        const QString ilk = yeniUstte ? QStringLiteral("ZEYNEP DEMİR") : QStringLiteral("AYŞE YILMAZ");
        if (!yeniUstte)
            k.bugunKaydet(QStringLiteral("o-1"), Json::array({"Saç"}), QStringLiteral("ih-a"));
        k.bugunKaydet(QStringLiteral("o-3"), Json::array({"Saç"}), QStringLiteral("ih-z"));
        QCoro::waitFor(k.ekran->bugunuYenile());
        QTRY_VERIFY(silDugmesi(ilk) && silDugmesi(QStringLiteral("ZEYNEP DEMİR")));
        QCOMPARE(k.ekran->findChild<QScrollArea *>()->verticalScrollBar()->maximum(), 0);
        QPushButton *sil = silDugmesi(ilk);
        yerlesmesiniBekle(sil, sil->rect().center());
        const QPoint yer = sil->mapTo(pencere, sil->rect().center());
        imleciGotur(pencere, yer, true);
        QTest::qWait(int(PencereDuzeni::yerlesmeSuresi.count()) + 100);
        const QPoint zeynep = silDugmesi(QStringLiteral("ZEYNEP DEMİR"))->mapTo(pencere, QPoint(0, 0));
        Json &ihlaller = k.o.sunucu.veri()["kiyafet"]["ihlaller"];
        if (yeniUstte) {
            k.bugunKaydet(QStringLiteral("o-2"), Json::array({"Saç"}), QStringLiteral("ih-m"));
            ihlaller.insert(ihlaller.begin(), ihlaller.back());
            ihlaller.erase(ihlaller.end() - 1);
        } else {
            ihlaller.erase(std::find_if(ihlaller.begin(), ihlaller.end(), [](const Json &i) { return i["id"] == "ih-a"; }));
        }
        QCoro::waitFor(k.ekran->bugunuYenile());
        QTRY_COMPARE(k.ekran->bugun().size(), yeniUstte ? 2 : 1);
        const ElSaati el;
        QTest::qWait(elMs(araMs));
        el.simdi();
        QTest::mousePress(pencere->windowHandle(), Qt::LeftButton, {}, yer);
        QTest::mouseRelease(pencere->windowHandle(), Qt::LeftButton, {}, yer);
        QTest::qWait(200);
        QDialog *acilan = acikPencere(QStringLiteral("ortak_soru"));
        QVERIFY2(!acilan, acilan ? qPrintable(acilan->findChild<QLabel *>(QStringLiteral("metin"))->text()) : "");
        if (yeniUstte)
            return;
        // The room stays while the pointer is over the list, and goes once
        // it left.
        QCOMPARE(silDugmesi(QStringLiteral("ZEYNEP DEMİR"))->mapTo(pencere, QPoint(0, 0)), zeynep);
        imleciGotur(pencere, QPoint(pencere->width() - 4, 4));
        QTRY_VERIFY(silDugmesi(QStringLiteral("ZEYNEP DEMİR"))->mapTo(pencere, QPoint(0, 0)).y() < zeynep.y());
    }



    // At real size, every answer late: two students in turn at a hand's
    // pace, each a criterion and "İHLALİ KAYDET", then the first again with
    // another criterion. The next number starts while the saves are on
    // their way, and the service ends with what each form showed: the
    // first student's record of the day gains the second criterion.
    void buyukOkuldaSiraylaKayit()
    {
        BuyukKontrol k(QStringLiteral("kiyafet"));
        k.o.sunucu.veri()["gecikme_ms"] = elMs(400);
        QStringList numaralar;
        for (const Ogrenci &o : k.ekran->ogrenciler()) {
            if (o.numara.size() == 4 && numaralar.size() < 2)
                numaralar.append(o.numara);
        }
        QCOMPARE(numaralar.size(), 2);
        const QList<std::pair<QString, QString>> turlar{
            {numaralar[0], QStringLiteral("Saç")}, {numaralar[1], QStringLiteral("Saç")},
            {numaralar[0], QStringLiteral("Ayakkabı")}};
        QStringList gosterilen;
        for (const auto &[numara, kriter] : turlar) {
            k.ekran->numaraAlani()->setFocus();
            kiyafetTuslarinaBas(k.pencere.get(), k.ekran->tuslar(), numara, 200);
            QVERIFY(k.ekran->secili());
            QCOMPARE(k.ekran->secili()->numara, numara);
            const ElSaati el = ElSaati::surdur();
            KriterCipi *cip = nullptr;
            for (KriterCipi *c : k.ekran->cipler()) {
                if (c->text() == kriter)
                    cip = c;
            }
            QVERIFY(cip);
            hemenBas(el, cip, 250);
            hemenBas(el, k.ekran->findChild<QWidget *>(QStringLiteral("kaydet")), 250);
            QVERIFY(k.ekran->tuslar()->siradakiBekleniyor());
            gosterilen.append(k.ekran->isaretli().join(QLatin1Char(',')));
            QTest::qWait(elMs(150));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!k.ekran->kaydediliyor(), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(k.o.sunucu.bekletilenYanitlar(), 0, 15000);
        QCOMPARE(gosterilen, (QStringList{"Saç", "Saç", "Saç,Ayakkabı"}));
        QStringList kayitlar;
        for (const QString &numara : std::as_const(numaralar)) {
            const auto o = std::find_if(k.ekran->ogrenciler().cbegin(), k.ekran->ogrenciler().cend(),
                                        [&numara](const Ogrenci &x) { return x.numara == numara; });
            for (const Json &i : k.o.sunucu.veri()["kiyafet"]["ihlaller"]) {
                if (i["ogrenci_id"] == o->id.toStdString() && i["tarih"] == kiyafetBugunu().toStdString())
                    kayitlar.append(QString::fromStdString(i["kriterler"].dump()));
            }
        }
        QCOMPARE(kayitlar, (QStringList{R"(["Saç","Ayakkabı"])", R"(["Saç"])"}));
        QStringList yazimlar;
        for (const SahteSunucu::Kayit &kayit : k.o.sunucu.kayitlar()) {
            if (kayit.yol.startsWith(QStringLiteral("/v1/kiyafet/ihlaller")) && kayit.yontem != QLatin1String("GET"))
                yazimlar.append(kayit.yontem);
        }
        QCOMPARE(yazimlar, (QStringList{"POST", "POST", "PATCH"}));
    }

    void listedeOlmayanSatirTiklanmaz()
    {
        KiyafetOrtami k([](SahteSunucu &s) { s.veri()["ogrenciler"]["ogrenciler"][0]["kilik_kiyafet"] = false; });
        k.bugunKaydet(QStringLiteral("o-1"), Json::array({"Saç"}), QStringLiteral("a"));
        k.bugunKaydet(QStringLiteral("o-2"), Json::array({"Saç"}), QStringLiteral("b"));
        QCoro::waitFor(k.ekran->bugunuYenile());
        QList<QWidget *> satirlar = k.ekran->findChildren<QWidget *>(QStringLiteral("bugun_satiri"));
        QTRY_COMPARE(k.ekran->findChildren<QWidget *>(QStringLiteral("bugun_satiri")).size(), 2);
        satirlar = k.ekran->findChildren<QWidget *>(QStringLiteral("bugun_satiri"));
        QStringList tiklanir;
        for (QWidget *s : satirlar)
            tiklanir.append(s->property("tiklanir").toBool() ? QStringLiteral("evet") : QStringLiteral("hayır"));
        tiklanir.sort();
        QCOMPARE(tiklanir, (QStringList{"evet", "hayır"}));
    }
};

KAVROLA_TEST(TstKiyafetKontrol)
#include "tst_kiyafet_kontrol.moc"
