/*
 * Edits two records of times, each read from the service and saved back whole: the week's lesson
 * hours with the lunch break, and one hour per boarding type. An answer passes through yuklendi to
 * the subclass's al; an edit goes through degistir, which changes the copy in memory, marks it
 * changed and redraws by way of goster and ciz. While kaydet waits for the service the controls
 * are disabled, and a press on one is kept in kayittanSonra_ and run once the save has ended.
 * Dialogs and requests are awaited in coroutines, which hold the widget in a QPointer and test it
 * before going on, as it may be gone by then.
 */
#include "bilesenler/ders_programi.h"

#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kapanis_sorusu.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/pencere_iskeleti.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/yonetim_parcalari.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "cekirdek/yonetim/gunun_akisi.h"
#include "theme/app_theme.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

using Json = nlohmann::ordered_json;

// The callers here pass 0 as a placeholder; ciz writes the real time before the button is of use.
QPushButton *saatDugmesi(int dakika, QWidget *ebeveyn)
{
    auto *d = ortak::dugme(ders_programi::saatYazisi(dakika), DugmeRolu::cerceveli, std::nullopt, std::nullopt, ebeveyn);
    d->setObjectName(QStringLiteral("saat"));
    d->setMinimumWidth(84);
    return d;
}

// A type without a name gives an empty text, where at() would throw.
QString adMetni(const Json &tur)
{
    const auto it = tur.find("ad");
    return it == tur.end() ? QString() : gunun_akisi::metin(*it);
}

} // namespace

// --- saatSec

SaatSecici::SaatSecici(QWidget *ebeveyn, int dakika, const QString &baslik)
    : QDialog(ebeveyn)
{
    QVBoxLayout *d = pencere_iskeleti::cerceve(this, QStringLiteral("saatSecici"), baslik, 320);
    saat_ = new QTimeEdit(this);
    saat_->setObjectName(QStringLiteral("saat"));
    // Always 24-hour, whatever the system's setting.
    saat_->setDisplayFormat(QStringLiteral("HH:mm"));
    const auto [s, dk] = ders_programi::secicidekiSaat(dakika);
    saat_->setTime(QTime(s, dk));
    saat_->setFont(AppTheme::yazi(26, 700));
    d->addWidget(saat_);
    QHBoxLayout *eylemler = parca::eylemler(d);
    parca::vazgec(this, eylemler);
    // Return takes the time typed: a picker is no question, and dropping
    // what the user typed is no safe way out of it.
    parca::onay(this, eylemler, QStringLiteral("Tamam"))->setDefault(true);
    // Typing goes to the time at once, with no click into the field first.
    saat_->setFocus();
}

// Minutes since midnight, the unit the editors keep: 08:30 gives 8 * 60 + 30 = 510. The result
// lies between 0 and 1439.
int SaatSecici::dakika() const
{
    return saat_->time().hour() * 60 + saat_->time().minute();
}

// Opens the picker over the window of the given widget and waits for it. None means that it was
// dismissed, or that it was destroyed while open, which is why the pointer is tested before the
// time is read from it.
QCoro::Task<std::optional<int>> ders_programi::saatSec(QWidget *baglam, int dakika, QString baslik)
{
    SahipliPencere<SaatSecici> secici(new SaatSecici(baglam ? baglam->window() : nullptr, dakika, baslik));
    const int sonuc = co_await ortak::pencereSonucu(secici.get());
    if (!secici || sonuc != QDialog::Accepted)
        co_return std::nullopt;
    co_return secici->dakika();
}

// --- EditorYigini

EditorYigini::EditorYigini(QWidget *sahip)
    : yigin_(new QStackedLayout(sahip))
    , hataKutusu_(new BilgiKutusu(QString(), tema_renk::kirmizi, Ikon::hata))
    , kart_(new Kart(nullptr, 16, 16))
{
    // The order of the pages matters: goster picks loading as index 0 and the card as index 2,
    // with the error box between them.
    yigin_->addWidget(new NobetSaatiYukleniyor(40));
    hataKutusu_->setObjectName(QStringLiteral("hataKutusu"));
    yigin_->addWidget(hataKutusu_);
    yigin_->addWidget(kart_);
}

// An error outranks the data: its page shows even when there is a record to draw. The result tells
// the caller whether the card is the page in view and so needs drawing.
bool EditorYigini::goster(const std::optional<QString> &hata, bool veriVar)
{
    if (hata) {
        hataKutusu_->setMetin(*hata);
        yigin_->setCurrentWidget(hataKutusu_);
        return false;
    }
    yigin_->setCurrentIndex(veriVar ? 2 : 0);
    return veriVar;
}

// --- ZamanDuzenleyicisi

ZamanDuzenleyicisi::ZamanDuzenleyicisi(QString okumaYolu, QString yazmaYolu, QString basari, QString kayitAdi,
                                       QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , okumaYolu_(okumaYolu)
    , yazmaYolu_(std::move(yazmaYolu))
    , basari_(std::move(basari))
    , kayit_(std::move(kayitAdi), std::move(okumaYolu), [this](const Json &okunan) { return oz(okunan); })
    , yigin_(this)
    , tazelenir_(Tazelenir::ekranIcin(this, [this] { return yukle(true); },
                                      TazelenirAyarlari{true, [this] { return durum_.tazelenebilir(); }}))
{
    // The state is read when the question arises, not here, so edits made later count.
    KapanisSorusu::izle(this, [this] { return durum_.degisti(); });
}

// ciz runs only when there is a record, and the subclasses' ciz relies on that: they dereference
// theirs without a test. Subclass constructors call this themselves, as virtual calls made in the
// base constructor would not reach them.
void ZamanDuzenleyicisi::goster()
{
    if (yigin_.goster(hata_, veriVar()))
        ciz();
}

// The one way to change the record. It refuses, and returns false, before the first answer and
// during a save, because the service's answer to the save replaces the record and would swallow an
// edit made meanwhile. The edit runs before this returns, so callers may capture locals by
// reference.
bool ZamanDuzenleyicisi::degistir(const std::function<void()> &duzenleme)
{
    if (!veriVar() || durum_.kaydediliyor())
        return false;
    duzenleme();
    // Marked before the drawing, since ciz enables the save button by this state.
    durum_.degistir();
    goster();
    return true;
}

// Sets what a press on a disabled control does while a save runs. There is one slot for the whole
// editor, so of several presses the last one counts.
void ZamanDuzenleyicisi::kayittanSonra(QWidget *denetim, std::function<void()> is)
{
    // Only while saving: a control disabled for another reason (a time to
    // remove that is not there, no `is`) takes no press. The controls stay
    // from one drawing to the next, so what a press on one holds is set at
    // each.
    if (!durum_.kaydediliyor() || !is) {
        // Replaces the action an earlier drawing left on the control; otherwise a later press
        // could run one made for a state long gone.
        ortak::mesgulkenBasilinca(denetim, [] {});
        return;
    }
    ortak::mesgulkenBasilinca(denetim, [this, is = std::move(is)] {
        // If the save has ended by the time the press arrives, the action runs at once, as kaydet
        // will no longer come to collect it. The slot is emptied before the call, so the action
        // may fill it again.
        kayittanSonra_ = is;
        if (!durum_.kaydediliyor())
            std::exchange(kayittanSonra_, {})();
    });
}

void ZamanDuzenleyicisi::yuklendi(const Json &cevap)
{
    // al has to come first: PansiyonSaatleri::oz chooses what to compare by the types in veri_,
    // which al sets.
    al(cevap);
    // Compared as the answer just taken shows the record.
    kayit_.yuklendi(cevap);
}

// Loads the record. A quiet load that fails leaves a record already on screen alone; without a
// record, or when the load is not quiet, the failure takes over the page.
QCoro::Task<> ZamanDuzenleyicisi::yukle(bool sessiz)
{
    QPointer<ZamanDuzenleyicisi> ben(this);
    const quint64 isaret = durum_.yuklemeBasladi();
    // The request gets its own copy of the path, so it does not reach into a widget that may be
    // destroyed during the wait.
    const QString yol = okumaYolu_;
    Oturum &oturum = OturumKapsami::oku();
    auto cagri = [yol](ApiIstemcisi &api) { return api.get(yol); };
    try {
        const Json cevap = co_await oturum.istek(cagri);
        // Edits made or a save finished meanwhile win over a quiet answer.
        if (!ben || !ben->durum_.cevapAlinir(sessiz, isaret))
            co_return;
        // The old error is cleared only after the answer has been taken in: if reading the answer
        // throws, the catch below reports it like a failed request.
        ben->yuklendi(cevap);
        ben->hata_.reset();
    } catch (const std::exception &h) {
        if (!ben || (sessiz && ben->veriVar()))
            co_return;
        ben->hata_ = api::hataMetni(h);
    }
    ben->goster();
}

// Writes the whole record and takes the service's answer as the new one. Does nothing without a
// record or while another save runs.
QCoro::Task<> ZamanDuzenleyicisi::kaydet()
{
    if (!veriVar() || durum_.kaydediliyor())
        co_return;
    QPointer<ZamanDuzenleyicisi> ben(this);
    // The state is set before the redraw, so that this drawing disables the controls and gives
    // them the actions to keep for afterwards.
    durum_.kayitBasladi();
    goster();
    try {
        // The write holds copies of the path and of the function that makes the body; the body
        // itself is made when the write runs.
        const std::function<Json()> govde = ben->govdesi();
        const QString yazma = ben->yazmaYolu_;
        const ButunKayit::Yazma yaz = [yazma, govde](ApiIstemcisi &api) { return api.put(yazma, govde()); };
        const ButunKayit::Sonuc sonuc = co_await ortak::butunKaydiYaz(this, kayit_, yaz);
        if (!ben)
            co_return;
        switch (sonuc.tur) {
        case ButunKayit::Sonuc::yazildi:
            // The server's answer is the new state.
            ben->yuklendi(sonuc.json);
            ben->durum_.kayitBitti(true);
            ortak::bildir(ben, ben->basari_);
            break;
        case ButunKayit::Sonuc::yenidenYuklendi:
            // The service's copy instead of the edits, nothing written.
            ben->yuklendi(sonuc.json);
            ben->durum_.kayitBitti(true);
            break;
        // Neither outcome brings a record to take, so the one in memory stays with its edits, and
        // the save ends as not done.
        case ButunKayit::Sonuc::vazgecildi:
        case ButunKayit::Sonuc::gitti:
            ben->durum_.kayitBitti(false);
            break;
        }
    } catch (const std::exception &h) {
        if (!ben)
            co_return;
        // A failed save keeps the record and its edits too; the user gets the message and can
        // press save again.
        ben->durum_.kayitBitti(false);
        ortak::bildir(ben, api::hataMetni(h), true);
    }
    // The saving state is over by now, so the redraw enables the controls and degistir accepts
    // edits again. Only then does the kept press run, and it runs after a failed or abandoned save
    // as well.
    ben->goster();
    if (ben->kayittanSonra_)
        std::exchange(ben->kayittanSonra_, {})();
}

// --- DersProgramiDuzenleyici

DersProgramiDuzenleyici::DersProgramiDuzenleyici(QWidget *ebeveyn)
    : ZamanDuzenleyicisi(QStringLiteral("/v1/okul/ders-programi"), QStringLiteral("/v1/yonetim/okul/ders-programi"),
                         QStringLiteral("Ders saatleri kaydedildi."), QStringLiteral("Zil saatleri"), ebeveyn)
{
    setObjectName(QStringLiteral("dersProgramiDuzenleyici"));
    // There is no record yet, so this shows the loading page; the load then goes on by itself and
    // redraws when it ends.
    goster();
    yukle();
}

// The whole week is replaced, so a reference to one of its days must not be held across a wait.
void DersProgramiDuzenleyici::al(const Json &cevap)
{
    program_ = ders_programi::HaftaProgrami::coz(cevap);
}

ButunKayit::Json DersProgramiDuzenleyici::oz(const Json &okunan) const
{
    // The week is saved whole: a lesson a colleague added or deleted since
    // this editor took the week would be undone without a word.
    return ders_programi::HaftaProgrami::coz(okunan).oz();
}

QPushButton *DersProgramiDuzenleyici::dugme(const QString &ad) const
{
    // The one that shows: a lesson row beyond the day's lessons, or a button
    // the day offers not, stands hidden until it is needed again.
    if (!govde_)
        return nullptr;
    // Names are not unique here: each lesson row has its own "saat" and "sonDersiSil" buttons. The
    // parent is tested too, because a hidden row does not mark its buttons as hidden. isHidden,
    // unlike isVisible, also works while the editor itself is off screen.
    for (QPushButton *d : govde_->findChildren<QPushButton *>(ad)) {
        if (!d->isHidden() && !d->parentWidget()->isHidden())
            return d;
    }
    return nullptr;
}

// The start and end of each lesson shown, in order, then those of the lunch break if the day has
// one. With six lessons, lesson 3 is at 4 and 5 and lunch at 12 and 13.
QList<QPushButton *> DersProgramiDuzenleyici::saatDugmeleri() const
{
    QList<QPushButton *> liste;
    for (const DersSatiri &s : dersSatirlari_) {
        if (!s.satir->isHidden())
            liste << s.bas << s.bit;
    }
    // The lunch buttons do not exist before the first drawing.
    if (ogleBas_ && !ogleBas_->isHidden())
        liste << ogleBas_ << ogleBit_;
    return liste;
}

// Changes the view, not the record, so it works during a save as well. The redraw also sets the
// checks again: a click on the day already chosen would otherwise leave its chip unchecked.
void DersProgramiDuzenleyici::gunSec(qint64 gun)
{
    gun_ = gun;
    goster();
}

void DersProgramiDuzenleyici::gunuDegistir(const std::function<void(ders_programi::Gun &)> &duzenleme)
{
    degistir([this, &duzenleme] { duzenleme(program_->gun(gun_)); });
}

void DersProgramiDuzenleyici::dersEkle()
{
    // The limit is tested here as well as in the button's visibility, because a press kept through
    // a save meets the week that the save brought back.
    gunuDegistir([](ders_programi::Gun &g) {
        if (g.dersler.size() < ders_programi::enCokDers)
            ders_programi::dersEkle(g);
    });
}

void DersProgramiDuzenleyici::sonDersiSil()
{
    // removeLast needs a list that is not empty, and a kept press may find the day without
    // lessons.
    gunuDegistir([](ders_programi::Gun &g) {
        if (!g.dersler.isEmpty())
            g.dersler.removeLast();
    });
}

// Switching off drops the times of the break; nothing remembers them for the next time it is
// switched on.
void DersProgramiDuzenleyici::ogleAyarla(bool acik)
{
    gunuDegistir([acik](ders_programi::Gun &g) {
        if (acik)
            ders_programi::ogleAc(g);
        else
            g.ogle.reset();
    });
}

// Lets the user pick one end of a range. ders counts from 0, and a negative value means the lunch
// break.
QCoro::Task<> DersProgramiDuzenleyici::saatDuzenle(int ders, bool baslangic)
{
    if (!program_)
        co_return;
    QPointer<DersProgramiDuzenleyici> ben(this);
    const ders_programi::Gun &gun = program_->gun(gun_);
    // Copied, since the week may be replaced while the picker is open. value() gives a default
    // range for an index past the end, where operator[] would be invalid; a day without a lunch
    // break gives none.
    const std::optional<ders_programi::DersSaati> aralik =
        ders < 0 ? gun.ogle : std::optional<ders_programi::DersSaati>(gun.dersler.value(ders));
    if (!aralik)
        co_return;
    // Shown counting from 1: ders 0 gives "1. ders başlangıcı".
    const QString baslik = ders < 0
        ? (baslangic ? QStringLiteral("Öğle arası başlangıcı") : QStringLiteral("Öğle arası bitişi"))
        : QString::number(ders + 1) + (baslangic ? QStringLiteral(". ders başlangıcı") : QStringLiteral(". ders bitişi"));
    // The picked time belongs to the day it was asked for. If another day is selected when the
    // picker closes, the time is dropped instead of landing there.
    const qint64 gunNo = gun_;
    const std::optional<int> secilen = co_await ders_programi::saatSec(this, baslangic ? aralik->bas : aralik->bit, baslik);
    if (!secilen || !ben || ben->gun_ != gunNo)
        co_return;
    // The target is looked up again in the current week, since a load may have shortened the day
    // or removed its break in the meantime.
    ben->gunuDegistir([ders, baslangic, deger = *secilen](ders_programi::Gun &g) {
        ders_programi::DersSaati *hedef = ders < 0 ? (g.ogle ? &*g.ogle : nullptr) : (ders < g.dersler.size() ? &g.dersler[ders] : nullptr);
        if (!hedef)
            return;
        // A new start goes through baslangicAyarla with the whole range; a new end is written as
        // picked.
        if (baslangic)
            ders_programi::baslangicAyarla(*hedef, deger);
        else
            hedef->bit = deger;
    });
}

QCoro::Task<> DersProgramiDuzenleyici::kopyala()
{
    if (!program_)
        co_return;
    QPointer<DersProgramiDuzenleyici> ben(this);
    // Fixed before the wait, so the copy comes from the day the dialog names even if the selection
    // moves.
    const qint64 kaynak = gun_;
    SahipliPencere<GunKopyalamaPenceresi> pencere(new GunKopyalamaPenceresi(window(), kaynak, *program_));
    const int sonuc = co_await ortak::pencereSonucu(pencere.get());
    if (!pencere || !ben || sonuc != QDialog::Accepted)
        co_return;
    const QList<qint64> hedefler = pencere->secilenler();
    const bool kopyalandi = ben->degistir([&ben, kaynak, &hedefler] {
        // Taken by value: gun() may add a day to the week, and a reference to the source might not
        // survive that. Each target then gets a copy of its own.
        const ders_programi::Gun gun = ben->program_->gun(kaynak);
        for (qint64 h : hedefler)
            ben->program_->gun(h) = gun.kopya();
    });
    // No message when degistir refused, for example because a save was running.
    if (kopyalandi)
        ortak::bildir(ben, ders_programi::kopyaBildirimi(kaynak, hedefler));
}

// Builds the row for one lesson position, not for one lesson: the buttons know only their index
// and take the day from gun_ when pressed, so the same row serves all seven days. ciz fills in the
// times.
DersProgramiDuzenleyici::DersSatiri DersProgramiDuzenleyici::dersSatiri(int sira)
{
    DersSatiri s;
    s.satir = new QWidget(govde_);
    auto *d = new QHBoxLayout(s.satir);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(8);
    s.no = parca::yazi(QString::number(sira + 1) + QStringLiteral(". ders"), 13.5, 600, s.satir);
    s.no->setMinimumWidth(64);
    d->addWidget(s.no);
    s.bas = saatDugmesi(0, s.satir);
    connect(s.bas, &QPushButton::clicked, this, [this, sira] { saatDuzenle(sira, true); });
    d->addWidget(s.bas);
    d->addWidget(parca::yazi(QStringLiteral("–"), 13.5, 400, s.satir));
    s.bit = saatDugmesi(0, s.satir);
    connect(s.bit, &QPushButton::clicked, this, [this, sira] { saatDuzenle(sira, false); });
    d->addWidget(s.bit);
    // Every row has one; only the last lesson's shows.
    s.sil = ortak::dugme(QString(), DugmeRolu::ikon, Ikon::cop, tema_renk::kirmizi, s.satir);
    s.sil->setObjectName(QStringLiteral("sonDersiSil"));
    s.sil->setToolTip(QStringLiteral("Son dersi sil"));
    connect(s.sil, &QPushButton::clicked, this, &DersProgramiDuzenleyici::sonDersiSil);
    d->addWidget(s.sil);
    d->addStretch();
    // Added at the end, so rows must be made in the order of their index, as the loop in ciz does.
    dersDuzeni_->addWidget(s.satir);
    return s;
}

// Runs once, at the first drawing with a record. Later drawings change these widgets instead of
// making new ones.
void DersProgramiDuzenleyici::kur()
{
    govde_ = new QWidget(kart());
    kart()->duzen()->addWidget(govde_);
    auto *d = new QVBoxLayout(govde_);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(10);

    auto *gunler = new AkisDuzeni(nullptr, 6, 6);
    // ciz finds the chip of day g at index g - 1, so they are appended in day order.
    for (qint64 g = 1; g <= 7; ++g) {
        auto *cip = new QPushButton(govde_);
        cip->setObjectName(QStringLiteral("gun%1").arg(g));
        cip->setCheckable(true);
        // The radius is half the height of 34, which makes the ends fully round.
        cip->setStyleSheet(QStringLiteral("QPushButton { min-height: 34px; padding: 0 12px; border-radius: 17px; }"));
        connect(cip, &QPushButton::clicked, this, [this, g] { gunSec(g); });
        gunler->addWidget(cip);
        gunCipleri_.append(cip);
    }
    d->addLayout(gunler);
    gunAdi_ = parca::yazi(QString(), 16, 700, govde_);
    gunAdi_->setObjectName(QStringLiteral("gunAdi"));
    d->addWidget(gunAdi_);
    dersYok_ = parca::ipucu(QStringLiteral("Bu gün ders yok (hatırlatma gitmez). Ders ekleyin."), 13, govde_);
    dersYok_->setObjectName(QStringLiteral("dersYok"));
    d->addWidget(dersYok_);
    // Empty for now; it holds the place between the hint and the add button where rows are put as
    // they are needed.
    dersDuzeni_ = new QVBoxLayout;
    dersDuzeni_->setSpacing(10);
    d->addLayout(dersDuzeni_);
    dersEkle_ = ortak::dugme(QStringLiteral("Ders ekle"), DugmeRolu::metin, Ikon::arti, std::nullopt, govde_);
    dersEkle_->setObjectName(QStringLiteral("dersEkle"));
    connect(dersEkle_, &QPushButton::clicked, this, &DersProgramiDuzenleyici::dersEkle);
    d->addWidget(dersEkle_, 0, Qt::AlignLeft);
    d->addWidget(ortak::ayrac(govde_));

    auto *ogle = new QHBoxLayout;
    ogle->setSpacing(8);
    QLabel *ogleEtiketi = parca::yazi(QStringLiteral("Öğle arası"), 13.5, 600, govde_);
    ogleEtiketi->setMinimumWidth(84);
    ogle->addWidget(ogleEtiketi);
    ogleBas_ = saatDugmesi(0, govde_);
    connect(ogleBas_, &QPushButton::clicked, this, [this] { saatDuzenle(-1, true); });
    ogle->addWidget(ogleBas_);
    ogleAyraci_ = parca::yazi(QStringLiteral("–"), 13.5, 400, govde_);
    ogle->addWidget(ogleAyraci_);
    ogleBit_ = saatDugmesi(0, govde_);
    connect(ogleBit_, &QPushButton::clicked, this, [this] { saatDuzenle(-1, false); });
    ogle->addWidget(ogleBit_);
    ogleYok_ = parca::ipucu(QStringLiteral("yok"), 13.5, govde_);
    ogleYok_->setObjectName(QStringLiteral("ogleYok"));
    ogle->addWidget(ogleYok_);
    ogle->addStretch();
    ogleAnahtari_ = new QCheckBox(govde_);
    ogleAnahtari_->setObjectName(QStringLiteral("ogleAnahtari"));
    connect(ogleAnahtari_, &QCheckBox::toggled, this, &DersProgramiDuzenleyici::ogleAyarla);
    ogle->addWidget(ogleAnahtari_);
    d->addLayout(ogle);

    auto *eylemler = new AkisDuzeni(nullptr, 8, 6);
    kopyala_ = ortak::dugme(QStringLiteral("Başka günlere kopyala"), DugmeRolu::cerceveli, Ikon::kopyala, std::nullopt,
                            govde_);
    kopyala_->setObjectName(QStringLiteral("kopyala"));
    connect(kopyala_, &QPushButton::clicked, this, [this] { kopyala(); });
    eylemler->addWidget(kopyala_);
    kaydet_ = ortak::dugme(QStringLiteral("Ders saatlerini kaydet"), DugmeRolu::birincil, Ikon::onay, std::nullopt, govde_);
    kaydet_->setObjectName(QStringLiteral("kaydet"));
    connect(kaydet_, &QPushButton::clicked, this, [this] { this->kaydet(); });
    eylemler->addWidget(kaydet_);
    d->addLayout(eylemler);
    // The card may already be on screen, and Qt leaves a child made under a visible parent hidden
    // until it is shown.
    govde_->show();
}

void DersProgramiDuzenleyici::ciz()
{
    if (!govde_)
        kur();
    // A weekday looked at is part of the week from then on, sent with the
    // next save.
    const ders_programi::Gun &gun = program_->gun(gun_);
    const bool kaydediliyor = durum_.kaydediliyor();

    for (qint64 g = 1; g <= 7; ++g) {
        QPushButton *cip = gunCipleri_[int(g - 1)];
        const int sayi = program_->dersSayisi(g);
        cip->setText(ders_programi::gunKisaAdi(g) + (sayi > 0 ? QStringLiteral(" · ") + QString::number(sayi) : QString()));
        cip->setChecked(g == gun_);
        // Only chips whose role changes are restyled: going from day 1 to day 3 touches two of the
        // seven.
        const DugmeRolu rol = g == gun_ ? DugmeRolu::birincil : DugmeRolu::cerceveli;
        if (ortak::rolu(cip) != rol)
            ortak::rolVer(cip, rol);
    }
    gunAdi_->setText(ders_programi::gunAdi(gun_));
    dersYok_->setVisible(gun.dersler.isEmpty());
    // Rows are added but not removed. After a day with eight lessons, a day with six uses the
    // first six rows and hides the other two.
    while (dersSatirlari_.size() < gun.dersler.size())
        dersSatirlari_.append(dersSatiri(int(dersSatirlari_.size())));
    for (int i = 0; i < dersSatirlari_.size(); ++i) {
        const DersSatiri &s = dersSatirlari_[i];
        const bool var = i < gun.dersler.size();
        s.satir->setVisible(var);
        if (!var)
            continue;
        s.bas->setText(ders_programi::saatYazisi(gun.dersler[i].bas));
        s.bit->setText(ders_programi::saatYazisi(gun.dersler[i].bit));
        s.sil->setVisible(i == gun.dersler.size() - 1);
        for (QPushButton *b : {s.bas, s.bit, s.sil})
            b->setEnabled(!kaydediliyor);
        kayittanSonra(s.bas, [this, i] { saatDuzenle(i, true); });
        kayittanSonra(s.bit, [this, i] { saatDuzenle(i, false); });
        kayittanSonra(s.sil, [this] { sonDersiSil(); });
    }
    dersEkle_->setVisible(gun.dersler.size() < ders_programi::enCokDers);
    dersEkle_->setEnabled(!kaydediliyor);
    kayittanSonra(dersEkle_, [this] { dersEkle(); });

    for (QWidget *w : std::initializer_list<QWidget *>{ogleBas_, ogleAyraci_, ogleBit_})
        w->setVisible(gun.ogle.has_value());
    ogleYok_->setVisible(!gun.ogle);
    if (gun.ogle) {
        ogleBas_->setText(ders_programi::saatYazisi(gun.ogle->bas));
        ogleBit_->setText(ders_programi::saatYazisi(gun.ogle->bit));
    }
    ogleBas_->setEnabled(!kaydediliyor);
    ogleBit_->setEnabled(!kaydediliyor);
    kayittanSonra(ogleBas_, [this] { saatDuzenle(-1, true); });
    kayittanSonra(ogleBit_, [this] { saatDuzenle(-1, false); });
    {
        // Drawn as the day holds it; only the user's toggle edits the day.
        const QSignalBlocker sessiz(ogleAnahtari_);
        ogleAnahtari_->setChecked(gun.ogle.has_value());
    }
    ogleAnahtari_->setEnabled(!kaydediliyor);
    // A disabled box does not toggle itself, so the kept press carries the state wanted: the
    // opposite of the one drawn.
    kayittanSonra(ogleAnahtari_, [this, acik = !gun.ogle.has_value()] { ogleAyarla(acik); });

    // Offered only when the day has something to copy, be it lessons or just a lunch break.
    kopyala_->setVisible(!gun.dersler.isEmpty() || gun.ogle);
    kopyala_->setEnabled(!kaydediliyor);
    kayittanSonra(kopyala_, [this] { kopyala(); });
    // Needs unsaved edits and no save under way. No press is kept for this button, so pressing it
    // during a save does not queue a second one.
    kaydet_->setEnabled(durum_.degisti() && !kaydediliyor);
}

// --- GunKopyalamaPenceresi

GunKopyalamaPenceresi::GunKopyalamaPenceresi(QWidget *ebeveyn, qint64 kaynak, const ders_programi::HaftaProgrami &program)
    : QDialog(ebeveyn)
{
    QVBoxLayout *d = pencere_iskeleti::cerceve(this, QStringLiteral("gunKopyala"), ders_programi::gunAdi(kaynak) + QStringLiteral(" saatlerini kopyala"),
                                    420);
    d->addWidget(parca::ipucu(QStringLiteral("Hangi günlere kopyalansın? Seçilen günlerin şimdiki saatleri değişir."), 13,
                              this));
    // The source day gets no box, so it cannot be copied onto itself. The others show how many
    // lessons they hold now, which is what a copy would replace.
    for (qint64 g = 1; g <= 7; ++g) {
        if (g == kaynak)
            continue;
        const int sayi = program.dersSayisi(g);
        auto *kutu = new QCheckBox(ders_programi::gunAdi(g) + QStringLiteral("  ·  ")
                                       + (sayi == 0 ? QStringLiteral("ders yok") : QString::number(sayi) + QStringLiteral(" ders")),
                                   this);
        kutu->setObjectName(QStringLiteral("gun%1").arg(g));
        d->addWidget(kutu);
        kutular_.append({g, kutu});
        // kopyala_ is made further down; the lambda reads it only when a box is toggled, which
        // cannot happen before the constructor ends.
        connect(kutu, &QCheckBox::toggled, this, [this] { kopyala_->setEnabled(!secilenler().isEmpty()); });
    }
    auto *hizli = new QHBoxLayout;
    auto *haftaIci = ortak::dugme(QStringLiteral("Hafta içi"), DugmeRolu::metin, std::nullopt, std::nullopt, this);
    haftaIci->setObjectName(QStringLiteral("haftaIci"));
    connect(haftaIci, &QPushButton::clicked, this, [this] { sec({1, 2, 3, 4, 5}); });
    hizli->addWidget(haftaIci);
    auto *hicbiri = ortak::dugme(QStringLiteral("Hiçbiri"), DugmeRolu::metin, std::nullopt, std::nullopt, this);
    hicbiri->setObjectName(QStringLiteral("hicbiri"));
    connect(hicbiri, &QPushButton::clicked, this, [this] { sec({}); });
    hizli->addWidget(hicbiri);
    hizli->addStretch();
    d->addLayout(hizli);
    QHBoxLayout *eylemler = parca::eylemler(d);
    parca::vazgec(this, eylemler);
    kopyala_ = parca::onay(this, eylemler, QStringLiteral("Kopyala"));
    // No box is ticked yet; from here on the toggles keep this in step.
    kopyala_->setEnabled(false);
}

// In day order, as the boxes were added from 1 to 7.
QList<qint64> GunKopyalamaPenceresi::secilenler() const
{
    QList<qint64> gunler;
    for (const auto &[g, kutu] : kutular_) {
        if (kutu->isChecked())
            gunler.append(g);
    }
    return gunler;
}

// Sets every box, so days not listed are cleared. With day 1 as the source, "Hafta içi" ticks 2 to
// 5 and clears 6 and 7; day 1 has no box and is passed over.
void GunKopyalamaPenceresi::sec(const QList<qint64> &gunler)
{
    for (const auto &[g, kutu] : kutular_)
        kutu->setChecked(gunler.contains(g));
}

// --- PansiyonSaatleri

PansiyonSaatleri::PansiyonSaatleri(QWidget *ebeveyn)
    : ZamanDuzenleyicisi(QStringLiteral("/v1/pansiyon/turler"), QStringLiteral("/v1/yonetim/pansiyon/tur-saatleri"),
                         QStringLiteral("Yoklama saatleri kaydedildi."), QStringLiteral("Yoklama saatleri"), ebeveyn)
{
    setObjectName(QStringLiteral("pansiyonSaatleri"));
    // The row layout and the save button must exist before goster, because ciz uses both without a
    // test.
    satirlar_ = new QVBoxLayout;
    satirlar_->setSpacing(8);
    kart()->duzen()->addLayout(satirlar_);
    kaydet_ = ortak::dugme(QStringLiteral("Yoklama saatlerini kaydet"), DugmeRolu::birincil, Ikon::onay, std::nullopt, kart());
    kaydet_->setObjectName(QStringLiteral("kaydet"));
    connect(kaydet_, &QPushButton::clicked, this, [this] { kaydet(); });
    kart()->duzen()->addWidget(kaydet_, 0, Qt::AlignRight);
    goster();
    yukle();
}

void PansiyonSaatleri::al(const Json &cevap)
{
    veri_ = ders_programi::PansiyonSaatleriVerisi::al(cevap);
}

ButunKayit::Json PansiyonSaatleri::oz(const Json &okunan) const
{
    // The times of the types shown here, which the save sends all of: a
    // colleague's new time for one of them would be put back in silence.
    return veri_ ? veri_->oz(okunan) : okunan;
}

// The id is taken by value: the coroutine needs it after the wait, when the caller's string may be
// gone.
QCoro::Task<> PansiyonSaatleri::saatSec(QString id)
{
    if (!veri_ || durum_.kaydediliyor())
        co_return;
    QPointer<PansiyonSaatleri> ben(this);
    QString ad;
    for (const Json &t : veri_->turler) {
        // An entry without an id yields null here, which equals no string, so it is passed over.
        if (t.value("id", Json()) == Json(id.toStdString()))
            ad = adMetni(t);
    }
    // A type without a time opens the picker at 1140 minutes, which is 19:00.
    const std::optional<int> secilen =
        co_await ders_programi::saatSec(this, veri_->saat(id).value_or(1140), ad + QStringLiteral(" saati"));
    if (!secilen || !ben)
        co_return;
    ben->degistir([&ben, &id, &secilen] { ben->veri_->saatAyarla(id, *secilen); });
}

// Clears the time, not the type: its row stays and reads "Saat yok".
void PansiyonSaatleri::saatiKaldir(const QString &id)
{
    degistir([this, &id] { veri_->saatAyarla(id, std::nullopt); });
}

PansiyonSaatleri::TurSatiri PansiyonSaatleri::turSatiri(const QString &id)
{
    // The row has no parent until ciz puts it into the layout. The last field, empty here, means
    // that no style has been set yet.
    TurSatiri s{id, new QWidget, nullptr, nullptr, nullptr, std::nullopt};
    s.satir->setObjectName(QStringLiteral("tur"));
    auto *d = new QHBoxLayout(s.satir);
    d->setContentsMargins(0, 0, 0, 0);
    s.ad = parca::yazi(QString(), 14, 700, s.satir);
    d->addWidget(s.ad, 1);
    s.saat = ortak::dugme(QString(), DugmeRolu::cerceveli, std::nullopt, std::nullopt, s.satir);
    s.saat->setObjectName(QStringLiteral("saat"));
    connect(s.saat, &QPushButton::clicked, this, [this, id] { saatSec(id); });
    d->addWidget(s.saat);
    s.kaldir = ortak::dugme(QString(), DugmeRolu::ikon, Ikon::kapat, std::nullopt, s.satir);
    s.kaldir->setObjectName(QStringLiteral("kaldir"));
    s.kaldir->setToolTip(QStringLiteral("Saati kaldır"));
    connect(s.kaldir, &QPushButton::clicked, this, [this, id] { saatiKaldir(id); });
    d->addWidget(s.kaldir);
    return s;
}

void PansiyonSaatleri::ciz()
{
    // A type keeps its row from one drawing to the next, so an answer or a
    // refresh leaves the control under the pointer as it was; the rows of
    // types gone go, new types get rows of their own.
    QList<TurSatiri> eskiler = std::exchange(satirListesi_, {});
    // The new list follows the order of saatler. Each row found again is taken out of the old
    // list, so what remains there belongs to types that are gone.
    for (const auto &[id, saat] : std::as_const(veri_->saatler)) {
        const auto it = std::find_if(eskiler.begin(), eskiler.end(), [&id](const TurSatiri &s) { return s.id == id; });
        if (it != eskiler.end()) {
            satirListesi_.append(*it);
            eskiler.erase(it);
        } else {
            satirListesi_.append(turSatiri(id));
        }
    }
    for (const TurSatiri &s : std::as_const(eskiler)) {
        // Deletion waits for the event loop, so the row is hidden and taken out of the layout
        // right away.
        s.satir->hide();
        satirlar_->removeWidget(s.satir);
        s.satir->deleteLater();
    }
    for (int i = 0; i < satirListesi_.size(); ++i) {
        // Only rows out of place are moved. If A, B, C becomes A, C, then C is already at 1 once B
        // is gone and nothing moves. A new row has index -1 and is inserted; going upwards leaves
        // the earlier places settled.
        if (satirlar_->indexOf(satirListesi_[i].satir) != i) {
            satirlar_->removeWidget(satirListesi_[i].satir);
            satirlar_->insertWidget(i, satirListesi_[i].satir);
        }
    }
    saatDugmeleri_.clear();
    kaldirDugmeleri_.clear();
    const bool kaydediliyor = durum_.kaydediliyor();
    for (int i = 0; i < satirListesi_.size(); ++i) {
        TurSatiri &s = satirListesi_[i];
        // Rows, saatler and turler are read by the same index, so the three must keep the same
        // order and length.
        const std::optional<int> saat = veri_->saatler[i].second;
        s.ad->setText(adMetni(veri_->turler[i]));
        s.saat->setText(saat ? ders_programi::saatYazisi(*saat) : QStringLiteral("Saat yok"));
        // The style is set only when having a time changes. A new row's empty saatli equals
        // neither true nor false, so its first drawing always sets it.
        if (s.saatli != saat.has_value()) {
            s.saatli = saat.has_value();
            if (saat)
                ortak::rolVer(s.saat, DugmeRolu::cerceveli);
            else
                ortak::rolVer(s.saat, DugmeRolu::cerceveli, ortak::TemaRengi::ikincilYazi);
        }
        s.saat->setEnabled(!kaydediliyor);
        const QString id = s.id;
        kayittanSonra(s.saat, [this, id] { saatSec(id); });
        // Without a time there is nothing to remove: the button is disabled, and the empty
        // function below makes kayittanSonra clear its kept action as well.
        s.kaldir->setEnabled(!kaydediliyor && saat.has_value());
        kayittanSonra(s.kaldir,
                      saat ? std::function<void()>([this, id] { saatiKaldir(id); }) : std::function<void()>());
        saatDugmeleri_.append(s.saat);
        kaldirDugmeleri_.append(s.kaldir);
    }
    kaydet_->setEnabled(durum_.degisti() && !kaydediliyor);
}
