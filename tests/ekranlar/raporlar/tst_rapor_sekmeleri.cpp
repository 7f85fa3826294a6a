/*
 * Drives the reports screen against a fake server and checks what its tabs show, which requests
 * they send and what they export. Most tests build a RaporOrtami for a module set and a date, open
 * the screen with ac(), pick a tab by its place in that set, and wait for the tab's report before
 * reading it. The fake server's records or answers are then changed, held or delayed, and a week
 * change, a refresh signal or a tab change makes the screen ask again. Request counts and recorded
 * queries tell a reload from a local redraw, and widget addresses tell an update in place from a
 * rebuild. A few tests use the week picker, the lazy row list or a date helper alone, with no
 * server.
 */
#include "bilesenler/cipler.h"
#include "bilesenler/excel_indirme.h"
#include "bilesenler/kutular.h"
#include "bilesenler/tatiller_duzenleyici.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "cekirdek/ortak/tazeleme.h"
#include "ekranlar/raporlar/baski_onizleme.h"
#include "ekranlar/raporlar/rapor_parcalari.h"
#include "ekranlar/raporlar/raporlar_ekrani.h"
#include "test_kaydi.h"
#include "tests/ekranlar/raporlar/rapor_ortami.h"
#include "tests/ortak/mesem_ornegi.h"
#include "theme/app_theme.h"
#include "yardimci_basma.h"
#include "yardimci_ortam.h"
#include "yardimci_pencere.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using Json = SahteSunucu::Json;

namespace {

// Visibility is asked relative to the window, so a widget counts as shown even when the window
// itself is not, while one on a hidden tab is passed over. The first match in child order wins.
// The result is null when nothing fits, so callers wait for it or check it before use.
const QWidget *gorunen(const QWidget *w, const QString &ad)
{
    for (const QWidget *c : w->findChildren<QWidget *>(ad))
        if (c->isVisibleTo(w->window()))
            return c;
    return nullptr;
}

// A week's roster with one dining-hall place.
Json roster(const char *durum, const char *hafta)
{
    // Both people stand on day 2 at the one place, in slots 0 and 1, with the dining-hall duty
    // alone. The answers for a published week and a draft differ in `durum` and nothing else, so a
    // different list of names on screen can come from that field only. `hafta` is written back as
    // given, which lets a handler answer for whatever week was asked.
    return {{"hafta", hafta}, {"bugun", "2025-01-08"}, {"durum", durum},
            {"yerler", {{{"id", "y"}, {"bina_ad", "A"}, {"ad", "Yemekhane"}, {"kisi_sayisi", 2},
                         {"gorevler", {"yemekhane"}}, {"sira", 1}}}},
            {"atamalar", {{{"gun", 2}, {"yer_id", "y"}, {"slot", 0}, {"kullanici_id", "a"}, {"ad_soyad", "Zeynep Şahin"}, {"gorevler", {"yemekhane"}}},
                          {{"gun", 2}, {"yer_id", "y"}, {"slot", 1}, {"kullanici_id", "b"}, {"ad_soyad", "Burak Er"}, {"gorevler", {"yemekhane"}}}}}};
}

// The shared March report over the tab's range, with a full day more for
// 10-A's third student.
Json mesemRaporu()
{
    // Parsed afresh on each call, so a handler may add decisions or replace the classes in its own
    // copy without touching the next answer.
    Json r = Json::parse(mesemOrnegi);
    // This decision is part of the totals the tests expect: the "T: 4" and the third 10-A
    // student's "1,5 gün" both include it.
    r["kararlar"].push_back({{"ogrenci_id", "c"}, {"tarih", "2024-03-19"}, {"karar", "tam"}});
    return r;
}

// The "back" arrow shown: the one named `ad`, or the week picker's.
QToolButton *geriOku(const QWidget *w, const QString &ad)
{
    // With an empty `ad` the arrow is known by its tooltip, as the week pickers are; the daily
    // views name theirs. Arrows on hidden tabs are skipped, otherwise the search could return one
    // that a press in the window would not reach.
    for (QToolButton *b : w->findChildren<QToolButton *>()) {
        if (b->isVisibleTo(w->window()) && (ad.isEmpty() ? b->toolTip() == QStringLiteral("Önceki hafta") : b->objectName() == ad))
            return b;
    }
    return nullptr;
}

} // namespace

// Qt Test runs the private slots as tests and feeds a slot from the one of the same name ending in
// _data, once per row. The tests hold their environment in locals, so a new test can be added
// without regard to what an earlier one left on its server.
class TstRaporSekmeleri : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sekmelerModullereGore_data()
    {
        // The lists also fix the tab numbers used with sekmeSec() further down. In "tam" 1 is
        // Taşımalı, 2 Yemekhane, 3 Pansiyon and 4 MESEM; in "pansiyonlu" 2 is Pansiyon; in
        // "tahtali" 1 is MESEM. A change of order here means going through those calls as well.
        QTest::addColumn<QString>("set");
        QTest::addColumn<QStringList>("sekmeler");
        QTest::newRow("temel") << "temel" << QStringList{"Kılık Kıyafet"};
        QTest::newRow("pansiyonlu") << "pansiyonlu" << QStringList{"Kılık Kıyafet", "Yemekhane", "Pansiyon"};
        QTest::newRow("tam") << "tam" << QStringList{"Kılık Kıyafet", "Taşımalı", "Yemekhane", "Pansiyon", "MESEM"};
        QTest::newRow("tahtali") << "tahtali" << QStringList{"Kılık Kıyafet", "MESEM"};
    }
    void sekmelerModullereGore()
    {
        QFETCH(QString, set);
        QFETCH(QStringList, sekmeler);
        // The Latin-1 bytes are a temporary that lives until the end of this statement, so the
        // pointer is good for the constructor call and not after it.
        RaporOrtami r(set.toLatin1().constData());
        RaporlarEkrani *e = r.ac();
        QCOMPARE(e->sekmeler(), sekmeler);
        // Beyond three tabs the bar scrolls sideways.
        QCOMPARE(e->sekmeCubugu()->expanding(), sekmeler.size() <= 3);
        // Three is the last count without scrolling: "pansiyonlu" with its three tabs still
        // stretches them over the bar, "tam" with five gets the scroll buttons.
        QCOMPARE(e->sekmeCubugu()->usesScrollButtons(), sekmeler.size() > 3);
        QCOMPARE(e->bugun(), QDate(2025, 1, 8));
        // 8 January 2025 is a Wednesday; the screen keeps a week as its Monday, here 6 January.
        QCOMPARE(e->hafta(), QDate(2025, 1, 6));
        // The dress-code tab loads the week at once.
        QTRY_VERIFY(e->kiyafet()->haftaRaporu().has_value());
        // Exactly one request: building the tabs and showing the first one must not each start a
        // load.
        QCOMPARE(r.istekSayisi(QStringLiteral("/v1/raporlar/kiyafet")), 1);
    }

    void sekmelerProfilleYenilenir()
    {
        RaporOrtami r("temel");
        RaporlarEkrani *e = r.ac();
        QCOMPARE(e->sekmeler(), QStringList{"Kılık Kıyafet"});
        // Chosen before the modules change, so that the check below can tell a kept week from one
        // set back to the current week of 6 January.
        e->haftaDegis(QDate(2024, 12, 30));
        // The school's modules change on the server alone; the screen learns of it through the
        // profile refresh that follows. That answer comes later, hence the retried comparison of
        // the tabs.
        r.o.sunucu.veri()["okul"]["moduller"] = r.o.sunucu.veri()["ana_sayfa"]["modul_setleri"]["pansiyonlu"];
        r.o.oturum->profilYenile();
        QTRY_COMPARE(e->sekmeler(), (QStringList{"Kılık Kıyafet", "Yemekhane", "Pansiyon"}));
        // The chosen week stays.
        QCOMPARE(e->hafta(), QDate(2024, 12, 30));
        QTRY_VERIFY(e->kiyafet()->haftaRaporu().has_value());
        QCOMPARE(e->kiyafet()->haftaRaporu()->baslangic, QStringLiteral("2024-12-30"));
    }

    void haftaSecici_data()
    {
        // Today is 8 January 2025 in all the rows. The text ends `gun` - 1 days after the Monday:
        // 6 January with 5 days gives 10 January, with 7 days 12 January. `sonraki` is false for
        // the current week, since there is no later week to go to.
        QTest::addColumn<QDate>("hafta");
        QTest::addColumn<int>("gun");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("sonraki");
        QTest::newRow("bu hafta, 5 gün") << QDate(2025, 1, 6) << 5 << "06.01.2025 - 10.01.2025" << false;
        QTest::newRow("bu hafta, 7 gün") << QDate(2025, 1, 6) << 7 << "06.01.2025 - 12.01.2025" << false;
        QTest::newRow("geçen hafta") << QDate(2024, 12, 30) << 5 << "30.12.2024 - 03.01.2025" << true;
        // A week wholly before 1 January 2024 is still shown and can still be left backwards; the
        // lower limit belongs to the calendar, whose first selection is checked at the end of the
        // test.
        QTest::newRow("2024 öncesi") << QDate(2023, 12, 25) << 7 << "25.12.2023 - 31.12.2023" << true;
    }
    void haftaSecici()
    {
        QFETCH(QDate, hafta);
        QFETCH(int, gun);
        QFETCH(QString, metin);
        QFETCH(bool, sonraki);
        // Declared before the picker, because the callback holds a reference to it and locals are
        // destroyed in reverse order.
        QList<QDate> degisimler;
        HaftaSecici s(hafta, QDate(2025, 1, 8), [&](QDate d) { degisimler.append(d); }, gun);
        QCOMPARE(s.metin(), metin);
        QCOMPARE(s.sonraki()->isEnabled(), sonraki);
        QVERIFY(s.onceki()->isEnabled());
        QCOMPARE(s.onceki()->toolTip(), QStringLiteral("Önceki hafta"));
        s.onceki()->click();
        // One click gives one call, with the Monday seven days earlier: from 6 January 2025 that
        // is 30 December 2024.
        QCOMPARE(degisimler, QList<QDate>{hafta.addDays(-7)});
        // The calendar never opens outside 1 January 2024 to today.
        const QDate ilk = HaftaSecici::ilkSecim(hafta, QDate(2025, 1, 8));
        QVERIFY(ilk >= QDate(2024, 1, 1) && ilk <= QDate(2025, 1, 8));
    }

    // A hand pressing a week's or a day's arrow again, sooner or later than
    // a double click: every press moves one week or one day, while the tab
    // starts on the new week or day and its answer redraws it.
    void oklarHerBasisiAlir_data()
    {
        // Six views with three gaps between presses give 18 rows. "Pansiyon haftalık" is not a tab
        // of its own but the Pansiyon tab switched to its weekly view; the test's branches tell
        // the two apart by the full text.
        QTest::addColumn<QString>("sekme");
        QTest::addColumn<int>("araMs");
        for (const char *sekme : {"Kılık Kıyafet", "Taşımalı", "Yemekhane", "Pansiyon", "Pansiyon haftalık", "MESEM"}) {
            for (const int ara : {200, 450, 715})
                QTest::addRow("%s, %d ms", sekme, ara) << QString::fromUtf8(sekme) << ara;
        }
    }
    void oklarHerBasisiAlir()
    {
        QFETCH(QString, sekme);
        QFETCH(int, araMs);
        elleBasmaKur();
        // A failed QVERIFY or QCOMPARE returns from the function at once, so the hand-press setup
        // is undone by a scope guard rather than by a last line. Declared before the environment,
        // the guard runs after the screen is gone.
        const auto bitir = qScopeGuard([] { elleBasmaBitti(); });
        // A hand's own aiming time: what a press brings up under the
        // pointer must take the next press as a hand makes it.
        PencereDuzeni::yerlesmeSuresi = PencereDuzeni::olaganYerlesmeSuresi;
        RaporOrtami r("tam");
        RaporlarEkrani *e = r.ac();
        e->sekmeSec(int(e->sekmeler().indexOf(sekme.section(QLatin1Char(' '), 0, 0))));
        // What the arrow moves, and the arrow.
        std::function<QDate()> tarih = [e] { return e->hafta(); };
        // Weekly views step seven days and are read through the screen's week; the daily boarding
        // view and the daily MESEM kind replace the step, the date read and the arrow's name
        // together. These three must agree, or the comparison below measures the wrong date.
        int adim = -7;
        QString ad;
        if (sekme == QLatin1String("Pansiyon")) {
            PansiyonSekmesi *g = e->pansiyon()->gunluk();
            QTRY_VERIFY(g->yuklenen().has_value());
            tarih = [g] { return g->gun(); };
            adim = -1;
            ad = QStringLiteral("onceki_gun");
        } else if (sekme == QStringLiteral("Pansiyon haftalık")) {
            // The weekly boarding view keeps the defaults above, as its arrow moves the screen's
            // shared week and is found by the picker's tooltip.
            e->pansiyon()->haftalikSec(true);
            QTRY_VERIFY(e->pansiyon()->haftalikGorunum()->yuklenen().has_value());
        } else if (sekme == QLatin1String("MESEM")) {
            MesemRaporlari *m = e->mesem();
            m->turSec(MesemRaporlari::Tur::gunluk);
            QTRY_VERIFY(m->rapor().has_value());
            // The daily kind's range begins on the day shown, so its first date serves as the day.
            tarih = [m] { return m->aralik().first; };
            adim = -1;
            ad = QStringLiteral("onceki");
        }
        QToolButton *ok = nullptr;
        // The search is inside the retried expression: each try looks anew, and `ok` ends up as
        // the arrow that was found. The null before it is what a failed try leaves.
        QTRY_VERIFY((ok = geriOku(e, ad)));
        const QDate once = tarih();
        // Pressed where the arrow stands in the window: the tab draws its
        // picker (or itself) anew after a load and after each press.
        const QPoint yer = ok->mapTo(e, ok->rect().center());
        // Both presses go to the same point of the screen, not to the button, which may have been
        // replaced by the time of the second one. With a weekly step the week of 6 January must
        // end at 23 December, 2 × -7 days away; one swallowed press would leave it at 30 December.
        elleBas({{e, yer}, {e, yer}}, araMs);
        QTRY_COMPARE(tarih(), once.addDays(2 * adim));
        // The retried comparison stops at the first moment the date fits. Looking again after a
        // pause catches a step too many, or a late answer that puts the date back.
        QTest::qWait(100);
        QCOMPARE(tarih(), once.addDays(2 * adim));
    }

    void haftaMetniDarkenKuculur()
    {
        HaftaSecici s(QDate(2025, 1, 6), QDate(2025, 1, 8), [](QDate) {}, 7);
        s.resize(700, 70);
        s.show();
        auto *metin = s.findChild<QLabel *>(QStringLiteral("hafta_metni"));
        // The picker's full-size font, taken from the theme so that the test follows a change
        // there. At 700 pixels the text must have it.
        const QFont tam = AppTheme::yazi(14, 700);
        QTRY_COMPARE(metin->font(), tam);
        s.resize(220, 70);
        // Compared by height, since how small the text gets is left open. The text check after it
        // makes sure that the dates are kept whole and not cut to fit the 220 pixels.
        QTRY_VERIFY(QFontMetrics(metin->font()).height() < QFontMetrics(tam).height());
        QCOMPARE(metin->text(), QStringLiteral("06.01.2025 - 12.01.2025"));
    }

    // The week's calendar is open while a refresh signal comes: the tab
    // stays as it is under the calendar and the week picked there is taken.
    void takvimAcikkenTazelemeSecimiBozmaz_data()
    {
        // False refreshes by Tazeleme::simdi(), as F5 does; true sends the signal of the 30-second
        // clock. Both have to leave an open calendar alone.
        QTest::addColumn<bool>("aralikli");
        QTest::newRow("F5") << false;
        QTest::newRow("30 saniye") << true;
    }

    void takvimAcikkenTazelemeSecimiBozmaz()
    {
        QFETCH(bool, aralikli);
        RaporOrtami r;
        RaporlarEkrani *e = r.ac();
        QTRY_VERIFY(e->kiyafet()->haftaRaporu().has_value());
        // The search hands back a const widget, while opening the calendar changes it; the widget
        // itself was not created const, so the cast is allowed. A null result passes through both
        // casts and is caught by the next line.
        auto *secici = const_cast<HaftaSecici *>(static_cast<const HaftaSecici *>(gorunen(e, QStringLiteral("hafta_secici"))));
        QVERIFY(secici);
        secici->takvimiAc();
        auto *takvim = pencere(e, "tarih_secici");
        QVERIFY(takvim);
        // Counted with the calendar already open, so the load of the first week is in the number
        // and whatever is added comes from the refresh.
        const int istek = r.istekSayisi(QStringLiteral("/v1/raporlar/kiyafet"));
        if (aralikli)
            Q_EMIT Tazeleme::sinyaller().aralikli();
        else
            Tazeleme::simdi();
        QTest::qWait(100);
        QCOMPARE(r.istekSayisi(QStringLiteral("/v1/raporlar/kiyafet")), istek);
        QVERIFY(takvim->isVisible());
        // 18 December 2024 is a Wednesday: a day picked anywhere in a week must lead to its
        // Monday, the 16th, both on the screen and in the report asked for.
        takvim->findChild<QCalendarWidget *>()->setSelectedDate(QDate(2024, 12, 18));
        tikla(takvim, QStringLiteral("tamam"));
        QTRY_COMPARE(e->hafta(), QDate(2024, 12, 16));
        QTRY_COMPARE(e->kiyafet()->haftaRaporu()->baslangic, QStringLiteral("2024-12-16"));
    }

    // Every tab follows the 30-second clock while it is the one shown: one
    // quiet request for the week, day or range on screen, the filter kept;
    // none while another tab is shown.
    void sekmelerAralikliTazelenir_data()
    {
        // `sorgu` is the whole query the refresh has to send, and its form differs by tab: the
        // dress code asks from Monday to Sunday, the weekly tabs name the Monday, the daily
        // boarding view names its day and the monthly MESEM kind sends the first and last day of
        // the month. Two rows share tab 3, so the test tells them apart by `yol`.
        QTest::addColumn<int>("sira");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("sorgu");
        QTest::newRow("kılık kıyafet") << 0 << QStringLiteral("/v1/raporlar/kiyafet")
                                       << QStringLiteral("baslangic=2024-12-30&bitis=2025-01-05");
        QTest::newRow("taşımalı") << 1 << QStringLiteral("/v1/raporlar/servis") << QStringLiteral("hafta=2025-01-06");
        QTest::newRow("yemekhane") << 2 << QStringLiteral("/v1/raporlar/yemek") << QStringLiteral("hafta=2024-12-30");
        QTest::newRow("pansiyon günlük") << 3 << QStringLiteral("/v1/pansiyon") << QStringLiteral("tarih=2025-01-07");
        QTest::newRow("pansiyon haftalık") << 3 << QStringLiteral("/v1/raporlar/pansiyon")
                                           << QStringLiteral("hafta=2024-12-30");
        QTest::newRow("mesem") << 4 << QStringLiteral("/v1/raporlar/mesem")
                               << QStringLiteral("baslangic=2024-12-01&bitis=2024-12-31");
    }

    // Each row goes through the same course: bring the tab to its state, note the selection and
    // the body, send the clock signal, compare, then hide the tab and send the signal again.
    void sekmelerAralikliTazelenir()
    {
        QFETCH(int, sira);
        QFETCH(QString, yol);
        QFETCH(QString, sorgu);
        RaporOrtami r;
        RaporlarEkrani *e = r.ac();
        e->sekmeSec(sira);
        // The tab on a week, day or range other than its first, with a
        // filter where it has one; `secim` reads what must survive.
        std::function<QString()> secim = [] { return QString(); };
        if (sira == 0) {
            e->haftaDegis(QDate(2024, 12, 30));
            QTRY_VERIFY(e->kiyafet()->haftaRaporu() && e->kiyafet()->haftaRaporu()->baslangic == "2024-12-30");
            secim = [e]() -> QString { return raporlar_ekrani::tamTarih(e->hafta()); };
        } else if (yol.endsWith(QLatin1String("servis"))) {
            auto *s = qobject_cast<ServisSekmesi *>(e->haftalik());
            QTRY_VERIFY(s->rapor().has_value());
            s->koySec(QStringLiteral("Yeşilköy"));
            // Looks the tab up through the screen on each call instead of keeping `s`, and joins
            // the village with the number of students listed. A refresh that kept the village's
            // name but lost the filtering would change the number.
            secim = [e]() -> QString {
                const auto *t = qobject_cast<ServisSekmesi *>(e->haftalik());
                return t ? t->koy() + QString::number(t->listelenen().size()) : QString();
            };
        } else if (sira == 2) {
            // This tab has no filter to keep, so `secim` stays empty for it and the check rests on
            // the query and on the body.
            e->haftaDegis(QDate(2024, 12, 30));
            QTRY_VERIFY(qobject_cast<YemekSekmesi *>(e->haftalik())->rapor().has_value());
        } else if (yol == QLatin1String("/v1/pansiyon")) {
            PansiyonSekmesi *g = e->pansiyon()->gunluk();
            g->gunDegis(QDate(2025, 1, 7));
            QTRY_VERIFY(g->yuklenen().has_value());
            // Room 202 has to be in that day's report before it is chosen; otherwise the later
            // comparison would say nothing about a room being kept.
            QVERIFY(g->yuklenen()->odalar().contains(QStringLiteral("202")));
            g->odaSec(QStringLiteral("202"));
            secim = [g]() -> QString { return g->oda() + raporlar_ekrani::tamTarih(g->gun()); };
        } else if (sira == 3) {
            e->pansiyon()->haftalikSec(true);
            e->haftaDegis(QDate(2024, 12, 30));
            QTRY_VERIFY(e->pansiyon()->haftalikGorunum()->yuklenen().has_value());
        } else {
            MesemRaporlari *m = e->mesem();
            m->turSec(MesemRaporlari::Tur::aylik);
            m->aySec(QDate(2024, 12, 1));
            QTRY_VERIFY(m->rapor().has_value());
            QVERIFY(!m->rapor()->siniflar.isEmpty());
            // Takes whichever class the report lists first, so the test does not depend on the
            // names of the classes.
            m->suzgecSec(MesemSuzgec::sinifIcin(m->rapor()->siniflar.front()));
            secim = [m]() -> QString { return QString::number(int(m->tur())) + m->suzgec().ad(); };
        }
        // The tab's own loads must be over before they are counted, or one of them could pass for
        // the refresh. First a request has to be there, then a short pause lets a following one
        // in.
        QTRY_VERIFY(!r.sorgular(yol).isEmpty());
        QTest::qWait(50);
        const QString once = secim();
        const RaporSekmesi *govde = gorunenGovde(e);
        QVERIFY(govde);
        const int n = int(r.sorgular(yol).size());
        Q_EMIT Tazeleme::sinyaller().aralikli();
        QTRY_COMPARE(r.sorgular(yol).size(), n + 1);
        QCOMPARE(r.sorgular(yol).last(), sorgu);
        QTest::qWait(100);
        QCOMPARE(secim(), once);
        // Updated in place: the same body, where it was.
        QCOMPARE(gorunenGovde(e), govde);
        // Hidden behind another tab, it asks for nothing.
        e->sekmeSec(sira == 0 ? 1 : 0);
        QTest::qWait(50);
        const int gizli = int(r.sorgular(yol).size());
        Q_EMIT Tazeleme::sinyaller().aralikli();
        QTest::qWait(150);
        QCOMPARE(r.sorgular(yol).size(), gizli);
    }

    // A refresh updates a long list in place, at the place being read, and
    // the village selector the user last used keeps the focus; a rebuild
    // under the threshold being typed keeps the field's focus and cursor.
    void tazelemeYeriVeOdagiKorur()
    {
        // Two parts on one environment: first the scrolled village list with its selector focused,
        // then the threshold field of the dress-code tab.
        RaporOrtami r;
        Json ogrenciler = Json::array();
        for (int i = 0; i < 150; ++i)
            ogrenciler.push_back({{"id", "s" + std::to_string(i)}, {"numara", std::to_string(1000 + i)},
                                  {"ad", "Abdurrahman Şükrü Gülşen Öztürkmenoğlu İçyüzlüoğlu"},
                                  {"soyad", "Karamürsel Çağlayangil Ağaoğlu"}, {"sinif", "10-B"}, {"koy", "Yeşilköy"}});
        // Stands in front of the fixture's answer for this path. The students are captured by
        // value, so a refresh brings exactly the same 150 and the list has no reason to move.
        r.o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/raporlar/servis"),
                          [ogrenciler](const SahteSunucu::Istek &, SahteSunucu &) {
                              return SahteSunucu::Yanit::json({{"gunler", {"2025-01-06", "2025-01-07", "2025-01-08",
                                                                           "2025-01-09", "2025-01-10"}},
                                                               {"ogrenciler", ogrenciler},
                                                               {"yoklamalar", Json::array()}});
                          });
        RaporlarEkrani *e = r.ac();
        e->sekmeSec(1);
        auto *s = qobject_cast<ServisSekmesi *>(e->haftalik());
        QTRY_VERIFY(s->rapor().has_value());
        // QApplication::focusWidget() gives a widget only while one of the program's windows is
        // active, so the focus checks need the window active first.
        e->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e));
        auto *koy = s->findChild<QComboBox *>(QStringLiteral("koy_secimi"));
        koy->setFocus();
        QCOMPARE(QApplication::focusWidget(), koy);
        // Far down: the rows there are made as the list is scrolled.
        auto *liste = s->findChild<RaporSekmesi *>();
        // Going to the end and reading the maximum form one retried expression: rows are built as
        // they come into view, which can change the length, so the end is sought again until the
        // list is longer than 6000 pixels.
        QTRY_VERIFY((liste->verticalScrollBar()->setValue(liste->verticalScrollBar()->maximum()),
                     liste->verticalScrollBar()->maximum() > 6000));
        liste->verticalScrollBar()->setValue(6000);
        QTRY_COMPARE(liste->verticalScrollBar()->value(), 6000);
        QTest::qWait(50);
        const qsizetype yapilan = liste->yapilanSatir();
        Q_EMIT Tazeleme::sinyaller().aralikli();
        // A new selector is the sign that the refresh has been drawn; the checks after it would
        // otherwise pass on the old picture. `koy` is compared as an address and not used again,
        // as the widget behind it may be gone.
        QTRY_VERIFY(s->findChild<QComboBox *>(QStringLiteral("koy_secimi")) != koy);
        QTest::qWait(50);
        QCOMPARE(s->findChild<RaporSekmesi *>(), liste);
        QCOMPARE(liste->verticalScrollBar()->value(), 6000);
        // The same number of built rows means that the refresh neither rebuilt the list nor made
        // rows outside the part that had been seen.
        QCOMPARE(liste->yapilanSatir(), yapilan);
        QCOMPARE(QApplication::focusWidget(), s->findChild<QComboBox *>(QStringLiteral("koy_secimi")));

        KiyafetSekmesi *k = e->kiyafet();
        e->sekmeSec(0);
        // Mode 1 is the count over a date range, which has the threshold field; mode 0 is the
        // week's list.
        k->modSec(1);
        QTRY_VERIFY(k->aralikRaporu().has_value());
        // Typed as a hand types: each key goes to the field that has the
        // focus, which each change draws anew.
        const auto odak = [k] { return k->window()->focusWidget(); };
        auto *esik = k->findChild<QLineEdit *>(QStringLiteral("esik"));
        esik->setFocus();
        QCOMPARE(odak(), esik);
        // The keys remove what stood in the field, write "12" and put the cursor between the two
        // digits. That place is what makes the last key of this test telling: a 3 typed there
        // gives 132, at the end it would give 123 and at the start 312.
        for (const Qt::Key tus : {Qt::Key_Backspace, Qt::Key_1, Qt::Key_2, Qt::Key_Left})
            QTest::keyClick(odak(), tus);
        esik = k->findChild<QLineEdit *>(QStringLiteral("esik"));
        QCOMPARE(esik->text(), QStringLiteral("12"));
        const int istek = r.istekSayisi(QStringLiteral("/v1/raporlar/kiyafet"));
        Q_EMIT Tazeleme::sinyaller().aralikli();
        QTRY_COMPARE(r.istekSayisi(QStringLiteral("/v1/raporlar/kiyafet")), istek + 1);
        // Both the request and the redraw are waited for: the answer comes after the request is
        // counted, and the cursor is at risk only when the field is replaced.
        QTRY_VERIFY(k->findChild<QLineEdit *>(QStringLiteral("esik")) != esik);
        esik = k->findChild<QLineEdit *>(QStringLiteral("esik"));
        QCOMPARE(esik->text(), QStringLiteral("12"));
        QCOMPARE(odak(), esik);
        QTest::keyClick(odak(), Qt::Key_3);
        QCOMPARE(k->esik(), 132);
    }

    // At the school's size, far down the dining-hall tab: a colleague's new
    // meal comes into its row with the 30-second refresh, in place; the view
    // stays where it was, on the same rows, and no row is built that was not.
    // With the scroll bar held, F5's answer waits until the bar is let go.
    void buyukOkuldaTazelemeYerindeOlur()
    {
        // A week the fixture holds no fixed answer for: the live records.
        RaporOrtami r("tam", "2025-03-12", true);
        RaporlarEkrani *e = r.ac();
        e->sekmeSec(2);
        auto *y = qobject_cast<YemekSekmesi *>(e->haftalik());
        QTRY_VERIFY(y->rapor().has_value());
        QVERIFY(y->rapor()->ogrenciler.size() >= 600);
        RaporSekmesi *liste = gorunenGovde(y);
        QScrollBar *cubuk = liste->verticalScrollBar();
        const int hedef = 10 * liste->viewport()->height();
        // The wanted place may lie past the present end while rows are still being built, so the
        // bar is set again on each try, as far as it goes, until it stands at ten view heights.
        QTRY_VERIFY((cubuk->setValue(std::min(hedef, cubuk->maximum())), cubuk->value() == hedef));
        QTest::qWait(50);
        const qsizetype yapilan = liste->yapilanSatir();
        // Rows are built as they are needed: fewer than 200 of the 600 or more, although the view
        // is ten heights down. The number also serves as the mark that the refreshes must not
        // move.
        QVERIFY2(yapilan < 200, qPrintable(QString::number(yapilan)));
        // The row at the top of the view; below it, students who did not eat
        // on some day: a colleague marks those meals.
        const QList<QWidget *> satirlar = liste->satirlar();
        // The first row whose lower edge is past the scroll position, that is the one cut by or
        // touching the top of the view. The edge is measured in the list's content, the same scale
        // the scroll bar uses. `satirlar` is a copy held to the end of the test, so the iterator
        // stays good.
        const auto ust = std::find_if(satirlar.cbegin(), satirlar.cend(), [&](const QWidget *w) {
            return w->mapTo(liste->widget(), QPoint(0, w->height())).y() > hedef;
        });
        QVERIFY(ust != satirlar.cend());
        const qsizetype ustSira = ust - satirlar.cbegin();
        QList<std::pair<qsizetype, QString>> yemeyenler;
        // Row and student share an index, which the labels checked later confirm. The seven rows
        // after the top one are searched, and the break takes a single missed day per student, so
        // the two passes below change two different rows.
        for (qsizetype i = ustSira + 1; i < ustSira + 8 && yemeyenler.size() < 2; ++i) {
            for (const QString &g : y->rapor()->gunler) {
                if (!y->rapor()->yedi(y->rapor()->ogrenciler[i].id, g)) {
                    yemeyenler.append({i, g});
                    break;
                }
            }
        }
        QCOMPARE(yemeyenler.size(), 2);
        const auto gunSayisi = [&](qsizetype sira) {
            return liste->satirlar().value(sira)->findChild<QLabel *>(QStringLiteral("gun_sayisi"))->text();
        };
        // The first pass refreshes by the clock with the bar free; the second presses F5 while the
        // bar is held. Scroll position, built rows and top row must be the same after both.
        for (const bool tutuluyor : {false, true}) {
            const auto [sira, gun] = yemeyenler[tutuluyor ? 1 : 0];
            const QString id = y->rapor()->ogrenciler[sira].id;
            const int yedigi = y->rapor()->yedigiGunler(id);
            QCOMPARE(gunSayisi(sira), QString::number(yedigi) + QStringLiteral(" / 5 gün"));
            // Written straight into the server's records, as if entered from another computer; the
            // screen hears of it only by asking again. A student at 3 / 5 must then read 4 / 5.
            r.o.sunucu.veri()["yemek"]["yoklamalar"].push_back(
                {{"ogrenci_id", id.toStdString()}, {"tarih", gun.toStdString()}});
            if (tutuluyor) {
                cubuk->setSliderDown(true);
                Tazeleme::simdi();
                // The answer has arrived and is being held back. Without waiting for this, the
                // unchanged label below could simply mean that no answer had come yet.
                QTRY_VERIFY(ElBekcisi::of(y)->bekliyor());
                QTest::qWait(150);
                QCOMPARE(gunSayisi(sira), QString::number(yedigi) + QStringLiteral(" / 5 gün"));
                cubuk->setSliderDown(false);
            } else {
                Q_EMIT Tazeleme::sinyaller().aralikli();
            }
            QTRY_COMPARE(gunSayisi(sira), QString::number(yedigi + 1) + QStringLiteral(" / 5 gün"));
            QTest::qWait(50);
            QCOMPARE(gorunenGovde(y), liste);
            QCOMPARE(cubuk->value(), hedef);
            QCOMPARE(liste->yapilanSatir(), yapilan);
            // The very same widget at the top, not a new one with equal text: a rebuilt row would
            // be a different address.
            QCOMPARE(liste->satirlar().value(ustSira), *ust);
        }
    }

    // An answer that comes while the village list is open waits under it:
    // the list stays open on the same selector, and the answer is shown once
    // the list closes.
    void acikListeninAltindaCevapBekler()
    {
        RaporOrtami r;
        RaporlarEkrani *e = r.ac();
        e->sekmeSec(1);
        auto *s = qobject_cast<ServisSekmesi *>(e->haftalik());
        QTRY_VERIFY(s->rapor().has_value());
        auto *koy = s->findChild<QComboBox *>(QStringLiteral("koy_secimi"));
        // Set after the first load, so only the refresh is slowed. The 200 ms leave time to open
        // the list between the request and its answer, which is the order this test needs.
        r.o.sunucu.veri()["gecikme_ms"] = 200;
        const int n = r.istekSayisi(QStringLiteral("/v1/raporlar/servis"));
        Tazeleme::simdi();
        QTRY_COMPARE(r.istekSayisi(QStringLiteral("/v1/raporlar/servis")), n + 1);
        koy->showPopup();
        QTRY_VERIFY(ElBekcisi::of(s)->bekliyor());
        QTest::qWait(150);
        // Checked while the answer is known to be waiting and after a further 150 ms: a redraw now
        // would replace the selector and take the open list with it.
        QCOMPARE(s->findChild<QComboBox *>(QStringLiteral("koy_secimi")), koy);
        QVERIFY(koy->view()->isVisible());
        koy->hidePopup();
        QTRY_VERIFY(!ElBekcisi::of(s)->bekliyor());
        // A new selector shows that the held answer was drawn and not thrown away when the list
        // closed.
        QVERIFY(s->findChild<QComboBox *>(QStringLiteral("koy_secimi")) != koy);
    }

    // The MESEM range opens the program's own range calendar; while it is
    // open the clock reloads nothing, and the range picked there is taken.
    void mesemAraligiProgramTakvimiyle()
    {
        RaporOrtami r("tahtali", "2025-02-04");
        RaporlarEkrani *e = r.ac();
        e->sekmeSec(1);
        MesemRaporlari *m = e->mesem();
        QTRY_VERIFY(m->rapor().has_value());
        m->findChild<QPushButton *>(QStringLiteral("tarih_metni"))->click();
        auto *secici = pencere<TarihAraligiSecici>(e, "rapor_araligi");
        QVERIFY(secici);
        // The calendar opens on the range the tab has, from 1 September to today. The dress-code
        // range is shorter at this time of year: on 12 February it begins on 1 February.
        QCOMPARE(secici->aralik(), std::make_optional(std::make_pair(QDate(2024, 9, 1), QDate(2025, 2, 4))));
        QCOMPARE(secici->takvim()->minimumDate(), QDate(2024, 1, 1));
        QCOMPARE(secici->takvim()->maximumDate(), QDate(2025, 2, 4));
        const int n = r.istekSayisi(QStringLiteral("/v1/raporlar/mesem"));
        Q_EMIT Tazeleme::sinyaller().aralikli();
        QTest::qWait(100);
        QCOMPARE(r.istekSayisi(QStringLiteral("/v1/raporlar/mesem")), n);
        // The first click sets the start and the second the end; nothing is asked until the choice
        // is confirmed.
        secici->tikla(QDate(2025, 1, 6));
        secici->tikla(QDate(2025, 1, 17));
        tikla(secici, QStringLiteral("onay"));
        QTRY_COMPARE(r.sorgular(QStringLiteral("/v1/raporlar/mesem")).last(),
                     QStringLiteral("baslangic=2025-01-06&bitis=2025-01-17"));
        QCOMPARE(m->aralik(), std::make_pair(QDate(2025, 1, 6), QDate(2025, 1, 17)));
    }

    void takvimSonrasiBugunuSecer()
    {
        // The week of 13 January lies after today, so today is selected; the week of 4 March 2024
        // is inside the calendar's limits, so its own Monday is.
        QCOMPARE(HaftaSecici::ilkSecim(QDate(2025, 1, 13), QDate(2025, 1, 8)), QDate(2025, 1, 8));
        QCOMPARE(HaftaSecici::ilkSecim(QDate(2024, 3, 4), QDate(2025, 1, 8)), QDate(2024, 3, 4));
    }

    void pazarGunuSecilinceHaftasinaGider()
    {
        RaporOrtami r;
        RaporlarEkrani *e = r.ac();
        // Sunday closes a week here: 12 January belongs to the Monday six days before it, the 6th,
        // and 29 December to the 23rd. Counting Sunday as a first day would give the following
        // week.
        e->haftaDegis(QDate(2025, 1, 12));
        QCOMPARE(e->hafta(), QDate(2025, 1, 6));
        e->haftaDegis(QDate(2024, 12, 29));
        QCOMPARE(e->hafta(), QDate(2024, 12, 23));
        // The wait is satisfied by a report of any week; the two comparisons after it make sure
        // that it is the chosen one and not the week the screen opened with.
        QTRY_VERIFY(e->kiyafet()->haftaRaporu().has_value());
        QCOMPARE(e->kiyafet()->haftaRaporu()->baslangic, QStringLiteral("2024-12-23"));
        QCOMPARE(e->kiyafet()->haftaRaporu()->bitis, QStringLiteral("2024-12-29"));
    }

    void nobetcilerYayindakiHaftaylaBirlesir_data()
    {
        // Burak Er is the name to watch: he appears with a published roster and is missing with
        // the same roster as a draft, so an unpublished week must add nobody.
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QStringList>("adlar");
        QTest::newRow("yayında") << "yayinda" << QStringList{"Zeynep Şahin", "Burak Er"};
        QTest::newRow("taslak") << "taslak" << QStringList{"Zeynep Şahin"};
    }
    void nobetcilerYayindakiHaftaylaBirlesir()
    {
        QFETCH(QString, durum);
        QFETCH(QStringList, adlar);
        RaporOrtami r;
        // Kept as a std::string that the handler copies, because the handler runs later, whenever
        // a request comes, and roster() needs characters that are still alive then.
        const std::string d = durum.toStdString();
        r.o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/nobet-haftasi"),
                          [d](const SahteSunucu::Istek &istek, SahteSunucu &) {
                              const std::string hafta = istek.sorgu.queryItemValue(QStringLiteral("hafta")).toStdString();
                              return SahteSunucu::Yanit::json(roster(d.c_str(), hafta.c_str()));
                          });
        RaporlarEkrani *e = r.ac();
        QTRY_COMPARE(r.istekSayisi(QStringLiteral("/v1/nobet-haftasi")), 1);
        const auto yemek = [e] {
            const GunNobetcileri g = rapor_verileri::gorevinNobetcileri(e->nobetciler(), QStringLiteral("yemekhane"));
            // bul() gives a pointer, null for a day without anyone, so the names are copied out
            // before the local `g` is gone. An empty list stands for the missing day.
            return g.bul(2) ? *g.bul(2) : QStringList();
        };
        QTRY_COMPARE(yemek(), adlar);
        // For the draft the expected names may be on the screen before the roster has answered.
        // Looking again after a pause catches a merge that comes late.
        QTest::qWait(100);
        QCOMPARE(yemek(), adlar);
        // Nobody in roster() has this duty, so these names show that merging the week's roster
        // leaves the other duties as they were.
        QCOMPARE(*rapor_verileri::gorevinNobetcileri(e->nobetciler(), QStringLiteral("tasimali")).bul(1),
                 QStringList({"Kemal Aydın", "Zeynep Şahin"}));
        // A week change asks for the new week's roster only.
        e->haftaDegis(QDate(2024, 12, 30));
        QTRY_COMPARE(r.istekSayisi(QStringLiteral("/v1/nobet-haftasi")), 2);
        // The general duty list does not depend on the week, so it is still at its one request
        // after the change.
        QCOMPARE(r.istekSayisi(QStringLiteral("/v1/nobet-cizelgesi")), 1);
    }

    void eskiHaftaninRosteriDusurulur()
    {
        RaporOrtami r;
        // The two weeks answer differently on purpose: 6 January is published with two names and
        // comes 400 ms late, the others are drafts and add none. If the late answer were accepted,
        // Burak Er would appear beside Zeynep Şahin.
        r.o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/nobet-haftasi"),
                          [](const SahteSunucu::Istek &istek, SahteSunucu &) {
                              const QString hafta = istek.sorgu.queryItemValue(QStringLiteral("hafta"));
                              SahteSunucu::Yanit y = SahteSunucu::Yanit::json(roster("yayinda", hafta.toStdString().c_str()));
                              // The current week answers late, after the user has moved on.
                              if (hafta == QLatin1String("2025-01-06"))
                                  y.gecikmeMs = 400;
                              else
                                  y.govde = roster("taslak", hafta.toStdString().c_str());
                              return y;
                          });
        RaporlarEkrani *e = r.ac();
        QTRY_COMPARE(r.istekSayisi(QStringLiteral("/v1/nobet-haftasi")), 1);
        e->haftaDegis(QDate(2024, 12, 30));
        QTRY_COMPARE(r.istekSayisi(QStringLiteral("/v1/nobet-haftasi")), 2);
        // Longer than the 400 ms delay, so the old week's answer has come by the time the names
        // are read.
        QTest::qWait(600);
        QCOMPARE(*rapor_verileri::gorevinNobetcileri(e->nobetciler(), QStringLiteral("yemekhane")).bul(2),
                 QStringList{"Zeynep Şahin"});
    }

    void bozukNobetListesiSessizKalir()
    {
        RaporOrtami r;
        // `gun` is text here, while roster() gives it as a number. The list is refused without a
        // message: no names at all and no notification, as the reports can be read without them.
        r.o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/nobet-cizelgesi"),
                          [](const SahteSunucu::Istek &, SahteSunucu &) {
                              return SahteSunucu::Yanit::json({{"atamalar", {{{"gorev", "x"}, {"gun", "1"}, {"ad_soyad", "A"}}}}});
                          });
        RaporlarEkrani *e = r.ac();
        QTRY_COMPARE(r.istekSayisi(QStringLiteral("/v1/nobet-haftasi")), 1);
        QVERIFY(e->nobetciler().empty());
        QCOMPARE(EkranOrtami::sonBildirim(e), QString());
    }

    void kiyafetHaftasiVeSuzgec()
    {
        // 12 February 2025 is a Wednesday, so the week, the file name and the export record all
        // run from 10 to 16 February.
        RaporOrtami r("temel", "2025-02-12");
        RaporlarEkrani *e = r.ac();
        KiyafetSekmesi *k = e->kiyafet();
        QTRY_VERIFY(k->haftaRaporu().has_value());
        QCOMPARE(k->listelenen().size(), 1);
        QCOMPARE(k->listelenen().front().ogrenci.id, QStringLiteral("o-2"));
        auto *suzgec = k->findChild<QComboBox *>(QStringLiteral("sinif_suzgeci"));
        QVERIFY(suzgec);
        QCOMPARE(suzgec->itemText(0), QStringLiteral("Bütün sınıflar"));
        QCOMPARE(suzgec->itemText(1), QStringLiteral("9. sınıflar (bütün şubeler)"));
        // Level 9 with no single class set, which means all of its classes; the first field is the
        // text shown on the button and written into the export record.
        k->suzgecSec(SinifSuzgeci{QStringLiteral("9. sınıflar (bütün şubeler)"), 9, std::nullopt});
        QTRY_VERIFY(gorunen(k, QStringLiteral("pdf_dugmesi")));
        QCOMPARE(qobject_cast<const QAbstractButton *>(gorunen(k, QStringLiteral("pdf_dugmesi")))->text(),
                 QStringLiteral("PDF al (9. sınıflar (bütün şubeler))"));
        QTRY_VERIFY(k->findChild<QWidget *>(QStringLiteral("ihlal_satiri")));
        // The file name carries the range and not the filter; the filter appears in the record of
        // the download.
        k->excelAl();
        QTRY_VERIFY(QFile::exists(r.kayitYolu));
        QCOMPARE(QFileInfo(r.kayitYolu).fileName(), QStringLiteral("Kilik_Kiyafet_Raporu_10.02.2025_16.02.2025.xlsx"));
        const Json beklenen{{"rapor", "kiyafet_haftalik"}, {"adet", 1}, {"baslangic", "2025-02-10"},
                            {"bitis", "2025-02-16"}, {"suzgec", "9. sınıflar (bütün şubeler)"}};
        QCOMPARE(r.sonIndirme().dump(), beklenen.dump());
        // A week without the chosen class falls back to all classes.
        e->haftaDegis(QDate(2025, 2, 3));
        QTRY_COMPARE(k->haftaRaporu()->baslangic, QStringLiteral("2025-02-03"));
        QVERIFY(k->suzgec().hepsiMi());
        QTRY_COMPARE(gorunenMetinler(k, QStringLiteral("bos_metni")),
                     QStringList{"Bu hafta kılık kıyafet ihlali kaydedilmemiş."});
    }

    void yilbasiniAsanGecmis()
    {
        RaporOrtami r("temel", "2025-01-10");
        KiyafetSekmesi *k = r.ac()->kiyafet();
        QTRY_VERIFY(k->haftaRaporu().has_value());
        const QList<RaporIhlali> l = k->listelenen();
        // Two of the three are o-6's, on 7 and 9 January; the search below takes the first of
        // them.
        QCOMPARE(l.size(), 3);
        // o-6's third and fourth recorded violations; December's day twice.
        const auto o6 = std::find_if(l.cbegin(), l.cend(), [](const RaporIhlali &i) { return i.ogrenci.id == QLatin1String("o-6"); });
        // The count runs over the new year and goes by violation, not by day. In date order o-6
        // has 20.12, 20.12, 07.01 and 09.01, so the one of 7 January is the third, and the other
        // three dates are listed beside it, the double day twice.
        QCOMPARE(o6->sira, 3);
        QCOMPARE(o6->digerTarihler, QStringList({"2024-12-20", "2024-12-20", "2025-01-09"}));
        k->modSec(1);
        k->tarihKoy(true, QDate(2024, 12, 1));
        QTRY_COMPARE(k->aralikRaporu()->baslangic, QStringLiteral("2024-12-01"));
        // Four is just what o-6 reaches when the double day counts as two; counted by days there
        // would be three and the list would be empty.
        k->esikYaz(QStringLiteral("4"));
        QCOMPARE(k->ozetler().size(), 1);
        QTRY_VERIFY(!gorunenMetinler(k, QStringLiteral("tarihler")).isEmpty());
        QCOMPARE(gorunenMetinler(k, QStringLiteral("tarihler")).front(),
                 QStringLiteral("Tarihler: 20.12.24, 20.12.24, 07.01.25, 09.01.25"));
    }

    void ihlalSayisiGorunumu()
    {
        RaporOrtami r("temel", "2025-02-12");
        RaporlarEkrani *e = r.ac();
        KiyafetSekmesi *k = e->kiyafet();
        QTRY_VERIFY(k->haftaRaporu().has_value());
        k->modSec(1);
        QCOMPARE(k->bas(), QDate(2025, 2, 1));
        QCOMPARE(k->bit(), QDate(2025, 2, 12));
        QTRY_VERIFY(k->aralikRaporu().has_value());
        QCOMPARE(k->aralikRaporu()->baslangic, QStringLiteral("2025-02-01"));
        QCOMPARE(k->aralikRaporu()->bitis, QStringLiteral("2025-02-12"));
        // One request for the week and one for the range. Going back and forth between the modes
        // after that uses the reports already there.
        QCOMPARE(r.istekSayisi(QStringLiteral("/v1/raporlar/kiyafet")), 2);
        k->modSec(0);
        k->modSec(1);
        QCOMPARE(r.istekSayisi(QStringLiteral("/v1/raporlar/kiyafet")), 2);
        // Threshold: never sent, clamped.
        k->esikYaz(QStringLiteral("0"));
        // Zero is raised to 1, the smallest threshold, and the sentence on the screen shows the
        // value in use rather than the one typed.
        QCOMPARE(k->esik(), 1);
        QCOMPARE(k->ozetler().size(), 1);
        QVERIFY(gorunenMetinler(k, QStringLiteral("aciklama")).front().contains(QStringLiteral("arasında en az 1 ihlali")));
        k->esikYaz(QStringLiteral("999"));
        QVERIFY(k->ozetler().isEmpty());
        QCOMPARE(gorunenMetinler(k, QStringLiteral("bos_metni")),
                 QStringList{"Bu tarih aralığında en az 999 ihlali olan öğrenci yok."});
        // Both thresholds were applied to the report in hand, so the count has not moved since the
        // range was loaded.
        QCOMPARE(r.istekSayisi(QStringLiteral("/v1/raporlar/kiyafet")), 2);
        // A start after the end moves the end.
        k->tarihKoy(true, QDate(2025, 3, 1));
        QCOMPARE(k->bit(), QDate(2025, 3, 1));
        // The same rule the other way round: an end before the start pulls the start back. From 1
        // March both dates go to 15 January, and a range of one day is asked for.
        k->tarihKoy(false, QDate(2025, 1, 15));
        QCOMPARE(k->bas(), QDate(2025, 1, 15));
        QTRY_COMPARE(k->aralikRaporu()->baslangic, QStringLiteral("2025-01-15"));
        QCOMPARE(k->aralikRaporu()->bitis, QStringLiteral("2025-01-15"));
    }

    void bozukRaporHataGosterir_data()
    {
        // Three ways to be valid JSON and still not a report: a text where a list belongs, a time
        // that cannot be read, and a missing field. In all of them the whole answer is refused
        // instead of a part being shown.
        QTest::addColumn<QByteArray>("govde");
        QTest::newRow("kriterler metin")
            << QByteArray(R"({"baslangic":"2025-01-06","bitis":"2025-01-12","gecmis":{},"ihlaller":[{"id":"i","tarih":"2025-01-06","zaman":"2025-01-06T08:00:00Z","kriterler":"Saç","ogrenci":{"id":"a","numara":"1","ad":"A"}}]})");
        QTest::newRow("zaman okunmaz")
            << QByteArray(R"({"baslangic":"2025-01-06","bitis":"2025-01-12","gecmis":{},"ihlaller":[{"id":"i","tarih":"2025-01-06","zaman":"sabah","kriterler":[],"ogrenci":{"id":"a","numara":"1","ad":"A"}}]})");
        QTest::newRow("gecmis yok") << QByteArray(R"({"baslangic":"2025-01-06","bitis":"2025-01-12","ihlaller":[]})");
    }
    void bozukRaporHataGosterir()
    {
        QFETCH(QByteArray, govde);
        RaporOrtami r("temel");
        bool bozuk = true;
        // `bozuk` is captured by reference, so the test switches the answers between broken and
        // good by setting it. `ham` carries the body as raw bytes; the good one is a week without
        // violations.
        r.o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/raporlar/kiyafet"),
                          [&bozuk, govde](const SahteSunucu::Istek &, SahteSunucu &) {
                              SahteSunucu::Yanit y;
                              y.ham = bozuk ? govde
                                            : QByteArray(R"({"baslangic":"2025-01-06","bitis":"2025-01-12","gecmis":{},"ihlaller":[]})");
                              return y;
                          });
        RaporlarEkrani *e = r.ac();
        QTRY_VERIFY(gorunen(e, QStringLiteral("hata_gorunumu")));
        QVERIFY(e->findChild<BilgiKutusu *>()->metin().contains(QStringLiteral("Beklenmeyen bir hata oluştu.")));
        bozuk = false;
        auto *tekrar = e->findChild<QPushButton *>(QStringLiteral("tekrar_dene"));
        QCOMPARE(tekrar->text(), QStringLiteral("Tekrar dene"));
        tekrar->click();
        QTRY_VERIFY(e->kiyafet()->haftaRaporu().has_value());
        QTRY_VERIFY(!gorunen(e, QStringLiteral("hata_gorunumu")));
        // A quiet load that fails leaves the report shown.
        bozuk = true;
        // The argument asks for a quiet load. The same broken answer that brought up the error
        // view at first must now change nothing, because a report is already on the screen.
        e->kiyafet()->haftaYukle(true);
        QTest::qWait(200);
        QVERIFY(!gorunen(e, QStringLiteral("hata_gorunumu")));
        QVERIFY(e->kiyafet()->haftaRaporu().has_value());
    }

    void servisSekmesi()
    {
        RaporOrtami r;
        RaporlarEkrani *e = r.ac();
        e->sekmeSec(1);
        auto *s = qobject_cast<ServisSekmesi *>(e->haftalik());
        QVERIFY(s);
        QTRY_VERIFY(s->rapor().has_value());
        // Spellings that differ in case stay separate villages, and the empty name, for students
        // without one, comes last. With the entry for all villages at 0, it is number 3 in the
        // selector.
        QCOMPARE(s->rapor()->koyler, QStringList({"yeşilköy", "Yeşilköy", ""}));
        auto *koy = s->findChild<QComboBox *>(QStringLiteral("koy_secimi"));
        QCOMPARE(koy->itemText(0), QStringLiteral("Bütün köyler"));
        QCOMPARE(koy->itemText(3), QStringLiteral("Köyü girilmemiş"));
        QTRY_COMPARE(s->findChildren<GunKutulari *>().size(), 3);
        // yeşilköy's student comes first (villages sort without case), then
        // the one whose evening mark 1 counts as unmarked.
        QCOMPARE(s->findChildren<GunKutulari *>()[1]->metin(), QStringLiteral("+/+ +/– –/– –/– –/–"));
        // An empty name is a filter of its own, for the students without a village. It does not
        // mean all villages; that state is asked with hepsiMi().
        s->koySec(QString());
        QCOMPARE(s->listelenen().size(), 1);
        QTRY_COMPARE(gorunenMetinler(s, QStringLiteral("ayrinti")).size(), 1);
        QVERIFY(gorunenMetinler(s, QStringLiteral("ayrinti")).front().endsWith(QStringLiteral("  •  Köy girilmemiş")));
        s->excelAl();
        QTRY_VERIFY(QFile::exists(r.kayitYolu));
        QCOMPARE(QFileInfo(r.kayitYolu).fileName(), QStringLiteral("Tasimali_Servis_Cizelgesi_06.01.2025_10.01.2025.xlsx"));
        const Json kayit = r.sonIndirme();
        const Json beklenen{{"rapor", "servis"}, {"adet", 1}, {"baslangic", "2025-01-06"}, {"bitis", "2025-01-10"},
                            {"suzgec", "köyü girilmemiş"}};
        QCOMPARE(kayit.dump(), beklenen.dump());
        // A look at another tab makes the tab afresh, with a new load and
        // every village again.
        const int istek = r.istekSayisi(QStringLiteral("/v1/raporlar/servis"));
        e->sekmeSec(0);
        e->sekmeSec(1);
        auto *geri = qobject_cast<ServisSekmesi *>(e->haftalik());
        // The first tab is compared by address only, as it may no longer exist once another tab
        // has been shown.
        QVERIFY(geri && geri != s);
        QVERIFY(rapor_verileri::hepsiMi(geri->koy()));
        QTRY_COMPARE(r.istekSayisi(QStringLiteral("/v1/raporlar/servis")), istek + 1);
        QTRY_VERIFY(geri->rapor().has_value());
        // A week change starts the tab afresh: nothing of the week before
        // is shown, and every village again.
        geri->koySec(QString());
        e->haftaDegis(QDate(2025, 1, 13));
        auto *yeni = qobject_cast<ServisSekmesi *>(e->haftalik());
        QVERIFY(yeni);
        // Read straight after the change, before the event loop runs again, so no answer can have
        // arrived: whatever the tab held here would be from the week before.
        QVERIFY(!yeni->rapor().has_value());
        QVERIFY(rapor_verileri::hepsiMi(yeni->koy()));
        QTRY_VERIFY(yeni->rapor().has_value());
        QTRY_COMPARE(gorunenMetinler(yeni, QStringLiteral("bos_metni")), QStringList{"Taşımalı listesinde öğrenci yok."});
        // With no students listed there is nothing to print, and the button says so by being
        // disabled.
        QVERIFY(!yeni->findChild<QWidget *>(QStringLiteral("pdf_dugmesi"))->isEnabled());
    }

    // The week before answers only after the week changed: the tab shows
    // the new week's answer, whichever comes last.
    void eskiHaftaninCevabiDusurulur_data()
    {
        QTest::addColumn<int>("sekme");
        QTest::newRow("taşımalı") << 1;
        QTest::newRow("yemekhane") << 2;
        QTest::newRow("pansiyon haftalık") << 3;
    }
    void eskiHaftaninCevabiDusurulur()
    {
        QFETCH(int, sekme);
        RaporOrtami r;
        RaporlarEkrani *e = r.ac();
        e->sekmeSec(sekme);
        if (sekme == 3)
            e->pansiyon()->haftalikSec(true);
        // The week of 6 January is asked; the answer waits.
        r.o.sunucu.yanitlariTut();
        QTest::qWait(50);
        e->haftaDegis(QDate(2024, 12, 30));
        QTest::qWait(50);
        r.o.sunucu.yanitlariBirak();
        // Goes through the screen on each call, because a week change makes the weekly tab anew.
        // While there is no report or it has no days the result is empty, which keeps the retried
        // comparison waiting.
        const auto ilkGun = [e, sekme]() -> QString {
            if (sekme == 3) {
                const auto &h = e->pansiyon()->haftalikGorunum()->yuklenen();
                return h && !h->gunler.isEmpty() ? h->gunler.front().tarih : QString();
            }
            if (auto *s = qobject_cast<ServisSekmesi *>(e->haftalik()))
                return s->rapor() && !s->rapor()->gunler.isEmpty() ? s->rapor()->gunler.front() : QString();
            auto *y = qobject_cast<YemekSekmesi *>(e->haftalik());
            return y && y->rapor() && !y->rapor()->gunler.isEmpty() ? y->rapor()->gunler.front() : QString();
        };
        QTRY_COMPARE(ilkGun(), QStringLiteral("2024-12-30"));
        // The older answer may come after the right one; a second look once things are quiet
        // catches it overwriting the new week.
        QTest::qWait(200);
        QCOMPARE(ilkGun(), QStringLiteral("2024-12-30"));
    }

    void yemekSekmesi()
    {
        RaporOrtami r;
        RaporlarEkrani *e = r.ac();
        e->sekmeSec(2);
        auto *y = qobject_cast<YemekSekmesi *>(e->haftalik());
        QVERIFY(y);
        QTRY_VERIFY(y->rapor().has_value());
        // The three figures have to agree: one meal on each of the five days gives 5, and so do
        // the students' rows with 0 and 5 days.
        QTRY_COMPARE(gorunenMetinler(y, QStringLiteral("toplam")), QStringList{"2 öğrenci  •  Bu hafta toplam 5 öğün"});
        QCOMPARE(gorunenMetinler(y, QStringLiteral("sayi")), QStringList({"1", "1", "1", "1", "1"}));
        QTRY_COMPARE(gorunenMetinler(y, QStringLiteral("gun_sayisi")), QStringList({"0 / 5 gün", "5 / 5 gün"}));
        // Leaving the tab and coming back makes it afresh with a new load.
        e->sekmeSec(0);
        // The dress code is not one of the weekly tabs, so while it is shown there is no such tab
        // and the pointer is null.
        QVERIFY(!e->haftalik());
        e->sekmeSec(2);
        QTRY_COMPARE(r.istekSayisi(QStringLiteral("/v1/raporlar/yemek")), 2);
        y = qobject_cast<YemekSekmesi *>(e->haftalik());
        QTRY_VERIFY(y->rapor().has_value());
        y->excelAl();
        QTRY_VERIFY(QFile::exists(r.kayitYolu));
        // The record has no filter field, since this tab offers no filter.
        const Json beklenen{{"rapor", "yemek"}, {"adet", 2}, {"baslangic", "2025-01-06"}, {"bitis", "2025-01-10"}};
        QCOMPARE(r.sonIndirme().dump(), beklenen.dump());
    }

    // The MESEM tab is made and loaded with the screen, behind the first
    // tab. A decision a colleague entered meanwhile shows when it is first
    // shown, and again when it is shown once more; its kind stays.
    void mesemSekmesiGosterilinceYenilenir()
    {
        RaporOrtami r("tahtali", "2025-02-04");
        bool meslektas = false;
        // The handler reads the flag on each request, so setting or clearing it plays a colleague
        // adding or removing one full-day decision, and "T" moves between 4 and 5.
        r.o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/raporlar/mesem"),
                          [&meslektas](const SahteSunucu::Istek &, SahteSunucu &) {
                              Json c = mesemRaporu();
                              if (meslektas)
                                  c["kararlar"].push_back({{"ogrenci_id", "e"}, {"tarih", "2024-03-20"}, {"karar", "tam"}});
                              return SahteSunucu::Yanit::json(c);
                          });
        RaporlarEkrani *e = r.ac();
        MesemRaporlari *m = e->mesem();
        QTRY_VERIFY(m->rapor().has_value());
        QVERIFY(!m->isVisible());
        QCOMPARE(m->toplamlar()[2], QStringLiteral("T: 4"));
        meslektas = true;
        e->sekmeSec(1);
        QVERIFY(m->isVisible());
        QTRY_COMPARE(m->toplamlar()[2], QStringLiteral("T: 5"));
        QVERIFY(m->rapor().has_value());
        m->turSec(MesemRaporlari::Tur::aylik);
        QTRY_VERIFY(m->rapor().has_value());
        // Taking the decision away again makes the next showing visible as well: a tab that kept
        // its old report would stay at 5.
        meslektas = false;
        e->sekmeSec(0);
        e->sekmeSec(1);
        QTRY_COMPARE(m->toplamlar()[2], QStringLiteral("T: 4"));
        QCOMPARE(m->tur(), MesemRaporlari::Tur::aylik);
    }

    void mesemTurleriVeAraligi()
    {
        RaporOrtami r("tahtali", "2025-02-04");
        QList<QString> sorgular;
        r.o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/raporlar/mesem"),
                          [&sorgular](const SahteSunucu::Istek &istek, SahteSunucu &) {
                              sorgular.append(istek.sorgu.toString());
                              // The asked range is copied into the answer, so each report fits its
                              // request although the decisions are the same.
                              Json c = mesemRaporu();
                              c["baslangic"] = istek.sorgu.queryItemValue(QStringLiteral("baslangic")).toStdString();
                              c["bitis"] = istek.sorgu.queryItemValue(QStringLiteral("bitis")).toStdString();
                              return SahteSunucu::Yanit::json(c);
                          });
        RaporlarEkrani *e = r.ac();
        e->sekmeSec(1);
        MesemRaporlari *m = e->mesem();
        QVERIFY(m);
        QTRY_VERIFY(m->rapor().has_value());
        // A single query, although the tab is made with the screen and then shown.
        QCOMPARE(sorgular, QList<QString>{"baslangic=2024-09-01&bitis=2025-02-04"});
        // The total agrees when SY and ÖY weigh half a day each: 0.5 + 0.5 + 4 = 5.
        QCOMPARE(m->toplamlar(), QStringList({"SY: 1", "ÖY: 1", "T: 4", "Toplam 5 gün devamsızlık", "Özürlü 3 gün"}));
        // 400 days apart is taken; one more is refused and sends nothing.
        QVERIFY(m->aralikKoy(QDate(2024, 1, 1), QDate(2025, 2, 4)));
        QTRY_COMPARE(sorgular.size(), 2);
        QVERIFY(!m->aralikKoy(QDate(2024, 1, 1), QDate(2025, 2, 5)));
        QCOMPARE(EkranOrtami::sonBildirim(m), QStringLiteral("Rapor aralığı en çok 400 gün olabilir."));
        QCOMPARE(m->aralik(), std::make_pair(QDate(2024, 1, 1), QDate(2025, 2, 4)));
        QTRY_VERIFY(m->rapor().has_value());
        QVERIFY(gorunen(m, QStringLiteral("egitim_yili")));
        // The filter and the switch do not reload.
        const MesemSinif onA{QStringLiteral("MESEM"), QStringLiteral("10-A"), {}};
        m->suzgecSec(MesemSuzgec::sinifIcin(onA));
        QCOMPARE(m->ogrenciler().size(), 3);
        m->yalnizDevamsizlar(true);
        // All three students of the class have an absence, so the switch for absentees hides none
        // of them.
        QCOMPARE(m->satirlar().size(), 3);
        QCOMPARE(sorgular.size(), 2);
        QTRY_VERIFY(!m->findChildren<SoftChip *>(QStringLiteral("rozet")).isEmpty());
        QStringList rozetler;
        for (const SoftChip *c : m->findChildren<SoftChip *>(QStringLiteral("rozet")))
            rozetler.append(c->metin());
        QCOMPARE(rozetler, QStringList({"1 gün", "0,5 gün", "1,5 gün"}));
        // The monthly kind: its month; the filter stays while its class is there.
        m->turSec(MesemRaporlari::Tur::aylik);
        // The whole month is asked for, past today's 4 February. The next arrow is off because no
        // later month has begun.
        QCOMPARE(m->aralik(), std::make_pair(QDate(2025, 2, 1), QDate(2025, 2, 28)));
        QTRY_COMPARE(sorgular.size(), 3);
        QTRY_VERIFY(m->rapor().has_value());
        QVERIFY(!m->findChild<QToolButton *>(QStringLiteral("sonraki"))->isEnabled());
        QVERIFY(m->findChild<QToolButton *>(QStringLiteral("onceki"))->isEnabled());
        QCOMPARE(m->suzgec().ad(), QStringLiteral("10-A (MESEM)"));
        m->excelAl();
        QTRY_VERIFY(QFile::exists(r.kayitYolu));
        // The file name takes the class without its hyphen and without the unit; the download
        // record keeps the filter's full text.
        QCOMPARE(QFileInfo(r.kayitYolu).fileName(), QStringLiteral("MESEM_Aylik_Devamsizlik_10A_01.02.2025_28.02.2025.xlsx"));
        const Json beklenen{{"rapor", "mesem_aylik"}, {"adet", 3}, {"baslangic", "2025-02-01"}, {"bitis", "2025-02-28"},
                            {"suzgec", "10-A (MESEM)"}};
        QCOMPARE(r.sonIndirme().dump(), beklenen.dump());
        // The daily kind on a holiday.
        m->turSec(MesemRaporlari::Tur::gunluk);
        m->gunSec(QDate(2024, 3, 5));
        QTRY_VERIFY(m->rapor().has_value());
        QTRY_VERIFY(m->findChild<BilgiKutusu *>(QStringLiteral("tatil_kutusu")));
        QCOMPARE(m->findChild<BilgiKutusu *>(QStringLiteral("tatil_kutusu"))->metin(), QStringLiteral("Bu gün tatil: Özel Gün."));
        // In the daily kind the totals begin with those who came to school, where the other kinds
        // begin with absences.
        QCOMPARE(m->toplamlar().front(), QStringLiteral("Okula geldi: 3"));
    }

    void pansiyonGunlukVeHaftalik()
    {
        // Runs on the real current date instead of a fixed one, so the dates expected below are
        // worked out and not written down.
        RaporOrtami r("pansiyonlu", QDate::currentDate().toString(Qt::ISODate).toLatin1().constData());
        RaporlarEkrani *e = r.ac();
        e->sekmeSec(2);
        PansiyonRaporlari *p = e->pansiyon();
        QVERIFY(p && !p->haftalik());
        PansiyonSekmesi *g = p->gunluk();
        QTRY_VERIFY(g->yuklenen().has_value());
        QCOMPARE(g->gun(), QDate::currentDate());
        QVERIFY(!g->findChild<QToolButton *>(QStringLiteral("sonraki_gun"))->isEnabled());
        const QList<Ogrenci> hepsi = g->yuklenen()->ogrenciler;
        QCOMPARE(g->listelenen(), hepsi);
        QTRY_VERIFY(!gorunenMetinler(g, QStringLiteral("yoklama_sayilari")).isEmpty());
        QVERIFY(gorunenMetinler(g, QStringLiteral("yoklama_sayilari")).front().startsWith(QStringLiteral("1 var  ·  1 yok  ·  ")));
        g->odaSec(QString());
        // The expected number is counted from the day's full list, taken before the filter was
        // set. It must be above zero, or an empty list would pass for a correct filter.
        const qsizetype odasiz = std::count_if(hepsi.cbegin(), hepsi.cend(), [](const Ogrenci &o) { return o.oda.isEmpty(); });
        QVERIFY(odasiz > 0);
        QCOMPARE(g->listelenen().size(), odasiz);
        g->excelAl();
        QTRY_VERIFY(QFile::exists(r.kayitYolu));
        const QString bugun = QDate::currentDate().toString(Qt::ISODate);
        const Json beklenen{{"rapor", "pansiyon"}, {"adet", odasiz}, {"baslangic", bugun.toStdString()},
                            {"bitis", bugun.toStdString()}, {"suzgec", "odası girilmemiş"}};
        QCOMPARE(r.sonIndirme().dump(), beklenen.dump());
        // Another day keeps the room while it is there.
        g->gunDegis(QDate::currentDate().addDays(-1));
        QTRY_VERIFY(g->yuklenen().has_value());
        QVERIFY(g->findChild<QToolButton *>(QStringLiteral("sonraki_gun"))->isEnabled());
        // The daily view lives on while another tab is shown.
        e->sekmeSec(0);
        e->sekmeSec(2);
        // The same object after two tab changes, unlike the Taşımalı and Yemekhane tabs, which are
        // made anew.
        QCOMPARE(p->gunluk(), g);
        // The weekly view: seven days of the chosen week.
        p->haftalikSec(true);
        PansiyonHaftalikSekmesi *h = p->haftalikGorunum();
        QTRY_VERIFY(h->yuklenen().has_value());
        QCOMPARE(h->yuklenen()->gunler.size(), 7);
        QCOMPARE(h->yuklenen()->gunler.front().tarih, e->hafta().toString(Qt::ISODate));
        QCOMPARE(h->findChild<HaftaSecici *>()->metin(),
                 raporlar_ekrani::tamTarih(e->hafta()) + QStringLiteral(" - ") + raporlar_ekrani::tamTarih(e->hafta().addDays(6)));
        e->haftaDegis(e->hafta().addDays(-7));
        // The new week's view has to be empty at once, so that the old days do not stand under the
        // new dates. The view is fetched from `p` again, as `h` may have been replaced.
        QVERIFY(!p->haftalikGorunum()->yuklenen().has_value());
        QTRY_VERIFY(p->haftalikGorunum()->yuklenen().has_value());
        QCOMPARE(p->haftalikGorunum()->yuklenen()->gunler.front().tarih, e->hafta().toString(Qt::ISODate));
        p->haftalikGorunum()->excelAl();
        // The daily export has already left a file, so its existence would prove nothing here; the
        // last download record is waited for instead.
        QTRY_COMPARE(r.sonIndirme()["rapor"].get<std::string>(), std::string("pansiyon_haftalik"));
        // Leaving the tab from the weekly view starts it again on the day.
        e->sekmeSec(0);
        QVERIFY(!p->haftalik());
    }

    void donemBasi_data()
    {
        // Terms begin on 1 September and 1 February. January still belongs to the term begun the
        // year before, so 15 January 2026 gives 1 September 2025; 31 August is the last day of the
        // February term and 1 September the first of the next.
        QTest::addColumn<QDate>("bugun");
        QTest::addColumn<QDate>("bas");
        QTest::newRow("ocak") << QDate(2026, 1, 15) << QDate(2025, 9, 1);
        QTest::newRow("mart") << QDate(2026, 3, 3) << QDate(2026, 2, 1);
        QTest::newRow("eylül başı") << QDate(2025, 9, 1) << QDate(2025, 9, 1);
        QTest::newRow("ağustos") << QDate(2025, 8, 31) << QDate(2025, 2, 1);
    }
    void donemBasi()
    {
        QFETCH(QDate, bugun);
        QFETCH(QDate, bas);
        QCOMPARE(KiyafetSekmesi::donemBasi(bugun), bas);
    }

    void mesemSuzgeciYeniRapordaYoksaDuser()
    {
        RaporOrtami r("tahtali", "2025-02-04");
        bool dar = false;
        r.o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/raporlar/mesem"),
                          [&dar](const SahteSunucu::Istek &, SahteSunucu &) {
                              Json c = mesemRaporu();
                              if (dar)
                                  c["siniflar"] = Json::array({{{"birim", "MESEM"}, {"sinif", "9-A"}}});
                              return SahteSunucu::Yanit::json(c);
                          });
        RaporlarEkrani *e = r.ac();
        e->sekmeSec(1);
        MesemRaporlari *m = e->mesem();
        QTRY_VERIFY(m->rapor().has_value());
        // Level 10 is in the full report but not in the narrowed one, which has 9-A alone. The
        // kind is then chosen to bring in that new report.
        m->suzgecSec(MesemSuzgec::seviyeIcin(10));
        dar = true;
        m->turSec(MesemRaporlari::Tur::genel);
        QTRY_VERIFY(m->rapor().has_value());
        QVERIFY(!m->suzgec().seviye && !m->suzgec().sinif);
        // A level missing from the report can still be chosen by hand and gives an empty list; it
        // is the arrival of a new report that drops such a filter.
        m->suzgecSec(MesemSuzgec::seviyeIcin(12));
        QVERIFY(m->ogrenciler().isEmpty());
        QTRY_COMPARE(gorunenMetinler(m, QStringLiteral("bos_metni")), QStringList{"Seçilen sınıflarda öğrenci yok."});
        QVERIFY(!m->findChild<QWidget *>(QStringLiteral("pdf_dugmesi"))->isEnabled());
    }

    void sekmeSatirlariKaydirdikcaYapilir()
    {
        int yapilan = 0;
        // A thousand rows of 40 pixels make 40,000, of which a view of 600 shows about 15. The
        // builder counts its calls in `yapilan`, declared before the list so that it outlives it.
        RaporSekmesi s({new QLabel(QStringLiteral("baş"))}, 1000, [&yapilan](int) {
            ++yapilan;
            auto *l = new QLabel(QStringLiteral("satır"));
            l->setFixedHeight(40);
            return l;
        });
        s.resize(400, 600);
        s.show();
        QTRY_VERIFY(yapilan > 0);
        QVERIFY(yapilan < 1000);
        const int once = yapilan;
        QScrollBar *k = s.verticalScrollBar();
        // Jumping to the end brings rows into view that were not built yet, so the builder has to
        // be called again.
        k->setValue(k->maximum());
        QTRY_VERIFY(yapilan > once);
        RaporSekmesi bos({new QLabel(QStringLiteral("baş"))}, 0, [&yapilan](int) {
            ++yapilan;
            return new QLabel;
        });
        // With no rows the heading stands alone and none is built, which the builder's position in
        // the view must not change.
        QCOMPARE(bos.yapilanSatir(), 0);
    }
};

// Puts the class among the program's tests. The .moc include after it is needed because a Q_OBJECT
// class defined in a .cpp file has its generated code compiled together with that file.
KAVROLA_TEST(TstRaporSekmeleri)
#include "tst_rapor_sekmeleri.moc"
