#include "ekranlar/raporlar/rapor_parcalari.h"

#include "bilesenler/bolum_yigini.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/pencere_duzeni.h"
#include "bilesenler/tarih_secici.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "ekranlar/raporlar/baski_onizleme.h"
#include "theme/app_theme.h"

#include <QCoro/QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

QToolButton *okDugmesi(Ikon ikon, const QString &ipucu, QWidget *ebeveyn)
{
    auto *d = new QToolButton(ebeveyn);
    ortak::rolVer(d, DugmeRolu::ikon, ortak::TemaRengi::vurguYazi);
    ortak::ikonVer(d, ikon, 20);
    d->setToolTip(ipucu);
    d->setAutoRaise(true);
    d->setFixedSize(40, 40);
    ortak::tekrarBasilir(d);
    return d;
}

// The middle of the picker: the whole area opens the calendar.
class TarihAlani : public QWidget
{
public:
    TarihAlani(std::function<void()> ac, QWidget *ebeveyn)
        : QWidget(ebeveyn)
        , ac_(std::move(ac))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Filled in the theme in force whenever it paints, so a switch of the
    // theme does not leave a light field under light text.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::inset(this));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }

    void mouseReleaseEvent(QMouseEvent *olay) override
    {
        if (olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint()))
            ac_();
    }

private:
    std::function<void()> ac_;
};

// A one-line label whose font shrinks, down to 8 (points or pixels as the
// font is given), until the text fits.
class SiganEtiket : public QLabel
{
public:
    SiganEtiket(const QString &metin, const QFont &yazi, QWidget *ebeveyn)
        : QLabel(metin, ebeveyn)
        , yazi_(yazi)
    {
        setFont(yazi);
        setTextFormat(Qt::PlainText);
        setMinimumWidth(0);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

protected:
    void resizeEvent(QResizeEvent *olay) override
    {
        QLabel::resizeEvent(olay);
        QFont f = yazi_;
        const bool nokta = f.pointSizeF() > 0;
        const auto boy = [&] { return nokta ? f.pointSizeF() : double(f.pixelSize()); };
        while (boy() > 8 && QFontMetrics(f).horizontalAdvance(text()) > width()) {
            if (nokta)
                f.setPointSizeF(boy() - 0.5);
            else
                f.setPixelSize(int(boy()) - 1);
        }
        setFont(f);
    }

private:
    QFont yazi_;
};

} // namespace

// --- HaftaSecici

HaftaSecici::HaftaSecici(QDate hafta, QDate bugun, Degis degis, int gunSayisi, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , hafta_(hafta)
    , bugun_(bugun)
    , degis_(std::move(degis))
{
    setObjectName(QStringLiteral("hafta_secici"));
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    auto *kart = new Kart(this, 16, 8);
    dis->addWidget(kart);
    auto *d = new QHBoxLayout;
    d->setSpacing(8);
    kart->duzen()->addLayout(d);
    onceki_ = okDugmesi(Ikon::solOk, QStringLiteral("Önceki hafta"), kart);
    connect(onceki_, &QToolButton::clicked, this, [this] { degis_(hafta_.addDays(-7)); });
    d->addWidget(onceki_);
    auto *orta = new TarihAlani([this] { takvimiAc(); }, kart);
    auto *od = new QHBoxLayout(orta);
    od->setContentsMargins(12, 8, 12, 8);
    auto *simge = new QLabel(orta);
    const auto simgeyiCiz = [simge] { simge->setPixmap(ortak::ikonResmi(Ikon::takvim, 18, AppColors::accentText(simge))); };
    simgeyiCiz();
    ortak::temaDegisince(simge, simgeyiCiz);
    od->addWidget(simge);
    metin_ = new SiganEtiket(raporlar_ekrani::tamTarih(hafta) + QStringLiteral(" - ") +
                                 raporlar_ekrani::tamTarih(hafta.addDays(gunSayisi - 1)),
                             AppTheme::yazi(14, 700), orta);
    ortak::temaRengiVer(metin_, ortak::TemaRengi::yazi);
    metin_->setObjectName(QStringLiteral("hafta_metni"));
    metin_->setAlignment(Qt::AlignCenter);
    od->addWidget(metin_, 1);
    d->addWidget(orta, 1);
    sonraki_ = okDugmesi(Ikon::sagOk, QStringLiteral("Sonraki hafta"), kart);
    const QDate buHafta = bugun.addDays(1 - bugun.dayOfWeek());
    sonraki_->setEnabled(hafta < buHafta);
    connect(sonraki_, &QToolButton::clicked, this, [this] { degis_(hafta_.addDays(7)); });
    d->addWidget(sonraki_);
}

QString HaftaSecici::metin() const
{
    return metin_->text();
}

QDate HaftaSecici::ilkSecim(QDate hafta, QDate bugun)
{
    // "Önceki hafta" reaches weeks the calendar does not offer.
    return std::clamp(hafta > bugun ? bugun : hafta, std::min(raporlar_ekrani::ilkGun, bugun), bugun);
}

void HaftaSecici::takvimiAc()
{
    [](QPointer<HaftaSecici> ben) -> QCoro::Task<> {
        const QDate bugun = ben->bugun_;
        const QDate secili = ilkSecim(ben->hafta_, bugun);
        const std::optional<QDate> g = co_await tarih_secici::sec(ben, std::min(raporlar_ekrani::ilkGun, bugun), bugun, secili,
                                                                 QStringLiteral("HAFTANIN BİR GÜNÜNÜ SEÇİN"));
        if (ben && g)
            ben->degis_(*g);
    }(this);
}

// --- RaporSekmesi

RaporSekmesi::RaporSekmesi(std::vector<QWidget *> parcalar, int adet, std::function<QWidget *(int)> satir,
                           QWidget *ebeveyn)
    : QScrollArea(ebeveyn)
    , adet_(satir ? std::max(adet, 0) : 0)
    , satir_(std::move(satir))
{
    setObjectName(QStringLiteral("rapor_sekmesi"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *govde = new QWidget;
    auto *d = new QVBoxLayout(govde);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    auto *bas = new QVBoxLayout;
    bas->setContentsMargins(16, 16, 16, 12);
    bas->setSpacing(12);
    for (QWidget *p : parcalar)
        bas->addWidget(p);
    d->addLayout(bas);
    if (adet_ > 0) {
        satirlar_ = new QVBoxLayout;
        satirlar_->setContentsMargins(16, 0, 16, 24);
        satirlar_->setSpacing(8);
        d->addLayout(satirlar_);
    }
    d->addStretch();
    setWidget(govde);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { satirlariDoldur(); });
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { hedefeGit(); });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { hedef_.reset(); });
    satirlariDoldur();
}

void RaporSekmesi::satirlariDoldur()
{
    satirEkle();
}

bool RaporSekmesi::satirEkle(bool zorla)
{
    if (!satirlar_)
        return false;
    // Rows are made until they reach a screen's height below the visible
    // area (or below the place to go to); a long week costs only what is
    // looked at.
    const QScrollBar *k = verticalScrollBar();
    const int ufuk = std::max(k->value(), hedef_.value_or(0)) + 2 * std::max(viewport()->height(), 400);
    int yapilacak = yapilan_ == 0 ? 30 : 0;
    if (zorla || widget()->sizeHint().height() < ufuk)
        yapilacak = std::max(yapilacak, 30);
    const int onceki = yapilan_;
    const int son = std::min(adet_, yapilan_ + yapilacak);
    for (; yapilan_ < son; ++yapilan_)
        satirlar_->addWidget(satir_(yapilan_));
    return yapilan_ > onceki;
}

void RaporSekmesi::konumaGit(int konum)
{
    hedef_ = konum > 0 ? std::optional(konum) : std::nullopt;
    // The rows down to the place are made now, so that the first layout
    // already reaches it.
    if (hedef_)
        while (satirEkle()) {
        }
}

void RaporSekmesi::hedefeGit()
{
    bool eklendi = satirEkle();
    if (!hedef_)
        return;
    QScrollBar *k = verticalScrollBar();
    // The laid-out height has the last word: wrapped rows may be lower than
    // their hints, so rows are made until the place is reached.
    if (!eklendi && k->maximum() < *hedef_)
        eklendi = satirEkle(true);
    k->setValue(std::min(*hedef_, k->maximum()));
    // Reached, or the list has its last height and ends above the place.
    if (k->maximum() >= *hedef_ || (!eklendi && yapilan_ >= adet_))
        hedef_.reset();
}

void RaporSekmesi::resizeEvent(QResizeEvent *olay)
{
    QScrollArea::resizeEvent(olay);
    satirlariDoldur();
}

// --- RaporGorunumu

RaporGorunumu::RaporGorunumu(bool numarali, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , numarali_(numarali)
    , duzen_(new QVBoxLayout(this))
{
    duzen_->setContentsMargins(0, 0, 0, 0);
}

void RaporGorunumu::baslat()
{
    // F5, the return to the section and the 30-second clock reload the shown
    // report quietly, over the week, day and filter being looked at.
    Tazelenir::ekranIcin(this, [this]() -> QCoro::Task<> { return yukle(true); });
    // The summary and rows take the theme's colours as they are drawn: a
    // switch draws them anew, at the same place in the list.
    ortak::temaDegisince(this, [this] { ciz(); });
    ciz();
    yukle();
}

QCoro::Task<> RaporGorunumu::yukle(bool sessiz)
{
    QPointer<RaporGorunumu> ben = this;
    if (!sessiz) {
        if (numarali_) {
            ++sayac_;
            temizle();
        }
        hata_.reset();
        ciz();
    }
    const int numara = sayac_;
    try {
        const QString y = yol();
        const Json cevap = co_await raporlar_ekrani::getir(y);
        if (!ben || ben->sayac_ != numara)
            co_return;
        uygula(cevap);
    } catch (...) {
        const QString metin = api::hataMetni(std::current_exception());
        if (!ben || ben->sayac_ != numara || sessiz)
            co_return;
        hata_ = metin;
        ciz();
    }
}

void RaporGorunumu::uygula(const Json &cevap)
{
    al(cevap);
    hata_.reset();
    ciz();
}

void RaporGorunumu::ciz()
{
    std::vector<QWidget *> parcalar{ust()};
    int adet = 0;
    if (hata_) {
        parcalar.push_back(raporlar_ekrani::hata(*hata_, [this] { yukle(); }));
    } else if (!yuklendi()) {
        parcalar.push_back(raporlar_ekrani::yukleniyor());
    } else {
        for (QWidget *w : ozet())
            parcalar.push_back(w);
        adet = satirSayisi();
    }
    QWidget *yeni = raporlar_ekrani::sekme(parcalar, adet, [this](int i) { return satir(i); });
    raporlar_ekrani::govdeDegistir(duzen_, govde_, yeni);
}

namespace raporlar_ekrani {

QString iso(const QDate &gun)
{
    return gun.toString(QStringLiteral("yyyy-MM-dd"));
}

QLabel *satirMetni(const QString &metin, const QFont &yazi, ortak::TemaRengi rol, QWidget *ebeveyn, const char *ad)
{
    QLabel *l = ortak::etiket(metin, yazi, rol, ebeveyn);
    l->setWordWrap(true);
    if (ad)
        l->setObjectName(QString::fromLatin1(ad));
    return l;
}

RaporSekmesi *sekme(std::vector<QWidget *> parcalar, int adet, std::function<QWidget *(int)> satir)
{
    return new RaporSekmesi(std::move(parcalar), adet, std::move(satir));
}

QWidget *bos(const QString &metin)
{
    auto *k = new Kart(nullptr, 20, 28);
    k->setObjectName(QStringLiteral("bos_gorunum"));
    auto *simge = new QLabel(k);
    ortak::ikonVer(simge, Ikon::ara, 44, ortak::TemaRengi::ikincilYazi);
    simge->setAlignment(Qt::AlignCenter);
    k->duzen()->addWidget(simge);
    k->duzen()->addSpacing(10);
    QLabel *m = ortak::etiket(metin, AppTheme::yazi(13), ortak::TemaRengi::ikincilYazi, k);
    m->setObjectName(QStringLiteral("bos_metni"));
    m->setAlignment(Qt::AlignCenter);
    m->setWordWrap(true);
    k->duzen()->addWidget(m);
    return k;
}

QWidget *hata(const QString &metin, std::function<void()> tekrar)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("hata_gorunumu"));
    auto *d = new QVBoxLayout(w);
    d->setContentsMargins(0, 8, 0, 0);
    d->setSpacing(10);
    d->addWidget(new BilgiKutusu(metin, QColor::fromRgba(AppTheme::kirmizi), Ikon::hata, w));
    QPushButton *dugme = ortak::dugme(QStringLiteral("Tekrar dene"), DugmeRolu::cerceveli, Ikon::yenile, std::nullopt, w);
    dugme->setObjectName(QStringLiteral("tekrar_dene"));
    QObject::connect(dugme, &QPushButton::clicked, w, [tekrar = std::move(tekrar)] { tekrar(); });
    d->addWidget(dugme, 0, Qt::AlignLeft);
    return w;
}

SoftButton *pdfDugmesi(const QString &etiket, std::function<void()> eylem)
{
    const bool var = bool(eylem);
    auto *d = new SoftButton(etiket, Ikon::belge, std::move(eylem));
    d->setObjectName(QStringLiteral("pdf_dugmesi"));
    d->setEnabled(var);
    return d;
}

Tablo::Imza imza(const QString &anahtar)
{
    const std::optional<Profil> &p = OturumKapsami::oku().profil();
    if (!p)
        return {};
    return {p->okul.mudurAdi, p->okul.mudurUnvani, p->okul.mudurYardimcilari.value(anahtar)};
}

QString okulAdi()
{
    const std::optional<Profil> &p = OturumKapsami::oku().profil();
    return p ? p->okul.ad : QString();
}

QWidget *yukleniyor()
{
    return new NobetSaatiYukleniyor(64, QStringLiteral("Rapor hazırlanıyor…"));
}

QWidget *kart(QVBoxLayout **duzen)
{
    auto *k = new Kart(nullptr, 20, 16);
    k->duzen()->setSpacing(10);
    *duzen = k->duzen();
    return k;
}

QWidget *dugmeler(QWidget *pdf, QWidget *excel)
{
    auto *w = new QWidget;
    auto *d = new QHBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(8);
    d->addWidget(pdf);
    d->addWidget(excel);
    d->addStretch();
    return w;
}

QString tamTarih(const QDate &tarih)
{
    return tarih.toString(QStringLiteral("dd.MM.yyyy"));
}

QCoro::Task<Json> getir(QString yol)
{
    auto cagri = [yol](ApiIstemcisi &api) { return api.get(yol); };
    co_return co_await OturumKapsami::oku().istek(cagri);
}

void govdeDegistir(QVBoxLayout *duzen, QWidget *&govde, QWidget *yeni, bool yerindeKalsin)
{
    const auto liste = [](QWidget *w) -> RaporSekmesi * {
        if (auto *s = qobject_cast<RaporSekmesi *>(w))
            return s;
        return w ? w->findChild<RaporSekmesi *>() : nullptr;
    };
    std::optional<int> konum;
    QString odakAdi;
    int imlec = 0;
    if (govde && yerindeKalsin) {
        if (const RaporSekmesi *eski = liste(govde))
            konum = eski->verticalScrollBar()->value();
        // The window's focus, also while the window is not the active one.
        const auto *odak = qobject_cast<QLineEdit *>(govde->window()->focusWidget());
        if (odak && govde->isAncestorOf(odak) && !odak->objectName().isEmpty()) {
            odakAdi = odak->objectName();
            imlec = odak->cursorPosition();
        }
    }
    if (govde) {
        duzen->replaceWidget(govde, yeni);
        // The old body may be inside one of its own signals: it goes later,
        // and out of the tree at once so that nothing finds it meanwhile.
        govde->hide();
        govde->setParent(nullptr);
        govde->deleteLater();
    } else {
        duzen->addWidget(yeni);
    }
    // Shown now, not when the layout gets round to it: what follows reads it.
    yeni->show();
    govde = yeni;
    if (RaporSekmesi *s = konum ? liste(yeni) : nullptr)
        s->konumaGit(*konum);
    if (auto *alan = odakAdi.isEmpty() ? nullptr : yeni->findChild<QLineEdit *>(odakAdi)) {
        alan->setFocus();
        alan->setCursorPosition(imlec);
    }
}

} // namespace raporlar_ekrani

namespace raporlar_ekrani {

RaporBasligi cerceve(const Profil &profil, const PdfYaziTipleri &yaziTipleri, const std::optional<QByteArray> &logo,
                     const QMap<QString, QString> &yardimcilar, const PdfDuzeni &duzen)
{
    RaporBasligi c;
    c.okulAdi = profil.okul.ad;
    c.mudurAdi = profil.okul.mudurAdi;
    c.mudurUnvani = profil.okul.mudurUnvani;
    c.yardimcilar = profil.okul.mudurYardimcilari;
    for (auto it = yardimcilar.cbegin(); it != yardimcilar.cend(); ++it)
        c.yardimcilar.insert(it.key(), it.value());
    c.logo = logo;
    c.bugun = profil.bugun;
    c.yaziTipleri = yaziTipleri;
    c.duzen = duzen;
    return c;
}

QCoro::Task<> pdfAc(QWidget *yer, QString ad, PdfKurucu kurucu, QMap<QString, QString> yardimcilar, bool cizelge)
{
    QPointer<QWidget> ekran = yer;
    try {
        Oturum &oturum = OturumKapsami::oku();
        if (!oturum.profil())
            throw std::runtime_error("Oturum açık değil.");
        const Profil profil = *oturum.profil();
        const PdfYaziTipleri yaziTipleri = RaporBasligi::yaziTipleriYukle();
        const std::optional<QByteArray> logo = oturum.logo();
        // The frame holds what was true when the preview opened.
        BaskiOnizleme::BelgeIslemi islem = [=](const PdfDuzeni &duzen) {
            return pdf_raporlari::olustur(kurucu, cerceve(profil, yaziTipleri, logo, yardimcilar, duzen));
        };
        if (!ekran)
            co_return;
        auto *onizleme = new BaskiOnizleme(ad, std::move(islem), cizelge);
        // The page's end is relayed by an object that outlives it.
        ortak::ayrinti::PencereBekleyici kapanis;
        QObject::connect(onizleme, &QObject::destroyed, &kapanis, [&kapanis] { Q_EMIT kapanis.bitti(0); },
                         Qt::QueuedConnection);
        if (BolumYigini *yigin = BolumYigini::bul(ekran)) {
            yigin->sayfaAc(onizleme);
        } else {
            onizleme->setAttribute(Qt::WA_DeleteOnClose);
            onizleme->setWindowTitle(QStringLiteral("Baskı önizleme"));
            onizleme->resize(1280, 860);
            onizleme->show();
        }
        co_await qCoro(&kapanis, &ortak::ayrinti::PencereBekleyici::bitti);
    } catch (const std::exception &h) {
        if (ekran)
            ortak::bildir(ekran, QStringLiteral("PDF oluşturulamadı: ") + QString::fromUtf8(h.what()), true);
    }
}

QCoro::Task<> raporPdfAc(QWidget *yer, QString ad, PdfKurucu kurucu, QMap<QString, QString> yardimcilar,
                         bool cizelge)
{
    co_await pdfAc(yer, std::move(ad), std::move(kurucu), std::move(yardimcilar), cizelge);
}

} // namespace raporlar_ekrani
