/*
 * Draws the MESEM section as tabs built on first use, and runs the day tab's cycle of choosing a
 * day, loading it and drawing it. A change in the day bar goes to gunDegis, which drops the old
 * day and calls yukle; yukle asks the server for the subclass's address, hands the answer to
 * cevapAl and has insa draw it. The bar never moves its own day: it reports the wish and shows
 * what ayarla gives it during the next drawing. Loads, the date picker and the attendance sheet
 * are coroutines that can outlive their widget, so they hold a QPointer and check it after
 * waiting.
 */
#include "ekranlar/mesem/mesem_ekrani.h"

#include "bilesenler/tiklama/basma_hedefi.h"

#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tarih_secici.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/uzun_liste.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/mesem/mesem_yoklama_durumu.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "ekranlar/mesem/mesem_havuz_ekrani.h"
#include "ekranlar/mesem/mesem_karar_ekrani.h"
#include "ekranlar/mesem/mesem_program_ekrani.h"
#include "ekranlar/mesem/mesem_siniflar_sekmesi.h"
#include "ekranlar/mesem/mesem_yoklama_ekrani.h"
#include "theme/app_theme.h"

#include <QScopeGuard>
#include <QScrollBar>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>


using mesem_renk::renk;

// ---- MesemTarihCubugu

MesemTarihCubugu::MesemTarihCubugu(std::function<void(QDateTime)> degisti, QWidget *ebeveyn)
    : QWidget(ebeveyn), degisti_(std::move(degisti))
{
    setObjectName(QStringLiteral("tarih_cubugu"));
    auto *d = new QHBoxLayout(this);
    d->setContentsMargins(8, 6, 8, 6);
    d->setSpacing(6);
    onceki_ = new QToolButton(this);
    onceki_->setObjectName(QStringLiteral("onceki"));
    onceki_->setAutoRaise(true);
    onceki_->setToolTip(QStringLiteral("Önceki gün"));
    ortak::rolVer(onceki_, DugmeRolu::ikon, ortak::TemaRengi::yazi);
    cizelge_ogeleri::ikonVer(onceki_, CizelgeIkonu::sol, 20);
    // The bar asks for the day before but keeps gun_ as it is; the arrow shows its effect when the
    // owner accepts the day and calls ayarla.
    connect(onceki_, &QToolButton::clicked, this, [this] { degisti_(gun_.addSecs(-86400)); });
    ortak::tekrarBasilir(onceki_);
    d->addWidget(onceki_);
    tarih_ = new QPushButton(this);
    tarih_->setObjectName(QStringLiteral("tarih"));
    tarih_->setCursor(Qt::PointingHandCursor);
    ortak::rolVer(tarih_, DugmeRolu::metin, ortak::TemaRengi::yazi);
    cizelge_ogeleri::ikonVer(tarih_, CizelgeIkonu::takvim, 18);
    tarih_->setFont(AppTheme::yazi(15, 700));
    connect(tarih_, &QPushButton::clicked, this, [this] { tarihSec(); });
    d->addWidget(tarih_, 1);
    sonraki_ = new QToolButton(this);
    sonraki_->setObjectName(QStringLiteral("sonraki"));
    sonraki_->setAutoRaise(true);
    sonraki_->setToolTip(QStringLiteral("Sonraki gün"));
    ortak::rolVer(sonraki_, DugmeRolu::ikon, ortak::TemaRengi::yazi);
    cizelge_ogeleri::ikonVer(sonraki_, CizelgeIkonu::sag, 20);
    connect(sonraki_, &QToolButton::clicked, this, [this] { degisti_(gun_.addSecs(86400)); });
    ortak::tekrarBasilir(sonraki_);
    d->addWidget(sonraki_);
    bugunDugmesi_ = ortak::dugme(QStringLiteral("Bugün"), DugmeRolu::metin, std::nullopt, std::nullopt, this);
    bugunDugmesi_->setObjectName(QStringLiteral("bugun"));
    connect(bugunDugmesi_, &QPushButton::clicked, this, [this] { degisti_(bugun_); });
    // Hidden on today, it keeps its room: "Sonraki gün" must not slide under
    // the pointer when it comes and goes.
    ortak::yeriniKoru(bugunDugmesi_);
    d->addWidget(bugunDugmesi_);
}

// This is where gun_ and bugun_ get their values, so it has to run before a button is of use;
// until then both are invalid dates. With 9 March shown and 10 March as today, the next arrow and
// "Bugün" are available; on 10 March the arrow is disabled and "Bugün" hidden, which keeps the
// arrows from leading past today.
void MesemTarihCubugu::ayarla(const QDateTime &gun, const QDateTime &bugun)
{
    gun_ = gun;
    bugun_ = bugun;
    tarih_->setText(mesem_gunu::tarihMetni(gun, bugun));
    sonraki_->setEnabled(gun < bugun);
    bugunDugmesi_->setVisible(gun < bugun);
}

// The click handler drops the returned task, yet the coroutine runs on while the picker is open.
// The bar may be destroyed in that time, hence the access through ben afterwards instead of
// through this. A picker closed without a choice gives no value and changes nothing.
QCoro::Task<> MesemTarihCubugu::tarihSec()
{
    QPointer<MesemTarihCubugu> ben(this);
    const mesem_gunu::SeciciAraligi a = mesem_gunu::seciciAraligi(gun_, bugun_);
    const std::optional<QDate> secilen = co_await tarih_secici::sec(this, a.ilk, a.son, a.baslangic);
    if (secilen && ben)
        ben->degisti_(mesem_modeli::gunDegeri(*secilen));
}

void MesemTarihCubugu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The card is drawn one pixel inside the widget on all four sides, so that its smoothed edge
    // is not cut off at the border.
    AppDecor::card(this, 16).ciz(p, QRectF(rect()).adjusted(1, 1, -1, -1));
}

// ---- DersKarti

DersKarti::DersKarti(const MesemDersi &ders, std::function<void()> dokununca, QWidget *ebeveyn)
    : TiklanirKart(ebeveyn, 18), ders_(ders)
{
    setObjectName(QStringLiteral("ders_karti"));
    const mesem_gunu::KartDurumu durum = mesem_gunu::kartDurumu(ders);
    const QColor r = renk(durum.renk);
    // A lesson whose attendance is taken gets the fainter border (0.3 against 0.55), so the open
    // ones stand out in the list.
    setKenar(AppColors::saydam(r, durum.simge == mesem_gunu::KartDurumu::Simge::alindi ? 0.3 : 0.55));
    auto *satir = new QHBoxLayout;
    satir->setSpacing(12);
    satir->addWidget(new MesemSaatRozeti(ders.saat, renk(mesem_renk::mavi), 44, this), 0, Qt::AlignTop);
    auto *metinler = new QVBoxLayout;
    metinler->setSpacing(2);
    QLabel *baslik = ortak::etiket(mesem_gunu::kartBasligi(ders), AppTheme::yazi(15, 800), ortak::TemaRengi::yazi, this);
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setWordWrap(true);
    metinler->addWidget(baslik);
    QLabel *siniflar = ortak::etiket(mesem_gunu::kartAltBasligi(ders), AppTheme::yazi(13), ortak::TemaRengi::yazi, this);
    siniflar->setObjectName(QStringLiteral("siniflar"));
    siniflar->setWordWrap(true);
    metinler->addWidget(siniflar);
    // The teacher can be absent or an empty text; in both cases the line is left out rather than
    // leaving a gap.
    if (ders.ogretmen && !ders.ogretmen->isEmpty()) {
        QLabel *o = ortak::etiket(*ders.ogretmen, AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, this);
        o->setObjectName(QStringLiteral("ogretmen"));
        metinler->addWidget(o);
    }
    satir->addLayout(metinler, 1);
    const Ikon ikon = durum.simge == mesem_gunu::KartDurumu::Simge::alindi ? Ikon::onay : Ikon::saat;
    auto *cip = new SoftChip(durum.metin, r, ikon, 11, this);
    cip->setObjectName(QStringLiteral("durum"));
    satir->addWidget(cip, 0, Qt::AlignTop);
    duzen()->addLayout(satir);
    // The texts inside are separate labels, so the card itself carries the title and the state as
    // one name for screen readers.
    setAccessibleName(mesem_gunu::kartBasligi(ders) + QStringLiteral(", ") + durum.metin);
    // The whole card is one button: a press on its texts is a press on the
    // card, and the window's rules judge the card the user aimed at (built
    // anew by a refresh, the same lesson's card in the same place is the
    // same), not a label inside it.
    for (QWidget *w : findChildren<QWidget *>())
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(this, &TiklanirKart::tiklandi, this, [dokununca = std::move(dokununca)] { dokununca(); });
}

// Worked out from the card's own copy of the lesson by the same function that filled the chip, so
// the two agree even after the tab has loaded another answer.
QString DersKarti::durumMetni() const
{
    return mesem_gunu::kartDurumu(ders_).metin;
}

// ---- MesemGunluSekme

MesemGunluSekme::MesemGunluSekme(const QString &ad, QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    liste_ = MesemListesi::sekmeyiKapla(this, ad, [this] { return yukle(); });
    // The arrows are pressed again and again while the days load: a scroll
    // bar that came and went with the length of each day would shift the
    // centred column, and the arrows with it, under the pointer.
    liste_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The column grows and shrinks with every day loaded, and the window
    // takes a control whose ancestor was laid out anew for one that moved:
    // the bar belongs to the page and stands over its room in the column,
    // scrolling with it but untouched by the lessons below.
    cubukYeri_ = new QWidget(liste_->sutun());
    cubukYeri_->setObjectName(QStringLiteral("tarih_cubugu_yeri"));
    liste_->duzen()->addWidget(cubukYeri_);
    // The bar's parent is the scrolled widget and not the column, which takes it out of the
    // column's layout; eventFilter then has to keep it over its placeholder.
    cubuk_ = new MesemTarihCubugu([this](const QDateTime &g) { gunDegis(g); }, liste_->widget());
    cubukYeri_->setFixedHeight(cubuk_->sizeHint().height());
    // The column is watched too, because when it is centred anew the placeholder's position inside
    // it stays the same and the placeholder gets no event of its own, although its place on the
    // page has moved.
    for (QObject *izlenen : {static_cast<QObject *>(cubuk_), static_cast<QObject *>(cubukYeri_),
                             static_cast<QObject *>(liste_->sutun())})
        izlenen->installEventFilter(this);
}

// Keeps the bar and its placeholder in step in both directions: the placeholder decides the
// position and width, the bar's size hint decides the height. Events are passed on, not consumed.
bool MesemGunluSekme::eventFilter(QObject *nesne, QEvent *olay)
{
    switch (olay->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        // The bar's own moves are left out, since they are the result of this very line. With the
        // column at x 100 and the placeholder at y 40 inside it, the bar is put at (100, 40) of
        // the scrolled widget.
        if (nesne != cubuk_)
            cubuk_->setGeometry(QRect(cubukYeri_->mapTo(liste_->widget(), QPoint()), cubukYeri_->size()));
        break;
    case QEvent::LayoutRequest:
        // A new font or theme: the room follows the bar's height.
        if (nesne == cubuk_)
            cubukYeri_->setFixedHeight(cubuk_->sizeHint().height());
        break;
    default:
        break;
    }
    return QWidget::eventFilter(nesne, olay);
}

// Has to be called from the subclass's constructor: insa and yukle reach functions that are pure
// virtual here and could not be called while the base is still being built.
void MesemGunluSekme::icerikKur()
{
    icerik_ = liste_->icerikEkle(10);

    // The server's day, else (a profile without a readable one) this machine's.
    QDateTime bugun = mesem_modeli::gunDegeri(QDate::currentDate());
    if (const auto &profil = OturumKapsami::oku().profil()) {
        try {
            bugun = mesem_modeli::gun(profil->bugun);
        } catch (const std::exception &) {
        }
    }
    // The tab opens on today. Later answers renew bugun_ alone, so a tab left open past midnight
    // stays on its day and the next arrow becomes available.
    gun_ = bugun_ = bugun;
    // The refresher uses the quiet reload, so a refresh that fails does not replace a loaded day
    // with the error view.
    tazelenir_ = Tazelenir::ekranIcin(this, [this]() -> QCoro::Task<> { return tazele(); });
    insa();
    yukle();
}

// The number taken at the start tells the newest load from older ones. The first load is 1; two
// quick presses on the arrow start 2 and 3, and when the answer to 2 arrives, yuklemeNo_ is 3 and
// the answer is dropped. A loud load clears the error and redraws at once, a quiet one touches
// nothing until its answer is there.
QCoro::Task<> MesemGunluSekme::yukle(bool sessiz)
{
    QPointer<MesemGunluSekme> ben(this);
    const quint64 no = ++yuklemeNo_;
    if (!sessiz) {
        hata_.reset();
        insa();
    }
    // Read before the wait, as gun_ may already be another day when the request is sent or
    // answered.
    const QString adres = yol();
    try {
        Oturum &oturum = OturumKapsami::oku();
        auto cagri = [adres](ApiIstemcisi &api) { return api.get(adres); };
        const Json cevap = co_await oturum.istek(cagri);
        if (!ben || ben->yuklemeNo_ != no)
            co_return;
        // cevapAl may throw on an answer it cannot read; that lands in the handler below and
        // counts as a failed load.
        ben->bugun_ = ben->cevapAl(cevap);
        ben->insa();
    } catch (const std::exception &h) {
        // A failure is shown for a loud load, or for a quiet one when there is no loaded day to
        // keep. A failure of an outdated load is dropped like its answer would be.
        if (ben && ben->yuklemeNo_ == no && (!sessiz || !ben->yuklu())) {
            ben->hata_ = api::hataMetni(h);
            ben->insa();
        }
    }
}

// A day after today is ignored, today itself is accepted. The order matters: yol reads gun_, so it
// is set before yukle, and birak comes first so that the drawing at the start of yukle does not
// show the old day's lessons under the new date.
void MesemGunluSekme::gunDegis(const QDateTime &gun)
{
    if (gun > bugun_)
        return;
    gun_ = gun;
    birak();
    yukle();
}

// Callers must stop when this returns null, because the error view with its retry button then
// fills the body.
QVBoxLayout *MesemGunluSekme::govdeyiBosalt()
{
    cubuk_->ayarla(gun_, bugun_);
    // A day that loads, or is shorter, does not pull the page up to its
    // top: what the user scrolled to, the day bar among it, stays in place.
    const int kaydirma = liste_->verticalScrollBar()->value();
    // Scrolled by 300 in a viewport 600 high, the page is kept at least 900 high, so 300 remains a
    // valid scroll position while the body is empty. An unscrolled page gets 0, which lifts the
    // limit of an earlier drawing.
    liste_->widget()->setMinimumHeight(kaydirma > 0 ? kaydirma + liste_->viewport()->height() : 0);
    ortak::duzeniBosalt(icerik_->layout());
    // The cast is unchecked: it relies on icerikEkle giving the body a vertical box layout.
    auto *d = static_cast<QVBoxLayout *>(icerik_->layout());
    if (hata_) {
        d->addWidget(mesem_ortak::hataGorunumu(*hata_, [this] { yukle(); }, icerik_));
        return nullptr;
    }
    return d;
}

QStringList MesemGunluSekme::metinler() const
{
    return mesem_ortak::metinler(icerik_->layout());
}

// ---- MesemGunSekmesi

MesemGunSekmesi::MesemGunSekmesi(QWidget *ebeveyn)
    : MesemGunluSekme(QStringLiteral("gun_sekmesi"), ebeveyn)
{
    icerikKur();
}

// Redraws from the day already loaded, without a request; insa notices the change because the
// filter is part of what it compares.
void MesemGunSekmesi::setYalnizBekleyen(bool deger)
{
    yalnizBekleyen_ = deger;
    insa();
}

QString MesemGunSekmesi::yol() const
{
    return mesem_gunu::yol(gun());
}

// gunu_ is replaced only after the answer and its today have been read, so an exception from
// either leaves the loaded day in place. The today is taken out before g is moved from. The
// answer's text is kept for insa, which compares it instead of comparing lessons one by one.
QDateTime MesemGunSekmesi::cevapAl(const Json &cevap)
{
    MesemGunu g = MesemGunu::json(cevap);
    cevapMetni_ = QByteArray::fromStdString(cevap.dump());
    const QDateTime bugun = mesem_modeli::gun(g.bugun);
    gunu_ = std::move(g);
    // The filter's chip shows only while a lesson is pending: it would
    // otherwise hide every lesson with no way to switch it off.
    if (gunu_->bekleyen() == 0)
        yalnizBekleyen_ = false;
    return bugun;
}

// The lesson is taken by value because the sheet can stay open longer than the card, which a
// refresh may replace. A sheet closed without saving causes no reload.
QCoro::Task<> MesemGunSekmesi::ac(MesemDersi ders)
{
    if (!gunu_)
        co_return;
    QPointer<MesemGunSekmesi> ben(this);
    const bool kaydedildi = co_await MesemYoklamaEkrani::acVeBekle(this, gunu_->tarih, ders.saat, ders.sinifListesi());
    if (!kaydedildi || !ben)
        co_return;
    // A loud load, so that a failure after saving is shown instead of the old state. The cards
    // stay until the answer comes, since the drawing at its start finds nothing changed. It is not
    // awaited: the profile is renewed alongside, and from here on the tab itself is not used.
    ben->yukle();
    // The profile's MESEM counts of today follow; a failure changes nothing.
    Oturum &oturum = OturumKapsami::oku();
    try {
        co_await oturum.profilYenile();
    } catch (const std::exception &) {
    }
}

// Compares a signature of the error, the day, today, the filter and the answer's text with the one
// last drawn. Whatever else the drawing comes to depend on must join the signature, or a change in
// it will not appear. While no day is loaded the answer's part is empty, even though cevapMetni_
// still holds the previous text, so waiting and loaded states differ.
void MesemGunSekmesi::insa()
{
    // A refresh that brought the same day again leaves every card where it
    // stands, under the pointer.
    const QByteArray gorunum = QStringList{hata().value_or(QStringLiteral("-")), gun().toString(Qt::ISODate),
                                           bugun().toString(Qt::ISODate), yalnizBekleyen_ ? QStringLiteral("1") : QString()}
                                   .join(QChar(0x1f))
                                   .toUtf8()
                               + '\x1f' + (gunu_ ? cevapMetni_ : QByteArray());
    if (gorunum == cizilen_)
        return;
    cizilen_ = gorunum;
    // Laid out before control returns, so the page is never measured or
    // painted at its old height.
    const auto yerlesir = qScopeGuard([this] { uzun_liste::yerlestir(icerik_); });
    // Cleared before the body is emptied, so suzgec() gives null in the states that have no filter
    // chip: error, loading, no lessons and everything taken.
    suzgec_.clear();
    // This also sets the day bar. Doing so after the early return above is enough, because both
    // dates the bar shows are in the signature.
    QVBoxLayout *d = govdeyiBosalt();
    if (!d)
        return;
    if (!gunu_) {
        d->addWidget(new OrtadaYukleniyor(std::nullopt, icerik_));
        return;
    }
    const MesemGunu &g = *gunu_;
    if (const std::optional<QString> u = mesem_gunu::uyari(g)) {
        const QRgb r = g.tatil || !g.mesemGunu ? mesem_renk::camgobegi : mesem_renk::mavi;
        auto *kutu = new BilgiKutusu(*u, renk(r), Ikon::bilgi, icerik_);
        kutu->setObjectName(QStringLiteral("uyari"));
        d->addWidget(kutu);
    }
    // A day without lessons ends here with at most the notice above; summary, filter and the note
    // on past days would have nothing to refer to.
    if (g.dersler.isEmpty())
        return;
    auto *ozetSatiri = new QHBoxLayout;
    // Filled in by ozet along with the text. When it is true the summary turns green and the
    // filter chip is left out.
    bool hepsi = false;
    const QString ozet = mesem_gunu::ozet(g, &hepsi);
    QLabel *ozetEtiketi = ortak::etiket(ozet, AppTheme::yazi(14, 800), ortak::TemaRengi::yazi, icerik_);
    if (hepsi)
        ortak::tonRengiVer(ozetEtiketi, renk(mesem_renk::yesil));
    ozetEtiketi->setObjectName(QStringLiteral("ozet"));
    ozetSatiri->addWidget(ozetEtiketi, 1);
    if (!hepsi) {
        suzgec_ = new SelectPill(QStringLiteral("Yalnız bekleyenler"), renk(mesem_renk::kehribar), yalnizBekleyen_,
                                 std::nullopt, icerik_);
        suzgec_->setObjectName(QStringLiteral("yalniz_bekleyenler"));
        connect(suzgec_, &SelectPill::clicked, this, [this] { setYalnizBekleyen(!yalnizBekleyen_); });
        ozetSatiri->addWidget(suzgec_);
    }
    d->addLayout(ozetSatiri);
    for (const MesemDersi &ders : g.dersler) {
        if (yalnizBekleyen_ && ders.durum == QLatin1String("alindi"))
            continue;
        // The handler copies the lesson: ders refers into gunu_, which the next answer replaces or
        // a change of day empties.
        auto *kart = new DersKarti(ders, [this, ders] { ac(ders); }, icerik_);
        // The sheet it opens: the day, the hour and its classes. What the
        // card shows of it (the lesson's name, its state, the counts) may
        // change with a refresh; the same hour of another day is another.
        QString kimlik = QStringLiteral("ders:%1|%2").arg(g.tarih).arg(ders.saat);
        // For hour 3 with two classes the key is the day, then 3, then two parts of birim, sinif
        // and dal. If a refresh changes the classes, the card counts as another record, because a
        // press would open a different sheet.
        for (const MesemDersSinifi &s : ders.siniflar)
            kimlik += QLatin1Char('|') + s.sinif.birim + QLatin1Char('/') + s.sinif.sinif + QLatin1Char('/') + s.sinif.dal;
        ortak::kayitKimligi(kart, kimlik);
        d->addWidget(kart);
    }
    if (!g.bugunMu()) {
        QLabel *not_ = ortak::etiket(QStringLiteral("Geçmiş günün yoklamasını düzeltebilirsiniz; her düzeltme işlem "
                                                    "kayıtlarına yazılır."),
                                     AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, icerik_);
        not_->setObjectName(QStringLiteral("gecmis_notu"));
        not_->setWordWrap(true);
        d->addWidget(not_);
    }
}

// Read from the layout, so lessons hidden by the filter are not among them, and the list is empty
// while loading or on an error.
QList<DersKarti *> MesemGunSekmesi::kartlar() const
{
    return ortak::duzendekiler<DersKarti>(icerik_->layout());
}

// ---- MesemEkrani

MesemEkrani::MesemEkrani(QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    setObjectName(QStringLiteral("mesem_ekrani"));
    auto *sayfa = new QWidget;
    auto *d = new QVBoxLayout(sayfa);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    auto *ust = new QWidget(sayfa);
    auto *ud = new QHBoxLayout(ust);
    ud->setContentsMargins(24, 16, 24, 6);
    baslik_ = new UstBaslik(mesem_ortak::okulBasligi(), QStringLiteral("MESEM Yoklama"), ust);
    ud->addWidget(baslik_);
    d->addWidget(ust);
    sekmeler_ = new QTabBar(sayfa);
    sekmeler_->setObjectName(QStringLiteral("sekmeler"));
    sekmeler_->setDrawBase(false);
    // The order is tied to the switch in sekme, which picks the page by index; a tab added or
    // moved here needs the same change there.
    for (const char *ad : {"Günün dersleri", "Yoklama onaylama", "Program", "Dersler", "Sınıflar"})
        sekmeler_->addTab(QString::fromUtf8(ad));
    d->addWidget(sekmeHedefi_.sar(sekmeler_));
    sayfalar_ = new QStackedWidget(sayfa);
    d->addWidget(sayfalar_, 1);
    // An empty holder page and a null entry are made for each tab, so one index serves the tab
    // bar, the stack and yapilan_ before any real page exists.
    for (int i = 0; i < sekmeler_->count(); ++i) {
        auto *yer = new QWidget(sayfalar_);
        auto *yd = new QVBoxLayout(yer);
        yd->setContentsMargins(0, 0, 0, 0);
        sayfalar_->addWidget(yer);
        yapilan_.append(nullptr);
    }
    // Connected after the tabs are added, because QTabBar already emits currentChanged for the
    // first one, when sayfalar_ was not yet created.
    connect(sekmeler_, &QTabBar::currentChanged, this, [this](int i) { goster(i); });
    tur_ = new YonlendirmeAlani(QStringLiteral("mesem_idareci"), true, [this] { return adimlar(); }, sayfa, this);
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->addWidget(tur_);
    OturumKapsami::of(this, [this] { baslik_->setMetinler(mesem_ortak::okulBasligi(), QStringLiteral("MESEM Yoklama")); });
    // Called directly: the tab bar already stands on 0, so no signal would come to build the first
    // page.
    goster(0);
    tur_->setHazir(true);
}

// The step holds the address of sekmeHedefi_, a member, so it must not be used after the screen is
// gone.
QList<YonlendirmeAdimi> MesemEkrani::adimlar() const
{
    return {{&sekmeHedefi_, QStringLiteral("MESEM yoklaması"),
             QStringLiteral("Günün dersleri: seçtiğiniz günün bütün MESEM dersleri; alınmayan ya da yanlış yoklamayı "
                            "geçmiş günler dahil siz düzeltirsiniz. Yoklama onaylama: bütün sınıflar, bir seviye ya da "
                            "bir sınıf için SY / ÖY / T. Program: öğretmeni seçip haftasını girin. Dersler: ders havuzu. "
                            "Sınıflar: sınıflar, öğrenciler ve Excel yükleme. Raporlar, Raporlar & PDF bölümündeki MESEM "
                            "sekmesinde.")}};
}

// Builds the page on first request and afterwards returns the same one, which is how a tab keeps
// its state. Asking for a page is therefore not free: making the day tab starts its first load. An
// index outside the tabs gives null; index 4 falls to the default case.
QWidget *MesemEkrani::sekme(int i)
{
    if (i < 0 || i >= yapilan_.size())
        return nullptr;
    if (!yapilan_[i]) {
        QWidget *w = nullptr;
        switch (i) {
        case 0: w = new MesemGunSekmesi; break;
        case 1: w = new MesemKararSekmesi; break;
        case 2: w = new MesemProgramSekmesi; break;
        case 3: w = new MesemDerslerSekmesi; break;
        default: w = new MesemSiniflarSekmesi; break;
        }
        // The page is made without a parent; adding it to the holder's layout gives it one, and
        // with it an owner.
        sayfalar_->widget(i)->layout()->addWidget(w);
        yapilan_[i] = w;
    }
    return yapilan_[i];
}

// Serves both the tab bar's signal and calls from code. The page is built before the stack turns
// to it, so an empty holder is not shown.
void MesemEkrani::goster(int i)
{
    sekme(i);
    sayfalar_->setCurrentIndex(i);
    // Setting the index emits currentChanged and enters this function once more; by then the index
    // equals i, and the check ends the round.
    if (sekmeler_->currentIndex() != i)
        sekmeler_->setCurrentIndex(i);
}

void MesemEkrani::resizeEvent(QResizeEvent *olay)
{
    QWidget::resizeEvent(olay);
    // The screen's width decides, not the bar's: at 640 the tabs stretch over the row, at 639 they
    // keep their size and scroll buttons may appear.
    const bool genis = width() >= dar;
    sekmeler_->setExpanding(genis);
    sekmeler_->setUsesScrollButtons(!genis);
}
