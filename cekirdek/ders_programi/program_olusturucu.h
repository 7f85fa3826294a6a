#pragma once

#include "ders_motoru/src/belge.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// A generation run: several candidate timetables solved at once, one worker
// thread per candidate. A worker gets the document as JSON text and rebuilds
// its own model from it, so workers share nothing mutable with the main side
// or with each other; they talk to the main side only through their reply port.

using IsciRaporu = nlohmann::ordered_json;

// One candidate's reply port. The worker sends from its own thread; reports
// are delivered on the thread of the receiving object, in the order sent.
// After kapat nothing more is delivered, reports in flight included.
class YanitKapisi : public std::enable_shared_from_this<YanitKapisi>
{
public:
    YanitKapisi(QObject *alici, std::function<void(IsciRaporu)> teslim);

    void gonder(IsciRaporu rapor);
    void kapat();
    bool kapali() const;

private:
    mutable std::mutex m_kilit;
    bool m_kapali = false;
    QObject *m_alici;
    std::function<void(IsciRaporu)> m_teslim;
};

// What a worker is started with: the reply port, the document as JSON text
// (encoded once per run and shared read-only), the seed, the time limit in
// whole seconds and whether only unplaced cards are placed. The stop flag is
// the worker's handle, not part of the message.
struct IsciBaslangici
{
    std::shared_ptr<YanitKapisi> kapi;
    std::shared_ptr<const std::string> belge;
    qint64 tohum = 0;
    qint64 saniye = 0;
    bool yalnizYerlesmemis = false;
    std::shared_ptr<const std::atomic<bool>> dur;
};

// Progress of one candidate, written only on the main side.
struct AdayDurumu
{
    qint64 tohum = 0;
    std::chrono::milliseconds sure{0};
    qint64 zorunlu = -1;
    qint64 esnek = 0;
    std::optional<QList<Yerlesim>> yerler;
    bool bitti = false;
    std::optional<QString> hata;
};

// Decides inside a worker when a progress report carries the placements: when
// the (hard, soft) pair changed since the last list that travelled and at
// least 2 s have passed since then. The first changed score goes out at once.
class IlerlemeSuzgeci
{
public:
    bool yerlerGerekli(qint64 ms, qint64 zorunlu, qint64 esnek);

private:
    qint64 m_zorunlu = -1;
    qint64 m_esnek = 0;
    qint64 m_ms = -10000;
};

class ProgramOlusturucu : public QObject
{
    Q_OBJECT

public:
    // Candidates are bounded by enCokAday(); seeds ilkTohum, ilkTohum + 1, ...
    ProgramOlusturucu(ProgramBelgesi belge, int adaySayisi, qint64 ilkTohum, std::chrono::microseconds sure,
                      bool yalnizYerlesmemis, QObject *ust = nullptr);
    // Stops the run and waits for the worker threads, which end within a
    // fraction of a second of the stop.
    ~ProgramOlusturucu() override;

    const ProgramBelgesi &belge() const { return m_belge; }
    std::chrono::microseconds sure() const { return m_sure; }
    bool yalnizYerlesmemis() const { return m_yalnizYerlesmemis; }
    const std::vector<AdayDurumu> &adaylar() const { return m_adaylar; }
    bool kapandi() const { return m_kapandi; }

    // Starts the workers one after the other; finishes when the last one has
    // started, not when it has finished.
    QCoro::Task<> baslat();
    // Completes once the run has closed (at once when it already has).
    QCoro::Task<> tamamlandi();
    // Ends the run at once; any number of calls, also after it closed by itself.
    void durdur();

Q_SIGNALS:
    // After every handled report, and once more when the run closes.
    void degisti();
    void kapanisSinyali();

private:
    friend class ProgramOlusturucuTesti;

    struct Isci
    {
        std::shared_ptr<std::atomic<bool>> dur;
        std::thread is;
    };

    void mesaj(size_t aday, const IsciRaporu &rapor);
    void kapat();

    ProgramBelgesi m_belge;
    std::chrono::microseconds m_sure;
    bool m_yalnizYerlesmemis;
    std::vector<AdayDurumu> m_adaylar;
    std::vector<Isci> m_isciler;
    std::vector<std::shared_ptr<YanitKapisi>> m_kapilar;
    // Closed workers' threads, joined when the generator goes away.
    std::vector<std::thread> m_bitenler;
    bool m_baslatildi = false;
    bool m_kapandi = false;
    bool m_sinyalKapali = false;
};

namespace program_olusturucu {

// How many candidates may run at once: the processor count, at most 8.
int enCokAday();

// The worker's entry: solves and sends one or more reports through the port.
// Never throws.
void motorIscisi(const IsciBaslangici &mesaj);

// Placements as one JSON text: [[atama, gun, saat, uzunluk, [derslikler], 1?], ...].
std::string yerlesimleriKodla(const QList<Yerlesim> &yerler);
// Trusts its input: a malformed text raises the JSON library's error.
QList<Yerlesim> yerlesimleriCoz(const std::string &metin);

} // namespace program_olusturucu
