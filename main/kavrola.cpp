/*
 * Forms the root of the program's window: a stack whose bottom entry, AnaKapi, shows the screen
 * for the session's state, with pages pushed above it. AnaKapi and Kavrola follow the session
 * separately: the first changes the screen, the second clears pages and dialogs when an open
 * session ends. Closing is a two-pass affair, in which closeEvent refuses the first request, asks
 * its questions and then closes again with cikisOnaylandi_ set. The session scope must exist
 * before the gate is built and outlive the screens.
 */
#include "main/kavrola.h"

#include "bilesenler/guncelleme_penceresi.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kapanis_sorusu.h"
#include "bilesenler/kutular.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/tema_ayari.h"
#include "ekranlar/kabuk/giris_ekrani.h"
#include "ekranlar/kabuk/kvkk_ekrani.h"
#include "ekranlar/kabuk/masaustu_kabuk.h"
#include "ekranlar/kabuk/okul_kodu_ekrani.h"
#include "theme/app_theme.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QShortcut>
#include <QStackedLayout>
#include <QVBoxLayout>

AnaKapi::AnaKapi(QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    // The callback reports later changes only as they come, so the first screen is made by the
    // direct call below.
    OturumKapsami::of(this, [this] { durumuIzle(); });
    durumuIzle();
}

void AnaKapi::durumuIzle()
{
    const OturumDurumu durum = OturumKapsami::oku().durum();
    // Session changes that leave the state as it was keep the screen and what the user has typed
    // in it. At the first call durum_ is empty and equals no state, so a screen is made.
    if (durum_ == durum)
        return;
    durum_ = durum;
    if (ekran_) {
        // The old screen may be inside one of its own calls: it goes later.
        ekran_->hide();
        // Taking away the parent removes the screen from the layout at once, so it does not share
        // the space with the new one until its deletion.
        ekran_->setParent(nullptr);
        ekran_->deleteLater();
    }
    switch (durum) {
    case OturumDurumu::yukleniyor:
        ekran_ = new OrtadaYukleniyor(std::nullopt, this);
        break;
    case OturumDurumu::okulKodu:
        ekran_ = new OkulKoduEkrani(this);
        break;
    case OturumDurumu::giris:
        ekran_ = new GirisEkrani(this);
        break;
    case OturumDurumu::kvkk:
        ekran_ = new KvkkEkrani(this);
        break;
    case OturumDurumu::acik:
        ekran_ = new MasaustuKabuk(this);
        break;
    }
    layout()->addWidget(ekran_);
    ekran_->show();
}

Cerceve::Cerceve(QWidget *cocuk, QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(cocuk);
}

void Cerceve::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
}

// The member order matters: hizmetler_ is declared before kapsam_, so the session exists when the
// scope takes its reference and is destroyed after it.
Kavrola::Kavrola(Hizmetler hizmetler, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , hizmetler_(std::move(hizmetler))
    , kapsam_(std::make_unique<OturumKapsami>(*hizmetler_.oturum))
{
    auto *icerik = new QWidget;
    yigin_ = new QStackedLayout(icerik);
    // AnaKapi reads the session through OturumKapsami while it is being built, which works because
    // kapsam_ is already set.
    kapi_ = new AnaKapi;
    yigin_->addWidget(kapi_);
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(new Cerceve(icerik));

    // F5 anywhere in the program, key repeats included.
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    f5->setContext(Qt::ApplicationShortcut);
    f5->setAutoRepeat(true);
    connect(f5, &QShortcut::activated, this, [] { Tazeleme::iste(); });

    connect(&TemaAyari::ornek(), &TemaAyari::modDegisti, this,
            [this](TemaModu mod) { temaDegisti(mod == TemaModu::koyu); });
    // Only an installed copy looks for a new version: 10 s after start, then every 4 hours.
    if (guncelleme::guncellenebilir())
        new GuncellemeZamanlayicisi(this);
    connect(hizmetler_.oturum.get(), &Oturum::degisti, this, &Kavrola::durumDegisti);
    sonDurum_ = hizmetler_.oturum->durum();
}

// Left to itself, the QWidget base would delete the children only after the members, session
// included, were gone.
Kavrola::~Kavrola()
{
    // Screens and dialogs go before the session and the scope they use.
    const auto cocuklar = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    qDeleteAll(cocuklar);
}

Kavrola *Kavrola::bul(const QWidget *w)
{
    for (const QWidget *x = w; x; x = x->parentWidget()) {
        if (auto *k = qobject_cast<Kavrola *>(const_cast<QWidget *>(x)))
            return k;
    }
    return nullptr;
}

void Kavrola::sayfaAc(QWidget *sayfa)
{
    yigin_->addWidget(sayfa);
    yigin_->setCurrentWidget(sayfa);
}

void Kavrola::sayfaKapat(QWidget *sayfa)
{
    KokYigini::sayfaKapat(sayfa);
}

// Index 0 is the gate, which stays, and -1 means the page is not here; both fail the test. With
// the gate and two pages, removing index 2 leaves a count of 2 and shows index 1.
void Kavrola::yiginindenCikar(QWidget *sayfa)
{
    if (yigin_->indexOf(sayfa) > 0) {
        yigin_->removeWidget(sayfa);
        yigin_->setCurrentIndex(yigin_->count() - 1);
    }
}

// Takes pages from the top until only the gate is left, so a count of 3 means two rounds. The
// dialogs are then rejected, which ends them as cancelled.
void Kavrola::ilkSayfayaDon()
{
    while (yigin_->count() > 1) {
        QWidget *sayfa = yigin_->widget(yigin_->count() - 1);
        yigin_->removeWidget(sayfa);
        sayfa->hide();
        sayfa->deleteLater();
    }
    yigin_->setCurrentIndex(0);
    for (QDialog *pencere : findChildren<QDialog *>()) {
        if (pencere->isVisible())
            pencere->reject();
    }
}

int Kavrola::sayfaSayisi() const
{
    return yigin_->count() - 1;
}

void Kavrola::durumDegisti()
{
    const OturumDurumu yeni = hizmetler_.oturum->durum();
    // Only the step out of an open session clears the stack; moves between the other states leave
    // pages alone.
    if (sonDurum_ == OturumDurumu::acik && yeni != OturumDurumu::acik)
        ilkSayfayaDon();
    sonDurum_ = yeni;
}

void Kavrola::temaDegisti(bool koyu)
{
    if (koyu == AppTheme::koyuMu())
        return;
    // Cross-fade: the old look lies over the new one and fades out.
    QLabel *eski = nullptr;
    if (isVisible()) {
        eski = new QLabel(this);
        // The picture has to be taken before AppTheme::uygula, or it would already show the new
        // look. A hidden window gets no picture and changes without a fade.
        eski->setPixmap(grab());
        eski->setGeometry(rect());
        eski->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    AppTheme::uygula(koyu);
    if (!eski)
        return;
    eski->show();
    eski->raise();
    auto *saydamlik = new QGraphicsOpacityEffect(eski);
    eski->setGraphicsEffect(saydamlik);
    auto *animasyon = new QPropertyAnimation(saydamlik, "opacity", eski);
    animasyon->setDuration(200);
    animasyon->setStartValue(1.0);
    animasyon->setEndValue(0.0);
    connect(animasyon, &QPropertyAnimation::finished, eski, &QObject::deleteLater);
    animasyon->start();
}

void Kavrola::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    // The native window handle may not exist before the window is shown, and a window can be shown
    // more than once; the flag keeps the driver from being attached again.
    if (!izleniyor_ && windowHandle()) {
        izleniyor_ = true;
        surucu_.pencereyiIzle(windowHandle());
    }
}

// Asks the closing question and keeps soruAcik_ set meanwhile. The flag is cleared on an exception
// too, since closeEvent would otherwise turn down every later request without asking.
QCoro::Task<bool> Kavrola::cikisSor()
{
    QPointer<Kavrola> ben(this);
    soruAcik_ = true;
    const QString metin = hizmetler_.oturum->durum() == OturumDurumu::acik
        ? QStringLiteral("Oturumunuz açık kalır; programı yeniden açınca şifre sorulmaz. Bilgisayarı başkaları da "
                         "kullanıyorsa önce sol menüden \"Çıkış yap\" ile oturumunuzu kapatın.")
        : QString();
    bool evet = false;
    try {
        evet = co_await ortak::sor(this, QStringLiteral("Programdan çıkılsın mı?"), metin, QStringLiteral("Vazgeç"),
                                   QStringLiteral("Programdan çık"), Ikon::cikis, QColor::fromRgba(AppTheme::kirmizi));
    } catch (...) {
        if (ben)
            soruAcik_ = false;
        throw;
    }
    if (ben)
        soruAcik_ = false;
    co_return evet;
}

void Kavrola::closeEvent(QCloseEvent *olay)
{
    if (cikisOnaylandi_) {
        olay->accept();
        return;
    }
    // The answer comes later: this request is refused, a yes closes again.
    olay->ignore();
    // A further close request while a question is on screen does not open a second one.
    if (soruAcik_)
        return;
    [](QPointer<Kavrola> ben) -> QCoro::Task<> {
        // Pages with unsaved work are asked before the program's own question.
        ben->soruAcik_ = true;
        const bool birakilir = co_await KapanisSorusu::hepsiniSor(ben);
        if (!ben)
            co_return;
        // Cleared between the two questions; cikisSor sets it again for its own.
        ben->soruAcik_ = false;
        if (!birakilir)
            co_return;
        const bool cik = co_await ben->cikisSor();
        if (cik && ben) {
            ben->cikisOnaylandi_ = true;
            // Comes back into closeEvent, where cikisOnaylandi_ now lets the request through.
            ben->close();
        }
    }(this);
}
