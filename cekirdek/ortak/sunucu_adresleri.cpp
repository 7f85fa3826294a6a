/*
 * Works out which server addresses the program may call: the environment's list or, when that
 * yields nothing, the build's is split at ";", and each piece must pass the same filter before it
 * is kept, in its original order.
 */
#include "cekirdek/ortak/sunucu_adresleri.h"

#include "kavrola_yapilandirma.h"

#include <QHostAddress>

namespace sunucu_adresleri {

bool izinli(const QUrl &adres)
{
    if (!adres.isValid() || adres.host().isEmpty())
        return false;
    const QString sema = adres.scheme().toLower();
    if (sema == QLatin1String("https"))
        return true;
    if (sema != QLatin1String("http"))
        return false;
    if (adres.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // A host name leaves this address null, so plain http to it is refused without a DNS lookup.
    const QHostAddress ip(adres.host());
    return !ip.isNull() && ip.isLoopback();
}

QList<QUrl> ayristir(const QString &metin)
{
    QList<QUrl> sonuc;
    for (const QString &parca : metin.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QString s = parca.trimmed();
        if (s.isEmpty())
            continue;
        // Without the closing slash, QUrl::resolved would replace the last path segment instead of
        // adding to it.
        if (!s.endsWith(QLatin1Char('/')))
            s += QLatin1Char('/');
        const QUrl adres(s, QUrl::StrictMode);
        if (izinli(adres))
            sonuc.append(adres);
    }
    return sonuc;
}

QList<QUrl> tabanAdresleri()
{
    const QByteArray ortam = qgetenv("KAVROLA_SUNUCU");
    if (!ortam.isEmpty()) {
        const QList<QUrl> adresler = ayristir(QString::fromUtf8(ortam));
        // A variable without one permitted address counts as unset.
        if (!adresler.isEmpty())
            return adresler;
    }
    return ayristir(QStringLiteral(KAVROLA_SUNUCU_ADRESLERI));
}

} // namespace sunucu_adresleri
