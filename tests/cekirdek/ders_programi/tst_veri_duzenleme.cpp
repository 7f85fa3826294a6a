/*
 * Exercises the functions that edit a ProgramBelgesi in place and answer with a VeriSonucu. Each
 * test builds its own document, mostly from cizelgeOkulu(), runs one or more edits, then checks
 * both the answer and the records left behind. Where an edit is refused or changes nothing, the
 * whole document is compared with a copy taken beforehand, so a half-done write fails the test.
 * Two table-driven tests carry the edit itself as an Islem, which lets one body serve many editing
 * functions.
 */
#include "cekirdek/ders_programi/veri_duzenleme.h"
#include "cizelge_fiksturu.h"
#include "ders_motoru/src/belge_sinirlari.h"
#include "ders_motoru/src/duzenleme.h"
#include "sinirdaki_okul.h"
#include "test_kaydi.h"

#include <QTest>

#include <functional>

namespace {

using Islem = std::function<VeriSonucu(ProgramBelgesi &)>;

// The small school with as many extra records of a kind as make it full.
ProgramBelgesi dolu(const QString &tur)
{
    // Starting from the small school keeps ids such as s1, s2, a1 and d1 available to the edits
    // that refer to them.
    ProgramBelgesi b = cizelgeOkulu();
    Okul &o = b.okul;
    // Counting starts at the present size, so five lessons and a limit of 2000 add x5 to x1999 and
    // end at exactly 2000. The x ids must not occur in the small school: koy on an existing key
    // replaces the record, and the map would then stay short of its limit.
    auto doldur = [](auto &harita, qint64 sinir, auto yap) {
        for (qint64 i = harita.size(); i < sinir; ++i) {
            const auto kayit = yap(QStringLiteral("x%1").arg(i));
            harita.koy(kayit.id, kayit);
        }
    };
    // An empty tur matches no branch and gives back the small school as it is, which the rows
    // about names rely on. The extra groups all go to s2, so s1 still has no division of its own
    // when the groups are full.
    if (tur == QLatin1String("ders"))
        doldur(o.dersler, belge_sinirlari::ders, [](const QString &id) { return Ders{id, id, {}}; });
    else if (tur == QLatin1String("ogretmen"))
        doldur(o.ogretmenler, belge_sinirlari::ogretmen, [](const QString &id) { return Ogretmen{.id = id, .ad = id}; });
    else if (tur == QLatin1String("sube"))
        doldur(o.subeler, belge_sinirlari::sube, [](const QString &id) { return Sube{.id = id, .ad = id, .zil = "okul"}; });
    else if (tur == QLatin1String("grup"))
        doldur(o.gruplar, belge_sinirlari::grup, [](const QString &id) { return Grup{id, "s2", id, 2}; });
    else if (tur == QLatin1String("bina"))
        doldur(o.binalar, belge_sinirlari::bina, [](const QString &id) { return Bina{id, id}; });
    else if (tur == QLatin1String("derslik"))
        doldur(o.derslikler, belge_sinirlari::derslik, [](const QString &id) { return Derslik{id, id, {}}; });
    else if (tur == QLatin1String("atama"))
        doldur(o.atamalar, belge_sinirlari::atama,
               [](const QString &id) { return Atama{.id = id, .ders = "d1", .ad = "Matematik", .kartlar = {1}}; });
    return b;
}

// Plain ASCII letters make the length in QChars equal to the number of characters, so uzun(121) is
// exactly one over a limit of 120.
QString uzun(qsizetype n)
{
    return QString(n, QLatin1Char('a'));
}

// Returned by value, so a test can alter the assignment without touching the document. The result
// of bul is dereferenced unchecked: the id must exist.
Atama kopya(const Okul &okul, const QString &id)
{
    return *okul.atamalar.bul(id);
}

} // namespace

// The class has no fields, so the slots share no state and can run in any order. A slot with a
// _data partner runs once for each row of that table. Because Q_OBJECT stands in a .cpp file, the
// generated .moc file has to be included at the end.
class TstVeriDuzenleme : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // tur names the map that dolu fills, islem is the edit that must be refused and mesaj is the
    // exact text expected. The number in a row's name is one more than the limit, as in 2001 for
    // 2000 lessons.
    void sinirdaEklemeHicbirSeyiDegistirmez_data()
    {
        QTest::addColumn<QString>("tur");
        // QTest checks the type of each value against its column, so the rows wrap their lambdas
        // in Islem; a bare lambda has a type of its own and would not match.
        QTest::addColumn<Islem>("islem");
        QTest::addColumn<QString>("mesaj");
        using namespace veri_duzenleme;
        // An empty id asks for a new record; with the id of an existing one the same function
        // edits it.
        QTest::newRow("2001. ders") << "ders" << Islem([](ProgramBelgesi &b) { return dersKaydet(b, {}, "Kimya", {}); })
                                    << "Bir programda en çok 2000 ders olabilir.";
        QTest::newRow("501. öğretmen")
            << "ogretmen" << Islem([](ProgramBelgesi &b) { return ogretmenKaydet(b, {}, "Can Er", {}, {}, {}); })
            << "Bir programda en çok 500 öğretmen olabilir.";
        // The bulk add from accounts has to meet the same limit, with the same message, as the
        // single save above.
        QTest::newRow("hesaplardan 501. öğretmen")
            << "ogretmen" << Islem([](ProgramBelgesi &b) { return hesaplardanEkle(b, {{"k7", "Can Er"}}); })
            << "Bir programda en çok 500 öğretmen olabilir.";
        QTest::newRow("301. şube") << "sube" << Islem([](ProgramBelgesi &b) { return subeKaydet(b, {}, "12-Z", {}); })
                                   << "Bir programda en çok 300 şube olabilir.";
        QTest::newRow("öğrenci listesinden 301. şube")
            << "sube" << Islem([](ProgramBelgesi &b) { return siniflardanEkle(b, {"12-Z"}); })
            << "Bir programda en çok 300 şube olabilir.";
        // The same call as for the 301st section, but with the groups full. The section itself
        // would fit, yet its whole-class group would not, so the save must be refused as a whole
        // and leave no section without that group.
        QTest::newRow("bütün sınıf grubu 3001. grup")
            << "grup" << Islem([](ProgramBelgesi &b) { return subeKaydet(b, {}, "12-Z", {}); })
            << "Bir programda en çok 3000 grup olabilir.";
        // Two names need two groups, so the message also gives the present count and how many were
        // asked for. When a single record is too many, the short text is used.
        QTest::newRow("yeni bölüm 3001. grup")
            << "grup" << Islem([](ProgramBelgesi &b) { return bolumEkle(b, "s1", "Metal, Mobilya"); })
            << "Bir programda en çok 3000 grup olabilir. Şu an 3000 grup var; 2 tane daha eklenemez.";
        QTest::newRow("101. bina") << "bina" << Islem([](ProgramBelgesi &b) { return binaEkle(b, "Ek Bina"); })
                                   << "Bir programda en çok 100 bina olabilir.";
        QTest::newRow("1001. derslik") << "derslik" << Islem([](ProgramBelgesi &b) { return derslikKaydet(b, {}, "Lab", {}); })
                                       << "Bir programda en çok 1000 derslik olabilir.";
        QTest::newRow("6001. atama")
            << "atama"
            << Islem([](ProgramBelgesi &b) {
                   // A copy of a1 keeps valid references to its lesson, teachers and groups. Only
                   // the new id makes this an add; under the id a1 it would be an update.
                   Atama a = kopya(b.okul, "a1");
                   a.id = "a-yeni";
                   return atamaKaydet(b, a);
               })
            << "Bir programda en çok 6000 ders ataması olabilir.";
        // k7 is valid by itself, but the bad name of k8 must refuse the whole list, so k7 may not
        // be added either. The message quotes just the first 40 characters and an ellipsis.
        QTest::newRow("121 karakterlik hesap adı")
            << "" << Islem([](ProgramBelgesi &b) { return hesaplardanEkle(b, {{"k7", "Can Er"}, {"k8", uzun(121)}}); })
            << "Hesabın adı en çok 120 karakter olabilir: \"" + uzun(40) + "…\"";
        // Blanks do not count as a name: two of them are refused like an empty text.
        QTest::newRow("boş adlı hesap") << "" << Islem([](ProgramBelgesi &b) { return hesaplardanEkle(b, {{"k7", "  "}}); })
                                        << "Hesabın adı boş olamaz.";
        // The class list follows the same all-or-nothing rule: 11-A would be accepted alone, but
        // must not stay behind when the name after it is refused.
        QTest::newRow("121 karakterlik sınıf adı")
            << "" << Islem([](ProgramBelgesi &b) { return siniflardanEkle(b, {"11-A", uzun(118) + " (X)"}); })
            << "Şube adı en çok 120 karakter olabilir: \"" + uzun(40) + "…\"";
        // This one edits s2 instead of adding. The section name is short enough, so the refusal
        // comes from the linked class alone, and the message names that field.
        QTest::newRow("121 karakterlik sınıf bağı")
            << "" << Islem([](ProgramBelgesi &b) { return subeKaydet(b, QString("s2"), "9 B", uzun(121)); })
            << "Öğrenci listesindeki sınıfın adı en çok 120 karakter olabilir: \"" + uzun(40) + "…\"";
    }

    void sinirdaEklemeHicbirSeyiDegistirmez()
    {
        QFETCH(QString, tur);
        QFETCH(Islem, islem);
        QFETCH(QString, mesaj);
        ProgramBelgesi b = dolu(tur);
        // Taken after filling and before the edit. Comparing whole documents also catches a record
        // of another kind that was written before the limit was noticed.
        const ProgramBelgesi once = b;
        QCOMPARE(islem(b), VeriSonucu::reddedildi(mesaj));
        QCOMPARE(b, once);
    }

    void sinirinAltindaEklenirVeBelgeYenidenAcilir()
    {
        // One short of each limit, one more of each kind fits and the
        // document still opens.
        ProgramBelgesi b = ProgramBelgesi::fromJson(sinirdakiOkulJson());
        // Each deletion frees one place: the teachers drop to 499, the first save below brings
        // them back to 500, and the third save has to be refused.
        duzenleme::ogretmenSil(b, "t499");
        duzenleme::dersSil(b, "d1999");
        QVERIFY(veri_duzenleme::ogretmenKaydet(b, {}, "Yeni Öğretmen", {}, {}, {}).degisti);
        QVERIFY(veri_duzenleme::dersKaydet(b, {}, "Yeni Ders", {}).degisti);
        QVERIFY(!veri_duzenleme::ogretmenKaydet(b, {}, "Bir Fazla", {}, {}, {}).degisti);
        QCOMPARE(b.okul.ogretmenler.size(), belge_sinirlari::ogretmen);
        // std::nullopt stands for a document that can be read back. The editor's limits must not
        // be looser than the reader's, or an accepted edit would leave a document that no longer
        // opens.
        QCOMPARE(ders_programi_modeli::okunamazsa(b), std::nullopt);
    }

    // Assignments hold their own copies of the lesson's name and short name, so renaming d5 has to
    // rewrite a4 and a6 as well. Placements point to assignments by id and must stay as they were.
    void dersAdiDegisinceAtamalarinKopyalariDegisir()
    {
        ProgramBelgesi b = cizelgeOkulu();
        const QList<Yerlesim> yerler = b.yerlesimler;
        QCOMPARE(veri_duzenleme::dersKaydet(b, QString("d5"), "Atölye Çalışması", ""), VeriSonucu::yapildi());
        // The emptied short name has to reach the copies too, not only the new name.
        for (const char *id : {"a4", "a6"}) {
            QCOMPARE(b.okul.atamalar.bul(id)->ad, QStringLiteral("Atölye Çalışması"));
            QCOMPARE(b.okul.atamalar.bul(id)->kisa, QString());
        }
        // a1 belongs to another lesson and must keep its name; index 4 below shows that d5 was
        // changed in place, not removed and appended.
        QCOMPARE(b.okul.atamalar.bul("a1")->ad, QStringLiteral("Matematik"));
        QCOMPARE(b.yerlesimler, yerler);
        QCOMPARE(b.okul.dersler.sira("d5"), 4);
        QCOMPARE(veri_duzenleme::atamaSayisi(b.okul, "d5"), 2);
    }

    void subeEklenirVeDuzenlenir()
    {
        ProgramBelgesi b = cizelgeOkulu();
        QVERIFY(veri_duzenleme::subeKaydet(b, {}, "10-A", QString("10-A")).degisti);
        // The small school has two sections and new ones go to the end, so the added one is at
        // index 2.
        const Sube &yeni = b.okul.subeler.deger(2);
        QVERIFY(yeni.id.startsWith(QLatin1Char('s')));
        QCOMPARE(yeni.zil, QStringLiteral("okul"));
        QCOMPARE(yeni.sinifAdi, std::optional<QString>("10-A"));
        // Saving a new section also appends its whole-class group, recognised by bolum 0 and tied
        // to the section by id.
        const Grup &butun = b.okul.gruplar.deger(b.okul.gruplar.size() - 1);
        QCOMPARE(butun.sube, yeni.id);
        QCOMPARE(butun.bolum, 0);
        // Editing keeps the bell set, the closed cells and the home rooms.
        QVERIFY(veri_duzenleme::subeKaydet(b, QString("s1"), "9-A Fen", std::nullopt).degisti);
        const Sube &s1 = *b.okul.subeler.bul("s1");
        QCOMPARE(s1.ad, QStringLiteral("9-A Fen"));
        // std::nullopt removes the link to the class list; it does not mean "leave as it was".
        QCOMPARE(s1.sinifAdi, std::nullopt);
        QCOMPARE(s1.kapali, (HucreKumesi{{4, 8}}));
        QCOMPARE(s1.anaDerslikler, QStringList{"r1"});
        QCOMPARE(b.okul.subeler.sira("s1"), 0);
    }

    void ogrenciListesindenEklenir()
    {
        ProgramBelgesi b = cizelgeOkulu();
        // Without the link, 9-A can be recognised by the section's name alone.
        b.okul.subeler.bul("s1")->sinifAdi.reset();
        // "9 B" is there by name, "9-A" by name too once blanks go.
        const QStringList siniflar{"9-A", "10-B (MESEM)", "9-B"};
        QCOMPARE(veri_duzenleme::siniflardanEkle(b, siniflar), VeriSonucu::yapildi("1 şube eklendi."));
        const Sube &yeni = b.okul.subeler.deger(2);
        QCOMPARE(yeni.ad, QStringLiteral("10-B (MESEM)"));
        QCOMPARE(yeni.sinifAdi, std::optional<QString>("10-B (MESEM)"));
        const ProgramBelgesi once = b;
        // A second run finds every class present. It counts as no change but still carries a
        // message, unlike a form confirmed without edits.
        QCOMPARE(veri_duzenleme::siniflardanEkle(b, siniflar),
                 VeriSonucu::degismedi("Öğrenci listesindeki bütün sınıflar zaten var."));
        QCOMPARE(b, once);
    }

    void bolumEklenir_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("adlar");
        // Rows that expect no groups never reach the check of this column, so their 0 is only a
        // filler.
        QTest::addColumn<qint64>("bolum");
        QTest::newRow("iki dal") << "Metal, Mobilya" << QStringList{"Metal", "Mobilya"} << qint64(2);
        QTest::newRow("boş parça atlanır") << "A,,B" << QStringList{"A", "B"} << qint64(2);
        // A division takes at least two names; a single one splits nothing and adds no group.
        QTest::newRow("tek ad") << "Tek" << QStringList{} << qint64(0);
        QTest::newRow("boşluklar") << " , ," << QStringList{} << qint64(0);
    }

    void bolumEklenir()
    {
        QFETCH(QString, metin);
        QFETCH(QStringList, adlar);
        QFETCH(qint64, bolum);
        ProgramBelgesi b = cizelgeOkulu();
        const qsizetype once = b.okul.gruplar.size();
        // 9 B has division 1 already: the new one is 2.
        QCOMPARE(veri_duzenleme::bolumEkle(b, "s2", metin).degisti, !adlar.isEmpty());
        QCOMPARE(b.okul.gruplar.size(), once + adlar.size());
        // Groups are appended in the order typed, so name i sits at once + i, and all of them
        // carry the same division number.
        for (qsizetype i = 0; i < adlar.size(); ++i) {
            const Grup &g = b.okul.gruplar.deger(once + i);
            QCOMPARE(g.ad, adlar[i]);
            QCOMPARE(g.sube, QStringLiteral("s2"));
            QCOMPARE(g.bolum, bolum);
        }
    }

    void ellinciBolumdenSonraEklenmez()
    {
        ProgramBelgesi b = cizelgeOkulu();
        // 9-A has no division yet: the first is 1, and so on up to 50.
        for (int i = 1; i <= belge_sinirlari::bolum; ++i)
            QVERIFY(veri_duzenleme::bolumEkle(b, "s1", "A, B").degisti);
        const ProgramBelgesi once = b;
        // Fifty divisions of two groups make only 100 new groups, far below the 3000 allowed, so
        // this refusal can come from the division limit alone.
        const VeriSonucu s = veri_duzenleme::bolumEkle(b, "s1", "A, B");
        QVERIFY(s.hata && s.mesaj.contains(QStringLiteral("en çok 50")));
        QCOMPARE(b, once);
        QCOMPARE(ders_programi_modeli::okunamazsa(b), std::nullopt);
    }

    void ogretmenKaydedilir()
    {
        ProgramBelgesi b = cizelgeOkulu();
        // An empty short name on a new teacher is filled with initials. The double blank between
        // the last two names must not count as an empty word.
        QVERIFY(veri_duzenleme::ogretmenKaydet(b, {}, "ipek şule  yıldız", "", QString("k5"), 3).degisti);
        const Ogretmen &yeni = b.okul.ogretmenler.deger(3);
        QVERIFY(yeni.id.startsWith(QLatin1Char('t')));
        // The general upper case: i gives I, ş gives Ş.
        QCOMPARE(yeni.kisa, QStringLiteral("IŞY"));
        QCOMPARE(yeni.kullaniciId, std::optional<QString>("k5"));
        QCOMPARE(yeni.enCokGun, std::optional<qint64>(3));
        // Editing keeps the cells and the place.
        QVERIFY(veri_duzenleme::ogretmenKaydet(b, QString("t1"), "Ayşe Yılmaz Kaya", "AYK", std::nullopt, std::nullopt).degisti);
        const Ogretmen &t1 = *b.okul.ogretmenler.bul("t1");
        // ogretmenKaydet has no parameter for either set of cells, so it must carry them over from
        // the stored record. Building the teacher afresh from the form would lose them.
        QCOMPARE(t1.kapali, (HucreKumesi{{0, 1}}));
        QCOMPARE(t1.yalnizGorev, (HucreKumesi{{2, 8}}));
        // For the account and the day limit, std::nullopt clears the stored value.
        QCOMPARE(t1.kullaniciId, std::nullopt);
        QCOMPARE(t1.enCokGun, std::nullopt);
        QCOMPARE(b.okul.ogretmenler.sira("t1"), 0);
    }

    void formDegismedenOnaylanirsa_data()
    {
        // Each row passes exactly what the small school stores, so a changed fixture value needs
        // the same change here.
        QTest::addColumn<Islem>("islem");
        QTest::newRow("ders") << Islem([](ProgramBelgesi &b) {
            return veri_duzenleme::dersKaydet(b, QString("d1"), "Matematik", "MAT");
        });
        // d2 has no short name, and the form hands that over as an empty text.
        QTest::newRow("kısa adsız ders") << Islem([](ProgramBelgesi &b) {
            return veri_duzenleme::dersKaydet(b, QString("d2"), "Türk Dili ve Edebiyatı", "");
        });
        QTest::newRow("şube") << Islem([](ProgramBelgesi &b) {
            return veri_duzenleme::subeKaydet(b, QString("s1"), "9-A", QString("9-A"));
        });
        QTest::newRow("öğretmen") << Islem([](ProgramBelgesi &b) {
            return veri_duzenleme::ogretmenKaydet(b, QString("t1"), "Ayşe Yılmaz", "AY", QString("k1"), 4);
        });
        // The short name shown empty and left empty: no initials are stored.
        QTest::newRow("kısa adsız öğretmen") << Islem([](ProgramBelgesi &b) {
            return veri_duzenleme::ogretmenKaydet(b, QString("t2"), "Mehmet Öztürk", "", std::nullopt, std::nullopt);
        });
        QTest::newRow("derslik") << Islem([](ProgramBelgesi &b) {
            return veri_duzenleme::derslikKaydet(b, QString("r1"), "Derslik 101", QString("b1"));
        });
        QTest::newRow("atama") << Islem([](ProgramBelgesi &b) { return veri_duzenleme::atamaKaydet(b, kopya(b.okul, "a2")); });
    }

    // A form confirmed as it opened changes nothing and reports nothing, so
    // the editor keeps its undo history and its saved state.
    void formDegismedenOnaylanirsa()
    {
        QFETCH(Islem, islem);
        ProgramBelgesi b = cizelgeOkulu();
        const ProgramBelgesi once = b;
        QCOMPARE(islem(b), VeriSonucu::degismedi());
        QCOMPARE(b, once);
    }

    void hesapAdaylari()
    {
        const ProgramBelgesi b = cizelgeOkulu();
        // k1 bears a name unlike the teacher's, so only its id can rule it out. k3 has the words
        // swapped and no dotted letters, so only the name key can match it.
        const QList<Hesap> hesaplar{{"k9", "Zeynep Kaya"},
                                    {"k1", "Ayşe Yılmaz (bağlı)"},
                                    {"k3", "ozturk mehmet"},
                                    {"k4", "Ali Can"},
                                    {"k5", "Şule Ak"}};
        const QList<Hesap> adaylar = veri_duzenleme::hesapAdaylari(b.okul, hesaplar);
        // Linked k1 and Mehmet Öztürk by name key are left out; character
        // code order puts Ş after Z.
        QCOMPARE(adaylar, (QList<Hesap>{{"k4", "Ali Can"}, {"k9", "Zeynep Kaya"}, {"k5", "Şule Ak"}}));
    }

    void hesaplardanEklenir()
    {
        ProgramBelgesi b = cizelgeOkulu();
        // The blanks around the name are trimmed before it is stored and before the initials AC
        // are taken.
        QVERIFY(veri_duzenleme::hesaplardanEkle(b, {{"k4", " Ali Can "}, {"k9", "Zeynep Kaya"}}).degisti);
        QCOMPARE(b.okul.ogretmenler.size(), 5);
        const Ogretmen &ali = b.okul.ogretmenler.deger(3);
        QCOMPARE(ali.ad, QStringLiteral("Ali Can"));
        QCOMPARE(ali.kisa, QStringLiteral("AC"));
        QCOMPARE(ali.kullaniciId, std::optional<QString>("k4"));
        QCOMPARE(b.okul.ogretmenler.deger(4).kullaniciId, std::optional<QString>("k9"));
        // Both teachers are made in one call, so the second id must already take the first into
        // account; equal ids would make one record replace the other.
        QVERIFY(ali.id != b.okul.ogretmenler.deger(4).id);
        QCOMPARE(veri_duzenleme::hesaplardanEkle(b, {}), VeriSonucu::degismedi());
    }

    void derslikKaydedilir()
    {
        ProgramBelgesi b = cizelgeOkulu();
        QVERIFY(veri_duzenleme::derslikKaydet(b, QString("r3"), "Spor Salonu 2", QString("b1")).degisti);
        QCOMPARE(*b.okul.derslikler.bul("r3"), (Derslik{"r3", "Spor Salonu 2", QString("b1")}));
        QCOMPARE(b.okul.derslikler.sira("r3"), 2);
        // A building gone meanwhile is not linked.
        QVERIFY(veri_duzenleme::derslikKaydet(b, {}, "Lab", QString("b9")).degisti);
        // The room is still saved, at index 4 after the four existing ones, just without a
        // building. A stored link to b9 would point at nothing.
        QCOMPARE(b.okul.derslikler.deger(4).bina, std::nullopt);
        QCOMPARE(ders_programi_modeli::okunamazsa(b), std::nullopt);
    }

    void atamaGuncellenirkenUyanKartlarKalir()
    {
        ProgramBelgesi b = cizelgeOkulu();
        // A second placement for a1, not on day 0. After the cards become 2 and 3 only placements
        // that still fit may stay, so this one has to go and the one on day 0 remains.
        b.yerlesimler.append(Yerlesim{"a1", 3, 4, 1, {"r1"}, false});
        Atama a = kopya(b.okul, "a1");
        a.kartlar = {2, 3};
        QCOMPARE(veri_duzenleme::atamaKaydet(b, a), VeriSonucu::yapildi());
        QList<Yerlesim> a1;
        for (const Yerlesim &y : std::as_const(b.yerlesimler))
            if (y.atama == QLatin1String("a1"))
                a1.append(y);
        QCOMPARE(a1.size(), 1);
        QCOMPARE(a1[0].gun, 0);
        QCOMPARE(b.okul.atamalar.sira("a1"), 0);
        // An id the document lacks turns the same save into an add, and the new assignment goes to
        // the end.
        a.id = "a-yeni";
        QVERIFY(veri_duzenleme::atamaKaydet(b, a).degisti);
        QCOMPARE(b.okul.atamalar.anahtar(b.okul.atamalar.size() - 1), QStringLiteral("a-yeni"));
    }

    void yeniAtamaninGruplari()
    {
        ProgramBelgesi b = cizelgeOkulu();
        // Filled beforehand to show that the function clears the list, not merely appends to it.
        QStringList gruplar{"x"};
        // The return value is an error text, with std::nullopt for success; the groups come back
        // through the last argument. No filter and the empty filter (lessons without a class) both
        // give no groups.
        QCOMPARE(veri_duzenleme::yeniAtamaGruplari(b, std::nullopt, gruplar), std::nullopt);
        QVERIFY(gruplar.isEmpty());
        QCOMPARE(veri_duzenleme::yeniAtamaGruplari(b, QString(), gruplar), std::nullopt);
        QVERIFY(gruplar.isEmpty());
        QCOMPARE(veri_duzenleme::yeniAtamaGruplari(b, QString("s2"), gruplar), std::nullopt);
        QCOMPARE(gruplar, QStringList{"g2"});
        // A section without its whole-class group gets one, which stays.
        b.okul.gruplar.sil("g1");
        QCOMPARE(veri_duzenleme::yeniAtamaGruplari(b, QString("s1"), gruplar), std::nullopt);
        QCOMPARE(gruplar.size(), 1);
        QCOMPARE(b.okul.gruplar.bul(gruplar[0])->bolum, 0);
        // None can be made when the groups are full.
        ProgramBelgesi tam = dolu(QStringLiteral("grup"));
        // Removing g1 frees a place and x-son takes it again, so the map is back at 3000. Now s1
        // lacks its whole-class group and there is no room to make one.
        tam.okul.gruplar.sil("g1");
        tam.okul.gruplar.koy("x-son", Grup{"x-son", "s2", "X", 3});
        const ProgramBelgesi once = tam;
        QCOMPARE(veri_duzenleme::yeniAtamaGruplari(tam, QString("s1"), gruplar),
                 std::optional<QString>("Bir programda en çok 3000 grup olabilir."));
        QCOMPARE(tam, once);
    }
};

KAVROLA_TEST_GUISIZ(TstVeriDuzenleme)
#include "tst_veri_duzenleme.moc"
