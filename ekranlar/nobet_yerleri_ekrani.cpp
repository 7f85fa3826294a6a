/*
 * Shows the duty places of a roster under a top bar, with the loading view, the error view or the
 * body in one stack. The state object loads the data, and its guncellendi signal runs insa, which
 * makes the bar anew and picks the view. The time picker goes the other way: a chosen time is
 * written to the state, not to the widgets.
 */
#include "ekranlar/nobet_yerleri_ekrani.h"

#include "bilesenler/ortak.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/nobet_yerleri.h"
#include "cekirdek/oturum.h"
#include "cekirdek/tazelenir.h"
#include "ekranlar/masaustu_kabuk.h"
#include "ekranlar/nobet_pencereleri.h"
#include "theme/app_theme.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QTimeEdit>
#include <QVBoxLayout>

NobetYerleriEkrani::NobetYerleriEkrani(bool pansiyon, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , durum_(new NobetYerleriEkraniState(pansiyon, OturumKapsami::oku(), this))
    , icerik_(new QStackedLayout)
    , yukleniyor_(new OrtadaYukleniyor(std::nullopt, this))
    , govde_(new QWidget(this))
{
    setObjectName(QStringLiteral("nobet_yerleri_ekrani"));
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    d->addLayout(icerik_, 1);
    icerik_->addWidget(yukleniyor_);
    icerik_->addWidget(govde_);
    tazelenir_ = Tazelenir::ekranIcin(this, [d = durum_] { return d->tazele(); },
                                      {true, [d = durum_] { return d->tazelenebilir(); }});
    // Connected before yukle so that its first signal is not missed; the insa below puts up the
    // loading view in the meantime.
    connect(durum_, &NobetYerleriEkraniState::guncellendi, this, &NobetYerleriEkrani::insa);
    OturumKapsami::of(this, [this] { insa(); });
    insa();
    durum_->yukle();
}

void NobetYerleriEkrani::insa()
{
    auto *d = static_cast<QVBoxLayout *>(layout());
    // Deletion waits for the event loop, so the old bar is hidden at once; otherwise both bars
    // would show until then.
    if (ust_) {
        ust_->hide();
        ust_->deleteLater();
    }
    const auto &profil = OturumKapsami::oku().profil();
    // A page is a screen inside a section stack that is not the stack's first. The bar gets a
    // close callback for a page or a window of its own, and an empty one elsewhere; kapat tests
    // the same cases.
    const bool sayfa = BolumYigini::bul(this) && BolumYigini::bul(this)->ilkEkran() != this;
    ust_ = nobet_cizelgesi_ekrani::ustCubuk(
        profil ? profil->okul.baslikAdi() : QString(),
        durum_->pansiyon ? QStringLiteral("Pansiyon Nöbet Yerleri") : QStringLiteral("Nöbet Yerleri"), {},
        sayfa || isWindow() ? std::function<void()>([this] { kapat(); }) : std::function<void()>(), this);
    d->insertWidget(0, ust_);
    // Loaded data goes before an error: once binalar is set the body stays up, whatever hata
    // holds.
    if (durum_->binalar) {
        icerik_->setCurrentWidget(govde_);
        return;
    }
    // The retry button sits in this widget and may have led here, so it is deleted later, not
    // during its own click.
    if (hata_) {
        icerik_->removeWidget(hata_);
        hata_->deleteLater();
        hata_ = nullptr;
    }
    if (!durum_->hata) {
        icerik_->setCurrentWidget(yukleniyor_);
        return;
    }
    hata_ = nobet_cizelgesi_ekrani::yuklemeHatasi(*durum_->hata, [this] { durum_->yukle(); }, this);
    icerik_->addWidget(hata_);
    icerik_->setCurrentWidget(hata_);
}

void NobetYerleriEkrani::kapat()
{
    if (BolumYigini *y = BolumYigini::bul(this); y && y->ilkEkran() != this)
        BolumYigini::sayfaKapat(this);
    else if (isWindow())
        close();
}

QCoro::Task<> NobetYerleriEkrani::saatSec(bool bas)
{
    const QString metin = bas ? durum_->nobetBas : durum_->nobetBit;
    // A stored text that gives no time opens the picker at 16:30 for the start or 08:00 for the
    // end.
    const QTime simdiki = NobetYerleriEkraniState::saat(metin).value_or(bas ? QTime(16, 30) : QTime(8, 0));
    QPointer<QDialog> p = new QDialog(window());
    p->setObjectName(QStringLiteral("saat_sec"));
    p->setAttribute(Qt::WA_DeleteOnClose);
    auto *d = new QVBoxLayout(p);
    d->setContentsMargins(22, 20, 22, 14);
    d->addWidget(ortak::etiket(bas ? QStringLiteral("Nöbet başlangıcı") : QStringLiteral("Nöbet bitişi (ertesi gün)"),
                               AppTheme::yazi(13, 600), AppColors::secondaryText(p), p));
    auto *saat = new QTimeEdit(simdiki, p);
    saat->setDisplayFormat(QStringLiteral("HH:mm"));
    d->addWidget(saat);
    auto *dugmeler = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, p);
    dugmeler->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    dugmeler->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    connect(dugmeler, &QDialogButtonBox::accepted, p, &QDialog::accept);
    connect(dugmeler, &QDialogButtonBox::rejected, p, &QDialog::reject);
    d->addWidget(dugmeler);
    // The dialog deletes itself on closing, and the time field with it. The time is therefore
    // copied out on acceptance; an empty value after the wait means cancelled.
    auto secilen = std::make_shared<std::optional<QTime>>();
    connect(p, &QDialog::accepted, p, [secilen, saat] { *secilen = saat->time(); });
    // The dialog belongs to the window, so this screen can go while it is still open.
    QPointer<NobetYerleriEkrani> ben(this);
    co_await ortak::pencereSonucu(p);
    if (ben && *secilen)
        durum_->saatYaz(bas, **secilen);
}
