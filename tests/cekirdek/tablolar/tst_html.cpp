/*
 * Checks the reader for HTML tables saved as Excel files, mostly by handing htmlSatirlari() short
 * snippets and comparing the rows. The expected values fix how forgiving the reader is: which tags
 * end a row or cell, how text is decoded and trimmed, and how far colspan may widen a row. Large
 * generated inputs check that limits hold and that unclosed markup does not slow the search down.
 * One test goes through excelOku() to follow a table all the way to a student.
 */
#include "cekirdek/tablolar/excel_okuma.h"
#include "cekirdek/tablolar/html_tablo.h"
#include "test_kaydi.h"

#include <QTest>

using html_tablo::htmlSatirlari;

class TstHtml : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The table tag may be in any letter case and far into the data, but the first thing after a
    // byte order mark and white space must be "<".
    void tabloMu_data()
    {
        QTest::addColumn<QByteArray>("veri");
        QTest::addColumn<bool>("beklenen");
        QTest::newRow("BOM ve boşluk") << QByteArray("\xEF\xBB\xBF  \n<html><TABLE><tr></tr></TABLE>") << true;
        QTest::newRow("tablosuz") << QByteArray("<html><body>yok</body></html>") << false;
        QTest::newRow("< ile başlamıyor") << QByteArray("x<table>") << false;
        QTest::newRow("boş") << QByteArray() << false;
        QTest::newRow("tablo 64 bayttan sonra")
            << (QByteArray("<html>") + QByteArray(200, ' ') + QByteArray("<Table>")) << true;
    }
    void tabloMu()
    {
        QFETCH(QByteArray, veri);
        QFETCH(bool, beklenen);
        QCOMPARE(html_tablo::htmlTabloMu(veri), beklenen);
    }

    void satirlar_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<HamSatirlar>("beklenen");
        QTest::newRow("iki tablo")
            << QByteArray("<table><tr><td>a</td></tr></table><p>x</p><table><tr><td>b</td></tr></table>")
            << HamSatirlar{{"a"}, {"b"}};
        QTest::newRow("büyük harf etiketler") << QByteArray("<TR><TD>1</TD><TH>Ad</TH></TR>") << HamSatirlar{{"1", "Ad"}};
        QTest::newRow("thead tbody hücre değil")
            << QByteArray("<table><thead><tr><th>No</th></tr></thead><tbody><tr><td>5</td></tr></tbody></table>")
            << HamSatirlar{{"No"}, {"5"}};
        QTest::newRow("br ve kalın") << QByteArray("<tr><td>Okul<br/>No</td><td><b>  9 </b></td><td>a<BR >b</td></tr>")
                                     << HamSatirlar{{"Okul No", "9", "a b"}};
        // Names are matched in any letter case, but the hexadecimal form needs a small x, and
        // unknown names stay as written. Decoding happens once: "&amp;lt;" becomes "&lt;" and not
        // "<".
        QTest::newRow("karakter başvuruları")
            << QByteArray("<tr><td>&amp;</td><td>&#305;&#x131;</td><td>&copy;</td><td>&#X131;</td>"
                          "<td>&lt;b&gt;</td><td>&NBSP;x&quot;&apos;</td><td>&amp;lt;</td></tr>")
            << HamSatirlar{{"&", QStringLiteral("ıı"), "&copy;", "&#X131;", "<b>", "x\"'", "&lt;"}};
        // A spanned cell is followed by blanks: 3 gives "a" and two of them, 2 gives "b" and one.
        // The single-quoted 4 and the 0 both count as 1, so the row has 3 + 2 + 1 + 1 = 7 cells.
        QTest::newRow("colspan")
            << QByteArray("<tr><td colspan=\"3\">a</td><td COLSPAN=2>b</td><td colspan='4'>c</td><td colspan=0>d</td></tr>")
            << HamSatirlar{{"a", "", "", "b", "", "c", "d"}};
        // A row without cells is kept as an empty row, a row needs no table around it, and trx
        // must not pass for tr.
        QTest::newRow("hücresiz satır ve tablo dışı satır")
            << QByteArray("<tr></tr><tr class=x><td>1</td></tr><trx><td>no</td></trx>") << HamSatirlar{{}, {"1"}};
        // The open td is dropped with its text, but it must not swallow the complete th after it.
        QTest::newRow("kapanmamış td sonraki th'yi bırakmaz")
            << QByteArray("<tr><td>açık<th>başlık</th></tr>") << HamSatirlar{{QStringLiteral("başlık")}};
        // A row counts only once its closing tag is found, so the second one is lost.
        QTest::newRow("kapanmamış satır") << QByteArray("<tr><td>1</td></tr><tr><td>2</td>") << HamSatirlar{{"1"}};
        // The bytes FE and FD never occur in UTF-8, so each becomes a replacement character. The
        // text is not tried again in an 8-bit Turkish encoding.
        QTest::newRow("türkçe 8 bit") << QByteArray("<tr><td>I\xFE\xFDk</td></tr>")
                                      << HamSatirlar{{QStringLiteral("I\uFFFD\uFFFDk")}};
        QTest::newRow("boşluklar") << QByteArray("<tr><td>\n  Ali \t\xC2\xA0 Veli  </td></tr>")
                                   << HamSatirlar{{"Ali Veli"}};
        QTest::newRow("kapanmayan etiket kalır") << QByteArray("<tr><td>a < b</td></tr>") << HamSatirlar{{"a < b"}};
        // Closing tags may hold any white space, no-break and ideographic
        // spaces included; a space encoded too long is no space.
        QTest::newRow("unicode boşluklu kapanış")
            << QByteArray("<tr><td>a</td\xC2\xA0><td>b</td\xE2\x80\xAF\xEF\xBB\xBF></tr\xE3\x80\x80>")
            << HamSatirlar{{"a", "b"}};
        // E0 80 A0 is an overlong form, so the first closing tag does not count. The cell runs on
        // to the next one, and with the tags removed "a" and "b" join.
        QTest::newRow("uzun kodlanmış boşluk")
            << QByteArray("<tr><td>a</td\xE0\x80\xA0><td>b</td></tr>") << HamSatirlar{{"ab"}};
    }
    void satirlar()
    {
        QFETCH(QByteArray, html);
        QFETCH(HamSatirlar, beklenen);
        QCOMPARE(htmlSatirlari(html), beklenen);
    }

    void gecersizKarakterKodu_data()
    {
        QTest::addColumn<QByteArray>("html");
        // 10FFFF is the highest Unicode code point, so this is the first value past it.
        QTest::newRow("10FFFF üstü") << QByteArray("<tr><td>&#x110000;</td></tr>");
        QTest::newRow("çok uzun") << QByteArray("<tr><td>&#99999999999999999999999;</td></tr>");
    }
    void gecersizKarakterKodu()
    {
        QFETCH(QByteArray, html);
        bool genelHata = false;
        try {
            htmlSatirlari(html);
        } catch (const XlsHatasi &) {
        } catch (const std::runtime_error &) {
            // Set only for the general error. An XlsHatasi is caught first and leaves the flag
            // false, which fails the test.
            genelHata = true;
        }
        QVERIFY(genelHata);
    }

    void colspanSinirlanir()
    {
        const HamSatirlar tek = htmlSatirlari("<tr><td colspan=99999999999999999999>a</td><td>b</td></tr>");
        QCOMPARE(tek[0].size(), 2); // too large to read counts as 1
        const HamSatirlar genis = htmlSatirlari("<tr><td colspan=5000>a</td><td colspan=9>b</td></tr>");
        // The first cell is cut to the allowed width and uses it up, so the second, asking for 9,
        // gets just its own place.
        QCOMPARE(genis[0].size(), html_tablo::azamiBirlesikGenislik + 1);

        QByteArray cok;
        // Asks for two million places in all, which the limit over the whole document has to cut
        // down.
        for (int i = 0; i < 2000; ++i)
            cok += "<tr><td colspan=1000>x</td></tr>";
        qsizetype toplam = 0;
        for (const QStringList &s : htmlSatirlari(cok))
            toplam += s.size();
        // The extra 2000 is one place for each row: a cell keeps its own place even when no more
        // widening is allowed.
        QVERIFY(toplam <= html_tablo::azamiBirlesikToplam + 2000);
    }

    void hucreMetni_data()
    {
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("cokBuyuk");
        // Markup is passed over, not kept: only the text counts.
        const QByteArray etiketler = QByteArray("<b>").repeated(200'000) + "Ayşe Yılmaz" + QByteArray("</b>").repeated(200'000);
        QTest::newRow("etiketler içinde ad") << etiketler << QStringLiteral("Ayşe Yılmaz") << false;
        QTest::newRow("metin bir megabayt") << QByteArray(1024 * 1024, 'a') << QString(1024 * 1024, QLatin1Char('a'))
                                              << false;
        // QString takes two bytes per character, so this text alone fills azamiYapi and leaves
        // nothing for its row.
        QTest::newRow("metin sınırı aşar") << QByteArray(OkumaSiniri::azamiYapi / 2, 'a') << QString() << true;
    }
    void hucreMetni()
    {
        QFETCH(QByteArray, icerik);
        QFETCH(QString, metin);
        QFETCH(bool, cokBuyuk);
        QString hata;
        try {
            QCOMPARE(htmlSatirlari("<tr><td>" + icerik + "</td></tr>"), HamSatirlar{{metin}});
        } catch (const XlsHatasi &h) {
            hata = h.mesaj;
        }
        QCOMPARE(hata, cokBuyuk ? QStringLiteral("Excel dosyası çok büyük.") : QString());
    }

    void kapanmamisEtiketlerDogrusal()
    {
        // Every shape of unclosed markup, large enough that a backtracking
        // search would take minutes.
        QByteArray satir("<table>");
        // No row is ever closed, so none comes out. The reader must not search to the end of the
        // data again for each opening tag.
        for (int i = 0; i < 100000; ++i)
            satir += "<tr><td>x";
        QCOMPARE(htmlSatirlari(satir).size(), 0);

        QByteArray hucre("<tr>");
        for (int i = 0; i < 100000; ++i)
            hucre += "<td>x<th>y";
        hucre += "</tr>";
        // The row is closed but none of its cells is, so it comes back as one row without cells.
        QCOMPARE(htmlSatirlari(hucre), HamSatirlar{{}});

        QByteArray etiket("<tr><td>");
        for (int i = 0; i < 200000; ++i)
            etiket += "<b";
        etiket += "</td></tr>";
        QCOMPARE(htmlSatirlari(etiket).size(), 1);

        // Each piece begins like a closing tag but never reaches its ">", so the row stays open
        // and is not returned.
        QByteArray kapanis("<tr><td>a</td>");
        for (int i = 0; i < 100000; ++i)
            kapanis += "</tr   x";
        QCOMPARE(htmlSatirlari(kapanis).size(), 0);
    }

    void eOkulListesi()
    {
        const QByteArray html =
            "<html><body><table>"
            "<tr><td colspan=4>9. Sınıf / A Şubesi</td></tr>"
            "<tr><td>S.No</td><td>Okul No</td><td>Adı</td><td>Soyadı</td></tr>"
            "<tr><td>1</td><td>101</td><td>Ali</td><td>Kaya</td></tr>"
            "</table></body></html>";
        // The class is taken from the title row above the header, where "9. Sınıf / A Şubesi"
        // becomes "9-A".
        const ExcelListesi liste = excel_okuma::excelOku(html);
        QCOMPARE(liste.ogrenciler.size(), 1);
        QCOMPARE(liste.ogrenciler[0].sinif, QStringLiteral("9-A"));
    }
};

KAVROLA_TEST_GUISIZ(TstHtml)
#include "tst_html.moc"
