#include "yardimci_veri.h"

#include <QFile>

nlohmann::ordered_json veriJson(const QString &dosya)
{
    QFile f(QStringLiteral(KAVROLA_TEST_DIZINI "/veri/") + dosya);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("Fixture missing: %s", qPrintable(dosya));
    const QByteArray metin = f.readAll();
    return nlohmann::ordered_json::parse(metin.constBegin(), metin.constEnd());
}

ProgramBelgesi veriBelgesi(const QString &dosya)
{
    return ProgramBelgesi::fromJson(veriJson(dosya));
}

ProgramBelgesi kucukBelge()
{
    QList<DersSaati> satirlar;
    for (qint64 s = 1; s <= 8; ++s)
        satirlar.append(DersSaati{s, 510 + (s - 1) * 50, 550 + (s - 1) * 50});
    ProgramBelgesi b;
    b.okul.gunler = {QStringLiteral("Pzt"), QStringLiteral("Sal"), QStringLiteral("Çar"),
                     QStringLiteral("Per"), QStringLiteral("Cum")};
    b.okul.zil.koy(QStringLiteral("okul"), ZilTakimi(QStringLiteral("okul"), QStringLiteral("Okul"), satirlar));
    return b;
}
