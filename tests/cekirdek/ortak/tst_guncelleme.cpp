/*
 * Tests how an update is judged and prepared: version order, the checks on a manifest, its
 * signature, the installer's arguments, and the clearing of leftovers. A test signer builds
 * manifests with its own key, and its public key is handed to the checking code, so the configured
 * key is needed only for a test of its form. Most tests are tables, where a data function lists
 * the cases and the function of the same name runs each one. Times, folders and keys are passed in
 * as arguments, which lets the tests choose them freely.
 */
#include "cekirdek/ortak/guncelleme.h"
#include "test_kaydi.h"
#include "tst_guncelleme_imzaci.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The manifest's judgement, the signature, version order, the installer's
// switches and the removal of old download folders.
class TstGuncelleme : public QObject
{
    Q_OBJECT

    TestImzacisi imzaci;
    // Has the right form for a SHA-256 in hex, 64 lower-case digits. No file with this digest is
    // needed, because the manifest checks look only at the text.
    const QString ozet = QString(64, QLatin1Char('a'));

private Q_SLOTS:
    void init()
    {
        // Qt Test forgets this setting after each test function, so it is set again here. It makes
        // silence part of the contract: a manifest refused for its fields must log nothing, and
        // only a test that announces the signature warning may cause one.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Güncelleme")));
    }

    void imzaMetniBicimi()
    {
        // The signed text joins prefix, version, size and digest with bars. The file name is not
        // in it; coz() ties the name to the signed version instead, as the file name rows of
        // cozDenetimleri show.
        QCOMPARE(guncelleme::imzaMetni(QStringLiteral("1.4.10"), 52428800, ozet),
                 QStringLiteral("KAVROLA-GUNCELLEME-1|1.4.10|52428800|") + ozet);
    }

    void surumKarsilastir_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("isaret");
        // Parts compare as numbers: 10 is greater than 2, while a comparison as text would put
        // "10" first.
        QTest::newRow("onlu basamak") << "1.4.10" << "1.4.2" << 1;
        // Everything from the plus sign on is ignored, so 1.4.2 and 1.4.2+7 are the same version.
        QTest::newRow("yapi eki sayilmaz") << "1.4.2" << "1.4.2+7" << 0;
        QTest::newRow("eksik parca sifir") << "1.5" << "1.5.0" << 0;
        // Only the first three numbers take part, so the trailing 9 changes nothing.
        QTest::newRow("dorduncu sayi bakilmaz") << "1.5.0.9" << "1.5.0" << 0;
        QTest::newRow("eski") << "2.0.0" << "10.0.0" << -1;
        // A part that is not a number counts as 0, which makes x.1.0 equal to 0.1.0.
        QTest::newRow("sayi olmayan sifir") << "x.1.0" << "0.1.0" << 0;
        QTest::newRow("bos") << "1.0.0" << "" << 1;
        // 1 against 2 settles the order; the larger 9 in second place is no longer looked at.
        QTest::newRow("ilk fark karar verir") << "1.9.0" << "2.0.0" << -1;
    }
    void surumKarsilastir()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, isaret);
        const int sonuc = guncelleme::surumKarsilastir(a, b);
        // Only the sign of the result is promised, so it is reduced to -1, 0 or 1: a result of 8
        // gives 1 - 0 = 1, and -8 gives 0 - 1 = -1.
        QCOMPARE((sonuc > 0) - (sonuc < 0), isaret);
        // Swapping the arguments must turn the sign around, and equal versions must stay at 0.
        QCOMPARE(-((guncelleme::surumKarsilastir(b, a) > 0) - (guncelleme::surumKarsilastir(b, a) < 0)), isaret);
    }

    // Each row is signed over its own values, so only the named check can refuse it.
    void cozDenetimleri_data()
    {
        QTest::addColumn<QString>("surum");
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("sha256");
        QTest::addColumn<qint64>("boyut");
        QTest::addColumn<QString>("calisan");
        QTest::addColumn<bool>("kabul");
        const QString o = ozet;
        QTest::newRow("daha yeni") << "1.4.10" << "Kavrola-Yonetim-Kurulum-1.4.10.exe" << o << qint64(1000) << "1.4.2" << true;
        // The running build 1.4.2+7 equals 1.4.2, and an equal version is no update. Without this
        // rule the same release would be offered again and again.
        QTest::newRow("esit, yapi eki") << "1.4.2" << "Kavrola-Yonetim-Kurulum-1.4.2.exe" << o << qint64(1000) << "1.4.2+7" << false;
        QTest::newRow("eski") << "1.4.1" << "Kavrola-Yonetim-Kurulum-1.4.1.exe" << o << qint64(1000) << "1.4.2" << false;
        // The file name must carry the manifest's version in exactly three parts. 1.5 is refused
        // although the version comparison treats it as equal to 1.5.0.
        QTest::newRow("dosya iki parca") << "1.5.0" << "Kavrola-Yonetim-Kurulum-1.5.exe" << o << qint64(1000) << "1.4.2" << false;
        QTest::newRow("dosya dort parca") << "1.5.0" << "Kavrola-Yonetim-Kurulum-1.5.0.1.exe" << o << qint64(1000) << "1.4.2" << false;
        QTest::newRow("dosya baska surum") << "1.5.0" << "Kavrola-Yonetim-Kurulum-1.5.1.exe" << o << qint64(1000) << "1.4.2" << false;
        // A build suffix is accepted in the running version but not in the manifest's.
        QTest::newRow("surum yapi ekli") << "1.5.0+3" << "Kavrola-Yonetim-Kurulum-1.5.0.exe" << o << qint64(1000) << "1.4.2" << false;
        // Five digits in one part are too many, even though version and file name agree.
        QTest::newRow("surum bes basamak") << "1.5.10000" << "Kavrola-Yonetim-Kurulum-1.5.10000.exe" << o << qint64(1000) << "1.4.2" << false;
        // The name must be a bare file name. With a folder part, in either slash style, a path
        // built from it could lead outside the download folder.
        QTest::newRow("dosya ust klasor") << "1.5.0" << "../Kavrola-Yonetim-Kurulum-1.5.0.exe" << o << qint64(1000) << "1.4.2" << false;
        QTest::newRow("dosya alt klasor") << "1.5.0" << "a/Kavrola-Yonetim-Kurulum-1.5.0.exe" << o << qint64(1000) << "1.4.2" << false;
        QTest::newRow("dosya ters bolu") << "1.5.0" << "..\\Kavrola-Yonetim-Kurulum-1.5.0.exe" << o << qint64(1000) << "1.4.2" << false;
        // In a regular expression, a dollar sign also matches before a final line break, so a
        // pattern ended that way would let this name through.
        QTest::newRow("dosya sonda satir") << "1.5.0" << "Kavrola-Yonetim-Kurulum-1.5.0.exe\n" << o << qint64(1000) << "1.4.2" << false;
        QTest::newRow("dosya harf buyuklugu") << "1.5.0" << "Kavrola-Yonetim-Kurulum-1.5.0.EXE" << o << qint64(1000) << "1.4.2" << false;
        // The digest must be exactly 64 lower-case hex digits; this row and the next two break the
        // case, the length and the alphabet in turn.
        QTest::newRow("ozet buyuk harf") << "1.5.0" << "Kavrola-Yonetim-Kurulum-1.5.0.exe" << QString(64, QLatin1Char('A')) << qint64(1000) << "1.4.2" << false;
        QTest::newRow("ozet kisa") << "1.5.0" << "Kavrola-Yonetim-Kurulum-1.5.0.exe" << QString(63, QLatin1Char('a')) << qint64(1000) << "1.4.2" << false;
        QTest::newRow("ozet onaltilik degil") << "1.5.0" << "Kavrola-Yonetim-Kurulum-1.5.0.exe" << QString(64, QLatin1Char('g')) << qint64(1000) << "1.4.2" << false;
        // The upper limit itself is still accepted, and one byte more is refused. At the lower
        // end, zero and negative sizes are refused.
        QTest::newRow("boyut ust sinir") << "1.5.0" << "Kavrola-Yonetim-Kurulum-1.5.0.exe" << o << qint64(314572800) << "1.4.2" << true;
        QTest::newRow("boyut siniri asar") << "1.5.0" << "Kavrola-Yonetim-Kurulum-1.5.0.exe" << o << qint64(314572801) << "1.4.2" << false;
        QTest::newRow("boyut sifir") << "1.5.0" << "Kavrola-Yonetim-Kurulum-1.5.0.exe" << o << qint64(0) << "1.4.2" << false;
        QTest::newRow("boyut eksi") << "1.5.0" << "Kavrola-Yonetim-Kurulum-1.5.0.exe" << o << qint64(-5) << "1.4.2" << false;
    }
    void cozDenetimleri()
    {
        QFETCH(QString, surum);
        QFETCH(QString, dosya);
        QFETCH(QString, sha256);
        QFETCH(qint64, boyut);
        QFETCH(QString, calisan);
        QFETCH(bool, kabul);
        const auto bilgi = GuncellemeBilgisi::coz(imzaci.manifest(surum, dosya, sha256, boyut), calisan,
                                                  imzaci.acikAnahtar());
        QCOMPARE(bilgi.has_value(), kabul);
        // A refused manifest gives an empty optional, so the fields may be read only when the row
        // expects acceptance. They must come back exactly as they were signed.
        if (kabul) {
            QCOMPARE(bilgi->surum, surum);
            QCOMPARE(bilgi->dosya, dosya);
            QCOMPARE(bilgi->sha256, sha256);
            QCOMPARE(bilgi->boyut, boyut);
        }
    }

    // Keys that are missing or of the wrong JSON type; the rest of the manifest is valid.
    void cozAlanTurleri_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("deger"); // JSON text; empty: the key is removed
        // Each of the five keys is required, so each is removed once.
        for (const char *k : {"surum", "dosya", "sha256", "boyut", "imza"})
            QTest::newRow(qPrintable(QStringLiteral("%1 yok").arg(QLatin1String(k)))) << k << "";
        QTest::newRow("surum sayi") << "surum" << "150";
        QTest::newRow("imza null") << "imza" << "null";
        QTest::newRow("boyut kesirli") << "boyut" << "1000.5";
        // JSON keeps 1000.0 as a floating-point number. The size must be an integer by type, so
        // this is refused although its value is whole.
        QTest::newRow("boyut 1.0") << "boyut" << "1000.0";
        QTest::newRow("boyut metin") << "boyut" << "\"1000\"";
        // This is 2^64 - 1: it fits an unsigned 64-bit integer but not the signed one used for the
        // size, where a plain conversion would turn it into -1.
        QTest::newRow("boyut cok buyuk") << "boyut" << "18446744073709551615";
    }
    void cozAlanTurleri()
    {
        QFETCH(QString, anahtar);
        QFETCH(QString, deger);
        Json m = imzaci.manifest(QStringLiteral("1.5.0"), TestImzacisi::dosyaAdi(QStringLiteral("1.5.0")), ozet, 1000);
        // The untouched manifest has to pass first. Otherwise the refusal below could come from
        // something other than the one changed key.
        QVERIFY(GuncellemeBilgisi::coz(m, QStringLiteral("1.4.2"), imzaci.acikAnahtar()).has_value());
        if (deger.isEmpty())
            m.erase(anahtar.toStdString());
        else
            m[anahtar.toStdString()] = Json::parse(deger.toStdString());
        // A wrong type has to end in an empty result, not in an exception from the JSON library.
        // As init() forbids the signature warning, the refusal must also come before the signature
        // is judged.
        QVERIFY(!GuncellemeBilgisi::coz(m, QStringLiteral("1.4.2"), imzaci.acikAnahtar()).has_value());
        // The top level must be an object; an array around it is refused in the same quiet way.
        QVERIFY(!GuncellemeBilgisi::coz(Json::array({m}), QStringLiteral("1.4.2"), imzaci.acikAnahtar()));
    }

    // A manifest that does not verify is refused with its log line, whatever was changed.
    void imzaGecersiz_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<bool>("baskaAnahtar");
        QTest::newRow("baska anahtarla imzali") << "" << "" << true;
        // Only the last digit changes from a to b. The digest keeps a valid form, so the field
        // checks let it pass and the signature has to catch it.
        QTest::newRow("ozet degismis") << "sha256" << QString(63, QLatin1Char('a')) + QLatin1Char('b') << false;
        // 1001 is a permitted size as well, so again only the signature can tell.
        QTest::newRow("boyut degismis") << "boyut" << "1001" << false;
        QTest::newRow("imza bozuk base64") << "imza" << "!!!bozuk!!!" << false;
        // 63 bytes in proper base64: the text decodes without error, and the refusal has to come
        // from the decoded bytes.
        QTest::newRow("imza kisa") << "imza" << QString::fromLatin1(QByteArray(63, 'x').toBase64()) << false;
        QTest::newRow("imza bos") << "imza" << "" << false;
    }
    void imzaGecersiz()
    {
        QFETCH(QString, anahtar);
        QFETCH(QString, deger);
        QFETCH(bool, baskaAnahtar);
        Json m = imzaci.manifest(QStringLiteral("1.5.0"), TestImzacisi::dosyaAdi(QStringLiteral("1.5.0")), ozet, 1000);
        // The size must be put back as a number. As text it would already fail the type check, and
        // the expected warning would never appear.
        if (anahtar == QLatin1String("boyut"))
            m["boyut"] = deger.toLongLong();
        else if (!anahtar.isEmpty())
            m[anahtar.toStdString()] = deger.toStdString();
        // For the row with a foreign key the manifest stays as it was signed, and only the public
        // key comes from a second signer.
        const QString acik = baskaAnahtar ? TestImzacisi().acikAnahtar() : imzaci.acikAnahtar();
        // Must stand before the call. It lets this one warning through and also demands it: the
        // test fails if the message does not come.
        QTest::ignoreMessage(QtWarningMsg, "Güncelleme imzası geçersiz: 1.5.0");
        QVERIFY(!GuncellemeBilgisi::coz(m, QStringLiteral("1.4.2"), acik).has_value());
    }

    void acikAnahtarBozuk_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::newRow("bos") << "";
        QTest::newRow("base64 degil") << "bu bir anahtar degil";
        // One byte short of the 32 that yapilandirilmisAnahtarGecerliBicimde() expects of a key,
        // though the base64 itself is valid.
        QTest::newRow("31 bayt") << QString::fromLatin1(QByteArray(31, 'k').toBase64());
    }
    void acikAnahtarBozuk()
    {
        QFETCH(QString, anahtar);
        const QString imza = imzaci.imzala(guncelleme::imzaMetni(QStringLiteral("1.5.0"), 1000, ozet).toUtf8());
        // The signature is first shown to be good with the right key, so the refusal that follows
        // can only be due to the broken key. Such a key must give false, not a crash.
        QVERIFY(GuncellemeBilgisi::imzaDogru(QStringLiteral("1.5.0"), 1000, ozet, imza, imzaci.acikAnahtar()));
        QVERIFY(!GuncellemeBilgisi::imzaDogru(QStringLiteral("1.5.0"), 1000, ozet, imza, anahtar));
    }

    void yapilandirilmisAnahtarGecerliBicimde()
    {
        // By default Qt skips characters that are not base64; with this flag a stray one makes
        // decoding fail, so a mistyped key is noticed.
        const auto ham = QByteArray::fromBase64Encoding(guncelleme::acikAnahtar().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
        QVERIFY(ham);
        QCOMPARE(ham.decoded.size(), 32);
        // 32 bytes fill 11 groups of three, the last one padded, and each group becomes four
        // characters: 11 * 4 = 44. This checks only the form of the configured key, not which
        // signatures it accepts.
        QCOMPARE(guncelleme::acikAnahtar().size(), 44);
    }

    void kurulumParametreleri_data()
    {
        QTest::addColumn<QString>("dizin");
        QTest::addColumn<bool>("kurulu");
        QTest::addColumn<QStringList>("kokler");
        QTest::addColumn<QString>("kapsam"); // empty: no arguments at all
        // The roots may contain the same folder twice; that must not change the outcome.
        const QStringList win{QStringLiteral("C:\\Program Files"), QStringLiteral("C:\\Program Files"),
                              QStringLiteral("C:\\Program Files (x86)")};
        QTest::newRow("program files") << "C:\\Program Files\\Kavrola" << true << win << "/ALLUSERS";
        // Folder names are compared without regard to case, and the program may lie any number of
        // levels below the root.
        QTest::newRow("derin ve harf farkli") << "c:\\PROGRAM FILES\\Okul\\Kavrola" << true << win << "/ALLUSERS";
        // Empty roots are skipped and do not keep a later, filled one from matching.
        QTest::newRow("x86 koku") << "C:\\Program Files (x86)\\Kavrola" << true
                                  << QStringList{QString(), QString(), QStringLiteral("C:\\Program Files (x86)")} << "/ALLUSERS";
        QTest::newRow("yerel uygulama verisi") << "C:\\Users\\ali\\AppData\\Local\\Programs\\Kavrola" << true << win << "/CURRENTUSER";
        // The folder has to lie below a root; the root itself does not count as a place for all
        // users.
        QTest::newRow("kokun kendisi") << "C:\\Program Files" << true << win << "/CURRENTUSER";
        // Begins with the same letters as the root but is a different folder, so the comparison
        // must include the separator after the root's name.
        QTest::newRow("ayni onekli baska klasor") << "C:\\Program FilesX\\Kavrola" << true
                                                  << QStringList{QStringLiteral("C:\\Program Files")} << "/CURRENTUSER";
        // Every path begins with an empty text, so an empty root taken as a prefix would wrongly
        // choose /ALLUSERS.
        QTest::newRow("bos kokler") << "C:\\Kavrola" << true << QStringList{QString(), QString(), QString()} << "/CURRENTUSER";
        QTest::newRow("kurulu degil") << "C:\\Program Files\\Kavrola" << false << win << "";
    }
    void kurulumParametreleri()
    {
        QFETCH(QString, dizin);
        QFETCH(bool, kurulu);
        QFETCH(QStringList, kokler);
        QFETCH(QString, kapsam);
        const auto argumanlar = guncelleme::kurulumParametreleri(dizin, kurulu, kokler);
        // When the program is not installed there is no argument list at all, which the caller can
        // tell apart from an empty list.
        if (kapsam.isEmpty()) {
            QVERIFY(!argumanlar);
            return;
        }
        QVERIFY(argumanlar);
        // The whole list is compared, order included. The folder goes in exactly as given and
        // without quotes, even with spaces, because each argument is its own list item.
        QCOMPARE(*argumanlar, (QStringList{QStringLiteral("/SILENT"), QStringLiteral("/SUPPRESSMSGBOXES"),
                                           QStringLiteral("/NORESTART"), QStringLiteral("/CLOSEAPPLICATIONS"),
                                           kapsam, QStringLiteral("/DIR=") + dizin}));
    }

    void guncellenebilirKaldiriciyaBakar()
    {
        QTemporaryDir dizin;
        QVERIFY(!guncelleme::guncellenebilir(dizin.path()));
        // A folder takes the uninstaller's name, to show that the name alone is not enough; it has
        // to go before the file of that name can be made.
        QVERIFY(QDir(dizin.path()).mkdir(QStringLiteral("unins000.exe")));
        QVERIFY2(!guncelleme::guncellenebilir(dizin.path()), "a folder is not the uninstaller");
        QVERIFY(QDir(dizin.path()).rmdir(QStringLiteral("unins000.exe")));
        QFile kaldirici(dizin.filePath(QStringLiteral("unins000.exe")));
        QVERIFY(kaldirici.open(QIODevice::WriteOnly));
        // The file is still empty: its presence is what counts, not its content.
        kaldirici.close();
        QVERIFY(guncelleme::guncellenebilir(dizin.path()));
    }

    void artiklarBirSaattenSonraSilinir()
    {
        QTemporaryDir gecici;
        QTemporaryDir disari;
        const QDir g(gecici.path());
        // The leftover has a subfolder with a file in it, so removing it only works recursively.
        QVERIFY(g.mkpath(QStringLiteral("kavrola-guncelleme-eski/ic")));
        QFile icerik(g.filePath(QStringLiteral("kavrola-guncelleme-eski/ic/k.exe")));
        QVERIFY(icerik.open(QIODevice::WriteOnly));
        icerik.close();
        // Three things that must survive follow: a folder with another name, a plain file with the
        // matching prefix, and a link with that prefix to a folder elsewhere.
        QVERIFY(g.mkdir(QStringLiteral("baska-klasor")));
        QFile dosya(g.filePath(QStringLiteral("kavrola-guncelleme-dosya")));
        QVERIFY(dosya.open(QIODevice::WriteOnly));
        dosya.close();
        QFile korunan(QDir(disari.path()).filePath(QStringLiteral("belge.txt")));
        QVERIFY(korunan.open(QIODevice::WriteOnly));
        korunan.close();
        QVERIFY(QFile::link(disari.path(), g.filePath(QStringLiteral("kavrola-guncelleme-baglanti"))));

        // The current time is a parameter of the cleaning function, so the test moves the clock
        // forward instead of ageing the folders. At 59 minutes the leftover stays, at 61 it goes.
        const QDateTime simdi = QDateTime::currentDateTimeUtc();
        guncelleme::guncellemeArtiklariniSil(gecici.path(), simdi.addSecs(59 * 60));
        QVERIFY(g.exists(QStringLiteral("kavrola-guncelleme-eski")));

        guncelleme::guncellemeArtiklariniSil(gecici.path(), simdi.addSecs(61 * 60));
        QVERIFY(!g.exists(QStringLiteral("kavrola-guncelleme-eski")));
        QVERIFY(g.exists(QStringLiteral("baska-klasor")));
        QVERIFY(g.exists(QStringLiteral("kavrola-guncelleme-dosya")));
        // The link itself must still be there, and the file behind it too; following the link
        // would delete data outside the temporary folder.
        QVERIFY(QFileInfo(g.filePath(QStringLiteral("kavrola-guncelleme-baglanti"))).isSymLink());
        QVERIFY2(korunan.exists(), "a link's target is never emptied");

        // A folder that does not exist is simply nothing to clean: no crash and, because of
        // init(), no warning that begins with "Güncelleme".
        guncelleme::guncellemeArtiklariniSil(g.filePath(QStringLiteral("olmayan")), simdi);
    }
};

KAVROLA_TEST_GUISIZ(TstGuncelleme)
#include "tst_guncelleme.moc"
