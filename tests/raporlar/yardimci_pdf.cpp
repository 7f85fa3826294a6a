/*
 * Inspects a PDF by writing it to a temporary file, running a poppler tool on it and parsing what
 * the tool prints. Every reader goes through calistir, which stops the whole test program when a
 * tool fails, so callers get no error value. Text and word boxes come from pdftotext, page data
 * and document fields from pdfinfo, fonts from pdffonts. A value that is not found comes back
 * empty or zero.
 */
#include "yardimci_pdf.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>

namespace pdf_okuma {

namespace {

QString calistir(const QString &program, QStringList argumanlar, const QByteArray &pdf)
{
    QTemporaryFile dosya;
    // The name is relative, so the file is created in the working directory. It is removed when
    // dosya goes out of scope, after the tool has ended.
    dosya.setFileTemplate(QStringLiteral("okuma_XXXXXX.pdf"));
    if (!dosya.open())
        qFatal("geçici dosya açılamadı");
    dosya.write(pdf);
    // The tool opens the file by name, so buffered bytes must be written out before it starts.
    dosya.flush();
    argumanlar.append(dosya.fileName());
    // pdftotext would write a text file beside the PDF; "-" after the file name sends the text to
    // standard output. The other two tools print there anyway.
    if (program == QLatin1String("pdftotext"))
        argumanlar.append(QStringLiteral("-"));
    QProcess p;
    p.start(program, argumanlar);
    // waitForFinished is also false when the program could not be started, for example when
    // poppler is not installed, or when it takes over 60 seconds.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qFatal("%s çalışmadı: %s", qPrintable(program), p.readAllStandardError().constData());
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

QString metin(const QByteArray &pdf, int sayfa, bool duzenli)
{
    QStringList a{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (duzenli)
        a << QStringLiteral("-layout");
    if (sayfa > 0)
        a << QStringLiteral("-f") << QString::number(sayfa) << QStringLiteral("-l") << QString::number(sayfa);
    return calistir(QStringLiteral("pdftotext"), a, pdf);
}

int sayfaSayisi(const QByteArray &pdf)
{
    // A missing field gives an empty text, which toInt turns into 0.
    return bilgi(pdf, QStringLiteral("Pages")).toInt();
}

QSizeF sayfaBoyutu(const QByteArray &pdf, int sayfa)
{
    const QString cikti = calistir(QStringLiteral("pdfinfo"),
                                   {QStringLiteral("-f"), QString::number(sayfa), QStringLiteral("-l"),
                                    QString::number(sayfa)},
                                   pdf);
    // Given a page range, pdfinfo prints the page number inside the label, as in "Page    1 size:
    // 595 x 842 pts", and the pattern relies on that. No match returns an invalid size.
    static const QRegularExpression kalip(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    const auto m = kalip.match(cikti);
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

QList<YaziTipi> yaziTipleri(const QByteArray &pdf)
{
    QList<YaziTipi> liste;
    const QStringList satirlar = calistir(QStringLiteral("pdffonts"), {}, pdf).split(QLatin1Char('\n'));
    // The first two lines are the column titles and the dashes below them.
    for (qsizetype i = 2; i < satirlar.size(); ++i) {
        // The type may contain a space, as in "CID TrueType", so the pattern takes it up to the
        // first known encoding name; a font with another encoding is left out. The yes or no after
        // that is the embedded column.
        static const QRegularExpression kalip(
            QStringLiteral("^(\\S+)\\s+(.+?)\\s+(Identity-H|Custom|Builtin|Standard|WinAnsi|MacRoman)\\s+(yes|no)"));
        const auto m = kalip.match(satirlar[i]);
        if (m.hasMatch())
            liste.append({m.captured(1), m.captured(2), m.captured(4) == QLatin1String("yes")});
    }
    return liste;
}

QRectF kelimeKutusu(const QByteArray &pdf, int sayfa, const QString &kelime)
{
    const QList<QRectF> l = kelimeKutulari(pdf, sayfa, kelime);
    return l.isEmpty() ? QRectF() : l.front();
}

QList<QRectF> kelimeKutulari(const QByteArray &pdf, int sayfa, const QString &kelime)
{
    QList<QRectF> l;
    for (const Kelime &k : kelimeler(pdf, sayfa)) {
        // The whole word must match, with case and punctuation: "saklanır." is found only with its
        // full stop.
        if (k.metin == kelime)
            l.append(k.kutu);
    }
    return l;
}

QList<Kelime> kelimeler(const QByteArray &pdf, int sayfa)
{
    const QString html = calistir(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"), QString::number(sayfa),
                                   QStringLiteral("-l"), QString::number(sayfa)},
                                  pdf);
    static const QRegularExpression kalip(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Kelime> l;
    for (auto it = kalip.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString metin = m.captured(5);
        // &amp; has to be replaced last. The text "&lt;" is written as "&amp;lt;", and replacing
        // &amp; first would turn it into "<".
        metin.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        l.append({metin, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return l;
}

QString bilgi(const QByteArray &pdf, const QString &alan, bool meta)
{
    const QString cikti = calistir(QStringLiteral("pdfinfo"),
                                   meta ? QStringList{QStringLiteral("-meta")} : QStringList{}, pdf);
    if (meta)
        return cikti;
    for (const QString &satir : cikti.split(QLatin1Char('\n'))) {
        // The colon keeps "Page" from matching "Pages:". Only this first colon is cut off, so a
        // value with colons, such as a time, stays whole.
        if (satir.startsWith(alan + QLatin1Char(':')))
            return satir.mid(alan.size() + 1).trimmed();
    }
    return {};
}

} // namespace pdf_okuma
