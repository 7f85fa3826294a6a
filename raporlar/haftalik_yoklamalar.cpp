/*
 * Turns the server's JSON for the two weekly reports into sorted students and marks that can be
 * looked up. Both json functions work in the same order: check the object, read the days and
 * students through the shared helpers, file the marks by student id, then sort the students.
 * Because marks hang on the id and not on a position, sorting does not disturb them. The queries
 * afterwards only read this state, and the totals are counted afresh on each call.
 */
#include "raporlar/haftalik_yoklamalar.h"

#include "cekirdek/ortak/json_okuma.h"
#include "raporlar/pdf_raporlari.h"
#include "raporlar/rapor_verileri.h"

#include <algorithm>

namespace rapor_verileri {

// The text is a single NUL character, so it has length 1 and differs from the empty text, which is
// a valid choice of its own. The comparison goes by content, so a copy of it is recognised too.
const QString &hepsi()
{
    static const QString h(QChar(u'\0'));
    return h;
}

bool hepsiMi(const QString &secim)
{
    return secim == hepsi();
}

} // namespace rapor_verileri

namespace {

using namespace json_okuma;

// A missing list and a value of another type end in the same error. The result is a reference, not
// a copy, and the callers use it only while cevap is alive.
const Json &listeOku(const Json &cevap, const char *anahtar)
{
    const Json *l = liste(cevap, anahtar);
    if (!l || !l->is_array())
        throw TurHatasi(std::string("liste bekleniyordu: ") + anahtar);
    return *l;
}

QStringList gunlerOku(const Json &cevap)
{
    QStringList gunler;
    for (const Json &g : listeOku(cevap, "gunler")) {
        if (!g.is_string())
            throw TurHatasi("metin bekleniyordu: gunler");
        const QString gun = QString::fromStdString(g.get<std::string>());
        try {
            // Called only to see whether the text can be read as a date; the result is dropped.
            // The day is kept as the text that was sent, because the marks are looked up by that
            // same text.
            pdf_raporlari::gun(gun);
        } catch (const std::runtime_error &) {
            throw DegerBicimiHatasi("tarih okunamadı: gunler");
        }
        gunler.append(gun);
    }
    return gunler;
}

QList<Ogrenci> ogrencilerOku(const Json &cevap)
{
    const Json &l = listeOku(cevap, "ogrenciler");
    QList<Ogrenci> sonuc;
    sonuc.reserve(qsizetype(l.size()));
    for (const Json &o : l)
        sonuc.append(Ogrenci::json(o));
    return sonuc;
}

// Sorting compares class labels and Turkish keys many times over: each
// student's keys are worked out once.
struct SiraAnahtari
{
    QString koy;
    QString birim;
    int kademe;
    QString gosterim;
};

SiraAnahtari siraAnahtari(const Ogrenci &o)
{
    // A class without a level gets 99 and so comes after every lower level of its unit.
    return {rapor_verileri::trSiraAnahtari(o.koy), rapor_verileri::trSiraAnahtari(o.birim),
            rapor_verileri::sinifKademesi(o.sinif).value_or(99), rapor_verileri::trSiraAnahtari(o.sinifGosterim())};
}

// Unit first, then level, label and student number. The level is compared as a number, so level 9
// comes before level 10, which text order would turn round.
int sinifKarsilastir(const SiraAnahtari &a, const Ogrenci &oa, const SiraAnahtari &b, const Ogrenci &ob)
{
    if (const int k = a.birim.compare(b.birim); k != 0)
        return k;
    if (a.kademe != b.kademe)
        return a.kademe < b.kademe ? -1 : 1;
    if (const int k = a.gosterim.compare(b.gosterim); k != 0)
        return k;
    return rapor_verileri::numaraKarsilastir(oa.numara, ob.numara);
}

// Sorts by a comparison of the students and their keys.
template <typename Karsilastir>
void sirala(QList<Ogrenci> &ogrenciler, Karsilastir karsilastir)
{
    std::vector<std::pair<SiraAnahtari, qsizetype>> sira;
    sira.reserve(size_t(ogrenciler.size()));
    for (qsizetype i = 0; i < ogrenciler.size(); ++i)
        sira.emplace_back(siraAnahtari(ogrenciler[i]), i);
    // The sort moves only keys and indexes, while the comparison still reads the students through
    // those indexes. The list must stay untouched until the sort is done; students that compare
    // equal keep the order in which they were sent.
    std::stable_sort(sira.begin(), sira.end(), [&](const auto &a, const auto &b) {
        return karsilastir(a.first, ogrenciler[a.second], b.first, ogrenciler[b.second]) < 0;
    });
    QList<Ogrenci> sonuc;
    sonuc.reserve(ogrenciler.size());
    for (const auto &s : sira)
        sonuc.append(std::move(ogrenciler[s.second]));
    ogrenciler = std::move(sonuc);
}

} // namespace

ServisRaporu ServisRaporu::json(const Json &cevap)
{
    nesne(cevap, "servis raporu");
    ServisRaporu r;
    r.gunler = gunlerOku(cevap);
    r.ogrenciler = ogrencilerOku(cevap);
    for (const Json &y : listeOku(cevap, "yoklamalar")) {
        nesne(y, "yoklamalar");
        const QString ogrenciId = metin(y, "ogrenci_id");
        const QString gun = metin(y, "tarih");
        // A flag that is missing or not a boolean counts as false and raises nothing, unlike a
        // missing student or day.
        const auto bayrak = [&y](const char *anahtar) {
            const auto it = y.find(anahtar);
            return it != y.end() && it->is_boolean() && it->get<bool>();
        };
        // A later mark of the same student and day replaces the earlier.
        r.isaretler_[ogrenciId][gun] = {bayrak("sabah"), bayrak("aksam")};
    }
    sirala(r.ogrenciler, [](const SiraAnahtari &a, const Ogrenci &oa, const SiraAnahtari &b, const Ogrenci &ob) {
        // An empty key would sort first, so students without a village are sent to the end before
        // the keys are compared.
        if (oa.koy.isEmpty() != ob.koy.isEmpty())
            return oa.koy.isEmpty() ? 1 : -1;
        if (const int k = a.koy.compare(b.koy); k != 0)
            return k;
        return sinifKarsilastir(a, oa, b, ob);
    });
    // Runs after the sort, since koyler takes its order from the students. The set is needed
    // because names with equal sort keys may alternate, so a look at the previous student would
    // not be enough.
    QSet<QString> gorulen;
    for (const Ogrenci &o : r.ogrenciler) {
        if (!gorulen.contains(o.koy)) {
            gorulen.insert(o.koy);
            r.koyler.append(o.koy);
        }
    }
    return r;
}

bool ServisRaporu::sabah(const QString &ogrenciId, const QString &gun) const
{
    // An unknown student or day yields a default Isaret, hence false.
    return isaretler_.value(ogrenciId).value(gun).sabah;
}

bool ServisRaporu::aksam(const QString &ogrenciId, const QString &gun) const
{
    return isaretler_.value(ogrenciId).value(gun).aksam;
}

QList<Ogrenci> ServisRaporu::listelenen(const QString &koy) const
{
    if (rapor_verileri::hepsiMi(koy))
        return ogrenciler;
    QList<Ogrenci> sonuc;
    for (const Ogrenci &o : ogrenciler) {
        if (o.koy == koy)
            sonuc.append(o);
    }
    return sonuc;
}

YemekRaporu YemekRaporu::json(const Json &cevap)
{
    nesne(cevap, "yemek raporu");
    YemekRaporu r;
    r.gunler = gunlerOku(cevap);
    r.ogrenciler = ogrencilerOku(cevap);
    for (const Json &y : listeOku(cevap, "yiyenler")) {
        nesne(y, "yiyenler");
        const QString ogrenciId = metin(y, "ogrenci_id");
        // A set, so a day sent twice for one student counts once.
        r.yiyenler_[ogrenciId].insert(metin(y, "tarih"));
    }
    sirala(r.ogrenciler, sinifKarsilastir);
    return r;
}

bool YemekRaporu::yedi(const QString &ogrenciId, const QString &gun) const
{
    const auto it = yiyenler_.constFind(ogrenciId);
    return it != yiyenler_.cend() && it->contains(gun);
}

// Walks the students of the list and not the stored marks, so a mark for an id outside the list
// does not enter the total.
int YemekRaporu::gunToplami(const QString &gun) const
{
    int n = 0;
    for (const Ogrenci &o : ogrenciler)
        n += yedi(o.id, gun) ? 1 : 0;
    return n;
}

// Counts meals, not people: a student who ate on three days of the report adds 3.
int YemekRaporu::haftaToplami() const
{
    int n = 0;
    for (const QString &g : gunler)
        n += gunToplami(g);
    return n;
}

int YemekRaporu::yedigiGunler(const QString &ogrenciId) const
{
    int n = 0;
    for (const QString &g : gunler)
        n += yedi(ogrenciId, g) ? 1 : 0;
    return n;
}
