/*
 * Builds the widgets that show and correct dress-code records: the criterion chips, the control
 * card, today's list, the history card, a question inside the panel and the correction dialog.
 * KiyafetKayitlari makes the cards and rows and passes their clicks to the callbacks in eylemler_;
 * nothing here saves or deletes a record itself. BugunListesi keeps its rows between updates,
 * matched by record id, and asks KiyafetKayitlari for the content of those that are new or
 * changed. The correction dialog hands the edited values back to its caller, who does the saving.
 */
#include "ekranlar/ogrenciler/kiyafet_kayitlari.h"

#include "bilesenler/cipler.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/yonetim_parcalari.h"
#include "bilesenler/yonlendirme.h"
#include "bilesenler/yukleniyor.h"
#include "theme/app_theme.h"

#include <QDialog>
#include <QFrame>
#include <QHash>
#include <QSet>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

using tema_renk::kirmizi;
using tema_renk::yesil;

// Wraps unless told otherwise; texts meant to stay on one line, such as the time and the counter,
// pass false.
QLabel *yazi(const QString &metin, const QFont &f, const QColor &renk, QWidget *ebeveyn, bool sar = true)
{
    QLabel *l = ortak::etiket(metin, f, renk, ebeveyn);
    l->setWordWrap(sar);
    return l;
}

QLabel *italik(const QString &metin, const QColor &renk, QWidget *ebeveyn)
{
    QFont f = AppTheme::yazi(13);
    f.setItalic(true);
    return yazi(metin, f, renk, ebeveyn);
}

// A row that opens its student on a click.
class TiklanirSatir : public QWidget
{
public:
    // An empty callback makes a plain row: no hand cursor and no reaction to a click.
    TiklanirSatir(std::function<void()> tiklandi, QWidget *ebeveyn)
        : QWidget(ebeveyn)
        , tiklandi_(std::move(tiklandi))
    {
        if (tiklandi_)
            setCursor(Qt::PointingHandCursor);
    }

protected:
    // The labels in the row let mouse events through to it, so a click on the name counts too. The
    // edit and delete buttons take their own clicks, which therefore do not open the student.
    void mouseReleaseEvent(QMouseEvent *) override
    {
        if (tiklandi_)
            tiklandi_();
    }

private:
    std::function<void()> tiklandi_;
};

} // namespace

// --- KriterCipi

KriterCipi::KriterCipi(const QString &etiket, bool secili, std::function<void(bool)> degisti, QWidget *ebeveyn)
    : QAbstractButton(ebeveyn)
    , gecis_(secili ? 1 : 0)
    , animasyon_(new QVariantAnimation(this))
{
    setText(etiket);
    setCheckable(true);
    // Set before toggled is connected: a chip that is made marked starts with gecis_ at 1 and does
    // not animate.
    setChecked(secili);
    setCursor(Qt::PointingHandCursor);
    setFont(AppTheme::yazi(14, 700));
    setAccessibleName(etiket);
    animasyon_->setDuration(180);
    animasyon_->setEasingCurve(QEasingCurve::OutCubic);
    connect(animasyon_, &QVariantAnimation::valueChanged, this, [this](const QVariant &d) {
        gecis_ = d.toDouble();
        // The width in sizeHint depends on gecis_, so the layout has to be told at every step, not
        // just the painting.
        updateGeometry();
        update();
    });
    // The tick and the fill follow every change of the mark, whoever made it.
    connect(this, &QAbstractButton::toggled, this, [this](bool secili) {
        // The run starts from where the last one stood, so a quick change back does not jump:
        // unmarked at 0.6, the chip goes from 0.6 to 0. A chip that is not visible takes the end
        // value directly.
        animasyon_->stop();
        if (!isVisible()) {
            gecis_ = secili ? 1 : 0;
            updateGeometry();
            return;
        }
        animasyon_->setStartValue(gecis_);
        animasyon_->setEndValue(secili ? 1.0 : 0.0);
        animasyon_->start();
    });
    // The owner decides: the chip only reports the wanted state.
    connect(this, &QAbstractButton::clicked, this, [this, degisti = std::move(degisti)](bool istenen) {
        // Qt has already flipped the mark when clicked arrives, so it is put back before the owner
        // hears of it. An unmarked chip that is clicked goes to marked, back to unmarked, and then
        // calls degisti(true); it stays unmarked until the owner calls setChecked. That call emits
        // toggled but not clicked, so it does not come back here.
        setChecked(!istenen);
        if (degisti)
            degisti(istenen);
    });
}

// The text has 14 pixels on both sides, and the tick adds up to 20 as it appears. A text 60 wide
// gives 88 unmarked, 98 halfway and 108 marked.
QSize KriterCipi::sizeHint() const
{
    const QFontMetrics olcu(font());
    return {olcu.horizontalAdvance(text()) + 28 + int(20 * gecis_), 38};
}

void KriterCipi::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool koyu = AppColors::dark(this);
    const TemaRenkleri r = AppTheme::renkler(koyu);
    // The border is up to 2 pixels wide and drawn centred on this rectangle; the inset of 1 keeps
    // its outer half inside the widget.
    const QRectF kutu = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QColor dolgu = AppColors::karistir(r.girdiDolgu, AppColors::saydam(kirmizi, koyu ? 0.35 : 0.16), gecis_);
    p.setBrush(dolgu);
    p.setPen(QPen(AppColors::karistir(r.inceKenar, kirmizi, gecis_), 1 + gecis_));
    p.drawRoundedRect(kutu, 19, 19);
    double x = 14;
    // The text moves right by the same 20 * gecis_ that sizeHint adds, from 14 to 34, so the room
    // for the tick opens as the tick fades in.
    if (gecis_ > 0.01) {
        ortak::ikonCiz(p, Ikon::onay, QRectF(x, height() / 2.0 - 8, 16, 16), AppColors::saydam(kirmizi, gecis_));
        x += 20 * gecis_;
    }
    // The text colour follows the mark itself and changes at once, while the fill, the border and
    // the tick fade with gecis_.
    p.setPen(isChecked() ? AppColors::onTint(koyu, kirmizi) : r.yazi);
    p.setFont(font());
    p.drawText(QRectF(x, 0, width() - x - 10, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// --- KiyafetKayitlari

KiyafetKayitlari::KiyafetKayitlari(QObject *baglam, Eylemler eylemler)
    : baglam_(baglam)
    , eylemler_(std::move(eylemler))
{
}

// The card of one control. A control already done gets a green tick and no button; an open one
// gets an amber clock and the button that confirms it. While onaylaniyor is set the button stays
// in its place but disabled, so it cannot be pressed again.
QWidget *KiyafetKayitlari::kontrolKarti(const Json &k, bool onaylaniyor, QWidget *ebeveyn) const
{
    const bool yapildi = kiyafet::kontrolYapildi(k);
    const TemaRenkleri r = AppTheme::renkler(AppColors::dark(ebeveyn));
    auto *kart = new Kart(ebeveyn, 20, 16);
    kart->setObjectName(QStringLiteral("kontrol_karti"));
    auto *satir = new QHBoxLayout;
    satir->addWidget(new IconTile(yapildi ? Ikon::onay : Ikon::saat,
                                  yapildi ? yesil : QColor::fromRgba(AppTheme::kehribar), 36, kart));
    auto *metinler = new QVBoxLayout;
    QLabel *baslik = yazi(kiyafet::kontrolBasligi(k), AppTheme::yazi(15, 700), r.yazi, kart);
    baslik->setObjectName(QStringLiteral("kontrol_basligi"));
    metinler->addWidget(baslik);
    QLabel *alt = yazi(kiyafet::kontrolSatiri(k), AppTheme::yazi(12.5), r.ikincilYazi, kart);
    alt->setObjectName(QStringLiteral("kontrol_satiri"));
    metinler->addWidget(alt);
    satir->addLayout(metinler, 1);
    if (!yapildi) {
        auto *tamam = new QPushButton(QStringLiteral("Kontrol tamam"), kart);
        tamam->setObjectName(QStringLiteral("kontrol_tamam"));
        tamam->setCursor(Qt::PointingHandCursor);
        // A click leaves the keyboard with the number field.
        tamam->setFocusPolicy(Qt::TabFocus);
        tamam->setStyleSheet(QStringLiteral("QPushButton { border-radius: 10px; padding: 6px 14px; }"));
        ortak::rolVer(tamam, DugmeRolu::birincil, yesil);
        tamam->setEnabled(!onaylaniyor);
        // The handler reads eylemler_ through this object, so the object must live as long as the
        // connection does; the connection ends with baglam_ or the button. The callback is called
        // without a test and has to be set.
        QObject::connect(tamam, &QPushButton::clicked, baglam_, [this] { eylemler_.kontrolTamamIstendi(); });
        satir->addWidget(tamam);
    }
    kart->duzen()->addLayout(satir);
    return kart;
}

BugunListesi *KiyafetKayitlari::bugunListesi(YonlendirmeHedefi &hedef, QWidget *ebeveyn) const
{
    return new BugunListesi(*this, hedef, ebeveyn);
}

// One row of today's list. Without a student the row still shows the record's own data, but it
// does not open anything on a click.
QWidget *KiyafetKayitlari::bugunSatiri(const kiyafet::Ihlal &ihlal, const std::optional<Ogrenci> &ogrenci,
                                       QWidget *ebeveyn) const
{
    const TemaRenkleri r = AppTheme::renkler(AppColors::dark(ebeveyn));
    const bool tiklanir = ogrenci.has_value();
    // The callback and the student are copied into the row, so a later click does not depend on
    // the list the student came from. The optional is read just in the branch where it has a
    // value.
    auto *satir = new TiklanirSatir(tiklanir ? std::function<void()>([istendi = eylemler_.ogrenciIstendi, o = *ogrenci] {
                                        istendi(o);
                                    })
                                             : std::function<void()>(),
                                    ebeveyn);
    satir->setObjectName(QStringLiteral("bugun_satiri"));
    satir->setProperty("tiklanir", tiklanir);
    auto *d = new QHBoxLayout(satir);
    d->setContentsMargins(4, 6, 4, 6);
    QLabel *saat = yazi(ihlal.saat(), AppTheme::yazi(13, 700), r.yazi, satir, false);
    saat->setAlignment(Qt::AlignCenter);
    saat->setFixedWidth(54);
    saat->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 8px; padding: 4px; }").arg(r.inset.name()));
    d->addWidget(saat, 0, Qt::AlignTop);
    auto *orta = new QVBoxLayout;
    orta->setSpacing(3);
    orta->addWidget(yazi(ihlal.ogrenci.tamAd(), AppTheme::yazi(14, 700), r.yazi, satir));
    QLabel *ayrinti = yazi(QString(), AppTheme::yazi(12.5), r.ikincilYazi, satir, false);
    ayrinti->setText(QStringLiteral("No ") + ihlal.ogrenci.numara + QStringLiteral("  •  ")
                     + ihlal.ogrenci.sinifGosterim());
    orta->addWidget(ayrinti);
    if (!ihlal.kriterler.isEmpty()) {
        auto *cipler = new QHBoxLayout;
        for (const QString &k : ihlal.kriterler)
            cipler->addWidget(new SoftChip(k, kirmizi, std::nullopt, 11, satir));
        cipler->addStretch();
        orta->addLayout(cipler);
    }
    if (!ihlal.aciklama.isEmpty())
        orta->addWidget(italik(QStringLiteral("Not: ") + ihlal.aciklama, r.ikincilYazi, satir));
    orta->addWidget(yazi(QStringLiteral("Kaydeden: ") + ihlal.kaydeden
                             + (ihlal.duzeltildi ? QStringLiteral(" (düzeltildi)") : QString()),
                         AppTheme::yazi(12), r.ikincilYazi, satir));
    d->addLayout(orta, 1);
    // Records that may not be edited get no buttons, so neither correction nor deletion can start
    // from their rows.
    if (ihlal.duzenlenebilir)
        d->addWidget(duzenlemeDugmeleri(ihlal, 20, satir), 0, Qt::AlignTop);
    return satir;
}

// The card of a student's earlier records. While they are loading it holds the spinner alone and
// returns early, so no heading counts records that are not known yet.
QWidget *KiyafetKayitlari::gecmisKarti(const QList<kiyafet::Ihlal> &gecmis, bool yukleniyor, QWidget *ebeveyn) const
{
    const TemaRenkleri r = AppTheme::renkler(AppColors::dark(ebeveyn));
    auto *kart = new Kart(ebeveyn, 20, 16);
    kart->setObjectName(QStringLiteral("gecmis_karti"));
    if (yukleniyor) {
        kart->duzen()->addWidget(new NobetSaatiYukleniyor(28, std::nullopt, kart), 0, Qt::AlignCenter);
        return kart;
    }
    QLabel *baslik = yazi(QStringLiteral("Geçmiş kılık kıyafet ihlalleri (") + QString::number(gecmis.size())
                              + QStringLiteral(" kayıt)"),
                          AppTheme::yazi(14, 700), kirmizi, kart);
    baslik->setObjectName(QStringLiteral("gecmis_basligi"));
    kart->duzen()->addWidget(baslik);
    auto *kaydirma = new QScrollArea(kart);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidgetResizable(true);
    // A long history scrolls inside the card and does not push down what stands below it.
    kaydirma->setMaximumHeight(200);
    auto *liste = new QWidget;
    auto *ld = new QVBoxLayout(liste);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->setSpacing(6);
    const qsizetype n = gecmis.size();
    for (qsizetype i = 0; i < n; ++i) {
        const kiyafet::Ihlal &ihlal = gecmis[i];
        auto *satir = new QWidget(liste);
        satir->setObjectName(QStringLiteral("gecmis_satiri"));
        auto *sd = new QHBoxLayout(satir);
        sd->setContentsMargins(0, 0, 0, 0);
        auto *metin = new QVBoxLayout;
        // Numbered downwards in the order given: of three records the first row is 3 and the last
        // is 1, so the top number equals the count in the heading.
        QLabel *ilk = yazi(QString::number(n - i) + QStringLiteral(". ") + kiyafet::gecmisGunu(ihlal),
                           AppTheme::yazi(13, 600), r.yazi, satir);
        ilk->setObjectName(QStringLiteral("gecmis_gunu"));
        metin->addWidget(ilk);
        if (!ihlal.aciklama.isEmpty())
            metin->addWidget(italik(QStringLiteral("Not: \"") + ihlal.aciklama + QLatin1Char('"'), r.ikincilYazi, satir));
        metin->addWidget(yazi(QStringLiteral("Kaydeden: ") + ihlal.kaydeden, AppTheme::yazi(12), r.ikincilYazi, satir));
        sd->addLayout(metin, 1);
        if (ihlal.duzenlenebilir)
            sd->addWidget(duzenlemeDugmeleri(ihlal, 19, satir), 0, Qt::AlignTop);
        ld->addWidget(satir);
    }
    kaydirma->setWidget(liste);
    kart->duzen()->addWidget(kaydirma);
    return kart;
}

// The correct and delete buttons of one record, shared by today's rows and the history; boyut is
// the icon size. The record id goes into the object name and a property, so that the buttons of
// one record can be told from those of another.
QWidget *KiyafetKayitlari::duzenlemeDugmeleri(const kiyafet::Ihlal &ihlal, int boyut, QWidget *ebeveyn) const
{
    auto *kutu = new QWidget(ebeveyn);
    kutu->setObjectName(QStringLiteral("duzenleme_dugmeleri:") + ihlal.id);
    ortak::kaydaBagla(kutu, QStringLiteral("ihlal"), ihlal.id);
    kutu->setProperty("ihlal_id", ihlal.id);
    auto *d = new QHBoxLayout(kutu);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(2);
    QPushButton *duzeltDugmesi = ortak::ikonDugmesi(Ikon::kalem, QStringLiteral("Bu ihlal kaydını düzelt"),
                                                    QColor::fromRgba(AppTheme::vurgu), kutu);
    duzeltDugmesi->setObjectName(QStringLiteral("duzelt"));
    duzeltDugmesi->setIconSize(QSize(boyut, boyut));
    QPushButton *silDugmesi = ortak::ikonDugmesi(Ikon::cop, QStringLiteral("Bu ihlal kaydını sil"), kirmizi, kutu);
    silDugmesi->setObjectName(QStringLiteral("sil"));
    silDugmesi->setIconSize(QSize(boyut, boyut));
    // A click leaves the keyboard where it was: with the number field, where
    // it goes back to once the dialogs these open are closed.
    duzeltDugmesi->setFocusPolicy(Qt::TabFocus);
    silDugmesi->setFocusPolicy(Qt::TabFocus);
    // Both handlers hold a copy of the record as this row showed it. The correction and the
    // deletion compare that copy with the service's record to find a colleague's change, so a row
    // must be built anew when its record changes.
    QObject::connect(duzeltDugmesi, &QPushButton::clicked, baglam_, [this, ihlal] { eylemler_.duzeltmeIstendi(ihlal); });
    QObject::connect(silDugmesi, &QPushButton::clicked, baglam_, [this, ihlal] { eylemler_.silmeIstendi(ihlal); });
    d->addWidget(duzeltDugmesi);
    d->addWidget(silDugmesi);
    return kutu;
}

// --- BugunListesi

BugunListesi::BugunListesi(const KiyafetKayitlari &kayitlar, YonlendirmeHedefi &hedef, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , kayitlar_(kayitlar)
    , koyu_(AppColors::dark(ebeveyn))
{
    setObjectName(QStringLiteral("bugun_listesi"));
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    sayi_ = new SoftChip(QStringLiteral("0 kayıt"), kirmizi, std::nullopt, 11, this);
    auto *etiket = new SectionLabel(QStringLiteral("Bugün ihlal kaydedilenler"), Ikon::saat, sayi_, this);
    d->addWidget(hedef.sar(etiket));
    kart_ = new Kart(this, 20, 12);
    d->addWidget(kart_);
    // The note for an empty day stays the last item of the card: goster puts rows in front of it
    // and uses it as the end mark when it reorders them.
    bos_ = new QWidget(kart_);
    auto *bd = new QHBoxLayout(bos_);
    bd->setContentsMargins(0, 0, 0, 0);
    bd->addWidget(new IconTile(Ikon::onay, yesil, 32, bos_));
    bd->addWidget(ortak::etiket(QStringLiteral("Bugün henüz ihlal kaydı yok."), AppTheme::yazi(14),
                                ortak::TemaRengi::ikincilYazi, bos_),
                  1);
    kart_->duzen()->addWidget(bos_);
    bosYerler_ = new BosYerler(this);
    // Once the kept rooms close, another row may be the first or the list may be empty, so the
    // dividers and the note are worked out again.
    bosYerler_->kapaninca = [this] { duzenle(); };
}

// Brings the list to the given records without building it from nothing. Rows are matched by
// record id: those gone are handed to bosYerler_, those unchanged keep their widgets, changed ones
// get new content in the same place, and new ones are inserted. The students supply the click
// target; a record whose student is not among them gets a row that does not open.
void BugunListesi::goster(const QList<kiyafet::Ihlal> &bugun, const QList<Ogrenci> &ogrenciler)
{
    sayi_->setMetin(QString::number(bugun.size()) + QStringLiteral(" kayıt"), kirmizi);
    const bool koyu = AppColors::dark(this);
    const auto listede = [&ogrenciler](const kiyafet::Ihlal &i) -> std::optional<Ogrenci> {
        for (const Ogrenci &o : ogrenciler) {
            if (o.id == i.ogrenci.id)
                return o;
        }
        return std::nullopt;
    };
    // Keeps the old widgets together with the values they were built from, since satirlar_ is
    // emptied below and the loop still has to compare against them.
    QHash<QString, Satir> eskiler;
    for (const Satir &s : std::as_const(satirlar_))
        eskiler.insert(s.ihlal.id, s);
    QSet<QString> kalanlar;
    for (const kiyafet::Ihlal &i : bugun)
        kalanlar.insert(i.id);
    // The rows of records that went leave, their rooms kept while the
    // pointer is over the list.
    for (const Satir &s : std::as_const(satirlar_)) {
        if (!kalanlar.contains(s.ihlal.id)) {
            // Hidden, its wrapped lines would no longer tell its height.
            s.yer->setFixedHeight(s.yer->height());
            bosYerler_->birak(s.yer);
        }
    }
    satirlar_.clear();
    // The rows in the service's order. A row stays where it is; a new one
    // comes after the row before it. Rows that changed their order make the
    // list anew.
    QVBoxLayout *d = kart_->duzen();
    // imlec is the layout position just after the last row placed. From rows A, B to A, C, B: A is
    // at 0 and moves it to 1, C is inserted there and moves it to 2, and B, now at 2, stays. From
    // A, B to B, A: B at 1 moves it to 2, and A at 0 lies before it, which marks the list as out
    // of order.
    int imlec = 0;
    bool sirasiz = false;
    for (const kiyafet::Ihlal &i : bugun) {
        Satir s{nullptr, i, listede(i)};
        if (const auto eski = eskiler.constFind(i.id); eski != eskiler.cend()) {
            s.yer = eski->yer;
            const int yer = d->indexOf(s.yer);
            sirasiz = sirasiz || yer < imlec;
            imlec = std::max(imlec, yer + 1);
            // The colours are fixed when a row is built, so a switch between light and dark
            // rebuilds it even if the record and the student are the same.
            if (eski->ihlal != i || eski->ogrenci != s.ogrenci || koyu != koyu_)
                satiriKur(s);
        } else {
            s.yer = satirYeri(s);
            d->insertWidget(imlec++, s.yer);
        }
        satirlar_.append(s);
    }
    // Stored after the loop, which still compares with the theme of the last build.
    koyu_ = koyu;
    if (sirasiz) {
        // The kept rooms are closed first, as they mark places in the old order. Then the rows
        // move one by one to just before the note: for B, A the layout A, B first stays A, B and
        // then becomes B, A. The widgets themselves are reused.
        bosYerler_->kapat();
        for (const Satir &s : std::as_const(satirlar_)) {
            d->removeWidget(s.yer);
            d->insertWidget(d->indexOf(bos_), s.yer);
        }
    }
    duzenle();
}

// Makes the lasting outer widget of a record: the divider is item 0 of its layout and the row's
// content item 1. satiriKur and duzenle both rely on this. The outer widget keeps its place in the
// list while its content is replaced.
QWidget *BugunListesi::satirYeri(const Satir &s)
{
    auto *yer = new QWidget(kart_);
    // A row of another record built in its place is not taken for it.
    yer->setObjectName(QStringLiteral("bugun_kaydi:") + s.ihlal.id);
    ortak::kaydaBagla(yer, QStringLiteral("ihlal"), s.ihlal.id);
    yer->setProperty("ihlal_id", s.ihlal.id);
    auto *d = new QVBoxLayout(yer);
    d->setContentsMargins(0, 0, 0, 0);
    QFrame *ayrac = ortak::ayrac(yer);
    ayrac->setObjectName(QStringLiteral("ayrac"));
    d->addWidget(ayrac);
    // The row passed in has no widget yet and is const, so a copy carries the new one to
    // satiriKur; the caller stores the returned pointer.
    Satir kurulan = s;
    kurulan.yer = yer;
    satiriKur(kurulan);
    return yer;
}

// Fills or refills a record's place. On the first build the layout holds just the divider; later
// the old content at index 1 is removed before the new one is added, so the new one lands at index
// 1 again.
void BugunListesi::satiriKur(const Satir &s)
{
    auto *d = static_cast<QVBoxLayout *>(s.yer->layout());
    if (d->count() > 1) {
        QWidget *eski = d->itemAt(1)->widget();
        d->removeWidget(eski);
        // Hidden at once so that it does not show beside its successor. It is deleted later
        // because a click on one of its own buttons may still be running.
        eski->hide();
        eski->deleteLater();
    }
    d->addWidget(kayitlar_.bugunSatiri(s.ihlal, s.ogrenci, s.yer));
}

// Sets the dividers and the note for an empty day from what the card now holds. It must run after
// every change of the rows or the kept rooms.
void BugunListesi::duzenle()
{
    // A room kept counts as a row: the row under it keeps its divider.
    QSet<const QWidget *> yerler;
    for (const Satir &s : std::as_const(satirlar_))
        yerler.insert(s.yer);
    QVBoxLayout *d = kart_->duzen();
    bool ilk = true;
    for (int i = 0; i < d->count(); ++i) {
        QWidget *w = d->itemAt(i)->widget();
        // A kept room is known by being hidden while its size is retained. The note is neither a
        // row nor such a room and is passed over, so it does not count as the first row.
        if (!w || (!yerler.contains(w) && !(w->isHidden() && w->sizePolicy().retainSizeWhenHidden())))
            continue;
        // The first row or room has no line above it; those after it do. The search takes direct
        // children, so it finds the divider of the place and not a frame deeper in the content.
        if (auto *ayrac = w->findChild<QFrame *>(QStringLiteral("ayrac"), Qt::FindDirectChildrenOnly))
            ayrac->setVisible(!ilk);
        ilk = false;
    }
    // While a room is kept the note waits, even without rows; otherwise it would appear below the
    // empty space.
    bos_->setVisible(satirlar_.isEmpty() && !bosYerler_->var());
}

// --- PaneldekiSoru

PaneldekiSoru::PaneldekiSoru(const QString &ad, QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    setObjectName(ad);
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(6);
    kutu_ = new BilgiKutusu(QString(), QColor::fromRgba(AppTheme::kehribar), Ikon::bilgi, this);
    d->addWidget(kutu_);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    kal_ = ortak::dugme(QString(), DugmeRolu::metin, std::nullopt, std::nullopt, this);
    kal_->setObjectName(QStringLiteral("kal"));
    gec_ = ortak::dugme(QString(), DugmeRolu::cerceveli, std::nullopt, std::nullopt, this);
    gec_->setObjectName(QStringLiteral("gec"));
    // A click leaves the keyboard where the user types.
    for (QPushButton *b : {kal_, gec_}) {
        b->setFocusPolicy(Qt::TabFocus);
        dugmeler->addWidget(b);
    }
    d->addLayout(dugmeler);
    // The buttons are connected once and look up the current callback at the click, so sor can
    // change the question without connecting again. A press does not hide the panel; that is left
    // to the callback.
    connect(kal_, &QPushButton::clicked, this, [this] {
        if (kalIslemi_)
            kalIslemi_();
    });
    connect(gec_, &QPushButton::clicked, this, [this] {
        if (gecIslemi_)
            gecIslemi_();
    });
    // Starts hidden, as it has no question yet; sor shows it.
    hide();
}

// Puts a question in the panel and returns at once; the answer comes through kal or gec. A second
// call replaces the question that stands, and the callbacks of the first are dropped without being
// called. An empty callback makes its button do nothing.
void PaneldekiSoru::sor(const QString &metin, const QString &kalMetni, std::function<void()> kal,
                        const QString &gecMetni, std::function<void()> gec)
{
    kutu_->setMetin(metin);
    kal_->setText(kalMetni);
    gec_->setText(gecMetni);
    kalIslemi_ = std::move(kal);
    gecIslemi_ = std::move(gec);
    show();
}

QString PaneldekiSoru::metin() const
{
    return kutu_->metin();
}

// Asks for the corrected criteria and note of a record and gives them back unsaved; cancelling, or
// the dialog going away, gives no value. The arguments are taken by value because the coroutine
// goes on after the caller's own variables may be gone.
QCoro::Task<std::optional<KiyafetKayitlari::Duzeltme>> KiyafetKayitlari::duzeltmeSor(QWidget *ust, kiyafet::Ihlal ihlal,
                                                                                  QStringList sunulan)
{
    // The marks are shared between the chips' handlers and the code after the wait. The record
    // itself is not touched, so cancelling needs no undo.
    auto isaretli = std::make_shared<QStringList>(ihlal.kriterler);

    QPointer<QDialog> pencere = new QDialog(ust);
    pencere->setObjectName(QStringLiteral("ihlal_duzelt"));
    pencere->setWindowTitle(QStringLiteral("İhlal kaydını düzelt"));
    pencere->setMinimumWidth(460);
    const TemaRenkleri r = AppTheme::renkler(AppColors::dark(pencere));
    auto *d = new QVBoxLayout(pencere);
    d->setContentsMargins(24, 22, 24, 18);
    d->setSpacing(10);
    d->addWidget(yazi(QStringLiteral("İhlal kaydını düzelt"), AppTheme::yazi(18, 700, -0.3), r.yazi, pencere));
    d->addWidget(yazi(ihlal.ogrenci.tamAd() + QStringLiteral("  •  ") + ihlal.saat(), AppTheme::yazi(14), r.ikincilYazi,
                      pencere));
    d->addWidget(new SectionLabel(QStringLiteral("Tespit edilen ihlaller"), std::nullopt, nullptr, pencere));
    auto *cipler = new QWidget(pencere);
    auto *izgara = new QGridLayout(cipler);
    izgara->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < sunulan.size(); ++i) {
        const QString k = sunulan[i];
        auto *cip = new KriterCipi(k, isaretli->contains(k), [isaretli, k](bool secili) {
            // Removed first and then added, so a criterion is in the list at most once.
            isaretli->removeAll(k);
            if (secili)
                isaretli->append(k);
        }, cipler);
        // Inside the dialog the chip shows its own mark.
        QObject::connect(cip, &QAbstractButton::clicked, cip, [cip, isaretli, k] { cip->setChecked(isaretli->contains(k)); });
        // Three chips to a row: the fifth, i = 4, goes to row 1, column 1.
        izgara->addWidget(cip, i / 3, i % 3);
    }
    d->addWidget(cipler);
    d->addWidget(yazi(QStringLiteral("Açıklama (isteğe bağlı)"), AppTheme::yazi(13, 600), r.ikincilYazi, pencere));
    auto *notAlani = new QPlainTextEdit(ihlal.aciklama, pencere);
    notAlani->setObjectName(QStringLiteral("aciklama"));
    notAlani->setFixedHeight(64);
    auto *sayac = yazi(QString(), AppTheme::yazi(11), r.ikincilYazi, pencere, false);
    sayac->setAlignment(Qt::AlignRight);
    const auto sayacYaz = [notAlani, sayac] {
        // Cutting the text sets it again, which emits textChanged and runs this once more. At 503
        // characters the text is cut to 500, the inner run finds nothing to cut, and both write
        // 500/500.
        if (notAlani->toPlainText().size() > 500)
            notAlani->setPlainText(notAlani->toPlainText().left(500));
        sayac->setText(QStringLiteral("%1/500").arg(notAlani->toPlainText().size()));
    };
    QObject::connect(notAlani, &QPlainTextEdit::textChanged, sayac, sayacYaz);
    // The note was filled in before the signal was connected, so the counter is written once by
    // hand.
    sayacYaz();
    d->addWidget(notAlani);
    d->addWidget(sayac);
    auto *hata = yazi(QString(), AppTheme::yazi(13), kirmizi, pencere);
    hata->setObjectName(QStringLiteral("hata"));
    hata->hide();
    d->addWidget(hata);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    QPushButton *vazgec = ortak::dugme(QStringLiteral("Vazgeç"), DugmeRolu::metin, std::nullopt, std::nullopt, pencere);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    QPushButton *kaydet = ortak::dugme(QStringLiteral("Kaydet"), DugmeRolu::birincil, std::nullopt, std::nullopt, pencere);
    kaydet->setObjectName(QStringLiteral("kaydet"));
    dugmeler->addWidget(vazgec);
    dugmeler->addWidget(kaydet);
    d->addLayout(dugmeler);
    QObject::connect(vazgec, &QPushButton::clicked, pencere, &QDialog::reject);
    QObject::connect(kaydet, &QPushButton::clicked, pencere, [p = pencere.data(), isaretli, notAlani, hata] {
        // A record with neither a mark nor a note would say nothing, so the dialog stays open with
        // the message. Spaces alone do not count as a note.
        if (isaretli->isEmpty() && notAlani->toPlainText().trimmed().isEmpty()) {
            hata->setText(QStringLiteral("En az bir ihlal seçin veya açıklama yazın. Kayıt tamamen yanlışsa silin."));
            hata->show();
            return;
        }
        p->accept();
    });
    // Opened to change the note as often as the marks: the keyboard is in
    // the note at once, its cursor at the end, and what is typed right away
    // goes there.
    notAlani->moveCursor(QTextCursor::End);
    notAlani->setFocus(Qt::OtherFocusReason);
    // The dialog is read before it goes, so it is not deleted on closing.
    const int sonuc = co_await ortak::pencereSonucu(pencere);
    // The dialog can be destroyed with its parent window during the wait. The note field is its
    // child and a plain pointer, so this test must come before the field is read.
    if (!pencere)
        co_return std::nullopt;
    const QString aciklama = notAlani->toPlainText().trimmed();
    pencere->deleteLater();
    if (sonuc != QDialog::Accepted)
        co_return std::nullopt;
    Duzeltme duzeltme{{}, aciklama};
    // The result follows the order of the offered criteria, not that of the clicks: with A, B, C
    // offered, marking C and then A gives A, C. A marked criterion that is not among the offered
    // ones would be lost here, which is why the caller adds the record's own criteria to the
    // offer.
    for (const QString &k : sunulan) {
        if (isaretli->contains(k))
            duzeltme.kriterler.append(k);
    }
    co_return duzeltme;
}
