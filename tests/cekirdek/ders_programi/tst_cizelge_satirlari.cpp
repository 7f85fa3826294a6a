/*
 * Checks how cizelge_satirlari turns a timetable into display rows, short texts, highlights and
 * groups of waiting cards or rule violations. Slots that need a timetable take a fresh one from
 * cizelgeOkulu(), so an edit made in one cannot reach another. Cards are named by their index in
 * yerlesimler, so reordering the fixture's placements changes the expected values throughout.
 */
#include "cekirdek/ders_programi/cizelge_satirlari.h"
#include "cekirdek/ders_programi/ders_programi_modeli.h"
#include "cizelge_fiksturu.h"
#include "test_kaydi.h"

#include <QTest>

namespace {

// "row id: card index/text ..." for a compact comparison.
QStringList ozet(const QList<CizelgeSatiri> &satirlar)
{
    QStringList sonuc;
    for (const CizelgeSatiri &s : satirlar) {
        QStringList kartlar;
        for (const CizelgeKarti &k : s.kartlar)
            kartlar.append(QString::number(k.indeks) + QLatin1Char('/') + k.alt);
        // The index is the placement's position in the document, not in the row: a card shared by
        // two sections prints the same number in both rows.
        sonuc.append(s.id + QStringLiteral(": ") + kartlar.join(QLatin1Char(' ')));
    }
    return sonuc;
}

} // namespace

class TstCizelgeSatirlari : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this slot before its namesake and then calls that once per row; QFETCH there
    // must use the same column names and types.
    void gorunumlerinSatirlari_data()
    {
        QTest::addColumn<int>("gorunum");
        QTest::addColumn<QStringList>("beklenen");
        // Section rows carry the teachers' short labels; the duty a5 has no
        // section and shows nowhere here.
        QTest::newRow("şubeler") << 0
                                 << QStringList{"s1: 0/AY 1/AY 2/MÖ", "s2: 2/MÖ 3/İŞ 4/MÖ,İŞ 6/MÖ"};
        // Teacher rows: sections, then rooms that are no home room.
        QTest::newRow("öğretmenler") << 1
                                     << QStringList{"t1: 0/9-A 1/9-A 5/", "t2: 2/9-A+9B 4/9B · Atölye 1 6/9B · Atölye 1",
                                                    "t3: 3/9B · Spor Salonu 4/9B · Atölye 1"};
        // Only rooms with cards, in the school's order.
        QTest::newRow("derslikler") << 2
                                    << QStringList{"r1: 0/9-A AY 1/9-A AY", "r2: 2/9-A+9B MÖ", "r3: 3/9B İŞ",
                                                   "r4: 4/9B MÖ,İŞ 6/9B MÖ"};
    }

    void gorunumlerinSatirlari()
    {
        QFETCH(int, gorunum);
        QFETCH(QStringList, beklenen);
        QCOMPARE(ozet(cizelge_satirlari::satirlar(cizelgeOkulu(), CizelgeGorunumu(gorunum), false)), beklenen);
    }

    void kartBilgileri()
    {
        const ProgramBelgesi b = cizelgeOkulu();
        const QList<CizelgeSatiri> satirlar = cizelge_satirlari::satirlar(b, CizelgeGorunumu::ogretmenler, false);
        // ayse and kart refer into satirlar, so the list has to stay a named local while they are
        // read.
        const CizelgeSatiri &ayse = satirlar[0];
        QCOMPARE(ayse.baslik, QStringLiteral("Ayşe Yılmaz"));
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        QCOMPARE(ayse.kapali, (HucreKumesi{{0, 1}}));
        QCOMPARE(ayse.yalnizGorev, (HucreKumesi{{2, 8}}));
        const CizelgeKarti &kart = ayse.kartlar[0];
        // Days count from 0 and periods from 1, so this card covers periods 2 and 3 of the first
        // day.
        QCOMPARE(kart.gun, 0);
        QCOMPARE(kart.saat, 2);
        QCOMPARE(kart.uzunluk, 2);
        QCOMPARE(kart.ust, QStringLiteral("MAT"));
        QVERIFY(kart.kilitli);
        QCOMPARE(kart.renk, ders_programi_modeli::dersRengi(QStringLiteral("Matematik"), false));
        QCOMPARE(kart.ipucu, QStringLiteral("Matematik\n9-A\nAyşe Yılmaz"));
        // A duty has no section line in its tooltip.
        QCOMPARE(ayse.kartlar[2].ipucu, QStringLiteral("Nöbet\nAyşe Yılmaz"));
        // A section's rows keep a copy of its closed cells.
        QCOMPARE(cizelge_satirlari::satirlar(b, CizelgeGorunumu::subeler, true)[0].kapali, (HucreKumesi{{4, 8}}));
    }

    void bilinmeyenAtamaAtlanir()
    {
        ProgramBelgesi b = cizelgeOkulu();
        // Appended last, so the fixture's own cards keep their indices 0 to 6 and the unknown one
        // would show up as 7.
        b.yerlesimler.append(Yerlesim{QStringLiteral("yok"), 0, 1, 1, {}, false});
        for (int g = 0; g < 3; ++g)
            for (const CizelgeSatiri &s : cizelge_satirlari::satirlar(b, CizelgeGorunumu(g), false))
                for (const CizelgeKarti &k : s.kartlar)
                    QVERIFY(k.indeks != b.yerlesimler.size() - 1);
    }

    void metinler()
    {
        const ProgramBelgesi b = cizelgeOkulu();
        const Okul &o = b.okul;
        // bul gives a pointer that is dereferenced unchecked here, so the fixture must keep this
        // id.
        QCOMPARE(cizelge_satirlari::subeKisa(o, *o.atamalar.bul("a2")), QStringLiteral("9-A+9B"));
        // An id with no teacher behind it is printed as it is instead of being dropped.
        QCOMPARE(cizelge_satirlari::ogretmenlerKisa(o, {"t1", "t2", "yok"}), QStringLiteral("AY,MÖ,yok"));
        // Minutes since midnight: 485 is 8 * 60 + 5, with the hour padded to two digits.
        QCOMPARE(cizelge_satirlari::saatMetni(485), QStringLiteral("08:05"));
        // The span runs from the start of the first period to the end of the last, with the break
        // between them included.
        QCOMPARE(cizelge_satirlari::zaman(o, b.yerlesimler[2]), QStringLiteral("Salı 3-4. ders (10:10–11:40)"));
        QCOMPARE(cizelge_satirlari::zaman(o, b.yerlesimler[5]), QStringLiteral("Çarşamba 8. ders (15:00–15:40)"));
        // A period beyond the bell set has no times.
        QCOMPARE(cizelge_satirlari::zaman(o, Yerlesim{QStringLiteral("a1"), 4, 8, 2, {}, false}),
                 QStringLiteral("Cuma 8-9. ders"));
        // The school's list can name days past the seventh; an index the list does not reach, as
        // in the next check, falls back to the weekday name.
        QCOMPARE(cizelge_satirlari::gunAdi({"a", "b", "c", "d", "e", "f", "g", "Sekizinci"}, 7), QStringLiteral("Sekizinci"));
        QCOMPARE(cizelge_satirlari::gunAdi({"Pzt"}, 6), QStringLiteral("Pazar"));
        QCOMPARE(cizelge_satirlari::saatSayisi(o), 8);
    }

    void vurguOgretmenlerinButunKartlari()
    {
        ProgramBelgesi b = cizelgeOkulu();
        QVERIFY(cizelge_satirlari::vurgulu(b, std::nullopt).isEmpty());
        QVERIFY(cizelge_satirlari::vurgulu(b, 99).isEmpty());
        // a4 is t2's and t3's: everything of both.
        QCOMPARE(cizelge_satirlari::vurgulu(b, 4), (QSet<qsizetype>{2, 3, 4, 6}));
        // Without teachers only the card itself.
        b.okul.atamalar.bul("a5")->ogretmenler.clear();
        // While t1 was on a5, cards 0 and 1 had a teacher in common with it; now they must stay
        // out.
        QCOMPARE(cizelge_satirlari::vurgulu(b, 5), (QSet<qsizetype>{5}));
    }

    void isaretliSatirlar()
    {
        const Okul o = cizelgeOkulu().okul;
        QCOMPARE(cizelge_satirlari::isaretliSatirlar(o, CizelgeGorunumu::subeler, "a2"), (QSet<QString>{"s1", "s2"}));
        QCOMPARE(cizelge_satirlari::isaretliSatirlar(o, CizelgeGorunumu::ogretmenler, "a4"), (QSet<QString>{"t2", "t3"}));
        // The rooms view marks no row, even though a4 has a card in r4.
        QVERIFY(cizelge_satirlari::isaretliSatirlar(o, CizelgeGorunumu::derslikler, "a4").isEmpty());
        QVERIFY(cizelge_satirlari::isaretliSatirlar(o, CizelgeGorunumu::subeler, "yok").isEmpty());
    }

    void bekleyenGruplari()
    {
        ProgramBelgesi b = cizelgeOkulu();
        b.yerlesimler.removeAt(4); // a4 (t2 and t3) waits too
        // Waiting cards are what an assignment's card lengths leave over after its placements: a1
        // has 2, 2 and 1 with both doubles placed, so its single waits.
        const QList<BekleyenKart> kartlar = duzenleme::bekleyenKartlar(b.okul, b.yerlesimler);
        QCOMPARE(kartlar.size(), 3);

        // The lambda reads the kartlar computed above, so later edits to b.yerlesimler do not
        // change which cards it groups.
        auto basliklar = [&](CizelgeGorunumu g, const QString &arama) {
            QStringList sonuc;
            for (const BekleyenGrubu &grup : cizelge_satirlari::bekleyenGruplari(b.okul, kartlar, g, arama)) {
                QStringList idler;
                for (const BekleyenKart &k : grup.kartlar)
                    idler.append(k.atama);
                sonuc.append(grup.baslik + QLatin1Char('=') + idler.join(QLatin1Char(',')));
            }
            return sonuc;
        };
        // a2 is taught to both sections together, so its one waiting card is listed under each.
        QCOMPARE(basliklar(CizelgeGorunumu::subeler, {}), (QStringList{"9-A=a1,a2", "9 B=a2,a4"}));
        QCOMPARE(basliklar(CizelgeGorunumu::ogretmenler, {}),
                 (QStringList{"Ayşe Yılmaz=a1", "Mehmet Öztürk=a2,a4", "İpek Şahin=a4"}));
        // The search key matches the lesson, the sections and the teachers.
        QCOMPARE(basliklar(CizelgeGorunumu::subeler, ders_programi_modeli::adAnahtari("sahin")), (QStringList{"9 B=a4"}));
        // The rooms view groups by section too. The key is matched against the card, not the
        // heading: a2 stays under 9-A because 9B is also among its sections.
        QCOMPARE(basliklar(CizelgeGorunumu::derslikler, ders_programi_modeli::adAnahtari("9b")), (QStringList{"9-A=a2", "9 B=a2,a4"}));
        QVERIFY(basliklar(CizelgeGorunumu::subeler, QStringLiteral("kimya")).isEmpty());

        // A duty without teachers groups under its own headings.
        b.okul.atamalar.bul("a5")->ogretmenler.clear();
        // The duty was placement 5, but removing index 4 earlier moved it down by one.
        b.yerlesimler.removeAt(5 - 1);
        // Computed again, since the earlier list was made while the duty was still placed.
        const QList<BekleyenKart> gorevli = duzenleme::bekleyenKartlar(b.okul, b.yerlesimler);
        QCOMPARE(cizelge_satirlari::bekleyenGruplari(b.okul, gorevli, CizelgeGorunumu::ogretmenler, {}).last().baslik,
                 QStringLiteral("Öğretmensiz"));
        QCOMPARE(cizelge_satirlari::bekleyenGruplari(b.okul, gorevli, CizelgeGorunumu::subeler, {}).last().baslik,
                 QStringLiteral("Sınıfsız görevler"));
    }

    void bekleyenKartMetinleri()
    {
        const Okul o = cizelgeOkulu().okul;
        // a1 refers into o, so o has to outlive it.
        const Atama &a1 = *o.atamalar.bul("a1");
        QCOMPARE(cizelge_satirlari::bekleyenEtiketi(a1, 2), QStringLiteral("MAT 2s"));
        QCOMPARE(cizelge_satirlari::bekleyenIpucu(o, a1, 2), QStringLiteral("Matematik\n9-A\nAyşe Yılmaz\nSağ tık: kartı böl"));
        // A waiting duty says that it has no section, where a placed one just omits the line. The
        // hint about splitting is absent for this single period.
        QCOMPARE(cizelge_satirlari::bekleyenIpucu(o, *o.atamalar.bul("a5"), 1), QStringLiteral("Nöbet\nSınıfsız görev\nAyşe Yılmaz"));
    }

    void ihlalGruplari()
    {
        DogrulamaSonucu s;
        s.ihlaller = {{"ogretmen_cakisma", "m1"}, {"izgara_disi", "m2"}, {"ogretmen_cakisma", "m3"}, {"yeni_kural", "m4"}};
        const QList<IhlalGrubu> gruplar = cizelge_satirlari::ihlalGruplari(s);
        // Four violations make three groups, in the order their codes first appear: m3 joins m1
        // although m2 stands between them. A code without a label of its own serves as the label.
        QCOMPARE(gruplar.size(), 3);
        QCOMPARE(gruplar[0].etiket, QStringLiteral("Öğretmen çakışması"));
        QCOMPARE(gruplar[0].mesajlar, (QStringList{"m1", "m3"}));
        QCOMPARE(gruplar[1].etiket, QStringLiteral("Çizelge dışında kart"));
        QCOMPARE(gruplar[2].etiket, QStringLiteral("yeni_kural"));
    }
};

// With Q_OBJECT in a .cpp file, the moc output has to be included after the class, or its
// meta-object code would not be built in.
KAVROLA_TEST_GUISIZ(TstCizelgeSatirlari)
#include "tst_cizelge_satirlari.moc"
