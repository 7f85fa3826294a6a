/*
 * Feeds small XML documents to XmlAkisi and compares the events it reports, written out as one
 * line of text, with the expected line or error message. A table row goes to iz(), which pulls
 * events from a reader whose source hands out the bytes in limited pieces. The same document is
 * read at several piece sizes, so a token cut at a piece's edge must give the same result as one
 * that arrives whole. Rows past the limits azamiDerinlik and azamiParca must be refused.
 */
#include "cekirdek/tablolar/ham_satirlar.h"
#include "cekirdek/tablolar/xml_akisi.h"
#include "test_kaydi.h"

#include <QTest>

#include <cstring>
#include <stdexcept>

namespace {

const QString bozuk = QStringLiteral("Excel dosyası okunamadı: p.xml bozuk.");
const QString cokBuyukHatasi = QStringLiteral("Excel dosyası çok büyük.");

// The part handed over `parca` bytes at a time, so that every token also
// meets the end of what has been read so far.
XmlAkisi::Kaynak parcaliKaynak(const QByteArray &veri, qsizetype parca)
{
    // The position is shared rather than captured by value: the lambda may be copied, and its
    // copies must go on from the same place.
    auto konum = std::make_shared<qsizetype>(0);
    return [veri, parca, konum](char *hedef, qsizetype en) {
        // The smallest of the room offered, the piece size and what is left: with 10 bytes, pieces
        // of 7 and a large buffer, the calls return 7, 3 and then 0, which marks the end.
        const qsizetype n = std::min({en, parca, veri.size() - *konum});
        std::memcpy(hedef, veri.constData() + *konum, size_t(n));
        *konum += n;
        return n;
    };
}

// The events of a part: "<ad" for a start tag, ">ad" for an end tag, and
// "=metin" for the text of each <t>; or the error's text.
QString iz(const QByteArray &veri, qsizetype parca)
{
    QString sonuc;
    try {
        XmlAkisi xml(parcaliKaynak(veri, parca), QStringLiteral("p.xml"));
        while (xml.ilerle() != XmlAkisi::Olay::Son) {
            const QString ad = QString::fromUtf8(xml.ad());
            if (xml.olay() == XmlAkisi::Olay::Bitis) {
                sonuc += QStringLiteral(" >") + ad;
                continue;
            }
            sonuc += QStringLiteral(" <") + ad;
            if (const auto a = xml.ozellik("a"))
                sonuc += QLatin1Char('[') + *a + QLatin1Char(']');
            if (const auto r = xml.ozellik("id", "/relationships"))
                sonuc += QStringLiteral("{") + *r + QLatin1Char('}');
            // ogeMetni() reads on past the element's own end tag, so no end event for it reaches
            // the loop and " >t" is added here by hand.
            if (ad == QLatin1String("t"))
                sonuc += QLatin1Char('=') + xml.ogeMetni() + QStringLiteral(" >t");
        }
    } catch (const XlsHatasi &h) {
        return h.mesaj;
    } catch (const std::runtime_error &h) {
        return QString::fromUtf8(h.what());
    }
    // Events are written with a space before them; the first one's is dropped.
    return sonuc.mid(1);
}

// Writes the byte order mark, then both bytes of each UTF-16 code unit in the order asked for:
// "ğ", U+011F, becomes 1F 01 in little endian and 01 1F in big endian. The explicit length of 1
// keeps the zero high byte of ASCII characters, which would otherwise end the string.
QByteArray utf16(const QString &metin, bool buyukSonlu)
{
    QByteArray b(buyukSonlu ? "\xFE\xFF" : "\xFF\xFE");
    for (QChar c : metin) {
        const char yuksek = char(c.unicode() >> 8);
        const char dusuk = char(c.unicode() & 0xFF);
        b += buyukSonlu ? QByteArray{&yuksek, 1} + QByteArray{&dusuk, 1} : QByteArray{&dusuk, 1} + QByteArray{&yuksek, 1};
    }
    return b;
}

} // namespace

class TstXmlAkisi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void olaylar_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("boş öğe") << QByteArray("<r><c/><c s=\"1\" /></r>") << "<r <c >c <c >c >r";
        QTest::newRow("başlık ve boşluk") << QByteArray("<?xml version=\"1.0\"?>\n<r>\n  <c/>\n</r>\n")
                                           << "<r <c >c >r";
        QTest::newRow("varlıklar") << QByteArray("<r><t>a&amp;b&lt;&gt;&quot;&apos;&#305;&#x131;&#x1F600;</t></r>")
                                   << QStringLiteral("<r <t=a&b<>\"'ıı😀 >t >r");
        QTest::newRow("CDATA ve yorum") << QByteArray("<r><t>x<![CDATA[<y>&amp;]]><!-- <t>z</t> -->w</t></r>")
                                        << "<r <t=x<y>&amp;w >t >r";
        // CR LF and a lone CR both come out as LF, while a CR written as &#13; is kept.
        QTest::newRow("satır sonları") << QByteArray("<r><t>a\r\nb\rc&#13;</t></r>") << "<r <t=a\nb\nc\r >t >r";
        QTest::newRow("alt öğelerin metni") << QByteArray("<r><t>a<b>c<i/></b>d</t></r>") << "<r <t=acd >t >r";
        QTest::newRow("boş t") << QByteArray("<r><t/><t></t></r>") << "<r <t= >t <t= >t >r";
        // In an attribute value a literal tab and a CR LF each become one space, but &#10; stays a
        // line feed. The quoted '>' must not end the tag.
        QTest::newRow("özellik") << QByteArray("<r a=\"x&amp;y&#10;z\tw\r\nv\"><c a='>'/></r>")
                                 << "<r[x&y\nz w v] <c[>] >c >r";
        QTest::newRow("önekli adlar") << QByteArray("<x:r xmlns:x=\"u\"><x:t>a</x:t></x:r>") << "<r <t=a >t >r";
        // The namespace a prefix is bound to decides, not the prefix: b:id is ignored, the third
        // element's r:id is ignored because r is rebound there, and the fourth is found again
        // because that binding ended with its element.
        QTest::newRow("ilişki kimliği")
            << QByteArray("<w xmlns:r=\"http://o/relationships\" xmlns:b=\"http://o/baska\"><s r:id=\"1\"/>"
                          "<s b:id=\"2\"/><s xmlns:r=\"http://o/baska\" r:id=\"3\"/><s r:id=\"4\"/></w>")
            << "<w <s{1} >s <s >s <s >s <s{4} >s >w";
        QTest::newRow("UTF-16") << utf16(QStringLiteral("<r><t>ğü</t></r>"), false) << "<r <t=ğü >t >r";
        QTest::newRow("UTF-16 büyük sonlu") << utf16(QStringLiteral("<r><t>ş</t></r>"), true) << "<r <t=ş >t >r";
        QTest::newRow("bildirilen kodlama")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><t>\xE7</t></r>") << "<r <t=ç >t >r";
        QTest::newRow("UTF-8 imi") << QByteArray("\xEF\xBB\xBF<r><t>ı</t></r>") << "<r <t=ı >t >r";

        QTest::newRow("kesik") << QByteArray("<r><t>a") << bozuk;
        QTest::newRow("kesik etiket") << QByteArray("<r><c s=\"1") << bozuk;
        QTest::newRow("kapanmayan öğe") << QByteArray("<r><t>a</r>") << bozuk;
        QTest::newRow("yanlış kapanış") << QByteArray("<r><c></d></r>") << bozuk;
        QTest::newRow("tanımsız varlık") << QByteArray("<r><t>&x;</t></r>") << bozuk;
        QTest::newRow("sıfır karakter") << QByteArray("<r><t>&#0;</t></r>") << bozuk;
        QTest::newRow("ikinci kök") << QByteArray("<r/><r/>") << bozuk;
        QTest::newRow("boş belge") << QByteArray() << bozuk;
        QTest::newRow("bilinmeyen kodlama")
            << QByteArray("<?xml version=\"1.0\" encoding=\"yok-1\"?><r/>") << bozuk;
        QTest::newRow("DTD") << QByteArray("<!DOCTYPE r [<!ENTITY a \"b\">]><r/>")
                             << QStringLiteral("Excel dosyası okunamadı: p.xml beklenmeyen bir DTD içeriyor.");
        // Exactly azamiDerinlik nested elements are accepted; one more is refused in the next row.
        // The empty expected text tells olaylar() to check only that no error came back.
        QTest::newRow("sınırda derinlik") << QByteArray("<a>").repeated(XmlAkisi::azamiDerinlik)
                                                 + QByteArray("</a>").repeated(XmlAkisi::azamiDerinlik)
                                          << QString();
        QTest::newRow("çok derin") << QByteArray("<a>").repeated(XmlAkisi::azamiDerinlik + 1) << cokBuyukHatasi;
        QTest::newRow("dev etiket") << "<r a=\"" + QByteArray(XmlAkisi::azamiParca + 1, 'x') + "\"/>" << cokBuyukHatasi;
        QTest::newRow("dev metin") << "<r><t>" + QByteArray(XmlAkisi::azamiParca + 1, 'x') + "</t></r>" << cokBuyukHatasi;
    }
    void olaylar()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, beklenen);
        // Whatever the pieces the part unpacks in.
        for (qsizetype parca : {qsizetype(1), qsizetype(7), qsizetype(1 << 20)}) {
            if (parca == 1 && xml.size() > 100'000)
                continue;
            const QString alinan = iz(xml, parca);
            if (beklenen.isEmpty())
                QVERIFY2(!alinan.startsWith(QLatin1String("Excel")), qPrintable(alinan));
            else
                QCOMPARE(alinan, beklenen);
        }
    }

    void yorumVeMetinTutulmaz()
    {
        // Comments and text between tags are passed over as they stream by:
        // however long, they are never held.
        const QByteArray dev = QByteArray(3 * XmlAkisi::azamiParca, 'y');
        // The comment and the later text are each three times azamiParca, the length past which
        // the text of a read element is refused.
        QCOMPARE(iz("<r><!--" + dev + "--><c/>" + dev + "</r>", 1 << 16), QStringLiteral("<r <c >c >r"));
    }
};

KAVROLA_TEST_GUISIZ(TstXmlAkisi)
#include "tst_xml_akisi.moc"
