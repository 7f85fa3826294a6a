// The boarding roll call pressed at a clerk's pace, the next press 80 to
// 300 ms after the one before, with a quick service and with answers held
// back: every press meant is taken, and what a mark changes in its row moves
// no row under the pointer.
#include "bilesenler/dugmeler.h"
#include "bilesenler/hizli_giris.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "ekranlar/pansiyon/pansiyon_izinleri_ekrani.h"
#include "test_kaydi.h"
#include "yardimci_basma.h"
#include "yardimci_pansiyon.h"
#include "yardimci_yoklama.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

namespace {

QList<QRect> satirAlanlari(const PansiyonListesi *liste)
{
    QList<QRect> s;
    for (qsizetype i = 0; i < liste->satirlar().size(); ++i)
        s.append(liste->satirAlani(i));
    return s;
}

QScrollArea *kaydirmaAlani(QWidget *w)
{
    for (QWidget *a = w->parentWidget(); a; a = a->parentWidget()) {
        if (auto *k = qobject_cast<QScrollArea *>(a))
            return k;
    }
    return nullptr;
}

void turleriKapat(SahteSunucu &s)
{
    for (SahteSunucu::Json &t : s.veri()["izin_turleri"]["izin_turleri"])
        t["aktif"] = false;
}

// Without o-22's report, a press on any row above the last marks at once,
// with no question about a leave.
void ikinciIzniKaldir(SahteSunucu &s)
{
    SahteSunucu::Json &izinler = s.veri()["pansiyon"]["izinler"];
    for (auto it = izinler.begin(); it != izinler.end(); ++it) {
        if ((*it).value("id", "") == "izin-2") {
            izinler.erase(it);
            break;
        }
    }
}

// A colleague's change on the service, around o-3 (the third row of
// "Giriş"): a boarder added above her, one above her gone from the
// boarding house, she moved to another room, or she marked present.
void meslektasDegistirir(Pansiyon &p, const QString &degisim)
{
    SahteSunucu &s = p.o.sunucu;
    if (degisim == QLatin1String("ekle")) {
        SahteSunucu::Json yeni = *sahte::ogrenciBul(s, QStringLiteral("o-8"));
        yeni["id"] = "o-99";
        yeni["numara"] = "99";
        yeni["ad"] = "ALİ";
        yeni["soyad"] = "YENİ";
        yeni["oda"] = "1";
        sahte::ogrenciler(s).push_back(yeni);
    } else if (degisim == QLatin1String("cikar")) {
        (*sahte::ogrenciBul(s, QStringLiteral("o-8")))["pansiyon"] = false;
        SahteSunucu::Json &y = s.veri()["pansiyon"]["yoklamalar"];
        for (auto it = y.begin(); it != y.end();) {
            if ((*it).value("ogrenci_id", "") == "o-8")
                it = y.erase(it);
            else
                ++it;
        }
    } else if (degisim == QLatin1String("oda")) {
        (*sahte::ogrenciBul(s, QStringLiteral("o-3")))["oda"] = "11";
    } else {
        p.baskasiIsaretler(QStringLiteral("o-3"), QStringLiteral("Giriş"), "var");
    }
}

} // namespace

class TstPansiyonBasislar : public QObject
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

    // A hand "izinli" brings a leave line into its row, and clearing it
    // takes the line away: the row has the room for it from the start, so
    // no row below moves, and the next row's button pressed 150 ms later
    // marks while the first mark is still being written.
    void izinSatiriSatirlariKaydirmaz_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("ogrenci");
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<bool>("turlu");
        QTest::addColumn<bool>("elleIzinli");
        QTest::addColumn<QString>("sonra");
        QTest::newRow("türsüz izinli") << "Giriş" << "o-3" << "izinli" << false << false << "izinli";
        QTest::newRow("türü seçilen izinli") << "Giriş" << "o-3" << "izinli" << true << false << "izinli";
        QTest::newRow("izinli kalkar") << "Sabah" << "o-8" << "izinli" << true << true << "";
        QTest::newRow("izinliye yok") << "Sabah" << "o-8" << "yok" << true << true << "yok";
    }
    void izinSatiriSatirlariKaydirmaz()
    {
        QFETCH(QString, tur);
        QFETCH(QString, ogrenci);
        QFETCH(QString, dugme);
        QFETCH(bool, turlu);
        QFETCH(bool, elleIzinli);
        QFETCH(QString, sonra);
        Pansiyon p([turlu, elleIzinli](SahteSunucu &s) {
            if (!turlu)
                turleriKapat(s);
            // o-8 on leave of the type Hastane by hand at Sabah, where it
            // was absent.
            if (elleIzinli) {
                SahteSunucu::Json &y = s.veri()["pansiyon"]["yoklamalar"][1];
                y["durum"] = "izinli";
                y["izin_tur_id"] = "iz-1";
            }
        });
        p.ekran->turSec(p.tur(tur));
        PansiyonListesi *liste = p.ekran->liste();
        // The next row below whose mark asks nothing about a leave.
        QString altindaki;
        for (qsizetype i = p.satirIdleri().indexOf(ogrenci) + 1; i < p.satirIdleri().size() && altindaki.isEmpty(); ++i) {
            const PansiyonSatiri &s = liste->satirlar()[i];
            if (!s.izinSatiri && !s.izniSatiri)
                altindaki = s.ogrenciId;
        }
        QVERIFY(!altindaki.isEmpty());
        const QString altindakiOnce = p.durum(altindaki, tur);
        const QPoint dugmeYeri = p.dugmeYeri(ogrenci, dugme);
        const QPoint altYeri = p.dugmeYeri(altindaki, QStringLiteral("var"));
        yerlesmesiniBekle(liste, dugmeYeri);
        const QList<QRect> once = satirAlanlari(liste);
        const QPoint listeYeri = liste->mapTo(liste->window(), QPoint());
        p.o.sunucu.yanitlariTut();
        QTest::lastMouseTimestamp += ulong(elMs(1000));
        sonrakiBasis(liste, dugmeYeri, 0);
        if (turlu && dugme == QLatin1String("izinli") && sonra == QLatin1String("izinli")) {
            QDialog *sor = pencereyiBekle(QStringLiteral("izin_turu_sor"));
            QVERIFY(sor);
            QPushButton *b = sor->findChild<QPushButton *>(QStringLiteral("izin_turu_0"));
            sonrakiBasis(b, b->rect().center(), 150);
            QTRY_VERIFY(!acikPencere(QStringLiteral("izin_turu_sor")));
            // The hand goes back to the list when the sheet has gone.
            QTest::qWait(int(PencereDuzeni::yutmaSuresi.count()));
        }
        QTRY_COMPARE(p.satir(ogrenci).durum, sonra);
        QCOMPARE(satirAlanlari(liste), once);
        sonrakiBasis(liste, altYeri, 150);
        QTRY_COMPARE(p.satir(altindaki).durum,
                     altindakiOnce == QLatin1String("var") ? QString() : QStringLiteral("var"));
        QCOMPARE(satirAlanlari(liste), once);
        p.o.sunucu.yanitlariBirak();
        QTRY_COMPARE(p.yazmalar().size(), 2);
        QTRY_VERIFY(p.ekran->tazelenebilir());
        QCOMPARE(p.servisteki(ogrenci, tur), sonra);
        QCOMPARE(satirAlanlari(liste), once);
        QCOMPARE(liste->mapTo(liste->window(), QPoint()), listeYeri);
    }

    // The pointer rests on the "V" of the third row while a colleague's
    // change comes with a refresh: a student added above it, one above it
    // gone from the list, or the student herself moved to another room. The
    // page keeps that student's row under the pointer where rows came or
    // went above it, and does not follow her to another room; where the
    // button under the pointer now stands for another student, it takes no
    // press and looks washed out, without the pointing hand, and the
    // buttons around keep their look; once the hand moves and aims again, a
    // press marks the student then under it.
    void dinlenenImlecinAltindakiSatir_data()
    {
        QTest::addColumn<QString>("degisim");
        QTest::newRow("üstüne öğrenci eklenir") << "ekle";
        QTest::newRow("üstteki listeden çıkar") << "cikar";
        QTest::newRow("kendisi başka odaya geçer") << "oda";
    }
    void dinlenenImlecinAltindakiSatir()
    {
        QFETCH(QString, degisim);
        // An aiming time that a loaded machine does not outrun between the
        // refresh and the press.
        PencereDuzeni::yerlesmeSuresi = std::chrono::milliseconds(1500);
        Pansiyon p(&ikinciIzniKaldir);
        p.ekran->turSec(p.tur("Giriş"));
        PansiyonListesi *liste = p.ekran->liste();
        const QString bakilan = p.satirIdleri().value(2);
        QCOMPARE(bakilan, QStringLiteral("o-3"));
        QPoint yer = p.dugmeYeri(bakilan, QStringLiteral("var"));
        QWidget *pencere = liste->window();
        // From beside the button: a move to where the pointer already is
        // moves nothing.
        QTest::mouseMove(pencere->windowHandle(), liste->mapTo(pencere, yer + QPoint(2, 2)));
        QTest::mouseMove(pencere->windowHandle(), liste->mapTo(pencere, yer));
        QTRY_COMPARE(liste->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(liste->golge().isEmpty());
        // Where the pointer rests on the screen: the page may scroll the
        // list under it to keep the row there.
        const QPoint ekranda = liste->mapToGlobal(yer);
        const QPoint listeYeri = liste->mapToGlobal(QPoint());
        const QStringList once = p.satirIdleri();
        meslektasDegistirir(p, degisim);
        p.ekran->tazele();
        QTRY_VERIFY(p.satirIdleri() != once);
        QVERIFY(p.ekran->tazelenebilir());
        QTest::qWait(20);
        yer = liste->mapFromGlobal(ekranda);
        // The student whose button stands under the pointer now, if any.
        QString altindaki;
        for (qsizetype i = 0; i < liste->satirlar().size(); ++i) {
            if (liste->dugmeAlani(i, QStringLiteral("var")).adjusted(-3, -3, 3, 3).contains(yer))
                altindaki = liste->satirlar()[i].ogrenciId;
        }
        const int yazilan = int(p.yazmalar().size());
        if (altindaki != bakilan) {
            QVERIFY(liste->golge().contains(yer));
            QVERIFY(liste->golge().width() < liste->width() / 4);
            QCOMPARE(liste->cursor().shape(), Qt::ArrowCursor);
            QTest::lastMouseTimestamp += ulong(elMs(1000));
            QTest::mouseClick(pencere->windowHandle(), Qt::LeftButton, {}, liste->mapTo(pencere, yer));
            QTest::qWait(50);
            QCOMPARE(p.yazmalar().size(), yazilan);
        }
        // A page that follows the rested student lands on her, or does not
        // move.
        QVERIFY(altindaki == bakilan || liste->mapToGlobal(QPoint()) == listeYeri);
        // Aimed again: the hand moves off and back.
        QTest::mouseMove(pencere->windowHandle(), liste->mapTo(pencere, yer + QPoint(PencereDuzeni::dinlenmeMesafesi + 6, 0)));
        QTest::mouseMove(pencere->windowHandle(), liste->mapTo(pencere, yer + QPoint(1, 1)));
        QTRY_VERIFY(liste->golge().isEmpty());
        QTRY_COMPARE(liste->cursor().shape(), altindaki.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
        if (altindaki.isEmpty())
            return;
        elleTikla(liste, yer + QPoint(1, 1));
        QTRY_COMPARE(p.yazmalar().size(), yazilan + 1);
        QVERIFY(p.sonYazma().contains(QStringLiteral(R"("ogrenci_id":"%1")").arg(altindaki)));
    }

    // The pointer rests on the "V" of the third row and the hand presses
    // it while the program is stopped by work of its own: the refresh that
    // brings a colleague's change is handled before the press is. The press
    // is judged by what lay under the pointer when it was made: it marks
    // that boarder present or does nothing, never another boarder, and never
    // clears her mark.
    void durakliBasis_data()
    {
        QTest::addColumn<QString>("degisim");
        QTest::newRow("kendisi başka odaya geçer") << "oda";
        QTest::newRow("üstüne öğrenci eklenir") << "ekle";
        QTest::newRow("üstteki listeden çıkar") << "cikar";
        QTest::newRow("kendisi var işaretlendi") << "isaret";
    }
    void durakliBasis()
    {
        QFETCH(QString, degisim);
        Pansiyon p(&ikinciIzniKaldir);
        p.ekran->turSec(p.tur("Giriş"));
        PansiyonListesi *liste = p.ekran->liste();
        const QString bakilan = p.satirIdleri().value(2);
        QCOMPARE(bakilan, QStringLiteral("o-3"));
        QWidget *pencere = liste->window();
        const QPoint yer = liste->mapTo(pencere, p.dugmeYeri(bakilan, QStringLiteral("var")));
        ElSaati el;
        elleDinlen(pencere, yer, el);
        QTest::qWait(elMs(400));
        const QString onceki = p.servisteki(bakilan, QStringLiteral("Giriş"));
        QVERIFY(onceki != QLatin1String("var"));
        meslektasDegistirir(p, degisim);
        // The hand presses now; the program gets to it after the refresh.
        el.simdi();
        const ulong basildi = QTest::lastMouseTimestamp;
        const int yukleme = p.yuklemeler();
        p.ekran->tazele();
        QTRY_VERIFY(p.yuklemeler() > yukleme && p.ekran->tazelenebilir());
        QTest::qWait(0);
        QTest::lastMouseTimestamp = basildi;
        QTest::mousePress(pencere->windowHandle(), Qt::LeftButton, {}, yer);
        QTest::lastMouseTimestamp = basildi + ulong(elMs(80));
        QTest::mouseRelease(pencere->windowHandle(), Qt::LeftButton, {}, yer);
        QTest::qWait(50);
        for (const SahteSunucu::Kayit &k : p.yazmalar()) {
            const SahteSunucu::Json g = p.o.govde(k);
            QCOMPARE(QString::fromStdString(g.value("ogrenci_id", "")), bakilan);
            QVERIFY2(g.value("durum", SahteSunucu::Json()) == "var", g.dump().c_str());
        }
        QVERIFY(p.yazmalar().size() <= 1);
        const QString sonra = p.servisteki(bakilan, QStringLiteral("Giriş"));
        QVERIFY2(sonra == QLatin1String("var") || (sonra == onceki && degisim != QLatin1String("isaret")),
                 qPrintable(sonra));
    }

    // Successive students of a boarding house of real size, each marked
    // 80 to 300 ms after the one before, "İ" with its sheet among them:
    // every mark is written once and ends as pressed, whether the service
    // answers at once or only after the last press.
    void ardArdaOgrenciler_data()
    {
        QTest::addColumn<int>("araMs");
        QTest::addColumn<bool>("bekletilir");
        QTest::newRow("80 ms") << 80 << false;
        QTest::newRow("300 ms") << 300 << false;
        QTest::newRow("150 ms, yanıtlar son basıştan sonra") << 150 << true;
    }
    void ardArdaOgrenciler()
    {
        QFETCH(int, araMs);
        QFETCH(bool, bekletilir);
        BuyukOkulEkrani<PansiyonEkrani> b(QStringLiteral("pansiyon"));
        PansiyonEkrani *e = b.ekran;
        QString giris;
        for (const PansiyonTuru &t : e->gun()->turler) {
            if (t.ad == QStringLiteral("Giriş"))
                giris = t.id;
        }
        e->turSec(giris);
        PansiyonListesi *liste = e->liste();
        QScrollArea *kaydirma = kaydirmaAlani(liste);
        QVERIFY(kaydirma);
        // The clerk scrolled the list's first rows into view.
        QTRY_VERIFY(liste->height() > 1000);
        kaydirma->verticalScrollBar()->setValue(liste->mapTo(kaydirma->widget(), QPoint()).y());
        QTest::qWait(50);
        // The rows in view whose marks ask nothing about a leave, in turn.
        const QStringList sira{QStringLiteral("var"), QStringLiteral("yok"), QStringLiteral("izinli"),
                               QStringLiteral("var"), QStringLiteral("yok"), QStringLiteral("var")};
        QList<std::pair<QString, QString>> basislar;
        for (qsizetype i = 0; i < liste->satirlar().size() && basislar.size() < sira.size(); ++i) {
            const PansiyonSatiri &s = liste->satirlar()[i];
            const QPoint yer = liste->mapTo(kaydirma->viewport(), liste->dugmeAlani(i, QStringLiteral("var")).center());
            if (!kaydirma->viewport()->rect().adjusted(0, 0, 0, -40).contains(yer))
                break;
            if (!s.izinSatiri && !s.izniSatiri && s.durum.isEmpty())
                basislar.append({s.ogrenciId, sira[basislar.size()]});
        }
        QCOMPARE(basislar.size(), sira.size());
        const auto dugme = [liste, &basislar](qsizetype i) {
            const qsizetype satir = std::find_if(liste->satirlar().begin(), liste->satirlar().end(),
                                                 [&](const PansiyonSatiri &s) { return s.ogrenciId == basislar[i].first; })
                                    - liste->satirlar().begin();
            return liste->dugmeAlani(satir, basislar[i].second).center();
        };
        yerlesmesiniBekle(liste, dugme(0));
        if (bekletilir)
            b.o.sunucu.yanitlariTut();
        QTest::lastMouseTimestamp += ulong(elMs(1000));
        for (qsizetype i = 0; i < basislar.size(); ++i) {
            sonrakiBasis(liste, dugme(i), i == 0 ? 0 : araMs);
            if (basislar[i].second == QLatin1String("izinli")) {
                QDialog *sor = pencereyiBekle(QStringLiteral("izin_turu_sor"));
                QVERIFY(sor);
                QPushButton *tur = sor->findChild<QPushButton *>(QStringLiteral("izin_turu_0"));
                sonrakiBasis(tur, tur->rect().center(), araMs);
                QTRY_VERIFY(!acikPencere(QStringLiteral("izin_turu_sor")));
            }
        }
        // Each row shows its mark at once.
        for (const auto &[id, durum] : std::as_const(basislar))
            QCOMPARE(e->gun()->durum(id, giris).value_or(QString()), durum);
        if (bekletilir) {
            QCOMPARE(b.o.istekler(QStringLiteral("/v1/pansiyon/yoklama")).size(), 0);
            b.o.sunucu.yanitlariBirak();
        }
        QTRY_VERIFY_WITH_TIMEOUT(e->tazelenebilir(), 10000);
        QCOMPARE(b.o.istekler(QStringLiteral("/v1/pansiyon/yoklama")).size(), basislar.size());
        for (const auto &[id, durum] : std::as_const(basislar)) {
            QCOMPARE(e->gun()->durum(id, giris).value_or(QString()), durum);
            bool yazildi = false;
            for (const SahteSunucu::Json &y : b.o.sunucu.veri()["pansiyon"]["yoklamalar"]) {
                if (y.value("ogrenci_id", "") == id.toStdString() && y.value("tur_id", "") == giris.toStdString()
                    && y.value("tarih", "") == e->gun()->tarih.toStdString())
                    yazildi = y.value("durum", "") == durum.toStdString();
            }
            QVERIFY2(yazildi, qPrintable(id));
        }
    }

    // A mark corrected while it is being written, 225 to 680 ms after the
    // press before, the service answering only after the last press: each
    // press means what the row shows when it comes, the row shows it at
    // once, and the service ends with the mark the user left. A press back
    // to what was written sends nothing more.
    void duzeltmeSonYazilir_data()
    {
        QTest::addColumn<QStringList>("basislar");
        QTest::addColumn<int>("araMs");
        QTest::addColumn<QString>("son");
        QTest::addColumn<QStringList>("yazilanlar");
        const QStringList yv{QStringLiteral("yok"), QStringLiteral("var")};
        QTest::newRow("Y, V 225 ms sonra") << yv << 225 << "var" << QStringList{"yok", "var"};
        QTest::newRow("Y, V 450 ms sonra") << yv << 450 << "var" << QStringList{"yok", "var"};
        QTest::newRow("Y, V 680 ms sonra") << yv << 680 << "var" << QStringList{"yok", "var"};
        QTest::newRow("Y, V, İ") << QStringList{"yok", "var", "izinli"} << 300 << "izinli"
                                 << QStringList{"yok", "izinli"};
        QTest::newRow("Y, V, Y") << QStringList{"yok", "var", "yok"} << 300 << "yok" << QStringList{"yok"};
        QTest::newRow("V, V: kaldırılır") << QStringList{"var", "var"} << 700 << "" << QStringList{"var", "null"};
    }
    void duzeltmeSonYazilir()
    {
        QFETCH(QStringList, basislar);
        QFETCH(int, araMs);
        QFETCH(QString, son);
        QFETCH(QStringList, yazilanlar);
        // No leave type to ask for: "İ" marks at once.
        Pansiyon p(turleriKapat);
        p.ekran->turSec(p.tur("Giriş"));
        const QString id = QStringLiteral("o-8");
        QCOMPARE(p.durum(id, "Giriş"), QString());
        PansiyonListesi *liste = p.ekran->liste();
        QList<QPoint> yerler;
        for (const QString &b : basislar)
            yerler.append(p.dugmeYeri(id, b));
        yerlesmesiniBekle(liste, yerler.front());
        p.o.sunucu.yanitlariTut();
        QTest::lastMouseTimestamp += ulong(elMs(1000));
        QString gorunen;
        for (qsizetype i = 0; i < yerler.size(); ++i) {
            sonrakiBasis(liste, yerler[i], i == 0 ? 0 : araMs);
            gorunen = gorunen == basislar[i] ? QString() : basislar[i];
            QTRY_COMPARE(p.satir(id).durum, gorunen);
        }
        p.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(p.ekran->tazelenebilir());
        QTest::qWait(50);
        QStringList yazilan;
        for (const SahteSunucu::Kayit &k : p.yazmalar()) {
            const SahteSunucu::Json d = p.o.govde(k)["durum"];
            yazilan.append(d.is_null() ? QStringLiteral("null") : QString::fromStdString(d.get<std::string>()));
        }
        QCOMPARE(yazilan, yazilanlar);
        QCOMPARE(p.servisteki(id, "Giriş"), son);
        QCOMPARE(p.satir(id).durum, son);
        QCOMPARE(p.durum(id, "Giriş"), son);
    }

    // On the number pad "Yok" and then "Var" of one student 80 to 300 ms
    // later, while "Yok" is on its way: the service and the screen end on
    // "Var", with the answers held back, and with the service answering
    // the first mark only after it took the second.
    void panodaDuzeltmeSonYazilir_data()
    {
        QTest::addColumn<int>("araMs");
        QTest::addColumn<bool>("ilkCevapGec");
        QTest::newRow("80 ms, yanıtlar bekletilir") << 80 << false;
        QTest::newRow("300 ms, yanıtlar bekletilir") << 300 << false;
        QTest::newRow("150 ms, ilk yanıt geç") << 150 << true;
    }
    void panodaDuzeltmeSonYazilir()
    {
        QFETCH(int, araMs);
        QFETCH(bool, ilkCevapGec);
        Pansiyon p;
        p.ekran->turSec(p.tur("Giriş"));
        const QString id = QStringLiteral("o-3");
        QCOMPARE(p.durum(id, "Giriş"), QString());
        NumaraPaneli *pano = panoyuElleAc(p.ekran->numaraDugmesi());
        QVERIFY(pano);
        elleYaz(pano->tuslar(), QStringLiteral("115"), 120);
        QCOMPARE(pano->gosterilen()->id, id);
        if (ilkCevapGec) {
            // Each mark is written as it comes; the first one's answer
            // comes late.
            auto sayi = std::make_shared<int>(0);
            p.o.sunucu.oncele("PUT", "/v1/pansiyon/yoklama", [sayi](const SahteSunucu::Istek &istek, SahteSunucu &s) {
                const SahteSunucu::Json &g = istek.json;
                SahteSunucu::Json &l = s.veri()["pansiyon"]["yoklamalar"];
                for (auto it = l.begin(); it != l.end(); ++it) {
                    if ((*it).value("tarih", "") == "2025-03-07" && (*it)["ogrenci_id"] == g["ogrenci_id"]
                        && (*it)["tur_id"] == g["tur_id"]) {
                        l.erase(it);
                        break;
                    }
                }
                if (!g["durum"].is_null())
                    l.push_back({{"tarih", "2025-03-07"}, {"ogrenci_id", g["ogrenci_id"]}, {"tur_id", g["tur_id"]},
                                 {"durum", g["durum"]}});
                SahteSunucu::Yanit y = SahteSunucu::Yanit::json(SahteSunucu::Json{{"ok", true}});
                y.gecikmeMs = ++*sayi == 1 ? elMs(800) : 0;
                return y;
            });
        } else {
            p.o.sunucu.yanitlariTut();
        }
        QPushButton *yok = panoDugmesi(pano, QStringLiteral("numara_yok"));
        yerlesmesiniBekle(yok, yok->rect().center());
        QTest::lastMouseTimestamp += ulong(elMs(1000));
        sonrakiBasis(yok, yok->rect().center(), 0);
        if (ilkCevapGec)
            QTRY_COMPARE(p.yazmalar().size(), 1);
        // The card of the pad may have been made anew meanwhile.
        QTest::qWait(elMs(araMs));
        QPushButton *var = panoDugmesi(pano, QStringLiteral("numara_var"));
        QVERIFY(var);
        QTest::lastMouseTimestamp += elMs(araMs);
        sonrakiBasis(var, var->rect().center(), 0);
        if (!ilkCevapGec) {
            QTest::qWait(50);
            p.o.sunucu.yanitlariBirak();
        }
        // Both answered.
        QTRY_COMPARE(p.yazmalar().size(), 2);
        QTRY_COMPARE(p.o.sunucu.bekletilenYanitlar(), 0);
        QTest::qWait(200);
        QCOMPARE(pano->mesaj(), QStringLiteral("ZEYNEP DEMİR: var."));
        QCOMPARE(p.servisteki(id, "Giriş"), QStringLiteral("var"));
        QCOMPARE(p.durum(id, "Giriş"), QStringLiteral("var"));
        pano->close();
    }

    // "İşaretleri kaldır" pressed while "Hepsi var" is being written is
    // held for its turn: its question asks once the bulk mark has ended.
    void topluSurerkenBasilanSirayaGirer()
    {
        Pansiyon p;
        p.ekran->turSec(p.tur("Giriş"));
        p.o.sunucu.yanitlariTut();
        p.ekran->kalanlariVarYap();
        tikla(pencereyiBekle(QStringLiteral("ortak_soru")), QStringLiteral("onay"));
        QTRY_COMPARE(p.toplular().size(), 1);
        QPushButton *kaldir = p.ekran->ozet()->kaldirDugmesi();
        QVERIFY(kaldir->isVisible() && !kaldir->isEnabled());
        elleTikla(kaldir, kaldir->rect().center());
        QTest::qWait(50);
        QVERIFY(!acikPencere(QStringLiteral("ortak_soru")));
        p.o.sunucu.yanitlariBirak();
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        QVERIFY(soru->findChild<QLabel *>(QStringLiteral("metin"))->text().startsWith(
            QStringLiteral("Giriş yoklamasında 3 öğrencinin işareti kaldırılacak: 3 var, 0 yok, 0 izinli.")));
        tikla(soru, QStringLiteral("vazgec"));
        QTRY_VERIFY(p.ekran->tazelenebilir());
        QCOMPARE(p.toplular().size(), 1);
    }

    // A day loaded while marks are still on their way (the user's
    // "Yenile", the reload after a leave was ended) may have been read
    // before the server took them: their rows keep showing the marks.
    void yuklemeYoldakiIsaretiSilmez()
    {
        Pansiyon p;
        p.ekran->turSec(p.tur("Giriş"));
        const PansiyonGunu sunucudaki = *p.ekran->gun();
        p.o.sunucu.yanitlariTut();
        p.bas(QStringLiteral("o-3"), QStringLiteral("yok"));
        p.bas(QStringLiteral("o-8"), QStringLiteral("var"));
        p.ekran->uygula(sunucudaki);
        QCOMPARE(p.durum(QStringLiteral("o-3"), QStringLiteral("Giriş")), QStringLiteral("yok"));
        QCOMPARE(p.satir(QStringLiteral("o-8")).durum, QStringLiteral("var"));
        p.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(p.ekran->tazelenebilir());
        QCOMPARE(p.yazmalar().size(), 2);
        // Once written, a day without them shows the server's state.
        p.ekran->uygula(sunucudaki);
        QCOMPARE(p.durum(QStringLiteral("o-3"), QStringLiteral("Giriş")), QString());
        QCOMPARE(p.servisteki(QStringLiteral("o-3"), QStringLiteral("Giriş")), QStringLiteral("yok"));
    }

    // "Hepsi var" and its question's button at a clerk's pace, and the
    // undo's "GERİ AL" pressed twice as a hand's double click: one bulk
    // write and one undo, quick or slow.
    void hepsiVarVeGeriAl_data()
    {
        QTest::addColumn<bool>("bekletilir");
        QTest::newRow("hızlı") << false;
        QTest::newRow("yanıtlar bekletilir") << true;
    }
    void hepsiVarVeGeriAl()
    {
        QFETCH(bool, bekletilir);
        Pansiyon p;
        p.ekran->turSec(p.tur("Giriş"));
        QWidget *hepsi = p.ekran->ozet()->hepsiVarDugmesi();
        yerlesmesiniBekle(hepsi, hepsi->rect().center());
        if (bekletilir)
            p.o.sunucu.yanitlariTut();
        QTest::lastMouseTimestamp += ulong(elMs(1000));
        sonrakiBasis(hepsi, hepsi->rect().center(), 0);
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        QPushButton *onay = soru->findChild<QPushButton *>(QStringLiteral("onay"));
        sonrakiBasis(onay, onay->rect().center(), 200);
        QTRY_COMPARE(p.toplular().size(), 1);
        // Pressed again while it runs, the bulk button does nothing.
        sonrakiBasis(hepsi, hepsi->rect().center(), 250);
        QTest::qWait(100);
        QVERIFY(!acikPencere(QStringLiteral("ortak_soru")));
        if (bekletilir)
            p.o.sunucu.yanitlariBirak();
        QPushButton *geri = nullptr;
        QTRY_VERIFY((geri = p.o.pencere->findChild<QPushButton *>(QStringLiteral("bildirim_eylemi"))));
        QTRY_VERIFY(p.ekran->tazelenebilir());
        if (bekletilir)
            p.o.sunucu.yanitlariTut();
        elleCiftTikla(geri, geri->rect().center(), 150);
        if (bekletilir) {
            QTest::qWait(100);
            p.o.sunucu.yanitlariBirak();
        }
        QTRY_COMPARE(sonBildirim(p.ekran), QStringLiteral("Toplu işaretleme geri alındı (3 öğrenci)."));
        QTRY_VERIFY(p.ekran->tazelenebilir());
        QTest::qWait(100);
        QCOMPARE(p.toplular().size(), 2);
        for (const QString &id : {QStringLiteral("o-8"), QStringLiteral("o-3"), QStringLiteral("o-13")})
            QCOMPARE(p.servisteki(id, QStringLiteral("Giriş")), QString());
    }
};

KAVROLA_TEST(TstPansiyonBasislar)
#include "tst_pansiyon_basislar.moc"
