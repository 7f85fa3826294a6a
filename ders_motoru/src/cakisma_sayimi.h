#pragma once

#include <QHash>
#include <QtGlobal>

#include <functional>
#include <utility>
#include <vector>

// Clashes under one key (a teacher, a room or a section) counted by clock-time
// class instead of pair by pair: a pile of cards in one cell is one class, so
// its clashes are counted at once and only the first few pairs are listed.

// Cards on one day that start at the same period of the same bell set and run
// as long cover the same clock time: that is their class. Each class keeps
// its periods' clock intervals, every distinct interval once.
class ZamanSiniflari
{
public:
    // The class of a card on a day, its bell set given by any identity, with
    // its periods' [start, end) minutes in period order.
    int sinif(qint64 gun, const void *zil, qint64 saat, const std::vector<std::pair<qint64, qint64>> &satirlar);

    // To be called once every card is in, before the questions below.
    void hazirla();

    qint64 gun(int sinif) const { return m_siniflar[size_t(sinif)].gun; }
    // The interval ids of the class's periods, in period order.
    const std::vector<int> &araliklar(int sinif) const { return m_siniflar[size_t(sinif)].araliklar; }
    // Two classes of one day overlap when any of their periods do.
    bool ortusur(int a, int b) const;
    bool araliklarOrtusur(int a, int b) const;

private:
    struct Sinif
    {
        qint64 gun = 0;
        std::vector<int> araliklar;
    };
    struct Anahtar
    {
        qint64 gun;
        const void *zil;
        qint64 saat;
        qint64 uzunluk;
        bool operator==(const Anahtar &) const = default;
    };
    friend size_t qHash(const Anahtar &a, size_t tohum) noexcept
    {
        return qHashMulti(tohum, a.gun, a.zil, a.saat, a.uzunluk);
    }

    std::vector<Sinif> m_siniflar;
    QHash<Anahtar, int> m_sinifSirasi;
    std::vector<std::pair<qint64, qint64>> m_araliklar;
    QHash<std::pair<qint64, qint64>, int> m_aralikSirasi;
    // Per class, bit sets over the intervals: those it covers and those that
    // overlap one it covers.
    size_t m_kelime = 0;
    std::vector<quint64> m_kapsam;
    std::vector<quint64> m_erisim;
};

struct AnahtarCakismalari
{
    // Pairs of placements that clash under the key.
    qint64 sayi = 0;
    // The first of them as positions in the key's list, earlier first.
    std::vector<std::pair<qsizetype, qsizetype>> ilkler;
};

// The clashes among one key's placements. siniflar holds their classes in
// placement order, each placement once; profiller their clash profiles (empty
// when all share one), two of which clash when cakisir says so. The first
// ilkSayisi pairs come in the order in which a walk over every pair of the
// key's periods, earlier against later, first meets them.
AnahtarCakismalari cakismalar(const ZamanSiniflari &zaman, const std::vector<int> &siniflar,
                              const std::vector<int> &profiller, const std::function<bool(int, int)> &cakisir,
                              qint64 ilkSayisi);
