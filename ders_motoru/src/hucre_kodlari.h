#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Short lists of codes, one per cell, kept in one block of memory: every
// cell has the same number of slots, its count in the first, and when one
// cell needs more, the block is laid out again with twice as many for all.
// The solver adds and removes codes millions of times; this keeps a cell's
// count and codes on one cache line and the move loop free of allocations
// once the lists have found their size.
class HucreKodlari
{
public:
    // A card's index × 4096 + a group's index: below 2^32 for the 600,000
    // cards a document can hold at most.
    using Kod = std::uint32_t;

    void boyutla(std::size_t hucreSay)
    {
        m_hucreSay = hucreSay;
        m_veri.assign(hucreSay * m_adim, 0);
    }

    std::span<const Kod> operator[](std::size_t h) const
    {
        const Kod *hucre = &m_veri[h * m_adim];
        return {hucre + 1, hucre[0]};
    }

    // Appends at the end of the cell's list; answers the codes before it.
    std::span<const Kod> ekle(std::size_t h, Kod kod)
    {
        if (m_veri[h * m_adim] == m_adim - 1)
            genislet();
        Kod *hucre = &m_veri[h * m_adim];
        const Kod n = hucre[0];
        hucre[n + 1] = kod;
        hucre[0] = n + 1;
        return {hucre + 1, n};
    }

    // Removes the first occurrence, keeping the order of the others;
    // answers the codes left.
    std::span<const Kod> sil(std::size_t h, Kod kod)
    {
        Kod *hucre = &m_veri[h * m_adim];
        Kod *son = hucre + 1 + hucre[0];
        for (Kod *k = hucre + 1; k != son; ++k) {
            if (*k != kod)
                continue;
            for (; k + 1 != son; ++k)
                *k = k[1];
            --hucre[0];
            break;
        }
        return {hucre + 1, hucre[0]};
    }

private:
    void genislet()
    {
        const std::size_t yeniAdim = m_adim * 2;
        std::vector<Kod> yeni(m_hucreSay * yeniAdim, 0);
        for (std::size_t h = 0; h < m_hucreSay; ++h)
            for (std::size_t i = 0; i <= m_veri[h * m_adim]; ++i)
                yeni[h * yeniAdim + i] = m_veri[h * m_adim + i];
        m_veri.swap(yeni);
        m_adim = yeniAdim;
    }

    // Slots a cell: its count and its codes.
    std::size_t m_adim = 4;
    std::size_t m_hucreSay = 0;
    std::vector<Kod> m_veri;
};
