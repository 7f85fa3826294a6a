/*
 * Exercises the logic behind editing the MESEM timetable, with no window involved: search and
 * labels, the week grid, the drafts of one teacher's or one class's week, the pickers that fill a
 * single cell, and the timetable settings. A picker starts from the program and the cell's old
 * content, and its tamam returns a new cell or sets hata; a draft takes cells through ayarla and
 * writes the body to be saved with govde. The last case checks the digests that tell whether what
 * a save would overwrite has changed meanwhile. Nearly all cases start from the same JSON text.
 */
#include "cekirdek/mesem/mesem_program_taslagi.h"
#include "test_kaydi.h"

#include <QTest>

#include <functional>

namespace {

// Monday hour 1: Ali teaches 10-A's branch Elektrik and 11-A; Can holds
// 10-A's branch Bilişim; Saturday hour 2 is Ali's, but Saturday is no MESEM
// day. Tuesday hour 1: Dilek holds the whole of 10-B.
const char *const programMetni = R"({"gunler": [1, 2, 3, 4, 5], "saat_sayisi": 8, "ogle_arasi": 4,
    "program": [
        {"gun": 1, "saat": 1, "birim": "MESEM", "sinif": "10-A", "dal": "Elektrik", "ogretmen_id": "ali", "ogretmen": "Ali Kaya", "ders": "Devre"},
        {"gun": 1, "saat": 1, "birim": "MESEM", "sinif": "11-A", "ogretmen_id": "ali", "ogretmen": "Ali Kaya", "ders": "Atölye"},
        {"gun": 1, "saat": 1, "birim": "MESEM", "sinif": "10-A", "dal": "Bilişim", "ogretmen_id": "can", "ogretmen": "Can Er", "ders": "Ağ"},
        {"gun": 6, "saat": 2, "birim": "MESEM", "sinif": "10-A", "ogretmen_id": "ali", "ogretmen": "Ali Kaya", "ders": "Eski"},
        {"gun": 2, "saat": 1, "birim": "MESEM", "sinif": "10-B", "ogretmen_id": "dilek", "ogretmen": "Dilek Su", "ders": "Meslek"},
        {"gun": 2, "saat": 9, "birim": "MESEM", "sinif": "10-A", "ogretmen_id": "gone", "ogretmen": "Giden Hoca", "ders": "Ahilik"}],
    "siniflar": [
        {"birim": "MESEM", "sinif": "10-A", "ogrenci": 20, "dallar": [{"dal": "Elektrik", "ogrenci": 12}, {"dal": "Bilişim", "ogrenci": 8}]},
        {"birim": "MESEM", "sinif": "10-B", "ogrenci": 15, "dallar": [{"dal": "Makine", "ogrenci": 15}]},
        {"birim": "MESEM", "sinif": "11-A", "ogrenci": 10},
        {"birim": "Anadolu", "sinif": "9-A", "ogrenci": 30},
        {"birim": "Anadolu", "sinif": "12-C", "ogrenci": 25}],
    "dersler": ["Devre", "Ağ", "Meslek Dersleri", "İşletme"],
    "ogretmenler": [{"id": "ali", "ad_soyad": "Ali Kaya"}, {"id": "can", "ad_soyad": "Can Er"},
                    {"id": "dilek", "ad_soyad": "Dilek Su", "rol": "yonetici"}, {"id": "ali2", "ad_soyad": "ALİ KAYA"}]})";

// Parses the text anew on each call, so a case can change its own copy without affecting another.
MesemProgrami program()
{
    return MesemProgrami::json(Json::parse(programMetni));
}

// Returns a reference into p, so p has to outlive it; callers pass a named program, not a
// temporary. The class name alone is enough because no two classes in the text share one.
const MesemSinifKaydi &kayit(const MesemProgrami &p, const char *ad)
{
    for (const MesemSinifKaydi &k : p.siniflar) {
        if (k.sinif.sinif == QLatin1String(ad))
            return k;
    }
    // qFatal ends the process, so a misspelt class name stops the run here and no return is needed
    // after it.
    qFatal("sınıf yok");
}

// Writes a selection as "class" or "class/branch", which keeps the expected lists short and makes
// a whole class easy to tell from a branch.
QStringList ozet(const QList<MesemSinif> &l)
{
    QStringList s;
    for (const MesemSinif &m : l)
        s.append(m.dal.isEmpty() ? m.sinif : m.sinif + QLatin1Char('/') + m.dal);
    return s;
}

} // namespace

// The picker cases call methods in the order a user would click, so later checks in a case rest on
// the state left by earlier lines.
class TstMesemProgramTaslagi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void anahtarVeSuzme()
    {
        QCOMPARE(mesem_program::anahtar(QStringLiteral("  IŞIK İNCE ")), QStringLiteral("ışık ince"));
        QCOMPARE(mesem_program::suz({"Meslek Dersleri", "İşletme", "Ağ"}, QStringLiteral("DERS")),
                 QStringList{"Meslek Dersleri"});
        // "contains", not the list's default prefix match.
        QCOMPARE(mesem_program::suz({"Meslek Dersleri", "İşletme"}, QStringLiteral("İŞ")), QStringList{"İşletme"});
        // A query of blanks has an empty key and filters nothing out.
        QCOMPARE(mesem_program::suz({"a", "b"}, QStringLiteral("  ")).size(), 2);
        // Cleaning a name trims it and joins each run of blanks or tabs into one space but, unlike
        // the key, keeps the letter case.
        QCOMPARE(mesem_program::adTemizle(QStringLiteral("  Meslek \t\t Dersleri  ")), QStringLiteral("Meslek Dersleri"));
    }

    void sekmeMetinleri()
    {
        const MesemProgrami p = program();
        QCOMPARE(mesem_program::ozetSatiri(p), QStringLiteral("MESEM günleri: Pazartesi, Salı, Çarşamba, Perşembe, Cuma · "
                                                              "Günlük ders saati: 8 · Öğle arası: 4. dersten sonra"));
        // A lunch of 0 means there is none, and the line says so instead of naming lesson 0.
        MesemProgrami ogleYok = p;
        ogleYok.ogleArasi = 0;
        QVERIFY(mesem_program::ozetSatiri(ogleYok).endsWith(QStringLiteral(" · Öğle arası: yok")));
        QStringList adlar;
        for (const MesemOgretmen &o : mesem_program::ogretmenleriSuz(p, QStringLiteral(" ALI ")))
            adlar.append(o.id);
        // Capital I is ı: "ALI" finds neither "Ali" nor "ALİ".
        QCOMPARE(adlar, QStringList());
        adlar.clear();
        for (const MesemOgretmen &o : mesem_program::ogretmenleriSuz(p, QStringLiteral("ALİ")))
            adlar.append(o.id);
        QCOMPARE(adlar, (QStringList{"ali", "ali2"}));
        // The list of teachers has four, yet five come back: "gone" still holds the Tuesday hour 9
        // lesson and is offered through the program.
        QCOMPARE(mesem_program::ogretmenleriSuz(p, QString()).size(), 5);
        const QList<MesemOgretmen> hepsi = p.programdakiOgretmenler();
        // Ali has three entries but one hour: his two classes on Monday share hour 1, and Saturday
        // is not a MESEM day.
        QCOMPARE(mesem_program::ogretmenAltSatiri(p, hepsi[0]), QStringLiteral("1 ders saati"));
        // Dilek's role is added after the hours; a teacher with the ordinary role gets no suffix.
        QCOMPARE(mesem_program::ogretmenAltSatiri(p, hepsi[2]), QStringLiteral("1 ders saati · yönetici"));
        QCOMPARE(mesem_program::ogretmenAltSatiri(p, hepsi[3]), QStringLiteral("MESEM dersi yok"));
    }

    void sunulanSiniflar()
    {
        MesemProgrami p = program();
        QStringList adlar;
        for (const MesemSinifKaydi &k : mesem_program::sunulanSiniflar(p))
            adlar.append(k.sinif.sinif);
        QCOMPARE(adlar, (QStringList{"10-A", "10-B", "11-A"}));
        // A class outside the MESEM unit joins the offered list as soon as the program has a
        // lesson for it, even under a branch that its class entry does not list.
        p.program.append(MesemProgramDersi::json(
            Json::parse(R"({"gun": 3, "saat": 1, "birim": "Anadolu", "sinif": "12-C", "dal": "X", "ogretmen_id": "ali"})")));
        QCOMPARE(mesem_program::sunulanSiniflar(p).size(), 4);
        // When no class is in a MESEM unit there is nothing to narrow down to, so all five are
        // offered instead of just those in use.
        for (MesemSinifKaydi &k : p.siniflar)
            k.sinif.birim = QStringLiteral("Teknik");
        QCOMPARE(mesem_program::sunulanSiniflar(p).size(), 5);
    }

    void hafta()
    {
        const MesemProgrami p = program();
        // Groups the entries by day and hour and drops the days that are not in gunler.
        const mesem_program::Hucreler h = mesem_program::hucreler(p.gunler, p.program);
        // Saturday is not shown and does not count.
        QVERIFY(!h.contains({6, 2}));
        // The grid has as many rows as the longer of the set day and the latest lesson: the
        // setting says 8, but the Tuesday lesson at hour 9 must stay visible. With 14 the setting
        // wins, and with no lessons and 0 there are no rows.
        QCOMPARE(mesem_program::satirSayisi(p.saatSayisi, h), 9);
        QCOMPARE(mesem_program::satirSayisi(14, h), 14);
        QCOMPARE(mesem_program::satirSayisi(0, {}), 0);
        const QList<MesemProgramDersi> &pazartesi = *h.bul({1, 1});
        QCOMPARE(pazartesi.size(), 3);
        const mesem_program::HucreMetni siniflar = mesem_program::hucreMetni(pazartesi, true);
        // Lesson names are joined in program order. In the line of classes below, the whole class
        // 11-A comes ahead of the two 10-A branches, although Elektrik is first in the program.
        QCOMPARE(siniflar.ust, QStringLiteral("Devre / Atölye / Ağ"));
        QCOMPARE(siniflar.alt, QStringLiteral("11-A (MESEM) · 10-A (MESEM) · Elektrik · 10-A (MESEM) · Bilişim"));
        // With false the lower line names teachers, each with the branch in front if the lesson
        // has one. Ali appears twice because he has two entries in the hour.
        QCOMPARE(mesem_program::hucreMetni(pazartesi, false).alt,
                 QStringLiteral("Elektrik: Ali Kaya, Ali Kaya, Bilişim: Can Er"));
        // Equal lesson names are shown once, so a combined lesson does not read "Devre / Devre".
        QCOMPARE(mesem_program::hucreMetni({pazartesi[0], pazartesi[0]}, true).ust, QStringLiteral("Devre"));
        // For five days the switch to a table lies exactly between 623 and 624, so both sides of
        // the limit are tested.
        QVERIFY(mesem_program::tabloMu(624, 5));
        QVERIFY(!mesem_program::tabloMu(623, 5));
    }

    void ogretmenTaslagi()
    {
        const MesemProgrami p = program();
        OgretmenTaslagi t = OgretmenTaslagi::kur(p, QStringLiteral("ali"));
        // The draft counts cells, not entries: two classes in one hour are one hour of teaching.
        QCOMPARE(t.saatSayisi(), 1);
        QCOMPARE(t.hucre(1, 1)->size(), 2);
        // Saturday's lesson is left out when the draft is built, so it is missing from the saved
        // body as well.
        QVERIFY(!t.hucre(6, 2));
        const MesemOgretmen ali{QStringLiteral("ali"), QStringLiteral("Ali Kaya"), QStringLiteral("ogretmen")};
        // The body has one entry per class with the hour repeated, and "dal" appears just for a
        // branch. The teacher is not written into it.
        QCOMPARE(t.govde().dump(),
                 std::string(R"({"dersler":[{"gun":1,"saat":1,"birim":"MESEM","sinif":"10-A","dal":"Elektrik","ders":"Devre"},)"
                             R"({"gun":1,"saat":1,"birim":"MESEM","sinif":"11-A","ders":"Atölye"}]})"));
        // Adds a second cell before the first is replaced; with a single cell the check of the
        // order below would prove nothing.
        t.ayarla(3, 2, OgretmenTaslagi::Hucre{{MesemSinif{"MESEM", "11-A", {}}, QStringLiteral("X")}});
        t.ayarla(1, 1, OgretmenTaslagi::Hucre{{MesemSinif{"MESEM", "11-A", {}}, QStringLiteral("Y")}});
        // A changed cell keeps its place.
        QCOMPARE(t.dersler(ali).front().ders, QStringLiteral("Y"));
        // The draft stores no teacher name; dersler takes it from the teacher passed in.
        QCOMPARE(t.dersler(ali).front().ogretmen, QStringLiteral("Ali Kaya"));
        // An empty cell removes the hour altogether, so it is no longer counted, and the body
        // still carries an empty list when nothing is left.
        t.ayarla(1, 1, {});
        t.ayarla(3, 2, {});
        QCOMPARE(t.saatSayisi(), 0);
        QCOMPARE(t.govde().dump(), std::string(R"({"dersler":[]})"));
    }

    void dersSecimiDalDolu()
    {
        // Can holds 10-A's Bilişim: the class stays choosable, choosing it
        // takes the first free branch.
        DersSecimi s(program(), QStringLiteral("dilek"), 1, 1, std::nullopt);
        QCOMPARE(s.baslik(), QStringLiteral("Pazartesi · 1. ders"));
        // The picker was given a different parse of the same text, so it has to find a class by
        // its contents, not by its address.
        const MesemProgrami p = program();
        const MesemSinifKaydi &a = kayit(p, "10-A");
        // Ali holds Elektrik, Can Bilişim: nothing of 10-A is free.
        QVERIFY(!s.cipEtkin(a));
        // A blocked chip shows the first holder, Ali, while the hint lists each lesson that stands
        // in the way on a line of its own.
        QCOMPARE(s.cipEtiketi(a), QStringLiteral("10-A (MESEM) · Ali Kaya"));
        QCOMPARE(s.cipIpucu(a), QStringLiteral("Bu saat Elektrik dalı Ali Kaya adına yazılı (Devre)\n"
                                               "Bu saat Bilişim dalı Can Er adına yazılı (Ağ)"));
        // The three MESEM classes are in the main group and the two Anadolu classes in the other.
        QCOMPARE(s.anaSiniflar().size(), 3);
        QCOMPARE(s.oburSiniflar().size(), 2);

        // The same hour seen by Ali: his own Elektrik entry does not block him, so the class is
        // open and the hint mentions Can alone.
        DersSecimi ali(program(), QStringLiteral("ali"), 1, 1, std::nullopt);
        QVERIFY(ali.cipEtkin(a));
        QCOMPARE(ali.cipIpucu(a), QStringLiteral("Bu saat Bilişim dalı Can Er adına yazılı (Ağ)"));
        // The whole of 10-A cannot be taken while Can holds Bilişim, so picking the class selects
        // its first free branch.
        ali.sinifSec(a, true);
        QCOMPARE(ozet(ali.secili()), QStringList{"10-A/Elektrik"});
        // Branch rows appear for selected classes, here one.
        QCOMPARE(ali.dalSatirlari().size(), 1);
        QCOMPARE(ali.butunEtiketi(a), QStringLiteral("Bütün sınıf (20)"));
        QVERIFY(!ali.serbest(a.sinif));
        // A taken branch shows its holder where a free one shows its number of students.
        QCOMPARE(ali.dalEtiketi(a, a.dallar[1]), QStringLiteral("Bilişim · Can Er"));
        QCOMPARE(ali.dalEtiketi(a, a.dallar[0]), QStringLiteral("Elektrik (12)"));
        const MesemSinifKaydi &b = kayit(p, "11-A");
        QCOMPARE(ali.cipIpucu(b), QStringLiteral("10 öğrenci"));
        // Deselecting the class must also remove the branch that was picked in its place, or a
        // hidden selection would remain.
        ali.sinifSec(a, false);
        QVERIFY(ali.secili().isEmpty());
    }

    void dersSecimiDallar()
    {
        const MesemProgrami p = program();
        const MesemSinifKaydi &b = kayit(p, "10-B");
        // Wednesday hour 1 is free for everyone.
        DersSecimi s(p, QStringLiteral("can"), 3, 1, std::nullopt);
        // With nobody in the hour the class is taken whole, unlike 10-A above, where another
        // teacher's branch forced a single branch.
        s.sinifSec(b, true);
        QCOMPARE(ozet(s.secili()), QStringList{"10-B"});
        // A whole class and one of its branches exclude each other: the branch replaces the class
        // here, and butunSec swaps them back below.
        s.dalSec({"MESEM", "10-B", "Makine"}, true);
        QCOMPARE(ozet(s.secili()), QStringList{"10-B/Makine"});
        // Deselecting the only branch falls back to the whole class.
        s.dalSec({"MESEM", "10-B", "Makine"}, false);
        QCOMPARE(ozet(s.secili()), QStringList{"10-B"});
        s.dalSec({"MESEM", "10-B", "Makine"}, true);
        s.butunSec(b);
        QCOMPARE(ozet(s.secili()), QStringList{"10-B"});

        // Dilek holds the whole of 10-B on Tuesday 1: chip disabled, every
        // branch too, and deselecting a branch does not fall back.
        OgretmenTaslagi::Hucre eski{{MesemSinif{"MESEM", "10-B", "Makine"}, QStringLiteral("X")}};
        // The old cell is given as content and stays selected even though Dilek now holds the
        // class; that is why its branch row is still shown with her name.
        DersSecimi d(p, QStringLiteral("can"), 2, 1, eski);
        QVERIFY(!d.cipEtkin(b));
        QCOMPARE(d.cipEtiketi(b), QStringLiteral("10-B (MESEM) · Dilek Su"));
        QCOMPARE(d.dalSatirlari().size(), 1);
        QVERIFY(!d.serbest(b.sinif));
        QCOMPARE(d.dalEtiketi(b, b.dallar[0]), QStringLiteral("Makine · Dilek Su"));
        // The whole class is not free to fall back to, so the selection ends up empty.
        d.dalSec({"MESEM", "10-B", "Makine"}, false);
        QVERIFY(d.secili().isEmpty());
    }

    void dersSecimiTamam()
    {
        const MesemProgrami p = program();
        DersSecimi s(p, QStringLiteral("can"), 3, 1, std::nullopt);
        // The classes are checked before the name, so a good name alone still reports the missing
        // class.
        QVERIFY(!s.tamam(QStringLiteral("Meslek")));
        QCOMPARE(s.hata(), QStringLiteral("En az bir sınıf seçin."));
        s.sinifSec(kayit(p, "11-A"), true);
        // Changing the selection clears the old message, so it does not linger after the user has
        // acted on it.
        QVERIFY(!s.hata());
        s.sinifSec(kayit(p, "10-B"), true);
        // The name is cleaned before it is checked, so blanks count as no name at all.
        QVERIFY(!s.tamam(QStringLiteral("   ")));
        QCOMPARE(s.hata(), QStringLiteral("Ders adını yazın."));
        // The limit is 60 characters: 61 fail and 60 pass, which tests both sides.
        QVERIFY(!s.tamam(QString(61, QLatin1Char('a'))));
        QCOMPARE(s.hata(), QStringLiteral("Ders adı en çok 60 karakter olabilir."));
        QVERIFY(s.tamam(QString(60, QLatin1Char('a'))));
        const auto h = s.tamam(QStringLiteral(" Meslek \t  Dersleri "));
        QVERIFY(h);
        // Sorted in list order, every class with the one typed name.
        QCOMPARE(h->anahtarlar(), (QList<MesemSinif>{{"MESEM", "10-B", {}}, {"MESEM", "11-A", {}}}));
        QCOMPARE(*h->bul({"MESEM", "10-B", {}}), QStringLiteral("Meslek Dersleri"));
    }

    void dersSecimiDoluHucre()
    {
        const MesemProgrami p = program();
        // One MESEM class and one other, with different lesson names. The picker has a single name
        // field, so it must report that the names differ, and it offers the first class's name to
        // start from.
        OgretmenTaslagi::Hucre h{{MesemSinif{"MESEM", "11-A", {}}, QStringLiteral("Atölye")},
                                 {MesemSinif{"Anadolu", "9-A", {}}, QStringLiteral("Devre")}};
        DersSecimi s(p, QStringLiteral("ali"), 1, 1, h);
        QVERIFY(s.doluydu());
        QVERIFY(s.farkliAdlar());
        // The group of other classes starts open because 9-A is selected in it; closed, it would
        // hide part of the selection.
        QVERIFY(s.oburAcik());
        QCOMPARE(s.ilkAd(), QStringLiteral("Atölye"));
        QVERIFY(s.sinifSecili({"Anadolu", "9-A", {}}));
        // A cell without old content has nothing selected, no name and the second group closed.
        DersSecimi bos(p, QStringLiteral("ali"), 1, 2, std::nullopt);
        QVERIFY(!bos.doluydu());
        QVERIFY(!bos.oburAcik());
        QVERIFY(bos.ilkAd().isEmpty());
    }

    void sinifTaslagi()
    {
        const MesemProgrami p = program();
        const MesemSinif a{"MESEM", "10-A", {}};
        SinifTaslagi t = SinifTaslagi::kur(p, a);
        // Monday 1 per branch, Tuesday 9; Saturday left out.
        QCOMPARE(t.saatSayisi(), 2);
        // In a class draft a cell is keyed by branch, and the keys keep the program's order.
        QCOMPARE(t.hucre(1, 1)->anahtarlar(), (QStringList{"Elektrik", "Bilişim"}));
        const QList<MesemProgramDersi> d = t.dersler(p, a);
        // Two branch entries on Monday plus the Tuesday lesson at hour 9.
        QCOMPARE(d.size(), 3);
        // "gone" is not among the listed teachers, so the name has to come from the program's own
        // entries.
        QCOMPARE(d[2].ogretmen, QStringLiteral("Giden Hoca"));
        QCOMPARE(d[0].sinif.dal, QStringLiteral("Elektrik"));
        t.ayarla(2, 9, {});
        // The empty key means the whole class. An unknown teacher id gets an empty name for
        // display, but the body still writes the id unchanged.
        t.ayarla(1, 1, SinifTaslagi::Hucre{{QString(), {QStringLiteral("Ortak"), QStringLiteral("nobody")}}});
        QCOMPARE(t.dersler(p, a).front().ogretmen, QString());
        QCOMPARE(t.govde(a).dump(), std::string(R"({"birim":"MESEM","sinif":"10-A","dersler":[)"
                                                R"({"gun":1,"saat":1,"ogretmen_id":"nobody","ders":"Ortak"}]})"));
        t.ayarla(1, 1, SinifTaslagi::Hucre{{QStringLiteral("Elektrik"), {QStringLiteral("D"), QStringLiteral("ali")}}});
        // A branch key adds "dal" to the entry; unit and class stand once at the top of the body
        // and are not repeated here.
        QCOMPARE(t.govde(a)["dersler"][0].dump(), std::string(R"({"gun":1,"saat":1,"dal":"Elektrik","ogretmen_id":"ali","ders":"D"})"));
    }

    void sinifDersSecimiSatirlari()
    {
        const MesemProgrami p = program();
        const MesemSinifKaydi &a = kayit(p, "10-A");
        // The cell holds a branch that the class no longer lists and a teacher who is missing from
        // the list. Both must stay in the picker, or saving the cell again would lose them.
        SinifTaslagi::Hucre h{{QStringLiteral("Elektrik"), {QStringLiteral("Devre"), QStringLiteral("ali")}},
                              {QStringLiteral("Eski Dal"), {QStringLiteral("Ahilik"), QStringLiteral("gone")}}};
        SinifDersSecimi s(p, a, 1, 1, h);
        QVERIFY(s.dalDal());
        // The class's own branches come first in their order, and the one known just from the cell
        // is added at the end with 0 students.
        QCOMPARE(s.dallar(), (QStringList{"Elektrik", "Bilişim", "Eski Dal"}));
        QCOMPARE(s.dalOgrencisi(QStringLiteral("Eski Dal")), 0);
        // The four listed teachers plus "gone", who is added because this cell uses that id. The
        // picker for 11-A below has no such cell and offers four.
        QCOMPARE(s.ogretmenler().size(), 5);
        QCOMPARE(s.ogretmenler().last().id, QStringLiteral("gone"));
        QVERIFY(s.satir(QStringLiteral("Elektrik")).isaretli);
        // The cell stores an id; the row turns it into the name that the text field shows.
        QCOMPARE(s.satir(QStringLiteral("Elektrik")).ogretmenMetni, QStringLiteral("Ali Kaya"));
        QVERIFY(!s.satir(QStringLiteral("Bilişim")).isaretli);
        QVERIFY(s.satir(QString()).isaretli);
        QCOMPARE(s.baslik(), QStringLiteral("10-A (MESEM) · Pazartesi · 1. ders"));

        // Ali also teaches 11-A in this hour: a combined lesson.
        QCOMPARE(s.birlesikNotu(s.satir(QStringLiteral("Elektrik"))),
                 QStringLiteral("Bu saatte 11-A (MESEM) dersi de var; birleşik ders olur."));

        // A class without branches has just the whole-class row, so there is nothing to split.
        SinifDersSecimi bos(p, kayit(p, "11-A"), 3, 1, std::nullopt);
        QVERIFY(!bos.dalDal());
        QVERIFY(bos.dallar().isEmpty());
        QCOMPARE(bos.ogretmenler().size(), 4);
    }

    void ogretmenCozumu()
    {
        const MesemProgrami p = program();
        SinifDersSecimi s(p, kayit(p, "11-A"), 3, 1, std::nullopt);
        // A reference to the picker's own row: edits through r reach the picker, and what
        // ogretmenSec changes is visible in r.
        SinifSatiri &r = s.satir(QString());
        QVERIFY(!s.ogretmenId(r));
        // Two teachers share the name's key: the first wins unless picked.
        r.ogretmenMetni = QStringLiteral("  ali kaya ");
        // The typed text is compared by its key, so blanks and letter case do not matter. "ali"
        // and "ali2" share the key "ali kaya", and the first in the list is taken.
        QCOMPARE(s.ogretmenId(r), QStringLiteral("ali"));
        // An explicit pick settles which of the two is meant, and index 3 is ali2.
        s.ogretmenSec(QString(), s.ogretmenler()[3]);
        QCOMPARE(s.ogretmenId(r), QStringLiteral("ali2"));
        // Typing another name afterwards overrides the earlier pick, so a stale id cannot hide
        // behind new text.
        r.ogretmenMetni = QStringLiteral("Can Er");
        QCOMPARE(s.ogretmenId(r), QStringLiteral("can"));
        r.ogretmenMetni = QStringLiteral("Kimse");
        QVERIFY(!s.ogretmenId(r));
        // The lesson name is filled in so that the unknown teacher is the one thing left to
        // report.
        r.ders = QStringLiteral("Meslek");
        QVERIFY(!s.tamam());
        QCOMPARE(s.hata(), QStringLiteral("Listeden öğretmen seçin."));
    }

    void sinifDersSecimiDalDal()
    {
        const MesemProgrami p = program();
        SinifDersSecimi s(p, kayit(p, "10-A"), 3, 1, std::nullopt);
        // 10-A has branches, but an empty cell starts with the whole class.
        QVERIFY(!s.dalDal());
        s.satir(QString()).ders = QStringLiteral(" Ortak ");
        s.satir(QStringLiteral("Bilişim")).ders = QStringLiteral("Ağ");
        // Switching to branches hands the whole-class lesson name, trimmed, to rows that have
        // none. Elektrik gets "Ortak", while Bilişim keeps its own "Ağ".
        s.dalDalYap(true);
        QCOMPARE(s.satir(QStringLiteral("Elektrik")).ders, QStringLiteral("Ortak"));
        QCOMPARE(s.satir(QStringLiteral("Bilişim")).ders, QStringLiteral("Ağ"));
        QVERIFY(!s.tamam());
        QCOMPARE(s.hata(), QStringLiteral("En az bir dal seçin."));
        // Cleared so that checking the branch below has a blank name to fill; with "Ortak" still
        // there nothing would be copied.
        s.satir(QStringLiteral("Elektrik")).ders.clear();
        s.dalAc(QStringLiteral("Bilişim"), true);
        // As in the other picker, a change by the user removes the old message.
        QVERIFY(!s.hata());
        s.dalAc(QStringLiteral("Elektrik"), true);
        // The lesson name comes from the other checked branch; no teacher.
        QCOMPARE(s.satir(QStringLiteral("Elektrik")).ders, QStringLiteral("Ağ"));
        QVERIFY(s.satir(QStringLiteral("Elektrik")).ogretmenMetni.isEmpty());
        // Completes Elektrik, so the check must move on to the second branch and name it in the
        // message.
        s.satir(QStringLiteral("Elektrik")).ogretmenMetni = QStringLiteral("Can Er");
        // The first row in branch order that lacks something reports.
        QVERIFY(!s.tamam());
        QCOMPARE(s.hata(), QStringLiteral("Bilişim: Listeden öğretmen seçin."));
        s.satir(QStringLiteral("Bilişim")).ogretmenMetni = QStringLiteral("Dilek Su");
        // Now Bilişim is complete and Elektrik is wrong, which shows that the prefix follows the
        // failing row.
        s.satir(QStringLiteral("Elektrik")).ders = QString(61, QLatin1Char('x'));
        QVERIFY(!s.tamam());
        QCOMPARE(s.hata(), QStringLiteral("Elektrik: Ders adı en çok 60 karakter olabilir."));
        s.satir(QStringLiteral("Elektrik")).ders = QStringLiteral("Devre   Analizi");
        const auto h = s.tamam();
        QVERIFY(h);
        // The result follows the class's branch order although Bilişim was checked first.
        QCOMPARE(h->anahtarlar(), (QStringList{"Elektrik", "Bilişim"}));
        QCOMPARE(h->bul(QStringLiteral("Elektrik"))->ders, QStringLiteral("Devre Analizi"));
        QCOMPARE(h->bul(QStringLiteral("Bilişim"))->ogretmenId, QStringLiteral("dilek"));
        // Back to the whole class: only its row counts.
        s.dalDalYap(false);
        s.satir(QString()).ogretmenMetni = QStringLiteral("Can Er");
        // The branch rows were not cleared, yet the new cell has one key, the empty branch that
        // stands for the whole class.
        QCOMPARE(s.tamam()->anahtarlar(), QStringList{QString()});
    }

    void ayarlar()
    {
        MesemProgrami p = program();
        // A single lesson at hour 6 sets the lower limit: a shorter day would cut it off, so the
        // options below 6 are disabled and give the reason.
        p.program = {MesemProgramDersi::json(Json::parse(R"({"gun": 1, "saat": 6, "ogretmen_id": "x"})"))};
        p.saatSayisi = 8;
        p.ogleArasi = 5;
        ProgramAyarlari a(p);
        const QList<ProgramAyarlari::Secenek> saatler = a.saatSecenekleri();
        QCOMPARE(saatler.size(), 14);
        // Option n has index n - 1, so index 4 is a day of five lessons.
        QVERIFY(!saatler[4].etkin);
        QCOMPARE(saatler[4].metin, QStringLiteral("5 (programda 6. derste ders var)"));
        QVERIFY(saatler[5].etkin);
        QCOMPARE(saatler[5].metin, QStringLiteral("6 ders"));
        QCOMPARE(a.ogle(), 5);
        // Lunch after the 5th lesson makes no sense in a day of five, because no lesson follows
        // it, so shortening the day resets lunch to 0.
        a.saatSec(5);
        QCOMPARE(a.ogle(), 0);
        a.ogleSec(4);
        // Lunch after lesson 4 still has lessons behind it in a day of six, so it stays.
        a.saatSec(6);
        QCOMPARE(a.ogle(), 4);
        // A single lesson leaves no place for lunch, so "none" is the one option.
        a.saatSec(1);
        QCOMPARE(a.ogleSecenekleri().size(), 1);
        QCOMPARE(a.ogleSecenekleri()[0].metin, QStringLiteral("Yok (yalnız tam gün önerilir)"));
        a.saatSec(3);
        // The last possible lunch is one before the day's end: three lessons allow it after the
        // 2nd.
        QCOMPARE(a.ogleSecenekleri().last().metin, QStringLiteral("2. dersten sonra"));
        a.gunSec(1, false);
        a.gunSec(7, true);
        a.gunSec(5, false);
        a.gunSec(5, true);
        // Days come out sorted although 5 was removed and added again after 7. Lunch is 0 because
        // the one-lesson day reset the 4, and lengthening the day did not bring it back.
        QCOMPARE(a.govde().dump(), std::string(R"({"gunler":[2,3,4,5,7],"saat_sayisi":3,"ogle_arasi":0})"));

        // The rule holds on construction too: a stored lunch equal to the number of lessons is
        // read as none. With no lessons in the program, each length is allowed.
        MesemProgrami sinirda;
        sinirda.saatSayisi = 5;
        sinirda.ogleArasi = 5;
        QCOMPARE(ProgramAyarlari(sinirda).ogle(), 0);
        for (const ProgramAyarlari::Secenek &s : ProgramAyarlari(sinirda).saatSecenekleri())
            QVERIFY(s.etkin);
    }

    // What each save writes over, compared with the service's copy before
    // the save: a change of it asks, anything else (the service's order,
    // names it does not write, other teachers and classes) does not.
    void kayitOzleri_data()
    {
        // The three flags say whether the digest for Ali's save, for 10-A's save and for the
        // settings stays equal when the fresh program is read.
        QTest::addColumn<QByteArray>("taze");
        QTest::addColumn<bool>("aliAyni");
        QTest::addColumn<bool>("onAAyni");
        QTest::addColumn<bool>("ayarAyni");
        const Json ilk = Json::parse(programMetni);
        // Each row edits its own copy of the first JSON, so the changes do not add up from row to
        // row.
        const auto satir = [&](const char *ad, const std::function<void(Json &)> &degistir, bool ali, bool onA, bool ayar) {
            Json j = ilk;
            degistir(j);
            QTest::newRow(ad) << QByteArray::fromStdString(j.dump()) << ali << onA << ayar;
        };
        satir("aynı", [](Json &) {}, true, true, true);
        satir("girdilerin sırası", [](Json &j) { std::reverse(j["program"].begin(), j["program"].end()); }, true, true, true);
        satir("günlerin sırası", [](Json &j) { j["gunler"] = Json::parse("[5, 4, 3, 2, 1]"); }, true, true, true);
        // Entry 0 belongs to both Ali and 10-A, yet both digests stay equal, because a save writes
        // the teacher's id and not the name.
        satir("öğretmenin adı", [](Json &j) { j["program"][0]["ogretmen"] = "Ali Kaya Yılmaz"; }, true, true, true);
        // Entry 4 is Dilek's lesson in 10-B, which neither Ali's save nor 10-A's would overwrite.
        satir("başka öğretmen, başka sınıf", [](Json &j) { j["program"][4]["ders"] = "Atölye"; }, true, true, true);
        // The new lesson is for 11-A, so it touches Ali's digest and leaves 10-A's alone.
        satir("Ali'nin yeni dersi", [](Json &j) {
            j["program"].push_back(Json::parse(R"({"gun": 3, "saat": 2, "birim": "MESEM", "sinif": "11-A", "ogretmen_id": "ali", "ders": "Yeni"})"));
        }, false, true, true);
        // The reverse case: a branch of 10-A gains a lesson that is not Ali's. The class digest
        // covers its branches, so that one changes.
        satir("10-A'nın dalına Can", [](Json &j) {
            j["program"].push_back(Json::parse(R"({"gun": 4, "saat": 3, "birim": "MESEM", "sinif": "10-A", "dal": "Bilişim", "ogretmen_id": "can", "ders": "Ağ"})"));
        }, true, false, true);
        // Replacing the teacher id does count for the class, since 10-A's save writes it; Ali is
        // neither the old nor the new teacher.
        satir("10-A dersinin öğretmeni", [](Json &j) { j["program"][2]["ogretmen_id"] = "dilek"; }, true, false, true);
        // Saturday's entries are written over once Saturday is a MESEM day.
        satir("cumartesi MESEM günü", [](Json &j) { j["gunler"].push_back(6); }, false, false, false);
        // Lunch is part of the settings alone, so the two timetable digests ignore it.
        satir("öğle arası", [](Json &j) { j["ogle_arasi"] = 5; }, true, true, false);
    }
    void kayitOzleri()
    {
        QFETCH(QByteArray, taze);
        const MesemProgrami eski = program();
        const MesemProgrami yeni = MesemProgrami::json(Json::parse(taze.toStdString()));
        const MesemSinif onA{QStringLiteral("MESEM"), QStringLiteral("10-A"), {}};
        // QTEST compares the result with the named column of the current row, so the flags need no
        // fetching.
        QTEST(mesem_program::ogretmenOzu(yeni, QStringLiteral("ali")) == mesem_program::ogretmenOzu(eski, QStringLiteral("ali")),
              "aliAyni");
        QTEST(mesem_program::sinifOzu(yeni, onA) == mesem_program::sinifOzu(eski, onA), "onAAyni");
        QTEST(mesem_program::ayarOzu(yeni) == mesem_program::ayarOzu(eski), "ayarAyni");
    }
};

KAVROLA_TEST_GUISIZ(TstMesemProgramTaslagi)
#include "tst_mesem_program_taslagi.moc"
