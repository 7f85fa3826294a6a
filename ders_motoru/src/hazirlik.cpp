/*
 * Turns an imported timetable into solver input by reading what its placements imply. ascProgrami
 * parses the export, hands school and placements to motorGirdisiHazirla and passes the result
 * through JSON once before answering it. The preparation fills a fresh Okul: closed cells come
 * from subeGunleri, then dalGruplari adds branch groups and edits a separate map of group lists,
 * which is merged into the assignments at the end together with the workshop rooms. The steps
 * share one list of notes, so their order is also the order of the notes.
 */
#include "ders_motoru/src/hazirlik.h"

#include "ders_motoru/src/asc_iceri.h"
#include "ders_motoru/src/hatalar.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace hazirlik {

namespace {

QString sayi(qint64 n)
{
    return QString::number(n);
}

// Every cell after a section's last lesson of the day is closed: a day without
// any lesson of the section is closed entirely.
SiraliHarita<QString, Sube> subeGunleri(const Okul &okul, const QList<Yerlesim> &yerlesimler)
{
    // Last taught period by section and day. A pair that was never written reads as 0 further
    // down, and since periods start at 1 the whole day is then closed.
    QHash<std::pair<QString, qint64>, qint64> sonSaat;
    for (const Yerlesim &y : yerlesimler) {
        const Atama *atama = okul.atamalar.bul(y.atama);
        if (!atama)
            continue;
        // A card at period 3 with length 2 ends at 3 + 2 - 1 = 4. Duties reach no section, so they
        // do not lengthen a section's day.
        const qint64 son = y.saat + y.uzunluk - 1;
        for (const QString &sube : okul.subeIdleri(*atama)) {
            qint64 &deger = sonSaat[{sube, y.gun}];
            deger = std::max(deger, son);
        }
    }
    SiraliHarita<QString, Sube> subeler;
    for (const auto &[id, s] : okul.subeler) {
        // Cells the section already had closed stay closed; the new ones are added to them. If its
        // bell set is unknown, zil is null and the section is copied unchanged.
        Sube yeni = s;
        const ZilTakimi *zil = okul.zil.bul(s.zil);
        for (qint64 gun = 0; zil && gun < okul.gunler.size(); ++gun) {
            const qint64 son = sonSaat.value({s.id, gun}, 0);
            for (const auto &[sira, satir] : zil->saatler)
                if (sira > son)
                    yeni.kapali.insert(Hucre{gun, sira});
        }
        subeler.koy(id, yeni);
    }
    return subeler;
}

// Whole-class lessons of one section placed in the same cell, or in two
// periods of one day whose bell rows overlap in clock time, ran as parallel
// branches: each gets a branch group, all of one new division of the section.
void dalGruplari(const Okul &okul, const QList<Yerlesim> &yerlesimler, SiraliHarita<QString, Grup> &gruplar,
                 QHash<QString, QStringList> &atamaGruplari, QStringList &notlar)
{
    // Sections in the order they are first met. hucreler is a hash, and walking it instead would
    // let the order of the notes vary.
    QStringList subeSirasi;
    QHash<QString, QHash<Hucre, QStringList>> hucreler;
    for (const Yerlesim &y : yerlesimler) {
        const Atama *atama = okul.atamalar.bul(y.atama);
        if (!atama || atama->gorev())
            continue;
        for (const QString &grupId : atama->gruplar) {
            const Grup *grup = okul.gruplar.bul(grupId);
            // A group with a non-zero bolum is already part of a division; only whole-class groups
            // can turn into branches here.
            if (!grup || grup->bolum != 0)
                continue;
            if (!hucreler.contains(grup->sube))
                subeSirasi.append(grup->sube);
            QHash<Hucre, QStringList> &subeHucreleri = hucreler[grup->sube];
            for (qint64 saat : y.saatler()) {
                QStringList &atamalar = subeHucreleri[Hucre{y.gun, saat}];
                // An assignment counts once per cell, even when it has two whole-class groups of
                // the section or two cards there, so it cannot look parallel to itself.
                if (!atamalar.contains(atama->id))
                    atamalar.append(atama->id);
            }
        }
    }

    // The highest division number in use per section. A section with divisions 1 and 2 gets its
    // branches in division 3, apart from the existing ones.
    QHash<QString, qint64> enBuyukBolum;
    for (const auto &[id, g] : okul.gruplar)
        enBuyukBolum[g.sube] = std::max(enBuyukBolum.value(g.sube, 0), g.bolum);

    for (const QString &subeId : subeSirasi) {
        const QHash<Hucre, QStringList> &subeHucreleri = hucreler[subeId];
        const Sube *sube = okul.subeler.bul(subeId);
        const ZilTakimi *zil = sube ? okul.zil.bul(sube->zil) : nullptr;
        QSet<QString> toplanan;
        // Joins the assignments of one or two cells and keeps them only when at least two
        // different ones meet. The same assignment in both cells gives a set of one and adds
        // nothing.
        auto topla = [&](const QStringList &a, const QStringList &b) {
            QSet<QString> birlikte(a.cbegin(), a.cend());
            birlikte.unite(QSet<QString>(b.cbegin(), b.cend()));
            if (birlikte.size() >= 2)
                toplanan.unite(birlikte);
        };
        // The section's periods whose bell rows overlap, each pair once.
        QList<std::pair<qint64, qint64>> ortusen;
        if (zil) {
            for (const auto &[a, satirA] : zil->saatler)
                for (const auto &[b, satirB] : zil->saatler)
                    if (a < b && satirA.ortusur(satirB))
                        ortusen.append({a, b});
        }
        for (auto it = subeHucreleri.cbegin(); it != subeHucreleri.cend(); ++it) {
            topla(*it, {});
            for (const auto &[a, b] : std::as_const(ortusen))
                if (a == it.key().saat)
                    topla(*it, subeHucreleri.value(Hucre{it.key().gun, b}));
        }
        if (toplanan.isEmpty())
            continue;
        QStringList sirali(toplanan.cbegin(), toplanan.cend());
        // The set has no stable order; sorting by id fixes which assignment becomes branch 1, 2
        // and so on.
        std::sort(sirali.begin(), sirali.end());
        const qint64 bolum = enBuyukBolum.value(subeId, 0) + 1;
        for (qsizetype i = 0; i < sirali.size(); ++i) {
            const QString no = sayi(i + 1);
            const QString dalId = subeId + QStringLiteral("#dal") + no;
            gruplar.koy(dalId, Grup{dalId, subeId, QStringLiteral("Dal ") + no, bolum});
            QStringList yeni;
            for (const QString &grupId : std::as_const(atamaGruplari[sirali[i]])) {
                const Grup *g = okul.gruplar.bul(grupId);
                // Only this section's whole-class group is swapped. A lesson shared with another
                // section keeps that section's group until its own pass, and a branch id from an
                // earlier pass is not found in okul, so it is kept as it is.
                const bool butunSinif = g && g->sube == subeId && g->bolum == 0;
                const QString &konan = butunSinif ? dalId : grupId;
                // Two whole-class groups of the section give one branch group.
                if (!yeni.contains(konan))
                    yeni.append(konan);
            }
            atamaGruplari[sirali[i]] = yeni;
        }
        notlar.append((sube ? sube->ad : subeId) + QStringLiteral(": aynı anda konmuş ") + sayi(sirali.size())
                      + QStringLiteral(" ders ayrı dal grubu sayıldı."));
    }
}

} // namespace

MotorGirdisi motorGirdisiHazirla(const Okul &okul, const QList<Yerlesim> &yerlesimler)
{
    MotorGirdisi girdi;
    Okul &yeni = girdi.okul;
    yeni.gunler = okul.gunler;
    yeni.zil = okul.zil;
    yeni.dersler = okul.dersler;
    yeni.ogretmenler = okul.ogretmenler;
    yeni.binalar = okul.binalar;
    yeni.derslikler = okul.derslikler;

    yeni.subeler = subeGunleri(okul, yerlesimler);
    girdi.notlar.append(QStringLiteral("Şube günleri bugünkü programdan alındı (her gün 1. saatten son derse)."));

    yeni.gruplar = okul.gruplar;
    // A working copy of every assignment's group list. dalGruplari reads and rewrites it, and the
    // final loop takes the groups from here, not from the imported assignment.
    QHash<QString, QStringList> atamaGruplari;
    for (const auto &[id, a] : okul.atamalar)
        atamaGruplari.insert(id, a.gruplar);
    dalGruplari(okul, yerlesimler, yeni.gruplar, atamaGruplari, girdi.notlar);

    QSet<QString> evOdalari;
    for (const auto &[id, s] : okul.subeler)
        for (const QString &oda : s.anaDerslikler)
            evOdalari.insert(oda);
    // A room that is no section's home room counts as a workshop.
    QStringList atolyeler;
    for (const auto &[id, d] : okul.derslikler)
        if (!evOdalari.contains(id))
            atolyeler.append(id);
    const QSet<QString> atolyeKumesi(atolyeler.cbegin(), atolyeler.cend());
    const auto atolyede = [&](const QString &oda) { return atolyeKumesi.contains(oda); };

    // Teachers with a coordination duty, or with at least one assignment that lists a workshop.
    // This set must be complete before the next loop, which judges every assignment by it.
    QSet<QString> atolyeOgretmenleri;
    for (const auto &[id, a] : okul.atamalar) {
        // The plain Unicode upper case on purpose: the export's coordination
        // duties are written in capitals, and a dotted small i must not match.
        const QString buyuk = a.ad.toUpper();
        const bool gorevli = a.gorev()
            && (buyuk.contains(QStringLiteral("KOORDİNATÖR")) || buyuk.contains(QStringLiteral("ŞEFLİ")));
        if (gorevli || std::any_of(a.derslikler.cbegin(), a.derslikler.cend(), atolyede))
            atolyeOgretmenleri.unite(QSet<QString>(a.ogretmenler.cbegin(), a.ogretmenler.cend()));
    }

    qsizetype atolyeDersi = 0;
    for (const auto &[id, a] : okul.atamalar) {
        // all_of holds for an empty room list, so a lesson without rooms also qualifies if one of
        // its teachers is in the set. One that lists any home room keeps its own rooms.
        const bool atolye = !a.gorev() && !atolyeler.isEmpty()
            && std::all_of(a.derslikler.cbegin(), a.derslikler.cend(), atolyede)
            && std::any_of(a.ogretmenler.cbegin(), a.ogretmenler.cend(),
                           [&](const QString &t) { return atolyeOgretmenleri.contains(t); });
        atolyeDersi += atolye ? 1 : 0;
        Atama hazir = a;
        hazir.gruplar = atamaGruplari.value(id);
        if (atolye)
            hazir.derslikler = atolyeler;
        yeni.atamalar.koy(id, hazir);
    }
    girdi.notlar.append(sayi(atolyeDersi) + QStringLiteral(" atölye dersi ") + sayi(atolyeler.size())
                        + QStringLiteral(" atölyeden herhangi birine konabilir."));

    qsizetype kilitli = 0;
    qint64 kilitliSaat = 0;
    for (const Yerlesim &y : yerlesimler) {
        if (y.kilitli) {
            ++kilitli;
            kilitliSaat += y.uzunluk;
        }
    }
    girdi.notlar.append(sayi(kilitli) + QStringLiteral(" kilitli kart (") + sayi(kilitliSaat)
                        + QStringLiteral(" saat; koordinatörlük, şeflik) idarenin koyduğu yerde sabit."));
    return girdi;
}

AscProgrami ascProgrami(const QString &xml)
{
    asc_iceri::AscIceAktarimi ice = asc_iceri::ascOku(xml);
    MotorGirdisi girdi = motorGirdisiHazirla(ice.okul, ice.yerlesimler);
    // Only the school is moved out of girdi; its notes are still read below.
    const ProgramBelgesi belge{std::move(girdi.okul), std::move(ice.yerlesimler)};
    // What is answered is what the document reader gives back, so a saved
    // import always opens again.
    AscProgrami sonuc;
    try {
        sonuc.belge = ProgramBelgesi::fromJson(belge.toJson());
    } catch (const BicimHatasi &h) {
        throw BicimHatasi(QStringLiteral("aSc dosyasından kurulan program açılamaz: ") + h.mesaj());
    }
    sonuc.notlar = ice.notlar + girdi.notlar;
    return sonuc;
}

} // namespace hazirlik
