/*
 * Supplies the engine tests with data, either read from fixture files or built in code. A fixture
 * goes from bytes to JSON to a ProgramBelgesi, each step calling the one before it. The built
 * schools stack in the same way: deneOkulu starts from kucukBelge and adds the tables that
 * deneAtamasi, ekle and yer then refer to by id.
 */
#include "kaynak_dizini.h"
#include "yardimci_veri.h"

#include <QFile>

QByteArray veriDosyasi(const QString &dosya)
{
    // The adjacent literals join at compile time into one path, so the result doesn't depend on
    // the working directory.
    QFile f(QStringLiteral(KAVROLA_KAYNAK_DIZINI "/tests/ders_motoru/veri/") + dosya);
    // qFatal ends the whole test program, so a missing fixture can't pass for an empty document.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("Fixture missing: %s", qPrintable(dosya));
    return f.readAll();
}

nlohmann::ordered_json veriJson(const QString &dosya)
{
    const QByteArray metin = veriDosyasi(dosya);
    // ordered_json keeps object keys in the order of the file.
    return nlohmann::ordered_json::parse(metin.constBegin(), metin.constEnd());
}

ProgramBelgesi veriBelgesi(const QString &dosya)
{
    return ProgramBelgesi::fromJson(veriJson(dosya));
}

ProgramBelgesi kucukBelge()
{
    QList<DersSaati> satirlar;
    // Times are minutes of the day: row 3 runs from 510 + 2 * 50 = 610 to 650, that is 10:10 to
    // 10:50.
    for (qint64 s = 1; s <= 8; ++s)
        satirlar.append(DersSaati{s, 510 + (s - 1) * 50, 550 + (s - 1) * 50});
    ProgramBelgesi b;
    b.okul.gunler = {QStringLiteral("Pzt"), QStringLiteral("Sal"), QStringLiteral("Çar"),
                     QStringLiteral("Per"), QStringLiteral("Cum")};
    b.okul.zil.koy(QStringLiteral("okul"), ZilTakimi(QStringLiteral("okul"), QStringLiteral("Okul"), satirlar));
    return b;
}

Okul deneOkulu()
{
    Okul o = kucukBelge().okul;
    QList<DersSaati> ogle;
    for (qint64 s = 1; s <= 6; ++s)
        ogle.append(DersSaati{s, 550 + (s - 1) * 50, 590 + (s - 1) * 50});
    o.zil.koy(QStringLiteral("ogle"), ZilTakimi(QStringLiteral("ogle"), QStringLiteral("Öğle"), ogle));
    o.dersler.koy(QStringLiteral("d1"), Ders{QStringLiteral("d1"), QStringLiteral("Matematik"), QStringLiteral("MAT")});
    for (const auto &[id, ad] : {std::pair{"t1", "Ali Kaya"}, std::pair{"t2", "Nur Ak"}})
        o.ogretmenler.koy(QString::fromUtf8(id), Ogretmen{.id = QString::fromUtf8(id), .ad = QString::fromUtf8(ad)});
    for (const auto &[id, ad] : {std::pair{"r1", "101"}, std::pair{"r2", "102"}, std::pair{"r3", "103"},
                                 std::pair{"r4", "104"}})
        o.derslikler.koy(QString::fromUtf8(id), Derslik{.id = QString::fromUtf8(id), .ad = QString::fromUtf8(ad)});
    for (const auto &[id, ad, zil] : {std::tuple{"s1", "9-A", "okul"}, std::tuple{"s2", "9-B", "okul"},
                                      std::tuple{"s3", "10-C", "ogle"}})
        o.subeler.koy(QString::fromUtf8(id), Sube{.id = QString::fromUtf8(id), .ad = QString::fromUtf8(ad),
                                                  .zil = QString::fromUtf8(zil)});
    // The last number is the division: g2 and g3 share one, while g4 is in another of the same
    // section.
    for (const auto &[id, sube, bolum] : {std::tuple{"g1", "s1", 0}, std::tuple{"g2", "s1", 1}, std::tuple{"g3", "s1", 1},
                                          std::tuple{"g4", "s1", 2}, std::tuple{"g5", "s2", 0}, std::tuple{"g6", "s3", 0}})
        o.gruplar.koy(QString::fromUtf8(id), Grup{QString::fromUtf8(id), QString::fromUtf8(sube),
                                                  QStringLiteral("G ") + QString::fromUtf8(id), bolum});
    return o;
}

Atama deneAtamasi(const QString &id, const QStringList &ogretmenler, const QStringList &gruplar,
                  const QList<qint64> &kartlar, const QStringList &derslikler)
{
    // The lesson is fixed to d1, which deneOkulu has and kucukBelge lacks.
    return Atama{.id = id, .ders = QStringLiteral("d1"), .ad = QStringLiteral("Ders ") + id, .kisa = id,
                 .ogretmenler = ogretmenler, .gruplar = gruplar, .kartlar = kartlar, .derslikler = derslikler};
}

void ekle(Okul &o, const Atama &a)
{
    // The assignment's own id is the key, so adding a second one with the same id replaces the
    // first.
    o.atamalar.koy(a.id, a);
}

Yerlesim yer(const QString &atama, qint64 gun, qint64 saat, qint64 uzunluk, const QStringList &derslikler)
{
    // The last field leaves the card unlocked.
    return Yerlesim{atama, gun, saat, uzunluk, derslikler, false};
}
