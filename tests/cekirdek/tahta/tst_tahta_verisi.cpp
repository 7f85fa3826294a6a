/*
 * Tests the board data object TahtaVerisi against a fake server and an in-memory store, with the
 * clock held at one moment. A typical test builds a TahtaOrtami, loads through veriYap, clears the
 * server's request log, changes data behind the object's back if needed, runs an operation and
 * then compares state, stored text and the exact requests sent. Tasks are driven by two helpers:
 * sonucunuAl where a value is wanted, bitir where the outcome itself is checked, with hataTuru
 * picking out the error. The environment has to outlive the data object, which works on its
 * session. Several checks rest on a log cleared at the right moment, so the order of steps inside
 * a test matters.
 */
#include "cekirdek/tahta/tahta_verisi.h"
#include "test_kaydi.h"
#include "yardimci_gorev.h"
#include "yardimci_tahta.h"
#include "yardimci_tercih.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace std::chrono_literals;
using tahta::TahtaKaydi;

namespace {

// The key ends in the school's id; kopyaOkulBasina uses the same prefix with another id to stand
// for a different school.
const QString anahtar = QStringLiteral("tahta_sifre_okul-1");
// The moment every TahtaVerisi here takes as now. All stored dates are chosen around it:
// 2025-03-07 is today and 2025-03-08 is tomorrow.
const QDateTime bugunOgle(QDate(2025, 3, 7), QTime(12, 0));

// Waits short enough for a test; the hide wait is long unless a test needs it.
TahtaVerisi::Sureler sureler(std::chrono::milliseconds gizleme = 60s)
{
    // A 60 s poll cannot add list requests to a log that is compared exactly. The 0 ms wait after
    // a command lets the follow-up reload start as soon as the event loop runs, so tests can wait
    // for it briefly or show within 20 ms that it never came.
    TahtaVerisi::Sureler s;
    s.yoklama = 60s;
    s.gizleme = gizleme;
    s.komutSonrasi = 0ms;
    return s;
}

// Sets the server's day to the same date as the injected clock, so the entry the server calls
// today's is today's for the client too. The result works on the session owned by `o`, so `o` must
// be declared first and destroyed last.
std::unique_ptr<TahtaVerisi> veriYap(TahtaOrtami &o, std::chrono::milliseconds gizleme = 60s)
{
    o.sunucu->veri()["bugun"] = "2025-03-07";
    return std::make_unique<TahtaVerisi>(*o.oturum, sureler(gizleme), [] { return bugunOgle; });
}

// Returns a copy, so a test can keep the row as it was shown while the list or the server changes
// underneath. The list must already be loaded, because it is dereferenced unchecked; an unknown id
// aborts the whole run through qFatal.
TahtaKaydi kayit(TahtaVerisi &v, const QString &id)
{
    for (const TahtaKaydi &t : *v.tahtaListesi()) {
        if (t.id == id)
            return t;
    }
    qFatal("tahta yok");
}

// Answers every question about a changed board or announcement with
// `evet`, keeping its text.
void sorulariYanitla(TahtaVerisi &v, QStringList &sorular, bool evet)
{
    // `sorular` is captured by reference and must stay alive as long as a question can still be
    // asked; `evet` is copied. The second argument of the question is ignored.
    v.degisimSorusu = [&sorular, evet](QString metin, QString) -> QCoro::Task<bool> {
        sorular << metin;
        co_return evet;
    };
}

// The two entries carry different codes, so a test can tell from the code alone which entry was
// chosen: 111111 comes from "bugun" and 222222 from "yarin". There is no "eski" entry.
QString kopya(const char *bugun, const char *yarin)
{
    return QStringLiteral(R"({"bugun": {"tarih": "%1", "sifre": "111111"}, "yarin": {"tarih": "%2", "sifre": "222222"}})")
        .arg(QLatin1String(bugun), QLatin1String(yarin));
}

} // namespace

// Each test makes its own server, store and data object; only the temporary directory is shared. A
// slot whose name ends in _data supplies the rows for the slot of the same name, which then runs
// once per row.
class TstTahtaVerisi : public QObject
{
    Q_OBJECT
    QTemporaryDir dizin_;
private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so no case runs
    // without it.
    void init()
    {
        tercihleriYalit(dizin_.path());
    }

    // The three loads, and the whole code answer kept in the secure store
    // (never in the preference store).
    void yukler()
    {
        TahtaOrtami o;
        auto v = veriYap(o);
        QVERIFY(bitir(v->yukle()).bitti);
        QCOMPARE(v->tahtaListesi()->size(), 9);
        QCOMPARE(v->enYeniSurum(), std::optional<QString>(QStringLiteral("1.4.2")));
        QCOMPARE(v->duyuruListesi()->size(), 2);
        QCOMPARE(v->bugunSifresi()->tarih, QStringLiteral("2025-03-07"));
        QCOMPARE(v->yarinSifresi()->tarih, QStringLiteral("2025-03-08"));
        QCOMPARE(v->eskiSifre()->tahtalar, QStringList{QStringLiteral("Fizik Lab.")});
        QVERIFY(!v->internetsiz());

        // Reads the stored text back as JSON instead of comparing strings: today's code must equal
        // the one shown, and the "yarin" and "eski" entries must have been kept along with it.
        const Json kayitli = Json::parse(o.depo.kayitlar.value(anahtar).toStdString());
        QCOMPARE(QString::fromStdString(kayitli["bugun"]["sifre"].get<std::string>()), v->bugunSifresi()->sifre);
        QVERIFY(kayitli.contains("yarin") && kayitli.contains("eski"));
        // The preference file is searched as raw bytes for all three codes, so a leak is found
        // under whatever key it might have been written.
        const QByteArray tercihler = tercihDosyasi();
        for (const QString &gizli : {v->bugunSifresi()->sifre, v->yarinSifresi()->sifre, v->eskiSifre()->bugun})
            QVERIFY(!tercihler.contains(gizli.toUtf8()));
    }

    // The clock says 7 March. A copy made that day matches by its "bugun" entry and gives 111111.
    // One made on 6 March matches by its "yarin" entry, dated the 7th, and gives 222222. One made
    // on 5 March reaches only to the 6th, so no code is shown.
    void cevrimdisiKopya_data()
    {
        QTest::addColumn<QString>("saklanan");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("bugünkü") << kopya("2025-03-07", "2025-03-08") << "111111";
        QTest::newRow("dünkü, yarını bugün") << kopya("2025-03-06", "2025-03-07") << "222222";
        QTest::newRow("iki gün eski") << kopya("2025-03-05", "2025-03-06") << QString();
    }
    // With the service down the stored copy's entry for today is shown,
    // marked offline, without tomorrow's code; the old-code line stays.
    void cevrimdisiKopya()
    {
        QFETCH(QString, saklanan);
        QFETCH(QString, beklenen);
        TahtaOrtami o;
        auto v = veriYap(o);
        // The online load comes first so that tomorrow's code and the old-code line are both
        // present. Only then do the later checks show that going offline clears the one and keeps
        // the other.
        QVERIFY(bitir(v->sifreYukle()).bitti);
        QVERIFY(v->yarinSifresi() && v->eskiSifre());
        // Must come after the online load, which writes its own answer under this key and would
        // replace the row's copy.
        o.depo.kayitlar[anahtar] = saklanan;
        o.baglantiyiKes();
        QVERIFY(bitir(v->sifreYukle()).bitti);
        QVERIFY(v->internetsiz());
        // No code is compared as an empty string, which is what the third row expects. Even that
        // row is marked offline, since a readable copy was found but had nothing for today.
        QCOMPARE(v->bugunSifresi() ? v->bugunSifresi()->sifre : QString(), beklenen);
        QVERIFY(!v->yarinSifresi());
        QVERIFY(v->eskiSifre());
        // Falling back to the copy only reads it; an offline load must not rewrite or trim what is
        // stored.
        QCOMPARE(o.depo.kayitlar.value(anahtar), saklanan);

        // The next load that succeeds has to take the offline mark away again.
        o.baglantiyiKes(false);
        QVERIFY(bitir(v->sifreYukle()).bitti);
        QVERIFY(!v->internetsiz());
    }

    // Two ways for a copy to be unusable: text that does not parse, and valid JSON whose code is a
    // number instead of a string. The second row is dated today, so it is the type and not the
    // date that rules it out.
    void okunamayanKopyaKartiDegistirmez_data()
    {
        QTest::addColumn<QString>("saklanan");
        QTest::newRow("JSON değil") << "{bozuk";
        QTest::newRow("yanlış türde") << R"({"bugun": {"tarih": "2025-03-07", "sifre": 111111}})";
    }
    void okunamayanKopyaKartiDegistirmez()
    {
        QFETCH(QString, saklanan);
        TahtaOrtami o;
        auto v = veriYap(o);
        o.depo.kayitlar[anahtar] = saklanan;
        o.baglantiyiKes();
        // Attached after the setup and before the load, so it counts only what this load signals.
        QSignalSpy degisti(v.get(), &TahtaVerisi::degisti);
        QVERIFY(bitir(v->sifreYukle()).bitti);
        QCOMPARE(degisti.count(), 0);
        QVERIFY(!v->bugunSifresi());
        // Differs from having no copy at all, which does set the offline mark, as kopyaYokken
        // shows. An unreadable copy counts as a failure and changes nothing.
        QVERIFY(!v->internetsiz());
    }

    // Nothing was ever kept: the card tells that there is no internet rather
    // than loading forever; a code already shown stays.
    void kopyaYokken()
    {
        TahtaOrtami o;
        auto v = veriYap(o);
        o.baglantiyiKes();
        QVERIFY(bitir(v->sifreYukle()).bitti);
        QVERIFY(v->internetsiz());
        QVERIFY(!v->bugunSifresi());

        // A second object on the same environment, so it shares the store and the server with the
        // first. It loads online to get a code on show before the connection is cut.
        auto gosterilen = veriYap(o);
        o.baglantiyiKes(false);
        QVERIFY(bitir(gosterilen->sifreYukle()).bitti);
        // The load just above wrote a copy. Left in place, it would be read in the offline load
        // and this would no longer be the case without a copy.
        o.depo.kayitlar.remove(anahtar);
        o.baglantiyiKes();
        QVERIFY(bitir(gosterilen->sifreYukle()).bitti);
        // With a code already on show and nothing stored, the failed load does not even set the
        // offline mark.
        QVERIFY(!gosterilen->internetsiz());
        QVERIFY(gosterilen->bugunSifresi());
    }

    // An answer of the wrong shape is kept as it came, then treated as a
    // failure: the card stays as it was.
    void yanlisBicimliCevapSaklanir()
    {
        TahtaOrtami o;
        auto v = veriYap(o);
        // Answers today's date with a numeric code, so the body is valid JSON but has the wrong
        // type in one field.
        o.sunucu->oncele("GET", "/v1/tahta/sifre", [](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::json(Json{{"bugun", {{"tarih", "2025-03-07"}, {"sifre", 123456}}}});
        });
        QSignalSpy degisti(v.get(), &TahtaVerisi::degisti);
        QVERIFY(bitir(v->sifreYukle()).bitti);
        QCOMPARE(degisti.count(), 0);
        QVERIFY(!v->bugunSifresi());
        // The text is compared literally: no spaces, and "tarih" before "sifre" as the handler
        // wrote them. It also shows that the copy is written before the shape is checked.
        QCOMPARE(o.depo.kayitlar.value(anahtar), QStringLiteral(R"({"bugun":{"tarih":"2025-03-07","sifre":123456}})"));
    }

    // A server error leaves the card and the copy alone.
    void sunucuHatasiHicbirSeyDegistirmez()
    {
        TahtaOrtami o;
        auto v = veriYap(o);
        // This copy is good for today, yet the card must stay empty. A 500 is an answer from a
        // server that was reached, and the copy is used only when the connection fails.
        o.depo.kayitlar[anahtar] = kopya("2025-03-07", "2025-03-08");
        o.sunucu->oncele("GET", "/v1/tahta/sifre", [](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::hata(500, QStringLiteral("hata"), QStringLiteral("Bir sorun oluştu."));
        });
        QVERIFY(bitir(v->sifreYukle()).bitti);
        QVERIFY(!v->bugunSifresi());
        QVERIFY(!v->internetsiz());
        QCOMPARE(o.depo.kayitlar.value(anahtar), kopya("2025-03-07", "2025-03-08"));
    }

    // The screen closes before the answer arrives: the copy is still written.
    void kapaninaKopyaYineYazilir()
    {
        TahtaOrtami o;
        auto v = veriYap(o);
        // The load is started and its object destroyed while the answer is outstanding. The task
        // must then run to its end without touching the object, and still write the copy using
        // what it holds itself. Finding "yarin" in the store shows that more than today's entry
        // was written.
        auto yukleme = v->sifreYukle();
        v.reset();
        QVERIFY(bitir(std::move(yukleme)).bitti);
        QVERIFY(o.depo.kayitlar.value(anahtar).contains(QLatin1String("\"yarin\"")));
    }

    // One copy per school: another school's copy is neither read nor written.
    void kopyaOkulBasina()
    {
        TahtaOrtami o;
        auto v = veriYap(o);
        const QString baskasi = QStringLiteral("tahta_sifre_okul-2");
        o.depo.kayitlar[baskasi] = kopya("2025-03-07", "2025-03-08");
        QVERIFY(bitir(v->sifreYukle()).bitti);
        QCOMPARE(o.depo.kayitlar.value(baskasi), kopya("2025-03-07", "2025-03-08"));
        const QString cevrimici = v->bugunSifresi()->sifre;
        // Leaves the other school's copy as the only one in the store. Had the load read it,
        // today's entry would have matched and set the offline mark; instead the code from the
        // online load stays.
        o.depo.kayitlar.remove(anahtar);
        o.baglantiyiKes();
        QVERIFY(bitir(v->sifreYukle()).bitti);
        QVERIFY(!v->internetsiz());
        QCOMPARE(v->bugunSifresi()->sifre, cevrimici);
    }

    // Each reveal gets its own full wait; hiding by hand stops it.
    void gosterGizle()
    {
        // sifreyiGoster works as a toggle: the first call shows the code and starts the timer, the
        // second hides the code and stops it, the third shows it again.
        TahtaOrtami o;
        auto v = veriYap(o, 60s);
        v->sifreyiGoster();
        QVERIFY(v->sifreGorunur());
        QVERIFY(v->gizlemeZamanlayicisi().isActive());
        v->sifreyiGoster();
        QVERIFY(!v->sifreGorunur());
        QVERIFY(!v->gizlemeZamanlayicisi().isActive());
        v->sifreyiGoster();
        // Of 60000 ms more than 59000 must be left, so the third call started a new wait. The
        // second of slack allows for a slow machine.
        QVERIFY(v->gizlemeZamanlayicisi().remainingTime() > 59000);

        // The long wait cannot run out within a test, so a second object with 30 ms shows the code
        // being hidden by the timer itself.
        auto kisa = veriYap(o, 30ms);
        kisa->sifreyiGoster();
        QTRY_VERIFY(!kisa->sifreGorunur());
    }

    // The flag passed to tahtalariYukle makes a load silent: with true a failure leaves
    // listeHatasi empty, with false it sets the message. Leaving the argument out reports errors
    // too, as the malformed answer below shows.
    void listeHatasi()
    {
        TahtaOrtami o;
        auto v = veriYap(o);
        o.baglantiyiKes();
        QVERIFY(bitir(v->tahtalariYukle(true)).bitti);
        QVERIFY(!v->listeHatasi());
        QVERIFY(bitir(v->tahtalariYukle(false)).bitti);
        QCOMPARE(v->listeHatasi(),
                 std::optional<QString>(QStringLiteral("Sunucuya ulaşılamadı. İnternet bağlantınızı kontrol edip tekrar deneyin.")));
        QVERIFY(!v->tahtaListesi());

        o.baglantiyiKes(false);
        QVERIFY(bitir(v->tahtalariYukle()).bitti);
        QVERIFY(!v->listeHatasi());
        // "tahtalar" is a string here instead of an array. The load reports a general error but
        // keeps the nine boards it had, so a bad reload does not empty the screen.
        o.sunucu->oncele("GET", "/v1/tahtalar", [](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::json(Json{{"tahtalar", "yok"}});
        });
        QVERIFY(bitir(v->tahtalariYukle()).bitti);
        QCOMPARE(v->listeHatasi(), std::optional<QString>(QStringLiteral("Beklenmeyen bir hata oluştu.")));
        QCOMPARE(v->tahtaListesi()->size(), 9);
    }

    // The busy mark lives while the command is in flight; the list is
    // reloaded silently afterwards.
    void komut()
    {
        TahtaOrtami o;
        auto v = veriYap(o);
        QVERIFY(bitir(v->tahtalariYukle()).bitti);
        o.sunucu->kayitlariTemizle();
        // The task is kept unfinished on purpose: the busy mark must be there as soon as the call
        // returns, before any answer has been handled.
        auto gorev = v->komut(kayit(*v, QStringLiteral("t-9a")), QStringLiteral("ac"));
        QVERIFY(v->mesgulTahtalar().contains(QStringLiteral("t-9a")));
        const auto bildirim = sonucunuAl(std::move(gorev));
        QCOMPARE(bildirim, std::optional(tahta::Bildirim{QStringLiteral("9-A: Kilit açma komutu gönderildi."), false}));
        QVERIFY(v->mesgulTahtalar().isEmpty());
        QVERIFY(o.govdeler("/v1/tahtalar/t-9a/komut").front() == Json({{"komut", "ac"}}));
        // The reload runs after the command's own task has ended, so it has to be waited for.
        // Until it arrives, the last request in the log is the POST.
        QTRY_COMPARE(o.istekler().last(), QStringLiteral("GET /v1/tahtalar"));
        QTRY_VERIFY(!kayit(*v, QStringLiteral("t-9a")).kilitli);
    }

    // A command to this board does not throw: it returns a notice with `hata` set. The list is
    // reloaded afterwards just as after a successful command.
    void komutBagliOlmayanTahta()
    {
        TahtaOrtami o;
        auto v = veriYap(o);
        QVERIFY(bitir(v->tahtalariYukle()).bitti);
        o.sunucu->kayitlariTemizle();
        const auto bildirim = sonucunuAl(v->komut(kayit(*v, QStringLiteral("t-10b")), QStringLiteral("kilitle")));
        QVERIFY(bildirim->hata);
        QTRY_COMPARE(o.istekler().last(), QStringLiteral("GET /v1/tahtalar"));
    }

    // "kaldir" takes the row away before the reload.
    void kaldirSatiriHemenSiler()
    {
        TahtaOrtami o;
        o.sunucu->veri()["bugun"] = "2025-03-07";
        TahtaVerisi::Sureler s = sureler();
        // Puts the reload far outside the test's run time. The drop from nine rows to eight can
        // then only come from the local removal, and the log holds just the check of the list and
        // the command.
        s.komutSonrasi = 60s;
        TahtaVerisi yavas(*o.oturum, s, [] { return bugunOgle; });
        QVERIFY(bitir(yavas.tahtalariYukle()).bitti);
        o.sunucu->kayitlariTemizle();
        QVERIFY(sonucunuAl(yavas.komut(kayit(yavas, QStringLiteral("t-10a")), QStringLiteral("kaldir"))));
        QCOMPARE(yavas.tahtaListesi()->size(), 8);
        QCOMPARE(o.istekler(), (QStringList{"GET /v1/tahtalar", "POST /v1/tahtalar/t-10a/komut"}));
    }

    void basarisizKomutIsaretBirakmaz()
    {
        TahtaOrtami o;
        auto v = veriYap(o);
        QVERIFY(bitir(v->tahtalariYukle()).bitti);
        o.sunucu->oncele("POST", "/v1/tahtalar/:id/komut", [](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::hata(404, QStringLiteral("bulunamadi"), QStringLiteral("Tahta bulunamadı."));
        });
        o.sunucu->kayitlariTemizle();
        // The server's message reaches the caller as an ApiHatasi, and the busy mark has to be
        // taken off on this error path as well.
        const auto sonuc = bitir(v->komut(kayit(*v, QStringLiteral("t-9a")), QStringLiteral("ac")));
        QCOMPARE(hataTuru<ApiHatasi>(sonuc)->mesaj(), QStringLiteral("Tahta bulunamadı."));
        QVERIFY(v->mesgulTahtalar().isEmpty());
        // After a success the reload would follow a 0 ms wait, so 20 ms is enough to show that a
        // failed command starts none.
        QTest::qWait(20);
        QCOMPARE(o.istekler(), (QStringList{"GET /v1/tahtalar", "POST /v1/tahtalar/t-9a/komut"}));
    }

    // A write on a board goes by the board its row showed: one a colleague
    // renamed, or took away and paired another under the same id, is asked
    // about by its new name; one gone is said and nothing is sent.
    void baskasininDegistirdigiTahta_data()
    {
        // Three operations times three cases give nine rows. An empty `soru` means nothing may be
        // asked; an empty `bildirim` means the write must be sent; `gitti` is the expected `hata`
        // flag of the notice. Refusing gives a notice without the error flag, while a board that
        // is gone gives one with it. In that last case `evet` is true, yet no question may come
        // up.
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("degisim");
        QTest::addColumn<bool>("evet");
        QTest::addColumn<QString>("soru");
        QTest::addColumn<QString>("bildirim");
        QTest::addColumn<bool>("gitti");
        const QString yeniAdi = QStringLiteral("“9-A” tahtası siz bakarken başka bir yerden değişti: bu kayıt artık "
                                               "“Kimya Lab.” tahtası.");
        const QString silindi = QStringLiteral("“9-A” tahtası başka bir yerden okuldan çıkarılmış.");
        for (const QString &islem : {QStringLiteral("komut"), QStringLiteral("ad"), QStringLiteral("cikar")}) {
            const QString yapilmadi = islem == QLatin1String("komut") ? QStringLiteral("“9-A” tahtası: komut gönderilmedi.")
                : islem == QLatin1String("ad")                      ? QStringLiteral("“9-A” tahtası: adı değiştirilmedi.")
                                                                     : QStringLiteral("“9-A” tahtası: okuldan çıkarılmadı.");
            QTest::addRow("%s, aynı kimlikte başkası, vazgeç", qPrintable(islem))
                << islem << "baskasi" << false << yeniAdi << yapilmadi << false;
            QTest::addRow("%s, aynı kimlikte başkası, yine de", qPrintable(islem))
                << islem << "baskasi" << true << yeniAdi << QString() << false;
            QTest::addRow("%s, çıkarılmış", qPrintable(islem)) << islem << "sil" << true << QString() << silindi << true;
        }
    }
    void baskasininDegistirdigiTahta()
    {
        QFETCH(QString, islem);
        QFETCH(QString, degisim);
        QFETCH(bool, evet);
        QFETCH(QString, soru);
        QFETCH(QString, bildirim);
        QFETCH(bool, gitti);
        TahtaOrtami o;
        auto v = veriYap(o);
        QVERIFY(bitir(v->tahtalariYukle()).bitti);
        QStringList sorular;
        sorulariYanitla(*v, sorular, evet);
        // The row as the user saw it, copied before the server's list is changed. The operations
        // receive this old record and compare it with a fresh list.
        const TahtaKaydi gorulen = kayit(*v, QStringLiteral("t-9a"));
        // A reference into the server's own data, so the edits below show in its next answer
        // without the client hearing of them.
        SahteSunucu::Json &liste = o.tahta()["tahtalar"];
        for (auto it = liste.begin(); it != liste.end(); ++it) {
            if ((*it)["id"] == "t-9a") {
                // erase invalidates the iterator, so the loop has to stop right here.
                liste.erase(it);
                break;
            }
        }
        if (degisim == QLatin1String("baskasi"))
            liste.push_back(SahteSunucu::Json{{"id", "t-9a"}, {"ad", "Kimya Lab."}, {"cevrimici", true}, {"kilitli", true},
                                              {"mac", "3C:52:82:1A:77:07"}});
        o.sunucu->kayitlariTemizle();
        std::optional<tahta::Bildirim> sonuc;
        if (islem == QLatin1String("komut"))
            sonuc = sonucunuAl(v->komut(gorulen, QStringLiteral("ac")));
        else if (islem == QLatin1String("ad"))
            sonuc = sonucunuAl(v->adDegistir(gorulen, QStringLiteral("9-A Fen")));
        else
            sonuc = sonucunuAl(v->cikar(gorulen, false));
        QCOMPARE(sorular, soru.isEmpty() ? QStringList() : QStringList{soru});
        const QStringList istekler = o.istekler();
        // Any request other than a GET counts as a write. The check of the list is a GET, so it
        // may appear in all nine rows.
        const bool yazildi = std::any_of(istekler.cbegin(), istekler.cend(), [](const QString &i) {
            return !i.startsWith(QLatin1String("GET "));
        });
        QCOMPARE(yazildi, bildirim.isEmpty());
        // Only a sent command returns a notice on success, and it names the board as the row
        // showed it, 9-A, even though the id now belongs to “Kimya Lab.”. The other two operations
        // return nothing when they succeed.
        if (islem == QLatin1String("komut") && yazildi)
            QCOMPARE(sonuc->metin, QStringLiteral("9-A: Kilit açma komutu gönderildi."));
        else
            QCOMPARE(sonuc.has_value() ? sonuc->metin : QString(), bildirim);
        if (sonuc && !bildirim.isEmpty())
            QCOMPARE(sonuc->hata, gitti);
        QTRY_VERIFY(v->mesgulTahtalar().isEmpty());
    }

    // Ids that hold path and query characters reach their own board; ids
    // that would name another resource send nothing.
    void kimlikYolParcasi()
    {
        TahtaOrtami o;
        auto v = veriYap(o);
        QVERIFY(bitir(v->tahtalariYukle()).bitti);
        // The slash, question mark and hash would split the URL if put in as they are. The
        // server's own record of the command shows that the id arrived whole.
        QVERIFY(sonucunuAl(v->komut(kayit(*v, QStringLiteral("lab/kimya?2#b")), QStringLiteral("kilitle"))));
        QCOMPARE(QString::fromStdString(o.tahta()["komutlar"].back()["tahta"].get<std::string>()),
                 QStringLiteral("lab/kimya?2#b"));
        // Waits for the reload that follows the command before the log is cleared; arriving later,
        // it would break the check for an empty log at the end.
        QTRY_COMPARE(o.istekler().last(), QStringLiteral("GET /v1/tahtalar"));

        o.sunucu->kayitlariTemizle();
        // As path segments these would not name a board: an empty one leaves the segment out, and
        // URL resolution drops "." and lets ".." climb a level, turning /v1/tahtalar/../komut into
        // /v1/komut. Each is refused with GecersizKimlik before even the list is checked.
        for (const QString &id : {QString(), QStringLiteral("."), QStringLiteral("..")}) {
            TahtaKaydi t;
            t.id = id;
            QVERIFY(hataTuru<tahta::GecersizKimlik>(bitir(v->komut(t, QStringLiteral("ac")))));
            QVERIFY(hataTuru<tahta::GecersizKimlik>(bitir(v->cikar(t, false))));
            QVERIFY(hataTuru<tahta::GecersizKimlik>(bitir(v->bakimSifresi(t))));
            QVERIFY(hataTuru<tahta::GecersizKimlik>(bitir(v->duyuruSil(id))));
        }
        QVERIFY(v->mesgulTahtalar().isEmpty());
        QTest::qWait(20);
        QVERIFY(o.istekler().isEmpty());
    }

    void hepsineKomut()
    {
        TahtaOrtami o;
        auto v = veriYap(o);
        QVERIFY(bitir(v->tahtalariYukle()).bitti);
        o.sunucu->kayitlariTemizle();
        QCOMPARE(sonucunuAl(v->hepsineKomut(QStringLiteral("kilitle"))),
                 QStringLiteral("9 tahtaya gönderildi; 5 tahta şu anda bağlı."));
        QVERIFY(o.govdeler("/v1/yonetim/tahtalar/komut").front() == Json({{"komut", "kilitle"}}));
        // Unlike a command to a single board, this one is not followed by a reload. The short wait
        // would let one show up in the log.
        QTest::qWait(20);
        QCOMPARE(o.istekler(), (QStringList{"GET /v1/tahtalar", "POST /v1/yonetim/tahtalar/komut"}));
    }

    // A command to all boards asks, by name, about the boards a colleague
    // added, took away or renamed since the list showed them.
    void hepsineKomutDegisenTahtalar_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::newRow("vazgeç") << false;
        QTest::newRow("yine de") << true;
    }
    void hepsineKomutDegisenTahtalar()
    {
        QFETCH(bool, evet);
        TahtaOrtami o;
        auto v = veriYap(o);
        QVERIFY(bitir(v->tahtalariYukle()).bitti);
        QStringList sorular;
        sorulariYanitla(*v, sorular, evet);
        SahteSunucu::Json &liste = o.tahta()["tahtalar"];
        // Boards are matched by id. Giving 9-A a new id makes it appear both as added and as taken
        // away, while 9-B keeps its id and is reported as renamed. One added and one removed leave
        // the total at 9.
        for (SahteSunucu::Json &t : liste) {
            if (t["id"] == "t-9a")
                t["id"] = "t-9a-yeni";
            if (t["id"] == "t-9b")
                t["ad"] = "9-B Fen";
        }
        o.sunucu->kayitlariTemizle();
        const QString sonuc = sonucunuAl(v->hepsineKomut(QStringLiteral("kilitle")));
        QCOMPARE(sorular, QStringList{QStringLiteral("Okulun tahtaları siz bakarken başka bir yerden değişti: eklenen: "
                                                     "9-A; çıkarılan: 9-A; adı değişen: 9-B → 9-B Fen. Komut şimdi 9 "
                                                     "tahtaya gider.")});
        QCOMPARE(o.istekler().contains(QStringLiteral("POST /v1/yonetim/tahtalar/komut")), evet);
        QCOMPARE(sonuc, evet ? QStringLiteral("9 tahtaya gönderildi; 5 tahta şu anda bağlı.")
                             : QStringLiteral("Komut gönderilmedi."));
    }

    void anahtariYenile_data()
    {
        QTest::addColumn<bool>("calindi");
        QTest::newRow("çalınmadı") << false;
        QTest::newRow("çalındı") << true;
    }
    void anahtariYenile()
    {
        QFETCH(bool, calindi);
        TahtaOrtami o;
        auto v = veriYap(o);
        QVERIFY(bitir(v->sifreYukle()).bitti);
        // Copied before the key is renewed, to be compared with the code that the reload brings
        // afterwards.
        const QString eski = v->bugunSifresi()->sifre;
        QVERIFY(sonucunuAl(v->anahtariYenile(calindi)));
        QVERIFY(o.govdeler("/v1/yonetim/tahta/anahtar-yenile").front() == Json({{"calindi", calindi}}));
        QTRY_VERIFY(v->bugunSifresi()->sifre != eski);
        // The old-code line is there before the renewal. It must be gone when the key was reported
        // stolen and present otherwise.
        QCOMPARE(v->eskiSifre().has_value(), !calindi);
    }

    void adDegistir()
    {
        TahtaOrtami o;
        auto v = veriYap(o);
        QVERIFY(bitir(v->tahtalariYukle()).bitti);
        o.sunucu->kayitlariTemizle();
        // The name is unchanged, so the call ends at once, without even checking the list.
        QCOMPARE(sonucunuAl(v->adDegistir(kayit(*v, QStringLiteral("t-9a")), QStringLiteral("9-A"))), std::nullopt);
        QVERIFY(o.istekler().isEmpty());

        QCOMPARE(sonucunuAl(v->adDegistir(kayit(*v, QStringLiteral("t-9a")), QStringLiteral("9-A Fen"))), std::nullopt);
        // Compared without waiting, because the reload belongs to the rename's own task: check,
        // PATCH and reload are all done when it returns.
        QCOMPARE(o.istekler(), (QStringList{"GET /v1/tahtalar", "PATCH /v1/yonetim/tahtalar/t-9a", "GET /v1/tahtalar"}));
        QCOMPARE(kayit(*v, QStringLiteral("t-9a")).ad, QStringLiteral("9-A Fen"));

        o.sunucu->kayitlariTemizle();
        // The client does not stop an empty name: it is sent, and the server's refusal comes back
        // as the error. The log then holds two requests, the check and the PATCH, with no reload
        // after a failure.
        const auto bos = bitir(v->adDegistir(kayit(*v, QStringLiteral("t-9a")), QString()));
        QVERIFY(o.govdeler("/v1/yonetim/tahtalar/t-9a").front() == Json({{"ad", ""}}));
        QCOMPARE(hataTuru<ApiHatasi>(bos)->mesaj(), QStringLiteral("Tahtanın adı boş olamaz."));
        QCOMPARE(o.istekler().size(), 2);
    }

    void bakimSifresi()
    {
        TahtaOrtami o;
        auto v = veriYap(o);
        QVERIFY(bitir(v->tahtalariYukle()).bitti);
        const auto s = sonucunuAl(v->bakimSifresi(kayit(*v, QStringLiteral("t-9a"))));
        QCOMPARE(s.sifre.size(), 6);
        // The expected hour comes from the machine's real clock, not from bugunOgle.
        QCOMPARE(s.saat, QTime::currentTime().hour());

        // The hour part has a single digit. Such an answer is refused with TurHatasi instead of
        // being read as hour 2, and its code must turn up in neither the preference file nor the
        // store.
        o.sunucu->oncele("GET", "/v1/yonetim/tahtalar/:id/bakim-sifresi", [](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::json(Json{{"sifre", "123456"}, {"saat", "2025-03-07T2"}});
        });
        QVERIFY(hataTuru<TurHatasi>(bitir(v->bakimSifresi(kayit(*v, QStringLiteral("t-9a"))))));
        QVERIFY(!tercihDosyasi().contains("123456"));
        for (const QString &deger : o.depo.kayitlar)
            QVERIFY(!deger.contains(QLatin1String("123456")));
    }

    // Both rows expect the same path: whether the board was stolen does not show in the address,
    // only in the server's record of the removal.
    void cikar_data()
    {
        QTest::addColumn<bool>("calindi");
        QTest::addColumn<QString>("yol");
        QTest::newRow("kayıp değil") << false << "/v1/yonetim/tahtalar/t-9b";
        QTest::newRow("çalındı") << true << "/v1/yonetim/tahtalar/t-9b";
    }
    // The removal is followed by a new code load and a board-list load.
    void cikar()
    {
        QFETCH(bool, calindi);
        QFETCH(QString, yol);
        TahtaOrtami o;
        auto v = veriYap(o);
        QVERIFY(bitir(v->tahtalariYukle()).bitti);
        o.sunucu->kayitlariTemizle();
        QCOMPARE(sonucunuAl(v->cikar(kayit(*v, QStringLiteral("t-9b")), calindi)), std::nullopt);
        // Four requests in all: the check, the DELETE, then the code load and the list load. The
        // first two are compared in order, while the last two may arrive either way round.
        QTRY_COMPARE(o.istekler().size(), 4);
        QCOMPARE(o.istekler().mid(0, 2), (QStringList{QStringLiteral("GET /v1/tahtalar"), QStringLiteral("DELETE ") + yol}));
        QVERIFY(o.istekler().contains(QStringLiteral("GET /v1/tahta/sifre")));
        QVERIFY(o.istekler().contains(QStringLiteral("GET /v1/tahtalar")));
        QVERIFY(o.tahta()["cikarilanlar"].back() == Json({{"tahta", "t-9b"}, {"calindi", calindi}}));
        QCOMPARE(v->tahtaListesi()->size(), 8);
    }

    void duyurular()
    {
        TahtaOrtami o;
        auto v = veriYap(o);
        QVERIFY(bitir(v->duyurulariYukle()).bitti);
        QVERIFY(v->duyuruListesi()->at(0).gecerli);
        QVERIFY(!v->duyuruListesi()->at(1).gecerli);

        // Adds through the session directly, so the list held by `v` still has two entries while
        // the answer already has three.
        const auto eklenen = sonucunuAl(tahta_istekleri::duyuruEkle(*o.oturum, QStringLiteral("Veli toplantısı"),
                                                                    std::nullopt));
        QCOMPARE(eklenen.size(), 3);
        QVERIFY(o.govdeler("/v1/yonetim/tahta/duyurular").front()
                == Json({{"metin", "Veli toplantısı"}, {"bitis", nullptr}}));
        sonucunuAl(tahta_istekleri::duyuruEkle(*o.oturum, QStringLiteral("Gezi"), QDate(2025, 3, 20)));
        QVERIFY(o.govdeler("/v1/yonetim/tahta/duyurular").back() == Json({{"metin", "Gezi"}, {"bitis", "2025-03-20"}}));

        QVERIFY(bitir(v->duyuruSil(QStringLiteral("1"))).bitti);
        // Two announcements to begin with, two added and one deleted leave three. The DELETE is
        // the last request, so the list is brought up to date without another GET.
        QCOMPARE(v->duyuruListesi()->size(), 3);
        QCOMPARE(o.istekler().last(), QStringLiteral("DELETE /v1/yonetim/tahta/duyurular/1"));
        // Gone meanwhile: nothing is sent, the list is read again.
        o.sunucu->kayitlariTemizle();
        QVERIFY(bitir(v->duyuruSil(QStringLiteral("1"))).bitti);
        QCOMPARE(o.istekler(), (QStringList{"GET /v1/tahta/duyurular", "GET /v1/tahta/duyurular"}));
        QCOMPARE(v->duyuruListesi()->size(), 3);
    }

    // An announcement a colleague deleted, with another added under its id,
    // is asked about by its text before it is deleted.
    void duyuruYerineBaskasi_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::newRow("vazgeç") << false;
        QTest::newRow("yine de") << true;
    }
    void duyuruYerineBaskasi()
    {
        QFETCH(bool, evet);
        TahtaOrtami o;
        auto v = veriYap(o);
        QVERIFY(bitir(v->duyurulariYukle()).bitti);
        QStringList sorular;
        sorulariYanitla(*v, sorular, evet);
        const QString id = v->duyuruListesi()->at(0).id;
        // Changing the text under the same id looks to the client just like a deletion followed by
        // a new entry with that id.
        for (SahteSunucu::Json &d : o.tahta()["duyurular"]) {
            if (d["id"] == id.toStdString())
                d["metin"] = "Okul yarın kapalı";
        }
        o.sunucu->kayitlariTemizle();
        QVERIFY(bitir(v->duyuruSil(id)).bitti);
        QCOMPARE(sorular, QStringList{QStringLiteral("Duyuru siz bakarken başka bir yerden değişti: bu kayıt artık "
                                                     "“Okul yarın kapalı”. Silerseniz bu kayıt silinir.")});
        QCOMPARE(o.istekler().contains(QStringLiteral("DELETE /v1/yonetim/tahta/duyurular/") + id), evet);
        // Consent removes one of the two announcements; refusal leaves both in the list.
        QCOMPARE(v->duyuruListesi()->size(), evet ? 1 : 2);
    }

    // Uses the request function alone, without a TahtaVerisi. It returns the new board's JSON; an
    // empty code is refused by the server, whose message arrives as an ApiHatasi.
    void tahtaEkle()
    {
        TahtaOrtami o;
        const Json yeni = sonucunuAl(tahta_istekleri::tahtaEkle(*o.oturum, QStringLiteral("K7M2Q9XA"),
                                                                QStringLiteral("Müzik Sınıfı")));
        QCOMPARE(QString::fromStdString(yeni["ad"].get<std::string>()), QStringLiteral("Müzik Sınıfı"));
        QVERIFY(o.govdeler("/v1/yonetim/tahtalar").front() == Json({{"kod", "K7M2Q9XA"}, {"ad", "Müzik Sınıfı"}}));
        QCOMPARE(hataTuru<ApiHatasi>(bitir(tahta_istekleri::tahtaEkle(*o.oturum, QString(), QString())))->mesaj(),
                 QStringLiteral("Tahtadaki kodu yazın."));
        // "tahta" is a plain string here where the board's object belongs, so the answer is
        // rejected with TurHatasi although the request itself succeeded.
        o.sunucu->oncele("POST", "/v1/yonetim/tahtalar", [](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::json(Json{{"tahta", "t-1"}});
        });
        QVERIFY(hataTuru<TurHatasi>(bitir(tahta_istekleri::tahtaEkle(*o.oturum, QStringLiteral("X"), QStringLiteral("Y")))));
    }

    void yoklamaSurer()
    {
        TahtaOrtami o;
        TahtaVerisi::Sureler s = sureler();
        // Short enough for several polls within the test. Three list requests show that polling
        // goes on repeating after it has started.
        s.yoklama = 20ms;
        TahtaVerisi v(*o.oturum, s, [] { return bugunOgle; });
        v.baslat();
        QVERIFY(v.yoklamaZamanlayicisi().isActive());
        QTRY_VERIFY(o.istekler().count(QStringLiteral("GET /v1/tahtalar")) >= 3);
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output is included below, after the full
// definition; without it the meta-object code would be missing when linking.
KAVROLA_TEST_GUISIZ(TstTahtaVerisi)
#include "tst_tahta_verisi.moc"
