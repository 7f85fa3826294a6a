#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

// The old contents of the memory an update of the timetable overwrites, so
// that taking the update back is a copy of those bytes instead of the update
// run the other way. Most updates the search tries are taken back at once;
// copying back is several times cheaper than lifting and putting down the
// cards again.
//
// Words of 4 and of 8 bytes are kept in two lists that never hold the same
// bytes; each list is written back newest first, which leaves every word as
// it was before its first record.
//
// The log holds addresses: it is valid only while nothing it points into
// moves. A copy starts empty and not valid.
class DegisimGunlugu
{
public:
    DegisimGunlugu() = default;
    DegisimGunlugu(const DegisimGunlugu &) {}
    DegisimGunlugu &operator=(const DegisimGunlugu &)
    {
        m_dort.bosalt();
        m_sekiz.bosalt();
        m_gecerli = false;
        return *this;
    }

    // Starts a new update.
    void bosalt()
    {
        m_dort.bosalt();
        m_sekiz.bosalt();
        m_gecerli = true;
    }
    // The update can no longer be taken back from the log.
    void gecersizKil() { m_gecerli = false; }
    bool gecerli() const { return m_gecerli; }

    // Records an object of 4 or 8 bytes before a write.
    template <typename T>
    void kaydet(T &yer)
    {
        static_assert(std::is_trivially_copyable_v<T> && (sizeof(T) == 4 || sizeof(T) == 8));
        if constexpr (sizeof(T) == 4)
            m_dort.kaydet(&yer, 1);
        else
            m_sekiz.kaydet(&yer, 1);
    }
    // Records n words of 8 bytes from yer on.
    void kaydetSekizler(void *yer, std::size_t n) { m_sekiz.kaydet(yer, n); }

    // Writes everything recorded back and empties the log.
    void geriYaz()
    {
        m_sekiz.geriYaz();
        m_dort.geriYaz();
        m_gecerli = false;
    }

private:
    // Addresses and old contents are kept as unsigned long long: a type
    // none of the solver's counts, sizes and pointers has, so that recording
    // a word does not make the compiler read them again from memory.
    using Kelime = unsigned long long;

    template <std::size_t N>
    class Liste
    {
        struct Kayit
        {
            Kelime yer;
            Kelime eski;
        };

    public:
        Liste() = default;
        Liste(const Liste &) = delete;
        Liste &operator=(const Liste &) = delete;

        void bosalt() { m_son = m_kayitlar.data(); }
        // Records n words of N bytes from yer on.
        void kaydet(void *yer, std::size_t n)
        {
            if (std::size_t(m_sinir - m_son) < n) [[unlikely]]
                buyut(n);
            for (std::size_t i = 0; i < n; ++i) {
                Kelime eski = 0;
                std::memcpy(&eski, static_cast<char *>(yer) + N * i, N);
                m_son->yer = Kelime(reinterpret_cast<std::uintptr_t>(yer)) + N * i;
                m_son->eski = eski;
                ++m_son;
            }
        }
        void geriYaz()
        {
            for (Kayit *k = m_son; k != m_kayitlar.data();) {
                --k;
                std::memcpy(reinterpret_cast<void *>(std::uintptr_t(k->yer)), &k->eski, N);
            }
            m_son = m_kayitlar.data();
        }

    private:
        // Grows only when an update writes more than any before it, so the
        // move loop does not allocate once it has seen its largest update.
        void buyut(std::size_t n)
        {
            const std::size_t dolu = std::size_t(m_son - m_kayitlar.data());
            m_kayitlar.resize(std::max(m_kayitlar.size() * 2, dolu + n) + 64);
            m_son = m_kayitlar.data() + dolu;
            m_sinir = m_kayitlar.data() + m_kayitlar.size();
        }

        std::vector<Kayit> m_kayitlar;
        Kayit *m_son = nullptr;
        Kayit *m_sinir = nullptr;
    };

    Liste<4> m_dort;
    Liste<8> m_sekiz;
    bool m_gecerli = false;
};
