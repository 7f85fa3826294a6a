/*
 * Shows the school's students as a searchable, filterable list and starts the work on them.
 * yukle() fetches the list into satirlar_, insa() picks the page and rebuilds the filter pills,
 * and suz() gives the model the indices that match the filter and the search text; the model and
 * the delegate read the students through a pointer to satirlar_. The handlers for that work are
 * coroutines that open a window or flow, wait for its answer and reload when something changed.
 * They hold a QPointer and check it after waits, as the screen can be deleted meanwhile.
 */
#include "ekranlar/ogrenciler/ogrenciler_ekrani.h"

#include "bilesenler/bolum_yigini.h"
#include "bilesenler/cipler.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/excel_indirme.h"
#include "bilesenler/excel_yukleme.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/sirasi_gelince.h"
#include "bilesenler/tiklama/basma_hedefi.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ogrenciler/ogrenci_islemleri.h"
#include "cekirdek/ogrenciler/ogrenci_listesi.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "ekranlar/ogrenciler/ogrenci_akislari.h"
#include "ekranlar/ogrenciler/ogrenci_formu.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// paint() places its two lines by fixed offsets that fit this height. The card takes 66 - 6 = 60
// and its inner area 60 - 16 = 44; the second line runs from 26 to 46, which is 2 into the bottom
// padding. A smaller value would push it towards the card's edge.
constexpr int satirYuksekligi = 66;
constexpr int numaraGenisligi = 76;

QColor cipRengi(ogrenci_listesi::CipTuru tur)
{
    // There is no default case, so a compiler can warn when a new CipTuru has no colour. The
    // return after the switch covers values outside the enumerators.
    switch (tur) {
    case ogrenci_listesi::CipTuru::kurumDisi: return QColor::fromRgba(0xFF7C3AED);
    case ogrenci_listesi::CipTuru::mezun: return QColor::fromRgba(0xFF64748B);
    case ogrenci_listesi::CipTuru::kiyafet: return QColor::fromRgba(AppTheme::vurgu);
    case ogrenci_listesi::CipTuru::yemek: return QColor::fromRgba(AppTheme::yesil);
    case ogrenci_listesi::CipTuru::servis: return QColor::fromRgba(0xFF2563EB);
    case ogrenci_listesi::CipTuru::pansiyon: return QColor::fromRgba(AppTheme::kehribar);
    }
    return QColor::fromRgba(AppTheme::vurgu);
}

} // namespace

// --- OgrenciSatirlari

void OgrenciSatirlari::ayarla(const OgrenciAramasi *arama, QList<qsizetype> sira, QList<Ogrenci::Liste> sunulan)
{
    // Filter, order and data can all change at once, so the model is reset instead of reporting
    // single rows.
    beginResetModel();
    // Not owned. The caller keeps the object alive, and because sira holds positions in its
    // student list, this has to be called again whenever that list is replaced.
    arama_ = arama;
    sira_ = std::move(sira);
    sunulan_ = std::move(sunulan);
    endResetModel();
}

// A list has no child rows, so a valid parent gives 0. Before the first load arama_ is null and
// the model is empty.
int OgrenciSatirlari::rowCount(const QModelIndex &ust) const
{
    return ust.isValid() || !arama_ ? 0 : int(sira_.size());
}

// Goes from row to student through sira_: with sira_ {4, 0}, row 0 is student 4 and row 1 is
// student 0. Nothing is checked here, so satir must be below rowCount().
const Ogrenci &OgrenciSatirlari::ogrenci(int satir) const
{
    return arama_->ogrenciler()[sira_[satir]];
}

QVariant OgrenciSatirlari::data(const QModelIndex &indeks, int rol) const
{
    if (!indeks.isValid() || indeks.row() >= rowCount())
        return {};
    // The delegate draws from ogrenci() directly; this text is what Qt itself reads, for example
    // for screen readers.
    if (rol == Qt::DisplayRole || rol == Qt::AccessibleTextRole)
        return QString(ogrenci(indeks.row()).numara + QLatin1Char(' ') + ogrenci(indeks.row()).tamAd());
    // The id names the same student after a filter or reload has moved the rows, which a row
    // number does not.
    if (rol == basma_hedefi::kayitRolu)
        return ogrenci(indeks.row()).id;
    return {};
}

// --- OgrenciSatiriCizici

QSize OgrenciSatiriCizici::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return {320, satirYuksekligi};
}

void OgrenciSatiriCizici::paint(QPainter *p, const QStyleOptionViewItem &secenek, const QModelIndex &indeks) const
{
    // The cast holds only while the view uses OgrenciSatirlari directly. With a proxy model in
    // between, indeks.model() would be the proxy.
    const auto *model = static_cast<const OgrenciSatirlari *>(indeks.model());
    const Ogrenci &o = model->ogrenci(indeks.row());
    const bool koyu = AppColors::dark(secenek.widget);
    const TemaRenkleri r = AppTheme::renkler(koyu);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRectF alan = QRectF(secenek.rect).adjusted(4, 3, -4, -3);
    AppDecor::card(koyu, 14).ciz(*p, alan);
    if (secenek.state & QStyle::State_MouseOver) {
        p->setPen(Qt::NoPen);
        p->setBrush(AppColors::saydam(r.vurguYazi, 0.05));
        p->drawRoundedRect(alan, 14, 14);
    }
    const QRectF ic = alan.adjusted(14, 8, -14, -8);
    p->setPen(r.yazi);
    p->setFont(AppTheme::yazi(15, 700));
    // The text is cut 8 pixels short of its column so that a long number does not touch the name.
    p->drawText(QRectF(ic.left(), ic.top(), numaraGenisligi, ic.height()), Qt::AlignVCenter | Qt::AlignLeft,
                QFontMetrics(p->font()).elidedText(o.numara, Qt::ElideRight, numaraGenisligi - 8));
    const double x = ic.left() + numaraGenisligi;
    // Keeps 24 pixels free on the right for the arrow. In a row 320 wide the inner area is 320 - 8
    // - 28 = 284, which leaves 284 - 24 - 76 = 184 for the name and the second line.
    const double genislik = ic.right() - 24 - x;
    p->drawText(QRectF(x, ic.top(), genislik, 22), Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(p->font()).elidedText(o.tamAd(), Qt::ElideRight, int(genislik)));

    const ogrenci_listesi::SatirAyrintisi a = ogrenci_listesi::satirAyrintisi(o, model->sunulan());
    double cx = x;
    const double cy = ic.top() + 26;
    const QFont ikincil = AppTheme::yazi(12.5);
    p->setFont(ikincil);
    p->setPen(r.ikincilYazi);
    // Texts and then chips share one running position, cx. With 184 available, texts of 100 and 70
    // both fit (110 + 70 = 180) and leave cx at 190, so no chip is drawn. The loop ends at the
    // first text that does not fit, and shorter ones after it are not tried.
    for (const QString &m : a.metinler) {
        const double w = QFontMetricsF(ikincil).horizontalAdvance(m);
        if (cx + w > x + genislik)
            break;
        p->drawText(QRectF(cx, cy, w + 1, 20), Qt::AlignLeft | Qt::AlignVCenter, m);
        cx += w + 10;
    }
    const QFont cipYazisi = AppTheme::yazi(11, 600);
    p->setFont(cipYazisi);
    for (const ogrenci_listesi::Cip &c : a.cipler) {
        // The 16 extra pixels are the chip's side padding, 8 on each side of the centred text.
        const double w = QFontMetricsF(cipYazisi).horizontalAdvance(c.metin) + 16;
        if (cx + w > x + genislik)
            break;
        const QColor renk = cipRengi(c.tur);
        const QRectF kutu(cx, cy + 1, w, 18);
        p->setPen(Qt::NoPen);
        p->setBrush(AppColors::saydam(renk, koyu ? 0.25 : 0.14));
        p->drawRoundedRect(kutu, 9, 9);
        p->setPen(AppColors::onTint(koyu, renk));
        p->drawText(kutu, Qt::AlignCenter, c.metin);
        cx += w + 6;
    }
    p->setPen(QPen(r.ikincilYazi, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF ok(ic.right() - 6, ic.center().y());
    p->drawPolyline(QList<QPointF>{ok + QPointF(-5, -6), ok, ok + QPointF(-5, 6)});
    p->restore();
}

// --- OgrencilerEkrani

OgrencilerEkrani::OgrencilerEkrani(const QString &suzgec, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , suzgec_(suzgec)
{
    setObjectName(QStringLiteral("ogrenciler_ekrani"));
    auto *sayfa = new QWidget;
    auto *d = new QVBoxLayout(sayfa);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);

    auto *ust = new QWidget(sayfa);
    auto *ud = new QHBoxLayout(ust);
    ud->setContentsMargins(24, 16, 20, 10);
    geri_ = new QToolButton(ust);
    geri_->setObjectName(QStringLiteral("geri"));
    ortak::rolVer(geri_, DugmeRolu::ikon, ortak::TemaRengi::yazi);
    ortak::ikonVer(geri_, Ikon::geri, 22);
    geri_->setAutoRaise(true);
    geri_->setToolTip(QStringLiteral("Geri"));
    // Stays hidden until showEvent(), because the screen's place in the stack is not known during
    // construction.
    geri_->hide();
    connect(geri_, &QToolButton::clicked, this, [this] { BolumYigini::sayfaKapat(this); });
    ud->addWidget(geri_);
    baslik_ = new UstBaslik(QString(), QStringLiteral("Öğrenciler"), ust);
    ud->addWidget(baslik_, 1);
    yukleDugmesi_ = new QToolButton(ust);
    yukleDugmesi_->setObjectName(QStringLiteral("excel_yukle"));
    ortak::rolVer(yukleDugmesi_, DugmeRolu::ikon);
    ortak::ikonVer(yukleDugmesi_, Ikon::yukle, 22);
    yukleDugmesi_->setToolTip(QStringLiteral("Excel'den yükle"));
    connect(yukleDugmesi_, &QToolButton::clicked, this, [this] { excelYukle(); });
    ortak::sirasiGelinceBas(yukleDugmesi_);
    indirDugmesi_ = new QToolButton(ust);
    indirDugmesi_->setObjectName(QStringLiteral("excel_indir"));
    ortak::rolVer(indirDugmesi_, DugmeRolu::ikon);
    ortak::ikonVer(indirDugmesi_, Ikon::indir, 22);
    indirDugmesi_->setToolTip(QStringLiteral("Excel olarak indir"));
    connect(indirDugmesi_, &QToolButton::clicked, this, [this] { excelIndir(); });
    ortak::sirasiGelinceBas(indirDugmesi_);
    diger_ = new QToolButton(ust);
    diger_->setObjectName(QStringLiteral("diger"));
    diger_->setToolTip(QStringLiteral("Diğer"));
    diger_->setPopupMode(QToolButton::InstantPopup);
    diger_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    ortak::rolVer(diger_, DugmeRolu::ikon);
    ortak::ikonVer(diger_, Ikon::daha, 22);
    auto *menu = new QMenu(diger_);
    menu->addAction(QStringLiteral("Sınıf atlat (yeni öğretim yılı)"), this, [this] { sinifAtlat(); })
        ->setData(QStringLiteral("atlat"));
    menu->addAction(QStringLiteral("Bugünkü sınıf atlatmayı geri al"), this, [this] { atlatmayiGeriAl(); })
        ->setData(QStringLiteral("atlat_geri"));
    menu->addAction(QStringLiteral("Listeyi boşalt (yıl sonu)"), this, [this] { listeyiBosalt(); })
        ->setData(QStringLiteral("bosalt"));
    diger_->setMenu(menu);
    // The tour points at the button through yukleHedefi_, so what sar() returns goes into the
    // layout in place of the button.
    ud->addWidget(yukleHedefi_.sar(yukleDugmesi_));
    ud->addWidget(indirDugmesi_);
    ud->addWidget(digerHedefi_.sar(diger_));
    d->addWidget(ust);

    mesgulCubugu_ = new MesgulCizgisi(2, sayfa);
    mesgulCubugu_->hide();
    d->addWidget(mesgulCubugu_);

    auto *govdeKutusu = new QWidget(sayfa);
    // Holds three pages, for loading, error and list; insa() decides which one is current.
    govde_ = new QStackedLayout(govdeKutusu);
    yukleniyor_ = new OrtadaYukleniyor(QStringLiteral("Öğrenciler yükleniyor…"), govdeKutusu);
    govde_->addWidget(yukleniyor_);

    hataSayfasi_ = new QWidget(govdeKutusu);
    auto *hd = new QVBoxLayout(hataSayfasi_);
    hd->setContentsMargins(24, 24, 24, 24);
    hataKutusu_ = new BilgiKutusu(QString(), QColor::fromRgba(AppTheme::kirmizi), Ikon::hata, hataSayfasi_);
    hd->addWidget(hataKutusu_);
    auto *tekrar = ortak::dugme(QStringLiteral("Tekrar dene"), DugmeRolu::cerceveli, Ikon::yenile, std::nullopt,
                                hataSayfasi_);
    tekrar->setObjectName(QStringLiteral("tekrar"));
    connect(tekrar, &QPushButton::clicked, this, [this] { yukle(); });
    hd->addWidget(tekrar, 0, Qt::AlignLeft);
    hd->addStretch();
    govde_->addWidget(hataSayfasi_);

    listeSayfasi_ = new QWidget(govdeKutusu);
    auto *ld = new QVBoxLayout(listeSayfasi_);
    // The bottom margin leaves room for the floating button: at its minimum height of 44 and 24
    // above the edge it reaches up 68, which is less than 72.
    ld->setContentsMargins(24, 4, 24, 72);
    ld->setSpacing(8);
    arama_ = new QLineEdit(listeSayfasi_);
    arama_->setObjectName(QStringLiteral("arama"));
    arama_->setPlaceholderText(QStringLiteral("Numara veya ad ile ara"));
    arama_->setClearButtonEnabled(true);
    connect(arama_, &QLineEdit::textChanged, this, [this] { suz(); });
    ld->addWidget(arama_);
    auto *hapKaydirma = new QScrollArea(listeSayfasi_);
    hapKaydirma->setFrameShape(QFrame::NoFrame);
    hapKaydirma->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hapKaydirma->setWidgetResizable(true);
    hapKaydirma->setFixedHeight(46);
    hapSatiri_ = new QWidget;
    hapDuzeni_ = new QHBoxLayout(hapSatiri_);
    hapDuzeni_->setContentsMargins(0, 0, 0, 0);
    hapKaydirma->setWidget(hapSatiri_);
    ld->addWidget(hapKaydirma);
    liste_ = new QListView(listeSayfasi_);
    liste_->setObjectName(QStringLiteral("liste"));
    liste_->setFrameShape(QFrame::NoFrame);
    // Lets the view measure one row and use that size for the rest, which holds because sizeHint()
    // is constant.
    liste_->setUniformItemSizes(true);
    liste_->setMouseTracking(true);
    liste_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    liste_->setSelectionMode(QAbstractItemView::NoSelection);
    model_ = new OgrenciSatirlari(this);
    liste_->setModel(model_);
    liste_->setItemDelegate(new OgrenciSatiriCizici(liste_));
    // duzenle() takes its student by value. That copy stays valid when a reload replaces satirlar_
    // while the form is open.
    connect(liste_, &QListView::clicked, this, [this](const QModelIndex &i) { duzenle(model_->ogrenci(i.row())); });
    ld->addWidget(liste_, 1);
    // A child of the list and not part of a layout, so it lies over the empty view; suz() sets its
    // text, place and visibility.
    bos_ = ortak::etiket(QString(), AppTheme::yazi(14), ortak::TemaRengi::ikincilYazi, liste_);
    bos_->setObjectName(QStringLiteral("bos"));
    bos_->setAlignment(Qt::AlignCenter);
    bos_->setWordWrap(true);
    govde_->addWidget(listeSayfasi_);
    d->addWidget(govdeKutusu, 1);

    // Floats over the page inside the tour area, so that the tour can point
    // at it and its balloon stays above it.
    ekle_ = new QPushButton(QStringLiteral("Öğrenci ekle"), sayfa);
    ekle_->setObjectName(QStringLiteral("ekle"));
    ekle_->setMinimumHeight(44);
    ekle_->setStyleSheet(QStringLiteral("QPushButton { border-radius: 16px; padding: 0 18px; }"));
    ortak::rolVer(ekle_, DugmeRolu::birincil);
    ortak::ikonVer(ekle_, Ikon::kisiEkle);
    connect(ekle_, &QPushButton::clicked, this, [this] { ekle(); });
    ortak::sirasiGelinceBas(ekle_);
    ekleHedefi_.sar(ekle_);

    // The steps point at members of this screen, so the targets live as long as the tour area that
    // is its child.
    tur_ = new YonlendirmeAlani(QStringLiteral("ogrenciler"), false, [this] {
        return QList<YonlendirmeAdimi>{
            {&yukleHedefi_, QStringLiteral("Excel'den yükleme"),
             QStringLiteral("e-Okul'dan aldığınız öğrenci listesini yükleyin; sütunlar tanınmazsa hangisinin ne "
                            "olduğunu siz seçersiniz. T.C. kimlik ya da telefon gibi uzun numaralı satırlar "
                            "kaydedilmez.")},
            {&ekleHedefi_, QStringLiteral("Tek öğrenci ekleme"),
             QStringLiteral("Numara, ad soyad ve sınıfla tek öğrenci ekleyin. Listedeki öğrenciye dokunup düzenleyin.")},
            {&digerHedefi_, QStringLiteral("Yıl sonu işleri"),
             QStringLiteral("Yeni öğretim yılında sınıf atlatma (aynı gün geri alınabilir) ve listeyi boşaltma bu "
                            "menüde. Mezunlar silinmez, eski kayıtlarda kalır.")}};
    }, sayfa, this);
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->addWidget(tur_);
    ekle_->raise();

    TazelenirAyarlari ayar;
    // Holds back a refresh while a write is running, so that the list is not replaced in the
    // middle of it.
    ayar.tazelenebilir = [this] { return !mesgul_; };
    tazelenir_ = Tazelenir::ekranIcin(this, [this]() -> QCoro::Task<> { return yukle(); }, ayar);
    OturumKapsami::of(this, [this] { insa(); });
    // With neither satirlar_ nor hata_ set, this shows the loading page before yukle() sends its
    // request.
    insa();
    yukle();
}

// Read from the session at each call, so a changed profile counts at the next rebuild. Without a
// profile sunulanListeler() gets a null school.
QList<Ogrenci::Liste> OgrencilerEkrani::listeler() const
{
    const auto &profil = OturumKapsami::oku().profil();
    return Ogrenci::sunulanListeler(profil ? &profil->okul : nullptr);
}

// The button is in no layout, so its size and place are set by hand. On a screen of 1000 x 700, a
// button of 160 x 44 goes to x = 1000 - 160 - 28 = 812 and y = 700 - 44 - 24 = 632.
void OgrencilerEkrani::resizeEvent(QResizeEvent *olay)
{
    QWidget::resizeEvent(olay);
    ekle_->adjustSize();
    ekle_->move(width() - ekle_->width() - 28, height() - ekle_->height() - 24);
    ekle_->raise();
}

// Returns false, without creating a screen, when yer is not inside a BolumYigini; the caller then
// has to show the list some other way.
bool OgrencilerEkrani::ac(QWidget *yer, const QString &suzgec)
{
    BolumYigini *yigin = BolumYigini::bul(yer);
    if (!yigin)
        return false;
    yigin->sayfaAc(new OgrencilerEkrani(suzgec));
    return true;
}

void OgrencilerEkrani::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    const BolumYigini *yigin = BolumYigini::bul(this);
    // The first screen of a stack has nothing to go back to. The same goes for a screen outside a
    // stack, where yigin is null.
    geri_->setVisible(yigin && yigin->ilkEkran() != this);
}

// Besides disabling the buttons through insa(), the flag also stops refreshes by way of
// tazelenebilir.
void OgrencilerEkrani::mesgulAyarla(bool mesgul)
{
    mesgul_ = mesgul;
    insa();
}

// Brings the whole screen in line with the members, so whoever changes mesgul_, hata_, satirlar_
// or suzgec_ calls it afterwards. It ends in suz(), which also gives the model the current data.
void OgrencilerEkrani::insa()
{
    const auto &profil = OturumKapsami::oku().profil();
    baslik_->setMetinler(profil ? profil->okul.baslikAdi() : QString(), QStringLiteral("Öğrenciler"));
    yukleDugmesi_->setEnabled(!mesgul_);
    indirDugmesi_->setEnabled(!mesgul_);
    ekle_->setEnabled(!mesgul_);
    mesgulCubugu_->setVisible(mesgul_);
    tur_->setHazir(satirlar_.has_value());
    // hata_ matters only while nothing has been loaded. If a later reload fails, the list from the
    // last successful one stays on screen.
    if (!satirlar_) {
        if (hata_) {
            hataKutusu_->setMetin(*hata_);
            govde_->setCurrentWidget(hataSayfasi_);
        } else {
            govde_->setCurrentWidget(yukleniyor_);
        }
        return;
    }
    govde_->setCurrentWidget(listeSayfasi_);
    ortak::duzeniBosalt(hapDuzeni_);
    for (const ogrenci_listesi::Hap &h : ogrenci_listesi::haplar(satirlar_->ogrenciler(), listeler())) {
        const QColor renk = h.anahtar == QLatin1String("kurum_disi") ? cipRengi(ogrenci_listesi::CipTuru::kurumDisi)
                                                                     : QColor::fromRgba(AppTheme::vurgu);
        auto *hap = new SelectPill(h.etiket, renk, h.anahtar == suzgec_, std::nullopt, hapSatiri_);
        hap->setObjectName(QStringLiteral("hap_") + h.anahtar);
        // The handler needs its own copy, as h refers to an element of a list that is gone after
        // the loop.
        const QString anahtar = h.anahtar;
        connect(hap, &SelectPill::clicked, this, [this, anahtar] { suzgecSec(anahtar); });
        hapDuzeni_->addWidget(hap);
    }
    hapDuzeni_->addStretch();
    suz();
}

// Also runs for each change of the search text, without rebuilding the pills. Until the first load
// there is nothing to filter and the model stays empty.
void OgrencilerEkrani::suz()
{
    if (!satirlar_)
        return;
    model_->ayarla(&*satirlar_, ogrenci_listesi::gorunen(*satirlar_, suzgec_, arama_->text()), listeler());
    // The argument tells a school without any students from a filter or search that matches none,
    // so the two cases can read differently.
    bos_->setText(ogrenci_listesi::bosListeMetni(satirlar_->size() == 0));
    bos_->setVisible(model_->rowCount() == 0);
    bos_->setGeometry(0, 0, liste_->width(), 120);
}

void OgrencilerEkrani::suzgecSec(const QString &suzgec)
{
    suzgec_ = suzgec;
    insa();
}

// Copies the students in the order shown, so the result stays valid after a reload.
QList<Ogrenci> OgrencilerEkrani::gorunenler() const
{
    QList<Ogrenci> sonuc;
    for (int i = 0; i < model_->rowCount(); ++i)
        sonuc.append(model_->ogrenci(i));
    return sonuc;
}

QList<SelectPill *> OgrencilerEkrani::haplar() const
{
    return ortak::duzendekiler<SelectPill>(hapDuzeni_);
}

QString OgrencilerEkrani::bosMetni() const
{
    // isVisibleTo() asks whether the label would show if the list did, so the answer is right even
    // while the screen itself is hidden.
    return bos_->isVisibleTo(liste_) ? bos_->text() : QString();
}

QCoro::Task<> OgrencilerEkrani::yukle()
{
    QPointer<OgrencilerEkrani> ben(this);
    // Numbers the loads so that a late answer cannot replace a newer one. If load 1 is still
    // waiting when load 2 starts, yuklemeNo_ is 2, and the answer to load 1 is dropped because 2
    // != 1.
    const quint64 no = ++yuklemeNo_;
    try {
        Oturum &oturum = OturumKapsami::oku();
        auto cagri = [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/ogrenciler")); };
        const Json cevap = co_await oturum.istek(cagri);
        if (!ben || ben->yuklemeNo_ != no)
            co_return;
        // The model still holds positions in the previous list at this point. insa() follows
        // without a wait in between, so suz() hands over fresh ones before the view paints again.
        ben->satirlar_ = OgrenciAramasi(ogrenci_listesi::oku(cevap));
        ben->hata_.reset();
        ben->insa();
    } catch (const std::exception &h) {
        if (ben) {
            ben->hata_ = api::hataMetni(h);
            ben->insa();
        }
    }
}

// Runs one write with the screen marked busy. An empty result means it failed and the user has
// been told, so callers simply stop; they must still check that the screen exists before using a
// result.
QCoro::Task<std::optional<Json>> OgrencilerEkrani::islem(std::function<QCoro::Task<Json>(ApiIstemcisi &)> yazma)
{
    QPointer<OgrencilerEkrani> ben(this);
    mesgulAyarla(true);
    std::optional<Json> cevap;
    // Remembered for later because co_await is not allowed inside a catch handler.
    bool yok = false;
    try {
        Oturum &oturum = OturumKapsami::oku();
        cevap = co_await oturum.istek(yazma);
    } catch (const std::exception &h) {
        yok = ogrenci_islemleri::kayitYok(h);
        if (ben)
            ortak::bildir(ben, api::hataMetni(h), true);
    }
    if (ben)
        ben->mesgulAyarla(false);
    // The list showed a student another administrator deleted meanwhile.
    if (ben && yok)
        co_await ben->yukle();
    co_return cevap;
}

QCoro::Task<> OgrencilerEkrani::ekle()
{
    QPointer<OgrencilerEkrani> ben(this);
    const OgrenciFormu::Sonuc sonuc = co_await ogrenciler_ekrani::ogrenciFormunuAc(this, OturumKapsami::oku());
    if (sonuc != OgrenciFormu::Kaydedildi || !ben)
        co_return;
    // The reload comes first, so the new student is already in the list when the message appears.
    co_await ben->yukle();
    if (ben)
        ortak::bildir(ben, QStringLiteral("Öğrenci kaydedildi."));
}

// Graduates get a window of their own instead of the form. For the others, the code the form
// closed with decides what follows.
QCoro::Task<> OgrencilerEkrani::duzenle(Ogrenci ogrenci)
{
    if (ogrenci.mezunTarihi) {
        co_await mezunIslemi(ogrenci);
        co_return;
    }
    QPointer<OgrencilerEkrani> ben(this);
    // Called while the form is still open. The form's parent is the window and not this screen, so
    // the screen may be gone by then; the reload is started and not awaited.
    std::function<void()> fotoDegisti = [ben] {
        if (ben)
            ben->yukle();
    };
    const OgrenciFormu::Sonuc sonuc = co_await ogrenciler_ekrani::ogrenciFormunuAc(
        this, OturumKapsami::oku(), QString(), ogrenci, QString(), fotoDegisti);
    if (!ben)
        co_return;
    if (sonuc == OgrenciFormu::Kaydedildi) {
        co_await ben->yukle();
        if (ben)
            ortak::bildir(ben, QStringLiteral("Öğrenci bilgileri güncellendi."));
    } else if (sonuc == OgrenciFormu::Sil) {
        // The form has only closed with this wish; the question and the deletion itself are in the
        // flow behind sil().
        co_await ben->sil(ogrenci);
    } else if (sonuc == OgrenciFormu::Gitti) {
        // No message here, since the form has already reported the missing student on its parent.
        co_await ben->yukle();
    }
}

QCoro::Task<> OgrencilerEkrani::sil(Ogrenci ogrenci)
{
    QPointer<OgrencilerEkrani> ben(this);
    const bool tamam = co_await ogrenciler_ekrani::ogrenciSilAkisi(this, OturumKapsami::oku(), ogrenci);
    if (tamam && ben)
        co_await ben->yukle();
}

QCoro::Task<> OgrencilerEkrani::mezunIslemi(Ogrenci ogrenci)
{
    QPointer<OgrencilerEkrani> ben(this);
    const std::optional<QString> secim = co_await ogrenciler_ekrani::mezunPenceresi(this, ogrenci);
    // No choice means the window was closed. Of the answers, "sil" leads to deletion and any other
    // takes the graduation back.
    if (!ben || !secim)
        co_return;
    if (*secim == QLatin1String("sil")) {
        co_await ben->sil(ogrenci);
        co_return;
    }
    const QString yol = QStringLiteral("/v1/yonetim/ogrenciler/") + api::yolParcasi(ogrenci.id)
                        + QStringLiteral("/mezuniyet-geri-al");
    // yol is captured by value, so the request does not depend on this coroutine's variables.
    auto yazma = [yol](ApiIstemcisi &api) { return api.post(yol, Json::object()); };
    const std::optional<Json> cevap = co_await ben->islem(yazma);
    // islem() has already shown the error and, if the student no longer exists, reloaded the list.
    if (!cevap || !ben)
        co_return;
    co_await ben->yukle();
    if (ben)
        ortak::bildir(ben, ogrenci_islemleri::mezuniyetGeriAlindi(ogrenci, *cevap));
}

QCoro::Task<> OgrencilerEkrani::sinifAtlat()
{
    QPointer<OgrencilerEkrani> ben(this);
    const bool tamam = co_await ogrenciler_ekrani::sinifAtlatAkisi(this, OturumKapsami::oku());
    // The flow handles its own questions and errors as far as this screen is concerned; only true
    // leads to a reload.
    if (tamam && ben)
        co_await ben->yukle();
}

QCoro::Task<> OgrencilerEkrani::atlatmayiGeriAl()
{
    QPointer<OgrencilerEkrani> ben(this);
    const bool tamam = co_await ogrenciler_ekrani::sinifAtlatmayiGeriAlAkisi(this, OturumKapsami::oku());
    if (tamam && ben)
        co_await ben->yukle();
}

QCoro::Task<> OgrencilerEkrani::listeyiBosalt()
{
    QPointer<OgrencilerEkrani> ben(this);
    const std::optional<QString> liste = co_await ogrenciler_ekrani::listeSor(
        this, QStringLiteral("Hangi liste boşaltılsın?"),
        QStringLiteral("Öğrenciler yalnızca bu listeden çıkar. Geçmiş ihlal ve yoklama kayıtları silinmez, raporlarda "
                       "kalır."));
    if (!liste || !ben)
        co_return;
    // The question counts the students on the list as the service has them.
    // Named: GCC 12 destroys a temporary made inside co_await twice.
    const std::function<QString(qsizetype)> metin = ogrenci_islemleri::bosaltmaMetni;
    // Marks the screen busy when the flow reports that writing begins, so the buttons are not
    // blocked while the user is still being asked.
    const std::function<void()> yaziliyor = [ben] {
        if (ben)
            ben->mesgulAyarla(true);
    };
    const QString baslik = ogrenci_islemleri::listeEtiketi(*liste) + QStringLiteral(" listesini boşalt");
    std::optional<Json> cevap;
    try {
        cevap = co_await ogrenciler_ekrani::listeBosaltAkisi(ben, OturumKapsami::oku(), *liste, baslik, metin, yaziliyor);
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(h), true);
    }
    // Runs after success, failure and refusal alike; if yaziliyor was never called, it only
    // rebuilds the screen.
    if (ben)
        ben->mesgulAyarla(false);
    // cevap is empty both after an error, which was reported above, and when the flow ended
    // without a write, which needs no message.
    if (!cevap || !ben)
        co_return;
    co_await ben->yukle();
    if (ben)
        ortak::bildir(ben, ogrenci_islemleri::bosaltildi(*liste, *cevap));
}

QCoro::Task<> OgrencilerEkrani::excelIndir()
{
    QPointer<OgrencilerEkrani> ben(this);
    const std::optional<QString> liste = co_await ogrenciler_ekrani::listeSor(
        this, QStringLiteral("Hangi liste Excel olarak indirilsin?"),
        QStringLiteral("Dosya düzeltilip aynı listeye yeniden yüklenebilir."), true);
    if (!liste || !ben)
        co_return;
    ben->mesgulAyarla(true);
    // The key "tumu" stands for no single list and is passed on as an empty optional; any other
    // key goes through unchanged.
    std::optional<QString> indirilen;
    if (*liste != QLatin1String("tumu"))
        indirilen = *liste;
    co_await excel_indirme::ogrenciListesiniIndir(ben, indirilen);
    if (ben)
        ben->mesgulAyarla(false);
}

QCoro::Task<> OgrencilerEkrani::excelYukle()
{
    QPointer<OgrencilerEkrani> ben(this);
    const std::optional<QString> liste = co_await ogrenciler_ekrani::listeSor(
        this, QStringLiteral("Excel hangi listeye yüklensin?"),
        QStringLiteral("Excel yalnızca seçtiğiniz listeye ekler; diğer listelere dokunmaz."));
    if (!liste || !ben)
        co_return;
    // Uses ben and not this, as the screen has already been through one wait. The list is loaded
    // again only when the upload returns true.
    const bool tamam = co_await excel_yukleme::excelleYukle(ben, OturumKapsami::oku(), *liste);
    if (tamam && ben)
        co_await ben->yukle();
}
