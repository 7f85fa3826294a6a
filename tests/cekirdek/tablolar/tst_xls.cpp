/*
 * Tests the reader of binary .xls files on its two layers: BilesikBelge opens the compound file
 * and follows sector chains to the workbook stream, and BiffOkuyucu turns the records of that
 * stream into rows of text. The input is built in memory, and most failure cases then overwrite
 * one or two fields at fixed offsets, so the expected message can be tied to one kind of damage.
 * Errors travel as XlsHatasi and are compared by message, with separate texts for a damaged file
 * and for one that ends too early. The last test runs the whole path up to the student list.
 */
#include "cekirdek/tablolar/excel_okuma.h"
#include "cekirdek/tablolar/xls_okuma.h"
#include "test_kaydi.h"
#include "yardimci_xls.h"

#include <QTest>
#include <QtEndian>

#include <cstring>
#include <functional>

using namespace xls_yapici;

namespace {

// Expected for contradictions inside the file, such as loops or impossible values. The message
// below is for data that stops before its declared end.
const QString bozukMesaj = QStringLiteral("Excel dosyası bozuk.");
const QString eksikMesaj = QStringLiteral("Excel dosyası eksik ya da bozuk.");

// Feeds the record reader directly, with no compound file around the stream, so a failure here
// cannot come from the sector layer.
HamSatirlar oku(const QByteArray &akis)
{
    return BiffOkuyucu(akis).ilkSayfa();
}

// Returns the message of a thrown XlsHatasi, or an empty text when nothing was thrown; tables
// therefore use an empty expected text for success. Other exception types pass through.
QString hata(const std::function<void()> &is)
{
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
        // 8 + 503 = 511 bytes, one short of the 512-byte header, so the file is refused as not
        // being .xls although its signature is right.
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
        QTest::newRow("6") << 6 << 6 << true;
        QTest::newRow("17") << 17 << 6 << true;
        // A mini sector may not be larger than a normal one: 1 << 10 is 1024 bytes against 1 << 9
        // = 512.
        QTest::newRow("mini büyük") << 9 << 10 << true;
        QTest::newRow("9") << 9 << 6 << false;
    }
    void kaydirmaSinirlari()
    {
        QFETCH(int, kaydirma);
        QFETCH(int, miniKaydirma);
        QFETCH(bool, bozuk);
        QByteArray dosya = bilesikYap({{QStringLiteral("Workbook"), QByteArray(600, 'x')}});
        // Header offset 30 holds the sector shift and 32 the mini sector shift; the usual 9 and 6
        // mean 512 and 64 bytes.
        u16Yaz(dosya, 30, quint16(kaydirma));
        u16Yaz(dosya, 32, quint16(miniKaydirma));
        QCOMPARE(hata([&] { BilesikBelge b(dosya); }), bozuk ? bozukMesaj : QString());
    }

    void akisOkunur()
    {
        QByteArray veri(1500, '\0');
        for (int i = 0; i < veri.size(); ++i)
            veri[i] = char(i * 7);
        const QByteArray dosya = bilesikYap({{QStringLiteral("Diğer"), QByteArray(10, 'd')},
                                             {QStringLiteral("Workbook"), veri}});
        BilesikBelge belge(dosya);
        // The directory is read in whole sectors: four entries, one unused.
        QCOMPARE(belge.dizin.size(), 4);
        // Type 5 is the root and type 0 an unused slot. A 512-byte sector holds 512 / 128 = 4
        // entries, here the root, two streams and a free one.
        QCOMPARE(belge.dizin[0].tur, quint8(5));
        QCOMPARE(belge.dizin[1].ad, QStringLiteral("Diğer"));
        QCOMPARE(belge.dizin[3].tur, quint8(0));
        // The stream is chosen by name: "Diğer" comes first in the directory and is not returned.
        // The 1500 bytes end inside a sector, so the padding must be cut off too.
        QCOMPARE(belge.akis(), std::optional<QByteArray>(veri));
    }

    void zincirHatalari_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("beklenen");
        // Sector 3 names itself as its successor, so a walk without a loop check would not end.
        QTest::newRow("kendine dönen zincir") << "dongu" << bozukMesaj;
        // Sector 4 leads back to the start of the stream: 2, 3, 4, 2. Comparing a sector with its
        // direct successor would not catch this.
        QTest::newRow("başa dönen zincir") << "basaDonus" << bozukMesaj;
        // The FAT sector has 512 / 4 = 128 entries, so 5000 has no entry to continue from; this
        // counts as damage, not as a short file.
        QTest::newRow("tablo dışı sektör") << "tabloDisi" << bozukMesaj;
        QTest::newRow("özel sektör değeri") << "ozel" << bozukMesaj;
        QTest::newRow("dosya akışta kesik") << "akistaKesik" << eksikMesaj;
        QTest::newRow("dosya FAT'ta kesik") << "fattaKesik" << eksikMesaj;
        // A header that names more FAT sectors than the file holds is a cut
        // download, unless the chains at hand loop: that is damage.
        QTest::newRow("başlık fazla FAT sektörü sayar") << "fazlaFat" << eksikMesaj;
        // The key starts with "fazlaFat" and ends with "Dongu", so both edits apply: the count of
        // 1000 and a directory sector that follows itself. The loop must win over the missing
        // sectors.
        QTest::newRow("fazla FAT sektörü ve dizin döngüsü") << "fazlaFatDongu" << bozukMesaj;
    }
    void zincirHatalari()
    {
        QFETCH(QString, durum);
        QFETCH(QString, beklenen);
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
            // Offset 44 is the number of FAT sectors and 80 the second entry of the list that
            // starts at 76. Sector 9 lies past the last one, 5, so the second FAT sector is
            // absent.
            u32Yaz(dosya, 44, 2);
            u32Yaz(dosya, 80, 9);
        } else if (durum.startsWith(QLatin1String("fazlaFat"))) {
            u32Yaz(dosya, 44, 1000);
            if (durum.endsWith(QLatin1String("Dongu")))
                u32Yaz(dosya, fatYeri(1), 1);
        }
        QCOMPARE(hata([&] {
                     // Opening and reading both stand inside the lambda, since a fault may show in
                     // the constructor or only when the stream's chain is followed.
                     BilesikBelge belge(dosya);
                     belge.akis();
                 }),
                 beklenen);
    }

    void fatSayisi_data()
    {
        QTest::addColumn<quint32>("sayi");
        QTest::addColumn<QString>("beklenen");
        // The file holds four sectors: FAT, directory and a two-sector stream.
        QTest::newRow("dosyanın tutabileceği") << 4u << QString();
        QTest::newRow("dosyanın tutabileceğinden bir fazla") << 5u << eksikMesaj;
        // The largest value the field can hold; four bytes for each of that many sectors no longer
        // fit in 32 bits.
        QTest::newRow("dört milyar") << 0xFFFFFFFFu << eksikMesaj;
    }
    void fatSayisi()
    {
        // A header that claims more FAT sectors than the file holds belongs
        // to a larger file that was cut short.
        QFETCH(quint32, sayi);
        QFETCH(QString, beklenen);
        QByteArray dosya = bilesikYap({{QStringLiteral("Workbook"), QByteArray(700, 'w')}});
        // The other 108 header entries are pointed at sector 0, the real FAT sector, so that each
        // one can be read and only the count decides the outcome.
        u32Yaz(dosya, 44, sayi);
        for (int i = 1; i < 109; ++i)
            u32Yaz(dosya, 76 + 4 * i, 0);
        // The inner comparison is reached only when nothing throws, and then also checks that all
        // 700 bytes came back.
        QCOMPARE(hata([&] { QCOMPARE(BilesikBelge(dosya).akis()->size(), 700); }), beklenen);
    }

    void difatDongusu()
    {
        // 240 FAT sectors need a DIFAT sector beyond the header's 109; one
        // that names itself as the next is caught on the second visit.
        QByteArray dosya = bilesikYap({{QStringLiteral("Workbook"), QByteArray(700, 'w')}}, 0, 300);
        const quint32 difat = 200;
        // 240 - 109 = 131 FAT sectors are left for DIFAT sectors. One holds 127 plus a link to the
        // next, so the link must be followed.
        u32Yaz(dosya, 44, 240);
        u32Yaz(dosya, 68, difat);
        // Sector n starts at (n + 1) * 512 because the header takes the first 512 bytes; the link
        // is the last four bytes of the sector, at 508.
        u32Yaz(dosya, (difat + 1) * 512 + 508, difat);
        QCOMPARE(hata([&] { BilesikBelge b(dosya); }), bozukMesaj);
        // A DIFAT sector past the end of the file is a truncated file.
        u32Yaz(dosya, 68, 100000);
        QCOMPARE(hata([&] { BilesikBelge b(dosya); }), eksikMesaj);

        // A loop is a loop also when the header claims more FAT sectors
        // than a small file holds, and the header's own entries would
        // otherwise make a readable FAT.
        QByteArray kucuk = bilesikYap({{QStringLiteral("Workbook"), QByteArray(700, 'w')}}, 0, 4);
        // Dividing by 512 counts the header as well, so the last sector number is that count minus
        // two.
        const quint32 son = quint32(kucuk.size() / 512 - 2);
        u32Yaz(kucuk, 44, 1000);
        for (int i = 1; i < 109; ++i)
            u32Yaz(kucuk, 76 + 4 * i, 0);
        u32Yaz(kucuk, 68, son);
        u32Yaz(kucuk, (son + 1) * 512 + 508, son);
        QCOMPARE(hata([&] { BilesikBelge(kucuk).akis(); }), bozukMesaj);
    }

    void akisBoyundanKisaZincir_data()
    {
        QTest::addColumn<quint32>("miniSinir");
        QTest::addColumn<int>("girdi");
        QTest::addColumn<quint32>("boy");
        // The directory is sector 1: entry 0 is the root, entry 1 the workbook.
        QTest::newRow("FAT zinciri") << 0u << 1 << 5000u;
        // 4000 is still below the limit of 4096, so the stream stays in the mini stream, where
        // 1500 bytes have only 24 mini sectors, or 1536 bytes.
        QTest::newRow("mini zincir") << 4096u << 1 << 4000u;
        // The size in the root entry is the length of the mini stream, which is itself gathered
        // through the FAT; a false size there must be noticed as well.
        QTest::newRow("mini akışın kendisi") << 4096u << 0 << 0x7FFFFFFFu;
    }
    void akisBoyundanKisaZincir()
    {
        // A stream whose chain ends before its size: a list cut short must
        // not be read as if it were whole.
        QFETCH(quint32, miniSinir);
        QFETCH(int, girdi);
        QFETCH(quint32, boy);
        QByteArray dosya = bilesikYap({{QStringLiteral("Workbook"), QByteArray(1500, 'w')}}, miniSinir);
        // The directory sector begins at 2 * 512, entries are 128 bytes and the size sits at 120
        // within one; for entry 1 that is 1024 + 128 + 120 = 1272.
        u32Yaz(dosya, 2 * 512 + 128 * girdi + 120, boy);
        QCOMPARE(hata([&] { BilesikBelge(dosya).akis(); }), eksikMesaj);
    }

    void dagilmisAkisBirlesir()
    {
        // The stream's sectors 2..5 chained as 2, 4, 3, 5: gathered in chain
        // order, not in file order.
        QByteArray veri(2048, '\0');
        // Each sector gets its own letter, a to d, so sectors joined in the wrong order change the
        // result.
        for (int i = 0; i < veri.size(); ++i)
            veri[i] = char(i / 512 + 'a');
        QByteArray dosya = bilesikYap({{QStringLiteral("Workbook"), veri}});
        // Swaps the contents of sectors 3 and 4, which lie at 4 * 512 and 5 * 512 behind the
        // header. The new links below undo the swap, and sector 5 keeps its end mark.
        const QByteArray ucuncu = dosya.mid(4 * 512, 512);
        dosya.replace(4 * 512, 512, dosya.mid(5 * 512, 512));
        dosya.replace(5 * 512, 512, ucuncu);
        u32Yaz(dosya, fatYeri(2), 4);
        u32Yaz(dosya, fatYeri(4), 3);
        u32Yaz(dosya, fatYeri(3), 5);
        QCOMPARE(BilesikBelge(dosya).akis(), std::optional<QByteArray>(veri));
    }

    void calismaKitabiSecimi()
    {
        // This valid stream is also stored as "WordDocument" further down and must not be found
        // there: the name decides, not the content.
        const QByteArray biff8 = kitap({}, {{0, etiket(0, 0, "yeni")}});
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
        // One MiniFAT sector read whole: 512 / 4 = 128 entries, however few are in use.
        QCOMPARE(belge.miniFat.size(), 128);
        QCOMPARE(belge.akis(), std::optional<QByteArray>(kucuk));

        // A MiniFAT chain that loops, or a mini sector past the mini stream.
        QByteArray dongu = dosya;
        // Header offset 60 holds the first MiniFAT sector; the added one skips the header.
        const qsizetype miniFatYeri = (u32Oku(dosya, 60) + 1) * 512;
        // "Ek" with 100 bytes fills mini sectors 0 and 1, so the workbook's chain starts at 2.
        // Sending 3 back to 2 closes a loop.
        u32Yaz(dongu, miniFatYeri + 4 * 3, 2);
        QCOMPARE(hata([&] { BilesikBelge(dongu).akis(); }), bozukMesaj);
        QByteArray disari = dosya;
        // 100 is a valid index into the 128-entry table but lies far past the seven mini sectors
        // that hold data, so checking against the table alone would not be enough.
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
        // A distinct last byte shows whether the end of the stream was really read.
        veri[boy - 1] = 'z';
        const QByteArray dosya = bilesikYap({{QStringLiteral("Workbook"), veri}}, 4096);
        BilesikBelge belge(dosya);
        // The root's size tells which way the stream was stored: 4095 bytes round up to 64 mini
        // sectors, or 4096 bytes, while a stream of exactly 4096 leaves the mini stream empty.
        QCOMPARE(belge.dizin[0].boy, mini ? quint32(4096) : 0u);
        QCOMPARE(belge.akis(), std::optional<QByteArray>(veri));
    }

    void sayfaKayitlari()
    {
        // In an RK value bit 0 means divide by 100 and bit 1 means integer, with the value in the
        // upper 30 bits: (12345 << 2) | 3 is 123.45, 0xFFFFFFFE is -1, and 0x3FF00000 is the top
        // half of the double 1.0. Record 0x00BD packs several such cells of one row, here columns
        // 1 to 2.
        const QByteArray sayfa = etiket(0, 2, "C") + sayi(2, 0, 145.0) + sayi(2, 1, 1.5)
                                 + sayi(2, 2, 999999999999999.0) + sayi(2, 3, 1e15)
                                 + kayit(0x027E, hucreBasi(3, 0) + u32((12345u << 2) | 3))
                                 + kayit(0x027E, hucreBasi(3, 1) + u32(0x3FF00000))
                                 + kayit(0x027E, hucreBasi(3, 2) + u32(0xFFFFFFFE))
                                 + kayit(0x00BD, u16(4) + u16(1) + u16(0) + u32((7u << 2) | 2) + u16(0)
                                                     + u32((8u << 2) | 2) + u16(2));
        // The first sheet has type 2, a chart, and is skipped; its label "grafik" must not appear
        // in the result.
        const HamSatirlar satirlar = oku(kitap({}, {{2, etiket(0, 0, "grafik")}, {0, sayfa}}));
        // A row without cells stays as an empty row, so row numbers still match the sheet. Gaps
        // before a cell become empty texts, but nothing is padded after the last cell. Whole
        // numbers lose their decimals up to 999999999999999; from 1e15 they carry ".0".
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
        // The upper 30 bits are signed: with only the top bit set the value is -2^29, so the shift
        // has to keep the sign.
        QCOMPARE(xls_okuma::rkCoz(0x80000002u), -536870912.0);
    }

    void paylasilanDizgiParcalardaGenisler()
    {
        // "AB" narrow in the SST, then "ÇĞ" wide after the CONTINUE's option byte.
        const QByteArray sst = kayit(0x00FC, u32(2) + u32(2) + u16(4) + QByteArray(1, '\0') + "AB");
        // A CONTINUE record that splits a string's characters starts with a new option byte, so
        // the width may change midway. Two of the four characters are still due here, and the
        // second string follows directly after them.
        const QByteArray devam = kayit(0x003C, QByteArray(1, '\x01') + u16(0x00C7) + u16(0x011E) + u16(1)
                                                   + QByteArray(1, '\0') + "X");
        // The third cell asks for string 9 of a table of two; it is left out without an error and
        // the row ends after two cells.
        const QByteArray sayfa = kayit(0x00FD, hucreBasi(0, 0) + u32(0)) + kayit(0x00FD, hucreBasi(0, 1) + u32(1))
                                 + kayit(0x00FD, hucreBasi(0, 2) + u32(9));
        QCOMPARE(oku(kitap(sst + devam, {{0, sayfa}})), HamSatirlar({{QStringLiteral("ABÇĞ"), QStringLiteral("X")}}));
    }

    void formulSonuclari()
    {
        // A formula's eight result bytes start at 6, after row, column and format. 0xFF in the
        // last two marks a result that is no number, and a first byte of 0 says that the text
        // comes in the next 0x0207 record.
        QByteArray dizgiSonucu = hucreBasi(0, 0) + QByteArray(8, '\0');
        dizgiSonucu[6 + 6] = '\xFF';
        dizgiSonucu[6 + 7] = '\xFF';
        QByteArray mantiksal = hucreBasi(0, 1) + QByteArray(8, '\0');
        // A first byte of 1 marks a logical result. It gives an empty cell, and the string record
        // after it must not be taken as its text.
        mantiksal[6] = 1;
        mantiksal[12] = '\xFF';
        mantiksal[13] = '\xFF';
        const QByteArray sayfa = kayit(0x0006, dizgiSonucu) + kayit(0x0207, dar("formül"))
                                 + kayit(0x0006, mantiksal) + kayit(0x0207, dar("yok"))
                                 + kayit(0x0006, hucreBasi(0, 2) + f64(2.5));
        // fromLatin1 widens the literal byte by byte, as a narrow string in the file is widened;
        // QStringLiteral would decode ü as one character and not match.
        QCOMPARE(oku(kitap({}, {{0, sayfa}})),
                 HamSatirlar({{QString::fromLatin1("formül"), QString(), QStringLiteral("2.5")}}));
    }

    void akisHatalari_data()
    {
        QTest::addColumn<QByteArray>("akis");
        QTest::addColumn<QString>("beklenen");
        // Three bytes are less than the four-byte record header, so not even the first record can
        // be read.
        QTest::newRow("kısa") << QByteArray("\x09\x08\x00", 3) << "Excel dosyası tanınmadı.";
        QTest::newRow("BOF değil") << (eof() + eof()) << "Excel dosyası tanınmadı.";
        QTest::newRow("sayfasız") << (bof(5) + eof()) << "Excel dosyasında çalışma sayfası bulunamadı.";
        QByteArray disarida = kitap({}, {{0, {}}});
        // Offset 24 is the sheet's position in the stream: 20 bytes of BOF record and the
        // four-byte header of the sheet record come before it.
        u32Yaz(disarida, 24, 99999);
        QTest::newRow("sayfa akış dışında") << disarida << "Excel dosyasında çalışma sayfası bulunamadı.";
        QByteArray bofsuz = kitap({}, {{0, {}}});
        // Clears the low byte of the record number at the sheet's start. The position is inside
        // the stream, so this is damage, unlike the row above, where the sheet counts as absent.
        bofsuz[u32Oku(bofsuz, 24)] = 0;
        QTest::newRow("sayfa BOF'suz") << bofsuz << "Excel dosyası bozuk.";
        QTest::newRow("etiket kaydı aşar")
            << kitap({}, {{0, kayit(0x0204, hucreBasi(0, 0) + u16(50) + QByteArray(1, '\0') + "kisa")}})
            << "Excel dosyası eksik ya da bozuk.";
        QTest::newRow("SST son parçayı aşar")
            << kitap(kayit(0x00FC, u32(1) + u32(1) + u16(40) + QByteArray(1, '\0') + "abc"), {{0, {}}})
            << "Excel dosyası eksik ya da bozuk.";
        // A wide character has two bytes, and only one fits before the CONTINUE. Characters may
        // not be split there, so this is reported as damage though more data follows.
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
        QByteArray akis = kitap({}, {{0, etiket(0, 0, "ilk") + etiket(1, 0, "ikinci")}});
        // The last record (the sheet's EOF) and the second label claim more than the stream holds.
        akis.truncate(akis.size() - 4 - 3);
        // Cutting four bytes removes the EOF record and three more shorten "ikinci". The rows read
        // so far are kept and no error is raised, in contrast to a sector chain that is too short.
        QCOMPARE(oku(akis), HamSatirlar({{QStringLiteral("ilk")}}));
    }

    void uzakHucreYogunTabloAyirmaz()
    {
        // A stray cell at the last row and column, and MULRK columns past the
        // format's limit, do not make rows wide.
        QByteArray sayfa = etiket(0, 0, "a") + etiket(65535, 255, "son")
                           + kayit(0x00BD, u16(1) + u16(65000) + u16(0) + u32(6) + u16(0) + u32(6) + u16(65001));
        const HamSatirlar satirlar = oku(kitap({}, {{0, sayfa}}));
        // Row numbers are kept, so a cell in row 65535 gives 65536 rows, but each is only as long
        // as its own last cell: 1, 0 and 256. Filling every row to the widest would take over 16
        // million cells.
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
        // The number cell 7.0 must arrive as "7", and the heading row must not be counted as a
        // student.
        QCOMPARE(liste.ogrenciler[0].numara, QStringLiteral("7"));
    }
};

KAVROLA_TEST_GUISIZ(TstXls)
#include "tst_xls.moc"
