#pragma once

#include <QHash>

#include <utility>
#include <vector>

// A map that keeps insertion order. Storing under a key that is present
// replaces the value in its place; removing shifts the later entries up.
// Iteration yields (key, value) pairs in order.
template<typename K, typename V>
class SiraliHarita
{
public:
    using Kayit = std::pair<K, V>;
    using const_iterator = typename std::vector<Kayit>::const_iterator;

    SiraliHarita() = default;
    SiraliHarita(std::initializer_list<Kayit> kayitlar)
    {
        for (const Kayit &k : kayitlar)
            koy(k.first, k.second);
    }

    qsizetype size() const { return qsizetype(m_kayitlar.size()); }
    bool empty() const { return m_kayitlar.empty(); }
    bool contains(const K &anahtar) const { return m_sira.contains(anahtar); }

    const_iterator begin() const { return m_kayitlar.cbegin(); }
    const_iterator end() const { return m_kayitlar.cend(); }

    // The value under the key, or nullptr.
    const V *bul(const K &anahtar) const
    {
        const auto it = m_sira.constFind(anahtar);
        return it == m_sira.cend() ? nullptr : &m_kayitlar[size_t(*it)].second;
    }
    V *bul(const K &anahtar)
    {
        const auto it = m_sira.constFind(anahtar);
        return it == m_sira.cend() ? nullptr : &m_kayitlar[size_t(*it)].second;
    }

    // Position of the key in the order, or -1.
    qsizetype sira(const K &anahtar) const { return m_sira.value(anahtar, -1); }

    const Kayit &kayit(qsizetype i) const { return m_kayitlar[size_t(i)]; }
    const K &anahtar(qsizetype i) const { return m_kayitlar[size_t(i)].first; }
    const V &deger(qsizetype i) const { return m_kayitlar[size_t(i)].second; }

    // The first value, or nullptr when the map is empty.
    const V *ilk() const { return m_kayitlar.empty() ? nullptr : &m_kayitlar.front().second; }

    QList<K> anahtarlar() const
    {
        QList<K> sonuc;
        sonuc.reserve(size());
        for (const Kayit &k : m_kayitlar)
            sonuc.append(k.first);
        return sonuc;
    }

    // Both are copied before anything changes, so the key may live inside
    // the value or inside this map.
    void koy(const K &anahtar, const V &deger)
    {
        Kayit kayit{anahtar, deger};
        const auto it = m_sira.constFind(kayit.first);
        if (it != m_sira.cend()) {
            m_kayitlar[size_t(*it)].second = std::move(kayit.second);
            return;
        }
        m_sira.insert(kayit.first, size());
        m_kayitlar.push_back(std::move(kayit));
    }

    bool sil(const K &anahtar)
    {
        const auto it = m_sira.constFind(anahtar);
        if (it == m_sira.cend())
            return false;
        const qsizetype konum = *it;
        m_sira.erase(it);
        m_kayitlar.erase(m_kayitlar.begin() + konum);
        for (qsizetype i = konum; i < size(); ++i)
            m_sira[m_kayitlar[size_t(i)].first] = i;
        return true;
    }

    void clear()
    {
        m_kayitlar.clear();
        m_sira.clear();
    }

    bool operator==(const SiraliHarita &diger) const { return m_kayitlar == diger.m_kayitlar; }

private:
    std::vector<Kayit> m_kayitlar;
    QHash<K, qsizetype> m_sira;
};
