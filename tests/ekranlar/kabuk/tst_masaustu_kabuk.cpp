/*
 * Checks the desktop shell: which sections a profile sees, when their screens are built, kept or
 * thrown away, how a refresh is asked for, and what happens on leaving unsaved work. The rules
 * without a window are tested with profiles from profil(). The other tests build a KabukOrtami,
 * which signs in with a chosen module set, and then click the real sidebar items. The table
 * kaydedilmemisEkranlar tells how to reach each screen with unsaved work, and
 * kaydedilmemisEkrandanAyrilis tries the exits that apply to it. Refresh requests are watched
 * through the signals of Tazeleme, which the whole process shares.
 */
#include "bilesenler/cipler.h"
#include "bilesenler/ders_programi.h"
#include "bilesenler/duz_metin.h"
#include "bilesenler/kapanis_sorusu.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "cekirdek/ortak/tazeleme.h"
#include "cekirdek/ortak/yonlendirme_durumu.h"
#include "ekranlar/ders_programi/ders_cizelgesi_ekrani.h"
#include "ekranlar/ders_programi/ders_programlari_ekrani.h"
#include "ekranlar/kabuk/ana_menu.h"
#include "ekranlar/kabuk/bolum_yer_tutucu.h"
#include "ekranlar/kabuk/masaustu_kabuk.h"
#include "ekranlar/kelebek/kelebek_ayarlari.h"
#include "ekranlar/kelebek/kelebek_cinsiyet_ekrani.h"
#include "ekranlar/kelebek/kelebek_ekrani.h"
#include "ekranlar/nobet/nobet_cizelgesi_durumu.h"
#include "ekranlar/nobet/nobet_cizelgesi_ekrani.h"
#include "ekranlar/ogrenciler/kiyafet_kontrol_ekrani.h"
#include "ekranlar/raporlar/raporlar_ekrani.h"
#include "test_kaydi.h"
#include "yardimci_ortam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTabBar>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QCloseEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Goes through Profil::fromJson, so the section rules are tested on a profile read from JSON like
// a server answer.
Profil profil(const QStringList &moduller, const QString &rol = QStringLiteral("yonetici"))
{
    // The module list starts as an empty array, so a profile without modules still has a list and
    // not a null.
    Json okul = {{"id", "o1"}, {"ad", "Deneme Anadolu Lisesi"}, {"moduller", Json::array()}};
    for (const QString &m : moduller)
        okul["moduller"].push_back(m.toStdString());
    return Profil::fromJson(Json{{"kullanici", {{"id", "u1"}, {"ad_soyad", "Kemal Aydın"}, {"rol", rol.toStdString()}}},
                                 {"okul", okul},
                                 {"sunucu", {{"bugun", "2026-12-14"}}}});
}

// Keeps the order of the sections, so comparing the result checks their order as well as their
// presence.
QStringList anahtarlar(const QList<Bolum> &bolumler)
{
    QStringList liste;
    for (const Bolum &b : bolumler)
        liste << b.anahtar;
    return liste;
}

// A signed-in shell on screen.
struct KabukOrtami
{
    // Declared before the shell so that it outlives it; the destructor below also drops the shell
    // first.
    EkranOrtami o;
    std::unique_ptr<MasaustuKabuk> kabuk;

    explicit KabukOrtami(const char *modulSeti = "tam")
    {
        // The module set has to be in the server's data before the sign-in, since the shell is
        // built from the signed-in profile. "tam" and "temel" are names of sets in that data.
        o.sunucu.veri()["okul"]["moduller"] = o.sunucu.veri()["ana_sayfa"]["modul_setleri"][modulSeti];
        o.okulKoduKaydet();
        o.kapsamAc();
        o.baslat();
        o.yoneticiGirisi();
        kabuk = std::make_unique<MasaustuKabuk>();
        kabuk->resize(1200, 800);
        kabuk->show();
    }
    ~KabukOrtami() { kabuk.reset(); }

    QStringList kenarAnahtarlari() const
    {
        QStringList liste;
        for (KenarOgesi *oge : kabuk->kenarCubugu()->ogeler())
            liste << oge->anahtar();
        return liste;
    }
    // A key that is not in the sidebar clicks nothing and reports nothing, so a wrong key shows up
    // only in the checks that follow.
    void tikla(const QString &anahtar)
    {
        for (KenarOgesi *oge : kabuk->kenarCubugu()->ogeler()) {
            if (oge->anahtar() == anahtar)
                QTest::mouseClick(oge, Qt::LeftButton);
        }
    }
    // Gives null for a section that has no page stack yet, which is the case until it is first
    // visited.
    QWidget *ilkEkran(const QString &anahtar) const
    {
        BolumYigini *y = kabuk->yigin(anahtar);
        return y ? y->ilkEkran() : nullptr;
    }
};

// A screen with unsaved work: the section it is in, whether it is a page
// over the section's first screen, the title of the question leaving it
// asks, and how it is opened and given an unsaved edit (the widget that
// holds it).
struct KaydedilmemisEkran
{
    const char *ad;
    const char *bolum;
    bool sayfa;
    const char *baslik;
    // A plain function pointer, so the functions in the table cannot capture anything and get all
    // they need from k. The widget they return must be the one that reports the unsaved work,
    // since the test asks that widget.
    QWidget *(*hazirla)(KabukOrtami &k);
};

// Title shared by five of the six rows; the duty schedule asks with a shorter one of its own.
const char *const ortakSoru = "Kaydedilmemiş değişiklik var";

const KaydedilmemisEkran kaydedilmemisEkranlar[] = {
    {"öğrencilerin cinsiyeti", "kelebek", true, ortakSoru,
     [](KabukOrtami &k) -> QWidget * {
         auto *e = new KelebekCinsiyetEkrani;
         k.kabuk->yigin(QStringLiteral("kelebek"))->sayfaAc(e);
         // QTRY_VERIFY contains a bare return, which does not compile in a function that returns a
         // pointer. The small void lambda takes that return. After a timeout the code therefore
         // runs on to the next line instead of stopping.
         [&] { QTRY_VERIFY(e->durum().ogrenciler && !e->durum().ogrenciler->isEmpty()); }();
         const KelebekOgrenci o = e->durum().ogrenciler->front();
         // Switches to the other value, "K" to "E" and anything else to "K", so the edit is a real
         // change whatever the data holds.
         e->ayarla(o, o.cinsiyet == QLatin1String("K") ? QStringLiteral("E") : QStringLiteral("K"));
         return e;
     }},
    {"sınav ayarları", "kelebek", false, ortakSoru,
     [](KabukOrtami &k) -> QWidget * {
         auto *e = qobject_cast<KelebekEkrani *>(k.ilkEkran(QStringLiteral("kelebek")));
         [&] { QTRY_VERIFY(e->veri()); }();
         // The settings sit in the tab at index 2. The settings widget is returned, not the whole
         // screen, because it holds the edit.
         e->sekmeler()->setCurrentIndex(2);
         e->ayarlar()->findChild<SelectPill *>(QStringLiteral("k-og2"))->click();
         return e->ayarlar();
     }},
    {"kıyafet formu", "kiyafet", false, ortakSoru,
     [](KabukOrtami &k) -> QWidget * {
         auto *e = qobject_cast<KiyafetKontrolEkrani *>(k.ilkEkran(QStringLiteral("kiyafet")));
         // Waits for a list that is not empty, because front() on an empty list is undefined.
         [&] { QTRY_VERIFY(!e->yukleniyor() && !e->ogrenciler().isEmpty()); }();
         const Ogrenci o = e->ogrenciler().front();
         e->sec(o);
         // Choosing a student starts loading that student's history; the form is marked only once
         // this has ended.
         [&] { QTRY_VERIFY(!e->gecmisYukleniyor()); }();
         // The criterion comes from those that fit the student's sex, so the mark is one the form
         // offers.
         e->isaretle(e->uygunKriterler(o.cinsiyet).front(), true);
         return e;
     }},
    {"zil saatleri", "yonetim", false, ortakSoru,
     [](KabukOrtami &k) -> QWidget * {
         k.ilkEkran(QStringLiteral("yonetim"))->findChild<QTabBar *>(QStringLiteral("sekmeler"))->setCurrentIndex(3);
         DersProgramiDuzenleyici *e = nullptr;
         // The editor may not exist right after the tab changes, so the lookup is part of the
         // condition and is repeated until it is there and its program has loaded.
         [&] { QTRY_VERIFY((e = k.ilkEkran(QStringLiteral("yonetim"))->findChild<DersProgramiDuzenleyici *>()) && e->program()); }();
         e->dersEkle();
         return e;
     }},
    {"ders programı editörü", "ders_programi", true, ortakSoru,
     [](KabukOrtami &k) -> QWidget * {
         auto *liste = qobject_cast<DersProgramlariEkrani *>(k.ilkEkran(QStringLiteral("ders_programi")));
         [&] { QTRY_VERIFY(liste->veri()); }();
         liste->ac(QStringLiteral("p-guz"));
         DersCizelgesiEkrani *e = nullptr;
         [&] {
             // Opening a program puts a page on the section's stack. The cast gives null until
             // that page is on top, and the page is usable only once its document is loaded.
             QTRY_VERIFY((e = qobject_cast<DersCizelgesiEkrani *>(k.kabuk->yigin(QStringLiteral("ders_programi"))->ustSayfa()))
                         && e->durum().belge);
         }();
         e->kaldir(0);
         return e;
     }},
    {"nöbet çizelgesi", "nobet", false, "Kaydedilmemiş değişiklik",
     [](KabukOrtami &k) -> QWidget * {
         auto *e = qobject_cast<HaftalikNobetEkrani *>(k.ilkEkran(QStringLiteral("nobet")));
         [&] { QTRY_VERIFY(e->durum().cizelge); }();
         // Sets the changed flag directly; this row is about leaving the screen, not about how an
         // edit raises the flag.
         e->durum().degisti = true;
         return e;
     }},
};

// The question over the shell, while one is open.
QDialog *acikSoru(const KabukOrtami &k)
{
    // Searches from the window and not from the shell, so a question attached to either of them is
    // found.
    for (QDialog *d : k.kabuk->window()->findChildren<QDialog *>(QStringLiteral("ortak_soru"))) {
        if (d->isVisible())
            return d;
    }
    return nullptr;
}

} // namespace

class TstMasaustuKabuk : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // In every row ana, kiyafet, nobet, yonetim and raporlar are present, whatever the modules.
    // The other sections need their module.
    void gorunenBolumler_data()
    {
        QTest::addColumn<QStringList>("moduller");
        QTest::addColumn<QString>("rol");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("hepsi") << QStringList{"kilik_kiyafet", "tasimali", "yemekhane", "pansiyon", "tahta", "kelebek",
                                              "ders_programi", "mesem_yoklama"}
                               << "yonetici"
                               << QStringList{"ana", "kiyafet", "tasimali", "yemekhane", "pansiyon", "pansiyon_nobet",
                                              "nobet", "tahta", "kelebek", "ders_programi", "mesem", "yonetim",
                                              "raporlar"};
        QTest::newRow("modülsüz") << QStringList{"kilik_kiyafet"} << "yonetici"
                                  << QStringList{"ana", "kiyafet", "nobet", "yonetim", "raporlar"};
        // One module can open two sections: pansiyon brings pansiyon and pansiyon_nobet. Clothing
        // control shows here although its module is not in the list.
        QTest::newRow("pansiyon iki bölüm") << QStringList{"pansiyon"} << "yonetici"
                                            << QStringList{"ana", "kiyafet", "pansiyon", "pansiyon_nobet", "nobet",
                                                           "yonetim", "raporlar"};
        // The section is called mesem but its module key is mesem_yoklama, so a module named
        // "mesem" opens nothing.
        QTest::newRow("mesem anahtarı farklı") << QStringList{"mesem"} << "yonetici"
                                               << QStringList{"ana", "kiyafet", "nobet", "yonetim", "raporlar"};
        // A teacher with the same modules loses kelebek and ders_programi, while tahta stays.
        QTest::newRow("öğretmen: yöneticiye özeller yok")
            << QStringList{"kelebek", "ders_programi", "tahta"} << "ogretmen"
            << QStringList{"ana", "kiyafet", "nobet", "tahta", "yonetim", "raporlar"};
    }
    void gorunenBolumler()
    {
        QFETCH(QStringList, moduller);
        QFETCH(QString, rol);
        QFETCH(QStringList, beklenen);
        QCOMPARE(anahtarlar(masaustu_kabuk::gorunenBolumler(profil(moduller, rol))), beklenen);
    }

    void basHarfler_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("beklenen");
        // The first two words count, not the first and the last: "Ayşe Nur Demir" gives "AN", not
        // "AD".
        QTest::newRow("üç sözcük") << "Ayşe Nur Demir" << "AN";
        QTest::newRow("tek sözcük") << "kemal" << "K";
        // Extra blanks before, between and after the words make no empty word, so this still gives
        // "AV".
        QTest::newRow("çift boşluk") << "  Ali   Veli  " << "AV";
        // The ordinary mapping: a dotless ı stays an I, a dotted i an I.
        QTest::newRow("türkçe olmayan büyük harf") << "ilker ışık" << "II";
        QTest::newRow("boş") << "" << "";
    }
    void basHarfler()
    {
        QFETCH(QString, ad);
        QFETCH(QString, beklenen);
        QCOMPARE(masaustu_kabuk::basHarfler(ad), beklenen);
    }

    void kenarCubuguModullereGore()
    {
        KabukOrtami k("temel");
        QCOMPARE(k.kenarAnahtarlari(), (QStringList{"ana", "kiyafet", "nobet", "yonetim", "raporlar"}));
        QCOMPARE(k.kabuk->kenarCubugu()->grupBasliklari(), (QStringList{"MODÜLLER", "YÖNETİM"}));
        // The sidebar shows names as duz_metin::ipucu prepares them, so the expected text goes
        // through the same function.
        QCOMPARE(k.kabuk->kenarCubugu()->kullaniciAdi(), duz_metin::ipucu(QStringLiteral("Kemal Aydın")));
        QCOMPARE(k.kabuk->kenarCubugu()->basHarfler(), QStringLiteral("KA"));
        // The sidebar shortens the school's name: "Deneme Anadolu Lisesi" is shown as "Deneme AL".
        QCOMPARE(k.kabuk->kenarCubugu()->okulBasligi(), duz_metin::ipucu(QStringLiteral("Deneme AL")));
        QCOMPARE(k.kabuk->seciliAnahtar(), QStringLiteral("ana"));
        QVERIFY(qobject_cast<AnaMenu *>(k.ilkEkran("ana")));
        // Sections not visited are not built.
        QVERIFY(!k.kabuk->yigin("kiyafet"));
    }

    void bolumlerSayfalariniKorur()
    {
        KabukOrtami k;
        QSignalSpy hemen(&Tazeleme::sinyaller(), &Tazeleme::hemen);
        k.tikla("raporlar");
        QCOMPARE(k.kabuk->seciliAnahtar(), QStringLiteral("raporlar"));
        auto *yer = qobject_cast<RaporlarEkrani *>(k.ilkEkran("raporlar"));
        QVERIFY(yer);
        auto *sayfa = new QWidget;
        k.kabuk->yigin("raporlar")->sayfaAc(sayfa);
        k.tikla("nobet");
        // The refresh is sent through the event loop, so a wrong one would appear only after the
        // events have run.
        QCoreApplication::processEvents();
        // A first visit asks for no refresh.
        QCOMPARE(hemen.count(), 0);
        QVERIFY(!yer->isVisible());

        k.tikla("raporlar");
        QCOMPARE(k.kabuk->yigin("raporlar")->ustSayfa(), sayfa);
        QVERIFY(sayfa->isVisible());
        // Still 0 right after the click and 1 once the events have run: coming back to a visited
        // section asks for the refresh late, after the section is on screen.
        QCOMPARE(hemen.count(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(hemen.count(), 1);

        // The section already shown returns to its first page, no refresh.
        k.tikla("raporlar");
        // A section's stack counts its first screen too, so 1 means that every page above it is
        // closed.
        QCOMPARE(k.kabuk->yigin("raporlar")->sayfaSayisi(), 1);
        QVERIFY(yer->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(hemen.count(), 1);
    }

    // A page with unsaved edits ignores the close event and asks its own
    // question; choosing its section again, or home again, must not drop it.
    void kaydedilmemisSayfaKalir()
    {
        // Stands in for a screen with unsaved edits: it refuses to close and counts how often it
        // was asked.
        struct KaydedilmemisSayfa : QWidget
        {
            int soru = 0;
            void closeEvent(QCloseEvent *olay) override
            {
                ++soru;
                olay->ignore();
            }
        };
        KabukOrtami k;
        for (const char *bolum : {"kiyafet", "ana"}) {
            // Home is built with the shell and has a stack from the start; another section needs a
            // click first.
            if (QLatin1String(bolum) != QLatin1String("ana"))
                k.tikla(bolum);
            auto *sayfa = new KaydedilmemisSayfa;
            k.kabuk->yigin(bolum)->sayfaAc(sayfa);
            // A second page on top that closes without protest. Going back to the first screen
            // must remove it and then stop at the page below, which refuses.
            auto *ustteki = new QWidget;
            k.kabuk->yigin(bolum)->sayfaAc(ustteki);
            QPointer<QWidget> ust = ustteki;
            k.tikla(bolum);
            // Deferred deletions wait for the event loop, so they are carried out here before the
            // pointer is checked.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!ust);
            QCOMPARE(k.kabuk->yigin(bolum)->ustSayfa(), sayfa);
            QCOMPARE(sayfa->soru, 1);
            if (QLatin1String(bolum) == QLatin1String("ana")) {
                // Coming to home from another section normally builds it anew. The refusing page
                // is asked a second time and must stop that as well.
                k.tikla("nobet");
                k.tikla("ana");
                QCOMPARE(k.kabuk->yigin("ana")->ustSayfa(), sayfa);
                QCOMPARE(sayfa->soru, 2);
            }
        }
    }

    void anaSayfaHerSecisteYeniden()
    {
        KabukOrtami k;
        QPointer<QWidget> ilk = k.ilkEkran("ana");
        k.tikla("ana");
        // Choosing home while it is already shown keeps its screen; only coming back from another
        // section replaces it.
        QCOMPARE(k.ilkEkran("ana"), ilk.data());
        k.tikla("raporlar");
        k.tikla("ana");
        QVERIFY(qobject_cast<AnaMenu *>(k.ilkEkran("ana")));
        QVERIFY(k.ilkEkran("ana") != ilk.data());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!ilk);
    }

    // The shell is found by walking up from the given widget, so a widget outside a shell, or
    // null, gives false and changes nothing.
    void bolumAc()
    {
        KabukOrtami k("temel");
        QWidget disarida;
        QVERIFY(!MasaustuKabuk::bolumAc(&disarida, QStringLiteral("yonetim")));
        QVERIFY(!MasaustuKabuk::bolumAc(nullptr, QStringLiteral("yonetim")));

        QPointer<QWidget> ana = k.ilkEkran("ana");
        QVERIFY(MasaustuKabuk::bolumAc(ana, QStringLiteral("yonetim")));
        QCOMPARE(k.kabuk->seciliAnahtar(), QStringLiteral("yonetim"));
        k.tikla("kiyafet");
        // A section whose module is off: the shell shows the home section,
        // and the home page that was there stays.
        QVERIFY(MasaustuKabuk::bolumAc(k.ilkEkran("kiyafet"), QStringLiteral("tahta")));
        QCOMPARE(k.kabuk->seciliAnahtar(), QStringLiteral("ana"));
        QCOMPARE(k.ilkEkran("ana"), ana.data());
        QVERIFY(!k.kabuk->yigin("tahta"));
    }

    // A profile refresh that switches a module off drops its section and its
    // pages; switched on again, the section starts from its first screen.
    void modulKapanincaBolumGider()
    {
        KabukOrtami k;
        k.tikla("pansiyon");
        QPointer<QWidget> eski = k.ilkEkran("pansiyon");
        k.o.sunucu.veri()["okul"]["moduller"] = k.o.sunucu.veri()["ana_sayfa"]["modul_setleri"]["temel"];
        [](Oturum *o) -> QCoro::Task<> { co_await o->profilYenile(); }(k.o.oturum);
        // The section that was shown has vanished, so the shell falls back to home.
        QTRY_COMPARE(k.kabuk->seciliAnahtar(), QStringLiteral("ana"));
        QVERIFY(!k.kenarAnahtarlari().contains("pansiyon"));
        QVERIFY(!k.kabuk->yigin("pansiyon"));
        // The section stays in the list of visited ones. That is why its stack is there again as
        // soon as the module returns, without a click.
        QVERIFY(k.kabuk->ziyaretEdilenler().contains("pansiyon"));

        k.o.sunucu.veri()["okul"]["moduller"] = k.o.sunucu.veri()["ana_sayfa"]["modul_setleri"]["tam"];
        [](Oturum *o) -> QCoro::Task<> { co_await o->profilYenile(); }(k.o.oturum);
        QTRY_VERIFY(k.kenarAnahtarlari().contains("pansiyon"));
        QVERIFY(k.kabuk->yigin("pansiyon"));
        // The stack is rebuilt, not taken from store: its first screen is another object.
        QVERIFY(k.ilkEkran("pansiyon") != eski.data());
    }

    void yenileDugmesi()
    {
        KabukOrtami k("temel");
        QSignalSpy hemen(&Tazeleme::sinyaller(), &Tazeleme::hemen);
        QTest::mouseClick(k.kabuk->kenarCubugu()->yenileDugmesi(), Qt::LeftButton);
        // Counted straight after the click: the button asks for the refresh at once, unlike a
        // change of section, which waits for the event loop.
        QCOMPARE(hemen.count(), 1);
        auto *bildirim = k.kabuk->window()->findChild<QWidget *>(QStringLiteral("ortak_bildirim"));
        QVERIFY(bildirim);
    }

    void hesapMenusu()
    {
        KabukOrtami k("temel");
        const QStringList metinler = [&] {
            QStringList l;
            for (QAction *a : k.kabuk->kenarCubugu()->hesapMenusu()->actions())
                l << a->text();
            return l;
        }();
        QCOMPARE(metinler, (QStringList{"Şifremi değiştir", "Yönlendirmeleri yeniden göster", "Çıkış yap"}));
        QCOMPARE(k.kabuk->kenarCubugu()->hesapDugmesi()->toolTip(), QStringLiteral("Hesap"));

        // One guide is switched off first, so that the menu entry has something to bring back.
        Yonlendirme::kapat(QStringLiteral("kiyafet"), true);
        k.kabuk->kenarCubugu()->hesapMenusu()->findChild<QAction *>(QStringLiteral("yonlendirme"))->trigger();
        QVERIFY(!Yonlendirme::kapaliMi(QStringLiteral("kiyafet")));
    }

    // The account button keeps its dark look and its light icon whether it
    // is at rest, under the mouse or focused.
    void hesapDugmesiHerDurumdaGorunur_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::newRow("dinlenirken") << "normal";
        QTest::newRow("fare üzerinde") << "uzerinde";
        QTest::newRow("odakta") << "odak";
    }
    void hesapDugmesiHerDurumdaGorunur()
    {
        QFETCH(QString, durum);
        KabukOrtami k;
        auto *hesap = k.kabuk->findChild<QToolButton *>(QStringLiteral("hesap"));
        // Moves the pointer away from the button first, because an earlier row may have left it
        // there.
        QTest::mouseMove(k.kabuk->windowHandle(), QPoint(700, 400));
        if (durum == QLatin1String("uzerinde"))
            QTest::mouseMove(k.kabuk->windowHandle(), hesap->mapTo(k.kabuk.get(), hesap->rect().center()));
        else if (durum == QLatin1String("odak"))
            hesap->setFocus(Qt::TabFocusReason);
        // Mouse moves reach the widget through the window, so the state under the mouse is waited
        // for, while the focus is set directly.
        QTRY_COMPARE(hesap->underMouse(), durum == QLatin1String("uzerinde"));
        QCOMPARE(hesap->hasFocus(), durum == QLatin1String("odak"));
        // Grabs just the button's area, but out of the shell's picture, so that the sidebar behind
        // a transparent button is in it too.
        const QImage resim =
            k.kabuk->grab(QRect(hesap->mapTo(k.kabuk.get(), QPoint(0, 0)), hesap->size())).toImage();
        int enAcik = 0;
        // Looks for the brightest pixel, which finds the icon without knowing its shape or place.
        for (int y = 0; y < resim.height(); ++y) {
            for (int x = 0; x < resim.width(); ++x)
                enAcik = std::max(enAcik, QColor(resim.pixel(x, y)).lightness());
        }
        // The corners show the dark sidebar, and the icon stays light on it.
        const QColor kose(resim.pixel(2, resim.height() / 2));
        // Lightness runs from 0 to 255. The background sample, taken at x 2 halfway down, must
        // stay below 90, and the brightest pixel must be above 200.
        QVERIFY2(kose.lightness() < 90, qPrintable(kose.name()));
        QVERIFY2(enAcik > 200, qPrintable(QString::number(enAcik)));
    }

    void cikis_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<bool>("cikti");
        QTest::newRow("vazgeç") << "vazgec" << false;
        QTest::newRow("çıkış") << "onay" << true;
    }
    void cikis()
    {
        QFETCH(QString, dugme);
        QFETCH(bool, cikti);
        KabukOrtami k("temel");
        // The answer is queued before the menu entry is triggered, so it also runs if trigger()
        // returns only after the question is closed. A check that fails in here ends this lambda,
        // not the test.
        QTimer::singleShot(0, [dugme] {
            auto *soru = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(soru);
            QCOMPARE(soru->findChild<QWidget *>(QStringLiteral("metin"))->property("text").toString(),
                     QStringLiteral("Oturumunuz kapatılacak. Yeniden girişte şifreniz sorulur."));
            QTest::mouseClick(soru->findChild<QPushButton *>(dugme), Qt::LeftButton);
        });
        k.kabuk->kenarCubugu()->hesapMenusu()->findChild<QAction *>(QStringLiteral("cikis"))->trigger();
        if (cikti) {
            QTRY_COMPARE(k.o.oturum->durum(), OturumDurumu::giris);
            QCOMPARE(k.o.istekler(QStringLiteral("/v1/cikis")).size(), 1);
        } else {
            // After cancelling, no modal question may be left and the session stays open.
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QCOMPARE(k.o.oturum->durum(), OturumDurumu::acik);
        }
    }

    // Leaving a screen with unsaved work, by its back arrow, by choosing its
    // section again (back to the first screen), by another section or by
    // signing out, asks first: "Vazgeç" keeps the screen and its edits, the
    // confirmation leaves.
    void kaydedilmemisEkrandanAyrilis_data()
    {
        QTest::addColumn<int>("sira");
        QTest::addColumn<QString>("yol");
        for (int i = 0; i < int(std::size(kaydedilmemisEkranlar)); ++i) {
            // Six screens with two exits each, and two more exits for the two that are pages, make
            // 16 rows. The back arrow and choosing the same section again apply only to a page,
            // since a first screen has nothing to go back to.
            const KaydedilmemisEkran &e = kaydedilmemisEkranlar[i];
            QStringList yollar{QStringLiteral("başka bölüm"), QStringLiteral("çıkış")};
            if (e.sayfa)
                yollar << QStringLiteral("geri") << QStringLiteral("aynı bölüm");
            for (const QString &yol : std::as_const(yollar))
                QTest::addRow("%s, %s", e.ad, qPrintable(yol)) << i << yol;
        }
    }
    void kaydedilmemisEkrandanAyrilis()
    {
        QFETCH(int, sira);
        QFETCH(QString, yol);
        const KaydedilmemisEkran &tur = kaydedilmemisEkranlar[sira];
        const QString bolum = QString::fromLatin1(tur.bolum);
        KabukOrtami k;
        k.tikla(bolum);
        QPointer<QWidget> ekran = tur.hazirla(k);
        // Makes sure that there is unsaved work before leaving; otherwise no question would come
        // and the later failure would mislead.
        QVERIFY(ekran && KapanisSorusu::varMi(ekran));
        BolumYigini *yigin = k.kabuk->yigin(bolum);
        // For a page this is the screen with the edit. For a first screen it is that screen, even
        // where the edit is held by a widget inside it.
        QPointer<QWidget> sayfa = yigin->ustSayfa();
        const int sayfalar = yigin->sayfaSayisi();
        const auto ayril = [&] {
            if (yol == QStringLiteral("geri"))
                sayfa->findChild<QAbstractButton *>(QStringLiteral("geri"))->click();
            else if (yol == QStringLiteral("aynı bölüm"))
                k.tikla(bolum);
            else if (yol == QStringLiteral("başka bölüm"))
                k.tikla(QStringLiteral("raporlar"));
            else
                k.kabuk->kenarCubugu()->hesapMenusu()->findChild<QAction *>(QStringLiteral("cikis"))->trigger();
        };
        // Answers the open question and waits until none is visible, so the next lookup cannot
        // find the one just answered.
        const auto yanitla = [&](const char *dugme) {
            QDialog *soru = nullptr;
            QTRY_VERIFY((soru = acikSoru(k)));
            QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QString::fromUtf8(tur.baslik));
            soru->findChild<QPushButton *>(QString::fromLatin1(dugme))->click();
            QTRY_VERIFY(!acikSoru(k));
        };

        ayril();
        yanitla("vazgec");
        // Gives a departure that comes late time to happen before the checks that nothing has
        // changed.
        QTest::qWait(20);
        QCOMPARE(k.kabuk->seciliAnahtar(), bolum);
        QCOMPARE(yigin->sayfaSayisi(), sayfalar);
        QCOMPARE(yigin->ustSayfa(), sayfa.data());
        QVERIFY(ekran && KapanisSorusu::varMi(ekran));
        QCOMPARE(k.o.oturum->durum(), OturumDurumu::acik);

        // The second try must ask again: cancelling once does not count as permission to leave.
        ayril();
        yanitla("onay");
        if (yol == QStringLiteral("başka bölüm")) {
            QTRY_COMPARE(k.kabuk->seciliAnahtar(), QStringLiteral("raporlar"));
        } else if (yol == QStringLiteral("çıkış")) {
            // Then the sign-out's own question.
            QDialog *soru = nullptr;
            // The question about unsaved work is already closed, so a visible one now is new, and
            // its title tells the two apart.
            QTRY_VERIFY((soru = acikSoru(k)));
            QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("Çıkış yap"));
            soru->findChild<QPushButton *>(QStringLiteral("onay"))->click();
            QTRY_COMPARE(k.o.oturum->durum(), OturumDurumu::giris);
        } else {
            // The back arrow and the same section both end at the first screen alone, and the page
            // with the edits is destroyed, not just hidden.
            QTRY_COMPARE(yigin->sayfaSayisi(), 1);
            QTRY_VERIFY(!sayfa);
        }
    }

    // A double click on "Yenile (F5)", quick or late and shaky, refreshes
    // once and tells it once. Last: the application's click filter it
    // installs stays for the rest of the run.
    void yenileCiftTiklama_data()
    {
        // The gap in milliseconds between the two clicks and how far the second one lands from the
        // first: 150 on the same spot, then 450 and 7 pixels to the side. Both must count as one
        // click.
        QTest::addColumn<int>("araMs");
        QTest::addColumn<QPoint>("kayma");
        QTest::newRow("çift tıklama") << 150 << QPoint();
        QTest::newRow("geç ve titrek") << 450 << QPoint(7, 0);
    }
    void yenileCiftTiklama()
    {
        QFETCH(int, araMs);
        QFETCH(QPoint, kayma);
        // Installed before the shell is built and clicked, so both clicks pass through the filter.
        PencereDuzeni::kur();
        KabukOrtami k("temel");
        QVERIFY(QTest::qWaitForWindowExposed(k.kabuk.get()));
        QSignalSpy hemen(&Tazeleme::sinyaller(), &Tazeleme::hemen);
        QPushButton *yenile = k.kabuk->kenarCubugu()->yenileDugmesi();
        elleCiftTikla(yenile, yenile->rect().center(), araMs, {}, kayma);
        // Leaves time for a second refresh to show up before the count is checked to be exactly 1.
        QTest::qWait(50);
        QCOMPARE(hemen.count(), 1);
        QCOMPARE(EkranOrtami::sonBildirim(k.kabuk.get()), QStringLiteral("Ekran yenilendi."));
    }
};

KAVROLA_TEST(TstMasaustuKabuk)
#include "tst_masaustu_kabuk.moc"
