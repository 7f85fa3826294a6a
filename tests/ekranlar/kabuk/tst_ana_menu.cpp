#include "bilesenler/cekerek_yenileme.h"
#include "bilesenler/kutular.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/kabuk/ana_sayfa_verisi.h"
#include "cekirdek/ortak/tazeleme.h"
#include "cekirdek/ortak/tazelenir.h"
#include "ekranlar/kabuk/ana_menu.h"
#include "ekranlar/kabuk/masaustu_kabuk.h"
#include "test_kaydi.h"
#include "yardimci_basma.h"
#include "yardimci_ortam.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include "theme/app_theme.h"
#include <QTcpServer>
#include <QTest>

namespace {

// A signed-in home page, on its own or inside a shell.
struct AnaOrtami
{
    EkranOrtami o;
    std::unique_ptr<QWidget> pencere;
    AnaMenu *ana = nullptr;
    QDateTime simdi = QDateTime(QDate(2026, 12, 14), QTime(9, 30));

    explicit AnaOrtami(bool kabuklu = false, const char *modulSeti = "tam")
    {
        o.sunucu.veri()["okul"]["moduller"] = o.sunucu.veri()["ana_sayfa"]["modul_setleri"][modulSeti];
        o.okulKoduKaydet();
        o.kapsamAc();
        o.baslat();
        o.yoneticiGirisi();
        if (kabuklu) {
            auto *kabuk = new MasaustuKabuk;
            pencere.reset(kabuk);
            ana = qobject_cast<AnaMenu *>(kabuk->yigin(QStringLiteral("ana"))->ilkEkran());
        } else {
            ana = new AnaMenu;
            pencere.reset(ana);
        }
        ana->saatAyarla([this] { return simdi; });
        pencere->resize(1100, 800);
        pencere->show();
        QTRY_COMPARE(ozetSayisi(), 1);
        QTRY_COMPARE(o.istekler(QStringLiteral("/v1/yonetim/kullanicilar")).size(), 1);
        QTest::qWait(0);
    }
    ~AnaOrtami() { pencere.reset(); }

    int ozetSayisi() const { return int(o.istekler(QStringLiteral("/v1/ozet")).size()); }
    int profilSayisi() const { return int(o.istekler(QStringLiteral("/v1/ben")).size()); }

    ModulKarti *kart(const QString &bolum) const
    {
        for (ModulKarti *k : ana->modulKartlari() + ana->yonetimKartlari()) {
            if (k->bilgi().bolum == bolum)
                return k;
        }
        return nullptr;
    }

    // The profile refreshes find no connection while `kopuk` holds.
    void profilBaglantisi(const bool &kopuk)
    {
        o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/ben"),
                        [&kopuk](const SahteSunucu::Istek &istek, SahteSunucu &s) {
                            SahteSunucu::Yanit y;
                            if (kopuk) {
                                y.kes = true;
                                return y;
                            }
                            SahteSunucu::Json *k = s.oturumKullanicisi(istek);
                            return k ? SahteSunucu::Yanit::json(s.profil(*k)) : SahteSunucu::oturumGecersiz();
                        });
    }

    // The window `yukseklik` high and the page scrolled `kaydirma` down,
    // once it is that long.
    QScrollBar *kaydir(int yukseklik, int kaydirma)
    {
        pencere->resize(1100, yukseklik);
        QScrollBar *cubuk = ana->findChild<QScrollArea *>()->verticalScrollBar();
        [&] { QTRY_VERIFY(cubuk->maximum() >= kaydirma); }();
        cubuk->setValue(kaydirma);
        return cubuk;
    }

    // The fake service goes away: every later request finds no server.
    void sunucuyuDurdur()
    {
        qDeleteAll(o.sunucu.servers());
    }
};

} // namespace

class TstAnaMenu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ozetKartlaraGelir()
    {
        AnaOrtami a;
        QCOMPARE(a.ana->adMetni(), QStringLiteral("Kemal"));
        QCOMPARE(a.ana->selamMetni(), QStringLiteral("Günaydın"));
        QTRY_COMPARE(a.kart("kiyafet")->bilgi().durum.value_or(QString()), QStringLiteral("Bugün 3 ihlal"));
        QCOMPARE(a.kart("tasimali")->bilgi().durum.value_or(QString()), QStringLiteral("Sabah 31/34\nAkşam 29/34"));
        // At 9:30 the morning roll call is the one due.
        QTRY_COMPARE(a.kart("pansiyon")->bilgi().durum.value_or(QString()),
                     QStringLiteral("Sabah: 58 var, 1 yok, 3 izinli"));
        QCOMPARE(a.ana->yonetimKartlari().size(), 2);
        QVERIFY(a.ana->uyariMetinleri().isEmpty());
    }

    void modulsuzOkulIkiKart()
    {
        AnaOrtami a(false, "temel");
        QStringList basliklar;
        for (ModulKarti *k : a.ana->modulKartlari())
            basliklar << k->bilgi().baslik;
        QCOMPARE(basliklar, (QStringList{"Kıyafet Kontrol", "Nöbet Çizelgesi"}));
        QCOMPARE(a.o.istekler(QStringLiteral("/v1/pansiyon/turler")).size(), 0);
    }

    // Only the immediate signal reloads the page, and only while it shows.
    void tazelemeSinyalleri()
    {
        AnaOrtami a;
        Q_EMIT Tazeleme::sinyaller().aralikli();
        QTest::qWait(50);
        QCOMPARE(a.ozetSayisi(), 1);
        Tazeleme::simdi();
        QTRY_COMPARE(a.ozetSayisi(), 2);
        QTRY_VERIFY(!a.ana->tazelenir()->calisiyor());
        a.pencere->hide();
        Tazeleme::simdi();
        QTest::qWait(50);
        QCOMPARE(a.ozetSayisi(), 2);
    }

    // F5 and the sidebar's "Yenile" rebuild the page where it was scrolled.
    void tazelemeKaydirmayiKorur_data()
    {
        QTest::addColumn<bool>("kabuklu");
        QTest::newRow("F5") << false;
        QTest::newRow("Yenile") << true;
    }

    void tazelemeKaydirmayiKorur()
    {
        QFETCH(bool, kabuklu);
        PencereDuzeni::kur();
        AnaOrtami a(kabuklu);
        a.pencere->resize(1100, 520);
        QScrollBar *kaydirma = a.ana->findChild<QScrollArea *>()->verticalScrollBar();
        QTRY_VERIFY(kaydirma->maximum() > 100);
        kaydirma->setValue(kaydirma->maximum());
        const int once = kaydirma->value();
        if (kabuklu)
            Tazeleme::iste();
        else
            Tazeleme::simdi();
        QTRY_COMPARE(a.ozetSayisi(), 2);
        QTRY_VERIFY(!a.ana->tazelenir()->calisiyor());
        QTest::qWait(50);
        QCOMPARE(kaydirma->value(), once);
    }

    void gizlenmeSuresi_data()
    {
        QTest::addColumn<int>("saniye");
        QTest::addColumn<bool>("yenilenir");
        QTest::newRow("179 s") << 179 << false;
        QTest::newRow("180 s") << 180 << true;
        QTest::newRow("saat geri") << -5 << true;
    }
    void gizlenmeSuresi()
    {
        QFETCH(int, saniye);
        QFETCH(bool, yenilenir);
        AnaOrtami a;
        const int profil = a.profilSayisi();
        a.ana->gizlendi();
        a.simdi = a.simdi.addSecs(saniye);
        a.ana->gosterildi();
        if (yenilenir) {
            QTRY_COMPARE(a.ozetSayisi(), 2);
            QTRY_COMPARE(a.profilSayisi(), profil + 1);
        } else {
            QTest::qWait(50);
            QCOMPARE(a.ozetSayisi(), 1);
            QCOMPARE(a.profilSayisi(), profil);
        }
        // A show without an earlier hide reloads nothing.
        a.ana->gosterildi();
        QTest::qWait(20);
        QCOMPARE(a.ozetSayisi(), yenilenir ? 2 : 1);
    }

    // The server goes away while signed in: the page says so and keeps
    // the numbers it had.
    void sunucuDurunca()
    {
        AnaOrtami a;
        QTRY_VERIFY(a.kart("kiyafet")->bilgi().durum);
        a.sunucuyuDurdur();
        a.ana->veri()->yenile();
        QTRY_VERIFY(a.o.oturum->cevrimdisi());
        QTRY_COMPARE(a.ana->uyariMetinleri().value(0),
                     QStringLiteral("Sunucuya ulaşılamadı. Kayıt yapmak için internet bağlantısı gerekir."));
        QCOMPARE(a.kart("kiyafet")->bilgi().durum.value_or(QString()), QStringLiteral("Bugün 3 ihlal"));
        QCOMPARE(a.o.oturum->durum(), OturumDurumu::acik);
    }

    // The server is back: the next reload that reaches it takes the notice
    // away, without waiting for a background refresh of the profile.
    void sunucuDonunceUyariGider()
    {
        AnaOrtami a;
        bool kopuk = true;
        a.profilBaglantisi(kopuk);
        QCoro::waitFor(a.o.oturum->profilYenile());
        QVERIFY(a.o.oturum->cevrimdisi());
        const QString kutu = QStringLiteral("Sunucuya ulaşılamadı. Kayıt yapmak için internet bağlantısı gerekir.");
        QTRY_COMPARE(a.ana->uyariMetinleri(), QStringList{kutu});
        kopuk = false;
        Tazeleme::simdi();
        QTRY_VERIFY(!a.o.oturum->cevrimdisi());
        QTRY_VERIFY(a.ana->uyariMetinleri().isEmpty());
    }

    // A summary that comes late moves no card: the cards whose status it
    // brings keep room for one from the start.
    void gecGelenOzetKartlariOynatmaz()
    {
        AnaOrtami a;
        a.o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/ozet"), [](const SahteSunucu::Istek &, SahteSunucu &s) {
            SahteSunucu::Yanit y = SahteSunucu::Yanit::json(s.veri()["ana_sayfa"]["ozet"]);
            y.gecikmeMs = 300;
            return y;
        });
        const qsizetype kullanicilar = a.o.istekler(QStringLiteral("/v1/yonetim/kullanicilar")).size();
        auto *ana = new AnaMenu;
        std::unique_ptr<QWidget> pencere(ana);
        ana->saatAyarla([&a] { return a.simdi; });
        pencere->resize(1100, 860);
        pencere->show();
        const auto yerler = [ana] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QList<QRect> l;
            for (ModulKarti *k : ana->modulKartlari() + ana->yonetimKartlari())
                l << QRect(k->mapTo(ana, QPoint(0, 0)), k->size());
            return l;
        };
        QTRY_VERIFY(!yerler().isEmpty() && yerler().front().width() > 0);
        const QList<QRect> once = yerler();
        QVERIFY(!ana->modulKartlari().front()->bilgi().durum);
        // Every step of the load has come: the summary, the roll-call times
        // and the accounts.
        QTRY_VERIFY(ana->modulKartlari().front()->bilgi().durum);
        QTRY_COMPARE(a.o.istekler(QStringLiteral("/v1/yonetim/kullanicilar")).size(), kullanicilar + 1);
        QTest::qWait(50);
        QCOMPARE(yerler(), once);
    }

    // A deletion request that the slow account list brings after the cards
    // showed, and a connection notice that comes and goes, move no card:
    // a click aimed at a card a second later opens that card's section.
    void gecGelenUyariKartlariOynatmaz_data()
    {
        QTest::addColumn<QByteArray>("modulSeti");
        QTest::addColumn<int>("yukseklik");
        QTest::addColumn<int>("kaydirma");
        QTest::addColumn<QString>("hedef");
        QTest::newRow("başta") << QByteArray("tam") << 800 << 0 << "pansiyon_nobet";
        QTest::newRow("aşağıda") << QByteArray("tam") << 800 << 400 << "pansiyon_nobet";
        // The whole page fits in the window: it gets the room to scroll.
        QTest::newRow("kısa sayfa") << QByteArray("temel") << 1400 << 0 << "nobet";
    }
    void gecGelenUyariKartlariOynatmaz()
    {
        QFETCH(QByteArray, modulSeti);
        QFETCH(int, yukseklik);
        QFETCH(int, kaydirma);
        QFETCH(QString, hedef);
        PencereDuzeni::kur();
        AnaOrtami a(true, modulSeti.constData());
        auto *kabuk = static_cast<MasaustuKabuk *>(a.pencere.get());
        QScrollBar *cubuk = a.kaydir(yukseklik, kaydirma);
        QTest::qWait(20);
        const auto yerler = [&a] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QStringList l;
            for (ModulKarti *k : a.ana->modulKartlari() + a.ana->yonetimKartlari()) {
                const QPoint p = k->mapTo(a.pencere.get(), QPoint(0, 0));
                l << QStringLiteral("%1 %2,%3 %4x%5").arg(k->bilgi().bolum).arg(p.x()).arg(p.y()).arg(k->width()).arg(k->height());
            }
            return l;
        };
        const QStringList once = yerler();
        QVERIFY(!once.isEmpty());
        if (kaydirma == 0)
            QCOMPARE(cubuk->value(), 0);
        ModulKarti *hedefKart = a.kart(hedef);
        const QRect alan(hedefKart->mapTo(a.pencere.get(), QPoint(0, 0)), hedefKart->size());

        a.o.kullanici(QStringLiteral("k-ogretmen"))["silme_talebi"] = "2026-12-10";
        a.o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/kullanicilar"),
                          [](const SahteSunucu::Istek &, SahteSunucu &s) {
                              auto y = SahteSunucu::Yanit::json(SahteSunucu::Json{{"kullanicilar", s.veri()["kullanicilar"]}});
                              y.gecikmeMs = 300;
                              return y;
                          });
        Tazeleme::simdi();
        QTRY_COMPARE(a.ana->uyariMetinleri().size(), 1);
        QTRY_VERIFY(!a.ana->tazelenir()->calisiyor());
        QCOMPARE(yerler(), once);

        // The connection drops and comes back: its notice comes above the
        // request's and goes again.
        bool kopuk = true;
        a.profilBaglantisi(kopuk);
        QCoro::waitFor(a.o.oturum->profilYenile());
        QTRY_COMPARE(a.ana->uyariMetinleri().size(), 2);
        QCOMPARE(yerler(), once);
        kopuk = false;
        QCoro::waitFor(a.o.oturum->profilYenile());
        QTRY_COMPARE(a.ana->uyariMetinleri().size(), 1);
        QCOMPARE(yerler(), once);

        // Near the top of a card, where what stood above it would have come
        // had the cards moved.
        elleTikla(a.pencere.get(), QPoint(alan.center().x(), alan.top() + 20));
        QCOMPARE(kabuk->seciliAnahtar(), hedef);
    }

    // A card that stayed put takes a click made a moment after a late
    // deletion-request box arrived above the cards, with the page at its
    // top or scrolled down.
    void gecGelenUyaridanHemenSonraKartTiklanir_data()
    {
        QTest::addColumn<QByteArray>("modulSeti");
        QTest::addColumn<int>("yukseklik");
        QTest::addColumn<int>("kaydirma");
        QTest::addColumn<int>("araMs");
        QTest::addColumn<QString>("bolum");
        QTest::newRow("başta, 150 ms") << QByteArray("tam") << 800 << 0 << 150 << "pansiyon_nobet";
        QTest::newRow("başta, 200 ms") << QByteArray("tam") << 800 << 0 << 200 << "pansiyon_nobet";
        QTest::newRow("aşağıda, 150 ms") << QByteArray("tam") << 800 << 400 << 150 << "pansiyon_nobet";
        // The whole page fits in the window: it gets the room to scroll.
        QTest::newRow("kısa sayfa, 150 ms") << QByteArray("temel") << 1400 << 0 << 150 << "nobet";
    }
    void gecGelenUyaridanHemenSonraKartTiklanir()
    {
        QFETCH(QByteArray, modulSeti);
        QFETCH(int, yukseklik);
        QFETCH(int, kaydirma);
        QFETCH(int, araMs);
        QFETCH(QString, bolum);
        PencereDuzeni::kur();
        AnaOrtami a(true, modulSeti.constData());
        auto *kabuk = static_cast<MasaustuKabuk *>(a.pencere.get());
        a.kaydir(yukseklik, kaydirma);
        ModulKarti *hedef = a.kart(bolum);
        const QPoint yer = hedef->mapTo(a.pencere.get(), QPoint(hedef->width() / 2, 20));
        yerlesmesiniBekle(a.pencere.get(), yer);

        a.o.kullanici(QStringLiteral("k-ogretmen"))["silme_talebi"] = "2026-12-10";
        a.o.sunucu.yanitlariTut();
        Tazeleme::simdi();
        QTRY_VERIFY(a.o.sunucu.tutulanYanitlar() > 0);
        // Each step of the load waits for the one before: the answers are
        // let go until the accounts' answer brings the box.
        QVERIFY(QTest::qWaitFor(
            [&a] {
                a.o.sunucu.yanitlariBirak();
                a.o.sunucu.yanitlariTut();
                return a.ana->uyariMetinleri().size() == 1;
            },
            10000));
        a.o.sunucu.yanitlariBirak();
        QTest::qWait(elMs(araMs));
        QCOMPARE(hedef->mapTo(a.pencere.get(), QPoint(hedef->width() / 2, 20)), yer);
        QTest::lastMouseTimestamp += ulong(elMs(1000));
        QTest::mouseClick(a.pencere->windowHandle(), Qt::LeftButton, {}, yer);
        QCOMPARE(kabuk->seciliAnahtar(), bolum);
    }

    // Turning the wheel upwards at the top of the page pulls it: eight
    // notches reload the profile and the summary once, with the duty clock
    // turning until both have come. The wheel that scrolled the page up to
    // the top pulls nothing; a pull while the reload still waits adds none.
    void cekerekYenilenir()
    {
        AnaOrtami a;
        CekerekYenileme::durulma = std::chrono::milliseconds(60);
        QScrollArea *alan = a.ana->findChild<QScrollArea *>();
        QScrollBar *cubuk = alan->verticalScrollBar();
        const auto teker = [alan](int centik) {
            elleTekerCevir(alan->viewport(), centik);
            // The wheel rests: the next turn is a pull of its own.
            QTest::qWait(int(CekerekYenileme::durulma.count()) + 60);
        };
        const int ben = a.profilSayisi();
        const int ozet = a.ozetSayisi();

        a.o.sunucu.yanitlariTut();
        teker(8);
        QTRY_COMPARE(a.profilSayisi(), ben + 1);
        QTRY_COMPARE(a.ozetSayisi(), ozet + 1);
        QVERIFY(a.ana->cekme()->suruyor());
        QVERIFY(a.ana->cekme()->isaret()->isVisible());
        teker(8);
        QCOMPARE(a.profilSayisi(), ben + 1);
        // Each step of the summary waits for the one before.
        QVERIFY(QTest::qWaitFor(
            [&a] {
                a.o.sunucu.yanitlariBirak();
                a.o.sunucu.yanitlariTut();
                return !a.ana->cekme()->suruyor();
            },
            10000));
        a.o.sunucu.yanitlariBirak();
        QVERIFY(!a.ana->cekme()->isaret()->isVisible());
        QCOMPARE(a.profilSayisi(), ben + 1);
        QCOMPARE(a.ozetSayisi(), ozet + 1);

        a.pencere->resize(1100, 400);
        QTRY_VERIFY(cubuk->maximum() > 300);
        cubuk->setValue(300);
        teker(8);
        QCOMPARE(cubuk->value(), cubuk->minimum());
        QTest::qWait(50);
        QCOMPARE(a.profilSayisi(), ben + 1);

        teker(3);
        QTRY_COMPARE(a.profilSayisi(), ben + 2);
        QTRY_COMPARE(a.ozetSayisi(), ozet + 2);
        QTRY_VERIFY(!a.ana->cekme()->suruyor());
        CekerekYenileme::durulma = CekerekYenileme::olaganDurulma;
    }

    void kartVeUyariBolumAcar()
    {
        AnaOrtami a(true);
        auto *kabuk = static_cast<MasaustuKabuk *>(a.pencere.get());
        QWidget *kart = a.kart("tasimali");
        yerlesmesiniBekle(kart, kart->rect().center());
        QTest::mouseClick(kart, Qt::LeftButton);
        QCOMPARE(kabuk->seciliAnahtar(), QStringLiteral("tasimali"));
        kabuk->sec(QStringLiteral("ana"));
        QCOMPARE(kabuk->seciliAnahtar(), QStringLiteral("ana"));
    }

    // The whole deletion-request box is the target: a click on its text or
    // its icon, where the window delivers it, opens the administration.
    void silmeTalebiKutusuYonetimeGider_data()
    {
        QTest::addColumn<QString>("yer");
        QTest::newRow("metin") << "metin";
        QTest::newRow("ikon") << "ikon";
        QTest::newRow("kenar") << "kenar";
    }
    void silmeTalebiKutusuYonetimeGider()
    {
        QFETCH(QString, yer);
        AnaOrtami a(true);
        auto *kabuk = static_cast<MasaustuKabuk *>(a.pencere.get());
        a.o.kullanici(QStringLiteral("k-ogretmen"))["silme_talebi"] = "2026-12-10";
        Tazeleme::simdi();
        QTRY_COMPARE(a.ana->uyariMetinleri().size(), 1);
        QVERIFY(a.ana->findChildren<BilgiKutusu *>().last()->metin().startsWith(
            QStringLiteral("Zeynep Şahin hesabının silinmesini istedi")));
        // The page may still be rebuilt by a later answer of the refresh, so
        // each try clicks the box shown at that moment, once laid out.
        const auto tikla = [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            auto *kutu = a.ana->findChildren<BilgiKutusu *>().last();
            QWidget *pencere = kutu->window();
            QPoint nokta = kutu->mapTo(pencere, QPoint(4, 4));
            if (yer != QLatin1String("kenar")) {
                QLabel *etiket = yer == QLatin1String("metin") ? kutu->findChild<QLabel *>(QStringLiteral("metin"))
                                                               : kutu->findChildren<QLabel *>().first();
                nokta = etiket->mapTo(pencere, etiket->rect().center());
            }
            elleTikla(pencere, nokta);
            return kabuk->seciliAnahtar() == QLatin1String("yonetim");
        };
        QTRY_VERIFY(tikla());
    }

    // A switch of the theme while the page is shown reaches every text at
    // once: the section headings and the tint of the warning boxes.
    void temaDegisimiHerYereUlasir()
    {
        AppTheme::uygula(false);
        AnaOrtami a(true);
        a.o.kullanici(QStringLiteral("k-ogretmen"))["silme_talebi"] = "2026-12-10";
        Tazeleme::simdi();
        QTRY_COMPARE(a.ana->uyariMetinleri().size(), 1);
        auto yaziRengi = [&a](const QString &metin) {
            for (QLabel *l : a.ana->findChildren<QLabel *>()) {
                if (l->text() == metin)
                    return l->palette().color(QPalette::WindowText);
            }
            return QColor();
        };
        auto *kutu = a.ana->findChildren<BilgiKutusu *>().last();
        auto kutuRengi = [kutu] { return kutu->findChild<QLabel *>(QStringLiteral("metin"))->palette().color(QPalette::WindowText); };
        for (bool koyu : {true, false}) {
            AppTheme::uygula(koyu);
            const TemaRenkleri r = AppTheme::renkler(koyu);
            QCOMPARE(kutuRengi(), AppColors::onTint(koyu, kutu->renk()));
            QCOMPARE(yaziRengi(QStringLiteral("Modüller")), r.yazi);
            QCOMPARE(yaziRengi(QStringLiteral("Yönetim")), r.yazi);
            QCOMPARE(yaziRengi(QStringLiteral("Bugünkü yoklama ve denetimler")), r.ikincilYazi);
        }
    }

    // Every frame of a rebuilt grid shows the cards in the columns of the
    // width they have and as high as their texts need: a rebuild (the
    // school's modules changed) never shows two cramped columns before the
    // three.
    void yenidenKurulumdaKartlarHepDogruCizilir()
    {
        AnaOrtami a(true);
        struct Cizimler : QObject
        {
            QStringList hatalar;
            int sayi = 0;
            bool eventFilter(QObject *nesne, QEvent *olay) override
            {
                auto *kart = qobject_cast<ModulKarti *>(nesne);
                if (olay->type() != QEvent::Paint || !kart)
                    return false;
                ++sayi;
                auto *izgara = qobject_cast<Izgara *>(kart->parentWidget());
                const int beklenen = Izgara::sutunSayisi(izgara->width());
                const int genislik = (izgara->width() - (beklenen - 1) * 12) / beklenen;
                if (std::abs(kart->width() - genislik) > 1 || kart->height() < kart->heightForWidth(kart->width()))
                    hatalar << QStringLiteral("%1: %2x%3 (ızgara %4)")
                                   .arg(kart->bilgi().bolum).arg(kart->width()).arg(kart->height()).arg(izgara->width());
                return false;
            }
        } cizimler;
        qApp->installEventFilter(&cizimler);
        const int once = a.ozetSayisi();
        // The bus module goes: its card with it.
        a.o.sunucu.veri()["okul"]["moduller"].erase(1);
        a.ana->veri()->yenile();
        QTRY_VERIFY(a.ozetSayisi() > once);
        QTRY_VERIFY(!a.kart(QStringLiteral("tasimali")));
        QTest::qWait(200);
        qApp->removeEventFilter(&cizimler);
        QVERIFY(cizimler.sayi > 0);
        QVERIFY2(cizimler.hatalar.isEmpty(), qPrintable(cizimler.hatalar.join(QStringLiteral("; "))));
    }

    void izgaraSutunlari()
    {
        QCOMPARE(Izgara::sutunSayisi(639), 2);
        QCOMPARE(Izgara::sutunSayisi(640), 3);
        QList<ana_menu::ModulKartiBilgisi> bes;
        for (int i = 0; i < 5; ++i) {
            ana_menu::ModulKartiBilgisi b;
            b.baslik = QStringLiteral("Kart %1").arg(i);
            b.aciklama = QStringLiteral("Açıklama");
            b.ikon = QStringLiteral("kiyafet");
            b.bolum = QStringLiteral("kiyafet");
            bes << b;
        }
        Izgara izgara(bes);
        izgara.resize(640, 600);
        izgara.show();
        QTRY_COMPARE(izgara.sutun(), 3);
        const QList<ModulKarti *> k = izgara.kartlar();
        // Two rows; the second holds two cards under the first two and
        // leaves the third cell blank.
        QCOMPARE(k[3]->geometry().topLeft(), QPoint(0, k[0]->geometry().bottom() + 1 + Izgara::aralik));
        QCOMPARE(k[4]->x(), k[1]->x());
        QCOMPARE(k[2]->x(), k[1]->geometry().right() + 1 + Izgara::aralik);
        QCOMPARE(k[3]->width(), k[0]->width());
        QCOMPARE(izgara.heightForWidth(640), k[4]->geometry().bottom() + 1);
        // Columns follow the width at once, without a pass of the event loop.
        izgara.resize(639, 600);
        QCOMPARE(izgara.sutun(), 2);
        QCOMPARE(k[2]->geometry().topLeft(), QPoint(0, k[0]->geometry().bottom() + 1 + Izgara::aralik));
    }
};

KAVROLA_TEST(TstAnaMenu)
#include "tst_ana_menu.moc"
