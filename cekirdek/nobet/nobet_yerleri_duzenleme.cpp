// The edits of the duty places screen, its rotation and deputy rules, the
// fixed teachers and the save.

#include "cekirdek/ortak/api.h"
#include "cekirdek/nobet/nobet_yerleri.h"
#include "cekirdek/ortak/oturum.h"

#include <QPointer>

#include <exception>

using namespace nobet_cizelgesi_ekrani;

namespace {

using Json = nlohmann::ordered_json;

// Changes the screen's state in memory and turns it into the one JSON document a save sends. Edits
// go through degis, which marks them as unsaved, and input that cannot be used is mostly turned
// away before it is reached. kaydet sends what govde builds and feeds the stored answer back
// through oku. Building edits do nothing until binalar has been loaded. The deputy rules work on
// lists matched by position, so each calculation starts from one gosterilenIdareciler result and
// derives the other lists from it.
constexpr int haftaIci = 5;
// How far ahead the rotation panel looks for the next change.
constexpr int donusumUfku = 60;

// toStdString gives UTF-8, the encoding nlohmann::json expects, so Turkish letters survive the
// trip.
std::string dugun(const QString &metin)
{
    return metin.toStdString();
}

// The ISO form matters: baslangicTarihi parses these texts back with Qt::ISODate.
QString gunMetni(const QDate &gun)
{
    return gun.toString(QStringLiteral("yyyy-MM-dd"));
}

// True for the frequencies that span several weeks. These need a start week to count from, so
// siklikSec stores one for them and clears it for weekly, monthly and term rotation.
bool haftalikBlok(const QString &siklik)
{
    return siklik == QLatin1String("iki_hafta") || siklik == QLatin1String("uc_hafta") ||
           siklik == QLatin1String("dort_hafta");
}

// A start week that is no date counts as none.
std::optional<QDate> baslangicTarihi(const NobetYerleriEkraniState::Bina &bina)
{
    if (!bina.baslangic)
        return std::nullopt;
    const QDate gun = QDate::fromString(*bina.baslangic, Qt::ISODate);
    return gun.isValid() ? std::optional(gun) : std::nullopt;
}

// The text before the first space, or an empty text when the id had no name and the pointer is
// null.
QString ilkKelime(const QString *adSoyad)
{
    return adSoyad ? adSoyad->section(QLatin1Char(' '), 0, 0) : QString();
}

// An unsaved place with one seat. The values are positional and must follow the field order of
// Yer: id, ad, kisi, gorevler, grup.
NobetYerleriEkraniState::Yer yeniYer(const QString &ad, QStringList gorevler = {}, std::optional<QString> grup = {})
{
    return {std::nullopt, ad, 1, std::move(gorevler), std::move(grup)};
}

} // namespace

// ---- task keys

namespace nobet_gorevleri {

QStringList acik(const QStringList &okulModulleri)
{
    // Each task with the module a school must run for it to be offered.
    static const QList<std::pair<QString, QString>> moduller{
        {QStringLiteral("kiyafet"), QStringLiteral("kilik_kiyafet")},
        {QStringLiteral("tasimali"), QStringLiteral("tasimali")},
        {QStringLiteral("yemekhane"), QStringLiteral("yemekhane")},
        {QStringLiteral("pansiyon"), QStringLiteral("pansiyon")},
    };
    QStringList sonuc;
    for (const auto &[gorev, modul] : moduller) {
        // The result follows the order of the table, not of the school's list, and modules outside
        // the table are ignored.
        if (okulModulleri.contains(modul))
            sonuc << gorev;
    }
    return sonuc;
}

} // namespace nobet_gorevleri

// ---- the preview

QList<IdareciOnizlemesi> IdareciOnizlemesi::hesapla(const QStringList &idareciler, const QList<int> &kendiGunleri,
                                                    const QList<quint64> &kapaliGunler, int gunlukSayi,
                                                    const TatilTesti &tatilMi, const QDate &buPazartesi,
                                                    const SiraliHarita<QString, QString> &adlar, int haftaSayisi)
{
    // Fixed days do not depend on the week, so they are worked out once for all previewed weeks.
    // Entry n of each list must belong to the same deputy.
    const SiraliHarita<QString, int> sabitler = idareciSabitGunleri(idareciler, kendiGunleri, kapaliGunler, gunlukSayi);
    QList<IdareciOnizlemesi> haftalar;
    // Counting starts at 1, so the preview opens with next week; a count of 0 gives an empty list.
    for (int k = 1; k <= haftaSayisi; ++k) {
        IdareciOnizlemesi h;
        h.pazartesi = buPazartesi.addDays(7 * k);
        const std::map<int, QStringList> dagilim =
            idareciDagilimiCoklu(idareciler, h.pazartesi, kendiGunleri, kapaliGunler, gunlukSayi, tatilMi);
        for (int i = 1; i <= haftaIci; ++i) {
            // Weekdays run from 1 to 5 while the array starts at 0. For i = 3 the slot is 2 and
            // the date is Monday plus 2 days, Wednesday.
            Gun &gun = h.gunler[size_t(i - 1)];
            // An empty test means no holidays are known. It has to be checked first, because
            // calling an empty std::function throws.
            if (tatilMi && tatilMi(h.pazartesi.addDays(i - 1))) {
                gun.tatil = true;
                continue;
            }
            const auto it = dagilim.find(i);
            if (it == dagilim.end())
                continue;
            for (const QString &id : it->second) {
                const int *sabit = sabitler.bul(id);
                // The second value marks a deputy who is here because this weekday is their fixed
                // day, not through the weekly distribution. A deputy without a fixed day gives a
                // null pointer and so false.
                gun.kisiler.append({ilkKelime(adlar.bul(id)), sabit && *sabit == i});
            }
        }
        haftalar.append(h);
    }
    return haftalar;
}

// ---- writers

NobetYerleriEkraniState::Json NobetYerleriEkraniState::Yer::json() const
{
    Json o = Json::object();
    // A new place is sent without an id key, whereas a missing rotation group below is sent as an
    // explicit null.
    if (id)
        o["id"] = dugun(*id);
    o["ad"] = dugun(ad);
    o["kisi_sayisi"] = kisi;
    Json g = Json::array();
    for (const QString &k : gorevler)
        g.push_back(dugun(k));
    o["gorevler"] = std::move(g);
    o["donusum_grubu"] = grup ? Json(dugun(*grup)) : Json();
    return o;
}

NobetYerleriEkraniState::Json NobetYerleriEkraniState::Bina::json() const
{
    Json o = Json::object();
    if (id)
        o["id"] = dugun(*id);
    o["ad"] = dugun(ad);
    // Both rotation keys are left out when unset; a building without its own frequency follows the
    // school's, as in etkinSiklik.
    if (donusum)
        o["donusum"] = dugun(*donusum);
    if (baslangic)
        o["donusum_baslangic"] = dugun(*baslangic);
    Json y = Json::array();
    for (const Yer &yer : yerler)
        y.push_back(yer.json());
    o["yerler"] = std::move(y);
    return o;
}

NobetYerleriEkraniState::Json NobetYerleriEkraniState::govde() const
{
    Json g = Json::object();
    Json b = Json::array();
    // Ids of the saved places that still stand in a building; the fixed teachers are filtered
    // against this set further down.
    QSet<QString> yerIdleri;
    for (const Bina &bina : binalar.value_or(QList<Bina>())) {
        b.push_back(bina.json());
        for (const Yer &y : bina.yerler) {
            if (y.id)
                yerIdleri.insert(*y.id);
        }
    }
    g["binalar"] = std::move(b);
    // The boarding roster sends only its buildings and night hours. Rotation, fixed teachers and
    // deputies belong to the other roster, hence the early return.
    if (pansiyon) {
        g["nobet_bas"] = dugun(nobetBas);
        g["nobet_bit"] = dugun(nobetBit);
        return g;
    }
    g["donusum"] = dugun(donusum);
    Json s = Json::array();
    for (const Sabit &sabit : sabitler) {
        // A deleted place, or one never saved, has nobody fixed to it.
        if (yerIdleri.contains(sabit.yerId))
            s.push_back({{"kullanici_id", dugun(sabit.kullaniciId)}, {"yer_id", dugun(sabit.yerId)},
                         {"aciklama", dugun(sabit.aciklama)}});
    }
    g["sabitler"] = std::move(s);
    g["idareci_sayisi"] = idareciSayisi;
    Json i = Json::array();
    for (const QString &id : idareciler) {
        // Deputies missing from the loaded user list are hidden on the screen and are not sent
        // either.
        if (!ogretmenler.contains(id))
            continue;
        // Turns the bit mask into day numbers. A mask of 40 has bits 3 and 5 set (8 + 32), so the
        // list becomes [3, 5].
        Json kapaliGunListesi = Json::array();
        for (int gun = 1; gun <= haftaIci; ++gun) {
            if (kapali(id, gun))
                kapaliGunListesi.push_back(gun);
        }
        // A day of 0 stands for a deputy without a chosen day.
        i.push_back({{"kullanici_id", dugun(id)}, {"gun", idareciGunleri.value(id, 0)},
                     {"kapali_gunler", std::move(kapaliGunListesi)}});
    }
    g["idareciler"] = std::move(i);
    return g;
}

QCoro::Task<> NobetYerleriEkraniState::kaydet()
{
    // A second save cannot start while one runs, and without loaded buildings the body would carry
    // an empty building list.
    if (islemde || !binalar)
        co_return;
    // The screen can be destroyed while the coroutine is suspended. The QPointer then turns null,
    // so it must be tested after the co_await before any member is touched.
    QPointer<NobetYerleriEkraniState> ben(this);
    Oturum &oturum = oturum_;
    islemde = true;
    Q_EMIT guncellendi();
    const QString yol = kayit_.okumaYolu();
    // The body is built before the first suspension and captured by value, so the writer does not
    // need this object to be alive.
    const Json g = govde();
    // Named: GCC 12 destroys a capturing lambda made inside co_await twice.
    const ButunKayit::Yazma yazma = [yol, g](ApiIstemcisi &api) { return api.put(yol, g); };
    const ButunKayit::Soru soru = kayitSorusu(this, kayit_.ad());
    // The exception is kept until after the try block, so that the check on ben comes before any
    // signal is emitted.
    std::exception_ptr hataNedeni;
    bool kaydedildi = false;
    try {
        // The whole document is written: a colleague's save since the load
        // would go without a word. Nothing is merged; the user chooses.
        const ButunKayit::Sonuc sonuc = co_await kayit_.yaz(oturum, QPointer<QObject>(ben.data()), soru, yazma);
        if (!ben || sonuc.tur == ButunKayit::Sonuc::gitti)
            co_return;
        // The answer of a save is the whole document as stored, with the
        // new ids.
        if (sonuc.tur == ButunKayit::Sonuc::yenidenYuklendi || sonuc.tur == ButunKayit::Sonuc::yazildi)
            ben->oku(sonuc.json);
        // Set only after oku has succeeded: an answer that cannot be read is reported as an error,
        // not as a save. A reload also refreshes the state but brings no success message.
        kaydedildi = sonuc.tur == ButunKayit::Sonuc::yazildi;
    } catch (...) {
        hataNedeni = std::current_exception();
    }
    if (!ben)
        co_return;
    // A failed save keeps every edit and the mark of unsaved edits.
    if (hataNedeni)
        Q_EMIT bildirim(api::hataMetni(hataNedeni), true);
    else if (kaydedildi)
        Q_EMIT bildirim(QStringLiteral("Nöbet yerleri kaydedildi. Kaydedilmiş haftalar eski haliyle kalır."), false);
    // Cleared before the signal, so that whoever redraws on guncellendi already sees the save as
    // finished.
    islemde = false;
    Q_EMIT guncellendi();
}

// ---- buildings

NobetYerleriEkraniState::Bina *NobetYerleriEkraniState::binaAl(int i)
{
    // Null when nothing is loaded or the index is out of range, which lets callers use it as their
    // range check. The pointer goes into the list itself, so adding or removing buildings can
    // invalidate it.
    return binalar && i >= 0 && i < binalar->size() ? &(*binalar)[i] : nullptr;
}

void NobetYerleriEkraniState::binaEkle(const QString &ad)
{
    const QString temiz = ad.trimmed();
    // A blank name leaves before degis, so it does not count as an unsaved edit.
    if (temiz.isEmpty() || !binalar)
        return;
    degis([&] { binalar->append(Bina{std::nullopt, temiz, {}, std::nullopt, std::nullopt}); });
}

void NobetYerleriEkraniState::binaAdlandir(int bina, const QString &ad)
{
    const QString temiz = ad.trimmed();
    if (Bina *b = binaAl(bina); b && !temiz.isEmpty())
        degis([&] { b->ad = temiz; });
}

void NobetYerleriEkraniState::binaTasi(int bina, int yon)
{
    // Both the building and its target must exist. Moving the first one up asks for index -1, gets
    // null and changes nothing.
    if (binaAl(bina) && binaAl(bina + yon))
        degis([&] { binalar->swapItemsAt(bina, bina + yon); });
}

void NobetYerleriEkraniState::binaSil(int bina)
{
    if (binaAl(bina))
        degis([&] { binalar->removeAt(bina); });
}

QString NobetYerleriEkraniState::binaSilmeSorusu(int bina) const
{
    // Reads the list unchecked, so the buildings must be loaded and the index valid.
    const Bina &b = binalar->at(bina);
    return QLatin1Char('"') + b.ad + QStringLiteral("\" ve içindeki ") + QString::number(b.yerler.size()) +
           QStringLiteral(" yer silinsin mi? Kaydedilmiş haftalar etkilenmez.");
}

// Replaces the whole building list with a starter set. The new places have no ids, so teachers
// fixed to the old ones drop out of the next save.
void NobetYerleriEkraniState::sablon(const QStringList &gorevler)
{
    if (!binalar)
        return;
    QList<Bina> yeni;
    const auto bina = [](const QString &ad, QList<Yer> yerler) {
        return Bina{std::nullopt, ad, std::move(yerler), std::nullopt, std::nullopt};
    };
    if (pansiyon) {
        const QStringList p{QStringLiteral("pansiyon")};
        yeni << bina(QStringLiteral("Pansiyon"),
                     {yeniYer(QStringLiteral("Erkek pansiyonu"), p), yeniYer(QStringLiteral("Kız pansiyonu"), p)});
    } else {
        const QString binaIci = QStringLiteral("Bina içi");
        const QString bahce = QStringLiteral("Bahçe");
        // The gate takes only those of its two tasks that were passed in. With tasimali and
        // yemekhane given, the gate gets tasimali and the loop below adds one building for
        // yemekhane.
        QStringList kapi;
        for (const QString &g : {QStringLiteral("kiyafet"), QStringLiteral("tasimali")}) {
            if (gorevler.contains(g))
                kapi << g;
        }
        yeni << bina(QStringLiteral("Ana bina"), {yeniYer(QStringLiteral("Zemin kat"), {}, binaIci),
                                                  yeniYer(QStringLiteral("1. kat"), {}, binaIci),
                                                  yeniYer(QStringLiteral("2. kat"), {}, binaIci)});
        yeni << bina(bahce, {yeniYer(QStringLiteral("Kapı"), kapi, bahce), yeniYer(QStringLiteral("Arka bahçe"), {}, bahce)});
        for (const QString &g : {QStringLiteral("yemekhane"), QStringLiteral("pansiyon")}) {
            if (!gorevler.contains(g))
                continue;
            const QString ad = g == QLatin1String("yemekhane") ? QStringLiteral("Yemekhane") : QStringLiteral("Pansiyon");
            yeni << bina(ad, {yeniYer(ad, {g})});
        }
    }
    // The set is complete before degis runs, so the old list is swapped out in one step.
    degis([&] { binalar = std::move(yeni); });
}

// ---- places

QStringList NobetYerleriEkraniState::gruplar() const
{
    QStringList sonuc;
    for (const Bina &b : binalar.value_or(QList<Bina>())) {
        for (const Yer &y : b.yerler) {
            // Each group appears once, in the order it is first met; yerTaslagi relies on this
            // when it offers the first one.
            if (y.grup && !sonuc.contains(*y.grup))
                sonuc << *y.grup;
        }
    }
    return sonuc;
}

NobetYerleriEkraniState::Yer NobetYerleriEkraniState::yerTaslagi(std::optional<int> bina, std::optional<int> yer) const
{
    // With two valid indexes the draft is a copy of that place, so editing it changes nothing
    // until yerUygula. Otherwise the draft is a new place with defaults.
    if (bina && yer && binalar && *bina >= 0 && *bina < binalar->size()) {
        const QList<Yer> &yerler = binalar->at(*bina).yerler;
        if (*yer >= 0 && *yer < yerler.size())
            return yerler[*yer];
    }
    Yer yeni;
    if (pansiyon) {
        yeni.gorevler << QStringLiteral("pansiyon");
    } else if (const QStringList g = gruplar(); !g.isEmpty()) {
        // Outside the boarding roster a new place starts in the first group already in use, if
        // there is one.
        yeni.grup = g.front();
    }
    return yeni;
}

// Returns false only when a draft is confirmed with a blank name. Every other path returns true,
// including those that find nothing to change.
bool NobetYerleriEkraniState::yerUygula(int bina, std::optional<int> yer, const QString &sonuc, const Yer &taslak)
{
    Bina *b = binaAl(bina);
    if (!b)
        return true;
    // Decides between changing a place and appending one; a missing or outdated index counts as a
    // new place.
    const bool var = yer && *yer >= 0 && *yer < b->yerler.size();
    if (sonuc == QLatin1String("tamam")) {
        const QString ad = taslak.ad.trimmed();
        if (ad.isEmpty())
            return false;
        degis([&] {
            if (var) {
                // The fields are set one by one so that the id stays, and with it the link from
                // the fixed teachers.
                Yer &y = b->yerler[*yer];
                y.ad = ad;
                y.kisi = taslak.kisi;
                y.gorevler = taslak.gorevler;
                y.grup = taslak.grup;
            } else {
                b->yerler.append(Yer{std::nullopt, ad, taslak.kisi, taslak.gorevler, taslak.grup});
            }
        });
        return true;
    }
    if (!var)
        return true;
    if (sonuc == QLatin1String("sil")) {
        degis([&] { b->yerler.removeAt(*yer); });
    } else if (sonuc == QLatin1String("yukari") || sonuc == QLatin1String("asagi")) {
        // Up is -1 and down is +1. A target beyond either end is ignored without marking an edit.
        const int hedef = *yer + (sonuc == QLatin1String("yukari") ? -1 : 1);
        if (hedef >= 0 && hedef < b->yerler.size())
            degis([&] { b->yerler.swapItemsAt(*yer, hedef); });
    }
    return true;
}

// ---- rotation

const QList<std::pair<QString, QString>> &NobetYerleriEkraniState::sikliklar()
{
    // The list is static, so the returned reference stays valid. The first text is the stored key,
    // the second the label shown.
    static const QList<std::pair<QString, QString>> liste{
        {QStringLiteral("haftalik"), QStringLiteral("Haftalık")},
        {QStringLiteral("iki_hafta"), QStringLiteral("2 haftada bir")},
        {QStringLiteral("uc_hafta"), QStringLiteral("3 haftada bir")},
        {QStringLiteral("dort_hafta"), QStringLiteral("4 haftada bir")},
        {QStringLiteral("aylik"), QStringLiteral("Aylık")},
        {QStringLiteral("donemlik"), QStringLiteral("Dönemlik")},
    };
    return liste;
}

QString NobetYerleriEkraniState::etkinSiklik(const Bina &bina) const
{
    return bina.donusum.value_or(donusum);
}

QDate NobetYerleriEkraniState::buPazartesi() const
{
    const QDate bugun = simdi().date();
    // Qt counts Monday as 1. On a Thursday this adds 1 - 4 = -3 days, on a Sunday 1 - 7 = -6, so
    // Sunday still belongs to the week before it.
    return bugun.addDays(1 - bugun.dayOfWeek());
}

std::optional<QDate> NobetYerleriEkraniState::sonrakiDonusum(const Bina &bina) const
{
    const QDate t = buPazartesi();
    const QString siklik = etkinSiklik(bina);
    const std::optional<QDate> bas = baslangicTarihi(bina);
    // Walks forward Monday by Monday until the period number differs from this week's. If this
    // week and the next two give 7, 7 and 8, the answer is the Monday two weeks ahead. No change
    // within donusumUfku weeks gives none.
    qint64 onceki = donusumDonemi(t, siklik, bas);
    for (int i = 1; i <= donusumUfku; ++i) {
        const QDate hafta = t.addDays(7 * i);
        const qint64 donem = donusumDonemi(hafta, siklik, bas);
        if (donem != onceki)
            return hafta;
        onceki = donem;
    }
    return std::nullopt;
}

void NobetYerleriEkraniState::siklikSec(int bina, const QString &siklik)
{
    Bina *b = binaAl(bina);
    if (!b)
        return;
    // Compared with the frequency in effect, so picking the inherited one does not give the
    // building a setting of its own.
    const bool ayni = siklik == etkinSiklik(*b);
    const QString buHafta = gunMetni(buPazartesi());
    // Choosing what is shown already changes nothing, but counts as an edit.
    degis([&] {
        if (ayni)
            return;
        b->donusum = siklik;
        // Blocks of several weeks start counting from this Monday; the other frequencies drop any
        // earlier start.
        b->baslangic = haftalikBlok(siklik) ? std::optional(buHafta) : std::nullopt;
    });
}

void NobetYerleriEkraniState::sonrakiSec(int bina, int hafta)
{
    // The offset counts weeks from this Monday: 0 is this week, 2 is 14 days later.
    if (Bina *b = binaAl(bina))
        degis([&] { b->baslangic = gunMetni(buPazartesi().addDays(7 * hafta)); });
}

// ---- deputies

QStringList NobetYerleriEkraniState::gosterilenIdareciler() const
{
    // Keeps the stored order and skips ids without a loaded user.
    QStringList sonuc;
    for (const QString &id : idareciler) {
        if (ogretmenler.contains(id))
            sonuc << id;
    }
    return sonuc;
}

int NobetYerleriEkraniState::kendiGunu(const QString &id) const
{
    const int gun = idareciGunleri.value(id, 0);
    // A stored day outside 1 to 5 is treated as no day, so callers can use 0 as "none".
    return gun >= 1 && gun <= haftaIci ? gun : 0;
}

bool NobetYerleriEkraniState::kapali(const QString &id, int gun) const
{
    // Bit number gun stands for that weekday, and bit 0 is unused. With mask 40, day 3 gives 1 and
    // day 4 gives 0. The range test comes first so that the shift stays within the mask.
    return gun >= 1 && gun <= haftaIci && (kapaliGunler.value(id, 0) >> gun) & 1U;
}

QList<int> NobetYerleriEkraniState::kendiGunListesi(const QStringList &kimler) const
{
    // One entry per id, zeros included, because the rota functions match it with the names by
    // position.
    QList<int> sonuc;
    for (const QString &id : kimler)
        sonuc << kendiGunu(id);
    return sonuc;
}

QList<quint64> NobetYerleriEkraniState::kapaliListesi(const QStringList &kimler) const
{
    QList<quint64> sonuc;
    for (const QString &id : kimler)
        sonuc << kapaliGunler.value(id, 0);
    return sonuc;
}

TatilTesti NobetYerleriEkraniState::tatilTesti() const
{
    if (!tatilMi)
        return {};
    // The calendar is copied into the function, which therefore keeps working if the state loads
    // another one.
    return [t = *tatilMi](const QDate &gun) { return t.tatilMi(gun); };
}

SiraliHarita<QString, int> NobetYerleriEkraniState::hesaplananSabitler() const
{
    const QStringList kimler = gosterilenIdareciler();
    return idareciSabitGunleri(kimler, kendiGunListesi(kimler), kapaliListesi(kimler), idareciSayisi);
}

NobetYerleriEkraniState::IdareciDurumu NobetYerleriEkraniState::idareciDurumu(const QString &id) const
{
    // The order decides the label: a chosen day comes first, then a day given by calculation, and
    // whoever has neither is a reserve.
    if (const int gun = kendiGunu(id))
        return {IdareciDurumu::kendi, gun};
    const SiraliHarita<QString, int> sabitler = hesaplananSabitler();
    if (const int *gun = sabitler.bul(id))
        return {IdareciDurumu::sira, *gun};
    return {IdareciDurumu::yedek, 0};
}

bool NobetYerleriEkraniState::sabitKutusuAcik(const QString &id, int gun) const
{
    // A deputy's own choice stays open so that it can be undone, even when the day is full.
    if (kendiGunu(id) == gun)
        return true;
    if (kapali(id, gun))
        return false;
    int secen = 0;
    for (const QString &kim : gosterilenIdareciler()) {
        if (kendiGunu(kim) == gun)
            ++secen;
    }
    // With two deputies a day, one earlier choice of Tuesday leaves the box open and a second
    // closes it for the others.
    return secen < idareciSayisi;
}

void NobetYerleriEkraniState::idareciSayisiSec(int sayi)
{
    degis([&] {
        idareciSayisi = sayi;
        // Every weekday keeps the first `sayi` deputies that chose it.
        QMap<QString, int> kalan;
        QMap<int, int> sayac;
        for (const QString &id : gosterilenIdareciler()) {
            const auto it = idareciGunleri.constFind(id);
            if (it == idareciGunleri.cend())
                continue;
            // With sayi = 1 and two deputies on day 2, the first in the list counts 1 and stays,
            // the second counts 2 and loses the day. Days of deputies who are not shown are
            // dropped too, as the map is rebuilt from the shown ones.
            if (++sayac[*it] <= sayi)
                kalan.insert(id, *it);
        }
        idareciGunleri = std::move(kalan);
    });
}

void NobetYerleriEkraniState::sabitGunSec(const QString &id, int gun)
{
    degis([&] {
        // Works as a toggle: the same day again clears the choice, another day replaces it.
        if (kendiGunu(id) == gun)
            idareciGunleri.remove(id);
        else
            idareciGunleri.insert(id, gun);
    });
}

void NobetYerleriEkraniState::kapaliGunSec(const QString &id, int gun)
{
    degis([&] {
        // XOR flips just this day's bit. Mask 8 with day 5 becomes 40, and day 3 then turns it
        // into 32. A mask of 0 is removed from the map, not stored.
        const quint64 maske = kapaliGunler.value(id, 0) ^ (quint64(1) << gun);
        if (maske)
            kapaliGunler.insert(id, maske);
        else
            kapaliGunler.remove(id);
        // A day the deputy cannot come is no fixed day.
        if ((maske >> gun) & 1U && kendiGunu(id) == gun)
            idareciGunleri.remove(id);
    });
}

void NobetYerleriEkraniState::idareciYukari(const QString &id)
{
    degis([&] {
        // Starts from the shown list, so the swap is with the neighbour the user sees; ids that
        // are not shown leave idareciler here. The first deputy, or an unknown id, stays where it
        // is.
        QStringList liste = gosterilenIdareciler();
        const qsizetype i = liste.indexOf(id);
        if (i > 0)
            liste.swapItemsAt(i, i - 1);
        idareciler = liste;
    });
}

void NobetYerleriEkraniState::idareciKaldir(const QString &id)
{
    degis([&] {
        QStringList liste = gosterilenIdareciler();
        liste.removeAll(id);
        idareciler = liste;
        // The day settings go as well, so a deputy added again later starts without them.
        idareciGunleri.remove(id);
        kapaliGunler.remove(id);
    });
}

void NobetYerleriEkraniState::idareciEkle(const QString &id)
{
    degis([&] { idareciler.append(id); });
}

QList<IdareciOnizlemesi> NobetYerleriEkraniState::onizleme() const
{
    // The same list feeds the names, own days and closed days, which keeps their positions
    // aligned.
    const QStringList kimler = gosterilenIdareciler();
    return IdareciOnizlemesi::hesapla(kimler, kendiGunListesi(kimler), kapaliListesi(kimler), idareciSayisi,
                                      tatilTesti(), buPazartesi(), ogretmenler);
}

// ---- fixed teachers

QList<NobetYerleriEkraniState::KayitliYer> NobetYerleriEkraniState::kayitliYerler() const
{
    QList<KayitliYer> sonuc;
    for (const Bina &b : binalar.value_or(QList<Bina>())) {
        for (const Yer &y : b.yerler) {
            // Fixed teachers refer to a place by its id, so a place can be offered only once it
            // has been saved.
            if (y.id)
                sonuc.append({*y.id, b.ad + QStringLiteral(" · ") + y.ad});
        }
    }
    return sonuc;
}

QString NobetYerleriEkraniState::kisiAdi(const QString &id) const
{
    const QString *ad = ogretmenler.bul(id);
    return ad ? *ad : QStringLiteral("Öğretmen");
}

QList<NobetYerleriEkraniState::SabitSatiri> NobetYerleriEkraniState::sabitSatirlari() const
{
    // Builds one row per teacher from entries that hold one place each. Two places and a note give
    // "Ana bina · Zemin kat + Bahçe · Kapı (note)".
    QMap<QString, QString> etiketler;
    for (const KayitliYer &y : kayitliYerler())
        etiketler.insert(y.id, y.etiket);
    QStringList sira;
    QMap<QString, QStringList> yerleri;
    QMap<QString, QString> notlari;
    for (const Sabit &s : sabitler) {
        // The first entry of a teacher sets the row's position and its note; later entries only
        // add places.
        if (!sira.contains(s.kullaniciId)) {
            sira << s.kullaniciId;
            notlari.insert(s.kullaniciId, s.aciklama);
        }
        // An id that no longer belongs to a building still gets a label, so the row does not
        // vanish before the save.
        yerleri[s.kullaniciId] << etiketler.value(s.yerId, QStringLiteral("Silinen yer"));
    }
    QList<SabitSatiri> satirlar;
    for (const QString &id : sira) {
        QString yerler = yerleri.value(id).join(QStringLiteral(" + "));
        if (const QString n = notlari.value(id); !n.isEmpty())
            yerler += QStringLiteral(" (") + n + QLatin1Char(')');
        satirlar.append({id, kisiAdi(id), yerler});
    }
    return satirlar;
}

void NobetYerleriEkraniState::sabitKaldir(const QString &id)
{
    degis([&] { sabitler.removeIf([&](const Sabit &s) { return s.kullaniciId == id; }); });
}

void NobetYerleriEkraniState::sabitYaz(const QString &id, const QSet<QString> &yerler, const QString &aciklama)
{
    const QString not_ = aciklama.trimmed();
    const QList<KayitliYer> kayitli = kayitliYerler();
    degis([&] {
        // The teacher's old entries are all replaced, so an empty selection leaves the teacher
        // with no fixed place.
        sabitler.removeIf([&](const Sabit &s) { return s.kullaniciId == id; });
        // Going through the saved places gives the entries the order of the buildings, since a
        // QSet has no fixed order, and passes over ids that match no saved place.
        for (const KayitliYer &y : kayitli) {
            if (yerler.contains(y.id))
                sabitler.append({not_, id, y.id});
        }
    });
}
