/*
 * Shows and edits the duty buildings, their places and, outside the dormitory variant, the
 * deputies and fixed teachers. The data lives in durum_: the cards and buttons start coroutines
 * here that open a window, wait for its answer and pass it to a method of durum_. When durum_
 * reports a change, the page is rebuilt from it, in full or just the deputies' card. Edits stay in
 * durum_ until kaydet runs, and closing with unsaved edits asks first. Code that resumes after a
 * wait must check that the screen still exists before touching it.
 */
#include "ekranlar/nobet/nobet_yerleri_ekrani.h"

#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/uzun_liste.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "bilesenler/bolum_yigini.h"
#include "ekranlar/nobet/nobet_kaydirma_tabani.h"
#include "ekranlar/nobet/nobet_pencereleri.h"
#include "ekranlar/nobet/nobet_simgeleri.h"
#include "ekranlar/nobet/nobet_yerleri_parcalari.h"
#include "ekranlar/nobet/nobet_yerleri_pencereleri.h"
#include "theme/app_theme.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>
#include <utility>

using namespace nobet_yerleri_ekrani;

// The clock is copied into the state by the constructor, so a replacement has to be assigned
// before the screen is created.
NobetYerleriEkraniState::Saat NobetYerleriEkrani::saat = &QDateTime::currentDateTime;

// Counts open windows for as long as the guard lives. It is a count and not a flag because windows
// can overlap: with two open, closing one leaves 1 and the periodic refresh stays held back until
// 0.
NobetYerleriEkrani::PencereAcik::PencereAcik(NobetYerleriEkrani *ekran)
    : ekran_(ekran)
{
    ++ekran->acikPencereler_;
}

// Guards sit in coroutine frames, which can outlast the screen, so ekran_ is tested before the
// count is touched.
NobetYerleriEkrani::PencereAcik::~PencereAcik()
{
    if (ekran_)
        --ekran_->acikPencereler_;
}

// Builds the fixed frame once: the top bar's holder, a stack of loading, error and body pages, and
// the guide around them. The changing content is filled in by insa. The cards receive the state
// together with callbacks for the actions that need this screen, such as opening a window.
NobetYerleriEkrani::NobetYerleriEkrani(bool pansiyon, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , durum_(new NobetYerleriEkraniState(pansiyon, OturumKapsami::oku(), this))
    , kartlar_(*durum_, this, {hedefler_[0], hedefler_[2], hedefler_[3]},
               {[this](bool bas) { saatSec(bas); }, [this](int bina, const QString &secim) { binaMenusu(bina, secim); },
                [this](int bina, std::optional<int> yer) { yerDuzenle(bina, yer); },
                [this](const std::function<void()> &degisiklik) { idareciDegis(degisiklik); },
                [this] { idareciEkle(); }, [this](std::optional<QString> kullaniciId) { sabitEkle(kullaniciId); }})
{
    setObjectName(QStringLiteral("nobet_yerleri_ekrani"));
    durum_->simdi = saat;
    // The state has no window of its own, so it asks the conflict question through this callback,
    // with the screen as parent.
    durum_->cakismaSor = [this](QString kayit, QString ek) { return ortak::cakismaSor(this, kayit, ek); };

    auto *sayfa = new QWidget;
    auto *s = new QVBoxLayout(sayfa);
    s->setContentsMargins(0, 0, 0, 0);
    s->setSpacing(0);
    ust_ = new QWidget(sayfa);
    new QVBoxLayout(ust_);
    ust_->layout()->setContentsMargins(0, 0, 0, 0);
    s->addWidget(ust_);
    icerik_ = new QStackedLayout;
    yukleniyor_ = new OrtadaYukleniyor(std::nullopt, sayfa);
    hataGorunumu_ = new QWidget(sayfa);
    new QVBoxLayout(hataGorunumu_);
    hataGorunumu_->layout()->setContentsMargins(0, 0, 0, 0);
    govde_ = new QWidget(sayfa);
    auto *g = new QVBoxLayout(govde_);
    g->setContentsMargins(0, 0, 0, 0);
    kaydirma_ = new QScrollArea(govde_);
    kaydirma_->setObjectName(QStringLiteral("govde_kaydirma"));
    kaydirma_->setWidgetResizable(true);
    kaydirma_->setFrameShape(QFrame::NoFrame);
    kaydirma_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->addWidget(kaydirma_);
    taban_ = new KaydirmaTabani(kaydirma_);
    // The save button is a child of the body but in no layout, so it can float over the scroll
    // area. The event filter installed below repositions it when the body is resized or shown.
    kaydet_ = new KaydetDugmesi(govde_);
    connect(kaydet_, &QAbstractButton::clicked, this, [this] { kaydet(); });
    hedefler_[5].sar(kaydet_);
    govde_->installEventFilter(this);
    icerik_->addWidget(yukleniyor_);
    icerik_->addWidget(hataGorunumu_);
    icerik_->addWidget(govde_);
    s->addLayout(icerik_, 1);

    yonlendirme_ = new YonlendirmeAlani(pansiyon ? QStringLiteral("pansiyon_nobet_yerleri") : QStringLiteral("nobet_yerleri"),
                                        false, [this] { return yonlendirmeAdimlari(); }, sayfa, this);
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(yonlendirme_);

    // A refresh is allowed only when the state permits it and no window is open, so data does not
    // change under a question the user is still answering.
    tazelenir_ = Tazelenir::ekranIcin(this, [d = durum_] { return d->tazele(); },
                                      {true, [this] { return durum_->tazelenebilir() && acikPencereler_ == 0; }});
    connect(durum_, &NobetYerleriEkraniState::guncellendi, this, [this] {
        // The cheap rebuild is kept only if the changes waiting for a build all came through
        // idareciDegis. A deputy edit followed by a building edit ends at hepsi, and a further
        // deputy edit does not lower it again.
        const bool yalnizIdareci = idareciDegisiyor_ && yenilenecek_ != Yenilenecek::hepsi;
        yenilenecek_ = yalnizIdareci ? Yenilenecek::idareciKarti : Yenilenecek::hepsi;
        insaIste();
    });
    connect(durum_, &NobetYerleriEkraniState::bildirim, this,
            [this](const QString &metin, bool hata) { ortak::bildir(this, metin, hata); });
    OturumKapsami::of(this, [this] { insaIste(); });
    // The page is built before the first load starts, so there is something to show while the data
    // is on its way.
    insa();
    durum_->yukle();
}

// ---- building

void NobetYerleriEkrani::insaIste()
{
    // yenilenecek_ carries the kind of rebuild wanted until insa picks it up. A request made while
    // it is hicbiri, as after a session change, leads to a full rebuild.
    insaCagrisi_.iste();
}

// Marks changes that affect only the deputies' card. The flag is up just while degisiklik runs, so
// the change must be reported before that function returns; one reported later counts as a full
// rebuild.
void NobetYerleriEkrani::idareciDegis(const std::function<void()> &degisiklik)
{
    idareciDegisiyor_ = true;
    degisiklik();
    idareciDegisiyor_ = false;
}

// Brings the page in line with the state. A change limited to the deputies swaps that one card and
// leaves the rest of the page standing; otherwise the top bar and the body, or the loading or
// error page, are set up again.
void NobetYerleriEkrani::insa()
{
    // Read and reset before building, so a change reported during the build is kept for the next
    // one.
    const Yenilenecek yenilenecek = std::exchange(yenilenecek_, Yenilenecek::hicbiri);
    taban_->tut();
    QWidget *s = sutun();
    // The short way needs an old card to replace, a column holding it and loaded data. If one of
    // these is absent the full rebuild below does the work.
    if (yenilenecek == Yenilenecek::idareciKarti && idareciKarti_ && s && durum_->binalar) {
        QWidget *eski = idareciKarti_;
        // The old positions have to be recorded while the old card is still in place; they are
        // compared with the new card once that has been laid out.
        const nobet_cizelgesi_ekrani::Yerlesim once(eski);
        QWidget *yeni = kartlar_.idareciKarti(s);
        idareciKarti_ = yeni;
        // replaceWidget hands back the old layout item, which the caller owns. The delete frees
        // that item and not the old card, which is removed separately below.
        delete s->layout()->replaceWidget(eski, yeni);
        yeni->show();
        nobet_cizelgesi_ekrani::eskisiKalksin(eski);
        uzun_liste::yerlestir(yeni);
        once.yerDegisenleriBildir(yeni);
        // This branch returns before the end of the function, so the save button has to be updated
        // here as well.
        kaydet_->durumAyarla(durum_->degisti, durum_->islemde);
        return;
    }
    ustCubuguKur();
    if (durum_->binalar) {
        govdeyiKur();
        icerik_->setCurrentWidget(govde_);
    } else {
        // No list yet means loading or failed. The callback gives the error page a way to start
        // the load again.
        nobet_cizelgesi_ekrani::yuklemeDurumu(icerik_, yukleniyor_, hataGorunumu_, durum_->hata,
                                              [this] { durum_->yukle(); });
    }
    // Without loaded data there is nothing to save and the guide has no cards to point at.
    kaydet_->setVisible(durum_->binalar.has_value());
    kaydet_->durumAyarla(durum_->degisti, durum_->islemde);
    yonlendirme_->setHazir(durum_->binalar.has_value());
}

void NobetYerleriEkrani::ustCubuguKur()
{
    ortak::duzeniBosalt(ust_->layout());
    const auto &profil = OturumKapsami::oku().profil();
    const BolumYigini *yigin = BolumYigini::bul(this);
    // Going back makes sense only if another screen lies beneath this one in the stack or the
    // screen is a window of its own. The first screen of a stack passes an empty function instead.
    const bool sayfa = (yigin && yigin->ilkEkran() != this) || isWindow();
    ust_->layout()->addWidget(nobet_cizelgesi_ekrani::ustCubuk(
        profil ? profil->okul.baslikAdi() : QString(),
        pansiyon() ? QStringLiteral("Pansiyon Nöbet Yerleri") : QStringLiteral("Nöbet Yerleri"), {},
        sayfa ? std::function<void()>([this] { kapat(); }) : std::function<void()>(), ust_));
}

// Replaces the whole scrolled content with cards made from the current state, keeping the scroll
// position. Needs durum_->binalar to hold a list, which insa checks before calling.
void NobetYerleriEkrani::govdeyiKur()
{
    // Read before the old content goes, because the scroll bar loses its range with it.
    const int kaydirmaDegeri = kaydirma_->verticalScrollBar()->value();
    std::optional<nobet_cizelgesi_ekrani::Yerlesim> once;
    if (QWidget *eski = kaydirma_->widget())
        once.emplace(eski);
    nobet_cizelgesi_ekrani::icerikKalksin(kaydirma_);
    auto *icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("govde_icerik"));
    auto *ortala = new QHBoxLayout(icerik);
    // The large bottom margin leaves room below the last card for the floating save button.
    ortala->setContentsMargins(16, 12, 16, 96);
    auto *sutun = new QWidget(icerik);
    sutun->setObjectName(QStringLiteral("sutun"));
    sutun->setMaximumWidth(sutunGenisligi);
    // While the save runs nothing can be edited: its answer replaces the state.
    sutun->setEnabled(!durum_->islemde);
    auto *d = new QVBoxLayout(sutun);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(14);
    ortala->addStretch();
    // The side stretches have factor 0 and the column 1000, so the column takes the width up to
    // its maximum and only the remainder is split between the sides.
    ortala->addWidget(sutun, 1000);
    ortala->addStretch();

    if (pansiyon())
        d->addWidget(hedefler_[0].sar(kartlar_.saatKarti(sutun)));
    const QList<NobetYerleriEkraniState::Bina> &binalar = *durum_->binalar;
    // An empty list is a loaded state with no buildings, unlike an absent list, which never gets
    // this far. Only here is the template offered.
    if (binalar.isEmpty()) {
        d->addWidget(new BilgiKutusu(QStringLiteral("Henüz nöbet yeri yok. Hazır şablonla başlayıp düzenleyebilir ya "
                                                    "da bina ekleyebilirsiniz."),
                                     QColor::fromRgba(AppTheme::kehribar), Ikon::bilgi, sutun));
        auto *sablonDugmesi = ortak::dugme(QStringLiteral("Hazır şablonla başla"), DugmeRolu::birincil, std::nullopt,
                                           std::nullopt, sutun);
        sablonDugmesi->setObjectName(QStringLiteral("sablon"));
        connect(sablonDugmesi, &QPushButton::clicked, this, [this] { sablon(); });
        d->addWidget(sablonDugmesi, 0, Qt::AlignLeft);
    }
    bool panelVar = false;
    for (int i = 0; i < binalar.size(); ++i) {
        // A building rotates if at least one of its places has a group. The first such building
        // alone gets true: if the second and third of three rotate, the cards receive false, true,
        // false.
        const bool donen = !pansiyon() && std::any_of(binalar[i].yerler.begin(), binalar[i].yerler.end(),
                                                      [](const auto &y) { return y.grup.has_value(); });
        d->addWidget(kartlar_.binaKarti(i, donen && !panelVar, sutun));
        panelVar = panelVar || donen;
    }
    auto *binaEkleDugmesi = ortak::dugme(QStringLiteral("Bina ekle"), DugmeRolu::cerceveli, std::nullopt, std::nullopt,
                                         sutun);
    ortak::ikonVer(binaEkleDugmesi, nobet_simgeleri::cizici(NobetSimgesi::arti));
    binaEkleDugmesi->setObjectName(QStringLiteral("bina_ekle"));
    connect(binaEkleDugmesi, &QPushButton::clicked, this, [this] { binaEkle(); });
    d->addWidget(hedefler_[1].sar(binaEkleDugmesi), 0, Qt::AlignLeft);
    if (!pansiyon()) {
        // Remembered so that insa can later swap this card alone. The dormitory variant has no
        // such card and so does not use that path.
        idareciKarti_ = kartlar_.idareciKarti(sutun);
        d->addWidget(idareciKarti_);
        d->addWidget(hedefler_[4].sar(kartlar_.sabitlerKarti(sutun)));
    }
    d->addStretch();
    kaydirma_->setWidget(icerik);
    taban_->tut(kaydirmaDegeri);
    // The new content may not be laid out yet, and a scroll bar clamps values to its current
    // range. Setting the value again on the next turn of the event loop restores the position once
    // the range has grown.
    QTimer::singleShot(0, kaydirma_, [k = QPointer<QScrollArea>(kaydirma_), kaydirmaDegeri] {
        if (k)
            k->verticalScrollBar()->setValue(kaydirmaDegeri);
    });
    // On the first build there was no earlier content, so there is nothing to compare.
    if (!once)
        return;
    // What the edit moved under the pointer, on the page laid out and
    // scrolled back as it will show.
    uzun_liste::yerlestir(icerik);
    kaydirma_->verticalScrollBar()->setValue(kaydirmaDegeri);
    once->yerDegisenleriBildir(icerik);
}

// Finds the column by the object name govdeyiKur gives it, looking only at direct children of the
// content. Returns null until the body has been built.
QWidget *NobetYerleriEkrani::sutun() const
{
    QWidget *icerik = kaydirma_->widget();
    return icerik ? icerik->findChild<QWidget *>(QStringLiteral("sutun"), Qt::FindDirectChildrenOnly) : nullptr;
}

// Pins the button 24 from the right edge and 20 from the bottom: in a body of 800 by 600, a button
// of 120 by 40 goes to (656, 540). It is raised because the scroll area is its sibling and could
// otherwise cover it.
void NobetYerleriEkrani::kaydetDugmesiniYerlestir()
{
    const QSize boyut = kaydet_->sizeHint();
    kaydet_->setGeometry(govde_->width() - boyut.width() - 24, govde_->height() - boyut.height() - 20, boyut.width(),
                         boyut.height());
    kaydet_->raise();
}

// Only watches the body's size and visibility; the event is passed on, so the body still handles
// it.
bool NobetYerleriEkrani::eventFilter(QObject *nesne, QEvent *olay)
{
    if (nesne == govde_ && (olay->type() == QEvent::Resize || olay->type() == QEvent::Show))
        kaydetDugmesiniYerlestir();
    return QWidget::eventFilter(nesne, olay);
}

// The steps refer to hedefler_ by index, so the numbers must match where the cards were wrapped.
// Index 0 is the night hours card for the dormitory and the rotation setting otherwise; 1 and 5
// are shared. The dormitory leaves out 2, 3 and 4, whose cards it does not build.
QList<YonlendirmeAdimi> NobetYerleriEkrani::yonlendirmeAdimlari() const
{
    const YonlendirmeAdimi kaydetAdimi{&hedefler_[5], QStringLiteral("Kaydetmeyi unutmayın"),
                                       QStringLiteral("Değişiklikler KAYDET'e basınca geçerli olur. Kaydedilmiş haftalar "
                                                      "eski haliyle kalır.")};
    const YonlendirmeAdimi binaAdimi{&hedefler_[1], QStringLiteral("Binalar ve nöbet yerleri"),
                                     QStringLiteral("Her binanın nöbet yerlerini ve kaç kişinin bakacağını yazın. Yere "
                                                    "dokunup dönüşüm grubunu ve bağlı görevleri (kıyafet, servis, yemek) "
                                                    "seçin: o yerin nöbetçisi o yoklamayı yapabilir.")};
    if (pansiyon()) {
        return {{&hedefler_[0], QStringLiteral("Gece nöbeti saatleri"),
                 QStringLiteral("Pansiyon nöbetinin başladığı ve ertesi sabah bittiği saat. Bitişten önceki zaman "
                                "(sabah yoklaması dahil) önceki gecenin nöbetine sayılır.")},
                binaAdimi, kaydetAdimi};
    }
    return {
        {&hedefler_[0], QStringLiteral("Binanın dönüşüm sıklığı"),
         QStringLiteral("Her binanın kendi sıklığı var: her hafta, 2, 3 ya da 4 haftada bir, aylık, dönemlik. "
                        "Öğretmenin nöbet günü değişmez; aynı gruptaki yerlerde bu sıklıkla bir sonraki yere geçer. "
                        "\"Sonraki dönüşüm\"den hangi hafta döneceğini seçebilirsiniz.")},
        binaAdimi,
        {&hedefler_[2], QStringLiteral("Günde kaç nöbetçi müdür yardımcısı"),
         QStringLiteral("Okulunuzda her gün birden çok müdür yardımcısı nöbet tutuyorsa 2 ya da 3 seçin; çizelgede her "
                        "güne o kadar yer açılır.")},
        {&hedefler_[3], QStringLiteral("Sabit gün ve gelemediği günler"),
         QStringLiteral("Müdür yardımcısının her hafta tuttuğu sabit günü ve gelemediği günleri (koordinatörlük günü "
                        "gibi) işaretleyin. Kalan günler dengeli dağılır; alttaki önizleme önümüzdeki üç haftayı "
                        "gösterir.")},
        {&hedefler_[4], QStringLiteral("Sabit öğretmenler"),
         QStringLiteral("Dönüşmeyecek öğretmeni (ör. hep kapıda duran) buradan sabitleyin; dönüşüm öteki öğretmenler "
                        "arasında olur.")},
        kaydetAdimi,
    };
}

// ---- actions

QCoro::Task<> NobetYerleriEkrani::saatSec(bool bas)
{
    // Lives in the coroutine's frame, so the window counts as open across the wait and until the
    // function ends.
    PencereAcik acik(this);
    const QString metin = bas ? durum_->nobetBas : durum_->nobetBit;
    // A stored text that is no time opens the picker at the usual hour.
    const QTime simdiki = NobetYerleriEkraniState::saat(metin).value_or(bas ? QTime(16, 30) : QTime(8, 0));
    const auto [p, d] = nobet_cizelgesi_ekrani::pencere(this, bas ? QStringLiteral("Nöbet başlangıcı")
                                                                   : QStringLiteral("Nöbet bitişi (ertesi gün)"),
                                                        QStringLiteral("saat_sec"), 300);
    auto *secici = new QTimeEdit(simdiki, p);
    secici->setDisplayFormat(QStringLiteral("HH:mm"));
    secici->setFont(AppTheme::yazi(22, 700));
    d->addWidget(secici);
    // The program's own buttons, the confirming one primary.
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    QPushButton *vazgec = ortak::dugme(QStringLiteral("Vazgeç"), DugmeRolu::metin, std::nullopt, std::nullopt, p);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    QPushButton *tamam = ortak::dugme(QStringLiteral("Tamam"), DugmeRolu::birincil, std::nullopt, std::nullopt, p);
    tamam->setObjectName(QStringLiteral("tamam"));
    tamam->setDefault(true);
    connect(vazgec, &QPushButton::clicked, p, &QDialog::reject);
    connect(tamam, &QPushButton::clicked, p, &QDialog::accept);
    dugmeler->addWidget(vazgec);
    dugmeler->addWidget(tamam);
    d->addLayout(dugmeler);
    // The time is copied out at the moment of acceptance, so the picker is not read after its
    // window has closed. Cancelling leaves the optional empty and the stored time as it was.
    auto secilen = std::make_shared<std::optional<QTime>>();
    connect(p, &QDialog::accepted, p, [secilen, secici] { *secilen = secici->time(); });
    QPointer<NobetYerleriEkrani> ben(this);
    co_await ortak::pencereSonucu(p);
    // The state is a child of the screen and goes with it, so ben is checked before durum_ is
    // used.
    if (ben && *secilen)
        durum_->saatYaz(bas, **secilen);
}

QCoro::Task<> NobetYerleriEkrani::binaEkle()
{
    PencereAcik acik(this);
    QPointer<NobetYerleriEkrani> ben(this);
    const auto ad = co_await metinSor(this, QStringLiteral("Bina ekle"), QStringLiteral("Bina adı (ör. Ana bina, Bahçe, Atölye)"));
    if (ben && ad)
        durum_->binaEkle(*ad);
}

// secim is taken by value because the coroutine reads it after the caller may have returned.
QCoro::Task<> NobetYerleriEkrani::binaMenusu(int bina, QString secim)
{
    // bina is a position in the list, so it is checked against the list as it is now before being
    // used.
    if (!durum_->binalar || bina < 0 || bina >= durum_->binalar->size())
        co_return;
    PencereAcik acik(this);
    QPointer<NobetYerleriEkrani> ben(this);
    // A position means something only within one load. If the list is reloaded while the window is
    // open, index 2 may be another building, so the answer is applied only if the load number
    // still matches.
    const int no = durum_->yuklemeNo;
    if (secim == QLatin1String("ad")) {
        const auto ad = co_await metinSor(this, QStringLiteral("Bina adı"), QStringLiteral("Ad"), durum_->binalar->at(bina).ad);
        if (ben && ad && ayniYukleme(no))
            durum_->binaAdlandir(bina, *ad);
    } else if (secim == QLatin1String("yukari") || secim == QLatin1String("asagi")) {
        // Moving asks nothing and applies at once, so neither the screen nor the load number needs
        // checking again.
        durum_->binaTasi(bina, secim == QLatin1String("yukari") ? -1 : 1);
    } else if (secim == QLatin1String("sil")) {
        const bool sil = co_await nobet_cizelgesi_ekrani::onayla(this, QStringLiteral("Binayı sil"),
                                                                 durum_->binaSilmeSorusu(bina), QStringLiteral("Sil"));
        if (ben && sil && ayniYukleme(no))
            durum_->binaSil(bina);
    }
}

// Edits a place, or adds one when yer is empty. The window works on a draft from yerTaslagi, and
// the state is changed only by yerUygula after an accepted answer.
QCoro::Task<> NobetYerleriEkrani::yerDuzenle(int bina, std::optional<int> yer)
{
    if (!durum_->binalar || bina < 0 || bina >= durum_->binalar->size())
        co_return;
    PencereAcik acik(this);
    QPointer<NobetYerleriEkrani> ben(this);
    const int no = durum_->yuklemeNo;
    const auto &profil = OturumKapsami::oku().profil();
    const QStringList gorevler = nobet_gorevleri::acik(profil ? profil->okul.moduller : QStringList());
    const QString baslik = yer ? QStringLiteral("Nöbet yeri") : durum_->binalar->at(bina).ad + QStringLiteral(" · yer ekle");
    const auto sonuc = co_await YerPenceresi::ac(this, baslik, durum_->yerTaslagi(bina, yer), !yer, gorevler,
                                                 durum_->gruplar());
    // Stops if the screen is gone, the window was cancelled, or a reload has made bina and yer
    // refer to other entries.
    if (!ben || !sonuc || !ayniYukleme(no))
        co_return;
    // A false result means the name was not accepted, and the user is told so.
    if (!durum_->yerUygula(bina, yer, sonuc->first, sonuc->second))
        ortak::bildir(this, QStringLiteral("Yer adı boş olamaz."), true);
}

QCoro::Task<> NobetYerleriEkrani::idareciEkle()
{
    // A second picker opened on the list as it was would add the same
    // deputy twice.
    const auto tutus = kisiSecimi_.al();
    // kisiSecimi_ is shared with sabitEkle, so while either picker is in use the other does not
    // open. The hold lasts until this coroutine ends.
    if (!tutus)
        co_return;
    PencereAcik acik(this);
    QPointer<NobetYerleriEkrani> ben(this);
    NobetYerleriEkraniState *d = durum_;
    // Created before the wait for the user list and read only when the picker opens, so it covers
    // the time in between.
    nobet_cizelgesi_ekrani::OnYazim onYazim(this);
    co_await d->kullanicilariYenile();
    if (!ben)
        co_return;
    // Taken after the refresh, so the picker gets the deputies as they stand now.
    const QStringList mevcut = d->idareciler;
    const auto id = co_await nobet_cizelgesi_ekrani::ogretmenSec(
        this, QStringLiteral("Nöbetçi müdür yardımcısı ekle"), QSet<QString>(mevcut.begin(), mevcut.end()),
        d->ogretmenler, d->yoneticiler, {}, {}, QStringLiteral("İDARECİLER"), onYazim.al());
    if (ben && id)
        d->idareciEkle(*id);
}

// With an id the existing entry of that teacher is edited; without one the teacher is chosen
// first. Fixed entries refer to places by id, so there must be saved places to choose from.
QCoro::Task<> NobetYerleriEkrani::sabitEkle(std::optional<QString> kullaniciId)
{
    if (durum_->kayitliYerler().isEmpty()) {
        ortak::bildir(this, QStringLiteral("Önce nöbet yerlerini kaydedin."), true);
        co_return;
    }
    const auto tutus = kisiSecimi_.al();
    if (!tutus)
        co_return;
    PencereAcik acik(this);
    QPointer<NobetYerleriEkrani> ben(this);
    NobetYerleriEkraniState *d = durum_;
    // No picker follows when the teacher is already known, so null is passed instead of the
    // screen.
    nobet_cizelgesi_ekrani::OnYazim onYazim(kullaniciId ? nullptr : this);
    co_await d->kullanicilariYenile();
    if (!ben)
        co_return;
    if (!kullaniciId) {
        QSet<QString> sabitlenmis;
        for (const auto &s : std::as_const(d->sabitler))
            sabitlenmis.insert(s.kullaniciId);
        kullaniciId = co_await nobet_cizelgesi_ekrani::ogretmenSec(
            this, QStringLiteral("Sabitlenecek öğretmen"), sabitlenmis, d->ogretmenler, {}, {}, {},
            QString(), onYazim.al());
        if (!ben || !kullaniciId)
            co_return;
    }
    QSet<QString> yerler;
    std::optional<QString> aciklama;
    // The list has one entry per teacher and place, so the teacher's places are gathered first.
    // With entries (T1, A), (T1, B) and (T2, A), T1 gives A and B. The explanation comes from the
    // first entry that supplies one.
    for (const auto &s : std::as_const(d->sabitler)) {
        if (s.kullaniciId != *kullaniciId)
            continue;
        yerler.insert(s.yerId);
        if (!aciklama)
            aciklama = s.aciklama;
    }
    const auto sonuc = co_await SabitPenceresi::ac(this, d->kisiAdi(*kullaniciId) + QStringLiteral(" · sabit yer"),
                                                   d->kayitliYerler(), yerler, aciklama.value_or(QString()));
    // The teacher and the places are identified by id and not by position, so no load number is
    // compared here.
    if (ben && sonuc)
        d->sabitYaz(*kullaniciId, sonuc->yerler, sonuc->aciklama);
}

void NobetYerleriEkrani::sablon()
{
    const auto &profil = OturumKapsami::oku().profil();
    durum_->sablon(nobet_gorevleri::acik(profil ? profil->okul.moduller : QStringList()));
}

QCoro::Task<> NobetYerleriEkrani::kaydet()
{
    // A second click during a running save, or one with nothing changed, does nothing. The screen
    // is not touched after the wait, so no pointer check is needed.
    if (!durum_->degisti || durum_->islemde)
        co_return;
    co_await durum_->kaydet();
}

QCoro::Task<> NobetYerleriEkrani::kapat()
{
    QPointer<NobetYerleriEkrani> ben(this);
    const bool cik = co_await kapanabilir();
    if (!cik || !ben)
        co_return;
    // Confirmed: the edits are dropped with the page.
    durum_->degisti = false;
    // degisti must be cleared before this call: closeEvent refuses to close while it is set, and
    // the question would come up again.
    nobet_cizelgesi_ekrani::sayfayiKapat(this);
}

QCoro::Task<bool> NobetYerleriEkrani::kapanabilir()
{
    // Keeps the refresh away while the user decides whether to leave.
    PencereAcik acik(this);
    co_return co_await nobet_cizelgesi_ekrani::cikilsinMi(this, durum_->degisti);
}

// A close event needs its answer at once, while the question takes time. With unsaved edits the
// event is therefore refused and kapat asks; after a yes it clears degisti and closes the page, so
// the next close event passes.
void NobetYerleriEkrani::closeEvent(QCloseEvent *olay)
{
    if (durum_->degisti) {
        olay->ignore();
        kapat();
        return;
    }
    QWidget::closeEvent(olay);
}
