// The editing rules of the roster state: seats, deputy slots, the teacher
// panel, who stands where, and what the person picker is given.
#include "ekranlar/nobet/nobet_cizelgesi_durumu.h"

#include "cekirdek/tablolar/excel_okuma.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <set>

using namespace nobet_cizelgesi_ekrani;

// ---- seats

bool HaftalikNobetEkraniState::koltukDuzenlenebilir(int gun) const
{
    // The seat menu and seat drops share this test: a locked day, a running operation or an empty
    // people list each block both.
    return !gunKilitli(gun) && !islemde && !ogretmenler.empty();
}

bool HaftalikNobetEkraniState::koltukKabul(const KoltukAnahtari &hedef, const Tasinan &t) const
{
    if (!koltukDuzenlenebilir(hedef.gun))
        return false;
    // An item without a source key does not come from a seat or slot, so there is nothing to
    // vacate and no key to check.
    if (!t.kaynak)
        return true;
    // A deputy slot's item, an item of this very seat and anything whose key
    // is not a seat's are refused.
    return *t.kaynak != hedef.metin() && KoltukAnahtari::oku(*t.kaynak).has_value();
}

std::optional<HaftalikNobetEkraniState::Soru>
HaftalikNobetEkraniState::yerlestirSorusu(const KoltukAnahtari &hedef, const QString &kisi,
                                          const std::optional<QString> &kaynak) const
{
    const QString hedefAnahtari = hedef.metin();
    // An empty source never equals the target key, so a picked person passes the first test. With
    // pansiyon set nothing is asked, which leaves ekle false and keeps a person to one seat a day.
    if (kaynak == hedefAnahtari || gunKilitli(hedef.gun) || pansiyon)
        return std::nullopt;
    QList<NobetAtamasi> diger;
    for (const auto &[anahtar, a] : atamalar) {
        // Counts only seats that "ekle" would really keep. The source is vacated anyway, and other
        // slots at the target place are cleared by yerlestir in either case. Someone on A and B
        // who is dragged from A to C is asked about B alone.
        if (anahtar != kaynak && anahtar != hedefAnahtari && a.gun == hedef.gun && a.kullaniciId == kisi &&
            a.yerId != hedef.yerId)
            diger.append(a);
    }
    if (diger.isEmpty())
        return std::nullopt;
    QStringList yerler;
    for (const NobetAtamasi &a : diger)
        yerler.append(yerAdi(a.yerId));
    const QString *ad = ogretmenler.bul(kisi);
    return Soru{ad ? *ad : diger.front().adSoyad,
                gunAdi(hedef.gun) % QStringLiteral(" günü ") % yerler.join(QStringLiteral(", ")) %
                    QStringLiteral(" nöbetçisi. Nöbetçi yetmiyorsa ") % yerAdi(hedef.yerId) %
                    QStringLiteral(" yerine de bakabilir.")};
}

void HaftalikNobetEkraniState::yerlestir(const KoltukAnahtari &hedef, const QString &kisi,
                                         const std::optional<QString> &kaynak, bool ekle)
{
    const QString hedefAnahtari = hedef.metin();
    if (kaynak == hedefAnahtari || gunKilitli(hedef.gun))
        return;
    // Copied, not pointed to, because the map is changed several times before the occupant's data
    // is last needed.
    const std::optional<NobetAtamasi> eskisi =
        atamalar.bul(hedefAnahtari) ? std::optional(*atamalar.bul(hedefAnahtari)) : std::nullopt;
    std::optional<NobetAtamasi> tasinan;
    if (kaynak) {
        if (const NobetAtamasi *a = atamalar.bul(*kaynak))
            tasinan = *a;
        atamalar.sil(*kaynak);
        const auto k = KoltukAnahtari::oku(*kaynak);
        // A swap needs a different occupant in the target and a source that is a seat. If the
        // person is dropped on a seat they already hold, the source just stays empty.
        if (eskisi && eskisi->kullaniciId != kisi && k) {
            // The occupant takes the seat the person came from.
            std::vector<QString> silinecek;
            // The occupant may already stand at the source's place that day in another slot; that
            // entry goes first so the swap does not list them there twice. With pansiyon set, any
            // seat of theirs that day goes. Keys are gathered first because erasing inside the
            // loop would disturb the iteration.
            for (const auto &[anahtar, a] : atamalar) {
                if (a.gun == k->gun && a.kullaniciId == eskisi->kullaniciId && (pansiyon || a.yerId == k->yerId))
                    silinecek.push_back(anahtar);
            }
            for (const QString &s : silinecek)
                atamalar.sil(s);
            NobetAtamasi yeni{k->gun, k->yerId, k->slot, eskisi->kullaniciId, eskisi->adSoyad, {}, {}, {}};
            // A substitute is named for one day, so it follows the occupant only when both seats
            // are on the same day.
            if (k->gun == hedef.gun) {
                yeni.yerineId = eskisi->yerineId;
                yeni.yerineAd = eskisi->yerineAd;
            }
            atamalar.koy(*kaynak, yeni);
        }
    }
    std::vector<QString> silinecek;
    for (const auto &[anahtar, a] : atamalar) {
        // Without ekle the person's other seats that day are all cleared; with it only those at
        // the target place, so nobody fills two slots of one place. Someone on A and B who is
        // picked for C ends with C alone, or with A, B and C when ekle is set.
        if (anahtar != kaynak && a.gun == hedef.gun && a.kullaniciId == kisi && (!ekle || a.yerId == hedef.yerId))
            silinecek.push_back(anahtar);
    }
    for (const QString &s : silinecek)
        atamalar.sil(s);
    const QString *ad = ogretmenler.bul(kisi);
    // The name comes from the people list, then from the moved entry, so a person no longer listed
    // keeps the name already on the roster.
    NobetAtamasi yeni{hedef.gun, hedef.yerId, hedef.slot, kisi,
                      ad ? *ad : (tasinan ? tasinan->adSoyad : QString()), {}, {}, {}};
    // The same rule as for the occupant: moving to another day drops the substitute.
    if (tasinan && tasinan->gun == hedef.gun) {
        yeni.yerineId = tasinan->yerineId;
        yeni.yerineAd = tasinan->yerineAd;
    }
    atamalar.koy(hedefAnahtari, yeni);
    degisti = true;
    Q_EMIT guncellendi();
}

void HaftalikNobetEkraniState::yerineGorevlendir(const QString &anahtar, const QString &kisi)
{
    NobetAtamasi *a = atamalar.bul(anahtar);
    if (!a || gunKilitli(a->gun))
        return;
    // Seat and original holder are written back unchanged and only the substitute is replaced, so
    // choosing again overwrites the earlier choice. A person missing from the list gets an empty
    // name.
    const QString *ad = ogretmenler.bul(kisi);
    *a = {a->gun, a->yerId, a->slot, a->kullaniciId, a->adSoyad, kisi, ad ? *ad : QString(), {}};
    degisti = true;
    Q_EMIT guncellendi();
}

void HaftalikNobetEkraniState::yerineKaldir(const QString &anahtar)
{
    NobetAtamasi *a = atamalar.bul(anahtar);
    if (!a || gunKilitli(a->gun))
        return;
    *a = {a->gun, a->yerId, a->slot, a->kullaniciId, a->adSoyad, {}, {}, {}};
    degisti = true;
    Q_EMIT guncellendi();
}

void HaftalikNobetEkraniState::bosalt(const QString &anahtar)
{
    const NobetAtamasi *a = atamalar.bul(anahtar);
    // The day is read through the pointer before the erase below, after which the pointer must not
    // be used.
    if (!a || gunKilitli(a->gun))
        return;
    atamalar.sil(anahtar);
    degisti = true;
    Q_EMIT guncellendi();
}

// ---- deputies

int HaftalikNobetEkraniState::idareciKoltukSayisi(int gun) const
{
    // A locked day offers no spare slots beyond the first, but deputies already stored are still
    // counted. With idareciSayisi() at 2, a list of three gives 3, and a locked day with no list
    // gives 1.
    const int kapasite = gunKilitli(gun) ? 1 : idareciSayisi();
    const QList<NobetIdarecisi> *liste = idareciler.bul(gun);
    return std::max(liste ? int(liste->size()) : 0, kapasite);
}

bool HaftalikNobetEkraniState::idareciKabul(int gun, int sira, const Tasinan &t) const
{
    if (gunKilitli(gun) || islemde)
        return false;
    if (!t.kaynak)
        return true;
    // Only an item from another deputy slot is taken; a seat's key does not parse here, and a slot
    // refuses its own item.
    const auto k = IdareciAnahtari::oku(*t.kaynak);
    return k && !(k->gun == gun && k->sira == sira);
}

void HaftalikNobetEkraniState::idareciCikar(int gun, int sira)
{
    // Works on a copy and drops the day's entry when the last deputy goes, so no empty list is
    // stored by this path. An index out of range removes nothing. Setting degisti and sending the
    // signal are left to the callers.
    QList<NobetIdarecisi> liste = idareciler.bul(gun) ? *idareciler.bul(gun) : QList<NobetIdarecisi>();
    if (sira >= 0 && sira < liste.size())
        liste.removeAt(sira);
    if (liste.isEmpty())
        idareciler.sil(gun);
    else
        idareciler.koy(gun, liste);
}

void HaftalikNobetEkraniState::idareciYaz(int gun, int sira, const NobetIdarecisi &idareci)
{
    QList<NobetIdarecisi> liste = idareciler.bul(gun) ? *idareciler.bul(gun) : QList<NobetIdarecisi>();
    // A slot past the end appends, so the list has no gaps: writing slot 3 of a day with one
    // deputy puts the name at index 1.
    if (sira >= 0 && sira < liste.size())
        liste[sira] = idareci;
    else
        liste.append(idareci);
    idareciler.koy(gun, liste);
}

void HaftalikNobetEkraniState::idareciYerlestir(int gun, int sira, const QString &kisi,
                                                const std::optional<QString> &kaynak)
{
    if (gunKilitli(gun))
        return;
    // Edited as a copy and stored at the end, so the early returns below leave the target day as
    // it was.
    QList<NobetIdarecisi> hedef = idareciler.bul(gun) ? *idareciler.bul(gun) : QList<NobetIdarecisi>();
    const bool yerVar = sira >= 0 && sira < hedef.size();
    const std::optional<NobetIdarecisi> yerinden = yerVar ? std::optional(hedef[sira]) : std::nullopt;
    const QString *ad = ogretmenler.bul(kisi);
    const NobetIdarecisi yeni{ad ? *ad : QString(), kisi};
    bool kaynakDegisti = false;
    if (const auto k = kaynak ? IdareciAnahtari::oku(*kaynak) : std::nullopt) {
        // Within one day this is only a reordering. A drop on an occupied slot swaps the two; a
        // drop past the end moves the deputy last, so [A, B, C] with slot 0 dropped on slot 3
        // becomes [B, C, A].
        if (k->gun == gun) {
            if (k->sira == sira || k->sira >= hedef.size())
                return;
            if (yerVar)
                hedef.swapItemsAt(k->sira, sira);
            else
                hedef.append(hedef.takeAt(k->sira));
            idareciler.koy(gun, hedef);
            degisti = true;
            Q_EMIT guncellendi();
            return;
        }
        QList<NobetIdarecisi> kaynakListesi =
            idareciler.bul(k->gun) ? *idareciler.bul(k->gun) : QList<NobetIdarecisi>();
        // A stale index leaves the source day alone, but the person is still placed on the target
        // day below.
        if (k->sira < kaynakListesi.size()) {
            // The displaced deputy takes the dragged one's seat, unless he is
            // on that day already.
            const bool oradaVar = yerinden && yerinden->id &&
                                  std::any_of(kaynakListesi.begin(), kaynakListesi.end(),
                                              [&](const NobetIdarecisi &i) { return i.id == yerinden->id; });
            // Dragging A from [A, B] onto C in another day's [C] leaves [C, B] and [A]. Had the
            // source been [A, C], it would shrink to [C]. A typed name has no id, so it cannot be
            // matched and is swapped in.
            if (!yerinden || oradaVar)
                kaynakListesi.removeAt(k->sira);
            else
                kaynakListesi[k->sira] = *yerinden;
            if (kaynakListesi.isEmpty())
                idareciler.sil(k->gun);
            else
                idareciler.koy(k->gun, kaynakListesi);
            kaynakDegisti = true;
        }
    }
    const auto bulunan = std::find_if(hedef.begin(), hedef.end(), [&](const NobetIdarecisi &i) { return i.id == kisi; });
    const qsizetype yer = bulunan == hedef.end() ? -1 : bulunan - hedef.begin();
    // The person already holds this very slot, so the target list needs no write. The source day
    // may have lost its entry above, and that alone must still mark the roster as changed.
    if (yer == sira) {
        if (kaynakDegisti) {
            degisti = true;
            Q_EMIT guncellendi();
        }
        return;
    }
    // Someone new to the day replaces the slot's holder or is appended. Someone already on it is
    // swapped instead, so nobody is listed twice: choosing B for slot 0 of [A, B] gives [B, A].
    if (yer < 0) {
        if (yerVar)
            hedef[sira] = yeni;
        else
            hedef.append(yeni);
    } else if (yerVar) {
        hedef.swapItemsAt(yer, sira);
    } else {
        hedef.removeAt(yer);
        hedef.append(yeni);
    }
    idareciler.koy(gun, hedef);
    degisti = true;
    Q_EMIT guncellendi();
}

void HaftalikNobetEkraniState::idareciBosalt(int gun, int sira)
{
    // The deputies after the cleared one move up: clearing slot 0 of [A, B] leaves B in slot 0.
    idareciCikar(gun, sira);
    degisti = true;
    Q_EMIT guncellendi();
}

void HaftalikNobetEkraniState::idareciElleYaz(int gun, int sira, const QString &ad)
{
    const QString temiz = ad.trimmed();
    if (temiz.isEmpty() || gunKilitli(gun))
        return;
    // The missing id is what marks a typed name. It keeps the entry out of the panel's duties and
    // the picker's notes, and lets idareciDuzenle prefill the form with it.
    idareciYaz(gun, sira, {temiz, std::nullopt});
    degisti = true;
    Q_EMIT guncellendi();
}

// ---- teacher panel

bool HaftalikNobetEkraniState::kaynakGunuAcik(const std::optional<QString> &kaynak) const
{
    // A person dragged from the panel itself has no source, so dropping them back is refused.
    if (!kaynak)
        return false;
    if (const auto i = IdareciAnahtari::oku(*kaynak))
        return !gunKilitli(i->gun);
    if (const auto k = KoltukAnahtari::oku(*kaynak))
        return !gunKilitli(k->gun);
    return false;
}

bool HaftalikNobetEkraniState::panelKabul(const Tasinan &t) const
{
    return kaynakGunuAcik(t.kaynak);
}

void HaftalikNobetEkraniState::panelaBirak(const Tasinan &t)
{
    // Besides the lock, this guarantees that a source exists and parses as one of the two key
    // kinds. The dereference below relies on it, and so does treating whatever is not a deputy key
    // as a seat.
    if (!panelKabul(t))
        return;
    if (const auto i = IdareciAnahtari::oku(*t.kaynak))
        idareciCikar(i->gun, i->sira);
    else
        atamalar.sil(*t.kaynak);
    degisti = true;
    Q_EMIT guncellendi();
}

QList<HaftalikNobetEkraniState::PanelSatiri> HaftalikNobetEkraniState::panelSatirlari(const QStringList &sira) const
{
    const SiraliHarita<QString, QStringList> yerler = haftalikYerler();
    const QString anahtar = excel_okuma::aramaAnahtari(arama);
    QList<PanelSatiri> satirlar;
    for (const auto &[id, ad] : ogretmenler) {
        // Name and search text go through the same aramaAnahtari, so they are compared in the same
        // form. An empty search keeps everyone.
        if (!anahtar.isEmpty() && !excel_okuma::aramaAnahtari(ad).contains(anahtar))
            continue;
        const QStringList *nobetler = yerler.bul(id);
        // The last field holds the full duty list, one per line, while ayrinti gets a one-line
        // form.
        PanelSatiri s{id, ad, std::nullopt, !nobetler, {}, nobetler ? nobetler->join(QLatin1Char('\n')) : QString()};
        if (!nobetler)
            s.ayrinti = QStringLiteral("Bu ") % birim() % QStringLiteral(" nöbeti yok");
        else
            s.ayrinti = pansiyon ? ayOzeti(id) : nobetler->join(QStringLiteral(", "));
        satirlar.append(s);
    }
    QHash<QString, qsizetype> yer;
    for (qsizetype i = 0; i < sira.size(); ++i)
        yer.insert(sira[i], i);
    // The given order is kept only if it names exactly the people shown. A repeated id makes the
    // hash smaller than the list and fails the test, as does a changed search. Rows thus stay in
    // place when an edit merely changes who has duties.
    const bool ayniKisiler = yer.size() == satirlar.size() && sira.size() == satirlar.size() &&
                             std::all_of(satirlar.cbegin(), satirlar.cend(),
                                         [&yer](const PanelSatiri &s) { return yer.contains(s.id); });
    if (ayniKisiler) {
        std::sort(satirlar.begin(), satirlar.end(),
                  [&yer](const PanelSatiri &a, const PanelSatiri &b) { return yer.value(a.id) < yer.value(b.id); });
    } else {
        // For a fresh order, people without duty come first, then names by turkceOnce.
        std::stable_sort(satirlar.begin(), satirlar.end(), [](const PanelSatiri &a, const PanelSatiri &b) {
            if (a.nobetsiz != b.nobetsiz)
                return a.nobetsiz;
            return turkceOnce(a.ad, b.ad);
        });
    }
    QList<PanelSatiri> ogretmen;
    QList<PanelSatiri> idareci;
    for (const PanelSatiri &s : std::as_const(satirlar))
        (yoneticiler.contains(s.id) ? idareci : ogretmen).append(s);
    // Set after sorting and splitting, because the heading sits on whichever row is first in its
    // group. An empty group shows no heading.
    if (!ogretmen.isEmpty())
        ogretmen.front().baslik = QStringLiteral("ÖĞRETMENLER");
    if (!idareci.isEmpty())
        idareci.front().baslik = QStringLiteral("İDARECİLER");
    return ogretmen + idareci;
}

// ---- what is where

int HaftalikNobetEkraniState::sutunSirasi(const QString &yerId) const
{
    if (cizelge) {
        for (qsizetype i = 0; i < cizelge->yerler.size(); ++i) {
            if (cizelge->yerler[i].id == yerId)
                return int(i);
        }
    }
    // Larger than any real column index, so seats whose place is not among the columns sort last.
    return 1073741824;
}

QString HaftalikNobetEkraniState::yerAdi(const QString &yerId) const
{
    if (cizelge) {
        for (const NobetYeriSutunu &y : cizelge->yerler) {
            if (y.id == yerId)
                return y.ad;
        }
    }
    return {};
}

SiraliHarita<QString, QString> HaftalikNobetEkraniState::gununYerleri(int gun) const
{
    // Pointers are enough here, as the map is not changed while they are in use.
    std::vector<const NobetAtamasi *> gununki;
    for (const auto &[anahtar, a] : atamalar) {
        if (a.gun == gun)
            gununki.push_back(&a);
    }
    // Puts a person's places in the order of the roster's columns. Substitutes are not counted,
    // only the assigned holders.
    std::stable_sort(gununki.begin(), gununki.end(), [this](const NobetAtamasi *a, const NobetAtamasi *b) {
        return sutunSirasi(a->yerId) < sutunSirasi(b->yerId);
    });
    SiraliHarita<QString, QStringList> yerler;
    for (const NobetAtamasi *a : gununki) {
        QStringList liste = yerler.bul(a->kullaniciId) ? *yerler.bul(a->kullaniciId) : QStringList();
        liste.append(yerAdi(a->yerId));
        yerler.koy(a->kullaniciId, liste);
    }
    SiraliHarita<QString, QString> sonuc;
    for (const auto &[id, liste] : yerler)
        sonuc.koy(id, liste.join(QStringLiteral(", ")));
    return sonuc;
}

QString HaftalikNobetEkraniState::yaziliGun(int gun) const
{
    return pansiyon ? QString::number(gun) : rapor_verileri::kisaGunAdi(gun);
}

SiraliHarita<QString, QStringList> HaftalikNobetEkraniState::haftalikYerler() const
{
    std::vector<const NobetAtamasi *> sirali;
    for (const auto &[anahtar, a] : atamalar)
        sirali.push_back(&a);
    // Orders by day, and the stable sort keeps seats of the same day in the map's order.
    std::stable_sort(sirali.begin(), sirali.end(),
                     [](const NobetAtamasi *a, const NobetAtamasi *b) { return a->gun < b->gun; });
    SiraliHarita<QString, QStringList> sonuc;
    const auto ekle = [&sonuc](const QString &id, const QString &metin) {
        QStringList liste = sonuc.bul(id) ? *sonuc.bul(id) : QStringList();
        liste.append(metin);
        sonuc.koy(id, liste);
    };
    for (const NobetAtamasi *a : sirali) {
        const QString metin = yaziliGun(a->gun) % QStringLiteral(" · ") % yerAdi(a->yerId);
        ekle(a->kullaniciId, metin);
        // The substitute gets a line too, while the original holder keeps theirs, so neither
        // counts as being without duty.
        if (a->yerineId)
            ekle(*a->yerineId, metin + QStringLiteral(" (yerine)"));
    }
    // The std::map gives the days in ascending order whatever order they were edited in. Deputy
    // lines follow all of a person's seat lines, even for earlier days.
    std::map<int, const QList<NobetIdarecisi> *> gunler;
    for (const auto &[gun, liste] : idareciler)
        gunler[gun] = &liste;
    for (const auto &[gun, liste] : gunler) {
        for (const NobetIdarecisi &i : *liste) {
            if (i.id)
                ekle(*i.id, yaziliGun(gun) + QStringLiteral(" · Nöbetçi md. yrd."));
        }
    }
    return sonuc;
}

QString HaftalikNobetEkraniState::ayOzeti(const QString &kisi) const
{
    std::vector<const NobetAtamasi *> geceler;
    for (const auto &[anahtar, a] : atamalar) {
        // Counts nights as holder and as substitute alike; an unset substitute never equals the
        // id.
        if (a.kullaniciId == kisi || a.yerineId == kisi)
            geceler.push_back(&a);
    }
    std::stable_sort(geceler.begin(), geceler.end(),
                     [](const NobetAtamasi *a, const NobetAtamasi *b) { return a->gun < b->gun; });
    std::set<int> idareciGunleri;
    for (const auto &[gun, liste] : idareciler) {
        if (std::any_of(liste.begin(), liste.end(), [&](const NobetIdarecisi &i) { return i.id == kisi; }))
            idareciGunleri.insert(gun);
    }
    QStringList parcalar;
    if (!geceler.empty()) {
        QStringList gunler;
        QStringList yerler;
        for (const NobetAtamasi *a : geceler) {
            gunler.append(QString::number(a->gun));
            const QString yer = yerAdi(a->yerId);
            if (!yerler.contains(yer))
                yerler.append(yer);
        }
        // Nights on days 3 and 17, both at place A, read "2 gece: 3, 17 · A": days are listed one
        // by one, a repeated place once.
        parcalar.append(QString::number(geceler.size()) % QStringLiteral(" gece: ") % gunler.join(QStringLiteral(", ")) %
                        QStringLiteral(" · ") % yerler.join(QStringLiteral(" / ")));
    }
    if (!idareciGunleri.empty()) {
        QStringList gunler;
        for (int g : idareciGunleri)
            gunler.append(QString::number(g));
        parcalar.append(QStringLiteral("Md. yrd.: ") + gunler.join(QStringLiteral(", ")));
    }
    return parcalar.join(QStringLiteral("  "));
}

// ---- the picker's arguments

HaftalikNobetEkraniState::Secim HaftalikNobetEkraniState::koltukSecimi(const KoltukAnahtari &k) const
{
    Secim s;
    s.baslik = gunAdi(k.gun) % QStringLiteral(" · ") % yerAdi(k.yerId);
    // The current holder is left out, since picking them again would change nothing.
    if (const NobetAtamasi *a = atamalar.bul(k.metin()))
        s.haric.insert(a->kullaniciId);
    const SiraliHarita<QString, QString> gunun = gununYerleri(k.gun);
    const SiraliHarita<QString, QStringList> donemin = haftalikYerler();
    for (const auto &[id, ad] : ogretmenler) {
        // A seat on the same day takes precedence over the rest of the period. Someone who is only
        // a substitute or deputy that day is not in gunun and gets the period's note instead.
        if (const QString *yerler = gunun.bul(id)) {
            s.notlar.insert(id, pansiyon ? QString(QStringLiteral("Bu gün ") % *yerler %
                                                       QStringLiteral(" nöbetçisi (seçerseniz buraya taşınır)"))
                                         : QString(QStringLiteral("Bu gün: ") + *yerler));
        } else if (const QStringList *nobetler = donemin.bul(id)) {
            s.notlar.insert(id, QStringLiteral("Bu hafta: ") + nobetler->join(QStringLiteral(", ")));
        }
        // Substitute and deputy duties are part of donemin, so having either is enough to keep a
        // person out of this set.
        if (!donemin.contains(id))
            s.bosta.insert(id);
    }
    return s;
}

HaftalikNobetEkraniState::Secim HaftalikNobetEkraniState::yerineSecimi(const KoltukAnahtari &k) const
{
    Secim s;
    const NobetAtamasi *a = atamalar.bul(k.metin());
    s.baslik = (a ? a->adSoyad : QString()) % QStringLiteral(" yerine (") % gunAdi(k.gun) % QLatin1Char(')');
    if (a)
        s.haric.insert(a->kullaniciId);
    // Only seats on the same day matter for standing in, so the rest of the period is not noted
    // and bosta stays empty.
    for (const auto &[id, yerler] : gununYerleri(k.gun))
        s.notlar.insert(id, QStringLiteral("Bu gün: ") + yerler);
    return s;
}

HaftalikNobetEkraniState::Secim HaftalikNobetEkraniState::idareciSecimi(int gun, int sira) const
{
    Secim s;
    s.baslik = gunAdi(gun) + QStringLiteral(" · Nöbetçi müdür yardımcısı");
    s.bosta = yoneticiler;
    s.ustBaslik = QStringLiteral("İDARECİLER");
    // The set lists each day once and in order, so a note reads by day whatever the order of the
    // map.
    std::map<QString, std::set<int>> gunleri;
    for (const auto &[g, liste] : idareciler) {
        for (const NobetIdarecisi &i : liste) {
            if (i.id)
                gunleri[*i.id].insert(g);
        }
    }
    for (const auto &[id, gunler] : gunleri) {
        QStringList yazili;
        for (int g : gunler)
            yazili.append(yaziliGun(g));
        s.notlar.insert(id, QStringLiteral("Bu hafta: ") + yazili.join(QStringLiteral(", ")));
    }
    const QList<NobetIdarecisi> *liste = idareciler.bul(gun);
    // Leaves out everyone already on this day, including this slot's holder, so the picker cannot
    // list a deputy twice. Typed names have no id to exclude.
    if (liste) {
        for (const NobetIdarecisi &i : *liste) {
            if (i.id)
                s.haric.insert(*i.id);
        }
    }
    // Clearing is offered only for a filled slot, while typing a name is offered for an empty one
    // as well.
    if (liste && sira < liste->size())
        s.ekSecenekler.append({QStringLiteral("#bosalt"), QStringLiteral("Boşalt")});
    s.ekSecenekler.append({QStringLiteral("#elle"), QStringLiteral("Elle ad yaz")});
    return s;
}

