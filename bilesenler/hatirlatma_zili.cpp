/*
 * Turns dates and times into short fixed texts, with the zero-padded parts made in one helper and
 * invalid values giving an empty text.
 */
#include "bilesenler/hatirlatma_zili.h"

#include <array>

namespace {

// Pads to at least `genislik` characters: 7 at width 2 gives 07, while a longer number is kept
// whole.
QString dolgulu(int sayi, int genislik)
{
    return QStringLiteral("%1").arg(sayi, genislik, 10, QLatin1Char('0'));
}

} // namespace

QString HatirlatmaKaynagi::tarih(const QDateTime &an)
{
    return tarih(an.date());
}

QString HatirlatmaKaynagi::tarih(const QDate &gun)
{
    if (!gun.isValid())
        return {};
    return dolgulu(gun.year(), 4) + QLatin1Char('-') + dolgulu(gun.month(), 2) + QLatin1Char('-')
        + dolgulu(gun.day(), 2);
}

namespace hatirlatma_zili {

QString saatYazisi(const QDateTime &an)
{
    if (!an.isValid())
        return {};
    const QTime saat = an.time();
    return dolgulu(saat.hour(), 2) + QLatin1Char(':') + dolgulu(saat.minute(), 2);
}

QString duyuruZamani(const QDateTime &an, const QDateTime &simdi)
{
    static const std::array<const char16_t *, 12> aylar = {
        u"Oca", u"Şub", u"Mar", u"Nis", u"May", u"Haz", u"Tem", u"Ağu", u"Eyl", u"Eki", u"Kas", u"Ara"};
    if (!an.isValid())
        return {};
    // Calendar days, not elapsed hours: a day shortened by a clock change
    // still counts as a whole day.
    const QDate gun = an.date();
    const qint64 fark = gun.daysTo(simdi.toLocalTime().date());
    if (fark == 0)
        return saatYazisi(an);
    // Sent on 9 March at 23:50 and read on 10 March at 00:10, the difference is 1, giving "dün
    // 23:50".
    if (fark == 1)
        return QStringLiteral("dün ") + saatYazisi(an);
    // A day after today gives a negative difference and also lands here. Months count from 1, so
    // March takes index 2.
    return QString::number(gun.day()) + QLatin1Char(' ') + QString::fromUtf16(aylar[gun.month() - 1])
        + QLatin1Char(' ') + saatYazisi(an);
}

} // namespace hatirlatma_zili
