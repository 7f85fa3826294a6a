#include "raporlar/rapor_verileri.h"

#include "raporlar/pdf_raporlari.h"

#include <QRegularExpression>

namespace rapor_verileri {

QString trSiraAnahtari(const QString &metin)
{
    static const QString alfabe = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ");
    QString s = pdf_raporlari::buyuk(metin.trimmed());
    for (QChar &c : s) {
        const qsizetype yer = alfabe.indexOf(c);
        if (yer >= 0)
            c = QChar(char16_t(97 + yer));
    }
    return s;
}

std::optional<int> sinifKademesi(const QString &sinif)
{
    static const QRegularExpression kalip(QStringLiteral("^\\s*(\\d{1,2})\\b"));
    const auto m = kalip.match(sinif);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

namespace {

std::optional<qlonglong> tamSayi(const QString &metin)
{
    static const QRegularExpression kalip(QStringLiteral("^[+-]?\\d+$"));
    const QString s = metin.trimmed();
    if (!kalip.match(s).hasMatch())
        return std::nullopt;
    bool tamam = false;
    const qlonglong n = s.toLongLong(&tamam);
    return tamam ? std::optional(n) : std::nullopt;
}

int isaret(int n)
{
    return (n > 0) - (n < 0);
}

} // namespace

int numaraKarsilastir(const QString &a, const QString &b)
{
    const auto na = tamSayi(a);
    const auto nb = tamSayi(b);
    if (na && nb)
        return (*na > *nb) - (*na < *nb);
    if (na)
        return -1;
    if (nb)
        return 1;
    return isaret(a.compare(b));
}

int sinifSirasi(const QString &birimA, const QString &sinifA, const QString &gosterimA, const QString &numaraA,
                const QString &birimB, const QString &sinifB, const QString &gosterimB, const QString &numaraB)
{
    if (const int k = isaret(trSiraAnahtari(birimA).compare(trSiraAnahtari(birimB))); k != 0)
        return k;
    const int ka = sinifKademesi(sinifA).value_or(99);
    const int kb = sinifKademesi(sinifB).value_or(99);
    if (ka != kb)
        return ka < kb ? -1 : 1;
    if (const int k = isaret(trSiraAnahtari(gosterimA).compare(trSiraAnahtari(gosterimB))); k != 0)
        return k;
    return numaraKarsilastir(numaraA, numaraB);
}

QDateTime haftaBasi(const QDateTime &tarih)
{
    const QDate gun = tarih.date();
    return QDateTime(gun.addDays(-(gun.dayOfWeek() - 1)), QTime(0, 0), Qt::UTC);
}

QString izinYeri(const QString &tarih, const QString &yoklama)
{
    static const char *const gunler[] = {"Pzt", "Sal", "Çar", "Per", "Cum", "Cmt", "Paz"};
    const QDate g = pdf_raporlari::gun(tarih);
    return QString::fromUtf8(gunler[g.dayOfWeek() - 1]) % QLatin1Char(' ') % pdf_raporlari::gunAy(g) %
           QLatin1Char(' ') % yoklama;
}

QString izinAraligi(const PansiyonIzni &izin)
{
    const QString bas = izinYeri(izin.basTarih, izin.basTuru);
    if (!izin.donusTarih)
        return bas % QStringLiteral(" → dönüşü belli değil");
    // A return day without its roll call shows the day alone.
    return bas % QStringLiteral(" → dönüş ") % izinYeri(*izin.donusTarih, izin.donusTuru.value_or(QString())).trimmed();
}

} // namespace rapor_verileri
