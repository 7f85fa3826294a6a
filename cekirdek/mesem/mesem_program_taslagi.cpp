/*
 * Edits the weekly MESEM programme through drafts whose cells are keyed by day and hour.
 * OgretmenTaslagi holds one teacher's week and SinifTaslagi one class's week: kur() fills them
 * from a programme, ayarla() replaces a cell, and govde() writes the whole draft as a request
 * body. DersSecimi and SinifDersSecimi keep the choices made for a single cell; their tamam()
 * returns a new cell for ayarla(), or nothing and an error text in hata_. ProgramAyarlari does the
 * same work for days, hour count and noon break. The functions ending in Ozu reduce a saved
 * programme to a comparable form, using the drafts' own bodies for the weeks.
 */
#include "cekirdek/mesem/mesem_program_taslagi.h"

#include "cekirdek/tablolar/excel_okuma.h"

#include <algorithm>

namespace mesem_program {

// A key for comparing Turkish texts, not for display. The two letters must be replaced before
// toLower(), which follows no locale: it would turn "I" into "i" and "İ" into "i" with a separate
// dot. This way "IŞIK" becomes "ışık" and "İZİN" becomes "izin".
QString anahtar(const QString &metin)
{
    QString s = metin;
    s.replace(QLatin1Char('I'), QChar(0x0131)).replace(QChar(0x0130), QLatin1Char('i'));
    return s.toLower().trimmed();
}

QStringList suz(const QStringList &girdiler, const QString &metin)
{
    const QString k = anahtar(metin);
    // A search of blanks alone has an empty key and filters nothing out.
    if (k.isEmpty())
        return girdiler;
    QStringList l;
    for (const QString &g : girdiler) {
        if (anahtar(g).contains(k))
            l.append(g);
    }
    return l;
}

QString adTemizle(const QString &metin)
{
    return excel_okuma::bosluklariTekle(excel_okuma::kirp(metin));
}

QString ozetSatiri(const MesemProgrami &p)
{
    QStringList gunler;
    for (int g : p.gunler)
        gunler.append(mesem_modeli::gunAdi(g));
    const QString ogle = p.ogleArasi == 0 ? QStringLiteral("yok") : QString::number(p.ogleArasi) + QStringLiteral(". dersten sonra");
    return QStringLiteral("MESEM günleri: ") + gunler.join(QStringLiteral(", ")) + QStringLiteral(" · Günlük ders saati: ")
           + QString::number(p.saatSayisi) + QStringLiteral(" · Öğle arası: ") + ogle;
}

QList<MesemOgretmen> ogretmenleriSuz(const MesemProgrami &p, const QString &arama)
{
    const QString k = anahtar(arama);
    QList<MesemOgretmen> l;
    for (const MesemOgretmen &o : p.programdakiOgretmenler()) {
        if (k.isEmpty() || anahtar(o.adSoyad).contains(k))
            l.append(o);
    }
    return l;
}

QString ogretmenAltSatiri(const MesemProgrami &p, const MesemOgretmen &o)
{
    const int n = p.dersSaati(o.id);
    if (n == 0)
        return QStringLiteral("MESEM dersi yok");
    QString metin = QString::number(n) + QStringLiteral(" ders saati");
    if (o.rol == QLatin1String("yonetici"))
        metin += QStringLiteral(" · yönetici");
    return metin;
}

// Without any MESEM unit the whole class list is offered, so the choice is not empty. Otherwise a
// class of another unit is kept only if it already has a lesson in the programme, so that existing
// lessons stay within reach.
QList<MesemSinifKaydi> sunulanSiniflar(const MesemProgrami &p)
{
    const bool mesemVar = std::any_of(p.siniflar.cbegin(), p.siniflar.cend(),
                                      [](const MesemSinifKaydi &k) { return mesem_modeli::mesemBirimi(k.sinif.birim); });
    if (!mesemVar)
        return p.siniflar;
    QList<MesemSinifKaydi> l;
    for (const MesemSinifKaydi &k : p.siniflar) {
        const bool programda = std::any_of(p.program.cbegin(), p.program.cend(), [&](const MesemProgramDersi &d) {
            // Both sides are reduced to the whole class, so a lesson of a single branch also keeps
            // its class in the list.
            return d.sinif.butun() == k.sinif.butun();
        });
        if (mesem_modeli::mesemBirimi(k.sinif.birim) || programda)
            l.append(k);
    }
    return l;
}

// Groups lessons by day and hour. Lessons on days outside gunler are left out; those sharing an
// hour, such as branches or joined classes, share a cell in input order.
Hucreler hucreler(const QList<int> &gunler, const QList<MesemProgramDersi> &dersler)
{
    Hucreler h;
    for (const MesemProgramDersi &d : dersler) {
        if (!gunler.contains(d.gun))
            continue;
        // The pointer leads to the stored list, so appending changes the cell in place.
        if (QList<MesemProgramDersi> *l = h.bul({d.gun, d.saat}))
            l->append(d);
        else
            h.koy({d.gun, d.saat}, {d});
    }
    return h;
}

int satirSayisi(int saatSayisi, const Hucreler &h)
{
    // A lesson beyond the set hour count still needs its row: with 8 hours and a lesson at hour 9
    // the result is 9. A negative count is taken as 0.
    int n = std::max(0, saatSayisi);
    for (const auto &[yuva, dersler] : h)
        n = std::max(n, yuva.second);
    return n;
}

// Builds the two texts of a cell: lesson names, then the classes or the teachers, depending on
// siniflar. Two classes with the same lesson show its name once; different names are joined with "
// / ".
HucreMetni hucreMetni(const QList<MesemProgramDersi> &dersler, bool siniflar)
{
    QStringList adlar;
    QStringList ogretmenler;
    QList<MesemSinif> sinifListesi;
    for (const MesemProgramDersi &d : dersler) {
        if (!adlar.contains(d.ders))
            adlar.append(d.ders);
        sinifListesi.append(d.sinif);
        // A branch is put before its teacher, so a teacher who has two branches at this hour
        // appears once for each of them.
        const QString ogretmen = d.sinif.dal.isEmpty() ? d.ogretmen : d.sinif.dal + QStringLiteral(": ") + d.ogretmen;
        if (!ogretmenler.contains(ogretmen))
            ogretmenler.append(ogretmen);
    }
    return {adlar.join(QStringLiteral(" / ")),
            siniflar ? mesem_modeli::mesemSinifMetni(sinifListesi) : ogretmenler.join(QStringLiteral(", "))};
}

bool tabloMu(int genislik, int gunSayisi)
{
    // For five days the table needs a width of at least 112 * 5 + 64 = 624.
    return genislik >= 112 * gunSayisi + 64;
}

// A QSet has no fixed order. Sorting makes equal sets give equal JSON, which the comparisons at
// the end rely on.
QList<int> siraliGunler(const QSet<int> &gunler)
{
    QList<int> l(gunler.cbegin(), gunler.cend());
    std::sort(l.begin(), l.end());
    return l;
}

Json gunlerJson(const QSet<int> &gunler)
{
    Json l = Json::array();
    for (int g : siraliGunler(gunler))
        l.push_back(g);
    return l;
}

} // namespace mesem_program

// ---- OgretmenTaslagi

OgretmenTaslagi OgretmenTaslagi::kur(const MesemProgrami &program, const QString &ogretmenId)
{
    OgretmenTaslagi t;
    for (const MesemProgramDersi &d : program.ogretmeninDersleri(ogretmenId)) {
        // Lessons on days the programme does not use are not taken into the draft, so govde() does
        // not send them either.
        if (!program.gunler.contains(d.gun))
            continue;
        // A teacher with several classes at one hour has one cell that maps each class to its
        // lesson name.
        if (Hucre *h = t.hucreler_.bul({d.gun, d.saat}))
            h->koy(d.sinif, d.ders);
        else
            t.hucreler_.koy({d.gun, d.saat}, Hucre{{d.sinif, d.ders}});
    }
    return t;
}

// An empty cell is removed instead of stored, so a cleared hour leaves no trace in the draft and a
// stored cell has at least one entry.
void OgretmenTaslagi::ayarla(int gun, int saat, const Hucre &hucre)
{
    if (hucre.empty())
        hucreler_.sil({gun, saat});
    else
        hucreler_.koy({gun, saat}, hucre);
}

// Cells do not hold the teacher, so the caller must pass the one the draft was built for; id and
// name are written into all lessons.
QList<MesemProgramDersi> OgretmenTaslagi::dersler(const MesemOgretmen &ogretmen) const
{
    QList<MesemProgramDersi> l;
    for (const auto &[yuva, hucre] : hucreler_) {
        for (const auto &[sinif, ders] : hucre)
            l.append({yuva.first, yuva.second, sinif, ders, ogretmen.id, ogretmen.adSoyad});
    }
    return l;
}

// Writes one entry for each class in each cell. The teacher is not part of the body, and a branch
// is named only when there is one, as in MesemSinif::toJson().
Json OgretmenTaslagi::govde() const
{
    Json dersler = Json::array();
    for (const auto &[yuva, hucre] : hucreler_) {
        for (const auto &[sinif, ders] : hucre) {
            Json d{{"gun", yuva.first}, {"saat", yuva.second}, {"birim", sinif.birim.toStdString()},
                   {"sinif", sinif.sinif.toStdString()}};
            if (!sinif.dal.isEmpty())
                d["dal"] = sinif.dal.toStdString();
            d["ders"] = ders.toStdString();
            dersler.push_back(d);
        }
    }
    return Json{{"dersler", dersler}};
}

// ---- DersSecimi

DersSecimi::DersSecimi(MesemProgrami program, QString ogretmenId, int gun, int saat,
                       std::optional<OgretmenTaslagi::Hucre> mevcut)
    : program_(std::move(program)), ogretmenId_(std::move(ogretmenId)), gun_(gun), saat_(saat)
{
    // Reads program_, not the parameter program, which has already been moved from. Without any
    // MESEM unit all classes go to ana_ and obur_ stays empty; otherwise ana_ takes the MESEM
    // units and obur_ the rest.
    const bool mesemVar = std::any_of(program_.siniflar.cbegin(), program_.siniflar.cend(),
                                      [](const MesemSinifKaydi &k) { return mesem_modeli::mesemBirimi(k.sinif.birim); });
    for (const MesemSinifKaydi &k : program_.siniflar)
        (!mesemVar || mesem_modeli::mesemBirimi(k.sinif.birim) ? ana_ : obur_).append(k);
    // An empty cell is treated like no cell, so doluydu_ means there was something to change or
    // clear.
    if (mevcut && !mevcut->empty()) {
        doluydu_ = true;
        ilkAd_ = mevcut->deger(0);
        QStringList adlar;
        for (const auto &[sinif, ad] : *mevcut) {
            secili_.append(sinif);
            if (!adlar.contains(ad))
                adlar.append(ad);
            oburAcik_ = oburAcik_ || !mesem_modeli::mesemBirimi(sinif.birim);
        }
        // tamam() writes one name to all selected classes. This flag records that the cell held
        // several, of which ilkAd_ carries only the first.
        farkliAdlar_ = adlar.size() > 1;
    }
}

QString DersSecimi::baslik() const
{
    return mesem_modeli::gunAdi(gun_) + QStringLiteral(" · ") + QString::number(saat_) + QStringLiteral(". ders");
}

std::optional<MesemProgramDersi> DersSecimi::baskasi(const MesemSinif &sinif) const
{
    return program_.cakisan(gun_, saat_, sinif, ogretmenId_);
}

// Compares whole classes, so a class also counts as selected when only one of its branches is.
bool DersSecimi::sinifSecili(const MesemSinif &sinif) const
{
    const MesemSinif butun = sinif.butun();
    return std::any_of(secili_.cbegin(), secili_.cend(), [&](const MesemSinif &s) { return s.butun() == butun; });
}

// One free branch is enough to keep the class selectable, since sinifSec() can then fall back to
// that branch.
bool DersSecimi::cipEtkin(const MesemSinifKaydi &k) const
{
    if (serbest(k.sinif.butun()))
        return true;
    return std::any_of(k.dallar.cbegin(), k.dallar.cend(), [&](const MesemDal &d) {
        return serbest({k.sinif.birim, k.sinif.sinif, d.dal});
    });
}

QString DersSecimi::cipEtiketi(const MesemSinifKaydi &k) const
{
    if (cipEtkin(k))
        return k.sinif.ad();
    // Reached only when neither the class nor any branch is free; the label then names the teacher
    // found for the whole class, if there is one.
    const std::optional<MesemProgramDersi> b = baskasi(k.sinif.butun());
    return k.sinif.ad() + QStringLiteral(" · ") + (b ? b->ogretmen : QString());
}

QString DersSecimi::cipIpucu(const MesemSinifKaydi &k) const
{
    QStringList satirlar;
    for (const MesemProgramDersi &d : program_.sinifinDersleri(gun_, saat_, k.sinif)) {
        // The teacher's own lessons are no obstacle to this choice and are not listed. If nothing
        // else remains, the hint shows the number of students instead.
        if (d.ogretmenId == ogretmenId_)
            continue;
        const QString dal = d.sinif.dal.isEmpty() ? QString() : d.sinif.dal + QStringLiteral(" dalı ");
        satirlar.append(QStringLiteral("Bu saat ") + dal + d.ogretmen + QStringLiteral(" adına yazılı (") + d.ders
                        + QLatin1Char(')'));
    }
    if (satirlar.isEmpty())
        return QString::number(k.ogrenci) + QStringLiteral(" öğrenci");
    return satirlar.join(QLatin1Char('\n'));
}

QList<MesemSinifKaydi> DersSecimi::dalSatirlari() const
{
    QList<MesemSinifKaydi> l;
    // Pointers avoid copying the two lists; rows of ana_ come before those of obur_. A class gets
    // a row only while it is selected and has branches to choose from.
    for (const QList<MesemSinifKaydi> *liste : {&ana_, &obur_}) {
        for (const MesemSinifKaydi &k : *liste) {
            if (!k.dallar.isEmpty() && sinifSecili(k.sinif))
                l.append(k);
        }
    }
    return l;
}

QString DersSecimi::dalBasligi(const MesemSinifKaydi &k) const
{
    return k.sinif.ad() + QStringLiteral(": bütün sınıf mı, dal mı?");
}

QString DersSecimi::butunEtiketi(const MesemSinifKaydi &k) const
{
    return QStringLiteral("Bütün sınıf (") + QString::number(k.ogrenci) + QLatin1Char(')');
}

QString DersSecimi::dalEtiketi(const MesemSinifKaydi &k, const MesemDal &d) const
{
    const std::optional<MesemProgramDersi> b = baskasi({k.sinif.birim, k.sinif.sinif, d.dal});
    if (b)
        return d.dal + QStringLiteral(" · ") + b->ogretmen;
    return d.dal + QStringLiteral(" (") + QString::number(d.ogrenci) + QLatin1Char(')');
}

// Removes the whole class and its branches together, because they share the same butun().
void DersSecimi::cikar(const MesemSinif &butun)
{
    secili_.removeIf([&](const MesemSinif &s) { return s.butun() == butun; });
}

// Selecting prefers the whole class. If another lesson blocks it, the first free branch is taken:
// with the first branch busy and the second free, the second is selected. With nothing free the
// selection stays as it is. Unselecting drops the class with all its branches.
void DersSecimi::sinifSec(const MesemSinifKaydi &k, bool secildi)
{
    // The old error refers to the selection before this change, so it is cleared first; the other
    // setters do the same.
    hata_.reset();
    const MesemSinif butun = k.sinif.butun();
    if (!secildi) {
        cikar(butun);
        return;
    }
    if (serbest(butun)) {
        if (!secili_.contains(butun))
            secili_.append(butun);
        return;
    }
    for (const MesemDal &d : k.dallar) {
        const MesemSinif dal{butun.birim, butun.sinif, d.dal};
        if (serbest(dal)) {
            if (!secili_.contains(dal))
                secili_.append(dal);
            return;
        }
    }
}

void DersSecimi::butunSec(const MesemSinifKaydi &k)
{
    hata_.reset();
    // Branches go out before the whole class comes in, so a class is not selected both whole and
    // by branch. This also prevents a duplicate when it was already selected whole.
    cikar(k.sinif.butun());
    secili_.append(k.sinif.butun());
}

void DersSecimi::dalSec(const MesemSinif &dal, bool secildi)
{
    hata_.reset();
    const MesemSinif butun = dal.butun();
    if (secildi) {
        // The counterpart of butunSec(): the first chosen branch replaces the whole class, further
        // branches are added beside it.
        secili_.removeAll(butun);
        if (!secili_.contains(dal))
            secili_.append(dal);
        return;
    }
    secili_.removeAll(dal);
    // Removing the last branch returns to the whole class. If that is not free, the class drops
    // out of the selection entirely.
    if (!sinifSecili(butun) && serbest(butun))
        secili_.append(butun);
}

std::optional<OgretmenTaslagi::Hucre> DersSecimi::tamam(const QString &metin)
{
    // The name is cleaned before the tests, so blanks alone count as empty and the length limit
    // applies to the text that is stored. Only the first failing test sets the error.
    const QString ad = mesem_program::adTemizle(metin);
    hata_.reset();
    if (ad.isEmpty())
        hata_ = QStringLiteral("Ders adını yazın.");
    else if (ad.size() > mesem_program::dersAdiEnCok)
        hata_ = QStringLiteral("Ders adı en çok 60 karakter olabilir.");
    else if (secili_.isEmpty())
        hata_ = QStringLiteral("En az bir sınıf seçin.");
    if (hata_)
        return std::nullopt;
    // A sorted copy is used: secili_ keeps the order of selection, while the cell is filled in the
    // common list order.
    QList<MesemSinif> sirali = secili_;
    std::stable_sort(sirali.begin(), sirali.end(), MesemSinif::once);
    OgretmenTaslagi::Hucre h;
    for (const MesemSinif &s : sirali)
        h.koy(s, ad);
    return h;
}

// ---- SinifTaslagi

SinifTaslagi SinifTaslagi::kur(const MesemProgrami &program, const MesemSinif &sinif)
{
    SinifTaslagi t;
    for (const MesemProgramDersi &d : program.program) {
        // sinif must be a whole class. With a branch the comparison could not match, as the left
        // side has an empty branch, and the draft would be empty.
        if (d.sinif.butun() != sinif || !program.gunler.contains(d.gun))
            continue;
        // Cells are keyed by branch, with the empty text standing for the whole class, and keep
        // the teacher's id but not the name.
        const Ders ders{d.ders, d.ogretmenId};
        if (Hucre *h = t.hucreler_.bul({d.gun, d.saat}))
            h->koy(d.sinif.dal, ders);
        else
            t.hucreler_.koy({d.gun, d.saat}, Hucre{{d.sinif.dal, ders}});
    }
    return t;
}

void SinifTaslagi::ayarla(int gun, int saat, const Hucre &hucre)
{
    if (hucre.empty())
        hucreler_.sil({gun, saat});
    else
        hucreler_.koy({gun, saat}, hucre);
}

QList<MesemProgramDersi> SinifTaslagi::dersler(const MesemProgrami &program, const MesemSinif &sinif) const
{
    // Names are gathered once before the loop. An id without a teacher in the programme gives a
    // lesson with an empty name instead of an error.
    QHash<QString, QString> adlar;
    for (const MesemOgretmen &o : program.programdakiOgretmenler())
        adlar.insert(o.id, o.adSoyad);
    QList<MesemProgramDersi> l;
    for (const auto &[yuva, hucre] : hucreler_) {
        for (const auto &[dal, ders] : hucre)
            l.append({yuva.first, yuva.second, {sinif.birim, sinif.sinif, dal}, ders.ders, ders.ogretmenId,
                      adlar.value(ders.ogretmenId)});
    }
    return l;
}

// Unit and class stand once at the top, because the whole draft belongs to one class. Entries
// carry the teacher's id, the reverse of the teacher draft's body.
Json SinifTaslagi::govde(const MesemSinif &sinif) const
{
    Json dersler = Json::array();
    for (const auto &[yuva, hucre] : hucreler_) {
        for (const auto &[dal, ders] : hucre) {
            Json d{{"gun", yuva.first}, {"saat", yuva.second}};
            if (!dal.isEmpty())
                d["dal"] = dal.toStdString();
            d["ogretmen_id"] = ders.ogretmenId.toStdString();
            d["ders"] = ders.ders.toStdString();
            dersler.push_back(d);
        }
    }
    return Json{{"birim", sinif.birim.toStdString()}, {"sinif", sinif.sinif.toStdString()}, {"dersler", dersler}};
}

// ---- SinifDersSecimi

SinifDersSecimi::SinifDersSecimi(MesemProgrami program, MesemSinifKaydi kayit, int gun, int saat,
                                 std::optional<SinifTaslagi::Hucre> mevcut)
    : program_(std::move(program)), kayit_(std::move(kayit)), gun_(gun), saat_(saat)
{
    for (const MesemDal &d : kayit_.dallar)
        dallar_.append(d.dal);
    QSet<QString> idler;
    for (const MesemOgretmen &o : program_.ogretmenler)
        idler.insert(o.id);
    ogretmenler_ = program_.ogretmenler;
    if (mevcut && !mevcut->empty()) {
        doluydu_ = true;
        for (const auto &[dal, ders] : *mevcut) {
            // A branch that is in the cell but no longer in the class record still gets a row, so
            // editing does not silently lose its lesson.
            if (!dal.isEmpty() && !dallar_.contains(dal))
                dallar_.append(dal);
            // One branch entry is enough to open the selection in branch mode.
            dalDal_ = dalDal_ || !dal.isEmpty();
        }
        QSet<QString> hucredekiler;
        for (const auto &[dal, ders] : *mevcut)
            hucredekiler.insert(ders.ogretmenId);
        for (const MesemOgretmen &o : program_.programdakiOgretmenler()) {
            // Adds teachers who stand in this cell but are missing from the regular list, so their
            // rows can show a name and tamam() accepts them again.
            if (!idler.contains(o.id) && hucredekiler.contains(o.id))
                ogretmenler_.append(o);
        }
    }
    // Rows come last: satirKur() looks names up in ogretmenler_, and dallar_ must already hold the
    // added branches. The empty key is the row of the whole class.
    satirlar_.koy(QString(), satirKur(QString(), mevcut));
    for (const QString &d : std::as_const(dallar_))
        satirlar_.koy(d, satirKur(d, mevcut));
}

SinifSatiri SinifDersSecimi::satirKur(const QString &anahtar, const std::optional<SinifTaslagi::Hucre> &mevcut) const
{
    const SinifTaslagi::Ders *ders = mevcut ? mevcut->bul(anahtar) : nullptr;
    // Without a lesson the whole-class row starts ticked and a branch row unticked, so branches
    // have to be chosen one by one.
    if (!ders)
        return {anahtar.isEmpty(), {}, {}, std::nullopt};
    QString ad;
    for (const MesemOgretmen &o : ogretmenler_) {
        if (o.id == ders->ogretmenId) {
            ad = o.adSoyad;
            break;
        }
    }
    // If the id is not in the list the name stays empty. ogretmenId() then finds nothing, and
    // tamam() asks for a teacher if the row is used.
    return {true, ad, ders->ders, ders->ogretmenId};
}

QStringList SinifDersSecimi::ogretmenAdlari() const
{
    QStringList l;
    for (const MesemOgretmen &o : ogretmenler_)
        l.append(o.adSoyad);
    return l;
}

QString SinifDersSecimi::baslik() const
{
    return kayit_.sinif.sinifAdi() + QStringLiteral(" · ") + mesem_modeli::gunAdi(gun_) + QStringLiteral(" · ")
           + QString::number(saat_) + QStringLiteral(". ders");
}

QString SinifDersSecimi::butunEtiketi() const
{
    return QStringLiteral("Bütün sınıf (") + QString::number(kayit_.ogrenci) + QLatin1Char(')');
}

int SinifDersSecimi::dalOgrencisi(const QString &dal) const
{
    for (const MesemDal &d : kayit_.dallar) {
        if (d.dal == dal)
            return d.ogrenci;
    }
    // A branch known only from the cell has no student count and gives 0.
    return 0;
}

// Stores name and id together, because the name alone cannot tell two teachers of the same name
// apart.
void SinifDersSecimi::ogretmenSec(const QString &anahtar, const MesemOgretmen &ogretmen)
{
    SinifSatiri &s = satir(anahtar);
    s.ogretmenMetni = ogretmen.adSoyad;
    s.ogretmenId = ogretmen.id;
    hata_.reset();
}

// Finds the teacher a row means. The stored id counts only while the text still matches that
// teacher's name; once other text is typed, the first teacher with an equal name is taken. Without
// this order, the second of two teachers with the same name could not be kept. Empty or unknown
// text gives none.
std::optional<QString> SinifDersSecimi::ogretmenId(const SinifSatiri &s) const
{
    const QString k = mesem_program::anahtar(s.ogretmenMetni);
    if (k.isEmpty())
        return std::nullopt;
    if (s.ogretmenId) {
        for (const MesemOgretmen &o : ogretmenler_) {
            if (o.id == *s.ogretmenId && mesem_program::anahtar(o.adSoyad) == k)
                return o.id;
        }
    }
    for (const MesemOgretmen &o : ogretmenler_) {
        if (mesem_program::anahtar(o.adSoyad) == k)
            return o.id;
    }
    return std::nullopt;
}

QList<MesemProgramDersi> SinifDersSecimi::oburDersleri(const std::optional<QString> &id) const
{
    QList<MesemProgramDersi> l;
    if (!id)
        return l;
    for (const MesemProgramDersi &d : program_.ogretmeninDersleri(*id)) {
        // Other branches of the same class are left out; only lessons with other classes make the
        // hour a joint one.
        if (d.gun == gun_ && d.saat == saat_ && d.sinif.butun() != kayit_.sinif.butun())
            l.append(d);
    }
    return l;
}

std::optional<QString> SinifDersSecimi::birlesikNotu(const SinifSatiri &s) const
{
    const QList<MesemProgramDersi> obur = oburDersleri(ogretmenId(s));
    if (obur.isEmpty())
        return std::nullopt;
    QList<MesemSinif> siniflar;
    for (const MesemProgramDersi &d : obur)
        siniflar.append(d.sinif);
    return QStringLiteral("Bu saatte ") + mesem_modeli::mesemSinifMetni(siniflar)
           + QStringLiteral(" dersi de var; birleşik ders olur.");
}

void SinifDersSecimi::dalAc(const QString &dal, bool isaretli)
{
    hata_.reset();
    SinifSatiri &s = satir(dal);
    s.isaretli = isaretli;
    // A name already typed is kept, also when the branch is unticked, so ticking it again brings
    // the name back.
    if (!isaretli || !s.ders.trimmed().isEmpty())
        return;
    s.ders.clear();
    for (const QString &d : std::as_const(dallar_)) {
        const SinifSatiri &diger = satir(d);
        // Takes the name from the first other ticked branch that has one, since branches often
        // share a lesson. If none has, the row stays empty.
        if (d != dal && diger.isaretli && !diger.ders.trimmed().isEmpty()) {
            s.ders = diger.ders.trimmed();
            return;
        }
    }
}

void SinifDersSecimi::dalDalYap(bool dalDal)
{
    hata_.reset();
    dalDal_ = dalDal;
    // Going back to the whole class changes only the mode. The branch rows keep their contents and
    // reappear when the mode is switched again.
    if (!dalDal)
        return;
    const QString ad = satir(QString()).ders.trimmed();
    for (const QString &d : std::as_const(dallar_)) {
        SinifSatiri &s = satir(d);
        // The lesson name of the whole class only fills gaps; names already entered for a branch
        // stay.
        if (s.ders.trimmed().isEmpty())
            s.ders = ad;
    }
}

// Checks the rows in use one after another and stops at the first error, so a cell is returned
// only if all of them pass. In branch mode these are the ticked branches, otherwise the single
// whole-class row, whose tick is not looked at.
std::optional<SinifTaslagi::Hucre> SinifDersSecimi::tamam()
{
    QStringList anahtarlar;
    if (dalDal_) {
        for (const QString &d : std::as_const(dallar_)) {
            if (satir(d).isaretli)
                anahtarlar.append(d);
        }
    } else {
        anahtarlar.append(QString());
    }
    if (anahtarlar.isEmpty()) {
        hata_ = QStringLiteral("En az bir dal seçin.");
        return std::nullopt;
    }
    SinifTaslagi::Hucre sonuc;
    for (const QString &k : std::as_const(anahtarlar)) {
        // In branch mode the error begins with the branch name, so the user can tell which row it
        // concerns.
        const QString onek = k.isEmpty() ? QString() : k + QStringLiteral(": ");
        const SinifSatiri &s = satir(k);
        const std::optional<QString> id = ogretmenId(s);
        if (!id) {
            hata_ = onek + QStringLiteral("Listeden öğretmen seçin.");
            return std::nullopt;
        }
        const QString ad = mesem_program::adTemizle(s.ders);
        if (ad.isEmpty()) {
            hata_ = onek + QStringLiteral("Ders adını yazın.");
            return std::nullopt;
        }
        if (ad.size() > mesem_program::dersAdiEnCok) {
            hata_ = onek + QStringLiteral("Ders adı en çok 60 karakter olabilir.");
            return std::nullopt;
        }
        sonuc.koy(k, {ad, *id});
    }
    return sonuc;
}

// ---- ProgramAyarlari

ProgramAyarlari::ProgramAyarlari(const MesemProgrami &program)
    : gunler_(program.gunler.cbegin(), program.gunler.cend()), saat_(program.saatSayisi),
      ogle_(program.ogleArasi < program.saatSayisi ? program.ogleArasi : 0), enGec_(program.enGec())
{
}

void ProgramAyarlari::gunSec(int gun, bool secili)
{
    if (secili)
        gunler_.insert(gun);
    else
        gunler_.remove(gun);
}

void ProgramAyarlari::saatSec(int saat)
{
    saat_ = saat;
    // The break must leave at least one lesson after it. Going from 8 hours to 4 with the break
    // after hour 4 resets it to 0, which means no break.
    if (ogle_ >= saat_)
        ogle_ = 0;
}

QList<ProgramAyarlari::Secenek> ProgramAyarlari::saatSecenekleri() const
{
    QList<Secenek> l;
    for (int i = 1; i <= 14; ++i) {
        // Hour counts that would cut off existing lessons are marked false: with the last lesson
        // at hour 6, 1 to 5 are false and 6 to 14 true.
        if (i < enGec_)
            l.append({i, QStringLiteral("%1 (programda %2. derste ders var)").arg(i).arg(enGec_), false});
        else
            l.append({i, QStringLiteral("%1 ders").arg(i), true});
    }
    return l;
}

QList<ProgramAyarlari::Secenek> ProgramAyarlari::ogleSecenekleri() const
{
    QList<Secenek> l{{0, QStringLiteral("Yok (yalnız tam gün önerilir)"), true}};
    // Stops before saat_, the same limit saatSec() keeps. A day of one hour offers only the entry
    // for no break.
    for (int i = 1; i < saat_; ++i)
        l.append({i, QStringLiteral("%1. dersten sonra").arg(i), true});
    return l;
}

Json ProgramAyarlari::govde() const
{
    return Json{{"gunler", mesem_program::gunlerJson(gunler_)}, {"saat_sayisi", saat_}, {"ogle_arasi", ogle_}};
}

// ---- what a save writes over

namespace mesem_program {

namespace {
// The week's entries in one order: the service may keep them in another.
Json dersleriSirala(Json govde)
{
    Json &dersler = govde["dersler"];
    // Sorting by written text puts 10 before 9, which does not matter: the order only has to be
    // the same for equal content. The body is taken by value, so the caller's copy is not
    // reordered.
    std::sort(dersler.begin(), dersler.end(), [](const Json &a, const Json &b) { return a.dump() < b.dump(); });
    return govde;
}
} // namespace

// Goes through the same draft and body as a save, so two results differ only if the teacher's
// entries differ, not their order. Lessons on unused days are left out here too.
Json ogretmenOzu(const MesemProgrami &program, const QString &ogretmenId)
{
    return dersleriSirala(OgretmenTaslagi::kur(program, ogretmenId).govde());
}

// Needs the whole class, like SinifTaslagi::kur(); a branch would give an empty lesson list.
Json sinifOzu(const MesemProgrami &program, const MesemSinif &sinif)
{
    return dersleriSirala(SinifTaslagi::kur(program, sinif).govde(sinif));
}

Json ayarOzu(const MesemProgrami &program)
{
    // Has the keys of ProgramAyarlari::govde(), but takes the break as stored. With 6 hours and a
    // break after hour 6 this gives 6, while ProgramAyarlari starts from 0.
    return Json{{"gunler", gunlerJson(QSet<int>(program.gunler.cbegin(), program.gunler.cend()))},
                {"saat_sayisi", program.saatSayisi},
                {"ogle_arasi", program.ogleArasi}};
}

Json gunlerOzu(const QSet<int> &gunler)
{
    return Json{{"gunler", gunlerJson(gunler)}};
}

} // namespace mesem_program
