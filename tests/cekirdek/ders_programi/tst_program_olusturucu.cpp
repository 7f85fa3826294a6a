/*
 * Tests the generator that runs one solver thread for each candidate and gathers their JSON
 * reports. Some tests skip the threads and pass reports straight to ProgramOlusturucu::mesaj,
 * which makes the order and number of signals exact. Others start real workers, wait on the event
 * loop until the run closes, and then look at scores, placements and errors. A run closes once,
 * either when its last candidate ends or at durdur, and it ignores reports after that. The
 * placement text format and the filter that decides when a placement list travels are checked
 * alone.
 */
#include "cekirdek/ders_programi/program_olusturucu.h"

#include "test_kaydi.h"
#include "yardimci_gorev.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

namespace {

// A school that is feasible by construction: every section has six lessons of
// four periods (2 + 1 + 1) in a 5 × 8 week, and every teacher teaches three of
// the twenty-four lessons.
ProgramBelgesi cozulurOkul(int subeSay = 4)
{
    // Eight periods of 40 minutes with 10 minutes between them: the first runs from 550 to 590 and
    // the last from 900 to 940.
    Json saatler = Json::array();
    for (int s = 1; s <= 8; ++s)
        saatler.push_back({s, 500 + s * 50, 540 + s * 50});
    Json j{{"bicim", 1},
           {"gunler", {"Pzt", "Sal", "Çar", "Per", "Cum"}},
           {"zil", {{{"id", "okul"}, {"ad", "Okul"}, {"saatler", saatler}}}},
           {"dersler", {{{"id", "d1"}, {"ad", "Matematik"}, {"kisa", "MAT"}}}},
           {"binalar", Json::array()},
           {"derslikler", Json::array()},
           {"ogretmenler", Json::array()},
           {"subeler", Json::array()},
           {"gruplar", Json::array()},
           {"atamalar", Json::array()},
           {"yerlesimler", Json::array()}};
    const int ogretmenSay = subeSay * 2;
    for (int t = 1; t <= ogretmenSay; ++t)
        j["ogretmenler"].push_back({{"id", "t" + std::to_string(t)}, {"ad", "Öğretmen " + std::to_string(t)}, {"kisa", ""}});
    for (int s = 1; s <= subeSay; ++s) {
        const std::string sube = "s" + std::to_string(s);
        j["subeler"].push_back({{"id", sube}, {"ad", std::to_string(8 + s) + "-A"}, {"zil", "okul"}});
        j["gruplar"].push_back({{"id", "g" + std::to_string(s)}, {"sube", sube}, {"ad", "Bütün Sınıf"}, {"bolum", 0}});
        for (int d = 0; d < 6; ++d) {
            // Lessons are numbered across all sections and teachers are dealt out in turn. With
            // four sections, s = 2 and d = 3 give n = 9, so lesson a10 goes to teacher 9 % 8 + 1 =
            // t2. Two teachers for every six lessons makes three lessons each, whatever the
            // section count.
            const int n = (s - 1) * 6 + d;
            j["atamalar"].push_back({{"id", "a" + std::to_string(n + 1)},
                                     {"ders", "d1"},
                                     {"kartlar", {2, 1, 1}},
                                     {"ogretmenler", {"t" + std::to_string(n % ogretmenSay + 1)}},
                                     {"gruplar", {"g" + std::to_string(s)}},
                                     {"derslikler", Json::array()}});
        }
    }
    // Going through the reader means the school also obeys the document's own limits. Tests that
    // need a document beyond them change it afterwards.
    return ProgramBelgesi::fromJson(j);
}

Yerlesim yer(const char *atama, qint64 gun, qint64 saat, qint64 uzunluk, QStringList odalar, bool kilitli)
{
    return Yerlesim{QString::fromUtf8(atama), gun, saat, uzunluk, std::move(odalar), kilitli};
}

// Runs the event loop until the generator closes or the time is up.
bool kapanmasiniBekle(ProgramOlusturucu &p, std::chrono::milliseconds sinir)
{
    return QTest::qWaitFor([&] { return p.kapandi(); }, int(sinir.count()));
}

} // namespace

class ProgramOlusturucuTesti : public QObject
{
    Q_OBJECT

    static void mesaj(ProgramOlusturucu &p, size_t aday, const Json &rapor) { p.mesaj(aday, rapor); }

private Q_SLOTS:
    void yerlesimKodlamasi();
    void bozukYerlesimMetni();
    void ilerlemeSuzgeci_data();
    void ilerlemeSuzgeci();
    void adaylarVeTohumlar();
    void raporlarAlanAlanIslenir();
    void hepsiBasarisizOlunca();
    void durdurRapordanOnce();
    void kapandiktanSonraDurdur();
    void isciler();
    void belgeyiOkuyamayanIsciler();
    void cozucununReddi();
    void durdurmaHemenBiter();
    void baslarkenDurdur();
    void motorIscisiDogrudan();
};

void ProgramOlusturucuTesti::yerlesimKodlamasi()
{
    const QList<Yerlesim> yerler{yer("a1", 0, 1, 2, {QStringLiteral("r1"), QStringLiteral("Atölye 2")}, true),
                                 yer("a2", 4, 7, 1, {}, false)};
    // A locked placement gets a sixth element of 1, and an unlocked one stops after the room list.
    // An empty room list is still written, so the positions do not shift.
    const std::string metin = program_olusturucu::yerlesimleriKodla(yerler);
    QCOMPARE(QString::fromStdString(metin),
             QStringLiteral(R"([["a1",0,1,2,["r1","Atölye 2"],1],["a2",4,7,1,[]]])"));
    QCOMPARE(program_olusturucu::yerlesimleriCoz(metin), yerler);
    QVERIFY(program_olusturucu::yerlesimleriKodla({}) == "[]");

    // Any sixth element marks a locked placement, whatever it holds.
    const QList<Yerlesim> okunan = program_olusturucu::yerlesimleriCoz(R"([["a1",1,3,1,["r2"],0],["a2",1,4,1,["r2"]]])");
    QCOMPARE(okunan.size(), 2);
    QVERIFY(okunan[0].kilitli);
    QVERIFY(!okunan[1].kilitli);
    QCOMPARE(okunan[0].derslikler, QStringList{QStringLiteral("r2")});
}

void ProgramOlusturucuTesti::bozukYerlesimMetni()
{
    // The four texts fail at different points: broken JSON, too few elements, a number as the
    // assignment id and text as the day. Catching std::exception leaves open which type is thrown.
    for (const char *metin : {"[[", R"([["a1",0,1]])", R"([[1,0,1,1,[]]])", R"([["a1","0",1,1,[]]])"})
        QVERIFY_THROWS_EXCEPTION(std::exception, program_olusturucu::yerlesimleriCoz(metin));
}

void ProgramOlusturucuTesti::ilerlemeSuzgeci_data()
{
    // Each step: elapsed ms, hard, soft, whether the placements travel.
    QTest::addColumn<QList<QList<qint64>>>("adimlar");
    QTest::newRow("first report carries the list at once")
        << QList<QList<qint64>>{{1000, 3, 40, 1}, {2000, 3, 40, 0}, {9000, 3, 40, 0}};
    // The gap is counted from the last list sent, not from the last report. At 2999 only 1999 ms
    // have passed since 1000, so the list waits; at 3000 it travels and the count starts again,
    // which makes 5000 the next possible moment.
    QTest::newRow("a change travels only 2 s after the last list")
        << QList<QList<qint64>>{{1000, 3, 40, 1}, {2000, 2, 40, 0}, {2999, 1, 40, 0}, {3000, 1, 40, 1},
                                {5000, 1, 39, 1}};
    // At 4000 enough time has passed, but (3, 40) equals the score last sent. The (2, 30) in
    // between was held back, so the receiver already has the right list.
    QTest::newRow("a score back to the one last sent does not travel")
        << QList<QList<qint64>>{{1000, 3, 40, 1}, {2000, 2, 30, 0}, {4000, 3, 40, 0}};
    // The first report is not held to the 2 s gap and travels even at 0 ms. The second has the
    // same score and stays without a list.
    QTest::newRow("even a first report of (-1, 0) differs only by time")
        << QList<QList<qint64>>{{0, 0, 0, 1}, {1000, 0, 0, 0}};
}

void ProgramOlusturucuTesti::ilerlemeSuzgeci()
{
    QFETCH(QList<QList<qint64>>, adimlar);
    // One filter lives through all steps of a row, because each decision depends on what it sent
    // earlier.
    IlerlemeSuzgeci s;
    for (const QList<qint64> &a : adimlar)
        QCOMPARE(s.yerlerGerekli(a[0], a[1], a[2]), a[3] == 1);
}

void ProgramOlusturucuTesti::adaylarVeTohumlar()
{
    ProgramOlusturucu tek(cozulurOkul(), 1, 4242, 3s, false);
    QCOMPARE(tek.adaylar().size(), size_t(1));
    QCOMPARE(tek.adaylar()[0].tohum, 4242);
    const AdayDurumu &a = tek.adaylar()[0];
    // Before its first report a candidate has a hard score of -1, which cannot be mistaken for 0,
    // the score of a result without hard violations.
    QCOMPARE(a.zorunlu, -1);
    QCOMPARE(a.esnek, 0);
    QCOMPARE(a.sure, 0ms);
    QVERIFY(!a.yerler && !a.hata && !a.bitti);

    // Never more candidates than processors, and never more than 8.
    ProgramOlusturucu cok(cozulurOkul(), 100, 7, 3s, false);
    QCOMPARE(int(cok.adaylar().size()), program_olusturucu::enCokAday());
    QVERIFY(program_olusturucu::enCokAday() >= 1 && program_olusturucu::enCokAday() <= 8);
    // Each candidate's seed is the given one plus its index, so 7 gives 7, 8, 9 and so on.
    for (size_t i = 0; i < cok.adaylar().size(); ++i)
        QCOMPARE(cok.adaylar()[i].tohum, qint64(7 + i));
}

void ProgramOlusturucuTesti::raporlarAlanAlanIslenir()
{
    ProgramOlusturucu p(cozulurOkul(), 1, 1, 3s, false);
    QSignalSpy degisti(&p, &ProgramOlusturucu::degisti);
    // This is a reference into the run, so the checks below see each report as soon as it has been
    // handled.
    const AdayDurumu &a = p.adaylar()[0];

    // A report that is not a JSON object is dropped whole and does not even raise degisti.
    mesaj(p, 0, Json::array({1, 2}));
    mesaj(p, 0, Json("metin"));
    QCOMPARE(degisti.size(), 0);

    mesaj(p, 0, Json{{"ms", 1500}, {"zorunlu", 3}, {"esnek", 40}});
    QCOMPARE(degisti.size(), 1);
    QCOMPARE(a.sure, 1500ms);
    QCOMPARE(a.zorunlu, 3);
    QCOMPARE(a.esnek, 40);
    QVERIFY(!a.yerler);

    // Keys of the wrong type are skipped one by one.
    mesaj(p, 0, Json{{"ms", "2000"}, {"zorunlu", 2.5}, {"esnek", 35}, {"yerler", 5}, {"hata", 3}, {"bitti", "true"}});
    QCOMPARE(degisti.size(), 2);
    QCOMPARE(a.sure, 1500ms);
    QCOMPARE(a.zorunlu, 3);
    // The good "esnek" of the same report was still taken, although the keys around it were
    // refused. 2.5 does not count as an integer score.
    QCOMPARE(a.esnek, 35);
    QVERIFY(!a.yerler && !a.hata && !a.bitti);

    // A placement list that cannot be read is skipped, the rest is taken.
    mesaj(p, 0, Json{{"ms", 1700}, {"yerler", "[[bozuk"}});
    QCOMPARE(a.sure, 1700ms);
    QVERIFY(!a.yerler);

    mesaj(p, 0, Json{{"ms", 2100}, {"zorunlu", 0}, {"esnek", 30}, {"yerler", R"([["a1",0,1,2,[]]])"}});
    QVERIFY(a.yerler);
    QCOMPARE(a.yerler->size(), 1);
    QVERIFY(!p.kapandi());

    // An empty list is a valid placement list and replaces the earlier one; only a missing or
    // unreadable one leaves the old value. The end of the only candidate closes the run at once.
    mesaj(p, 0, Json{{"ms", 3000}, {"zorunlu", 0}, {"esnek", 12}, {"yerler", "[]"}, {"bitti", true}});
    QVERIFY(a.bitti);
    QCOMPARE(a.yerler->size(), 0);
    QCOMPARE(a.sure, 3000ms);
    QVERIFY(p.kapandi());
    // The report's event and the closing one.
    QCOMPARE(degisti.size(), 6);

    // A closed run takes no more reports.
    mesaj(p, 0, Json{{"ms", 4000}, {"zorunlu", 9}});
    QCOMPARE(a.zorunlu, 0);
    QCOMPARE(degisti.size(), 6);
}

void ProgramOlusturucuTesti::hepsiBasarisizOlunca()
{
    // The number of candidates is capped by the processors, so with one processor the second
    // candidate used below would not exist.
    if (program_olusturucu::enCokAday() < 2)
        QSKIP("one processor: a single candidate is covered elsewhere");
    ProgramOlusturucu p(cozulurOkul(), 2, 1, 3s, false);
    QSignalSpy degisti(&p, &ProgramOlusturucu::degisti);
    mesaj(p, 0, Json{{"ms", 800}, {"zorunlu", 1}});
    // This report has no "ms", so the earlier 800 ms must survive it.
    mesaj(p, 0, Json{{"hata", "Olmadı."}, {"bitti", true}});
    QVERIFY(!p.kapandi());
    // A failure report without "bitti" still counts as the end of its candidate.
    mesaj(p, 1, Json{{"hata", "Olmadı."}});
    QVERIFY(p.kapandi());
    QCOMPARE(p.adaylar()[0].sure, 800ms);
    QCOMPARE(p.adaylar()[0].hata, QStringLiteral("Olmadı."));
    QCOMPARE(p.adaylar()[1].zorunlu, -1);
    // Three reports and the closing event. The run ends normally even though no candidate has a
    // result.
    QCOMPARE(degisti.size(), 4);
    QVERIFY(bitir(p.tamamlandi()).bitti);
}

void ProgramOlusturucuTesti::durdurRapordanOnce()
{
    ProgramOlusturucu p(cozulurOkul(), program_olusturucu::enCokAday(), 1, 3s, false);
    QSignalSpy degisti(&p, &ProgramOlusturucu::degisti);
    QSignalSpy kapanis(&p, &ProgramOlusturucu::kapanisSinyali);
    p.durdur();
    QVERIFY(p.kapandi());
    // Stopping marks each candidate as ended, but invents no score or placements for those that
    // have not reported.
    for (const AdayDurumu &a : p.adaylar()) {
        QCOMPARE(a.zorunlu, -1);
        QVERIFY(!a.yerler);
        QVERIFY(a.bitti);
    }
    QCOMPARE(degisti.size(), 1);
    QCOMPARE(kapanis.size(), 1);
    // A second stop must raise neither signal again, since listeners may take the closing signal
    // as happening once.
    p.durdur();
    QCOMPARE(degisti.size(), 1);
    QCOMPARE(kapanis.size(), 1);
    QVERIFY(bitir(p.tamamlandi()).bitti);
    // Starting a closed run starts nothing.
    QVERIFY(bitir(p.baslat()).bitti);
    QCOMPARE(degisti.size(), 1);
}

void ProgramOlusturucuTesti::kapandiktanSonraDurdur()
{
    ProgramOlusturucu p(cozulurOkul(), 1, 1, 3s, false);
    QSignalSpy degisti(&p, &ProgramOlusturucu::degisti);
    mesaj(p, 0, Json{{"ms", 10}, {"zorunlu", 0}, {"esnek", 5}, {"yerler", "[]"}, {"bitti", true}});
    QVERIFY(p.kapandi());
    const int olaylar = int(degisti.size());
    // Stopping after the natural end changes nothing: the result stays and no event is added.
    p.durdur();
    QCOMPARE(int(degisti.size()), olaylar);
    QCOMPARE(p.adaylar()[0].esnek, 5);
}

void ProgramOlusturucuTesti::isciler()
{
    const int n = std::min(3, program_olusturucu::enCokAday());
    const ProgramBelgesi belge = cozulurOkul();
    ProgramOlusturucu p(belge, n, 77, 1900ms, false);
    QSignalSpy degisti(&p, &ProgramOlusturucu::degisti);
    QVERIFY(bitir(p.baslat()).bitti);
    // The start is complete once the workers run, so the end has to be awaited separately.
    QVERIFY(kapanmasiniBekle(p, 30s));
    QVERIFY(bitir(p.tamamlandi()).bitti);

    for (int i = 0; i < n; ++i) {
        const AdayDurumu &a = p.adaylar()[size_t(i)];
        QCOMPARE(a.tohum, 77 + i);
        QVERIFY2(!a.hata, qPrintable(a.hata.value_or(QString())));
        QVERIFY(a.bitti);
        QCOMPARE(a.zorunlu, 0);
        QVERIFY(a.esnek >= 0);
        // The limit travels in whole seconds: 1.9 s gives the solver 1 s.
        QVERIFY2(a.sure >= 900ms && a.sure < 1900ms, qPrintable(QString::number(a.sure.count())));
        QVERIFY(a.yerler);
        // Four sections with six lessons of three cards each give 72 placements, so no card was
        // left out.
        QCOMPARE(a.yerler->size(), 4 * 6 * 3);
        // The result reads back as a document.
        ProgramBelgesi sonuc = belge;
        sonuc.yerlesimler = *a.yerler;
        QCOMPARE(ProgramBelgesi::fromJson(sonuc.toJson()).yerlesimler, *a.yerler);
    }
    // One final report per candidate and the closing event, at least.
    QVERIFY(degisti.size() >= n + 1);
    const int olaylar = int(degisti.size());
    // Gives late reports a chance to arrive; none may raise a signal after the run has closed.
    QTest::qWait(100);
    QCOMPARE(int(degisti.size()), olaylar);
}

void ProgramOlusturucuTesti::belgeyiOkuyamayanIsciler()
{
    // Written from memory beyond the document's limits: every worker's
    // reader refuses it the same way.
    ProgramBelgesi belge = cozulurOkul(1);
    // Appends three names to the five weekdays, which makes eight days.
    belge.okul.gunler.append({QStringLiteral("Cmt"), QStringLiteral("Paz"), QStringLiteral("Sekiz")});
    const int n = std::min(2, program_olusturucu::enCokAday());
    ProgramOlusturucu p(belge, n, 1, 5s, false);
    QVERIFY(bitir(p.baslat()).bitti);
    QVERIFY(kapanmasiniBekle(p, 10s));
    for (const AdayDurumu &a : p.adaylar()) {
        QVERIFY(a.hata);
        QVERIFY(a.hata->contains(QStringLiteral("gunler")));
        // All workers read the same document text, so their messages must be equal word for word.
        QCOMPARE(*a.hata, *p.adaylar()[0].hata);
        QVERIFY(a.bitti);
        QCOMPARE(a.zorunlu, -1);
    }
}

void ProgramOlusturucuTesti::cozucununReddi()
{
    // Two bell sets: the solver refuses the school with its own message.
    ProgramBelgesi belge = cozulurOkul(1);
    QList<DersSaati> satirlar{{1, 600, 640}, {2, 650, 690}};
    // No section uses this second set. Its mere presence in a document that reads well is enough
    // for the refusal.
    belge.okul.zil.koy(QStringLiteral("ogle"), ZilTakimi(QStringLiteral("ogle"), QStringLiteral("Öğle"), satirlar));
    ProgramOlusturucu p(belge, 1, 1, 5s, false);
    QVERIFY(bitir(p.baslat()).bitti);
    QVERIFY(kapanmasiniBekle(p, 10s));
    const AdayDurumu &a = p.adaylar()[0];
    QVERIFY(a.hata);
    QVERIFY2(a.hata->contains(QStringLiteral("zil takımı")), qPrintable(*a.hata));
    // The solver refused before searching, so no elapsed time was ever reported.
    QCOMPARE(a.sure, 0ms);
}

void ProgramOlusturucuTesti::durdurmaHemenBiter()
{
    const int n = program_olusturucu::enCokAday();
    // Held by pointer so that the destructor can be run and timed below. With a limit of 60 s, a
    // worker that missed the stop would hold the destructor far beyond the one second allowed.
    auto p = std::make_unique<ProgramOlusturucu>(cozulurOkul(10), n, 5, 60s, false);
    QSignalSpy degisti(p.get(), &ProgramOlusturucu::degisti);
    QVERIFY(bitir(p->baslat()).bitti);
    // Let the workers get into the search and send their first report.
    QVERIFY(QTest::qWaitFor([&] { return !degisti.isEmpty(); }, 10000));
    const int olaylar = int(degisti.size());
    p->durdur();
    QVERIFY(p->kapandi());
    // The stop itself adds just one event, however many candidates it ends.
    QCOMPARE(int(degisti.size()), olaylar + 1);
    for (const AdayDurumu &a : p->adaylar())
        QVERIFY(a.bitti);
    // Reports sent before the stop but not yet handled are dropped.
    QTest::qWait(50);
    QCOMPARE(int(degisti.size()), olaylar + 1);

    // Going away waits for the threads, which must end at once.
    QElapsedTimer saat;
    saat.start();
    p.reset();
    QVERIFY2(saat.elapsed() < 1000, qPrintable(QString::number(saat.elapsed())));
}

void ProgramOlusturucuTesti::baslarkenDurdur()
{
    if (program_olusturucu::enCokAday() < 2)
        QSKIP("one processor: only one worker to start");
    ProgramOlusturucu p(cozulurOkul(), program_olusturucu::enCokAday(), 1, 60s, false);
    // The first worker starts before the start yields to the event loop.
    QCoro::Task<> baslatma = p.baslat();
    QCOMPARE(p.m_isciler.size(), size_t(1));
    // The stop lands while the start is suspended. When the start resumes it must add no more
    // workers.
    p.durdur();
    QVERIFY(bitir(std::move(baslatma)).bitti);
    QVERIFY(p.m_isciler.empty());
    // The one worker already started moves to m_bitenler and is not dropped, since its thread may
    // still be running.
    QCOMPARE(p.m_bitenler.size(), size_t(1));
}

void ProgramOlusturucuTesti::motorIscisiDogrudan()
{
    // Placing only the unplaced cards keeps every existing placement where it is.
    ProgramBelgesi belge = cozulurOkul(1);
    belge.yerlesimler = {yer("a1", 2, 3, 2, {}, false), yer("a2", 0, 1, 1, {}, false)};

    QObject alici;
    std::vector<Json> raporlar;
    // Reports are delivered through the event loop to the thread of alici, so the vector is filled
    // on the test's thread and needs no lock.
    auto kapi = std::make_shared<YanitKapisi>(&alici, [&](Json r) { raporlar.push_back(std::move(r)); });
    // The worker receives the document as text and reads its own copy, so it shares no document
    // object with the test.
    IsciBaslangici m{kapi, std::make_shared<const std::string>(belge.toJson().dump()), 3, 0, true,
                     std::make_shared<std::atomic<bool>>(false)};
    std::thread is(program_olusturucu::motorIscisi, m);
    is.join();
    // The thread has ended by now, but its report is still queued. Without running the event loop
    // the list would stay empty.
    QVERIFY(QTest::qWaitFor([&] { return !raporlar.empty(); }, 5000));
    QCOMPARE(raporlar.size(), size_t(1));
    const Json &son = raporlar.back();
    QCOMPARE(son.value("bitti", false), true);
    QVERIFY(!son.contains("hata"));
    const QList<Yerlesim> yerler = program_olusturucu::yerlesimleriCoz(son.at("yerler").get<std::string>());
    // Six lessons of three cards give 18. The two cards already placed count towards this and are
    // not placed a second time.
    QCOMPARE(yerler.size(), 6 * 3);
    QVERIFY(yerler.contains(belge.yerlesimler[0]));
    QVERIFY(yerler.contains(belge.yerlesimler[1]));

    // Nothing is delivered once the port is closed, even what was already sent.
    raporlar.clear();
    // The first report is queued before the port closes and the second is sent after it. The wait
    // runs the event loop, so the queued one would show up if closing did not hold it back.
    kapi->gonder(Json{{"ms", 1}});
    kapi->kapat();
    kapi->gonder(Json{{"ms", 2}});
    QTest::qWait(20);
    QVERIFY(raporlar.empty());
}

KAVROLA_TEST_GUISIZ(ProgramOlusturucuTesti)
#include "tst_program_olusturucu.moc"
