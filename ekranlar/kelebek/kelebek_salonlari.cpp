/*
 * Lets an administrator edit the list of exam rooms in a tab, and mark one room's unused seats in
 * a dialog. liste_ holds the edited rooms next to what the server is known to have. Every row has
 * a key that survives when other rows go, so cards, handlers and the dialog find their room by
 * key, not by index. An edit on a card goes through degistir, which changes liste_ and then
 * refreshes that card and the summary line. Adding or deleting a row rebuilds the places instead.
 * Server answers come back through yanitiAl, which updates liste_ before it hands the answer on
 * through guncelle_.
 */
#include "ekranlar/kelebek/kelebek_salonlari.h"

#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kapanis_sorusu.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/sirasi_gelince.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/uzun_liste.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/oturum.h"
#include "ekranlar/kelebek/kelebek_ortak.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One choice list of a room's size: the offered values, and the room's own
// when the server sent another.
QComboBox *boyutListesi(qint64 enCok, QWidget *ebeveyn)
{
    auto *k = new QComboBox(ebeveyn);
    // The number is stored as item data in the same qint64 type that secimiGoster searches for
    // with findData. Value i stands at index i - 1.
    for (qint64 i = 1; i <= enCok; ++i)
        k->addItem(QString::number(i), i);
    return k;
}

void secimiGoster(QComboBox *k, qint64 deger)
{
    int i = k->findData(deger);
    // A value outside the offered ones is appended, so the list can show what the room really has.
    // With rows offered from 1 to 15 at indexes 0 to 14, a room of 20 rows gets a new entry at
    // index 15.
    if (i < 0) {
        k->addItem(QString::number(deger), deger);
        i = k->count() - 1;
    }
    if (k->currentIndex() != i) {
        // Showing a value is not a choice by the user, so the change of index is kept from
        // listeners.
        const QSignalBlocker kilit(k);
        k->setCurrentIndex(i);
    }
}

// The grid of the closed-seats dialog: every seat a cell under the board,
// desks framed; painted in one piece so that a large room stays light.
class KoltukIzgarasi : public QWidget
{
public:
    // kapali is borrowed: it points at the dialog's own set, so a seat toggled there shows at the
    // next paint without being copied here. dokun reports the tapped seat; the grid itself changes
    // nothing in the set.
    KoltukIzgarasi(const KelebekSalon &salon, const std::set<qint64> *kapali, std::function<void(qint64)> dokun,
                   QWidget *ebeveyn)
        : QWidget(ebeveyn), salon_(salon), kapali_(kapali), dokun_(std::move(dokun))
    {
        setObjectName(QStringLiteral("koltuk_izgarasi"));
        setMinimumHeight(yukseklik());
        setCursor(Qt::PointingHandCursor);
    }

    // The board's strip plus one step per row of desks. 15 rows give 40 + 15 * 48 = 760 pixels,
    // the gap below the last row included.
    int yukseklik() const { return tahta + int(salon_.sira) * (hucreYuksekligi + siraArasi); }

    // Seats are numbered from 1 along a desk, then across the row, then row by row to the back.
    // With 4 columns and 2 at a desk a row holds 8: seat 11 has i = 10, so row 1, desk (10 % 8) /
    // 2 = 1, place 0. At a width of 560 a desk is (560 - 36) / 4 = 131 wide and a cell's step is
    // 62.5, which puts the seat at x = 143 + 3 = 146 and y = 40 + 48 + 3 = 91. It divides by the
    // columns and by the seats per desk, so neither may be 0.
    QRectF hucre(qint64 koltuk) const
    {
        const qint64 i = koltuk - 1;
        const qint64 masadaki = salon_.kisi;
        const qint64 sirada = salon_.sutun * masadaki;
        const qint64 satir = i / sirada;
        const qint64 masa = (i % sirada) / masadaki;
        const qint64 yer = i % masadaki;
        const double masaGenisligi = (width() - masaArasi * double(salon_.sutun - 1)) / double(salon_.sutun);
        const double hucreGenisligi = (masaGenisligi - 6) / double(masadaki);
        return QRectF(double(masa) * (masaGenisligi + masaArasi) + 3 + double(yer) * hucreGenisligi,
                      tahta + double(satir) * (hucreYuksekligi + siraArasi) + 3, hucreGenisligi - 2,
                      hucreYuksekligi - 6);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const TemaRenkleri r = AppTheme::renkler(AppColors::dark(this));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(AppTheme::lacivert));
        // Drawn 10 pixels shorter than its strip, which leaves a gap before the first row of
        // desks.
        p.drawRoundedRect(QRectF(0, 0, width(), tahta - 10), 6, 6);
        p.setPen(Qt::white);
        QFont f = AppTheme::yazi(11, 700, 3);
        p.setFont(f);
        p.drawText(QRectF(0, 0, width(), tahta - 10), Qt::AlignCenter, QStringLiteral("TAHTA"));
        const double masaGenisligi = (width() - masaArasi * double(salon_.sutun - 1)) / double(salon_.sutun);
        p.setFont(AppTheme::yazi(11, 600));
        for (qint64 s = 0; s < salon_.sira; ++s) {
            for (qint64 m = 0; m < salon_.sutun; ++m) {
                p.setPen(QPen(r.inceKenar, 1));
                p.setBrush(Qt::NoBrush);
                p.drawRoundedRect(QRectF(double(m) * (masaGenisligi + masaArasi), tahta + double(s) * (hucreYuksekligi + siraArasi),
                                         masaGenisligi, hucreYuksekligi),
                                  6, 6);
                for (qint64 y = 0; y < salon_.kisi; ++y) {
                    // The inverse of the split in hucre, and the two must agree: for 4 columns and
                    // 2 at a desk, row 1, desk 1, place 0 gives 2 * (1 + 4 * 1) + 0 + 1 = 11.
                    const qint64 no = salon_.kisi * (m + salon_.sutun * s) + y + 1;
                    const QRectF h = hucre(no);
                    const bool kapali = kapali_->count(no) > 0;
                    p.setPen(Qt::NoPen);
                    p.setBrush(kapali ? QColor(0xFD, 0xE2, 0xE0) : r.girdiDolgu);
                    p.drawRoundedRect(h, 4, 4);
                    p.setPen(kapali ? QColor::fromRgba(AppTheme::kirmizi) : r.yazi);
                    p.drawText(h, Qt::AlignCenter, kapali ? QStringLiteral("×") : QString::number(no));
                }
            }
        }
    }

    void mouseReleaseEvent(QMouseEvent *olay) override
    {
        const QPointF yer = olay->position();
        // The hit test asks hucre, the same geometry the painting uses, so a change of layout
        // needs no second edit here. A release between two cells or on the board matches no seat
        // and does nothing.
        for (qint64 no = 1; no <= salon_.koltukSayisi(); ++no) {
            if (hucre(no).contains(yer)) {
                dokun_(no);
                update();
                return;
            }
        }
    }

private:
    static constexpr int tahta = 40;
    static constexpr int hucreYuksekligi = 40;
    static constexpr int siraArasi = 8;
    static constexpr double masaArasi = 12;
    KelebekSalon salon_;
    const std::set<qint64> *kapali_;
    std::function<void(qint64)> dokun_;
};

// A room's place in the list. A card is heavy (a field, three lists and
// their models, labels and buttons in the theme's styles): it stands in its
// place only while the place is near the view, and the place keeps its
// height without it, so the list, the view and the scroll bar stay where
// they were. A card that holds the keyboard focus stays.
class KartYeri : public QWidget
{
public:
    // A height of 0 means that no card has been measured yet. Such a place builds its card at once
    // and takes its height from it; with a known height the place stays empty until kur is called.
    KartYeri(std::function<QWidget *()> yap, int yukseklik, QWidget *ebeveyn)
        : QWidget(ebeveyn), yap_(std::move(yap)), duzen_(new QVBoxLayout(this))
    {
        duzen_->setContentsMargins(0, 0, 0, 0);
        if (yukseklik > 0)
            setFixedHeight(yukseklik);
        else
            kur();
    }

    QWidget *kart() const { return kart_; }

    // Does nothing when the card already stands, so each pass over the list may call it freely. If
    // the maker finds no room it returns null, and the place stays empty.
    void kur()
    {
        if (kart_)
            return;
        kart_ = yap_();
        if (!kart_)
            return;
        duzen_->addWidget(kart_);
        // Shown explicitly, because a child created under an already visible parent starts hidden.
        kart_->show();
    }

    // Takes the card away but not what was typed on it: edits are already in the tab's list, and
    // the next kur fills a new card from there.
    void birak()
    {
        if (!kart_ || kart_->isAncestorOf(QApplication::focusWidget()))
            return;
        // Freezes the height while the card still fills the place. The first place was built
        // without a fixed height and would otherwise collapse, shifting everything below it.
        setFixedHeight(height());
        duzen_->removeWidget(kart_);
        kart_->hide();
        // Hidden now but deleted from the event loop, since a call may still be running that came
        // from one of the card's own controls.
        kart_->deleteLater();
        kart_ = nullptr;
    }

private:
    std::function<QWidget *()> yap_;
    QVBoxLayout *duzen_;
    // Reads as null once the card is destroyed by other means, so kur can build another.
    QPointer<QWidget> kart_;
};

} // namespace

// ---- SalonlarSekmesi

SalonlarSekmesi::SalonlarSekmesi(const KelebekVeri &veri, std::function<void(const Json &)> guncelle,
                                 QWidget *ebeveyn)
    : QWidget(ebeveyn), liste_(veri.salonlar),
      kayit_(QStringLiteral("Salon listesi"), QStringLiteral("/v1/yonetim/kelebek"), SalonListesi::ozu),
      guncelle_(std::move(guncelle))
{
    setObjectName(QStringLiteral("salonlar_sekmesi"));
    // Done before the user can edit, so that the record starts from the rooms as they were loaded.
    tabaniBildir();
    QVBoxLayout *d = kelebek_ortak::kaydirmali(this, 28);
    auto *ust = new QHBoxLayout;
    ozet_ = kelebek_ortak::etiket(QString(), 15, 700, this);
    ozet_->setObjectName(QStringLiteral("ozet"));
    ust->addWidget(ozet_, 1);
    subelerden_ = ortak::dugme(QStringLiteral("Şubelerden oluştur"), DugmeRolu::cerceveli, std::nullopt, std::nullopt, this);
    subelerden_->setObjectName(QStringLiteral("subelerden"));
    connect(subelerden_, &QPushButton::clicked, this, [this] { subelerden(); });
    ortak::sirasiGelinceBas(subelerden_);
    ust->addWidget(subelerden_);
    ekle_ = ortak::dugme(QStringLiteral("Salon ekle"), DugmeRolu::cerceveli, std::nullopt, std::nullopt, this);
    ekle_->setObjectName(QStringLiteral("ekle"));
    connect(ekle_, &QPushButton::clicked, this, &SalonlarSekmesi::ekle);
    ortak::sirasiGelinceBas(ekle_);
    ust->addWidget(ekle_);
    kaydet_ = ortak::dugme(QStringLiteral("Kaydet"), DugmeRolu::birincil, std::nullopt, std::nullopt, this);
    kaydet_->setObjectName(QStringLiteral("kaydet"));
    connect(kaydet_, &QPushButton::clicked, this, [this] { kaydet(); });
    ust->addWidget(kaydet_);
    d->addLayout(ust);
    d->addWidget(new BilgiKutusu(QStringLiteral("Salonlar genelde sınıfın adıyla anılır. Sütun: yan yana masa sayısı; "
                                                "sıra: önden arkaya; masada 1 ya da 2 öğrenci. Kullanılmayan koltukları "
                                                "\"Koltuklar\"dan kapatın."),
                                 QColor::fromRgba(AppTheme::kehribar), Ikon::bilgi, this));
    satirlar_ = new QVBoxLayout;
    satirlar_->setSpacing(10);
    d->addLayout(satirlar_);
    d->addStretch();
    // Under the list, outside what scrolls: it comes and goes without moving
    // a card.
    uyari_ = new BilgiKutusu(QStringLiteral("Salon listesi siz düzenlerken başka bir yerden değişti. Değişiklikleriniz "
                                            "duruyor; kaydederseniz sunucudaki listenin yerine bu liste geçer."),
                             QColor::fromRgba(AppTheme::kehribar), Ikon::hata, this);
    uyari_->setObjectName(QStringLiteral("sunucuDegisti"));
    uyari_->hide();
    auto *alt = new QHBoxLayout;
    alt->setContentsMargins(28, 8, 28, 12);
    alt->addWidget(uyari_);
    // The cast relies on kaydirmali having given the tab a vertical box layout; with another kind
    // of layout it would be invalid.
    static_cast<QVBoxLayout *>(layout())->addLayout(alt);
    // The rooms' places are built as the list scrolls; their cards stand
    // only near the view.
    kaydirma_ = findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
    tembel_ = new TembelListe(satirlar_, 0, kaydirma_);
    QScrollBar *cubuk = kaydirma_->verticalScrollBar();
    connect(cubuk, &QScrollBar::valueChanged, this, &SalonlarSekmesi::yerleriBak);
    // The range changes when the view is resized or the list grows or shrinks, which can bring
    // places into view without any scrolling.
    connect(cubuk, &QScrollBar::rangeChanged, this, &SalonlarSekmesi::yerleriBak);
    satirlariKur();
}

bool SalonlarSekmesi::kaydedilmemisVar() const
{
    return liste_.degisti();
}

QCoro::Task<bool> SalonlarSekmesi::kapanabilir()
{
    return KapanisSorusu::sor(this);
}

void SalonlarSekmesi::hideEvent(QHideEvent *olay)
{
    // Left for another tab or section: no card is seen.
    for (QWidget *w : tembel_->satirlar())
        static_cast<KartYeri *>(w)->birak();
    QWidget::hideEvent(olay);
}

void SalonlarSekmesi::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    // Before the tab is first painted; again once its layout has run.
    yerleriGuncelle();
    yerleriBak();
}

void SalonlarSekmesi::yerleriBak()
{
    // Scrolling can send many signals before the event loop turns; the flag folds them into one
    // pass. The pass is tied to this tab, so it is dropped if the tab is destroyed first.
    if (!bakilacak_) {
        bakilacak_ = true;
        QTimer::singleShot(0, this, &SalonlarSekmesi::yerleriGuncelle);
    }
}

void SalonlarSekmesi::yerleriGuncelle()
{
    // Cleared before the visibility test. If a pass on a hidden tab left it set, yerleriBak would
    // ask for no further pass.
    bakilacak_ = false;
    if (!isVisible())
        return;
    // A view's height above and below what is seen is built, so a turn of
    // the wheel shows cards, not empty places.
    const int gorunen = kaydirma_->viewport()->height();
    // With a view 600 high scrolled to 1000, the seen part runs from 1000 to 1600 and the built
    // part from 400 to 2200.
    const int ust = kaydirma_->verticalScrollBar()->value() - gorunen;
    const int alt = kaydirma_->verticalScrollBar()->value() + 2 * gorunen;
    for (QWidget *w : tembel_->satirlar()) {
        auto *yer = static_cast<KartYeri *>(w);
        // Measured in the coordinates of the scrolled content, the same ones the scroll bar's
        // value counts in. A place from 350 to 410 still touches a range that starts at 400, so it
        // gets its card.
        const int y = yer->mapTo(kaydirma_->widget(), QPoint(0, 0)).y();
        if (y + yer->height() >= ust && y <= alt)
            yer->kur();
        else
            yer->birak();
    }
}

qsizetype SalonlarSekmesi::satirNo(int anahtar) const
{
    // The row where the key stands now, or -1 when that row is gone. An index kept from earlier
    // may point at another room after a deletion.
    return liste_.anahtarlar().indexOf(anahtar);
}

void SalonlarSekmesi::satirlariKur()
{
    // The list drops the places it built; the map only points at built cards.
    kartlar_.clear();
    // When this runs from the constructor the tab is not visible yet, so yerleriGuncelle builds
    // nothing. The cards wait for showEvent, apart from the first one, which is needed for its
    // height.
    tembel_->kur(liste_.salonlar().size(), [this](qsizetype i) { return yerYap(i); });
    yerleriGuncelle();
    guncelGoster();
}

QWidget *SalonlarSekmesi::yerYap(qsizetype i)
{
    const int anahtar = liste_.anahtarlar()[i];
    // The maker keeps the key, not i, because it may run much later, after rows have moved.
    // kartYuksekligi_ is 0 until the first card has been measured, so the first place builds its
    // card on the spot and the ones after it start empty at that height.
    auto *yer = new KartYeri([this, anahtar] { return kartYap(anahtar); }, kartYuksekligi_, this);
    yer->setObjectName(QStringLiteral("salonYeri_%1").arg(anahtar));
    return yer;
}

QWidget *SalonlarSekmesi::kartYap(int anahtar)
{
    // The room is found by its row's key: rows before it may have gone.
    const qsizetype i = satirNo(anahtar);
    if (i < 0)
        return nullptr;
    const KelebekSalon &salon = liste_.salonlar()[i];
    auto *kart = new Kart(this, 14, 12);
    kart->setObjectName(QStringLiteral("salon_%1").arg(anahtar));
    // The room it stands for tells its controls from another room's that a
    // reload builds where they stood, and the same room's wherever they go;
    // a room not saved yet is known by its row.
    ortak::kayitKimligi(kart, salon.id.isEmpty() ? QStringLiteral("salon-satiri:%1").arg(anahtar)
                                                 : QStringLiteral("salon:") + salon.id);
    auto *s = new QHBoxLayout;
    s->setSpacing(10);
    auto *ad = new QLineEdit(salon.ad, kart);
    ad->setObjectName(QStringLiteral("ad"));
    ad->setPlaceholderText(QStringLiteral("Salon adı"));
    ad->setMaxLength(40);
    ad->setFixedWidth(260);
    // textEdited comes from the user's typing and not from setText, so kartiGoster can write the
    // name back without starting another edit.
    connect(ad, &QLineEdit::textEdited, this, [this, anahtar](const QString &metin) {
        const qsizetype i = satirNo(anahtar);
        if (i >= 0)
            degistir(i, liste_.salonlar()[i].kopya({.ad = metin}));
    });
    s->addWidget(ad);
    // Adds a label and a choice list for one number of the room. alan is a pointer to the field of
    // Degisiklik that the list sets, which lets one piece of code serve columns, rows and seats
    // per desk. The handler copies what it needs, since it runs long after this function has
    // returned.
    const auto liste = [&](const QString &etiket, const char *ad, qint64 enCok, auto alan) {
        s->addWidget(kelebek_ortak::etiket(etiket, 12.5, 500, kart, ortak::TemaRengi::ikincilYazi));
        QComboBox *k = boyutListesi(enCok, kart);
        k->setObjectName(QString::fromLatin1(ad));
        // activated is sent when the user picks an entry and not when code sets the index, so
        // showing a room's values is not taken for an edit.
        connect(k, &QComboBox::activated, this, [this, anahtar, k, alan](int) {
            const qsizetype i = satirNo(anahtar);
            if (i < 0)
                return;
            KelebekSalon::Degisiklik d;
            // The other fields of d stay unset, so kopya changes this one number.
            d.*alan = k->currentData().toLongLong();
            degistir(i, liste_.salonlar()[i].kopya(d));
        });
        s->addWidget(k);
    };
    liste(QStringLiteral("Sütun"), "sutun", 8, &KelebekSalon::Degisiklik::sutun);
    liste(QStringLiteral("Sıra"), "sira", 15, &KelebekSalon::Degisiklik::sira);
    liste(QStringLiteral("Masada"), "kisi", 2, &KelebekSalon::Degisiklik::kisi);
    QLabel *kapasite = kelebek_ortak::etiket(QString(), 14, 700, kart);
    kapasite->setObjectName(QStringLiteral("kapasite"));
    kapasite->setWordWrap(false);
    s->addWidget(kapasite);
    QLabel *kapali = kelebek_ortak::etiket(QString(), 12.5, 400, kart, ortak::TemaRengi::ikincilYazi);
    kapali->setObjectName(QStringLiteral("kapali"));
    kapali->setWordWrap(false);
    s->addWidget(kapali);
    s->addStretch(1);
    QPushButton *koltuk = ortak::dugme(QStringLiteral("Koltuklar"), DugmeRolu::metin, std::nullopt, std::nullopt, kart);
    koltuk->setObjectName(QStringLiteral("koltuklar"));
    connect(koltuk, &QPushButton::clicked, this, [this, anahtar] {
        const qsizetype i = satirNo(anahtar);
        if (i >= 0)
            koltuklar(i);
    });
    s->addWidget(koltuk);
    auto *sil = new QToolButton(kart);
    sil->setObjectName(QStringLiteral("sil"));
    sil->setAutoRaise(true);
    sil->setToolTip(QStringLiteral("Sil"));
    ortak::rolVer(sil, DugmeRolu::ikon, QColor::fromRgba(AppTheme::kirmizi));
    ortak::ikonVer(sil, Ikon::kapat, 18);
    connect(sil, &QToolButton::clicked, this, [this, anahtar] { this->sil(satirNo(anahtar)); });
    s->addWidget(sil);
    kart->duzen()->addLayout(s);
    // A card rebuilt after birak replaces the earlier entry under the same key.
    kartlar_.insert(anahtar, kart);
    kartiGoster(kart, salon);
    // Measured once, on the first card, and used for the places built afterwards. The card is
    // polished first so that the theme's fonts and margins count in the size hint.
    if (kartYuksekligi_ == 0) {
        kart->ensurePolished();
        kartYuksekligi_ = kart->sizeHint().height();
    }
    return kart;
}

void SalonlarSekmesi::kartiGoster(QWidget *kart, const KelebekSalon &s)
{
    // Written only when it differs. degistir comes here after each keystroke, and setting the same
    // text again would send the cursor to the end of the field while the user types in the middle.
    if (auto *ad = kart->findChild<QLineEdit *>(QStringLiteral("ad")); ad->text() != s.ad)
        ad->setText(s.ad);
    secimiGoster(kart->findChild<QComboBox *>(QStringLiteral("sutun")), s.sutun);
    secimiGoster(kart->findChild<QComboBox *>(QStringLiteral("sira")), s.sira);
    secimiGoster(kart->findChild<QComboBox *>(QStringLiteral("kisi")), s.kisi);
    kart->findChild<QLabel *>(QStringLiteral("kapasite"))->setText(QString::number(s.kapasite()) + QStringLiteral(" koltuk"));
    // Empty when no seat is closed; with 3 closed seats it reads "(3 kapalı)" after the capacity.
    kart->findChild<QLabel *>(QStringLiteral("kapali"))
        ->setText(s.kapali.empty() ? QString()
                                   : QStringLiteral("  (") + QString::number(s.kapali.size()) + QStringLiteral(" kapalı)"));
}

void SalonlarSekmesi::guncelGoster()
{
    // Derives the summary, the buttons and the warning from liste_ and mesgul_, so it has to be
    // called after either changes. Saving needs both an edit and no write under way.
    ozet_->setText(QString::number(liste_.salonlar().size()) + QStringLiteral(" salon · ") +
                   QString::number(liste_.toplamKapasite()) + QStringLiteral(" koltuk"));
    subelerden_->setEnabled(!mesgul_);
    ekle_->setEnabled(!mesgul_);
    kaydet_->setEnabled(liste_.degisti() && !mesgul_);
    uyari_->setVisible(liste_.sunucuDegisti());
}

void SalonlarSekmesi::tabaniBildir()
{
    // The digest is made from the base, not from the edited rows. It stands for what the server is
    // known to have, so it has to be told again whenever the base is replaced.
    kayit_.ozuYuklendi(SalonListesi::govde(liste_.taban()));
}

void SalonlarSekmesi::sunucudan(const QList<KelebekSalon> &salonlar)
{
    if (liste_.sunucudan(salonlar)) {
        tabaniBildir();
        for (qsizetype i = 0; i < liste_.salonlar().size(); ++i) {
            if (QWidget *kart = kartlar_.value(liste_.anahtarlar()[i]))
                kartiGoster(kart, liste_.salonlar()[i]);
        }
    }
    guncelGoster();
}

void SalonlarSekmesi::bastan(const QList<KelebekSalon> &salonlar)
{
    // The new list is complete before it is assigned, and the argument is not read afterwards.
    // That matters in kaydet, which passes rooms that come from liste_ itself.
    liste_ = SalonListesi(salonlar);
    tabaniBildir();
    satirlariKur();
}

void SalonlarSekmesi::degistir(qsizetype satir, KelebekSalon salon)
{
    // satir must be a valid row, as it is used as an index below; callers look it up by key and
    // drop a miss. The card is refreshed in place and not rebuilt, so the field being typed in
    // keeps its focus. A row without a standing card is filled when its card is next made.
    liste_.degistir(satir, std::move(salon));
    if (QWidget *kart = kartlar_.value(liste_.anahtarlar()[satir]))
        kartiGoster(kart, liste_.salonlar()[satir]);
    guncelGoster();
}

void SalonlarSekmesi::ekle()
{
    liste_.ekle();
    // The set of rows changed, so the places are built anew; a refresh of single cards would not
    // give the new row a place.
    satirlariKur();
}

void SalonlarSekmesi::sil(qsizetype satir)
{
    liste_.sil(satir);
    satirlariKur();
}

QCoro::Task<> SalonlarSekmesi::koltuklar(qsizetype satir)
{
    // The tab may be destroyed while the dialog is open. After the co_await this pointer must be
    // tested before any member is touched.
    QPointer<SalonlarSekmesi> ben = this;
    if (satir < 0 || satir >= liste_.salonlar().size())
        co_return;
    const int anahtar = liste_.anahtarlar()[satir];
    const std::optional<KelebekSalon> yeni = co_await KoltukPenceresi::ac(this, liste_.salonlar()[satir]);
    // No result means the dialog gave nothing to take over, and the room stays as it was.
    if (!ben || !yeni)
        co_return;
    // Rows may have gone while the dialog was open: the room goes back to
    // the row it came from.
    const qsizetype simdi = ben->satirNo(anahtar);
    if (simdi >= 0)
        ben->degistir(simdi, *yeni);
}

void SalonlarSekmesi::yanitiAl(const Json &yanit, const std::optional<SalonListesi::Gonderim> &gonderilen)
{
    // Saved before the screen takes the answer, which then replaces the
    // list unless it was edited meanwhile; an answer it cannot read leaves
    // the edits marked.
    const SalonListesi onceki = liste_;
    try {
        // With a Gonderim the answer belongs to a save, and the list is told both what was sent
        // and which rooms came back. Without one the answer comes from another request, such as
        // subelerden.
        if (gonderilen)
            liste_.kaydedildi(*gonderilen, KelebekVeri::json(yanit).salonlar);
        else
            liste_.kaydedildi();
        guncelle_(yanit);
    } catch (...) {
        // guncelle_ can throw after kaydedildi has already changed liste_. Putting the copy back
        // undoes that, and the rethrow leaves the failure to the caller.
        liste_ = onceki;
        throw;
    }
}

QCoro::Task<bool> SalonlarSekmesi::istek(kelebek_ortak::Cagri cagri, QString basari)
{
    // Runs a write other than the whole-list save, with the buttons disabled until it ends. It
    // does not test mesgul_ itself; the caller does that first. tamam lives in the coroutine, so
    // it can still be returned when the tab is gone.
    QPointer<SalonlarSekmesi> ben = this;
    mesgul_ = true;
    guncelGoster();
    const std::function<void(const Json &)> al = [this](const Json &yanit) { yanitiAl(yanit); };
    const bool tamam = co_await kelebek_ortak::yaz(this, cagri, basari, al);
    if (ben) {
        mesgul_ = false;
        guncelGoster();
    }
    co_return tamam;
}

QCoro::Task<> SalonlarSekmesi::kaydet()
{
    if (mesgul_)
        co_return;
    QPointer<SalonlarSekmesi> ben = this;
    mesgul_ = true;
    guncelGoster();
    // The whole list replaces the service's: it goes the way whole records
    // are written, which asks before it writes over another administrator's
    // change.
    // What the save sent: rooms edited while it travels stay unsaved.
    auto gonderilen = std::make_shared<SalonListesi::Gonderim>();
    // The body is taken from liste_ when it is built, and the same step notes in gonderilen what
    // went into it. The pointer is shared with al, so the answer is matched against the list that
    // was really sent.
    const kelebek_ortak::YazmaYapici yazma =
        kelebek_ortak::putYapici(QStringLiteral("/v1/yonetim/kelebek/salonlar"), [this, gonderilen] {
            *gonderilen = liste_.gonderim();
            return SalonListesi::govde(gonderilen->salonlar);
        });
    const std::function<void(const Json &)> al = [this, gonderilen](const Json &yanit) {
        yanitiAl(yanit, *gonderilen);
    };
    // The service's rooms, when another administrator changed them, reach
    // the screen before the question: this tab keeps its edits and says
    // that they stand on rooms that changed.
    const std::function<void(const Json &)> taze = guncelle_;
    const kelebek_ortak::Yazim sonuc =
        co_await kelebek_ortak::butunYaz(this, kayit_, yazma, QStringLiteral("Salonlar kaydedildi."), al, taze);
    if (!ben)
        co_return;
    mesgul_ = false;
    // The user chose the server's rooms over the edits: the list starts again from them and the
    // rows are rebuilt.
    if (sonuc == kelebek_ortak::Yazim::yenidenYuklendi)
        bastan(liste_.sunucudakiler());
    guncelGoster();
}

QCoro::Task<> SalonlarSekmesi::subelerden()
{
    if (mesgul_)
        co_return;
    // The answer to this request carries no Gonderim that could tell sent rooms from edited ones,
    // so it starts from a list without unsaved edits.
    if (liste_.degisti()) {
        ortak::bildir(this, QStringLiteral("Önce değişiklikleri kaydedin."), true);
        co_return;
    }
    // New rooms only: a class that has its room already keeps it.
    const kelebek_ortak::Cagri cagri = [](ApiIstemcisi &api) {
        const ApiIstemcisi::YazmaIsareti yeni(api, YazmaTuru::gorulmeyen);
        return api.post(QStringLiteral("/v1/yonetim/kelebek/salonlar/subelerden"), Json::object());
    };
    co_await istek(cagri, QStringLiteral("Şubelerden salonlar açıldı."));
}

// ---- KoltukPenceresi

KoltukPenceresi::KoltukPenceresi(KelebekSalon salon, QWidget *ebeveyn)
    : QDialog(ebeveyn), salon_(std::move(salon)), kapali_(salon_.kapali)
{
    // The dialog works on kapali_, a copy of the room's closed seats, so leaving it with Vazgeç
    // changes nothing. The copy is read from salon_ because the parameter has been moved from,
    // which requires salon_ to be declared before kapali_.
    setObjectName(QStringLiteral("koltuk_penceresi"));
    setWindowTitle((salon_.ad.isEmpty() ? QStringLiteral("Salon") : salon_.ad) +
                   QStringLiteral(": kullanılmayan koltuklar"));
    auto *d = new QVBoxLayout(this);
    auto *kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kaydirma->setFixedWidth(580);
    QWidget *icerik = nullptr;
    // The seat grid, which divides by the room's sizes and draws every seat, is created for
    // cizilir alone. An empty room gets a blank area and a too large one a text in its place.
    switch (kelebek_modeli::izgaraCizimi(salon_)) {
    case kelebek_modeli::IzgaraCizimi::bos: icerik = new QWidget(this); break;
    case kelebek_modeli::IzgaraCizimi::cokBuyuk:
        icerik = kelebek_ortak::etiket(kelebek_modeli::cokBuyukMetni(salon_), 13, 500, this,
                                       ortak::TemaRengi::ikincilYazi);
        icerik->setObjectName(QStringLiteral("cizilemez"));
        break;
    case kelebek_modeli::IzgaraCizimi::cizilir:
        icerik = new KoltukIzgarasi(salon_, &kapali_, [this](qint64 no) { degistir(no); }, this);
        break;
    }
    // 20 pixels narrower than the scroll area, which leaves room for the vertical bar; the
    // horizontal one is switched off.
    icerik->setFixedWidth(560);
    kaydirma->setWidget(icerik);
    // A small grid is shown whole and a tall one scrolls: 5 rows need 40 + 5 * 48 = 280, so the
    // minimum is 288, while 15 rows need 760 and are held to 520.
    kaydirma->setMinimumHeight(std::min(520, icerik->minimumHeight() + 8));
    d->addWidget(kaydirma, 1);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    QPushButton *vazgec = ortak::dugme(QStringLiteral("Vazgeç"), DugmeRolu::metin, std::nullopt, std::nullopt, this);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    QPushButton *tamam = ortak::dugme(QStringLiteral("Tamam"), DugmeRolu::birincil, std::nullopt, std::nullopt, this);
    tamam->setObjectName(QStringLiteral("tamam"));
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    dugmeler->addWidget(vazgec);
    dugmeler->addWidget(tamam);
    d->addLayout(dugmeler);
}

void KoltukPenceresi::degistir(qint64 koltuk)
{
    // erase returns how many entries it removed. 0 means that the seat was open, so it is closed
    // now; otherwise the erase has just opened it.
    if (!kapali_.erase(koltuk))
        kapali_.insert(koltuk);
    if (QWidget *izgara = findChild<QWidget *>(QStringLiteral("koltuk_izgarasi")))
        izgara->update();
}

KelebekSalon KoltukPenceresi::sonuc() const
{
    // The room as it was handed in, with just the closed seats replaced.
    return salon_.kopya({.kapali = kapali_});
}

QCoro::Task<std::optional<KelebekSalon>> KoltukPenceresi::ac(QWidget *baglam, KelebekSalon salon)
{
    // The room is taken by value: the coroutine keeps its own copy, so the caller's list may
    // change while the dialog is open. Without a context widget the dialog has no parent window.
    auto *p = new KoltukPenceresi(std::move(salon), baglam ? baglam->window() : nullptr);
    co_return co_await kelebek_ortak::diyalogSonucu(p, [](KoltukPenceresi &k) { return k.sonuc(); });
}
