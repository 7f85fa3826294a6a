// Hostile spreadsheets: each must end, read or refused with its Turkish
// message, and the reading tool, which holds the whole file as the program
// does, must stay within 100 MB on it.
#include "cekirdek/tablolar/excel_okuma.h"
#include "test_kaydi.h"
#include "yardimci_zararli.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

Q_DECLARE_METATYPE(ZararliSonuc)

namespace {

// Under the address sanitizer the tool's shadow memory and quarantine make the
// figures meaningless. The test code itself may be built uninstrumented, so
// the sanitizer is asked for at run time: its runtime is linked in.
bool olcumAnlamli()
{
    return dlsym(RTLD_DEFAULT, "__asan_init") == nullptr;
}

constexpr long azamiBellekKb = 100 * 1024;
// Far above the one second that a read takes, so that a loaded machine
// never fails it; it catches the reads that run for minutes.
constexpr double azamiIslemciSuresi = 10.0;

struct Olcum
{
    int cikis = -1;
    QByteArray cikti;
    long bellekKb = 0;
    double sure = 0;
};

QByteArray dosyaIcerigi(const QByteArray &yol)
{
    QFile f(QString::fromLocal8Bit(yol));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the reading tool on the file with its own measurement: a child's
// peak memory as the system reports it to the parent would include the
// parent's own, which a test that made the file is full of.
Olcum aracla(const QString &dosya, bool ogrenciler)
{
    const QByteArray arac =
        (QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/tablo_okuyucu/tablo_okuyucu")).toLocal8Bit();
    const QByteArray yol = dosya.toLocal8Bit();
    const QByteArray ciktiYolu = yol + ".json";
    const QByteArray olcumYolu = yol + ".olcum";
    posix_spawn_file_actions_t eylemler;
    posix_spawn_file_actions_init(&eylemler);
    posix_spawn_file_actions_addopen(&eylemler, 1, ciktiYolu.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&eylemler, 2, olcumYolu.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const char olcumSecenegi[] = "--olcum";
    const char ogrenciSecenegi[] = "--ogrenciler";
    std::vector<char *> argumanlar{const_cast<char *>(arac.constData()), const_cast<char *>(olcumSecenegi)};
    if (ogrenciler)
        argumanlar.push_back(const_cast<char *>(ogrenciSecenegi));
    argumanlar.push_back(const_cast<char *>(yol.constData()));
    argumanlar.push_back(nullptr);
    Olcum o;
    pid_t pid = 0;
    const int hata = posix_spawn(&pid, arac.constData(), &eylemler, nullptr, argumanlar.data(), environ);
    posix_spawn_file_actions_destroy(&eylemler);
    if (hata != 0)
        return o;
    int durum = 0;
    waitpid(pid, &durum, 0);
    o.cikis = WIFEXITED(durum) ? WEXITSTATUS(durum) : -1;
    o.cikti = dosyaIcerigi(ciktiYolu);
    const QByteArray olcum = dosyaIcerigi(olcumYolu);
    const auto json = nlohmann::json::parse(olcum.constData(), olcum.constData() + olcum.size(), nullptr, false);
    if (json.is_object()) {
        o.bellekKb = json.value("bellek_kb", 0L);
        o.sure = json.value("islemci_s", 0.0);
    }
    return o;
}

} // namespace

class TstZararliTablolar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sinirlarIcindeBiter_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<ZararliSonuc>("sonuc");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<int>("ogrenciSayisi");
        for (const ZararliDosya &d : zararliDosyalar())
            QTest::newRow(qPrintable(d.ad)) << d.ad << d.sonuc << d.mesaj << d.ogrenciler;
    }
    void sinirlarIcindeBiter()
    {
        QFETCH(QString, ad);
        QFETCH(ZararliSonuc, sonuc);
        QFETCH(QString, mesaj);
        QFETCH(int, ogrenciSayisi);
        const QByteArray veri = zararliDosyaYap(ad);

        ZararliSonuc alinan = ZararliSonuc::Okunur;
        QString alinanMesaj;
        try {
            excel_okuma::hamSatirlar(veri);
        } catch (const XlsHatasi &h) {
            alinanMesaj = h.mesaj;
            alinan = h.mesaj == QStringLiteral("Excel dosyası çok büyük.") ? ZararliSonuc::CokBuyuk
                                                                            : ZararliSonuc::XlsMesaji;
        } catch (const std::exception &h) {
            alinanMesaj = QString::fromUtf8(h.what());
            alinan = ZararliSonuc::GenelHata;
        }
        QCOMPARE(alinanMesaj, mesaj);
        QCOMPARE(alinan, sonuc);

        // The tool holds the whole file and prints what it read: the bound
        // is on all of it.
        QTemporaryDir dizin;
        const QString yol = dizin.filePath(ad);
        {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(veri), veri.size());
        }
        // Raw rows, and the students read from them as the upload does.
        for (const bool ogrenciler : {false, true}) {
            const Olcum o = aracla(yol, ogrenciler);
            qInfo("%s%s: %lld bayt, %ld KB, %.2f s", qPrintable(ad), ogrenciler ? " (öğrenciler)" : "",
                  qlonglong(veri.size()), o.bellekKb, o.sure);
            QCOMPARE(o.cikis, sonuc == ZararliSonuc::Okunur ? 0 : 1);
            const auto json = nlohmann::json::parse(o.cikti.constData(), o.cikti.constData() + o.cikti.size(),
                                                    nullptr, false);
            QVERIFY(json.is_object());
            QCOMPARE(QString::fromStdString(json.value("hata", std::string())), mesaj);
            if (ogrenciler && ogrenciSayisi >= 0)
                QCOMPARE(json.value("ogrenciler", nlohmann::json::array()).size(), size_t(ogrenciSayisi));
            if (olcumAnlamli()) {
                QVERIFY(o.bellekKb > 0);
                QVERIFY2(o.bellekKb < azamiBellekKb, qPrintable(QStringLiteral("%1 KB").arg(o.bellekKb)));
                QVERIFY2(o.sure < azamiIslemciSuresi, qPrintable(QStringLiteral("%1 s").arg(o.sure)));
            }
        }
    }
};

KAVROLA_TEST_GUISIZ(TstZararliTablolar)
#include "tst_zararli_tablolar.moc"
