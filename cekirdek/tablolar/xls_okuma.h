#pragma once

#include "cekirdek/tablolar/ham_satirlar.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// Excel 97-2003 workbooks: the compound file that holds them and the BIFF8
// records of their first worksheet. Every refusal raises XlsHatasi.
namespace xls_okuma {

// The bytes begin with the compound-file signature.
bool xlsMi(const QByteArray &veri);
// The first worksheet of an .xls file as raw rows.
HamSatirlar xlsSatirlari(const QByteArray &veri);
// An RK number: a 30-bit integer or the top of a double, maybe divided by 100.
double rkCoz(quint32 rk);
// Cell text of a number: whole values below 1e15 as integer digits, others
// as the shortest decimal text; NaN and infinities give the empty text.
QString sayiMetni(double deger);

} // namespace xls_okuma

// One directory entry of a compound file.
struct DizinGirdisi
{
    QString ad;
    quint32 boy = 0;
    quint32 ilk = 0;
    quint8 tur = 0; // 2 stream, 5 root storage
};

// A compound file held whole in memory, read far enough to hand out the
// workbook stream. Chains are followed with every sector remembered, so a
// loop or a far-off sector can never make it read more than the file holds;
// what it builds from the file is charged to an OkumaSiniri.
class BilesikBelge
{
public:
    // The bytes are borrowed and must outlive the object and the streams it
    // hands out: a stream that lies in one piece in the file is not copied.
    explicit BilesikBelge(QByteArrayView veri);
    BilesikBelge(QByteArrayView veri, OkumaSiniri &siniri);
    explicit BilesikBelge(QByteArray &&) = delete;
    BilesikBelge(QByteArray &&, OkumaSiniri &) = delete;
    BilesikBelge(const BilesikBelge &) = delete;
    BilesikBelge &operator=(const BilesikBelge &) = delete;

    // The workbook stream ("Workbook", else an old "Book"), none when absent.
    std::optional<QByteArray> akis();
    // The sectors of a FAT chain joined, cut to `boy` when given; a chain
    // that ends before `boy` bytes is a truncated file.
    QByteArray zincir(quint32 ilk, std::optional<quint32> boy = std::nullopt) const;
    // The mini sectors of a MiniFAT chain inside the mini stream, cut to `boy`.
    QByteArray miniZincir(quint32 ilk, quint32 boy);

    quint32 sektor = 0;
    quint32 miniSektor = 0;
    quint32 miniSinir = 0;
    QList<quint32> fat;
    QList<quint32> miniFat;
    QList<DizinGirdisi> dizin;

private:
    void oku();
    quint32 u32(qsizetype konum) const;
    bool sektorDosyada(quint32 no) const;
    // The chain from `ilk` comes back to a sector it passed, as far as the
    // FAT at hand and the file's sectors tell.
    bool donguVar(quint32 ilk) const;
    QByteArrayView sektorVerisi(quint32 no) const;

    QByteArrayView m_veri;
    std::optional<OkumaSiniri> m_kendiSiniri;
    OkumaSiniri *m_siniri;
    std::optional<QByteArray> m_miniAkis;
};

// One record of a BIFF8 stream: where its data starts, how long it is, its type.
struct BiffKaydi
{
    qsizetype bas = 0;
    quint16 boy = 0;
    quint16 tur = 0;
};

// Reads bytes and strings across an SST record and its CONTINUE records.
class ParcaliOkuyucu
{
public:
    explicit ParcaliOkuyucu(QList<QByteArrayView> parcalar);

    quint8 bayt();
    quint16 u16();
    quint32 u32();
    // Two bytes that must both lie in the current chunk.
    quint16 u16Parcada();
    // `n` characters; a chunk boundary brings a new option byte with the width.
    QString karakterler(int n, bool genis);
    // One string with its run and extended-data parts skipped.
    QString zenginMetin();
    void atla(quint64 n);
    // Moves past used-up chunks.
    void ilerle();
    bool bitti() const { return m_parca >= m_parcalar.size(); }

private:
    qsizetype kalan() const;

    QList<QByteArrayView> m_parcalar;
    qsizetype m_parca = 0;
    qsizetype m_konum = 0;
};

// The cell values of the first worksheet of a BIFF8 workbook stream.
class BiffOkuyucu
{
public:
    // The stream is borrowed and must outlive the object. What the sheet
    // yields is charged to `siniri`, or to a limit of the reader's own.
    explicit BiffOkuyucu(QByteArrayView akis);
    BiffOkuyucu(QByteArrayView akis, OkumaSiniri &siniri);
    explicit BiffOkuyucu(QByteArray &&) = delete;
    BiffOkuyucu(QByteArray &&, OkumaSiniri &) = delete;
    BiffOkuyucu(const BiffOkuyucu &) = delete;
    BiffOkuyucu &operator=(const BiffOkuyucu &) = delete;

    HamSatirlar ilkSayfa() const;

    // The records from `bas` on, read lazily; a record that runs past the
    // stream ends the sequence.
    class Kayitlar
    {
    public:
        class Yineleyici
        {
        public:
            Yineleyici(const BiffOkuyucu *okuyucu, qsizetype konum);
            const BiffKaydi &operator*() const { return m_kayit; }
            const BiffKaydi *operator->() const { return &m_kayit; }
            Yineleyici &operator++();
            bool operator==(const Yineleyici &diger) const { return m_konum == diger.m_konum; }

        private:
            void oku();
            const BiffOkuyucu *m_okuyucu;
            qsizetype m_konum;
            BiffKaydi m_kayit;
        };
        Yineleyici begin() const { return {m_okuyucu, m_bas}; }
        Yineleyici end() const { return {m_okuyucu, -1}; }

    private:
        friend class BiffOkuyucu;
        Kayitlar(const BiffOkuyucu *okuyucu, qsizetype bas) : m_okuyucu(okuyucu), m_bas(bas) {}
        const BiffOkuyucu *m_okuyucu;
        qsizetype m_bas;
    };

    Kayitlar kayitlar(qsizetype bas) const { return {this, bas}; }
    quint16 u16(qsizetype konum) const;

private:
    quint32 u32(qsizetype konum) const;
    double f64(qsizetype konum) const;
    QString satirIciDizgi(const BiffKaydi &k, qsizetype kayma) const;

    QByteArrayView m_akis;
    std::optional<OkumaSiniri> m_kendiSiniri;
    OkumaSiniri *m_siniri;
};
