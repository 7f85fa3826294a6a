/*
 * Draws the remote for one display that is open on a board, with one set of controls for a
 * document and another for a link. Presses go straight to the TahtaGosterim object, and its change
 * signal leads back through degisti() to ciz(), which rewrites the widgets from that object, so
 * this screen keeps only two drag values and a closing flag. One timer polls the display; for a
 * link a second one moves the position locally between answers. The back button, Escape, Alt+Left,
 * the mouse's back button and a window close meet in geriIstegi(), which asks while the display
 * runs and then ends it through kapat().
 */
#include "ekranlar/tahta/goster_ekrani.h"

#include "bilesenler/bolum_yigini.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/duz_metin.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "theme/app_theme.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

using tema_renk::kirmizi;
// fromRgba() reads the value as AARRGGBB, so the leading FF makes the colour opaque.
const QColor mavi = QColor::fromRgba(0xFF34558B);

// Slider steps per second (and per whole volume).
constexpr double adim = 1000.0;

// Turns seconds, or a volume between 0 and 1, into slider steps: 12.3456 s becomes 12346 and a
// volume of 0.6 becomes 600. The clamp comes before the cast because converting a double outside
// int's range is undefined; the upper limit is reached at about 2,147,483 seconds.
int kaydiriciDegeri(double deger)
{
    return int(std::clamp(std::round(deger * adim), 0.0, double(INT_MAX)));
}

} // namespace

// Takes over the display, builds the title bar, the address card, the control set that fits the
// display and the close button, then starts polling. The order matters: the builders read
// gosterim_, and ciz() touches widgets from all of them, so it can only run once everything
// exists.
GosterEkrani::GosterEkrani(std::unique_ptr<TahtaGosterim> gosterim, Sureler sureler, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , gosterim_(gosterim.release())
{
    // The release() above left the display without an owner; this makes it a child of the screen,
    // so Qt destroys it together with the remote.
    gosterim_->setParent(this);
    setObjectName(QStringLiteral("goster_ekrani"));
    // Without a focus policy the screen could not take the keyboard by click or Tab, and
    // keyPressEvent() would miss Escape and Alt+Left.
    setFocusPolicy(Qt::StrongFocus);
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->setSpacing(0);

    auto *cubuk = new QWidget(this);
    cubuk->setFixedHeight(64);
    auto *cd = new QHBoxLayout(cubuk);
    cd->setContentsMargins(12, 0, 16, 0);
    cd->setSpacing(8);
    geri_ = new QToolButton(cubuk);
    geri_->setObjectName(QStringLiteral("geri"));
    geri_->setAutoRaise(true);
    geri_->setToolTip(QStringLiteral("Geri"));
    ortak::rolVer(geri_, DugmeRolu::ikon, ortak::TemaRengi::yazi);
    ortak::ikonVer(geri_, Ikon::geri, 22);
    connect(geri_, &QToolButton::clicked, this, [this] { geriIstegi(); });
    cd->addWidget(geri_);
    baslik_ = new UstBaslik(gosterim_->tahtaAdi(),
                            gosterim_->belge() ? QStringLiteral("Belge kumandası") : QStringLiteral("Bağlantı kumandası"),
                            cubuk);
    cd->addWidget(baslik_, 1);
    dis->addWidget(cubuk);

    auto *orta = new QHBoxLayout;
    orta->setContentsMargins(20, 8, 20, 20);
    auto *sutun = new QWidget(this);
    sutun->setMaximumWidth(480);
    // The spacers have stretch 0 and the column 100, so the column takes the width first; past its
    // 480 pixel maximum the rest goes to both sides and keeps it centred.
    orta->addStretch();
    orta->addWidget(sutun, 100);
    orta->addStretch();
    dis->addLayout(orta, 1);
    auto *d = new QVBoxLayout(sutun);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(16);
    d->addWidget(baslikKarti());
    // Only the controls scroll; the address card above and the close button below stay in view in
    // a low window.
    auto *kaydirma = new QScrollArea(sutun);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidget(gosterim_->belge() ? pdfKumanda() : baglantiKumanda());
    d->addWidget(kaydirma, 1);

    kapat_ = ortak::dugme(QStringLiteral("Gösterimi kapat"), DugmeRolu::birincil, Ikon::dur, kirmizi, sutun);
    kapat_->setObjectName(QStringLiteral("kapat"));
    kapat_->setMinimumHeight(48);
    connect(kapat_, &QPushButton::clicked, this, [this] { kapat(); });
    d->addWidget(kapat_);

    // Connected before the first poll, so that its answer is not missed, and after the widgets are
    // built, because the slot redraws them.
    connect(gosterim_, &TahtaGosterim::degisti, this, &GosterEkrani::degisti);
    gosterim_->durumuYenile();
    durumZamanlayici_.setInterval(sureler.durum);
    connect(&durumZamanlayici_, &QTimer::timeout, this, [this] { gosterim_->durumuYenile(); });
    durumZamanlayici_.start();
    // A document has no running position, so the second timer is set up for a link only.
    if (!gosterim_->belge()) {
        tikZamanlayici_.setInterval(sureler.tik);
        connect(&tikZamanlayici_, &QTimer::timeout, this, [this] {
            // A paused medium stands still and an unknown position cannot be advanced, so such a
            // tick redraws nothing.
            if (!gosterim_->duraklatildi() && gosterim_->konum())
                konumuCiz();
        });
        tikZamanlayici_.start();
    }
    // Puts the texts and enabled states in place before any answer has come; until now the labels
    // are empty.
    ciz();
}

// Builds the card that names what is open on the board and sets adres_. The address is written
// once here, as ciz() does not touch it.
QWidget *GosterEkrani::baslikKarti()
{
    auto *kart = new Kart(this, 20, 18);
    kart->setObjectName(QStringLiteral("baslik_karti"));
    auto *satir = new QHBoxLayout;
    satir->setSpacing(14);
    kart->duzen()->addLayout(satir);
    satir->addWidget(new IconTile(gosterim_->belge() ? Ikon::belge : Ikon::baglanti, mavi, 44, kart));
    auto *yazilar = new QVBoxLayout;
    yazilar->setSpacing(2);
    yazilar->addWidget(
        ortak::etiket(QStringLiteral("Tahtada açık"), AppTheme::yazi(12.5, 700), ortak::TemaRengi::ikincilYazi, kart));
    adres_ = ortak::etiket(QString(), AppTheme::yazi(15, 700), ortak::TemaRengi::yazi, kart);
    adres_->setObjectName(QStringLiteral("adres"));
    adres_->setWordWrap(true);
    // Two lines at most, the rest cut with an ellipsis.
    const QFontMetrics olcu(adres_->font());
    // Room for two lines and two spare pixels: with a line spacing of 20 the label may grow to 42.
    adres_->setMaximumHeight(olcu.lineSpacing() * 2 + 2);
    // elidedText() measures a single line, so two lines of 360 pixels are counted as one of 720,
    // which the word wrap then folds. The tooltip below is made from the uncut address.
    adres_->setText(olcu.elidedText(gosterim_->adres(), Qt::ElideRight, 2 * 360));
    adres_->setToolTip(duz_metin::ipucu(gosterim_->adres()));
    yazilar->addWidget(adres_);
    satir->addLayout(yazilar, 1);
    return kart;
}

// The filled button for the main actions: paging, and play or pause. Its icon size of 34 is
// repeated in ciz(), which swaps the play icon; change both together or the button will change
// size when it is pressed.
QToolButton *GosterEkrani::buyukDugme(const QString &etiket, Ikon ikon)
{
    auto *b = new QToolButton(this);
    b->setText(etiket);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setFont(AppTheme::yazi(15, 700));
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setStyleSheet(QStringLiteral("QToolButton { border-radius: 14px; padding: 22px 8px; }"));
    ortak::rolVer(b, DugmeRolu::birincil);
    ortak::ikonVer(b, ikon, 34);
    return b;
}

// The outlined button for the lesser actions. It expands sideways, so buttons sharing a row divide
// the width by the layout's stretch factors.
QPushButton *GosterEkrani::kucukDugme(const QString &etiket, Ikon ikon)
{
    auto *b = new QPushButton(etiket, this);
    b->setStyleSheet(QStringLiteral("QPushButton { padding: 14px 10px; }"));
    ortak::rolVer(b, DugmeRolu::cerceveli);
    ortak::ikonVer(b, ikon, 20);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

// Builds the document controls. The members set here stay null for a link, which is why ciz()
// branches on belge() before using them. The message and status texts start empty and are filled
// by ciz().
QWidget *GosterEkrani::pdfKumanda()
{
    auto *alan = new QWidget(this);
    auto *d = new QVBoxLayout(alan);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(14);
    mesaj_ = new BilgiKutusu(QString(), kirmizi, Ikon::hata, alan);
    mesaj_->setObjectName(QStringLiteral("mesaj"));
    d->addWidget(mesaj_);
    durum_ = ortak::etiket(QString(), AppTheme::yazi(26, 800), ortak::TemaRengi::yazi, alan);
    durum_->setObjectName(QStringLiteral("durum"));
    durum_->setAlignment(Qt::AlignHCenter);
    d->addWidget(durum_);
    ipucu_ = ortak::etiket(gosterim_->sunu() ? QStringLiteral("İleri / geri slayt tahtada değişir. Word ve PowerPoint "
                                                              "dosyaları tahtada açılırken birkaç saniye hazırlanır.")
                                             : QStringLiteral("İleri / geri sayfa tahtada değişir."),
                           AppTheme::yazi(13), ortak::TemaRengi::ikincilYazi, alan);
    ipucu_->setObjectName(QStringLiteral("ipucu"));
    ipucu_->setAlignment(Qt::AlignHCenter);
    ipucu_->setWordWrap(true);
    d->addWidget(ipucu_);

    auto *sayfalar = new QHBoxLayout;
    sayfalar->setSpacing(12);
    onceki_ = buyukDugme(QStringLiteral("Önceki"), Ikon::solOk);
    onceki_->setObjectName(QStringLiteral("onceki"));
    sonraki_ = buyukDugme(QStringLiteral("Sonraki"), Ikon::sagOk);
    sonraki_->setObjectName(QStringLiteral("sonraki"));
    // A press changes nothing on the screen by itself; the page number moves when the display
    // reports a change.
    connect(onceki_, &QToolButton::clicked, this, [this] { gosterim_->onceki(); });
    connect(sonraki_, &QToolButton::clicked, this, [this] { gosterim_->sonraki(); });
    ortak::tekrarBasilir(onceki_);
    ortak::tekrarBasilir(sonraki_);
    sayfalar->addWidget(onceki_);
    sayfalar->addWidget(sonraki_);
    d->addLayout(sayfalar);

    auto *yakin = new QHBoxLayout;
    yakin->setSpacing(12);
    uzaklastir_ = kucukDugme(QStringLiteral("Uzaklaştır"), Ikon::uzaklas);
    uzaklastir_->setObjectName(QStringLiteral("uzaklastir"));
    yakinlastir_ = kucukDugme(QStringLiteral("Yakınlaştır"), Ikon::yakinlas);
    yakinlastir_->setObjectName(QStringLiteral("yakinlastir"));
    connect(uzaklastir_, &QPushButton::clicked, this, [this] { gosterim_->yakinlastir(false); });
    connect(yakinlastir_, &QPushButton::clicked, this, [this] { gosterim_->yakinlastir(true); });
    ortak::tekrarBasilir(uzaklastir_);
    ortak::tekrarBasilir(yakinlastir_);
    yakin->addWidget(uzaklastir_);
    yakin->addWidget(yakinlastir_);
    d->addLayout(yakin);
    sigdir_ = kucukDugme(QStringLiteral("Sayfaya sığdır"), Ikon::sigdir);
    sigdir_->setObjectName(QStringLiteral("sigdir"));
    connect(sigdir_, &QPushButton::clicked, this, [this] { gosterim_->sigdir(); });
    d->addWidget(sigdir_);
    d->addStretch();
    return alan;
}

// Builds the link controls, whose members stay null for a document. The waiting text and the
// position row are alternatives: konumuCiz() shows one of them, depending on whether a position is
// known.
QWidget *GosterEkrani::baglantiKumanda()
{
    auto *alan = new QWidget(this);
    auto *d = new QVBoxLayout(alan);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(14);
    const QColor ikincil = AppColors::secondaryText(this);

    bekleniyor_ = ortak::etiket(QStringLiteral("Tahtadaki video bekleniyor…"), AppTheme::yazi(13), ikincil, alan);
    bekleniyor_->setObjectName(QStringLiteral("bekleniyor"));
    bekleniyor_->setAlignment(Qt::AlignHCenter);
    d->addWidget(bekleniyor_);

    konumSatiri_ = new QWidget(alan);
    auto *ks = new QVBoxLayout(konumSatiri_);
    ks->setContentsMargins(0, 0, 0, 0);
    ks->setSpacing(4);
    konum_ = new QSlider(Qt::Horizontal, konumSatiri_);
    konum_->setObjectName(QStringLiteral("konum"));
    konum_->setAccessibleName(QStringLiteral("Konum"));
    // sliderMoved comes from the user's drag and not from setValue(), so a redraw is never taken
    // for a seek. While dragging, the value is only shown: step 7500 reads as 7.5 s and nothing is
    // sent.
    connect(konum_, &QSlider::sliderMoved, this, [this](int deger) {
        suruklenenKonum_ = deger / adim;
        konumuCiz();
    });
    // The seek is sent once, on release. The drag value is cleared before the call, so a redraw
    // that the seek causes shows the display's own position again.
    connect(konum_, &QSlider::sliderReleased, this, [this] {
        const double deger = konum_->value() / adim;
        suruklenenKonum_.reset();
        gosterim_->konumaGit(deger);
    });
    ks->addWidget(konum_);
    auto *zaman = new QHBoxLayout;
    QFont rakam = AppTheme::yazi(13);
    rakam.setStyleHint(QFont::Monospace, QFont::PreferMatch);
    gecen_ = ortak::etiket(QString(), rakam, ikincil, konumSatiri_);
    gecen_->setObjectName(QStringLiteral("gecen"));
    sure_ = ortak::etiket(QString(), rakam, ikincil, konumSatiri_);
    sure_->setObjectName(QStringLiteral("sure"));
    zaman->addWidget(gecen_);
    zaman->addStretch();
    zaman->addWidget(sure_);
    ks->addLayout(zaman);
    d->addWidget(konumSatiri_);

    auto *dugmeler = new QHBoxLayout;
    dugmeler->setSpacing(12);
    geri10_ = kucukDugme(QStringLiteral("10 sn"), Ikon::geri10);
    geri10_->setObjectName(QStringLiteral("geri10"));
    oynat_ = buyukDugme(QStringLiteral("Duraklat"), Ikon::duraklat);
    oynat_->setObjectName(QStringLiteral("oynat"));
    ileri10_ = kucukDugme(QStringLiteral("10 sn"), Ikon::ileri10);
    ileri10_->setObjectName(QStringLiteral("ileri10"));
    connect(geri10_, &QPushButton::clicked, this, [this] { gosterim_->atla(-10); });
    connect(oynat_, &QToolButton::clicked, this, [this] { gosterim_->oynatDuraklat(); });
    connect(ileri10_, &QPushButton::clicked, this, [this] { gosterim_->atla(10); });
    ortak::tekrarBasilir(geri10_);
    ortak::tekrarBasilir(ileri10_);
    // With stretches of 1, 2 and 1 the play button gets about half of the row.
    dugmeler->addWidget(geri10_, 1);
    dugmeler->addWidget(oynat_, 2);
    dugmeler->addWidget(ileri10_, 1);
    d->addLayout(dugmeler);

    auto *sesSatiri = new QHBoxLayout;
    sesSatiri->setSpacing(10);
    sesDugmesi_ = new QToolButton(alan);
    sesDugmesi_->setObjectName(QStringLiteral("ses_dugmesi"));
    sesDugmesi_->setAutoRaise(true);
    ortak::rolVer(sesDugmesi_, DugmeRolu::ikon, ortak::TemaRengi::vurguYazi);
    sesDugmesi_->setIconSize(QSize(24, 24));
    // Switches between silence and a fixed 0.6. The volume before muting is not kept here: at 0.35
    // the first press sends 0 and the next one 0.6.
    connect(sesDugmesi_, &QToolButton::clicked, this,
            [this] { gosterim_->sesAyarla(gosterilenSes() > 0 ? 0.0 : 0.6); });
    ses_ = new QSlider(Qt::Horizontal, alan);
    ses_->setObjectName(QStringLiteral("ses"));
    ses_->setAccessibleName(QStringLiteral("Ses"));
    ses_->setRange(0, int(adim));
    // Unlike the position drag this redraws everything, because the icon, the tooltip and the
    // percentage all follow the volume.
    connect(ses_, &QSlider::sliderMoved, this, [this](int deger) {
        suruklenenSes_ = deger / adim;
        ciz();
    });
    // As with the position, one command goes out on release, after the drag value has been
    // cleared.
    connect(ses_, &QSlider::sliderReleased, this, [this] {
        const double deger = ses_->value() / adim;
        suruklenenSes_.reset();
        gosterim_->sesAyarla(deger);
    });
    sesYuzdesi_ = ortak::etiket(QString(), AppTheme::yazi(13, 600), ikincil, alan);
    sesYuzdesi_->setObjectName(QStringLiteral("ses_yuzdesi"));
    // A fixed width keeps the slider from changing length between "%5" and "%100".
    sesYuzdesi_->setFixedWidth(44);
    sesYuzdesi_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sesSatiri->addWidget(sesDugmesi_);
    sesSatiri->addWidget(ses_, 1);
    sesSatiri->addWidget(sesYuzdesi_);
    d->addLayout(sesSatiri);

    QLabel *son = ortak::etiket(QStringLiteral("Video telefonda değil, tahtada oynar; telefondaki oynatıcı duraklatıldı."),
                                AppTheme::yazi(12.5), ikincil, alan);
    son->setAlignment(Qt::AlignHCenter);
    son->setWordWrap(true);
    d->addWidget(son);
    d->addStretch();
    return alan;
}

// The first source that applies wins: the value under the user's drag, then 0 while muted, then
// the reported volume, and 1.0 if none has been reported.
double GosterEkrani::gosterilenSes() const
{
    if (suruklenenSes_)
        return *suruklenenSes_;
    if (gosterim_->sessiz())
        return 0;
    return gosterim_->ses().value_or(1.0);
}

// Runs on each change of the display. While closing, the end of the display is expected and is
// only redrawn; an end that came from elsewhere makes the screen leave, and geriIstegi() skips its
// question because bitti() is already true.
void GosterEkrani::degisti()
{
    if (!gosterim_->bitti() || kapaniyor_) {
        ciz();
        return;
    }
    // Ended elsewhere: leave without a question.
    geriIstegi();
}

// Rewrites the controls from the display's present state and may be called at any time after
// construction. Once kapaniyor_ is set, the controls handled here are switched off.
void GosterEkrani::ciz()
{
    const bool acik = !kapaniyor_;
    kapat_->setEnabled(acik);
    if (gosterim_->belge()) {
        const QString kelime = gosterim_->sunu() ? QStringLiteral("Slayt") : QStringLiteral("Sayfa");
        const int sayfa = gosterim_->sayfa();
        const std::optional<int> toplam = gosterim_->toplam();
        mesaj_->setVisible(gosterim_->mesaj().has_value());
        mesaj_->setMetin(gosterim_->mesaj().value_or(QString()));
        // The order decides what is read: a message beats the page count, a known total gives
        // "Sayfa 3 / 12", a ready display without a total gives "Sayfa 3", and anything else is
        // still being prepared.
        if (gosterim_->mesaj())
            durum_->setText(QStringLiteral("Tahtada açılamadı"));
        else if (toplam)
            durum_->setText(kelime + QLatin1Char(' ') + QString::number(sayfa) + QStringLiteral(" / ")
                            + QString::number(*toplam));
        else if (gosterim_->hazir())
            durum_->setText(kelime + QLatin1Char(' ') + QString::number(sayfa));
        else
            durum_->setText(QStringLiteral("Tahtada hazırlanıyor…"));
        // Paging stops at both ends: previous is off on page 1 and next is off on page 12 of 12.
        // While the total is unknown, next stays on.
        onceki_->setEnabled(acik && sayfa > 1);
        sonraki_->setEnabled(acik && (!toplam || sayfa < *toplam));
        for (QPushButton *b : {uzaklastir_, yakinlastir_, sigdir_})
            b->setEnabled(acik);
        // The widgets used below do not exist for a document.
        return;
    }

    const bool duraklatildi = gosterim_->duraklatildi();
    oynat_->setText(duraklatildi ? QStringLiteral("Oynat") : QStringLiteral("Duraklat"));
    ortak::ikonVer(oynat_, duraklatildi ? Ikon::oynat : Ikon::duraklat, 34);
    // The list type is spelled out because the buttons and the slider are of different classes and
    // a plain brace list would not deduce a common one. The position slider is missing on purpose:
    // konumuCiz() enables it by whether a duration is known.
    for (QWidget *b : std::initializer_list<QWidget *>{geri10_, oynat_, ileri10_, sesDugmesi_, ses_})
        b->setEnabled(acik);
    const double ses = gosterilenSes();
    sesDugmesi_->setToolTip(ses > 0 ? QStringLiteral("Sesi kapat") : QStringLiteral("Sesi aç"));
    sesDugmesi_->setAccessibleName(sesDugmesi_->toolTip());
    // For example 0 gives the muted icon, 0.3 the quiet one and 0.5 already the loud one.
    const Ikon sesIkonu = ses <= 0 ? Ikon::sesKapali : ses < 0.5 ? Ikon::sesAz : Ikon::sesCok;
    ortak::ikonVer(sesDugmesi_, sesIkonu, 24);
    // A handle the user is holding is left alone, otherwise a poll answer would pull it away in
    // the middle of a drag.
    if (!ses_->isSliderDown())
        ses_->setValue(kaydiriciDegeri(ses));
    sesYuzdesi_->setText(QStringLiteral("%") + QString::number(std::lround(ses * 100)));
    konumuCiz();
}

// Redraws only the position row, so that the tick and a drag need not go through all of ciz().
void GosterEkrani::konumuCiz()
{
    if (gosterim_->belge())
        return;
    const std::optional<double> anlik = gosterim_->anlikKonum();
    bekleniyor_->setVisible(!anlik);
    konumSatiri_->setVisible(anlik.has_value());
    if (!anlik)
        return;
    const std::optional<double> sure = gosterim_->sure();
    // Without a duration the range ends at the present position, but not below 1 second: at 95.2 s
    // the handle stands at the far end, 95200 of 95200, and the next line disables the slider.
    const double enCok = sure ? *sure : std::max(*anlik, 1.0);
    konum_->setEnabled(sure.has_value());
    // The maximum is set before the value, since setValue() cuts to the range in force. The clamp
    // keeps a position that ran past the end inside it: 120.4 s of 120 s gives 120000.
    if (!konum_->isSliderDown()) {
        konum_->setMaximum(kaydiriciDegeri(enCok));
        konum_->setValue(kaydiriciDegeri(std::clamp(suruklenenKonum_.value_or(*anlik), 0.0, enCok)));
    }
    // The elapsed time follows the drag, so the user reads the target before letting go.
    gecen_->setText(goster::sureMetni(suruklenenKonum_.value_or(*anlik)));
    sure_->setText(sure ? goster::sureMetni(*sure) : QStringLiteral("Canlı"));
}

// Names what will be closed: a document, a video if the address ends in ".mp4" in either case,
// otherwise a link. An address with something after ".mp4" therefore counts as a link.
QCoro::Task<bool> GosterEkrani::cikisOnayi()
{
    QString ne = QStringLiteral("bağlantı");
    if (gosterim_->belge())
        ne = QStringLiteral("belge");
    else if (gosterim_->adres().endsWith(QLatin1String(".mp4"), Qt::CaseInsensitive))
        ne = QStringLiteral("video");
    return ortak::sor(this, QStringLiteral("Gösterim kapansın mı?"),
                      gosterim_->tahtaAdi() + QStringLiteral(" tahtasındaki ") + ne + QStringLiteral(" kapatılacak."),
                      QStringLiteral("Açık kalsın"), QStringLiteral("Kapat"), std::nullopt, kirmizi);
}

QCoro::Task<> GosterEkrani::geriIstegi()
{
    if (kapaniyor_)
        co_return;
    if (!gosterim_->bitti()) {
        // The screen can be destroyed while the question is open. The guarded pointer turns null
        // then, and no member may be touched after the wait until it has been checked.
        QPointer<GosterEkrani> ben(this);
        const bool evet = co_await cikisOnayi();
        if (!ben || !evet)
            co_return;
    }
    co_await kapat();
}

// Ends the display without asking; the close button comes here directly and geriIstegi() after its
// question.
QCoro::Task<> GosterEkrani::kapat()
{
    if (kapaniyor_)
        co_return;
    QPointer<GosterEkrani> ben(this);
    // Set before the wait, so that a second press, Escape or a change signal arriving while the
    // display ends cannot start another close. It is not reset anywhere.
    kapaniyor_ = true;
    ciz();
    co_await gosterim_->bitir();
    if (ben)
        ben->ayril();
}

// On a section stack the stack has to take the page off. As a window of its own the screen hides
// at once and is deleted from the event loop, after the handlers still running on it have
// returned.
void GosterEkrani::ayril()
{
    if (BolumYigini::bul(this)) {
        BolumYigini::sayfaKapat(this);
        return;
    }
    hide();
    deleteLater();
}

// Lets the close through when the screen is leaving already or the display has ended. Otherwise
// the event is refused, so the screen stays while the question is open and also after a "no";
// after a "yes" it is kapat() that removes it.
void GosterEkrani::closeEvent(QCloseEvent *olay)
{
    if (kapaniyor_ || gosterim_->bitti()) {
        QWidget::closeEvent(olay);
        return;
    }
    olay->ignore();
    geriIstegi();
}

void GosterEkrani::keyPressEvent(QKeyEvent *olay)
{
    // The modifiers must be exactly Alt, so Ctrl+Alt+Left and a plain Left go on to the base
    // class.
    if (olay->key() == Qt::Key_Escape || (olay->key() == Qt::Key_Left && olay->modifiers() == Qt::AltModifier)) {
        geriIstegi();
        return;
    }
    QWidget::keyPressEvent(olay);
}

void GosterEkrani::mouseReleaseEvent(QMouseEvent *olay)
{
    if (olay->button() == Qt::BackButton) {
        geriIstegi();
        return;
    }
    QWidget::mouseReleaseEvent(olay);
}
