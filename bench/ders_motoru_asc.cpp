// The aSc Timetables import on a generated export of about 500 KB: 80
// teachers, 40 classes with their students, 1,600 cards; read from its bytes
// and prepared into a document, as the timetable list screen's worker does.

#include "ders_motoru/src/asc_iceri.h"
#include "ders_motoru/src/hazirlik.h"

#include <benchmark/benchmark.h>

namespace {

// Builds one synthetic export as XML and times two stretches of the import on it. aktarim writes
// the sections in turn, and a record is named and referred to by calling kimlik with the same kind
// and number, so a changed numbering must be changed at both ends. hazirla times the way from
// bytes to prepared document, while oku makes the text first and times the parsing alone. Both
// take their bytes from bayt, which builds them once.
constexpr int kSinif = 40;
constexpr int kOgretmen = 80;
constexpr int kOgrenci = 25;
constexpr int kGun = 5;
constexpr int kSaat = 8;
// Weekly periods of each class's lessons: 36 whole-class periods and two
// parallel halves of a 2-period workshop lesson.
constexpr int kHaftalik[] = {5, 4, 4, 4, 3, 3, 3, 2, 2, 2, 2, 2};

// Ids as the product writes them: 16 hexadecimal digits.
QString kimlik(int tur, int n)
{
    // The kind sits from bit 40 up. The factor is odd, so different n give different low 40 bits
    // and ids of one kind do not repeat: kimlik(1, 0) is 0000010000000000 and kimlik(1, 1) is
    // 000001009E3779B1.
    return QStringLiteral("%1").arg(qulonglong(tur) << 40 | qulonglong(n) * 2654435761u, 16, 16, QLatin1Char('0')).toUpper();
}

QString saat(int dakika)
{
    // Minutes since midnight; the hour is not padded, so 510 gives 8:30 and 550 gives 9:10.
    return QStringLiteral("%1:%2").arg(dakika / 60).arg(dakika % 60, 2, 10, QLatin1Char('0'));
}

QByteArray aktarim()
{
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<timetable ascttversion=\"2012\" "
                               "importtype=\"database\" options=\"idprefix:Okul,daynumbering1\" "
                               "displayname=\"aSc Timetables 2012 XML\">\n   <periods>\n");
    for (int p = 1; p <= kSaat; ++p)
        x += QStringLiteral("      <period name=\"%1\" short=\"%1\" period=\"%1\" starttime=\"%2\" endtime=\"%3\"/>\n")
                 .arg(p).arg(saat(510 + (p - 1) * 50), saat(550 + (p - 1) * 50));
    x += QStringLiteral("   </periods>\n   <teachers>\n");
    for (int t = 0; t < kOgretmen; ++t)
        x += QStringLiteral("      <teacher id=\"%1\" firstname=\"Öğretmen\" lastname=\"%2\" name=\"Öğretmen %2\" "
                            "short=\"Ö%2\" gender=\"F\" color=\"#FF8080\" email=\"\" mobile=\"\"/>\n")
                 .arg(kimlik(1, t)).arg(t + 1);
    x += QStringLiteral("   </teachers>\n   <classrooms>\n");
    for (int r = 0; r < kSinif + 4; ++r)
        x += QStringLiteral("      <classroom id=\"%1\" name=\"%2\" short=\"D%3\" capacity=\"*\" buildingid=\"\"/>\n")
                 .arg(kimlik(2, r), r < kSinif ? QStringLiteral("Derslik %1").arg(r + 1) : QStringLiteral("Atölye %1").arg(r - kSinif + 1))
                 .arg(r + 1);
    x += QStringLiteral("   </classrooms>\n   <classes>\n");
    // Ten letters to a grade: class 0 is 9-A, class 39 is 12-J. Class c takes teacher c and room
    // c, so there must be at least as many teachers as classes.
    for (int c = 0; c < kSinif; ++c)
        x += QStringLiteral("      <class id=\"%1\" name=\"%2-%3\" short=\"%2%3\" teacherid=\"%4\" classroomids=\"%5\" grade=\"\"/>\n")
                 .arg(kimlik(3, c)).arg(9 + c / 10).arg(QChar(u'A' + c % 10)).arg(kimlik(1, c), kimlik(2, c));
    x += QStringLiteral("   </classes>\n   <groups>\n");
    // Group c * 3 is the whole class; the next two are its halves, which share division tag 1. The
    // lessons below find their group by the same sum.
    for (int c = 0; c < kSinif; ++c)
        for (int g = 0; g < 3; ++g)
            x += QStringLiteral("      <group id=\"%1\" classid=\"%2\" name=\"%3\" entireclass=\"%4\" divisiontag=\"%5\" studentcount=\"\"/>\n")
                     .arg(kimlik(4, c * 3 + g), kimlik(3, c),
                          g == 0 ? QStringLiteral("Bütün sınıf") : QStringLiteral("%1. Grup").arg(g))
                     .arg(g == 0 ? 1 : 0).arg(g == 0 ? 0 : 1);
    x += QStringLiteral("   </groups>\n   <students>\n");
    for (int s = 0; s < kSinif * kOgrenci; ++s)
        x += QStringLiteral("      <student id=\"%1\" classid=\"%2\" name=\"Öğrenci %3\" number=\"%3\" email=\"\" mobile=\"\"/>\n")
                 .arg(kimlik(5, s), kimlik(3, s / kOgrenci)).arg(s + 1);
    x += QStringLiteral("   </students>\n   <subjects>\n");
    for (int d = 0; d < 13; ++d)
        x += QStringLiteral("      <subject id=\"%1\" name=\"Ders %2\" short=\"D%2\"/>\n").arg(kimlik(6, d)).arg(d + 1);
    x += QStringLiteral("   </subjects>\n   <lessons>\n");
    // Cards are gathered apart because their section follows the lessons, though one pass writes
    // both.
    QString kartlar;
    for (int c = 0; c < kSinif; ++c) {
        int gun = 0, saat = 1;
        const auto ders = [&](int l, int grup, int haftalik, int kartBoyu, bool yerlestir) {
            // Numbers are spaced 20 apart per class, so the 14 lessons of a class cannot run into
            // those of the next.
            const QString id = kimlik(7, c * 20 + l);
            // A half goes to one of the four workshops after the ordinary rooms; for class 0,
            // halves 1 and 2 get rooms 41 and 42.
            const QString oda = grup == 0 ? kimlik(2, c) : kimlik(2, kSinif + (c + grup) % 4);
            x += QStringLiteral("      <lesson id=\"%1\" classids=\"%2\" subjectid=\"%3\" periodspercard=\"%4\" "
                                "periodsperweek=\"%5.0\" teacherids=\"%6\" classroomids=\"%7\" groupids=\"%8\" "
                                "studentids=\"\" capacity=\"*\" seminargroup=\"\" termsdefid=\"\" weeksdefid=\"\" "
                                "daysdefid=\"\" partner_id=\"\"/>\n")
                     .arg(id, kimlik(3, c), kimlik(6, std::min(l, 12))).arg(kartBoyu).arg(haftalik)
                     .arg(kimlik(1, (c * 7 + l) % kOgretmen), oda, kimlik(4, c * 3 + grup));
            for (int p = 0; p < haftalik; ++p) {
                // The cursor moves to the next day after period 8: the first lesson fills periods
                // 1 to 5, the second takes 6, 7, 8 and period 1 of the next day. A class may
                // advance it by at most 40 periods, or gun would index past the end of gunler.
                if (saat > kSaat) {
                    ++gun;
                    saat = 1;
                }
                // One digit per day, so day 2 is written 00100.
                QString gunler(kGun, QLatin1Char('0'));
                gunler[gun] = QLatin1Char('1');
                kartlar += QStringLiteral("      <card lessonid=\"%1\" classroomids=\"%2\" period=\"%3\" weeks=\"1\" "
                                          "terms=\"1\" days=\"%4\"/>\n")
                               .arg(id, oda).arg(saat).arg(gunler);
                if (yerlestir)
                    ++saat;
            }
        };
        for (int l = 0; l < int(std::size(kHaftalik)); ++l)
            ders(l, 0, kHaftalik[l], kHaftalik[l] >= 4 ? 2 : 1, true);
        ders(12, 1, 2, 2, false);
        ders(13, 2, 2, 2, true);
    }
    x += QStringLiteral("   </lessons>\n   <cards>\n") + kartlar + QStringLiteral("   </cards>\n</timetable>\n");
    return x.toUtf8();
}

const QByteArray &bayt()
{
    // Kept for the life of the process, since the library may call a benchmark function several
    // times.
    static const QByteArray b = aktarim();
    return b;
}

void hazirla(benchmark::State &durum)
{
    for (auto _ : durum) {
        hazirlik::AscProgrami p = hazirlik::ascProgrami(asc_iceri::ascMetni(bayt()));
        benchmark::DoNotOptimize(p);
    }
    // Prepared once more outside the timing, as the loop's results are gone; the counters show how
    // much was really imported.
    const hazirlik::AscProgrami p = hazirlik::ascProgrami(asc_iceri::ascMetni(bayt()));
    durum.counters["kb"] = double(bayt().size()) / 1024;
    durum.counters["ogretmen"] = double(p.belge.okul.ogretmenler.size());
    durum.counters["kart_yeri"] = double(p.belge.yerlesimler.size());
}
BENCHMARK(hazirla)->Unit(benchmark::kMillisecond);

void oku(benchmark::State &durum)
{
    const QString metin = asc_iceri::ascMetni(bayt());
    for (auto _ : durum) {
        asc_iceri::AscIceAktarimi a = asc_iceri::ascOku(metin);
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(oku)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
