/*
 * Tests the import of aSc Timetables XML in its two stages: ascMetni turns file bytes into text,
 * and ascOku turns that text into a school, its placements and a list of notes. Most cases build a
 * tiny export with aktarim, ders and kart and vary one detail; two read larger fixtures from disk.
 * Input that can be repaired or skipped must leave a note, while input that cannot be read must
 * raise BicimHatasi with an exact Turkish message. Lists are compared whole, so the order of
 * entries and notes matters as much as their content.
 */
#include "ders_motoru/src/asc_iceri.h"
#include "ders_motoru/src/hatalar.h"
#include "test_kaydi.h"
#include "yardimci_veri.h"

#include <QStringEncoder>
#include <QTest>

namespace {

QByteArray dosya(const QString &ad)
{
    return veriDosyasi(QStringLiteral("asc/") + ad);
}

// Runs both stages as a real import does: decoding first, then parsing.
asc_iceri::AscIceAktarimi dosyaOku(const QString &ad)
{
    return asc_iceri::ascOku(asc_iceri::ascMetni(dosya(ad)));
}

// A small export: periods 1..8, class *1 with its whole-class group *1,
// teacher *1, subject *1 "Matematik", and the given lessons and cards.
QString aktarim(const QString &dersler, const QString &kartlar)
{
    QString periods;
    // Period p starts at 7 + p o'clock and lasts 40 minutes, so period 1 is 8:00 to 8:40 and
    // period 8 is 15:00 to 15:40. The marker %2 appears twice, and a single arg() call fills both
    // places.
    for (int p = 1; p <= 8; ++p)
        periods += QStringLiteral("<period period=\"%1\" starttime=\"%2:00\" endtime=\"%2:40\"/>").arg(p).arg(7 + p);
    return QStringLiteral("<timetable><periods>") + periods
        + QStringLiteral("</periods><teachers><teacher id=\"*1\" name=\"Ali Kaya\"/></teachers>"
                         "<classes><class id=\"*1\" name=\"9-A\"/></classes>"
                         "<groups><group id=\"*1\" classid=\"*1\" entireclass=\"1\"/></groups>"
                         "<subjects><subject id=\"*1\" name=\"Matematik\"/></subjects><lessons>")
        + dersler + QStringLiteral("</lessons><cards>") + kartlar + QStringLiteral("</cards></timetable>");
}

// Makes one lesson row for the class, teacher and subject of aktarim. The numbers are passed as
// text so that rows can hold values such as "inf" or "2.0". In the XML the card size comes before
// the weekly hours, the reverse of the parameter order.
QString ders(const QString &id, const QString &haftalik, const QString &kartBoyu = QStringLiteral("1"))
{
    return QStringLiteral("<lesson id=\"%1\" subjectid=\"*1\" teacherids=\"*1\" groupids=\"*1\" "
                          "periodspercard=\"%2\" periodsperweek=\"%3\"/>")
        .arg(id, kartBoyu, haftalik);
}

// Makes one card for a single period. Each character of gunler is a day and a '1' marks the day
// used, so the default "10000" is the first day of a five-day week.
QString kart(const QString &ders, int saat, const QString &gunler = QStringLiteral("10000"))
{
    return QStringLiteral("<card lessonid=\"%1\" period=\"%2\" days=\"%3\"/>").arg(ders).arg(saat).arg(gunler);
}

// Gives the message of the parsing stage alone: the text goes straight to ascOku, so a declared
// encoding plays no part.
QString okumaHatasi(const QString &xml)
{
    return hataMesaji<BicimHatasi>([&] { asc_iceri::ascOku(xml); });
}

// The counterpart for the decoding stage; the bytes need not be XML that ascOku would accept.
QString metinHatasi(const QByteArray &bayt)
{
    return hataMesaji<BicimHatasi>([&] { asc_iceri::ascMetni(bayt); });
}

// Lists teacher names first and subject names after them, each in stored order. The expected list
// in turkceAdlar depends on this order.
QStringList adlar(const Okul &o)
{
    QStringList l;
    for (const auto &[id, t] : o.ogretmenler)
        l.append(t.ad);
    for (const auto &[id, d] : o.dersler)
        l.append(d.ad);
    return l;
}

QByteArray utf16(const QString &metin, bool buyukSonlu)
{
    // The byte order mark comes first, since it tells the reader which byte of each pair is the
    // high one.
    QByteArray b = buyukSonlu ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (QChar c : metin) {
        const char yuksek = char(c.unicode() >> 8), alcak = char(c.unicode() & 0xFF);
        // For 'Ğ', U+011E, big-endian output is 01 1E and little-endian output is 1E 01.
        b.append(buyukSonlu ? yuksek : alcak).append(buyukSonlu ? alcak : yuksek);
    }
    return b;
}

// The Turkish fixture written in an encoding, with that encoding declared.
QByteArray kodlanmis(const char *bildirilen, const char *kodlama)
{
    // The replacement works only while the fixture declares encoding="UTF-8" in exactly this
    // spelling. The declared name and the real encoding are separate arguments, so a row can pair
    // a name with bytes written under another one.
    const QString kaynak = QString::fromUtf8(dosya(QStringLiteral("turkce.xml")))
                               .replace(QStringLiteral("encoding=\"UTF-8\""),
                                        QStringLiteral("encoding=\"%1\"").arg(QLatin1String(bildirilen)));
    QStringEncoder e(kodlama);
    // encode() returns a lazy object, and the conversion runs when it is assigned to the
    // QByteArray. hasError() therefore has to be asked afterwards.
    const QByteArray bayt = e.encode(kaynak);
    // Stops the run, because a fixture that lost letters here would make the decoder look wrong.
    if (e.hasError())
        qFatal("Cannot encode the fixture as %s", kodlama);
    return bayt;
}

// These names contain Ğ, İ, Ş, ğ, ı and ş, the six letters where Windows-1254 differs from Latin-1
// in the upper range. Reading the file with the wrong one of the two therefore changes the names.
const QStringList &turkceAdlar()
{
    static const QStringList adlar{QStringLiteral("Çağrı Şükrü Öğüt"), QStringLiteral("İĞÜŞÇÖ ığüşçö"),
                                   QStringLiteral("Din Kültürü ve Ahlâk Bilgisi")};
    return adlar;
}

} // namespace

// Slots go from the full import through encodings and small parsing helpers to limits and error
// messages. Those with a _data partner run once per row of its table.
class TstAscIceri : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tamDisaAktarim()
    {
        const asc_iceri::AscIceAktarimi a = dosyaOku(QStringLiteral("tam.xml"));
        const Okul &o = a.okul;
        QCOMPARE(o.gunler, (QStringList{"Pzt", "Sal", "Çar", "Per", "Cum"}));
        // There is a single bell set, stored under "okul", and the classes checked below refer to
        // it by that key.
        QCOMPARE(o.zil.anahtarlar(), QStringList{"okul"});
        const ZilTakimi &zil = *o.zil.ilk();
        QCOMPARE(zil.ad, QStringLiteral("Okul"));
        QCOMPARE(zil.saatler.anahtarlar(), (QList<qint64>{1, 2, 3, 4, 5, 6}));
        // Times are minutes since midnight: 660 to 700 is 11:00 to 11:40, and 800 to 840 is 13:20
        // to 14:00.
        QCOMPARE(*zil.saatler.bul(4), (DersSaati{4, 660, 700}));
        QCOMPARE(*zil.saatler.bul(6), (DersSaati{6, 800, 840}));

        QCOMPARE(o.ogretmenler.anahtarlar(), (QStringList{"*1", "*2", "*3", "*4"}));
        QCOMPARE(*o.ogretmenler.bul(QStringLiteral("*2")), (Ogretmen{.id = "*2", .ad = "ÖK", .kisa = "ÖK"}));
        QCOMPARE(*o.ogretmenler.bul(QStringLiteral("*3")), (Ogretmen{.id = "*3", .ad = "Öğretmen 3", .kisa = ""}));
        // A repeated id replaces the earlier teacher in its place.
        QCOMPARE(*o.ogretmenler.bul(QStringLiteral("*4")), (Ogretmen{.id = "*4", .ad = "İsmail Çelik", .kisa = "İÇ"}));

        QCOMPARE(o.binalar.bul(QStringLiteral("*2"))->ad, QStringLiteral("Bina 2"));
        QCOMPARE(*o.derslikler.bul(QStringLiteral("*1")), (Derslik{"*1", "9-A Sınıfı", QStringLiteral("*1")}));
        // A room without a building holds no value instead of an empty id.
        QCOMPARE(*o.derslikler.bul(QStringLiteral("*2")), (Derslik{"*2", "9-B Sınıfı", std::nullopt}));
        QCOMPARE(o.derslikler.bul(QStringLiteral("*4"))->ad, QStringLiteral("Lab"));

        QCOMPARE(*o.subeler.bul(QStringLiteral("*1")),
                 (Sube{.id = "*1", .ad = "9-A", .zil = "okul", .anaDerslikler = {"*1"}}));
        QCOMPARE(o.subeler.bul(QStringLiteral("*2"))->ad, QStringLiteral("9B"));
        QCOMPARE(*o.subeler.bul(QStringLiteral("*3")), (Sube{.id = "*3", .ad = "Şube 3", .zil = "okul"}));

        // Groups of an unknown class are left out, with or without an id.
        QCOMPARE(o.gruplar.anahtarlar(), (QStringList{"*1", "*2", "*3", "*4", "*5", "*6", "*7"}));
        // The last number is the division: 0 for a group that is the whole class, 1 for the groups
        // that share a class between them, such as "Kızlar" and "Erkekler".
        QCOMPARE(*o.gruplar.bul(QStringLiteral("*1")), (Grup{"*1", "*1", "Bütün sınıf", 0}));
        QCOMPARE(*o.gruplar.bul(QStringLiteral("*3")), (Grup{"*3", "*1", "2. Grup", 1}));
        QCOMPARE(*o.gruplar.bul(QStringLiteral("*4")), (Grup{"*4", "*2", "Bütün Sınıf", 0}));
        QCOMPARE(*o.gruplar.bul(QStringLiteral("*5")), (Grup{"*5", "*2", "Kızlar", 1}));
        QCOMPARE(*o.gruplar.bul(QStringLiteral("*6")), (Grup{"*6", "*2", "Erkekler", 1}));

        QCOMPARE(o.dersler.anahtarlar(), (QStringList{"*1", "*2", "*3", "*4", "*5", "*9", "adsiz"}));
        QCOMPARE(*o.dersler.bul(QStringLiteral("*2")), (Ders{"*2", "Türk Dili ve Edebiyatı", "TDE"}));
        QCOMPARE(*o.dersler.bul(QStringLiteral("*3")), (Ders{"*3", "ATL", "ATL"}));
        QCOMPARE(*o.dersler.bul(QStringLiteral("*4")), (Ders{"*4", "Ders 4", ""}));
        QCOMPARE(*o.dersler.bul(QStringLiteral("*9")), (Ders{"*9", "Adsız ders", ""}));
        QCOMPARE(*o.dersler.bul(QStringLiteral("adsiz")), (Ders{"adsiz", "Adsız ders", ""}));

        // Ids *2 and *4 are absent, which agrees with the first note at the end of this test: two
        // lesson rows were merged into other assignments.
        QCOMPARE(o.atamalar.anahtarlar(), (QStringList{"*1", "*3", "*5", "*6", "*7", "*8", "*9", "*10"}));
        QCOMPARE(*o.atamalar.bul(QStringLiteral("*1")),
                 (Atama{.id = "*1", .ders = "*1", .ad = "Matematik", .kisa = "MAT", .ogretmenler = {"*1"},
                        .gruplar = {"*1"}, .kartlar = {2, 2, 1, 1}, .derslikler = {"*1", "*4"}}));
        // Teacher ids in another order still merge; 1.5 periods round to 2.
        QCOMPARE(*o.atamalar.bul(QStringLiteral("*3")),
                 (Atama{.id = "*3", .ders = "*2", .ad = "Türk Dili ve Edebiyatı", .kisa = "TDE",
                        .ogretmenler = {"*2", "*4"}, .gruplar = {"*4"}, .kartlar = {2, 1, 1}, .derslikler = {}}));
        QCOMPARE(o.atamalar.bul(QStringLiteral("*7"))->ogretmenler, QStringList{});
        QCOMPARE(o.atamalar.bul(QStringLiteral("*7"))->gruplar, (QStringList{"*5", "*6"}));
        QCOMPARE(o.atamalar.bul(QStringLiteral("*8"))->gruplar, QStringList{"*7"});
        // A duty rather than a lesson; its placement below is the one whose last field is true.
        QVERIFY(o.atamalar.bul(QStringLiteral("*9"))->gorev());
        QCOMPARE(o.atamalar.bul(QStringLiteral("*10"))->ders, QStringLiteral("*4"));
        QCOMPARE(o.atamalar.bul(QStringLiteral("*10"))->gruplar, (QStringList{"*1", "*4"}));

        // Each entry holds the assignment id, the day counted from 0, the first period, the
        // length, the rooms and the duty flag. {"*1", 0, 1, 2} is Monday, periods 1 and 2. The
        // lengths for *1 are 2, 1, 2 and 1, which uses up its cards {2, 2, 1, 1}. Rooms belong to
        // the placement: *3 has none in its assignment, yet its placements name *2.
        const QList<Yerlesim> beklenen{
            {"*1", 0, 1, 2, {"*1", "*4"}, false}, {"*1", 0, 3, 1, {"*1", "*4"}, false},
            {"*1", 2, 4, 2, {"*1"}, false},       {"*1", 1, 2, 1, {"*4"}, false},
            {"*3", 3, 1, 2, {"*2"}, false},       {"*3", 3, 3, 1, {"*2"}, false},
            {"*3", 3, 4, 1, {"*2"}, false},       {"*5", 4, 1, 3, {"*3"}, false},
            {"*6", 4, 1, 3, {"*4"}, false},       {"*7", 1, 5, 2, {}, false},
            {"*8", 2, 1, 1, {}, false},           {"*8", 2, 3, 1, {}, false},
            {"*9", 0, 5, 2, {}, true},            {"*10", 1, 2, 1, {"*1"}, false},
        };
        QCOMPARE(a.yerlesimler, beklenen);
        // Notes of the same text are not folded together: two cards without a lesson row give two
        // separate lines, whereas merged rows are counted in one.
        QCOMPARE(a.notlar, (QStringList{
            "2 ders satırı aynı dersin bölünmüş saati olarak bir atamada birleştirildi.",
            "Ders satırı bulunamayan kart atlandı.",
            "Ders satırı bulunamayan kart atlandı.",
            "1 gün parçası kart uzunluklarına bölünemedi (olduğu gibi alındı).",
        }));
    }

    void kodlamalar_data()
    {
        QTest::addColumn<QByteArray>("bayt");
        const QByteArray utf8 = kodlanmis("UTF-8", "UTF-8");
        QTest::newRow("UTF-8") << utf8;
        // The byte order mark must be accepted and must not remain in the text.
        QTest::newRow("UTF-8, işaretli") << QByteArray("\xEF\xBB\xBF") + utf8;
        // The fixture is written as UTF-8 but declares UTF-16, then turned back into a string, so
        // that utf16() can write text whose declaration matches its bytes.
        const QString utf16Metni = QString::fromUtf8(kodlanmis("UTF-16", "UTF-8"));
        QTest::newRow("UTF-16 LE") << utf16(utf16Metni, false);
        QTest::newRow("UTF-16 BE") << utf16(utf16Metni, true);
        // A single byte left over after the last pair must not spoil the text before it.
        QTest::newRow("UTF-16 LE, tek bayt artık") << utf16(utf16Metni, false) + QByteArray("\x41", 1);
        QTest::newRow("windows-1254") << kodlanmis("windows-1254", "windows-1254");
        // ISO-8859-9 and windows-1254 give these Turkish letters the same bytes, so the
        // windows-1254 encoder can produce the file for either name.
        QTest::newRow("ISO-8859-9") << kodlanmis("ISO-8859-9", "windows-1254");
        QTest::newRow("latin5") << kodlanmis("Latin5", "windows-1254");
        QByteArray bildirimsiz = kodlanmis("windows-1254", "windows-1254");
        // Removing the attribute leaves an XML declaration that names no encoding. The bytes are
        // not valid UTF-8, so the reader has to fall back to Windows-1254.
        bildirimsiz.replace("encoding=\"windows-1254\"", "");
        QTest::newRow("bildirimsiz, UTF-8 değil") << bildirimsiz;
        // The name "x" is a marker that the next line replaces with a declaration using single
        // quotes and spaces around the equals sign.
        QByteArray tekTirnak = kodlanmis("x", "windows-1254");
        tekTirnak.replace("encoding=\"x\"", "encoding = 'CP1254'");
        QTest::newRow("tek tırnak, boşluklu") << tekTirnak;
    }

    void kodlamalar()
    {
        QFETCH(QByteArray, bayt);
        const QString metin = asc_iceri::ascMetni(bayt);
        // The text has to begin with the declaration itself, which shows that no byte order mark
        // is left in front of it.
        QVERIFY(metin.startsWith(QStringLiteral("<?xml")));
        QCOMPARE(adlar(asc_iceri::ascOku(metin).okul), turkceAdlar());
    }

    void latin1Bildirimi_data()
    {
        QTest::addColumn<QByteArray>("bildirim");
        QTest::newRow("windows-1252") << QByteArray("windows-1252");
        QTest::newRow("ISO-8859-1") << QByteArray("ISO-8859-1");
        QTest::newRow("latin1") << QByteArray("LATIN1");
    }

    void latin1Bildirimi()
    {
        QFETCH(QByteArray, bildirim);
        // Byte for byte: 0x80 is U+0080 here, not the euro sign of windows-1252.
        const QByteArray bayt = "<?xml version=\"1.0\" encoding=\"" + bildirim + "\"?><timetable a=\"\x80\xD0\xDD\xC4\x9E\"/>";
        // The tail is 22 characters long: 14 up to the opening quote, five decoded ones and three
        // to close the tag. The bytes C4 9E would be a single Ğ in UTF-8 but must stay two
        // characters here.
        QCOMPARE(asc_iceri::ascMetni(bayt).right(22),
                 QStringLiteral("<timetable a=\"\u0080\u00D0\u00DD\u00C4\u009E\"/>"));
    }

    void cp1254Baytlari_data()
    {
        QTest::addColumn<int>("bayt");
        QTest::addColumn<int>("karakter");
        QTest::newRow("80 avro") << 0x80 << 0x20AC;
        QTest::newRow("8A Š") << 0x8A << 0x0160;
        QTest::newRow("9F Ÿ") << 0x9F << 0x0178;
        QTest::newRow("D0 Ğ") << 0xD0 << 0x011E;
        QTest::newRow("DD İ") << 0xDD << 0x0130;
        QTest::newRow("DE Ş") << 0xDE << 0x015E;
        QTest::newRow("E7 ç") << 0xE7 << 0x00E7;
        QTest::newRow("F0 ğ") << 0xF0 << 0x011F;
        QTest::newRow("FD ı") << 0xFD << 0x0131;
        QTest::newRow("FE ş") << 0xFE << 0x015F;
        // Windows-1254 gives these seven bytes no character, so each becomes U+FFFD, the
        // replacement character, and the file is still read.
        for (int tanimsiz : {0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E})
            QTest::addRow("%X tanımsız", tanimsiz) << tanimsiz << 0xFFFD;
    }

    void cp1254Baytlari()
    {
        // Each tested byte is 0x80 or higher and is followed by '<', which cannot be valid UTF-8
        // whether the byte starts or continues a sequence. That is how every row reaches the
        // fallback.
        QFETCH(int, bayt);
        QFETCH(int, karakter);
        // No declaration and not UTF-8: read as Windows-1254.
        const QString metin = asc_iceri::ascMetni(QByteArray("<a>") + char(bayt) + QByteArray("</a>"));
        QCOMPARE(metin, QStringLiteral("<a>") + QChar(char16_t(karakter)) + QStringLiteral("</a>"));
    }

    void metinKenarlari()
    {
        // The mark promises UTF-8, so there is no fallback: a stray FD is an error here, although
        // without the mark it would be read as "ı".
        QCOMPARE(metinHatasi(QByteArray("\xEF\xBB\xBF<a>\xFD</a>")),
                 QStringLiteral("Dosya UTF-8 olarak okunamadı: geçersiz bayt dizisi var."));
        // C4 opens a two-byte sequence and the file ends there. An unfinished sequence at the end
        // must count as an error as well.
        QCOMPARE(metinHatasi(QByteArray("\xEF\xBB\xBF<a>\xC4")),
                 QStringLiteral("Dosya UTF-8 olarak okunamadı: geçersiz bayt dizisi var."));
        QCOMPARE(asc_iceri::ascMetni(QByteArray("\xEF\xBB\xBF<a>\xC4\x9E</a>")), QStringLiteral("<a>Ğ</a>"));

        // A declaration past the first 200 bytes is not seen: valid UTF-8 stays UTF-8.
        const QByteArray uzak = "<!--" + QByteArray(200, ' ') + "--><?x encoding=\"ISO-8859-1\"?><a>\xC4\x9E</a>";
        // Four characters, 200 spaces and three more put the declaration at offset 207. Had it
        // been obeyed, C4 9E would have come out as two Latin-1 characters instead of Ğ.
        QVERIFY(asc_iceri::ascMetni(uzak).endsWith(QStringLiteral("<a>Ğ</a>")));

        // One byte over the limit. The parsing stage repeats the check on its own input, where the
        // limit counts characters instead of bytes.
        QCOMPARE(metinHatasi(QByteArray(asc_iceri::kEnBuyukDosya + 1, ' ')),
                 QStringLiteral("Dosya çok büyük: en çok 20 MB okunur."));
        QCOMPARE(okumaHatasi(QString(asc_iceri::kEnBuyukDosya + 1, QLatin1Char(' '))),
                 QStringLiteral("Dosya çok büyük: en çok 20 MB okunur."));
    }

    void idlerVeDakika()
    {
        // Empty pieces between commas are dropped, but spaces inside a piece are kept: " *3" stays
        // a different id from "*3".
        QCOMPARE(asc_iceri::idler(QStringLiteral("*1,,*2, *3,")), (QStringList{"*1", "*2", " *3"}));
        QCOMPARE(asc_iceri::idler(QString()), QStringList{});
        // 8 x 60 + 30 = 510. Spaces around the time are ignored, an hour may stand alone ("14" is
        // 840), and seconds are dropped: "08:05:59" gives 485.
        QCOMPARE(asc_iceri::dakika(QStringLiteral(" 8:30 ")), 510);
        QCOMPARE(asc_iceri::dakika(QStringLiteral("14")), 840);
        QCOMPARE(asc_iceri::dakika(QStringLiteral("08:05:59")), 485);
        QCOMPARE(asc_iceri::dakika(QStringLiteral("8.30")), std::nullopt);
        // A colon with no minutes after it is unreadable, not a full hour.
        QCOMPARE(asc_iceri::dakika(QStringLiteral("8:")), std::nullopt);
        QCOMPARE(asc_iceri::dakika(QString()), std::nullopt);
        // An hour too large for a number must give no value rather than an overflowed one.
        QCOMPARE(asc_iceri::dakika(QStringLiteral("999999999999999999:00")), std::nullopt);
    }

    void gunSayisi_data()
    {
        QTest::addColumn<QString>("kartlar");
        QTest::addColumn<QStringList>("gunler");
        // The length of the first card's day string sets the number of days, so "000001" makes a
        // six-day week. With no card at all, the five weekdays are used.
        QTest::newRow("kart yok") << QString() << QStringList{"Pzt", "Sal", "Çar", "Per", "Cum"};
        QTest::newRow("altı gün") << kart(QStringLiteral("*1"), 1, QStringLiteral("000001"))
                                  << QStringList{"Pzt", "Sal", "Çar", "Per", "Cum", "Cmt"};
        QTest::newRow("yedi gün") << kart(QStringLiteral("*1"), 1, QStringLiteral("0000001"))
                                  << QStringList{"Pzt", "Sal", "Çar", "Per", "Cum", "Cmt", "Paz"};
        // The first card decides, even when its lesson row is unknown.
        QTest::newRow("ilk kartın dersi yok") << kart(QStringLiteral("*9"), 1, QStringLiteral("100"))
                                              << QStringList{"Pzt", "Sal", "Çar"};
    }

    void gunSayisi()
    {
        QFETCH(QString, kartlar);
        QFETCH(QStringList, gunler);
        const asc_iceri::AscIceAktarimi a = asc_iceri::ascOku(aktarim(ders(QStringLiteral("*1"), QStringLiteral("1")), kartlar));
        QCOMPARE(a.okul.gunler, gunler);
        // A placement is expected just when the card names lesson *1. The row without cards and
        // the row with the unknown lesson *9 give none.
        QCOMPARE(a.yerlesimler.size(), kartlar.contains(QLatin1String("\"*1\"")) ? 1 : 0);
        // In the rows with a placement the '1' is the last character, so the day index is one less
        // than the number of days: 5 for "000001".
        if (!a.yerlesimler.isEmpty())
            QCOMPARE(a.yerlesimler.front().gun, gunler.size() - 1);
    }

    void kartlarVeBolme_data()
    {
        // Columns: the lesson rows, the periods that get a card, the expected card lengths, the
        // expected placements as pairs of first period and length, and the notes.
        QTest::addColumn<QString>("dersler");
        QTest::addColumn<QList<int>>("saatler");
        QTest::addColumn<QList<qint64>>("kartlar");
        QTest::addColumn<QList<QList<qint64>>>("yerler");
        QTest::addColumn<QStringList>("notlar");
        const QString a1 = QStringLiteral("*1");
        // Five hours in cards of two give 2, 2 and a last card of 1 for the remainder.
        QTest::newRow("5 saat, 2'lik kartlar")
            << ders(a1, QStringLiteral("5"), QStringLiteral("2")) << QList<int>{} << QList<qint64>{2, 2, 1}
            << QList<QList<qint64>>{} << QStringList{};
        // 1.5 hours become 2, which makes two cards of one period.
        QTest::newRow("1.5 saat yukarı yuvarlanır")
            << ders(a1, QStringLiteral("1.5")) << QList<int>{} << QList<qint64>{1, 1} << QList<QList<qint64>>{}
            << QStringList{};
        // Written out by hand because ders() always adds periodspercard, the attribute this row
        // leaves out.
        QTest::newRow("kart boyu yoksa 1") << QStringLiteral("<lesson id=\"*1\" subjectid=\"*1\" groupids=\"*1\" "
                                                            "periodsperweek=\"2\"/>")
                                         << QList<int>{} << QList<qint64>{1, 1} << QList<QList<qint64>>{}
                                         << QStringList{};
        // Periods 1 to 3 form one run of length 3. It is split to match the cards, so 2 starts at
        // period 1 and 1 at period 3.
        QTest::newRow("1-3. saatler, kartlar 2 ve 1")
            << ders(a1, QStringLiteral("3"), QStringLiteral("2")) << QList<int>{1, 2, 3} << QList<qint64>{2, 1}
            << QList<QList<qint64>>{{1, 2}, {3, 1}} << QStringList{};
        // A run of 3 cannot be made from a single card of 2. It is kept whole as one placement of
        // length 3, and a note says so.
        QTest::newRow("1-3. saatler, tek kart 2")
            << ders(a1, QStringLiteral("2"), QStringLiteral("2")) << QList<int>{1, 2, 3} << QList<qint64>{2}
            << QList<QList<qint64>>{{1, 3}}
            << QStringList{"1 gün parçası kart uzunluklarına bölünemedi (olduğu gibi alındı)."};
        // Fewest parts, longer first: 3 + 1, not 2 + 2.
        QTest::newRow("4 saat, kartlar 3, 2, 2, 1")
            << ders(a1, QStringLiteral("3"), QStringLiteral("3")) + ders(QStringLiteral("*2"), QStringLiteral("4"), QStringLiteral("2"))
                   + ders(QStringLiteral("*3"), QStringLiteral("1"))
            << QList<int>{1, 2, 3, 4} << QList<qint64>{3, 2, 2, 1} << QList<QList<qint64>>{{1, 3}, {4, 1}}
            << QStringList{"2 ders satırı aynı dersin bölünmüş saati olarak bir atamada birleştirildi."};
        // The periods are given as 5, 1, 3 and come out sorted. None of them are neighbours, so
        // there is nothing to join and each is its own placement.
        QTest::newRow("ara verilen saatler ayrı parçalar")
            << ders(a1, QStringLiteral("3")) << QList<int>{5, 1, 3} << QList<qint64>{1, 1, 1}
            << QList<QList<qint64>>{{1, 1}, {3, 1}, {5, 1}} << QStringList{};
    }

    void kartlarVeBolme()
    {
        QFETCH(QString, dersler);
        QFETCH(QList<int>, saatler);
        QFETCH(QList<qint64>, kartlar);
        QFETCH(QList<QList<qint64>>, yerler);
        QFETCH(QStringList, notlar);
        QString kartXml;
        // One card of a single period is written for each entry, all on the same day; joining
        // neighbouring periods into longer runs is the importer's work.
        for (int s : saatler)
            kartXml += kart(QStringLiteral("*1"), s);
        const asc_iceri::AscIceAktarimi a = asc_iceri::ascOku(aktarim(dersler, kartXml));
        // Holds for the row with three lesson rows too. They share class, teacher and subject and
        // become one assignment, whose cards 3, then 2 and 2, then 1 are gathered in one list. The
        // note counts the two rows that were absorbed, not three.
        QCOMPARE(a.okul.atamalar.size(), 1);
        QCOMPARE(a.okul.atamalar.ilk()->kartlar, kartlar);
        QList<QList<qint64>> bulunan;
        for (const Yerlesim &y : a.yerlesimler)
            bulunan.append({y.saat, y.uzunluk});
        QCOMPARE(bulunan, yerler);
        QCOMPARE(a.notlar, notlar);
    }

    void siniriAsanlarNotla()
    {
        // Values outside the limits do not stop the import: each kind is corrected or left out and
        // counted in a note of its own, in the order below.
        const asc_iceri::AscIceAktarimi a = dosyaOku(QStringLiteral("notlar.xml"));
        QCOMPARE(a.notlar, (QStringList{
            "Ders sırası 1 ile 14 arasında olmayan 2 ders saati alınmadı.",
            "Bölüm numarası 0 ile 50 arasında olmayan 1 grup 1. bölüme alındı.",
            "1 ad 120 karaktere kısaltıldı.",
            "Haftalık ders saati 0 olan 1 ders ataması alınmadı.",
            "Günü programın günleri içinde olmayan 2 kart atlandı.",
            "Ders sırası 1 ile 14 arasında olmayan 2 kart atlandı.",
            "Haftalık ders saati 0 olan derslerin 1 kartı atlandı.",
        }));
        QCOMPARE(a.okul.zil.ilk()->saatler.anahtarlar(), (QList<qint64>{1, 2, 3}));
        // A division number outside 0 to 50 is replaced by 1; the group itself is kept.
        QCOMPARE(a.okul.gruplar.bul(QStringLiteral("*2"))->bolum, 1);
        const QString uzun = a.okul.dersler.bul(QStringLiteral("*2"))->ad;
        // The bound is checked instead of an exact length; the next line makes sure that the start
        // of the name survived.
        QVERIFY(uzun.size() <= 120);
        QVERIFY(uzun.startsWith(QStringLiteral("Mesleki Gelişim Mesleki")));
        // An assignment with 0 weekly hours is left out, and its card goes with it, as the last
        // note above says.
        QCOMPARE(a.okul.atamalar.anahtarlar(), QStringList{"*1"});
        QCOMPARE(a.yerlesimler, (QList<Yerlesim>{{"*1", 0, 1, 1, {}, false}, {"*1", 2, 2, 1, {}, false}}));
    }

    void hatalar_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("mesaj");
        const QString a1 = QStringLiteral("*1");
        QTest::newRow("kök") << QStringLiteral("<html><body/></html>")
                             << QStringLiteral("aSc Timetables XML değil (kök: html)");
        // Column 33 is the length of the whole string: 11 for the opening root tag, 10 for
        // teachers and 12 for the closing tag that does not match.
        QTest::newRow("bozuk XML") << QStringLiteral("<timetable><teachers></timetable>")
                                   << QStringLiteral("XML okunamadı (satır 1, sütun 33): dosya bozuk.");
        // Empty input counts as a file that ends too early, not as a broken one.
        QTest::newRow("boş metin") << QString() << QStringLiteral("XML okunamadı (satır 1, sütun 0): dosya yarıda bitiyor.");
        // Any DOCTYPE is refused, even one that declares nothing, so the entity rows that follow
        // stop at the same check.
        QTest::newRow("DTD") << QStringLiteral("<!DOCTYPE timetable><timetable/>")
                             << QStringLiteral("Dosya bir DTD içeriyor; güvenlik nedeniyle okunmadı.");
        QTest::newRow("dış varlık")
            << QStringLiteral("<!DOCTYPE t [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><timetable><teachers>"
                              "<teacher id=\"&x;\"/></teachers></timetable>")
            << QStringLiteral("Dosya bir DTD içeriyor; güvenlik nedeniyle okunmadı.");
        // Each entity repeats the one before it ten times. Fully expanded, a9 would be a billion
        // copies of ten characters, so it must be refused before any expansion.
        QString kahkaha = QStringLiteral("<!DOCTYPE t [<!ENTITY a0 \"hahahahaha\">");
        for (int i = 1; i < 10; ++i)
            kahkaha += QStringLiteral("<!ENTITY a%1 \"&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;\">").arg(i).arg(i - 1);
        QTest::newRow("varlık patlaması") << kahkaha + QStringLiteral("]><timetable a=\"&a9;\"/>")
                                          << QStringLiteral("Dosya bir DTD içeriyor; güvenlik nedeniyle okunmadı.");
        // There is no DOCTYPE here, so the failure comes from the parser: column 17 is where the
        // reference &x; ends.
        QTest::newRow("bildirilmemiş varlık")
            << QStringLiteral("<timetable a=\"&x;\"/>")
            << QStringLiteral("XML okunamadı (satır 1, sütun 17): dosya bozuk.");
        // The parser's English reasons never reach the user: where the file
        // breaks, in Turkish, whatever the fault.
        const QString satirli = QStringLiteral("<?xml version=\"1.0\"?>\n") + aktarim(QString(), QString())
            .replace(QStringLiteral("</teachers>"), QStringLiteral("</teachers>\n"))
            .replace(QStringLiteral("name=\"9-A\""), QStringLiteral("name=\"&xxe;\""));
        QTest::newRow("dışa aktarımda bildirilmemiş varlık")
            << satirli << QStringLiteral("XML okunamadı (satır 3, sütun 35): dosya bozuk.");
        QTest::newRow("yarıda kesilmiş dışa aktarım")
            << satirli.left(satirli.indexOf(QStringLiteral("<classes>")) + 20)
            << QStringLiteral("XML okunamadı (satır 3, sütun 20): dosya yarıda bitiyor.");
        // 65 levels are one more than the limit of 64.
        QTest::newRow("derin iç içe") << QStringLiteral("<a>").repeated(65) + QStringLiteral("</a>").repeated(65)
                                      << QStringLiteral("XML öğeleri çok derin iç içe: en çok 64 düzey okunur.");
        // One element over the general limit for a tag. This message has to win over the limit of
        // 500 teachers, which the input exceeds as well.
        QTest::newRow("tekrarlanan öğe")
            << QStringLiteral("<timetable><teachers>") + QStringLiteral("<teacher id=\"1\"/>").repeated(100001)
                   + QStringLiteral("</teachers></timetable>")
            << QStringLiteral("aSc dosyasında çok fazla teacher öğesi var: en çok 100000 okunur.");
        // The ids differ on purpose: a repeated id replaces the earlier teacher, so equal ids
        // would not reach 501.
        QString cokOgretmen;
        for (int i = 0; i < 501; ++i)
            cokOgretmen += QStringLiteral("<teacher id=\"%1\"/>").arg(i);
        QTest::newRow("501 öğretmen") << aktarim(QString(), QString()).replace(
            QStringLiteral("<teacher id=\"*1\" name=\"Ali Kaya\"/>"), cokOgretmen)
                                      << QStringLiteral("aSc dosyasında en çok 500 öğretmen olabilir.");
        QTest::newRow("ders saati yok") << QStringLiteral("<timetable/>")
                                        << QStringLiteral("aSc dosyasında okunabilir ders saati (period) yok.");
        // The number in these messages is the position of the element among those of its name,
        // counted from 1.
        QTest::newRow("başlangıç yok")
            << QStringLiteral("<timetable><periods><period period=\"1\" endtime=\"9:00\"/></periods></timetable>")
            << QStringLiteral("aSc dosyası, 1. period öğesi: \"starttime\" niteliği eksik.");
        QTest::newRow("sıra sayı değil")
            << QStringLiteral("<timetable><periods><period period=\"bir\" starttime=\"8\" endtime=\"9\"/></periods></timetable>")
            << QStringLiteral("aSc dosyası, 1. period öğesi: \"period\" bir tam sayı olmalı (bir).");
        QTest::newRow("saat okunamaz")
            << QStringLiteral("<timetable><periods><period period=\"1\" starttime=\"8:3x\" endtime=\"9\"/></periods></timetable>")
            << QStringLiteral("aSc dosyası, 1. period öğesi: \"starttime\" saat olarak okunamadı (8:3x).");
        // 9:00 is minute 540 and 8:20 is minute 500. The message names the element by position
        // (1.) and the lesson period by its own number (2.), and quotes the times as written.
        QTest::newRow("bitiş başlangıçtan önce")
            << QStringLiteral("<timetable><periods><period period=\"2\" starttime=\"9:00\" endtime=\"8:20\"/></periods></timetable>")
            << QStringLiteral("aSc dosyası, 1. period öğesi: 2. ders saatinin başlangıcı ve bitişi gün içinde, bitiş "
                              "başlangıçtan sonra olmalı (9:00 - 8:20).");
        QTest::newRow("öğretmen kimliksiz") << aktarim(QString(), QString()).replace(QStringLiteral("teacher id=\"*1\""),
                                                                                    QStringLiteral("teacher"))
                                            << QStringLiteral("aSc dosyası, 1. teacher öğesi: \"id\" niteliği eksik.");
        // An id of one space is reported as empty rather than missing, so blanks are removed
        // before the check.
        QTest::newRow("şube kimliği boş") << aktarim(QString(), QString()).replace(QStringLiteral("class id=\"*1\""),
                                                                                  QStringLiteral("class id=\" \""))
                                          << QStringLiteral("aSc dosyası, 1. class öğesi: \"id\" boş.");
        // 121 characters are one too many. A name that is too long is shortened with a note, but
        // an id is refused.
        QTest::newRow("kimlik uzun") << aktarim(QString(), QString()).replace(
            QStringLiteral("subject id=\"*1\""), QStringLiteral("subject id=\"") + QString(121, QLatin1Char('x')) + QLatin1Char('"'))
                                     << QStringLiteral("aSc dosyası, 1. subject öğesi: \"id\" en çok 120 karakter olabilir.");
        QTest::newRow("ders satırı kimliksiz")
            << aktarim(QStringLiteral("<lesson subjectid=\"*1\"/>"), QString())
            << QStringLiteral("aSc dosyası, 1. lesson öğesi: \"id\" niteliği eksik.");
        // Card sizes from 1 to 14 are allowed; this row and the next two cover zero, a negative
        // size and one above the top.
        QTest::newRow("kart boyu 0") << aktarim(ders(a1, QStringLiteral("2"), QStringLiteral("0")), QString())
                                     << QStringLiteral("aSc dosyası, 1. lesson öğesi: \"periodspercard\" 1 ile 14 arasında bir sayı olmalı (0).");
        QTest::newRow("kart boyu eksi") << aktarim(ders(a1, QStringLiteral("2"), QStringLiteral("-2")), QString())
                                        << QStringLiteral("aSc dosyası, 1. lesson öğesi: \"periodspercard\" 1 ile 14 arasında bir sayı olmalı (-2).");
        QTest::newRow("kart boyu 15") << aktarim(ders(a1, QStringLiteral("15"), QStringLiteral("15")), QString())
                                      << QStringLiteral("aSc dosyası, 1. lesson öğesi: \"periodspercard\" 1 ile 14 arasında bir sayı olmalı (15).");
        // The card size must be a whole number in plain digits, so "2.0" is refused, while the
        // weekly hours accept a fraction such as 1.5.
        QTest::newRow("kart boyu sayı değil") << aktarim(ders(a1, QStringLiteral("2"), QStringLiteral("2.0")), QString())
                                              << QStringLiteral("aSc dosyası, 1. lesson öğesi: \"periodspercard\" bir tam sayı olmalı (2.0).");
        QTest::newRow("haftalık bir milyar") << aktarim(ders(a1, QStringLiteral("1000000000")), QString())
                                             << QStringLiteral("aSc dosyası, 1. lesson öğesi: \"periodsperweek\" 0 ile 1400 arasında bir sayı olmalı (1000000000).");
        QTest::newRow("haftalık eksi") << aktarim(ders(a1, QStringLiteral("-1")), QString())
                                       << QStringLiteral("aSc dosyası, 1. lesson öğesi: \"periodsperweek\" 0 ile 1400 arasında bir sayı olmalı (-1).");
        // Number parsers may read "inf" as infinity, which must not get through as a number of
        // hours.
        QTest::newRow("haftalık sonsuz") << aktarim(ders(a1, QStringLiteral("inf")), QString())
                                         << QStringLiteral("aSc dosyası, 1. lesson öğesi: \"periodsperweek\" bir sayı olmalı (inf).");
        QTest::newRow("haftalık sayı değil") << aktarim(ders(a1, QStringLiteral("beş")), QString())
                                             << QStringLiteral("aSc dosyası, 1. lesson öğesi: \"periodsperweek\" bir sayı olmalı (beş).");
        // 60 and 41 cards each fit, but the rows merge into one assignment with 101. The error
        // names the second row, the one that passes the limit of 100.
        QTest::newRow("100'den çok kart")
            << aktarim(ders(a1, QStringLiteral("60")) + ders(QStringLiteral("*2"), QStringLiteral("41")), QString())
            << QStringLiteral("aSc dosyası, 2. lesson öğesi: bir ders atamasında en çok 100 kart olabilir.");
        QTest::newRow("ilk kart 8 gün") << aktarim(ders(a1, QStringLiteral("1")), kart(a1, 1, QStringLiteral("00000001")))
                                        << QStringLiteral("aSc dosyası, 1. card öğesi: \"days\" 1 ile 7 gün arasında olmalı (00000001).");
        QTest::newRow("ilk kartın günleri boş") << aktarim(ders(a1, QStringLiteral("1")), kart(a1, 1, QString()))
                                                << QStringLiteral("aSc dosyası, 1. card öğesi: \"days\" 1 ile 7 gün arasında olmalı ().");
        // The lesson *9 does not exist, yet the card needs its days: it is the first one, and the
        // first card sets the number of days.
        QTest::newRow("ilk kartın günleri yok")
            << aktarim(ders(a1, QStringLiteral("1")), QStringLiteral("<card lessonid=\"*9\" period=\"1\"/>"))
            << QStringLiteral("aSc dosyası, 1. card öğesi: \"days\" niteliği eksik.");
        // The first card is complete here, so the error has to come from the second card and carry
        // its number.
        QTest::newRow("kartın sırası yok")
            << aktarim(ders(a1, QStringLiteral("1")), kart(a1, 1) + QStringLiteral("<card lessonid=\"*1\" days=\"10000\"/>"))
            << QStringLiteral("aSc dosyası, 2. card öğesi: \"period\" niteliği eksik.");
        QTest::newRow("kartın günleri yok")
            << aktarim(ders(a1, QStringLiteral("1")), kart(a1, 1) + QStringLiteral("<card lessonid=\"*1\" period=\"2\"/>"))
            << QStringLiteral("aSc dosyası, 2. card öğesi: \"days\" niteliği eksik.");
        QTest::newRow("kartın sırası sayı değil")
            << aktarim(ders(a1, QStringLiteral("1")), QStringLiteral("<card lessonid=\"*1\" period=\"1.\" days=\"1\"/>"))
            << QStringLiteral("aSc dosyası, 1. card öğesi: \"period\" bir tam sayı olmalı (1.).");
    }

    void hatalar()
    {
        QFETCH(QString, xml);
        QFETCH(QString, mesaj);
        // An input that raises no BicimHatasi fails here as well, since each row expects a
        // specific message.
        QCOMPARE(okumaHatasi(xml), mesaj);
    }

    void bilinmeyenDersinKartiSiraGerektirmez()
    {
        // Only cards of known lesson rows need their day and period.
        const asc_iceri::AscIceAktarimi a = asc_iceri::ascOku(aktarim(
            ders(QStringLiteral("*1"), QStringLiteral("1")),
            kart(QStringLiteral("*1"), 2) + QStringLiteral("<card lessonid=\"*5\"/><card/>")));
        // One card names an unknown lesson and the other names none. Both are skipped with the
        // same note, and neither is asked for its days or period. The valid card stands first
        // because the first card must carry its days.
        QCOMPARE(a.notlar, (QStringList{"Ders satırı bulunamayan kart atlandı.", "Ders satırı bulunamayan kart atlandı."}));
        QCOMPARE(a.yerlesimler, (QList<Yerlesim>{{"*1", 0, 2, 1, {}, false}}));
    }
};

KAVROLA_TEST_GUISIZ(TstAscIceri)
#include "tst_asc_iceri.moc"
