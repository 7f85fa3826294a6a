/*
 * Shows the school's holidays as rows that can be deleted, and adds new ones through a dialog
 * whose date button opens a range calendar. Loads, adds and deletes go through calistir: it marks
 * the list busy, hands the answer to al as the new whole list, redraws with goster and then starts
 * the next held press. Background refreshes take a path of their own, tazele, and give way to any
 * such request by comparing sayac_. The work is done in coroutines that may resume after their
 * widget is gone, so each checks a QPointer after its wait before touching members.
 */
#include "bilesenler/tatiller_duzenleyici.h"

#include "bilesenler/ders_programi.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/pencere_iskeleti.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/yonetim_parcalari.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/json_okuma.h"
#include "cekirdek/ortak/modeller.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "cekirdek/yonetim/gunun_akisi.h"
#include "cekirdek/yonetim/okul_gunu.h"
#include "cekirdek/yonetim/yonetim_verileri.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Json = nlohmann::ordered_json;

using tema_renk::kirmizi;

QString alan(const Json &tatil, const char *anahtar)
{
    // A value that is not an object, or lacks the key, gives an empty text instead of an
    // exception.
    const auto it = tatil.is_object() ? tatil.find(anahtar) : tatil.end();
    return tatil.is_object() && it != tatil.end() ? gunun_akisi::metin(*it) : QString();
}

} // namespace

// --- TatillerDuzenleyici

namespace {

// What a holiday's row is found again by when a new list comes.
QString tatilAnahtari(const nlohmann::ordered_json &tatil)
{
    // The id is kept as JSON text, so the number 7 (7) and the string "7" (with its quotes) stay
    // different keys. A value that is no object is its own key.
    return QString::fromStdString(tatil.is_object() ? tatil.value("id", nlohmann::ordered_json()).dump() : tatil.dump());
}

} // namespace

TatillerDuzenleyici::TatillerDuzenleyici(QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , yigin_(this)
{
    setObjectName(QStringLiteral("tatillerDuzenleyici"));
    Kart *kart = yigin_.kart();
    bos_ = parca::ipucu(QStringLiteral("Henüz tatil girilmedi."), 13, kart);
    bos_->setObjectName(QStringLiteral("bos"));
    kart->duzen()->addWidget(bos_);
    satirlar_ = new QVBoxLayout;
    satirlar_->setSpacing(8);
    kart->duzen()->addLayout(satirlar_);
    ekle_ = ortak::dugme(QStringLiteral("Tatil ekle"), DugmeRolu::cerceveli, Ikon::arti, std::nullopt, kart);
    ekle_->setObjectName(QStringLiteral("tatilEkle"));
    connect(ekle_, &QPushButton::clicked, this, [this] { ekle(); });
    ortak::mesgulkenBasilinca(ekle_, [this] { sirayaAl(std::nullopt); });
    kart->duzen()->addWidget(ekle_, 0, Qt::AlignLeft);
    bosYerler_ = new BosYerler(this);
    // The empty list's text comes once the rooms of the last rows went.
    bosYerler_->kapaninca = [this] {
        if (tatiller_)
            bos_->setVisible(tatiller_->isEmpty());
    };
    tazelenir_ = Tazelenir::ekranIcin(this, [this] { return tazele(); },
                                      TazelenirAyarlari{true, [this] { return !mesgul_; }});
    goster();
    // The task is not awaited: a QCoro task starts at once, so mesgul_ is already set when the
    // constructor returns, and the answer comes later through the event loop.
    calistir(okuma(), std::nullopt);
}

TatillerDuzenleyici::Cagri TatillerDuzenleyici::okuma()
{
    return [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/okul/tatiller")); };
}

QStringList TatillerDuzenleyici::tarihMetinleri() const
{
    // A list not loaded yet counts as an empty one.
    QStringList liste;
    for (const Json &t : tatiller_.value_or(QList<Json>()))
        liste << ders_programi::tatilTarihleri(t);
    return liste;
}

QList<QPushButton *> TatillerDuzenleyici::silDugmeleri() const
{
    QList<QPushButton *> liste;
    for (const Satir &s : satirListesi_)
        liste << s.sil;
    return liste;
}

void TatillerDuzenleyici::al(const Json &cevap)
{
    tatiller_ = json_okuma::nesneler(cevap, "tatiller");
    hata_.reset();
}

// The pointer leads into tatiller_ and holds only until al replaces the list. sil therefore takes
// its holiday by value and keeps its own copy over the waits.
const TatillerDuzenleyici::Json *TatillerDuzenleyici::tatil(const QString &anahtar) const
{
    if (!tatiller_)
        return nullptr;
    for (const Json &t : *tatiller_) {
        if (tatilAnahtari(t) == anahtar)
            return &t;
    }
    return nullptr;
}

QCoro::Task<> TatillerDuzenleyici::calistir(Cagri cagri, std::optional<QString> basari)
{
    // Wraps a plain call, whose answer is always a list, in the form that may also answer with
    // none, so both kinds share one path for busy state, errors and held presses.
    const Is is = [cagri]() -> QCoro::Task<std::optional<Json>> { co_return co_await OturumKapsami::oku().istek(cagri); };
    co_await calistir(is, std::move(basari));
}

// `is` is taken by value on purpose: a lambda coroutine reads its captures from the lambda object,
// which here lives in this coroutine's frame until the request is done.
QCoro::Task<> TatillerDuzenleyici::calistir(Is is, std::optional<QString> basari)
{
    QPointer<TatillerDuzenleyici> ben(this);
    // Makes any refresh still waiting out of date, see tazele.
    ++sayac_;
    mesgul_ = true;
    goster();
    // Set where the list has to be read again. The reading itself comes after the try block, since
    // co_await is not allowed inside a catch handler.
    bool gitti = false;
    try {
        const std::optional<Json> cevap = co_await is();
        if (!ben)
            co_return;
        if (cevap) {
            ben->al(*cevap);
            if (basari)
                ortak::bildir(ben, *basari);
        } else {
            gitti = true;
        }
    } catch (const std::exception &h) {
        if (!ben)
            co_return;
        // Without a list the error takes the place of the content; once there is one, it stays on
        // screen and the error is only announced.
        if (!ben->tatiller_)
            ben->hata_ = api::hataMetni(h);
        else
            ortak::bildir(ben, api::hataMetni(h), true);
        // Only a write (it names its success text) can find its holiday
        // gone; a load that is not found is not loaded again.
        gitti = basari && yonetim_istekleri::kayitGitti(h);
    }
    // Cleared on success and failure alike, otherwise sirayaAl would go on ignoring presses on
    // this holiday.
    ben->silinen_.reset();
    ben->mesgul_ = false;
    if (gitti) {
        // The holiday was deleted or changed elsewhere: the service's list
        // comes before anything held runs.
        const Cagri yeniden = okuma();
        // This goes one level deep at most: the reload has no success text and its call always
        // yields a list or throws, so gitti stays false in it. It also redraws and runs the held
        // presses, hence the return right after.
        co_await ben->calistir(yeniden, std::nullopt);
        co_return;
    }
    // Drawn after mesgul_ is cleared, because goster enables the buttons from it.
    ben->goster();
    ben->siradakiniCalistir();
}

// Leaves mesgul_ alone, so the buttons stay usable during a refresh. A failed request is not
// caught here: the exception goes to whoever awaits the task, and the list shown stays as it is.
QCoro::Task<> TatillerDuzenleyici::tazele()
{
    QPointer<TatillerDuzenleyici> ben(this);
    // Example: the refresh takes number 4, then a delete raises sayac_ to 5. When the refresh's
    // answer arrives, 4 is not 5 and it is dropped, so a list read before the delete cannot bring
    // the row back.
    const quint64 no = ++sayac_;
    Oturum &oturum = OturumKapsami::oku();
    const Cagri cagri = okuma();
    const Json cevap = co_await oturum.istek(cagri);
    // An answer overtaken by an add or a delete is dropped.
    if (!ben || no != ben->sayac_ || ben->mesgul_)
        co_return;
    ben->al(cevap);
    ben->goster();
}

QCoro::Task<> TatillerDuzenleyici::sil(Json tatil)
{
    if (mesgul_)
        co_return;
    const Json id = tatil.value("id", Json());
    const ButunKayit::Yazma silme = [id](ApiIstemcisi &api) {
        return api.delete_(QStringLiteral("/v1/yonetim/okul/tatiller/") + api::kimlik(id));
    };
    // One press, no question, for the holiday the row shows: read first,
    // another under its id or one changed is asked about, one gone is said.
    const Is is = [this, tatil, id, silme]() -> QCoro::Task<std::optional<Json>> {
        const ButunKayit::Ozu ozu = ders_programi::tatilOzu;
        ButunKayit kayit(json_okuma::metinYoksaBos(tatil, "ad"), QStringLiteral("/v1/okul/tatiller"),
                         ButunKayit::listede("tatiller", id, ozu));
        // What the row showed is given as the known state, so that the record is compared with
        // what the user saw when pressing.
        kayit.ozuYuklendi(ozu(tatil));
        const ortak::GorulenDegisim degisim{
            ders_programi::tatilAdi(tatil) + QStringLiteral(" tatili başka bir yerden silinmiş; liste yenilendi."),
            ders_programi::tatilDegisimMetni, QStringLiteral("Yine de sil"), true};
        // Not deleted: no success to tell, the service's list is shown.
        const ButunKayit::Sonuc s = co_await ortak::gorulenKaydaYaz(this, kayit, degisim, silme);
        // The delete's own answer is the remaining list and goes to al like that of a load.
        if (s.tur == ButunKayit::Sonuc::yazildi)
            co_return s.json;
        co_return std::nullopt;
    };
    // Set before the request starts, so that a second press on the same bin is ignored by
    // sirayaAl; calistir clears it.
    silinen_ = tatilAnahtari(tatil);
    co_await calistir(is, QStringLiteral("Tatil silindi."));
}

void TatillerDuzenleyici::sirayaAl(std::optional<QString> anahtar)
{
    // The holiday being deleted, or one already waiting, is pressed once.
    if (sira_.contains(anahtar) || (anahtar && anahtar == silinen_))
        return;
    // The test above asks for a key first because two empty optionals are equal: without it, a
    // press on "Tatil ekle" would match an empty silinen_ and be lost whenever no delete is under
    // way.
    sira_.append(std::move(anahtar));
    // Does nothing while a request or the dialog is open; if that has just ended, the press runs
    // right away.
    siradakiniCalistir();
}

void TatillerDuzenleyici::siradakiniCalistir()
{
    // sil and ekle set mesgul_ or ekleniyor_ before they first wait, so the loop stops after
    // starting one. It goes round again only when a held holiday is no longer in the list: with 7
    // and then "Tatil ekle" held and 7 gone, 7 is skipped and the dialog opens.
    while (!mesgul_ && !ekleniyor_ && !sira_.isEmpty()) {
        const std::optional<QString> is = sira_.takeFirst();
        if (!is)
            ekle();
        else if (const Json *t = tatil(*is))
            sil(*t);
    }
}

QCoro::Task<> TatillerDuzenleyici::ekle()
{
    if (mesgul_ || ekleniyor_)
        co_return;
    QPointer<TatillerDuzenleyici> ben(this);
    ekleniyor_ = true;
    // Today is asked for at each opening, so a program left running past midnight offers the right
    // first day.
    SahipliPencere<TatilEklePenceresi> pencere(new TatilEklePenceresi(window(), bugun_()));
    const int sonuc = co_await ortak::pencereSonucu(pencere.get());
    if (!ben)
        co_return;
    ben->ekleniyor_ = false;
    std::optional<Json> govde;
    // The dialog may have been destroyed while it was open, so it is checked before its fields are
    // read.
    if (pencere && sonuc == QDialog::Accepted) {
        const QString ad = pencere->ad();
        const auto aralik = pencere->aralik();
        if (aralik && !ad.isEmpty())
            govde = ders_programi::tatilGovdesi(ad, aralik->first, aralik->second);
        else
            ortak::bildir(ben, QStringLiteral("Tatilin adını ve tarihlerini girin."), true);
    }
    if (!govde) {
        // Presses held while the dialog was open have waited for ekleniyor_. With nothing to send,
        // they must be started here; otherwise calistir does it when the write ends.
        ben->siradakiniCalistir();
        co_return;
    }
    const Cagri cagri = [govde = *govde](ApiIstemcisi &api) {
        const ApiIstemcisi::YazmaIsareti yeni(api, YazmaTuru::gorulmeyen);
        return api.post(QStringLiteral("/v1/yonetim/okul/tatiller"), govde);
    };
    co_await ben->calistir(cagri, QStringLiteral("Tatil eklendi."));
}

TatillerDuzenleyici::Satir TatillerDuzenleyici::satirYap(const QString &anahtar)
{
    // The row has no parent yet: it gets one when goster puts it into the layout, which it must do
    // for each new row.
    Satir s{anahtar, new QWidget, nullptr, nullptr, nullptr};
    s.satir->setObjectName(QStringLiteral("tatil"));
    auto *d = new QHBoxLayout(s.satir);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(12);
    auto *ikon = new QLabel(s.satir);
    ortak::ikonVer(ikon, Ikon::semsiye, 22, ortak::TemaRengi::vurguYazi);
    d->addWidget(ikon, 0, Qt::AlignTop);
    auto *sutun = new QVBoxLayout;
    sutun->setSpacing(2);
    s.ad = parca::yazi(QString(), 14, 700, s.satir);
    sutun->addWidget(s.ad);
    s.tarih = parca::ipucu(QString(), 12.5, s.satir);
    s.tarih->setObjectName(QStringLiteral("tarih"));
    sutun->addWidget(s.tarih);
    d->addLayout(sutun, 1);
    s.sil = ortak::dugme(QString(), DugmeRolu::ikon, Ikon::cop, kirmizi, s.satir);
    s.sil->setObjectName(QStringLiteral("sil"));
    s.sil->setToolTip(QStringLiteral("Sil"));
    // The holiday of the row when pressed: the list may have changed since
    // the row was made.
    connect(s.sil, &QPushButton::clicked, this, [this, anahtar] {
        if (const Json *t = tatil(anahtar))
            sil(*t);
    });
    ortak::mesgulkenBasilinca(s.sil, [this, anahtar] { sirayaAl(anahtar); });
    d->addWidget(s.sil, 0, Qt::AlignVCenter);
    return s;
}

void TatillerDuzenleyici::goster()
{
    // Past this point tatiller_ is read without a check, so a list must be loaded.
    if (!yigin_.goster(hata_, tatiller_.has_value()))
        return;
    // A holiday that stays keeps its row, the same widget; the row of one
    // that went leaves its room while the pointer is over the list, so the
    // rows after it stay where the user aims. A new holiday (a colleague's,
    // come with a refresh) then takes its place after the rows shown, out
    // of the way, and the list takes the service's order once the pointer
    // has left it: no holiday comes under a resting pointer.
    const bool uzerinde = isVisible() && underMouse();
    // The shown rows are taken out here, and each of the three branches below has to fill
    // satirListesi_ again.
    const QList<Satir> eskiler = std::exchange(satirListesi_, {});
    QSet<const QWidget *> kalanlar;
    QList<Satir> sirali;
    QList<Satir> yeniler;
    qsizetype onceki = -1;
    bool yerinde = true;
    for (const Json &t : std::as_const(*tatiller_)) {
        const QString anahtar = tatilAnahtari(t);
        // A row already taken is passed over, so two holidays with the same key get a row each and
        // not the same widget twice.
        const auto it = std::find_if(eskiler.cbegin(), eskiler.cend(), [&](const Satir &s) {
            return s.anahtar == anahtar && !kalanlar.contains(s.satir);
        });
        Satir s;
        if (it != eskiler.cend()) {
            const qsizetype sira = it - eskiler.cbegin();
            // The order holds while the old positions rise. From rows A, B, C, a new list A, C
            // gives 0, 2 and stays in place; A, C, B gives 0, 2, 1 and has to be sorted.
            yerinde = yerinde && sira > onceki;
            onceki = sira;
            s = *it;
            kalanlar.insert(s.satir);
        } else {
            s = satirYap(anahtar);
            yeniler.append(s);
            // Keeps a new row out of the first branch below, which adds nothing to the layout.
            yerinde = false;
        }
        s.ad->setText(alan(t, "ad"));
        s.tarih->setText(ders_programi::tatilTarihleri(t));
        s.sil->setEnabled(!mesgul_);
        sirali.append(s);
    }
    for (const Satir &s : eskiler) {
        if (!kalanlar.contains(s.satir))
            bosYerler_->birak(s.satir);
    }
    if (yerinde) {
        satirListesi_ = sirali;
        siraBekliyor_ = false;
    } else if (uzerinde) {
        // Example: rows A, B, C with the pointer over them and a new list A, N, C stand as A, C, N
        // until the pointer leaves.
        for (const Satir &s : eskiler) {
            if (kalanlar.contains(s.satir))
                satirListesi_.append(s);
        }
        for (const Satir &s : std::as_const(yeniler)) {
            satirlar_->addWidget(s.satir);
            satirListesi_.append(s);
        }
        siraBekliyor_ = true;
    } else {
        // Nothing is aimed at the list: it closes up and takes the new
        // order.
        bosYerler_->kapat();
        // All rows are taken out before any goes back, since addWidget appends at the end.
        // removeWidget neither deletes nor hides a row, and does nothing for a new one not yet in
        // the layout.
        for (const Satir &s : std::as_const(sirali))
            satirlar_->removeWidget(s.satir);
        for (const Satir &s : std::as_const(sirali))
            satirlar_->addWidget(s.satir);
        satirListesi_ = sirali;
        siraBekliyor_ = false;
    }
    // While a removed row still holds its room, the text waits; kapaninca shows it later.
    bos_->setVisible(tatiller_->isEmpty() && !bosYerler_->var());
    ekle_->setEnabled(!mesgul_);
}

bool TatillerDuzenleyici::event(QEvent *olay)
{
    const bool sonuc = QWidget::event(olay);
    // The pointer left the list: the order waiting for it is taken, where
    // no press is aimed at it, unless the pointer came back meanwhile.
    if ((olay->type() == QEvent::Leave || olay->type() == QEvent::Hide) && siraBekliyor_) {
        // Looked at again on the next turn of the event loop, as a redraw in between may already
        // have settled the order. With `this` as context, the call is dropped if the widget is
        // destroyed first.
        QTimer::singleShot(0, this, [this] {
            if (siraBekliyor_ && !(isVisible() && underMouse()))
                goster();
        });
    }
    return sonuc;
}

// --- TatilEklePenceresi

TatilEklePenceresi::TatilEklePenceresi(QWidget *ebeveyn, QDate bugun)
    : QDialog(ebeveyn)
    , bugun_(bugun)
{
    QVBoxLayout *d = pencere_iskeleti::cerceve(this, QStringLiteral("tatilEkle"), QStringLiteral("Tatil ekle"), 420);
    ad_ = new QLineEdit(this);
    ad_->setObjectName(QStringLiteral("ad"));
    ad_->setPlaceholderText(QStringLiteral("Adı (ör. Ara tatil, Yarıyıl tatili)"));
    d->addWidget(ad_);
    tarih_ = ortak::dugme(QStringLiteral("Tarihleri seçin"), DugmeRolu::cerceveli, Ikon::takvim, std::nullopt, this);
    tarih_->setObjectName(QStringLiteral("tarihler"));
    connect(tarih_, &QPushButton::clicked, this, [this] { tarihSec(); });
    d->addWidget(tarih_, 0, Qt::AlignLeft);
    QHBoxLayout *eylemler = parca::eylemler(d);
    parca::vazgec(this, eylemler);
    parca::onay(this, eylemler, QStringLiteral("Ekle"));
    ad_->setFocus();
}

QString TatilEklePenceresi::ad() const
{
    // A name of spaces only becomes empty, which ekle refuses.
    return ad_->text().trimmed();
}

void TatilEklePenceresi::aralikAyarla(std::optional<std::pair<QDate, QDate>> aralik)
{
    aralik_ = aralik;
    tarih_->setText(aralik_ ? ders_programi::aralikEtiketi(aralik_->first, aralik_->second)
                            : QStringLiteral("Tarihleri seçin"));
}

QCoro::Task<> TatilEklePenceresi::tarihSec()
{
    QPointer<TatilEklePenceresi> ben(this);
    // From today to the last day of the year after next.
    SahipliPencere<TarihAraligiSecici> secici(new TarihAraligiSecici(this, bugun_, QDate(bugun_.year() + 2, 12, 31),
                                                                    QStringLiteral("Tatilin ilk ve son günü")));
    const int sonuc = co_await ortak::pencereSonucu(secici.get());
    // Cancelling leaves the range chosen earlier as it was.
    if (!secici || !ben || sonuc != QDialog::Accepted || !secici->aralik())
        co_return;
    ben->aralikAyarla(secici->aralik());
}

// --- TarihAraligiSecici

TarihAraligiSecici::TarihAraligiSecici(QWidget *ebeveyn, QDate ilk, QDate son, const QString &yardim)
    : QDialog(ebeveyn)
{
    QVBoxLayout *d = pencere_iskeleti::cerceve(this, QStringLiteral("tarihAraligi"), yardim, 360);
    takvim_ = new Takvim(ilk, son, this);
    connect(takvim_, &QCalendarWidget::clicked, this, &TarihAraligiSecici::tikla);
    d->addWidget(takvim_);
    secim_ = parca::ipucu(QString(), 13, this);
    secim_->setObjectName(QStringLiteral("secim"));
    d->addWidget(secim_);
    QHBoxLayout *eylemler = parca::eylemler(d);
    parca::vazgec(this, eylemler);
    tamam_ = parca::onay(this, eylemler, QStringLiteral("Tamam"));
    // Called with nothing chosen yet: it switches the calendar to drawing a range and disables
    // "Tamam" until the first click.
    guncelle();
}

void TarihAraligiSecici::tikla(QDate gun)
{
    if (gun < takvim_->minimumDate() || gun > takvim_->maximumDate())
        return;
    // Clicks on 5 and 9 give 5 to 9; a click on 7 then begins a new range at 7, and one on 3 moves
    // that beginning to 3. The same day clicked twice closes a range of one day.
    if (!bas_ || bit_ || gun < *bas_) {
        bas_ = gun;
        bit_.reset();
    } else {
        bit_ = gun;
    }
    guncelle();
}

void TarihAraligiSecici::araligiKoy(QDate bas, QDate bit)
{
    bas_ = std::max(bas, takvim_->minimumDate());
    bit_ = std::min(bit, takvim_->maximumDate());
    if (*bit_ < *bas_)
        bit_ = bas_;
    takvim_->setCurrentPage(bit_->year(), bit_->month());
    guncelle();
}

std::optional<std::pair<QDate, QDate>> TarihAraligiSecici::aralik() const
{
    if (!bas_)
        return std::nullopt;
    // After one click the range is that single day, so a holiday of one day needs no second click.
    return std::pair{*bas_, bit_.value_or(*bas_)};
}

void TarihAraligiSecici::guncelle()
{
    // Calendar, text and button all follow from this one value, so this must run after every
    // change of bas_ or bit_.
    const auto a = aralik();
    takvim_->aralikGoster(a);
    secim_->setText(a ? ders_programi::aralikEtiketi(a->first, a->second) : QString());
    tamam_->setEnabled(a.has_value());
}
