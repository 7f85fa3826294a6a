/*
 * Holds the choices for one assignment while it is edited and turns them into an `Atama`. The
 * constructor fills the public fields from the given assignment or from the starting groups; the
 * list methods then read the school with the current search keys, and `degistir` flips ids in the
 * sets. `tamam` checks the choices and builds the record but does not store it, as the school is
 * const here. `okul_` is a reference, so the school must outlive this object.
 */
#include "cekirdek/ders_programi/atama_secimi.h"

#include "cekirdek/ders_programi/ders_programi_modeli.h"
#include "cekirdek/ders_programi/veri_satirlari.h"
#include "ders_motoru/src/belge_sinirlari.h"
#include "ders_motoru/src/duzenleme.h"

#include <algorithm>

namespace {

// The chosen ids that still exist, in the document's order of the records.
template<typename V>
QStringList belgeSirasiyla(const SiraliHarita<QString, V> &harita, const QSet<QString> &secilen)
{
    QStringList sonuc;
    if (secilen.isEmpty())
        return sonuc;
    // A QSet has no fixed order, so the ids are read off the map instead: with c and a chosen from
    // a, b, c the result is a, c.
    for (const auto &[id, deger] : harita)
        if (secilen.contains(id))
            sonuc.append(id);
    return sonuc;
}

} // namespace

AtamaSecimi::AtamaSecimi(const Okul &okul, const Atama *atama, const QStringList &ilkGruplar)
    : okul_(okul), atama_(atama ? std::optional<Atama>(*atama) : std::nullopt)
{
    if (atama) {
        ders = atama->ders;
        gruplar = QSet<QString>(atama->gruplar.cbegin(), atama->gruplar.cend());
        ogretmenler = QSet<QString>(atama->ogretmenler.cbegin(), atama->ogretmenler.cend());
        derslikler = QSet<QString>(atama->derslikler.cbegin(), atama->derslikler.cend());
        dagilim = duzenleme::dagilimMetni(atama->kartlar);
        programDisi = atama->programDisi;
    } else {
        gruplar = QSet<QString>(ilkGruplar.cbegin(), ilkGruplar.cend());
    }
    // Set after both branches. For a new assignment this is the empty text, and `tamam` also asks
    // for `atama_` before it reuses any cards.
    ilkDagilim_ = dagilim;
}

QList<std::pair<QString, QString>> AtamaSecimi::dersSecenekleri() const
{
    QList<const Ders *> dersler;
    for (const auto &[id, d] : okul_.dersler)
        dersler.append(&d);
    // Sorts pointers into `okul_`, so no lesson is copied; lessons with equal names stay in
    // document order.
    std::stable_sort(dersler.begin(), dersler.end(), [](const Ders *a, const Ders *b) { return a->ad < b->ad; });
    QList<std::pair<QString, QString>> sonuc;
    for (const Ders *d : std::as_const(dersler))
        sonuc.append({d->id, d->kisa.isEmpty() ? d->ad : d->ad + QStringLiteral(" (") + d->kisa + QLatin1Char(')')});
    return sonuc;
}

QStringList AtamaSecimi::gorunenSubeler() const
{
    QStringList sonuc;
    for (const auto &[id, s] : okul_.subeler)
        if (subeArama.isEmpty() || veri_satirlari::uyar(subeArama, ders_programi_modeli::adAnahtari(s.ad)))
            sonuc.append(id);
    return sonuc;
}

QStringList AtamaSecimi::gorunenOgretmenler() const
{
    QList<const Ogretmen *> liste;
    // A chosen teacher is listed even when the search does not match, so the choice stays in view
    // and can be taken back.
    for (const auto &[id, o] : okul_.ogretmenler)
        if (ogretmenler.contains(id) || ogretmenArama.isEmpty()
            || veri_satirlari::uyar(ogretmenArama, ders_programi_modeli::adAnahtari(o.ad)))
            liste.append(&o);
    std::stable_sort(liste.begin(), liste.end(), [](const Ogretmen *a, const Ogretmen *b) { return a->ad < b->ad; });
    QStringList sonuc;
    for (const Ogretmen *o : std::as_const(liste))
        sonuc.append(o->id);
    return sonuc;
}

QString AtamaSecimi::ozet() const
{
    return QStringLiteral("Seçili: ") + QString::number(gruplar.size()) + QStringLiteral(" grup, ")
        + QString::number(ogretmenler.size()) + QStringLiteral(" öğretmen");
}

void AtamaSecimi::degistir(QSet<QString> &kume, const QString &id)
{
    // `remove` tells whether the id was there, so one call both tests for it and takes it out.
    if (!kume.remove(id))
        kume.insert(id);
}

std::optional<Atama> AtamaSecimi::tamam()
{
    // A chosen lesson that the school does not hold fails here just as no choice does.
    const Ders *d = ders ? okul_.dersler.bul(*ders) : nullptr;
    if (!d) {
        hata = QStringLiteral("Ders seçin.");
        return std::nullopt;
    }
    std::optional<QList<qint64>> kartlar;
    if (atama_ && dagilim == ilkDagilim_)
        kartlar = atama_->kartlar;
    else
        kartlar = duzenleme::dagilimOku(dagilim);
    // Stops on no value and on an empty list alike. Reused cards pass the same test, so an
    // assignment without cards cannot be confirmed.
    if (!kartlar || kartlar->isEmpty()) {
        hata = QStringLiteral("Dağılımı yazın: \"221\" (2+2+1), \"8\" ya da \"10+2\".");
        return std::nullopt;
    }
    Atama a;
    // An edited assignment keeps its id, because placements refer to it through `Yerlesim::atama`.
    a.id = atama_ ? atama_->id : duzenleme::yeniKimlik(QStringLiteral("a"));
    a.ders = d->id;
    // The names come from the lesson, not from the old assignment, so confirming an edit also
    // picks up a renamed lesson.
    a.ad = d->ad;
    a.kisa = d->kisa;
    a.ogretmenler = belgeSirasiyla(okul_.ogretmenler, ogretmenler);
    a.gruplar = belgeSirasiyla(okul_.gruplar, gruplar);
    a.derslikler = belgeSirasiyla(okul_.derslikler, derslikler);
    a.kartlar = *kartlar;
    a.programDisi = programDisi;
    // Counted after `belgeSirasiyla`, so ids that are not in the school do not use up the limit.
    // Exactly `idListesi` ids pass; one more is refused.
    for (const auto &[liste, ne] : {std::pair{&a.gruplar, "grup"}, {&a.ogretmenler, "öğretmen"}, {&a.derslikler, "derslik"}})
        if (liste->size() > belge_sinirlari::idListesi) {
            hata = QStringLiteral("Bir ders atamasında en çok ") + QString::number(belge_sinirlari::idListesi) + QLatin1Char(' ')
                + QString::fromUtf8(ne) + QStringLiteral(" seçilebilir.");
            return std::nullopt;
        }
    hata.reset();
    return a;
}
