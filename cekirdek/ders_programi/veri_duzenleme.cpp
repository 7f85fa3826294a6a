/*
 * Applies edits to the school data of a timetable document: lessons, sections and groups,
 * teachers, buildings, rooms and assignments. The saving and adding functions run their text and
 * limit checks before the first write, so a refused edit leaves the document as it was. Their
 * VeriSonucu tells the caller whether the edit was refused with a message, changed nothing or was
 * carried out. Whole sections, whole-class groups and updates of existing assignments are handed
 * to the duzenleme functions; the other records are written straight into the school's maps.
 */
#include "cekirdek/ders_programi/veri_duzenleme.h"

#include "ders_motoru/src/belge_sinirlari.h"
#include "ders_motoru/src/duzenleme.h"

#include <QSet>

#include <algorithm>

namespace veri_duzenleme {

namespace {

// Dropping the blanks makes "9 A" and "9A" compare equal, which adAnahtari alone would keep apart
// as two words and one.
QString bosluksuzAnahtar(const QString &ad)
{
    QString k = ders_programi_modeli::adAnahtari(ad);
    k.remove(QLatin1Char(' '));
    return k;
}

// A name cut for a message, so that a very long one does not fill the screen.
QString kisaltilmis(const QString &metin)
{
    constexpr qsizetype gosterilen = 40;
    const QString t = metin.trimmed();
    return t.size() <= gosterilen ? t : t.left(gosterilen) + QStringLiteral("…");
}

} // namespace

QString sayiSiniri(qint64 sinir, const QString &kayit)
{
    return QStringLiteral("Bir programda en çok ") + QString::number(sinir) + QLatin1Char(' ') + kayit
        + QStringLiteral(" olabilir.");
}

// Returns no value when there is room. Reaching the limit exactly is allowed: with a limit of 40,
// 38 and 2 more pass, 39 and 2 more are refused. The present count is added to the message only
// when several records were asked for at once.
std::optional<QString> yerVarMi(qsizetype var, qsizetype eklenecek, qint64 sinir, const QString &kayit)
{
    if (var + eklenecek <= sinir)
        return std::nullopt;
    QString mesaj = sayiSiniri(sinir, kayit);
    if (eklenecek > 1)
        mesaj += QStringLiteral(" Şu an ") + QString::number(var) + QLatin1Char(' ') + kayit + QStringLiteral(" var; ")
            + QString::number(eklenecek) + QStringLiteral(" tane daha eklenemez.");
    return mesaj;
}

std::optional<QString> metinHatasi(const QString &metin, const QString &ne)
{
    // Judged on the trimmed text: a name of blanks alone counts as empty, and blanks at the ends
    // do not count towards the length. The text itself is not changed, so callers store what they
    // were given.
    const QString t = metin.trimmed();
    if (t.isEmpty())
        return ne + QStringLiteral(" boş olamaz.");
    if (t.size() > belge_sinirlari::metin)
        return ne + QStringLiteral(" en çok ") + QString::number(belge_sinirlari::metin)
            + QStringLiteral(" karakter olabilir: \"") + kisaltilmis(t) + QStringLiteral("\"");
    return std::nullopt;
}

// --- Lessons

VeriSonucu dersKaydet(ProgramBelgesi &belge, const std::optional<QString> &id, const QString &ad, const QString &kisa)
{
    Okul &okul = belge.okul;
    if (auto h = metinHatasi(ad, QStringLiteral("Ders adı")))
        return VeriSonucu::reddedildi(*h);
    // The short name is optional: a blank one passes, and only a filled one is held to the length
    // limit.
    if (!kisa.trimmed().isEmpty())
        if (auto h = metinHatasi(kisa, QStringLiteral("Kısa ad")))
            return VeriSonucu::reddedildi(*h);
    // The limit applies to new lessons only, so a document that is already full can still have its
    // lessons renamed.
    if (!id)
        if (auto h = yerVarMi(okul.dersler.size(), 1, belge_sinirlari::ders, QStringLiteral("ders")))
            return VeriSonucu::reddedildi(*h);
    const Ders ders{id.value_or(duzenleme::yeniKimlik(QStringLiteral("d"))), ad, kisa};
    if (const Ders *eski = okul.dersler.bul(ders.id); eski && *eski == ders)
        return VeriSonucu::degismedi();
    okul.dersler.koy(ders.id, ders);
    // Assignments carry their own copy of the lesson's name and short name, so each one of this
    // lesson must be rewritten or it would keep the old texts. The changed copies are collected
    // first and stored after the loop, so the map is not written while it is being walked.
    QList<Atama> kopyalar;
    for (const auto &[aid, a] : okul.atamalar)
        if (a.ders == ders.id) {
            Atama k = a;
            k.ad = ders.ad;
            k.kisa = ders.kisa;
            kopyalar.append(k);
        }
    for (const Atama &a : std::as_const(kopyalar))
        okul.atamalar.koy(a.id, a);
    return VeriSonucu::yapildi();
}

qsizetype atamaSayisi(const Okul &okul, const QString &dersId)
{
    return std::count_if(okul.atamalar.begin(), okul.atamalar.end(), [&](const auto &k) { return k.second.ders == dersId; });
}

// --- Sections and groups

VeriSonucu subeKaydet(ProgramBelgesi &belge, const std::optional<QString> &id, const QString &ad,
                      const std::optional<QString> &sinif)
{
    Okul &okul = belge.okul;
    if (auto h = metinHatasi(ad, QStringLiteral("Şube adı")))
        return VeriSonucu::reddedildi(*h);
    if (sinif)
        if (auto h = metinHatasi(*sinif, QStringLiteral("Öğrenci listesindeki sınıfın adı")))
            return VeriSonucu::reddedildi(*h);
    // An edit starts from a copy of the stored section and replaces just the name and the class
    // link; passing no class removes the link. An id that is no longer in the document is ignored
    // rather than created again.
    if (id) {
        const Sube *eski = okul.subeler.bul(*id);
        if (!eski)
            return VeriSonucu::degismedi();
        Sube s = *eski;
        s.ad = ad;
        s.sinifAdi = sinif;
        if (s == *eski)
            return VeriSonucu::degismedi();
        okul.subeler.koy(s.id, s);
        return VeriSonucu::yapildi();
    }
    if (auto h = yerVarMi(okul.subeler.size(), 1, belge_sinirlari::sube, QStringLiteral("şube")))
        return VeriSonucu::reddedildi(*h);
    // The section comes with its whole-class group.
    if (auto h = yerVarMi(okul.gruplar.size(), 1, belge_sinirlari::grup, QStringLiteral("grup")))
        return VeriSonucu::reddedildi(*h);
    duzenleme::subeEkle(belge, ad, sinif);
    return VeriSonucu::yapildi();
}

VeriSonucu siniflardanEkle(ProgramBelgesi &belge, const QStringList &siniflar)
{
    // A class is passed over when a section is linked to exactly that class name, or when a
    // section's own name has the same key. An unlinked section "9 A" therefore keeps the class
    // "9A" from being added a second time.
    Okul &okul = belge.okul;
    QSet<QString> bagli, anahtarlar;
    for (const auto &[id, s] : okul.subeler) {
        if (s.sinifAdi)
            bagli.insert(*s.sinifAdi);
        anahtarlar.insert(bosluksuzAnahtar(s.ad));
    }
    QStringList sirali = siniflar;
    // Sections are added in plain character order, so "10A" comes before "9A".
    std::sort(sirali.begin(), sirali.end());
    QStringList eklenecek;
    for (const QString &sinif : std::as_const(sirali))
        if (!bagli.contains(sinif) && !anahtarlar.contains(bosluksuzAnahtar(sinif)))
            eklenecek.append(sinif);
    if (eklenecek.isEmpty())
        return VeriSonucu::degismedi(QStringLiteral("Öğrenci listesindeki bütün sınıflar zaten var."));
    // Every name is checked before the first section is added; one unusable name refuses the whole
    // batch instead of leaving half of it in the document.
    for (const QString &sinif : std::as_const(eklenecek))
        if (auto h = metinHatasi(sinif, QStringLiteral("Şube adı")))
            return VeriSonucu::reddedildi(*h);
    if (auto h = yerVarMi(okul.subeler.size(), eklenecek.size(), belge_sinirlari::sube, QStringLiteral("şube")))
        return VeriSonucu::reddedildi(*h);
    if (auto h = yerVarMi(okul.gruplar.size(), eklenecek.size(), belge_sinirlari::grup, QStringLiteral("grup")))
        return VeriSonucu::reddedildi(*h);
    // The section's name is trimmed, but the link keeps the class name as received, because links
    // are compared by exact text above.
    for (const QString &sinif : std::as_const(eklenecek))
        duzenleme::subeEkle(belge, sinif.trimmed(), sinif);
    return VeriSonucu::yapildi(QString::number(eklenecek.size()) + QStringLiteral(" şube eklendi."));
}

VeriSonucu bolumEkle(ProgramBelgesi &belge, const QString &subeId, const QString &adlar)
{
    // Adds one division, the groups of which share a number. Empty parts between commas are
    // dropped, so "A, , B" gives two groups, while "A," leaves a single name and changes nothing,
    // as a division needs at least two.
    Okul &okul = belge.okul;
    QStringList yeni;
    for (const QString &parca : adlar.split(QLatin1Char(','))) {
        const QString ad = parca.trimmed();
        if (!ad.isEmpty())
            yeni.append(ad);
    }
    if (yeni.size() < 2 || !okul.subeler.contains(subeId))
        return VeriSonucu::degismedi();
    for (const QString &ad : std::as_const(yeni))
        if (auto h = metinHatasi(ad, QStringLiteral("Grup adı")))
            return VeriSonucu::reddedildi(*h);
    // The new division takes the highest number in use plus one, not the count: divisions 1 and 3
    // are followed by 4. A section with only its whole-class group, numbered 0, gets 1.
    qint64 enBuyuk = 0;
    for (const auto &[id, g] : okul.gruplar)
        if (g.sube == subeId)
            enBuyuk = std::max(enBuyuk, g.bolum);
    // At the limit itself the next number would already be one too high, hence the refusal on
    // equality.
    if (enBuyuk >= belge_sinirlari::bolum)
        return VeriSonucu::reddedildi(QStringLiteral("Bir şubenin bölüm numarası en çok ")
                                      + QString::number(belge_sinirlari::bolum) + QStringLiteral(" olabilir; bu şubenin ")
                                      + QString::number(enBuyuk) + QStringLiteral(". bölümünden sonra bölüm eklenemez."));
    if (auto h = yerVarMi(okul.gruplar.size(), yeni.size(), belge_sinirlari::grup, QStringLiteral("grup")))
        return VeriSonucu::reddedildi(*h);
    for (const QString &ad : std::as_const(yeni)) {
        const Grup g{duzenleme::yeniKimlik(QStringLiteral("g")), subeId, ad, enBuyuk + 1};
        okul.gruplar.koy(g.id, g);
    }
    return VeriSonucu::yapildi();
}

qsizetype grupAtamaSayisi(const Okul &okul, const QString &grupId)
{
    return std::count_if(okul.atamalar.begin(), okul.atamalar.end(),
                         [&](const auto &k) { return k.second.gruplar.contains(grupId); });
}

// --- Teachers

VeriSonucu ogretmenKaydet(ProgramBelgesi &belge, const std::optional<QString> &id, const QString &ad,
                          const QString &kisa, const std::optional<QString> &hesap, std::optional<qint64> enCokGun)
{
    Okul &okul = belge.okul;
    if (auto h = metinHatasi(ad, QStringLiteral("Öğretmenin adı")))
        return VeriSonucu::reddedildi(*h);
    // A blank short name is replaced by the initials, "ali veli" giving "AV". The length check
    // below then covers typed and derived names alike.
    const QString kisaAd = kisa.trimmed().isEmpty() ? ders_programi_modeli::basHarfler(ad) : kisa;
    if (auto h = metinHatasi(kisaAd, QStringLiteral("Kısa ad")))
        return VeriSonucu::reddedildi(*h);
    if (hesap)
        if (auto h = metinHatasi(*hesap, QStringLiteral("Hesabın kimliği")))
            return VeriSonucu::reddedildi(*h);
    Ogretmen o;
    if (id) {
        const Ogretmen *eski = okul.ogretmenler.bul(*id);
        if (!eski)
            return VeriSonucu::degismedi();
        // The form as it opened: an empty short name left empty is no
        // request for the initials.
        if (ad == eski->ad && kisa == eski->kisa && hesap == eski->kullaniciId && enCokGun == eski->enCokGun)
            return VeriSonucu::degismedi();
        // Starting from the stored teacher keeps the fields that this function takes no value for.
        o = *eski;
    } else {
        if (auto h = yerVarMi(okul.ogretmenler.size(), 1, belge_sinirlari::ogretmen, QStringLiteral("öğretmen")))
            return VeriSonucu::reddedildi(*h);
        o.id = duzenleme::yeniKimlik(QStringLiteral("t"));
    }
    o.ad = ad;
    o.kisa = kisaAd;
    o.kullaniciId = hesap;
    o.enCokGun = enCokGun;
    // Catches what the earlier comparison cannot: if "AV" is stored and the short name was
    // emptied, the initials give "AV" again and nothing has changed.
    if (const Ogretmen *eski = okul.ogretmenler.bul(o.id); eski && *eski == o)
        return VeriSonucu::degismedi();
    okul.ogretmenler.koy(o.id, o);
    return VeriSonucu::yapildi();
}

QList<Hesap> hesapAdaylari(const Okul &okul, const QList<Hesap> &hesaplar)
{
    // An account is left out when a teacher is linked to its id, and also when a teacher's name
    // has the same key, even if that teacher is linked to another account or to none.
    QSet<QString> bagli, anahtarlar;
    for (const auto &[id, o] : okul.ogretmenler) {
        if (o.kullaniciId)
            bagli.insert(*o.kullaniciId);
        anahtarlar.insert(ders_programi_modeli::adAnahtari(o.ad));
    }
    QList<Hesap> adaylar;
    for (const Hesap &h : hesaplar)
        if (!bagli.contains(h.id) && !anahtarlar.contains(ders_programi_modeli::adAnahtari(h.adSoyad)))
            adaylar.append(h);
    // Accounts with equal names keep the order in which they were received.
    std::stable_sort(adaylar.begin(), adaylar.end(), [](const Hesap &a, const Hesap &b) { return a.adSoyad < b.adSoyad; });
    return adaylar;
}

VeriSonucu hesaplardanEkle(ProgramBelgesi &belge, const QList<Hesap> &hesaplar)
{
    // Takes the accounts as given and does not look for existing links; leaving out linked
    // accounts and known names is the work of hesapAdaylari. All names, ids and the room for the
    // whole batch are checked before the first teacher is added.
    Okul &okul = belge.okul;
    if (hesaplar.isEmpty())
        return VeriSonucu::degismedi();
    for (const Hesap &h : hesaplar) {
        if (auto e = metinHatasi(h.adSoyad, QStringLiteral("Hesabın adı")))
            return VeriSonucu::reddedildi(*e);
        if (auto e = metinHatasi(h.id, QStringLiteral("Hesabın kimliği")))
            return VeriSonucu::reddedildi(*e);
    }
    if (auto e = yerVarMi(okul.ogretmenler.size(), hesaplar.size(), belge_sinirlari::ogretmen, QStringLiteral("öğretmen")))
        return VeriSonucu::reddedildi(*e);
    for (const Hesap &h : hesaplar) {
        Ogretmen o;
        o.id = duzenleme::yeniKimlik(QStringLiteral("t"));
        o.ad = h.adSoyad.trimmed();
        o.kisa = ders_programi_modeli::basHarfler(o.ad);
        o.kullaniciId = h.id;
        okul.ogretmenler.koy(o.id, o);
    }
    return VeriSonucu::yapildi();
}

// --- Rooms and buildings

VeriSonucu binaEkle(ProgramBelgesi &belge, const QString &ad)
{
    if (auto h = metinHatasi(ad, QStringLiteral("Bina adı")))
        return VeriSonucu::reddedildi(*h);
    if (auto h = yerVarMi(belge.okul.binalar.size(), 1, belge_sinirlari::bina, QStringLiteral("bina")))
        return VeriSonucu::reddedildi(*h);
    const Bina b{duzenleme::yeniKimlik(QStringLiteral("b")), ad};
    belge.okul.binalar.koy(b.id, b);
    return VeriSonucu::yapildi();
}

VeriSonucu derslikKaydet(ProgramBelgesi &belge, const std::optional<QString> &id, const QString &ad,
                         const std::optional<QString> &bina)
{
    Okul &okul = belge.okul;
    if (auto h = metinHatasi(ad, QStringLiteral("Dersliğin adı")))
        return VeriSonucu::reddedildi(*h);
    // A building deleted meanwhile is not linked: the reader would refuse it.
    const std::optional<QString> binasi = bina && okul.binalar.contains(*bina) ? bina : std::nullopt;
    // A room that has disappeared is not created again by an edit. The limit is tested only for a
    // new room, so rooms can still be edited when the document is full.
    if (id) {
        if (!okul.derslikler.contains(*id))
            return VeriSonucu::degismedi();
    } else if (auto h = yerVarMi(okul.derslikler.size(), 1, belge_sinirlari::derslik, QStringLiteral("derslik"))) {
        return VeriSonucu::reddedildi(*h);
    }
    const Derslik d{id.value_or(duzenleme::yeniKimlik(QStringLiteral("r"))), ad, binasi};
    if (const Derslik *eski = okul.derslikler.bul(d.id); eski && *eski == d)
        return VeriSonucu::degismedi();
    okul.derslikler.koy(d.id, d);
    return VeriSonucu::yapildi();
}

// --- Assignments

std::optional<QString> atamaYeriVarMi(const Okul &okul)
{
    return yerVarMi(okul.atamalar.size(), 1, belge_sinirlari::atama, QStringLiteral("ders ataması"));
}

std::optional<QString> yeniAtamaGruplari(ProgramBelgesi &belge, const std::optional<QString> &subeSuzgeci,
                                         QStringList &gruplar)
{
    // Cleared first, so the caller never sees groups from an earlier call. An empty list returned
    // without a message means that no section was chosen or that it no longer exists.
    gruplar.clear();
    if (!subeSuzgeci || !belge.okul.subeler.contains(*subeSuzgeci))
        return std::nullopt;
    // Division number 0 marks the whole-class group, which is what a new assignment starts with.
    for (const auto &[id, g] : belge.okul.gruplar)
        if (g.sube == *subeSuzgeci && g.bolum == 0) {
            gruplar = {id};
            return std::nullopt;
        }
    if (auto h = yerVarMi(belge.okul.gruplar.size(), 1, belge_sinirlari::grup, QStringLiteral("grup")))
        return h;
    // A section without a whole-class group gets one here, so asking for the groups can itself
    // change the document. That is why the group limit is tested just before.
    gruplar = {duzenleme::butunSinif(belge, *subeSuzgeci).id};
    return std::nullopt;
}

VeriSonucu atamaKaydet(ProgramBelgesi &belge, const Atama &atama)
{
    Okul &okul = belge.okul;
    // An identical assignment is reported as unchanged, so saving a form without edits does not
    // count as an edit.
    if (const Atama *eski = okul.atamalar.bul(atama.id); eski && *eski == atama)
        return VeriSonucu::degismedi();
    // The id decides between adding and updating. Unlike the other save functions, one whose id is
    // not in the document is added under that id, provided the limit leaves room; an existing one
    // goes through atamaGuncelle instead of being overwritten here.
    if (!okul.atamalar.contains(atama.id)) {
        if (auto h = atamaYeriVarMi(okul))
            return VeriSonucu::reddedildi(*h);
        okul.atamalar.koy(atama.id, atama);
        return VeriSonucu::yapildi();
    }
    duzenleme::atamaGuncelle(belge, atama);
    return VeriSonucu::yapildi();
}

} // namespace veri_duzenleme
