/*
 * Runs the page of a single exam session, from loading and drawing it to changing it on the
 * service. Answers pass through sinaviAl, which stores the session and calls goster to redraw;
 * while a drag or an open menu holds the page, both are put off until birak. yuklemeNo_ numbers
 * the loads and writes, so an answer overtaken by a newer one is dropped. Most changes go through
 * istek, which keeps mesgul_ set while they run, and those needing a confirmation are asked about
 * against a session freshly read in sorarakYaz. Each wait may outlive the page, hence the QPointer
 * copies tested after it.
 */
#include "ekranlar/kelebek/kelebek_sinav_ekrani.h"

#include "bilesenler/bolum_yigini.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/excel_indirme.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/sirasi_gelince.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/uzun_liste.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/butun_kayit.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "ekranlar/kelebek/kelebek_pencereleri.h"
#include "ekranlar/kelebek/kelebek_salon_plani.h"
#include "ekranlar/kelebek/kelebek_sinav_formu.h"
#include "ekranlar/kelebek/kelebek_sinav_parcalari.h"
#include "ekranlar/raporlar/rapor_parcalari.h"
#include "raporlar/kelebek_excel.h"
#include "raporlar/kelebek_pdf.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using kelebek_sinav::KoltukRef;

// Hands out a reference to a static inside the function, so a caller can assign another limit;
// yerlestir reads it at each press. It starts at 60000 ms, one minute.
std::chrono::milliseconds &KelebekSinavEkrani::yerlestirmeSuresi()
{
    static std::chrono::milliseconds sure{60000};
    return sure;
}

// How long a write may run before the seats look as if they wait. istek reads it whenever it
// starts bekleme_, so a value assigned here counts from the next write on.
std::chrono::milliseconds &KelebekSinavEkrani::beklemeGosterimi()
{
    static std::chrono::milliseconds sure{250};
    return sure;
}

KelebekSinavEkrani::KelebekSinavEkrani(QString id, KelebekVeri veri, QWidget *ebeveyn)
    : KelebekSayfasi(QStringLiteral("Sınav"), ebeveyn), id_(std::move(id)), veri_(std::move(veri)),
      bekleme_(new QTimer(this))
{
    setObjectName(QStringLiteral("kelebek_sinav_ekrani"));
    bekleme_->setSingleShot(true);
    // mesgul_ is read when the time is up, not when the timer was started. The outcome is also
    // kept in beklemeGorunur_, because goster may put a new plan in place of plan_ during the same
    // write and has to give it the same look.
    connect(bekleme_, &QTimer::timeout, this, [this] {
        beklemeGorunur_ = mesgul_;
        if (plan_)
            plan_->setBekliyor(beklemeGorunur_);
    });
    tazelenir_ = Tazelenir::ekranIcin(this, [this] { return yukle(); }, {true, [this] { return tazelenebilir(); }});
    // Drawn before the first load: with neither a session nor an error, goster shows the loading
    // sign that stays until yukle has its answer.
    goster();
    yukle();
}

// kapaninca runs however the page comes to be destroyed, not just through kapat. It must therefore
// not count on the page's own members or widgets still being of use.
KelebekSinavEkrani::~KelebekSinavEkrani()
{
    if (kapaninca)
        kapaninca();
}

// False without a session, for a past one, and while a write runs. It is asked anew at each
// redraw, so edit, delete and the plan follow mesgul_ with no further bookkeeping.
bool KelebekSinavEkrani::duzenlenebilir() const
{
    return sinav_ && !sinav_->gecmis && !mesgul_;
}

QString KelebekSinavEkrani::yol() const
{
    return kelebek_modeli::oturumYolu(id_);
}

// Takes a number before it asks and compares it once the answer is in. If load 4 is under way when
// a write's answer raises yuklemeNo_ to 5, load 4 returns without touching the newer session.
QCoro::Task<> KelebekSinavEkrani::yukle()
{
    QPointer<KelebekSinavEkrani> ben = this;
    const int no = ++yuklemeNo_;
    try {
        const QString y = yol();
        auto cagri = [y](ApiIstemcisi &api) { return api.get(y); };
        const Json yanit = co_await OturumKapsami::oku().istek(cagri);
        if (!ben || no != yuklemeNo_)
            co_return;
        // The answer is read in full before hata_ or sinav_ is touched. Should reading it throw,
        // the catch below treats it as a failed load and the session on show stays.
        KelebekSinav yeni = KelebekSinav::json(yanit);
        hata_.reset();
        sinaviAl(no, std::move(yeni));
        co_return;
    } catch (...) {
        if (!ben)
            co_return;
        hata_ = api::hataMetni(std::current_exception());
        // Only an answer that the record is gone takes a shown session off the page. Any other
        // failure just leaves its text in hata_, which goster shows when there is no session.
        if (kelebek_ortak::kayitYok(std::current_exception())) {
            sinavGitti(*hata_);
            co_return;
        }
    }
    // A failed reload while a session is shown changes nothing visible.
    if (!sinav_)
        goster();
}

// Empties the page down to the error text. The selection goes too, since its seat belongs to the
// session removed, and bekleyen_ is cleared so that a later birak cannot bring that session back.
void KelebekSinavEkrani::sinavGitti(QString metin)
{
    // What was on its way for it is of no use now.
    ++yuklemeNo_;
    bekleyen_.reset();
    sinav_.reset();
    seciliKoltuk_.reset();
    seciliOz_.reset();
    hata_ = std::move(metin);
    goster();
}

// Stores a session and redraws, or parks it while the page is held. A second arrival during the
// same hold replaces the first, so at most one session waits.
void KelebekSinavEkrani::sinaviAl(int no, KelebekSinav sinav)
{
    // Nobody here asked for what it brings.
    istenen_ = false;
    if (tutan_ > 0) {
        // The number is kept with the session so that birak can tell whether a newer load or write
        // has begun since it was parked.
        bekleyen_ = BekleyenSinav{no, std::move(sinav)};
        bekleyenKurulum_ = true;
        return;
    }
    sinav_ = std::move(sinav);
    goster();
}

// Holds are counted rather than flagged because a drag and the print menu each take one. Each tut
// needs one birak, or the page stops redrawing for good.
void KelebekSinavEkrani::tut()
{
    ++tutan_;
}

void KelebekSinavEkrani::birak()
{
    // With two holds the first release leaves 1 and returns; the second leaves 0 and goes on. A
    // release without a hold stops at the first test, so the count never falls below zero.
    if (tutan_ == 0 || --tutan_ > 0)
        return;
    // Dropped when a later load or write began meanwhile.
    if (bekleyen_ && bekleyen_->no == yuklemeNo_)
        sinav_ = std::move(bekleyen_->sinav);
    bekleyen_.reset();
    // However many redraws were put off, one is made up for here. The flag is cleared before
    // goster runs, and it is also set when a plain goster was put off with no new session parked.
    if (std::exchange(bekleyenKurulum_, false))
        goster();
}

// Wraps a bare API call as a job, so that plain calls and those that read and ask first share the
// busy state and answer handling of the overload below.
QCoro::Task<bool> KelebekSinavEkrani::istek(kelebek_ortak::Cagri cagri, std::optional<QString> mesaj)
{
    const kelebek_ortak::Is is = [cagri] { return OturumKapsami::oku().istek(cagri); };
    co_return co_await istek(is, std::move(mesaj));
}

// Marks the page busy, runs the job and takes its answer as the new session. birakildi lets the
// job say, before its answer is looked at, that there is nothing to take; it points into the
// caller's frame, which must last until this task ends.
QCoro::Task<bool> KelebekSinavEkrani::istek(kelebek_ortak::Is is, std::optional<QString> mesaj, const bool *birakildi)
{
    QPointer<KelebekSinavEkrani> ben = this;
    mesgul_ = true;
    goster();
    bekleme_->start(beklemeGosterimi());
    const std::function<void(const Json &)> al = [this, birakildi](const Json &yanit) {
        if (birakildi && *birakildi)
            return;
        KelebekSinav yeni = KelebekSinav::json(yanit);
        // A load sent before this write is older than its answer.
        ++yuklemeNo_;
        // Cleared before sinaviAl, whose goster then draws the new session and the usable buttons
        // in one go. Cleared afterwards, the page would be drawn as busy with the new session
        // first.
        mesgul_ = false;
        sinaviAl(yuklemeNo_, std::move(yeni));
    };
    // An answer that the session is gone brings the page up to date.
    const bool tamam = co_await kelebek_ortak::yaz(this, is, mesaj, al, [this] { yukle(); });
    // Still busy here means that no answer was taken: the write failed or was given up. The page
    // is freed without a new session.
    if (ben && mesgul_) {
        mesgul_ = false;
        goster();
    }
    co_return tamam;
}

void KelebekSinavEkrani::salonSec(const QString &id)
{
    // An explicit choice of room: istenen_ tells the next plan that the user asked for this
    // change. govdeyiGoster uses it up, so it covers a single redraw.
    seciliSalon_ = id;
    istenen_ = true;
    goster();
}

// The student a seat stands for, or an empty string for an empty seat or a missing session. If
// seat a holds 12 and seat b holds 30, during their swap a answers 30 and b answers 12, although
// sinav_ still has them the old way round.
QString KelebekSinavEkrani::kimde(const KoltukRef &koltuk) const
{
    if (suren_ && koltuk == suren_->a)
        return suren_->aya;
    if (suren_ && koltuk == suren_->b)
        return suren_->bye;
    const Json ogrenci = sinav_ ? kelebek_sinav::koltukOzu(*sinav_, koltuk)["ogrenci"] : Json();
    return ogrenci.is_string() ? QString::fromStdString(ogrenci.get<std::string>()) : QString();
}

// The first tap picks an occupied seat, a tap on the same seat drops it, and a tap on another seat
// swaps the two. The second seat may be empty, which moves the student there; an empty seat tapped
// first does nothing.
void KelebekSinavEkrani::koltugaDokun(const KoltukRef &koltuk, bool dolu)
{
    if (mesgul_) {
        // The next seat, tapped at a clerk's pace right after the user's own
        // swap, before the seats look washed out: it waits for the swap's
        // answer.
        if (suren_)
            tutulanlar_.append({koltuk, kimde(koltuk)});
        // Taps during any write other than a swap are dropped, as suren_ is set only by degistir.
        return;
    }
    if (seciliKoltuk_ && *seciliKoltuk_ == koltuk) {
        seciliKoltuk_.reset();
        seciliOz_.reset();
        goster();
    } else if (seciliKoltuk_) {
        degistir(*seciliKoltuk_, koltuk, seciliOz_);
    } else if (dolu && sinav_) {
        seciliKoltuk_ = koltuk;
        // What the seat held is copied at the first tap. A reload may change the plan before the
        // second tap, and the swap must be checked against what the user picked, not against what
        // stands there by then.
        seciliOz_ = kelebek_sinav::koltukOzu(*sinav_, koltuk);
        goster();
    }
}

// Swaps two seats, provided the service still has on them what the user saw. The order is: mark
// the swap in suren_, read and compare, post, clear suren_, then replay the taps that came
// meanwhile.
QCoro::Task<> KelebekSinavEkrani::degistir(KoltukRef a, KoltukRef b, std::optional<Json> secilen)
{
    QPointer<KelebekSinavEkrani> ben = this;
    // The arguments are copies, so clearing the selection here does not disturb the swap that was
    // started from it.
    seciliKoltuk_.reset();
    seciliOz_.reset();
    if (a == b || !sinav_) {
        goster();
        co_return;
    }
    // From the press on, the two seats stand for the students the user sent
    // there: the answer that seats them so changes nothing under the
    // pointer, and the next seat the hand taps is a press of its own.
    suren_ = SurenDegisim{a, b, kimde(b), kimde(a)};
    istenen_ = true;
    goster();
    // The request names seats only: after a colleague changed the plan it
    // would move students nobody here picked. The plan is read first, as
    // whole records are, and the swap goes only while the two seats hold
    // whom this page showed on them; else the plan is shown as it is now.
    const auto ozu = [a, b](const Json &okunan) {
        // Seat a comes before seat b here and in the starting state below. The two arrays are
        // compared as wholes, so another order would read as a change.
        const KelebekSinav taze = KelebekSinav::json(okunan);
        return Json::array({kelebek_sinav::koltukOzu(taze, a), kelebek_sinav::koltukOzu(taze, b)});
    };
    ButunKayit kayit(QString(), yol(), ozu);
    // For seat a the copy from the first tap counts. A drag passes none, so the plan at the moment
    // of the drop stands in; seat b is read from the shown session in both cases.
    kayit.ozuYuklendi(
        Json::array({secilen.value_or(kelebek_sinav::koltukOzu(*sinav_, a)), kelebek_sinav::koltukOzu(*sinav_, b)}));
    // A mismatch is answered without asking the user: the swap is left out and the session just
    // read becomes the answer, which istek then shows like any other.
    const ButunKayit::Soru yenidenYukle = [](const Json &) -> QCoro::Task<Cakisma> { co_return Cakisma::yenidenYukle; };
    const QString y = yol() + QStringLiteral("/degistir");
    const Json govde = kelebek_sinav::degistirGovdesi(a, b);
    const ButunKayit::Yazma yazma = [y, govde](ApiIstemcisi &api) { return api.post(y, govde); };
    bool yenilendi = false;
    // kayit and yenilendi are captured by reference. They live in this coroutine's frame, which
    // stays until the awaited istek has ended, so they must not be moved into a narrower scope.
    const kelebek_ortak::Is is = [this, &kayit, &yenilendi, yenidenYukle, yazma]() -> QCoro::Task<Json> {
        ButunKayit::Sonuc sonuc = co_await kayit.yaz(OturumKapsami::oku(), QPointer<QObject>(this), yenidenYukle, yazma);
        yenilendi = sonuc.tur == ButunKayit::Sonuc::yenidenYuklendi;
        co_return std::move(sonuc.json);
    };
    const bool tamam = co_await istek(is, std::nullopt);
    if (!ben)
        co_return;
    // The seats stand for whom they seat: after a failed swap, not for whom
    // the user sent there.
    suren_.reset();
    goster();
    if (tamam && yenilendi)
        ortak::bildir(this,
                      QStringLiteral("Koltuklar başka bir yerden değişti; yer değiştirilmedi. Planın son hali yüklendi."),
                      true);
    // Comes last, when suren_ is cleared and kimde answers from the session again. The waiting
    // taps are tested against the real plan and no longer against the swap's expected one.
    tutulanDokunuslar();
}

void KelebekSinavEkrani::tutulanDokunuslar()
{
    // The list is emptied before the loop because a replayed tap can add to it. Of three waiting
    // taps the first picks a seat, the second starts a new swap, and the third then finds the page
    // busy and is put back to wait for that swap.
    for (const auto &[koltuk, kim] : std::exchange(tutulanlar_, {})) {
        // A tap is replayed only if its seat still stands for the same student and is usable.
        // After a failed swap the two seats hold their old students again, so a tap meant for the
        // new one is dropped.
        if (!sinav_ || kimde(koltuk) != kim || !kelebek_sinav::koltukOzu(*sinav_, koltuk)["kullanilir"].get<bool>())
            continue;
        koltugaDokun(koltuk, !kim.isEmpty());
    }
}

// Changes one room's invigilators through a dialog, then writes the list of all rooms. Leaving the
// dialog without a choice ends it before anything is sent.
QCoro::Task<> KelebekSinavEkrani::gozetmenDegistir(QString salonId)
{
    QPointer<KelebekSinavEkrani> ben = this;
    if (!sinav_)
        co_return;
    const KelebekSinavSalonu *salon = nullptr;
    for (const KelebekSinavSalonu &s : sinav_->salonlar) {
        if (s.salon.id == salonId)
            salon = &s;
    }
    if (!salon)
        co_return;
    // The room's invigilators as the dialog starts from them.
    QStringList onceki;
    // Copied before the dialog opens. A reload meanwhile replaces sinav_ and with it what salon
    // points to, so nothing after the wait reads salon.
    for (const KelebekGozetmen &g : salon->gozetmenler)
        onceki.append(g.id);
    const std::optional<QStringList> secilen =
        co_await GozetmenPenceresi::ac(this, *salon, veri_.ogretmenler,
                                       kelebek_sinav::digerGozetmenler(*sinav_, salonId), sinav_->gozetmenDurumlari);
    if (!ben || !secilen || !sinav_)
        co_return;
    // The write carries every room's invigilators: a colleague's change to
    // any of them since this page read the session would come undone. It
    // goes the way whole records are written, which asks first.
    const auto ozu = [](const Json &okunan) {
        return kelebek_sinav::gozetmenGovdesi(KelebekSinav::json(okunan), QString(), {});
    };
    ButunKayit kayit(QStringLiteral("Salonların gözetmen listesi"), yol(), ozu);
    // The starting state has this room as the dialog began with it. If it opened on g1 and a
    // reload has brought g2 since, g1 is still what gets compared, so the colleague's g2 counts as
    // a change and is asked about.
    kayit.ozuYuklendi(kelebek_sinav::gozetmenGovdesi(*sinav_, salonId, onceki));
    // Saved over a colleague's change, the other rooms go as the page
    // shows them then.
    const kelebek_ortak::YazmaYapici yazma = kelebek_ortak::putYapici(
        yol() + QStringLiteral("/gozetmenler"),
        [this, salonId, secim = *secilen, basilan = kelebek_sinav::gozetmenGovdesi(*sinav_, salonId, *secilen)] {
            // Worked out when the write is built, so it takes the other rooms from the session
            // shown at that moment. basilan, made beforehand, serves if the page has lost its
            // session by then.
            return sinav_ ? kelebek_sinav::gozetmenGovdesi(*sinav_, salonId, secim) : basilan;
        });
    bool birakildi = false;
    const kelebek_ortak::Is is = [this, &kayit, &birakildi, yazma]() -> QCoro::Task<Json> {
        ButunKayit::Sonuc sonuc = co_await kelebek_ortak::sorarakYaz(this, kayit, yazma);
        // Set before istek looks at the answer. Given up or gone, there is no session to take;
        // after a reload the flag stays false and the session read is shown.
        birakildi = sonuc.tur == ButunKayit::Sonuc::vazgecildi || sonuc.tur == ButunKayit::Sonuc::gitti;
        co_return std::move(sonuc.json);
    };
    co_await istek(is, std::nullopt, &birakildi);
}

QCoro::Task<bool> KelebekSinavEkrani::onay(kelebek_sinav::Onay o, QString ek)
{
    co_return co_await ortak::sor(this, o.baslik, o.metin, QStringLiteral("Vazgeç"), o.dugme, std::nullopt, std::nullopt, ek);
}

// Reads the session, lets soru build a question from it, and writes only once that question is
// answered with yes. The comparison starts from null: where soru has no question the essence is
// null as well, so nothing differs and the write goes unasked.
QCoro::Task<ButunKayit::Sonuc> KelebekSinavEkrani::sorarakYaz(Soru soru, ButunKayit::Yazma yazma)
{
    // The page may be seconds old: a colleague may have published, moved,
    // placed or deleted the session since. What the question says is built
    // from the service's session, and compared again right before the write.
    const ButunKayit::Ozu ozu = [soru](const Json &okunan) {
        const KelebekSinav s = KelebekSinav::json(okunan);
        const std::optional<kelebek_sinav::Onay> o = soru(s);
        // The essence is what the user agrees to. If it changes between the answer and the write,
        // the agreement no longer fits and the question is put again.
        return o ? kelebek_sinav::onaylananOz(s, *o) : Json();
    };
    ButunKayit kayit(QString(), yol(), ozu);
    // Nothing is confirmed yet: a write that asks, asks.
    kayit.ozuYuklendi(Json());
    const ButunKayit::Soru sor = [this, soru](const Json &okunan) -> QCoro::Task<Cakisma> {
        KelebekSinav taze = KelebekSinav::json(okunan);
        const std::optional<kelebek_sinav::Onay> o = soru(taze);
        // Must come before sinaviAl: the note tells the shown session from the fresh one, and that
        // call replaces the first and moves the second away.
        const QString ek = sinav_ ? kelebek_sinav::degisimNotu(*sinav_, taze) : QString();
        // The session read here is newer than any load still under way, so those loads are made
        // out of date before it is shown. The question then stands over the plan it speaks of.
        ++yuklemeNo_;
        sinaviAl(yuklemeNo_, std::move(taze));
        if (!o)
            co_return Cakisma::ustuneYaz;
        const bool evet = co_await onay(*o, ek);
        co_return evet ? Cakisma::ustuneYaz : Cakisma::vazgec;
    };
    co_return co_await kayit.yaz(OturumKapsami::oku(), QPointer<QObject>(this), sor, std::move(yazma));
}

// Runs a confirmed write under the busy state and returns true only if it was really written.
QCoro::Task<bool> KelebekSinavEkrani::sorarakIstek(Soru soru, ButunKayit::Yazma yazma, std::optional<QString> mesaj)
{
    bool birakildi = false;
    const kelebek_ortak::Is is = [this, &birakildi, soru, yazma]() -> QCoro::Task<Json> {
        ButunKayit::Sonuc sonuc = co_await sorarakYaz(soru, yazma);
        // Every outcome but a write counts as left, so istek takes no answer from it. The page
        // loses nothing by that, as sor has already shown the session it read.
        birakildi = sonuc.tur != ButunKayit::Sonuc::yazildi;
        co_return std::move(sonuc.json);
    };
    // No message is passed down, because yaz is not told of birakildi and could announce a write
    // the user gave up. It is shown below once both results agree.
    const bool tamam = co_await istek(is, std::nullopt, &birakildi);
    const bool yazildi = tamam && !birakildi;
    if (yazildi && mesaj)
        ortak::bildir(this, *mesaj);
    co_return yazildi;
}

QCoro::Task<> KelebekSinavEkrani::gozetmenAta()
{
    const QString y = yol() + QStringLiteral("/gozetmen-ata");
    const ButunKayit::Yazma yazma = [y](ApiIstemcisi &api) { return api.post(y, Json::object()); };
    // Takes no notice of the session's state and has a question for each one, so an assignment is
    // not sent without being confirmed.
    const Soru soru = [](const KelebekSinav &) { return std::optional(kelebek_sinav::gozetmenAtamaOnayi()); };
    co_await sorarakIstek(soru, yazma, QStringLiteral("Gözetmenler atandı."));
}

QCoro::Task<> KelebekSinavEkrani::yerlestir()
{
    if (!sinav_)
        co_return;
    // A placement that would undo one is asked about as such, built from
    // the service's session: a colleague may have placed the students and
    // moved some by hand since.
    const QString y = yol() + QStringLiteral("/yerlestir");
    const std::chrono::milliseconds sure = yerlestirmeSuresi();
    // Placing gets a time limit of its own, handed to the post. It is copied into the call at the
    // press, so a later change of the setting does not reach a placement already started.
    const ButunKayit::Yazma yazma = [y, sure](ApiIstemcisi &api) { return api.post(y, Json::object(), sure); };
    // Used directly as soru: a session for which it returns no question is placed without asking.
    const Soru soru = kelebek_sinav::yerlestirmeOnayi;
    co_await sorarakIstek(soru, yazma, QStringLiteral("Öğrenciler yerleştirildi."));
}

QCoro::Task<> KelebekSinavEkrani::yayinla()
{
    QPointer<KelebekSinavEkrani> ben = this;
    if (!sinav_)
        co_return;
    const QString y = yol() + QStringLiteral("/yayinla");
    const ButunKayit::Yazma yazma = [y](ApiIstemcisi &api) { return api.post(y, Json::object()); };
    const Soru soru = [](const KelebekSinav &s) { return std::optional(kelebek_sinav::yayinOnayi(s)); };
    // No fixed message goes along, since its text depends on the session that comes back. It is
    // built below from sinav_, after istek has taken the answer.
    const bool yazildi = co_await sorarakIstek(soru, yazma, std::nullopt);
    // Said of the session as it went out.
    if (ben && yazildi && sinav_)
        ortak::bildir(this, kelebek_sinav::yayinMesaji(*sinav_));
}

// Goes to sorarakYaz without istek, which would try to read the answer to a deletion as a session.
// That is why errors are caught and reported here.
QCoro::Task<> KelebekSinavEkrani::sil()
{
    QPointer<KelebekSinavEkrani> ben = this;
    if (!sinav_)
        co_return;
    std::optional<bool> yok;
    bool silindi = false;
    try {
        const QString y = yol();
        const ButunKayit::Yazma yazma = [y](ApiIstemcisi &api) { return api.delete_(y); };
        const Soru soru = [](const KelebekSinav &s) { return std::optional(kelebek_sinav::silmeOnayi(s)); };
        const ButunKayit::Sonuc s = co_await sorarakYaz(soru, yazma);
        // Three endings follow from this: deleted closes the page, given up leaves it as it is,
        // and a record already gone loads again, which leads to sinavGitti.
        silindi = s.tur == ButunKayit::Sonuc::yazildi;
    } catch (...) {
        if (ben)
            ortak::bildir(this, api::hataMetni(std::current_exception()), true);
        yok = kelebek_ortak::kayitYok(std::current_exception());
    }
    if (!ben)
        co_return;
    if (silindi)
        kapat();
    else if (yok && *yok)
        // Deleted elsewhere already: the page shows that it is gone.
        yukle();
}

QCoro::Task<> KelebekSinavEkrani::duzenle()
{
    QPointer<KelebekSinavEkrani> ben = this;
    if (!sinav_)
        co_return;
    const std::optional<KelebekSinav> kayitli = co_await KelebekSinavFormu::ac(this, veri_, sinav_, std::nullopt);
    if (!ben)
        co_return;
    if (kayitli) {
        sinav_ = kayitli;
        goster();
    } else {
        // Left without saving: the form may have found the session changed
        // or gone on the service meanwhile, which the page then shows.
        yukle();
    }
}

QCoro::Task<> KelebekSinavEkrani::kopyala()
{
    QPointer<KelebekSinavEkrani> ben = this;
    if (!sinav_)
        co_return;
    // The session goes in the last place, as the one to copy from; duzenle passes it one place
    // earlier, as the one to change. The result has its own id, which the new page loads.
    const std::optional<KelebekSinav> kopya = co_await KelebekSinavFormu::ac(this, veri_, std::nullopt, sinav_);
    if (!ben || !kopya)
        co_return;
    auto *yeni = new KelebekSinavEkrani(kopya->id, veri_);
    // Copied, not moved: this page still calls it when it closes just below, and the copy's page
    // calls it again at its own end.
    yeni->kapaninca = kapaninca;
    BolumYigini::acVeBekle(this, yeni);
    kapat();
}

QCoro::Task<> KelebekSinavEkrani::zarf()
{
    QPointer<KelebekSinavEkrani> ben = this;
    if (!sinav_)
        co_return;
    const bool yazdirilsin = co_await ZarfPenceresi::ac(this, *sinav_);
    if (ben && yazdirilsin)
        co_await yazdir(QStringLiteral("zarf"));
}

// Makes the document named by tur and opens or saves it. The names are those of the print menu's
// entries; an unknown one falls through all the branches and does nothing.
QCoro::Task<> KelebekSinavEkrani::yazdir(QString tur)
{
    if (!sinav_)
        co_return;
    // A copy, because a reload or write may replace sinav_ while the report is being made. The
    // builders carry it by value, and salon below points into it, so both stay valid across the
    // waits.
    const KelebekSinav s = *sinav_;
    using Kurucu = pdf::PdfBelgesi (*)(const RaporBasligi &, const KelebekSinav &);
    static const QHash<QString, Kurucu> kurucular{
        {QStringLiteral("sube"), &kelebek_pdf::kelebekSubePdf},
        {QStringLiteral("yoklama"), &kelebek_pdf::kelebekYoklamaPdf},
        {QStringLiteral("gozetmen"), &kelebek_pdf::kelebekGozetmenPdf},
        {QStringLiteral("zarf"), &kelebek_pdf::kelebekZarfPdf},
    };
    if (tur == QLatin1String("salon") || tur == QLatin1String("tek_salon")) {
        // Stays empty for the list of all rooms and is set only for a single one; the same builder
        // serves both.
        std::optional<QString> salonId;
        const KelebekSinavSalonu *salon = nullptr;
        if (tur == QLatin1String("tek_salon")) {
            // An exam without rooms has no room to print alone.
            salon = kelebek_sinav::seciliSalon(s, seciliSalon_);
            if (!salon)
                co_return;
            salonId = salon->salon.id;
        }
        const PdfKurucu kurucu = [s, salonId](const RaporBasligi &c) {
            return kelebek_pdf::kelebekSalonPdf(c, s, salonId);
        };
        co_await raporlar_ekrani::raporPdfAc(this, kelebek_sinav::dosyaAdi(tur, s, salon), kurucu);
    } else if (const auto it = kurucular.constFind(tur); it != kurucular.cend()) {
        const Kurucu belge = *it;
        const PdfKurucu kurucu = [s, belge](const RaporBasligi &c) { return belge(c, s); };
        co_await raporlar_ekrani::raporPdfAc(this, kelebek_sinav::dosyaAdi(tur, s, nullptr), kurucu);
    } else if (tur == QLatin1String("excel")) {
        QString okul;
        // Without a signed-in profile the school's name stays empty and the workbook is made all
        // the same.
        if (OturumKapsami::var() && OturumKapsami::oku().profil())
            okul = OturumKapsami::oku().profil()->okul.ad;
        const std::function<QByteArray()> kurucu = [okul, s] {
            return excel_raporlari::kelebekExcel(okul, s, kelebek_pdf::kelebekZamanMetni(s));
        };
        const nlohmann::ordered_json kayit{{"rapor", "kelebek"}, {"adet", s.yerlesen}};
        co_await excel_indirme::excelVer(this, kelebek_sinav::dosyaAdi(tur, s, nullptr), kayit, kurucu);
    }
}

// Builds the row of actions anew, left to right in the order of the code. Edit and delete are the
// only ones a shown session can lack, namely a past one, so eylemleriGoster tests just these two
// for null.
void KelebekSinavEkrani::eylemleriKur()
{
    ortak::duzeniBosalt(eylemler());
    duzenleDugmesi_ = nullptr;
    silDugmesi_ = nullptr;
    if (!sinav_)
        return;
    const auto dugme = [this](const QString &metin, const char *ad, DugmeRolu rol) {
        QPushButton *d = ortak::dugme(metin, rol, std::nullopt, std::nullopt, this);
        d->setObjectName(QString::fromLatin1(ad));
        eylemler()->addWidget(d);
        return d;
    };
    // Edit and delete step aside while a write runs; their room stays, so
    // the actions beside them do not move.
    if (!sinav_->gecmis) {
        duzenleDugmesi_ = dugme(QStringLiteral("Düzenle"), "duzenle", DugmeRolu::metin);
        ortak::yeriniKoru(duzenleDugmesi_);
        connect(duzenleDugmesi_, &QPushButton::clicked, this, [this] { duzenle(); });
    }
    kopyaDugmesi_ = dugme(QStringLiteral("Sınavı kopyala"), "kopyala", DugmeRolu::metin);
    connect(kopyaDugmesi_, &QPushButton::clicked, this, [this] { kopyala(); });
    ortak::sirasiGelinceBas(kopyaDugmesi_);
    zarfDugmesi_ = dugme(QStringLiteral("Zarf dağılımı (salona kaç kâğıt)"), "zarf", DugmeRolu::metin);
    connect(zarfDugmesi_, &QPushButton::clicked, this, [this] { zarf(); });

    yazdirDugmesi_ = new QToolButton(this);
    yazdirDugmesi_->setObjectName(QStringLiteral("yazdir"));
    yazdirDugmesi_->setText(QStringLiteral("Yazdır"));
    yazdirDugmesi_->setPopupMode(QToolButton::InstantPopup);
    ortak::rolVer(yazdirDugmesi_, DugmeRolu::metin);
    auto *menu = new QMenu(yazdirDugmesi_);
    menu->setObjectName(QStringLiteral("yazdirMenusu"));
    // The first text of each pair is both the entry's object name and the tur given to yazdir, so
    // it has to match a name known there.
    const std::pair<const char *, const char *> girdiler[] = {
        {"salon", "Salon kapı listeleri ve krokiler"},
        {"tek_salon", "Yalnız seçili salon"},
        {"sube", "Şube listeleri (öğrencinin salonu)"},
        {"yoklama", "Salon yoklama ve imza listeleri"},
        {"gozetmen", "Gözetmen görev çizelgesi"},
        {"zarf", "Zarf dağılımı (salona kaç kâğıt)"},
    };
    for (const auto &[tur, etiket] : girdiler) {
        QAction *a = menu->addAction(QString::fromUtf8(etiket));
        a->setObjectName(QString::fromLatin1(tur));
        connect(a, &QAction::triggered, this, [this, t = QString::fromLatin1(tur)] { yazdir(t); });
    }
    menu->addSeparator();
    QAction *excel = menu->addAction(QStringLiteral("Excel (bütün yerleşim)"));
    excel->setObjectName(QStringLiteral("excel"));
    connect(excel, &QAction::triggered, this, [this] { yazdir(QStringLiteral("excel")); });
    yazdirDugmesi_->setMenu(menu);
    // The page is held while the menu is open. A redraw could rebuild the actions, and the menu
    // belongs to a button that would be removed with them.
    connect(menu, &QMenu::aboutToShow, this, &KelebekSinavEkrani::tut);
    // Once the menu has closed and run its entry.
    connect(menu, &QMenu::aboutToHide, this, [this] { QTimer::singleShot(0, this, &KelebekSinavEkrani::birak); });
    eylemler()->addWidget(yazdirDugmesi_);

    if (!sinav_->gecmis) {
        silDugmesi_ = dugme(QStringLiteral("Sil"), "sil", DugmeRolu::tehlike);
        ortak::yeriniKoru(silDugmesi_);
        connect(silDugmesi_, &QPushButton::clicked, this, [this] { sil(); });
    }
}

// Needs a session and the buttons of eylemleriKur. Copying pauses during a write but is open to
// past sessions; envelopes and printing depend only on whether the students are placed.
void KelebekSinavEkrani::eylemleriGoster()
{
    const bool yerlesti = sinav_->yerlesti;
    if (duzenleDugmesi_)
        duzenleDugmesi_->setVisible(duzenlenebilir());
    if (silDugmesi_)
        silDugmesi_->setVisible(duzenlenebilir());
    kopyaDugmesi_->setEnabled(!mesgul_);
    zarfDugmesi_->setEnabled(yerlesti);
    yazdirDugmesi_->setEnabled(yerlesti);
}

// Builds the frame of the page: actions, header and middle part. goster calls it only when there
// is no frame yet or the session has turned into a past one or back, as the header and the actions
// differ between the two.
void KelebekSinavEkrani::sayfayiKur()
{
    eylemleriKur();
    auto *govde = new QWidget;
    auto *d = new QVBoxLayout(govde);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    QPointer<KelebekSinavEkrani> ben = this;
    // The three callbacks are told apart by their order alone: place, assign invigilators,
    // publish.
    ust_ = new SinavBasligi(sinav_->gecmis,
                            {[ben] {
                                 if (ben)
                                     ben->yerlestir();
                             },
                             [ben] {
                                 if (ben)
                                     ben->gozetmenAta();
                             },
                             [ben] {
                                 if (ben)
                                     ben->yayinla();
                             }},
                            govde);
    d->addWidget(ust_);
    orta_ = new PlanVeUyarilar(govde);
    d->addWidget(orta_, 1);
    // These point into the body that govdeAyarla is about to replace. Null makes govdeyiGoster
    // build its parts afresh in the new one.
    bosGovde_ = nullptr;
    salonListesi_ = nullptr;
    alanDuzeni_ = nullptr;
    salonSatirlari_ = nullptr;
    plan_ = nullptr;
    govdeAyarla(govde);
}

// Fills the middle part with either a hint or the room list and plan, reusing what already stands
// there where it can.
void KelebekSinavEkrani::govdeyiGoster(const QList<KelebekSinavTuru> &turler)
{
    const KelebekSinav &s = *sinav_;
    const bool oturanVar = std::any_of(s.salonlar.begin(), s.salonlar.end(),
                                       [](const KelebekSinavSalonu &salon) { return !salon.yerler().empty(); });
    const KelebekSinavSalonu *secili = kelebek_sinav::seciliSalon(s, seciliSalon_);
    // The hint needs no room at all, or nobody placed. A session not marked as placed but with one
    // student seated in some room still shows its plan.
    if (!secili || (!s.yerlesti && !oturanVar)) {
        // The hint's text depends only on gecmis, and a change of that rebuilds the whole page, so
        // a standing hint is still right.
        if (bosGovde_)
            return;
        // The list starts afresh when rooms are shown again.
        salonListesi_ = nullptr;
        alanDuzeni_ = nullptr;
        salonSatirlari_ = nullptr;
        plan_ = nullptr;
        QLabel *l = kelebek_ortak::etiket(
            s.gecmis ? QStringLiteral("Bu sınavda yerleşim yapılmamış.")
                     : QStringLiteral("\"Öğrencileri yerleştir\" ile başlayın. Kurallar: aynı şubeden iki öğrenci yan "
                                      "yana ve önlü arkalı oturmaz; mümkünse sıra arkadaşı başka sınava giren biridir; "
                                      "öğrenci kendi sınıfında sınava girmez."),
            14, 500, nullptr, ortak::TemaRengi::ikincilYazi);
        l->setObjectName(QStringLiteral("bosGovde"));
        l->setAlignment(Qt::AlignCenter);
        l->setContentsMargins(60, 40, 60, 40);
        bosGovde_ = l;
        // The height function may be asked after the label is gone; the QPointer then makes it
        // answer 0.
        orta_->govdeKoy(l, [p = QPointer<QLabel>(l)](int genislik) { return p ? p->heightForWidth(genislik) : 0; });
        return;
    }
    if (!salonListesi_) {
        bosGovde_ = nullptr;
        auto *alan = new QWidget;
        alanDuzeni_ = new QHBoxLayout(alan);
        alanDuzeni_->setContentsMargins(0, 0, 0, 0);
        alanDuzeni_->setSpacing(0);
        salonListesi_ = new QWidget(alan);
        salonListesi_->setObjectName(QStringLiteral("salon_listesi"));
        // This width is part of the 271 taken off below: 270 for the list and 1 for the rule. Of a
        // width of 1000 the plan gets 729. Change both together.
        salonListesi_->setFixedWidth(270);
        QVBoxLayout *ld = kelebek_ortak::kaydirmali(salonListesi_, 4);
        ld->setSpacing(2);
        ld->addStretch();
        salonSatirlari_ = new TembelListe(ld, 0, salonListesi_->findChild<QScrollArea *>());
        alanDuzeni_->addWidget(salonListesi_);
        alanDuzeni_->addWidget(ortak::ayrac(alan, Qt::Vertical));
        // The plan stands right of the list and its rule.
        orta_->govdeKoy(alan, [this](int genislik) { return plan_ ? plan_->dogalYukseklik(genislik - 271) : 0; });
    }

    // The rows of the rooms shown stay; each takes the room's new state.
    // Rows built later, as the list scrolls, read the session shown then.
    const bool atanmiyor = s.gozetmenAtama == QLatin1String("yok");
    // The row number is the distance between two pointers, so secili has to point into this very
    // list and not into a copy of it.
    const qsizetype seciliSira = secili - s.salonlar.constData();
    const auto satirGoster = [this, seciliSira, atanmiyor](salon_plani::SalonSatiri *satir, qsizetype i) {
        const KelebekSinavSalonu &salon = sinav_->salonlar[i];
        satir->goster(salon, i == seciliSira, kelebek_sinav::salonIhlalSayisi(*sinav_, salon.salon.id), atanmiyor);
    };
    // The room's id is the row's key, so a row follows its room and not its position when the
    // session changes.
    salonSatirlari_->yenile(
        s.salonlar.size(),
        [this, satirGoster](qsizetype i) {
            const KelebekSinavSalonu &salon = sinav_->salonlar[i];
            auto *satir = new salon_plani::SalonSatiri(salon, false, 0, false);
            satirGoster(satir, i);
            // The id is copied for the click, which may come after sinav_ has been replaced and
            // the room has moved to another index.
            const QString id = salon.salon.id;
            connect(satir, &salon_plani::SalonSatiri::clicked, this, [this, id] { salonSec(id); });
            return satir;
        },
        [this](qsizetype i) { return sinav_->salonlar[i].salon.id.toUtf8(); });
    const QList<QWidget *> &satirlar = salonSatirlari_->satirlar();
    // yenile keeps rows that were already built, and those still show the earlier state; each is
    // brought up to date here.
    for (qsizetype i = 0; i < satirlar.size(); ++i)
        satirGoster(static_cast<salon_plani::SalonSatiri *>(satirlar[i]), i);

    salon_plani::PlanDurumu durum;
    durum.secili = seciliKoltuk_;
    durum.duzenlenebilir = duzenlenebilir();
    durum.dokunmaBekler = suren_.has_value();
    durum.kimde = [this](const KoltukRef &k) { return kimde(k); };
    // Read and cleared in one step. The mark belongs to this redraw only; left set, it would make
    // a later change from elsewhere pass for one the user asked for.
    durum.istenen = std::exchange(istenen_, false);
    // plan_ is first offered the new state in place. Only when it returns false is a new view
    // built below.
    if (plan_ && plan_->goster(*secili, s, turler, durum))
        return;
    salon_plani::SalonGorunumu::Eylemler e;
    e.dokun = [this](KoltukRef k, bool dolu) { koltugaDokun(k, dolu); };
    e.degistir = [this](KoltukRef a, KoltukRef b) { degistir(a, b); };
    // A drag holds the page so that the plan under the pointer is not replaced. Its end may be
    // reported after the page is gone, hence the QPointer.
    e.suruklemede = [ben = QPointer<KelebekSinavEkrani>(this)](bool basladi) {
        if (ben)
            basladi ? ben->tut() : ben->birak();
    };
    e.gozetmenDegistir = [this](const QString &id) {
        if (duzenlenebilir())
            gozetmenDegistir(id);
    };
    auto *yeni = new salon_plani::SalonGorunumu(*secili, s, turler, durum, std::move(e));
    if (plan_) {
        // Hidden while it still stands in the layout: a part of the page
        // taken away, not an overlay closing.
        plan_->hide();
        alanDuzeni_->replaceWidget(plan_, yeni);
        // Deleted later, because a tap on this very plan may have led here through koltugaDokun,
        // and its handler is still running.
        plan_->deleteLater();
        // Seats alike to the old ones where they stood, which may seat
        // other students now.
        if (!durum.istenen)
            ortak::icerikDegisti(yeni);
    } else {
        alanDuzeni_->addWidget(yeni, 1);
    }
    plan_ = yeni;
}

// Draws the page from the current members and can be called at any time, also repeatedly. Frame,
// room rows and plan are kept where they still fit; only what no longer does is built again.
void KelebekSinavEkrani::goster()
{
    if (tutan_ > 0) {
        // Shown once the drag ends; what arrives meanwhile is no longer
        // only what the user asked for.
        bekleyenKurulum_ = true;
        return;
    }
    setBaslik(sinav_ ? sinav_->ad : QStringLiteral("Sınav"));
    if (!sinav_) {
        // Forgotten because the body below replaces them. With ust_ null, the next session to
        // arrive gets a new frame from sayfayiKur.
        ust_ = nullptr;
        orta_ = nullptr;
        eylemleriKur();
        if (!hata_) {
            govdeAyarla(new OrtadaYukleniyor);
            return;
        }
        auto *yer = new QWidget;
        auto *d = new QVBoxLayout(yer);
        d->addStretch();
        auto *k = new BilgiKutusu(*hata_, QColor::fromRgba(kelebek_sinav::kirmizi), Ikon::hata, yer);
        k->setObjectName(QStringLiteral("hata"));
        k->setMaximumWidth(520);
        d->addWidget(k, 0, Qt::AlignHCenter);
        d->addStretch();
        govdeAyarla(yer);
        return;
    }
    if (!ust_ || ust_->gecmis() != sinav_->gecmis)
        sayfayiKur();
    eylemleriGoster();
    // The exam types are worked out once for the legend, the colours and
    // the paper counts.
    const QList<KelebekSinavTuru> turler = sinav_->sinavTurleri();
    ust_->goster(*sinav_, turler, duzenlenebilir(), mesgul_);
    // A write that ends within the 250 ms stops the timer here, so the seats never take on the
    // waiting look.
    if (!mesgul_) {
        bekleme_->stop();
        beklemeGorunur_ = false;
    }
    govdeyiGoster(turler);
    // Set after govdeyiGoster, which may have just replaced the plan: one built while a long write
    // runs takes on the waiting look too.
    if (plan_)
        plan_->setBekliyor(beklemeGorunur_);
    orta_->uyarilariGoster(*sinav_);
}
