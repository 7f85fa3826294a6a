/*
 * Collects cells in whatever order they arrive and turns them into rows only at the end, paying
 * for the work from a shared budget that throws when overdrawn. koy filters and stores a cell and
 * notes whether positions still ascend; satirlar sorts only when they did not, prices the layout,
 * then builds it in one pass. The budget is held by reference, so what the calling reader has
 * already spent counts here too.
 */
#include "cekirdek/tablolar/ham_satirlar.h"

#include <algorithm>

// Checks before subtracting, so a refused charge changes nothing; a charge equal to the remainder
// still passes.
void OkumaSiniri::harca(qsizetype bayt)
{
    if (bayt > m_kalan)
        throw XlsHatasi(QStringLiteral("Excel dosyası çok büyük."));
    m_kalan -= bayt;
}

void SeyrekTablo::koy(int satir, int sutun, const QString &metin)
{
    if (satir >= tutulanSatir && satir < azamiSatir && sutun >= 0 && sutun < m_sutunSiniri
        && !metin.trimmed().isEmpty()) {
        if (m_disarida.isEmpty()) {
            m_siniri.harca(azamiSatir - tutulanSatir);
            m_disarida.resize(azamiSatir - tutulanSatir);
        }
        bool &isaret = m_disarida[satir - tutulanSatir];
        m_disaridaKalan += isaret ? 0 : 1;
        isaret = true;
    }
    if (satir < 0 || satir >= tutulanSatir || sutun < 0 || sutun >= m_sutunSiniri)
        return;
    // Two ints plus the text: a 10-character cell costs 8 + 56 + 20 = 84 bytes.
    m_siniri.harca(qsizetype(2 * sizeof(int)) + OkumaSiniri::metin(metin.size()));
    if (!m_hucreler.isEmpty()) {
        const Hucre &son = m_hucreler.constLast();
        m_sirali = m_sirali && (son.satir < satir || (son.satir == satir && son.sutun < sutun));
    }
    m_hucreler.append({satir, sutun, metin});
    m_enGenis = std::max(m_enGenis, sutun + 1);
}

HamSatirlar SeyrekTablo::satirlar(bool tamGenislik)
{
    HamSatirlar sonuc;
    if (m_hucreler.isEmpty())
        return sonuc;
    if (!m_sirali) {
        // Stable, so that of two cells at one place the later one is last.
        m_siniri.harca(m_hucreler.size() * qsizetype(sizeof(Hucre)) / 2);
        std::stable_sort(m_hucreler.begin(), m_hucreler.end(), [](const Hucre &a, const Hucre &b) {
            return a.satir < b.satir || (a.satir == b.satir && a.sutun < b.sutun);
        });
        m_sirali = true;
    }

    // Rows and their places, charged before anything is laid out.
    const qsizetype satirSayisi = qsizetype(m_hucreler.constLast().satir) + 1;
    qsizetype doluSatir = 0;
    qsizetype yerler = 0;
    for (qsizetype i = 0; i < m_hucreler.size(); ++i) {
        // The last cell of a row gives its width: cells (0,0), (0,4) and (2,1) make two filled
        // rows with 5 + 2 = 7 places.
        if (i + 1 == m_hucreler.size() || m_hucreler[i + 1].satir != m_hucreler[i].satir) {
            ++doluSatir;
            yerler += m_hucreler[i].sutun + 1;
        }
    }
    const qsizetype satirBedeli =
        (satirSayisi - doluSatir) * OkumaSiniri::satir(false) + doluSatir * OkumaSiniri::satir(true);
    const qsizetype izgara = satirSayisi * m_enGenis;
    const bool tam = tamGenislik && izgara <= (m_siniri.kalan() - satirBedeli) / OkumaSiniri::yer;
    if (tam)
        yerler = izgara;
    m_siniri.harca(satirBedeli + yerler * OkumaSiniri::yer);

    sonuc.reserve(satirSayisi);
    qsizetype i = 0;
    for (int s = 0; s < satirSayisi; ++s) {
        QStringList satir;
        qsizetype son = i;
        while (son < m_hucreler.size() && m_hucreler[son].satir == s)
            ++son;
        const int boy = tam ? m_enGenis : (son > i ? m_hucreler[son - 1].sutun + 1 : 0);
        if (boy > 0) {
            satir.resize(boy);
            // Runs in sorted order, so of two cells at one place the later overwrites the earlier.
            for (; i < son; ++i)
                satir[m_hucreler[i].sutun] = m_hucreler[i].metin;
        }
        sonuc.append(std::move(satir));
    }
    return sonuc;
}
