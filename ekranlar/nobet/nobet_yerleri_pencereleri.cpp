/*
 * Asks the user for a text, a place's details or a teacher's fixed places, and hands the answer
 * back through a coroutine. Each dialog edits its own copy, so the caller's data stays as it was
 * until the caller applies the result. The entry points share one pattern: build the dialog, let
 * its confirming handler fill a shared optional, then await the dialog with that optional. The
 * optional stays empty unless the dialog was accepted, which is how a cancel is told apart. The
 * answer must be written while the dialog still exists, because the two editor dialogs delete
 * themselves on closing.
 */
#include "ekranlar/nobet/nobet_yerleri_pencereleri.h"

#include "bilesenler/cipler.h"
#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "ekranlar/nobet/nobet_pencereleri.h"
#include "ekranlar/nobet/nobet_simgeleri.h"
#include "ekranlar/nobet/nobet_yerleri_parcalari.h"
#include "raporlar/rapor_verileri.h"
#include "theme/app_theme.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// In pixels, shared by the content and the scroll area around it; with the horizontal scroll bar
// off, anything wider would be out of reach.
constexpr int icerikGenisligi = 420;
// The widest a chip or a tick box's label grows before it is cut.
constexpr int enGenisEtiket = 300;

QLabel *alanBasligi(const QString &metin, QWidget *ebeveyn)
{
    return ortak::etiket(metin, AppTheme::yazi(12.5, 700), ortak::TemaRengi::vurguYazi, ebeveyn);
}

QLabel *aciklamaMetni(const QString &metin, QWidget *ebeveyn)
{
    QLabel *e = ortak::etiket(metin, AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, ebeveyn);
    e->setWordWrap(true);
    return e;
}

// Text that fits in enGenisEtiket pixels comes back unchanged. The callers put the full text in
// the accessible name, since the visible one may have lost its end.
QString kisalt(const QString &metin, const QFont &yazi)
{
    return QFontMetrics(yazi).elidedText(metin, Qt::ElideRight, enGenisEtiket);
}

// The dialog's content at its width, scrolling when it is taller than the
// screen allows.
QScrollArea *kaydirilan(QWidget *icerik, QWidget *ebeveyn)
{
    icerik->setFixedWidth(icerikGenisligi);
    auto *k = new QScrollArea(ebeveyn);
    k->setFrameShape(QFrame::NoFrame);
    k->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    k->setWidget(icerik);
    k->setWidgetResizable(true);
    // The 12 extra pixels (432 in all) leave room for a vertical scroll bar beside the fixed-width
    // content.
    k->setMinimumWidth(icerikGenisligi + 12);
    k->setMaximumHeight(560);
    return k;
}

} // namespace

namespace nobet_yerleri_ekrani {

QString dugmeMetni(const QString &metin)
{
    // replace() works in place, hence the copy. "A&B" becomes "A&&B", which a button draws as
    // "A&B".
    QString s = metin;
    return s.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The parameters are taken by value because the coroutine is suspended while the prompt is open,
// and references to a caller's temporaries could be gone by then.
QCoro::Task<std::optional<QString>> metinSor(QWidget *baglam, QString baslik, QString etiket, QString ilk,
                                             int enUzunluk)
{
    const auto [p, d] = nobet_cizelgesi_ekrani::pencere(baglam, baslik, QStringLiteral("metin_sor"), 380);
    d->addWidget(alanBasligi(etiket, p));
    auto *alan = new QLineEdit(ilk, p);
    alan->setObjectName(QStringLiteral("metin"));
    alan->setAccessibleName(etiket);
    // A longer text from the server is not cut by merely opening it.
    alan->setMaxLength(std::max(enUzunluk, int(ilk.size())));
    d->addWidget(alan);
    // Shared between the handler and this coroutine; it stays empty until the user confirms, so an
    // empty optional means cancelled and an empty string means a blank text was confirmed.
    auto cevap = std::make_shared<std::optional<QString>>();
    const auto tamam = [p = p, alan, cevap] {
        *cevap = alan->text().trimmed();
        // The answer is stored first, since accept() is what ends the dialog.
        p->accept();
    };
    QHBoxLayout *dugmeler = nobet_cizelgesi_ekrani::dugmeSatiri(p);
    auto *onay = ortak::dugme(QStringLiteral("Tamam"), DugmeRolu::birincil, std::nullopt, std::nullopt, p);
    onay->setObjectName(QStringLiteral("tamam"));
    // Enter in the field already runs the handler through returnPressed; an auto-default button
    // would be pressed by the same key as well.
    onay->setAutoDefault(false);
    QObject::connect(onay, &QPushButton::clicked, p, tamam);
    QObject::connect(alan, &QLineEdit::returnPressed, p, tamam);
    dugmeler->addWidget(onay);
    d->addLayout(dugmeler);
    alan->setFocus();
    co_return co_await nobet_cizelgesi_ekrani::sonuc<QString>(p, cevap);
}

} // namespace nobet_yerleri_ekrani

// ---- YerPenceresi

YerPenceresi::YerPenceresi(QWidget *ebeveyn, const QString &baslikMetni, Yer taslak, bool yeni,
                           QStringList acikGorevler, QStringList gruplar)
    : QDialog(ebeveyn)
    , taslak_(std::move(taslak))
    , gruplar_(std::move(gruplar))
    , ad_(new QLineEdit(taslak_.ad, this))
    , kisi_(nullptr)
{
    QVBoxLayout *d = nobet_cizelgesi_ekrani::pencereDuzeni(this, baslikMetni, QStringLiteral("yer_penceresi"));

    // Made without a parent: kaydirilan() hands it to the scroll area at the end, which then owns
    // it and everything in it.
    auto *icerik = new QWidget;
    auto *s = new QVBoxLayout(icerik);
    s->setContentsMargins(0, 0, 0, 0);
    s->setSpacing(8);
    s->addWidget(alanBasligi(QStringLiteral("Yer adı (ör. Zemin kat, Kapı)"), icerik));
    // The field was created in the initialiser list with the dialog as parent, before this content
    // widget existed. Its text is read from taslak_, which is declared ahead of ad_ and so is
    // already filled.
    ad_->setParent(icerik);
    ad_->setObjectName(QStringLiteral("yer_adi"));
    ad_->setAccessibleName(QStringLiteral("Yer adı"));
    // setMaxLength() cuts text that is too long, so the limit grows with the stored name: a name
    // of 75 characters gets a limit of 75, a short one gets 60.
    ad_->setMaxLength(std::max(60, int(taslak_.ad.size())));
    s->addWidget(ad_);

    auto *sayi = new QHBoxLayout;
    sayi->addWidget(alanBasligi(QStringLiteral("Kaç öğretmen"), icerik));
    sayi->addStretch();
    eksi_ = new QToolButton(icerik);
    eksi_->setObjectName(QStringLiteral("eksi"));
    eksi_->setText(QStringLiteral("−"));
    ortak::rolVer(eksi_, DugmeRolu::cerceveli);
    eksi_->setAccessibleName(QStringLiteral("Azalt"));
    ortak::tekrarBasilir(eksi_);
    kisi_ = ortak::etiket(QString(), AppTheme::yazi(18, 800), ortak::TemaRengi::yazi, icerik);
    kisi_->setObjectName(QStringLiteral("kisi"));
    kisi_->setAlignment(Qt::AlignCenter);
    kisi_->setMinimumWidth(44);
    arti_ = new QToolButton(icerik);
    arti_->setObjectName(QStringLiteral("arti"));
    arti_->setText(QStringLiteral("+"));
    ortak::rolVer(arti_, DugmeRolu::cerceveli);
    arti_->setAccessibleName(QStringLiteral("Artır"));
    ortak::tekrarBasilir(arti_);
    connect(eksi_, &QToolButton::clicked, this, [this] {
        // No range check here: the limits hold because kisiyiGoster() disables the button that
        // would step past them. Going from 9 to 10 with plus switches plus off at once.
        --taslak_.kisi;
        kisiyiGoster();
    });
    connect(arti_, &QToolButton::clicked, this, [this] {
        ++taslak_.kisi;
        kisiyiGoster();
    });
    sayi->addWidget(eksi_);
    sayi->addWidget(kisi_);
    sayi->addWidget(arti_);
    s->addLayout(sayi);
    // Needs the label and both buttons to exist; it fills in the number and sets the buttons for
    // the starting value.
    kisiyiGoster();

    // Without open tasks the section is left out and the draft's tasks stay untouched. The same
    // goes for a task of the draft that is not among the open ones: it gets no chip, but it is
    // still in the result.
    if (!acikGorevler.isEmpty()) {
        s->addSpacing(4);
        s->addWidget(alanBasligi(QStringLiteral("Bu yerdeki nöbetçinin görevleri"), icerik));
        auto *cipler = new QWidget(icerik);
        auto *akis = new AkisDuzeni(cipler);
        const QColor vurgu = QColor::fromRgba(AppTheme::vurgu);
        for (const QString &g : std::as_const(acikGorevler)) {
            auto *c = new SelectPill(rapor_verileri::gorevEtiketi(g), vurgu, taslak_.gorevler.contains(g),
                                     nobet_simgeleri::cizici(nobet_simgeleri::gorevSimgesi(g)), cipler);
            c->setObjectName(QStringLiteral("gorev_") + g);
            // removeAll() tests and removes in one step: a count of 0 means the task was not
            // there, so the tap adds it.
            connect(c, &QAbstractButton::clicked, this, [this, c, g] {
                // A key added now goes last, so the order of adding is kept.
                if (taslak_.gorevler.removeAll(g) == 0)
                    taslak_.gorevler.append(g);
                // The chip is set from the draft and not flipped on its own, so the two cannot
                // drift apart.
                c->setSecili(taslak_.gorevler.contains(g));
            });
            gorevCipleri_ << c;
            akis->addWidget(c);
        }
        s->addWidget(cipler);
        s->addWidget(aciklamaMetni(QStringLiteral("Görev yetkisi (yoklama alma) yayınlanan çizelgeden gelir."), icerik));
    }

    s->addSpacing(4);
    s->addWidget(alanBasligi(QStringLiteral("Dönüşüm grubu"), icerik));
    grupSatiri_ = new QWidget(icerik);
    // The layout belongs to grupSatiri_ and is fetched again through layout() in gruplariKur(),
    // whose cast relies on this exact type. It must therefore be installed before the first call
    // below.
    new AkisDuzeni(grupSatiri_);
    s->addWidget(grupSatiri_);
    gruplariKur();
    s->addWidget(aciklamaMetni(QStringLiteral("Aynı gruptaki yerlerde öğretmenler sırayla döner. \"Dönüşmez\" yerde "
                                              "öğretmen hep aynı yerde kalır."),
                               icerik));
    s->addStretch();
    d->addWidget(kaydirilan(icerik, this), 1);

    QHBoxLayout *dugmeler = nobet_cizelgesi_ekrani::dugmeSatiri(this);
    // A new place has no position in the list yet, so moving and deleting are offered for existing
    // ones alone.
    if (!yeni) {
        QToolButton *yukari = nobet_simgeleri::dugme(NobetSimgesi::yukari, QStringLiteral("Yukarı"), QStringLiteral("yukari"), this);
        QToolButton *asagi = nobet_simgeleri::dugme(NobetSimgesi::asagi, QStringLiteral("Aşağı"), QStringLiteral("asagi"), this);
        // Moving also closes the dialog as accepted, so edits made before the tap travel along
        // with the word.
        connect(yukari, &QToolButton::clicked, this, [this] { bitir(QStringLiteral("yukari")); });
        connect(asagi, &QToolButton::clicked, this, [this] { bitir(QStringLiteral("asagi")); });
        QPushButton *sil = ortak::dugme(QStringLiteral("Sil"), DugmeRolu::tehlike, Ikon::cop, std::nullopt, this);
        sil->setObjectName(QStringLiteral("sil"));
        sil->setAutoDefault(false);
        connect(sil, &QPushButton::clicked, this, [this] { bitir(QStringLiteral("sil")); });
        // Moving and deleting stand apart, at the left.
        dugmeler->insertWidget(0, yukari);
        dugmeler->insertWidget(1, asagi);
        dugmeler->insertWidget(2, sil);
    }
    auto *tamam = ortak::dugme(QStringLiteral("Tamam"), DugmeRolu::birincil, std::nullopt, std::nullopt, this);
    tamam->setObjectName(QStringLiteral("tamam"));
    // Enter in the name field already ends the dialog through returnPressed, so the button must
    // not react to that key too.
    tamam->setAutoDefault(false);
    connect(tamam, &QPushButton::clicked, this, [this] { bitir(QStringLiteral("tamam")); });
    connect(ad_, &QLineEdit::returnPressed, this, [this] { bitir(QStringLiteral("tamam")); });
    dugmeler->addWidget(tamam);
    d->addLayout(dugmeler);
    // A new place starts in its empty name field; for an existing one the focus goes to the
    // confirm button, so a stray key does not change the name.
    if (yeni)
        ad_->setFocus();
    else
        tamam->setFocus();
}

// Seats, tasks and group are written to taslak_ as the user taps, but the name lives in its field
// until it is merged in here. It is not trimmed, so that is left to the caller.
YerPenceresi::Yer YerPenceresi::taslak() const
{
    Yer y = taslak_;
    y.ad = ad_->text();
    return y;
}

// The word is stored before accept(), because the accepted handler in ac() reads it during that
// call. Deleting and moving are accepted results as well, so the caller has to look at the word to
// know what was asked.
void YerPenceresi::bitir(const QString &sonuc)
{
    sonuc_ = sonuc;
    accept();
}

// The one place that keeps the 1 to 10 range: at 1 minus is off, at 10 plus is off. Any change to
// taslak_.kisi has to be followed by this call.
void YerPenceresi::kisiyiGoster()
{
    kisi_->setText(QString::number(taslak_.kisi));
    eksi_->setEnabled(taslak_.kisi > enAzKisi);
    arti_->setEnabled(taslak_.kisi < enCokKisi);
}

// Builds the group chips afresh, at first and again after a new group is named. The list is
// cleared along with the layout, since it would otherwise still hold the previous chips and the
// selection loop would go through them.
void YerPenceresi::gruplariKur()
{
    auto *akis = static_cast<AkisDuzeni *>(grupSatiri_->layout());
    ortak::duzeniBosalt(akis);
    grupCipleri_.clear();
    // The draft's own group is added if it is not among the known ones, so the current choice
    // always has a chip. With groups A and B and a draft in C the row reads "Dönüşmez", A, B, C,
    // "Yeni grup". C is not kept in gruplar_, so naming D next replaces it.
    QStringList secenekler = gruplar_;
    if (taslak_.grup && !secenekler.contains(*taslak_.grup))
        secenekler << *taslak_.grup;
    const QFont yazi = AppTheme::yazi(13, 700);
    // Makes one chip; no group stands for "Dönüşmez", which has its own colour and icon.
    const auto cip = [&](const std::optional<QString> &grup) {
        auto *c = new SelectPill(grup ? kisalt(*grup, yazi) : QStringLiteral("Dönüşmez"),
                                 grup ? nobet_yerleri_ekrani::grupMavisi : nobet_yerleri_ekrani::donusmezGrisi,
                                 taslak_.grup == grup,
                                 grup ? nobet_simgeleri::cizici(NobetSimgesi::donusum)
                                      : nobet_simgeleri::cizici(NobetSimgesi::raptiye),
                                 grupSatiri_);
        c->setObjectName(grup ? QStringLiteral("grup") : QStringLiteral("donusmez"));
        // The chip's text may be cut, so the full name is kept here for comparing. An invalid
        // QVariant marks the "Dönüşmez" chip and keeps it apart from a group that happens to bear
        // that name.
        c->setProperty("grup", grup ? QVariant(*grup) : QVariant());
        c->setAccessibleName(grup.value_or(QStringLiteral("Dönüşmez")));
        // Goes over all the chips and not just the tapped one, so that exactly the chip matching
        // the draft is lit. For "Dönüşmez" grup is empty: its own chip matches through !grup, and
        // the named ones fail because a string does not equal an empty optional.
        connect(c, &QAbstractButton::clicked, this, [this, grup] {
            taslak_.grup = grup;
            for (SelectPill *diger : std::as_const(grupCipleri_))
                diger->setSecili(diger->property("grup").isNull() ? !grup : diger->property("grup").toString() == grup);
        });
        grupCipleri_ << c;
        akis->addWidget(c);
    };
    cip(std::nullopt);
    for (const QString &g : std::as_const(secenekler))
        cip(g);
    // Kept out of grupCipleri_, as it is an action and not a choice, so the selection loop does
    // not touch it.
    auto *yeni = new SelectPill(QStringLiteral("Yeni grup"), nobet_yerleri_ekrani::grupMavisi, false, nobet_simgeleri::cizici(NobetSimgesi::arti),
                                grupSatiri_);
    yeni->setObjectName(QStringLiteral("yeni_grup"));
    connect(yeni, &QAbstractButton::clicked, this, [this] { yeniGrup(); });
    akis->addWidget(yeni);
}

QCoro::Task<> YerPenceresi::yeniGrup()
{
    // The dialog can be destroyed while the prompt is open; the guard is checked after the wait,
    // before any member is touched.
    QPointer<YerPenceresi> ben(this);
    const auto ad = co_await nobet_yerleri_ekrani::metinSor(this, QStringLiteral("Yeni dönüşüm grubu"),
                                                           QStringLiteral("Grup adı (ör. Bina içi, Bahçe)"), QString(), 40);
    if (!ben || !ad || ad->isEmpty())
        co_return;
    // A cancelled or blank prompt has returned by now, leaving the old group in place. A name that
    // already exists just selects that group, since gruplariKur() adds no second chip for it.
    taslak_.grup = *ad;
    gruplariKur();
}

QCoro::Task<std::optional<std::pair<QString, YerPenceresi::Yer>>>
YerPenceresi::ac(QWidget *baglam, QString baslik, Yer taslak, bool yeni, QStringList acikGorevler, QStringList gruplar)
{
    // The parent is the top-level window of baglam, or none if baglam is null.
    QPointer<YerPenceresi> p = new YerPenceresi(baglam ? baglam->window() : nullptr, baslik, std::move(taslak), yeni,
                                                std::move(acikGorevler), std::move(gruplar));
    p->setAttribute(Qt::WA_DeleteOnClose);
    auto cevap = std::make_shared<std::optional<std::pair<QString, Yer>>>();
    // Copies the values out while the dialog is still there. With the dialog as context the
    // connection ends together with it, so the plain pointer q does not outlive its object. An
    // accept that did not come through bitir() has no word and leaves the answer empty.
    connect(p, &QDialog::accepted, p, [cevap, q = p.data()] {
        if (q->sonuc())
            *cevap = std::pair{*q->sonuc(), q->taslak()};
    });
    co_return co_await nobet_cizelgesi_ekrani::sonuc(p.data(), cevap);
}

// ---- SabitPenceresi

SabitPenceresi::SabitPenceresi(QWidget *ebeveyn, const QString &baslikMetni, const QList<KayitliYer> &yerler,
                               QSet<QString> secili, const QString &aciklama)
    : QDialog(ebeveyn)
    , secili_(std::move(secili))
    , aciklama_(nullptr)
    , sabitle_(nullptr)
{
    QVBoxLayout *d = nobet_cizelgesi_ekrani::pencereDuzeni(this, baslikMetni, QStringLiteral("sabit_penceresi"));

    auto *icerik = new QWidget;
    auto *s = new QVBoxLayout(icerik);
    s->setContentsMargins(0, 0, 0, 0);
    s->setSpacing(6);
    s->addWidget(aciklamaMetni(QStringLiteral("Nöbet gününde hep bu yer(ler)de tutulur, dönüşüme girmez. Nöbetçi "
                                              "yetmiyorsa birden çok yer seçin (ör. zemin kat ve bahçe)."),
                               icerik));
    // Created ahead of the tick boxes because their handler enables and disables it; it gets its
    // name and its place in the button row further down.
    sabitle_ = ortak::dugme(QStringLiteral("Sabitle"), DugmeRolu::birincil, std::nullopt, std::nullopt, this);
    for (const KayitliYer &y : yerler) {
        // Cut first and escaped afterwards: the other way round the doubled "&" would count
        // towards the width, and a cut could split the pair.
        auto *kutu = new QCheckBox(nobet_yerleri_ekrani::dugmeMetni(kisalt(y.etiket, font())), icerik);
        kutu->setObjectName(QStringLiteral("yer_kutusu"));
        kutu->setProperty("yerId", y.id);
        kutu->setAccessibleName(y.etiket);
        // Set before the connection is made, so the starting ticks do not run the handler while
        // the dialog is still being built.
        kutu->setChecked(secili_.contains(y.id));
        connect(kutu, &QCheckBox::toggled, this, [this, id = y.id](bool isaretli) {
            if (isaretli)
                secili_.insert(id);
            else
                secili_.remove(id);
            // At least one place must stay ticked: removing the last one switches the button off,
            // ticking any switches it on again.
            sabitle_->setEnabled(!secili_.isEmpty());
        });
        kutular_ << kutu;
        s->addWidget(kutu);
    }
    // Places ticked before that are gone from the screen are not offered.
    QSet<QString> sunulan;
    for (const KayitliYer &y : yerler)
        sunulan.insert(y.id);
    // With a, b and x ticked before and a, b and c on offer, a and b remain. If x was the only
    // one, the set is now empty. Without this step x would be sent back although the user has no
    // box to untick it.
    secili_.intersect(sunulan);
    s->addSpacing(6);
    s->addWidget(alanBasligi(QStringLiteral("Açıklama (isteğe bağlı, ör. sağlık durumu)"), icerik));
    aciklama_ = new QLineEdit(aciklama, icerik);
    aciklama_->setObjectName(QStringLiteral("aciklama"));
    aciklama_->setAccessibleName(QStringLiteral("Açıklama"));
    // The limit is 80, or the length of the stored note if that is longer, so opening the dialog
    // does not shorten it.
    aciklama_->setMaxLength(std::max(aciklamaUzunlugu, int(aciklama.size())));
    s->addWidget(aciklama_);
    s->addStretch();
    d->addWidget(kaydirilan(icerik, this), 1);

    QHBoxLayout *dugmeler = nobet_cizelgesi_ekrani::dugmeSatiri(this);
    sabitle_->setObjectName(QStringLiteral("sabitle"));
    sabitle_->setAutoDefault(false);
    // Has to follow the intersection above, which may have emptied the set.
    sabitle_->setEnabled(!secili_.isEmpty());
    connect(sabitle_, &QPushButton::clicked, this, &QDialog::accept);
    dugmeler->addWidget(sabitle_);
    d->addLayout(dugmeler);
}

QString SabitPenceresi::aciklama() const
{
    // Returned as typed, without trimming.
    return aciklama_->text();
}

QCoro::Task<std::optional<SabitPenceresi::Sonuc>> SabitPenceresi::ac(QWidget *baglam, QString baslik,
                                                                    QList<KayitliYer> yerler, QSet<QString> secili,
                                                                    QString aciklama)
{
    QPointer<SabitPenceresi> p =
        new SabitPenceresi(baglam ? baglam->window() : nullptr, baslik, yerler, std::move(secili), aciklama);
    p->setAttribute(Qt::WA_DeleteOnClose);
    auto cevap = std::make_shared<std::optional<Sonuc>>();
    // Both values are read on accepting, while the dialog still exists; the set is not empty then,
    // as the button that accepts is off without a tick.
    connect(p, &QDialog::accepted, p, [cevap, q = p.data()] { *cevap = Sonuc{q->secilenler(), q->aciklama()}; });
    co_return co_await nobet_cizelgesi_ekrani::sonuc(p.data(), cevap);
}
