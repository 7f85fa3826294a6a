// A school of real size for the fake service, generated instead of read from
// the fixture folder: 90 accounts (four with 80-character names), 1,200
// students in the 40 sections 9-A … 12-J, 250 boarders, 60 bus students, a
// timetable of 40 sections placed over 5 days of 8 periods, 300 sent
// announcements, 2,000 audit entries, 200 boards, 120 MESEM students, exam
// rooms and sessions, and duty rosters for this week and the next with every
// teacher on duty. The same code and administrator sign in as with the small
// school. A fixed seed makes every run the same school; only dates follow the
// day it is generated on.
#include "sahte_ortak.h"
#include "sahte_sunucu.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Json = SahteSunucu::Json;

// A small linear congruential generator: the same numbers on every platform,
// which a standard distribution does not promise.
struct BuyukOkulZari
{
    // The default seed serves the accounts; the students, the audit entries and the apprentices
    // each set their own x before drawing. Extra draws in one builder therefore leave the people
    // made by the others as they were.
    quint32 x = 20261215u;
    // Returns a number from 0 to n - 1 and advances x. The argument must be above zero, since it
    // becomes the divisor.
    int operator()(int n)
    {
        // Unsigned 32-bit arithmetic wraps on overflow by definition, and that wrap is the
        // generator's modulus. With a signed type the overflow would be undefined.
        x = x * 1664525u + 1013904223u;
        // The lowest bits of a generator with a power-of-two modulus repeat after very few steps;
        // the last bit simply alternates. Dropping eight bits keeps zar(2) from giving 0, 1, 0, 1
        // in turn.
        return int((x >> 8) % quint32(n));
    }
};

// Both the order and the length of the name lists feed the draws: adding or moving an entry
// changes the names of most accounts and students, though their ids stay.
const char *const kBuyukKadinAdlari[] = {
    "Ayşe", "Fatma", "Zeynep", "Elif", "Merve", "Büşra", "Esra", "Şeyma", "Gülşen", "Öykü", "Işıl", "İrem",
    "Ceren", "Derya", "Ebru", "Hülya", "Nur", "Özlem", "Seda", "Tuğba", "Ümran", "Yasemin", "Çiğdem", "Gizem",
    "Hatice", "Kübra", "Melek", "Nazlı", "Rabia", "Sıla", "Şule", "Tülay", "Zehra", "Aslı", "Beyza", "Dilek",
    "Emine", "Feride", "Gönül", "Hande"};
const char *const kBuyukErkekAdlari[] = {
    "Mehmet", "Mustafa", "Ahmet", "Ali", "Hüseyin", "Hasan", "İbrahim", "İsmail", "Osman", "Yusuf", "Murat",
    "Ömer", "Emre", "Burak", "Çağrı", "Ümit", "Şükrü", "Oğuz", "Kerem", "Onur", "Serkan", "Tolga", "Uğur",
    "Volkan", "Yiğit", "Barış", "Cengiz", "Doğan", "Erdem", "Furkan", "Gökhan", "Halil", "Kaan", "Levent",
    "Metin", "Necati", "Orhan", "Polat", "Rıza", "Selim"};
const char *const kBuyukSoyadlar[] = {
    "Yılmaz", "Kaya", "Demir", "Şahin", "Çelik", "Yıldız", "Yıldırım", "Öztürk", "Aydın", "Özdemir", "Arslan",
    "Doğan", "Kılıç", "Aslan", "Çetin", "Kara", "Koç", "Kurt", "Özkan", "Şimşek", "Polat", "Özcan", "Korkmaz",
    "Çakır", "Erdoğan", "Yavuz", "Can", "Acar", "Şen", "Aktaş", "Güler", "Yalçın", "Güneş", "Bozkurt", "Bulut",
    "Keskin", "Ünal", "Turan", "Gül", "Özer", "Işık", "Kaplan", "Avcı", "Sarı", "Tekin", "Taş", "Köse", "Ateş",
    "Karataş", "Erdem", "Uçar", "Tunç", "Akın", "Başaran", "Çiftçi", "Ekinci", "Gündoğdu", "İnce", "Uysal"};
const char *const kBuyukKoyler[] = {"Yeşilköy", "Çamlıca", "Kuşçular", "Karaağaç", "Gökçeören",
                                    "Dereboyu", "Işıklar", "Üçpınar", "Söğütlü", "Çaybaşı"};

// Four accounts whose names take the 80 characters a name may have.
const char *const kBuyukUzunAdlar[] = {
    "Ayşegül Nur Çağlayan Özdemiroğlu Şahinbaş Karaağaçlıoğlu Gümüşhanelioğlu Yücelen",
    "Muhammed Mustafa Kemalettin Büyükşahinoğlu Çağatayoğulları Kırkpınarlıgil Özerol",
    "Şükriye Gülizar İpek Ertuğrul Kahramanmaraşlıoğlu Dağdelenler Üstündağoğlu Ilgaz",
    "Abdülkerim Necmettin Ömerhan Çiçekçioğlu Gökçeadalıgil Şenyüzlüoğlu Ağaoğlu Tunç"};
// Three students likewise (first names, surname), 80 characters together.
const std::array<std::pair<const char *, const char *>, 3> kBuyukUzunOgrenciler{{
    {"Şehrazat Nilüfer Çiğdem Gülbahar Nurcan", "Karamustafapaşalıoğlu Çakırbeylioğulları"},
    {"Muhammet Ensar Abdurrahman Süleymanşah", "Kahramanmaraşlıoğlu Gümüşhaneliler Öztürk"},
    {"Ümmügülsüm İrem Çağla Şevval Gökçenur", "Büyükçekmeceliler Karadenizereğlioğlu Işık"}}};

// Lessons of every section: name, short name, weekly periods (40 in all),
// and how many teachers share them.
struct BuyukDers
{
    const char *ad;
    const char *kisa;
    // Becomes the number of single-period cards each section gets for the lesson. Over the table
    // the values must add up to the 40 cells of a week; one more and the placing below runs out of
    // empty cells and throws.
    int saat;
    // Size of the block of consecutive teachers reserved for this lesson. The blocks add up to 80,
    // which fits the 82 active teachers, so nobody has to teach two different lessons.
    int ogretmen;
};
// The position in this table is the lesson's identity: index 0 becomes "d1" in the document and is
// the value stored in the section grid.
const BuyukDers kBuyukDersler[] = {
    {"Türk Dili ve Edebiyatı", "TDE", 5, 10}, {"Matematik", "MAT", 6, 12}, {"İngilizce", "İNG", 4, 8},
    {"Fizik", "FİZ", 3, 6}, {"Kimya", "KİM", 3, 6}, {"Biyoloji", "BİY", 3, 6}, {"Tarih", "TAR", 3, 6},
    {"Coğrafya", "COĞ", 2, 4}, {"Din Kültürü ve Ahlak Bilgisi", "DİN", 2, 4}, {"Almanca", "ALM", 2, 4},
    {"Felsefe", "FEL", 2, 4}, {"Beden Eğitimi ve Spor", "BED", 2, 4}, {"Görsel Sanatlar", "GÖR", 1, 2},
    {"Müzik", "MÜZ", 1, 2}, {"Rehberlik ve Yönlendirme", "REH", 1, 2}};

// Four grades of ten sections. buyukSinifAdi and the exam builder both count on ten per grade, so
// this cannot change alone.
constexpr int kBuyukSube = 40;
// Multiplied by the number of sections this gives 1,200 students, the modulus of the permutation
// that hands out beds, bus seats and lunches.
constexpr int kBuyukSubeMevcudu = 30;
constexpr int kBuyukGun = 5;
constexpr int kBuyukSaat = 8;

// Builds "first.last" from the first and last word of a name and ignores those between, so two
// different names can give the same result; buyukKullanicilar sorts that out. The name needs at
// least one word, because first() and last() on an empty list are not allowed.
std::string buyukKullaniciAdi(const QString &adSoyad)
{
    // QString::toLower ignores the system language, so a plain "I" turns into "i" rather than "ı".
    // "Işıl" therefore becomes "işıl" here and "isil" after the replacements, on any machine.
    QString s = adSoyad.toLower();
    const std::pair<QChar, QChar> harfler[] = {{u'ç', u'c'}, {u'ğ', u'g'}, {u'ı', u'i'}, {u'ö', u'o'},
                                               {u'ş', u's'}, {u'ü', u'u'}};
    // Lower-casing "İ" gives "i" and a combining dot: drop the dot.
    s.remove(QChar(0x0307));
    // Runs after lower-casing, which is why only the small letters need to be listed.
    for (const auto &[a, b] : harfler)
        s.replace(a, b);
    const QStringList parcalar = s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return QString(parcalar.first() + QLatin1Char('.') + parcalar.last()).toStdString();
}

// Takes a section index from 0 to 39: the tens choose the grade and the units the letter. Index 0
// is 9-A, index 23 is 9 + 2 = 11 with 'A' + 3, so 11-D, and index 39 is 12-J.
std::string buyukSinifAdi(int sube)
{
    return std::to_string(9 + sube / 10) + "-" + char('A' + sube % 10);
}

// Converts to UTC first, so the ISO text ends in "Z" and carries no local offset. Fractions of a
// second are not written.
std::string buyukZaman(const QDateTime &z)
{
    return z.toUTC().toString(Qt::ISODate).toStdString();
}

struct BuyukHesap
{
    std::string id;
    std::string ad;
    // One of "yonetici", "ogretmen" or "dis_gorevli". The later builders choose people by
    // comparing this text, so a new spelling would silently leave an account out of them.
    std::string rol;
    bool aktif = true;
};

// The accounts: four administrators, 84 teachers (two no longer active, four
// with the longest names) and two boarding-house staff from other schools.
std::vector<BuyukHesap> buyukHesaplar()
{
    // The four administrators have to stay at the front: buyukYonetim takes the authors of its
    // announcements from the first four positions. The first two names also appear as plain text
    // in the timetable's version record and in the boarding leaves, so renaming one here means
    // renaming it there.
    std::vector<BuyukHesap> h{{"k-yonetici", "Kemal Aydın", "yonetici"},
                              {"k-mudur-yrd", "Hasan Çelik", "yonetici"},
                              {"k-idareci-3", "Sevgi Karaca", "yonetici"},
                              {"k-idareci-4", "Tuncay Ergün", "yonetici"},
                              {"k-ogretmen", "Zeynep Şahin", "ogretmen"}};
    // Starts with the five fixed names, so a drawn name cannot repeat one of them.
    std::set<std::string> adlar;
    for (const auto &k : h)
        adlar.insert(k.ad);
    // Placed before the drawn teachers, these become timetable teachers t2 to t5. The first lesson
    // takes the first ten teachers, so the longest names do reach the timetable.
    for (int i = 0; i < 4; ++i)
        h.push_back({"k-uzun-" + std::to_string(i + 1), kBuyukUzunAdlar[i], "ogretmen"});
    BuyukOkulZari zar;
    int n = 0;
    // Nine accounts exist at this point, so the loop adds 79. The two outside staff after it bring
    // the total to 90.
    while (h.size() < 88) {
        const bool kadin = zar(2) == 0;
        std::string ad = kadin ? kBuyukKadinAdlari[zar(std::size(kBuyukKadinAdlari))]
                               : kBuyukErkekAdlari[zar(std::size(kBuyukErkekAdlari))];
        ad += std::string(" ") + kBuyukSoyadlar[zar(std::size(kBuyukSoyadlar))];
        // A repeated name is thrown away before n moves on, so the ids run from k-001 to k-079
        // without a gap.
        if (!adlar.insert(ad).second)
            continue;
        char id[16];
        std::snprintf(id, sizeof id, "k-%03d", ++n);
        // n was already increased while the id was written, so the two inactive teachers are
        // exactly k-040 and k-070.
        h.push_back({id, ad, "ogretmen", n != 40 && n != 70});
    }
    // Added after the loop because the loop's limit of 88 counts only the accounts before them.
    h.push_back({"k-dis-1", "Okan Er", "dis_gorevli"});
    h.push_back({"k-dis-2", "Nurten Bayraktar", "dis_gorevli"});
    return h;
}

Json buyukKullanicilar(const std::vector<BuyukHesap> &hesap, const QDateTime &simdi)
{
    Json l = Json::array();
    std::set<std::string> kullaniciAdlari;
    for (size_t i = 0; i < hesap.size(); ++i) {
        const BuyukHesap &k = hesap[i];
        std::string kad = buyukKullaniciAdi(QString::fromStdString(k.ad));
        // A taken user name gets the last digit of the account's index appended until it is free:
        // index 37 first tries the name with "7", then with "77". The insertion that succeeds is
        // also what reserves the name.
        while (!kullaniciAdlari.insert(kad).second)
            kad += std::to_string(i % 10);
        // The first test looks at the id, not the role, so the other three administrators fall
        // through to the same password as the teachers.
        Json j{{"id", k.id},
               {"ad_soyad", k.ad},
               {"kullanici_adi", kad},
               {"sifre", k.id == "k-yonetici" ? "Yonetici.2024" : k.rol == "dis_gorevli" ? "Belletmen.2024" : "Ogretmen.2024"},
               {"rol", k.rol},
               {"sifre_degistirmeli", false},
               {"kvkk_onayli", true},
               {"aktif", k.aktif}};
        // Only outside staff carry this key. They sit at indexes 88 and 89, so the parity test
        // gives the two of them different schools.
        if (k.rol == "dis_gorevli")
            j["gorev_yeri"] = i % 2 ? "Merkez Ortaokulu" : "Atatürk Ortaokulu";
        // Every third account has no last sign-in at all. The others step back an hour and a half
        // per index from half an hour ago: index 4 gives 4 * 5400 + 1800 = 23,400 seconds, or six
        // and a half hours. The cast matters, since negating the unsigned i would wrap to a huge
        // number.
        if (i % 3 != 2)
            j["son_giris"] = buyukZaman(simdi.addSecs(-qint64(i) * 5400 - 1800));
        l.push_back(std::move(j));
    }
    return l;
}

struct BuyukOgrenci
{
    // The village is filled only for bus students and the room only for boarders; for the rest
    // they stay empty text. The number is kept as text but must be all digits, since the exam
    // builder converts it with std::stoi.
    std::string id, numara, ad, soyad, sinif, koy, oda, cinsiyet;
    // The first two exclude each other, while lunch at school covers all boarders and bus students
    // and some of the others.
    bool pansiyon = false, tasimali = false, yemekhane = false;
};

// 1,200 students, 30 to a section. A fixed permutation of them picks the
// 250 boarders, the 60 bus students (none of them boarders) and who eats
// lunch at school.
std::vector<BuyukOgrenci> buyukOgrenciler()
{
    BuyukOkulZari zar;
    zar.x = 1923u;
    std::vector<BuyukOgrenci> l;
    // These count boarders placed so far, not rooms; the room number comes from dividing them by
    // six.
    int kizOdasi = 0, erkekOdasi = 0;
    for (int i = 0; i < kBuyukSube * kBuyukSubeMevcudu; ++i) {
        BuyukOgrenci o;
        o.id = "o-" + std::to_string(i + 1);
        // Five numbers are left free between sections: 9-A has 100 to 129 and 9-B starts at 135.
        // The last student gets 1494, well below the 3001 at which the apprentices start.
        o.numara = std::to_string(100 + i + (i / kBuyukSubeMevcudu) * 5);
        const bool kiz = zar(2) == 0;
        o.cinsiyet = kiz ? "K" : "E";
        std::string ad = kiz ? kBuyukKadinAdlari[zar(std::size(kBuyukKadinAdlari))]
                             : kBuyukErkekAdlari[zar(std::size(kBuyukErkekAdlari))];
        // About one student in six gets a second first name. Only the chosen side of the
        // conditional is evaluated, so girls and boys use up the same number of draws.
        if (zar(6) == 0)
            ad += std::string(" ") + (kiz ? kBuyukKadinAdlari[zar(std::size(kBuyukKadinAdlari))]
                                          : kBuyukErkekAdlari[zar(std::size(kBuyukErkekAdlari))]);
        std::string soyad = kBuyukSoyadlar[zar(std::size(kBuyukSoyadlar))];
        // The long names replace drawn ones after the drawing is done, so they do not shift anyone
        // else's name. By the permutation below, student 4 is a boarder (sira 148), 517 neither
        // boards nor takes the bus (1129) and 1111 takes the bus (307), so long names turn up in
        // each kind of list.
        if (i == 4 || i == 517 || i == 1111) {
            const auto &u = kBuyukUzunOgrenciler[i == 4 ? 0 : i == 517 ? 1 : 2];
            ad = u.first;
            soyad = u.second;
        }
        o.ad = sahte::buyuk(QString::fromStdString(ad)).toStdString();
        o.soyad = sahte::buyuk(QString::fromStdString(soyad)).toStdString();
        o.sinif = buyukSinifAdi(i / kBuyukSubeMevcudu);
        // 37 and 1,200 share no factor, so every value from 0 to 1,199 comes up exactly once and
        // the ranges below give exact head counts. Neighbours land far apart: student 1 gets 37,
        // student 33 gets 1221 - 1200 = 21. A different number of students needs a multiplier that
        // is still coprime to it.
        const int sira = (i * 37) % (kBuyukSube * kBuyukSubeMevcudu);
        o.pansiyon = sira < 250;
        o.tasimali = sira >= 250 && sira < 310;
        // Takes in both ranges above plus 330 other students. The total of 640 is repeated as a
        // fixed figure in the home page summary.
        o.yemekhane = sira < 640;
        // The 60 bus students have consecutive sira values, so each of the ten villages gets six
        // of them.
        if (o.tasimali)
            o.koy = kBuyukKoyler[sira % std::size(kBuyukKoyler)];
        // Six to a room: the first six girls sleep in 101 and the seventh in 102, and the boys
        // likewise from 201. Even if all 250 boarders were girls the last would be in 142, so the
        // two ranges cannot meet.
        if (o.pansiyon)
            o.oda = std::to_string(kiz ? 101 + kizOdasi++ / 6 : 201 + erkekOdasi++ / 6);
        l.push_back(std::move(o));
    }
    return l;
}

// The unit, branch and institution fields stay empty for the school's own students; the
// apprentices made in buyukMesem fill the first two. No student claims a photo, in line with the
// empty photo map stored beside this list.
Json buyukOgrenciJson(const BuyukOgrenci &o)
{
    return Json{{"id", o.id},         {"numara", o.numara},     {"birim", ""},          {"ad", o.ad},
                {"soyad", o.soyad},   {"sinif", o.sinif},       {"dal", ""},            {"koy", o.koy},
                {"oda", o.oda},       {"kurum", ""},            {"cinsiyet", o.cinsiyet}, {"kilik_kiyafet", true},
                {"yemekhane", o.yemekhane}, {"tasimali", o.tasimali}, {"pansiyon", o.pansiyon}, {"foto", false}};
}

// The timetable teachers: the active teachers in account order, each lesson
// taking its share of them in turn.
std::vector<const BuyukHesap *> buyukProgramOgretmenleri(const std::vector<BuyukHesap> &hesap)
{
    // Holds pointers into the caller's vector, so that vector must outlive the result and must not
    // grow while it is in use. The order is the numbering of teachers throughout the timetable:
    // index 0 is "t1".
    std::vector<const BuyukHesap *> l;
    for (const BuyukHesap &k : hesap) {
        if (k.rol == "ogretmen" && k.aktif)
            l.push_back(&k);
    }
    return l;
}

// The timetable document: every section's 40 periods placed, no teacher in
// two places. Lessons are single periods, laid greedily section by section
// on a slot free for both, the busiest teacher first, each section's days
// spread by a turning start; a lesson left without a common free slot swaps
// with one already laid.
Json buyukDersProgramiBelgesi(const std::vector<const BuyukHesap *> &ogretmenler)
{
    Json dersler = Json::array(), binalar = Json::array(), derslikler = Json::array(), ogr = Json::array(),
         subeler = Json::array(), gruplar = Json::array(), atamalar = Json::array(), yerlesimler = Json::array();
    binalar.push_back({{"id", "b1"}, {"ad", "Ana Bina"}});
    binalar.push_back({{"id", "b2"}, {"ad", "Ek Bina"}});
    for (size_t d = 0; d < std::size(kBuyukDersler); ++d)
        dersler.push_back({{"id", "d" + std::to_string(d + 1)}, {"ad", kBuyukDersler[d].ad}, {"kisa", kBuyukDersler[d].kisa}});
    for (size_t t = 0; t < ogretmenler.size(); ++t) {
        const QStringList parca = QString::fromStdString(ogretmenler[t]->ad).split(QLatin1Char(' '));
        // The initials of the first and last name. They are not unique, so teachers are told apart
        // by the "t" ids and linked to their accounts through "kullanici".
        const QString kisa = parca.first().left(1) + parca.last().left(1);
        ogr.push_back({{"id", "t" + std::to_string(t + 1)}, {"ad", ogretmenler[t]->ad}, {"kisa", kisa.toStdString()},
                       {"kullanici", ogretmenler[t]->id}, {"kapali", Json::array()}, {"yalniz_gorev", Json::array()}});
    }

    // Which teacher takes lesson d in section s.
    std::vector<std::vector<int>> hoca(kBuyukSube, std::vector<int>(std::size(kBuyukDersler)));
    // Index of the first teacher in the current lesson's block; it moves on by the size of the
    // block after each lesson.
    int ilk = 0;
    for (size_t d = 0; d < std::size(kBuyukDersler); ++d) {
        // Spreads the sections evenly over the block, rounding down. For the first lesson, with
        // ten teachers, sections 0 to 3 get teacher 0 and 4 to 7 get teacher 1. The second lesson
        // has 12 teachers starting at 10, so sections 0 to 3 get teacher 10 and 4 to 6 get teacher
        // 11.
        for (int s = 0; s < kBuyukSube; ++s)
            hoca[s][d] = (ilk + s * kBuyukDersler[d].ogretmen / kBuyukSube) % int(ogretmenler.size());
        ilk += kBuyukDersler[d].ogretmen;
    }

    // A cell is day * 8 + period, both from zero: cell 17 is the third day's second period. Both
    // occupancy grids use this numbering.
    constexpr int hucre = kBuyukGun * kBuyukSaat;
    // For each teacher and cell, the index of the section being taught, or -1 when free. Zero is a
    // real section, so an empty cell cannot be marked with it.
    std::vector<std::array<int, hucre>> ogretmenDolu(ogretmenler.size());
    for (auto &d : ogretmenDolu)
        d.fill(-1);
    std::vector<int> yuk(ogretmenler.size()); // periods laid so far, a teacher
    // For each section and cell, the lesson index, or -1 when free. It mirrors ogretmenDolu: a
    // laid period must appear in both grids, or a teacher could end up in two places at once.
    std::vector<std::array<int, hucre>> subeDolu(kBuyukSube);
    for (int s = 0; s < kBuyukSube; ++s) {
        subeDolu[s].fill(-1);
        // One entry per weekly period, holding the lesson's index, so a lesson of five periods
        // appears five times.
        std::vector<int> kartlar;
        for (size_t d = 0; d < std::size(kBuyukDersler); ++d)
            kartlar.insert(kartlar.end(), kBuyukDersler[d].saat, int(d));
        // Sorts by the teachers' load from the sections already finished; the counts change only
        // after sorting. The stable sort keeps equal loads in table order, so every standard
        // library gives the same timetable. For the first section all loads are zero and the order
        // is simply the table's.
        std::stable_sort(kartlar.begin(), kartlar.end(),
                         [&](int a, int b) { return yuk[size_t(hoca[s][a])] > yuk[size_t(hoca[s][b])]; });
        for (int d : kartlar) {
            const int t = hoca[s][d];
            int yer = -1;
            // A day without this lesson yet first, then any free slot.
            for (int tur = 0; tur < 2 && yer < 0; ++tur) {
                for (int k = 0; k < hucre && yer < 0; ++k) {
                    // Starts three cells later for each section and wraps round, so all 40 cells
                    // are still tried. Section 5 starts at cell 15, the last period of the second
                    // day.
                    const int h = (k + s * 3) % hucre;
                    if (subeDolu[s][h] >= 0 || ogretmenDolu[t][h] >= 0)
                        continue;
                    // Only the first pass insists on a day without the lesson. A lesson with six
                    // periods in a five-day week cannot meet that for its sixth, so the second
                    // pass drops the demand.
                    if (tur == 0) {
                        bool var = false;
                        // Rounding h down to a multiple of eight gives the first cell of its day:
                        // h = 19 checks cells 16 to 23.
                        for (int p = 0; p < kBuyukSaat; ++p)
                            var = var || subeDolu[s][(h / kBuyukSaat) * kBuyukSaat + p] == d;
                        if (var)
                            continue;
                    }
                    yer = h;
                }
            }
            if (yer < 0) {
                // Swap: a slot where the teacher is free holds a lesson whose
                // teacher is free at one of the section's empty slots.
                for (int h = 0; h < hucre && yer < 0; ++h) {
                    if (ogretmenDolu[t][h] >= 0)
                        continue;
                    // This cannot be -1: had the section been empty here too, the second pass
                    // would have taken the cell, as the teacher is free. The lesson found also
                    // belongs to another teacher, since t has nothing in this cell.
                    const int baska = subeDolu[s][h];
                    const int u = hoca[s][baska];
                    for (int b = 0; b < hucre; ++b) {
                        // The displaced lesson must fit an empty cell of the same section in a
                        // single move; longer chains of swaps are not tried.
                        if (subeDolu[s][b] < 0 && ogretmenDolu[u][b] < 0) {
                            subeDolu[s][b] = baska;
                            ogretmenDolu[u][b] = s;
                            // Frees the other teacher in the old cell. The section's own entry
                            // there still names the moved lesson until the common code below
                            // overwrites it, so these updates belong together. The other teacher's
                            // load stays the same, since a period was moved and not added.
                            ogretmenDolu[u][h] = -1;
                            yer = h;
                            break;
                        }
                    }
                }
            }
            // Stops the whole loading rather than handing out a timetable with a period missing.
            if (yer < 0)
                throw std::logic_error("büyük okulun ders programı yerleşmedi");
            subeDolu[s][yer] = d;
            ogretmenDolu[t][yer] = s;
            ++yuk[size_t(t)];
        }
    }

    for (int s = 0; s < kBuyukSube; ++s) {
        const std::string sid = "s" + std::to_string(s + 1), gid = "g" + std::to_string(s + 1),
                          rid = "r" + std::to_string(s + 1);
        // Each section has its own classroom: sections 0 to 19 get rooms 101 to 120 in the first
        // building, 20 to 39 get 201 to 220 in the second, since 181 + 20 = 201.
        derslikler.push_back({{"id", rid},
                              {"ad", "Derslik " + std::to_string((s < 20 ? 101 : 181) + s)},
                              {"bina", s < 20 ? "b1" : "b2"}});
        subeler.push_back({{"id", sid}, {"ad", buyukSinifAdi(s)}, {"zil", "okul"}, {"kapali", Json::array()},
                           {"ana_derslikler", Json::array({rid})}, {"sinif", buyukSinifAdi(s)}});
        // Assignments point to a group and not to the section itself, so each section needs this
        // one group for the whole class.
        gruplar.push_back({{"id", gid}, {"sube", sid}, {"ad", "Bütün Sınıf"}, {"bolum", 0}});
        for (size_t d = 0; d < std::size(kBuyukDersler); ++d) {
            // Numbered straight through all sections, 15 to each: section 0 has a1 to a15, section
            // 1 starts at a16 and the last is a600.
            const std::string aid = "a" + std::to_string(s * std::size(kBuyukDersler) + d + 1);
            // The card list has one entry of length 1 for each weekly period, so a lesson of three
            // periods gives [1, 1, 1]. It has to agree with the single-period placements written
            // below.
            atamalar.push_back({{"id", aid},
                                {"ders", "d" + std::to_string(d + 1)},
                                {"ogretmenler", Json::array({"t" + std::to_string(hoca[s][d] + 1)})},
                                {"gruplar", Json::array({gid})},
                                {"kartlar", Json(std::vector<int>(kBuyukDersler[d].saat, 1))},
                                {"derslikler", Json::array({rid})}});
            for (int h = 0; h < hucre; ++h) {
                // The day is written from 0, as an index into "gunler", while the period is
                // written from 1. The duty rosters and the apprentices' programme count their days
                // from 1 instead.
                if (subeDolu[s][h] == int(d))
                    yerlesimler.push_back({{"atama", aid}, {"gun", h / kBuyukSaat}, {"saat", h % kBuyukSaat + 1},
                                           {"uzunluk", 1}, {"derslikler", Json::array({rid})}});
            }
        }
    }
    Json saatler = Json::array();
    // Start and end in minutes after midnight: 40-minute lessons, ten-minute breaks and 35 minutes
    // more after the fifth. Period 3 is 610 to 650, or 10:10 to 10:50, the same times the exam
    // sessions carry. Period 5 ends at 750 and period 6 starts at 795, leaving 45 minutes for
    // lunch.
    for (int s = 1; s <= kBuyukSaat; ++s)
        saatler.push_back(Json::array({s, 510 + (s - 1) * 50 + (s > 5 ? 35 : 0), 550 + (s - 1) * 50 + (s > 5 ? 35 : 0)}));
    return Json{{"bicim", 1},
                {"gunler", Json::array({"Pzt", "Sal", "Çar", "Per", "Cum"})},
                {"zil", Json::array({Json{{"id", "okul"}, {"ad", "Okul"}, {"saatler", saatler}}})},
                {"dersler", dersler},
                {"binalar", binalar},
                {"derslikler", derslikler},
                {"ogretmenler", ogr},
                {"subeler", subeler},
                {"gruplar", gruplar},
                {"atamalar", atamalar},
                {"yerlesimler", yerlesimler}};
}

// Only the lesson hours are carried over from the small school, with an empty list if it has none;
// the classes and the programme are new. The programme has a single version, which holds the whole
// timetable document, so its time stamp is also the update time.
Json buyukDersProgramlari(const Json &kucuk, const std::vector<const BuyukHesap *> &ogretmenler, const QDateTime &simdi)
{
    Json siniflar = Json::array();
    for (int s = 0; s < kBuyukSube; ++s)
        siniflar.push_back({{"sinif", buyukSinifAdi(s)}});
    const std::string zaman = buyukZaman(simdi.addDays(-40));
    const std::string ad = "Güz Dönemi Haftalık Ders Programı";
    return Json{{"siniflar", siniflar},
                {"ders_saatleri", kucuk.value("ders_saatleri", Json::array())},
                {"programlar", Json::array({Json{{"id", "p-guz"},
                                                 {"ad", ad},
                                                 {"surum", 1},
                                                 {"guncelleme", zaman},
                                                 {"guncelleyen", "Kemal Aydın"},
                                                 {"surumler", Json::array({Json{{"surum", 1},
                                                                                {"ad", ad},
                                                                                {"zaman", zaman},
                                                                                {"kaydeden", "Kemal Aydın"},
                                                                                {"aciklama", "Dönem başı programı"},
                                                                                {"ozet", {{"ihlal", 0}}},
                                                                                {"belge", buyukDersProgramiBelgesi(ogretmenler)}}})}}})}};
}

// A roster period as the fixture keeps it: the saved one, and beside it the
// service's proposal of the same seats.
Json buyukDonem(const Json &kayit)
{
    // Works on a copy, so the saved roster keeps its version, publication and acknowledgement
    // entries while the proposal loses them. Drafts never had the last two, and erasing an absent
    // key changes nothing.
    Json oneri = kayit;
    oneri["durum"] = "oneri";
    oneri["kaynak"] = true;
    oneri.erase("surum");
    oneri.erase("tebligler");
    oneri.erase("yayin_saat_once");
    return Json{{"oneri", oneri}, {"kayit", kayit}};
}

// Duty rosters: 18 posts a school day, filled in turn by every active
// teacher, and both boarding houses every night of the month.
Json buyukNobet(const Json &kucuk, const std::vector<BuyukHesap> &hesap)
{
    struct Yer { const char *id, *ad; int kisi; const char *gorev; };
    const std::pair<const char *, std::vector<Yer>> binalar[] = {
        {"Ana Bina", {{"y-giris", "Giriş Kapısı", 2, "kiyafet"}, {"y-zemin", "Zemin Kat Koridoru", 2, nullptr},
                      {"y-kat1", "1. Kat Koridoru", 2, nullptr}, {"y-kat2", "2. Kat Koridoru", 2, nullptr},
                      {"y-kat3", "3. Kat Koridoru", 1, nullptr}, {"y-yemekhane", "Yemekhane", 2, "yemekhane"},
                      {"y-kantin", "Kantin", 1, nullptr}}},
        {"Ek Bina", {{"y-ek-giris", "Ek Bina Girişi", 1, nullptr}, {"y-ek-kat", "Ek Bina Koridoru", 1, nullptr}}},
        {"Bahçe", {{"y-on-bahce", "Ön Bahçe ve Servis Alanı", 2, "tasimali"}, {"y-arka-bahce", "Arka Bahçe", 1, nullptr},
                   {"y-spor", "Spor Salonu", 1, nullptr}}}};
    // Starts from the small school's document so that settings not replaced below stay as they
    // were.
    Json belge = kucuk["yerler_belgesi"];
    belge["binalar"] = Json::array();
    // One entry per seat, not per post: a post for two people appears with slot 0 and slot 1. The
    // weekly rosters walk through this list, so its order decides who gets which seat.
    std::vector<std::pair<std::string, int>> yuvalar;
    int b = 0;
    for (const auto &[bina, yerler] : binalar) {
        Json y = Json::array();
        for (const Yer &yer : yerler) {
            // Searching backwards from position 0 is a prefix test. The three corridors whose ids
            // begin with "y-kat" share rotation group A; "y-ek-kat" does not begin that way and
            // gets null like the rest.
            y.push_back({{"id", yer.id}, {"ad", yer.ad}, {"kisi_sayisi", yer.kisi},
                         {"gorevler", yer.gorev ? Json::array({yer.gorev}) : Json::array()},
                         {"donusum_grubu", std::string(yer.id).rfind("y-kat", 0) == 0 ? Json("A") : Json()}});
            for (int k = 0; k < yer.kisi; ++k)
                yuvalar.push_back({yer.id, k});
        }
        belge["binalar"].push_back({{"id", "b-" + std::to_string(++b)}, {"ad", bina}, {"donusum", nullptr},
                                    {"donusum_baslangic", nullptr}, {"yerler", y}});
    }
    belge["sabitler"] = Json::array();
    std::vector<std::string> idareciler, ogretmenler;
    for (const BuyukHesap &k : hesap) {
        if (k.rol == "yonetici")
            idareciler.push_back(k.id);
        else if (k.rol == "ogretmen" && k.aktif)
            ogretmenler.push_back(k.id);
    }
    belge["idareciler"] = Json::array();
    // Each administrator gets one weekday, counted from 1. With four of them, days 1 to 4 are
    // given out.
    for (size_t i = 0; i < idareciler.size(); ++i)
        belge["idareciler"].push_back({{"kullanici_id", idareciler[i]}, {"gun", int(i % kBuyukGun) + 1},
                                       {"kapali_gunler", Json::array()}});
    belge["idareci_sayisi"] = 1;

    // Makes one week. kayma shifts the starting point in the teacher and administrator lists, so
    // that different weeks do not open with the same people; zero also marks the current week for
    // the publication time.
    const auto hafta = [&](int kayma, const char *durum) {
        Json atamalar = Json::array(), idr = Json::object();
        const size_t gunluk = yuvalar.size();
        // 18 seats over five days make 90 for 82 active teachers, so everybody serves and eight
        // serve twice. The quotient gives the day and the remainder the seat: i = 40 is day 3,
        // seat index 4.
        for (size_t i = 0; i < gunluk * kBuyukGun; ++i) {
            const auto &[yer, slot] = yuvalar[i % gunluk];
            atamalar.push_back({{"gun", int(i / gunluk) + 1}, {"yer_id", yer}, {"slot", slot},
                                {"kullanici_id", ogretmenler[(i + size_t(kayma)) % ogretmenler.size()]}});
        }
        for (int g = 1; g <= kBuyukGun; ++g)
            idr[std::to_string(g)] = Json::array({Json{{"id", idareciler[size_t(g + kayma) % idareciler.size()]}}});
        Json r{{"durum", durum}, {"surum", 1}, {"idareci_bicimi", "tek"}, {"atamalar", atamalar}, {"idareciler", idr}};
        // Wrapped in std::string because comparing two char pointers would compare addresses and
        // not the text.
        if (std::string(durum) == "yayinda") {
            // Last week's went out ten days ago, this week's three days ago.
            const int yayin = kayma == 0 ? 70 : 240;
            r["yayin_saat_once"] = yayin;
            Json tebligler = Json::array();
            // Every third teacher gets an entry, ten or more hours after publication. For this
            // week that is between 60 and 12 hours ago, so none falls before the publication or in
            // the future.
            for (size_t i = 0; i < ogretmenler.size(); i += 3)
                tebligler.push_back({{"kullanici_id", ogretmenler[i]}, {"saat_once", yayin - 10 - int(i % 50)}});
            r["tebligler"] = tebligler;
        }
        return buyukDonem(r);
    };
    // Weeks are keyed by their distance from the current one, as text. Weeks -1, 0 and 1 are
    // replaced; any others except the removed "2" stay as in the small school.
    Json haftalar = kucuk["haftalar"];
    haftalar.erase("2");
    haftalar["-1"] = hafta(7, "yayinda");
    haftalar["0"] = hafta(0, "yayinda");
    haftalar["1"] = hafta(5, "taslak");

    // Boarding: two on the boys' house, two on the girls' house each night,
    // the teachers of the second half of the list and the two staff in turn.
    Json pansiyonBelgesi = kucuk["pansiyon_yerleri_belgesi"];
    pansiyonBelgesi["binalar"] = Json::array({Json{
        {"id", "b-pansiyon"}, {"ad", "Pansiyon"},
        {"yerler", Json::array({Json{{"id", "p-erkek"}, {"ad", "Erkek Pansiyonu"}, {"kisi_sayisi", 2},
                                     {"gorevler", Json::array({"pansiyon"})}, {"donusum_grubu", nullptr}},
                                Json{{"id", "p-kiz"}, {"ad", "Kız Pansiyonu"}, {"kisi_sayisi", 2},
                                     {"gorevler", Json::array({"pansiyon"})}, {"donusum_grubu", nullptr}}})}}});
    // The second half of the 82 teachers is 41 people, and the two outside staff make 43.
    std::vector<std::string> belletmenler(ogretmenler.begin() + long(ogretmenler.size() / 2), ogretmenler.end());
    belletmenler.push_back("k-dis-1");
    belletmenler.push_back("k-dis-2");
    const auto ay = [&](int kayma, const char *durum) {
        Json atamalar = Json::array(), idr = Json::object();
        // Runs on through the whole month without starting again each night, so the four seats a
        // night move steadily through the list. 31 nights need 124 people, so nearly everyone
        // serves three times.
        int n = kayma;
        for (int g = 1; g <= 31; ++g) {
            for (const char *yer : {"p-erkek", "p-kiz"}) {
                for (int slot = 0; slot < 2; ++slot)
                    atamalar.push_back({{"gun", g}, {"yer_id", yer}, {"slot", slot},
                                        {"kullanici_id", belletmenler[size_t(n++) % belletmenler.size()]}});
            }
            idr[std::to_string(g)] = Json::array({Json{{"id", idareciler[size_t(g) % idareciler.size()]}}});
        }
        Json r{{"durum", durum}, {"surum", 1}, {"idareci_bicimi", "liste"}, {"atamalar", atamalar}, {"idareciler", idr}};
        if (std::string(durum) == "yayinda") {
            r["yayin_saat_once"] = 300;
            r["tebligler"] = Json::array();
        }
        return buyukDonem(r);
    };
    Json aylar = kucuk["aylar"];
    aylar["-1"] = ay(3, "yayinda");
    aylar["0"] = ay(0, "yayinda");
    aylar["1"] = ay(11, "taslak");

    // A copy of the old section with four parts exchanged; its other keys pass through untouched.
    Json n = kucuk;
    n["yerler_belgesi"] = belge;
    n["pansiyon_yerleri_belgesi"] = pansiyonBelgesi;
    n["haftalar"] = haftalar;
    n["aylar"] = aylar;
    return n;
}

// The administration's history: 2,000 audit entries, newest first, one
// every 13 minutes back from now; 300 announcements, one a school day or so.
Json buyukYonetim(const Json &kucuk, const std::vector<BuyukHesap> &hesap, const std::vector<BuyukOgrenci> &ogr,
             const QDateTime &simdi)
{
    // Administrators count as well, so there are 86 people here. They write the audit entries,
    // receive the announcements and own the sessions.
    std::vector<const BuyukHesap *> aktifler;
    for (const BuyukHesap &k : hesap) {
        if (k.aktif && k.rol != "dis_gorevli")
            aktifler.push_back(&k);
    }
    BuyukOkulZari zar;
    zar.x = 2024u;
    Json kayitlar = Json::array();
    for (int i = 0; i < 2000; ++i) {
        // The person and the student are drawn on every pass, even when the message names no
        // student. Two draws per entry mean that rewording one message never changes who appears
        // in the others.
        const BuyukHesap &kim = *aktifler[size_t(zar(int(aktifler.size())))];
        const BuyukOgrenci &o = ogr[size_t(zar(int(ogr.size())))];
        const std::string ogrenci = o.sinif + " " + o.numara + " " + o.ad + " " + o.soyad;
        std::string mesaj, kategori;
        // The ten kinds take turns, so each category gets exactly 200 entries.
        switch (i % 10) {
        case 0: mesaj = "Bilgisayar programına giriş yaptı."; kategori = "giris"; break;
        case 1: mesaj = ogrenci + ": saç ihlali işaretlendi."; kategori = "kiyafet"; break;
        case 2: mesaj = "Sabah servis yoklaması alındı (" + std::to_string(52 + i % 8) + "/60)."; kategori = "tasimali"; break;
        case 3: mesaj = "Öğle yemeği yoklaması alındı."; kategori = "yemek"; break;
        case 4: mesaj = "Etüt yoklaması alındı (" + std::to_string(230 + i % 17) + "/250)."; kategori = "pansiyon"; break;
        case 5: mesaj = ogrenci + " öğrencisinin bilgileri güncellendi."; kategori = "ogrenci"; break;
        case 6: mesaj = o.sinif + " tahtasının kilidi açıldı."; kategori = "tahta"; break;
        case 7: mesaj = o.sinif + " " + std::to_string(1 + i % 8) + ". ders yoklaması düzeltildi."; kategori = "yoklama"; break;
        case 8: mesaj = "MESEM ders yoklaması alındı."; kategori = "mesem"; break;
        default: mesaj = "Nöbet çizelgesi güncellendi."; kategori = "nobet"; break;
        }
        // Ids fall from 2000 to 1 as the times go back, so the highest id is also the newest
        // entry. The oldest lies about 18 days back.
        kayitlar.push_back({{"id", 2000 - i},
                            {"zaman", buyukZaman(simdi.addSecs(-qint64(i) * 13 * 60))},
                            {"kullanici", kim.ad},
                            {"mesaj", mesaj},
                            {"kategori", kategori}});
    }

    const char *const konular[] = {
        "Yarın 3. ders öğretmenler odasında kısa toplantı yapılacaktır.",
        "Nöbet çizelgesi yayımlandı, lütfen tebliği onaylayın.",
        "Veli toplantısı cuma günü 14.00'te spor salonunda yapılacaktır; sınıf rehber öğretmenlerinin "
        "katılımı zorunludur.",
        "Ortak sınav takvimi duyuru panosuna asıldı.",
        "Bu hafta servis saatleri yol çalışması nedeniyle 10 dakika erkene alınmıştır.",
        "Zümre toplantı tutanaklarının cuma gününe kadar müdür yardımcısına teslim edilmesi rica olunur.",
        "Pansiyon etüt nöbetçilerinin yoklamaları 20.30'a kadar girmeleri gerekmektedir.",
        "Kütüphaneye yeni gelen kitaplar için öğrencilerinizi yönlendirebilirsiniz."};
    Json duyurular = Json::array();
    for (int i = 0; i < 300; ++i) {
        // One announcement in four goes to a limited group of 13 to 29 people; the rest go to all
        // 86.
        const bool herkese = i % 4 != 1;
        const int alici = herkese ? int(aktifler.size()) : 12 + i % 20;
        // The five newest are still being read: the first by 86 / 2 = 43 people, the fifth by 86 /
        // 6 = 14. Older ones are read by everyone, except that every seventh lacks three readers.
        const int okuyan = i < 5 ? alici / (i + 2) : alici - (i % 7 == 0 ? 3 : 0);
        Json okumayanlar = Json::array();
        // Lists exactly as many names as the two counts differ by. Steps of 13 through 86 people
        // do not come back to the same person before all have been passed, so no name repeats; a
        // list length divisible by 13 would break that.
        for (int k = 0; k < alici - okuyan; ++k)
            okumayanlar.push_back(aktifler[size_t((i * 7 + k * 13) % int(aktifler.size()))]->ad);
        // A step of 26 hours moves each announcement two hours earlier in the day than the next
        // newer one, so the times of day vary. The whole list reaches back about 324 days.
        const QDateTime z = simdi.addSecs(-qint64(i) * 26 * 3600 - 3600);
        duyurular.push_back({{"id", 300 - i},
                             {"metin", konular[i % std::size(konular)]},
                             {"yazan", hesap[size_t(i % 4)].ad},
                             {"zaman", buyukZaman(z)},
                             {"herkese", herkese},
                             {"alici", alici},
                             {"okuyan", okuyan},
                             {"okumayanlar", okumayanlar},
                             {"geri_cekildi", i % 37 == 5 ? Json(buyukZaman(z.addSecs(1800))) : Json()}});
    }

    const char *const cihazlar[] = {"Redmi Note 12", "iPhone 13", "Samsung Galaxy A54", "iPhone 15", "Galaxy S23",
                                    "Xiaomi 13T", "Oppo A78", nullptr};
    Json oturumlar = Json::array();
    // Every second active account has one session, and the last use goes back 90 minutes from one
    // to the next.
    for (size_t i = 0; i < aktifler.size(); i += 2) {
        oturumlar.push_back({{"id", int(1000 + i)},
                             {"kullanici_id", aktifler[i]->id},
                             {"ad_soyad", aktifler[i]->ad},
                             {"cihaz_adi", cihazlar[i % std::size(cihazlar)] ? Json(cihazlar[i % std::size(cihazlar)]) : Json()},
                             {"uygulama_surumu", i % 5 ? Json("2.4.1") : Json("2.3.0")},
                             {"son_kullanim", buyukZaman(simdi.addSecs(-qint64(i) * 2700))}});
    }

    Json y = kucuk;
    y["islem_kayitlari"] = kayitlar;
    y["duyurular"] = duyurular;
    y["oturumlar"] = oturumlar;
    // Fixed totals, not counted from the generated lists, so changing the number of students does
    // not move them.
    y["kayit_sayilari"] = {{"kiyafet_ihlalleri", 412}, {"servis_yoklamalari", 9840}, {"pansiyon_yoklamalari", 41200},
                           {"mesem_yoklamalari", 1630}, {"yemek_yoklamalari", 52800}};
    return y;
}

// 200 boards: one in every classroom, then labs, workshops and halls.
Json buyukTahta(const Json &kucuk)
{
    const char *const yerler[] = {"Fizik Lab.", "Kimya Lab.", "Biyoloji Lab.", "BT Sınıfı", "Kütüphane",
                                  "Konferans Salonu", "Resim Atölyesi", "Müzik Sınıfı", "Rehberlik Servisi",
                                  "Öğretmenler Odası"};
    Json l = Json::array();
    // The first 40 boards carry section names and the next ten the rooms above. From index 50 on,
    // multiples of three become annex classrooms (51 gives 150 + 17 = 167) and the others study
    // halls (50 gives 1), which keeps all the names different.
    for (int i = 0; i < 200; ++i) {
        std::string ad;
        if (i < kBuyukSube)
            ad = buyukSinifAdi(i);
        else if (i < kBuyukSube + int(std::size(yerler)))
            ad = yerler[i - kBuyukSube];
        else
            ad = i % 3 == 0 ? "Ek Bina Derslik " + std::to_string(150 + i / 3) : "Etüt Salonu " + std::to_string(i - 49);
        char mac[24];
        // Only the last two bytes vary, and they hold the index, so each board has its own
        // address. The text takes 17 characters and the terminator, within the 24 reserved.
        std::snprintf(mac, sizeof mac, "3C:52:82:2B:%02X:%02X", i / 256, i % 256);
        Json t{{"id", "t-" + std::to_string(i + 1)}, {"ad", ad}, {"cevrimici", i % 5 != 3}, {"kilitli", i % 4 != 1},
               {"surum", i % 9 == 0 ? "1.3.9" : "1.4.2"}, {"mac", mac}};
        // The same condition that made the board offline above; the two must change together. The
        // times run from 26 minutes at index 3 to 1,391 at index 198, so no board has been away
        // for a full day.
        if (i % 5 == 3)
            t["son_gorulme_once_dk"] = 5 + i * 7;
        l.push_back(t);
    }
    Json t = kucuk;
    t["tahtalar"] = l;
    // Refers to a board by id, here the one at index 41, the second of the named rooms. The id has
    // to exist in the list above.
    t["eski_anahtarli"] = Json::array({"t-42"});
    return t;
}

// MESEM: 120 apprentices in six classes of the unit, each class at school
// one day a week for eight lessons.
Json buyukMesem(const Json &kucuk, const std::vector<const BuyukHesap *> &ogretmenler)
{
    // Runs parallel to the class list below: apprentices 0 to 19 take entry 0 of both, the next 20
    // entry 1, and so on.
    const char *const dallar[] = {"Elektrik-Elektronik", "Bilişim Teknolojileri", "Makine ve Tasarım",
                                  "Mobilya ve İç Mekân", "Motorlu Araçlar", "Kuaförlük"};
    const char *const siniflar[] = {"10-A", "10-B", "11-A", "11-B", "12-A", "12-B"};
    const char *const dersler[] = {"Meslek Dersleri", "Atölye", "İş Güvenliği", "Ahilik Kültürü",
                                   "Girişimcilik", "Mesleki Gelişim"};
    BuyukOkulZari zar;
    zar.x = 7u;
    Json ogr = Json::array();
    for (int i = 0; i < 120; ++i) {
        // Every sixth apprentice is a girl without a draw, because the short circuit skips zar;
        // for the others the chance is one in five. Changing the first condition therefore shifts
        // all the names drawn after it.
        const bool kiz = i % 6 == 5 || zar(5) == 0;
        const std::string ad = kiz ? kBuyukKadinAdlari[zar(std::size(kBuyukKadinAdlari))]
                                   : kBuyukErkekAdlari[zar(std::size(kBuyukErkekAdlari))];
        const std::string soyad = kBuyukSoyadlar[zar(std::size(kBuyukSoyadlar))];
        // The class names also exist in the main school, so the unit text is what tells an
        // apprentice of 10-A from a pupil of 10-A.
        ogr.push_back({{"id", "m-" + std::to_string(i + 1)},
                       {"numara", std::to_string(3001 + i)},
                       {"birim", "MESEM Merkezi"},
                       {"ad", sahte::buyuk(QString::fromStdString(ad)).toStdString()},
                       {"soyad", sahte::buyuk(QString::fromStdString(soyad)).toStdString()},
                       {"sinif", siniflar[i / 20]},
                       {"dal", dallar[i / 20]},
                       {"cinsiyet", kiz ? "K" : "E"},
                       {"kilik_kiyafet", true},
                       {"yemekhane", false},
                       {"tasimali", false},
                       {"pansiyon", false},
                       {"foto", false}});
    }
    Json program = Json::array();
    for (int s = 0; s < 6; ++s) {
        // Periods go in pairs to one lesson: 1 and 2 to the first, 3 and 4 to the second. Each
        // class has two teachers from the end of the list, alternating by period. The first class
        // uses indexes 81 and 80, the sixth 71 and 70, so those two can share day 1 without
        // sharing a teacher. At least 12 teachers are needed.
        for (int saat = 1; saat <= kBuyukSaat; ++saat)
            program.push_back({{"gun", s % kBuyukGun + 1},
                               {"saat", saat},
                               {"birim", "MESEM Merkezi"},
                               {"sinif", siniflar[s]},
                               {"ders", dersler[(saat - 1) / 2 % std::size(dersler)]},
                               {"ogretmen_id", ogretmenler[size_t(ogretmenler.size() - 1 - size_t(s * 2 + saat % 2))]->id}});
    }
    Json m = kucuk;
    m["ogrenciler"] = ogr;
    m["dersler"] = Json(std::vector<std::string>(std::begin(dersler), std::end(dersler)));
    m["program"] = program;
    m["yoklamalar"] = Json::array();
    m["kararlar"] = Json::object();
    m["ek_siniflar"] = Json::array();
    m["elle_siniflar"] = Json::array();
    return m;
}

// Exam seating: 20 halls of 30 seats and four labs of 10, the school's students,
// an unplaced exam for the 9th grade, a placed and published one for the
// 10th and a past one for the 11th.
Json buyukKelebek(const Json &kucuk, const std::vector<BuyukHesap> &hesap, const std::vector<BuyukOgrenci> &ogr)
{
    Json k = kucuk;
    Json salonlar = Json::array();
    // Three columns of five desks for two people give the 30 seats; the labs below have two
    // columns of five single desks, so ten.
    for (int i = 1; i <= 20; ++i)
        salonlar.push_back({{"id", "s" + std::to_string(i)}, {"ad", "Salon " + std::to_string(i)}, {"sutun", 3},
                            {"sira", 5}, {"kisi", 2}, {"kapali", Json::array()}});
    // The id comes from the list's length before the addition, so the labs continue as s21 to s24.
    // The exam sessions refer to s21 by name and depend on this order.
    for (const char *lab : {"Fizik Lab.", "Kimya Lab.", "Biyoloji Lab.", "BT Sınıfı"})
        salonlar.push_back({{"id", "s" + std::to_string(salonlar.size() + 1)}, {"ad", lab}, {"sutun", 2}, {"sira", 5},
                            {"kisi", 1}, {"kapali", Json::array()}});
    k["salonlar"] = salonlar;
    Json ogretmenler = Json::array();
    for (size_t i = 0; i < hesap.size(); ++i) {
        if (hesap[i].aktif && hesap[i].rol != "dis_gorevli")
            ogretmenler.push_back({{"id", hesap[i].id}, {"ad_soyad", hesap[i].ad}, {"rol", hesap[i].rol},
                                   {"gorev_sayisi", int(i % 4)}});
    }
    k["ogretmenler"] = ogretmenler;
    k["nobetler"] = Json::array();
    k["ozel_durumlar"] = Json::array();
    Json ogrenciler = Json::array();
    // Here the school number is written as an integer, while the student list keeps it as text.
    // std::stoi throws if the text does not start with a number.
    for (const BuyukOgrenci &o : ogr)
        ogrenciler.push_back({{"id", o.id}, {"numara", std::stoi(o.numara)}, {"ad", o.ad}, {"soyad", o.soyad},
                              {"sinif", o.sinif}, {"birim", ""}, {"cinsiyet", o.cinsiyet}});
    k["ogrenciler"] = ogrenciler;
    // Builds a session for the ten sections of one grade: grade 10 covers indexes 10 to 19. The
    // date is a day offset kept as text, such as "+3", and one flag sets both the placed and the
    // published state.
    const auto sinav = [](const char *id, const char *ad, const char *tarih, int sinif, const char *ders, bool yerlesti,
                          const char *gozetmen) {
        Json subeler = Json::array(), salon = Json::array();
        for (int s = 0; s < 10; ++s) {
            subeler.push_back({{"birim", ""}, {"sinif", buyukSinifAdi((sinif - 9) * 10 + s)}, {"ders", ders}});
            salon.push_back({{"salon_id", "s" + std::to_string(s + 1)}, {"gozetmen_sayisi", 1}, {"gozetmenler", Json::array()}});
        }
        // A lab beside the ten halls, so the 300 do not fill every seat.
        salon.push_back({{"salon_id", "s21"}, {"gozetmen_sayisi", 1}, {"gozetmenler", Json::array()}});
        return Json{{"id", id}, {"ad", ad}, {"tarih", tarih}, {"ders_saati", 3}, {"baslangic", "10:10"},
                    {"bitis", "10:50"}, {"gozetmen_atama", gozetmen}, {"yerlesti", yerlesti}, {"yayinda", yerlesti},
                    {"yayin_nedenleri", Json::array()}, {"subeler", subeler}, {"haric", Json::array()},
                    {"salonlar", salon}};
    };
    k["oturumlar"] = Json::array({sinav("o1", "1. Dönem 2. Ortak Sınav / Matematik", "+3", 9, "Matematik", false, "otomatik"),
                                  sinav("o2", "Fizik Ortak Sınavı", "+5", 10, "Fizik", true, "otomatik"),
                                  sinav("o3", "Kimya Ortak Sınavı", "-12", 11, "Kimya", true, "yok")});
    return k;
}

// Today's and yesterday's roll calls and the leaves of the boarding house,
// the bus and the dining hall, in the relative days the handlers turn into
// dates.
void buyukYoklamalar(Json &veri, const std::vector<BuyukOgrenci> &ogr, int &sabahVar, int &sabahYok, int &sabahIzinli)
{
    Json pansiyon = Json::array(), izinler = Json::array(), servis = Json::array(), yemek = Json::array();
    // Running counts of leaves, boarders, bus students and lunch eaters. The exceptions below are
    // chosen by these counts and not by student number, so their totals follow from the group
    // sizes.
    int izin = 0, b = 0, t = 0, y = 0;
    for (const BuyukOgrenci &o : ogr) {
        if (o.pansiyon) {
            ++b;
            // Of 250 boarders 19 are on leave and 8 absent, which leaves 223 present. The two
            // multiples cannot meet, since 13 * 29 = 377 is more than 250.
            const bool izinde = b % 13 == 0;
            if (izinde) {
                // Leaves begin one to three days ago and end one or two days ahead, so each of
                // them covers today.
                izinler.push_back({{"id", "izin-" + std::to_string(++izin)}, {"ogrenci_id", o.id},
                                   {"izin_tur_id", izin % 3 ? "iz-2" : "iz-1"}, {"bas_gun", -1 - izin % 3},
                                   {"bas_tur", "Giriş"}, {"donus_gun", 1 + izin % 2}, {"donus_tur", "Etüt"},
                                   {"aciklama", izin % 3 ? "Velisi aldı" : "Hastane randevusu"},
                                   {"veren", izin % 2 ? "Kemal Aydın" : "Hasan Çelik"}});
            }
            const char *durum = izinde ? "izinli" : b % 29 == 0 ? "yok" : "var";
            (izinde ? sabahIzinli : b % 29 == 0 ? sabahYok : sabahVar) += 1;
            Json s{{"gun", 0}, {"ogrenci_id", o.id}, {"tur", "Sabah"}, {"durum", durum}};
            // izin has not moved since the leave was written above, so the roll call carries the
            // same leave type as the leave.
            if (izinde)
                s["izin_tur_id"] = izin % 3 ? "iz-2" : "iz-1";
            pansiyon.push_back(s);
            for (const char *tur : {"Sabah", "Giriş", "Etüt", "Yatış"})
                pansiyon.push_back({{"gun", -1}, {"ogrenci_id", o.id}, {"tur", tur}, {"durum", b % 31 == 0 ? "yok" : "var"}});
        }
        // The counter advances only for bus students, because && skips it for the rest. Every
        // twelfth has no record, so 60 - 5 = 55 rode this morning, the figure fixed in the home
        // page summary.
        if (o.tasimali && ++t % 12 != 0) {
            servis.push_back({{"gun", 0}, {"ogrenci_id", o.id}, {"sabah", true}});
            servis.push_back({{"gun", -1}, {"ogrenci_id", o.id}, {"sabah", true}, {"aksam", true}});
        }
        // Every fifth of the 640 has not eaten, which leaves 640 - 128 = 512, again the figure in
        // the summary. The times fall between 12:30 and 12:59.
        if (o.yemekhane && ++y % 5 != 0) {
            char saat[8];
            std::snprintf(saat, sizeof saat, "12:%02d", 30 + y % 30);
            yemek.push_back({{"gun", 0}, {"ogrenci_id", o.id}, {"saat", saat}});
        }
    }
    // The three sections are replaced whole, so nothing of the small school's roll calls or leaves
    // remains in them.
    veri["pansiyon"] = Json{{"yoklamalar", pansiyon}, {"izinler", izinler}};
    veri["servis"] = Json{{"yoklamalar", servis}};
    veri["yemek"] = Json{{"yoklamalar", yemek}};
}

void buyukOkulVerisiUygula(SahteSunucu::Json &veri)
{
    // The newest entry is yesterday afternoon's, so no time lies ahead of
    // the clock whenever today the school is made.
    const QDateTime simdi(QDate::currentDate().addDays(-1), QTime(14, 40), Qt::UTC);
    // Must stay alive and unchanged to the end of the function, since dersVerenler points into it.
    const std::vector<BuyukHesap> hesap = buyukHesaplar();
    const std::vector<const BuyukHesap *> dersVerenler = buyukProgramOgretmenleri(hesap);
    const std::vector<BuyukOgrenci> ogr = buyukOgrenciler();

    veri["kullanicilar"] = buyukKullanicilar(hesap, simdi);
    Json liste = Json::array();
    for (const BuyukOgrenci &o : ogr)
        liste.push_back(buyukOgrenciJson(o));
    veri["ogrenciler"] = Json{{"ogrenciler", liste}, {"fotolar", Json::object()}};
    // The old section is read while the new one is built, and the assignment comes only once the
    // result is complete. The same holds for the sections that follow.
    veri["ders_programlari"] = buyukDersProgramlari(veri["ders_programlari"], dersVerenler, simdi);
    veri["nobet"] = buyukNobet(veri["nobet"], hesap);
    veri["yonetim"] = buyukYonetim(veri["yonetim"], hesap, ogr, simdi);
    veri["tahta"] = buyukTahta(veri["tahta"]);
    veri["mesem"] = buyukMesem(veri["mesem"], dersVerenler);
    veri["kelebek"] = buyukKelebek(veri["kelebek"], hesap, ogr);

    int var = 0, yok = 0, izinli = 0;
    buyukYoklamalar(veri, ogr, var, yok, izinli);
    // Has to equal the number of accounts with the role "yonetici" in buyukHesaplar.
    veri["okul"]["yonetici_sayisi"] = 4;
    Json &ozet = veri["ana_sayfa"]["ozet"];
    ozet["kiyafet"] = {{"ihlal", 14}};
    // The bus and lunch figures are written by hand and must be worked out again if the group
    // sizes or the skipping in buyukYoklamalar change. Only the boarding line below takes its
    // numbers from the counters.
    ozet["servis"] = {{"sabah", 55}, {"aksam", 0}, {"liste", 60}};
    ozet["yemek"] = {{"yiyen", 512}, {"liste", 640}};
    ozet["pansiyon"]["turler"][0] = {{"ad", "Sabah"}, {"var", var}, {"yok", yok}, {"izinli", izinli}};

    // Dress-code violations of the last weeks, one school day apart.
    Json &ihlaller = veri["kiyafet"]["ihlaller"];
    ihlaller = Json::array();
    const char *const kriterler[] = {"Saç", "Ayakkabı", "Sakal tıraşı", "Makyaj"};
    for (int i = 0; i < 40; ++i) {
        // Steps of 29 reach index 1,131 at the last entry without wrapping, so the 40 violations
        // belong to 40 different students, spread over nearly all sections.
        const BuyukOgrenci &o = ogr[size_t(i * 29 % int(ogr.size()))];
        // Girls alternate between the second and the last criterion, and the others go through the
        // first three, so shaving is never noted for a girl nor make-up for a boy.
        const char *kriter = kriterler[o.cinsiyet == "K" ? (i % 2 ? 3 : 1) : i % 3];
        // Three entries a day, ten minutes apart: i = 0 is 14:00 and i = 4 is 13:50 of the day
        // before. The list runs from newest to oldest over 14 days.
        const QDateTime z = simdi.addDays(-(i / 3)).addSecs(-(i % 3) * 600 - 2400);
        ihlaller.push_back({{"id", "ih-" + std::to_string(i + 1)}, {"ogrenci_id", o.id},
                            {"tarih", z.date().toString(Qt::ISODate).toStdString()}, {"zaman", buyukZaman(z)},
                            {"kriterler", Json::array({kriter})}, {"aciklama", ""},
                            {"kaydeden", dersVerenler[size_t(i % 10)]->ad}, {"duzeltildi", i % 4 == 3}});
    }
}

} // namespace

void SahteSunucu::buyukOkulYukle()
{
    // Has to come first, because the builders start from the small school's sections and keep the
    // parts they do not replace.
    veriYukle();
    buyukOkulVerisiUygula(veri_);
    // A state file written from the small school (or from the large one on
    // another day) starts afresh.
    veriIzi_ = QCryptographicHash::hash(QByteArray(veriIzi_ + QByteArray::fromStdString(veri_.dump())), QCryptographicHash::Sha256)
                   .toHex();
}
