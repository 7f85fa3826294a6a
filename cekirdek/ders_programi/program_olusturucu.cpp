/*
 * Runs one solver thread per candidate and gathers their reports on the main side. baslat encodes
 * the document and starts the threads; each worker solves its own copy and posts JSON reports
 * through its port, and mesaj folds them into that candidate's state and announces the change. The
 * run closes through kapat when every candidate has finished or failed, on durdur, or on
 * destruction. Closing only raises the stop flags and shuts the ports; the threads are joined in
 * the destructor.
 */
#include "cekirdek/ders_programi/program_olusturucu.h"

#include "ders_motoru/src/hatalar.h"
#include "ders_motoru/src/motor.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>
#include <QMetaObject>
#include <QPointer>
#include <QThread>

#include <algorithm>

using Json = nlohmann::ordered_json;

YanitKapisi::YanitKapisi(QObject *alici, std::function<void(IsciRaporu)> teslim)
    : m_alici(alici), m_teslim(std::move(teslim))
{
}

void YanitKapisi::gonder(IsciRaporu rapor)
{
    // Posting under the lock: once kapat has returned, no new delivery can be
    // queued, and one queued before is dropped at delivery time.
    std::lock_guard kilit(m_kilit);
    if (m_kapali)
        return;
    // The queued call shares ownership of the port, so a report in flight still finds it alive
    // after the run has let go of it. The callback runs without the lock held, because handling a
    // last report leads to kapat on this same port, which would otherwise deadlock on the mutex.
    QMetaObject::invokeMethod(
        m_alici,
        [kapi = shared_from_this(), r = std::move(rapor)]() mutable {
            if (!kapi->kapali())
                kapi->m_teslim(std::move(r));
        },
        Qt::QueuedConnection);
}

void YanitKapisi::kapat()
{
    std::lock_guard kilit(m_kilit);
    m_kapali = true;
}

bool YanitKapisi::kapali() const
{
    std::lock_guard kilit(m_kilit);
    return m_kapali;
}

bool IlerlemeSuzgeci::yerlerGerekli(qint64 ms, qint64 zorunlu, qint64 esnek)
{
    // Because m_ms starts at -10000, a first score at 0 ms already has a gap of 10000 and passes.
    // After that a new score at 1500 ms is held back and one at 2000 ms passes.
    if ((zorunlu == m_zorunlu && esnek == m_esnek) || ms - m_ms < 2000)
        return false;
    m_zorunlu = zorunlu;
    m_esnek = esnek;
    m_ms = ms;
    return true;
}

namespace program_olusturucu {

int enCokAday()
{
    return std::clamp(QThread::idealThreadCount(), 1, 8);
}

std::string yerlesimleriKodla(const QList<Yerlesim> &yerler)
{
    Json dizi = Json::array();
    for (const Yerlesim &y : yerler) {
        Json odalar = Json::array();
        for (const QString &d : y.derslikler)
            odalar.push_back(d.toStdString());
        Json giris = Json::array({y.atama.toStdString(), y.gun, y.saat, y.uzunluk, std::move(odalar)});
        // Only a locked placement gets a sixth element, and yerlesimleriCoz tells the two apart by
        // size alone: ["a1",2,3,2,["r1"],1] is locked, the same without the final 1 is not.
        if (y.kilitli)
            giris.push_back(1);
        dizi.push_back(std::move(giris));
    }
    return dizi.dump();
}

QList<Yerlesim> yerlesimleriCoz(const std::string &metin)
{
    const Json dizi = Json::parse(metin);
    QList<Yerlesim> sonuc;
    sonuc.reserve(qsizetype(dizi.size()));
    for (const Json &giris : dizi) {
        Yerlesim y;
        y.atama = QString::fromStdString(giris.at(0).get<std::string>());
        y.gun = giris.at(1).get<qint64>();
        y.saat = giris.at(2).get<qint64>();
        y.uzunluk = giris.at(3).get<qint64>();
        for (const Json &d : giris.at(4))
            y.derslikler.append(QString::fromStdString(d.get<std::string>()));
        y.kilitli = giris.size() > 5;
        sonuc.append(std::move(y));
    }
    return sonuc;
}

// Runs on the worker thread. The result and each error path end with a report whose "bitti" is
// true; without it the run would keep waiting for this candidate and not close by itself.
void motorIscisi(const IsciBaslangici &mesaj)
{
    YanitKapisi &kapi = *mesaj.kapi;
    try {
        const ProgramBelgesi belge = ProgramBelgesi::fromJson(Json::parse(*mesaj.belge));
        const QList<Yerlesim> sabitler = mesaj.yalnizYerlesmemis ? belge.yerlesimler : belge.kilitliler();

        MotorAyarlari ayarlar;
        ayarlar.sure = std::chrono::seconds(mesaj.saniye);
        ayarlar.tohum = mesaj.tohum;
        ayarlar.zorunluAgirlik = 100;
        ayarlar.bosSaatCezasi = 2;
        ayarlar.gunCezasi = 12;
        ayarlar.subeBosCezasi = 10;
        ayarlar.ayniGunCezasi = 15;
        ayarlar.gunSiniriCezasi = 20;
        ayarlar.baslangicSicakligi = 150.0;
        ayarlar.bitisSicakligi = 0.3;

        IlerlemeSuzgeci suzgec;
        auto ilerleme = [&](const MotorIlerleme &i) {
            const qint64 ms = i.gecen.count() / 1000;
            Json rapor{{"ms", ms}, {"zorunlu", i.zorunlu}, {"esnek", i.esnek}};
            // The placements are fetched and encoded only when the filter asks for them; the other
            // reports carry just the time and the scores.
            if (suzgec.yerlerGerekli(ms, i.zorunlu, i.esnek) && i.yerler)
                rapor["yerler"] = yerlesimleriKodla(i.yerler());
            kapi.gonder(std::move(rapor));
        };

        MotorDenetimi denetim;
        // The raw pointer stays valid because the start message, held by the thread for as long as
        // it runs, shares ownership of the flag even after kapat has cleared the worker list.
        denetim.dur = mesaj.dur.get();
        const MotorSonucu sonuc = motor::programOlustur(belge.okul, ayarlar, ilerleme, sabitler, denetim);
        // The final report carries the placements without asking the filter, so the finished list
        // arrives even when the last progress reports left it out.
        kapi.gonder(Json{{"ms", qint64(sonuc.sure.count() / 1000)},
                         {"zorunlu", sonuc.zorunlu},
                         {"esnek", sonuc.esnek},
                         {"yerler", yerlesimleriKodla(sonuc.yerlesimler)},
                         {"bitti", true}});
    } catch (const MotorHatasi &h) {
        // The solver's refusals and the document reader's both carry a
        // message meant for the user.
        kapi.gonder(Json{{"hata", h.mesaj().toStdString()}, {"bitti", true}});
    } catch (const std::exception &h) {
        kapi.gonder(Json{{"hata", std::string(h.what())}, {"bitti", true}});
    } catch (...) {
        kapi.gonder(Json{{"hata", std::string("Bilinmeyen hata")}, {"bitti", true}});
    }
}

} // namespace program_olusturucu

ProgramOlusturucu::ProgramOlusturucu(ProgramBelgesi belge, int adaySayisi, qint64 ilkTohum,
                                     std::chrono::microseconds sure, bool yalnizYerlesmemis, QObject *ust)
    : QObject(ust), m_belge(std::move(belge)), m_sure(sure), m_yalnizYerlesmemis(yalnizYerlesmemis)
{
    const int say = std::clamp(adaySayisi, 0, program_olusturucu::enCokAday());
    for (int i = 0; i < say; ++i) {
        AdayDurumu aday;
        aday.tohum = ilkTohum + i;
        m_adaylar.push_back(std::move(aday));
    }
}

ProgramOlusturucu::~ProgramOlusturucu()
{
    // Set before kapat so that degisti is not emitted from an object being destroyed;
    // kapanisSinyali still goes out if the run was open. kapat must precede the joins, as its stop
    // flags are what end the workers early.
    m_sinyalKapali = true;
    kapat();
    for (std::thread &t : m_bitenler)
        t.join();
}

QCoro::Task<> ProgramOlusturucu::baslat()
{
    if (m_baslatildi || m_kapandi)
        co_return;
    m_baslatildi = true;
    // Without workers no report would ever arrive to close the run, so it is closed here.
    if (m_adaylar.empty()) {
        kapat();
        co_return;
    }
    // The generator can be destroyed while this coroutine sleeps below; the guarded pointer is
    // checked after each wake-up, before any member is touched.
    QPointer<ProgramOlusturucu> bu(this);
    const auto belge = std::make_shared<const std::string>(m_belge.toJson().dump());
    // Cut to whole seconds: 2500000 microseconds become 2.
    const qint64 saniye = m_sure.count() / 1000000;
    for (size_t i = 0; i < m_adaylar.size(); ++i) {
        // A stop handled during the previous pause has closed the run; another worker would be
        // solving for nobody.
        if (m_kapandi)
            co_return;
        auto kapi = std::make_shared<YanitKapisi>(this, [this, i](IsciRaporu r) { mesaj(i, r); });
        m_kapilar.push_back(kapi);
        auto dur = std::make_shared<std::atomic<bool>>(false);
        IsciBaslangici baslangic{kapi, belge, m_adaylar[i].tohum, saniye, m_yalnizYerlesmemis, dur};
        m_isciler.push_back(Isci{dur, std::thread(program_olusturucu::motorIscisi, std::move(baslangic))});
        // One worker at a time, with the event loop free in between so that a
        // stop or early reports are handled while the rest start.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        if (!bu)
            co_return;
    }
}

QCoro::Task<> ProgramOlusturucu::tamamlandi()
{
    // The closing signal is emitted once, so waiting for it after the run has closed would never
    // end.
    if (m_kapandi)
        co_return;
    co_await qCoro(this, &ProgramOlusturucu::kapanisSinyali);
}

void ProgramOlusturucu::durdur()
{
    if (m_kapandi)
        return;
    for (AdayDurumu &a : m_adaylar)
        a.bitti = true;
    kapat();
}

void ProgramOlusturucu::mesaj(size_t aday, const IsciRaporu &rapor)
{
    // Each field is taken on its own: one that is absent or of the wrong type leaves the earlier
    // value standing. The stored placements can therefore be older than the scores beside them.
    if (m_kapandi || aday >= m_adaylar.size() || !rapor.is_object())
        return;
    AdayDurumu &a = m_adaylar[aday];
    if (const auto ms = rapor.find("ms"); ms != rapor.end() && ms->is_number_integer())
        a.sure = std::chrono::milliseconds(ms->get<qint64>());
    if (const auto z = rapor.find("zorunlu"); z != rapor.end() && z->is_number_integer())
        a.zorunlu = z->get<qint64>();
    if (const auto e = rapor.find("esnek"); e != rapor.end() && e->is_number_integer())
        a.esnek = e->get<qint64>();
    if (const auto y = rapor.find("yerler"); y != rapor.end() && y->is_string()) {
        // A list that cannot be read is skipped like any field of the wrong
        // shape: an error must not escape into the event loop.
        try {
            a.yerler = program_olusturucu::yerlesimleriCoz(y->get<std::string>());
        } catch (const std::exception &) {
        }
    }
    if (const auto h = rapor.find("hata"); h != rapor.end() && h->is_string())
        a.hata = QString::fromStdString(h->get<std::string>());
    if (const auto b = rapor.find("bitti"); b != rapor.end() && *b == true)
        a.bitti = true;
    if (!m_sinyalKapali)
        Q_EMIT degisti();
    // An error counts as an end even without "bitti". A slot of degisti may already have stopped
    // the run; a repeated kapat finds empty lists and emits nothing more.
    if (std::all_of(m_adaylar.begin(), m_adaylar.end(), [](const AdayDurumu &d) { return d.bitti || d.hata; }))
        kapat();
}

void ProgramOlusturucu::kapat()
{
    // The solver checks the stop flag at every clock check, so a worker ends
    // within a fraction of a second without being waited for here.
    for (Isci &i : m_isciler) {
        i.dur->store(true);
        m_bitenler.push_back(std::move(i.is));
    }
    m_isciler.clear();
    for (const auto &k : m_kapilar)
        k->kapat();
    m_kapilar.clear();
    if (!m_kapandi) {
        // Set before the signal, so that its receivers already see the run as closed.
        m_kapandi = true;
        Q_EMIT kapanisSinyali();
    }
    if (!m_sinyalKapali) {
        m_sinyalKapali = true;
        Q_EMIT degisti();
    }
}
