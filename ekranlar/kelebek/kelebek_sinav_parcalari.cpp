/*
 * Draws the head of an exam session's page and shares the height below it between the plan and a
 * strip of notices. `SinavBasligi` builds its labels and buttons once; `goster` then fills them
 * from the session it is handed, so it has to be called again after a change. Clicks leave through
 * the callbacks given to the constructor. `PlanVeUyarilar` turns a session into a list of notices,
 * rebuilds the strip when that list differs, and leaves it to `PlanDuzeni::setGeometry` to settle
 * the heights of body and strip.
 */
#include "ekranlar/kelebek/kelebek_sinav_parcalari.h"

#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/yukleniyor.h"
#include "ekranlar/kelebek/kelebek_ortak.h"
#include "raporlar/kelebek_pdf.h"
#include "theme/app_theme.h"

#include <QLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace {

// The day and time line; a day that is no date shows as written.
QString sinavZamanMetni(const KelebekSinav &s)
{
    // The formatter may throw on a date it can't read; catching that here keeps one bad record
    // from stopping the whole head from being shown.
    try {
        return kelebek_pdf::kelebekZamanMetni(s);
    } catch (const std::exception &) {
        return s.tarih + QStringLiteral(" · ") + s.saatMetni();
    }
}

// One legend entry: a rounded square of the type's colour and its name.
class Renk : public QWidget
{
public:
    Renk(const QString &ad, const QColor &renk, QWidget *ebeveyn) : QWidget(ebeveyn), ad_(ad), renk_(renk)
    {
        setObjectName(QStringLiteral("renk"));
        // Set before any measuring, because `sizeHint` takes the text's width from this font. With
        // the fixed policy that hint is the entry's exact size.
        setFont(AppTheme::yazi(12, 500));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // The text starts at x = 18 (a 12 px square and a 6 px gap), and 2 px are left over at the
    // right: a name 50 px wide gives 70. Change this together with the offsets in `paintEvent`.
    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(ad_) + 20, 18}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(renk_);
        p.drawRoundedRect(QRectF(0, 3, 12, 12), 3, 3);
        // Looked up at each painting, so a repaint after a theme change picks up the new text
        // colour.
        p.setPen(AppTheme::renkler(AppColors::dark(this)).yazi);
        p.drawText(QRectF(18, 0, width() - 18, height()), Qt::AlignLeft | Qt::AlignVCenter, ad_);
    }

private:
    QString ad_;
    QColor renk_;
};

BilgiKutusu *sinavUyarisi(const QString &metin, QRgb r, Ikon ikon, const QString &ad, QWidget *ebeveyn)
{
    auto *k = new BilgiKutusu(metin, QColor::fromRgba(r), ikon, ebeveyn);
    k->setObjectName(ad);
    return k;
}

// A button as wide as the widest of the texts it may show, so that a new
// text moves none of the buttons beside it.
void enGenisMetin(QPushButton *d, std::initializer_list<QString> metinler)
{
    // The style has to be applied first, or the hints below would be measured with the wrong font
    // and padding.
    d->ensurePolished();
    // The measuring goes through the button's own text, so the text shown now is kept and put back
    // afterwards.
    const QString simdi = d->text();
    int en = 0;
    for (const QString &m : metinler) {
        d->setText(m);
        en = std::max(en, d->sizeHint().width());
    }
    d->setText(simdi);
    d->setMinimumWidth(en);
}

// One notice of the session's state.
struct SinavUyarisi
{
    QString metin;
    QRgb renk;
    Ikon ikon;
    QString ad;
};

// The notices that follow the session's state, in their order; the note on
// desk mates, a line of small text, comes last.
QList<SinavUyarisi> sinavUyarilari(const KelebekSinav &s)
{
    // Apart from the first, each notice depends on a helper's text or list, and an empty one means
    // there is nothing to tell. The `ad` given here becomes the widget's object name and also
    // decides how `uyariSeridi` draws the notice.
    QList<SinavUyarisi> l;
    if (s.gozetmenAtama == QLatin1String("yok") && !s.gecmis)
        l.append({QStringLiteral("Bu sınavda gözetmen atanmıyor: her salona o saatte o sınıfta dersi olan öğretmen "
                                 "girer, listelerde gözetmen yeri boş basılır. İstenen salona \"Değiştir\" ile "
                                 "gözetmen yazılabilir."),
                  kelebek_sinav::kirmizi, Ikon::hata, QStringLiteral("gozetmensiz")});
    if (const QString m = kelebek_sinav::yerlesmeyenMetni(s); !m.isEmpty())
        l.append({m, kelebek_sinav::turuncu, Ikon::bilgi, QStringLiteral("yerlesmeyen")});
    for (const QString &m : kelebek_sinav::yayinUyarilari(s))
        l.append({m, kelebek_sinav::turuncu, Ikon::bilgi, QStringLiteral("yayinNedeni")});
    if (const QString m = kelebek_sinav::ihlalMetni(s); !m.isEmpty())
        l.append({m, kelebek_sinav::kirmizi, Ikon::hata, QStringLiteral("ihlaller")});
    // The colour 0 and the icon are placeholders: `uyariSeridi` recognises this name and makes a
    // plain label that uses neither.
    if (const QString m = kelebek_sinav::masaMetni(s); !m.isEmpty())
        l.append({m, 0, Ikon::bilgi, QStringLiteral("masaArkadaslari")});
    return l;
}

QWidget *uyariSeridi(const QList<SinavUyarisi> &uyarilar)
{
    // Made without a parent; the scroll area in `uyarilariGoster` takes ownership through
    // `setWidget`.
    auto *alan = new QWidget;
    alan->setObjectName(QStringLiteral("uyarilar"));
    auto *d = new QVBoxLayout(alan);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(8);
    d->addWidget(ortak::ayrac(alan));
    auto *ic = new QVBoxLayout;
    ic->setContentsMargins(24, 4, 24, 8);
    ic->setSpacing(8);
    d->addLayout(ic);
    for (const SinavUyarisi &u : uyarilar) {
        if (u.ad == QLatin1String("masaArkadaslari")) {
            QLabel *l = kelebek_ortak::etiket(u.metin, 12, 400, alan, ortak::TemaRengi::ikincilYazi);
            l->setObjectName(u.ad);
            ic->addWidget(l);
        } else {
            ic->addWidget(sinavUyarisi(u.metin, u.renk, u.ikon, u.ad, alan));
        }
    }
    return alan;
}

} // namespace

// ---- SinavBasligi

SinavBasligi::SinavBasligi(bool gecmis, Eylemler eylemler, QWidget *ebeveyn) : QWidget(ebeveyn), gecmis_(gecmis)
{
    setObjectName(QStringLiteral("ust_alan"));
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(24, 4, 24, 12);
    d->setSpacing(8);

    auto *satir = new QHBoxLayout;
    zaman_ = kelebek_ortak::etiket(QString(), 14, 700, this);
    zaman_->setObjectName(QStringLiteral("zaman"));
    zaman_->setWordWrap(false);
    satir->addWidget(zaman_);
    ozet_ = kelebek_ortak::etiket(QString(), 13, 400, this, ortak::TemaRengi::ikincilYazi);
    ozet_->setObjectName(QStringLiteral("ozet"));
    ozet_->setWordWrap(false);
    satir->addWidget(ozet_);
    kural_ = kelebek_ortak::etiket(QString(), 13, 600, this, ortak::TemaRengi::vurguYazi);
    kural_->setObjectName(QStringLiteral("kural"));
    kural_->setWordWrap(false);
    satir->addWidget(kural_);
    satir->addStretch();
    d->addLayout(satir);

    gosterge_ = new QWidget(this);
    gosterge_->setObjectName(QStringLiteral("gosterge"));
    // Given the widget as parent, the layout installs itself there; `goster` reaches it again
    // through `gosterge_->layout()`.
    new AkisDuzeni(gosterge_, 14, 6);
    d->addWidget(gosterge_);

    // A past session gets no buttons and no busy ring, so those members must not be touched when
    // `gecmis_` is set; `goster` returns before it reaches them.
    if (gecmis_) {
        d->addWidget(sinavUyarisi(QStringLiteral("Tarihi geçen sınav değiştirilemez; çıktılarını alabilirsiniz."),
                                  kelebek_sinav::turuncu, Ikon::bilgi, QStringLiteral("gecmis"), this));
    } else {
        auto *eylem = new QHBoxLayout;
        yerlestir_ = ortak::dugme(QStringLiteral("Öğrencileri yerleştir"), DugmeRolu::birincil, std::nullopt,
                                  std::nullopt, this);
        yerlestir_->setObjectName(QStringLiteral("yerlestir"));
        enGenisMetin(yerlestir_, {QStringLiteral("Öğrencileri yerleştir"), QStringLiteral("Yeniden karıştır")});
        // The callback is copied into the lambda because `eylemler` is a parameter and is gone
        // once the constructor returns.
        connect(yerlestir_, &QPushButton::clicked, this, [e = eylemler.yerlestir] { e(); });
        eylem->addWidget(yerlestir_);
        gozetmenAta_ = ortak::dugme(QStringLiteral("Gözetmenleri yeniden ata"), DugmeRolu::cerceveli, std::nullopt,
                                    std::nullopt, this);
        gozetmenAta_->setObjectName(QStringLiteral("gozetmenAta"));
        connect(gozetmenAta_, &QPushButton::clicked, this, [e = eylemler.gozetmenAta] { e(); });
        eylem->addWidget(gozetmenAta_);
        yayinla_ = ortak::dugme(QStringLiteral("Yayınla"), DugmeRolu::birincil, std::nullopt, std::nullopt, this);
        yayinla_->setObjectName(QStringLiteral("yayinla"));
        // The role is given again with the green before `enGenisMetin` measures, so the width is
        // taken from the button's final look.
        ortak::rolVer(yayinla_, DugmeRolu::birincil, QColor::fromRgba(kelebek_sinav::yesil));
        enGenisMetin(yayinla_, {QStringLiteral("Yayınla"), QStringLiteral("Değişiklikleri yayınla"),
                                QStringLiteral("Yayında")});
        connect(yayinla_, &QPushButton::clicked, this, [e = eylemler.yayinla] { e(); });
        eylem->addWidget(yayinla_);
        halka_ = new NobetSaatiYukleniyor(22, std::nullopt, this);
        halka_->setObjectName(QStringLiteral("mesgul"));
        ortak::yeriniKoru(halka_);
        halka_->hide();
        eylem->addWidget(halka_);
        eylem->addStretch();
        d->addLayout(eylem);
    }
    d->addWidget(ortak::ayrac(this));
}

void SinavBasligi::goster(const KelebekSinav &s, const QList<KelebekSinavTuru> &turler, bool duzenlenebilir,
                          bool mesgul)
{
    zaman_->setText(sinavZamanMetni(s));
    ozet_->setText(kelebek_sinav::ozetSatiri(s));
    const QString kural = kelebek_sinav::kuralMetni(s.cinsiyetKurali);
    kural_->setText(kural);
    kural_->setVisible(!kural.isEmpty());

    QStringList adlar;
    for (const KelebekSinavTuru &t : turler)
        adlar.append(t.ad);
    // The legend is rebuilt only when the names or their order change, so a refresh with the same
    // types leaves its widgets alone. Order counts because the colour comes from the position in
    // the list.
    if (adlar != turAdlari_) {
        turAdlari_ = adlar;
        ortak::duzeniBosalt(gosterge_->layout());
        for (qsizetype i = 0; i < adlar.size(); ++i)
            gosterge_->layout()->addWidget(new Renk(adlar[i], QColor::fromRgba(kelebek_sinav::turRengi(i)), gosterge_));
    }

    if (gecmis_)
        return;
    yerlestir_->setText(s.yerlesti ? QStringLiteral("Yeniden karıştır") : QStringLiteral("Öğrencileri yerleştir"));
    yerlestir_->setEnabled(duzenlenebilir);
    // Supervisors can be assigned again only once the students are placed, besides the session
    // being editable.
    gozetmenAta_->setEnabled(duzenlenebilir && s.yerlesti);
    yayinla_->setText(kelebek_sinav::yayinDugmesi(s));
    yayinla_->setEnabled(kelebek_sinav::yayinEtkin(s, duzenlenebilir));
    halka_->setVisible(mesgul);
}

// ---- PlanVeUyarilar

// Places the body and the strip of notices as PlanVeUyarilar says. Both
// stand in it as a layout's parts, so that one that goes is a part of the
// page taken away rather than an overlay closing.
class PlanDuzeni : public QLayout
{
public:
    explicit PlanDuzeni(QWidget *ebeveyn) : QLayout(ebeveyn) { setContentsMargins(0, 0, 0, 0); }
    ~PlanDuzeni() override
    {
        // Deletes the layout items only; the widgets they stand for belong to the parent widget.
        while (QLayoutItem *oge = takeAt(0))
            delete oge;
    }

    // Null until `govdeKoy` is called. `dogal` answers the height the body would like at a given
    // width.
    QWidget *govde = nullptr;
    std::function<int(int)> dogal;
    // Null while there is no notice; `setGeometry` then counts the strip as 0 high.
    QScrollArea *serit = nullptr;

    // Takes `w` out of the page: hidden while it still stands here.
    void cikar(QWidget *w)
    {
        // `removeWidget` drops the layout item but not the widget. The deletion waits for the
        // event loop, so a widget replaced from within its own event handler isn't destroyed under
        // it.
        w->hide();
        removeWidget(w);
        w->deleteLater();
    }

    void addItem(QLayoutItem *oge) override { ogeler_.append(oge); }
    int count() const override { return int(ogeler_.size()); }
    // `value` gives null past the end, which is how Qt's walk over a layout learns that it is
    // done.
    QLayoutItem *itemAt(int i) const override { return ogeler_.value(i); }
    QLayoutItem *takeAt(int i) override { return i >= 0 && i < ogeler_.size() ? ogeler_.takeAt(i) : nullptr; }
    // The plan scrolls and the strip scrolls: the page asks nothing of the
    // window's size.
    QSize sizeHint() const override { return {0, 0}; }
    QSize minimumSize() const override { return {0, 0}; }

    void setGeometry(const QRect &alan) override
    {
        QLayout::setGeometry(alan);
        const int w = alan.width();
        const int h = alan.height();
        int tam = 0;
        if (serit) {
            QWidget *ic = serit->widget();
            tam = ic->hasHeightForWidth() ? ic->heightForWidth(w) : ic->sizeHint().height();
        }
        // At one width the room kept for notices only grows, so the plan doesn't jump when a
        // notice goes. After a strip of 120 px, one of 40 px still keeps 120; a new width starts
        // the measure again, since the text wraps differently.
        if (payGenisligi_ != w) {
            payGenisligi_ = w;
            payYuksekligi_ = 0;
        }
        payYuksekligi_ = std::max(payYuksekligi_, tam);
        // With h = 700 and 120 kept, the plan may take 580. With h = 300 only 80 is kept, so the
        // plan can have its 220 and the strip scrolls within the rest. Below 220 nothing is kept.
        const int ayrilan = std::min(payYuksekligi_, std::max(0, h - enAzPlan));
        const int plan = govde && dogal ? std::max(0, std::min(dogal(w), h - ayrilan)) : 0;
        if (govde)
            govde->setGeometry(alan.x(), alan.y(), w, plan);
        // The strip sits right under the plan, not at the bottom: a plan of 400 in 700 puts it at
        // 400, with at most 300 to fill.
        if (serit)
            serit->setGeometry(alan.x(), alan.y() + plan, w, std::max(0, std::min(tam, h - plan)));
    }

private:
    // Of a window too low for the notices, the plan keeps its head and a
    // row of seats; the strip scrolls then.
    static constexpr int enAzPlan = 220;

    QList<QLayoutItem *> ogeler_;
    // The width the kept room was measured at, and the room.
    int payGenisligi_ = -1;
    int payYuksekligi_ = 0;
};

PlanVeUyarilar::PlanVeUyarilar(QWidget *ebeveyn) : QWidget(ebeveyn), duzen_(new PlanDuzeni(this))
{
    setObjectName(QStringLiteral("plan_ve_uyarilar"));
}

void PlanVeUyarilar::govdeKoy(QWidget *govde, std::function<int(int)> dogal)
{
    // The old body is deleted, so `govde` must be another widget than the one now shown.
    // `addWidget` makes this widget its parent.
    if (duzen_->govde)
        duzen_->cikar(duzen_->govde);
    duzen_->govde = govde;
    duzen_->dogal = std::move(dogal);
    duzen_->addWidget(govde);
    // Asks for a new layout pass, in which `setGeometry` reads the new `govde` and `dogal`.
    duzen_->invalidate();
}

void PlanVeUyarilar::uyarilariGoster(const KelebekSinav &sinav)
{
    const QList<SinavUyarisi> uyarilar = sinavUyarilari(sinav);
    QStringList anahtar;
    for (const SinavUyarisi &u : uyarilar)
        anahtar << u.ad << u.metin;
    // An unchanged key keeps the strip and its scroll position. Colour and icon are left out of
    // the key because they follow from the name. An empty key stands both for the first call and
    // for no notices, and passing through then builds nothing.
    if (!uyariAnahtari_.isEmpty() && anahtar == uyariAnahtari_)
        return;
    uyariAnahtari_ = anahtar;
    if (duzen_->serit) {
        duzen_->cikar(duzen_->serit);
        // Cleared at once, since `setGeometry` reads this pointer and the old strip is about to be
        // deleted.
        duzen_->serit = nullptr;
    }
    if (!uyarilar.isEmpty()) {
        auto *serit = new QScrollArea(this);
        serit->setObjectName(QStringLiteral("uyari_seridi"));
        // The content follows the viewport's width, so long notices wrap and the strip needs to
        // scroll only up and down.
        serit->setWidgetResizable(true);
        serit->setFrameShape(QFrame::NoFrame);
        serit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        serit->viewport()->setAutoFillBackground(false);
        QWidget *ic = uyariSeridi(uyarilar);
        ic->setAutoFillBackground(false);
        serit->setWidget(ic);
        duzen_->serit = serit;
        duzen_->addWidget(serit);
    }
    duzen_->invalidate();
}
