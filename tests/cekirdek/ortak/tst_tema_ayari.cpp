/*
 * Checks the light or dark theme choice: it starts light, a toggle is stored and signalled, and a
 * later load takes the stored choice back. Both cases use the one object from ornek(), so its mode
 * carries over between them.
 */
#include "cekirdek/ortak/depo.h"
#include "cekirdek/ortak/tema_ayari.h"
#include "test_kaydi.h"
#include "yardimci_tercih.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TstTemaAyari : public QObject
{
    Q_OBJECT
    QTemporaryDir dizin_;
private Q_SLOTS:
    void init() { tercihleriYalit(dizin_.path()); }

    void ilkAcilistaAcikSonraKoyuKalir()
    {
        TemaAyari &tema = TemaAyari::ornek();
        tema.yukle();
        QCOMPARE(tema.mod(), TemaModu::acik);

        QSignalSpy degisim(&tema, &TemaAyari::modDegisti);
        tema.degistir();
        QCOMPARE(tema.mod(), TemaModu::koyu);
        QCOMPARE(degisim.size(), 1);
        QCOMPARE(tercih::mantiksal(tercih::temaKoyu), true);

        tema.degistir();
        QCOMPARE(tema.mod(), TemaModu::acik);
        QCOMPARE(tercih::mantiksal(tercih::temaKoyu, true), false);

        // The next start reads the stored choice before anything is shown.
        tercih::mantiksalYaz(tercih::temaKoyu, true);
        // Loading signals as well when it changes the mode: two toggles plus this light-to-dark
        // load make the three signals counted below.
        tema.yukle();
        QCOMPARE(tema.mod(), TemaModu::koyu);
        QCOMPARE(degisim.size(), 3);
    }

    void okunamayanDegerAciktir()
    {
        tercih::metinYaz(tercih::temaKoyu, QStringLiteral("belki"));
        // Stored text that is no boolean loads as light, even if an earlier case left the object
        // dark.
        TemaAyari::ornek().yukle();
        QCOMPARE(TemaAyari::ornek().mod(), TemaModu::acik);
    }
};

KAVROLA_TEST_GUISIZ(TstTemaAyari)
#include "tst_tema_ayari.moc"
