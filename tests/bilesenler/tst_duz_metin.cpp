#include "bilesenler/ders_cizelgesi.h"
#include "bilesenler/duz_metin.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/ortak.h"
#include "test_kaydi.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QToolTip>
#include <QVBoxLayout>

#include <memory>

namespace {

// What a tooltip text shows, read the way Qt reads it: rich text when it
// looks like it. Fails the test when anything in it is drawn as markup.
QString gosterilen(const QString &ipucu)
{
    if (!Qt::mightBeRichText(ipucu))
        return ipucu;
    QTextDocument belge;
    belge.setHtml(ipucu);
    for (QTextBlock b = belge.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat bicim = it.fragment().charFormat();
            if (bicim.isImageFormat() || bicim.isAnchor() || bicim.hasProperty(QTextFormat::FontPixelSize)
                || bicim.hasProperty(QTextFormat::ForegroundBrush) || bicim.fontWeight() > QFont::Normal)
                return QStringLiteral("<biçimli>");
        }
    }
    QString okunan = belge.toPlainText();
    okunan.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return okunan;
}

// A window with one shared control that shows `metin` in a tooltip, and the
// spot to rest the pointer on.
struct IpucuDeneyi
{
    std::unique_ptr<QWidget> pencere = std::make_unique<QWidget>();
    QWidget *hedef = nullptr;
    QPoint nokta;
    // Shown when the pointer rests on it, rather than on Qt's tooltip event.
    bool gecikmeli = false;
    // The text as the control shows it (a section heading in capitals).
    QString beklenen;
};

IpucuDeneyi deneyKur(const QString &kontrol, const QString &metin)
{
    IpucuDeneyi d;
    auto *duzen = new QVBoxLayout(d.pencere.get());
    if (kontrol.startsWith(QStringLiteral("başlık"))) {
        // A heading too long for its room is cut and tells its text in a tooltip.
        const bool ust = kontrol.endsWith(QStringLiteral("üst satırı"));
        auto *b = new UstBaslik(ust ? metin : QStringLiteral("Okul"), ust ? QStringLiteral("Başlık") : metin);
        duzen->addWidget(b);
        d.pencere->resize(160, 120);
        d.pencere->show();
        d.hedef = b->findChild<ortak::KisalanEtiket *>(ust ? QStringLiteral("ust") : QStringLiteral("baslik"));
    } else if (kontrol == QStringLiteral("bölüm başlığı")) {
        auto *b = new SectionLabel(metin, Ikon::kisi, nullptr);
        duzen->addWidget(b);
        d.pencere->resize(160, 120);
        d.pencere->show();
        d.hedef = b->findChild<ortak::KisalanEtiket *>();
    } else {
        // The timetable grid: a card's tooltip and the row names' one.
        auto *c = new DersCizelgesi;
        duzen->addWidget(c);
        DersCizelgesiGirdisi g;
        g.gunler = {QStringLiteral("Pzt"), QStringLiteral("Sal")};
        g.saatSayisi = 4;
        CizelgeKarti k;
        k.gun = 0;
        k.saat = 1;
        k.ust = QStringLiteral("MAT");
        k.renk = Qt::yellow;
        k.ipucu = metin;
        g.satirlar.append(CizelgeSatiri{QStringLiteral("s1"), QStringLiteral("9-A"), {k}, {}, {}});
        g.satiraDokun = [](const QString &) {};
        g.satirIpucu = metin;
        c->ayarla(g);
        d.pencere->resize(700, 300);
        d.pencere->show();
        d.gecikmeli = true;
        if (kontrol == QStringLiteral("ders çizelgesi kartı")) {
            d.hedef = c->satirAlani();
            d.nokta = c->kartDikdortgeni(QStringLiteral("s1"), 0).center();
        } else {
            d.hedef = c->adAlani();
            d.nokta = c->adDikdortgeni(QStringLiteral("s1")).center();
        }
    }
    if (auto *e = qobject_cast<ortak::KisalanEtiket *>(d.hedef)) {
        d.beklenen = e->text();
        d.nokta = e->rect().center();
    } else {
        d.beklenen = metin;
    }
    return d;
}

} // namespace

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

    // Every shared control that shows outside text in a tooltip shows it
    // exactly as typed: no picture is loaded, no markup drawn.
    void paylasilanKontrollerinIpuclari_data()
    {
        QTest::addColumn<QString>("kontrol");
        const QStringList kontroller{QStringLiteral("başlık"), QStringLiteral("başlığın üst satırı"),
                                     QStringLiteral("bölüm başlığı"), QStringLiteral("ders çizelgesi kartı"),
                                     QStringLiteral("ders çizelgesi satır adı")};
        for (const QString &k : kontroller)
            QTest::newRow(qPrintable(k)) << k;
    }
    void paylasilanKontrollerinIpuclari()
    {
        QFETCH(QString, kontrol);
        const QString metin = QStringLiteral("<img src=\"x.png\"><b>x</b> <span style=\"font-size:60px;color:red\">"
                                             "2025-2026 Güz Dönemi Ders Programı</span>");
        IpucuDeneyi d = deneyKur(kontrol, metin);
        QVERIFY(d.hedef);
        QVERIFY(QTest::qWaitForWindowExposed(d.pencere.get()));
        if (auto *e = qobject_cast<ortak::KisalanEtiket *>(d.hedef)) {
            QVERIFY(e->text().contains(QLatin1Char('<')));
            QVERIFY(e->kisaldi());
        }
        // A tooltip hides when its window is activated: the window settles first.
        d.pencere->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d.pencere.get()));
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        if (d.gecikmeli) {
            QCursor::setPos(d.hedef->mapToGlobal(d.nokta));
            QTest::mouseMove(d.hedef, d.nokta);
        } else {
            QHelpEvent olay(QEvent::ToolTip, d.nokta, d.hedef->mapToGlobal(d.nokta));
            QApplication::sendEvent(d.hedef, &olay);
        }
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 5000);
        QCOMPARE(gosterilen(QToolTip::text()), d.beklenen);
        QToolTip::hideText();
    }

    void bosIpucuYok()
    {
        QVERIFY(duz_metin::ipucu(QString()).isEmpty());
    }
};

KAVROLA_TEST(TstDuzMetin)
#include "tst_duz_metin.moc"
