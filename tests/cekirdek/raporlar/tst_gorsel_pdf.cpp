/*
 * Checks that pictures become a PDF with one page each, and that an unreadable picture ends in an
 * error with a message for the user. The pictures are made in memory, the asynchronous work is run
 * to its end by bekle(), and the result is read back with the external pdfinfo program, which must
 * be installed and on the path. File name and page size rules are tested on their own, without
 * making a PDF.
 */
#include "cekirdek/raporlar/gorsel_pdf.h"
#include "test_kaydi.h"

#include <QBuffer>
#include <QImageWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>

#include <QCoro/QCoroTask>

namespace {

// For JPEG the turn is written as metadata and the pixels stay as they are, so a 40 by 30 picture
// with a quarter turn still holds 40 by 30 pixels and the reader has to apply the turn.
QByteArray resim(int w, int h, const char *tur, QImageIOHandler::Transformations donus = {})
{
    QImage r(w, h, QImage::Format_RGB32);
    r.fill(Qt::darkCyan);
    QByteArray bayt;
    QBuffer b(&bayt);
    b.open(QIODevice::WriteOnly);
    QImageWriter yazici(&b, tur);
    yazici.setTransformation(donus);
    yazici.write(r);
    return bayt;
}

QString pdfinfo(const QByteArray &pdf)
{
    QTemporaryFile f;
    f.open();
    f.write(pdf);
    // Another process reads the file by name, so the bytes must leave the buffer first. The file
    // object must also live until that process ends, as it removes the file when destroyed.
    f.flush();
    QProcess p;
    // The page range makes pdfinfo print a size line per page instead of one for the document. It
    // ends at 9, so a case with more pages would need a higher limit.
    p.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                        QStringLiteral("9"), f.fileName()});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList sayfaBoyutlari(const QString &bilgi)
{
    QStringList l;
    // The "x" and "pts" parts keep the file size line, which is given in bytes, from matching.
    static const QRegularExpression k(QStringLiteral("size:\\s+([\\d.]+ x [\\d.]+) pts"));
    for (auto it = k.globalMatch(bilgi); it.hasNext();)
        l << it.next().captured(1);
    return l;
}

// Runs the task to its end on the event loop (it may also end at once).
QByteArray bekle(QCoro::Task<QByteArray> is)
{
    std::optional<QByteArray> sonuc;
    std::exception_ptr hata;
    bool bitti = false;
    // The captures live in this lambda object and not in the coroutine, so it needs a name and
    // must outlive the task. Calling a temporary lambda would leave the coroutine with dead
    // references.
    auto sarici = [&]() -> QCoro::Task<void> {
        try {
            sonuc = co_await std::move(is);
        } catch (...) {
            // Nobody awaits the outer task, so an exception left in it would be lost. It is kept
            // here and thrown again in the caller's own frame.
            hata = std::current_exception();
        }
        bitti = true;
    };
    auto gorev = sarici();
    // After a minute the whole process ends. Returning instead would leave a running coroutine
    // that still refers to the local variables here.
    if (!QTest::qWaitFor([&] { return bitti; }, 60000))
        qFatal("görev bitmedi");
    if (hata)
        std::rethrow_exception(hata);
    // A value is present here: the awaited task either returned one or threw, and the throw was
    // handled above.
    return *sonuc;
}

} // namespace

class TstGorselPdf : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void gorselMi_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<bool>("gorsel");
        QTest::newRow("büyük harf") << "foto.JPG" << true;
        // Only the part after the last dot counts, in either letter case; a name with no dot has
        // no extension, even if it reads "png".
        QTest::newRow("son uzantı") << "a.tar.png" << true;
        QTest::newRow("webp") << "x.webp" << true;
        QTest::newRow("pdf") << "belge.pdf" << false;
        QTest::newRow("noktasız") << "png" << false;
    }
    void gorselMi()
    {
        QFETCH(QString, ad);
        QFETCH(bool, gorsel);
        QCOMPARE(gorsel_pdf::gorselMi(ad), gorsel);
    }

    void sayfaBoyutu_data()
    {
        QTest::addColumn<QSize>("piksel");
        QTest::addColumn<bool>("donuk");
        QTest::addColumn<QSizeF>("sayfa");
        // A quarter turn swaps the sides. The longer side is limited to 14000, so 20000 by 5000 is
        // scaled by 0.7 to 14000 by 3500; smaller pictures keep their size, and an unknown size
        // gives a 1000 by 1000 page.
        QTest::newRow("çeyrek dönük") << QSize(4000, 3000) << true << QSizeF(3000, 4000);
        QTest::newRow("düz") << QSize(4000, 3000) << false << QSizeF(4000, 3000);
        QTest::newRow("çok geniş") << QSize(20000, 5000) << false << QSizeF(14000, 3500);
        QTest::newRow("küçük büyütülmez") << QSize(800, 600) << false << QSizeF(800, 600);
        QTest::newRow("boyutsuz") << QSize() << false << QSizeF(1000, 1000);
    }
    void sayfaBoyutu()
    {
        QFETCH(QSize, piksel);
        QFETCH(bool, donuk);
        QFETCH(QSizeF, sayfa);
        QCOMPARE(gorsel_pdf::sayfaBoyutu(piksel, donuk), sayfa);
    }

    void birSayfaResimBasina()
    {
        const QByteArray pdf = bekle(gorsel_pdf::gorsellerdenPdf(
            {{QStringLiteral("dönük.jpg"), resim(40, 30, "jpeg", QImageIOHandler::TransformationRotate90)},
             {QStringLiteral("b.png"), resim(80, 60, "png")},
             {QStringLiteral("c.webp"), resim(20, 10, "webp")}}));
        const QString bilgi = pdfinfo(pdf);
        QVERIFY(bilgi.contains(QRegularExpression(QStringLiteral("Title:\\s+Görseller"))));
        QVERIFY(bilgi.contains(QRegularExpression(QStringLiteral("Creator:\\s+Kavrola"))));
        // Pages follow the input order at one point per pixel. The first picture is stored as 40
        // by 30, so 30 by 40 shows that its turn was applied.
        QCOMPARE(sayfaBoyutlari(bilgi), (QStringList{"30 x 40", "80 x 60", "20 x 10"}));
    }

    void tekResimAdiniTasir()
    {
        const QString bilgi = pdfinfo(bekle(gorsel_pdf::gorsellerdenPdf({{QStringLiteral("tahta.bmp"), resim(8, 8, "bmp")}})));
        QVERIFY(bilgi.contains(QRegularExpression(QStringLiteral("Title:\\s+tahta.bmp"))));
        QCOMPARE(sayfaBoyutlari(bilgi), QStringList{"8 x 8"});
    }

    void okunamayanResimHata_data()
    {
        QTest::addColumn<QByteArray>("bayt");
        QTest::addColumn<QString>("mesaj");
        // A sound header over pixel data that does not decode.
        QByteArray png = resim(50, 50, "png");
        const qsizetype idat = png.indexOf("IDAT");
        // The loop starts after the four letters of the chunk name and the two-byte zlib header.
        // It stops before the last 16 bytes, the 4-byte checksum of this chunk and the 12-byte end
        // chunk, so the file's structure stays whole.
        for (qsizetype i = idat + 6; i < png.size() - 16; ++i)
            png[i] = char(0x55);
        // The literal is split because the "f" after it would be read as part of the hex escape.
        // The length is given because the data starts with a zero byte, where a C string would
        // end.
        QTest::newRow("heic") << QByteArray("\0\0\0\x18" "ftypheic\0\0\0\0mif1heic", 24)
                              << "\"foto.heic\" açılamadı. Görseli JPEG ya da PNG olarak paylaşın (HEIC desteklenmiyor).";
        QTest::newRow("bozuk piksel") << png
                                      << "Görsel açılamadı. Görseli JPEG ya da PNG olarak paylaşın.";
    }
    void okunamayanResimHata()
    {
        QFETCH(QByteArray, bayt);
        QFETCH(QString, mesaj);
        try {
            // A good picture comes first, so one bad picture is enough to fail the whole job. Both
            // rows use the name "foto.heic", so the differing messages come from the bytes and not
            // from the extension.
            bekle(gorsel_pdf::gorsellerdenPdf({{QStringLiteral("iyi.png"), resim(5, 5, "png")},
                                               {QStringLiteral("foto.heic"), bayt}}));
            QFAIL("hata bekleniyordu");
        } catch (const GorselHatasi &h) {
            QCOMPARE(h.mesaj(), mesaj);
        }
    }
};

KAVROLA_TEST(TstGorselPdf)
#include "tst_gorsel_pdf.moc"
