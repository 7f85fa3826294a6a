/*
 * Holds the duty roster of one period, a week or with pansiyon set a month, lets a manager edit it
 * and sends the result to the server. uygula() is where an answer becomes state: cizelge keeps the
 * roster as received, while atamalar and idareciler are working copies that edits change. An edit
 * sets degisti and emits guncellendi(); govde() later rebuilds the request body from the copies,
 * and the answer to a write passes through uygula() again. Seats are named by text keys, which
 * index atamalar and also travel as the source of a drag item. baslat() must come first, since
 * request addresses are built from hafta. Coroutines that touch the object after a wait first test
 * a QPointer to it.
 */
#include "ekranlar/nobet_cizelgesi_durumu.h"

#include "cekirdek/excel_okuma.h"
#include "cekirdek/nobet_yerleri.h"
#include "cekirdek/oturum.h"
#include "raporlar/excel_raporlari.h"
#include "raporlar/pdf_raporlari.h"

#include <QLocale>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>

using namespace nobet_cizelgesi_ekrani;

namespace {

// QColor::fromRgba() reads the value as AARRGGBB, so the leading FF makes these colours opaque.
// durumCipi() uses red for unsaved edits, amber for a roster that is not published and green for a
// published one.
const QColor kirmizi = QColor::fromRgba(0xFFD2453B);
const QColor kehribar = QColor::fromRgba(0xFFC9851A);
const QColor yesil = QColor::fromRgba(0xFF2F8F5B);

// Stricter than toInt() alone, which would also take a sign or surrounding spaces. Key parts such
// as "-1" or an empty text give no value here, so the key readers can refuse them.
std::optional<int> sayi(const QString &metin)
{
    // Nine digits reach 999999999 at most, which fits a 32-bit int, so toInt() below cannot
    // overflow.
    static const QRegularExpression rakamlar(QStringLiteral("^\\d{1,9}$"));
    if (!rakamlar.match(metin).hasMatch())
        return std::nullopt;
    return metin.toInt();
}

const QLocale &turkce()
{
    // The locale is fixed, so month names come out in Turkish whatever language the system runs
    // in.
    static const QLocale yerel(QLocale::Turkish, QLocale::Turkey);
    return yerel;
}

QString gunMetni(const QDate &gun)
{
    return gun.toString(QStringLiteral("yyyy-MM-dd"));
}

// A strict "less than" on the sort keys, so equal names compare as neither before the other. The
// stable sorts that use it then keep such names in their earlier order.
bool turkceOnce(const QString &a, const QString &b)
{
    return rapor_verileri::trSiraAnahtari(a) < rapor_verileri::trSiraAnahtari(b);
}

} // namespace

// ---- keys, drag items, texts

namespace nobet_cizelgesi_ekrani {

// Day 3, place "bahce", slot 0 becomes "3/bahce/0". atamalar is indexed by this text, so a change
// of format must be made in oku() as well.
QString KoltukAnahtari::metin() const
{
    return QString::number(gun) % QLatin1Char('/') % yerId % QLatin1Char('/') % QString::number(slot);
}

// Reverses metin(). The cuts are made at the first and the last slash, so a place id may itself
// contain slashes: "3/a/b/0" gives day 3, place "a/b", slot 0.
std::optional<KoltukAnahtari> KoltukAnahtari::oku(const QString &anahtar)
{
    const qsizetype ilk = anahtar.indexOf(QLatin1Char('/'));
    const qsizetype son = anahtar.lastIndexOf(QLatin1Char('/'));
    // Refuses a text without slashes, with a single one (ilk equals son), or with an empty place
    // id: in "3//0" the slashes are at 1 and 2, and 2 <= 1 + 1.
    if (ilk < 0 || son <= ilk + 1)
        return std::nullopt;
    const auto gun = sayi(anahtar.left(ilk));
    const auto slot = sayi(anahtar.mid(son + 1));
    // Days count from 1, slots from 0. A deputy key such as "idareci/3/0" also ends here, because
    // its first part is not a number, so it cannot pass for a seat.
    if (!gun || !slot || *gun < 1)
        return std::nullopt;
    return KoltukAnahtari{*gun, anahtar.mid(ilk + 1, son - ilk - 1), *slot};
}

// Day 3, second deputy place becomes "idareci/3/1". The fixed first word keeps these keys apart
// from seat keys, which begin with a day number.
QString IdareciAnahtari::metin() const
{
    return QStringLiteral("idareci/") % QString::number(gun) % QLatin1Char('/') % QString::number(sira);
}

std::optional<IdareciAnahtari> IdareciAnahtari::oku(const QString &anahtar)
{
    static const QString onek = QStringLiteral("idareci/");
    if (!anahtar.startsWith(onek))
        return std::nullopt;
    const QStringList parcalar = anahtar.mid(onek.size()).split(QLatin1Char('/'));
    // Exactly a day and a position must follow the prefix; "idareci/3" and "idareci/3/0/1" are
    // both refused.
    if (parcalar.size() != 2)
        return std::nullopt;
    const auto gun = sayi(parcalar[0]);
    const auto sira = sayi(parcalar[1]);
    if (!gun || !sira || *gun < 1)
        return std::nullopt;
    return IdareciAnahtari{*gun, *sira};
}

const QString Tasinan::mimeTuru = QStringLiteral("application/x-kavrola-nobet-tasinan");

QByteArray Tasinan::kodla() const
{
    // An item without a source seat carries an explicit null for kaynak. coz() reads a null and an
    // absent field alike.
    nlohmann::ordered_json j{{"kullanici_id", kullaniciId.toStdString()},
                             {"kaynak", kaynak ? nlohmann::ordered_json(kaynak->toStdString()) : nullptr}};
    return QByteArray::fromStdString(j.dump());
}

// Reverses kodla(), but expects arbitrary bytes, since drag data may come from elsewhere. Either a
// whole item with a person id comes back or nothing.
std::optional<Tasinan> Tasinan::coz(const QByteArray &bayt)
{
    // The last argument turns parse exceptions off. Broken text then yields a discarded value, for
    // which is_object() is false, so the next test covers it.
    const auto j = nlohmann::ordered_json::parse(bayt.constData(), bayt.constData() + bayt.size(), nullptr, false);
    if (!j.is_object() || !j.contains("kullanici_id") || !j["kullanici_id"].is_string())
        return std::nullopt;
    Tasinan t;
    t.kullaniciId = QString::fromStdString(j["kullanici_id"].get<std::string>());
    if (t.kullaniciId.isEmpty())
        return std::nullopt;
    const auto kaynak = j.find("kaynak");
    // A text is taken as the source key, null or a missing field means no source, and a value of
    // another type rejects the whole item. Whether the key is well formed is checked later, by the
    // oku() methods.
    if (kaynak != j.end() && kaynak->is_string())
        t.kaynak = QString::fromStdString(kaynak->get<std::string>());
    else if (kaynak != j.end() && !kaynak->is_null())
        return std::nullopt;
    return t;
}

// Gives the month name once if both ends share it. Five days from 2 March read "2 – 6 Mart" and
// the year; five days from 30 March end on 3 April and read "30 Mart – 3 Nisan" and the year. The
// year is that of the last day.
QString haftaAraligi(const QDate &baslangic, int gunSayisi)
{
    // The first day counts too, hence one less than the number of days.
    const QDate son = baslangic.addDays(gunSayisi - 1);
    const QString sonMetni = turkce().toString(son, QStringLiteral("d MMMM")) % QLatin1Char(' ') %
                             QString::number(son.year());
    if (baslangic.month() == son.month())
        return QString::number(baslangic.day()) % QStringLiteral(" – ") % sonMetni;
    return turkce().toString(baslangic, QStringLiteral("d MMMM")) % QStringLiteral(" – ") % sonMetni;
}

// Builds the picker's rows: people not in haric, those in bosta first, each group in Turkish name
// order, then narrowed by the search text. What bosta means is up to the caller; koltukSecimi()
// passes people without duty, idareciSecimi() the managers.
QList<SecimSatiri> secimSatirlari(const SiraliHarita<QString, QString> &kisiler, const QSet<QString> &haric,
                                  const QSet<QString> &bosta, const QString &ustBaslik, const QString &arama)
{
    QList<SecimSatiri> adaylar;
    for (const auto &[id, ad] : kisiler) {
        if (!haric.contains(id))
            adaylar.append({id, ad, std::nullopt});
    }
    // Membership in bosta decides first and the name only within a group. The heading steps below
    // rely on the two groups being contiguous.
    std::stable_sort(adaylar.begin(), adaylar.end(), [&](const SecimSatiri &a, const SecimSatiri &b) {
        const bool aBosta = bosta.contains(a.id);
        if (aBosta != bosta.contains(b.id))
            return aBosta;
        return turkceOnce(a.ad, b.ad);
    });
    // Both sides of the search go through aramaAnahtari(), so they are compared in the same form.
    // Filtering comes before the headings, otherwise a heading could sit on a row that the search
    // removes.
    const QString anahtar = excel_okuma::aramaAnahtari(arama);
    QList<SecimSatiri> gosterilen;
    for (const SecimSatiri &s : std::as_const(adaylar)) {
        if (anahtar.isEmpty() || excel_okuma::aramaAnahtari(s.ad).contains(anahtar))
            gosterilen.append(s);
    }
    // Rows of bosta come first, so if the front row is not one of them, none passed the search and
    // the upper heading is left out.
    if (!gosterilen.isEmpty() && bosta.contains(gosterilen.front().id))
        gosterilen.front().baslik = ustBaslik;
    // With an empty bosta there is just one group and no heading to part it. Otherwise the first
    // row outside bosta starts the second group, even when it is the front row.
    if (!bosta.isEmpty()) {
        for (SecimSatiri &s : gosterilen) {
            if (!bosta.contains(s.id)) {
                s.baslik = QStringLiteral("DİĞER ÖĞRETMENLER");
                break;
            }
        }
    }
    return gosterilen;
}

} // namespace nobet_cizelgesi_ekrani

// ---- HaftalikNobetEkraniState

HaftalikNobetEkraniState::HaftalikNobetEkraniState(bool pansiyon, Oturum &oturum, Onay onay, Saat saat,
                                                   QObject *ebeveyn)
    : QObject(ebeveyn)
    , pansiyon(pansiyon)
    , oturum_(oturum)
    , onay_(std::move(onay))
    , saat_(std::move(saat))
{
}

// hafta must be set before yukle(), which builds its address from it at once. The two loads are
// not awaited here; they run side by side and may answer in either order.
void HaftalikNobetEkraniState::baslat()
{
    hafta = buDonem();
    yukle();
    ogretmenleriYukle();
}

QString HaftalikNobetEkraniState::uc() const
{
    return pansiyon ? QStringLiteral("pansiyon-nobet") : QStringLiteral("nobet-haftasi");
}

// The period is named by its first day in full, also for a month, so a month's value ends in "-01"
// as long as hafta is a first of the month.
QString HaftalikNobetEkraniState::q() const
{
    return (pansiyon ? QStringLiteral("ay=") : QStringLiteral("hafta=")) + gunMetni(hafta);
}

// The entry of mudur_yardimcilari that holds this roster's signatory. imzaKaydet() writes under
// it, so the weekly and the monthly roster keep separate names.
QString HaftalikNobetEkraniState::imzaAnahtari() const
{
    return pansiyon ? QStringLiteral("pansiyon") : QStringLiteral("nobet");
}

QString HaftalikNobetEkraniState::birim() const
{
    return pansiyon ? QStringLiteral("ay") : QStringLiteral("hafta");
}

// Maps a moment to the first day of its period: the first of the month, or the start of the week
// as haftaBasi() gives it.
QDate HaftalikNobetEkraniState::donemBasi(const QDateTime &an) const
{
    const QDate gun = an.date();
    return pansiyon ? QDate(gun.year(), gun.month(), 1) : rapor_verileri::haftaBasi(an).date();
}

// First day of the period k steps away, negative k going back. With hafta on the first of a month,
// addMonths() has no short month to adjust for and stays on the first.
QDate HaftalikNobetEkraniState::donem(int k) const
{
    return pansiyon ? hafta.addMonths(k) : hafta.addDays(7LL * k);
}

// Asks the injected clock anew at each call, so the result follows the change of week or month
// while the screen stays open.
QDate HaftalikNobetEkraniState::buDonem() const
{
    return donemBasi(saat_());
}

// ---- loading

QCoro::Task<> HaftalikNobetEkraniState::yukle(bool sessiz)
{
    // A visible load takes a new number and thereby outdates loads still running. A silent one
    // borrows the current number, so any visible load or uygula() that comes after it makes its
    // answer stale.
    if (!sessiz) {
        ++yuklemeNo;
        hata.reset();
        Q_EMIT guncellendi();
    }
    const int no = yuklemeNo;
    QPointer<HaftalikNobetEkraniState> ben(this);
    // The address is fixed before the wait. A later change of hafta does not alter this request;
    // its answer is dropped through the number instead.
    const QString yol = QStringLiteral("/v1/") % uc() % QLatin1Char('?') % q();
    auto cagri = [yol](ApiIstemcisi &api) { return api.get(yol); };
    std::exception_ptr hataNedeni;
    try {
        const Json cevap = co_await oturum_.istek(cagri);
        // Three reasons to drop an answer: the object is gone, newer state has replaced what was
        // asked for, or, for a silent load, tazelenebilir() no longer holds. It is asked after the
        // wait because the user may have acted meanwhile.
        if (!ben || ben->yuklemeNo != no || (sessiz && !ben->tazelenebilir()))
            co_return;
        // The answer is parsed before uygula() runs, so a parse error lands in the catch below
        // with the shown roster untouched.
        ben->uygula(NobetHaftasi::json(cevap));
        // A silent refresh does not ask for the jump, so the view does not move under a user who
        // is reading.
        if (!sessiz && ben->pansiyon)
            Q_EMIT ben->hedefeGit();
        co_return;
    } catch (...) {
        hataNedeni = std::current_exception();
    }
    if (!ben || ben->yuklemeNo != no || (sessiz && !ben->tazelenebilir()))
        co_return;
    // A failed silent load is kept quiet while a roster is on screen, which then simply stays.
    // Without one the error is shown, as there is nothing else to show.
    if (!sessiz || !ben->cizelge) {
        ben->hata = api::hataMetni(hataNedeni);
        Q_EMIT ben->guncellendi();
    }
}

// Replaces the whole working state with a roster from the server, after a load as well as after a
// write. Unsaved edits are gone afterwards, which is why silent loads check first and period
// changes ask.
void HaftalikNobetEkraniState::uygula(NobetHaftasi donem)
{
    // Loads still in flight are dropped when they answer.
    ++yuklemeNo;
    atamalar.clear();
    for (const NobetAtamasi &a : donem.atamalar)
        atamalar.koy(KoltukAnahtari{a.gun, a.yerId, a.slot}.metin(), a);
    // Days with an empty list are left out. The deputy methods keep to this too, so a day found in
    // idareciler has at least one entry.
    idareciler.clear();
    for (const auto &[gun, liste] : donem.idareciler) {
        if (!liste.isEmpty())
            idareciler.koy(gun, liste);
    }
    // Moved last, because the loops above still read from donem.
    cizelge = std::move(donem);
    degisti = false;
    Q_EMIT guncellendi();
}

// Both requests are started before the first wait, so they run at the same time; awaiting them in
// turn only collects the ends.
QCoro::Task<> HaftalikNobetEkraniState::tazele()
{
    auto donem = yukle(true);
    auto kisiler = ogretmenleriYukle();
    co_await donem;
    co_await kisiler;
}

QCoro::Task<> HaftalikNobetEkraniState::ogretmenleriYukle()
{
    QPointer<HaftalikNobetEkraniState> ben(this);
    auto cagri = [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/yonetim/kullanicilar")); };
    try {
        const Json cevap = co_await oturum_.istek(cagri);
        if (!ben)
            co_return;
        // Parsed into a local first, so an unreadable answer leaves both lists as they were and
        // they stay in step with each other.
        NobetKisileri k = NobetKisileri::json(cevap);
        ben->ogretmenler = std::move(k.ogretmenler);
        ben->yoneticiler = std::move(k.yoneticiler);
        Q_EMIT ben->guncellendi();
    } catch (...) {
        // The list of the last successful load stays.
    }
}

// Moves to another period. Unsaved edits belong to the period on screen and would be lost, so the
// user is asked first; a refusal leaves everything as it is.
QCoro::Task<> HaftalikNobetEkraniState::haftaDegis(QDate baslangic)
{
    QPointer<HaftalikNobetEkraniState> ben(this);
    if (degisti) {
        const bool gec = co_await onay_(QStringLiteral("Kaydedilmemiş değişiklik"),
                                        QStringLiteral("Bu haftadaki değişiklikler kaydedilmedi. Yine de başka "
                                                       "haftaya geçilsin mi?"),
                                        QStringLiteral("Geç"));
        if (!gec || !ben)
            co_return;
    }
    // yukle() reads hafta, so it is set first. Without cizelge, gunKilitli() is true for any day,
    // so edits that test it are refused until the new period has arrived.
    hafta = baslangic;
    cizelge.reset();
    degisti = false;
    co_await yukle();
}

// ---- days

int HaftalikNobetEkraniState::gunSayisi() const
{
    // Before the first load the grid is drawn as a five-day week, also for a month.
    if (!cizelge)
        return 5;
    const int n = cizelge->gunSayisi();
    if (pansiyon || n == 7)
        return n;
    // A five-day week widens to seven once a seat is filled on day 6 or 7, and shrinks again when
    // the last such seat is emptied. Deputies alone do not widen it.
    const bool haftaSonu =
        std::any_of(atamalar.begin(), atamalar.end(), [](const auto &a) { return a.second.gun > 5; });
    return haftaSonu ? 7 : 5;
}

// Days count from 1, so day 1 is the start date itself. The loaded roster's start is preferred;
// hafta stands in until there is one.
QDate HaftalikNobetEkraniState::gunTarihi(int gun) const
{
    return cizelge ? cizelge->baslangic().addDays(gun - 1) : hafta.addDays(gun - 1);
}

bool HaftalikNobetEkraniState::bugunMu(int gun) const
{
    // Today is the server's date from the roster, not the device's clock. The texts can be
    // compared because gunMetni() writes yyyy-MM-dd.
    return cizelge && gunMetni(gunTarihi(gun)) == cizelge->bugun;
}

// The central test for editing. Without a roster, for users who are not managers, and in a past
// period it locks all days; otherwise the days before the first editable one.
bool HaftalikNobetEkraniState::gunKilitli(int gun) const
{
    if (!cizelge || !yonetici() || cizelge->gecmis)
        return true;
    // If the server names no first editable day, today takes its place: with today on day 3, days
    // 1 and 2 are locked and day 3 is open.
    const QDate ilk = pdf_raporlari::gun(cizelge->ilkDuzenlenebilir.value_or(cizelge->bugun));
    return gunTarihi(gun) < ilk;
}

// Picks the day to scroll to: the first open day without a filled seat, else today, else nothing.
// With days 1 to 10 filled and today on day 4, the result is 11.
std::optional<int> HaftalikNobetEkraniState::hedefGun() const
{
    if (!cizelge)
        return std::nullopt;
    const int n = gunSayisi();
    std::optional<int> bugun;
    for (int g = 1; g <= n && !bugun; ++g) {
        if (bugunMu(g))
            bugun = g;
    }
    // In an empty roster the first free day would say little, and a past one has no open days, so
    // both go to today if the period contains it.
    if (atamalar.empty() || cizelge->gecmis)
        return bugun;
    QSet<int> dolu;
    for (const auto &[anahtar, a] : atamalar)
        dolu.insert(a.gun);
    for (int g = 1; g <= n; ++g) {
        if (!gunKilitli(g) && !dolu.contains(g))
            return g;
    }
    return bugun;
}

// First open day on which a guide can point at a seat. In a week, holidays are passed over; in a
// month they are not looked at.
std::optional<int> HaftalikNobetEkraniState::rehberGun() const
{
    if (!cizelge)
        return std::nullopt;
    for (int g = 1; g <= gunSayisi(); ++g) {
        if (!gunKilitli(g) && (pansiyon || !cizelge->tatiller.contains(g)))
            return g;
    }
    return std::nullopt;
}

QString HaftalikNobetEkraniState::gunAdi(int gun) const
{
    if (cizelge)
        return cizelge->gunAdi(gun);
    // Wraps the day into 1 to 7 for the weekday name: day 7 stays 7, day 8 becomes 1.
    return rapor_verileri::haftaninGunu((gun - 1) % 7 + 1);
}

std::optional<QString> HaftalikNobetEkraniState::tatilAdi(int gun) const
{
    if (pansiyon || !cizelge)
        return std::nullopt;
    const QString *ad = cizelge->tatiller.bul(gun);
    return ad ? std::optional(*ad) : std::nullopt;
}

// The signed-in user's id, or an empty text without a profile.
QString HaftalikNobetEkraniState::benim() const
{
    const auto &profil = oturum_.profil();
    return profil ? profil->kullanici.id : QString();
}

bool HaftalikNobetEkraniState::yonetici() const
{
    const auto &profil = oturum_.profil();
    return profil && profil->kullanici.yoneticiMi();
}

int HaftalikNobetEkraniState::idareciSayisi() const
{
    return cizelge ? cizelge->idareciSayisi : 1;
}

// ---- seats

bool HaftalikNobetEkraniState::koltukDuzenlenebilir(int gun) const
{
    // While a write runs, islemde blocks seat edits, because uygula() will replace the working
    // copies and an edit made meanwhile would vanish. An empty teacher list blocks them too, as
    // there would be nobody to choose.
    return !gunKilitli(gun) && !islemde && !ogretmenler.empty();
}

bool HaftalikNobetEkraniState::koltukKabul(const KoltukAnahtari &hedef, const Tasinan &t) const
{
    if (!koltukDuzenlenebilir(hedef.gun))
        return false;
    // No source means the person was not dragged out of a place, so there is nothing to move or
    // clash with.
    if (!t.kaynak)
        return true;
    // A deputy slot's item, an item of this very seat and anything whose key
    // is not a seat's are refused.
    return *t.kaynak != hedef.metin() && KoltukAnahtari::oku(*t.kaynak).has_value();
}

// Returns the question to ask before placing someone who already has duty elsewhere that day, or
// nothing if none is needed. It changes no data; the outcome reaches yerlestir() as ekle.
std::optional<HaftalikNobetEkraniState::Soru>
HaftalikNobetEkraniState::yerlestirSorusu(const KoltukAnahtari &hedef, const QString &kisi,
                                          const std::optional<QString> &kaynak) const
{
    const QString hedefAnahtari = hedef.metin();
    // An empty kaynak compares unequal to any key, so this first test applies to drags alone. In a
    // month there is no question, as a person is moved rather than given a second place.
    if (kaynak == hedefAnahtari || gunKilitli(hedef.gun) || pansiyon)
        return std::nullopt;
    QList<NobetAtamasi> diger;
    for (const auto &[anahtar, a] : atamalar) {
        // Left out are the source seat, which the move vacates, the target, which is overwritten,
        // and other slots of the same place, which yerlestir() clears anyway. Only duty at a
        // different place on that day remains.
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

// Puts a person on a seat. When dragged from another seat, the two occupants swap: A from "1/x/0"
// dropped on B at "2/y/0" leaves A on "2/y/0" and B on "1/x/0". With ekle the person keeps duty at
// other places that day; without it, this seat becomes the only one.
void HaftalikNobetEkraniState::yerlestir(const KoltukAnahtari &hedef, const QString &kisi,
                                         const std::optional<QString> &kaynak, bool ekle)
{
    const QString hedefAnahtari = hedef.metin();
    if (kaynak == hedefAnahtari || gunKilitli(hedef.gun))
        return;
    // Copied before the map changes, because the steps below erase and overwrite entries.
    const std::optional<NobetAtamasi> eskisi =
        atamalar.bul(hedefAnahtari) ? std::optional(*atamalar.bul(hedefAnahtari)) : std::nullopt;
    std::optional<NobetAtamasi> tasinan;
    if (kaynak) {
        if (const NobetAtamasi *a = atamalar.bul(*kaynak))
            tasinan = *a;
        atamalar.sil(*kaynak);
        const auto k = KoltukAnahtari::oku(*kaynak);
        // No swap if the target was empty, if it already holds the same person, or if the source
        // is not a seat key.
        if (eskisi && eskisi->kullaniciId != kisi && k) {
            // The occupant takes the seat the person came from.
            std::vector<QString> silinecek;
            for (const auto &[anahtar, a] : atamalar) {
                // Clears the way for the occupant on the source day, so that he does not appear
                // twice: in a month all his seats of that day go, in a week those at the same
                // place.
                if (a.gun == k->gun && a.kullaniciId == eskisi->kullaniciId && (pansiyon || a.yerId == k->yerId))
                    silinecek.push_back(anahtar);
            }
            for (const QString &s : silinecek)
                atamalar.sil(s);
            NobetAtamasi yeni{k->gun, k->yerId, k->slot, eskisi->kullaniciId, eskisi->adSoyad, {}, {}, {}};
            // A substitute belongs to a day. He comes along when the swap stays within one day; on
            // another day the seat starts without one.
            if (k->gun == hedef.gun) {
                yeni.yerineId = eskisi->yerineId;
                yeni.yerineAd = eskisi->yerineAd;
            }
            atamalar.koy(*kaynak, yeni);
        }
    }
    // Keys are gathered first and erased afterwards, since the loop walks the same map. With ekle
    // false all of the person's seats on that day go, with ekle true just those at the target's
    // place.
    std::vector<QString> silinecek;
    for (const auto &[anahtar, a] : atamalar) {
        if (anahtar != kaynak && a.gun == hedef.gun && a.kullaniciId == kisi && (!ekle || a.yerId == hedef.yerId))
            silinecek.push_back(anahtar);
    }
    for (const QString &s : silinecek)
        atamalar.sil(s);
    // The current list gives the name. Someone no longer in it keeps the name stored with the
    // dragged seat, and without either the name stays empty.
    const QString *ad = ogretmenler.bul(kisi);
    NobetAtamasi yeni{hedef.gun, hedef.yerId, hedef.slot, kisi,
                      ad ? *ad : (tasinan ? tasinan->adSoyad : QString()), {}, {}, {}};
    // The same rule as for the occupant: the dragged person's substitute is kept within the day
    // and dropped on a move to another.
    if (tasinan && tasinan->gun == hedef.gun) {
        yeni.yerineId = tasinan->yerineId;
        yeni.yerineAd = tasinan->yerineAd;
    }
    atamalar.koy(hedefAnahtari, yeni);
    degisti = true;
    Q_EMIT guncellendi();
}

// Names a substitute for the seat's holder. The holder stays in the record, so the seat keeps its
// key, and a key without an entry is ignored.
void HaftalikNobetEkraniState::yerineGorevlendir(const QString &anahtar, const QString &kisi)
{
    NobetAtamasi *a = atamalar.bul(anahtar);
    if (!a)
        return;
    const QString *ad = ogretmenler.bul(kisi);
    *a = {a->gun, a->yerId, a->slot, a->kullaniciId, a->adSoyad, kisi, ad ? *ad : QString(), {}};
    degisti = true;
    Q_EMIT guncellendi();
}

// Rebuilds the record without substitute id and name; the holder stays on the seat.
void HaftalikNobetEkraniState::yerineKaldir(const QString &anahtar)
{
    NobetAtamasi *a = atamalar.bul(anahtar);
    if (!a)
        return;
    *a = {a->gun, a->yerId, a->slot, a->kullaniciId, a->adSoyad, {}, {}, {}};
    degisti = true;
    Q_EMIT guncellendi();
}

void HaftalikNobetEkraniState::bosalt(const QString &anahtar)
{
    // Emptying a seat that is already empty changes nothing, so degisti stays as it was and no
    // needless save is offered.
    if (!atamalar.sil(anahtar))
        return;
    degisti = true;
    Q_EMIT guncellendi();
}

// ---- deputies

int HaftalikNobetEkraniState::idareciKoltukSayisi(int gun) const
{
    // An open day offers as many places as the roster allows, a locked one does not invite more
    // than one. Stored deputies beyond that still get a place: three in the list with a capacity
    // of two give 3.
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
    // Besides items without a source, only other deputy places are accepted. A seat key does not
    // parse here, so a teacher cannot be dragged from a seat into a deputy place.
    const auto k = IdareciAnahtari::oku(*t.kaynak);
    return k && !(k->gun == gun && k->sira == sira);
}

// Removes one entry; later ones move up, so their positions change. degisti and the signal are
// left to the caller. The day itself is erased with its last deputy, which keeps empty lists out
// of the map.
void HaftalikNobetEkraniState::idareciCikar(int gun, int sira)
{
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
    // A position past the end is appended, so the list has no gaps: writing to position 3 of a
    // one-entry list puts the name at position 1. As in idareciCikar(), the caller marks the
    // change.
    if (sira >= 0 && sira < liste.size())
        liste[sira] = idareci;
    else
        liste.append(idareci);
    idareciler.koy(gun, liste);
}

// Puts a person on a deputy place. A drag within the day only reorders the list and returns early.
// A drag from another day first settles the source day, then goes on like a choice from the
// picker, which handles a person already on the target day.
void HaftalikNobetEkraniState::idareciYerlestir(int gun, int sira, const QString &kisi,
                                                const std::optional<QString> &kaynak)
{
    if (gunKilitli(gun))
        return;
    QList<NobetIdarecisi> hedef = idareciler.bul(gun) ? *idareciler.bul(gun) : QList<NobetIdarecisi>();
    // False for a free place drawn after the last entry; there the person is appended instead of
    // replacing someone.
    const bool yerVar = sira >= 0 && sira < hedef.size();
    const std::optional<NobetIdarecisi> yerinden = yerVar ? std::optional(hedef[sira]) : std::nullopt;
    const QString *ad = ogretmenler.bul(kisi);
    const NobetIdarecisi yeni{ad ? *ad : QString(), kisi};
    bool kaynakDegisti = false;
    if (const auto k = kaynak ? IdareciAnahtari::oku(*kaynak) : std::nullopt) {
        if (k->gun == gun) {
            // Dropping on its own place changes nothing, and a source position beyond the list
            // belongs to an item that no longer matches the roster.
            if (k->sira == sira || k->sira >= hedef.size())
                return;
            // On a filled place the two swap. On a free one the dragged entry goes to the end: in
            // [A, B], dragging A to position 2 gives [B, A].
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
        // The source day is written back before the target day is touched. kaynakDegisti remembers
        // this, because the step below may find nothing to do on the target day.
        if (k->sira < kaynakListesi.size()) {
            // The displaced deputy takes the dragged one's seat, unless he is
            // on that day already.
            const bool oradaVar = yerinden && yerinden->id &&
                                  std::any_of(kaynakListesi.begin(), kaynakListesi.end(),
                                              [&](const NobetIdarecisi &i) { return i.id == yerinden->id; });
            // Nobody was displaced, or he already serves on the source day: the dragged entry's
            // place is closed up instead of being filled.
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
    // The person already holds the target place. A drag from another day has then just removed the
    // source entry, which still counts as a change; otherwise nothing happened.
    if (yer == sira) {
        if (kaynakDegisti) {
            degisti = true;
            Q_EMIT guncellendi();
        }
        return;
    }
    // Someone new to the day takes the place or is appended. Someone already on it is not entered
    // twice: choosing A for position 1 in [A, B] swaps to [B, A], and choosing a free place moves
    // the entry to the end.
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
    idareciCikar(gun, sira);
    degisti = true;
    Q_EMIT guncellendi();
}

// Enters a deputy who has no account: the entry has a name but no id. Id comparisons therefore
// skip it, and govde() sends it as plain text. A blank name is ignored.
void HaftalikNobetEkraniState::idareciElleYaz(int gun, int sira, const QString &ad)
{
    const QString temiz = ad.trimmed();
    if (temiz.isEmpty() || gunKilitli(gun))
        return;
    idareciYaz(gun, sira, {temiz, std::nullopt});
    degisti = true;
    Q_EMIT guncellendi();
}

// ---- teacher panel

bool HaftalikNobetEkraniState::kaynakGunuAcik(const std::optional<QString> &kaynak) const
{
    // Tells whether a dragged item may be taken off its day. An item without a source holds no
    // duty that could be removed, and the two key formats exclude each other, so at most one of
    // the readers below succeeds.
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

// Dropping on the teacher panel removes the duty from its source place. kaynak can be dereferenced
// below because panelKabul() is false without one.
void HaftalikNobetEkraniState::panelaBirak(const Tasinan &t)
{
    if (!panelKabul(t))
        return;
    if (const auto i = IdareciAnahtari::oku(*t.kaynak))
        idareciCikar(i->gun, i->sira);
    else
        atamalar.sil(*t.kaynak);
    degisti = true;
    Q_EMIT guncellendi();
}

// Builds the teacher panel: people matching the search, those without duty in the period first, in
// two headed groups. A missing entry in haftalikYerler() is what counts as having no duty.
QList<HaftalikNobetEkraniState::PanelSatiri> HaftalikNobetEkraniState::panelSatirlari() const
{
    const SiraliHarita<QString, QStringList> yerler = haftalikYerler();
    const QString anahtar = excel_okuma::aramaAnahtari(arama);
    QList<PanelSatiri> satirlar;
    for (const auto &[id, ad] : ogretmenler) {
        if (!anahtar.isEmpty() && !excel_okuma::aramaAnahtari(ad).contains(anahtar))
            continue;
        const QStringList *nobetler = yerler.bul(id);
        // The one-line detail is shortened for a month through ayOzeti(), while the last field
        // holds the full list with one duty per line.
        PanelSatiri s{id, ad, std::nullopt, !nobetler, {}, nobetler ? nobetler->join(QLatin1Char('\n')) : QString()};
        if (!nobetler)
            s.ayrinti = QStringLiteral("Bu ") % birim() % QStringLiteral(" nöbeti yok");
        else
            s.ayrinti = pansiyon ? ayOzeti(id) : nobetler->join(QStringLiteral(", "));
        satirlar.append(s);
    }
    std::stable_sort(satirlar.begin(), satirlar.end(), [](const PanelSatiri &a, const PanelSatiri &b) {
        if (a.nobetsiz != b.nobetsiz)
            return a.nobetsiz;
        return turkceOnce(a.ad, b.ad);
    });
    // The split comes after the sort, so both groups keep the order, and each heading sits on the
    // first row of its group. An empty group gets no heading.
    QList<PanelSatiri> ogretmen;
    QList<PanelSatiri> idareci;
    for (const PanelSatiri &s : std::as_const(satirlar))
        (yoneticiler.contains(s.id) ? idareci : ogretmen).append(s);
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
    // A place without a column gets a value far above real column indexes, so gununYerleri() sorts
    // it after the known ones.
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

// For one day, maps each seat holder to the names of his places, joined in column order rather
// than in the order of entry. Substitutes get no entry here, unlike in haftalikYerler().
SiraliHarita<QString, QString> HaftalikNobetEkraniState::gununYerleri(int gun) const
{
    // Pointers into atamalar are enough, as the map does not change while this method runs.
    std::vector<const NobetAtamasi *> gununki;
    for (const auto &[anahtar, a] : atamalar) {
        if (a.gun == gun)
            gununki.push_back(&a);
    }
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

// Lists the duties of each person over the whole period, seats by day first and deputy days after
// them. A person without an entry is free in this period; the panel and koltukSecimi() both rely
// on that.
SiraliHarita<QString, QStringList> HaftalikNobetEkraniState::haftalikYerler() const
{
    std::vector<const NobetAtamasi *> sirali;
    for (const auto &[anahtar, a] : atamalar)
        sirali.push_back(&a);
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
        // A seat with a substitute counts for both people, so the substitute no longer appears as
        // free.
        if (a->yerineId)
            ekle(*a->yerineId, metin + QStringLiteral(" (yerine)"));
    }
    // idareciler keeps its own order of entry; the std::map brings the days into ascending order.
    // Deputies typed by hand have no id and cannot be matched to a person, so they are skipped.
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

// Short text for one person's month, for example "3 gece: 4, 11, 18 · " and the places, followed
// by the deputy days if there are any. Nights taken over as a substitute count as well.
QString HaftalikNobetEkraniState::ayOzeti(const QString &kisi) const
{
    std::vector<const NobetAtamasi *> geceler;
    for (const auto &[anahtar, a] : atamalar) {
        if (a.kullaniciId == kisi || a.yerineId == kisi)
            geceler.push_back(&a);
    }
    std::stable_sort(geceler.begin(), geceler.end(),
                     [](const NobetAtamasi *a, const NobetAtamasi *b) { return a->gun < b->gun; });
    // A set, so the days come out ascending whatever order idareciler has.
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
            // Each place is named once, however many nights fall on it; the nights are listed in
            // full.
            if (!yerler.contains(yer))
                yerler.append(yer);
        }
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
    // The current holder is left out of the choice, since picking him again would change nothing.
    Secim s;
    s.baslik = gunAdi(k.gun) % QStringLiteral(" · ") % yerAdi(k.yerId);
    if (const NobetAtamasi *a = atamalar.bul(k.metin()))
        s.haric.insert(a->kullaniciId);
    const SiraliHarita<QString, QString> gunun = gununYerleri(k.gun);
    const SiraliHarita<QString, QStringList> donemin = haftalikYerler();
    for (const auto &[id, ad] : ogretmenler) {
        // A duty on the same day matters more for the choice than one elsewhere in the period, so
        // its note takes precedence. In a month the note says that choosing the person moves him.
        if (const QString *yerler = gunun.bul(id)) {
            s.notlar.insert(id, pansiyon ? QString(QStringLiteral("Bu gün ") % *yerler %
                                                       QStringLiteral(" nöbetçisi (seçerseniz buraya taşınır)"))
                                         : QString(QStringLiteral("Bu gün: ") + *yerler));
        } else if (const QStringList *nobetler = donemin.bul(id)) {
            s.notlar.insert(id, QStringLiteral("Bu hafta: ") + nobetler->join(QStringLiteral(", ")));
        }
        // Free means no duty in the whole period, neither as holder nor as substitute or deputy.
        // These people head the list in secimSatirlari().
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
    // The holder cannot stand in for himself. Others on duty that day remain selectable and carry
    // a note about where they are.
    if (a)
        s.haric.insert(a->kullaniciId);
    for (const auto &[id, yerler] : gununYerleri(k.gun))
        s.notlar.insert(id, QStringLiteral("Bu gün: ") + yerler);
    return s;
}

HaftalikNobetEkraniState::Secim HaftalikNobetEkraniState::idareciSecimi(int gun, int sira) const
{
    Secim s;
    s.baslik = gunAdi(gun) + QStringLiteral(" · Nöbetçi müdür yardımcısı");
    // Here the preferred group is the managers, not the people without duty, hence its own
    // heading.
    s.bosta = yoneticiler;
    s.ustBaslik = QStringLiteral("İDARECİLER");
    // The set per person drops repeated days and sorts them for the note.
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
    // Everyone who is already a deputy on that day is left out, including the holder of this very
    // place.
    const QList<NobetIdarecisi> *liste = idareciler.bul(gun);
    if (liste) {
        for (const NobetIdarecisi &i : *liste) {
            if (i.id)
                s.haric.insert(*i.id);
        }
    }
    // Emptying is offered just for a filled place; a free one lies at or past the end of the list.
    if (liste && sira < liste->size())
        s.ekSecenekler.append({QStringLiteral("#bosalt"), QStringLiteral("Boşalt")});
    s.ekSecenekler.append({QStringLiteral("#elle"), QStringLiteral("Elle ad yaz")});
    return s;
}

// ---- saving, publishing, exports

HaftalikNobetEkraniState::Json HaftalikNobetEkraniState::govde() const
{
    // Builds the body of a save from the working copies, not from cizelge. Deputies are keyed by
    // the day number as text, since JSON object keys are strings.
    Json idareciListesi = Json::object();
    const bool listeli = cizelge && cizelge->idareciListeli;
    for (const auto &[gun, liste] : idareciler) {
        Json ogeler = Json::array();
        for (const NobetIdarecisi &i : liste) {
            // A deputy with an account goes out as an object with the id, a typed one as a bare
            // string. Blank names are dropped.
            if (i.id)
                ogeler.push_back({{"kullanici_id", i.id->toStdString()}});
            else if (!i.ad.trimmed().isEmpty())
                ogeler.push_back(i.ad.trimmed().toStdString());
        }
        if (ogeler.empty())
            continue;
        // idareciListeli tells which form the server's roster uses: an array per day, or a single
        // value, for which the first entry is taken. The empty case was skipped above, so front()
        // has an element.
        idareciListesi[QString::number(gun).toStdString()] = listeli ? ogeler : ogeler.front();
    }
    Json atamaListesi = Json::array();
    for (const auto &[anahtar, a] : atamalar) {
        Json o = Json::object();
        // A month's seat is sent with its date, a week's with its day number from 1.
        if (pansiyon)
            o["tarih"] = gunMetni(gunTarihi(a.gun)).toStdString();
        else
            o["gun"] = a.gun;
        o["yer_id"] = a.yerId.toStdString();
        o["slot"] = a.slot;
        o["kullanici_id"] = a.kullaniciId.toStdString();
        if (a.yerineId)
            o["yerine_id"] = a.yerineId->toStdString();
        atamaListesi.push_back(o);
    }
    Json g = Json::object();
    g["idareciler"] = idareciListesi;
    g["atamalar"] = atamaListesi;
    return g;
}

// The roster as it looks with the unsaved edits, made by laying the working copies over the loaded
// one. cizelge itself is not changed. Without a loaded roster the result is a default value.
NobetHaftasi HaftalikNobetEkraniState::gorunen() const
{
    if (!cizelge)
        return {};
    QList<NobetAtamasi> liste;
    QSet<QString> kullanilan;
    for (const auto &[anahtar, a] : atamalar) {
        liste.append(a);
        kullanilan.insert(a.yerId);
    }
    NobetIdarecileri dolu;
    for (const auto &[gun, l] : idareciler) {
        if (!l.isEmpty())
            dolu.koy(gun, l);
    }
    QList<NobetYeriSutunu> yerler;
    for (const NobetYeriSutunu &y : cizelge->yerler) {
        // A column made only from assignments goes with its last seat.
        const bool turetilmis = y.sira != std::floor(y.sira);
        // A fractional sira such as 2.5 marks a derived column, a whole one such as 2 does not. If
        // the loaded roster had no assignments at all, the columns stay, as their use cannot be
        // judged from seats.
        if (!cizelge->atamalar.isEmpty() && turetilmis && !kullanilan.contains(y.id))
            continue;
        yerler.append(y);
    }
    return cizelge->duzenlenmis(liste, dolu, yerler);
}

// Shared path of saving, publishing and deleting: send the request, take the answer as the new
// roster, report, refresh the profile. The result tells whether the write succeeded, so yayinla()
// can stop after a failed save.
QCoro::Task<bool> HaftalikNobetEkraniState::islem(Cagri cagri, QString mesaj)
{
    QPointer<HaftalikNobetEkraniState> ben(this);
    Oturum &oturum = oturum_;
    // Set until the profile refresh has ended as well, so seat edits and deputy drags that test it
    // stay blocked for the whole operation.
    islemde = true;
    Q_EMIT guncellendi();
    std::optional<NobetHaftasi> yeni;
    std::exception_ptr hataNedeni;
    try {
        const Json cevap = co_await oturum.istek(cagri);
        // Parsed inside the try block, so an answer that cannot be read is reported like a failed
        // request and the working copies stay.
        yeni = NobetHaftasi::json(cevap);
    } catch (...) {
        hataNedeni = std::current_exception();
    }
    if (!ben)
        co_return false;
    if (hataNedeni) {
        Q_EMIT ben->bildirim(api::hataMetni(hataNedeni), true);
        ben->islemde = false;
        Q_EMIT ben->guncellendi();
        co_return false;
    }
    // Replaces the working copies and clears degisti; from here on the screen shows what the
    // server stored.
    ben->uygula(std::move(*yeni));
    Q_EMIT ben->bildirim(mesaj, false);
    // The user's duties in the profile may have changed. Its refresh is
    // background work: a failure there does not undo the write's success.
    try {
        co_await oturum.profilYenile();
    } catch (...) {
    }
    // Tested again, because the object may have gone during the second wait. The write has
    // succeeded all the same, so true is returned either way.
    if (ben) {
        ben->islemde = false;
        Q_EMIT ben->guncellendi();
    }
    co_return true;
}

QCoro::Task<bool> HaftalikNobetEkraniState::kaydet(std::optional<QString> mesaj)
{
    const QString yol = QStringLiteral("/v1/yonetim/") % uc() % QLatin1Char('?') % q();
    // Address, body and message are all settled before the request goes out. The message therefore
    // depends on whether the roster was published before this save.
    const Json g = govde();
    const QString metin = mesaj.value_or(cizelge && cizelge->yayinda()
                                             ? QStringLiteral("Kaydedildi. Değişiklik yayında; öğretmenlerden "
                                                              "yeniden tebliğ istenir.")
                                             : QStringLiteral("Taslak kaydedildi (öğretmenler henüz görmez)."));
    co_return co_await islem([yol, g](ApiIstemcisi &api) { return api.put(yol, g); }, metin);
}

// Asks, saves if needed, then publishes. The publish request carries no body, so the server works
// with what it has stored; that is why edits must be saved first.
QCoro::Task<> HaftalikNobetEkraniState::yayinla()
{
    QPointer<HaftalikNobetEkraniState> ben(this);
    const bool evet = co_await onay_(QStringLiteral("Yayınla ve tebliğ et"),
                                     QStringLiteral("Çizelge öğretmenlere açılır, nöbeti olanlardan \"Okudum, "
                                                    "tebellüğ ettim\" onayı istenir. Yerlere bağlı görevlerin "
                                                    "yetkisi de bu çizelgeden gelir."),
                                     QStringLiteral("Yayınla"));
    // The question may stay open for a while, so both the object and a loaded roster are checked
    // after the answer.
    if (!evet || !ben || !cizelge)
        co_return;
    if (degisti || cizelge->durum == QLatin1String("oneri")) {
        // A save that does not go through stops the publishing, also for
        // a proposal without edits.
        const bool kaydedildi = co_await kaydet(QStringLiteral("Kaydedildi."));
        // A successful save clears degisti, but an edit can still arrive while the profile is
        // refreshed. Publishing then would leave that edit out, so it stops.
        if (!kaydedildi || !ben || ben->degisti)
            co_return;
    }
    const QString yol = QStringLiteral("/v1/yonetim/") % uc() % QStringLiteral("/yayinla?") % q();
    co_await islem([yol](ApiIstemcisi &api) { return api.post(yol); },
                   QStringLiteral("Çizelge yayınlandı; öğretmenler tebliğ edecek."));
}

// Deletes the draft after a question. The answer is read as a roster like that of other writes, so
// what the server returns replaces the working copies, unsaved edits included.
QCoro::Task<> HaftalikNobetEkraniState::taslakSil()
{
    QPointer<HaftalikNobetEkraniState> ben(this);
    const bool evet = co_await onay_(
        QStringLiteral("Taslağı sil"),
        pansiyon ? QStringLiteral("Taslak silinir; ay önceki aydan hazırlanan öneriye döner.")
                 : QStringLiteral("Taslak silinir; hafta önceki haftadan dönüşümle hazırlanan öneriye döner."),
        QStringLiteral("Sil"));
    if (!evet || !ben)
        co_return;
    const QString yol = QStringLiteral("/v1/yonetim/") % uc() % QLatin1Char('?') % q();
    co_await islem([yol](ApiIstemcisi &api) { return api.delete_(yol); }, QStringLiteral("Taslak silindi."));
}

// Stores the signatory's name for this kind of roster. An empty result means success, otherwise it
// holds the text to show.
QCoro::Task<std::optional<QString>> HaftalikNobetEkraniState::imzaKaydet(QString ad)
{
    Oturum &oturum = oturum_;
    const auto &profil = oturum.profil();
    if (!profil)
        co_return QStringLiteral("Oturum açık değil.");
    const OkulBilgisi okul = profil->okul;
    // The request carries the whole set of names along with the head's details, so the stored
    // entries are copied and just the one of this roster is replaced. Sending it alone would leave
    // the others out.
    Json yardimcilar = Json::object();
    for (auto it = okul.mudurYardimcilari.cbegin(); it != okul.mudurYardimcilari.cend(); ++it)
        yardimcilar[it.key().toStdString()] = it.value().toStdString();
    yardimcilar[imzaAnahtari().toStdString()] = ad.toStdString();
    const Json g{{"mudur_adi", okul.mudurAdi.toStdString()},
                 {"mudur_unvani", okul.mudurUnvani.toStdString()},
                 {"mudur_yardimcilari", yardimcilar}};
    auto cagri = [g](ApiIstemcisi &api) { return api.put(QStringLiteral("/v1/yonetim/okul/mudur"), g); };
    try {
        co_await oturum.istek(cagri);
        // Brings the new name into the local profile. Unlike in islem(), a failure of this refresh
        // is returned as an error.
        co_await oturum.profilYenile();
    } catch (const std::exception &h) {
        co_return api::hataMetni(h);
    }
    co_return std::nullopt;
}

QString HaftalikNobetEkraniState::dosyaTabani() const
{
    return pansiyon ? QStringLiteral("Pansiyon_Nobet_Cizelgesi") : QStringLiteral("Nobet_Cizelgesi");
}

QString HaftalikNobetEkraniState::pdfAdi(const NobetHaftasi &donem) const
{
    // The file name carries the first and last day of the period. front() and back() need a period
    // of at least one day.
    const QStringList gunler = donem.gunler(donem.gunSayisi());
    return pdf_raporlari::pdfAdi(dosyaTabani(), gunler.front(), gunler.back());
}

QString HaftalikNobetEkraniState::excelAdi(const NobetHaftasi &donem) const
{
    const QStringList gunler = donem.gunler(donem.gunSayisi());
    return excel_raporlari::excelAdi(dosyaTabani(), gunler.front(), gunler.back());
}

HaftalikNobetEkraniState::Json HaftalikNobetEkraniState::excelKaydi(const NobetHaftasi &donem) const
{
    const QStringList gunler = donem.gunler(donem.gunSayisi());
    // Describes an Excel export by report kind, number of filled seats and first and last day. The
    // figures come from the roster passed in, not from the working copies.
    return Json{{"rapor", pansiyon ? "pansiyon_nobet_cizelgesi" : "nobet_cizelgesi"},
                {"adet", donem.atamalar.size()},
                {"baslangic", gunler.front().toStdString()},
                {"bitis", gunler.back().toStdString()}};
}

// ---- chip and acknowledgements

HaftalikNobetEkraniState::Cip HaftalikNobetEkraniState::durumCipi(const NobetHaftasi &donem) const
{
    // The order of the tests matters: unsaved edits outrank any state the roster has on the
    // server, even a published one.
    if (degisti)
        return {QStringLiteral("Kaydedilmedi"), kirmizi, CipSimgesi::duzenle};
    if (donem.durum == QLatin1String("oneri")) {
        // A proposal without a source period was not derived from an earlier one, so it is shown
        // as new.
        if (!donem.kaynak)
            return {QStringLiteral("Yeni ") % birim() % QStringLiteral(" · kaydedilmedi"), kehribar, CipSimgesi::yenile};
        return {pansiyon ? QStringLiteral("Öneri: önceki aydan · kaydedilmedi")
                         : QStringLiteral("Öneri: önceki haftadan dönüşümle · kaydedilmedi"),
                kehribar, CipSimgesi::yenile};
    }
    if (donem.durum == QLatin1String("taslak"))
        return {QStringLiteral("Taslak · öğretmenler görmez"), kehribar, CipSimgesi::taslak};
    // Shows acknowledgements against people on duty, such as 3/8.
    if (donem.yayinda())
        return {QStringLiteral("Yayında · Tebliğ ") % QString::number(donem.tebligler.size()) % QLatin1Char('/') %
                    QString::number(donem.nobetciler().size()),
                yesil, CipSimgesi::onayli, true};
    return {QStringLiteral("Yayınlanmadı"), kehribar, CipSimgesi::kumSaati};
}

QString HaftalikNobetEkraniState::donemBasligi() const
{
    if (pansiyon)
        return turkce().toString(hafta, QStringLiteral("MMMM yyyy"));
    // Takes the number of days from gunSayisi(), so a duty on a weekend also extends the title to
    // the seventh day.
    return haftaAraligi(hafta, gunSayisi());
}

// One row per person on duty, with the time of acknowledgement or none if it is still due. An
// acknowledgement by someone who is not on duty gets no row.
QList<HaftalikNobetEkraniState::TebligSatiri> HaftalikNobetEkraniState::tebligSatirlari(const NobetHaftasi &donem) const
{
    QMap<QString, QDateTime> zamanlar;
    for (const NobetTebligi &t : donem.tebligler)
        zamanlar.insert(t.id, t.zaman);
    QList<TebligSatiri> satirlar;
    for (const auto &[id, ad] : donem.nobetciler()) {
        const auto it = zamanlar.constFind(id);
        satirlar.append({ad, it == zamanlar.cend() ? std::nullopt : std::optional(*it)});
    }
    std::stable_sort(satirlar.begin(), satirlar.end(),
                     [](const TebligSatiri &a, const TebligSatiri &b) { return turkceOnce(a.ad, b.ad); });
    return satirlar;
}

QString HaftalikNobetEkraniState::tebligBasligi(const NobetHaftasi &donem) const
{
    // A set of ids, so a person who appears twice among the acknowledgements counts once.
    QSet<QString> edenler;
    for (const NobetTebligi &t : donem.tebligler)
        edenler.insert(t.id);
    return QStringLiteral("Tebliğ durumu (") % QString::number(edenler.size()) % QLatin1Char('/') %
           QString::number(donem.nobetciler().size()) % QLatin1Char(')');
}
