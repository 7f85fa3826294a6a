/*
 * Merges three copies of the bell times: the rows on the page, the base they were read from, and
 * the set a reload brings. Two times count as equal when dakika reads the same minute from them,
 * so a change of spelling is not an edit. yenidenOku does the merge and records clashes,
 * cakismalar and cakisiyor test those records against the rows as they are now, and uygula or
 * tabanaDon ends the round by bringing base and records back in step.
 */
#include "cekirdek/ders_programi/zil_saatleri.h"

#include "cekirdek/ders_programi/cizelge_satirlari.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

using ZilSatiri = ZilSaatleriDurumu::Satir;

// A time of a row (0 the start, 1 the end), none past the last row.
std::optional<QString> zilAlani(const QList<ZilSatiri> &satirlar, qsizetype i, int alan)
{
    if (i >= satirlar.size())
        return std::nullopt;
    return alan == 0 ? satirlar[i].first : satirlar[i].second;
}

// The same time, however it is written ("8.30" and "08:30").
bool ayniZaman(const std::optional<QString> &a, const std::optional<QString> &b)
{
    // Two missing times are equal and a missing one differs from any text, which is how an added
    // or removed row shows up as an edit.
    if (!a || !b)
        return !a && !b;
    if (*a == *b)
        return true;
    // Texts that are no time are equal only when identical, so half-typed input such as "8:" still
    // counts as typed.
    const std::optional<qint64> x = ZilSaatleriDurumu::dakika(*a);
    return x && x == ZilSaatleriDurumu::dakika(*b);
}

} // namespace

// satirlar is declared before taban_ and so is filled first; the base starts as a copy of it, with
// nothing typed yet.
ZilSaatleriDurumu::ZilSaatleriDurumu(const ZilTakimi &zil)
    : satirlar(satirlariOku(zil)), taban_(satirlar)
{
}

QList<ZilSaatleriDurumu::Satir> ZilSaatleriDurumu::satirlariOku(const ZilTakimi &zil)
{
    QList<DersSaati> saatler;
    for (const auto &[sira, satir] : zil.saatler)
        saatler.append(satir);
    // Rows follow the number inside each period, not the container's key; periods with equal
    // numbers keep the order they came in.
    std::stable_sort(saatler.begin(), saatler.end(), [](const DersSaati &a, const DersSaati &b) { return a.sira < b.sira; });
    QList<Satir> sonuc;
    for (const DersSaati &s : std::as_const(saatler))
        sonuc.append({cizelge_satirlari::saatMetni(s.baslangic), cizelge_satirlari::saatMetni(s.bitis)});
    return sonuc;
}

void ZilSaatleriDurumu::yenidenOku(const ZilTakimi &zil)
{
    const QList<Satir> yeni = satirlariOku(zil);
    const qsizetype once = taban_.size(), benim = satirlar.size(), onun = yeni.size();
    // The number of rows: the user's when the user added or took some away.
    const qsizetype sayi = benim == once ? onun : benim;
    if (benim != once && onun != once && onun != benim)
        sayiCakismasi_ = onun;
    QList<Satir> sonuc;
    // The loop runs to the longest of the three lists so that clashes are also found in rows the
    // user removed; sayi then decides which rows are kept.
    for (qsizetype i = 0; i < std::max({once, benim, onun}); ++i) {
        Satir satir;
        for (int alan = 0; alan < 2; ++alan) {
            const std::optional<QString> b = zilAlani(taban_, i, alan);
            const std::optional<QString> m = zilAlani(satirlar, i, alan);
            const std::optional<QString> t = zilAlani(yeni, i, alan);
            const bool yazildi = !ayniZaman(m, b);
            // A clash needs all three to differ: base 08:30, typed 08:35, service 08:45. Had the
            // service also moved to 08:35, both sides would agree and nothing is recorded.
            if (yazildi && t && !ayniZaman(t, b) && !ayniZaman(t, m)) {
                // Records outlive a reload, because the next one compares against the new base and
                // would no longer see this change. A newer clash on the same time replaces the old
                // one.
                cakismalar_.removeIf([i, alan](const SaatCakismasi &c) { return c.satir == i && c.alan == alan; });
                cakismalar_.append({i, alan, *t});
            }
            // An edited time keeps the typed text, any other takes the service's. The fallbacks
            // cover rows that one side lacks, such as a removed row whose index is still within
            // the kept number.
            const QString deger = (yazildi ? m : t).value_or(m.value_or(t.value_or(QString())));
            (alan == 0 ? satir.first : satir.second) = deger;
        }
        if (i < sayi)
            sonuc.append(satir);
    }
    // Both lists are replaced only after the loop, which reads the old ones throughout.
    satirlar = sonuc;
    taban_ = yeni;
}

QList<ZilSaatleriDurumu::SaatCakismasi> ZilSaatleriDurumu::cakismalar() const
{
    QList<SaatCakismasi> sonuc;
    for (const SaatCakismasi &c : cakismalar_) {
        // Typing the service's time settles a clash without any call; a row that is gone still
        // clashes, since no time is not equal to a recorded one.
        if (!ayniZaman(zilAlani(satirlar, c.satir, c.alan), c.onun))
            sonuc.append(c);
    }
    return sonuc;
}

bool ZilSaatleriDurumu::cakisiyor() const
{
    return (sayiCakismasi_ && *sayiCakismasi_ != satirlar.size()) || !cakismalar().isEmpty();
}

QString ZilSaatleriDurumu::cakismaMetni() const
{
    QStringList cumleler;
    for (const SaatCakismasi &c : cakismalar()) {
        const std::optional<QString> benim = zilAlani(satirlar, c.satir, c.alan);
        cumleler.append(QString::number(c.satir + 1)
                        + (c.alan == 0 ? QStringLiteral(". dersin başlangıcı") : QStringLiteral(". dersin bitişi"))
                        + QStringLiteral(" başka yerden ") + c.onun + QStringLiteral(" olarak kaydedildi; ")
                        + (benim ? QStringLiteral("siz ") + benim->trimmed() + QStringLiteral(" yazdınız.")
                                 : QStringLiteral("siz bu dersi kaldırdınız.")));
    }
    if (sayiCakismasi_ && *sayiCakismasi_ != satirlar.size()) {
        cumleler.append(QStringLiteral("Ders sayısı başka yerden ") + QString::number(*sayiCakismasi_)
                         + QStringLiteral(" olarak kaydedildi; sizde ") + QString::number(satirlar.size())
                         + QStringLiteral(" ders var."));
    }
    return cumleler.join(QLatin1Char('\n'));
}

void ZilSaatleriDurumu::tabanaDon()
{
    satirlar = taban_;
    cakismalar_.clear();
    sayiCakismasi_.reset();
    hata.reset();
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
    // The first row of an empty list runs from 500 to 540, 08:20 to 09:00. After a row ending at
    // 09:00 the next is 09:10 to 09:50; after an unreadable end it starts at 510, 08:30.
    qint64 bas = 500;
    if (!satirlar.isEmpty()) {
        const std::optional<qint64> bitis = dakika(satirlar.last().second);
        bas = bitis ? *bitis + 10 : 510;
    }
    satirlar.append({cizelge_satirlari::saatMetni(bas), cizelge_satirlari::saatMetni(bas + 40)});
}

void ZilSaatleriDurumu::sonuKaldir()
{
    // The last remaining row stays, as uygula refuses an empty list.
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
    // Starting at -1 lets the first period begin at 00:00. A period may begin the minute the
    // previous one ends: after 09:10, a start of 09:10 passes and 09:05 is refused.
    qint64 oncekiBitis = -1;
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        const std::optional<qint64> bas = dakika(satirlar[i].first);
        const std::optional<qint64> bit = dakika(satirlar[i].second);
        if (!bas || !bit || *bas >= *bit || *bas < oncekiBitis) {
            // The first wrong row ends the check; base and recorded clashes stay as they were.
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
    ZilTakimi yeni(zil.id, zil.ad, saatler);
    // The typed texts are left alone, so a row may read "8.30" over a base of "08:30"; ayniZaman
    // sees no edit there.
    taban_ = satirlariOku(yeni);
    cakismalar_.clear();
    sayiCakismasi_.reset();
    return yeni;
}
