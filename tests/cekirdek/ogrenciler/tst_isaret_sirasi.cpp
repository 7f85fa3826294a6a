#include "cekirdek/ogrenciler/isaret_sirasi.h"
#include "test_kaydi.h"

#include <QTest>

class TstIsaretSirasi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Presses in turn while the first mark is on its way: a press equal to
    // the latest one asked for is the same mark again; one equal only to an
    // older one, with another after it, is a mark of its own, or the other
    // one would be what the service ends with.
    void ayniIsaretYalnizSonuncuyla_data()
    {
        QTest::addColumn<QStringList>("basislar");
        QTest::addColumn<QStringList>("sonuclar");
        QTest::addColumn<QStringList>("sira");
        QTest::newRow("çift tıklama") << QStringList{"A", "A"} << QStringList{"basla", "ayni"} << QStringList{"A"};
        QTest::newRow("sıradakinin tekrarı") << QStringList{"A", "B", "B"} << QStringList{"basla", "bekliyor", "ayni"}
                                             << QStringList{"A", "B"};
        QTest::newRow("geri dönülen") << QStringList{"A", "B", "A"} << QStringList{"basla", "bekliyor", "bekliyor"}
                                      << QStringList{"A", "B", "A"};
        QTest::newRow("bekleyenin önceki hali") << QStringList{"A", "B", "C", "B"}
                                                << QStringList{"basla", "bekliyor", "bekliyor", "bekliyor"}
                                                << QStringList{"A", "B", "C", "B"};
    }
    void ayniIsaretYalnizSonuncuyla()
    {
        QFETCH(QStringList, basislar);
        QFETCH(QStringList, sonuclar);
        QFETCH(QStringList, sira);
        IsaretSirasi<QString> s;
        QStringList alinan;
        for (const QString &b : std::as_const(basislar)) {
            switch (s.ekle(b)) {
            case IsaretSirasi<QString>::Sonuc::basla:
                alinan.append(QStringLiteral("basla"));
                break;
            case IsaretSirasi<QString>::Sonuc::bekliyor:
                alinan.append(QStringLiteral("bekliyor"));
                break;
            case IsaretSirasi<QString>::Sonuc::ayni:
                alinan.append(QStringLiteral("ayni"));
                break;
            }
        }
        QCOMPARE(alinan, sonuclar);
        QCOMPARE(s.hepsi(), sira);
    }
};

KAVROLA_TEST_GUISIZ(TstIsaretSirasi)
#include "tst_isaret_sirasi.moc"
