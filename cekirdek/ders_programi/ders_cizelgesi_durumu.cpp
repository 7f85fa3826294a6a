/*
 * Keeps the open timetable together with its selection, held card, undo and redo stacks, rule
 * check and candidates, and changes them in step. A grid edit checks its limits, stores the
 * earlier state through `anlikGoruntu`, changes `belge` and calls `degisiklik`, which marks the
 * document unsaved and checks the rules again. Edits through `veriDegisti` drop the grid steps
 * instead. `sayac_` rises with edits and is compared when a save returns; `veri_` numbers the
 * state of the data and is compared before an undo across a reload.
 */
#include "cekirdek/ders_programi/ders_cizelgesi_durumu.h"

#include "ders_motoru/src/hatalar.h"

#include <algorithm>

namespace {

QString kartSiniriMesaji()
{
    return QStringLiteral("Bir ders atamasında en çok %1 kart olabilir; kart bu kadar bölünemez.")
        .arg(DersCizelgesiDurumu::enCokKart);
}

QString yerlesimSiniriMesaji()
{
    return QStringLiteral("Bir programda en çok %1 kart yerleşebilir.").arg(DersCizelgesiDurumu::enCokYerlesim);
}

} // namespace

bool DersCizelgesiDurumu::tazelenebilir() const
{
    // True only when a reload would take nothing from the user: no unsaved edit, no save under
    // way, no selected or held card, and no step to undo or redo.
    return !kirli && !kaydediliyor && !secili && !tutulan && geriYigini.isEmpty() && yineleYigini.isEmpty();
}

// Clears what refers to the earlier document, since the selection, the held card and the steps
// rest on its indices and cards. The candidates are kept and tested against the new document.
void DersCizelgesiDurumu::yuklendi(ProgramBelgesi yeni, QString yeniAd, qint64 yeniSurum)
{
    belge = std::move(yeni);
    ad = std::move(yeniAd);
    surum = yeniSurum;
    yuklemeHatasi.reset();
    kirli = false;
    secili.reset();
    tutulan.reset();
    hucreDurumlari.clear();
    geriYigini.clear();
    yineleYigini.clear();
    veriYenilendi();
    dogrulama = dogrulayici::dogrula(belge->okul, belge->yerlesimler);
    adaylariSina();
}

void DersCizelgesiDurumu::yenilendi(ProgramBelgesi yeni, QString yeniAd, qint64 yeniSurum, bool oncekiKalir)
{
    std::optional<CizelgeAnligi> saklanan;
    // Walks back from the newest step and stops at the first whole document. This and the copies
    // below must come before `yuklendi`, which clears the stacks, the selection, the held card and
    // `kirli`.
    for (auto it = geriYigini.crbegin(); oncekiKalir && it != geriYigini.crend() && !saklanan; ++it)
        if (it->belge)
            saklanan = *it;
    std::optional<CizelgeAnligi> kaydedilmemis;
    if (kirli && belge)
        kaydedilmemis = butunu();
    const QList<Yerlesim> oncekiler = belge ? belge->yerlesimler : QList<Yerlesim>{};
    const std::optional<qsizetype> eskiSecili = secili;
    const std::optional<TutulanKart> eskiTutulan = tutulan;
    yuklendi(std::move(yeni), std::move(yeniAd), yeniSurum);
    if (saklanan) {
        // With nothing unsaved in between, the version loaded now stands on
        // its other side.
        if (!kaydedilmemis)
            saklanan->yenilenenVeri = veri_;
        geriYigini.append(std::move(*saklanan));
    }
    if (kaydedilmemis) {
        // The unsaved document goes on last, so it is the first that undo brings back; an older
        // kept one lies beneath it.
        kaydedilmemis->yenilenenVeri = veri_;
        geriYigini.append(std::move(*kaydedilmemis));
    }
    // Runs after the load, because the cards are looked up in the new placements.
    tutulanlariKoru(oncekiler, eskiSecili, eskiTutulan);
}

void DersCizelgesiDurumu::kaydedilmemisKoy(ProgramBelgesi yeni, QString yeniAd)
{
    belge = std::move(yeni);
    ad = std::move(yeniAd);
    // Unlike `yuklendi`, this path leaves `surum` alone and ends with `kirli` set, so the next
    // save body still carries the version already known.
    veriDegisti();
}

void DersCizelgesiDurumu::veriYenilendi()
{
    // The counter does not go back when an undo restores an older `veri_`, so numbers are not
    // reused: after edits up to 6 and an undo to 4, the next edit gets 7.
    veri_ = ++veriSayaci_;
}

void DersCizelgesiDurumu::tutulanlariKoru(const QList<Yerlesim> &oncekiler, std::optional<qsizetype> eskiSecili,
                                          std::optional<TutulanKart> eskiTutulan)
{
    if (!belge)
        return;
    // The same card: the same lesson at the same time for as long; at its
    // old index when it is still there, else wherever it is now.
    const auto yeniYeri = [&](std::optional<qsizetype> i) -> std::optional<qsizetype> {
        if (!i || *i < 0 || *i >= oncekiler.size())
            return std::nullopt;
        const Yerlesim &y = oncekiler[*i];
        const auto ayni = [&y](const Yerlesim &b) {
            return b.atama == y.atama && b.gun == y.gun && b.saat == y.saat && b.uzunluk == y.uzunluk;
        };
        const QList<Yerlesim> &simdi = belge->yerlesimler;
        // Trying the old index first matters for placements that are alike: with twins at 2 and 5,
        // a card at 5 stays there instead of jumping to 2.
        if (*i < simdi.size() && ayni(simdi[*i]))
            return i;
        const auto it = std::find_if(simdi.cbegin(), simdi.cend(), ayni);
        return it == simdi.cend() ? std::nullopt : std::optional<qsizetype>(it - simdi.cbegin());
    };
    secili = yeniYeri(eskiSecili);
    if (!eskiTutulan || !belge->okul.atamalar.contains(eskiTutulan->atama))
        return;
    TutulanKart kart = *eskiTutulan;
    // A card lifted from the grid must still have its placement, and one from the panel must still
    // be waiting at the same length. Otherwise nothing is held, as `yuklendi` has already let go
    // of it.
    if (kart.kaynak) {
        kart.kaynak = yeniYeri(kart.kaynak);
        if (!kart.kaynak)
            return;
    } else if (!bekleyenler().contains(BekleyenKart{kart.atama, kart.uzunluk})) {
        return;
    }
    // Taken again without `al`: the view the user chose while holding it stays.
    tutulan = kart;
    hucreDurumlari = duzenleme::kartYerleri(belge->okul, belge->yerlesimler, kart.atama, kart.uzunluk, kart.kaynak);
    secili.reset();
}

void DersCizelgesiDurumu::adaylarGeldi(QList<OlusanAday> adaylar)
{
    // Stored whether or not they fit now, so that a later undo, edit or reload can test them
    // again.
    sonAdaylar_ = std::move(adaylar);
    adaylariSina();
}

void DersCizelgesiDurumu::adaylariSina()
{
    // Holds indices into `sonAdaylar_`, not copies. Cleared before the return below, so it is
    // empty when there is no document or no candidate list.
    uyanAdaylar_.clear();
    if (!sonAdaylar_ || !belge)
        return;
    // A card left unplaced is no misfit: the document leaves it waiting
    // too (a lesson added after the run). A card the lesson no longer has
    // and one off the grid would not open again; a lesson or a room that
    // is gone is left out of the candidate as of the document.
    static const QStringList uymaz{QStringLiteral("bilinmeyen_atama"), QStringLiteral("izgara_disi"),
                                   QStringLiteral("fazla_kart")};
    for (qsizetype i = 0; i < sonAdaylar_->size(); ++i) {
        const DogrulamaSonucu sonuc = uyarlanmis(i).sonuc;
        // One misfit is enough to leave a candidate out. Violations with other codes, such as a
        // teacher clash, do not count against it here.
        if (std::none_of(sonuc.ihlaller.cbegin(), sonuc.ihlaller.cend(),
                         [](const Ihlal &ihlal) { return uymaz.contains(ihlal.kod); }))
            uyanAdaylar_.append(i);
    }
}

OlusanAday DersCizelgesiDurumu::uyarlanmis(qsizetype indeks) const
{
    // Works on a copy, so when an undo brings a lesson back, the stored candidate still has its
    // cards. `sonAdaylar_` must hold a list and `indeks` must lie within it.
    OlusanAday aday = sonAdaylar_->at(indeks);
    if (!belge)
        return aday;
    const Okul &okul = belge->okul;
    aday.yerlesimler.removeIf([&okul](const Yerlesim &y) { return !okul.atamalar.contains(y.atama); });
    for (Yerlesim &y : aday.yerlesimler) {
        // Also true for a placement without rooms, which is left as it is.
        if (std::all_of(y.derslikler.cbegin(), y.derslikler.cend(),
                        [&okul](const QString &r) { return okul.derslikler.contains(r); }))
            continue;
        QStringList kalan;
        for (const QString &r : std::as_const(y.derslikler))
            if (okul.derslikler.contains(r))
                kalan.append(r);
        y = Yerlesim{y.atama, y.gun, y.saat, y.uzunluk, kalan, y.kilitli};
    }
    // Placements and rooms may have been taken out above, so the result that came with the
    // candidate need not describe it any more.
    aday.sonuc = dogrulayici::dogrula(okul, aday.yerlesimler);
    return aday;
}

Json DersCizelgesiDurumu::kayitGovdesi() const
{
    return Json{{"surum", surum}, {"ad", ad.toStdString()}, {"belge", belge ? belge->toJson() : Json::object()}};
}

void DersCizelgesiDurumu::kaydedildi(qint64 yeniSurum, quint64 govdeSayaci)
{
    surum = yeniSurum;
    // An edit made while the save was running keeps the document unsaved: with 7 in the sent body
    // and `sayac_` now at 8, `kirli` stays. The new version is taken either way, as the next save
    // body needs it.
    if (govdeSayaci == sayac_)
        kirli = false;
}

// Holds just the placements and assignments, so putting it back leaves teachers, sections, rooms
// and the name as they are.
CizelgeAnligi DersCizelgesiDurumu::simdiki() const
{
    return belge ? CizelgeAnligi{belge->yerlesimler, belge->okul.atamalar} : CizelgeAnligi{};
}

// Takes the name and the data number along, because putting this back replaces the document as a
// whole.
CizelgeAnligi DersCizelgesiDurumu::butunu() const
{
    CizelgeAnligi anlik;
    anlik.belge = belge;
    anlik.ad = ad;
    anlik.veri = veri_;
    return anlik;
}

void DersCizelgesiDurumu::anlikGoruntu()
{
    anlikGoruntu(simdiki());
}

void DersCizelgesiDurumu::anlikGoruntu(CizelgeAnligi anlik)
{
    geriYigini.append(std::move(anlik));
    // The oldest grid step goes; edits kept over a reload stay.
    if (geriYigini.size() > enCokAnlik) {
        // The search starts at the front, where the oldest step lies. If the stack holds whole
        // documents alone, nothing is erased even above the limit.
        const auto eski = std::find_if(geriYigini.begin(), geriYigini.end(),
                                       [](const CizelgeAnligi &a) { return !a.belge; });
        if (eski != geriYigini.end())
            geriYigini.erase(eski);
    }
    // The undone steps led on from the state before this edit, so they can no longer be applied.
    yineleYigini.clear();
}

// Call it after the change to `belge`, since the check reads the document as it stands.
void DersCizelgesiDurumu::degisiklik()
{
    kirli = true;
    ++sayac_;
    if (belge)
        dogrulama = dogrulayici::dogrula(belge->okul, belge->yerlesimler);
}

void DersCizelgesiDurumu::veriDegisti()
{
    // No grid step crosses a data edit; a whole document kept over a
    // reload can, and is the only way back to the edits it holds.
    geriYigini.removeIf([](const CizelgeAnligi &a) { return !a.belge; });
    yineleYigini.clear();
    // The cell states of a held card were worked out from the data before this edit.
    birak();
    secili.reset();
    veriYenilendi();
    degisiklik();
    // Lessons or rooms may have gone or come back, which changes the candidates that fit.
    adaylariSina();
}

bool DersCizelgesiDurumu::geriAlmaVeriyiGoturur() const
{
    // True when the data changed after the reload that this step crosses. If the reload gave
    // number 5 and a later edit made it 6, the step holds 5, and undoing it would take that edit
    // away as well.
    return !geriYigini.isEmpty() && geriYigini.last().belge && geriYigini.last().yenilenenVeri != veri_;
}

bool DersCizelgesiDurumu::geriAl()
{
    if (geriYigini.isEmpty() || !belge)
        return false;
    // With steps A and B stored and C on screen, undo shows B, leaves A to undo and puts C on the
    // redo stack.
    const CizelgeAnligi anlik = geriYigini.takeLast();
    // Across a reload the document on the other side is a whole one too,
    // with the same reload between them.
    CizelgeAnligi karsi = anlik.belge ? butunu() : simdiki();
    // Carried over so that a redo and a further undo still compare against the same reload.
    karsi.yenilenenVeri = anlik.yenilenenVeri;
    yineleYigini.append(std::move(karsi));
    adimiGeriKoy(anlik);
    // True tells the caller that the whole document was replaced, name included, and not just the
    // grid.
    return anlik.belge.has_value();
}

bool DersCizelgesiDurumu::yinele()
{
    if (yineleYigini.isEmpty() || !belge)
        return false;
    const CizelgeAnligi anlik = yineleYigini.takeLast();
    CizelgeAnligi karsi = anlik.belge ? butunu() : simdiki();
    karsi.yenilenenVeri = anlik.yenilenenVeri;
    // Appended directly, because `anlikGoruntu` would clear the redo steps that are still left.
    geriYigini.append(std::move(karsi));
    adimiGeriKoy(anlik);
    return anlik.belge.has_value();
}

void DersCizelgesiDurumu::adimiGeriKoy(const CizelgeAnligi &anlik)
{
    // A step that brings other cards back may bring back the candidates made for them.
    const bool kartlar = anlik.belge || anlik.atamalar != belge->okul.atamalar;
    // `kartlar` has to be worked out before this call; afterwards the assignments are equal and
    // the comparison would find no difference.
    geriYukle(anlik);
    secili.reset();
    birak();
    degisiklik();
    if (kartlar)
        adaylariSina();
}

void DersCizelgesiDurumu::geriYukle(const CizelgeAnligi &anlik)
{
    if (!belge)
        return;
    if (anlik.belge) {
        belge = anlik.belge;
        ad = anlik.ad;
        // Goes back to the number the data had then, so `geriAlmaVeriyiGoturur` can recognise that
        // state again.
        veri_ = anlik.veri;
        return;
    }
    belge->yerlesimler = anlik.yerlesimler;
    belge->okul.atamalar = anlik.atamalar;
}

bool DersCizelgesiDurumu::adiDegistir(const QString &yeniAd)
{
    if (yeniAd == ad)
        return false;
    ad = yeniAd;
    // No undo step and no rule check, as the placements are the same. The count still rises, so a
    // save already under way does not clear `kirli`.
    kirli = true;
    ++sayac_;
    return true;
}

void DersCizelgesiDurumu::kartaDokun(qsizetype indeks)
{
    if (secili == indeks)
        secili.reset();
    else
        secili = indeks;
}

// The pointer leads into `belge->yerlesimler` and must not be kept across an edit, which can move
// the list.
const Yerlesim *DersCizelgesiDurumu::seciliYerlesim() const
{
    if (!belge || !secili || *secili < 0 || *secili >= belge->yerlesimler.size())
        return nullptr;
    return &belge->yerlesimler[*secili];
}

void DersCizelgesiDurumu::al(const QString &atama, qint64 uzunluk, std::optional<qsizetype> yer)
{
    if (!belge)
        return;
    tutulan = TutulanKart{atama, uzunluk, yer};
    hucreDurumlari = duzenleme::kartYerleri(belge->okul, belge->yerlesimler, atama, uzunluk, yer);
    secili.reset();
    const Atama *a = belge->okul.atamalar.bul(atama);
    // An unknown assignment counts as a duty. The section view suits lessons only, and the room
    // view marks no rows for a held card, so a duty moves to the teachers' view, and a lesson held
    // in the room view moves to the sections.
    const bool gorev = !a || a->gorev();
    if (gorev && gorunum == CizelgeGorunumu::subeler)
        gorunum = CizelgeGorunumu::ogretmenler;
    else if (gorunum == CizelgeGorunumu::derslikler)
        gorunum = gorev ? CizelgeGorunumu::ogretmenler : CizelgeGorunumu::subeler;
}

void DersCizelgesiDurumu::birak()
{
    tutulan.reset();
    hucreDurumlari.clear();
}

std::optional<QString> DersCizelgesiDurumu::hucreyeDokun(const Hucre &hucre)
{
    if (!tutulan || !belge)
        return std::nullopt;
    const auto durum = hucreDurumlari.constFind(hucre);
    // A cell missing from the map is refused like an unsuitable one, with the general message when
    // no reason is given. The card stays held, so another cell can be tried.
    if (durum == hucreDurumlari.cend() || !durum->uygun)
        return durum == hucreDurumlari.cend() || durum->neden.isEmpty() ? QStringLiteral("Bu saate konamaz.")
                                                                         : durum->neden;
    const TutulanKart kart = *tutulan;
    // A card from the panel has no `kaynak`. One from the grid must still point at an existing
    // placement, or the move is refused.
    const bool tasinan = kart.kaynak && *kart.kaynak >= 0 && *kart.kaynak < belge->yerlesimler.size();
    if (kart.kaynak && !tasinan)
        return QStringLiteral("Bu saate konamaz.");
    // A move keeps the number of placements, so only a card from the panel can hit the limit.
    if (!tasinan && belge->yerlesimler.size() >= enCokYerlesim)
        return yerlesimSiniriMesaji();

    // Comes after all the refusals, so a refused tap adds no undo step and leaves redo intact.
    anlikGoruntu();
    const QStringList derslikler = duzenleme::bosDerslik(belge->okul, belge->yerlesimler, kart.atama, hucre.gun,
                                                          hucre.saat, kart.uzunluk, kart.kaynak);
    // A moved card keeps its lock and a newly placed one starts unlocked. The rooms are those just
    // found for this cell, not the ones of the old place.
    const Yerlesim yeni{kart.atama, hucre.gun, hucre.saat, kart.uzunluk, derslikler,
                        tasinan && belge->yerlesimler[*kart.kaynak].kilitli};
    if (tasinan) {
        // Written at the same index, so the indices of the other cards still hold.
        belge->yerlesimler[*kart.kaynak] = yeni;
        secili = *kart.kaynak;
    } else {
        belge->yerlesimler.append(yeni);
        secili = belge->yerlesimler.size() - 1;
    }
    birak();
    degisiklik();
    return std::nullopt;
}

void DersCizelgesiDurumu::kilit(qsizetype indeks)
{
    if (!belge || indeks < 0 || indeks >= belge->yerlesimler.size())
        return;
    anlikGoruntu();
    Yerlesim y = belge->yerlesimler[indeks];
    y.kilitli = !y.kilitli;
    belge->yerlesimler[indeks] = y;
    degisiklik();
}

void DersCizelgesiDurumu::kaldir(qsizetype indeks)
{
    if (!belge || indeks < 0 || indeks >= belge->yerlesimler.size())
        return;
    anlikGoruntu();
    belge->yerlesimler.removeAt(indeks);
    // The placements after the removed one move down by one, so a kept index could name another
    // card.
    secili.reset();
    degisiklik();
}

std::optional<QString> DersCizelgesiDurumu::birlestir(qsizetype indeks)
{
    if (!belge || indeks < 0 || indeks >= belge->yerlesimler.size())
        return std::nullopt;
    // Taken before the merge but stored only once it succeeds; stored earlier, a refused merge
    // would leave an undo step that changes nothing and would clear redo.
    CizelgeAnligi once = simdiki();
    try {
        secili = duzenleme::kartlariBirlestir(*belge, indeks);
    } catch (const ArgumanHatasi &h) {
        return h.mesaj();
    }
    anlikGoruntu(std::move(once));
    degisiklik();
    adaylariSina();
    return std::nullopt;
}

std::optional<QString> DersCizelgesiDurumu::bol(qsizetype indeks, const QList<qint64> &parcalar)
{
    if (!belge || indeks < 0 || indeks >= belge->yerlesimler.size())
        return std::nullopt;
    const Atama *atama = belge->okul.atamalar.bul(belge->yerlesimler[indeks].atama);
    // The split card goes and its parts come: a lesson of 3 cards with one cut in two has 3 - 1 +
    // 2 = 4. The placements are counted the same way below.
    if (atama && atama->kartlar.size() - 1 + parcalar.size() > enCokKart)
        return kartSiniriMesaji();
    if (belge->yerlesimler.size() - 1 + parcalar.size() > enCokYerlesim)
        return yerlesimSiniriMesaji();
    CizelgeAnligi once = simdiki();
    try {
        // Selects the first part; `value(0)` gives 0 if the returned list is empty.
        secili = duzenleme::kartiBol(*belge, indeks, parcalar).value(0);
    } catch (const ArgumanHatasi &h) {
        return h.mesaj();
    }
    anlikGoruntu(std::move(once));
    degisiklik();
    // The lesson's cards have changed, so a candidate made for the uncut card may no longer fit.
    adaylariSina();
    return std::nullopt;
}

std::optional<QString> DersCizelgesiDurumu::bekleyenBol(const QString &atama, qint64 uzunluk,
                                                        const QList<qint64> &parcalar)
{
    // A single period cannot be divided, so the call does nothing and gives no message.
    if (!belge || uzunluk < 2)
        return std::nullopt;
    const Atama *a = belge->okul.atamalar.bul(atama);
    if (a && a->kartlar.size() - 1 + parcalar.size() > enCokKart)
        return kartSiniriMesaji();
    CizelgeAnligi once = simdiki();
    try {
        duzenleme::bekleyenKartiBol(*belge, atama, uzunluk, parcalar);
    } catch (const ArgumanHatasi &h) {
        return h.mesaj();
    }
    anlikGoruntu(std::move(once));
    // The held card of this assignment may no longer exist at its length.
    if (tutulan && tutulan->atama == atama && !tutulan->kaynak)
        birak();
    degisiklik();
    adaylariSina();
    return std::nullopt;
}

void DersCizelgesiDurumu::adayUygula(const OlusanAday &aday)
{
    if (!belge)
        return;
    anlikGoruntu();
    // Takes over the placements alone; the assignments stay those of the document, and undo brings
    // the earlier placements back.
    belge->yerlesimler = aday.yerlesimler;
    secili.reset();
    // A card lifted from the grid names a placement that is gone now.
    birak();
    degisiklik();
}

bool DersCizelgesiDurumu::subeUygunlugu(const QString &subeId, const HucreKumesi &kapali,
                                        const std::optional<QString> &sinif)
{
    Sube *s = belge ? belge->okul.subeler.bul(subeId) : nullptr;
    // Unchanged values return before anything is touched, so they do not mark the document
    // unsaved.
    if (!s || (s->kapali == kapali && s->sinifAdi == sinif))
        return false;
    s->kapali = kapali;
    s->sinifAdi = sinif;
    // Adds no undo step and keeps the grid steps: they hold placements and assignments only, so
    // undoing one leaves these hours as set. The new number lets an undo across a reload be
    // recognised as taking this edit away.
    veriYenilendi();
    degisiklik();
    return true;
}

bool DersCizelgesiDurumu::ogretmenUygunlugu(const QString &ogretmenId, const HucreKumesi &kapali,
                                            const HucreKumesi &gorev, const std::optional<QString> &hesap)
{
    Ogretmen *o = belge ? belge->okul.ogretmenler.bul(ogretmenId) : nullptr;
    // The account is compared along with the two hour sets, so a change of link alone counts as an
    // edit.
    if (!o || (o->kapali == kapali && o->yalnizGorev == gorev && o->kullaniciId == hesap))
        return false;
    o->kapali = kapali;
    o->yalnizGorev = gorev;
    o->kullaniciId = hesap;
    veriYenilendi();
    degisiklik();
    return true;
}

QList<BekleyenKart> DersCizelgesiDurumu::bekleyenler() const
{
    return belge ? duzenleme::bekleyenKartlar(belge->okul, belge->yerlesimler) : QList<BekleyenKart>{};
}

bool DersCizelgesiDurumu::genisPanel() const
{
    // A value set here wins over the rule below, even while a card is held or waiting.
    if (panelGenis)
        return *panelGenis;
    return tutulan.has_value() || !bekleyenler().isEmpty();
}
