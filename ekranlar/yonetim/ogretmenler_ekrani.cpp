/*
 * Shows a school's accounts as cards with the actions on each, and the devices signed in to the
 * school. Both lists load through ListeYuklemesi, which keeps the last good list or an error text;
 * goster() then picks the page of the stack, and the cards are remade only where their JSON
 * changed. A click on an account leads through secenekler() to one action, which asks in a dialog,
 * builds a call and hands it to islem(), where the write, the local list change, the notice and
 * the reload happen. Nearly all of this runs in coroutines that may outlive their view, so after
 * each wait the QPointer named ben is tested before the view is touched.
 */
#include "ekranlar/yonetim/ogretmenler_ekrani.h"

#include "bilesenler/cipler.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/duz_metin.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/metin_formu.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tiklama/basma_hedefi.h"
#include "bilesenler/uzun_liste.h"
#include "bilesenler/yonetim_parcalari.h"
#include "bilesenler/yonlendirme.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/json_okuma.h"
#include "cekirdek/ortak/kullanici_adi.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "cekirdek/yonetim/yonetim_verileri.h"
#include "ekranlar/yonetim/hesap_pencereleri.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

using Json = nlohmann::ordered_json;

using tema_renk::vurgu;
using tema_renk::kirmizi;
using tema_renk::kehribar;

// The rows in paintEvent stand at fixed offsets made for this height: the name at 12, the user
// name at 34 and the chips at 58. A change here needs those offsets changed too.
constexpr int kartYuksekligi = 92;
// Where an account card's name line starts, and the room kept at its right.
constexpr int adSolu = 74;
// The icon at the right edge starts 36 pixels from it, so text that ends 44 from it leaves a gap
// of 8.
constexpr int adSagPayi = 44;

// Joins ek to the id as it is, so a caller must bring the slash itself, as in "/sifre" or "/sil".
// An empty ek addresses the account itself.
QString hesapYolu(const Json &id, const QString &ek = QString())
{
    return QStringLiteral("/v1/yonetim/kullanicilar/") + api::kimlik(id) + ek;
}

// A write on one account: the path is made when the call runs, so an id that
// cannot be written into it fails the write before anything is sent.
OgretmenHesaplari::Cagri hesapCagrisi(QByteArray yontem, Json id, QString ek, Json govde)
{
    // The parts are captured by value because the call runs after this function has returned.
    return [yontem, id, ek, govde](ApiIstemcisi &api) {
        const QString yol = hesapYolu(id, ek);
        // Only "PATCH" is told apart; whatever other method name is passed goes out as a POST.
        return yontem == "PATCH" ? api.patch(yol, govde) : api.post(yol, govde);
    };
}

// A scrolling column of cards, room left under them for the floating button.
QScrollArea *kartSutunu(QVBoxLayout *&sutun, int genislik)
{
    QScrollArea *kaydirma = parca::kaydirmaSutunu(genislik, QMargins(0, 12, 0, 96), sutun);
    sutun->setSpacing(10);
    // The stretch stays last and takes the spare height, so a short list keeps to the top. Widgets
    // and cards are therefore put in by index ahead of it, not appended.
    sutun->addStretch();
    return kaydirma;
}

} // namespace

// --- ListeYuklemesi

QCoro::Task<bool> ListeYuklemesi::yukle(QPointer<QObject> sahip, QString yol,
                                        std::function<QList<Json>(const Json &)> coz)
{
    // This record lives in its view: it is touched only while the view is.
    const quint64 no = ++sayac;
    // The number taken above marks this load as the newest. If load 1 is still waiting when load 2
    // starts, sayac is 2, and the answer to load 1 finds 1 != 2 and is dropped.
    Oturum &oturum = OturumKapsami::oku();
    auto cagri = [yol](ApiIstemcisi &api) { return api.get(yol); };
    try {
        const Json cevap = co_await oturum.istek(cagri);
        // An answer overtaken by a newer load is dropped.
        if (!sahip || no != sayac)
            co_return false;
        // Decoding stands inside the try: if coz throws, liste has not been assigned yet, so the
        // former list survives and the failure is told like a failed request.
        liste = coz(cevap);
        hata.reset();
    } catch (const std::exception &h) {
        if (!sahip)
            co_return false;
        // Only the error is set here. A list from an earlier load stays, so a view that already
        // shows cards goes on showing them after a failed refresh.
        hata = api::hataMetni(h);
    }
    // True means that the record changed and the view should draw itself again, which holds for a
    // failure as much as for a new list. False tells the caller to leave the view alone.
    co_return true;
}

// --- HesapKarti

HesapKarti::HesapKarti(nlohmann::ordered_json hesap, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , hesap_(std::move(hesap))
    , etiketler_(hesaplar::etiketler(hesap_))
    , sonGiris_(hesaplar::sonGiris(hesap_))
{
    // The chips and the last sign-in text were made once above, from hesap_ and not from the
    // moved-out parameter, so painting only draws them. An account that changes gets a new card
    // rather than an update of this one.
    setObjectName(QStringLiteral("hesapKarti"));
    // Every card looks alike to the window's rules but for the account it
    // stands for; an account the list gave no id opens nothing.
    setCursor(ortak::kaydaBagla(this, QStringLiteral("hesap"), json_okuma::kimlik(hesap_)) ? Qt::PointingHandCursor
                                                                                           : Qt::ArrowCursor);
    setFixedHeight(kartYuksekligi);
    // The name is painted and not held in a child label, so assistive tools can read it only from
    // here.
    setAccessibleName(hesaplar::metin(hesap_, "ad_soyad"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The width is only a wish, since the horizontal policy is Expanding; the height repeats the fixed
// one.
QSize HesapKarti::sizeHint() const
{
    return {560, kartYuksekligi};
}

// Draws the whole card by hand: frame, icon tile, two lines of text, then a row shared by the
// chips and the last sign-in. Text is cut at sag so that it does not run under the icon at the
// right.
void HesapKarti::paintEvent(QPaintEvent *)
{
    const bool koyu = AppColors::dark(this);
    const TemaRenkleri r = AppTheme::renkler(koyu);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A passive account is drawn faded.
    p.setOpacity(hesaplar::aktif(hesap_) ? 1.0 : 0.6);
    Kutu kutu = AppDecor::card(koyu, 16, uzerinde_ ? std::optional<QColor>(AppColors::saydam(vurgu, 0.5)) : std::nullopt);
    // The frame is drawn one pixel inside the widget, and a shadow beyond the widget's edge would
    // be clipped.
    kutu.golgeler.clear();
    kutu.ciz(p, QRectF(rect()).adjusted(1, 1, -1, -1));

    IconTile::ciz(p, QPointF(16, (height() - 44) / 2.0), Ikon::kisi, vurgu, 44, koyu);
    const double x = adSolu;
    // On a card 560 wide, sag is 516 and the name has 516 - 74 = 442 pixels.
    const double sag = width() - adSagPayi;
    p.setPen(r.yazi);
    p.setFont(AppTheme::yazi(15, 700));
    p.drawText(QRectF(x, 12, sag - x, 22), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(hesaplar::metin(hesap_, "ad_soyad"), Qt::ElideRight, int(sag - x)));
    p.setPen(r.ikincilYazi);
    p.setFont(AppTheme::yazi(12.5));
    p.drawText(QRectF(x, 34, sag - x, 18), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(hesaplar::metin(hesap_, "kullanici_adi"), Qt::ElideRight, int(sag - x)));

    // cx moves right with each chip drawn. The first chip that would pass sag ends the row, so the
    // chips after it are left out even if a narrower one would still fit.
    double cx = x;
    const double cy = 58;
    for (const hesaplar::Etiket &e : etiketler_) {
        const QSize boyut = SoftChip::boyut(e.metin, false, 10.5);
        if (cx + boyut.width() > sag)
            break;
        SoftChip::ciz(p, QRectF(cx, cy, boyut.width(), boyut.height()), e.metin, e.renk, koyu, {}, 10.5);
        cx += boyut.width() + 6;
    }
    // The last sign-in gets what the chips leave. After a chip that ends right at sag, cx lies 6
    // beyond it and the width would be -8, hence the lower limit of zero.
    p.setPen(r.ikincilYazi);
    p.setFont(AppTheme::yazi(12));
    p.drawText(QRectF(cx + 2, cy, std::max(0.0, sag - cx - 2), 20), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(sonGiris_, Qt::ElideRight, int(std::max(0.0, sag - cx - 2))));
    ortak::ikonCiz(p, Ikon::daha, QRectF(width() - 36, (height() - 20) / 2.0, 20, 20), r.ikincilYazi);
}

void HesapKarti::resizeEvent(QResizeEvent *olay)
{
    QWidget::resizeEvent(olay);
    // A name cut with "…" is read whole in the tooltip, as typed.
    const QString ad = hesaplar::metin(hesap_, "ad_soyad");
    // Must use the same font and the same bounds as the name in paintEvent, or the tooltip would
    // be missing for a cut name or appear for a whole one.
    const bool sigmaz = QFontMetrics(AppTheme::yazi(15, 700)).horizontalAdvance(ad) > width() - adSagPayi - adSolu;
    setToolTip(sigmaz ? duz_metin::ipucu(ad) : QString());
}

// Qt sends the release to the widget that was pressed even when the pointer has left it, so the
// position is tested: dragging off the card before letting go cancels the click.
void HesapKarti::mouseReleaseEvent(QMouseEvent *olay)
{
    if (olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint()))
        Q_EMIT secildi();
}

// The flag only chooses the border colour in paintEvent, so each change of it has to ask for a
// repaint.
void HesapKarti::enterEvent(QEnterEvent *)
{
    uzerinde_ = true;
    update();
}

void HesapKarti::leaveEvent(QEvent *)
{
    uzerinde_ = false;
    update();
}

// --- OgretmenHesaplari

OgretmenHesaplari::OgretmenHesaplari(QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , ekleHedefi_(std::make_unique<YonlendirmeHedefi>())
    , kartHedefi_(std::make_unique<YonlendirmeHedefi>())
    , topluHedefi_(std::make_unique<YonlendirmeHedefi>())
{
    auto *sayfa = new QWidget;
    auto *sayfaDuzeni = new QVBoxLayout(sayfa);
    sayfaDuzeni->setContentsMargins(0, 0, 0, 0);
    // The stack raises the page it turns to; in a box of its own it cannot
    // rise over the floating add button.
    auto *yiginKutusu = new QWidget(sayfa);
    sayfaDuzeni->addWidget(yiginKutusu);
    yigin_ = new QStackedLayout(yiginKutusu);
    yukleniyor_ = new OrtadaYukleniyor(QStringLiteral("Öğretmenler yükleniyor…"));
    // The first page added to a stacked layout becomes the current one, so the loading page shows
    // until goster() turns to another.
    yigin_->addWidget(yukleniyor_);
    // The task that yukle() returns is dropped here and in the click handlers below. A QCoro task
    // starts at once and runs on without its handle, which is why the coroutines guard themselves
    // against a view that is gone.
    hataPaneli_ = new HataPaneli([this] { yukle(); });
    yigin_->addWidget(hataPaneli_);

    QVBoxLayout *sutun = nullptr;
    kaydirma_ = kartSutunu(sutun, 880);
    kartDuzeni_ = sutun;
    toplu_ = ortak::dugme(QStringLiteral("Toplu şifre ver"), DugmeRolu::cerceveli, Ikon::anahtar);
    toplu_->setObjectName(QStringLiteral("topluSifre"));
    connect(toplu_, &QPushButton::clicked, this, [this] { topluSifre(); });
    kartDuzeni_->insertWidget(0, topluHedefi_->sar(toplu_), 0, Qt::AlignLeft);
    uyari_ = new BilgiKutusu(QStringLiteral("Okulunuzda tek yönetici var. Şifresi unutulursa okul kilitli kalmasın diye "
                                            "bir öğretmeni yönetici yapın ya da yeni bir yönetici ekleyin (en az iki "
                                            "yönetici olmalı)."),
                             kehribar, Ikon::bilgi);
    uyari_->setObjectName(QStringLiteral("tekYonetici"));
    kartDuzeni_->insertWidget(1, uyari_);
    // The 2 counts the widgets ahead of the cards, the bulk password button and the warning. One
    // more fixed widget above the cards needs a higher number.
    kartlar_ = new TembelListe(kartDuzeni_, 2, kaydirma_);
    yigin_->addWidget(kaydirma_);

    yonlendirme_ = new YonlendirmeAlani(
        QStringLiteral("ogretmenler"), false,
        [this] {
            // The steps hold plain pointers to targets this view owns. The card target gets its
            // widget only in kartlariKur(), once there is a first card.
            return QList<YonlendirmeAdimi>{
                {ekleHedefi_.get(), QStringLiteral("Öğretmen ekleme"),
                 QStringLiteral("Ad soyad ve ilk şifreyle öğretmen ekleyin; kullanıcı adı kendiliğinden oluşur. "
                                "Öğretmen ilk girişte kendi şifresini belirler.")},
                {kartHedefi_.get(), QStringLiteral("Öğretmenin işlemleri"),
                 QStringLiteral("Karta dokunun: şifre sıfırlama, yönetici ya da dış görevli yapma, pasife alma ve "
                                "silme burada. Etiketler (İLK ŞİFRE, KİLİTLİ) hesabın durumunu gösterir.")},
                {topluHedefi_.get(), QStringLiteral("Toplu şifre"),
                 QStringLiteral("Seçtiğiniz öğretmenlere tek seferde şifre verin (hepsine aynı ya da her birine "
                                "ayrı); giriş bilgilerini PDF kâğıt olarak basıp dağıtın.")},
            };
        },
        sayfa, this);
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(yonlendirme_);

    // Floats over the page inside the tour area, so that the tour can point
    // at it and its balloon stays above it.
    ekle_ = ortak::dugme(QStringLiteral("Öğretmen ekle"), DugmeRolu::birincil, Ikon::kisiEkle, std::nullopt, sayfa);
    ekle_->setObjectName(QStringLiteral("ogretmenEkle"));
    ekleHedefi_->sar(ekle_);
    connect(ekle_, &QPushButton::clicked, this, [this] { ekle(); });
    ekle_->raise();

    tazelenir_ = Tazelenir::ekranIcin(this, [this] { return yukle(); });
    // Stands after the building of the page because goster() reaches into the stack, the error
    // panel, the cards and the tour. With no list and no error yet it chooses the loading page.
    goster();
    yukle();
}

// Defined here, where YonlendirmeHedefi is a complete type, because destroying the unique_ptr
// members needs its full definition.
OgretmenHesaplari::~OgretmenHesaplari() = default;

void OgretmenHesaplari::resizeEvent(QResizeEvent *olay)
{
    QWidget::resizeEvent(olay);
    ekle_->adjustSize();
    // No layout places this button, so it is moved by hand, 24 from the right and 20 from the
    // bottom. In a view of 900 by 600, a button of 160 by 40 lands at (716, 540).
    ekle_->move(width() - ekle_->width() - 24, height() - ekle_->height() - 20);
    ekle_->raise();
}

// Empty while no profile is loaded; callers pass that on as it is, so no id is invented for the
// comparison with oneself.
std::optional<QString> OgretmenHesaplari::benimId() const
{
    const auto &profil = OturumKapsami::oku().profil();
    return profil ? std::optional<QString>(profil->kullanici.id) : std::nullopt;
}

QCoro::Task<> OgretmenHesaplari::yukle()
{
    QPointer<OgretmenHesaplari> ben(this);
    const std::function<QList<Json>(const Json &)> coz = hesaplar::liste;
    const bool yuklendi = co_await yukleme_.yukle(this, QStringLiteral("/v1/yonetim/kullanicilar"), coz);
    // False covers both an overtaken load and a view that is gone. ben is tested all the same,
    // before goster() touches a member.
    if (yuklendi && ben)
        ben->goster();
}

// Chooses among three states: no list and no error shows the loading page, no list but an error
// shows the panel with its retry, and a list shows the cards whether or not a later refresh
// failed.
void OgretmenHesaplari::goster()
{
    if (!yukleme_.liste) {
        hataPaneli_->setMetin(yukleme_.hata.value_or(QString()));
        yigin_->setCurrentWidget(yukleme_.hata ? static_cast<QWidget *>(hataPaneli_) : yukleniyor_);
        return;
    }
    uyari_->setVisible(hesaplar::tekYonetici(*yukleme_.liste));
    // Shown first, so that the cards are laid out in a view that is there.
    yigin_->setCurrentWidget(kaydirma_);
    kartlariKur();
    // With no accounts there is no card for the tour's second step to point at, so the tour is
    // held back.
    yonlendirme_->setHazir(!yukleme_.liste->isEmpty());
}

// Puts a finished write into the list in memory, so that the cards are right before the reload
// answers. hesap is the account as last read, and the written fields are laid over it: {"rol":
// "yonetici"} replaces the role and keeps the rest. An id that is not in the list changes nothing.
void OgretmenHesaplari::yazildi(Json hesap, const Json &yazilan, bool siler)
{
    if (!yukleme_.liste)
        return;
    const QString id = hesaplar::kimlikMetni(hesap);
    QList<Json> &liste = *yukleme_.liste;
    for (qsizetype i = 0; i < liste.size(); ++i) {
        if (hesaplar::kimlikMetni(liste[i]) != id)
            continue;
        if (siler) {
            // Removing inside the loop does no harm because the function returns right after the
            // first match.
            liste.removeAt(i);
        } else {
            for (const auto &[anahtar, deger] : yazilan.items())
                hesap[anahtar] = deger;
            liste[i] = hesap;
        }
        goster();
        return;
    }
}

void OgretmenHesaplari::kartlariKur()
{
    // A quiet refresh leaves the cards of unchanged accounts as they are.
    const QList<Json> liste = *yukleme_.liste;
    // The last function gives each row its key, the account's whole JSON text, so a change in any
    // field makes a new card. The lambdas hold their own copy of the list, so a later load that
    // replaces yukleme_.liste does not reach them.
    kartlar_->yenile(
        liste.size(),
        [this, liste](qsizetype i) -> QWidget * {
            auto *kart = new HesapKarti(liste[i]);
            // The click hands over the account as this card shows it, which is what islem() later
            // compares with the service's state.
            connect(kart, &HesapKarti::secildi, this, [this, h = liste[i]] { secenekler(h); });
            return kart;
        },
        [liste](qsizetype i) { return QByteArray::fromStdString(liste[i].dump()); });
    // Repeated after each rebuild, since the first card may now be another widget than the one the
    // tour pointed at before.
    if (!kartlar_->satirlar().isEmpty())
        kartHedefi_->sar(kartlar_->satirlar().front());
}

QList<HesapKarti *> OgretmenHesaplari::kartlar() const
{
    QList<HesapKarti *> sonuc;
    // The cast holds because the row builder in kartlariKur() makes nothing but HesapKarti.
    for (QWidget *w : kartlar_->satirlar())
        sonuc.append(static_cast<HesapKarti *>(w));
    return sonuc;
}

// The one way by which this view writes to accounts. Gives the service's answer, or nothing when
// the write failed or was not carried out; errors are shown here, so callers need only stop.
// Without gorulen the call is sent with no comparison, which suits a new account that nobody has
// seen yet.
QCoro::Task<std::optional<OgretmenHesaplari::Json>> OgretmenHesaplari::islem(Cagri cagri, std::optional<QString> basari,
                                                                             std::optional<Gorulen> gorulen)
{
    QPointer<OgretmenHesaplari> ben(this);
    Oturum &oturum = OturumKapsami::oku();
    std::optional<Json> cevap;
    bool gitti = false;
    try {
        if (!gorulen) {
            cevap = co_await ButunKayit::gorulmedenYaz(oturum, cagri);
        } else {
            const Json &hesap = gorulen->hesap;
            // The account as the service had it at the last read.
            const std::shared_ptr<Json> simdi = gorulen->simdi ? gorulen->simdi : std::make_shared<Json>();
            *simdi = hesap;
            // The summary is the whole account, so a difference in any field counts as a change.
            // It also stores what it is given in simdi, through which the caller learns the
            // account's latest state.
            const ButunKayit::Ozu son = [simdi](const Json &o) {
                *simdi = o;
                return o;
            };
            ButunKayit kayit(hesaplar::metin(hesap, "ad_soyad"), QStringLiteral("/v1/yonetim/kullanicilar"),
                             ButunKayit::listede("kullanicilar", hesap.value("id", Json()), son));
            // Sets the account as the user saw it as the state to compare with, so it has to come
            // before the write.
            kayit.ozuYuklendi(hesap);
            const ortak::GorulenDegisim degisim{hesaplar::gittiMetni(hesap), hesaplar::degisimMetni, gorulen->onay,
                                                gorulen->kirmizi};
            const ButunKayit::Sonuc s = co_await ortak::gorulenKaydaYaz(this, kayit, degisim, cagri);
            if (s.tur == ButunKayit::Sonuc::yazildi) {
                // Only a finished write fills cevap; the other outcomes leave it empty, and the
                // caller then shows no success.
                cevap = s.json;
                if (ben)
                    ben->yazildi(*simdi, gorulen->yazilan, gorulen->siler);
            }
            // Not written: the list shows the accounts as the service has
            // them now.
            gitti = s.tur != ButunKayit::Sonuc::gitti;
        }
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(h), true);
        // C++ does not allow co_await in a catch handler, so the handler only notes that a reload
        // is needed and the reload follows after the block.
        gitti = yonetim_istekleri::kayitGitti(h);
    }
    // A failed write leaves the list as it is, unless the account is gone:
    // then the list the service has now takes its place.
    if (!cevap && !gitti)
        co_return std::nullopt;
    if (ben && basari && cevap)
        ortak::bildir(ben, *basari);
    // The reload is awaited before returning, so a dialog the caller opens next stands over the
    // renewed list.
    if (ben)
        co_await ben->yukle();
    // The answer is given back even if the view has gone meanwhile, so callers must test their own
    // pointer before they show anything.
    co_return cevap;
}

QCoro::Task<> OgretmenHesaplari::ekle()
{
    QPointer<OgretmenHesaplari> ben(this);
    Oturum &oturum = OturumKapsami::oku();
    // The password choice kept from earlier is read first, since the dialog is built with it.
    const SifreSecimi secim = co_await SifreSecimi::yukle(oturum);
    if (!ben)
        co_return;
    const auto &profil = oturum.profil();
    SahipliPencere<HesapEklePenceresi> pencere(
        new HesapEklePenceresi(window(), secim, profil && profil->okul.modulAcik(QStringLiteral("pansiyon"))));
    const int sonuc = co_await ortak::pencereSonucu(pencere.get());
    if (!pencere || !ben || sonuc != QDialog::Accepted)
        co_return;
    // What the dialog holds is copied out before the next wait, so the steps after it need only
    // these values.
    const QString ad = pencere->ad();
    const QString sifre = pencere->sifre()->sifre();
    const SifreSecimi son = pencere->sifre()->secim();
    const Json govde =
        hesaplar::eklemeGovdesi(ad, pencere->rol(), sifre, pencere->gorevYeri(), pencere->kullaniciAdi());
    const Cagri cagri = [govde](ApiIstemcisi &api) {
        return api.post(QStringLiteral("/v1/yonetim/kullanicilar"), govde);
    };
    // No success notice is asked for: the window with the sign-in details, opened below, tells the
    // user that the account exists.
    const std::optional<Json> cevap = co_await ben->islem(cagri, std::nullopt);
    if (!cevap)
        co_return;
    // Kept only once the account exists, so a failed attempt does not change the remembered
    // choice. It needs no view and so comes before the test of ben.
    co_await son.kaydet(oturum, sifre);
    // The user name is taken from the service's answer, not from the dialog; the password is known
    // only from the dialog.
    if (ben)
        co_await ben->sifreGoster(ad, hesaplar::metin(*cevap, "kullanici_adi"), sifre);
}

// Opens the menu of one account and runs the chosen action. The account is taken by value, because
// the card that gave it may be replaced by a refresh while the menu is open.
QCoro::Task<> OgretmenHesaplari::secenekler(Json hesap)
{
    QPointer<OgretmenHesaplari> ben(this);
    const bool kendisi = hesaplar::kendisi(hesap, benimId());
    SahipliPencere<SecenekPenceresi> pencere(new SecenekPenceresi(window(), hesap, kendisi));
    co_await ortak::pencereSonucu(pencere.get());
    if (!pencere || !ben || !pencere->secilen())
        co_return;
    const QString ad = hesaplar::metin(hesap, "ad_soyad");
    switch (*pencere->secilen()) {
    case hesaplar::Secenek::sifre:
        co_await ben->yeniSifre(hesap);
        break;
    case hesaplar::Secenek::ad:
        co_await ben->adDuzelt(hesap);
        break;
    case hesaplar::Secenek::kullaniciAdi:
        co_await ben->kullaniciAdiDegistir(hesap);
        break;
    case hesaplar::Secenek::rol:
        co_await ben->rolDegistir(hesap, kendisi);
        break;
    case hesaplar::Secenek::aktif: {
        const bool aktif = hesaplar::aktif(hesap);
        // Sends the opposite of the state shown: an active account gets {"aktif": false}. The same
        // body goes into gorulen below, so that yazildi() can lay it over the list.
        const Cagri cagri = hesapCagrisi("PATCH", hesap.value("id", Json()), QString(), Json{{"aktif", !aktif}});
        // Named: GCC 12 destroys a temporary made inside co_await twice.
        const Gorulen gorulen{hesap, aktif ? QStringLiteral("Yine de pasife al") : QStringLiteral("Yine de etkinleştir"),
                              false, Json{{"aktif", !aktif}}};
        co_await ben->islem(cagri,
                            ad + (aktif ? QStringLiteral(" pasife alındı; açık oturumları kapatıldı.")
                                        : QStringLiteral(" yeniden etkin.")),
                            gorulen);
        break;
    }
    case hesaplar::Secenek::sil:
        co_await ben->hesapSil(hesap);
        break;
    }
}

QCoro::Task<> OgretmenHesaplari::adDuzelt(Json hesap)
{
    QPointer<OgretmenHesaplari> ben(this);
    const QString eski = hesaplar::metin(hesap, "ad_soyad");
    const QList<MetinFormu::Alan> alanlar{{QStringLiteral("Ad soyad"), eski, false}};
    const auto cevap = co_await MetinFormu::goster(this, alanlar, QStringLiteral("Adını düzelt"), std::nullopt,
                                                   QStringLiteral("Kaydet"));
    if (!ben || !cevap || cevap->isEmpty())
        co_return;
    const QString yeni = cevap->front();
    // An emptied or unchanged name ends here without a request.
    if (yeni.isEmpty() || yeni == eski)
        co_return;
    const Json govde{{"ad_soyad", yeni.toStdString()}};
    const Cagri cagri = hesapCagrisi("PATCH", hesap.value("id", Json()), QString(), govde);
    // The fields in order: the account as seen, the button text for going on although it changed,
    // whether that button is red, and the written fields for yazildi().
    const Gorulen gorulen{hesap, QStringLiteral("Yine de kaydet"), false, govde};
    co_await ben->islem(cagri, QStringLiteral("Ad güncellendi."), gorulen);
}

QCoro::Task<> OgretmenHesaplari::kullaniciAdiDegistir(Json hesap)
{
    QPointer<OgretmenHesaplari> ben(this);
    const QString eski = hesaplar::metin(hesap, "kullanici_adi");
    const QList<MetinFormu::Alan> alanlar{{QStringLiteral("Kullanıcı adı"), eski, false}};
    // The dialog names the person it acts on: the user name alone may not
    // tell whose it is.
    QLabel *kisi = parca::yazi(hesaplar::metin(hesap, "ad_soyad"), 13.5, 600);
    kisi->setObjectName(QStringLiteral("kisi"));
    kisi->setWordWrap(true);
    const auto cevap = co_await MetinFormu::goster(
        this, alanlar, QStringLiteral("Kullanıcı adını değiştir"),
        QStringLiteral("Kişi bundan sonra bu adla girer; açık oturumları sürer."), QStringLiteral("Kaydet"), kisi);
    if (!ben || !cevap || cevap->isEmpty())
        co_return;
    // The corrected form is what gets compared, sent and shown in the notice, so an entry that
    // comes out equal to the old name sends nothing.
    const QString yeni = kullanici_adi::kullaniciAdiDuzelt(cevap->front());
    if (yeni.isEmpty() || yeni == eski)
        co_return;
    const Json govde{{"kullanici_adi", yeni.toStdString()}};
    const Cagri cagri = hesapCagrisi("PATCH", hesap.value("id", Json()), QString(), govde);
    const Gorulen gorulen{hesap, QStringLiteral("Yine de kaydet"), false, govde};
    co_await ben->islem(cagri, QStringLiteral("Kullanıcı adı \"") + yeni + QStringLiteral("\" oldu."), gorulen);
}

QCoro::Task<> OgretmenHesaplari::rolDegistir(Json hesap, bool kendisi)
{
    QPointer<OgretmenHesaplari> ben(this);
    const bool yonetici = hesaplar::yonetici(hesap);
    // Taking one's own administrator role away ends one's own sign-in at the
    // next refresh and may leave the school without an administrator.
    if (yonetici && kendisi) {
        // Asked only when administrators demote themselves; changing another account's role, or
        // raising one, goes straight to the write.
        const bool evet = co_await ortak::sor(
            this, QStringLiteral("Yöneticilikten çıkar"),
            QStringLiteral("Kendi hesabınızın yöneticiliği kalkacak. Bilgisayar programını yalnızca okul yöneticileri "
                           "kullanabildiği için oturumunuz bir sonraki yenilemede kapanır. Okulda başka etkin yönetici "
                           "yoksa kimse okulun ayarlarını yönetemez."),
            QStringLiteral("Vazgeç"), QStringLiteral("Yöneticilikten çıkar"), Ikon::hata, kirmizi);
        if (!evet || !ben)
            co_return;
    }
    const QString ad = hesaplar::metin(hesap, "ad_soyad");
    // The role is a switch between two values: an administrator becomes "ogretmen", and an account
    // that is not one becomes "yonetici".
    const Json govde{{"rol", yonetici ? "ogretmen" : "yonetici"}};
    const Cagri cagri = hesapCagrisi("PATCH", hesap.value("id", Json()), QString(), govde);
    const Gorulen gorulen{hesap, QStringLiteral("Yine de değiştir"), false, govde};
    co_await ben->islem(cagri, ad + (yonetici ? QStringLiteral(" artık öğretmen.") : QStringLiteral(" artık yönetici.")),
                        gorulen);
}

QCoro::Task<> OgretmenHesaplari::hesapSil(Json hesap)
{
    QPointer<OgretmenHesaplari> ben(this);
    SahipliPencere<HesapSilPenceresi> pencere(new HesapSilPenceresi(window(), hesaplar::metin(hesap, "ad_soyad")));
    const int sonuc = co_await ortak::pencereSonucu(pencere.get());
    // The dialog itself is not tested as elsewhere, because nothing is read from it after it
    // closes.
    if (!ben || sonuc != QDialog::Accepted)
        co_return;
    const Cagri cagri = hesapCagrisi("POST", hesap.value("id", Json()), QStringLiteral("/sil"), Json{{"onay", "SİL"}});
    // No field is written, so that part is an empty object; the last value, true, makes yazildi()
    // take the account out of the list instead of updating it.
    const Gorulen gorulen{hesap, QStringLiteral("Yine de sil"), true, Json::object(), true};
    co_await ben->islem(cagri, QStringLiteral("Hesap silindi."), gorulen);
}

QCoro::Task<> OgretmenHesaplari::sifreGoster(QString ad, QString kullaniciAdi, QString sifre)
{
    // Without a school code the window is given an empty text.
    const QString okulKodu = OturumKapsami::oku().okulKodu().value_or(QString());
    QPointer<GirisBilgileriPenceresi> pencere = new GirisBilgileriPenceresi(window(), ad, okulKodu, kullaniciAdi, sifre);
    co_await ortak::pencereSonucu(pencere);
}

QCoro::Task<> OgretmenHesaplari::yeniSifre(Json hesap)
{
    QPointer<OgretmenHesaplari> ben(this);
    Oturum &oturum = OturumKapsami::oku();
    const SifreSecimi secim = co_await SifreSecimi::yukle(oturum);
    if (!ben)
        co_return;
    SahipliPencere<YeniSifrePenceresi> pencere(new YeniSifrePenceresi(window(), hesaplar::metin(hesap, "ad_soyad"), secim));
    const int sonuc = co_await ortak::pencereSonucu(pencere.get());
    if (!pencere || !ben || sonuc != QDialog::Accepted)
        co_return;
    const QString sifre = pencere->sifre()->sifre();
    const SifreSecimi son = pencere->sifre()->secim();
    const Cagri cagri = hesapCagrisi("POST", hesap.value("id", Json()), QStringLiteral("/sifre"),
                                     Json{{"yeni_sifre", sifre.toStdString()}});
    // The slip names whom the service gave the password: the account as it
    // stood when the user said "Yine de şifre ver", not only as the list
    // showed it.
    const auto simdi = std::make_shared<Json>();
    // simdi is shared with islem(), which fills it on each read. If the user name changed while
    // the dialog was open and the user went on, the slip below carries the new one.
    const Gorulen gorulen{hesap, QStringLiteral("Yine de şifre ver"), false, Json::object(), false, simdi};
    const auto cevap = co_await ben->islem(cagri, std::nullopt, gorulen);
    // An empty answer means that no password was given, so neither the choice is kept nor a slip
    // shown.
    if (!cevap)
        co_return;
    co_await son.kaydet(oturum, sifre);
    if (ben)
        co_await ben->sifreGoster(hesaplar::metin(*simdi, "ad_soyad"), hesaplar::metin(*simdi, "kullanici_adi"), sifre);
}

// Gives passwords to many accounts in one run: choose them in the dialog, read the list afresh,
// drop those that no longer fit, write the rest under a progress window, then reload and show the
// results.
QCoro::Task<> OgretmenHesaplari::topluSifre()
{
    QPointer<OgretmenHesaplari> ben(this);
    Oturum &oturum = OturumKapsami::oku();
    // This copy must stay unchanged to the end, because the dialog gives its selection as
    // positions in it.
    const QList<Json> adaylar = hesaplar::adaylar(yukleme_.liste.value_or(QList<Json>()), benimId());
    if (adaylar.isEmpty()) {
        ortak::bildir(this, QStringLiteral("Şifre verilecek etkin öğretmen yok."));
        co_return;
    }
    const SifreSecimi secim = co_await SifreSecimi::yukle(oturum);
    if (!ben)
        co_return;
    SahipliPencere<TopluSifrePenceresi> pencere(new TopluSifrePenceresi(window(), adaylar, secim));
    const int sonuc = co_await ortak::pencereSonucu(pencere.get());
    if (!pencere || !ben || sonuc != QDialog::Accepted)
        co_return;
    const bool ayri = pencere->ayri();
    const QString ortakSifre = pencere->sifre()->sifre();
    const SifreSecimi son = pencere->sifre()->secim();
    QList<TopluSifreCalismasi::Is> isler;
    for (int i : pencere->secim().seciliAdaylar()) {
        const Json &h = adaylar[i];
        // With separate passwords each account draws its own random one; otherwise all share the
        // text from the dialog.
        isler.append({hesaplar::metin(h, "ad_soyad"), h.value("id", Json()), hesaplar::metin(h, "kullanici_adi"),
                      ayri ? ogretmenler_ekrani::rastgeleSifre() : ortakSifre});
    }
    // The accounts as the service has them now: one deactivated, deleted,
    // given to another or changed while the dialog stood gets no password.
    QList<Json> simdi;
    // A failed read ends the run before a single password is written, as the selection could not
    // be compared with the present accounts.
    try {
        const auto okuma = [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/yonetim/kullanicilar")); };
        simdi = hesaplar::liste(co_await oturum.istek(okuma));
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(h), true);
        co_return;
    }
    if (!ben)
        co_return;
    const TopluSifreCalismasi::Ayiklama ayiklama = TopluSifreCalismasi::ayikla(isler, adaylar, simdi, benimId());

    // The accounts left out are handed over along with the remaining ones. The run lives in this
    // coroutine's frame, so it outlasts the waits and its results can still be read at the end.
    TopluSifreCalismasi calisma(ayiklama.kalan, TopluSifreCalismasi::oturumCagrisi(oturum), ayiklama.birakilan);
    QPointer<IlerlemePenceresi> ilerleme = new IlerlemePenceresi(window(), calisma.toplam());
    QObject::connect(&calisma, &TopluSifreCalismasi::ilerledi, ilerleme, &IlerlemePenceresi::setSayac);
    ilerleme->open();
    // ben is not tested until the run is over, so closing the view does not stop the writes
    // halfway.
    co_await calisma.calistir();
    // Closed through its own handle: another dialog may have come on top.
    if (ilerleme)
        ilerleme->bitir();

    // Only a shared password that at least one account received is worth keeping as the choice;
    // random ones belong to single accounts.
    if (!calisma.girisler().isEmpty() && !ayri)
        co_await son.kaydet(oturum, ortakSifre);
    if (!ben)
        co_return;
    co_await ben->yukle();
    if (ben)
        co_await ben->topluSonuc(calisma.girisler(), calisma.hatalar());
}

QCoro::Task<> OgretmenHesaplari::topluSonuc(QList<hesaplar::GirisBilgisi> girisler, QStringList hatalar)
{
    const QString okulKodu = OturumKapsami::oku().okulKodu().value_or(QString());
    QPointer<TopluSonucPenceresi> pencere =
        new TopluSonucPenceresi(window(), this, okulKodu, std::move(girisler), std::move(hatalar));
    co_await ortak::pencereSonucu(pencere);
}

// --- AcikCihazlar

AcikCihazlar::AcikCihazlar(QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    // goster() turns the pages by number, so the order in which they are added matters: 0 is
    // loading, 1 the error, 2 the cards.
    yigin_ = new QStackedLayout(this);
    yigin_->addWidget(new OrtadaYukleniyor(QStringLiteral("Öğretmenler yükleniyor…")));
    hataPaneli_ = new HataPaneli([this] { yukle(); });
    yigin_->addWidget(hataPaneli_);
    QVBoxLayout *sutun = nullptr;
    QScrollArea *kaydirma = kartSutunu(sutun, 760);
    yigin_->addWidget(kaydirma);
    // No fixed widget stands above these cards, so they start at index 0.
    kartlar_ = new TembelListe(sutun, 0, kaydirma);
    tazelenir_ = Tazelenir::ekranIcin(this, [this] { return yukle(); });
    yukle();
}

QString AcikCihazlar::cihazEtiketi(const Json &oturum)
{
    const QString ad = hesaplar::metin(oturum, "cihaz_adi");
    return ad.isEmpty() ? QStringLiteral("Bilinmeyen cihaz") : ad;
}

QCoro::Task<> AcikCihazlar::yukle()
{
    QPointer<AcikCihazlar> ben(this);
    const std::function<QList<Json>(const Json &)> coz = [](const Json &cevap) {
        return json_okuma::nesneler(cevap, "oturumlar");
    };
    const bool tamam = co_await yukleme_.yukle(this, QStringLiteral("/v1/yonetim/oturumlar"), coz);
    if (tamam && ben)
        ben->goster();
}

void AcikCihazlar::goster()
{
    if (!yukleme_.liste) {
        hataPaneli_->setMetin(yukleme_.hata.value_or(QString()));
        // Reached only while no list has ever loaded; after that, a failed refresh leaves the
        // cards in place.
        yigin_->setCurrentIndex(yukleme_.hata ? 1 : 0);
        return;
    }
    yigin_->setCurrentIndex(2);
    // 1,400 signed-in devices are refreshed every 30 s: only the cards of
    // sessions that changed are made again.
    const QList<Json> liste = *yukleme_.liste;
    kartlar_->yenile(
        liste.size(),
        [this, liste](qsizetype i) -> QWidget * {
            const Json &o = liste[i];
            auto *kart = new Kart(nullptr, 16, 14);
            kart->setObjectName(QStringLiteral("oturumKarti"));
            auto *satir = new QHBoxLayout;
            satir->setSpacing(14);
            satir->addWidget(new IconTile(Ikon::telefon, vurgu, 40), 0, Qt::AlignVCenter);
            auto *sutun = new QVBoxLayout;
            sutun->setSpacing(2);
            QLabel *ad = parca::yazi(hesaplar::metin(o, "ad_soyad"), 15, 700, kart);
            ad->setObjectName(QStringLiteral("ad"));
            sutun->addWidget(ad);
            // Has to come before the label declared below, whose name hides the cihazEtiketi()
            // function for the rest of this lambda.
            QString cihaz = cihazEtiketi(o);
            if (const QString surum = hesaplar::metin(o, "uygulama_surumu"); !surum.isEmpty())
                cihaz += QStringLiteral(" • sürüm ") + surum;
            QLabel *cihazEtiketi = parca::ipucu(cihaz, 13, kart);
            cihazEtiketi->setObjectName(QStringLiteral("cihaz"));
            sutun->addWidget(cihazEtiketi);
            QLabel *kullanim = parca::ipucu(
                QStringLiteral("Son kullanım: ") + ogretmenler_ekrani::zaman(o.value("son_kullanim", Json())), 12.5, kart);
            kullanim->setObjectName(QStringLiteral("sonKullanim"));
            sutun->addWidget(kullanim);
            satir->addLayout(sutun, 1);
            auto *kapat = ortak::dugme(QStringLiteral("Kapat"), DugmeRolu::metin, std::nullopt, std::nullopt, kart);
            kapat->setObjectName(QStringLiteral("kapat"));
            ortak::kaydaBagla(kapat, QStringLiteral("oturum"), json_okuma::kimlik(o));
            // The session is copied into the handler, as o only refers to an entry of the list.
            // The explicit this-> is needed because the button variable hides the method of the
            // same name.
            connect(kapat, &QPushButton::clicked, this, [this, o] { this->kapat(o); });
            satir->addWidget(kapat, 0, Qt::AlignVCenter);
            kart->duzen()->addLayout(satir);
            return kart;
        },
        [liste](qsizetype i) { return QByteArray::fromStdString(liste[i].dump()); });
}

const QList<QWidget *> &AcikCihazlar::kartlar() const
{
    // A reference to the row list itself and not a copy, so it is valid only as long as kartlar_
    // lives.
    return kartlar_->satirlar();
}

QCoro::Task<> AcikCihazlar::kapat(Json oturumKaydi)
{
    // One closing at a time for each session: while the question is open, a second click finds the
    // id taken and does nothing. The key is the id and not the button, so a card remade by a
    // refresh is covered too, while other sessions stay free.
    const auto tutus = kapatilanlar_.al(QString::fromStdString(oturumKaydi.value("id", Json()).dump()));
    if (!tutus)
        co_return;
    QPointer<AcikCihazlar> ben(this);
    const bool evet = co_await ortak::sor(
        this, QStringLiteral("Oturumu kapat"),
        hesaplar::metin(oturumKaydi, "ad_soyad") + QStringLiteral(" adına \"") + cihazEtiketi(oturumKaydi)
            + QStringLiteral("\" cihazındaki oturum kapatılacak. Telefon kaybolduysa bunu kullanın."),
        QStringLiteral("Vazgeç"), QStringLiteral("Kapat"));
    if (!evet || !ben)
        co_return;
    const Json id = oturumKaydi.value("id", Json());
    const ButunKayit::Yazma cagri = [id](ApiIstemcisi &api) {
        return api.delete_(QStringLiteral("/v1/yonetim/oturumlar/") + api::kimlik(id));
    };
    // The session as its card showed it: one closed meanwhile, or another
    // under the same id, is said rather than closed unasked.
    const auto kimin = [](const Json &o) -> QString {
        return hesaplar::metin(o, "ad_soyad") + QStringLiteral(" adına \"") + cihazEtiketi(o)
            + QStringLiteral("\" cihazındaki oturum");
    };
    // Whose and which device: its last use moves on all the time.
    const ButunKayit::Ozu kimlik = [](const Json &o) {
        return Json{{"ad_soyad", o.value("ad_soyad", Json())}, {"cihaz_adi", o.value("cihaz_adi", Json())}};
    };
    // The summary has only the person and the device name, unlike the whole account compared in
    // islem(). A session used again a minute later therefore still counts as the same.
    ButunKayit kayit(kimin(oturumKaydi), QStringLiteral("/v1/yonetim/oturumlar"),
                     ButunKayit::listede("oturumlar", id, kimlik));
    // The seen state has to pass through the same summary; the full record would differ from the
    // two fields and look like a change.
    kayit.ozuYuklendi(kimlik(oturumKaydi));
    const ortak::GorulenDegisim degisim{
        kimin(oturumKaydi) + QStringLiteral(" başka bir yerden kapatılmış; liste yenilendi."),
        [kimin](const Json &gorulen, const Json &simdi) -> QString {
            return kimin(gorulen) + QStringLiteral(" siz bakarken başka bir yerden değişti: bu kayıt artık ")
                + kimin(simdi) + QLatin1Char('.');
        },
        QStringLiteral("Yine de kapat"), true};
    bool kapandi = false;
    bool gitti = false;
    try {
        const ButunKayit::Sonuc s = co_await ortak::gorulenKaydaYaz(this, kayit, degisim, cagri);
        kapandi = s.tur == ButunKayit::Sonuc::yazildi;
        // Nothing was closed in these two outcomes, but the list may be out of date, so both lead
        // to a reload without the success notice.
        gitti = s.tur == ButunKayit::Sonuc::vazgecildi || s.tur == ButunKayit::Sonuc::yenidenYuklendi;
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(h), true);
        gitti = yonetim_istekleri::kayitGitti(h);
    }
    if (!ben)
        co_return;
    if (kapandi)
        ortak::bildir(ben, QStringLiteral("Oturum kapatıldı."));
    // A session the service no longer has (closed meanwhile) leaves the list
    // as well.
    if (kapandi || gitti)
        co_await ben->yukle();
}

// --- AcikCihazlarEkrani

AcikCihazlarEkrani::AcikCihazlarEkrani(QWidget *ebeveyn)
    : YonetimSayfasi(QStringLiteral("Açık Cihazlar"), new AcikCihazlar, ebeveyn)
    , liste_(findChild<AcikCihazlar *>())
{
}
