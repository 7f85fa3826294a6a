/*
 * Answers where a card may be placed and edits a timetable document so that its records keep
 * agreeing with each other. The cell queries build a Doluluk limited to one assignment, then test
 * cells against bell rows, closed hours and clock-time overlaps. The edits rely on one link: a
 * placement stands for one entry of the same length in its assignment's kartlar. Splitting and
 * merging change both sides, and deletions also clean up what refers to the deleted record. Bad
 * arguments raise ArgumanHatasi before the document is touched.
 */
#include "ders_motoru/src/duzenleme.h"

#include "ders_motoru/src/doluluk.h"
#include "ders_motoru/src/hatalar.h"

#include <QSet>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>

const YerDurumu YerDurumu::izinli{true, QString()};
const YerDurumu YerDurumu::gunBitiyor{false, QStringLiteral("Gün bu saatten önce bitiyor.")};

namespace duzenleme {

namespace {

YerDurumu red(const QString &neden)
{
    return YerDurumu{false, neden};
}

// The first room option with nothing placed in it on the day during [bas, bit).
std::optional<QString> ilkBosDerslik(const Doluluk &doluluk, const Atama &atama, qint64 gun, qint64 bas, qint64 bit)
{
    // A room missing from the index counts as free. That holds only if the index was built with
    // these rooms in its scope, as both callers make sure.
    for (const QString &r : atama.derslikler) {
        const auto it = doluluk.derslikAraliklari.constFind(r);
        if (it == doluluk.derslikAraliklari.cend())
            return r;
        const bool dolu = std::any_of(it->cbegin(), it->cend(),
                                      [&](const Aralik &a) { return a.ortusur(gun, bas, bit); });
        if (!dolu)
            return r;
    }
    return std::nullopt;
}

// The state of one cell for a card of the assignment.
YerDurumu durum(const Okul &okul, const Doluluk &doluluk, const Atama &atama, const ZilTakimi &zil,
                const QList<const Sube *> &subeler, const QList<const Grup *> &gruplar, qint64 gun, qint64 ilk,
                qint64 uzunluk)
{
    // Rows have distinct numbers: a card longer than the set cannot fit.
    if (uzunluk < 1 || uzunluk > zil.saatler.size() || ilk > std::numeric_limits<qint64>::max() - uzunluk)
        return YerDurumu::gunBitiyor;
    // The guard above rules out overflow here. A card of 2 starting at period 3 ends at period 4.
    const qint64 son = ilk + uzunluk - 1;
    // Period numbers may have gaps: with rows 1 to 4 and 6, a card of 2 cannot start at 4. This
    // check also lets the first and last rows be dereferenced further down.
    for (qint64 q = ilk; q <= son; ++q)
        if (!zil.saatler.contains(q))
            return YerDurumu::gunBitiyor;
    // Rows that share clock time (two bell schedules in one set) cannot
    // both be a period of one card: it would teach two hours in the time
    // of one, so the solver never starts a card there either.
    if (const auto ustUste = zil.ustUsteSaatler(ilk, uzunluk))
        return red(QString::number(ustUste->first) + QStringLiteral(". ve ") + QString::number(ustUste->second)
                   + QStringLiteral(". saat aynı zamana düşüyor."));

    // Closed hours are stored by day and period number, so each period is looked up by itself,
    // whereas bookings are compared by clock time below. The first rule that fails supplies the
    // reason shown, so the order of the checks decides the message.
    for (qint64 q = ilk; q <= son; ++q) {
        const Hucre h{gun, q};
        for (const Sube *s : subeler)
            if (s->kapali.contains(h))
                return red(s->ad + QLatin1Char(' ') + QString::number(q) + QStringLiteral(". saatte okulda değil."));
        for (const QString &t : atama.ogretmenler) {
            const Ogretmen *o = okul.ogretmenler.bul(t);
            // A teacher without a record has no closed hours to test, but their bookings are still
            // compared below.
            if (!o)
                continue;
            if (o->kapali.contains(h))
                return red(o->ad + QLatin1Char(' ') + QString::number(q) + QStringLiteral(". saatte uygun değil."));
            // These hours shut out lessons only; an assignment for which gorev() holds may still
            // use them.
            if (!atama.gorev() && o->yalnizGorev.contains(h))
                return red(o->ad + QLatin1Char(' ') + QString::number(q)
                           + QStringLiteral(". saatte derse kapalı (görev günü)."));
        }
    }

    // Breaks between the card's periods belong to the card.
    const qint64 bas = zil.saatler.bul(ilk)->baslangic;
    const qint64 bit = zil.saatler.bul(son)->bitis;

    // Comparing clock times makes cards from different bell sets comparable. A card from 500 to
    // 580 clashes with a row from 570 to 610 whatever their period numbers, but not with one that
    // starts at 580.
    for (const QString &t : atama.ogretmenler) {
        const auto it = doluluk.ogretmenAraliklari.constFind(t);
        if (it == doluluk.ogretmenAraliklari.cend())
            continue;
        for (const Aralik &a : *it) {
            if (!a.ortusur(gun, bas, bit))
                continue;
            const Ogretmen *o = okul.ogretmenler.bul(t);
            const QString subeAdlari = doluluk.subeler(a.yerlesim);
            return red((o ? o->ad : t) + QStringLiteral(" o saatte ")
                       + (subeAdlari.isEmpty() ? QString() : subeAdlari + QLatin1Char(' '))
                       + doluluk.dersAdi(a.yerlesim) + QStringLiteral(" dersinde."));
        }
    }

    for (const Sube *s : subeler) {
        const auto it = doluluk.subeAraliklari.constFind(s->id);
        if (it == doluluk.subeAraliklari.cend())
            continue;
        // A busy section is not a refusal in itself: the cell is refused only when a group of this
        // assignment shares pupils with the group already placed.
        for (const auto &[a, g] : *it) {
            if (!a.ortusur(gun, bas, bit))
                continue;
            // The section must be compared first, because gruplarCakisir looks only at id and
            // bolum: whole-class groups of two different sections would count as clashing.
            const bool ortak = std::any_of(gruplar.cbegin(), gruplar.cend(), [&](const Grup *h) {
                return h->sube == s->id && gruplarCakisir(*h, *g);
            });
            if (ortak)
                return red(s->ad + QStringLiteral(" o saatte ") + doluluk.dersAdi(a.yerlesim) + QStringLiteral(" dersinde."));
        }
    }

    // ilkBosDerslik also returns nothing for an empty option list, so without the first test an
    // assignment that needs no room would be refused everywhere.
    if (!atama.derslikler.isEmpty() && !ilkBosDerslik(doluluk, atama, gun, bas, bit)) {
        QStringList adlar;
        // Three names at most: with five options the message lists the first three and an
        // ellipsis.
        for (qsizetype k = 0; k < std::min<qsizetype>(3, atama.derslikler.size()); ++k) {
            const Derslik *d = okul.derslikler.bul(atama.derslikler[k]);
            adlar.append(d ? d->ad : atama.derslikler[k]);
        }
        return red(QStringLiteral("Boş derslik yok (") + adlar.join(QStringLiteral(", "))
                   + (atama.derslikler.size() > 3 ? QStringLiteral("…") : QString()) + QStringLiteral(" dolu)."));
    }
    return YerDurumu::izinli;
}

// A copy of the assignment with some lists replaced.
struct Degisiklik
{
    // An unset field keeps the original list, while a set but empty one replaces it. That is how
    // an assignment can lose its last teacher.
    std::optional<QStringList> ogretmenler{};
    std::optional<QStringList> gruplar{};
    std::optional<QList<qint64>> kartlar{};
    std::optional<QStringList> derslikler{};
};

Atama kopya(const Atama &a, const Degisiklik &d)
{
    // The id is carried over, so callers can store the copy under the same key.
    Atama k = a;
    if (d.ogretmenler)
        k.ogretmenler = *d.ogretmenler;
    if (d.gruplar)
        k.gruplar = *d.gruplar;
    if (d.kartlar)
        k.kartlar = *d.kartlar;
    if (d.derslikler)
        k.derslikler = *d.derslikler;
    return k;
}

QStringList disinda(QStringList liste, const QString &id)
{
    liste.removeAll(id);
    return liste;
}

// The first placement ends right where the second starts.
bool bitisik(const Yerlesim &once, const Yerlesim &sonra)
{
    // Start 2 with length 2 ends at 4 and touches a card that starts at 4. An end that overflows
    // touches nothing.
    qint64 bitis = 0;
    return !__builtin_add_overflow(once.saat, once.uzunluk, &bitis) && bitis == sonra.saat;
}

Grup yeniButunSinif(const QString &subeId)
{
    // The final 0 is the bolum that gruplarCakisir and butunSinif treat as the whole class.
    return Grup{yeniKimlik(QStringLiteral("g")), subeId, QStringLiteral("Bütün Sınıf"), 0};
}

void parcalariDenetle(qint64 uzunluk, const QList<qint64> &parcalar)
{
    qint64 toplam = 0;
    // For a card of 4, parts 2 and 2 pass; a single 4 fails for being one part, and 3 and 2 fail
    // because they add up to 5.
    bool gecerli = parcalar.size() >= 2;
    for (qint64 p : parcalar) {
        // Parts are at most a card's length, so the sum cannot overflow.
        if (p < 1 || p > uzunluk) {
            // Leaving the loop early makes the sum incomplete, which is why the flag is tested
            // along with it.
            gecerli = false;
            break;
        }
        toplam += p;
    }
    if (!gecerli || toplam != uzunluk)
        throw ArgumanHatasi(QStringLiteral("Parçaların toplamı ") + QString::number(uzunluk)
                            + QStringLiteral(" olmalı ve en az iki parça olmalı."));
}

// The first card of that length; raises ArgumanHatasi when there is none.
qsizetype kartSirasi(const QList<qint64> &kartlar, qint64 uzunluk)
{
    // Cards of equal length are interchangeable, so the first match will do.
    const qsizetype k = kartlar.indexOf(uzunluk);
    if (k < 0)
        throw ArgumanHatasi(QStringLiteral("Atamada ") + QString::number(uzunluk) + QStringLiteral(" saatlik kart yok."));
    return k;
}

QList<qint64> kartlariDegistir(const QList<qint64> &kartlar, qint64 uzunluk, const QList<qint64> &parcalar)
{
    const qsizetype k = kartSirasi(kartlar, uzunluk);
    // The parts take the old card's position and the rest keep their order: replacing 3 by 2 and 1
    // in 2, 3, 1 gives 2, 2, 1, 1.
    QList<qint64> sonuc = kartlar.mid(0, k);
    sonuc.append(parcalar);
    sonuc.append(kartlar.mid(k + 1));
    return sonuc;
}

} // namespace

bool gruplarCakisir(const Grup &a, const Grup &b)
{
    // Meant for two groups of the same section, which the caller must ensure. Different groups
    // with the same non-zero bolum are taken as disjoint, while groups from different divisions
    // may share pupils and so clash.
    return a.id == b.id || a.bolum == 0 || b.bolum == 0 || a.bolum != b.bolum;
}

QHash<Hucre, YerDurumu> kartYerleri(const Okul &okul, const QList<Yerlesim> &yerlesimler, const QString &atamaId,
                                    qint64 uzunluk, std::optional<qsizetype> disarida)
{
    // Stays empty for an unknown assignment. Otherwise there is an entry for each day and bell
    // row, refused cells included: 5 days with 8 rows give 40.
    QHash<Hucre, YerDurumu> sonuc;
    const Atama *atama = okul.atamalar.bul(atamaId);
    if (!atama)
        return sonuc;
    const ZilTakimi &zil = okul.zilTakimi(*atama);
    // One index serves all the cells. Its scope has to name every teacher, section and room that
    // durum looks up, since anything left out would seem free. Passing the moved card as disarida
    // keeps it from blocking its own cells.
    const Doluluk doluluk(okul, yerlesimler, disarida,
                          DolulukKapsami{atama->ogretmenler, okul.subeIdleri(*atama), atama->derslikler});
    // Ids without a record are dropped here, because durum dereferences these pointers unchecked.
    QList<const Sube *> subeler;
    for (const QString &id : okul.subeIdleri(*atama))
        if (const Sube *s = okul.subeler.bul(id))
            subeler.append(s);
    QList<const Grup *> gruplar;
    for (const QString &id : atama->gruplar)
        if (const Grup *g = okul.gruplar.bul(id))
            gruplar.append(g);
    sonuc.reserve(okul.gunler.size() * zil.saatler.size());
    for (qint64 gun = 0; gun < okul.gunler.size(); ++gun)
        for (const auto &[sira, satir] : zil.saatler)
            sonuc.insert(Hucre{gun, sira}, durum(okul, doluluk, *atama, zil, subeler, gruplar, gun, sira, uzunluk));
    return sonuc;
}

QStringList bosDerslik(const Okul &okul, const QList<Yerlesim> &yerlesimler, const QString &atamaId, qint64 gun,
                       qint64 ilkSaat, qint64 uzunluk, std::optional<qsizetype> disarida)
{
    const Atama *atama = okul.atamalar.bul(atamaId);
    if (!atama || atama->derslikler.isEmpty())
        return {};
    const ZilTakimi &zil = okul.zilTakimi(*atama);
    const DersSaati *ilk = zil.saatler.bul(ilkSaat);
    qint64 sonSaat = 0;
    // The last period must have a row too; an overflowing sum is treated like a missing row.
    const DersSaati *son = __builtin_add_overflow(ilkSaat, uzunluk - 1, &sonSaat) ? nullptr : zil.saatler.bul(sonSaat);
    if (!ilk || !son)
        return {atama->derslikler.first()};
    // Only rooms are looked up, so teachers and sections stay out of the scope. If all options are
    // taken, the first is returned anyway: a result does not prove that the room is free.
    const Doluluk doluluk(okul, yerlesimler, disarida, DolulukKapsami{{}, {}, atama->derslikler});
    return {ilkBosDerslik(doluluk, *atama, gun, ilk->baslangic, son->bitis).value_or(atama->derslikler.first())};
}

std::optional<qsizetype> birlesecekKart(const ProgramBelgesi &belge, qsizetype yerlesim)
{
    if (yerlesim < 0 || yerlesim >= belge.yerlesimler.size())
        return std::nullopt;
    const Yerlesim &y = belge.yerlesimler[yerlesim];
    const Atama *atama = belge.okul.atamalar.bul(y.atama);
    // Without the assignment there is no bell set, so the pointer stays null and the shared-time
    // test below is skipped.
    const ZilTakimi *zil = atama ? &belge.okul.zilTakimi(*atama) : nullptr;
    // The neighbour may lie on either side, and the first match in list order wins. For the middle
    // one of three singles in a row, that is whichever neighbour comes earlier in the list, not in
    // the day.
    for (qsizetype k = 0; k < belge.yerlesimler.size(); ++k) {
        const Yerlesim &d = belge.yerlesimler[k];
        if (k == yerlesim || d.atama != y.atama || d.gun != y.gun)
            continue;
        if (!bitisik(d, y) && !bitisik(y, d))
            continue;
        // Two singles in rows that share clock time would become a card
        // teaching two hours at once.
        if (atama && zil->ustUsteSaatler(std::min(d.saat, y.saat), d.uzunluk + y.uzunluk))
            continue;
        return k;
    }
    return std::nullopt;
}

ProgramBelgesi bosProgram(const QList<DersSaati> &satirlar)
{
    ProgramBelgesi belge;
    // A placement's gun counts from 0 along this list, so Pzt is day 0.
    belge.okul.gunler = {QStringLiteral("Pzt"), QStringLiteral("Sal"), QStringLiteral("Çar"), QStringLiteral("Per"),
                         QStringLiteral("Cum")};
    // As the only set, this is the one subeEkle gives to new sections.
    belge.okul.zil.koy(QStringLiteral("okul"), ZilTakimi(QStringLiteral("okul"), QStringLiteral("Okul"), satirlar));
    return belge;
}

QString yeniKimlik(const QString &onEk)
{
    using namespace std::chrono;
    return yeniKimlik(onEk, duration_cast<microseconds>(system_clock::now().time_since_epoch()).count());
}

QString yeniKimlik(const QString &onEk, qint64 mikrosaniye)
{
    // The counter tells apart ids made in the same microsecond, and being atomic it gives each
    // thread its own value. Prefix "g", 36 microseconds and counter 0 give "g100", as 36 is "10"
    // in base 36.
    static std::atomic<quint64> sayac{0};
    return onEk + QString::number(mikrosaniye, 36) + QString::number(sayac.fetch_add(1), 36);
}

Sube subeEkle(ProgramBelgesi &belge, const QString &ad, const std::optional<QString> &sinifAdi)
{
    // Without any bell set the new section's zil is left as an empty string.
    const ZilTakimi *zil = belge.okul.zil.ilk();
    Sube sube{.id = yeniKimlik(QStringLiteral("s")), .ad = ad, .zil = zil ? zil->id : QString(), .sinifAdi = sinifAdi};
    belge.okul.subeler.koy(sube.id, sube);
    // The section gets its whole-class group at once, so an assignment can refer to it straight
    // away.
    const Grup grup = yeniButunSinif(sube.id);
    belge.okul.gruplar.koy(grup.id, grup);
    return sube;
}

Grup butunSinif(ProgramBelgesi &belge, const QString &subeId)
{
    // Not a pure lookup: if the section has no group with bolum 0, one is created and stored in
    // the document.
    for (const auto &[id, g] : belge.okul.gruplar)
        if (g.sube == subeId && g.bolum == 0)
            return g;
    const Grup grup = yeniButunSinif(subeId);
    belge.okul.gruplar.koy(grup.id, grup);
    return grup;
}

void atamaGuncelle(ProgramBelgesi &belge, const Atama &atama)
{
    belge.okul.atamalar.koy(atama.id, atama);
    // Each placement that stays uses up one card of its length, and those left without a card are
    // removed. If the new cards are 2 and 1 and the placed lengths are 2, 2, 1, the second 2 goes.
    QList<qint64> kalan = atama.kartlar;
    belge.yerlesimler.removeIf([&](const Yerlesim &y) {
        if (y.atama != atama.id)
            return false;
        const qsizetype k = kalan.indexOf(y.uzunluk);
        if (k < 0)
            return true;
        kalan.removeAt(k);
        return false;
    });
}

void atamaSil(ProgramBelgesi &belge, const QString &atamaId)
{
    belge.okul.atamalar.sil(atamaId);
    // Placements refer to the assignment by id and would otherwise point at nothing.
    belge.yerlesimler.removeIf([&](const Yerlesim &y) { return y.atama == atamaId; });
}

void dersSil(ProgramBelgesi &belge, const QString &dersId)
{
    // The ids are collected first, so the table is not changed while it is being walked. The
    // placements then go in a single pass.
    QSet<QString> silinen;
    for (const auto &[id, a] : belge.okul.atamalar)
        if (a.ders == dersId)
            silinen.insert(id);
    for (const QString &id : std::as_const(silinen))
        belge.okul.atamalar.sil(id);
    belge.yerlesimler.removeIf([&](const Yerlesim &y) { return silinen.contains(y.atama); });
    belge.okul.dersler.sil(dersId);
}

void ogretmenSil(ProgramBelgesi &belge, const QString &ogretmenId)
{
    // Assignments and their placements survive the teacher, even if nobody is left to teach them.
    // The changed copies are stored after the loop, so the table is not altered during the walk.
    QList<Atama> degisen;
    for (const auto &[id, a] : belge.okul.atamalar)
        if (a.ogretmenler.contains(ogretmenId))
            degisen.append(kopya(a, {.ogretmenler = disinda(a.ogretmenler, ogretmenId)}));
    for (const Atama &a : std::as_const(degisen))
        belge.okul.atamalar.koy(a.id, a);
    belge.okul.ogretmenler.sil(ogretmenId);
}

void derslikSil(ProgramBelgesi &belge, const QString &derslikId)
{
    Okul &okul = belge.okul;
    // Three kinds of record can name a room: assignments as an option, placements as the room in
    // use, and sections as a home room. All three are cleared before the room itself is deleted.
    QList<Atama> atamalar;
    for (const auto &[id, a] : okul.atamalar)
        if (a.derslikler.contains(derslikId))
            atamalar.append(kopya(a, {.derslikler = disinda(a.derslikler, derslikId)}));
    for (const Atama &a : std::as_const(atamalar))
        okul.atamalar.koy(a.id, a);

    // The card keeps its day, period and lock, even when it is left without a room.
    for (Yerlesim &y : belge.yerlesimler)
        if (y.derslikler.contains(derslikId))
            y = Yerlesim{y.atama, y.gun, y.saat, y.uzunluk, disinda(y.derslikler, derslikId), y.kilitli};

    QList<Sube> subeler;
    for (const auto &[id, s] : okul.subeler)
        if (s.anaDerslikler.contains(derslikId)) {
            Sube yeni = s;
            yeni.anaDerslikler = disinda(s.anaDerslikler, derslikId);
            subeler.append(yeni);
        }
    for (const Sube &s : std::as_const(subeler))
        okul.subeler.koy(s.id, s);

    okul.derslikler.sil(derslikId);
}

void binaSil(ProgramBelgesi &belge, const QString &binaId)
{
    QList<Derslik> derslikler;
    // The rooms outlive their building: each is rebuilt with the same id and name and no building.
    for (const auto &[id, d] : belge.okul.derslikler)
        if (d.bina == binaId)
            derslikler.append(Derslik{d.id, d.ad, std::nullopt});
    for (const Derslik &d : std::as_const(derslikler))
        belge.okul.derslikler.koy(d.id, d);
    belge.okul.binalar.sil(binaId);
}

void grupSil(ProgramBelgesi &belge, const QString &grupId)
{
    // An assignment with groups g1 and g2 keeps g2 when g1 is deleted. One that had only g1 would
    // have nobody left to attend, so it is deleted along with its placements.
    QList<Atama> degisen;
    QSet<QString> silinen;
    for (const auto &[id, a] : belge.okul.atamalar) {
        if (!a.gruplar.contains(grupId))
            continue;
        const QStringList kalan = disinda(a.gruplar, grupId);
        if (kalan.isEmpty())
            silinen.insert(id);
        else
            degisen.append(kopya(a, {.gruplar = kalan}));
    }
    for (const Atama &a : std::as_const(degisen))
        belge.okul.atamalar.koy(a.id, a);
    for (const QString &id : std::as_const(silinen))
        belge.okul.atamalar.sil(id);
    if (!silinen.isEmpty())
        belge.yerlesimler.removeIf([&](const Yerlesim &y) { return silinen.contains(y.atama); });
    belge.okul.gruplar.sil(grupId);
}

void subeSil(ProgramBelgesi &belge, const QString &subeId)
{
    // Collected beforehand because grupSil deletes from the table walked here. An assignment
    // shared with another section survives through that section's groups.
    QStringList gruplar;
    for (const auto &[id, g] : belge.okul.gruplar)
        if (g.sube == subeId)
            gruplar.append(id);
    for (const QString &id : std::as_const(gruplar))
        grupSil(belge, id);
    belge.okul.subeler.sil(subeId);
}

QList<BekleyenKart> bekleyenKartlar(const Okul &okul, const QList<Yerlesim> &yerlesimler)
{
    QHash<QString, QList<qint64>> yerlesen;
    for (const Yerlesim &y : yerlesimler)
        yerlesen[y.atama].append(y.uzunluk);
    QList<BekleyenKart> sonuc;
    for (const auto &[id, a] : okul.atamalar) {
        if (a.programDisi)
            continue;
        // What remains after crossing off one card for each placed length is still waiting: cards
        // 2, 2, 1 with one 2 placed leave 2 and 1. A placed length without a matching card is
        // ignored.
        QList<qint64> kalan = a.kartlar;
        for (qint64 u : yerlesen.value(id)) {
            const qsizetype k = kalan.indexOf(u);
            if (k >= 0)
                kalan.removeAt(k);
        }
        for (qint64 u : std::as_const(kalan))
            sonuc.append(BekleyenKart{id, u});
    }
    return sonuc;
}

void bekleyenKartiBol(ProgramBelgesi &belge, const QString &atamaId, qint64 uzunluk, const QList<qint64> &parcalar)
{
    // The checks come before the write, so a bad split leaves the document as it was. The parts
    // add up to the old length, so the weekly hours do not change.
    parcalariDenetle(uzunluk, parcalar);
    const Atama *atama = belge.okul.atamalar.bul(atamaId);
    if (!atama)
        throw ArgumanHatasi(QStringLiteral("Ders ataması bulunamadı."));
    const Atama yeni = kopya(*atama, {.kartlar = kartlariDegistir(atama->kartlar, uzunluk, parcalar)});
    belge.okul.atamalar.koy(yeni.id, yeni);
}

QList<qsizetype> kartiBol(ProgramBelgesi &belge, qsizetype yerlesim, const QList<qint64> &parcalar)
{
    if (yerlesim < 0 || yerlesim >= belge.yerlesimler.size())
        throw ArgumanHatasi(QStringLiteral("Kart bulunamadı."));
    // A copy, because the entry is removed from the list further down while its values are still
    // needed.
    const Yerlesim eski = belge.yerlesimler[yerlesim];
    parcalariDenetle(eski.uzunluk, parcalar);
    const Atama *atama = belge.okul.atamalar.bul(eski.atama);
    if (!atama)
        throw ArgumanHatasi(QStringLiteral("Ders ataması bulunamadı."));
    const Atama yeni = kopya(*atama, {.kartlar = kartlariDegistir(atama->kartlar, eski.uzunluk, parcalar)});
    belge.okul.atamalar.koy(yeni.id, yeni);

    QList<Yerlesim> parcaYerleri;
    QList<qsizetype> sonuc;
    // The parts follow one another from the old start and inherit its rooms and lock. Splitting a
    // card of 4 at period 3, list position 5, into 1 and 3 gives period 3 at position 5 and period
    // 4 at position 6.
    qint64 saat = eski.saat;
    for (qint64 p : parcalar) {
        sonuc.append(yerlesim + parcaYerleri.size());
        parcaYerleri.append(Yerlesim{eski.atama, eski.gun, saat, p, eski.derslikler, eski.kilitli});
        saat += p;
    }
    // Later placements move up by the number of parts minus one, so positions a caller noted
    // earlier no longer fit.
    belge.yerlesimler.removeAt(yerlesim);
    for (qsizetype k = 0; k < parcaYerleri.size(); ++k)
        belge.yerlesimler.insert(yerlesim + k, parcaYerleri[k]);
    return sonuc;
}

std::optional<qsizetype> kartlariBirlestir(ProgramBelgesi &belge, qsizetype yerlesim)
{
    const std::optional<qsizetype> ikiz = birlesecekKart(belge, yerlesim);
    if (!ikiz)
        return std::nullopt;
    // Copies again, since the list is changed before the function is done with both cards.
    const Yerlesim a = belge.yerlesimler[yerlesim];
    const Yerlesim b = belge.yerlesimler[*ikiz];
    const Atama *atama = belge.okul.atamalar.bul(a.atama);
    if (!atama)
        return std::nullopt;
    const Yerlesim &erken = a.saat < b.saat ? a : b;

    // Both placements must use a card of the assignment: merging a placement
    // that no card stands for would add a card and raise the weekly hours.
    QList<qint64> kartlar = atama->kartlar;
    // Each search runs on the already shortened list, so two singles need two separate cards of
    // length 1; with just one, the second search raises ArgumanHatasi.
    for (const qint64 uzunluk : {a.uzunluk, b.uzunluk})
        kartlar.removeAt(kartSirasi(kartlar, uzunluk));
    // The merged card takes the place of the earlier one: merging the singles of 2, 1, 1 gives 2,
    // 2. The position comes from the full list and can lie past the end of the shortened one,
    // hence the clamp: with cards 1, 2 and the 2 placed earlier, position 1 becomes 0.
    const qsizetype konum = std::clamp<qsizetype>(atama->kartlar.indexOf(erken.uzunluk), 0, kartlar.size());
    kartlar.insert(konum, a.uzunluk + b.uzunluk);
    const Atama yeni = kopya(*atama, {.kartlar = kartlar});
    belge.okul.atamalar.koy(yeni.id, yeni);

    // The merged card holds the rooms of both without duplicates, and is locked if either was.
    QStringList derslikler = a.derslikler;
    for (const QString &r : b.derslikler)
        if (!derslikler.contains(r))
            derslikler.append(r);
    const Yerlesim birlesik{a.atama, a.gun, std::min(a.saat, b.saat), a.uzunluk + b.uzunluk, derslikler,
                            a.kilitli || b.kilitli};
    // Removing the higher position first keeps the lower one valid. With 2 and 5, entry 5 goes,
    // entry 2 is overwritten and 2 is returned; entries after 5 move down by one.
    const qsizetype kucuk = std::min(yerlesim, *ikiz);
    belge.yerlesimler.removeAt(std::max(yerlesim, *ikiz));
    belge.yerlesimler[kucuk] = birlesik;
    return kucuk;
}

std::optional<QList<qint64>> dagilimOku(const QString &metin)
{
    QString sade;
    for (QChar c : metin)
        if (!c.isSpace())
            sade.append(c);
    if (sade.isEmpty())
        return std::nullopt;
    QStringList parcalar;
    // Without a plus each character is a card of its own: "221" reads as 2, 2, 1 and "12" as 1 and
    // 2. Lengths of two digits need the plus, as in "2+12".
    if (sade.contains(QLatin1Char('+'))) {
        parcalar = sade.split(QLatin1Char('+'));
        // "12+" stands for one card of twelve periods.
        if (parcalar.size() > 1 && parcalar.last().isEmpty())
            parcalar.removeLast();
    } else {
        for (QChar c : std::as_const(sade))
            parcalar.append(QString(c));
    }
    if (parcalar.size() > 100)
        return std::nullopt;
    QList<qint64> sonuc;
    for (const QString &p : std::as_const(parcalar)) {
        bool tamam = false;
        const qint64 n = p.toLongLong(&tamam);
        // One bad part rejects the whole text. The gap in "2++1" is an empty part that fails to
        // parse, and so does a lone "+".
        if (!tamam || n < 1 || n > 14)
            return std::nullopt;
        sonuc.append(n);
    }
    return sonuc;
}

QString dagilimMetni(const QList<qint64> &uzunluklar)
{
    QStringList parcalar;
    // The output is written so that dagilimOku reads it back: 2, 2, 1 becomes "221", while one
    // length above 9 switches the whole text to plus signs, as in "2+12".
    bool buyukVar = false;
    for (qint64 u : uzunluklar) {
        parcalar.append(QString::number(u));
        buyukVar = buyukVar || u > 9;
    }
    if (!buyukVar)
        return parcalar.join(QString());
    // A bare "12" would be read back as cards of 1 and 2, so a single long card gets a trailing
    // plus.
    if (parcalar.size() == 1)
        return parcalar.first() + QLatin1Char('+');
    return parcalar.join(QLatin1Char('+'));
}

} // namespace duzenleme
