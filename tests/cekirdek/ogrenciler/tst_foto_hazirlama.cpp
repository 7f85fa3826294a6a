/*
 * Exercises how a student photo is prepared for upload, from encoded file bytes to the JSON body,
 * along with the photo cache, the matching of file names to students and size-limited file
 * reading. The helpers draw pictures in memory, encode them and read back their size, so no sample
 * pictures are needed. Qt Test calls a slot ending in _data first and then runs its partner once
 * per row, where QFETCH reads the columns by name and type. The tests share no state, so each can
 * run alone.
 */
#include "cekirdek/ortak/dosya_okuma.h"
#include "cekirdek/ogrenciler/foto_hazirlama.h"
#include "islemci_saati.h"
#include "test_kaydi.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A picture of random pixels: it hardly compresses, so its file size follows
// its pixel count.
QImage gurultu(int w, int h, quint32 tohum = 7)
{
    QImage r(w, h, QImage::Format_RGB32);
    // A fixed seed gives the same pixels, and so the same file sizes, on every run; the size
    // limits below depend on that.
    QRandomGenerator g(tohum);
    for (int y = 0; y < h; ++y) {
        // Format_RGB32 stores a pixel in 32 bits, so a row can be written as quint32 values. The
        // top byte has to be 0xFF in this format.
        auto *satir = reinterpret_cast<quint32 *>(r.scanLine(y));
        for (int x = 0; x < w; ++x)
            satir[x] = 0xFF000000u | (g.generate() & 0xFFFFFFu);
    }
    return r;
}

// A smooth picture: small in any format.
QImage egim(int w, int h)
{
    QImage r(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            r.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, 120));
    return r;
}

// Encodes into memory. A quality of -1 leaves the choice to the format's own default. QVERIFY
// cannot be used in a function that returns a value, so a failed write ends the run through
// qFatal.
QByteArray yaz(const QImage &resim, const char *bicim, int kalite = -1)
{
    QByteArray veri;
    QBuffer b(&veri);
    b.open(QIODevice::WriteOnly);
    QImageWriter w(&b, bicim);
    w.setQuality(kalite);
    if (!w.write(resim))
        qFatal("yazılamadı: %s", qPrintable(w.errorString()));
    return veri;
}

// Asks the reader for the size without decoding the pixels, so it reports the size as stored,
// before any orientation tag is applied.
QSize boyut(const QByteArray &veri)
{
    QBuffer b;
    b.setData(veri);
    b.open(QIODevice::ReadOnly);
    return QImageReader(&b).size();
}

// Any graduation date marks the student as a graduate for the matching test; the date itself plays
// no part there.
Ogrenci ogrenci(const QString &id, const QString &numara, bool mezun = false)
{
    Ogrenci o;
    o.id = id;
    o.numara = numara;
    o.ad = QStringLiteral("A");
    if (mezun)
        o.mezunTarihi = QStringLiteral("2024-06-20");
    return o;
}

} // namespace

class TstFotoHazirlama : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The limit is inclusive: 153600 bytes (150 x 1024) go out untouched as JPEG, one byte more
    // forces a new PNG.
    void jpegSiniri_data()
    {
        QTest::addColumn<int>("boy");
        QTest::addColumn<QString>("tur");
        QTest::newRow("tam sınır") << 153600 << "image/jpeg";
        QTest::newRow("bir bayt fazla") << 153601 << "image/png";
    }
    void jpegSiniri()
    {
        QFETCH(int, boy);
        QFETCH(QString, tur);
        QByteArray jpeg = yaz(egim(200, 150), "jpeg", 90);
        // The padding below needs a positive length; a picture already over the target could not
        // be brought to the exact size.
        QVERIFY(jpeg.size() < boy);
        // Bytes after the end marker are ignored by decoders.
        jpeg.append(QByteArray(boy - jpeg.size(), '\0'));
        const auto yuk = ogrenci_fotosu::hazirla(jpeg);
        QVERIFY(yuk);
        QCOMPARE(yuk->tur, tur);
        // Within the limit the bytes must be identical, padding included. Above it the 200 x 150
        // picture is scaled to 360 wide, a factor of 1.8, which makes the height 150 x 1.8 = 270.
        if (tur == QLatin1String("image/jpeg"))
            QCOMPARE(yuk->veri, jpeg);
        else
            QCOMPARE(boyut(yuk->veri), QSize(360, 270));
    }

    // A height of 0 selects the flat 1200 x 900 picture instead of noise, and a width of 0 means
    // that no result is expected.
    void genisliklerSirayla_data()
    {
        QTest::addColumn<int>("yukseklik");
        QTest::addColumn<int>("genislik");
        // Random pixels take about three bytes each in a PNG.
        QTest::newRow("düz resim 360") << 0 << 360;
        // At 360 wide the noise takes about 360 x 288 x 3 = 311000 bytes; at 280 wide the height
        // falls to 224 and the size to about 188000. The row holds only while azamiPng lies
        // between what these two widths produce.
        QTest::newRow("280'e sığar") << 288 << 280;
        QTest::newRow("hiçbirine sığmaz") << 1200 << 0;
    }
    void genisliklerSirayla()
    {
        QFETCH(int, yukseklik);
        QFETCH(int, genislik);
        QImage kaynak = yukseklik ? gurultu(360, yukseklik) : QImage(1200, 900, QImage::Format_RGB32);
        // A new QImage has uninitialised pixels, so without the fill the flat picture would be
        // neither flat nor repeatable.
        if (!yukseklik)
            kaynak.fill(Qt::darkCyan);
        const auto yuk = ogrenci_fotosu::hazirla(yaz(kaynak, "png"));
        // Leaves before the checks below, which dereference the result.
        if (!genislik) {
            QVERIFY(!yuk);
            return;
        }
        QVERIFY(yuk);
        QCOMPARE(yuk->tur, QStringLiteral("image/png"));
        QVERIFY(yuk->veri.size() <= ogrenci_fotosu::azamiPng);
        QCOMPARE(boyut(yuk->veri).width(), genislik);
    }

    // Inputs that both hazirla and coz must refuse: broken data, something other than a picture,
    // nothing at all, and pictures or files that are too large.
    void okunamayanlar_data()
    {
        QTest::addColumn<QByteArray>("veri");
        QTest::newRow("üç bayt jpeg imzası") << QByteArray("\xFF\xD8\xFF", 3);
        QTest::newRow("resim değil") << QByteArray("%PDF-1.7 bu bir belge");
        QTest::newRow("boş") << QByteArray();
        // Its 100000 pixels are fewer than the 120000 of the 400 x 300 picture accepted further
        // down, so the area alone cannot be the reason for refusing it.
        QTest::newRow("1 x 100000 PNG") << yaz(QImage(1, 100000, QImage::Format_Mono), "png");
        // 64 million pixels of one colour compress to a small file, so the file size gives no hint
        // of the memory needed to decode it. The lambda is there because the image has to be
        // filled before it is encoded.
        QTest::newRow("64 MP tek renk PNG") << [] {
            QImage i(8000, 8000, QImage::Format_Mono);
            i.fill(0);
            return yaz(i, "png");
        }();
        // The cut has to stay above 153600 bytes, since a smaller JPEG is passed on without a look
        // at its end. The full file must also be longer than 160000 bytes, or left() would return
        // it whole.
        QTest::newRow("yarım kalmış JPEG") << yaz(gurultu(600, 400), "jpeg", 95).left(160000);
        QTest::newRow("sınırdan büyük dosya") << QByteArray(guvenli_resim::azamiDosya + 1, '\xFF');
    }
    void okunamayanlar()
    {
        QFETCH(QByteArray, veri);
        // Started before both calls, so the time limit covers them together.
        const IslemciSaati sure;
        QVERIFY(!ogrenci_fotosu::hazirla(veri));
        QVERIFY(!guvenli_resim::coz(veri, 46));
        // Refused from the header, never decoded.
        QVERIFY2(sure.ms() < 5000, qPrintable(QString::number(sure.ms())));
    }

    void yarimJpeg()
    {
        const QByteArray tam = yaz(gurultu(120, 90), "jpeg", 90);
        QVERIFY(guvenli_resim::jpegTam(tam));
        // Dropping the last 40 bytes takes the end marker away, while the start and the header
        // stay intact.
        QVERIFY(!guvenli_resim::jpegTam(tam.chopped(40)));
        // A small JPEG is sent as it is, cut or not.
        QCOMPARE(ogrenci_fotosu::hazirla(tam.chopped(40))->tur, QStringLiteral("image/jpeg"));
    }

    void yonuDuzeltilir()
    {
        // Stored lying on its side, with the camera's orientation tag (6: turn
        // a quarter clockwise) in a minimal EXIF block after the start marker.
        QByteArray jpeg = yaz(egim(400, 200), "jpeg", 90);
        // The length is given because the block contains zero bytes; without it the array would
        // end at the first one.
        const QByteArray exif = QByteArray("Exif\0\0MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0"
                                           "\0\0\0\0",
                                           32);
        // Offset 2 is just behind the two-byte start marker. The segment length counts its own two
        // bytes, so 32 bytes of EXIF make 34, which is 0x22.
        jpeg.insert(2, QByteArray("\xFF\xE1\0\x22", 4) + exif);
        QCOMPARE(boyut(jpeg), QSize(400, 200));
        const std::optional<QImage> resim = guvenli_resim::coz(jpeg, 100);
        QVERIFY(resim);
        // Turned, 400 x 200 becomes 200 x 400, and at a width of 100 that is 100 x 200. Scaling to
        // the width first and turning afterwards would give 50 x 100.
        QCOMPARE(resim->size(), QSize(100, 200));
    }

    void pngKaynaginBilgisiniTasimaz()
    {
        QImage kaynak(400, 300, QImage::Format_RGB32);
        kaynak.fill(Qt::darkGreen);
        kaynak.setText(QStringLiteral("Konum"), QStringLiteral("41.0151;28.9795"));
        kaynak.setColorSpace(QColorSpace::DisplayP3);
        const QByteArray png = yaz(kaynak, "png");
        // Proves that the source really carries the text; otherwise the search below would pass
        // without showing anything.
        QVERIFY(png.contains("41.0151"));
        const auto yuk = ogrenci_fotosu::hazirla(png);
        QVERIFY(yuk);
        // The chunk names are searched as well as the value, because a compressed chunk would hide
        // the value from a plain byte search.
        for (const char *parca : {"tEXt", "zTXt", "iTXt", "eXIf", "iCCP", "41.0151"})
            QVERIFY2(!yuk->veri.contains(parca), parca);
    }

    void yukGovdesi()
    {
        // The last byte, 0xFF, encodes to "/w==", so the text shows both the standard base64
        // alphabet, with its slash, and the padding. Comparing the dumped text also fixes the
        // order of the keys.
        const Json g = ogrenci_fotosu::yukGovdesi({QStringLiteral("image/png"), QByteArray("\x01\x02\x03\xFF", 4)},
                                                  QDate(2024, 3, 3));
        QCOMPARE(g.dump(), std::string(R"({"tur":"image/png","veri":"AQID/w==","riza_tarihi":"2024-03-03"})"));
    }

    void bellek()
    {
        FotoBellegi b;
        for (int i = 0; i < 201; ++i)
            b.koy(QString::number(i), QByteArray::number(i));
        // All 201 entries still fit; the next new key pushes one out.
        QCOMPARE(b.boyut(), 201);
        // A hit does not move an entry; the one stored first goes.
        QCOMPARE(b.bul(QStringLiteral("0")), QByteArray("0"));
        b.koy(QStringLiteral("yeni"), QByteArray("y"));
        QCOMPARE(b.boyut(), 201);
        QCOMPARE(b.bul(QStringLiteral("0")), std::nullopt);
        QCOMPARE(b.sira().front(), QStringLiteral("1"));
        // Stored again: replaced in its place.
        b.koy(QStringLiteral("1"), QByteArray("bir"));
        QCOMPARE(b.sira().front(), QStringLiteral("1"));
        QCOMPARE(b.bul(QStringLiteral("1")), QByteArray("bir"));
        // Forgetting a key that is not there does nothing, so the two calls lower the count by
        // one, from 201 to 200.
        b.unut(QStringLiteral("1"));
        b.unut(QStringLiteral("yok"));
        QCOMPARE(b.boyut(), 200);
        b.hepsiniUnut();
        QCOMPARE(b.boyut(), 0);
    }

    void topluEslestirme()
    {
        const QList<Ogrenci> ogrenciler{ogrenci("a", "1259"),         ogrenci("b", "1259", true), ogrenci("c", " 77 "),
                                        ogrenci("d", "88"),           ogrenci("e", "88"),         ogrenci("f", "12.59")};
        // In turn: the graduate with the same number is passed over; a leading zero in the file
        // name counts; spaces around a stored number do not; two students with number 88 leave the
        // file unmatched; only the last suffix is cut, so "12.59.png" gives "12.59"; a name
        // without a suffix works, and a student may be matched twice.
        const QStringList yollar{"/x/1259.jpg", "/x/01259.jpg", "/x/77.png", "/x/88.jpeg", "/x/12.59.png", "/x/1259"};
        const QList<toplu_foto::Eslesme> e = toplu_foto::eslestir(yollar, ogrenciler);
        QStringList eslesen;
        for (const toplu_foto::Eslesme &x : e)
            eslesen.append(x.ogrenci ? x.ogrenci->id : QStringLiteral("-"));
        QCOMPARE(eslesen, (QStringList{"a", "-", "c", "-", "f", "a"}));
        QCOMPARE(toplu_foto::eslesmeyenMetni(e),
                 QStringLiteral("Eşleşmeyen 2 dosya yüklenmeyecek: 01259.jpg, 88.jpeg"));
    }

    // At most twenty names are listed. The count in the text stays the full one, and an ellipsis
    // shows that names were left out.
    void eslesmeyenYirmiAd_data()
    {
        QTest::addColumn<int>("sayi");
        QTest::addColumn<bool>("ucNokta");
        QTest::newRow("20") << 20 << false;
        QTest::newRow("25") << 25 << true;
    }
    void eslesmeyenYirmiAd()
    {
        QFETCH(int, sayi);
        QFETCH(bool, ucNokta);
        QStringList yollar;
        for (int i = 0; i < sayi; ++i)
            yollar.append(QStringLiteral("d%1.jpg").arg(i));
        // With no students to choose from, every path stays unmatched.
        const QString m = toplu_foto::eslesmeyenMetni(toplu_foto::eslestir(yollar, {}));
        QVERIFY(m.startsWith(QStringLiteral("Eşleşmeyen %1 dosya yüklenmeyecek: d0.jpg").arg(sayi)));
        QVERIFY(m.contains(QStringLiteral("d19.jpg")));
        QVERIFY(!m.contains(QStringLiteral("d20.jpg")));
        QCOMPARE(m.endsWith(QStringLiteral("…")), ucNokta);
        QCOMPARE(toplu_foto::eslesmeyenMetni({}), QStringLiteral("Bütün dosyalar bir öğrenciyle eşleşti."));
    }

    void dosyaSiniri()
    {
        QTemporaryDir dizin;
        const QString yol = dizin.filePath(QStringLiteral("f.bin"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(11, 'x'));
        // Closing flushes the buffered bytes, so the reads below see the full 11.
        f.close();
        bool buyuk = false;
        QCOMPARE(dosya_okuma::oku(yol, 10, &buyuk), std::nullopt);
        QVERIFY(buyuk);
        // The limit is inclusive. The flag is still true from the call before, so finding it false
        // shows that oku resets it.
        QCOMPARE(dosya_okuma::oku(yol, 11, &buyuk), QByteArray(11, 'x'));
        QVERIFY(!buyuk);
        // A missing file also gives no data, and only the flag tells it apart from one that is too
        // big.
        QCOMPARE(dosya_okuma::oku(dizin.filePath(QStringLiteral("yok")), 10, &buyuk), std::nullopt);
        QVERIFY(!buyuk);
    }
};

KAVROLA_TEST(TstFotoHazirlama)
#include "tst_foto_hazirlama.moc"
