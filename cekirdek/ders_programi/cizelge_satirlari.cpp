/*
 * Turns the timetable document into what the screen shows: rows with cards, highlights, and
 * waiting cards and violations under headings. `satirlar` first lays out the rows of the chosen
 * view and then hands each placement to the rows of its sections, teachers or rooms, using the
 * text helpers for the labels. The grouping functions share one pattern: a hash maps a key to its
 * index in the result list, so the groups keep the order of first appearance. The name helpers
 * fall back to the id when a record is not found.
 */
#include "cekirdek/ders_programi/cizelge_satirlari.h"

#include "cekirdek/ders_programi/ders_programi_modeli.h"

namespace cizelge_satirlari {

namespace {

const QStringList &haftaGunleri()
{
    // Built on the first call and shared by later ones, so callers can hold the reference.
    static const QStringList gunler{QStringLiteral("Pazartesi"), QStringLiteral("Salı"), QStringLiteral("Çarşamba"),
                                    QStringLiteral("Perşembe"), QStringLiteral("Cuma"), QStringLiteral("Cumartesi"),
                                    QStringLiteral("Pazar")};
    return gunler;
}

QString subeAdi(const Okul &okul, const QString &id)
{
    const Sube *s = okul.subeler.bul(id);
    return s ? s->ad : id;
}

QString derslikAdi(const Okul &okul, const QString &id)
{
    const Derslik *d = okul.derslikler.bul(id);
    return d ? d->ad : id;
}

// The placement's rooms that are no home room of the assignment's sections.
QStringList disDerslikler(const Okul &okul, const Atama &atama, const Yerlesim &y)
{
    // Gathers the home rooms of all the sections first, since a room that is home to one of them
    // is left out. With home room D1 and a card in D1 and LAB, the result is the name of LAB
    // alone.
    QSet<QString> ana;
    for (const QString &s : okul.subeIdleri(atama))
        if (const Sube *sube = okul.subeler.bul(s))
            for (const QString &d : sube->anaDerslikler)
                ana.insert(d);
    QStringList adlar;
    for (const QString &d : y.derslikler)
        if (!ana.contains(d))
            adlar.append(derslikAdi(okul, d));
    return adlar;
}

QString birlestir(const QStringList &parcalar, const QString &ayrac)
{
    // Empty parts go before the join, so a missing text leaves no dangling separator: "9A" and ""
    // joined by " · " give "9A".
    QStringList dolu;
    for (const QString &p : parcalar)
        if (!p.isEmpty())
            dolu.append(p);
    return dolu.join(ayrac);
}

} // namespace

QString gunAdi(const QStringList &gunler, qint64 gun)
{
    // Days count from 0. Day 7 is looked up in `gunler`; if that list has only seven names, it
    // shows as "8".
    if (gun >= 0 && gun < haftaGunleri().size())
        return haftaGunleri()[gun];
    return gun >= 0 && gun < gunler.size() ? gunler[gun] : QString::number(gun + 1);
}

qint64 saatSayisi(const Okul &okul)
{
    // The result stays 0 for a school without bell sets.
    qint64 enCok = 0;
    for (const auto &[id, zil] : okul.zil)
        enCok = std::max(enCok, zil.enSonSira());
    return enCok;
}

QString saatMetni(qint64 dakika)
{
    // Counts minutes from midnight: 590 gives 590 / 60 = 9 and 590 % 60 = 50, so "09:50".
    return QStringLiteral("%1:%2").arg(dakika / 60, 2, 10, QLatin1Char('0')).arg(dakika % 60, 2, 10, QLatin1Char('0'));
}

QString subeKisa(const Okul &okul, const Atama &atama)
{
    QStringList adlar;
    for (const QString &id : okul.subeIdleri(atama)) {
        QString ad = subeAdi(okul, id);
        // Blanks inside the name go too, so "9 A" and "9 B" become "9A+9B".
        ad.removeIf([](QChar c) { return c.isSpace(); });
        adlar.append(ad);
    }
    return adlar.join(QLatin1Char('+'));
}

QString ogretmenlerKisa(const Okul &okul, const QStringList &ogretmenler)
{
    QStringList adlar;
    for (const QString &id : ogretmenler) {
        const Ogretmen *o = okul.ogretmenler.bul(id);
        adlar.append(o ? ders_programi_modeli::ogretmenKisaAdi(*o) : id);
    }
    return adlar.join(QLatin1Char(','));
}

QString ogretmenAdlari(const Okul &okul, const QStringList &ogretmenler, const QString &ayrac)
{
    QStringList adlar;
    for (const QString &id : ogretmenler) {
        const Ogretmen *o = okul.ogretmenler.bul(id);
        adlar.append(o ? o->ad : id);
    }
    return adlar.join(ayrac);
}

QString zaman(const Okul &okul, const Yerlesim &y)
{
    // The last period, counting the first one: period 3 with length 2 gives 3 + 2 - 1 = 4. A
    // length below 1 counts as 1, so `son` does not fall before `y.saat`.
    const qint64 son = y.saat + std::max<qint64>(y.uzunluk, 1) - 1;
    QString metin = gunAdi(okul.gunler, y.gun) + QLatin1Char(' ') + QString::number(y.saat);
    if (y.uzunluk > 1)
        metin += QLatin1Char('-') + QString::number(son);
    metin += QStringLiteral(". ders");
    // The times come from the assignment's bell set, so a placement of an unknown assignment gets
    // the day and periods alone.
    if (const Atama *atama = okul.atamalar.bul(y.atama)) {
        const ZilTakimi &zil = okul.zilTakimi(*atama);
        const DersSaati *ilk = zil.saatler.bul(y.saat);
        const DersSaati *sonSatir = zil.saatler.bul(son);
        if (ilk && sonSatir)
            metin += QStringLiteral(" (") + saatMetni(ilk->baslangic) + QChar(u'–') + saatMetni(sonSatir->bitis)
                + QLatin1Char(')');
    }
    return metin;
}

QList<CizelgeSatiri> satirlar(const ProgramBelgesi &belge, CizelgeGorunumu gorunum, bool koyu)
{
    const Okul &okul = belge.okul;
    QList<CizelgeSatiri> sonuc;
    // Row id to its index in `sonuc`, so that handing out a card needs no search through the rows.
    QHash<QString, qsizetype> sira;
    auto satirEkle = [&](const QString &id, const QString &baslik, const HucreKumesi &kapali,
                         const HucreKumesi &gorev) {
        // Must come before the append, while `size()` is still the position the new row will take.
        sira.insert(id, sonuc.size());
        sonuc.append(CizelgeSatiri{id, baslik, {}, kapali, gorev});
    };
    switch (gorunum) {
    case CizelgeGorunumu::subeler:
        for (const auto &[id, s] : okul.subeler)
            satirEkle(id, s.ad, s.kapali, {});
        break;
    case CizelgeGorunumu::ogretmenler:
        // Teacher rows alone carry duty-only hours; section rows pass an empty set for them, and
        // room rows pass two empty sets.
        for (const auto &[id, o] : okul.ogretmenler)
            satirEkle(id, o.ad, o.kapali, o.yalnizGorev);
        break;
    case CizelgeGorunumu::derslikler:
        for (const auto &[id, d] : okul.derslikler)
            satirEkle(id, d.ad, {}, {});
        break;
    }

    // What a card shows depends on its assignment alone, but for the rooms
    // of the teachers' view: it is worked out once per assignment.
    struct AtamaMetni
    {
        QStringList subeler;
        QString ust;
        QString alt;
        QColor renk;
        QString ipucu;
    };
    QHash<QString, AtamaMetni> metinler;
    // Keyed by lesson name, so different assignments of the same lesson share one colour and work
    // it out once.
    QHash<QString, QColor> renkler;
    // Goes by index because the card stores it. A skipped placement still uses up its number, so
    // the indices match `belge.yerlesimler` and not the count of cards drawn.
    for (qsizetype i = 0; i < belge.yerlesimler.size(); ++i) {
        const Yerlesim &y = belge.yerlesimler[i];
        const Atama *atama = okul.atamalar.bul(y.atama);
        if (!atama)
            continue;
        auto m = metinler.constFind(y.atama);
        // The first placement of an assignment fills the entry and later ones reuse it: a lesson
        // with five cards builds its texts once.
        if (m == metinler.cend()) {
            AtamaMetni yeni;
            yeni.subeler = okul.subeIdleri(*atama);
            const QString subeler = subeKisa(okul, *atama);
            yeni.ust = ders_programi_modeli::dersKisaAdi(*atama);
            auto renk = renkler.constFind(atama->ad);
            if (renk == renkler.cend())
                renk = renkler.insert(atama->ad, ders_programi_modeli::dersRengi(atama->ad, koyu));
            yeni.renk = *renk;
            yeni.ipucu = birlestir({atama->ad, subeler, ogretmenAdlari(okul, atama->ogretmenler, QStringLiteral(", "))},
                                   QStringLiteral("\n"));
            switch (gorunum) {
            case CizelgeGorunumu::subeler:
                yeni.alt = ogretmenlerKisa(okul, atama->ogretmenler);
                break;
            case CizelgeGorunumu::ogretmenler:
                yeni.alt = subeler;
                break;
            case CizelgeGorunumu::derslikler:
                // Without sections or without teachers the blank between them would be left at one
                // end, hence the trim.
                yeni.alt = QString(subeler + QLatin1Char(' ') + ogretmenlerKisa(okul, atama->ogretmenler)).trimmed();
                break;
            }
            m = metinler.insert(y.atama, yeni);
        }
        // The ids of the rows this card belongs to. A lesson for 9A and 9B puts the card in both
        // section rows, with the same `indeks`.
        const QStringList &sahipler = gorunum == CizelgeGorunumu::subeler       ? m->subeler
                                      : gorunum == CizelgeGorunumu::ogretmenler ? atama->ogretmenler
                                                                                : y.derslikler;
        // In the room view, for example, a placement without a room has no row to go into.
        if (sahipler.isEmpty())
            continue;
        // Rooms belong to the placement and not to the assignment, so this part cannot sit in
        // `metinler`. With "9A" and a room LAB that is no home room, the line reads "9A · LAB".
        const QString alt = gorunum == CizelgeGorunumu::ogretmenler && !y.derslikler.isEmpty()
            ? birlestir({m->alt, disDerslikler(okul, *atama, y).join(QLatin1Char(','))}, QStringLiteral(" · "))
            : m->alt;
        const CizelgeKarti kart{i, y.gun, y.saat, y.uzunluk, m->ust, alt, m->renk, y.kilitli, m->ipucu, y.atama};
        for (const QString &sahip : sahipler) {
            // An owner id without a record has no row, so the card is left out for that owner and
            // still shown for the others.
            const auto s = sira.constFind(sahip);
            if (s != sira.cend())
                sonuc[*s].kartlar.append(kart);
        }
    }
    // Has to run last: removing a row shifts the ones after it and would make the indices in
    // `sira` wrong.
    if (gorunum == CizelgeGorunumu::derslikler)
        sonuc.removeIf([](const CizelgeSatiri &s) { return s.kartlar.isEmpty(); });
    return sonuc;
}

QSet<qsizetype> vurgulu(const ProgramBelgesi &belge, std::optional<qsizetype> secili)
{
    // The index comes from the caller and may not fit this placement list, so it is checked before
    // use.
    if (!secili || *secili < 0 || *secili >= belge.yerlesimler.size())
        return {};
    const Atama *atama = belge.okul.atamalar.bul(belge.yerlesimler[*secili].atama);
    // Without teachers the loop below would not match even the selected card itself, so it is
    // returned alone here.
    if (!atama || atama->ogretmenler.isEmpty())
        return {*secili};
    const QSet<QString> ogretmenler(atama->ogretmenler.cbegin(), atama->ogretmenler.cend());
    // Which assignments share a teacher is asked once per assignment.
    QHash<QString, bool> paylasir;
    QSet<qsizetype> sonuc;
    for (qsizetype i = 0; i < belge.yerlesimler.size(); ++i) {
        const QString &id = belge.yerlesimler[i].atama;
        auto it = paylasir.constFind(id);
        if (it == paylasir.cend()) {
            const Atama *a = belge.okul.atamalar.bul(id);
            bool ortak = false;
            // An unknown assignment stays at false, so its placements are not highlighted.
            if (a)
                for (const QString &t : a->ogretmenler)
                    ortak = ortak || ogretmenler.contains(t);
            it = paylasir.insert(id, ortak);
        }
        if (*it)
            sonuc.insert(i);
    }
    return sonuc;
}

QSet<QString> isaretliSatirlar(const Okul &okul, CizelgeGorunumu gorunum, const QString &atamaId)
{
    const Atama *atama = okul.atamalar.bul(atamaId);
    if (!atama)
        return {};
    // Stays empty in the room view: rooms belong to a placement, and only the assignment is known
    // here.
    QStringList idler;
    if (gorunum == CizelgeGorunumu::subeler)
        idler = okul.subeIdleri(*atama);
    else if (gorunum == CizelgeGorunumu::ogretmenler)
        idler = atama->ogretmenler;
    return QSet<QString>(idler.cbegin(), idler.cend());
}

QList<BekleyenGrubu> bekleyenGruplari(const Okul &okul, const QList<BekleyenKart> &kartlar,
                                      CizelgeGorunumu gorunum, const QString &aramaAnahtari)
{
    QList<BekleyenGrubu> gruplar;
    // Heading text to index in `gruplar`. As the text is the key, two teachers with the same name
    // fall under one heading.
    QHash<QString, qsizetype> sira;
    for (const BekleyenKart &k : kartlar) {
        const Atama *atama = okul.atamalar.bul(k.atama);
        if (!atama)
            continue;
        // Lesson, section and teacher names are joined into one text, so the search can match any
        // of them. An unknown teacher adds an empty name here, although the heading below shows
        // the id.
        if (!aramaAnahtari.isEmpty()) {
            QStringList adlar;
            for (const QString &id : atama->ogretmenler) {
                const Ogretmen *o = okul.ogretmenler.bul(id);
                adlar.append(o ? o->ad : QString());
            }
            const QString aranan = atama->ad + QLatin1Char(' ') + subeKisa(okul, *atama) + QLatin1Char(' ')
                + adlar.join(QLatin1Char(' '));
            // The joined text is turned into a key before the comparison, because `aramaAnahtari`
            // already is one; a raw name would not compare alike.
            if (!ders_programi_modeli::adAnahtari(aranan).contains(aramaAnahtari))
                continue;
        }
        QStringList basliklar;
        if (gorunum == CizelgeGorunumu::ogretmenler) {
            for (const QString &id : atama->ogretmenler) {
                const Ogretmen *o = okul.ogretmenler.bul(id);
                basliklar.append(o ? o->ad : id);
            }
            // A card without a heading would drop out of the panel, so the loop below needs at
            // least one.
            if (basliklar.isEmpty())
                basliklar.append(QStringLiteral("Öğretmensiz"));
        } else {
            // Serves the room view as well, since a waiting card has no room to be grouped by.
            for (const QString &id : okul.subeIdleri(*atama))
                basliklar.append(subeAdi(okul, id));
            if (basliklar.isEmpty())
                basliklar.append(QStringLiteral("Sınıfsız görevler"));
        }
        for (const QString &baslik : std::as_const(basliklar)) {
            auto it = sira.constFind(baslik);
            // A new heading takes `gruplar.size()` as its index before the append, which is where
            // the group then lands.
            if (it == sira.cend()) {
                it = sira.insert(baslik, gruplar.size());
                gruplar.append(BekleyenGrubu{baslik, {}});
            }
            gruplar[*it].kartlar.append(k);
        }
    }
    return gruplar;
}

QString bekleyenEtiketi(const Atama &atama, qint64 uzunluk)
{
    // With the short name "MAT" and length 2 the label is "MAT 2s".
    return ders_programi_modeli::dersKisaAdi(atama) + QLatin1Char(' ') + QString::number(uzunluk) + QLatin1Char('s');
}

QString bekleyenIpucu(const Okul &okul, const Atama &atama, qint64 uzunluk)
{
    const QString subeler = atama.gorev() ? QStringLiteral("Sınıfsız görev") : subeKisa(okul, atama);
    QString ipucu = atama.ad + QLatin1Char('\n') + subeler + QLatin1Char('\n')
        + ogretmenAdlari(okul, atama.ogretmenler, QStringLiteral(", "));
    // One period cannot be split, so the hint starts at 2, the same bound that `bekleyenBol`
    // checks.
    if (uzunluk >= 2)
        ipucu += QStringLiteral("\nSağ tık: kartı böl");
    return ipucu;
}

QString ihlalEtiketi(const QString &kod)
{
    // The keys must equal the `kod` strings of the violations exactly; a rule without an entry
    // here has no readable label.
    static const QHash<QString, QString> etiketler{
        {QStringLiteral("bilinmeyen_atama"), QStringLiteral("Bilinmeyen ders")},
        {QStringLiteral("izgara_disi"), QStringLiteral("Çizelge dışında kart")},
        {QStringLiteral("kendi_cakisma"), QStringLiteral("Saatleri aynı zamana düşen kart")},
        {QStringLiteral("yerlesmemis_kart"), QStringLiteral("Yerleşmeyen ders")},
        {QStringLiteral("fazla_kart"), QStringLiteral("Fazla kart")},
        {QStringLiteral("ogretmen_cakisma"), QStringLiteral("Öğretmen çakışması")},
        {QStringLiteral("sube_cakisma"), QStringLiteral("Şube çakışması")},
        {QStringLiteral("derslik_cakisma"), QStringLiteral("Derslik çakışması")},
        {QStringLiteral("ogretmen_kapali"), QStringLiteral("Öğretmenin kapalı saatinde ders")},
        {QStringLiteral("ogretmen_derse_kapali"), QStringLiteral("Öğretmenin derse kapalı (görev) saatinde ders")},
        {QStringLiteral("sube_kapali"), QStringLiteral("Şubenin kapalı saatinde ders")},
        {QStringLiteral("derslik_secenegi"), QStringLiteral("Seçenek dışı derslik")},
        {QStringLiteral("ogretmen_gun_siniri"), QStringLiteral("Öğretmen gün sınırını aşıyor")},
    };
    return etiketler.value(kod, kod);
}

QList<IhlalGrubu> ihlalGruplari(const DogrulamaSonucu &sonuc)
{
    QList<IhlalGrubu> gruplar;
    QHash<QString, qsizetype> sira;
    for (const Ihlal &i : sonuc.ihlaller) {
        // Grouped by code and not by label, so two codes stay apart even if their labels were the
        // same.
        auto it = sira.constFind(i.kod);
        if (it == sira.cend()) {
            it = sira.insert(i.kod, gruplar.size());
            gruplar.append(IhlalGrubu{ihlalEtiketi(i.kod), {}});
        }
        gruplar[*it].mesajlar.append(i.mesaj);
    }
    return gruplar;
}

} // namespace cizelge_satirlari
