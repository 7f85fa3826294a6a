/*
 * Turns the server's answer for one bus day into students and a table of marks keyed by student
 * id, then derives what the screen shows from them. Village groups come from the whole list; the
 * filter and the search narrow it to positions, and the counts cover just the students passed in.
 */
#include "cekirdek/pansiyon/servis_yoklamasi.h"

#include "cekirdek/tablolar/excel_okuma.h"
#include "cekirdek/ortak/json_okuma.h"

#include <algorithm>

using namespace json_okuma;

namespace {

bool dogru(const Json &nesne, const char *anahtar)
{
    const Json *d = alan(nesne, anahtar);
    // A number such as 1 or the text "true" counts as false, without an error.
    return d && d->is_boolean() && d->get<bool>();
}

} // namespace

ServisGunu ServisGunu::json(const Json &cevap)
{
    nesne(cevap, "servis günü");
    ServisGunu g;
    g.bugun = metin(cevap, "bugun");
    g.tarih = metin(cevap, "tarih");
    g.duzenlenebilir = dogru(cevap, "duzenlenebilir");
    const Json *ogrenciler = liste(cevap, "ogrenciler");
    if (!ogrenciler)
        throw TurHatasi("liste bekleniyordu: ogrenciler");
    for (const Json &oge : *ogrenciler) {
        Ogrenci o = Ogrenci::json(oge);
        // The id is read here, before the next line moves the student away.
        g.isaretler.insert(o.id, isaret(oge));
        g.ogrenciler.append(std::move(o));
    }
    return g;
}

ServisIsareti ServisGunu::isaret(const Json &nesne)
{
    if (!nesne.is_object())
        return {};
    // The order follows the struct's fields, evening first; swapping them would compile and
    // exchange the two roll calls.
    return {dogru(nesne, "aksam"), dogru(nesne, "sabah")};
}

namespace servis_yoklamasi {

QList<KoyGrubu> koyGruplari(const QList<Ogrenci> &ogrenciler)
{
    QHash<QString, int> sayilar;
    for (const Ogrenci &o : ogrenciler)
        ++sayilar[o.koy];
    QList<std::pair<QString, KoyGrubu>> adli;
    for (auto it = sayilar.cbegin(); it != sayilar.cend(); ++it) {
        if (!it.key().isEmpty())
            adli.append({excel_okuma::aramaAnahtari(it.key()), {it.key(), it.value()}});
    }
    // QHash has no fixed order, so the sort makes the list stable; villages with equal search keys
    // are ordered by their own text.
    std::sort(adli.begin(), adli.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first < b.first : a.second.koy < b.second.koy;
    });
    QList<KoyGrubu> sonuc;
    for (const auto &g : adli)
        sonuc.append(g.second);
    // A null and an empty QString are equal as keys, so this one lookup finds all students without
    // a village.
    if (const auto bos = sayilar.constFind(QString()); bos != sayilar.cend())
        sonuc.append({QString(), *bos});
    return sonuc;
}

bool koySecimiGorunur(const QList<KoyGrubu> &gruplar)
{
    // One named village alone offers no choice, but a single group without a village still shows
    // the pills.
    return gruplar.size() >= 2 || std::any_of(gruplar.begin(), gruplar.end(), [](const KoyGrubu &g) {
               return g.koy.isEmpty();
           });
}

QString suzgecEtiketi(const KoySuzgeci &suzgec)
{
    if (!suzgec)
        return QStringLiteral("Tüm köyler");
    return suzgec->isEmpty() ? QStringLiteral("Köyü girilmemiş") : *suzgec;
}

// The positions index the list inside `arama` and hold for that list only. An unset village filter
// skips the village test, while a set but empty one keeps students whose village is empty.
QList<qsizetype> suzulmus(const OgrenciAramasi &arama, const KoySuzgeci &koy, const QString &aramaMetni)
{
    const QString anahtar = excel_okuma::aramaAnahtari(aramaMetni);
    QList<qsizetype> sonuc;
    for (qsizetype i = 0; i < arama.size(); ++i) {
        if (koy && arama.ogrenciler()[i].koy != *koy)
            continue;
        if (arama.uyar(i, anahtar))
            sonuc.append(i);
    }
    return sonuc;
}

Sayilar say(const QList<Ogrenci> &gosterilen, const QHash<QString, ServisIsareti> &isaretler)
{
    Sayilar s;
    s.gosterilen = int(gosterilen.size());
    for (const Ogrenci &o : gosterilen) {
        // A student without an entry gets the default marks, which add 0 to both sums.
        const ServisIsareti i = isaretler.value(o.id);
        s.sabah += i.sabah;
        s.aksam += i.aksam;
    }
    return s;
}

} // namespace servis_yoklamasi
