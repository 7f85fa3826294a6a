#include "bilesenler/yonlendirme.h"
#include "ekranlar/kabuk/masaustu_kabuk.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"
#include "yardimci_karsitlik.h"
#include "yardimci_ortam.h"
#include "yardimci_sekmeler.h"
#include "yardimci_sikisma.h"

#include <QPointer>
#include <QTest>

using namespace std::chrono_literals;

// Every screen of the desktop shell against the fake service, with the small
// school and with the school of real size, in the day and the night theme
// and after a switch either way: each visible button's text and icon stand
// out from its own fill, no icon-only button is blank, every label's text
// can be read where it stands, and so can check box and radio indicators,
// list and table cells, the program's own painted cards and grids and the
// selected text of fields (with the school of real size, in what each view
// shows without scrolling). With the school of real size nothing is drawn
// lower than it can be drawn either: a list that does not scroll crushes its
// rows.
class TstDugmeTaramasi : public QObject
{
    Q_OBJECT

    MasaustuKabuk *kabuk_ = nullptr;
    QStringList sorunlar_;
    QStringList sikisanlar_;
    bool sikismaBak_ = false;
    int gorunum_ = 0;

    // Looks at what is on screen now in the theme in force, then switches
    // the theme with it open and looks again, and once more after switching
    // back: a screen follows a switch either way.
    void bak(const QString &yer)
    {
        for (int tur = 0; tur < 3; ++tur) {
            if (tur > 0) {
                AppTheme::uygula(!AppTheme::koyuMu());
                // Screens that rebuild on a switch do it on the next turn
                // of the event loop: look once that has settled.
                QTest::qWait(100);
                sikisma::durulsun(kabuk_);
            }
            const QString ad = QStringLiteral("%1 [%2]").arg(yer, AppTheme::koyuMu() ? "gece" : "gündüz");
            karsitlik::kaydet(kabuk_, QStringLiteral("%1_%2").arg(++gorunum_, 3, 10, QLatin1Char('0')).arg(ad));
            sorunlar_ << karsitlik::denetle(kabuk_, ad, !sikismaBak_);
            if (sikismaBak_)
                sikisanlar_ << sikisma::denetle(kabuk_, ad);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppTheme::yaziTipleriniKaydet();
        AppTheme::uygula(false);
        YonlendirmeAlani::baslamaBeklemesi = 24h;
    }

    void kabukBolumleri_data()
    {
        QTest::addColumn<bool>("buyuk");
        QTest::newRow("küçük okul") << false;
        QTest::newRow("büyük okul") << true;
    }

    void kabukBolumleri()
    {
        QFETCH(bool, buyuk);
        std::unique_ptr<EkranOrtami> ortam =
            buyuk ? std::make_unique<EkranOrtami>(EkranOrtami::buyukOkul) : std::make_unique<EkranOrtami>();
        EkranOrtami &o = *ortam;
        SurenIstekler suren;
        sorunlar_.clear();
        sikisanlar_.clear();
        sikismaBak_ = buyuk;
        o.sunucu.veri()["okul"]["moduller"] = o.sunucu.veri()["ana_sayfa"]["modul_setleri"]["tam"];
        o.okulKoduKaydet();
        o.kapsamAc();
        o.baslat();
        o.yoneticiGirisi();
        auto kabuk = std::make_unique<MasaustuKabuk>();
        kabuk_ = kabuk.get();
        kabuk->resize(1360, 860);
        kabuk->show();
        QVERIFY(QTest::qWaitForWindowExposed(kabuk.get()));
        sakinlesene(o, suren, kabuk_);

        QStringList anahtarlar;
        for (KenarOgesi *oge : kabuk->kenarCubugu()->ogeler())
            anahtarlar << oge->anahtar();
        QVERIFY(anahtarlar.size() >= 13);
        for (const QString &anahtar : anahtarlar) {
            kabuk->sec(anahtar);
            sakinlesene(o, suren, kabuk_);
            bak(anahtar);
            sekmeler::gez(kabuk_, anahtar, [&] { sakinlesene(o, suren, kabuk_); },
                          [this](const QString &sekme, const sekmeler::Yol &) { bak(sekme); });
        }
        kabuk.reset();
        // The first and the last look share their theme: a fault they both
        // see is one line.
        QStringList hepsi = sorunlar_ + sikisanlar_;
        hepsi.removeDuplicates();
        // A failure's message is cut short: every line goes to the log.
        for (const QString &satir : hepsi)
            qWarning().noquote() << satir;
        QVERIFY2(hepsi.isEmpty(), qPrintable(QStringLiteral("\n") + hepsi.join(QLatin1Char('\n'))));
    }
};

KAVROLA_TEST(TstDugmeTaramasi)
#include "tst_dugme_taramasi.moc"
