/*
 * Builds the request paths, JSON bodies and Turkish texts for deciding on students' days, and
 * holds the working copy of decisions and reasons that the user edits. A load through `al` fills
 * that copy from the day. A tap then changes the copy at once, marks the student as pending and
 * hands back the old values; the request body is read from the changed copy, so it must be built
 * after the tap. When the write ends, `yazildi` lifts the mark, and a failure also needs the
 * matching undo. Suggestions are computed from the day minus the copy's decisions, cut into
 * batches and entered in the copy once written.
 */
#include "cekirdek/mesem/mesem_karar_durumu.h"

#include "cekirdek/ortak/api.h"

#include <QLocale>

#include <algorithm>

namespace mesem_karar {

QString ozetYolu(const QDateTime &gun)
{
    return QStringLiteral("/v1/yonetim/mesem/karar?tarih=") + api::kodla(mesem_modeli::gunMetni(gun));
}

// Classes without a readable level are skipped, so they belong to no level here. Levels 10, 9,
// none, 10 give 9, 10.
QList<int> seviyeler(const QList<MesemKararOzeti> &ozetler)
{
    QList<int> l;
    for (const MesemKararOzeti &o : ozetler) {
        if (const std::optional<int> s = o.sinif.seviye(); s && !l.contains(*s))
            l.append(*s);
    }
    std::sort(l.begin(), l.end());
    return l;
}

// An empty level compares unequal to any number, so classes without a level are not counted.
int seviyedekiSinif(const QList<MesemKararOzeti> &ozetler, int seviye)
{
    return int(std::count_if(ozetler.cbegin(), ozetler.cend(),
                             [seviye](const MesemKararOzeti &o) { return o.sinif.seviye() == seviye; }));
}

// The holiday is tested first: a holiday that also falls outside the MESEM days gives only the
// holiday text. An ordinary MESEM day gives none.
std::optional<QString> gunUyarisi(const MesemGunBilgisi &b)
{
    if (b.tatil)
        return QStringLiteral("Tatil: ") + *b.tatil + QLatin1Char('.');
    if (!b.mesemGunu)
        return mesem_modeli::gunAdi(b.gun) + QStringLiteral(" okulun MESEM günlerinden değil.");
    return std::nullopt;
}

QString tercihOku(const std::optional<QString> &kayitli)
{
    if (kayitli && (*kayitli == QLatin1String("uygula") || *kayitli == QLatin1String("kapali")))
        return *kayitli;
    return QStringLiteral("sor");
}

} // namespace mesem_karar

// The filter starts on for a many-class scope and off for a single class. It reads the member
// `kapsam_`, which is already set because it is declared before `yalnizYok_`; keep that order in
// the class.
MesemKararDurumu::MesemKararDurumu(QString tarih, std::optional<MesemSinif> sinif, std::optional<QString> kapsam)
    : tarih_(std::move(tarih)), sinif_(std::move(sinif)), kapsam_(std::move(kapsam)), yalnizYok_(kapsam_.has_value())
{
}

// A class takes precedence over the scope. Names go through `api::kodla` since they become query
// values.
QString MesemKararDurumu::yol() const
{
    QString yol = QStringLiteral("/v1/yonetim/mesem/karar?tarih=") + api::kodla(tarih_);
    // The branch is never sent: the server answers for the whole class.
    if (sinif_)
        return yol + QStringLiteral("&birim=") + api::kodla(sinif_->birim) + QStringLiteral("&sinif=")
               + api::kodla(sinif_->sinif);
    return yol + QStringLiteral("&kapsam=") + api::kodla(kapsam_.value_or(QString()));
}

QString MesemKararDurumu::kapsamAdi() const
{
    if (sinif_)
        return sinif_->ad();
    if (kapsam_ == QLatin1String("hepsi"))
        return QStringLiteral("Bütün sınıflar");
    return kapsam_.value_or(QString()) + QStringLiteral(". sınıflar");
}

QString MesemKararDurumu::ozetBasligi() const
{
    // A day text that is no ISO date is shown as it stands. The Turkish locale is named outright
    // so month and day names do not follow the system's language.
    const QDate t = QDate::fromString(tarih_, Qt::ISODate);
    const QString gun = t.isValid() ? QLocale(QLocale::Turkish, QLocale::Turkey).toString(t, QStringLiteral("d MMMM yyyy, dddd"))
                                    : tarih_;
    return kapsamAdi() + QStringLiteral(" · ") + gun;
}

// Asking uses up the one offer, so call it only when the question can really be shown. `al` leaves
// the flag alone, hence a reload does not offer again.
bool MesemKararDurumu::onerileriSunmaliMi()
{
    if (onerilerSunuldu_)
        return false;
    onerilerSunuldu_ = true;
    return true;
}

void MesemKararDurumu::al(MesemTopluGun gun, QString tercih)
{
    // Decisions and reasons must be copied out before `gun` is moved into `topluGun_` below. From
    // here on, edits go to these copies and the stored day stays as it was read.
    kararlar_ = kararlari(gun);
    nedenler_.clear();
    for (const MesemSinifGunu &g : gun.gruplar)
        nedenler_.insert(g.nedenler);
    topluGun_ = std::move(gun);
    tercih_ = std::move(tercih);
    hata_.reset();
}

QHash<QString, QString> MesemKararDurumu::kararlari(const MesemTopluGun &gun)
{
    QHash<QString, QString> l;
    for (const MesemSinifGunu &g : gun.gruplar)
        l.insert(g.kararlar);
    return l;
}

// Two layers of optional keep "not listed" (outer empty) apart from "listed but undecided" (outer
// set, inner empty). A decision in a later class-day replaces an earlier one, while a later
// listing without a decision does not erase one already found, the same outcome as in `kararlari`.
std::optional<std::optional<QString>> MesemKararDurumu::kayitliKarar(const MesemTopluGun &gun, const QString &id)
{
    std::optional<std::optional<QString>> k;
    for (const MesemSinifGunu &g : gun.gruplar) {
        if (const auto it = g.kararlar.constFind(id); it != g.kararlar.cend())
            k = std::optional<QString>(*it);
        else if (!k && std::any_of(g.ogrenciler.cbegin(), g.ogrenciler.cend(), [&id](const Ogrenci &o) { return o.id == id; }))
            k = std::optional<QString>();
    }
    return k;
}

Json MesemKararDurumu::kararOzu(const std::optional<QString> &karar, const std::optional<QString> &neden)
{
    return Json{{"karar", karar ? Json(karar->toStdString()) : Json()}, {"neden", neden ? Json(neden->toStdString()) : Json()}};
}

// An unlisted student gives a JSON null, an undecided one an object with two nulls, so a
// comparison can tell them apart. As with decisions, the last class-day holding a reason wins.
Json MesemKararDurumu::kayitliKararOzu(const MesemTopluGun &gun, const QString &id)
{
    const std::optional<std::optional<QString>> karar = kayitliKarar(gun, id);
    if (!karar)
        return Json();
    std::optional<QString> neden;
    for (const MesemSinifGunu &g : gun.gruplar) {
        if (const auto it = g.nedenler.constFind(id); it != g.nedenler.cend())
            neden = *it;
    }
    // A reason stands only with a decision.
    return kararOzu(*karar, *karar ? neden : std::nullopt);
}

// `oz` must be an object: `value` throws on the plain null that `kayitliKararOzu` gives for an
// unlisted student. A missing key counts as null.
void MesemKararDurumu::kaydiAl(const QString &id, const Json &oz)
{
    const Json karar = oz.value("karar", Json());
    const Json neden = oz.value("neden", Json());
    kararYaz(id, karar.is_string() ? std::optional(QString::fromStdString(karar.get<std::string>())) : std::nullopt);
    // `kararYaz` keeps the old reason when a decision is set, so a reason the service no longer
    // has must be removed explicitly.
    if (neden.is_string() && karar.is_string())
        nedenler_.insert(id, QString::fromStdString(neden.get<std::string>()));
    else
        nedenler_.remove(id);
}

QString MesemKararDurumu::kararDegisimMetni(const QString &id, const Json &simdi, const Json &istenen) const
{
    // Words one state for the sentence. Without a decision the reason is not looked at, and a code
    // missing from the type tables is shown raw instead of being dropped.
    const auto hali = [](const Json &oz) -> QString {
        const Json karar = oz.value("karar", Json());
        if (!karar.is_string())
            return QStringLiteral("kararı yok");
        const QString k = QString::fromStdString(karar.get<std::string>());
        const mesem_modeli::KararTuru *tur = mesem_modeli::kararTuru(k);
        QString metin = tur ? tur->kod : k;
        const Json neden = oz.value("neden", Json());
        if (neden.is_string()) {
            const QString n = QString::fromStdString(neden.get<std::string>());
            const mesem_modeli::KararTuru *nt = mesem_modeli::nedenTuru(n);
            metin += QStringLiteral(", ") + (nt ? nt->etiket : n);
        }
        return metin;
    };
    return ogrenciAdi(id) + QStringLiteral(" için karar siz bakarken başka bir yerden değişti: şimdi ") + hali(simdi)
        + QStringLiteral(". Yazarsanız ") + hali(istenen) + QStringLiteral(" olur.");
}

QString MesemKararDurumu::ogrenciAdi(const QString &id) const
{
    if (topluGun_) {
        for (const MesemSinifGunu &g : topluGun_->gruplar) {
            for (const Ogrenci &o : g.ogrenciler) {
                if (o.id == id)
                    return o.tamAd();
            }
        }
    }
    return id;
}

std::optional<QString> MesemKararDurumu::karar(const QString &id) const
{
    const auto it = kararlar_.constFind(id);
    return it == kararlar_.cend() ? std::nullopt : std::optional<QString>(*it);
}

std::optional<QString> MesemKararDurumu::neden(const QString &id) const
{
    const auto it = nedenler_.constFind(id);
    return it == nedenler_.cend() ? std::nullopt : std::optional<QString>(*it);
}

// The decision test uses the working copy, so a decision made since the load hides the suggestion
// at once, and taking it back brings the suggestion up again.
std::optional<QString> MesemKararDurumu::oneri(const MesemSinifGunu &gun, const Ogrenci &o) const
{
    if (kararlar_.contains(o.id))
        return std::nullopt;
    return gun.oneri(o, topluGun_ ? topluGun_->ogleArasi : 0);
}

QList<QPair<QString, QString>> MesemKararDurumu::oneriler() const
{
    return topluGun_ ? onerileri(*topluGun_, kararlar_) : QList<QPair<QString, QString>>();
}

// `yer` maps a student to their index in the result, so each id appears once, with the last
// suggestion found. Listings A→x, B→y, A→z give A→z, B→y; a second listing without a suggestion
// leaves the first standing.
QList<QPair<QString, QString>> MesemKararDurumu::onerileri(const MesemTopluGun &gun, const QHash<QString, QString> &kararlar)
{
    QList<QPair<QString, QString>> l;
    QHash<QString, qsizetype> yer;
    for (const MesemSinifGunu &g : gun.gruplar) {
        for (const Ogrenci &o : g.ogrenciler) {
            if (kararlar.contains(o.id))
                continue;
            const std::optional<QString> d = g.oneri(o, gun.ogleArasi);
            if (!d)
                continue;
            // A student listed twice keeps the place of the first entry.
            if (const auto it = yer.constFind(o.id); it != yer.cend()) {
                l[*it].second = *d;
                continue;
            }
            yer.insert(o.id, l.size());
            l.append({o.id, *d});
        }
    }
    return l;
}

void MesemKararDurumu::kararYaz(const QString &id, const std::optional<QString> &karar)
{
    if (!karar) {
        kararlar_.remove(id);
        nedenler_.remove(id);
    } else {
        kararlar_.insert(id, *karar);
    }
}

// Tapping works as a toggle: with x stored, tapping x clears the decision and its reason, tapping
// y stores y and keeps the reason. After a result, the caller must end the write with `yazildi`,
// or further taps on this student stay ignored.
std::optional<MesemKararDurumu::Geri> MesemKararDurumu::kararVer(const QString &id, const QString &deger)
{
    if (bekleyenler_.contains(id))
        return std::nullopt;
    // The old values are taken before `kararYaz`, which may delete both.
    Geri geri{id, karar(id), neden(id)};
    const std::optional<QString> yeni = geri.karar == deger ? std::nullopt : std::optional<QString>(deger);
    kararYaz(id, yeni);
    bekleyenler_.insert(id);
    return geri;
}

// Carries the one student's decision as it stands after `kararVer`; a cleared decision goes out as
// an explicit null, not as a missing key.
Json MesemKararDurumu::kararGovdesi(const QString &id) const
{
    const std::optional<QString> k = karar(id);
    Json kararlar = Json::object();
    kararlar[id.toStdString()] = k ? Json(k->toStdString()) : Json(nullptr);
    return Json{{"tarih", tarih_.toStdString()}, {"kararlar", kararlar}};
}

// The reason is put back after the decision because clearing the decision had deleted it. The
// pending mark stays until `yazildi`.
void MesemKararDurumu::kararGeriAl(const Geri &geri)
{
    kararYaz(geri.id, geri.karar);
    if (geri.neden)
        nedenler_.insert(geri.id, *geri.neden);
}

// The decision itself is not touched, but it is saved in the result too. The pending mark is
// shared with `kararVer`, so a student has one write under way at a time, be it of decision or
// reason.
std::optional<MesemKararDurumu::Geri> MesemKararDurumu::nedenVer(const QString &id, const std::optional<QString> &yeni)
{
    if (!kararlar_.contains(id) || bekleyenler_.contains(id) || neden(id) == yeni)
        return std::nullopt;
    Geri geri{id, karar(id), neden(id)};
    if (yeni)
        nedenler_.insert(id, *yeni);
    else
        nedenler_.remove(id);
    bekleyenler_.insert(id);
    return geri;
}

// The decision is sent again beside the reason. `nedenVer` lets through only students who have
// one, so build this after it has returned a value.
Json MesemKararDurumu::nedenGovdesi(const QString &id) const
{
    const std::optional<QString> n = neden(id);
    Json kararlar = Json::object();
    kararlar[id.toStdString()] = karar(id).value_or(QString()).toStdString();
    Json nedenler = Json::object();
    nedenler[id.toStdString()] = n ? Json(n->toStdString()) : Json(nullptr);
    return Json{{"tarih", tarih_.toStdString()}, {"kararlar", kararlar}, {"nedenler", nedenler}};
}

void MesemKararDurumu::nedenGeriAl(const Geri &geri)
{
    if (geri.neden)
        nedenler_.insert(geri.id, *geri.neden);
    else
        nedenler_.remove(geri.id);
}

// With a batch size of 500, 1200 suggestions give batches of 500, 500 and 200; an empty list gives
// no batch.
QList<QList<QPair<QString, QString>>> MesemKararDurumu::partiler(const QList<QPair<QString, QString>> &oneriler)
{
    QList<QList<QPair<QString, QString>>> l;
    for (qsizetype i = 0; i < oneriler.size(); i += mesem_karar::partiBoyu)
        l.append(oneriler.mid(i, mesem_karar::partiBoyu));
    return l;
}

Json MesemKararDurumu::partiGovdesi(const QList<QPair<QString, QString>> &parti) const
{
    Json kararlar = Json::object();
    for (const auto &[id, deger] : parti)
        kararlar[id.toStdString()] = deger.toStdString();
    return Json{{"tarih", tarih_.toStdString()}, {"kararlar", kararlar}};
}

// Enters the batch in the working copy, which also ends the suggestions for these students.
// Reasons and pending marks are left as they are.
void MesemKararDurumu::partiYazildi(const QList<QPair<QString, QString>> &parti)
{
    for (const auto &[id, deger] : parti)
        kararlar_.insert(id, deger);
}

// Two sets of decisions are checked: those in `taze` catch what others decided meanwhile, the
// working copy and pending marks catch what was done on this screen. Nothing here is changed.
QList<QPair<QString, QString>> MesemKararDurumu::guncelOneriler(const MesemTopluGun &taze) const
{
    QList<QPair<QString, QString>> l;
    for (const QPair<QString, QString> &o : onerileri(taze, kararlari(taze))) {
        if (!kararlar_.contains(o.first) && !bekleyenler_.contains(o.first))
            l.append(o);
    }
    return l;
}

// Pairs are compared by student and value together. Offered A→x, B→y, C→x and now A→x, B→z: A is
// to be written, B has changed, and C, no longer suggested, is in neither list.
MesemKararDurumu::Ayrim MesemKararDurumu::ayir(const QList<QPair<QString, QString>> &sunulan,
                                               const QList<QPair<QString, QString>> &guncel)
{
    Ayrim a;
    for (const QPair<QString, QString> &o : guncel)
        (sunulan.contains(o) ? a.yazilacak : a.degisen).append(o);
    return a;
}

// Codes nobody is suggested for are left out, and the parts follow the order of `kararTurleri`.
QString MesemKararDurumu::oneriSorusu(const QList<QPair<QString, QString>> &oneriler)
{
    QStringList parcalar;
    for (const mesem_modeli::KararTuru &t : mesem_modeli::kararTurleri()) {
        const auto n = std::count_if(oneriler.cbegin(), oneriler.cend(), [&](const auto &o) { return o.second == t.deger; });
        if (n > 0)
            parcalar.append(QString::number(n) + QLatin1Char(' ') + t.kod);
    }
    return QString::number(oneriler.size()) + QStringLiteral(" öğrenci için öneri var: ") + parcalar.join(QStringLiteral(", "))
           + QStringLiteral(". Uygulansın mı?");
}

// With the filter on, a student stays visible for an absent hour or for a decision in the working
// copy, so a decided student with no absent hour can still be seen and changed.
QList<Ogrenci> MesemKararDurumu::gorunen(const MesemSinifGunu &g) const
{
    if (!yalnizYok_)
        return g.ogrenciler;
    QList<Ogrenci> l;
    for (const Ogrenci &o : g.ogrenciler) {
        if (kararlar_.contains(o.id) || !g.yokSaatleri(o.id).isEmpty())
            l.append(o);
    }
    return l;
}

// A single-class scope is not left out even when the filter empties it, so the screen keeps its
// one class.
bool MesemKararDurumu::disarida(const MesemSinifGunu &g) const
{
    return coklu() && gorunen(g).isEmpty();
}

std::optional<QString> MesemKararDurumu::disaridakiler() const
{
    if (!coklu() || !yalnizYok_ || !topluGun_)
        return std::nullopt;
    QStringList adlar;
    for (const MesemSinifGunu &g : topluGun_->gruplar) {
        if (disarida(g))
            adlar.append(g.sinif.ad());
    }
    if (adlar.isEmpty())
        return std::nullopt;
    return QStringLiteral("\"Yok\" yazılan öğrencisi olmayan sınıflar: ") + adlar.join(QStringLiteral(", "))
           + QLatin1Char('.');
}

QString MesemKararDurumu::sayimMetni() const
{
    // Sets of ids count a student listed in several classes once; an absent hour in any one of the
    // listings is enough for the second number.
    QSet<QString> hepsi;
    QSet<QString> yoklar;
    if (topluGun_) {
        for (const MesemSinifGunu &g : topluGun_->gruplar) {
            for (const Ogrenci &o : g.ogrenciler) {
                hepsi.insert(o.id);
                if (!g.yokSaatleri(o.id).isEmpty())
                    yoklar.insert(o.id);
            }
        }
    }
    QString metin = QString::number(hepsi.size()) + QStringLiteral(" öğrenci; derslerde \"yok\" yazılan ")
                    + QString::number(yoklar.size())
                    + QStringLiteral(". Kararı olmayan öğrenci o gün okula gelmiş sayılır.");
    if (const qsizetype n = oneriler().size())
        metin += QLatin1Char(' ') + QString::number(n) + QStringLiteral(" öğrenci için öneri, düğmesinde işaretli.");
    return metin;
}

// Counts in the working copy, so unsaved taps are included, and each student counts once because
// the hash is keyed by id.
int MesemKararDurumu::kararSayisi(const QString &deger) const
{
    return int(std::count(kararlar_.cbegin(), kararlar_.cend(), deger));
}

QString MesemKararDurumu::kararSayilari() const
{
    QStringList parcalar;
    for (const mesem_modeli::KararTuru &t : mesem_modeli::kararTurleri())
        parcalar.append(t.kod + QStringLiteral(": ") + QString::number(kararSayisi(t.deger)));
    return parcalar.join(QStringLiteral("   ·   "));
}

// Gives none for a student with neither a lesson nor an absent hour that day. The order of the
// tests matters: a day without any register reads as not taken before absence or presence is
// considered.
std::optional<QString> MesemKararDurumu::durumMetni(const MesemSinifGunu &g, const Ogrenci &o, bool *kirmizi)
{
    // Cleared first so that every return leaves the caller's flag defined.
    if (kirmizi)
        *kirmizi = false;
    int ders = 0;
    int kayitli = 0;
    for (int h : g.saatler()) {
        // `ders` counts the hours in which the student has a lesson, `kayitli` those among them
        // whose register was taken.
        if (const MesemGunDersi *d = g.ogrencininDersi(h, o)) {
            ++ders;
            kayitli += d->kayit ? 1 : 0;
        }
    }
    const QList<int> yok = g.yokSaatleri(o.id);
    if (ders == 0 && yok.isEmpty())
        return std::nullopt;
    if (kayitli == 0)
        return QStringLiteral("Yoklama alınmadı");
    if (!yok.isEmpty()) {
        if (kirmizi)
            *kirmizi = true;
        QStringList saatler;
        for (int h : yok)
            saatler.append(QString::number(h));
        QString metin = QStringLiteral("Yok: ") + saatler.join(QStringLiteral(", ")) + QStringLiteral(". ders");
        // Compares against registers taken, not lessons held: with 6 lessons, 4 registers and 4
        // absent hours the addition appears; with 2 absent hours it does not.
        if (kayitli == yok.size())
            metin += QStringLiteral(" (alınan bütün derslerde)");
        return metin;
    }
    return QStringLiteral("Derslerde var");
}

// The most hours of any class-day, so all tables can share one width; 0 before a day is loaded.
int MesemKararDurumu::enCokSaat() const
{
    int en = 0;
    if (topluGun_) {
        for (const MesemSinifGunu &g : topluGun_->gruplar)
            en = std::max(en, int(g.saatler().size()));
    }
    return en;
}

// 32 of the body's width is set aside before comparing. Ten hours need 460 + 460 = 920, so tables
// start at a body width of 952.
bool MesemKararDurumu::tabloMu(int govdeGenisligi, int enCokSaat)
{
    return govdeGenisligi - 32 >= 46 * enCokSaat + 460;
}

// The width has a floor of 1100: 13 hours come to 1098 and are raised to 1100, 14 hours give 1144.
int MesemKararDurumu::icerikGenisligi(int enCokSaat)
{
    return std::max(46 * enCokSaat + 500, 1100);
}
