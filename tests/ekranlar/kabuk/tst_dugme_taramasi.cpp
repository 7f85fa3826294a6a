#include "bilesenler/klavye_donusu.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/yonlendirme.h"
#include "cekirdek/ortak/tazeleme.h"
#include "ekranlar/kabuk/masaustu_kabuk.h"
#include "main/kavrola.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"
#include "yardimci_karsitlik.h"
#include "yardimci_ortam.h"
#include "yardimci_sekmeler.h"
#include "yardimci_sikisma.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace std::chrono_literals;

namespace {

// A window that opened over the program's for a while: a dialog or a menu.
bool acikUstPencere(const QWidget *w)
{
    return w->isWindow() && w->isVisible() && (qobject_cast<const QDialog *>(w) || w->windowType() == Qt::Popup);
}

QList<QPointer<QWidget>> ustPencereler()
{
    QList<QPointer<QWidget>> sonuc;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (acikUstPencere(w))
            sonuc << w;
    }
    return sonuc;
}

// The button that closes a dialog with nothing done, or a notice's only
// "Tamam".
QAbstractButton *kapatanDugme(const QWidget *pencere)
{
    static const QStringList adlar{QStringLiteral("vazgec"), QStringLiteral("kapat"), QStringLiteral("iptal")};
    static const QStringList metinler{QStringLiteral("Vazgeç"), QStringLiteral("Kapat"), QStringLiteral("İptal"),
                                      QStringLiteral("Geri dön"), QStringLiteral("Cancel")};
    QList<QAbstractButton *> gorunen;
    for (QAbstractButton *d : pencere->findChildren<QAbstractButton *>()) {
        if (!d->isVisible() || !d->isEnabled() || d->window() != pencere)
            continue;
        if (adlar.contains(d->objectName()) || metinler.contains(d->text().remove(QLatin1Char('&'))))
            return d;
        if (!d->text().isEmpty())
            gorunen << d;
    }
    return gorunen.size() == 1 && gorunen.front()->text() == QLatin1String("Tamam") ? gorunen.front() : nullptr;
}

// A button as the user tells it: its text, else its tooltip or name, and
// the nearest named part around it (the rows of a list share it).
QString dugmeKimligi(const QAbstractButton *d)
{
    QString ad = d->text();
    if (ad.isEmpty())
        ad = d->toolTip();
    if (ad.isEmpty())
        ad = d->objectName();
    const QWidget *a = d->parentWidget();
    while (a && a->objectName().isEmpty() && !a->isWindow())
        a = a->parentWidget();
    return QStringLiteral("\"%1\"@%2").arg(ad.simplified(), a ? a->objectName() : QString());
}

// Closes the windows that open over the program after a press, as a user
// does: dialogs by their cancel button or by Escape, menus by Escape. From
// a timer, so that a window with a loop of its own closes too.
class PencereKapatici : public QObject
{
public:
    enum class Yol { dugme, escape };

    PencereKapatici(Yol yol, QList<QPointer<QWidget>> onceki)
        : yol_(yol)
        , onceki_(std::move(onceki))
    {
        connect(&saat_, &QTimer::timeout, this, &PencereKapatici::bak);
        saat_.start(15);
    }

    QStringList acilanlar;
    QStringList sorunlar;

    bool acikVar() const { return !yeniler().isEmpty(); }

private:
    QList<QWidget *> yeniler() const
    {
        QList<QWidget *> sonuc;
        for (const QPointer<QWidget> &w : ustPencereler()) {
            if (!onceki_.contains(w))
                sonuc << w;
        }
        return sonuc;
    }

    void bak()
    {
        const QList<QWidget *> acik = yeniler();
        if (acik.isEmpty())
            return;
        // The topmost first: a question over a form.
        QWidget *w = acik.last();
        if (QWidget *modal = QApplication::activeModalWidget(); modal && acik.contains(modal))
            w = modal;
        if (!gorulen_.contains(w)) {
            gorulen_.insert(w, 0);
            acilanlar << (w->windowTitle().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                     : w->windowTitle());
            return;
        }
        // A window that will not go after a few tries (a form whose cancel
        // asks, and the answer keeps it) is dropped.
        if (++gorulen_[w] > 4) {
            if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
            else
                w->close();
            return;
        }
        saat_.stop();
        if (w->windowType() == Qt::Popup || yol_ == Yol::escape) {
            // As the keyboard sends it: to the window that has it.
            QWindow *odak = QGuiApplication::focusWindow();
            if (w->windowType() != Qt::Popup && odak != w->windowHandle())
                sorunlar << QStringLiteral("%1 açıkken klavye onda değil").arg(w->windowTitle());
            if (w->windowType() == Qt::Popup)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
        } else if (QAbstractButton *d = kapatanDugme(w)) {
            elleTikla(d, d->rect().center());
        } else {
            // Nothing to press (a picker that closes by a choice): it goes
            // as a click beside it takes it away.
            static_cast<QDialog *>(w)->reject();
        }
        saat_.start(15);
    }

    Yol yol_;
    QList<QPointer<QWidget>> onceki_;
    QHash<const QWidget *, int> gorulen_;
    QTimer saat_;
};

} // namespace

// Every screen of the desktop shell against the fake service, with the small
// school and with the school of real size, in the day and the night theme
// and after a switch either way: each visible button's text and icon stand
// out from its own fill, no icon-only button is blank, every label's text
// can be read where it stands, and so can check box and radio indicators,
// list and table cells, the program's own painted cards and grids and the
// selected text of fields (with the school of real size, in what each view
// shows without scrolling). With the school of real size nothing is drawn
// lower than it can be drawn either: a list that does not scroll crushes its
// rows. With the small school, every dialog and menu a button of a screen
// opens is closed by a button and by Escape, and F5 works at once after.
class TstDugmeTaramasi : public QObject
{
    Q_OBJECT

    MasaustuKabuk *kabuk_ = nullptr;
    // The walk of the dialogs: the root view that binds F5, the service,
    // the way to the tab in view and the buttons of the section tried.
    Kavrola *kok_ = nullptr;
    EkranOrtami *o_ = nullptr;
    SurenIstekler *suren_ = nullptr;
    sekmeler::Yol sekmeYolu_;
    QSet<QString> denenenler_;
    QStringList klavyeSorunlari_;
    int acilanPencere_ = 0;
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

    void dinlen() { sakinlesene(*o_, *suren_, kok_, {40, 10, 5000}); }

    BolumYigini *yigin() const { return kabuk_->yigin(kabuk_->seciliAnahtar()); }

    // Back to the section, its first page and the tab in view.
    void geriGel(const QString &bolum)
    {
        const bool sekmede = std::all_of(sekmeYolu_.begin(), sekmeYolu_.end(), [](const auto &adim) {
            return !adim.first || adim.first->currentIndex() == adim.second;
        });
        if (kabuk_->seciliAnahtar() == bolum && yigin() && yigin()->sayfaSayisi() == 1 && sekmede)
            return;
        sekmeler::yolaDon(kabuk_, bolum, sekmeYolu_);
        dinlen();
    }

    // The buttons of the page in view that a press reaches.
    QList<QAbstractButton *> sayfaDugmeleri() const
    {
        QList<QAbstractButton *> sonuc;
        BolumYigini *y = yigin();
        if (!y)
            return sonuc;
        for (QAbstractButton *d : y->findChildren<QAbstractButton *>()) {
            if (!d->isVisible() || !d->isEnabled() || d->window() != kok_)
                continue;
            bool sekmede = false;
            for (QWidget *a = d->parentWidget(); a && !sekmede; a = a->parentWidget())
                sekmede = qobject_cast<QTabBar *>(a) != nullptr;
            if (!sekmede)
                sonuc << d;
        }
        return sonuc;
    }

    // Presses the button; what opens is closed the way given, and then F5
    // must reach the program. False when nothing opened.
    bool kapanisiDene(QAbstractButton *dugme, const QString &yer, PencereKapatici::Yol yol)
    {
        const QPointer<QAbstractButton> d(dugme);
        const QString kimlik = dugmeKimligi(dugme);
        for (QWidget *a = d->parentWidget(); a; a = a->parentWidget()) {
            if (auto *k = qobject_cast<QScrollArea *>(a))
                k->ensureWidgetVisible(d, 0, 60);
        }
        QTest::qWait(0);
        if (!d || !d->isVisible())
            return false;
        const QPoint p = d->mapTo(kok_, d->rect().center());
        QWidget *altta = kok_->childAt(p);
        if (!altta || (altta != d && !d->isAncestorOf(altta)))
            return false;
        PencereKapatici kapatici(yol, ustPencereler());
        elleTikla(kok_, p);
        sakinlesene(*o_, *suren_, kok_, {40, 10, 8000, [&] { return kapatici.acikVar(); }});
        if (kapatici.acilanlar.isEmpty())
            return false;
        ++acilanPencere_;
        const QString ad = QStringLiteral("%1 › %2 → %3 (%4)")
                               .arg(yer, kimlik, kapatici.acilanlar.join(QStringLiteral(", ")),
                                    yol == PencereKapatici::Yol::dugme ? QStringLiteral("düğmeyle kapandı")
                                                                       : QStringLiteral("Escape ile kapandı"));
        for (const QString &s : std::as_const(kapatici.sorunlar))
            klavyeSorunlari_ << ad + QStringLiteral(": ") + s;
        // The keyboard comes back once what the closing led to has run.
        QTest::qWait(5);
        QSignalSpy hemen(&Tazeleme::sinyaller(), &Tazeleme::hemen);
        if (QWindow *odak = QGuiApplication::focusWindow())
            QTest::keyClick(odak, Qt::Key_F5);
        if (hemen.count() != 1)
            klavyeSorunlari_ << ad + QStringLiteral(": F5 yenilemedi");
        dinlen();
        return true;
    }

    // Each button of the page in view that was not tried in the section
    // yet: one that opens a window is pressed twice, its window closed by a
    // button and then by Escape.
    void pencereleriDene(const QString &yer)
    {
        const QString bolum = kabuk_->seciliAnahtar();
        const auto sonraki = [this](const QString &istenen) -> QAbstractButton * {
            for (QAbstractButton *d : sayfaDugmeleri()) {
                const QString k = dugmeKimligi(d);
                if (istenen.isEmpty() ? !denenenler_.contains(k) : k == istenen)
                    return d;
            }
            return nullptr;
        };
        for (int i = 0; i < 80; ++i) {
            QAbstractButton *d = sonraki({});
            if (!d)
                break;
            const QString kimlik = dugmeKimligi(d);
            denenenler_.insert(kimlik);
            const bool acti = kapanisiDene(d, yer, PencereKapatici::Yol::dugme);
            geriGel(bolum);
            if (!acti)
                continue;
            if (QAbstractButton *yine = sonraki(kimlik))
                kapanisiDene(yine, yer, PencereKapatici::Yol::escape);
            geriGel(bolum);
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
            QVERIFY2(sekmeler::bolumeGec(kabuk_, anahtar), qPrintable(anahtar + QStringLiteral(" açılmadı")));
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

    // Every dialog and menu that a button of a screen opens, with the small
    // school: closed by its cancel button and by Escape, it leaves the
    // keyboard to the program, and F5 refreshes at once, with no click into
    // the window first.
    void pencerelerKapanincaF5Calisir()
    {
        EkranOrtami o;
        o_ = &o;
        SurenIstekler suren;
        suren_ = &suren;
        klavyeSorunlari_.clear();
        acilanPencere_ = 0;
        PencereDuzeni::kur();
        KlavyeDonusu::kur();
        // The hand presses what stands settled, and no press pairs with the
        // one that closed a window: no aiming time to wait out.
        const auto yerlesme = PencereDuzeni::yerlesmeSuresi;
        const auto kapanis = PencereDuzeni::kapanisSuresi;
        PencereDuzeni::yerlesmeSuresi = 0ms;
        PencereDuzeni::kapanisSuresi = 0ms;
        o.sunucu.veri()["okul"]["moduller"] = o.sunucu.veri()["ana_sayfa"]["modul_setleri"]["tam"];
        o.okulKoduKaydet();
        auto kok = std::make_unique<Kavrola>(o.hizmetler());
        kok_ = kok.get();
        kok->resize(1360, 860);
        kok->show();
        QVERIFY(QTest::qWaitForWindowExposed(kok.get()));
        o.baslat();
        o.yoneticiGirisi();
        QTRY_VERIFY((kabuk_ = qobject_cast<MasaustuKabuk *>(kok->kapi()->ekran())));
        kok->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(kok.get()));
        dinlen();

        QElapsedTimer sure;
        sure.start();
        QStringList anahtarlar;
        for (KenarOgesi *oge : kabuk_->kenarCubugu()->ogeler())
            anahtarlar << oge->anahtar();
        for (const QString &anahtar : std::as_const(anahtarlar)) {
            // Edits the presses left in the section before are let go.
            sekmeler::yolaDon(kabuk_, anahtar, {});
            dinlen();
            denenenler_.clear();
            sekmeYolu_.clear();
            pencereleriDene(anahtar);
            sekmeler::gez(kabuk_, anahtar, [this] { dinlen(); }, [this](const QString &sekme, const sekmeler::Yol &yol) {
                sekmeYolu_ = yol;
                pencereleriDene(sekme);
            });
        }
        qInfo("%d pencere açılıp kapandı, %lld ms", acilanPencere_, qlonglong(sure.elapsed()));
        kok.reset();
        kabuk_ = nullptr;
        PencereDuzeni::yerlesmeSuresi = yerlesme;
        PencereDuzeni::kapanisSuresi = kapanis;
        for (const QString &satir : std::as_const(klavyeSorunlari_))
            qWarning().noquote() << satir;
        QVERIFY(acilanPencere_ > 0);
        QVERIFY2(klavyeSorunlari_.isEmpty(),
                 qPrintable(QStringLiteral("\n") + klavyeSorunlari_.join(QLatin1Char('\n'))));
    }
};

KAVROLA_TEST(TstDugmeTaramasi)
#include "tst_dugme_taramasi.moc"
