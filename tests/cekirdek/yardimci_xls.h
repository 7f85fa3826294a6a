/*
 * Assembles the bytes of an .xls file from the inside out. Cell records are joined into a sheet,
 * kitap() wraps sheets and globals into one workbook stream, and bilesikYap() lays that stream out
 * in sectors behind a header. Every record goes through kayit(), which puts type and length in
 * front of the data. The helpers that write at a position expect the buffer to be large enough
 * already and never grow it. u32Oku() and fatYeri() serve callers that patch a finished file.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <utility>

// Builders of Excel 97-2003 files for the reader tests: little-endian fields,
// a small compound-file writer and BIFF8 records.
namespace xls_yapici {

inline void u16Yaz(QByteArray &b, qsizetype konum, quint16 d)
{
    qToLittleEndian(d, b.data() + konum);
}

inline void u32Yaz(QByteArray &b, qsizetype konum, quint32 d)
{
    qToLittleEndian(d, b.data() + konum);
}

inline quint32 u32Oku(const QByteArray &b, qsizetype konum)
{
    return qFromLittleEndian<quint32>(b.constData() + konum);
}

// --- A small compound-file writer: 512-byte sectors, FAT first, then the
// directory, the MiniFAT, the mini stream and the other streams. Streams
// shorter than the cut-off go into the mini stream (64-byte mini sectors);
// with the default cut-off of 0 every stream goes through the FAT.
struct Akis
{
    QString ad;
    QByteArray veri;
};

inline QByteArray bilesikYap(const QList<Akis> &akislar, quint32 miniSinir = 0, qsizetype ekSektor = 0)
{
    constexpr int S = 512;
    constexpr int M = 64;
    // Counts the units needed to hold a size, rounded up: 130 bytes in units of 64 give (130 + 63)
    // / 64 = 3, and 0 bytes give 0.
    const auto yuvarla = [](qsizetype boy, qsizetype birim) { return (boy + birim - 1) / birim; };

    // The mini stream and its MiniFAT.
    QByteArray miniAkis;
    QList<quint32> miniFat;
    QList<quint32> miniBaslar;
    for (const Akis &a : akislar) {
        // Streams at or above the cut-off get a placeholder, so that miniBaslar keeps one entry
        // per stream and can be read by stream index later.
        if (quint32(a.veri.size()) >= miniSinir) {
            miniBaslar.append(0);
            continue;
        }
        const qsizetype adet = yuvarla(a.veri.size(), M);
        const qsizetype bas = miniFat.size();
        // Each mini sector points to the next and the last holds the end mark: a first stream of
        // 130 bytes gives 1, 2, 0xFFFFFFFE.
        for (qsizetype i = 0; i < adet; ++i)
            miniFat.append(i + 1 < adet ? quint32(bas + i + 1) : 0xFFFFFFFE);
        miniBaslar.append(adet ? quint32(bas) : 0xFFFFFFFE);
        QByteArray parca = a.veri;
        parca.resize(adet * M, '\0');
        miniAkis += parca;
    }
    QByteArray miniFatVerisi;
    for (quint32 d : miniFat) {
        char dort[4];
        qToLittleEndian(d, dort);
        miniFatVerisi += QByteArray(dort, 4);
    }

    const qsizetype dizinSektoru = yuvarla((akislar.size() + 1) * 128, S);
    // The spare sectors are only counted here; no chain takes them, so they stay free, zero-filled
    // and last in the file.
    qsizetype veriSektoru = ekSektor + yuvarla(miniFatVerisi.size(), S) + yuvarla(miniAkis.size(), S);
    for (const Akis &a : akislar) {
        if (quint32(a.veri.size()) >= miniSinir)
            veriSektoru += yuvarla(a.veri.size(), S);
    }
    // FAT sectors beyond the header's 109 are named by DIFAT sectors, which
    // follow the FAT.
    const auto difatSayisi = [&](qsizetype fatSayisi) { return yuvarla(std::max<qsizetype>(fatSayisi - 109, 0), 127); };
    // The FAT also describes its own sectors and the DIFAT's, so its size is found by growing it
    // until it covers the total. With one directory and 200 data sectors, one FAT sector has 128
    // entries for 202 sectors, and two have 256 for 203.
    qsizetype fatSektoru = 1;
    while (fatSektoru * (S / 4) < fatSektoru + difatSayisi(fatSektoru) + dizinSektoru + veriSektoru)
        ++fatSektoru;
    const qsizetype difatSektoru = difatSayisi(fatSektoru);
    const qsizetype toplam = fatSektoru + difatSektoru + dizinSektoru + veriSektoru;

    QList<quint32> fat(fatSektoru * (S / 4), 0xFFFFFFFF);
    for (qsizetype i = 0; i < fatSektoru; ++i)
        fat[i] = 0xFFFFFFFD;
    // The header fills the first 512 bytes, so sector n starts at (n + 1) * 512.
    QByteArray dosya((toplam + 1) * S, '\0');
    for (qsizetype k = 0; k < difatSektoru; ++k) {
        const qsizetype no = fatSektoru + k;
        fat[no] = 0xFFFFFFFC;
        const qsizetype bas = (no + 1) * S;
        for (qsizetype i = 0; i < 127; ++i) {
            const qsizetype fatNo = 109 + 127 * k + i;
            u32Yaz(dosya, bas + 4 * i, fatNo < fatSektoru ? quint32(fatNo) : 0xFFFFFFFF);
        }
        // The last four bytes lead to the next DIFAT sector or end the chain.
        u32Yaz(dosya, bas + 508, k + 1 < difatSektoru ? quint32(no + 1) : 0xFFFFFFFE);
    }
    qsizetype sonraki = fatSektoru + difatSektoru;
    // Takes the next unused sectors in a row, links and fills them, and returns the first; empty
    // data takes none and returns the end mark. The order of the calls therefore decides the order
    // in the file.
    const auto zincirKur = [&](const QByteArray &veri) {
        const qsizetype adet = yuvarla(veri.size(), S);
        const qsizetype bas = sonraki;
        for (qsizetype i = 0; i < adet; ++i)
            fat[bas + i] = i + 1 < adet ? quint32(bas + i + 1) : 0xFFFFFFFE;
        if (!veri.isEmpty())
            std::memcpy(dosya.data() + (bas + 1) * S, veri.constData(), veri.size());
        sonraki += adet;
        return adet ? quint32(bas) : 0xFFFFFFFE;
    };
    // The directory is reserved as zeros now and filled at the end, when the start sectors of the
    // streams are known.
    const quint32 dizinBasi = zincirKur(QByteArray(dizinSektoru * S, '\0'));
    const quint32 miniFatBasi = zincirKur(miniFatVerisi);
    const quint32 miniAkisBasi = zincirKur(miniAkis);
    QList<quint32> akisBaslari;
    for (qsizetype i = 0; i < akislar.size(); ++i) {
        const bool mini = quint32(akislar[i].veri.size()) < miniSinir;
        akisBaslari.append(mini ? miniBaslar[i] : zincirKur(akislar[i].veri));
    }

    std::memcpy(dosya.data(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    u16Yaz(dosya, 24, 0x3E);
    u16Yaz(dosya, 26, 3);
    u16Yaz(dosya, 28, 0xFFFE);
    // Both sector sizes are given as powers of two, 9 for 512 bytes and 6 for 64, and must match S
    // and M.
    u16Yaz(dosya, 30, 9);
    u16Yaz(dosya, 32, 6);
    u32Yaz(dosya, 44, quint32(fatSektoru));
    u32Yaz(dosya, 48, dizinBasi);
    u32Yaz(dosya, 56, miniSinir);
    u32Yaz(dosya, 60, miniFatBasi);
    u32Yaz(dosya, 68, difatSektoru ? quint32(fatSektoru) : 0xFFFFFFFE);
    u32Yaz(dosya, 72, quint32(difatSektoru));
    for (int i = 0; i < 109; ++i)
        u32Yaz(dosya, 76 + 4 * i, i < fatSektoru ? quint32(i) : 0xFFFFFFFF);
    // The FAT occupies sectors 0 and up, so the whole table goes in one run right after the
    // header.
    for (qsizetype i = 0; i < fat.size(); ++i)
        u32Yaz(dosya, S + 4 * i, fat[i]);

    // Fills one 128-byte directory entry. The name length counts bytes with the closing zero, so
    // "Workbook" gives (8 + 1) * 2 = 18, and a name must stay within 31 characters to fit its 64
    // bytes.
    const auto girdiYaz = [&](qsizetype sira, const QString &ad, quint8 tur, quint32 ilk, quint32 boy) {
        const qsizetype bas = (dizinBasi + 1) * S + sira * 128;
        for (qsizetype i = 0; i < ad.size(); ++i)
            u16Yaz(dosya, bas + 2 * i, ad[i].unicode());
        u16Yaz(dosya, bas + 64, quint16((ad.size() + 1) * 2));
        dosya[bas + 66] = char(tur);
        u32Yaz(dosya, bas + 116, ilk);
        u32Yaz(dosya, bas + 120, boy);
    };
    girdiYaz(0, QStringLiteral("Root Entry"), 5, miniAkisBasi, quint32(miniAkis.size()));
    for (qsizetype i = 0; i < akislar.size(); ++i)
        girdiYaz(i + 1, akislar[i].ad, 2, akisBaslari[i], quint32(akislar[i].veri.size()));
    return dosya;
}

// Where the FAT entry of sector `no` stands in a file from bilesikYap.
inline qsizetype fatYeri(quint32 no)
{
    return 512 + 4 * qsizetype(no);
}

// --- BIFF8 records.
inline QByteArray kayit(quint16 tur, const QByteArray &veri)
{
    // The length field has 16 bits, so the data of one record must stay within 65,535 bytes;
    // longer content has to be split by the caller.
    QByteArray b(4, '\0');
    u16Yaz(b, 0, tur);
    u16Yaz(b, 2, quint16(veri.size()));
    return b + veri;
}

inline QByteArray u16(quint16 d)
{
    QByteArray b(2, '\0');
    u16Yaz(b, 0, d);
    return b;
}

inline QByteArray u32(quint32 d)
{
    QByteArray b(4, '\0');
    u32Yaz(b, 0, d);
    return b;
}

inline QByteArray f64(double d)
{
    QByteArray b(8, '\0');
    std::memcpy(b.data(), &d, 8);
    return b;
}

inline QByteArray bof(quint16 tur, quint16 surum = 0x0600)
{
    return kayit(0x0809, u16(surum) + u16(tur) + QByteArray(12, '\0'));
}

inline QByteArray eof()
{
    return kayit(0x000A, {});
}

// A narrow inline string: count, option byte, characters.
inline QByteArray dar(const QByteArray &latin1)
{
    return u16(quint16(latin1.size())) + QByteArray(1, '\0') + latin1;
}

inline QByteArray hucreBasi(quint16 satir, quint16 sutun)
{
    return u16(satir) + u16(sutun) + u16(0);
}

inline QByteArray etiket(quint16 satir, quint16 sutun, const QByteArray &latin1)
{
    return kayit(0x0204, hucreBasi(satir, sutun) + dar(latin1));
}

inline QByteArray sayi(quint16 satir, quint16 sutun, double d)
{
    return kayit(0x0203, hucreBasi(satir, sutun) + f64(d));
}

// A workbook stream: globals (with their extra records) and the given sheets,
// each with its sheet type byte.
inline QByteArray kitap(const QByteArray &genelEk, const QList<std::pair<quint8, QByteArray>> &sayfalar)
{
    QByteArray genel = bof(0x0005);
    QList<qsizetype> yerler;
    for (const auto &s : sayfalar) {
        // Sheet positions are unknown until the globals are complete, so this notes where each one
        // goes: 4 bytes into the record, behind its type and length.
        yerler.append(genel.size() + 4);
        genel += kayit(0x0085, u32(0) + QByteArray(1, '\0') + QByteArray(1, char(s.first)) + dar("S"));
    }
    genel += genelEk + eof();
    for (qsizetype i = 0; i < sayfalar.size(); ++i) {
        // The globals have ended, so the current length is where this sheet's BOF record will
        // start, counted from the start of the stream.
        u32Yaz(genel, yerler[i], quint32(genel.size()));
        genel += bof(0x0010) + sayfalar[i].second + eof();
    }
    return genel;
}

} // namespace xls_yapici
