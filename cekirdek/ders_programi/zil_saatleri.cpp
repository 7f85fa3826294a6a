#include "cekirdek/ders_programi/zil_saatleri.h"

#include "cekirdek/ders_programi/cizelge_satirlari.h"

#include <QRegularExpression>

ZilSaatleriDurumu::ZilSaatleriDurumu(const ZilTakimi &zil)
{
    QList<DersSaati> saatler;
    for (const auto &[sira, satir] : zil.saatler)
        saatler.append(satir);
    std::stable_sort(saatler.begin(), saatler.end(), [](const DersSaati &a, const DersSaati &b) { return a.sira < b.sira; });
    for (const DersSaati &s : std::as_const(saatler))
        satirlar.append({cizelge_satirlari::saatMetni(s.baslangic), cizelge_satirlari::saatMetni(s.bitis)});
}

std::optional<qint64> ZilSaatleriDurumu::dakika(const QString &metin)
{
    // Anchored on the whole text: "$" alone would also match before a final
    // line break.
    static const QRegularExpression kalip(QRegularExpression::anchoredPattern(QStringLiteral("([01]?\\d|2[0-3])[:.]([0-5]\\d)")));
    // Blanks around the time are dropped; a line break is not a blank here.
    qsizetype bas = 0, son = metin.size();
    auto bosluk = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0x00A0); };
    while (bas < son && bosluk(metin[bas]))
        ++bas;
    while (son > bas && bosluk(metin[son - 1]))
        --son;
    const QRegularExpressionMatch m = kalip.match(metin.mid(bas, son - bas));
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toLongLong() * 60 + m.captured(2).toLongLong();
}

void ZilSaatleriDurumu::ekle()
{
    if (satirlar.size() >= enCokSatir)
        return;
    qint64 bas = 500;
    if (!satirlar.isEmpty()) {
        const std::optional<qint64> bitis = dakika(satirlar.last().second);
        bas = bitis ? *bitis + 10 : 510;
    }
    satirlar.append({cizelge_satirlari::saatMetni(bas), cizelge_satirlari::saatMetni(bas + 40)});
}

void ZilSaatleriDurumu::sonuKaldir()
{
    if (satirlar.size() > 1)
        satirlar.removeLast();
}

QString ZilSaatleriDurumu::satirHatasi(qsizetype n)
{
    return QString::number(n)
        + QStringLiteral(". ders: saatleri SS:DD biçiminde ve sırayla yazın (başlangıç bitişten, ders öncekinden önce olamaz).");
}

std::optional<ZilTakimi> ZilSaatleriDurumu::uygula(const ZilTakimi &zil)
{
    QList<DersSaati> saatler;
    qint64 oncekiBitis = -1;
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        const std::optional<qint64> bas = dakika(satirlar[i].first);
        const std::optional<qint64> bit = dakika(satirlar[i].second);
        if (!bas || !bit || *bas >= *bit || *bas < oncekiBitis) {
            hata = satirHatasi(i + 1);
            return std::nullopt;
        }
        saatler.append(DersSaati{i + 1, *bas, *bit});
        oncekiBitis = *bit;
    }
    if (saatler.isEmpty()) {
        hata = QStringLiteral("En az bir ders saati olmalı.");
        return std::nullopt;
    }
    hata.reset();
    return ZilTakimi(zil.id, zil.ad, saatler);
}
