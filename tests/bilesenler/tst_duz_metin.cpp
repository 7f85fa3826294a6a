#include "bilesenler/duz_metin.h"
#include "test_kaydi.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

class TstDuzMetin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ipucuYazildigiGibi_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::newRow("ad") << QStringLiteral("Ayşe Yılmaz");
        QTest::newRow("biçimli ad") << QStringLiteral("<b style=\"color:red;font-size:60px\">Ali</b> Veli");
        QTest::newRow("resim") << QStringLiteral("<img src=\"file:///etc/hostname\"> Okul");
        QTest::newRow("bağlantı") << QStringLiteral("<a href=\"https://ornek.com\">tıkla</a>");
        QTest::newRow("varlıklar") << QStringLiteral("&amp; &lt;b&gt; & < >");
        QTest::newRow("satırlar") << QStringLiteral("9-A Matematik\n10-B Fizik");
        QTest::newRow("boşluklar") << QStringLiteral("Oda   12");
        QTest::newRow("qt etiketi") << QStringLiteral("<qt><h1>Duyuru</h1></qt>");
    }
    void ipucuYazildigiGibi()
    {
        // Whatever the text holds, the tooltip is rich text that Qt takes
        // as such and that reads exactly as typed, with nothing embedded.
        QFETCH(QString, metin);
        const QString ipucu = duz_metin::ipucu(metin);
        QVERIFY(Qt::mightBeRichText(ipucu));
        QTextDocument belge;
        belge.setHtml(ipucu);
        QString okunan = belge.toPlainText();
        okunan.replace(QChar::LineSeparator, QLatin1Char('\n'));
        QCOMPARE(okunan, metin);
        for (QTextBlock b = belge.begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat bicim = it.fragment().charFormat();
                QVERIFY(!bicim.isImageFormat());
                QVERIFY(!bicim.isAnchor());
                QVERIFY(!bicim.hasProperty(QTextFormat::FontPixelSize));
                QVERIFY(!bicim.hasProperty(QTextFormat::ForegroundBrush));
            }
        }
    }

    void bosIpucuYok()
    {
        QVERIFY(duz_metin::ipucu(QString()).isEmpty());
    }
};

KAVROLA_TEST(TstDuzMetin)
#include "tst_duz_metin.moc"
