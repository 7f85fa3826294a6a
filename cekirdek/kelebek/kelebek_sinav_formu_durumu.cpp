/*
 * Holds what the user enters for a new, edited or copied exam and turns it into the request body.
 * The constructor picks the mode and fills the fields from the source exam; setters then keep
 * dependent values in step, such as lesson times with the day and the two room containers with
 * each other. Counts and texts are worked out on demand from the selection and the loaded data. A
 * copy may need a second request for seats and invigilators, whose body is built from the source.
 * Once kaydedildi is called, the form is an ordinary edit of the saved exam.
 */
#include "cekirdek/kelebek/kelebek_sinav_formu_durumu.h"

#include "cekirdek/kelebek/kelebek_kurulum.h"

#include <QHash>

#include <algorithm>

namespace {

// Returns an invalid date for text in another form; callers test that and don't treat it as an
// error.
QDate gunOku(const QString &metin)
{
    return QDate::fromString(metin, QStringLiteral("yyyy-MM-dd"));
}

} // namespace

SinavFormuDurumu::SinavFormuDurumu(KelebekVeri veri, std::optional<KelebekSinav> duzenlenen,
                                   std::optional<KelebekSinav> kopyalanan, QDate bugun)
    : veri_(std::move(veri)), bugun_(bugun)
{
    // An exam to edit wins if both are given. Without either, the form starts as a new exam for
    // tomorrow with all rooms ticked.
    kip_ = duzenlenen ? Kip::duzenle : (kopyalanan ? Kip::kopya : Kip::yeni);
    kaynak_ = duzenlenen ? std::move(duzenlenen) : std::move(kopyalanan);
    const QDate yarin = bugun_.addDays(1);
    gozetmenAtama = veri_.gozetmen;
    if (!kaynak_) {
        ad = QStringLiteral("1. Dönem 1. Ortak Sınav");
        tarih_ = yarin;
        for (const KelebekSalon &s : veri_.salonlar)
            salonSec(s.id, true);
        return;
    }

    const KelebekSinav &k = *kaynak_;
    ad = k.ad;
    gozetmenAtama = k.gozetmenAtama;
    haric = k.haric;
    const QDate kaynakGunu = gunOku(k.tarih);
    if (kip_ == Kip::duzenle) {
        bas = k.baslangic;
        bit = k.bitis;
        dersSaati = k.dersSaati;
        tarih_ = kaynakGunu;
        // A stored day that can't be read is kept as text, so that saving an edit without touching
        // the day sends it back unchanged.
        if (!kaynakGunu.isValid())
            hamTarih_ = k.tarih;
    } else {
        // A copy never starts in the past. If today is the 12th, a source day of the 10th becomes
        // the 13th, while the 12th itself is kept. Hours and lesson number are not taken over.
        tarih_ = kaynakGunu.isValid() && kaynakGunu >= bugun_ ? kaynakGunu : yarin;
        ayniYerler = k.yerlesti;
    }

    // Per level: the most frequent lesson is the common one (the first met
    // on a tie); more than one distinct lesson means a lesson per section.
    QList<QString> duzeySirasi;
    // Pairs in a list, not a nested map, so that lessons stay in the order in which they were met;
    // the tie rule depends on it.
    QHash<QString, QList<std::pair<QString, int>>> dersSayilari;
    for (const KelebekSinavSubesi &s : k.subeler) {
        const QString sube = anahtar(s.birim, s.sinif);
        seciliSubeler.insert(sube);
        const QString d = duzeyAnahtari(s.birim, s.sinif);
        // Has to be asked before the index operator below, which creates the entry and would make
        // every level look known.
        if (!dersSayilari.contains(d))
            duzeySirasi.append(d);
        auto &sayilar = dersSayilari[d];
        const auto it = std::find_if(sayilar.begin(), sayilar.end(), [&](const auto &p) { return p.first == s.ders; });
        if (it == sayilar.end())
            sayilar.append({s.ders, 1});
        else
            ++it->second;
    }
    for (const QString &d : std::as_const(duzeySirasi)) {
        const auto &sayilar = dersSayilari[d];
        // max_element returns the first of equal maxima. For lessons A, B, B the counts are 1 and
        // 2 and B wins; for A, B it is A. The list can't be empty, because a level is recorded
        // only together with a lesson.
        const auto enCok = std::max_element(sayilar.begin(), sayilar.end(),
                                            [](const auto &a, const auto &b) { return a.second < b.second; });
        ortakDers.insert(d, enCok->first);
        if (sayilar.size() > 1)
            subeDersli.insert(d);
    }
    // Needs a second pass, since whether a level has differing lessons is known only after all its
    // sections have been counted.
    for (const KelebekSinavSubesi &s : k.subeler) {
        if (subeDersli.contains(duzeyAnahtari(s.birim, s.sinif)))
            subeDersi.insert(anahtar(s.birim, s.sinif), s.ders);
    }

    QSet<QString> verideki;
    for (const KelebekSalon &s : veri_.salonlar)
        verideki.insert(s.id);
    for (const KelebekSinavSalonu &s : k.salonlar) {
        // An edit keeps rooms that the data no longer lists, so that opening and saving doesn't
        // drop them. A copy leaves them out and remembers their names for kopyaUyarisi.
        if (kip_ == Kip::duzenle || verideki.contains(s.salon.id))
            salonEkle(s.salon.id, s.gozetmenSayisi);
        else
            alinmayanSalonlar.append(s.salon.ad);
    }
}

// Ends copy mode: ikinciAdim then answers false, and ikinciAdimGovdesi would name the saved exam
// as the source. Read both before calling this if the second step is still to be sent. The entered
// fields are left alone.
void SinavFormuDurumu::kaydedildi(KelebekSinav kayitli)
{
    kip_ = Kip::duzenle;
    kaynak_ = std::move(kayitli);
    alinmayanSalonlar.clear();
}

// seciliSubeler and subeDersi are keyed by this text, so a section must always go through here to
// be found again.
QString SinavFormuDurumu::anahtar(const QString &birim, const QString &sinif)
{
    return birim + QLatin1Char('|') + sinif;
}

// Keys ortakDers and subeDersli, which hold levels. Don't mix it with the section key: both are
// plain strings and the compiler won't notice.
QString SinavFormuDurumu::duzeyAnahtari(const QString &birim, const QString &sinif)
{
    return birim + QLatin1Char('|') + kelebek_modeli::sinifDuzeyiAdi(sinif);
}

QString SinavFormuDurumu::tarihMetni() const
{
    return tarih_.isValid() ? kelebek_ekrani::tarihMetni(tarih_) : hamTarih_;
}

// Fills a local week first and swaps it in at the end, so a malformed answer never leaves half a
// timetable. A wrong shape keeps the earlier timetable, whereas an exception clears it.
void SinavFormuDurumu::programiAl(const Json &yanit)
{
    try {
        std::array<QList<DersSaatiAraligi>, 7> gunler;
        const auto l = yanit.find("gunler");
        if (l == yanit.end() || !l->is_array())
            return;
        for (const Json &g : *l) {
            const auto gun = g.find("gun");
            const auto dersler = g.find("dersler");
            if (gun == g.end() || !gun->is_number_integer() || dersler == g.end() || !dersler->is_array())
                return;
            const qint64 n = gun->get<qint64>();
            // Days run from 1 for Monday to 7, as in QDate::dayOfWeek; day 3 goes to index 2.
            // Another number is skipped without rejecting the rest.
            if (n < 1 || n > 7)
                continue;
            QList<DersSaatiAraligi> &liste = gunler[size_t(n - 1)];
            for (const Json &d : *dersler) {
                // The object test has to come first, because value() throws on anything else. A
                // missing key yields null and so fails the string test.
                if (!d.is_object() || !d.value("bas", Json()).is_string() || !d.value("bit", Json()).is_string())
                    return;
                liste.append({QString::fromStdString(d["bas"].get<std::string>()),
                              QString::fromStdString(d["bit"].get<std::string>())});
            }
        }
        program_ = std::move(gunler);
    } catch (const std::exception &) {
        program_.reset();
    }
}

QList<DersSaatiAraligi> SinavFormuDurumu::gununDersleri() const
{
    // An invalid date has day of week 0, which would index before the array.
    if (!program_ || !tarih_.isValid())
        return {};
    return (*program_)[size_t(tarih_.dayOfWeek() - 1)];
}

// Hides a number that the day's timetable doesn't have, but leaves it stored; govde still sends
// the stored one. Until a timetable is loaded, nothing is shown.
std::optional<qint64> SinavFormuDurumu::gosterilenDersSaati() const
{
    if (dersSaati && *dersSaati >= 1 && *dersSaati <= gununDersleri().size())
        return dersSaati;
    return std::nullopt;
}

// The number is stored even when it is out of range or empty, and the hours are then left as they
// were. Lesson 3 takes its hours from index 2.
void SinavFormuDurumu::dersSaatiSec(std::optional<qint64> numara)
{
    dersSaati = numara;
    const QList<DersSaatiAraligi> dersler = gununDersleri();
    if (numara && *numara >= 1 && *numara <= dersler.size()) {
        bas = dersler[*numara - 1].bas;
        bit = dersler[*numara - 1].bit;
    }
}

// The day must be set before the rest, because gununDersleri reads it. An invalid day changes
// nothing.
void SinavFormuDurumu::tarihSec(const QDate &gun)
{
    if (!gun.isValid())
        return;
    tarih_ = gun;
    hamTarih_.clear();
    if (!dersSaati)
        return;
    // If lesson 8 was chosen and the new day has 6, the choice is cleared and the hours stay.
    // Otherwise choosing it again fetches the new day's hours. Without a timetable the number
    // can't be checked and is kept.
    if (program_ && *dersSaati > gununDersleri().size())
        dersSaati.reset();
    else
        dersSaatiSec(dersSaati);
}

// Levels appear in the order in which their first section occurs in the data.
QList<SinavFormuDurumu::Duzey> SinavFormuDurumu::duzeyler() const
{
    QList<Duzey> l;
    for (const KelebekSubesi &s : veri_.subeler) {
        const QString d = duzeyAnahtari(s.birim, s.sinif);
        auto it = std::find_if(l.begin(), l.end(), [&](const Duzey &x) { return x.anahtar == d; });
        if (it == l.end()) {
            l.append({d, s.birim, kelebek_modeli::sinifDuzeyiAdi(s.sinif), {}});
            // Appending may move the list's storage, so the iterator is taken anew.
            it = l.end() - 1;
        }
        it->subeler.append(s);
    }
    return l;
}

// Returns 0 for none, 1 for some and 2 for all, the same values as Qt::CheckState. Zero is tested
// first, so a level without sections counts as unticked and not as complete.
int SinavFormuDurumu::duzeySecimi(const Duzey &d) const
{
    const auto secili = std::count_if(d.subeler.begin(), d.subeler.end(), [this](const KelebekSubesi &s) {
        return seciliSubeler.contains(anahtar(s.birim, s.sinif));
    });
    if (secili == 0)
        return 0;
    return secili == d.subeler.size() ? 2 : 1;
}

void SinavFormuDurumu::duzeyKutusu(const Duzey &d)
{
    // Worked out once before the loop, since each subeSec changes the answer. With 2 of 3 sections
    // ticked, a click ticks all three; the next one clears them.
    const bool temizle = duzeySecimi(d) == 2;
    for (const KelebekSubesi &s : d.subeler)
        subeSec(anahtar(s.birim, s.sinif), !temizle);
}

void SinavFormuDurumu::subeSec(const QString &sube, bool secili)
{
    if (secili)
        seciliSubeler.insert(sube);
    else
        seciliSubeler.remove(sube);
}

// The sections' own lessons are not erased, so switching back brings them up again; until then
// subeDersiMetni ignores them.
void SinavFormuDurumu::ayriDersDegistir(const QString &duzey)
{
    if (subeDersli.contains(duzey))
        subeDersli.remove(duzey);
    else
        subeDersli.insert(duzey);
}

// Starts a section's field with the level's common lesson, but only once: a later call must not
// overwrite what was typed, even if it was emptied.
void SinavFormuDurumu::subeAlaniAc(const QString &sube, const QString &duzey)
{
    if (!subeDersi.contains(sube))
        subeDersi.insert(sube, ortakDers.value(duzey));
}

// A section's own lesson counts only while its level is set to separate lessons and the text isn't
// blank. Otherwise the common lesson applies, which may itself be empty.
QString SinavFormuDurumu::subeDersiMetni(const KelebekSubesi &s) const
{
    const QString duzey = duzeyAnahtari(s.birim, s.sinif);
    const QString kendi = subeDersi.value(anahtar(s.birim, s.sinif)).trimmed();
    if (subeDersli.contains(duzey) && !kendi.isEmpty())
        return kendi;
    return ortakDers.value(duzey).trimmed();
}

bool SinavFormuDurumu::salonSecili(const QString &id) const
{
    return salonGozetmenleri_.contains(id);
}

// Gives 0 for a room that isn't selected.
qint64 SinavFormuDurumu::salonGozetmeni(const QString &id) const
{
    return salonGozetmenleri_.value(id);
}

// The list keeps the order of selection for the request and the map answers lookups; both must
// change together. A room already present keeps its count.
void SinavFormuDurumu::salonEkle(const QString &id, qint64 sayi)
{
    if (salonSecili(id))
        return;
    seciliSalonlar_.append({id, sayi});
    salonGozetmenleri_.insert(id, sayi);
}

void SinavFormuDurumu::salonSec(const QString &id, bool secili)
{
    if (secili)
        salonEkle(id, 1);
    else if (salonGozetmenleri_.remove(id))
        seciliSalonlar_.removeIf([&](const auto &p) { return p.first == id; });
}

// Updates both containers, because salonGozetmeni reads the map while govde reads the list.
void SinavFormuDurumu::salonGozetmenAyarla(const QString &id, qint64 sayi)
{
    const auto it = salonGozetmenleri_.find(id);
    if (it == salonGozetmenleri_.end())
        return;
    *it = sayi;
    for (auto &p : seciliSalonlar_) {
        if (p.first == id)
            p.second = sayi;
    }
}

// Clears everything if all rooms in the data are ticked, including selected rooms that the data
// lacks. Otherwise it adds the missing ones with one invigilator each and leaves the counts of the
// others alone.
void SinavFormuDurumu::tumSalonlar()
{
    const bool hepsi = std::all_of(veri_.salonlar.begin(), veri_.salonlar.end(),
                                   [this](const KelebekSalon &s) { return salonSecili(s.id); });
    if (hepsi) {
        seciliSalonlar_.clear();
        salonGozetmenleri_.clear();
        return;
    }
    for (const KelebekSalon &s : veri_.salonlar)
        salonSec(s.id, true);
}

// Before the students are loaded, their sections are unknown and the whole list counts. Afterwards
// only those in ticked sections do: of 5 excluded, 2 in an unticked section leave 3.
qsizetype SinavFormuDurumu::haricSayisi() const
{
    if (!ogrenciler)
        return haric.size();
    return std::count_if(ogrenciler->begin(), ogrenciler->end(), [this](const KelebekOgrenci &o) {
        return haric.contains(o.id) && seciliSubeler.contains(anahtar(o.birim, o.sinif));
    });
}

qint64 SinavFormuDurumu::seciliOgrenci() const
{
    qint64 t = 0;
    for (const KelebekSubesi &s : veri_.subeler) {
        if (seciliSubeler.contains(anahtar(s.birim, s.sinif)))
            t += s.ogrenci;
    }
    // With 60 students in the ticked sections and 3 excluded ones, the result is 57.
    return t - haricSayisi();
}

// A selected room that is missing from the data adds nothing, as its capacity can only be read
// there.
qint64 SinavFormuDurumu::kapasite() const
{
    qint64 t = 0;
    for (const KelebekSalon &s : veri_.salonlar) {
        if (salonSecili(s.id))
            t += s.kapasite();
    }
    return t;
}

QList<KelebekOgrenci> SinavFormuDurumu::haricAdaylari() const
{
    QList<KelebekOgrenci> l;
    if (!ogrenciler)
        return l;
    for (const KelebekOgrenci &o : *ogrenciler) {
        if (seciliSubeler.contains(anahtar(o.birim, o.sinif)))
            l.append(o);
    }
    return l;
}

QString SinavFormuDurumu::kopyaUyarisi() const
{
    if (kip_ != Kip::kopya || !kaynak_)
        return {};
    QString m = QLatin1Char('"') + kaynak_->ad +
                QStringLiteral("\" sınavının kopyası: şubeler, dersler, salonlar ve girmeyecekler aynı. Tarihi ve "
                               "saati seçin; dersleri gerekirse değiştirin.");
    if (!alinmayanSalonlar.isEmpty())
        m += QStringLiteral(" Silinmiş salon alınmadı: ") + alinmayanSalonlar.join(QStringLiteral(", ")) +
             QStringLiteral(". Salonları kontrol edin.");
    return m;
}

// Goes through the data's sections, so a ticked section that no longer exists there is not sent.
// Rooms go in selection order. The excluded list is sent whole, including students of unticked
// sections.
Json SinavFormuDurumu::govde() const
{
    Json subeler = Json::array();
    for (const KelebekSubesi &s : veri_.subeler) {
        if (seciliSubeler.contains(anahtar(s.birim, s.sinif)))
            subeler.push_back(Json{{"birim", s.birim.toStdString()},
                                   {"sinif", s.sinif.toStdString()},
                                   {"ders", subeDersiMetni(s).toStdString()}});
    }
    Json salonlar = Json::array();
    for (const auto &[id, sayi] : seciliSalonlar_)
        salonlar.push_back(Json{{"salon_id", id.toStdString()}, {"gozetmen_sayisi", sayi}});
    const QString gun = tarih_.isValid() ? tarih_.toString(QStringLiteral("yyyy-MM-dd")) : hamTarih_;
    return Json{{"ad", ad.trimmed().toStdString()},
                {"tarih", gun.toStdString()},
                {"ders_saati", dersSaati ? Json(*dersSaati) : Json()},
                {"baslangic", bas.trimmed().toStdString()},
                {"bitis", bit.trimmed().toStdString()},
                {"subeler", std::move(subeler)},
                {"salonlar", std::move(salonlar)},
                {"haric", kelebek_modeli::jsonListesi(haric)},
                {"gozetmen_atama", gozetmenAtama.toStdString()}};
}

// Extends the body with what it hides: untrimmed texts, lessons of unticked sections and the copy
// options. A trailing space in the name thus changes this result but not govde.
Json SinavFormuDurumu::girilenler() const
{
    const auto harita = [](const QMap<QString, QString> &m) {
        Json j = Json::object();
        for (auto it = m.begin(); it != m.end(); ++it)
            j[it.key().toStdString()] = it.value().toStdString();
        return j;
    };
    QStringList ayri(subeDersli.begin(), subeDersli.end());
    // A QSet has no fixed order; without sorting, two snapshots of the same entries could differ.
    ayri.sort();
    Json j = govde();
    j["ad_metni"] = ad.toStdString();
    j["bas_metni"] = bas.toStdString();
    j["bit_metni"] = bit.toStdString();
    j["ortak_dersler"] = harita(ortakDers);
    j["sube_dersleri"] = harita(subeDersi);
    j["sube_dersli"] = kelebek_modeli::jsonListesi(ayri);
    j["ayni_yerler"] = ayniYerler;
    j["gozetmen_kopyala"] = gozetmenKopyala;
    return j;
}

// Describes the written fields of a stored exam for comparison, with the lists sorted so that
// their order doesn't matter. Seats and assigned invigilators are not included. The lists are
// shaped differently from govde's, so the two can't be compared with each other.
Json SinavFormuDurumu::yazilanlar(const KelebekSinav &s)
{
    QStringList subeler;
    // The null character keeps the parts apart: without a separator, "A" and "BC" would read the
    // same as "AB" and "C".
    for (const KelebekSinavSubesi &sube : s.subeler)
        subeler.append(QStringList{sube.birim, sube.sinif, sube.ders}.join(QChar(0)));
    subeler.sort();
    QStringList salonlar;
    for (const KelebekSinavSalonu &salon : s.salonlar)
        salonlar.append(salon.salon.id + QChar(0) + QString::number(salon.gozetmenSayisi));
    salonlar.sort();
    QStringList haric = s.haric;
    haric.sort();
    return Json{{"ad", s.ad.toStdString()},
                {"tarih", s.tarih.toStdString()},
                {"ders_saati", s.dersSaati ? Json(*s.dersSaati) : Json()},
                {"baslangic", s.baslangic.toStdString()},
                {"bitis", s.bitis.toStdString()},
                {"subeler", kelebek_modeli::jsonListesi(subeler)},
                {"salonlar", kelebek_modeli::jsonListesi(salonlar)},
                {"haric", kelebek_modeli::jsonListesi(haric)},
                {"gozetmen_atama", s.gozetmenAtama.toStdString()}};
}

// Reads the JSON into a KelebekSinav first, so that it passes through the same steps as an exam
// already held.
Json SinavFormuDurumu::ozu(const Json &okunan)
{
    return yazilanlar(KelebekSinav::json(okunan));
}

// The tick alone isn't enough: a source that was never placed has no seats to hand over.
bool SinavFormuDurumu::yerlerIstendi() const
{
    return kip_ == Kip::kopya && kaynak_ && kaynak_->yerlesti && ayniYerler;
}

bool SinavFormuDurumu::ikinciAdim() const
{
    return kip_ == Kip::kopya && (yerlerIstendi() || gozetmenKopyala);
}

// The seat wish goes through yerlerIstendi, not the raw tick, so an unplaced source is never asked
// for its seats.
Json SinavFormuDurumu::ikinciAdimGovdesi() const
{
    return Json{{"kaynak", kaynak_ ? kaynak_->id.toStdString() : std::string()},
                {"yerler", yerlerIstendi()},
                {"gozetmenler", gozetmenKopyala}};
}

QString SinavFormuDurumu::ikinciAdimHatasi(bool yerler, const QString &hata)
{
    return QStringLiteral("Sınav kopyalandı, ancak ") +
           (yerler ? QStringLiteral("öğrencilerin yerleri") : QStringLiteral("gözetmenler")) +
           QStringLiteral(" alınamadı: ") + hata;
}

namespace kelebek_ekrani {

// Compares the finished copy with its source and reports what really carried over. Each part is
// added only if it was asked for; with neither, the text is empty.
QString kelebekKopyaOzeti(const KelebekSinav &kaynak, const KelebekSinav &kopya, bool gozetmenler, bool yerler)
{
    QStringList parcalar;
    if (yerler) {
        QHash<QString, QString> eskiYerler;
        for (const KelebekSinavSalonu &s : kaynak.salonlar) {
            for (const KelebekYer &y : s.yerler())
                eskiYerler.insert(y.ogrenciId, s.salon.id + QLatin1Char('/') + QString::number(y.koltuk));
        }
        qint64 kalan = 0;
        qint64 giden = 0;
        for (const KelebekSinavSalonu &s : kopya.salonlar) {
            for (const KelebekYer &y : s.yerler()) {
                const auto it = eskiYerler.constFind(y.ogrenciId);
                // Same room and same seat number count as the old place. A student who had no
                // place in the source counts as moved, while one who is placed only in the source
                // isn't counted at all. With 28 unchanged and 2 others, the text gives 28 and 2.
                if (it != eskiYerler.cend() && *it == s.salon.id + QLatin1Char('/') + QString::number(y.koltuk))
                    ++kalan;
                else
                    ++giden;
            }
        }
        if (giden > 0)
            parcalar.append(QString::number(kalan) + QStringLiteral(" öğrenci eski yerinde, ") + QString::number(giden) +
                            QStringLiteral(" öğrenci yeni yerine yerleşti."));
        else
            parcalar.append(QStringLiteral("Öğrencilerin hepsi (") + QString::number(kalan) +
                            QStringLiteral(") eski yerinde."));
    }
    if (gozetmenler) {
        QSet<QString> gozetmenli;
        for (const KelebekSinavSalonu &s : kaynak.salonlar) {
            if (!s.gozetmenler.isEmpty())
                gozetmenli.insert(s.salon.id);
        }
        QStringList bos;
        for (const KelebekSinavSalonu &s : kopya.salonlar) {
            // Names a room only if the source had someone there and the copy has no one. In a
            // placed copy, a room without students needs no invigilator and is passed over; in an
            // unplaced one that can't be known yet, so it is named.
            if (gozetmenli.contains(s.salon.id) && s.gozetmenler.isEmpty() &&
                (!kopya.yerlesti || !s.yerler().empty()))
                bos.append(s.salon.ad);
        }
        if (bos.isEmpty())
            parcalar.append(QStringLiteral("Gözetmenler kopyalandı."));
        else
            parcalar.append(QStringLiteral("Gözetmenler kopyalandı; şu salonların gözetmeni aynı saatte başka sınavda "
                                           "ya da görev alamıyor, boş kaldı: ") +
                            bos.join(QStringLiteral(", ")) + QLatin1Char('.'));
    }
    return parcalar.join(QLatin1Char(' '));
}

} // namespace kelebek_ekrani
