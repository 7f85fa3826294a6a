/*
 * Keeps cells in a sorted map of sorted rows and lays them out as lists at the end. koy caps what
 * is stored and satirlar caps what is laid out, checking the size before it reserves memory.
 */
#include "cekirdek/ham_satirlar.h"

void SeyrekTablo::koy(int satir, int sutun, const QString &metin)
{
    if (satir < 0 || satir >= azamiSatir || sutun < 0 || sutun >= m_sutunSiniri)
        return;
    // The row is created only after the range check and gets its cell at once, so no stored row is
    // empty and rbegin below is valid.
    auto &sira = m_hucreler[satir];
    auto [yer, yeni] = sira.insert_or_assign(sutun, metin);
    Q_UNUSED(yer);
    if (!yeni)
        return;
    if (++m_sayi > azamiHucre)
        throw XlsHatasi(QStringLiteral("Excel dosyası çok büyük."));
    m_enGenis = std::max(m_enGenis, sutun + 1);
}

HamSatirlar SeyrekTablo::satirlar(bool tamGenislik) const
{
    HamSatirlar sonuc;
    if (m_hucreler.empty())
        return sonuc;
    const qsizetype satirSayisi = qsizetype(m_hucreler.rbegin()->first) + 1;
    // 1,000,000 rows by 5 columns would be 5,000,000 cells, past the cap, so such a sheet falls
    // back to rows of their own length.
    const bool tam = tamGenislik && satirSayisi * m_enGenis <= azamiCikti;
    if (!tam) {
        qsizetype toplam = 0;
        for (const auto &[no, sira] : m_hucreler)
            toplam += sira.rbegin()->first + 1;
        if (toplam > azamiCikti)
            throw XlsHatasi(QStringLiteral("Excel dosyası çok büyük."));
    }

    sonuc.reserve(satirSayisi);
    auto it = m_hucreler.begin();
    for (qsizetype s = 0; s < satirSayisi; ++s) {
        QStringList satir;
        const bool dolu = it != m_hucreler.end() && it->first == s;
        const int boy = tam ? m_enGenis : (dolu ? it->second.rbegin()->first + 1 : 0);
        if (boy > 0) {
            satir.resize(boy);
            if (dolu) {
                for (const auto &[sutun, metin] : it->second)
                    satir[sutun] = metin;
            }
        }
        if (dolu)
            ++it;
        sonuc.append(std::move(satir));
    }
    return sonuc;
}
