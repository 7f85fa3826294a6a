#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Short lists of codes, one per cell, kept in one block of memory: every
// cell has the same number of slots, and when one cell needs more, the block
// is laid out again with twice as many for all. The solver adds and removes
// codes millions of times; this keeps each cell's codes beside each other
// and the move loop free of allocations once the lists have found their size.
class HucreKodlari
{
public:
    // A card's index × 4096 + a group's index: below 2^32 for the 600,000
    // cards a document can hold at most.
    using Kod = std::uint32_t;

    void boyutla(std::size_t hucreSay)
    {
        m_sayi.assign(hucreSay, 0);
        m_kodlar.assign(hucreSay * std::size_t(m_yer), 0);
    }

    std::span<const Kod> operator[](std::size_t h) const { return {&m_kodlar[h * std::size_t(m_yer)], m_sayi[h]}; }
    bool bos(std::size_t h) const { return m_sayi[h] == 0; }

    // Appends at the end of the cell's list.
    void ekle(std::size_t h, Kod kod)
    {
        if (m_sayi[h] == m_yer)
            genislet();
        m_kodlar[h * std::size_t(m_yer) + m_sayi[h]++] = kod;
    }

    // Removes the first occurrence, keeping the order of the others.
    void sil(std::size_t h, Kod kod)
    {
        Kod *ilk = &m_kodlar[h * std::size_t(m_yer)];
        Kod *son = ilk + m_sayi[h];
        for (Kod *k = ilk; k != son; ++k) {
            if (*k != kod)
                continue;
            for (; k + 1 != son; ++k)
                *k = k[1];
            --m_sayi[h];
            return;
        }
    }

private:
    void genislet()
    {
        const std::uint32_t yeniYer = m_yer * 2;
        std::vector<Kod> yeni(m_sayi.size() * std::size_t(yeniYer), 0);
        for (std::size_t h = 0; h < m_sayi.size(); ++h)
            for (std::uint32_t i = 0; i < m_sayi[h]; ++i)
                yeni[h * yeniYer + i] = m_kodlar[h * m_yer + i];
        m_kodlar.swap(yeni);
        m_yer = yeniYer;
    }

    std::uint32_t m_yer = 4;
    std::vector<std::uint32_t> m_sayi;
    std::vector<Kod> m_kodlar;
};
