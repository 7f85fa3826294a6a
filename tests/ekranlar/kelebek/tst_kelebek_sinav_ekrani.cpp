/*
 * Drives the exam session screen of the butterfly seating module through Qt Test, against a fake
 * server whose JSON a test can edit. Each test builds a fresh SinavOrtami, opens a session, clicks
 * widgets found by object name, answers the dialogs, and then checks both what the page shows and
 * which requests the server recorded. Data edited before the session is opened shapes the first
 * load; data edited afterwards stands for a change made elsewhere. Answers arrive asynchronously,
 * so results are polled with the QTRY macros, and fixed waits are used where something must not
 * happen.
 */
#include "bilesenler/excel_indirme.h"
#include "bilesenler/kutular.h"
#include "bilesenler/secim_karti.h"
#include "bilesenler/uzun_liste.h"
#include "cekirdek/ortak/tazeleme.h"
#include "ekranlar/raporlar/baski_onizleme.h"
#include "ekranlar/kelebek/kelebek_pencereleri.h"
#include "ekranlar/kelebek/kelebek_salon_plani.h"
#include "ekranlar/kelebek/kelebek_sinav_ekrani.h"
#include "ekranlar/kelebek/kelebek_sinav_formu.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"
#include "yardimci_kelebek.h"
#include "yardimci_sinav.h"
#include "yardimci_uzun_liste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace std::chrono_literals;

namespace {

// The helpers below look among the widgets of the latest rebuild only.
QString kutu(QWidget *w, const char *ad)
{
    // Widgets replaced by a rebuild can linger until their deferred deletion runs, and findChild
    // would still return them by name. Flushing first keeps a lookup from reading a stale notice.
    KelebekOrtami::silinenleriBitir();
    auto *k = w->findChild<BilgiKutusu *>(QString::fromLatin1(ad));
    // A missing box and a box without text both give an empty string, so an isEmpty check on this
    // result cannot tell the two apart. Tests that need the box itself to be absent look it up
    // with findChild.
    return k ? k->metin() : QString();
}

// Collects the text of each box sharing one object name, for notices that can appear several
// times, such as the publish reasons. With no such box the list is empty, so its size doubles as a
// count.
QStringList kutular(QWidget *w, const char *ad)
{
    KelebekOrtami::silinenleriBitir();
    QStringList l;
    for (BilgiKutusu *k : w->findChildren<BilgiKutusu *>(QString::fromLatin1(ad)))
        l.append(k->metin());
    return l;
}

} // namespace

// Private slots are run one by one by Qt Test; a slot with the suffix _data fills the table from
// which the slot of the same name is run once per row.
class TstKelebekSinavEkrani : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Another administrator deleted the session shown. Whatever tells the
    // page so (a write's answer, a refresh, a delete) leaves it saying that
    // the session is gone, with nothing left to press.
    void silinenSinavSayfadanKalkar_data()
    {
        // The column holds the object name of the button to press. An empty value stands for no
        // button: that row emits the refresh signal instead.
        QTest::addColumn<QString>("eylem");
        QTest::newRow("yayınla") << "yayinla";
        QTest::newRow("yenileme") << "";
        QTest::newRow("sil") << "sil";
    }
    void silinenSinavSayfadanKalkar()
    {
        QFETCH(QString, eylem);
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o2");
        SahteSunucu::Json &oturumlar = k.kelebek()["oturumlar"];
        // Index 1 is o2, the session that is open. It is erased after the page has loaded it, so
        // the page still shows a session the server no longer has.
        oturumlar.erase(oturumlar.begin() + 1);
        if (eylem.isEmpty()) {
            // No button is involved here, so no toast is awaited in this branch; the checks after
            // it rely on the page state alone.
            Q_EMIT Tazeleme::sinyaller().aralikli();
        } else {
            // The session is read before anything is asked: gone, it is
            // not asked about.
            SinavOrtami::dugme(s, eylem.toLatin1().constData())->click();
            QTRY_COMPARE(k.bildirim(), QStringLiteral("Sınav bulunamadı."));
            // Both publishing and deleting normally ask for confirmation. An open question here
            // would mean the page asked about a session before finding out that it was gone.
            QVERIFY(k.yigin->findChildren<QDialog *>(QStringLiteral("ortak_soru")).isEmpty());
        }
        // The session is cleared once the failed read has been handled, so this has to be polled
        // before the title, buttons and plan are checked.
        QTRY_VERIFY(!s->sinav());
        QCOMPARE(kutu(s, "hata"), QStringLiteral("Sınav bulunamadı."));
        QCOMPARE(s->baslik(), QStringLiteral("Sınav"));
        QVERIFY(!SinavOrtami::dugme(s, "kopyala") && !SinavOrtami::dugme(s, "yayinla") && !SinavOrtami::dugme(s, "sil"));
        QVERIFY(!s->findChild<salon_plani::SalonGorunumu *>());
        // The page stays on the stack and shows the error itself, instead of closing under the
        // user.
        QCOMPARE(k.sayfa<KelebekSinavEkrani>(), s);
    }

    void yayindakiSinavinUyarilari()
    {
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o2");
        QCOMPARE(s->baslik(), QStringLiteral("Fizik Yazılısı"));
        QVERIFY(s->findChild<QLabel *>(QStringLiteral("zaman"))->text().endsWith(QStringLiteral(" · 9:05 – 9:45")));
        // The figures tie in with the notice checked below: 29 students less 24 seated leaves the
        // 5 it reports as not placed. The 38 seats exceed the 29 students, so a shortage of seats
        // in total is not what leaves them out.
        QCOMPARE(s->findChild<QLabel *>(QStringLiteral("ozet"))->text(), QStringLiteral("29 öğrenci · 24 yerleşti · 38 koltuk"));
        QCOMPARE(s->findChild<QWidget *>(QStringLiteral("gosterge"))->findChildren<QWidget *>(QStringLiteral("renk")).size(), 3);
        QVERIFY(kutu(s, "yerlesmeyen").startsWith(QStringLiteral("5 öğrenci yerleşmedi")));
        QVERIFY(kutu(s, "yerlesmeyen").endsWith(QStringLiteral("…. Yeniden karıştırın.")));
        // Each reason for publishing again has its own box under the same name, so they are read
        // as a list. The size is checked first because the next check indexes into it.
        const QStringList nedenler = kutular(s, "yayinNedeni");
        QCOMPARE(nedenler.size(), 2);
        QVERIFY(nedenler[0].contains(QStringLiteral("tarihi / saati değişti")));
        QVERIFY(kutu(s, "ihlaller").contains(QStringLiteral("koridorun iki yanında")));
        QCOMPARE(SinavOrtami::dugme(s, "yayinla")->text(), QStringLiteral("Değişiklikleri yayınla"));
        QVERIFY(SinavOrtami::dugme(s, "yayinla")->isEnabled());
        QCOMPARE(SinavOrtami::dugme(s, "yerlestir")->text(), QStringLiteral("Yeniden karıştır"));
        QVERIFY(s->findChild<QToolButton *>(QStringLiteral("yazdir"))->isEnabled());
        QVERIFY(SinavOrtami::dugme(s, "duzenle") && SinavOrtami::dugme(s, "sil"));
        QVERIFY(!s->findChild<BilgiKutusu *>(QStringLiteral("gozetmensiz")));

        // Publishing the changes says who is told.
        SinavOrtami::dugme(s, "yayinla")->click();
        QDialog *soru = k.diyalog<QDialog>();
        QCOMPARE(soru->windowTitle(), QStringLiteral("Değişiklikleri yayınla"));
        QVERIFY(k.soruyuYanitla(true));
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Sınav yayınlandı; gözetmenlere bildirim gitti."));
        // The button changes its text and becomes disabled only when the page has taken the
        // answer, so the text is polled and the enabled state can then be read directly.
        QTRY_COMPARE(SinavOrtami::dugme(s, "yayinla")->text(), QStringLiteral("Yayında"));
        QVERIFY(!SinavOrtami::dugme(s, "yayinla")->isEnabled());
        // The body is an empty JSON object: the session is named by the path alone, and no seating
        // is sent along.
        QCOMPARE(k.istekler(QStringLiteral("POST"), QStringLiteral("/v1/yonetim/kelebek/oturumlar/o2/yayinla")).front().govde,
                 QByteArray("{}"));
    }

    // A re-shuffle of a published exam brings a publish notice; the seat
    // plan, which the next click aims at, stays where it was.
    void yenidenKaristirincaPlanYerindeKalir()
    {
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o2");
        // Everyone seated and published: no notice waits.
        SinavOrtami::dugme(s, "yerlestir")->click();
        QVERIFY(k.soruyuYanitla(true));
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Öğrenciler yerleştirildi."));
        // The toast may come before the page has been rebuilt with the new state, and during that
        // time the button can be missing or disabled. Both are tested in one condition so that a
        // null pointer is not dereferenced.
        QTRY_VERIFY(SinavOrtami::dugme(s, "yayinla") && SinavOrtami::dugme(s, "yayinla")->isEnabled());
        SinavOrtami::dugme(s, "yayinla")->click();
        QVERIFY(k.soruyuYanitla(true));
        QTRY_COMPARE(SinavOrtami::dugme(s, "yayinla")->text(), QStringLiteral("Yayında"));
        QVERIFY(kutular(s, "yayinNedeni").isEmpty());
        QVERIFY(kutular(s, "yerlesmeyen").isEmpty());
        // Waits out the platform's double-click interval, so that the next press cannot fall
        // within it after the previous one.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::qWait(20);
        // Gives the positions of the plan and of seat 1 relative to the page. The widgets are
        // looked up afresh on each call because a rebuild may have replaced them, and both
        // positions are compared so that a shift inside the plan is noticed as well.
        const auto planYeri = [s] {
            KelebekOrtami::silinenleriBitir();
            QWidget *plan = s->findChild<salon_plani::SalonGorunumu *>();
            QWidget *ilk = koltuk(s, 1);
            return std::pair{plan->mapTo(s, QPoint()), ilk->mapTo(s, QPoint())};
        };
        // The baseline is taken while no publish or unplaced notice is shown, which makes it the
        // case where a newly arriving notice would push the plan down.
        const auto once = planYeri();
        SinavOrtami::dugme(s, "yerlestir")->click();
        QVERIFY(k.soruyuYanitla(true));
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Öğrenciler yerleştirildi."));
        // The comparison means something only once the notice is on the page, so its arrival is
        // awaited first; the short wait after it lets the layout settle.
        QTRY_COMPARE(kutular(s, "yayinNedeni").size(), 1);
        QTest::qWait(20);
        QCOMPARE(planYeri(), once);
    }

    // In the section of a 1360×860 window, with a room of five rows shown,
    // every notice is read in full, none scrolled away; the plan takes what
    // is left and scrolls. Notices that go leave their room, and ones that
    // come back take it again: the plan keeps its size and its seats their
    // places throughout.
    void uyarilarTamOkunurPlanYerindeKalir()
    {
        SinavOrtami k;
        // The section is narrower than the window: 1360 less 1108 leaves 252 pixels for what
        // stands beside it. The size is set before the page opens so that its first layout already
        // uses it.
        k.yigin->resize(1108, 860);
        KelebekSinavEkrani *s = k.sinavAc("o2");
        s->salonSec(QStringLiteral("s2"));
        // Measures the viewport and not the plan widget, because the viewport height is the part
        // of the plan that can be seen; the seat position shows whether the plan has moved or
        // scrolled.
        const auto olc = [s] {
            KelebekOrtami::silinenleriBitir();
            auto *plan = s->findChild<salon_plani::SalonGorunumu *>()->findChild<QScrollArea *>();
            return std::pair{plan->viewport()->height(), koltuk(s, 1)->mapTo(s, QPoint())};
        };
        // True when the notices fit without scrolling. The strip's content must be no taller than
        // its viewport, its lower edge must lie within the page, and each box, converted to
        // viewport coordinates, must lie wholly inside the viewport. A missing strip counts as
        // failure, so the function can be polled while the page is rebuilt.
        const auto hepsiOkunur = [s] {
            KelebekOrtami::silinenleriBitir();
            QScrollArea *serit = s->findChild<QScrollArea *>(QStringLiteral("uyari_seridi"));
            if (!serit || serit->widget()->height() > serit->viewport()->height() ||
                serit->mapTo(s, QPoint(0, serit->height())).y() > s->height())
                return false;
            for (BilgiKutusu *b : serit->findChildren<BilgiKutusu *>()) {
                if (!serit->viewport()->rect().contains(QRect(b->mapTo(serit->viewport(), QPoint()), b->size())))
                    return false;
            }
            return true;
        };
        // These checks establish the fullest case: two publish reasons, the unplaced students, the
        // rule violations and the deskmates label are all present before the baseline is measured.
        // Without them the later comparisons could pass on a page that had few notices to begin
        // with.
        QCOMPARE(kutular(s, "yayinNedeni").size(), 2);
        QVERIFY(!kutu(s, "yerlesmeyen").isEmpty());
        QVERIFY(!kutu(s, "ihlaller").isEmpty());
        QVERIFY(s->findChild<QLabel *>(QStringLiteral("masaArkadaslari")));
        QTRY_VERIFY(hepsiOkunur());
        QTest::qWait(20);
        const auto ilk = olc();

        SinavOrtami::dugme(s, "yerlestir")->click();
        QVERIFY(k.soruyuYanitla(true));
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Öğrenciler yerleştirildi."));
        QTRY_VERIFY(kutu(s, "yerlesmeyen").isEmpty());
        QTRY_VERIFY(hepsiOkunur());
        // Compared with the measurement taken while all notices stood. Their room must stay
        // reserved when some of them go, or the viewport would grow and the two heights would
        // differ.
        QTRY_COMPARE(olc(), ilk);

        SinavOrtami::dugme(s, "yayinla")->click();
        QVERIFY(k.soruyuYanitla(true));
        QTRY_COMPARE(SinavOrtami::dugme(s, "yayinla")->text(), QStringLiteral("Yayında"));
        QVERIFY(kutular(s, "yayinNedeni").isEmpty());
        QTRY_COMPARE(olc(), ilk);

        SinavOrtami::dugme(s, "yerlestir")->click();
        QVERIFY(k.soruyuYanitla(true));
        // After publishing there were no reasons left, and shuffling again brings back exactly
        // one. Size and seat position must still equal the first measurement.
        QTRY_COMPARE(kutular(s, "yayinNedeni").size(), 1);
        QTRY_VERIFY(hepsiOkunur());
        QTRY_COMPARE(olc(), ilk);
    }

    // A session of thousands of rooms: its room list builds a batch of rows
    // and the rest as it scrolls; a tap on a room far down and a reload
    // leave the list where it was scrolled.
    void salonListesiKaydirdikcaKurulur_data() { cokSalonSatirlari(); }
    // Runs once per row of the shared table, where ek is the number of rooms added to the session.
    void salonListesiKaydirdikcaKurulur()
    {
        QFETCH(int, ek);
        // With the theme's style sheet on, as in the program: a widget
        // moved to a new parent is polished again.
        AppTheme::uygula(false);
        SinavOrtami k;
        salonlarEkle(k.kelebek()["oturumlar"][1]["salonlar"], ek, true);
        // The session already has two rooms, so ek = 40 would give 42.
        const qsizetype toplam = ek + 2;
        KelebekSinavEkrani *s = k.sinavAc("o2");
        QCOMPARE(s->sinav()->salonlar.size(), toplam);
        // Counts the row widgets that exist at this moment, which is how far the lazy list has
        // been built, as opposed to the number of rooms in the data.
        const auto kurulan = [s] {
            KelebekOrtami::silinenleriBitir();
            return qsizetype(s->findChildren<salon_plani::SalonSatiri *>().size());
        };
        QTest::qWait(50);
        QVERIFY(kurulan() >= TembelListe::parca);
        // The upper bound catches a list that builds all its rows at once. A few batches are
        // allowed, since filling the visible height may take more than one.
        QVERIFY2(kurulan() <= 3 * TembelListe::parca, qPrintable(QString::number(kurulan())));
        // Scrolling to the end builds a widget for each room, so large rows stop after the check
        // on the first batches. A total of 300 still goes on; 301 returns here.
        if (toplam > 300)
            return;
        const auto kaydirma = [s] {
            KelebekOrtami::silinenleriBitir();
            return s->findChild<QWidget *>(QStringLiteral("salon_listesi"))->findChild<QScrollArea *>();
        };
        QCOMPARE(sonunaKadarKaydir(kaydirma(), kurulan, toplam), toplam);
        // Taken at the end of the list and required to be above zero; otherwise the later
        // comparisons would also hold for a list that had jumped back to the top.
        const int deger = kaydirma()->verticalScrollBar()->value();
        QVERIFY(deger > 0);
        // The added rooms are numbered from zero, so with ek = 40 the last one is e39. It is far
        // enough down that its row exists only after the scrolling above.
        const QString sonId = QStringLiteral("e%1").arg(ek - 1);
        s->findChild<salon_plani::SalonSatiri *>(QStringLiteral("salon_") + sonId)->click();
        QCOMPARE(*s->seciliSalonId(), sonId);
        // Gives a late rebuild or layout pass the chance to reset the scroll position before it is
        // compared.
        QTest::qWait(50);
        QCOMPARE(kaydirma()->verticalScrollBar()->value(), deger);
        QVERIFY(s->findChild<salon_plani::SalonSatiri *>(QStringLiteral("salon_") + sonId)->secili());

        // A reload keeps the rows: each shows its room's new state in place.
        QPointer<salon_plani::SalonSatiri> eski = s->findChild<salon_plani::SalonSatiri *>();
        const QString yol = QStringLiteral("/v1/yonetim/kelebek/oturumlar/o2");
        // Opening the page already caused reads of this path, so the reload is recognised by the
        // count rising by one.
        const qsizetype yuklemeler = k.istekler(QStringLiteral("GET"), yol).size();
        s->yukle();
        QTRY_COMPARE(k.istekler(QStringLiteral("GET"), yol).size(), yuklemeler + 1);
        QTest::qWait(50);
        // QPointer turns null when its object is destroyed. Being still set shows that the reload
        // reused the row instead of building a new one that merely looks the same.
        QVERIFY(eski);
        QCOMPARE(kurulan(), toplam);
        QCOMPARE(kaydirma()->verticalScrollBar()->value(), deger);
        QVERIFY(s->findChild<salon_plani::SalonSatiri *>(QStringLiteral("salon_") + sonId)->secili());
    }

    void ilkYerlestirmeVeYeniden()
    {
        SinavOrtami k;
        KelebekSinavEkrani::yerlestirmeSuresi() = 5000ms;
        KelebekSinavEkrani *s = k.sinavAc("o1");
        // Before the first placement there is no seating to publish, staff, print or put in
        // envelopes, so those buttons are visible but disabled.
        QVERIFY(s->findChild<QLabel *>(QStringLiteral("bosGovde"))->text().startsWith(QStringLiteral("\"Öğrencileri yerleştir\" ile başlayın.")));
        QVERIFY(!SinavOrtami::dugme(s, "yayinla")->isEnabled());
        QVERIFY(!SinavOrtami::dugme(s, "gozetmenAta")->isEnabled());
        QVERIFY(!s->findChild<QToolButton *>(QStringLiteral("yazdir"))->isEnabled());
        QVERIFY(!SinavOrtami::dugme(s, "zarf")->isEnabled());
        // No question is answered here: with nothing placed yet there is no arrangement to lose,
        // and the request goes out at once.
        SinavOrtami::dugme(s, "yerlestir")->click();
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Öğrenciler yerleştirildi."));
        QVERIFY(s->sinav()->yerlesti);
        QVERIFY(!s->findChild<QLabel *>(QStringLiteral("bosGovde")));
        QVERIFY(s->findChild<salon_plani::SalonGorunumu *>());
        QCOMPARE(SinavOrtami::dugme(s, "yayinla")->text(), QStringLiteral("Yayınla"));

        // Placing again asks first; "Vazgeç" sends nothing.
        SinavOrtami::dugme(s, "yerlestir")->click();
        QDialog *soru = k.diyalog<QDialog>();
        QCOMPARE(soru->windowTitle(), QStringLiteral("Yeniden karıştır"));
        QVERIFY(k.soruyuYanitla(false));
        // Leaves time for a request sent by mistake to reach the server. The single request
        // counted below is the first placement.
        QTest::qWait(50);
        QCOMPARE(k.istekler(QStringLiteral("POST"), QStringLiteral("/v1/yonetim/kelebek/oturumlar/o1/yerlestir")).size(), 1);
    }

    // A colleague placed the session, and may have moved students by hand,
    // since this page read it. "Öğrencileri yerleştir" reads the session
    // first, shows it, and asks as a re-shuffle asks, saying so when it is
    // published; "Vazgeç" sends nothing. Published while the question
    // stands, the question comes again with that said.
    void yerlestirmeBaskasininYerlesiminiSorar_data()
    {
        // The first column says whether the session is already published when the button is
        // pressed, the second whether that happens while the question is open, and the third is
        // the last answer given.
        QTest::addColumn<bool>("yayinda");
        QTest::addColumn<bool>("soruAcikkenYayinlandi");
        QTest::addColumn<bool>("evet");
        QTest::newRow("vazgeç") << false << false << false;
        QTest::newRow("yeniden karıştır") << false << false << true;
        QTest::newRow("yayında") << true << false << true;
        QTest::newRow("soru açıkken yayınlandı") << false << true << true;
    }
    void yerlestirmeBaskasininYerlesiminiSorar()
    {
        QFETCH(bool, yayinda);
        QFETCH(bool, soruAcikkenYayinlandi);
        QFETCH(bool, evet);
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o1");
        QCOMPARE(SinavOrtami::dugme(s, "yerlestir")->text(), QStringLiteral("Öğrencileri yerleştir"));
        // A reference into the server's own data, so assignments through it change what the next
        // read returns while the open page still holds the old, unplaced session.
        SahteSunucu::Json &oturum = k.kelebek()["oturumlar"][0];
        oturum["yerlesti"] = true;
        oturum["yayinda"] = yayinda;
        const QString karistir = QStringLiteral("Öğrenciler baştan yerleştirilir; elle yaptığınız yer değişiklikleri "
                                                "kaybolur.");
        const QString yayinSozu = QStringLiteral(" Sınav yayında: öğrencilerin yerleri değişir, çıktıları yeniden alın.");
        // Gives an empty string when no dialog is open or when it has another title, so that the
        // text can be polled while one question closes and the next one opens.
        const auto soruMetni = [&k] {
            QDialog *soru = k.diyalog<QDialog>();
            return soru && soru->windowTitle() == QStringLiteral("Yeniden karıştır")
                ? soru->findChild<QLabel *>(QStringLiteral("metin"))->text()
                : QString();
        };
        const QString yol = QStringLiteral("/v1/yonetim/kelebek/oturumlar/o1/yerlestir");
        SinavOrtami::dugme(s, "yerlestir")->click();
        // The button still said that students would be placed for the first time, yet the question
        // is the one for a shuffle. That is possible only if the session was read again after the
        // press.
        QCOMPARE(soruMetni(), yayinda ? karistir + yayinSozu : karistir);
        // Under the question the page shows the session as it is now.
        QVERIFY(s->sinav()->yerlesti);
        QVERIFY(k.istekler(QStringLiteral("POST"), yol).isEmpty());
        // Answering yes to the first question must not send anything, because that question did
        // not mention publication. The page notices the change and asks again with the added
        // sentence, so there is still no POST; the answer below belongs to this second question.
        if (soruAcikkenYayinlandi) {
            oturum["yayinda"] = true;
            QVERIFY(k.soruyuYanitla(true));
            QTRY_COMPARE(soruMetni(), karistir + yayinSozu);
            QVERIFY(k.istekler(QStringLiteral("POST"), yol).isEmpty());
        }
        QVERIFY(k.soruyuYanitla(evet));
        if (evet) {
            QTRY_COMPARE(k.bildirim(), QStringLiteral("Öğrenciler yerleştirildi."));
            QCOMPARE(k.istekler(QStringLiteral("POST"), yol).size(), 1);
        } else {
            // Waits for the page to become idle and then a little longer, so that the absence of a
            // request is not just a matter of checking too early.
            QTRY_VERIFY(!s->mesgul());
            QTest::qWait(50);
            QVERIFY(k.istekler(QStringLiteral("POST"), yol).isEmpty());
            QVERIFY(k.bildirim() != QStringLiteral("Öğrenciler yerleştirildi."));
            // Declining keeps the state that was read: the page now knows the session is placed
            // and the button offers a shuffle.
            QCOMPARE(SinavOrtami::dugme(s, "yerlestir")->text(), QStringLiteral("Yeniden karıştır"));
        }
    }

    void gecmisSinav()
    {
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o3");
        QCOMPARE(kutu(s, "gecmis"), QStringLiteral("Tarihi geçen sınav değiştirilemez; çıktılarını alabilirsiniz."));
        // On a past session the buttons that would change it are absent, not merely disabled,
        // while copying and printing remain available.
        QVERIFY(!SinavOrtami::dugme(s, "yerlestir"));
        QVERIFY(!SinavOrtami::dugme(s, "duzenle") && !SinavOrtami::dugme(s, "sil"));
        QVERIFY(SinavOrtami::dugme(s, "kopyala")->isEnabled());
        QVERIFY(s->findChild<QToolButton *>(QStringLiteral("yazdir"))->isEnabled());
        // Mode "yok": no notice for a past exam, and nobody is missing.
        QVERIFY(!s->findChild<BilgiKutusu *>(QStringLiteral("gozetmensiz")));
        auto *satir = s->findChild<salon_plani::SalonSatiri *>(QStringLiteral("salon_s1"));
        QCOMPARE(satir->altMetinler()[1], QStringLiteral("Gözetmen atanmadı"));
        // The missing invigilator is stated in the second line of the row but not in the warning
        // colour, as this session does not assign any.
        QVERIFY(!satir->altKirmizi());
        QVERIFY(!koltuk(s, 1)->etkin());
        QVERIFY(!s->findChild<QLabel *>(QStringLiteral("ipucu")));
    }

    // The print menu open while a reload answers: the menu stays under the
    // pointer with its entries, and the page takes the answer once it closes.
    void menuAcikkenYenilemeBekler()
    {
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o2");
        // Changed after the page was loaded, so the title tells whether the answer of the reload
        // has been applied.
        k.kelebek()["oturumlar"][1]["ad"] = "Fizik Yazılısı 2";
        // Held in a QPointer because a rebuild would destroy the menu along with its button; the
        // pointer then becomes null instead of dangling.
        QPointer<QMenu> menu = s->findChild<QMenu *>(QStringLiteral("yazdirMenusu"));
        // popup returns at once, unlike exec, which would block the test until the menu closed.
        menu->popup(s->mapToGlobal(QPoint(400, 40)));
        QVERIFY(!s->tazelenebilir());
        s->yukle();
        QTRY_VERIFY(s->bekleyenVar());
        // Without this flush a menu already marked for deletion would still exist, and the check
        // below would pass wrongly.
        KelebekOrtami::silinenleriBitir();
        QVERIFY(menu && menu->isVisible());
        QCOMPARE(s->baslik(), QStringLiteral("Fizik Yazılısı"));
        // Closing the menu releases the waiting answer: the title changes without another call to
        // yukle, and the page can be refreshed again.
        menu->hide();
        QTRY_COMPARE(s->baslik(), QStringLiteral("Fizik Yazılısı 2"));
        QVERIFY(!s->bekleyenVar());
        QVERIFY(s->tazelenebilir());
    }

    // A read that was under way when a write happened may carry the state from before the write.
    // The page must drop its answer, or it would overwrite the newer one.
    void eskiYuklemeYazimdanSonraDusulur()
    {
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o1");
        const int once = k.istekler(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/kelebek/oturumlar/o1")).size();
        s->yukle();
        // Stands in for a write: it awaits nothing and returns a session with a name the server
        // does not have, so the title shows which of the two answers was kept.
        const kelebek_ortak::Cagri cagri = [](ApiIstemcisi &) -> QCoro::Task<Json> {
            co_return Json::parse(R"({"oturum": {"id": "o1", "ad": "Yazımın yanıtı", "tarih": "2030-01-01",
                "baslangic": "09:00", "bitis": "10:00"}})");
        };
        s->istek(cagri, std::nullopt);
        QTRY_COMPARE(k.istekler(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/kelebek/oturumlar/o1")).size(), once + 1);
        // The read has reached the server by now; this gives its answer time to come back and be
        // handled. Were it applied, the name would return to the server's own.
        QTest::qWait(100);
        QCOMPARE(s->sinav()->ad, QStringLiteral("Yazımın yanıtı"));
        QCOMPARE(s->baslik(), QStringLiteral("Yazımın yanıtı"));
    }

    void okunamayanSinav()
    {
        SinavOrtami k;
        // A number where the start time should be text makes the session unreadable, although the
        // request itself succeeds.
        k.kelebek()["oturumlar"][0]["baslangic"] = 5;
        k.ekran->sinavlar()->ac(QStringLiteral("o1"));
        auto *s = k.sayfa<KelebekSinavEkrani>();
        QTRY_VERIFY(s->hata().has_value());
        // With no session to take a name from, the page falls back to its general title and offers
        // no copy button.
        QCOMPARE(s->baslik(), QStringLiteral("Sınav"));
        QCOMPARE(kutu(s, "hata"), QStringLiteral("Beklenmeyen bir hata oluştu."));
        QVERIFY(!SinavOrtami::dugme(s, "kopyala"));
    }

    void gozetmenDegisir()
    {
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o2");
        s->findChild<QPushButton *>(QStringLiteral("gozetmenDegistir"))->click();
        GozetmenPenceresi *p = k.diyalog<GozetmenPenceresi>();
        QVERIFY(p);
        QCOMPARE(p->windowTitle(), QStringLiteral("Fizik Lab.: gözetmen (en çok 1)"));
        // Invigilators of the other room are busy and cannot be ticked.
        const QStringList digerleri = s->sinav()->salonlar[1].gozetmenler.isEmpty()
                                          ? QStringList{}
                                          : QStringList{s->sinav()->salonlar[1].gozetmenler.front().id};
        for (const QString &id : digerleri) {
            QVERIFY(p->secim().mesgul(id));
            QVERIFY(!p->findChild<QWidget *>(QStringLiteral("ogretmen_") + id)->findChild<QCheckBox *>()->isEnabled());
        }
        // The window's limit is 1, as its title says, and after this tick k-og5 is the whole
        // selection.
        p->isaretle(QStringLiteral("k-og5"), true);
        QCOMPARE(p->secim().secili(), QStringList{"k-og5"});
        p->findChild<QPushButton *>(QStringLiteral("kaydet"))->click();
        QTRY_COMPARE(k.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/kelebek/oturumlar/o2/gozetmenler")).size(), 1);
        const Json g = KelebekOrtami::govde(
            k.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/kelebek/oturumlar/o2/gozetmenler")).front());
        // The request lists the other room too, not just the edited one: s3 comes first with its
        // new invigilator and s2 follows.
        QCOMPARE(g["salonlar"][0].dump(), std::string(R"({"salon_id":"s3","kullanicilar":["k-og5"]})"));
        QCOMPARE(g["salonlar"][1]["salon_id"].get<std::string>(), std::string("s2"));
        QTRY_COMPARE(s->sinav()->salonlar[0].gozetmenler.front().adSoyad, QStringLiteral("Leyla Arslan"));

        // A cancelled dialog sends nothing.
        s->findChild<QPushButton *>(QStringLiteral("gozetmenDegistir"))->click();
        k.diyalog<GozetmenPenceresi>()->reject();
        QTest::qWait(50);
        // The count stays at 1, which is the save made before.
        QCOMPARE(k.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/kelebek/oturumlar/o2/gozetmenler")).size(), 1);
    }

    void gozetmenlerYenidenAtanir()
    {
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o2");
        SinavOrtami::dugme(s, "gozetmenAta")->click();
        // The session already has invigilators, so the question speaks of assigning them again and
        // must be accepted before anything is sent.
        QCOMPARE(k.diyalog<QDialog>()->windowTitle(), QStringLiteral("Gözetmenleri yeniden ata"));
        QVERIFY(k.soruyuYanitla(true));
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Gözetmenler atandı."));
    }

    void gozetmensizMod()
    {
        SinavOrtami k;
        // The mode is set before the session opens, so the notice is already there on the first
        // build.
        k.kelebek()["oturumlar"][0]["gozetmen_atama"] = "yok";
        KelebekSinavEkrani *s = k.sinavAc("o1");
        QVERIFY(kutu(s, "gozetmensiz").startsWith(QStringLiteral("Bu sınavda gözetmen atanmıyor")));
    }

    void sinavSilinir()
    {
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o1");
        // The setup has been read before this point, so the count is remembered to recognise the
        // one further read that follows the deletion.
        const int once = k.istekler(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/kelebek")).size();
        SinavOrtami::dugme(s, "sil")->click();
        QDialog *soru = k.diyalog<QDialog>();
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("\"1. Dönem 1. Ortak Sınav / Matematik\" silinir. Geri alınamaz."));
        QVERIFY(k.soruyuYanitla(true));
        // One page left on the stack means the session page has closed itself.
        QTRY_COMPARE(k.yigin->sayfaSayisi(), 1);
        QCOMPARE(k.istekler(QStringLiteral("DELETE"), QStringLiteral("/v1/yonetim/kelebek/oturumlar/o1")).size(), 1);
        // Closing the session screen reloads the setup.
        QTRY_COMPARE(k.istekler(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/kelebek")).size(), once + 1);
        // Three sessions less the deleted one leaves two.
        QTRY_COMPARE(k.ekran->veri()->oturumlar.size(), 2);
    }

    void zarfPenceresi()
    {
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o2");
        SinavOrtami::dugme(s, "zarf")->click();
        ZarfPenceresi *z = k.diyalog<ZarfPenceresi>();
        QVERIFY(z);
        QTableWidget *t = z->tablo();
        QCOMPARE(t->columnCount(), 5);
        // Two rooms and a row for the total. The total's last column reads 24, the same number the
        // session's summary gives as seated.
        QCOMPARE(t->rowCount(), 3);
        QCOMPARE(t->item(2, 0)->text(), QStringLiteral("Toplam"));
        QCOMPARE(t->item(2, 4)->text(), QStringLiteral("24"));
        z->findChild<QPushButton *>(QStringLiteral("kapat"))->click();
        QTRY_VERIFY(!z->isVisible());
    }

    void yazdirmaMenusuVeDosyaAdlari()
    {
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o2");
        QMenu *menu = s->findChild<QMenu *>(QStringLiteral("yazdirMenusu"));
        // Separators are recorded as a dash so that the comparison covers the grouping and order
        // of the entries as well as their texts.
        QStringList girdiler;
        for (QAction *a : menu->actions())
            girdiler.append(a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(girdiler, (QStringList{"Salon kapı listeleri ve krokiler", "Yalnız seçili salon",
                                        "Şube listeleri (öğrencinin salonu)", "Salon yoklama ve imza listeleri",
                                        "Gözetmen görev çizelgesi", "Zarf dağılımı (salona kaç kâğıt)", "-",
                                        "Excel (bütün yerleşim)"}));
        s->salonSec(QStringLiteral("s2"));
        menu->findChild<QAction *>(QStringLiteral("tek_salon"))->trigger();
        auto *onizleme = k.sayfa<BaskiOnizleme>();
        // The preview builds its document in the background, so it must have finished and hold a
        // result before the result is read.
        QTRY_VERIFY(!onizleme->kuruluyor() && onizleme->sonuc());
        QVERIFY(onizleme->tur().startsWith(QStringLiteral("Salon_Salon")));
        QTRY_COMPARE(onizleme->sonuc()->sayfa, 1);
        BolumYigini::sayfaKapat(onizleme);
        // Closing the preview uncovers the same session page object; it was kept beneath and not
        // built anew.
        QTRY_COMPARE(k.sayfa<KelebekSinavEkrani>(), s);
    }

    void bozukTarihliPdf()
    {
        SinavOrtami k;
        // The date is not in the year-month-day form. The page shows such text as it stands, while
        // the PDF needs a real date and reports the failure inside the preview.
        k.kelebek()["oturumlar"][1]["tarih"] = "14/01/2031";
        KelebekSinavEkrani *s = k.sinavAc("o2");
        QCOMPARE(s->findChild<QLabel *>(QStringLiteral("zaman"))->text(), QStringLiteral("14/01/2031 · 9:05 – 9:45"));
        s->yazdir(QStringLiteral("gozetmen"));
        auto *onizleme = k.sayfa<BaskiOnizleme>();
        QTRY_VERIFY(onizleme->hataMetni().has_value());
        QCOMPARE(*onizleme->hataMetni(), QStringLiteral("PDF oluşturulamadı: Geçersiz tarih: 14/01/2031"));
    }

    void excelIndirilir()
    {
        SinavOrtami k;
        KelebekSinavEkrani *s = k.sinavAc("o2");
        QTemporaryDir dizin;
        QString onerilen;
        // The save dialog is reached through a replaceable function shared by the whole program,
        // so the current one is kept and put back at the end for the tests that follow.
        const dosya_kaydi::KayitPenceresi eski = dosya_kaydi::kayitPenceresi();
        // Replaces the dialog so that no window opens: it records the suggested name and answers
        // with a path in the temporary directory. It captures local variables by reference, so it
        // must not remain installed after this test.
        dosya_kaydi::kayitPenceresi() = [&](QWidget *, QString, QString ad, QString, QString)
            -> QCoro::Task<std::optional<QString>> {
            onerilen = ad;
            // The path has no extension; the check at the end finds kelebek.xlsx, so the extension
            // is added when saving.
            co_return dizin.filePath(QStringLiteral("kelebek"));
        };
        bool bitti = false;
        // The page and the flag are passed as parameters and not captured. Captures live in the
        // lambda object, which is a temporary destroyed at the end of this statement, while
        // parameters are kept in the coroutine frame across the co_await. The flag itself belongs
        // to the test, which waits for it.
        [](KelebekSinavEkrani *e, bool &b) -> QCoro::Task<> {
            co_await e->yazdir(QStringLiteral("excel"));
            b = true;
        }(s, bitti);
        QTRY_VERIFY(bitti);
        dosya_kaydi::kayitPenceresi() = eski;
        QVERIFY(onerilen.startsWith(QStringLiteral("Kelebek_Fizik Yazılısı_")));
        QVERIFY(onerilen.endsWith(QStringLiteral(".xlsx")));
        // The download is reported to the server with the number of rows: 24, one for each seated
        // student.
        QCOMPARE(k.o.sunucu.veri()["excel_indirmeleri"][0].dump(), std::string(R"({"rapor":"kelebek","adet":24})"));
        QVERIFY(QFile::exists(dizin.filePath(QStringLiteral("kelebek.xlsx"))));
    }

    void salonsuzSinav()
    {
        SinavOrtami k;
        // An empty array, so there is no room that could be selected or drawn.
        k.kelebek()["oturumlar"][1]["salonlar"] = SahteSunucu::Json::array();
        KelebekSinavEkrani *s = k.sinavAc("o2");
        QVERIFY(s->findChild<QLabel *>(QStringLiteral("bosGovde")));
        QVERIFY(!s->findChild<salon_plani::SalonGorunumu *>());
        bool bitti = false;
        // Printing a single room with no room to print must still finish. The flag proves that the
        // coroutine ran to its end, and the last check that no preview was opened.
        [](KelebekSinavEkrani *e, bool &b) -> QCoro::Task<> {
            co_await e->yazdir(QStringLiteral("tek_salon"));
            b = true;
        }(s, bitti);
        QTRY_VERIFY(bitti);
        QCOMPARE(k.sayfa<KelebekSinavEkrani>(), s);
    }

};

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT is included at the
// end, after the class definition it depends on.
KAVROLA_TEST(TstKelebekSinavEkrani)
#include "tst_kelebek_sinav_ekrani.moc"
