/*
 * Builds ZIP packages in memory, and the parts of a small workbook to put into them. zipYaz takes
 * the entries in order, has paketle turn each into deflated or stored bytes with a checksum and a
 * size, and writes a local header for it. The directory record goes into a separate buffer, which
 * is appended after the last entry and followed by the end record. The other functions only make
 * or find ZipGirdisi values, so a caller can still change the parts until zipYaz runs.
 */
#include "yardimci_zip.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>

namespace {

// ZIP numbers are little-endian whatever the host's byte order: 20 becomes the bytes 14 00 in hex.
void le16(QByteArray &b, quint16 d)
{
    char x[2];
    qToLittleEndian(d, x);
    b.append(x, 2);
}

void le32(QByteArray &b, quint32 d)
{
    char x[4];
    qToLittleEndian(d, x);
    b.append(x, 4);
}

struct Paketlenmis
{
    QByteArray veri;
    quint32 crc = 0;
    // The size before compression, counted in 64 bits; zipYaz narrows it to 32 bits for the
    // headers.
    quint64 boy = 0;
};

// The content of a part, deflated (or stored) piece by piece.
Paketlenmis paketle(const ZipGirdisi &g)
{
    Paketlenmis p;
    p.crc = quint32(crc32(0, nullptr, 0));
    z_stream z{};
    const bool sikistir = g.yontem != 0;
    // Negative window bits give raw deflate data without the zlib header and trailer, which is how
    // a ZIP entry holds it.
    if (sikistir)
        deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // Only a compressed entry needs the output buffer: a package of tens of
    // thousands of stored entries would otherwise fill a megabyte for each.
    QByteArray cikti(sikistir ? 1 << 20 : 0, '\0');
    // Checksum and size are taken from the piece before compression, so they describe the content
    // and not the packed bytes.
    const auto yaz = [&](const QByteArray &parca, int son) {
        p.crc = quint32(crc32(p.crc, reinterpret_cast<const Bytef *>(parca.constData()), uInt(parca.size())));
        p.boy += quint64(parca.size());
        if (!sikistir) {
            p.veri += parca;
            return;
        }
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(parca.constData()));
        z.avail_in = uInt(parca.size());
        int sonuc = Z_OK;
        // One piece can fill the output buffer several times. The loop goes on until the input is
        // used up and, for the last piece, until zlib reports the end of the stream. Being a do
        // loop, it also runs for an empty last piece, so an empty entry still gets a finished
        // stream.
        do {
            z.next_out = reinterpret_cast<Bytef *>(cikti.data());
            z.avail_out = uInt(cikti.size());
            sonuc = deflate(&z, son);
            p.veri.append(cikti.constData(), cikti.size() - qsizetype(z.avail_out));
        } while (z.avail_in > 0 || (son == Z_FINISH && sonuc != Z_STREAM_END));
    };
    yaz(g.bas, Z_NO_FLUSH);
    if (g.adet > 0) {
        // Repeats joined into pieces of about a megabyte.
        const qint64 parcada = std::max<qint64>(1, (1 << 20) / std::max<qsizetype>(g.tekrar.size(), 1));
        const QByteArray parca = g.tekrar.repeated(qsizetype(std::min(parcada, g.adet)));
        qint64 kalan = g.adet;
        for (; kalan >= parcada; kalan -= parcada)
            yaz(parca, Z_NO_FLUSH);
        if (kalan > 0)
            yaz(g.tekrar.repeated(qsizetype(kalan)), Z_NO_FLUSH);
    }
    // Runs even when the ending is empty, because only Z_FINISH closes the deflate stream.
    yaz(g.son, Z_FINISH);
    if (sikistir)
        deflateEnd(&z);
    return p;
}

QByteArray sayfaBasi()
{
    return QByteArray("<?xml version=\"1.0\"?><worksheet xmlns=\"") + xlsxAnaAd + "\"><sheetData>";
}

const QByteArray sayfaSonu = "</sheetData></worksheet>";

} // namespace

QByteArray zipYaz(const QList<ZipGirdisi> &girdiler)
{
    QByteArray dosya;
    QByteArray dizin;
    for (const ZipGirdisi &g : girdiler) {
        const Paketlenmis p = paketle(g);
        const QByteArray ad = g.ad.toUtf8();
        // A declared size replaces the true one in both headers; the packed size and the checksum
        // stay true.
        const quint32 boy = g.beyanEdilenBoy.value_or(quint32(p.boy));
        // These fields stand in the same order in the local header and in the directory record, so
        // one writer keeps the two in agreement.
        const auto ortak = [&](QByteArray &b) {
            le16(b, 20);
            le16(b, g.sifreli ? 1 : 0);
            le16(b, g.yontem);
            le32(b, 0); // time and date
            le32(b, p.crc);
            le32(b, quint32(p.veri.size()));
            le32(b, boy);
            le16(b, quint16(ad.size()));
            le16(b, 0);
        };
        // Taken before the header is written, since the directory must point at the header and not
        // at the data.
        const quint32 konum = quint32(dosya.size());
        le32(dosya, 0x04034b50);
        ortak(dosya);
        dosya += ad + p.veri;

        le32(dizin, 0x02014b50);
        le16(dizin, 20);
        ortak(dizin);
        le16(dizin, 0); // comment
        le16(dizin, 0); // disk
        le16(dizin, 0); // internal attributes
        le32(dizin, 0); // external attributes
        le32(dizin, konum);
        dizin += ad;
    }
    const quint32 dizinYeri = quint32(dosya.size());
    dosya += dizin;
    le32(dosya, 0x06054b50);
    le16(dosya, 0);
    le16(dosya, 0);
    // The entry count is written in 16 bits and the sizes and offsets in 32, so a package must
    // stay below 65,536 entries and 4 GiB.
    le16(dosya, quint16(girdiler.size()));
    le16(dosya, quint16(girdiler.size()));
    le32(dosya, quint32(dizin.size()));
    le32(dosya, dizinYeri);
    le16(dosya, 0);
    return dosya;
}

QList<ZipGirdisi> xlsxParcalari(const ZipGirdisi &sayfaVerisi, const QByteArray &ekIliskiler)
{
    // Works on a copy, so the repeat, method and other header settings of the caller's entry carry
    // over while its name is replaced and its text wrapped.
    ZipGirdisi sayfa = sayfaVerisi;
    sayfa.ad = QStringLiteral("xl/worksheets/sheet1.xml");
    sayfa.bas.prepend(sayfaBasi());
    sayfa.son.append(sayfaSonu);
    return {
        {QStringLiteral("_rels/.rels"),
         QByteArray("<?xml version=\"1.0\"?><Relationships><Relationship Id=\"rId1\" Type=\"") + xlsxIliskiAd
             + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {QStringLiteral("xl/workbook.xml"),
         QByteArray("<?xml version=\"1.0\"?><workbook xmlns=\"") + xlsxAnaAd + "\" xmlns:r=\"" + xlsxIliskiAd
             + "\"><sheets><sheet name=\"Liste\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         QByteArray("<Relationships><Relationship Id=\"rId1\" Type=\"") + xlsxIliskiAd
             + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>" + ekIliskiler,
         {}, 0, "</Relationships>"},
        sayfa,
    };
}

// The reference points into the list: adding another part may move the elements, so use it before
// the list grows again.
ZipGirdisi &parcasi(QList<ZipGirdisi> &parcalar, const QString &ad)
{
    for (ZipGirdisi &g : parcalar) {
        if (g.ad == ad)
            return g;
    }
    parcalar.append({ad, {}});
    return parcalar.last();
}

QByteArray xlsxIliskisi(const QByteArray &kimlik, const char *tur, const char *hedef)
{
    return "<Relationship Id=\"" + kimlik + "\" Type=\"" + xlsxIliskiAd + "/" + tur + "\" Target=\"" + hedef
           + "\"/>";
}

ZipGirdisi paylasilanDizgiParcasi(const QByteArray &maddeler)
{
    return {QStringLiteral("xl/sharedStrings.xml"), QByteArray("<sst xmlns=\"") + xlsxAnaAd + "\">" + maddeler + "</sst>"};
}
