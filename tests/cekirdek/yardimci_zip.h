#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// ZIP packages for the reader tests, written field by field so that their
// headers may lie about sizes, methods and encryption.

inline constexpr char xlsxAnaAd[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr char xlsxIliskiAd[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// One part of a ZIP package whose content is `bas`, then `tekrar` written
// `adet` times, then `son`: a bomb never has to be held whole while it is
// packed.
struct ZipGirdisi
{
    QString ad;
    QByteArray bas;
    QByteArray tekrar{};
    qint64 adet = 0;
    QByteArray son{};
    // The method written in the headers; the data is deflated unless 0.
    quint16 yontem = 8;
    // A size written in the headers in place of the true one.
    std::optional<quint32> beyanEdilenBoy{};
    // Marked as encrypted, though the data is not.
    bool sifreli = false;
};

QByteArray zipYaz(const QList<ZipGirdisi> &girdiler);

// The parts of a workbook whose first sheet holds `sayfaVerisi` inside
// <sheetData>, with the given workbook relationships after the sheet's.
QList<ZipGirdisi> xlsxParcalari(const ZipGirdisi &sayfaVerisi, const QByteArray &ekIliskiler = {});

// The part of that name among the parts, added when missing.
ZipGirdisi &parcasi(QList<ZipGirdisi> &parcalar, const QString &ad);
// A relationship of a workbook's relationships part.
QByteArray xlsxIliskisi(const QByteArray &kimlik, const char *tur, const char *hedef);
// The shared-strings part holding the <si> items.
ZipGirdisi paylasilanDizgiParcasi(const QByteArray &maddeler);
