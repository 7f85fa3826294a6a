// Random-mutation tests of the three readers: mutated copies of the fixtures
// must end in a reader error or a result, never in a crash, a hang or a huge
// allocation. The seed is fixed, so every run tries the same inputs; set
// KAVROLA_BULANIK_TUR to try more rounds by hand.
#include "cekirdek/tablolar/excel_okuma.h"
#include "kaynak_dizini.h"
#include "test_kaydi.h"
#include "yardimci_tablo.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <zip.h>

#include <random>

namespace {

// An unset, unreadable or non-positive variable gives the test's own default. A positive value
// replaces the rounds of each mutation test, whatever its default.
int turSayisi(int varsayilan)
{
    const int ortam = qEnvironmentVariableIntValue("KAVROLA_BULANIK_TUR");
    return ortam > 0 ? ortam : varsayilan;
}

// Makes damaged copies of byte arrays. All choices are drawn from one generator, so the inputs
// depend on the order of the draws: adding or removing one changes everything after it.
class Bozucu
{
public:
    explicit Bozucu(quint32 tohum) : m_rastgele(tohum) {}

    // Gives 0 to en - 1, so en must be at least 1. boz() makes sure of this by stopping once the
    // data is empty.
    int sayi(int en) { return std::uniform_int_distribution<int>(0, en - 1)(m_rastgele); }

    QByteArray boz(QByteArray veri)
    {
        // One to four changes, each applied to the result of the one before.
        const int adim = 1 + sayi(4);
        for (int i = 0; i < adim && !veri.isEmpty(); ++i) {
            const qsizetype yer = sayi(int(veri.size()));
            switch (sayi(7)) {
            case 0:
                // Flips a single bit of the byte.
                veri[yer] = char(veri[yer] ^ (1 << sayi(8)));
                break;
            case 1:
                veri[yer] = char(sayi(256));
                break;
            case 2:
                // The four bytes must fit: in ten bytes, place 6 is the last that works. Nearer to
                // the end this step changes nothing.
                if (yer + 4 <= veri.size()) {
                    static const quint32 ozel[] = {0, 1, 0x7FFF, 0xFFFF, 0x10000, 0x7FFFFFFF,
                                                   0xFFFFFFFA, 0xFFFFFFFC, 0xFFFFFFFD, 0xFFFFFFFE, 0xFFFFFFFF};
                    qToLittleEndian(ozel[sayi(std::size(ozel))], veri.data() + yer);
                }
                break;
            case 3:
                veri.truncate(yer);
                break;
            case 4:
                // Repeats up to 63 bytes of the data at another place; mid() returns fewer when it
                // reaches the end.
                veri.insert(yer, veri.mid(sayi(int(veri.size())), sayi(64)));
                break;
            case 5:
                veri.remove(yer, sayi(32));
                break;
            default: {
                // Pieces of markup for the HTML and XLSX readers, among them an oversized colspan,
                // a character code beyond Unicode, a far column and unpaired tags.
                static const char *parcalar[] = {"<", ">", "</tr>", "<tr>", "<td colspan=9999>", "</td>",
                                                 "&#x110000;", "&#", "<br/>", "\"", "<th>", "<c r=\"XFD9\">",
                                                 "<v>", "</v>", "t=\"s\"", "<si>", "<is>", "99999999"};
                veri.insert(yer, parcalar[sayi(std::size(parcalar))]);
                break;
            }
            }
        }
        return veri;
    }

private:
    std::mt19937 m_rastgele;
};

// Reads the bytes the way the upload does; any refusal is fine.
void dene(const QByteArray &veri)
{
    // A result must hold no student without a number, and an XlsHatasi must carry a message for
    // the user. An exception outside std::exception is not caught.
    try {
        const ExcelListesi liste = excel_okuma::excelOku(veri);
        for (const OgrenciSatiri &o : liste.ogrenciler)
            QVERIFY(!o.numara.isEmpty());
    } catch (const XlsHatasi &h) {
        QVERIFY(!h.mesaj.isEmpty());
    } catch (const std::exception &) {
    }
}

// The parts of an XLSX package, to mutate their XML and pack them again.
QList<std::pair<QString, QByteArray>> ac(const QByteArray &veri)
{
    QList<std::pair<QString, QByteArray>> parcalar;
    zip_error_t hata;
    zip_error_init(&hata);
    // The 0 tells libzip not to free the buffer. It reads straight from veri, which therefore has
    // to stay alive until zip_discard().
    zip_source_t *kaynak = zip_source_buffer_create(veri.constData(), zip_uint64_t(veri.size()), 0, &hata);
    zip_t *z = zip_open_from_source(kaynak, ZIP_RDONLY, &hata);
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t bilgi;
        zip_stat_index(z, zip_uint64_t(i), 0, &bilgi);
        // Sized from the entry's unpacked length, so one read fills it. The function expects an
        // intact package, as the fixtures are.
        QByteArray icerik(qsizetype(bilgi.size), '\0');
        zip_file_t *dosya = zip_fopen_index(z, zip_uint64_t(i), 0);
        zip_fread(dosya, icerik.data(), bilgi.size);
        zip_fclose(dosya);
        parcalar.append({QString::fromUtf8(bilgi.name), icerik});
    }
    // Closes the archive without writing anything back and releases the source with it.
    zip_discard(z);
    zip_error_fini(&hata);
    return parcalar;
}

} // namespace

class TstExcelBulanik : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void xls_data()
    {
        QTest::addColumn<QString>("ad");
        for (const char *ad : {"sinif_listesi_xlwt.xls", "sinif_listesi_libreoffice.xls", "sinif_listesi_gnumeric.xls"})
            QTest::newRow(ad) << QString::fromLatin1(ad);
    }
    void xls()
    {
        QFETCH(QString, ad);
        const QByteArray ozgun = tabloFiksturu(ad);
        // Made anew for each fixture, so its inputs stay the same when a fixture is added or run
        // alone.
        Bozucu bozucu(1903);
        for (int i = 0; i < turSayisi(600); ++i)
            dene(bozucu.boz(ozgun));
    }

    void html_data()
    {
        QTest::addColumn<QString>("ad");
        for (const char *ad : {"sinif_listesi_eokul.html", "sinif_listesi_libreoffice.html"})
            QTest::newRow(ad) << QString::fromLatin1(ad);
    }
    void html()
    {
        QFETCH(QString, ad);
        const QByteArray ozgun = tabloFiksturu(ad);
        Bozucu bozucu(1923);
        for (int i = 0; i < turSayisi(600); ++i)
            dene(bozucu.boz(ozgun));
    }

    void xlsx_data()
    {
        QTest::addColumn<QString>("ad");
        for (const char *ad : {"sinif_listesi_openpyxl.xlsx", "sinif_listesi_libreoffice.xlsx",
                               "sinif_listesi_gnumeric.xlsx"})
            QTest::newRow(ad) << QString::fromLatin1(ad);
    }
    void xlsx()
    {
        QFETCH(QString, ad);
        const QByteArray ozgun = tabloFiksturu(ad);
        const auto parcalar = ac(ozgun);
        QVERIFY(!parcalar.isEmpty());
        QTemporaryDir dizin;
        const QString yol = dizin.filePath(QStringLiteral("b.xlsx"));
        Bozucu bozucu(1881);
        for (int i = 0; i < turSayisi(60); ++i) {
            // Mostly the XML inside a valid package; sometimes the package itself.
            if (bozucu.sayi(4) == 0) {
                // One round in four, on average, damages the packed bytes: headers, compressed
                // data or the directory.
                dene(bozucu.boz(ozgun));
                continue;
            }
            // A fresh copy in every round, so damage does not pile up and each input is at most
            // four changes away from the fixture.
            auto bozuk = parcalar;
            auto &parca = bozuk[bozucu.sayi(int(bozuk.size()))];
            parca.second = bozucu.boz(parca.second);
            dene(zipPaketi(yol, bozuk));
        }
    }

    void bulunanlar()
    {
        // Inputs the mutation runs once turned up.
        const QDir dizin(QStringLiteral(KAVROLA_KAYNAK_DIZINI "/tests/cekirdek/veri/tablolar/bulunan"));
        // Takes whatever the folder holds, so a newly found input is covered by adding its file.
        for (const QString &ad : dizin.entryList(QDir::Files))
            dene(tabloFiksturu(QStringLiteral("bulunan/") + ad));
    }
};

KAVROLA_TEST_GUISIZ(TstExcelBulanik)
#include "tst_excel_bulanik.moc"
