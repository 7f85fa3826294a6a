/*
 * Reads the first worksheet of an Excel 97-2003 file in two layers. BilesikBelge unpacks the
 * compound file: on construction it loads the FAT, then uses it to follow the chains of the mini
 * FAT and the directory, after which akis can return the workbook stream. BiffOkuyucu walks that
 * stream's records, first gathering the shared strings and the sheet's position, then putting the
 * sheet's cells into a SeyrekTablo; ParcaliOkuyucu reads strings that may be split over several
 * records. One OkumaSiniri is charged by both layers. A stream may be a view into the input, so
 * the input's bytes must outlive it.
 */
#include "cekirdek/tablolar/xls_okuma.h"

#include "cekirdek/tablolar/excel_okuma.h"

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr quint32 zincirSonu = 0xFFFFFFFE;
constexpr quint32 bosSektor = 0xFFFFFFFF;
constexpr int difatSiniri = 100'000;
// BIFF8 sheets end at column IV.
constexpr int biffSutunSiniri = 256;

const char imza[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// The free-sector mark ends a chain just as the end mark does. Whether the chain stopped too early
// is for the caller to find out by comparing what it gathered with the size it expected.
bool zincirBitti(quint32 no)
{
    return no == zincirSonu || no == bosSektor;
}

[[noreturn]] void bozuk()
{
    throw XlsHatasi(QStringLiteral("Excel dosyası bozuk."));
}

[[noreturn]] void eksik()
{
    throw XlsHatasi(QStringLiteral("Excel dosyası eksik ya da bozuk."));
}

// Marks sector `no` of a chain over a table of `boy` sectors as visited; a
// second visit is a loop. The marks are made at the first sector, so an empty
// chain allocates nothing.
void ilkKez(std::vector<bool> &gorulen, qsizetype boy, quint32 no)
{
    if (gorulen.empty())
        gorulen.resize(size_t(boy), false);
    // The index is not checked here: callers first make sure that `no` is below `boy`.
    if (gorulen[no])
        bozuk();
    gorulen[no] = true;
}

} // namespace

namespace xls_okuma {

// Looks at the signature alone, which other compound files share; such a file passes here and is
// refused in xlsSatirlari when it has no workbook stream.
bool xlsMi(const QByteArray &veri)
{
    return veri.size() >= 8 && std::memcmp(veri.constData(), imza, 8) == 0;
}

// Bit 1 marks a signed 30-bit integer, otherwise the upper 30 bits are the top of a double whose
// other bits are zero; bit 0 asks for a division by 100. So 4939 = (1234 << 2) | 3 gives 1234 /
// 100 = 12.34, and 0x3FF00000 gives 1.0. The cast to qint32 before the shift keeps negative
// integers negative: 0xFFFFFFFE gives -1.
double rkCoz(quint32 rk)
{
    double deger;
    if (rk & 2) {
        deger = double(qint32(rk) >> 2);
    } else {
        const quint64 bitler = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&deger, &bitler, sizeof deger);
    }
    if (rk & 1)
        deger /= 100;
    return deger;
}

QString sayiMetni(double deger)
{
    if (!std::isfinite(deger))
        return {};
    // Whole values are written without a decimal part, 12.0 as "12". The bound keeps the value
    // well inside qint64, where the conversion is defined and exact.
    if (deger == std::trunc(deger) && std::fabs(deger) < 1e15)
        return QString::number(qint64(deger));
    return excel_okuma::ondalikMetni(deger);
}

HamSatirlar xlsSatirlari(const QByteArray &veri)
{
    OkumaSiniri siniri(veri.size());
    BilesikBelge belge(veri, siniri);
    // Must stay a named local: BiffOkuyucu only holds a view of these bytes, and they are read
    // until ilkSayfa returns.
    const std::optional<QByteArray> akis = belge.akis();
    if (!akis)
        throw XlsHatasi(QStringLiteral("Dosyada Excel çalışma kitabı bulunamadı."));
    return BiffOkuyucu(*akis, siniri).ilkSayfa();
}

} // namespace xls_okuma

// --- Compound file ---

BilesikBelge::BilesikBelge(QByteArrayView veri)
    : m_veri(veri), m_kendiSiniri(std::in_place, veri.size()), m_siniri(&*m_kendiSiniri)
{
    oku();
}

BilesikBelge::BilesikBelge(QByteArrayView veri, OkumaSiniri &siniri) : m_veri(veri), m_siniri(&siniri)
{
    oku();
}

void BilesikBelge::oku()
{
    const QByteArrayView veri = m_veri;
    if (veri.size() < 512 || std::memcmp(veri.data(), imza, 8) != 0)
        throw XlsHatasi(QStringLiteral("Bu dosya bir Excel 97-2003 (.xls) dosyası değil."));
    const quint16 kaydirma = qFromLittleEndian<quint16>(veri.data() + 30);
    const quint16 miniKaydirma = qFromLittleEndian<quint16>(veri.data() + 32);
    // Sectors are therefore 128 to 65,536 bytes, so the shifts below stay in range and the
    // divisions by `sektor` never meet a zero.
    if (kaydirma < 7 || kaydirma > 16 || miniKaydirma > kaydirma)
        bozuk();
    sektor = 1u << kaydirma;
    miniSektor = 1u << miniKaydirma;
    miniSinir = u32(56);

    // The header takes the place of one sector: 10,240 bytes with 512-byte sectors hold 20 - 1 =
    // 19. A partial last sector is not counted.
    const qsizetype dosyaSektorleri = std::max<qsizetype>(veri.size() / sektor - 1, 0);
    const quint64 fatSektorSayisi = u32(44);

    // A file cut short names sectors that are not in it. That is told only
    // once the tables at hand show no loop: a loop is damage, not a cut
    // download.
    bool kesik = false;
    QList<quint32> fatSektorleri;
    // The last of the 109 header entries ends at 76 + 4 * 109 = 512, which the size check above
    // covers.
    for (int i = 0; i < 109 && quint64(fatSektorleri.size()) < fatSektorSayisi; ++i)
        fatSektorleri.append(u32(76 + 4 * i));
    // Every DIFAT sector is a sector of the file, visited once: a loop is
    // caught on its second visit, whatever the header claims.
    quint32 difat = u32(68);
    std::vector<bool> gorulen;
    int adim = 0;
    while (quint64(fatSektorleri.size()) < fatSektorSayisi && !zincirBitti(difat)) {
        // The two chain-ending values have already left the loop, so a number this high is a
        // reserved one and cannot be a DIFAT sector.
        if (++adim > difatSiniri || difat >= 0xFFFFFFFA)
            bozuk();
        if (!sektorDosyada(difat)) {
            kesik = true;
            break;
        }
        ilkKez(gorulen, dosyaSektorleri, difat);
        const qsizetype bas = qsizetype(difat + 1) * sektor;
        // The last four bytes of a DIFAT sector link to the next one, so a 512-byte sector lists
        // 512 / 4 - 1 = 127 FAT sectors.
        const quint32 girdi = sektor / 4 - 1;
        for (quint32 i = 0; i < girdi && quint64(fatSektorleri.size()) < fatSektorSayisi; ++i)
            fatSektorleri.append(u32(bas + 4 * qsizetype(i)));
        difat = u32(bas + sektor - 4);
    }
    // The FAT sectors are sectors of the file: a count beyond what it holds
    // is a header of a larger, truncated file.
    kesik = kesik || fatSektorSayisi > quint64(dosyaSektorleri);

    const qsizetype sektorGirdisi = sektor / 4;
    // Reserves for the smaller of the listed sectors and what the file could need, so an inflated
    // header count does not turn into a large allocation.
    fat.reserve(std::min<qsizetype>(fatSektorleri.size(), dosyaSektorleri / sektorGirdisi + 1) * sektorGirdisi);
    for (quint32 no : fatSektorleri) {
        // Of a cut file only the entries of its own sectors can matter; a
        // FAT sector that is missing ends every chain it would have led on.
        if (kesik && fat.size() >= dosyaSektorleri)
            break;
        m_siniri->harca(qsizetype(sektor));
        const bool ozel = no >= 0xFFFFFFFA;
        if (ozel || !sektorDosyada(no)) {
            if (!kesik && ozel)
                bozuk();
            if (!kesik)
                eksik();
            // Filler keeps the entries of later FAT sectors at their own index; without it every
            // following sector number would look up the wrong link.
            fat.resize(fat.size() + sektorGirdisi, bosSektor);
            continue;
        }
        const qsizetype bas = qsizetype(no + 1) * sektor;
        for (quint32 i = 0; i < sektor / 4; ++i)
            fat.append(u32(bas + 4 * qsizetype(i)));
    }
    if (kesik) {
        if (donguVar(u32(48)) || donguVar(u32(60)))
            bozuk();
        // Both branches throw, so the tables below are only read through a FAT whose listed
        // sectors were all present.
        eksik();
    }

    const quint32 miniFatIlk = u32(60);
    if (!zincirBitti(miniFatIlk)) {
        const QByteArray veriler = zincir(miniFatIlk);
        // Charged apart from zincir, which charges nothing when it returns a view of the file,
        // because the entries are copied into a list here.
        m_siniri->harca(veriler.size());
        miniFat.reserve(veriler.size() / 4);
        for (qsizetype i = 0; i + 4 <= veriler.size(); i += 4)
            miniFat.append(qFromLittleEndian<quint32>(veriler.constData() + i));
    }

    const QByteArray dizinVerisi = zincir(u32(48));
    for (qsizetype bas = 0; bas + 128 <= dizinVerisi.size(); bas += 128) {
        const char *g = dizinVerisi.constData() + bas;
        DizinGirdisi d;
        const int uzunluk = std::min<int>(qFromLittleEndian<quint16>(g + 64), 64);
        // The stored length is in bytes and includes the closing null: "Workbook" is stored as 18,
        // giving (18 - 2) / 2 = 8 characters. The cap of 64 above keeps the reads inside the name
        // field.
        const int karakter = uzunluk <= 3 ? 0 : (uzunluk - 2) / 2;
        m_siniri->harca(qsizetype(sizeof(DizinGirdisi)) + OkumaSiniri::metin(karakter));
        d.ad.reserve(karakter);
        for (int i = 0; i < karakter; ++i)
            d.ad.append(QChar(qFromLittleEndian<quint16>(g + 2 * i)));
        d.tur = quint8(g[66]);
        d.ilk = qFromLittleEndian<quint32>(g + 116);
        d.boy = qFromLittleEndian<quint32>(g + 120);
        dizin.append(d);
    }
}

// Follows the chain without raising: an end mark, a number past the table or a sector outside the
// file all give false. A chain 3, 7, 3 gives true on the second visit to 3.
bool BilesikBelge::donguVar(quint32 ilk) const
{
    std::vector<bool> gorulen;
    for (quint32 no = ilk; !zincirBitti(no) && no < quint64(fat.size()) && sektorDosyada(no); no = fat[no]) {
        if (gorulen.empty())
            gorulen.resize(size_t(fat.size()), false);
        if (gorulen[no])
            return true;
        gorulen[no] = true;
    }
    return false;
}

// Does no range check; callers pass header offsets or positions in a sector they have found to be
// in the file.
quint32 BilesikBelge::u32(qsizetype konum) const
{
    return qFromLittleEndian<quint32>(m_veri.data() + konum);
}

// Sector 0 starts after the header, so sector `no` ends at (no + 2) * sektor; with 512-byte
// sectors, sector 0 needs a file of at least 1024 bytes. Widening to 64 bits first keeps large
// sector numbers from wrapping around.
bool BilesikBelge::sektorDosyada(quint32 no) const
{
    return (quint64(no) + 2) * sektor <= quint64(m_veri.size());
}

QByteArrayView BilesikBelge::sektorVerisi(quint32 no) const
{
    return m_veri.sliced(qsizetype((quint64(no) + 1) * sektor), sektor);
}

// With `boy`, follows just enough sectors to cover it and cuts the result to that length: 5000
// bytes in 512-byte sectors take 10 sectors, 5120 bytes, of which 5000 are returned. Without it,
// the chain runs to its end mark; the limit of one step more than the FAT has entries lets ilkKez
// catch even a loop through all of them.
QByteArray BilesikBelge::zincir(quint32 ilk, std::optional<quint32> boy) const
{
    // The chain is walked and checked first, so that its bytes are gathered
    // once into a buffer of their size, or handed out in place when its
    // sectors follow one another in the file.
    const quint64 gereken = boy ? (quint64(*boy) + sektor - 1) / sektor : quint64(fat.size()) + 1;
    std::vector<bool> gorulen;
    quint64 adet = 0;
    bool bitisik = true;
    quint32 no = ilk;
    while (!zincirBitti(no) && adet < gereken) {
        if (no >= quint64(fat.size()))
            bozuk();
        ilkKez(gorulen, fat.size(), no);
        if (!sektorDosyada(no))
            eksik();
        if (adet > 0 && no != ilk + adet)
            bitisik = false;
        ++adet;
        no = fat[no];
    }
    const quint64 toplam = adet * sektor;
    // A stream that ends before its size is a truncated file, not a shorter list.
    if (boy && toplam < *boy)
        eksik();
    const qsizetype uzunluk = qsizetype(boy ? quint64(*boy) : toplam);
    if (uzunluk == 0)
        return {};
    // Sectors 5, 6, 7 are returned as a view without copying or charging; 5, 6, 9 have to be
    // gathered below. The view is valid only while the input is.
    if (bitisik)
        return QByteArray::fromRawData(m_veri.data() + (qsizetype(ilk) + 1) * sektor, uzunluk);

    m_siniri->harca(uzunluk);
    QByteArray tampon;
    tampon.reserve(uzunluk);
    no = ilk;
    for (quint64 i = 0; i < adet; ++i) {
        tampon.append(sektorVerisi(no));
        no = fat[no];
    }
    tampon.truncate(uzunluk);
    return tampon;
}

// Works like zincir one level down: numbers are looked up in miniFat, and the bytes come from the
// root entry's stream (type 5), which is fetched on the first call and kept for later ones.
QByteArray BilesikBelge::miniZincir(quint32 ilk, quint32 boy)
{
    if (!m_miniAkis) {
        const DizinGirdisi *kok = nullptr;
        for (const DizinGirdisi &d : dizin) {
            if (d.tur == 5) {
                kok = &d;
                break;
            }
        }
        if (!kok)
            bozuk();
        m_miniAkis = zincir(kok->ilk, kok->boy);
    }
    // Walked and checked before anything is gathered, as in zincir.
    std::vector<bool> gorulen;
    quint64 adet = 0;
    quint32 no = ilk;
    while (!zincirBitti(no) && adet * miniSektor < boy) {
        if (no >= quint64(miniFat.size()))
            bozuk();
        ilkKez(gorulen, miniFat.size(), no);
        // Mini sectors count from the start of the mini stream, with no header before them: with
        // 64-byte ones, number 3 covers bytes 192 to 255.
        if ((quint64(no) + 1) * miniSektor > quint64(m_miniAkis->size()))
            bozuk();
        ++adet;
        no = miniFat[no];
    }
    if (adet * miniSektor < boy)
        eksik();
    m_siniri->harca(qsizetype(boy));
    QByteArray tampon;
    tampon.reserve(qsizetype(adet * miniSektor));
    no = ilk;
    for (quint64 i = 0; i < adet; ++i) {
        tampon.append(m_miniAkis->constData() + qsizetype(no) * miniSektor, qsizetype(miniSektor));
        no = miniFat[no];
    }
    tampon.truncate(qsizetype(boy));
    return tampon;
}

std::optional<QByteArray> BilesikBelge::akis()
{
    // Some writers keep an old "Book" stream beside the BIFF8 "Workbook"
    // one, in either order; the BIFF8 one is the one to read.
    const DizinGirdisi *secilen = nullptr;
    for (const char *aranan : {"workbook", "book"}) {
        for (const DizinGirdisi &d : dizin) {
            // Type 2 is a stream, so a storage with the same name is passed over. Letter case does
            // not matter.
            if (d.tur == 2 && d.ad.toLower() == QLatin1String(aranan)) {
                secilen = &d;
                break;
            }
        }
        if (secilen)
            break;
    }
    if (!secilen)
        return std::nullopt;
    // The size decides which table the start sector refers to: with a limit of 4096, a 4095-byte
    // stream is in mini sectors and a 4096-byte one in ordinary sectors.
    if (secilen->boy < miniSinir)
        return miniZincir(secilen->ilk, secilen->boy);
    return zincir(secilen->ilk, secilen->boy);
}

// --- Chunked string reader ---

ParcaliOkuyucu::ParcaliOkuyucu(QList<QByteArrayView> parcalar) : m_parcalar(std::move(parcalar)) {}

qsizetype ParcaliOkuyucu::kalan() const
{
    return bitti() ? 0 : m_parcalar[m_parca].size() - m_konum;
}

// Loops rather than stepping once, because a chunk may be empty. Afterwards the position is either
// on a readable byte or at the end.
void ParcaliOkuyucu::ilerle()
{
    while (!bitti() && m_konum >= m_parcalar[m_parca].size()) {
        ++m_parca;
        m_konum = 0;
    }
}

quint8 ParcaliOkuyucu::bayt()
{
    ilerle();
    if (bitti())
        eksik();
    return quint8(m_parcalar[m_parca][m_konum++]);
}

quint16 ParcaliOkuyucu::u16()
{
    // Read in a statement of its own: two bayt() calls in one expression could run in either order
    // and swap the bytes. 34 12 gives 0x1234.
    const quint16 dusuk = bayt();
    return quint16(dusuk | (quint16(bayt()) << 8));
}

quint32 ParcaliOkuyucu::u32()
{
    const quint32 dusuk = u16();
    return dusuk | (quint32(u16()) << 16);
}

// Unlike u16, does not cross into the next chunk: a two-byte character has to lie whole within
// one.
quint16 ParcaliOkuyucu::u16Parcada()
{
    if (kalan() < 2)
        bozuk();
    const quint16 deger = qFromLittleEndian<quint16>(m_parcalar[m_parca].data() + m_konum);
    m_konum += 2;
    return deger;
}

// `n` counts characters, not bytes, and the width may change at a chunk border: ten characters may
// come as four wide ones (8 bytes), then an option byte of 0 and six narrow ones. A narrow byte is
// taken as the code point of the same value.
QString ParcaliOkuyucu::karakterler(int n, bool genis)
{
    QString metin;
    metin.reserve(n);
    while (metin.size() < n) {
        if (kalan() > 0) {
            if (genis)
                metin.append(QChar(u16Parcada()));
            else
                metin.append(QChar(quint8(m_parcalar[m_parca][m_konum++])));
            continue;
        }
        // The string goes on in the next chunk, which repeats the option byte.
        if (bitti() || m_parca + 1 >= m_parcalar.size())
            eksik();
        ++m_parca;
        m_konum = 0;
        // An empty chunk has no option byte to read; the width then stays as it was and the loop
        // moves on.
        if (kalan() > 0)
            genis = bayt() & 1;
    }
    return metin;
}

// The counts of formatting runs and of extra data come before the characters, but the data itself
// comes after them. It has to be skipped exactly, or the next shared string would start in the
// middle of it.
QString ParcaliOkuyucu::zenginMetin()
{
    const quint16 sayi = u16();
    const quint8 secenek = bayt();
    const quint16 parcalar = (secenek & 0x08) ? u16() : 0;
    const quint32 ek = (secenek & 0x04) ? u32() : 0;
    const QString metin = karakterler(sayi, secenek & 0x01);
    // Three runs and 20 extra bytes skip 4 * 3 + 20 = 32. The sum is made in 64 bits because the
    // extra size alone can fill 32.
    atla(4 * quint64(parcalar) + ek);
    return metin;
}

void ParcaliOkuyucu::atla(quint64 n)
{
    while (n > 0) {
        ilerle();
        if (bitti())
            eksik();
        const quint64 adim = std::min<quint64>(n, quint64(kalan()));
        m_konum += qsizetype(adim);
        n -= adim;
    }
}

// --- BIFF8 records ---

BiffOkuyucu::BiffOkuyucu(QByteArrayView akis)
    : m_akis(akis), m_kendiSiniri(std::in_place, akis.size()), m_siniri(&*m_kendiSiniri)
{
}

BiffOkuyucu::BiffOkuyucu(QByteArrayView akis, OkumaSiniri &siniri) : m_akis(akis), m_siniri(&siniri) {}

BiffOkuyucu::Kayitlar::Yineleyici::Yineleyici(const BiffOkuyucu *okuyucu, qsizetype konum)
    : m_okuyucu(okuyucu), m_konum(konum)
{
    oku();
}

// A position of -1 marks the end. A header or body that would pass the end of the stream ends the
// walk quietly, so code using a record may rely on all its `boy` bytes being there.
void BiffOkuyucu::Kayitlar::Yineleyici::oku()
{
    if (m_konum < 0)
        return;
    const qsizetype boyut = m_okuyucu->m_akis.size();
    if (m_konum + 4 > boyut) {
        m_konum = -1;
        return;
    }
    const quint16 tur = m_okuyucu->u16(m_konum);
    const quint16 boy = m_okuyucu->u16(m_konum + 2);
    if (m_konum + 4 + boy > boyut) {
        m_konum = -1;
        return;
    }
    m_kayit = {m_konum + 4, boy, tur};
}

BiffOkuyucu::Kayitlar::Yineleyici &BiffOkuyucu::Kayitlar::Yineleyici::operator++()
{
    // `bas` is already past the 4-byte header: a record at 0 with 16 bytes has bas 4, and the next
    // header is at 20.
    m_konum = m_kayit.bas + m_kayit.boy;
    oku();
    return *this;
}

quint16 BiffOkuyucu::u16(qsizetype konum) const
{
    return qFromLittleEndian<quint16>(m_akis.data() + konum);
}

quint32 BiffOkuyucu::u32(qsizetype konum) const
{
    return qFromLittleEndian<quint32>(m_akis.data() + konum);
}

double BiffOkuyucu::f64(qsizetype konum) const
{
    const quint64 bitler = qFromLittleEndian<quint64>(m_akis.data() + konum);
    double d;
    std::memcpy(&d, &bitler, sizeof d);
    return d;
}

// Needs at least three bytes after `kayma`, for the count and the option byte, which the callers
// check. The text must end within the record, as the reader is given only this one chunk.
QString BiffOkuyucu::satirIciDizgi(const BiffKaydi &k, qsizetype kayma) const
{
    ParcaliOkuyucu okuyucu({m_akis.sliced(k.bas + kayma, k.boy - kayma)});
    const quint16 sayi = okuyucu.u16();
    const quint8 secenek = okuyucu.bayt();
    return okuyucu.karakterler(sayi, secenek & 0x01);
}

HamSatirlar BiffOkuyucu::ilkSayfa() const
{
    enum : quint16 {
        BOF = 0x0809, BOUNDSHEET = 0x0085, SST = 0x00FC, CONTINUE = 0x003C, EOF_ = 0x000A,
        LABELSST = 0x00FD, LABEL = 0x0204, RSTRING = 0x00D6, NUMBER = 0x0203, RK = 0x027E,
        MULRK = 0x00BD, FORMULA = 0x0006, STRING = 0x0207,
    };
    if (m_akis.size() < 8 || u16(0) != BOF)
        throw XlsHatasi(QStringLiteral("Excel dosyası tanınmadı."));
    if (u16(4) != 0x0600)
        throw XlsHatasi(QStringLiteral(
            "Bu Excel dosyası çok eski bir biçimde (Excel 95 ya da öncesi). Excel ile açıp "
            "\"Farklı Kaydet\" ile .xlsx olarak kaydedin."));

    std::optional<quint32> sayfaYeri;
    QStringList dizgiler;
    const Kayitlar genel = kayitlar(0);
    for (auto it = genel.begin(); it != genel.end();) {
        const BiffKaydi k = *it;
        // Advanced before the record is handled, since the SST branch itself consumes the CONTINUE
        // records that follow.
        ++it;
        if (k.tur == EOF_)
            break;
        if (k.tur == BOUNDSHEET && k.boy >= 6) {
            // Type 0 is a worksheet, so a chart sheet standing first is passed over, and later
            // worksheets do not replace the first one found.
            if (!sayfaYeri && quint8(m_akis[k.bas + 5]) == 0)
                sayfaYeri = u32(k.bas);
        } else if (k.tur == SST) {
            QList<QByteArrayView> parcalar{m_akis.sliced(k.bas, k.boy)};
            while (it != genel.end() && it->tur == CONTINUE) {
                m_siniri->harca(qsizetype(sizeof(QByteArrayView)));
                parcalar.append(m_akis.sliced(it->bas, it->boy));
                ++it;
            }
            ParcaliOkuyucu okuyucu(std::move(parcalar));
            okuyucu.u32();
            const quint32 tekil = okuyucu.u32();
            // The stated count only bounds the loop and reserves nothing; it stops early when the
            // chunks run out between two strings. ilerle comes first because bitti cannot see the
            // end while the position rests behind the last byte of a chunk.
            for (quint32 i = 0; i < tekil; ++i) {
                okuyucu.ilerle();
                if (okuyucu.bitti())
                    break;
                const QString dizgi = okuyucu.zenginMetin();
                m_siniri->harca(OkumaSiniri::metin(dizgi.size()));
                dizgiler.append(dizgi);
            }
        }
    }
    if (!sayfaYeri || *sayfaYeri >= quint64(m_akis.size()))
        throw XlsHatasi(QStringLiteral("Excel dosyasında çalışma sayfası bulunamadı."));

    const Kayitlar sayfa = kayitlar(qsizetype(*sayfaYeri));
    auto it = sayfa.begin();
    if (it == sayfa.end() || it->tur != BOF)
        bozuk();
    ++it;

    SeyrekTablo tablo(biffSutunSiniri, *m_siniri);
    const auto koy = [&](int satir, int sutun, const QString &metin) {
        // Leaves out empty texts, such as sayiMetni gives for a number that is not finite; stored,
        // they would cost budget and could lengthen a row.
        if (!metin.isEmpty())
            tablo.koy(satir, sutun, metin);
    };
    // The formula cell waiting for its STRING record; row -1 when none.
    int bekleyenSatir = -1;
    int bekleyenSutun = 0;
    for (; it != sayfa.end(); ++it) {
        const BiffKaydi k = *it;
        if (k.tur == EOF_)
            break;
        const auto satir = [&] { return int(u16(k.bas)); };
        const auto sutun = [&] { return int(u16(k.bas + 2)); };
        switch (k.tur) {
        case LABELSST:
            if (k.boy >= 10) {
                const quint32 sira = u32(k.bas + 6);
                // An index past the strings read leaves the cell out instead of refusing the file.
                if (sira < quint64(dizgiler.size()))
                    koy(satir(), sutun(), dizgiler[qsizetype(sira)]);
            }
            break;
        case LABEL:
        case RSTRING:
            if (k.boy >= 9)
                koy(satir(), sutun(), satirIciDizgi(k, 6));
            break;
        case NUMBER:
            if (k.boy >= 14)
                koy(satir(), sutun(), xls_okuma::sayiMetni(f64(k.bas + 6)));
            break;
        case RK:
            if (k.boy >= 10)
                koy(satir(), sutun(), xls_okuma::sayiMetni(xls_okuma::rkCoz(u32(k.bas + 6))));
            break;
        case MULRK:
            if (k.boy >= 6) {
                // Six bytes are fixed (row, first column, last column) and each cell takes six
                // (format, then RK value): a body of 18 bytes holds (18 - 6) / 6 = 2 cells, with
                // values at offsets 6 and 12.
                const int adet = (k.boy - 6) / 6;
                for (int j = 0; j < adet; ++j)
                    koy(satir(), sutun() + j,
                        xls_okuma::sayiMetni(xls_okuma::rkCoz(u32(k.bas + 4 + 6 * j + 2))));
            }
            break;
        case FORMULA:
            if (k.boy >= 14) {
                // The eight result bytes are a double unless the top two are FF, a pattern no
                // finite number has. Then the first byte gives the kind: 0 is a text that follows
                // in a STRING record, and other kinds leave no cell.
                if (!(quint8(m_akis[k.bas + 12]) == 0xFF && quint8(m_akis[k.bas + 13]) == 0xFF))
                    koy(satir(), sutun(), xls_okuma::sayiMetni(f64(k.bas + 6)));
                else if (m_akis[k.bas + 6] == 0) {
                    bekleyenSatir = satir();
                    bekleyenSutun = sutun();
                }
            }
            break;
        case STRING:
            if (k.boy >= 3) {
                if (bekleyenSatir >= 0)
                    koy(bekleyenSatir, bekleyenSutun, satirIciDizgi(k, 0));
                // Cleared so that another STRING without a formula of its own cannot overwrite
                // this cell.
                bekleyenSatir = -1;
            }
            break;
        default:
            break;
        }
    }
    return tablo.satirlar(false);
}
