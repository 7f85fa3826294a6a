/*
 * Holds one duty period, a week or with pansiyon a month, and carries it between the service and
 * the screen. Loads and accepted writes end in uygula, which replaces the loaded chart and the
 * editable maps atamalar and idareciler together; govde later turns those maps into a request
 * body. Saving, publishing and deleting a draft run through islem, which can first check the
 * service's copy against the digest made by cizelgeOzu. The coroutines hold a QPointer, as the
 * screen may be gone when an answer comes, and yuklemeNo tells them whether that answer is still
 * wanted.
 */
#include "ekranlar/nobet/nobet_cizelgesi_durumu.h"

#include "cekirdek/nobet/nobet_yerleri.h"
#include "cekirdek/ortak/modeller.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/yonetim/yonetim_verileri.h"
#include "raporlar/excel_raporlari.h"
#include "raporlar/pdf_raporlari.h"
#include "theme/app_theme.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace nobet_cizelgesi_ekrani;

namespace {

using tema_renk::kirmizi;
using tema_renk::kehribar;
using tema_renk::yesil;

// The form used in request paths and bodies; bugunMu also compares it as text with the chart's
// bugun.
QString gunMetni(const QDate &gun)
{
    return gun.toString(QStringLiteral("yyyy-MM-dd"));
}

HaftalikNobetEkraniState::Mesaj sabitMesaj(QString metin)
{
    return [metin](const NobetHaftasi &) { return metin; };
}

// The service refused a write because the period is not what it was (a
// draft deleted or published meanwhile) or is gone.
bool kayitDegismis(const std::exception_ptr &hata)
{
    // An exception_ptr does not show its type, so it is thrown again here just to be sorted by the
    // handlers.
    try {
        std::rethrow_exception(hata);
    } catch (const ApiHatasi &h) {
        return h.durumKodu() == 409 || h.durumKodu() == 404;
    } catch (...) {
        return false;
    }
}

} // namespace

// ---- HaftalikNobetEkraniState

HaftalikNobetEkraniState::HaftalikNobetEkraniState(bool pansiyon, Oturum &oturum, Onay onay, Saat saat,
                                                   QObject *ebeveyn)
    : QObject(ebeveyn)
    , pansiyon(pansiyon)
    , oturum_(oturum)
    , onay_(std::move(onay))
    , saat_(std::move(saat))
    , kayit_(pansiyon ? QStringLiteral("Bu ayın çizelgesi") : QStringLiteral("Bu haftanın çizelgesi"), QString(),
             [](const Json &okunan) { return cizelgeOzu(NobetHaftasi::json(okunan)); })
    // The profile is where the service gives the principal's record.
    , mudurKaydi_(QStringLiteral("Müdür ve müdür yardımcıları"), QStringLiteral("/v1/ben"),
                  [](const Json &okunan) { return okul_ayarlari::mudurOzu(Profil::fromJson(okunan).okul); })
{
}

void HaftalikNobetEkraniState::baslat()
{
    // The period has to be set first, since yukle builds its path from hafta. The two loads then
    // run side by side, and neither is waited for.
    hafta = buDonem();
    yukle();
    ogretmenleriYukle();
}

QString HaftalikNobetEkraniState::uc() const
{
    return pansiyon ? QStringLiteral("pansiyon-nobet") : QStringLiteral("nobet-haftasi");
}

QString HaftalikNobetEkraniState::donemYolu() const
{
    return QStringLiteral("/v1/") % uc() % QLatin1Char('?') % q();
}

QString HaftalikNobetEkraniState::q() const
{
    return (pansiyon ? QStringLiteral("ay=") : QStringLiteral("hafta=")) + gunMetni(hafta);
}

QString HaftalikNobetEkraniState::imzaAnahtari() const
{
    return pansiyon ? QStringLiteral("pansiyon") : QStringLiteral("nobet");
}

QString HaftalikNobetEkraniState::birim() const
{
    return pansiyon ? QStringLiteral("ay") : QStringLiteral("hafta");
}

QDate HaftalikNobetEkraniState::donemBasi(const QDateTime &an) const
{
    const QDate gun = an.date();
    return pansiyon ? QDate(gun.year(), gun.month(), 1) : rapor_verileri::haftaBasi(an).date();
}

QDate HaftalikNobetEkraniState::donem(int k) const
{
    // Steps from the period shown: k = -1 gives the month before, or the day seven days earlier.
    return pansiyon ? hafta.addMonths(k) : hafta.addDays(7LL * k);
}

QDate HaftalikNobetEkraniState::buDonem() const
{
    return donemBasi(saat_());
}

// ---- loading

QCoro::Task<> HaftalikNobetEkraniState::yukle(bool sessiz)
{
    // Only a load that is not silent takes a new number, which makes earlier loads stale. A silent
    // one borrows the current number, so it never pushes out a load the user is waiting for.
    if (!sessiz) {
        ++yuklemeNo;
        hata.reset();
        Q_EMIT guncellendi();
    }
    const int no = yuklemeNo;
    QPointer<HaftalikNobetEkraniState> ben(this);
    const QString yol = donemYolu();
    auto cagri = [yol](ApiIstemcisi &api) { return api.get(yol); };
    std::exception_ptr hataNedeni;
    try {
        const Json cevap = co_await oturum_.istek(cagri);
        // The answer is dropped if the screen is gone, if a newer load or an applied chart has
        // raised the number, or if a silent refresh would now arrive at a time when tazelenebilir
        // says no.
        if (!ben || ben->yuklemeNo != no || (sessiz && !ben->tazelenebilir()))
            co_return;
        ben->uygula(NobetHaftasi::json(cevap));
        if (!sessiz && ben->pansiyon)
            Q_EMIT ben->hedefeGit();
        co_return;
    } catch (...) {
        hataNedeni = std::current_exception();
    }
    if (!ben || ben->yuklemeNo != no || (sessiz && !ben->tazelenebilir()))
        co_return;
    // A silent refresh that fails leaves the chart on screen as it is; its error is shown only
    // when there is no chart to keep.
    if (!sessiz || !ben->cizelge) {
        ben->hata = api::hataMetni(hataNedeni);
        Q_EMIT ben->guncellendi();
    }
}

void HaftalikNobetEkraniState::uygula(NobetHaftasi donem)
{
    // Loads still in flight are dropped when they answer.
    ++yuklemeNo;
    ++disaridanNo;
    // The maps are rebuilt from the service's data, so unsaved edits end here. Callers must have
    // settled beforehand whether those may go.
    atamalar.clear();
    for (const NobetAtamasi &a : donem.atamalar)
        atamalar.koy(KoltukAnahtari{a.gun, a.yerId, a.slot}.metin(), a);
    idareciler.clear();
    for (const auto &[gun, liste] : donem.idareciler) {
        if (!liste.isEmpty())
            idareciler.koy(gun, liste);
    }
    kayit_.okumaYoluAyarla(donemYolu());
    // The digest is taken before donem is moved into cizelge. It becomes the state against which
    // the next checked write looks at the service's copy.
    kayit_.ozuYuklendi(cizelgeOzu(donem));
    cizelge = std::move(donem);
    degisti = false;
    Q_EMIT guncellendi();
}

QCoro::Task<> HaftalikNobetEkraniState::tazele()
{
    // Both tasks start when they are called, so the requests overlap; the waits below only collect
    // their ends.
    auto donem = yukle(true);
    auto kisiler = ogretmenleriYukle();
    co_await donem;
    co_await kisiler;
}

QCoro::Task<> HaftalikNobetEkraniState::ogretmenleriYukle()
{
    // After a failure the list of the last successful load stays.
    QPointer<HaftalikNobetEkraniState> ben(this);
    const bool yenilendi = co_await kisileriYenile(this, oturum_);
    if (ben && yenilendi) {
        ++ben->disaridanNo;
        Q_EMIT ben->guncellendi();
    }
}

QCoro::Task<> HaftalikNobetEkraniState::haftaDegis(QDate baslangic)
{
    QPointer<HaftalikNobetEkraniState> ben(this);
    // Edits are given up only after a yes. The question is itself a wait, so the screen is checked
    // again after it.
    if (degisti) {
        const bool gec = co_await onay_(QStringLiteral("Kaydedilmemiş değişiklik"),
                                        QStringLiteral("Bu haftadaki değişiklikler kaydedilmedi. Yine de başka "
                                                       "haftaya geçilsin mi?"),
                                        QStringLiteral("Geç"));
        if (!gec || !ben)
            co_return;
    }
    hafta = baslangic;
    // The old chart and its digest go before the load, so that neither is taken for the new period
    // while the answer is on its way or if it fails.
    cizelge.reset();
    kayit_.unut();
    degisti = false;
    co_await yukle();
}

// ---- days

int HaftalikNobetEkraniState::gunSayisi() const
{
    if (!cizelge)
        return 5;
    const int n = cizelge->gunSayisi();
    if (pansiyon || n == 7)
        return n;
    // A shorter week is widened to seven days as soon as one seat lies on day 6 or 7, as that duty
    // would otherwise have no column. It looks at the edited map, so the width follows unsaved
    // changes too.
    const bool haftaSonu =
        std::any_of(atamalar.begin(), atamalar.end(), [](const auto &a) { return a.second.gun > 5; });
    return haftaSonu ? 7 : 5;
}

QDate HaftalikNobetEkraniState::gunTarihi(int gun) const
{
    // Day 1 is the start itself, so day 3 is two days later.
    return cizelge ? cizelge->baslangic().addDays(gun - 1) : hafta.addDays(gun - 1);
}

bool HaftalikNobetEkraniState::bugunMu(int gun) const
{
    return cizelge && gunMetni(gunTarihi(gun)) == cizelge->bugun;
}

bool HaftalikNobetEkraniState::gunKilitli(int gun) const
{
    // Without a chart, without manager rights or in a past period the days are all locked;
    // yonetici is also false while there is no profile.
    if (!cizelge || !yonetici() || cizelge->gecmis)
        return true;
    // The first editable date is itself open, and today stands in when the service names none. In
    // a week that starts on the 8th with the 10th as that date, days 1 and 2 are locked and day 3
    // is open.
    const QDate ilk = pdf_raporlari::gun(cizelge->ilkDuzenlenebilir.value_or(cizelge->bugun));
    return gunTarihi(gun) < ilk;
}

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
    // A chart with no duties, or a past one, points to today, which is none when today lies
    // outside the days shown.
    if (atamalar.empty() || cizelge->gecmis)
        return bugun;
    QSet<int> dolu;
    for (const auto &[anahtar, a] : atamalar)
        dolu.insert(a.gun);
    // Otherwise the first open day without a duty wins. With days 1 and 2 locked and day 3 filled,
    // that is day 4; when no such day is left, it falls back to today.
    for (int g = 1; g <= n; ++g) {
        if (!gunKilitli(g) && !dolu.contains(g))
            return g;
    }
    return bugun;
}

std::optional<int> HaftalikNobetEkraniState::rehberGun() const
{
    if (!cizelge)
        return std::nullopt;
    for (int g = 1; g <= gunSayisi(); ++g) {
        // The first open day whether filled or not; in a week, holidays are passed over.
        if (!gunKilitli(g) && (pansiyon || !cizelge->tatiller.contains(g)))
            return g;
    }
    return std::nullopt;
}

QString HaftalikNobetEkraniState::gunAdi(int gun) const
{
    if (cizelge)
        return cizelge->gunAdi(gun);
    // Until a chart is there, day numbers wrap round the week: 7 stays 7 and 8 becomes 1.
    return rapor_verileri::haftaninGunu((gun - 1) % 7 + 1);
}

std::optional<QString> HaftalikNobetEkraniState::tatilAdi(int gun) const
{
    if (pansiyon || !cizelge)
        return std::nullopt;
    const QString *ad = cizelge->tatiller.bul(gun);
    return ad ? std::optional(*ad) : std::nullopt;
}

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

// ---- saving, publishing, exports

HaftalikNobetEkraniState::Json HaftalikNobetEkraniState::govde() const
{
    Json idareciListesi = Json::object();
    const bool listeli = cizelge && cizelge->idareciListeli;
    for (const auto &[gun, liste] : idareciler) {
        Json ogeler = Json::array();
        // A person with an id goes as an object, a name typed freely as a trimmed string, and a
        // blank entry is left out.
        for (const NobetIdarecisi &i : liste) {
            if (i.id)
                ogeler.push_back({{"kullanici_id", i.id->toStdString()}});
            else if (!i.ad.trimmed().isEmpty())
                ogeler.push_back(i.ad.trimmed().toStdString());
        }
        if (ogeler.empty())
            continue;
        // The shape follows what the service said it takes. For a day 3 with id "x" and the name
        // "Ad", a listing service gets [{"kullanici_id":"x"},"Ad"] and another gets the first
        // entry alone.
        idareciListesi[QString::number(gun).toStdString()] = listeli ? ogeler : ogeler.front();
    }
    Json atamaListesi = Json::array();
    for (const auto &[anahtar, a] : atamalar) {
        // A month's duty is sent by its date, a week's by its day number; the rest of the object
        // is the same for both.
        Json o = Json::object();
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

NobetHaftasi HaftalikNobetEkraniState::gorunen() const
{
    // Merges the unsaved edits into a new chart and leaves the loaded one untouched, so the digest
    // and cizelge still describe what the service sent.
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
        // A whole sira, such as 2, keeps its column even when empty; one such as 2.5 marks a
        // derived column, which needs a seat in use. If the loaded chart had no duties, no column
        // is dropped.
        if (!cizelge->atamalar.isEmpty() && turetilmis && !kullanilan.contains(y.id))
            continue;
        yerler.append(y);
    }
    return cizelge->duzenlenmis(liste, dolu, yerler);
}

QCoro::Task<bool> HaftalikNobetEkraniState::islem(Cagri cagri, Mesaj mesaj, bool denetlenir)
{
    QPointer<HaftalikNobetEkraniState> ben(this);
    // Taken before the first wait: the profile refresh at the end uses the session even when the
    // screen is no longer there.
    Oturum &oturum = oturum_;
    islemde = true;
    Q_EMIT guncellendi();
    // Without edits nothing of the user's is lost: the service's copy is
    // shown, and the user looks again before doing anything to it.
    auto kendiliginden = std::make_shared<bool>(false);
    const ButunKayit::Soru soru = [ben, kendiliginden](const Json &taze) -> QCoro::Task<Cakisma> {
        if (!ben)
            co_return Cakisma::vazgec;
        if (!ben->degisti) {
            *kendiliginden = true;
            co_return Cakisma::yenidenYukle;
        }
        // With edits present and nobody to ask, the write is given up rather than deciding for the
        // user.
        if (!ben->cakismaSor)
            co_return Cakisma::vazgec;
        // The callable is copied into a named local because its coroutine may still read its
        // captures while the dialog waits, even if the screen and its cakismaSor are gone.
        const CakismaSorusu sor = ben->cakismaSor;
        co_return co_await sor(ben->kayit_.ad(), ben->cakismaEki(taze));
    };
    ButunKayit::Sonuc::Tur tur = ButunKayit::Sonuc::yazildi;
    std::optional<NobetHaftasi> yeni;
    // C++ allows no co_await inside a catch block, and the failure path below may have to reload,
    // so the exception is kept and handled after the try.
    std::exception_ptr hataNedeni;
    try {
        Json cevap;
        if (denetlenir) {
            // The path is set anew for the period shown, so the check reads the same period that
            // the write is meant for.
            kayit_.okumaYoluAyarla(donemYolu());
            ButunKayit::Sonuc sonuc = co_await kayit_.yaz(oturum, QPointer<QObject>(ben.data()), soru, cagri);
            tur = sonuc.tur;
            cevap = std::move(sonuc.json);
        } else {
            cevap = co_await oturum.istek(cagri);
        }
        // Only these two outcomes carry a chart. Code below relies on yeni being filled whenever
        // the outcome is yazildi.
        if (tur == ButunKayit::Sonuc::yazildi || tur == ButunKayit::Sonuc::yenidenYuklendi)
            yeni = NobetHaftasi::json(cevap);
    } catch (...) {
        hataNedeni = std::current_exception();
    }
    // Once the screen is gone, none of its members or signals may be touched.
    if (!ben || tur == ButunKayit::Sonuc::gitti)
        co_return false;
    if (hataNedeni) {
        Q_EMIT ben->bildirim(api::hataMetni(hataNedeni), true);
        ben->islemde = false;
        Q_EMIT ben->guncellendi();
        // An answer that the period is not as this screen shows it (a
        // colleague deleted or published it) brings the service's copy,
        // unless that would drop edits.
        if (kayitDegismis(hataNedeni) && !ben->degisti)
            co_await ben->yukle();
        co_return false;
    }
    if (tur != ButunKayit::Sonuc::yazildi) {
        if (yeni) {
            ben->uygula(std::move(*yeni));
            if (*kendiliginden)
                Q_EMIT ben->bildirim(QStringLiteral("Çizelge başka bir yerden değişti; son hali yüklendi."), true);
        }
        ben->islemde = false;
        Q_EMIT ben->guncellendi();
        co_return false;
    }
    // The text has to be made first, since the next step moves the chart out of yeni.
    const QString metin = mesaj(*yeni);
    ben->uygula(std::move(*yeni));
    Q_EMIT ben->bildirim(metin, false);
    // The user's duties in the profile may have changed. Its refresh is
    // background work: a failure there does not undo the write's success.
    try {
        co_await oturum.profilYenile();
    } catch (...) {
    }
    // The busy state lasts until the profile has answered. Checked again, because the screen may
    // have closed during that wait.
    if (ben) {
        ben->islemde = false;
        Q_EMIT ben->guncellendi();
    }
    co_return true;
}

HaftalikNobetEkraniState::Json HaftalikNobetEkraniState::cizelgeOzu(const NobetHaftasi &donem)
{
    // Seats are sorted, so the same duties give the same digest in whatever order the service
    // lists them. The control characters keep the fields apart where a slash could not, as a place
    // id may hold one.
    QStringList koltuklar;
    for (const NobetAtamasi &x : donem.atamalar)
        koltuklar << KoltukAnahtari{x.gun, x.yerId, x.slot}.metin() + QChar(0x1f) + x.kullaniciId + QChar(0x1f) +
                         x.yerineId.value_or(QString());
    koltuklar.sort();
    QStringList idareciler;
    for (const auto &[gun, liste] : donem.idareciler) {
        QStringList gunun;
        // The "#" keeps a person's id apart from a typed name with the same letters. Within a day
        // the order is kept, so swapping two deputies counts as a change.
        for (const NobetIdarecisi &i : liste)
            gunun << (i.id ? QStringLiteral("#") + *i.id : i.ad);
        // A day with an empty list is left out and so equals a day that is not listed, just as
        // uygula treats it.
        if (!gunun.isEmpty())
            idareciler << QString::number(gun) + QChar(0x1e) + gunun.join(QChar(0x1f));
    }
    idareciler.sort();
    Json oz = Json::object();
    oz["durum"] = donem.durum.toStdString();
    // Being part of the digest, a new version number alone makes two copies differ, even with the
    // same duties.
    oz["surum"] = donem.surum;
    oz["atamalar"] = Json::array();
    for (const QString &k : std::as_const(koltuklar))
        oz["atamalar"].push_back(k.toStdString());
    oz["idareciler"] = Json::array();
    for (const QString &i : std::as_const(idareciler))
        oz["idareciler"].push_back(i.toStdString());
    return oz;
}

QString HaftalikNobetEkraniState::cakismaEki(const Json &taze) const
{
    const auto tazeDurum = taze.find("durum");
    const bool simdiYayinda = tazeDurum != taze.end() && *tazeDurum == "yayinda";
    // The warning is only for a chart that became published after it was loaded; if the one on
    // screen is already published, there is nothing new to say.
    if (!simdiYayinda || (cizelge && cizelge->yayinda()))
        return {};
    return QStringLiteral("Çizelge bu arada yayınlandı. Yine de kaydederseniz öğretmenlerden yeniden tebliğ "
                          "istenir.");
}

QCoro::Task<bool> HaftalikNobetEkraniState::kaydet(std::optional<QString> mesaj)
{
    co_return co_await gonder(std::move(mesaj), true);
}

QCoro::Task<bool> HaftalikNobetEkraniState::gonder(std::optional<QString> mesaj, bool denetlenir)
{
    // Path and body are both fixed before the first wait, so they belong to the same period even
    // if the screen moves on meanwhile.
    const QString yol = QStringLiteral("/v1/yonetim/") % uc() % QLatin1Char('?') % q();
    const Json g = govde();
    // The notice follows the answer: a period that a colleague published
    // meanwhile was saved as published.
    const Mesaj metin = [mesaj](const NobetHaftasi &donem) {
        return mesaj.value_or(donem.yayinda() ? QStringLiteral("Kaydedildi. Değişiklik yayında; öğretmenlerden "
                                                               "yeniden tebliğ istenir.")
                                              : QStringLiteral("Taslak kaydedildi (öğretmenler henüz görmez)."));
    };
    // Named: GCC 12 destroys a capturing lambda made inside co_await twice.
    const Cagri cagri = [yol, g](ApiIstemcisi &api) { return api.put(yol, g); };
    co_return co_await islem(cagri, metin, denetlenir);
}

QCoro::Task<> HaftalikNobetEkraniState::yayinla()
{
    QPointer<HaftalikNobetEkraniState> ben(this);
    const bool evet = co_await onay_(QStringLiteral("Yayınla ve tebliğ et"),
                                     QStringLiteral("Çizelge öğretmenlere açılır, nöbeti olanlardan \"Okudum, "
                                                    "tebellüğ ettim\" onayı istenir. Yerlere bağlı görevlerin "
                                                    "yetkisi de bu çizelgeden gelir."),
                                     QStringLiteral("Yayınla"));
    // During the question the user may have changed to another period, which clears the chart
    // until its load answers.
    if (!evet || !ben || !ben->cizelge)
        co_return;
    const QString yol = QStringLiteral("/v1/yonetim/") % uc() % QStringLiteral("/yayinla?") % q();
    const Cagri cagri = [yol](ApiIstemcisi &api) { return api.post(yol); };
    const Mesaj mesaj = sabitMesaj(QStringLiteral("Çizelge yayınlandı; öğretmenler tebliğ edecek."));
    if (ben->degisti || ben->cizelge->durum == QLatin1String("oneri")) {
        // The save looks at the service's copy first; its answer is what is
        // then published. A save that does not go through stops the
        // publishing, also for a proposal without edits.
        const bool kaydedildi = co_await ben->gonder(QStringLiteral("Kaydedildi."), true);
        // uygula has cleared degisti after the save, so if it is set here, a new edit came in
        // since; publishing would go out without it.
        if (!kaydedildi || !ben || ben->degisti || !ben->cizelge)
            co_return;
        // Saved over a period a colleague published meanwhile: it is out
        // already, with the new version.
        if (ben->cizelge->yayinda())
            co_return;
        co_await ben->islem(cagri, mesaj);
        co_return;
    }
    // Here there are no edits and the chart is no proposal, so nothing needs saving; the check
    // still makes sure that what goes out is what the user was looking at.
    co_await ben->islem(cagri, mesaj, true);
}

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
    const Cagri cagri = [yol](ApiIstemcisi &api) { return api.delete_(yol); };
    // The service's answer is read as a period and shown by islem, so the screen needs no load of
    // its own after the delete.
    co_await ben->islem(cagri, sabitMesaj(QStringLiteral("Taslak silindi.")), true);
}

QCoro::Task<std::optional<QString>> HaftalikNobetEkraniState::imzaKaydet(QString ad)
{
    QPointer<HaftalikNobetEkraniState> ben(this);
    Oturum &oturum = oturum_;
    const auto &profil = oturum.profil();
    // A returned text is an error to show. None means there was no error, which includes a write
    // given up at the conflict question.
    if (!profil)
        co_return QStringLiteral("Oturum açık değil.");
    const OkulBilgisi okul = profil->okul;
    Json yardimcilar = Json::object();
    for (auto it = okul.mudurYardimcilari.cbegin(); it != okul.mudurYardimcilari.cend(); ++it)
        yardimcilar[it.key().toStdString()] = it.value().toStdString();
    // Set after the copied names, so it replaces an earlier one under the same key. The others go
    // back unchanged, because the body carries the whole set and not just the one edited.
    yardimcilar[imzaAnahtari().toStdString()] = ad.toStdString();
    const Json g{{"mudur_adi", okul.mudurAdi.toStdString()},
                 {"mudur_unvani", okul.mudurUnvani.toStdString()},
                 {"mudur_yardimcilari", yardimcilar}};
    // The body is the profile's copy of the record with one name changed:
    // it goes over the service's copy only as that stands, or knowingly.
    mudurKaydi_.ozuYuklendi(okul_ayarlari::mudurOzu(okul));
    const ButunKayit::Soru soru = kayitSorusu(this, mudurKaydi_.ad());
    const ButunKayit::Yazma yazma = [g](ApiIstemcisi &api) {
        return api.put(QStringLiteral("/v1/yonetim/okul/mudur"), g);
    };
    try {
        const ButunKayit::Sonuc sonuc = co_await mudurKaydi_.yaz(oturum, QPointer<QObject>(ben.data()), soru, yazma);
        // Written, or the service's copy taken: the profile's stored names
        // become what the service holds.
        if (sonuc.tur == ButunKayit::Sonuc::yazildi || sonuc.tur == ButunKayit::Sonuc::yenidenYuklendi)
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
    // The chart's own day count is used here, not this class's gunSayisi, which can be narrower or
    // wider. It must be at least 1, since front and back need an entry.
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
    return Json{{"rapor", pansiyon ? "pansiyon_nobet_cizelgesi" : "nobet_cizelgesi"},
                {"adet", donem.atamalar.size()},
                {"baslangic", gunler.front().toStdString()},
                {"bitis", gunler.back().toStdString()}};
}

// ---- chip and acknowledgements

HaftalikNobetEkraniState::Cip HaftalikNobetEkraniState::durumCipi(const NobetHaftasi &donem) const
{
    // Unsaved edits come before the status: a published chart with a change shows as not saved
    // until the write succeeds.
    if (degisti)
        return {QStringLiteral("Kaydedilmedi"), kirmizi, CipSimgesi::duzenle};
    if (donem.durum == QLatin1String("oneri")) {
        // A proposal without a source was not derived from an earlier period, so it is called new.
        if (!donem.kaynak)
            return {QStringLiteral("Yeni ") % birim() % QStringLiteral(" · kaydedilmedi"), kehribar, CipSimgesi::yenile};
        return {pansiyon ? QStringLiteral("Öneri: önceki aydan · kaydedilmedi")
                         : QStringLiteral("Öneri: önceki haftadan dönüşümle · kaydedilmedi"),
                kehribar, CipSimgesi::yenile};
    }
    if (donem.durum == QLatin1String("taslak"))
        return {QStringLiteral("Taslak · öğretmenler görmez"), kehribar, CipSimgesi::taslak};
    if (donem.yayinda())
        return {QStringLiteral("Yayında · Tebliğ ") % QString::number(donem.tebligler.size()) % QLatin1Char('/') %
                    QString::number(donem.nobetciler().size()),
                yesil, CipSimgesi::onayli, true};
    return {QStringLiteral("Yayınlanmadı"), kehribar, CipSimgesi::kumSaati};
}

QString HaftalikNobetEkraniState::donemBasligi() const
{
    if (pansiyon)
        return turkceTarih(hafta, QStringLiteral("MMMM yyyy"));
    // Uses the width shown, so a duty on a weekend stretches the title to seven days as well.
    return haftaAraligi(hafta, gunSayisi());
}

QList<HaftalikNobetEkraniState::TebligSatiri> HaftalikNobetEkraniState::tebligSatirlari(const NobetHaftasi &donem) const
{
    QMap<QString, QDateTime> zamanlar;
    // If an id occurs twice, the later entry in the list replaces the earlier one.
    for (const NobetTebligi &t : donem.tebligler)
        zamanlar.insert(t.id, t.zaman);
    QList<TebligSatiri> satirlar;
    for (const auto &[id, ad] : donem.nobetciler()) {
        const auto it = zamanlar.constFind(id);
        // Everyone on duty gets a row; one without a time has not acknowledged yet.
        satirlar.append({ad, it == zamanlar.cend() ? std::nullopt : std::optional(*it)});
    }
    std::stable_sort(satirlar.begin(), satirlar.end(),
                     [](const TebligSatiri &a, const TebligSatiri &b) { return turkceOnce(a.ad, b.ad); });
    return satirlar;
}

QString HaftalikNobetEkraniState::tebligBasligi(const NobetHaftasi &donem) const
{
    // A set, so a person listed twice counts once.
    QSet<QString> edenler;
    for (const NobetTebligi &t : donem.tebligler)
        edenler.insert(t.id);
    return QStringLiteral("Tebliğ durumu (") % QString::number(edenler.size()) % QLatin1Char('/') %
           QString::number(donem.nobetciler().size()) % QLatin1Char(')');
}
