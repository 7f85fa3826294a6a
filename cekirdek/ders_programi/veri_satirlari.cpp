/*
 * Turns one section of the timetable document into list rows. The constructor gathers the
 * section's ids in display order together with the counts its rows need, `suz` picks the positions
 * that match a search, and `satir` builds a row's texts on demand and keeps them by id. Ids,
 * counts and locked placements date from construction, while search keys and row texts are read
 * from the document when first needed and then kept, so a changed document calls for a new list.
 * The free functions give the hour sums and display names that the rows, the search and the filter
 * share.
 */
#include "cekirdek/ders_programi/veri_satirlari.h"

#include "ders_motoru/src/duzenleme.h"
#include "ders_motoru/src/motor.h"

#include <algorithm>

namespace {

const QString kAyrac = QStringLiteral(" · ");

QString sayiliBaslik(const QString &ad, qsizetype sayi)
{
    return ad + QStringLiteral(" (") + QString::number(sayi) + QLatin1Char(')');
}

// The ids of a map in its order, or sorted by name in character code order.
template<typename V>
QStringList idler(const SiraliHarita<QString, V> &harita, bool adaGore)
{
    // The comparator uses the result of `bul` unchecked, which holds because the ids come from the
    // same map. Equal names keep the map's order. Code order is not the Turkish alphabet: "Çizim"
    // comes after "Zooloji", since Ç has a higher code than Z.
    QStringList sonuc = harita.anahtarlar();
    if (adaGore)
        std::stable_sort(sonuc.begin(), sonuc.end(),
                         [&](const QString &a, const QString &b) { return harita.bul(a)->ad < harita.bul(b)->ad; });
    return sonuc;
}

} // namespace

namespace veri_satirlari {

// A plain substring test that normalises nothing, so both texts must already be name keys.
bool uyar(const QString &arama, const QString &anahtar)
{
    return arama.isEmpty() || anahtar.contains(arama);
}

// The full weekly hours go to each section reached, without being divided: a 4-hour assignment
// shared by 9-A and 9-B adds 4 to both. A section without assignments gets no entry, which the
// rows read as 0.
QHash<QString, qint64> subeSaatleri(const Okul &okul)
{
    QHash<QString, qint64> saatler;
    for (const auto &[id, a] : okul.atamalar) {
        const qint64 saat = a.haftalikSaat();
        for (const QString &s : okul.subeIdleri(a))
            saatler[s] += saat;
    }
    return saatler;
}

// Teachers sharing an assignment each get all its hours: 3 hours taught by two teachers add 3 to
// both.
QHash<QString, qint64> ogretmenSaatleri(const Okul &okul)
{
    QHash<QString, qint64> saatler;
    for (const auto &[id, a] : okul.atamalar) {
        const qint64 saat = a.haftalikSaat();
        for (const QString &t : a.ogretmenler)
            saatler[t] += saat;
    }
    return saatler;
}

QString grupAdi(const Okul &okul, const QString &grupId)
{
    const Grup *g = okul.gruplar.bul(grupId);
    if (!g)
        return grupId;
    const Sube *s = okul.subeler.bul(g->sube);
    const QString sube = s ? s->ad : QString();
    // Division 0 marks the whole-class group, whose own name is not shown. In section 9-A, a group
    // "Kız" of another division gives "9-A Kız". When the section is not found, its part of the
    // name is empty.
    return g->bolum == 0 ? sube : sube + QLatin1Char(' ') + g->ad;
}

QString atamaGruplari(const Okul &okul, const Atama &atama)
{
    QStringList gruplar;
    for (const QString &g : atama.gruplar)
        gruplar << grupAdi(okul, g);
    return gruplar.isEmpty() ? QStringLiteral("sınıfsız görev") : gruplar.join(QStringLiteral(" + "));
}

QString atamaOgretmenleri(const Okul &okul, const Atama &atama)
{
    QStringList ogretmenler;
    for (const QString &t : atama.ogretmenler) {
        const Ogretmen *o = okul.ogretmenler.bul(t);
        ogretmenler << (o ? o->ad : t);
    }
    return ogretmenler.isEmpty() ? QStringLiteral("öğretmen yok") : ogretmenler.join(QStringLiteral(", "));
}

QString atamaAdi(const Okul &okul, const Atama &atama)
{
    return atama.ad + QStringLiteral(" (") + atamaGruplari(okul, atama) + kAyrac + atamaOgretmenleri(okul, atama)
        + QLatin1Char(')');
}

bool suzgectenGecer(const Okul &okul, const Atama &atama, const std::optional<QString> &subeSuzgeci)
{
    if (!subeSuzgeci)
        return true;
    // Comes before the id test below, which would otherwise look for a section whose id is the
    // empty text.
    if (subeSuzgeci->isEmpty())
        return atama.gruplar.isEmpty();
    return okul.subeIdleri(atama).contains(*subeSuzgeci);
}

} // namespace veri_satirlari

// Keeps a reference to the document but not to the accounts, whose names are copied for the
// teacher rows. What `sayilar_` holds depends on the section: assignments for lessons and rooms,
// weekly hours for sections and teachers, placed hours for assignments.
VeriSatirlari::VeriSatirlari(const ProgramBelgesi &belge, const QList<Hesap> &hesaplar, VeriBolumu bolum,
                             const std::optional<QString> &subeSuzgeci)
    : belge_(belge), bolum_(bolum)
{
    const Okul &okul = belge.okul;
    switch (bolum) {
    case VeriBolumu::zil:
        break;
    case VeriBolumu::dersler:
        idler_ = idler(okul.dersler, true);
        for (const auto &[id, a] : okul.atamalar)
            ++sayilar_[a.ders];
        break;
    case VeriBolumu::subeler:
        idler_ = idler(okul.subeler, false);
        sayilar_ = veri_satirlari::subeSaatleri(okul);
        break;
    case VeriBolumu::ogretmenler:
        idler_ = idler(okul.ogretmenler, false);
        sayilar_ = veri_satirlari::ogretmenSaatleri(okul);
        // Taken once here because every teacher row passes the same list to the day limit check.
        kilitliler_ = belge.kilitliler();
        for (const Hesap &h : hesaplar)
            hesapAdlari_.insert(h.id, h.adSoyad);
        break;
    case VeriBolumu::derslikler:
        idler_ = idler(okul.derslikler, true);
        // Counts the assignments that list the room as an option, whether or not they are placed.
        for (const auto &[id, a] : okul.atamalar)
            for (const QString &r : a.derslikler)
                ++sayilar_[r];
        // The last section naming the room as a home room.
        for (const auto &[id, s] : okul.subeler)
            for (const QString &r : s.anaDerslikler)
                anaDerslikleri_.insert(r, s.ad);
        break;
    case VeriBolumu::atamalar:
        // The section filter is applied here and not stored, so another filter needs a new list. A
        // later search narrows what this loop let through.
        for (const auto &[id, a] : okul.atamalar)
            if (veri_satirlari::suzgectenGecer(okul, a, subeSuzgeci))
                idler_.append(id);
        sayilar_.reserve(okul.atamalar.size());
        // Adds up placement lengths: placements of 2 and 1 hours give 3. Assignments the filter
        // left out are summed too, but no row asks for them.
        for (const Yerlesim &y : belge.yerlesimler)
            sayilar_[y.atama] += y.uzunluk;
        break;
    }
    // Fills `gorunen_` with all rows; without this call the new list would have size 0. The empty
    // search makes no keys.
    suz(QString());
}

QString VeriSatirlari::aramaMetni(const QString &id) const
{
    const Okul &okul = belge_.okul;
    auto adi = [&id](const auto *kayit) { return kayit ? kayit->ad : id; };
    switch (bolum_) {
    case VeriBolumu::zil:
        break;
    case VeriBolumu::dersler:
        return adi(okul.dersler.bul(id));
    case VeriBolumu::subeler:
        return adi(okul.subeler.bul(id));
    case VeriBolumu::ogretmenler:
        return adi(okul.ogretmenler.bul(id));
    case VeriBolumu::derslikler:
        return adi(okul.derslikler.bul(id));
    case VeriBolumu::atamalar: {
        const Atama *a = okul.atamalar.bul(id);
        if (!a)
            return id;
        // An assignment is found by its lesson, a teacher or a group, since all are joined into
        // one text such as "Matematik Ayşe Yılmaz 9-A". A teacher who is not found adds an empty
        // part here, whereas the row shows the id.
        QStringList parcalar{a->ad};
        for (const QString &t : a->ogretmenler) {
            const Ogretmen *o = okul.ogretmenler.bul(t);
            parcalar.append(o ? o->ad : QString());
        }
        for (const QString &g : a->gruplar)
            parcalar.append(veri_satirlari::grupAdi(okul, g));
        return parcalar.join(QLatin1Char(' '));
    }
    }
    return {};
}

// Each search starts again from all of `idler_`, so a shorter search text brings rows back.
// `gorunen_` holds ascending positions, which keeps the order: if the first and third of three ids
// match, it is {0, 2} and `id(1)` gives the third.
void VeriSatirlari::suz(const QString &arama)
{
    arama_ = arama;
    gorunen_.clear();
    gorunen_.reserve(idler_.size());
    if (arama.isEmpty()) {
        for (qsizetype i = 0; i < idler_.size(); ++i)
            gorunen_.append(i);
        return;
    }
    // Keys are made for all ids, not just the shown ones, so that position i means the same record
    // in `anahtarlar_` and `idler_`. Later searches reuse them.
    if (anahtarlar_.isEmpty() && !idler_.isEmpty()) {
        anahtarlar_.reserve(idler_.size());
        for (const QString &id : std::as_const(idler_))
            anahtarlar_.append(ders_programi_modeli::adAnahtari(aramaMetni(id)));
    }
    for (qsizetype i = 0; i < anahtarlar_.size(); ++i)
        if (veri_satirlari::uyar(arama, anahtarlar_[i]))
            gorunen_.append(i);
}

// `i` counts shown rows and must be below `size()`. The reference points into `hazir_`, where
// making another row may move the entries, so use or copy it before the next call. Rows are kept
// by id, not position, and so stay valid across searches.
const VeriSatiri &VeriSatirlari::satir(qsizetype i) const
{
    const QString &kimlik = id(i);
    auto it = hazir_.find(kimlik);
    if (it == hazir_.end())
        it = hazir_.insert(kimlik, yap(kimlik));
    return *it;
}

// The counts come from the document, not from the shown rows: with 40 assignments of which a
// search leaves 3, the title still says "Ders atamaları (40)".
QString VeriSatirlari::baslik() const
{
    const Okul &okul = belge_.okul;
    switch (bolum_) {
    case VeriBolumu::zil:
        return QStringLiteral("Zil saatleri");
    case VeriBolumu::dersler:
        return sayiliBaslik(QStringLiteral("Dersler"), okul.dersler.size());
    case VeriBolumu::subeler:
        return sayiliBaslik(QStringLiteral("Şubeler"), okul.subeler.size());
    case VeriBolumu::ogretmenler:
        return sayiliBaslik(QStringLiteral("Öğretmenler"), okul.ogretmenler.size());
    case VeriBolumu::derslikler:
        return QStringLiteral("Binalar ve derslikler");
    case VeriBolumu::atamalar:
        return sayiliBaslik(QStringLiteral("Ders atamaları"), okul.atamalar.size());
    }
    return {};
}

// Unlike the title's count, this follows the filter and the search. Sections other than
// assignments give 0, and an id no longer in the document adds nothing.
qint64 VeriSatirlari::saatToplami() const
{
    qint64 toplam = 0;
    if (bolum_ != VeriBolumu::atamalar)
        return toplam;
    for (qsizetype i = 0; i < size(); ++i)
        if (const Atama *a = belge_.okul.atamalar.bul(id(i)))
            toplam += a->haftalikSaat();
    return toplam;
}

VeriSatiri VeriSatirlari::yap(const QString &id) const
{
    const Okul &okul = belge_.okul;
    switch (bolum_) {
    case VeriBolumu::zil:
        break;
    case VeriBolumu::dersler:
        if (const Ders *d = okul.dersler.bul(id))
            return ders(*d);
        break;
    case VeriBolumu::subeler:
        if (const Sube *s = okul.subeler.bul(id))
            return sube(*s);
        break;
    case VeriBolumu::ogretmenler:
        if (const Ogretmen *o = okul.ogretmenler.bul(id))
            return ogretmen(*o);
        break;
    case VeriBolumu::derslikler:
        if (const Derslik *d = okul.derslikler.bul(id))
            return derslik(*d);
        break;
    case VeriBolumu::atamalar:
        if (const Atama *a = okul.atamalar.bul(id))
            return atama(*a);
        break;
    }
    // Reached when the id has no record in the document: the row shows the id as its title and
    // offers no actions.
    return VeriSatiri{id, id, {}, {}, {}, {}};
}

VeriSatiri VeriSatirlari::ders(const Ders &d) const
{
    QStringList alt;
    if (!d.kisa.isEmpty())
        alt << QStringLiteral("Kısa ad: ") + d.kisa;
    // A lesson without assignments has no entry in `sayilar_`; `value` then gives 0 and the row
    // says "0 ders ataması".
    alt << QString::number(sayilar_.value(d.id)) + QStringLiteral(" ders ataması");
    return {d.id, d.ad, alt.join(kAyrac), {}, {}, {SatirEylemi::duzenle, SatirEylemi::sil}};
}

VeriSatiri VeriSatirlari::sube(const Sube &s) const
{
    QStringList alt;
    if (s.sinifAdi)
        alt << QStringLiteral("Öğrenci listesi: ") + *s.sinifAdi;
    // Lists the division groups by their bare names, as the title already names the section. The
    // whole-class group is skipped.
    for (const auto &[id, g] : belge_.okul.gruplar)
        if (g.sube == s.id && g.bolum != 0)
            alt << g.ad;
    alt << QString::number(sayilar_.value(s.id)) + QStringLiteral(" saat ders");
    if (!s.kapali.isEmpty())
        alt << QString::number(s.kapali.size()) + QStringLiteral(" kapalı saat");
    return {s.id, s.ad, alt.join(kAyrac), {}, {},
            {SatirEylemi::duzenle, SatirEylemi::gunler, SatirEylemi::gruplar, SatirEylemi::sil}};
}

VeriSatiri VeriSatirlari::ogretmen(const Ogretmen &o) const
{
    QStringList alt;
    // Three cases: no linked account, a linked account with its name, and a link whose account is
    // not in the list given to the constructor, shown as "bulunamadı".
    if (!o.kullaniciId)
        alt << QStringLiteral("hesap yok");
    else
        alt << QStringLiteral("Hesap: ") + hesapAdlari_.value(*o.kullaniciId, QStringLiteral("bulunamadı"));
    alt << QString::number(sayilar_.value(o.id)) + QStringLiteral(" saat");
    if (!o.kapali.isEmpty())
        alt << QString::number(o.kapali.size()) + QStringLiteral(" kapalı saat");
    if (!o.yalnizGorev.isEmpty())
        alt << QString::number(o.yalnizGorev.size()) + QStringLiteral(" saat yalnız görev");
    if (o.enCokGun)
        alt << QStringLiteral("en çok ") + QString::number(*o.enCokGun) + QStringLiteral(" gün");
    // Runs the engine's check when the row is made, with the locked placements taken at
    // construction. A returned text ends the row as a warning; no result adds nothing.
    if (const std::optional<QString> engel = motor::gunSiniriEngeli(belge_.okul, o, kilitliler_))
        alt << QStringLiteral("⚠ olmaz: ") + *engel;
    const QString baslik = o.kisa.isEmpty() ? o.ad : o.ad + QStringLiteral(" (") + o.kisa + QLatin1Char(')');
    return {o.id, baslik, alt.join(kAyrac), {}, {}, {SatirEylemi::duzenle, SatirEylemi::uygunluk, SatirEylemi::sil}};
}

VeriSatiri VeriSatirlari::derslik(const Derslik &d) const
{
    QStringList alt;
    // A room without a building, or whose building id is not found, shows no building part.
    if (d.bina)
        if (const Bina *b = belge_.okul.binalar.bul(*d.bina))
            alt << b->ad;
    if (const auto it = anaDerslikleri_.constFind(d.id); it != anaDerslikleri_.cend())
        alt << *it + QStringLiteral(" şubesinin dersliği");
    alt << QString::number(sayilar_.value(d.id)) + QStringLiteral(" derste seçenek");
    return {d.id, d.ad, alt.join(kAyrac), {}, {}, {SatirEylemi::duzenle, SatirEylemi::sil}};
}

VeriSatiri VeriSatirlari::atama(const Atama &a) const
{
    const Okul &okul = belge_.okul;
    const QString baslik = a.ad + kAyrac + veri_satirlari::atamaGruplari(okul, a);
    QStringList alt;
    alt << veri_satirlari::atamaOgretmenleri(okul, a);
    // Shows the card lengths, then the weekly hours and how many are placed: 4 hours with 3 placed
    // end in "(4 saat, 3 saati yerleşti)".
    alt << duzenleme::dagilimMetni(a.kartlar) + QStringLiteral(" (") + QString::number(a.haftalikSaat())
            + QStringLiteral(" saat, ") + QString::number(sayilar_.value(a.id)) + QStringLiteral(" saati yerleşti)");
    if (!a.derslikler.isEmpty()) {
        QStringList odalar;
        for (const QString &r : a.derslikler) {
            const Derslik *d = okul.derslikler.bul(r);
            odalar << (d ? d->ad : r);
        }
        alt << odalar.join(QStringLiteral(" / "));
    }
    if (a.programDisi)
        alt << QStringLiteral("programa girmez");
    // The values follow the field order of `VeriSatiri`. Assignment rows are the ones that fill
    // the card label and colour name, which the other row makers leave empty.
    return {a.id, baslik, alt.join(kAyrac), ders_programi_modeli::dersKisaAdi(a), a.ad,
            {SatirEylemi::duzenle, SatirEylemi::sil}};
}
