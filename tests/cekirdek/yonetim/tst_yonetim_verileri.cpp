/*
 * Qt Test cases for the data rules behind the school administration screens: request bodies, logo
 * preparation, student counts, deletion choices and announcements. The helpers in the unnamed
 * namespace build small pictures and a hand-made PNG in memory, so the logo cases need no picture
 * fixtures. A slot whose name ends in _data fills a table, and Qt Test then runs the slot of the
 * same name once for each row. Several cases compare dumped JSON as text, so the order of keys is
 * part of what they check.
 */
#include "cekirdek/ortak/modeller.h"
#include "cekirdek/yonetim/yonetim_verileri.h"
#include "test_kaydi.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using Json = nlohmann::ordered_json;

namespace {

// Encodes a one-colour picture in the named format and returns the file bytes. The buffer writes
// straight into bayt, so nothing touches the disk.
QByteArray resim(int genislik, int yukseklik, const char *bicim)
{
    QImage r(genislik, yukseklik, QImage::Format_RGB32);
    r.fill(QColor(200, 80, 40));
    QByteArray bayt;
    QBuffer b(&bayt);
    b.open(QIODevice::WriteOnly);
    r.save(&b, bicim);
    return bayt;
}

// Bitwise CRC-32 in the reflected form that PNG uses: the register starts as all ones and the
// result is inverted at the end. Without both steps a decoder would reject the chunks built below.
quint32 pngCrc(const QByteArray &veri)
{
    quint32 crc = 0xFFFFFFFF;
    for (char c : veri) {
        // char may be signed. Without the cast a byte such as 0x89 would be sign-extended and flip
        // the upper 24 bits of the register too.
        crc ^= static_cast<unsigned char>(c);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int i = 0; i < 8; ++i)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Builds one PNG chunk: length, type, data, checksum. The length counts the data alone, while the
// checksum covers type and data but not the length.
QByteArray parca(const QByteArray &tur, const QByteArray &veri)
{
    char dort[4];
    qToBigEndian(quint32(veri.size()), dort);
    QByteArray p(dort, 4);
    p += tur + veri;
    // The four-byte buffer can be reused here because p already holds its own copy of the length.
    qToBigEndian(pngCrc(tur + veri), dort);
    return p + QByteArray(dort, 4);
}

// A PNG whose header claims a huge picture, with no pixel data behind it.
QByteArray sahteBuyukPng(quint32 kenar)
{
    // Width and height get the same value, each as four big-endian bytes, the order PNG requires.
    char boyut[8];
    qToBigEndian(kenar, boyut);
    qToBigEndian(kenar, boyut + 4);
    // The explicit length 5 is needed because the literal contains zero bytes. Read as a plain C
    // string it would stop after two bytes, and the header would be 10 bytes long instead of 13.
    const QByteArray ihdr = QByteArray(boyut, 8) + QByteArray("\x08\x02\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + parca("IHDR", ihdr) + parca("IDAT", QByteArray()) + parca("IEND", QByteArray());
}

// Gives the error text, or an empty string when the result is a logo. Comparing it with a
// non-empty message therefore also fails when a picture was wrongly accepted.
QString hata(const std::variant<okul_ayarlari::Logo, QString> &sonuc)
{
    const QString *h = std::get_if<QString>(&sonuc);
    return h ? *h : QString();
}

} // namespace

class TstYonetimVerileri : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // All eight deputies go, hidden ones too, each trimmed; an empty name too.
    void mudurGovdesi()
    {
        // The keys come from yardimcilar() itself, so its order decides the order in the body. One
        // deputy gets a name with spaces around it; the others get a null string, which must still
        // be written as "".
        QList<std::pair<QString, QString>> yardimcilar;
        for (const okul_ayarlari::Yardimci &y : okul_ayarlari::yardimcilar())
            yardimcilar.append({y.anahtar, y.anahtar == QLatin1String("nobet") ? QStringLiteral("  Kemal Aydın ") : QString()});
        // Json is the ordered variant, so dump() keeps insertion order and a moved key breaks this
        // comparison. The name " " is trimmed down to "".
        QCOMPARE(okul_ayarlari::mudurGovdesi(QStringLiteral(" "), QStringLiteral(" Okul Müdürü "), yardimcilar).dump(),
                 std::string(R"({"mudur_adi":"","mudur_unvani":"Okul Müdürü","mudur_yardimcilari":{"nobet":"Kemal Aydın",)"
                             R"("kilik_kiyafet":"","tasimali":"","yemekhane":"","pansiyon":"","kelebek":"","ders_programi":"",)"
                             R"("mesem_yoklama":""}})"));
    }

    // What the principal's save carries, from its body and from the school
    // record alike: the title read as the tab shows it, every deputy key.
    void mudurOzu()
    {
        OkulBilgisi okul;
        okul.mudurAdi = QStringLiteral("Ayşe Yılmaz");
        // The title is empty on both sides: cleared in the record here and passed as QString() to
        // the body below. Both must be read as "Okul Müdürü".
        okul.mudurUnvani.clear();
        // The record holds one deputy key while the body lists them all. Equality below requires a
        // missing key to count the same as an empty name.
        okul.mudurYardimcilari.insert(QStringLiteral("nobet"), QStringLiteral("Kemal Aydın"));
        QList<std::pair<QString, QString>> yardimcilar;
        for (const okul_ayarlari::Yardimci &y : okul_ayarlari::yardimcilar())
            yardimcilar.append({y.anahtar, y.anahtar == QLatin1String("nobet") ? QStringLiteral("Kemal Aydın") : QString()});
        const Json govde = okul_ayarlari::mudurGovdesi(QStringLiteral("Ayşe Yılmaz"), QString(), yardimcilar);
        QCOMPARE(okul_ayarlari::mudurOzu(okul), okul_ayarlari::mudurOzu(govde));
        QCOMPARE(okul_ayarlari::mudurOzu(okul)["mudur_unvani"], Json("Okul Müdürü"));
        // A name added to one side must make the two differ; otherwise a real change could pass
        // for no change.
        okul.mudurYardimcilari.insert(QStringLiteral("pansiyon"), QStringLiteral("Hasan Çelik"));
        QVERIFY(okul_ayarlari::mudurOzu(okul) != okul_ayarlari::mudurOzu(govde));
    }

    // The announcement a question names: its first words on one line.
    void ilkSozcukler_data()
    {
        // The long row is cut at a word end: the text up to "toplantı" is 48 characters, and
        // adding the next word would reach 61, past the limit of 60. Text that fits gets quotes
        // but no ellipsis.
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("ad");
        QTest::newRow("kısa") << "Veli toplantısı ertelendi." << "\"Veli toplantısı ertelendi.\"";
        QTest::newRow("satırlar") << "  Yarın\n\n3. ders  toplantı " << "\"Yarın 3. ders toplantı\"";
        QTest::newRow("uzun") << "Yarın 3. ders öğretmenler odasında kısa toplantı yapılacaktır, herkes katılsın."
                              << "\"Yarın 3. ders öğretmenler odasında kısa toplantı…\"";
        // With no space to cut at, the first 60 of the 70 characters are kept.
        QTest::newRow("boşluksuz") << QString(70, QLatin1Char('a')) << QLatin1Char('"') + QString(60, QLatin1Char('a')) + "…\"";
        // Each emoji takes two UTF-16 units. After 59 letters a cut at 60 would leave half of a
        // surrogate pair, so the whole emoji has to go.
        QTest::newRow("yarım harf") << QString(59, QLatin1Char('a')) + QStringLiteral("😀😀")
                                    << QLatin1Char('"') + QString(59, QLatin1Char('a')) + "…\"";
    }
    void ilkSozcukler()
    {
        QFETCH(QString, metin);
        QFETCH(QString, ad);
        QCOMPARE(duyurular::ilkSozcukler(metin), ad);
    }

    void birimEkle()
    {
        QStringList birimler{QStringLiteral("MESEM")};
        // A name that differs only in case is a duplicate, and an empty name is refused too. In
        // both cases the function returns false, and the final size shows that the list did not
        // grow.
        QVERIFY(!okul_ayarlari::birimEkle(birimler, QStringLiteral("mesem")));
        QVERIFY(!okul_ayarlari::birimEkle(birimler, QString()));
        QVERIFY(okul_ayarlari::birimEkle(birimler, QStringLiteral("Açık Lise")));
        // Plain lower case, not the Turkish one: "İ" and "i" differ here.
        QVERIFY(okul_ayarlari::birimEkle(birimler, QStringLiteral("AÇIK LİSE")));
        QCOMPARE(birimler.size(), 3);
    }

    void logoTuru_data()
    {
        // The rows sit on the shortest accepted prefix: five bytes for PNG and four for JPEG, with
        // one byte fewer giving no type. An empty expected value stands for "no type", since the
        // test maps a missing result to an empty string.
        QTest::addColumn<QByteArray>("bayt");
        QTest::addColumn<QString>("tur");
        QTest::newRow("4 baytlık PNG başı") << QByteArray("\x89\x50\x4e\x47", 4) << "";
        QTest::newRow("5 baytlık PNG başı") << QByteArray("\x89\x50\x4e\x47\x0d", 5) << "image/png";
        QTest::newRow("4 baytlık JPEG başı") << QByteArray("\xff\xd8\xff\xe0", 4) << "image/jpeg";
        QTest::newRow("3 baytlık JPEG başı") << QByteArray("\xff\xd8\xff", 3) << "";
        QTest::newRow("metin") << QByteArray("merhaba dünya") << "";
    }
    void logoTuru()
    {
        QFETCH(QByteArray, bayt);
        QFETCH(QString, tur);
        QCOMPARE(okul_ayarlari::logoTuru(bayt).value_or(QString()), tur);
    }

    // A large picture is read bounded, scaled within 600 x 600 and written
    // again in its own format.
    void logoHazirlanir_data()
    {
        QTest::addColumn<QByteArray>("kaynak");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QSize>("boyut");
        // The longer side decides the scale: 1800 x 900 is divided by 3 to give 600 x 300, and 400
        // x 1200 is halved to 200 x 600. A picture already inside the box is not enlarged.
        QTest::newRow("büyük PNG") << resim(1800, 900, "PNG") << "image/png" << QSize(600, 300);
        QTest::newRow("dikey JPEG") << resim(400, 1200, "JPEG") << "image/jpeg" << QSize(200, 600);
        QTest::newRow("küçük PNG olduğu gibi") << resim(120, 80, "PNG") << "image/png" << QSize(120, 80);
    }
    void logoHazirlanir()
    {
        QFETCH(QByteArray, kaynak);
        QFETCH(QString, tur);
        QFETCH(QSize, boyut);
        const auto sonuc = okul_ayarlari::logoHazirla(kaynak);
        // Checked before std::get, which would throw on an error result; this way the failure
        // shows the error text instead.
        QVERIFY2(std::holds_alternative<okul_ayarlari::Logo>(sonuc), qPrintable(hata(sonuc)));
        const okul_ayarlari::Logo &logo = std::get<okul_ayarlari::Logo>(sonuc);
        QCOMPARE(logo.tur, tur);
        QImage geri;
        // The size is measured on the decoded output bytes, so the written picture must itself be
        // readable.
        QVERIFY(geri.loadFromData(logo.bayt));
        QCOMPARE(geri.size(), boyut);
        // The body carries the picture as base64 text, and decoding it must give back exactly the
        // same bytes.
        const Json govde = logo.govde();
        QCOMPARE(QByteArray::fromBase64(QByteArray::fromStdString(govde["veri"].get<std::string>())), logo.bayt);
        QCOMPARE(QString::fromStdString(govde["tur"].get<std::string>()), tur);
    }

    void logoReddedilir_data()
    {
        QTest::addColumn<QByteArray>("kaynak");
        QTest::addColumn<QString>("mesaj");
        const QString degil = QStringLiteral("Seçilen dosya PNG ya da JPEG değil.");
        QTest::newRow("adı değişmiş metin") << QByteArray("<html>bu bir resim değil</html>") << degil;
        // These bytes start with the five that logoTuru accepts as PNG, so the prefix alone must
        // not be enough: the picture has to decode as well.
        QTest::newRow("PNG başlı çöp") << QByteArray("\x89PNG\r\n\x1a\nçöp çöp çöp") << degil;
        QTest::newRow("GIF") << resim(20, 20, "GIF") << degil;
        // The start of the JPEG is intact and its last 200 bytes are gone, so a partly decodable
        // picture must be refused rather than kept.
        QTest::newRow("yarım JPEG") << resim(300, 200, "JPEG").chopped(200) << degil;
        QTest::newRow("boş") << QByteArray() << degil;
        // 30000 x 30000 is 900 million pixels, about 3.6 GB at four bytes each. The separate
        // message requires the size in the header to be judged before a failed decode is reported.
        QTest::newRow("30000 x 30000") << sahteBuyukPng(30000) << QStringLiteral("Seçilen resim çok büyük.");
    }
    void logoReddedilir()
    {
        QFETCH(QByteArray, kaynak);
        QFETCH(QString, mesaj);
        QCOMPARE(hata(okul_ayarlari::logoHazirla(kaynak)), mesaj);
    }

    void logoDosyadan()
    {
        QTemporaryDir dizin;
        const QString yol = dizin.filePath(QStringLiteral("logo.png"));
        // The name says PNG; the bytes are what count.
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(resim(50, 50, "JPEG"));
        // Closing flushes the buffered bytes, so the reader below sees the complete file.
        f.close();
        const auto sonuc = okul_ayarlari::logoHazirla(yol);
        QCOMPARE(std::get<okul_ayarlari::Logo>(sonuc).tur, QStringLiteral("image/jpeg"));
        // A file that does not exist gives the same message as one that is not a picture.
        QCOMPARE(hata(okul_ayarlari::logoHazirla(dizin.filePath(QStringLiteral("yok.png")))),
                 QStringLiteral("Seçilen dosya PNG ya da JPEG değil."));
    }

    void ogrenciSayilari()
    {
        const Json cevap = Json::parse(R"({"ogrenciler": [
            {"id": "1", "numara": "1", "ad": "A", "kilik_kiyafet": true, "yemekhane": true},
            {"id": "2", "numara": "2", "ad": "B", "kilik_kiyafet": true, "birim": "MESEM"},
            {"id": "3", "numara": "3", "ad": "C", "kilik_kiyafet": true, "birim": "MESEM", "yemekhane": "true"},
            {"id": "4", "numara": "4", "ad": "D", "kilik_kiyafet": true, "birim": "Eski birim"},
            {"id": "5", "numara": "5", "ad": "E", "kilik_kiyafet": true},
            {"id": "6", "numara": "6", "ad": "F", "kilik_kiyafet": true, "yemekhane": true, "mezun_tarihi": "2026-06-19"}
        ]})");
        // A graduate counts in no list, even where its old marks were kept.
        const ogrenci_sayilari::Sayilar s = ogrenci_sayilari::say(cevap);
        const QStringList birimler{QStringLiteral("Açık Lise"), QStringLiteral("MESEM")};
        // Five of the six marked students count, as the last has a graduation date. Students 1 and
        // 5 have no unit and fall under "Örgün"; "Eski birim" is not among the given units, so
        // student 4 is in the total but not in the breakdown: 2 + 0 + 2 against 5.
        const auto genel = ogrenci_sayilari::satir(s, QStringLiteral("kilik_kiyafet"), birimler);
        QCOMPARE(genel.toplam, 5);
        QCOMPARE(genel.dokum, QStringLiteral("Örgün 2  ·  Açık Lise 0  ·  MESEM 2"));
        const auto yemek = ogrenci_sayilari::satir(s, QStringLiteral("yemekhane"), birimler);
        // Student 1 alone counts: the mark of student 3 is the string "true" rather than a
        // boolean, and student 6 has graduated.
        QCOMPARE(yemek.toplam, 1);
        const auto pansiyon = ogrenci_sayilari::satir(s, QStringLiteral("pansiyon"), birimler);
        QCOMPARE(pansiyon.toplam, 0);
        // The breakdown stays empty when nobody is on the list, and also when the school has no
        // units, as the next check shows.
        QCOMPARE(pansiyon.dokum, QString());
        QCOMPARE(ogrenci_sayilari::satir(s, QStringLiteral("kilik_kiyafet"), {}).dokum, QString());

        // A value of the wrong type raises TurHatasi instead of being skipped or counted as zero.
        QVERIFY_THROWS_EXCEPTION(TurHatasi, ogrenci_sayilari::say(Json::parse(R"({"ogrenciler": [{"numara": 12}]})")));
        QVERIFY_THROWS_EXCEPTION(TurHatasi, ogrenci_sayilari::say(Json::parse(R"({"ogrenciler": null})")));
    }

    void silmeTurleri()
    {
        OkulBilgisi okul;
        okul.moduller = {QStringLiteral("kilik_kiyafet")};
        QStringList ne;
        for (const veri_sifirlama::Silme &s : veri_sifirlama::silmeler(&okul))
            ne << s.ne;
        QCOMPARE(ne, (QStringList{"kiyafet_ihlalleri", "ogrenciler"}));
        okul.moduller << QStringLiteral("yemekhane") << QStringLiteral("pansiyon");
        ne.clear();
        for (const veri_sifirlama::Silme &s : veri_sifirlama::silmeler(&okul))
            ne << s.ne;
        // The modules were added with yemekhane before pansiyon, yet pansiyon comes first here:
        // the order does not follow the module list. The students stay last.
        QCOMPARE(ne, (QStringList{"kiyafet_ihlalleri", "pansiyon_yoklamalari", "yemek_yoklamalari", "ogrenciler"}));
        // Without a school record there are still two choices.
        QCOMPARE(veri_sifirlama::silmeler(nullptr).size(), 2);

        // The list name is put in lower case because it lands in the middle of the sentence.
        QCOMPARE(veri_sifirlama::bosaltmaBildirimi(Json{{"cikarilan", 12}}, QStringLiteral("Taşımalı")),
                 QStringLiteral("12 öğrenci taşımalı listesinden çıkarıldı."));
        QCOMPARE(veri_sifirlama::bosaltmaBildirimi(Json{{"cikarilan", 3}}, QStringLiteral("Genel öğrenci")),
                 QStringLiteral("3 öğrenci genel öğrenci listesinden çıkarıldı."));
    }

    void duyuruKurallari()
    {
        // Blank text is never sendable. When the second argument is true a count of 0 is accepted;
        // when it is false, recipients are needed. The last argument blocks sending even if the
        // rest is in order.
        QVERIFY(!duyurular::gonderilebilir(QStringLiteral("   \n "), true, 0, false));
        QVERIFY(duyurular::gonderilebilir(QStringLiteral("x"), true, 0, false));
        QVERIFY(!duyurular::gonderilebilir(QStringLiteral("x"), false, 0, false));
        QVERIFY(duyurular::gonderilebilir(QStringLiteral("x"), false, 2, false));
        QVERIFY(!duyurular::gonderilebilir(QStringLiteral("x"), true, 0, true));
        // With the second argument true the recipients are left out of the body even though one
        // was passed. Otherwise they keep the order given, here b before a.
        QCOMPARE(duyurular::govde(QStringLiteral("  Toplantı \n"), true, {QStringLiteral("a")}).dump(),
                 std::string(R"({"metin":"Toplantı"})"));
        QCOMPARE(duyurular::govde(QStringLiteral("x"), false, {QStringLiteral("b"), QStringLiteral("a")}).dump(),
                 std::string(R"({"metin":"x","alicilar":["b","a"]})"));

        const auto alicilar = duyurular::alicilar(Json::parse(R"({"kullanicilar": [
            {"id": "ben", "ad_soyad": "Kemal", "aktif": true, "rol": "yonetici"},
            {"id": "2", "ad_soyad": "Zeynep", "aktif": true, "silme_talebi": "x"},
            {"id": 3, "ad_soyad": "Pasif", "aktif": false},
            {"id": 4, "ad_soyad": "Sayı kimlikli", "aktif": true}
        ]})"),
                                                  QStringLiteral("ben"));
        // The user's own id and the inactive account are dropped, while an account with a deletion
        // request stays. The numeric id 4 comes out as the string "4".
        QCOMPARE(alicilar, (QList<std::pair<QString, QString>>{{"2", "Zeynep"}, {"4", "Sayı kimlikli"}}));
    }

    // The message field after a send: only what went out is emptied.
    void gonderilmeyen_data()
    {
        QTest::addColumn<QString>("simdi");
        QTest::addColumn<QString>("kalan");
        const QString gonderilen = QStringLiteral("Yarın toplantı var.");
        QTest::newRow("bir şey yazılmadı") << gonderilen << QString();
        // The sent text is removed from the front and the rest is trimmed. If the field no longer
        // begins with the sent text, it is kept whole.
        QTest::newRow("arkasına yazıldı") << gonderilen + QStringLiteral("\n  Cuma da var") << QStringLiteral("Cuma da var");
        QTest::newRow("gönderilen değişti") << QStringLiteral("Yarın toplantı yok.") << QStringLiteral("Yarın toplantı yok.");
        QTest::newRow("silinip yeniden yazıldı") << QStringLiteral("Cuma") << QStringLiteral("Cuma");
    }
    void gonderilmeyen()
    {
        QFETCH(QString, simdi);
        QFETCH(QString, kalan);
        // This literal must stay equal to gonderilen in the data slot, or the rows no longer
        // describe text typed after a send.
        QCOMPARE(duyurular::gonderilmeyen(simdi, QStringLiteral("Yarın toplantı var.")), kalan);
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file.
KAVROLA_TEST(TstYonetimVerileri)
#include "tst_yonetim_verileri.moc"
