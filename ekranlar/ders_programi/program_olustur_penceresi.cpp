/*
 * Runs the generation of a timetable from the question to the choice, in two dialogs. The first
 * gathers an OlusturmaAyari, which its controls keep up to date. The second hands those settings
 * and the document to a ProgramOlusturucu, shows each candidate's state on a progress page, and on
 * the closing signal validates and ranks the results and swaps in a comparison page. Whether
 * sonuclar_ is set decides which phase the second dialog is in: until then it refuses to close and
 * keeps redrawing. A choice leaves through secim_, which must be set before the dialog is
 * accepted.
 */
#include "ekranlar/ders_programi/program_olustur_penceresi.h"

#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/ortak.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ders_programi/program_olusturucu.h"
#include "theme/app_theme.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using tema_renk::kirmizi;
using tema_renk::yesil;

QLabel *yazi(const QString &metin, double boyut, int agirlik, const QColor &renk, QWidget *ebeveyn)
{
    // Wrapping lets long sentences grow downwards; the settings dialog has a fixed width and could
    // not widen for them.
    QLabel *e = ortak::etiket(metin, AppTheme::yazi(boyut, agirlik), renk, ebeveyn);
    e->setWordWrap(true);
    return e;
}

QColor yaziRengi(const QWidget *w)
{
    // Read from the widget's own palette when the label is built, so the text matches the dialog's
    // theme.
    return w->palette().color(QPalette::WindowText);
}

// An option with a title and, under it, a line in the secondary colour.
QRadioButton *secenek(QVBoxLayout *d, const QString &baslik, const QString &alt, QWidget *ebeveyn)
{
    auto *r = new QRadioButton(baslik, ebeveyn);
    r->setFont(AppTheme::yazi(14, 700));
    d->addWidget(r);
    QLabel *a = yazi(alt, 12.5, 400, AppColors::secondaryText(ebeveyn), ebeveyn);
    // The left margin of 28 sets the explanation under the option's title, past the radio
    // indicator.
    a->setContentsMargins(28, 0, 0, 6);
    d->addWidget(a);
    return r;
}

} // namespace

// ---- settings

OlusturmaAyariPenceresi::OlusturmaAyariPenceresi(QWidget *ebeveyn, bool bekleyenVar, const QStringList &uyarilar,
                                                 int islemci)
    : QDialog(ebeveyn)
{
    setObjectName(QStringLiteral("olusturma_ayari"));
    setWindowTitle(QStringLiteral("Programı oluştur"));
    setFixedWidth(520);
    // Must be set before the widgets are built: the count label and the slider below both take
    // their first value from it.
    ayar_.adaySayisi = program_olusturma::varsayilanAdaySayisi(islemci);
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(24, 22, 24, 18);
    d->setSpacing(10);
    d->addWidget(yazi(QStringLiteral("Programı oluştur"), 18, 700, yaziRengi(this), this));

    // The box appears only when there is something to warn about. It does not block the run: the
    // user can still press the create button.
    if (!uyarilar.isEmpty()) {
        QStringList satirlar;
        for (const QString &u : uyarilar)
            satirlar.append(QStringLiteral("• ") + u);
        QLabel *kutu = yazi(QStringLiteral("Bu kurallar tutamaz, programda ihlal olarak kalır:\n") + satirlar.join(QLatin1Char('\n')),
                            13, 500, AppColors::onTint(this, kirmizi), this);
        kutu->setObjectName(QStringLiteral("uyarilar"));
        kutu->setContentsMargins(12, 10, 12, 10);
        // HexArgb keeps the alpha channel in the colour's text; the plain name() would give
        // #RRGGBB and the tint would come out opaque.
        kutu->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 10px; }")
                                .arg(AppColors::saydam(kirmizi, 0.08).name(QColor::HexArgb)));
        d->addWidget(kutu);
    }

    auto *grup = new QButtonGroup(this);
    QRadioButton *bastan = secenek(d, QStringLiteral("Baştan oluştur"),
                                   QStringLiteral("Kilitli kartlar (koordinatörlük günleri, elle kilitledikleriniz) yerinde "
                                                  "kalır; kalan her şey yeniden dağıtılır."),
                                   this);
    bastan->setChecked(true);
    yalniz_ = secenek(d, QStringLiteral("Yalnız yerleşmemiş kartları yerleştir"),
                      bekleyenVar ? QStringLiteral("Yerleşmiş kartlar yerinde kalır.") : QStringLiteral("Yerleşmemiş kart yok."),
                      this);
    // With nothing waiting the option stays visible but cannot be chosen, and its second line says
    // why. The flag then keeps its initial value, since toggled never fires by the user's hand.
    yalniz_->setEnabled(bekleyenVar);
    grup->addButton(bastan);
    grup->addButton(yalniz_);
    // The group is exclusive, so choosing the other option unchecks this one and toggled(false)
    // arrives here. One connection therefore covers both directions.
    connect(yalniz_, &QRadioButton::toggled, this, [this](bool secili) { ayar_.yalnizYerlesmemis = secili; });

    d->addWidget(yazi(QStringLiteral("Süre"), 13.5, 700, yaziRengi(this), this));
    sure_ = new BolumluSecim({{QStringLiteral("1 dk"), 1}, {QStringLiteral("3 dk"), 3}, {QStringLiteral("5 dk"), 5},
                              {QStringLiteral("10 dk"), 10}},
                             3, this);
    // The selector's values are whole minutes, so choosing "5 dk" passes 5 and stores
    // std::chrono::minutes(5).
    connect(sure_, &BolumluSecim::secildi, this, [this](int dk) { ayar_.sure = std::chrono::minutes(dk); });
    auto *sureSatiri = new QHBoxLayout;
    sureSatiri->addWidget(sure_);
    sureSatiri->addStretch();
    d->addLayout(sureSatiri);

    auto *adaySatiri = new QHBoxLayout;
    adaySatiri->setSpacing(0);
    adaySatiri->addWidget(yazi(QStringLiteral("Aday (farklı varyasyon): "), 13.5, 500, yaziRengi(this), this), 0);
    // Kept in a local as well, because the slider's handler below rewrites this label.
    QLabel *sayi = yazi(QString::number(ayar_.adaySayisi), 13.5, 800, yaziRengi(this), this);
    sayi->setObjectName(QStringLiteral("aday_sayisi"));
    adaySatiri->addWidget(sayi, 1);
    d->addLayout(adaySatiri);
    aday_ = new QSlider(Qt::Horizontal, this);
    // At least one candidate is always asked for; the upper end comes from the core count given to
    // the dialog.
    aday_->setRange(1, program_olusturma::enCokAdaySayisi(islemci));
    aday_->setValue(std::min(ayar_.adaySayisi, aday_->maximum()));
    aday_->setTickPosition(QSlider::TicksBelow);
    aday_->setTickInterval(1);
    // The setting and the number on screen change in the same handler, so they stay equal while
    // the slider moves. The captured label is a child of this dialog and the connection ends with
    // the dialog.
    connect(aday_, &QSlider::valueChanged, this, [this, sayi](int n) {
        ayar_.adaySayisi = n;
        sayi->setText(QString::number(n));
    });
    d->addWidget(aday_);

    d->addWidget(yazi(QStringLiteral("Bilgisayarınızda ") + QString::number(islemci)
                          + QStringLiteral(" çekirdek var; her aday bir çekirdekte aynı anda çalışır. Süre uzadıkça program "
                                           "iyileşir; istediğiniz an \"Durdur ve en iyileri al\" diyebilirsiniz. Program siz "
                                           "seçip kaydedene kadar değişmez."),
                      12.5, 400, AppColors::secondaryText(this), this));

    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    // Made without a parent; the widgets get one when their row is added to the dialog's layout
    // below.
    QPushButton *vazgec = cizelge_ogeleri::dugme(QStringLiteral("Vazgeç"), DugmeRolu::metin);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    olustur_ = cizelge_ogeleri::dugme(QStringLiteral("Oluştur"), DugmeRolu::birincil, CizelgeIkonu::isilti);
    olustur_->setObjectName(QStringLiteral("olustur"));
    dugmeler->addWidget(vazgec);
    dugmeler->addWidget(olustur_);
    d->addLayout(dugmeler);
    // Cancel and create only end the dialog with a result code. The settings are already in ayar_
    // by then, so accepting copies nothing.
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(olustur_, &QPushButton::clicked, this, &QDialog::accept);
}

namespace program_olustur_penceresi {

QCoro::Task<std::optional<OlusturmaAyari>> olusturmaAyariSor(QWidget *baglam, bool bekleyenVar, QStringList uyarilar,
                                                              int islemci)
{
    // This is no coroutine itself: the dialog is created during the call, and the task returned is
    // the one from kabulSonucu. The reader takes the settings from the dialog by value, so they do
    // not depend on its lifetime. A null baglam gives a dialog without a parent.
    return cizelge_ogeleri::kabulSonucu<OlusturmaAyari>(
        new OlusturmaAyariPenceresi(baglam ? baglam->window() : nullptr, bekleyenVar, uyarilar, islemci),
        [](const OlusturmaAyariPenceresi &p) { return p.ayar(); });
}

} // namespace program_olustur_penceresi

// ---- the run

std::function<qint64()> ProgramOlusturPenceresi::saat = [] {
    // One timer serves every dialog, started by the first call, which thus returns about 0. The
    // values mean something only as differences, and changes to the system clock do not move them.
    static QElapsedTimer kronometre;
    if (!kronometre.isValid())
        kronometre.start();
    return kronometre.elapsed();
};
// Read once in the constructor, so a new value reaches only the dialogs created after it.
int ProgramOlusturPenceresi::yenilemeAraligi = 1000;

// Sets up in a fixed order: start time, ProgramOlusturucu, progress page, connections, first
// redraw, and only then the start of the run. Each step relies on those before it. The belge
// parameter has been moved from when the body begins, so the body must use belge_.
ProgramOlusturPenceresi::ProgramOlusturPenceresi(QWidget *ebeveyn, ProgramBelgesi belge, OlusturmaAyari ayar)
    : QDialog(ebeveyn), belge_(std::move(belge)), ayar_(ayar), zamanlayici_(new QTimer(this)),
      sayfalar_(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("program_olustur"));
    setWindowTitle(QStringLiteral("Program oluşturuluyor"));
    setModal(true);
    setMinimumWidth(760);
    // Taken before the page is built, because the caption made below already asks for the elapsed
    // time.
    baslangic_ = saat();
    // The third argument is the wall clock's last five digits in milliseconds, between 0 and
    // 99999, so it differs from run to run: 1234567890 would give 67890.
    o_ = new ProgramOlusturucu(belge_, ayar_.adaySayisi, QDateTime::currentMSecsSinceEpoch() % 100000,
                               std::chrono::duration_cast<std::chrono::microseconds>(ayar_.sure),
                               ayar_.yalnizYerlesmemis, this);
    // The current timetable is validated once, up front; the comparison page shows it in the row
    // above the candidates.
    simdiki_ = dogrulayici::dogrula(belge_.okul, belge_.yerlesimler);

    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(24, 22, 24, 18);
    kok->addWidget(sayfalar_);

    auto *calisma = new QWidget;
    auto *d = new QVBoxLayout(calisma);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(12);
    d->addWidget(yazi(QStringLiteral("Program oluşturuluyor"), 18, 700, yaziRengi(this), calisma));
    saatGostergesi_ = new NobetSaatiYukleniyor(120, sureYazisi(), calisma);
    d->addWidget(saatGostergesi_, 0, Qt::AlignHCenter);
    cubuk_ = new ProgressLine(0, AppColors::accentText(this), 6, calisma);
    d->addWidget(cubuk_);
    auto *adaylar = new QGridLayout;
    adaylar->setHorizontalSpacing(14);
    // One label per candidate, in the order of adaylar(). yenile() finds a candidate's label by
    // the same index, so nothing may be inserted or reordered here. The texts and object names
    // count from 1: index 0 is "Aday 1" and aday_durumu_1.
    for (size_t i = 0; i < o_->adaylar().size(); ++i) {
        QLabel *ad = yazi(QStringLiteral("Aday ") + QString::number(i + 1), 13.5, 700, yaziRengi(this), calisma);
        ad->setFixedWidth(70);
        adaylar->addWidget(ad, int(i), 0);
        QLabel *durum = yazi(QString(), 13.5, 500, AppColors::secondaryText(this), calisma);
        durum->setObjectName(QStringLiteral("aday_durumu_%1").arg(i + 1));
        adaylar->addWidget(durum, int(i), 1);
        durumlar_.append(durum);
    }
    d->addLayout(adaylar);
    d->addWidget(yazi(QStringLiteral("Puan küçüldükçe program iyileşir (öğretmenin okula geldiği gün, boş saat, aynı ders aynı gün)."),
                      12, 400, AppColors::secondaryText(this), calisma));
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    QPushButton *iptal = cizelge_ogeleri::dugme(QStringLiteral("İptal"), DugmeRolu::metin);
    iptal->setObjectName(QStringLiteral("iptal"));
    // Throwing the run away takes a press of the pointer: no key reaches it.
    iptal->setFocusPolicy(Qt::NoFocus);
    QPushButton *dur = cizelge_ogeleri::dugme(QStringLiteral("Durdur ve en iyileri al"), DugmeRolu::birincil,
                                              CizelgeIkonu::dur);
    dur->setObjectName(QStringLiteral("durdur"));
    dugmeler->addWidget(iptal);
    dugmeler->addWidget(dur);
    d->addLayout(dugmeler);
    sayfalar_->addWidget(calisma);

    // The call names QDialog::reject() outright, because the override in this class refuses while
    // the run is on. bitir() then sees an invisible dialog and builds no results.
    connect(iptal, &QPushButton::clicked, this, [this] {
        // Closed first, so the end of the run finds the dialog gone.
        QDialog::reject();
        o_->durdur();
    });
    // Stopping does not close anything here: the comparison page comes when kapanisSinyali arrives
    // and bitir() runs.
    connect(dur, &QPushButton::clicked, this, &ProgramOlusturPenceresi::durdur);
    connect(o_, &ProgramOlusturucu::degisti, this, &ProgramOlusturPenceresi::yenile);
    connect(o_, &ProgramOlusturucu::kapanisSinyali, this, &ProgramOlusturPenceresi::bitir);
    // The timer moves the clock and the bar between two changes of the candidates; degisti redraws
    // as soon as there is news.
    connect(zamanlayici_, &QTimer::timeout, this, &ProgramOlusturPenceresi::yenile);
    zamanlayici_->start(yenilemeAraligi);
    // Fills the labels at once; the first tick comes only after a whole interval.
    yenile();
    // The dialog keeps the keyboard itself: a stray key presses no button of
    // the run. Tab reaches "Durdur ve en iyileri al".
    setFocus(Qt::OtherFocusReason);
    // Last, so that even a signal sent straight from the start finds the connections made and the
    // labels in place.
    o_->baslat();
}

// Disconnects before stopping: a closing signal raised by the stop would otherwise call bitir() on
// a dialog being destroyed.
ProgramOlusturPenceresi::~ProgramOlusturPenceresi()
{
    // No worker outlives the dialog.
    disconnect(o_, nullptr, this, nullptr);
    zamanlayici_->stop();
    o_->durdur();
}

QCoro::Task<std::optional<ProgramOlusturPenceresi::Secim>> ProgramOlusturPenceresi::goster(QWidget *baglam,
                                                                                           ProgramBelgesi belge,
                                                                                           OlusturmaAyari ayar)
{
    // The reader dereferences secim(), so the dialog may be accepted only after secim_ is set. The
    // one accept() in this class, behind the apply buttons, follows that order.
    return cizelge_ogeleri::kabulSonucu<Secim>(
        new ProgramOlusturPenceresi(baglam ? baglam->window() : nullptr, std::move(belge), ayar),
        [](const ProgramOlusturPenceresi &p) { return *p.secim(); });
}

qint64 ProgramOlusturPenceresi::gecen() const
{
    // While the run is on this grows with the clock; once bitis_ is set it stays fixed, so the
    // results page shows the run's length and not the time spent reading it. Start 5000 and end
    // 65000 give 60000 ms.
    return bitis_.value_or(saat()) - baslangic_;
}

QString ProgramOlusturPenceresi::sureYazisi() const
{
    return program_olusturma::sureMetni(std::chrono::milliseconds(gecen())) + QStringLiteral(" / ")
        + program_olusturma::sureMetni(ayar_.sure);
}

double ProgramOlusturPenceresi::ilerleme() const
{
    // Both sides are in milliseconds: 45000 elapsed of a 3 minute limit is 45000 / 180000 = 0.25.
    // A run past its limit stays at 1.0, and a limit of zero counts as full, which avoids the
    // division.
    const double sinir = double(std::chrono::duration_cast<std::chrono::milliseconds>(ayar_.sure).count());
    return sinir > 0 ? std::clamp(double(gecen()) / sinir, 0.0, 1.0) : 1.0;
}

QStringList ProgramOlusturPenceresi::adayDurumlari() const
{
    QStringList metinler;
    for (const QLabel *d : durumlar_)
        metinler.append(d->text());
    return metinler;
}

// Brings the progress page up to date from the state of the ProgramOlusturucu. It holds nothing of
// its own, so the timer, the degisti signal and bitir() may call it in any order and as often as
// they like.
void ProgramOlusturPenceresi::yenile()
{
    // Once the results are in, a late signal must not touch the progress page.
    if (!calisiyor())
        return;
    saatGostergesi_->aciklamaEtiketi()->setText(sureYazisi());
    cubuk_->setDeger(ilerleme());
    // Bounded by both lists, so a candidate without a label is skipped and never indexed.
    for (size_t i = 0; i < o_->adaylar().size() && qsizetype(i) < durumlar_.size(); ++i) {
        const AdayDurumu &a = o_->adaylar()[i];
        QString metin;
        QColor renk = AppColors::secondaryText(this);
        // An error wins over whatever scores the candidate has; a negative zorunlu marks one that
        // has no score to show yet.
        if (a.hata) {
            metin = QStringLiteral("Hata: ") + *a.hata;
            renk = kirmizi;
        } else if (a.zorunlu < 0) {
            metin = QStringLiteral("Kartlar yerleştiriliyor…");
        } else {
            // For example zorunlu 3, esnek 120 and bitti give "3 çakışma · puan 120 · bitti". Only
            // a zorunlu of 0 turns the line green.
            metin = (a.zorunlu == 0 ? QStringLiteral("çakışma yok") : QString::number(a.zorunlu) + QStringLiteral(" çakışma"))
                + QStringLiteral(" · puan ") + QString::number(a.esnek) + (a.bitti ? QStringLiteral(" · bitti") : QString());
            if (a.zorunlu == 0)
                renk = yesil;
        }
        durumlar_[qsizetype(i)]->setText(metin);
        // Starts from the label's own palette, so only the text colour changes. The colour is set
        // on each pass, which also takes an earlier green or red away again.
        QPalette p = durumlar_[qsizetype(i)]->palette();
        p.setColor(QPalette::WindowText, renk);
        durumlar_[qsizetype(i)]->setPalette(p);
    }
}

void ProgramOlusturPenceresi::durdur()
{
    o_->durdur();
}

void ProgramOlusturPenceresi::reject()
{
    // Escape and the window's close are refused while the run is on.
    if (calisiyor())
        return;
    // Reached only with the results on screen; leaving then sets no secim_, so nothing is applied.
    QDialog::reject();
}

void ProgramOlusturPenceresi::closeEvent(QCloseEvent *olay)
{
    // The event has to be ignored explicitly, or the window would close although reject() refuses.
    if (calisiyor())
        olay->ignore();
    else
        QDialog::closeEvent(olay);
}

// Ends the run: freezes the clock, draws the progress page one last time, turns the usable
// candidates into ranked results and opens the comparison. Storing sonuclar_ is what ends the
// running phase, after which reject() and closeEvent() let the dialog go.
void ProgramOlusturPenceresi::bitir()
{
    zamanlayici_->stop();
    // The first end counts; an end time already set is kept.
    if (!bitis_)
        bitis_ = saat();
    // After a cancel the dialog is hidden, and validating the candidates would be work for nobody.
    if (!isVisible())
        return;
    // Must come before sonuclar_ is set, since yenile() does nothing after that.
    yenile();
    QList<OlusanAday> adaylar;
    for (size_t i = 0; i < o_->adaylar().size(); ++i) {
        const AdayDurumu &a = o_->adaylar()[i];
        // Candidates that have no placements are left out of the ranking; their errors are shown
        // only if no candidate remains at all.
        if (!a.yerler)
            continue;
        OlusanAday aday;
        // The number from the progress page travels with the candidate, so after ranking the best
        // one may well read "Aday 3 (en iyi)".
        aday.numara = int(i) + 1;
        aday.yerlesimler = program_olusturma::tamYerlesimler(belge_, ayar_.yalnizYerlesmemis, *a.yerler);
        // The same check that simdiki_ went through, so the rows of the table can be compared with
        // each other.
        aday.sonuc = dogrulayici::dogrula(belge_.okul, aday.yerlesimler);
        adaylar.append(std::move(aday));
    }
    // Has to run before the page is built, which calls index 0 the best and stores indexes into
    // this order.
    program_olusturma::sirala(adaylar);
    sonuclar_ = std::move(adaylar);
    karsilastirmaKur();
}

// Builds the second page from sonuclar_, which must already be set. In the table row 0 holds the
// headings, row 1 the current timetable and the rows from 2 on the candidates, best first.
void ProgramOlusturPenceresi::karsilastirmaKur()
{
    setWindowTitle(QStringLiteral("Adaylar"));
    sonucSayfasi_ = new QWidget;
    sonucSayfasi_->setObjectName(QStringLiteral("adaylar"));
    auto *d = new QVBoxLayout(sonucSayfasi_);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(12);
    d->addWidget(yazi(QStringLiteral("Adaylar"), 18, 700, yaziRengi(this), sonucSayfasi_));
    const QList<OlusanAday> &adaylar = *sonuclar_;
    if (adaylar.isEmpty()) {
        QStringList hatalar;
        // With no result at all the reasons matter, so each candidate's error is joined into one
        // line. Without errors only the fixed sentence remains.
        for (const AdayDurumu &a : o_->adaylar())
            if (a.hata)
                hatalar.append(*a.hata);
        QLabel *bos = yazi(QStringLiteral("Aday çıkmadı. ") + hatalar.join(QLatin1Char(' ')), 13.5, 500, kirmizi, sonucSayfasi_);
        bos->setObjectName(QStringLiteral("aday_yok"));
        d->addWidget(bos);
    } else {
        QLabel *aciklama = yazi(program_olusturma::sureMetni(std::chrono::milliseconds(gecen()))
                                    + QStringLiteral(" sürdü. Bir adayı uygulayınca çizelgede görürsünüz; beğenmezseniz Ctrl+Z ile "
                                                     "geri alır ya da \"Adaylar\" düğmesinden başka birini seçersiniz. Kaydedince "
                                                     "yeni sürüm olur."),
                                13, 400, AppColors::secondaryText(this), sonucSayfasi_);
        aciklama->setObjectName(QStringLiteral("sure_aciklamasi"));
        d->addWidget(aciklama);
        auto *tablo = new QGridLayout;
        tablo->setHorizontalSpacing(10);
        tablo->setVerticalSpacing(4);
        tablo->setColumnStretch(0, 2);
        const QStringList basliklar{QString(), QStringLiteral("Kural ihlali"), QStringLiteral("Yerleşen"),
                                    QStringLiteral("Öğretmen-gün"), QStringLiteral("Boş saat"), QStringLiteral("Aynı gün 2. kez"),
                                    QString()};
        for (int s = 0; s < basliklar.size(); ++s)
            tablo->addWidget(yazi(basliklar[s], 12, 500, AppColors::secondaryText(this), sonucSayfasi_), 0, s);
        // Fills columns 0 to 5 of one row; column 6 is left for the apply button, which the
        // current timetable does not get. The captures by reference are fine because the lambda is
        // used only inside this function.
        auto satir = [&](int no, const QString &etiket, const DogrulamaSonucu &sonuc) {
            const qsizetype ihlal = sonuc.ihlaller.size();
            tablo->addWidget(yazi(etiket, 13.5, 800, yaziRengi(this), sonucSayfasi_), no, 0);
            tablo->addWidget(yazi(QString::number(ihlal), 13.5, 800, ihlal > 0 ? kirmizi : yesil, sonucSayfasi_), no, 1);
            const QStringList degerler{
                QString::number(program_olusturma::ozetDegeri(sonuc, "yerlesen_saat")) + QLatin1Char('/') + QString::number(program_olusturma::ozetDegeri(sonuc, "toplam_saat")),
                QString::number(program_olusturma::ozetDegeri(sonuc, "ogretmen_gun_toplami")), QString::number(program_olusturma::ozetDegeri(sonuc, "ogretmen_bos_saat")),
                QString::number(program_olusturma::ozetDegeri(sonuc, "ayni_gun_ikinci_kart"))};
            for (int k = 0; k < degerler.size(); ++k)
                tablo->addWidget(yazi(degerler[k], 13.5, 500, yaziRengi(this), sonucSayfasi_), no, k + 2);
        };
        // The background is an ordinary widget in the same cells as the row's labels. It is
        // created before them, because later siblings are stacked on top; made afterwards it would
        // cover the texts.
        auto *simdikiZemin = new QWidget(sonucSayfasi_);
        simdikiZemin->setAutoFillBackground(true);
        QPalette zp = simdikiZemin->palette();
        zp.setColor(QPalette::Window, AppColors::inset(this));
        simdikiZemin->setPalette(zp);
        tablo->addWidget(simdikiZemin, 1, 0, 1, basliklar.size());
        satir(1, QStringLiteral("Şimdiki program"), simdiki_);
        for (qsizetype i = 0; i < adaylar.size(); ++i) {
            const int no = int(i) + 2;
            satir(no, QStringLiteral("Aday ") + QString::number(adaylar[i].numara) + (i == 0 ? QStringLiteral(" (en iyi)") : QString()),
                  adaylar[i].sonuc);
            QPushButton *uygula = cizelge_ogeleri::dugme(QStringLiteral("Uygula"), DugmeRolu::cerceveli);
            uygula->setObjectName(QStringLiteral("uygula_%1").arg(i));
            // The index is captured by value and refers to the ranked list, not to the candidate's
            // number. secim_ takes the whole list along with it, so the caller can offer the other
            // candidates later. It is set before accept(), as goster() requires.
            connect(uygula, &QPushButton::clicked, this, [this, i] {
                secim_ = Secim{*sonuclar_, int(i)};
                accept();
            });
            tablo->addWidget(uygula, no, 6);
        }
        d->addLayout(tablo);
    }
    d->addStretch();
    // At the left end: "Durdur ve en iyileri al" stood at the right end a
    // moment ago, and the late second press of a double click on it must
    // find no button there that throws the run away.
    auto *dugmeler = new QHBoxLayout;
    QPushButton *hicbiri = cizelge_ogeleri::dugme(QStringLiteral("Hiçbirini uygulama"), DugmeRolu::metin);
    hicbiri->setObjectName(QStringLiteral("hicbiri"));
    // The call is virtual, so it goes through this class's reject(), which lets it pass now that
    // the results exist.
    connect(hicbiri, &QPushButton::clicked, this, &QDialog::reject);
    dugmeler->addWidget(hicbiri);
    dugmeler->addStretch();
    d->addLayout(dugmeler);
    // The stack takes ownership of the page. The progress page stays in it, hidden, so its labels
    // remain valid.
    sayfalar_->addWidget(sonucSayfasi_);
    sayfalar_->setCurrentWidget(sonucSayfasi_);
}
