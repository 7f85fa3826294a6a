/*
 * Unpacks an xlsx file, which is a zip of XML parts, and collects what the tests want to check
 * into one XlsxOkuma. zipAc reads all entries into memory, then xlsxOku goes through shared
 * strings, styles, the first sheet and the workbook, each with its own reader. The strings must
 * come before the sheet, because cells refer to them by index. Styles are gathered as a list that
 * a cell's stil number points into. Loops also end on broken XML, since atEnd() is true after an
 * error.
 */
#include "yardimci_xlsx.h"

#include <QXmlStreamReader>

#include <zip.h>

namespace {

QMap<QString, QByteArray> zipAc(const QByteArray &veri)
{
    QMap<QString, QByteArray> sonuc;
    zip_error_t hata;
    zip_error_init(&hata);
    // The 0 tells libzip not to free the buffer. It reads from veri without copying, so veri must
    // stay alive until zip_close.
    zip_source_t *kaynak = zip_source_buffer_create(veri.constData(), zip_uint64_t(veri.size()), 0, &hata);
    // On success the archive takes over the source, and zip_close releases both.
    zip_t *arsiv = kaynak ? zip_open_from_source(kaynak, ZIP_RDONLY, &hata) : nullptr;
    if (!arsiv)
        qFatal("xlsx açılamadı");
    for (zip_int64_t i = 0; i < zip_get_num_entries(arsiv, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(arsiv, zip_uint64_t(i), 0, &st);
        zip_file_t *f = zip_fopen_index(arsiv, zip_uint64_t(i), 0);
        // st.size is the unpacked size, so one read can fill the whole array.
        QByteArray icerik(qsizetype(st.size), Qt::Uninitialized);
        zip_fread(f, icerik.data(), st.size);
        zip_fclose(f);
        sonuc.insert(QString::fromUtf8(st.name), icerik);
    }
    zip_close(arsiv);
    return sonuc;
}

} // namespace

XlsxOkuma xlsxOku(const QByteArray &xlsx)
{
    XlsxOkuma o;
    o.dosyalar = zipAc(xlsx);

    QStringList paylasilan;
    {
        // A workbook without this part gives empty data here, and the list simply stays empty.
        QXmlStreamReader x(o.dosyalar.value(QStringLiteral("xl/sharedStrings.xml")));
        QString metin;
        while (!x.atEnd()) {
            x.readNext();
            // A formatted string is split over several t elements inside one si. They are joined,
            // so the parts "Ad" and "Soyad" give one entry "AdSoyad", and the list index stays
            // equal to the si index.
            if (x.isStartElement() && x.name() == QLatin1String("si"))
                metin.clear();
            else if (x.isStartElement() && x.name() == QLatin1String("t"))
                metin += x.readElementText();
            else if (x.isEndElement() && x.name() == QLatin1String("si"))
                paylasilan << metin;
        }
    }
    {
        QXmlStreamReader x(o.dosyalar.value(QStringLiteral("xl/styles.xml")));
        struct Yazi { bool kalin = false; double boy = 0; QString renk; };
        QList<Yazi> yazilar;
        QStringList zeminler;
        QList<bool> cerceveler;
        // Name of the list last entered. The same element names appear in several places: border
        // sides have a color too, and cellStyleXfs holds xf elements that must not be counted,
        // since a cell's style number refers to cellXfs only.
        QString bolum;
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement())
                continue;
            const auto ad = x.name();
            const auto a = x.attributes();
            // Each font, fill and border adds one entry even when it sets nothing, because an xf
            // refers to them by position. A fill whose colour is not given as rgb keeps an empty
            // text, and a border counts as drawn when its left side has a style.
            if (ad == QLatin1String("fonts") || ad == QLatin1String("fills") || ad == QLatin1String("borders") ||
                ad == QLatin1String("cellXfs") || ad == QLatin1String("cellStyleXfs"))
                bolum = ad.toString();
            else if (ad == QLatin1String("font") && bolum == QLatin1String("fonts"))
                yazilar << Yazi{};
            else if (ad == QLatin1String("b") && bolum == QLatin1String("fonts"))
                yazilar.last().kalin = true;
            else if (ad == QLatin1String("sz") && bolum == QLatin1String("fonts"))
                yazilar.last().boy = a.value(QLatin1String("val")).toDouble();
            else if (ad == QLatin1String("color") && bolum == QLatin1String("fonts"))
                yazilar.last().renk = a.value(QLatin1String("rgb")).toString();
            else if (ad == QLatin1String("fill"))
                zeminler << QString();
            else if (ad == QLatin1String("fgColor"))
                zeminler.last() = a.value(QLatin1String("rgb")).toString();
            else if (ad == QLatin1String("border"))
                cerceveler << false;
            else if (bolum == QLatin1String("borders") && ad == QLatin1String("left") &&
                     a.hasAttribute(QLatin1String("style")))
                cerceveler.last() = true;
            else if (ad == QLatin1String("xf") && bolum == QLatin1String("cellXfs")) {
                // Fonts, fills and borders stand before cellXfs in the part, so the ids can be
                // resolved at once. With fontId 2 this takes the third font; value() returns a
                // default for an id outside the list.
                XlsxStil s;
                const Yazi y = yazilar.value(a.value(QLatin1String("fontId")).toInt());
                s.kalin = y.kalin;
                s.boy = y.boy;
                s.yaziRengi = y.renk;
                s.zemin = zeminler.value(a.value(QLatin1String("fillId")).toInt());
                s.cerceve = cerceveler.value(a.value(QLatin1String("borderId")).toInt());
                o.stiller << s;
            } else if (ad == QLatin1String("alignment") && bolum == QLatin1String("cellXfs")) {
                // alignment is a child of the xf just read, so it belongs to the last style added.
                o.stiller.last().yatay = a.value(QLatin1String("horizontal")).toString();
                o.stiller.last().sar = a.value(QLatin1String("wrapText")) == QLatin1String("1");
            }
        }
    }
    {
        QXmlStreamReader x(o.dosyalar.value(QStringLiteral("xl/worksheets/sheet1.xml")));
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement())
                continue;
            const auto ad = x.name();
            const auto a = x.attributes();
            // Rows without an ht attribute have no entry in yukseklikler, so a test can tell a set
            // height from a default one.
            if (ad == QLatin1String("row") && a.hasAttribute(QLatin1String("ht")))
                o.yukseklikler[a.value(QLatin1String("r")).toInt()] = a.value(QLatin1String("ht")).toDouble();
            else if (ad == QLatin1String("c")) {
                XlsxHucre h;
                h.stil = a.value(QLatin1String("s")).toInt();
                // Type and reference are copied before the reader moves on to the cell's children.
                const QString tur = a.value(QLatin1String("t")).toString();
                const QString ref = a.value(QLatin1String("r")).toString();
                // Reads on to the closing c. For a cell B2 with t="s" and the value 5, the text is
                // the sixth shared string, stored under "B2".
                while (!(x.isEndElement() && x.name() == QLatin1String("c")) && !x.atEnd()) {
                    x.readNext();
                    if (x.isStartElement() && x.name() == QLatin1String("f"))
                        h.formul = true;
                    if (x.isStartElement() && x.name() == QLatin1String("v")) {
                        const QString v = x.readElementText();
                        // A cell without a type is a number by default, so both cases count as
                        // numeric; deger keeps the digits as written.
                        h.sayi = tur.isEmpty() || tur == QLatin1String("n");
                        h.deger = tur == QLatin1String("s") ? paylasilan.value(v.toInt()) : v;
                    }
                }
                o.hucreler.insert(ref, h);
            } else if (ad == QLatin1String("col")) {
                // One col element can cover several columns: min 2 and max 4 set the same width
                // for columns 2, 3 and 4.
                for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c)
                    o.genislikler[c] = a.value(QLatin1String("width")).toDouble();
            } else if (ad == QLatin1String("mergeCell"))
                o.birlesimler << a.value(QLatin1String("ref")).toString();
            else if (ad == QLatin1String("pageSetup") || ad == QLatin1String("pageMargins")) {
                // Both elements are kept as raw attribute names and texts, so a test compares
                // exactly what was written.
                auto &hedef = ad == QLatin1String("pageSetup") ? o.sayfaDuzeni : o.kenarlar;
                for (const auto &oz : a)
                    hedef.insert(oz.name().toString(), oz.value().toString());
            } else if (ad == QLatin1String("printOptions"))
                o.ortali = a.value(QLatin1String("horizontalCentered")) == QLatin1String("1");
            else if (ad == QLatin1String("pageSetUpPr"))
                o.sayfayaSigdir = a.value(QLatin1String("fitToPage")) == QLatin1String("1");
            else if (ad == QLatin1String("sheetView"))
                o.izgara = a.value(QLatin1String("showGridLines")).toString();
            else if (ad == QLatin1String("oddFooter"))
                o.altBilgi = x.readElementText();
        }
    }
    {
        QXmlStreamReader x(o.dosyalar.value(QStringLiteral("xl/workbook.xml")));
        while (!x.atEnd()) {
            x.readNext();
            // With more than one sheet the last name would remain.
            if (x.isStartElement() && x.name() == QLatin1String("sheet"))
                o.sayfaAdi = x.attributes().value(QLatin1String("name")).toString();
            else if (x.isStartElement() && x.name() == QLatin1String("definedName")) {
                // The name has to be read first, because readElementText moves the reader to the
                // end of the element, where its attributes are gone.
                const QString ad = x.attributes().value(QLatin1String("name")).toString();
                o.tanimliAdlar.insert(ad, x.readElementText());
            }
        }
    }
    return o;
}
