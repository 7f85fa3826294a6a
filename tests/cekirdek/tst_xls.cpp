/*
 * Builds old-style Excel files in memory, sound and damaged, and checks what the readers make of
 * them. Records from kayit and its helpers are joined by kitap into a workbook stream, which oku
 * feeds straight to BiffOkuyucu; bilesikYap wraps streams into a compound file for BilesikBelge,
 * xlsSatirlari and excelOku. Much of the damage is done by overwriting bytes at fixed offsets
 * after the build, so those tests depend on the sector order of bilesikYap and the record sizes of
 * bof and kitap. Expected failures go through hata, which turns an XlsHatasi into its message.
 */
#include "cekirdek/excel_okuma.h"
#include "cekirdek/xls_okuma.h"
#include "test_kaydi.h"

#include <QTest>
#include <QtEndian>

#include <cstring>
#include <functional>

namespace {

const QString bozukMesaj = QStringLiteral("Excel dosyası bozuk.");
const QString eksikMesaj = QStringLiteral("Excel dosyası eksik ya da bozuk.");

// Overwrites bytes in place, so the buffer must already reach konum + 2. A copied QByteArray
// detaches on data(), so patching the copy leaves the original as it was.
void u16Yaz(QByteArray &b, qsizetype konum, quint16 d)
{
    qToLittleEndian(d, b.data() + konum);
}

void u32Yaz(QByteArray &b, qsizetype konum, quint32 d)
{
    qToLittleEndian(d, b.data() + konum);
}

quint32 u32Oku(const QByteArray &b, qsizetype konum)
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

// Counts the sectors first, reserves them, chains the streams one behind the other, then writes
// header, FAT and directory. ekSektor adds sectors at the end that belong to no stream and stay
// marked free.
QByteArray bilesikYap(const QList<Akis> &akislar, quint32 miniSinir = 0, qsizetype ekSektor = 0)
{
    constexpr int S = 512;
    constexpr int M = 64;
    // Units needed for a size, rounded up: 700 bytes in sectors of 512 give 2, an empty stream
    // gives 0.
    const auto yuvarla = [](qsizetype boy, qsizetype birim) { return (boy + birim - 1) / birim; };

    // The mini stream and its MiniFAT.
    QByteArray miniAkis;
    QList<quint32> miniFat;
    QList<quint32> miniBaslar;
    for (const Akis &a : akislar) {
        if (quint32(a.veri.size()) >= miniSinir) {
            miniBaslar.append(0);
            continue;
        }
        // Example from the miniAkis test: 100 bytes take mini sectors 0 and 1, the next 300 bytes
        // take five, 2 to 6. Each entry names the following one and the last holds the end mark
        // 0xFFFFFFFE, which is also the start of an empty stream.
        const qsizetype adet = yuvarla(a.veri.size(), M);
        const qsizetype bas = miniFat.size();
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
    qsizetype veriSektoru = ekSektor + yuvarla(miniFatVerisi.size(), S) + yuvarla(miniAkis.size(), S);
    for (const Akis &a : akislar) {
        if (quint32(a.veri.size()) >= miniSinir)
            veriSektoru += yuvarla(a.veri.size(), S);
    }
    // The FAT needs entries for its own sectors as well, so it grows until it fits. With 300 spare
    // sectors, 2 of data and 1 of directory, two FAT sectors give 256 entries for 305 sectors,
    // which is too few; three give 384 for 306.
    qsizetype fatSektoru = 1;
    while (fatSektoru * (S / 4) < fatSektoru + dizinSektoru + veriSektoru)
        ++fatSektoru;
    const qsizetype toplam = fatSektoru + dizinSektoru + veriSektoru;

    QList<quint32> fat(fatSektoru * (S / 4), 0xFFFFFFFF);
    for (qsizetype i = 0; i < fatSektoru; ++i)
        fat[i] = 0xFFFFFFFD;
    // One more than the sector count, since the header comes before sector 0: sector n begins at
    // (n + 1) * 512.
    QByteArray dosya((toplam + 1) * S, '\0');
    qsizetype sonraki = fatSektoru;
    // Takes the next run of sectors, so the order of the calls below is the order in the file. An
    // empty stream takes no sector and starts at the end mark.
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
    // The directory goes in as zeros to hold its place; its entries need the start sectors, known
    // only once the chains are built. Entries left over keep type 0, unused.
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
    // Sizes as powers of two: 2^9 = 512 and 2^6 = 64, which must agree with S and M.
    u16Yaz(dosya, 30, 9);
    u16Yaz(dosya, 32, 6);
    u32Yaz(dosya, 44, quint32(fatSektoru));
    u32Yaz(dosya, 48, dizinBasi);
    u32Yaz(dosya, 56, miniSinir);
    u32Yaz(dosya, 60, miniFatBasi);
    u32Yaz(dosya, 68, 0xFFFFFFFE);
    for (int i = 0; i < 109; ++i)
        u32Yaz(dosya, 76 + 4 * i, i < fatSektoru ? quint32(i) : 0xFFFFFFFF);
    for (qsizetype i = 0; i < fat.size(); ++i)
        u32Yaz(dosya, S + 4 * i, fat[i]);

    const auto girdiYaz = [&](qsizetype sira, const QString &ad, quint8 tur, quint32 ilk, quint32 boy) {
        const qsizetype bas = (dizinBasi + 1) * S + sira * 128;
        for (qsizetype i = 0; i < ad.size(); ++i)
            u16Yaz(dosya, bas + 2 * i, ad[i].unicode());
        // The length counts bytes with the closing zero character: Workbook gives (8 + 1) * 2 =
        // 18. The name has 64 bytes of room, so 31 characters are the most that fit.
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
qsizetype fatYeri(quint32 no)
{
    // Holds because the FAT fills the file from sector 0 without a gap: sector 3 gives 512 + 12 =
    // 524.
    return 512 + 4 * qsizetype(no);
}

// --- BIFF8 records.
QByteArray kayit(quint16 tur, const QByteArray &veri)
{
    QByteArray b(4, '\0');
    u16Yaz(b, 0, tur);
    u16Yaz(b, 2, quint16(veri.size()));
    return b + veri;
}

QByteArray u16(quint16 d)
{
    QByteArray b(2, '\0');
    u16Yaz(b, 0, d);
    return b;
}

QByteArray u32(quint32 d)
{
    QByteArray b(4, '\0');
    u32Yaz(b, 0, d);
    return b;
}

QByteArray f64(double d)
{
    QByteArray b(8, '\0');
    std::memcpy(b.data(), &d, 8);
    return b;
}

QByteArray bof(quint16 tur, quint16 surum = 0x0600)
{
    // Four bytes of header and 16 of data make 20, a length that fixed offsets further down count
    // on.
    return kayit(0x0809, u16(surum) + u16(tur) + QByteArray(12, '\0'));
}

QByteArray eof()
{
    return kayit(0x000A, {});
}

// A narrow inline string: count, option byte, characters.
QByteArray dar(const QByteArray &latin1)
{
    return u16(quint16(latin1.size())) + QByteArray(1, '\0') + latin1;
}

QByteArray hucreBasi(quint16 satir, quint16 sutun)
{
    return u16(satir) + u16(sutun) + u16(0);
}

QByteArray etiket(quint16 satir, quint16 sutun, const QByteArray &latin1)
{
    return kayit(0x0204, hucreBasi(satir, sutun) + dar(latin1));
}

QByteArray sayi(quint16 satir, quint16 sutun, double d)
{
    return kayit(0x0203, hucreBasi(satir, sutun) + f64(d));
}

// A workbook stream: globals (with their extra records) and the given sheets,
// each with its sheet type byte.
QByteArray kitap(const QByteArray &genelEk, const QList<std::pair<quint8, QByteArray>> &sayfalar)
{
    QByteArray genel = bof(0x0005);
    QList<qsizetype> yerler;
    for (const auto &s : sayfalar) {
        // The place of the sheet's offset field, just behind the record header, filled in once the
        // globals are complete. For the first sheet it is 20 + 4 = 24, the offset that
        // akisHatalari_data patches.
        yerler.append(genel.size() + 4);
        genel += kayit(0x0085, u32(0) + QByteArray(1, '\0') + QByteArray(1, char(s.first)) + dar("S"));
    }
    genel += genelEk + eof();
    for (qsizetype i = 0; i < sayfalar.size(); ++i) {
        u32Yaz(genel, yerler[i], quint32(genel.size()));
        genel += bof(0x0010) + sayfalar[i].second + eof();
    }
    return genel;
}

HamSatirlar oku(const QByteArray &akis)
{
    return BiffOkuyucu(akis).ilkSayfa();
}

QString hata(const std::function<void()> &is)
{
    // Other exceptions pass through and fail the test; an empty result means that no XlsHatasi was
    // thrown.
    try {
        is();
    } catch (const XlsHatasi &h) {
        return h.mesaj;
    }
    return {};
}

} // namespace

class TstXls : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void imza()
    {
        const QByteArray imza("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
        QVERIFY(xls_okuma::xlsMi(imza));
        QVERIFY(!xls_okuma::xlsMi(imza.left(7)));
        QVERIFY(!xls_okuma::xlsMi("PK\x03\x04 whatever"));
        QByteArray kisa = imza + QByteArray(503, '\0');
        QCOMPARE(hata([&] { BilesikBelge b(kisa); }), QStringLiteral("Bu dosya bir Excel 97-2003 (.xls) dosyası değil."));
        kisa.append('\0');
        QCOMPARE(hata([&] { BilesikBelge b(kisa); }), bozukMesaj); // past the first check: shift 0
    }

    void kaydirmaSinirlari_data()
    {
        QTest::addColumn<int>("kaydirma");
        QTest::addColumn<int>("miniKaydirma");
        QTest::addColumn<bool>("bozuk");
        // Refused are sectors of 64 bytes (2^6) and of 128 KB (2^17), and a mini sector of 2^10
        // bytes in a sector of 2^9. The last row keeps the values the file was built with.
        QTest::newRow("6") << 6 << 6 << true;
        QTest::newRow("17") << 17 << 6 << true;
        QTest::newRow("mini büyük") << 9 << 10 << true;
        QTest::newRow("9") << 9 << 6 << false;
    }
    void kaydirmaSinirlari()
    {
        QFETCH(int, kaydirma);
        QFETCH(int, miniKaydirma);
        QFETCH(bool, bozuk);
        QByteArray dosya = bilesikYap({{QStringLiteral("Workbook"), QByteArray(600, 'x')}});
        u16Yaz(dosya, 30, quint16(kaydirma));
        u16Yaz(dosya, 32, quint16(miniKaydirma));
        QCOMPARE(hata([&] { BilesikBelge b(dosya); }), bozuk ? bozukMesaj : QString());
    }

    void akisOkunur()
    {
        // 1500 bytes take three sectors and use 476 bytes of the last, so the result must be cut
        // to the size in the directory and not end on a sector boundary.
        QByteArray veri(1500, '\0');
        for (int i = 0; i < veri.size(); ++i)
            veri[i] = char(i * 7);
        const QByteArray dosya = bilesikYap({{QStringLiteral("Diğer"), QByteArray(10, 'd')},
                                             {QStringLiteral("Workbook"), veri}});
        BilesikBelge belge(dosya);
        // The directory is read in whole sectors: four entries, one unused.
        QCOMPARE(belge.dizin.size(), 4);
        QCOMPARE(belge.dizin[0].tur, quint8(5));
        QCOMPARE(belge.dizin[1].ad, QStringLiteral("Diğer"));
        QCOMPARE(belge.dizin[3].tur, quint8(0));
        QCOMPARE(belge.akis(), std::optional<QByteArray>(veri));
    }

    void zincirHatalari_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("kendine dönen zincir") << "dongu" << bozukMesaj;
        QTest::newRow("başa dönen zincir") << "basaDonus" << bozukMesaj;
        QTest::newRow("tablo dışı sektör") << "tabloDisi" << bozukMesaj;
        QTest::newRow("özel sektör değeri") << "ozel" << bozukMesaj;
        QTest::newRow("dosya akışta kesik") << "akistaKesik" << eksikMesaj;
        QTest::newRow("dosya FAT'ta kesik") << "fattaKesik" << eksikMesaj;
    }
    void zincirHatalari()
    {
        QFETCH(QString, durum);
        QFETCH(QString, beklenen);
        // 2048 bytes fill their four sectors to the last byte, so the cut of 100 bytes takes
        // stream data and not padding.
        QByteArray dosya = bilesikYap({{QStringLiteral("Workbook"), QByteArray(2048, 'w')}});
        // FAT in sector 0, directory in 1, the stream in 2..5.
        if (durum == QLatin1String("dongu"))
            u32Yaz(dosya, fatYeri(3), 3);
        else if (durum == QLatin1String("basaDonus"))
            u32Yaz(dosya, fatYeri(4), 2);
        else if (durum == QLatin1String("tabloDisi"))
            u32Yaz(dosya, fatYeri(3), 5000);
        else if (durum == QLatin1String("ozel"))
            u32Yaz(dosya, fatYeri(3), 0xFFFFFFFC);
        else if (durum == QLatin1String("akistaKesik"))
            dosya.truncate(dosya.size() - 100);
        else if (durum == QLatin1String("fattaKesik")) {
            // The header now claims a second FAT sector, and the second slot of its list (76 + 4 =
            // 80) names sector 9, while the file ends with sector 5.
            u32Yaz(dosya, 44, 2);
            u32Yaz(dosya, 80, 9);
        }
        QCOMPARE(hata([&] {
                     BilesikBelge belge(dosya);
                     belge.akis();
                 }),
                 beklenen);
    }

    void fatSayisiDosyayiAsamaz()
    {
        // A header that claims four billion FAT sectors only gets the ones
        // the file holds; the workbook is still read.
        QByteArray dosya = bilesikYap({{QStringLiteral("Workbook"), QByteArray(700, 'w')}});
        u32Yaz(dosya, 44, 0xFFFFFFFF);
        // The other slots name sector 0, which exists, so the slots themselves give no reason to
        // stop. The file has 2560 bytes, which caps the table at 640 entries.
        for (int i = 1; i < 109; ++i)
            u32Yaz(dosya, 76 + 4 * i, 0);
        BilesikBelge belge(dosya);
        QVERIFY(belge.fat.size() <= dosya.size() / 4);
        QCOMPARE(belge.akis()->size(), 700);
    }

    void difatDongusu()
    {
        // 240 FAT sectors need a DIFAT sector beyond the header's 109; one
        // that names itself as the next is caught on the second visit.
        QByteArray dosya = bilesikYap({{QStringLiteral("Workbook"), QByteArray(700, 'w')}}, 0, 300);
        // Sector 200 lies in the spare area. It has room for 127 FAT sector numbers, and 109 + 127
        // = 236, so a count of 240 sends the reader on to the next link, at byte 508, which leads
        // back here.
        const quint32 difat = 200;
        u32Yaz(dosya, 44, 240);
        u32Yaz(dosya, 68, difat);
        u32Yaz(dosya, (difat + 1) * 512 + 508, difat);
        QCOMPARE(hata([&] { BilesikBelge b(dosya); }), bozukMesaj);
        // A DIFAT sector past the end of the file is a truncated file.
        u32Yaz(dosya, 68, 100000);
        QCOMPARE(hata([&] { BilesikBelge b(dosya); }), eksikMesaj);
    }

    void calismaKitabiSecimi()
    {
        // The stream is picked by name and not by content: BOOK in capitals is found further down,
        // while this same workbook under the name WordDocument is not.
        const QByteArray biff8 = kitap({}, {{0, etiket(0, 0, "yeni")}});
        // A BIFF5 stream with no sheets: the message expected for it is about the version, so that
        // is judged before the missing sheets matter.
        const QByteArray biff5 = bof(0x0005, 0x0500) + eof();
        // Both streams: the BIFF8 "Workbook" wins whatever the order.
        const QByteArray dosya = bilesikYap({{QStringLiteral("Book"), biff5}, {QStringLiteral("Workbook"), biff8}});
        BilesikBelge ikisi(dosya);
        QCOMPARE(ikisi.akis(), std::optional<QByteArray>(biff8));
        QCOMPARE(xls_okuma::xlsSatirlari(bilesikYap({{QStringLiteral("Book"), biff5},
                                                     {QStringLiteral("Workbook"), biff8}})),
                 HamSatirlar({{QStringLiteral("yeni")}}));
        // "BOOK" alone is handed out and refused as too old.
        QCOMPARE(hata([&] { xls_okuma::xlsSatirlari(bilesikYap({{QStringLiteral("BOOK"), biff5}})); }),
                 QStringLiteral("Bu Excel dosyası çok eski bir biçimde (Excel 95 ya da öncesi). Excel ile açıp "
                                "\"Farklı Kaydet\" ile .xlsx olarak kaydedin."));
        // A Word document holds no workbook.
        QCOMPARE(hata([&] { xls_okuma::xlsSatirlari(bilesikYap({{QStringLiteral("WordDocument"), biff8}})); }),
                 QStringLiteral("Dosyada Excel çalışma kitabı bulunamadı."));
    }

    void miniAkis()
    {
        QByteArray kucuk(300, '\0');
        for (int i = 0; i < kucuk.size(); ++i)
            kucuk[i] = char(i);
        const QByteArray dosya = bilesikYap({{QStringLiteral("Ek"), QByteArray(100, 'e')},
                                             {QStringLiteral("Workbook"), kucuk}},
                                            4096);
        BilesikBelge belge(dosya);
        QCOMPARE(belge.miniFat.size(), 128);
        QCOMPARE(belge.akis(), std::optional<QByteArray>(kucuk));

        // A MiniFAT chain that loops, or a mini sector past the mini stream.
        QByteArray dongu = dosya;
        const qsizetype miniFatYeri = (u32Oku(dosya, 60) + 1) * 512;
        // Workbook's chain starts at mini sector 2, so entry 3 pointing to 2 closes a loop.
        u32Yaz(dongu, miniFatYeri + 4 * 3, 2);
        QCOMPARE(hata([&] { BilesikBelge(dongu).akis(); }), bozukMesaj);
        QByteArray disari = dosya;
        // 100 is within the 128 table entries but beyond the seven mini sectors of the mini
        // stream.
        u32Yaz(disari, miniFatYeri + 4 * 3, 100);
        QCOMPARE(hata([&] { BilesikBelge(disari).akis(); }), bozukMesaj);
    }

    void sinirdakiAkisBoyu_data()
    {
        QTest::addColumn<int>("boy");
        QTest::addColumn<bool>("mini");
        QTest::newRow("4095 mini akıştan") << 4095 << true;
        QTest::newRow("4096 FAT'tan") << 4096 << false;
    }
    void sinirdakiAkisBoyu()
    {
        QFETCH(int, boy);
        QFETCH(bool, mini);
        QByteArray veri(boy, 'w');
        veri[boy - 1] = 'z';
        const QByteArray dosya = bilesikYap({{QStringLiteral("Workbook"), veri}}, 4096);
        BilesikBelge belge(dosya);
        // The root's size tells which way was taken: 4095 bytes are padded to 64 mini sectors,
        // 4096 bytes in all, while a stream of 4096 goes to the FAT and leaves the mini stream
        // empty.
        QCOMPARE(belge.dizin[0].boy, mini ? quint32(4096) : 0u);
        QCOMPARE(belge.akis(), std::optional<QByteArray>(veri));
    }

    void sayfaKayitlari()
    {
        // The two low bits of an RK value are flags: bit 0 divides by 100, bit 1 marks an integer
        // in the upper 30 bits. So 12345 with both set is 123.45, 0xFFFFFFFE is the integer -1,
        // and 0x3FF00000 with neither is the upper half of the double 1.0.
        const QByteArray sayfa = etiket(0, 2, "C") + sayi(2, 0, 145.0) + sayi(2, 1, 1.5)
                                 + sayi(2, 2, 999999999999999.0) + sayi(2, 3, 1e15)
                                 + kayit(0x027E, hucreBasi(3, 0) + u32((12345u << 2) | 3))
                                 + kayit(0x027E, hucreBasi(3, 1) + u32(0x3FF00000))
                                 + kayit(0x027E, hucreBasi(3, 2) + u32(0xFFFFFFFE))
                                 + kayit(0x00BD, u16(4) + u16(1) + u16(0) + u32((7u << 2) | 2) + u16(0)
                                                     + u32((8u << 2) | 2) + u16(2));
        // The chart sheet (type 2) comes first and must be passed over. Row 1 has no record and
        // still appears, empty, so that row numbers hold.
        const HamSatirlar satirlar = oku(kitap({}, {{2, etiket(0, 0, "grafik")}, {0, sayfa}}));
        const HamSatirlar beklenen{
            {QString(), QString(), QStringLiteral("C")},
            {},
            {QStringLiteral("145"), QStringLiteral("1.5"), QStringLiteral("999999999999999"),
             QStringLiteral("1000000000000000.0")},
            {QStringLiteral("123.45"), QStringLiteral("1"), QStringLiteral("-1")},
            {QString(), QStringLiteral("7"), QStringLiteral("8")},
        };
        QCOMPARE(satirlar, beklenen);
    }

    void rkCoz()
    {
        QCOMPARE(xls_okuma::rkCoz((12345u << 2) | 3), 123.45);
        QCOMPARE(xls_okuma::rkCoz(0x3FF00000), 1.0);
        // The lowest integer that 30 bits can hold, -2^29.
        QCOMPARE(xls_okuma::rkCoz(0x80000002u), -536870912.0);
    }

    void paylasilanDizgiParcalardaGenisler()
    {
        // "AB" narrow in the SST, then "ÇĞ" wide after the CONTINUE's option byte.
        const QByteArray sst = kayit(0x00FC, u32(2) + u32(2) + u16(4) + QByteArray(1, '\0') + "AB");
        const QByteArray devam = kayit(0x003C, QByteArray(1, '\x01') + u16(0x00C7) + u16(0x011E) + u16(1)
                                                   + QByteArray(1, '\0') + "X");
        // Index 9 is past the two strings in the table; the cell is left out and no error is
        // raised.
        const QByteArray sayfa = kayit(0x00FD, hucreBasi(0, 0) + u32(0)) + kayit(0x00FD, hucreBasi(0, 1) + u32(1))
                                 + kayit(0x00FD, hucreBasi(0, 2) + u32(9));
        QCOMPARE(oku(kitap(sst + devam, {{0, sayfa}})), HamSatirlar({{QStringLiteral("ABÇĞ"), QStringLiteral("X")}}));
    }

    void formulSonuclari()
    {
        // The eight result bytes start at offset 6. 0xFFFF in the last two says the result is no
        // number, and the first byte then gives its kind: 0 for a string in the following 0x0207
        // record, 1 for a boolean, which leaves the cell empty.
        QByteArray dizgiSonucu = hucreBasi(0, 0) + QByteArray(8, '\0');
        dizgiSonucu[6 + 6] = '\xFF';
        dizgiSonucu[6 + 7] = '\xFF';
        QByteArray mantiksal = hucreBasi(0, 1) + QByteArray(8, '\0');
        mantiksal[6] = 1;
        mantiksal[12] = '\xFF';
        mantiksal[13] = '\xFF';
        const QByteArray sayfa = kayit(0x0006, dizgiSonucu) + kayit(0x0207, dar("formül"))
                                 + kayit(0x0006, mantiksal) + kayit(0x0207, dar("yok"))
                                 + kayit(0x0006, hucreBasi(0, 2) + f64(2.5));
        QCOMPARE(oku(kitap({}, {{0, sayfa}})),
                 HamSatirlar({{QString::fromLatin1("formül"), QString(), QStringLiteral("2.5")}}));
    }

    void akisHatalari_data()
    {
        QTest::addColumn<QByteArray>("akis");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("kısa") << QByteArray("\x09\x08\x00", 3) << "Excel dosyası tanınmadı.";
        QTest::newRow("BOF değil") << (eof() + eof()) << "Excel dosyası tanınmadı.";
        QTest::newRow("sayfasız") << (bof(5) + eof()) << "Excel dosyasında çalışma sayfası bulunamadı.";
        QByteArray disarida = kitap({}, {{0, {}}});
        u32Yaz(disarida, 24, 99999);
        QTest::newRow("sayfa akış dışında") << disarida << "Excel dosyasında çalışma sayfası bulunamadı.";
        QByteArray bofsuz = kitap({}, {{0, {}}});
        // Clears the low byte of the sheet's first record type: 0x0809 becomes 0x0800, which is no
        // BOF.
        bofsuz[u32Oku(bofsuz, 24)] = 0;
        QTest::newRow("sayfa BOF'suz") << bofsuz << "Excel dosyası bozuk.";
        QTest::newRow("etiket kaydı aşar")
            << kitap({}, {{0, kayit(0x0204, hucreBasi(0, 0) + u16(50) + QByteArray(1, '\0') + "kisa")}})
            << "Excel dosyası eksik ya da bozuk.";
        QTest::newRow("SST son parçayı aşar")
            << kitap(kayit(0x00FC, u32(1) + u32(1) + u16(40) + QByteArray(1, '\0') + "abc"), {{0, {}}})
            << "Excel dosyası eksik ya da bozuk.";
        // The wide character has one byte in each part; a character may not be split, so this
        // counts as damage and not as a short file.
        QTest::newRow("geniş karakter bölünür")
            << kitap(kayit(0x00FC, u32(1) + u32(1) + u16(2) + QByteArray(1, '\x01') + "a")
                         + kayit(0x003C, QByteArray("\x01\x62\x00", 3)),
                     {{0, {}}})
            << "Excel dosyası bozuk.";
    }
    void akisHatalari()
    {
        QFETCH(QByteArray, akis);
        QFETCH(QString, beklenen);
        QCOMPARE(hata([&] { oku(akis); }), beklenen);
    }

    void akistanUzunKayitSessizceBitirir()
    {
        // Seven bytes go: the four of the sheet's EOF and the last three of ikinci. A record that
        // runs past the stream ends the reading quietly, unlike a string that runs past its own
        // record, which is an error in akisHatalari.
        QByteArray akis = kitap({}, {{0, etiket(0, 0, "ilk") + etiket(1, 0, "ikinci")}});
        // The last record (the sheet's EOF) and the second label claim more than the stream holds.
        akis.truncate(akis.size() - 4 - 3);
        QCOMPARE(oku(akis), HamSatirlar({{QStringLiteral("ilk")}}));
    }

    void uzakHucreYogunTabloAyirmaz()
    {
        // A stray cell at the last row and column, and MULRK columns past the
        // format's limit, do not make rows wide.
        QByteArray sayfa = etiket(0, 0, "a") + etiket(65535, 255, "son")
                           + kayit(0x00BD, u16(1) + u16(65000) + u16(0) + u32(6) + u16(0) + u32(6) + u16(65001));
        // A row reaches only as far as its own last cell: one column in row 0, 256 in row 65535.
        // Columns 65000 and 65001 are dropped, so row 1 stays empty.
        const HamSatirlar satirlar = oku(kitap({}, {{0, sayfa}}));
        QCOMPARE(satirlar.size(), 65536);
        QCOMPARE(satirlar[0].size(), 1);
        QVERIFY(satirlar[1].isEmpty());
        QCOMPARE(satirlar[65535].size(), 256);
        QCOMPARE(satirlar[65535][255], QStringLiteral("son"));
    }

    void excelOkuIcerikIleKarar()
    {
        // A compound file is read as one whatever the file was called.
        const QByteArray dosya = bilesikYap({{QStringLiteral("Workbook"),
                                              kitap({}, {{0, etiket(0, 0, "No") + etiket(0, 1, "Ad Soyad")
                                                                 + sayi(1, 0, 7) + etiket(1, 1, "Ali Kaya")}})}});
        const ExcelListesi liste = excel_okuma::excelOku(dosya);
        QCOMPARE(liste.ogrenciler.size(), 1);
        QCOMPARE(liste.ogrenciler[0].numara, QStringLiteral("7"));
    }
};

KAVROLA_TEST_GUISIZ(TstXls)
#include "tst_xls.moc"
