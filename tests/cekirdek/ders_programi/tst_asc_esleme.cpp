/*
 * Checks how an imported timetable is matched to the accounts and classes already known. AscEsleme
 * takes the document and a DersProgramiVerisi, proposes links by name, and derives from them the
 * summary, headings and option lists that the tests compare.
 */
#include "cekirdek/ders_programi/asc_esleme.h"
#include "cizelge_fiksturu.h"
#include "test_kaydi.h"

#include <QTest>

namespace {

DersProgramiVerisi veri()
{
    DersProgramiVerisi v;
    // k3 and k4 both fit the teacher Mehmet Öztürk, because matching looks past case, Turkish
    // letters and word order. The list is deliberately unsorted so that the option order can be
    // tested.
    v.hesaplar = {{"k2", "Zeynep Şahin"}, {"k1", "Ayşe Yılmaz"}, {"k3", "mehmet ozturk"}, {"k4", "Öztürk Mehmet"}};
    v.siniflar = {"9-B", "10-A", "9-A"};
    return v;
}

} // namespace

class TstAscEsleme : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ozetVeBasliklar()
    {
        AscEsleme e(cizelgeOkulu(), {}, QStringLiteral("Program"), veri());
        QCOMPARE(e.ad, QStringLiteral("Program"));
        QCOMPARE(e.ozet(), QStringLiteral("3 öğretmen, 2 şube, 5 ders ataması (14 saat), 1 görev (1 saat), 7 kart."));
        // Ayşe Yılmaz matches one account; Mehmet Öztürk two, so none.
        QCOMPARE(e.ogretmen.deger(0), std::optional<QString>("k1"));
        QCOMPARE(e.ogretmen.deger(1), std::nullopt);
        QCOMPARE(e.ogretmenBasligi(), QStringLiteral("Öğretmenler (1/3 hesaba bağlı)"));
        QCOMPARE(e.subeBasligi(), QStringLiteral("Şubeler (2/2 sınıfa bağlı)"));
        // Removing one link by hand must show in the next heading, so the count has to come from
        // the current links.
        e.sube.koy("s2", std::nullopt);
        QCOMPARE(e.subeBasligi(), QStringLiteral("Şubeler (1/2 sınıfa bağlı)"));
    }

    void secenekler()
    {
        const AscEsleme e(cizelgeOkulu(), {}, QStringLiteral(" "), veri());
        // A name of blanks only falls back to the default title.
        QCOMPARE(e.ad, QStringLiteral("Ders programı"));
        QCOMPARE(e.hesapSecenekleri.value(0), (AscEsleme::Secenek{std::nullopt, "— Hesap yok —"}));
        QStringList hesaplar;
        for (const AscEsleme::Secenek &s : e.hesapSecenekleri.mid(1))
            hesaplar.append(s.second);
        // Sorted by character code, not by the Turkish alphabet: capital Z comes before small m,
        // and Ö after both. In the same way "10-A" precedes "9-A" below.
        QCOMPARE(hesaplar, (QStringList{"Ayşe Yılmaz", "Zeynep Şahin", "mehmet ozturk", "Öztürk Mehmet"}));
        QCOMPARE(e.sinifSecenekleri, (QList<AscEsleme::Secenek>{{std::nullopt, "— Bağlama —"}, {"10-A", "10-A"},
                                                                 {"9-A", "9-A"}, {"9-B", "9-B"}}));
    }

    void grupsuzIceAktarimdaHepsiGorev()
    {
        ProgramBelgesi b = cizelgeOkulu();
        // An assignment without groups counts as a duty, so the 5 lessons of 14 hours join the 1
        // duty of 1 hour: 6 duties, 15 hours.
        for (const QString &id : b.okul.atamalar.anahtarlar())
            b.okul.atamalar.bul(id)->gruplar.clear();
        b.yerlesimler.clear();
        const AscEsleme e(b, {}, QStringLiteral("x"), veri());
        QCOMPARE(e.ozet(), QStringLiteral("3 öğretmen, 2 şube, 0 ders ataması (0 saat), 6 görev (15 saat), 0 kart."));
    }
};

KAVROLA_TEST_GUISIZ(TstAscEsleme)
#include "tst_asc_esleme.moc"
