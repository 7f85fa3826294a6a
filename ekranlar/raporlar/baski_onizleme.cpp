/*
 * Shows a report's PDF as pages beside a panel of layout controls, and rebuilds, prints or saves
 * it. A control changes the draft layout, uygula compares it with the layout last asked for, and
 * kur runs the document function on the next turn of the event loop. The result's bytes go to
 * sayfalariGoster, which lays out blank pages that are then drawn one per turn. paneliGuncelle
 * brings the controls, buttons and visible area in line with the state and is called after changes
 * to it. Two counters, sayac_ for builds and cizim_ for drawing runs, let a delayed step notice
 * that it is out of date and stop.
 */
#include "ekranlar/raporlar/baski_onizleme.h"

#include "bilesenler/dugmeler.h"
#include "bilesenler/excel_indirme.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/yukleniyor.h"
#include "bilesenler/bolum_yigini.h"
#include "theme/app_theme.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr int panelGenisligi = 320;
// The upper limit in sayfaGenisligi: on a wide window the pages stop growing here, which also
// bounds the size of the images drawn.
constexpr int enGenisSayfa = 1000;

QLabel *baslikEtiketi(const QString &metin, QWidget *ebeveyn)
{
    auto *e = new QLabel(metin, ebeveyn);
    e->setTextFormat(Qt::PlainText);
    QFont f = e->font();
    f.setBold(true);
    e->setFont(f);
    return e;
}

// A heading with its value at the right, in digits of equal width.
QLabel *degerliBaslik(const QString &metin, QVBoxLayout *duzen, QWidget *ebeveyn)
{
    auto *satir = new QHBoxLayout;
    satir->addWidget(baslikEtiketi(metin, ebeveyn), 1);
    auto *deger = new QLabel(ebeveyn);
    deger->setTextFormat(Qt::PlainText);
    QFont f = deger->font();
    f.setStyleHint(QFont::Monospace);
    deger->setFont(f);
    satir->addWidget(deger);
    duzen->addLayout(satir);
    return deger;
}

// The paper size is given upright and the turn is left to the orientation, because QPageLayout
// swaps the sides itself for Landscape. A sheet of 842 x 595 points becomes 595 x 842 with
// Landscape; handing it over lying down would turn it twice.
QPageLayout yazdirmaDuzeni(const pdf::SayfaBicimi &b)
{
    const QSizeF dikey(std::min(b.boyut.width(), b.boyut.height()), std::max(b.boyut.width(), b.boyut.height()));
    return QPageLayout(QPageSize(dikey, QPageSize::Point), b.yatayMi() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF());
}

// Draws the PDF's pages on the printer, each filling the paper.
void pdfYazdir(QPrinter &yazici, const QByteArray &bayt)
{
    // The document reads from this buffer while pages are rendered, so the buffer is declared
    // first and is destroyed after it.
    QBuffer tampon;
    tampon.setData(bayt);
    tampon.open(QIODevice::ReadOnly);
    QPdfDocument belge;
    belge.load(&tampon);
    if (belge.status() != QPdfDocument::Status::Ready)
        throw std::runtime_error("Belge okunamadı.");
    QPainter ressam;
    if (!ressam.begin(&yazici))
        throw std::runtime_error("Yazıcı açılamadı.");
    // Rendering is capped at 300 dots per inch to bound memory: an A4 page of 595 x 842 points
    // becomes about 2479 x 3508 pixels, while 1200 would take sixteen times as many. The image is
    // stretched to the paper below, so the cap costs only sharpness, not size.
    const double cozunurluk = std::min(yazici.resolution(), 300);
    for (int i = 0; i < belge.pageCount(); ++i) {
        // begin has already opened the first sheet, so a new one is asked for only from the second
        // page on; otherwise the print would start with a blank sheet.
        if (i > 0 && !yazici.newPage())
            throw std::runtime_error("Yeni sayfa açılamadı.");
        const QSizeF nokta = belge.pagePointSize(i);
        const QImage resim = belge.render(i, (nokta * cozunurluk / 72).toSize());
        const QRect alan = ressam.viewport();
        // The page keeps its proportions and starts at the top left corner. If the paper has
        // another shape, the space left over is at the right or the bottom.
        const QSizeF sigan = nokta.scaled(alan.size(), Qt::KeepAspectRatio);
        ressam.drawImage(QRectF(QPointF(), sigan), resim);
    }
    if (!ressam.end())
        throw std::runtime_error("Yazdırma bitirilemedi.");
}

} // namespace

// tur_ is worked out from the member ad_, not from the parameter, which has been moved from by
// then. This relies on ad_ being declared before tur_ in the class. The first build is only queued
// here, so a caller can still connect to kuruldu after construction.
BaskiOnizleme::BaskiOnizleme(QString ad, BelgeIslemi islem, bool cizelge, QWidget *ebeveyn)
    : QWidget(ebeveyn), ad_(std::move(ad)), islem_(std::move(islem)), cizelge_(cizelge), tur_(raporTuru(ad_))
{
    setObjectName(QStringLiteral("baski_onizleme"));
    belge_ = new QPdfDocument(this);

    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->setSpacing(0);

    // App bar: back, title and the document's name.
    auto *cubuk = new QHBoxLayout;
    cubuk->setContentsMargins(12, 10, 16, 10);
    auto *geri = new QToolButton(this);
    geri->setObjectName(QStringLiteral("geri"));
    // The icon is painted in a theme colour, so the same function that sets it now is also
    // registered to paint it again when the theme changes.
    auto geriIkonu = [geri] { geri->setIcon(ortak::ikonResmi(Ikon::geri, 22, ortak::temaRengi(ortak::TemaRengi::yazi))); };
    geriIkonu();
    ortak::temaDegisince(geri, geriIkonu);
    geri->setAutoRaise(true);
    geri->setToolTip(QStringLiteral("Geri"));
    connect(geri, &QToolButton::clicked, this, &BaskiOnizleme::kapat);
    cubuk->addWidget(geri);
    auto *basliklar = new QVBoxLayout;
    basliklar->setSpacing(0);
    auto *baslik = baslikEtiketi(QStringLiteral("Baskı önizleme"), this);
    QFont bf = baslik->font();
    // The theme gives its fonts in pixels: a point size would read -1.
    if (bf.pixelSize() > 0)
        bf.setPixelSize(qRound(bf.pixelSize() * 1.2));
    else
        bf.setPointSizeF(bf.pointSizeF() * 1.2);
    baslik->setFont(bf);
    basliklar->addWidget(baslik);
    auto *altBaslik = new QLabel(ad_, this);
    altBaslik->setTextFormat(Qt::PlainText);
    ortak::temaRengiVer(altBaslik, ortak::TemaRengi::ikincilYazi);
    basliklar->addWidget(altBaslik);
    cubuk->addLayout(basliklar, 1);
    kok->addLayout(cubuk);

    auto *govde = new QHBoxLayout;
    govde->setSpacing(0);
    kok->addLayout(govde, 1);

    // Page area.
    auto *sol = new QWidget(this);
    auto *solDuzen = new QVBoxLayout(sol);
    solDuzen->setContentsMargins(0, 0, 0, 0);
    solDuzen->setSpacing(0);
    ilerleme_ = new MesgulCizgisi(3, sol);
    ilerleme_->hide();
    solDuzen->addWidget(ilerleme_);
    auto *alanKabi = new QWidget(sol);
    alan_ = new QStackedLayout(alanKabi);
    // The order of the three additions fixes the indexes that paneliGuncelle uses: 0 for waiting,
    // 1 for the pages, 2 for the error text.
    alan_->addWidget(new OrtadaYukleniyor(std::nullopt, alanKabi));
    sayfaAlani_ = new QScrollArea(alanKabi);
    sayfaAlani_->setWidgetResizable(true);
    sayfaAlani_->setFrameShape(QFrame::NoFrame);
    auto *sayfalar = new QWidget;
    sayfalar->setAutoFillBackground(true);
    auto zemin = [sayfalar] {
        QPalette zp = sayfalar->palette();
        zp.setColor(QPalette::Window, AppTheme::koyuMu() ? QColor(0x3A, 0x3A, 0x3C) : QColor(0xE6, 0xE6, 0xE6));
        sayfalar->setPalette(zp);
    };
    zemin();
    ortak::temaDegisince(sayfalar, zemin);
    sayfaDuzeni_ = new QVBoxLayout(sayfalar);
    sayfaDuzeni_->setContentsMargins(16, 16, 16, 16);
    sayfaDuzeni_->setSpacing(16);
    sayfaDuzeni_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    sayfaAlani_->setWidget(sayfalar);
    alan_->addWidget(sayfaAlani_);
    hataEtiketi_ = new QLabel(alanKabi);
    hataEtiketi_->setObjectName(QStringLiteral("hata"));
    hataEtiketi_->setTextFormat(Qt::PlainText);
    hataEtiketi_->setWordWrap(true);
    hataEtiketi_->setAlignment(Qt::AlignCenter);
    hataEtiketi_->setContentsMargins(24, 24, 24, 24);
    alan_->addWidget(hataEtiketi_);
    solDuzen->addWidget(alanKabi, 1);
    // The container is watched rather than the scroll area, as sayfaGenisligi measures the
    // container; eventFilter finds it as the scroll area's parent.
    alanKabi->installEventFilter(this);
    govde->addWidget(sol, 1);

    govde->addWidget(ortak::ayrac(this, Qt::Vertical));
    govde->addWidget(panelKur());

    // The panel must exist before this point, since paneliGuncelle writes to its controls. Draft
    // and applied layout start out equal, so uygula would see no change and build nothing; kur is
    // therefore called directly.
    taslak_ = hatirlanan().value(tur_, PdfDuzeni());
    uygulanan_ = taslak_;
    paneliGuncelle();
    kur(uygulanan_);
}

BaskiOnizleme::~BaskiOnizleme() = default;

// All preview pages share this one table through the returned reference. uygula writes to it
// before the build starts, so a layout is remembered whether or not its build succeeds.
QHash<QString, PdfDuzeni> &BaskiOnizleme::hatirlanan()
{
    static QHash<QString, PdfDuzeni> h;
    return h;
}

// Cuts the changing part off a name so that reports of one kind share a remembered layout:
// "liste_sinif_9A_ek" gives "liste_sinif". Only ASCII digits end the search. A name that begins
// with a digit gives an empty text, and all such names share one entry.
QString BaskiOnizleme::raporTuru(const QString &ad)
{
    QStringList kalan;
    for (const QString &parca : ad.split(QLatin1Char('_'))) {
        if (!parca.isEmpty() && parca.front().isDigit() && parca.front().unicode() < 128)
            break;
        kalan << parca;
    }
    return kalan.join(QLatin1Char('_'));
}

QString BaskiOnizleme::kenarMetni(std::optional<double> kenarMm)
{
    if (!kenarMm)
        return QStringLiteral("rapordaki gibi");
    return QString::number(qRound(*kenarMm)) + QStringLiteral(" mm");
}

// Rounding hides the inexact product of a binary fraction: 0.85 is shown as "%85".
QString BaskiOnizleme::yaziMetni(double yazi)
{
    return QStringLiteral("%") + QString::number(qRound(100 * yazi));
}

// Zero means that nothing is added to the report's own row height. Whole values drop the decimal:
// 2 gives "+2 pt" and 1.5 gives "+1.5 pt".
QString BaskiOnizleme::satirMetni(double satir)
{
    if (satir == 0)
        return QStringLiteral("rapordaki gibi");
    const bool kesirli = satir != std::floor(satir);
    return QStringLiteral("+") + QString::number(satir, 'f', kesirli ? 1 : 0) + QStringLiteral(" pt");
}

// Makes a slider whose whole-number position is turned into a layout change by the given function.
// The change is put on top of the current draft, so settings made with other controls are kept.
QSlider *BaskiOnizleme::kaydirac(int en, int enCok, std::function<PdfDuzeni::Degisiklik(int)> degisiklik)
{
    auto *k = new QSlider(Qt::Horizontal);
    k->setRange(en, enCok);
    k->setPageStep(1);
    // While dragging only the draft follows; the document is rebuilt once,
    // when the drag ends.
    auto degisti = [this, degisiklik = std::move(degisiklik)](int v, bool bitti) {
        taslak_ = taslak_.kopya(degisiklik(v));
        paneliGuncelle();
        if (bitti)
            uygula(taslak_);
    };
    // Keys and the wheel move the slider without holding it down, so such a step counts as
    // finished and is applied at once. A drag is finished by sliderReleased; if it ends where it
    // began, uygula finds the layout unchanged and builds nothing.
    connect(k, &QSlider::valueChanged, this, [k, degisti](int v) { degisti(v, !k->isSliderDown()); });
    connect(k, &QSlider::sliderReleased, this, [k, degisti] { degisti(k->value(), true); });
    return k;
}

QWidget *BaskiOnizleme::panelKur()
{
    auto *panel = new QWidget(this);
    panel->setFixedWidth(panelGenisligi);
    auto *dis = new QVBoxLayout(panel);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->setSpacing(0);

    auto *kaydirma = new QScrollArea(panel);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    auto *ic = new QWidget;
    auto *d = new QVBoxLayout(ic);
    d->setContentsMargins(18, 16, 18, 16);
    d->setSpacing(8);

    d->addWidget(baslikEtiketi(QStringLiteral("Kâğıt yönü"), ic));
    auto *yon = new QHBoxLayout;
    yon->setSpacing(0);
    dikey_ = new QPushButton(QStringLiteral("Dikey"), ic);
    yatay_ = new QPushButton(QStringLiteral("Yatay"), ic);
    for (QPushButton *b : {dikey_, yatay_}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setProperty("bolum", true);
        yon->addWidget(b, 1);
    }
    // clicked comes only from the user, while toggled would fire for both buttons of the exclusive
    // pair at each switch and would ask for two layouts.
    connect(dikey_, &QPushButton::clicked, this, [this] {
        PdfDuzeni::Degisiklik y;
        y.yatay = false;
        uygula(taslak_.kopya(y));
    });
    connect(yatay_, &QPushButton::clicked, this, [this] {
        PdfDuzeni::Degisiklik y;
        y.yatay = true;
        uygula(taslak_.kopya(y));
    });
    d->addLayout(yon);
    d->addSpacing(10);

    kenarDegeri_ = degerliBaslik(QStringLiteral("Kenar boşluğu"), d, ic);
    kenarDegeri_->setObjectName(QStringLiteral("kenarDegeri"));
    kenar_ = kaydirac(3, 25, [](int v) {
        PdfDuzeni::Degisiklik k;
        k.kenarMm = double(v);
        return k;
    });
    kenar_->setObjectName(QStringLiteral("kenar"));
    d->addWidget(kenar_);
    d->addSpacing(10);

    yaziDegeri_ = degerliBaslik(QStringLiteral("Yazı boyutu"), d, ic);
    yaziDegeri_->setObjectName(QStringLiteral("yaziDegeri"));
    // Positions 0 to 16 stand for 0.70 to 1.50 in steps of 0.05, so position 6 is 1.00. Rounding
    // to hundredths removes the remainder of binary arithmetic, which matters because layouts are
    // compared for equality.
    yazi_ = kaydirac(0, 16, [](int v) {
        PdfDuzeni::Degisiklik k;
        k.yazi = std::round((0.7 + 0.05 * v) * 100) / 100;
        return k;
    });
    yazi_->setObjectName(QStringLiteral("yazi"));
    d->addWidget(yazi_);
    d->addSpacing(10);

    satirDegeri_ = degerliBaslik(QStringLiteral("Satır yüksekliği"), d, ic);
    // Half-point steps: positions 0 to 24 give 0 to 12 points, so position 3 adds 1.5.
    satir_ = kaydirac(0, 24, [](int v) {
        PdfDuzeni::Degisiklik k;
        k.satir = 0.5 * v;
        return k;
    });
    satir_->setObjectName(QStringLiteral("satir"));
    d->addWidget(satir_);

    // These controls exist only for this kind of document. Their pointers stay null otherwise, so
    // code that touches them must test cizelge_ first, as paneliGuncelle does.
    if (cizelge_) {
        d->addSpacing(6);
        d->addWidget(ortak::ayrac(ic));
        teblig_ = new QCheckBox(QStringLiteral("Tebliğ-tebellüğ listesi"), ic);
        teblig_->setObjectName(QStringLiteral("teblig"));
        d->addWidget(teblig_);
        auto *alt = new QLabel(QStringLiteral("Öğretmenlerin imza listesi"), ic);
        ortak::temaRengiVer(alt, ortak::TemaRengi::ikincilYazi);
        d->addWidget(alt);
        connect(teblig_, &QCheckBox::toggled, this, [this](bool acik) {
            PdfDuzeni::Degisiklik k;
            k.teblig = acik;
            uygula(taslak_.kopya(k));
        });
        tebligAyrintisi_ = new QWidget(ic);
        auto *ta = new QVBoxLayout(tebligAyrintisi_);
        ta->setContentsMargins(0, 4, 0, 0);
        ayriSayfa_ = new QCheckBox(QStringLiteral("Listeyi yeni sayfada başlat"), tebligAyrintisi_);
        connect(ayriSayfa_, &QCheckBox::toggled, this, [this](bool acik) {
            PdfDuzeni::Degisiklik k;
            k.tebligAyriSayfa = acik;
            uygula(taslak_.kopya(k));
        });
        ta->addWidget(ayriSayfa_);
        imzaDegeri_ = degerliBaslik(QStringLiteral("İmza yeri yüksekliği"), ta, tebligAyrintisi_);
        // Steps of two points from 12 to 48: position 4 gives 20. paneliGuncelle holds the inverse
        // of this formula and of the other sliders' formulas, so a changed range or step must be
        // changed in both places.
        imza_ = kaydirac(0, 18, [](int v) {
            PdfDuzeni::Degisiklik k;
            k.imzaYeri = 12.0 + 2 * v;
            return k;
        });
        imza_->setObjectName(QStringLiteral("imzaYeri"));
        ta->addWidget(imza_);
        d->addWidget(tebligAyrintisi_);
    }

    d->addSpacing(10);
    sifirla_ = new QPushButton(QStringLiteral("Rapordaki düzene dön"), ic);
    auto sifirlaIkonu = [this] { sifirla_->setIcon(ortak::ikonResmi(Ikon::yenile, 18, ortak::temaRengi(ortak::TemaRengi::vurguYazi))); };
    sifirlaIkonu();
    ortak::temaDegisince(sifirla_, sifirlaIkonu);
    ortak::rolVer(sifirla_, DugmeRolu::metin);
    sifirla_->setObjectName(QStringLiteral("sifirla"));
    // Goes through uygula like any other choice, so the default layout also replaces the
    // remembered one for this report type.
    connect(sifirla_, &QPushButton::clicked, this, [this] { uygula(PdfDuzeni()); });
    d->addWidget(sifirla_, 0, Qt::AlignLeft);
    d->addStretch(1);
    kaydirma->setWidget(ic);
    dis->addWidget(kaydirma, 1);

    dis->addWidget(ortak::ayrac(panel));
    auto *alt = new QVBoxLayout;
    alt->setContentsMargins(18, 12, 18, 16);
    alt->setSpacing(8);
    bilgi_ = new QLabel(panel);
    bilgi_->setObjectName(QStringLiteral("bilgi"));
    bilgi_->setTextFormat(Qt::PlainText);
    alt->addWidget(bilgi_);
    yazdirDugmesi_ = new QPushButton(QStringLiteral("Yazdır"), panel);
    yazdirDugmesi_->setDefault(true);
    ortak::rolVer(yazdirDugmesi_, DugmeRolu::birincil);
    yazdirDugmesi_->setObjectName(QStringLiteral("yazdir"));
    yazdirDugmesi_->setMinimumHeight(40);
    connect(yazdirDugmesi_, &QPushButton::clicked, this, [this] { yazdir(); });
    alt->addWidget(yazdirDugmesi_);
    kaydetDugmesi_ = new QPushButton(QStringLiteral("PDF olarak kaydet"), panel);
    kaydetDugmesi_->setMinimumHeight(40);
    ortak::rolVer(kaydetDugmesi_, DugmeRolu::cerceveli);
    kaydetDugmesi_->setObjectName(QStringLiteral("kaydet"));
    connect(kaydetDugmesi_, &QPushButton::clicked, this, [this] { kaydet(); });
    alt->addWidget(kaydetDugmesi_);
    dis->addLayout(alt);
    return panel;
}

// Writes the whole state into the widgets and reads nothing back from them, so it can be called at
// any time after panelKur.
void BaskiOnizleme::paneliGuncelle()
{
    // The user's choice comes first, then the direction the document had when it was built without
    // one, and landscape until that is known.
    const bool yatay = taslak_.yatay().value_or(kendiYonu_.value_or(true));
    {
        // Setting a value would otherwise emit the signals that lead back to uygula. A layout
        // value lying between two slider steps would also be replaced by the rounded one.
        const QSignalBlocker a(dikey_), b(yatay_), c(kenar_), e(yazi_), f(satir_);
        yatay_->setChecked(yatay);
        dikey_->setChecked(!yatay);
        // A slider held by the user is left alone, so that it is not moved under the pointer. With
        // no margin chosen the handle stands at 5 while the text beside it says that the report's
        // own margin applies.
        if (!kenar_->isSliderDown())
            kenar_->setValue(qBound(3, int(std::lround(taslak_.kenarMm().value_or(5))), 25));
        // The inverse of the slider's formula: 0.85 gives (0.85 - 0.7) / 0.05, about 3. The
        // division can fall just short of a whole number, so it is rounded rather than cut, and
        // the result is kept within the slider's range.
        if (!yazi_->isSliderDown())
            yazi_->setValue(qBound(0, int(std::lround((taslak_.yazi() - 0.7) / 0.05)), 16));
        if (!satir_->isSliderDown())
            satir_->setValue(qBound(0, int(std::lround(taslak_.satir() / 0.5)), 24));
    }
    kenarDegeri_->setText(kenarMetni(taslak_.kenarMm()));
    yaziDegeri_->setText(yaziMetni(taslak_.yazi()));
    satirDegeri_->setText(satirMetni(taslak_.satir()));
    if (cizelge_) {
        const QSignalBlocker a(teblig_), b(ayriSayfa_), c(imza_);
        teblig_->setChecked(taslak_.teblig());
        ayriSayfa_->setChecked(taslak_.tebligAyriSayfa());
        if (!imza_->isSliderDown())
            imza_->setValue(qBound(0, int(std::lround((taslak_.imzaYeri() - 12) / 2)), 18));
        imzaDegeri_->setText(QString::number(qRound(taslak_.imzaYeri())) + QStringLiteral(" pt"));
        tebligAyrintisi_->setVisible(taslak_.teblig());
    }
    sifirla_->setEnabled(taslak_ != PdfDuzeni());

    bilgi_->setVisible(sonuc_.has_value());
    if (sonuc_)
        bilgi_->setText(QString::number(sonuc_->sayfa) + QStringLiteral(" sayfa · A4 ") +
                        (yatay ? QStringLiteral("yatay") : QStringLiteral("dikey")));
    // Both buttons need a finished document and wait while another is being built. A running print
    // blocks only a second print, not saving.
    yazdirDugmesi_->setEnabled(sonuc_ && !kuruluyor_ && !yazdiriliyor_);
    kaydetDugmesi_->setEnabled(sonuc_ && !kuruluyor_);

    // The thin line marks a rebuild while earlier pages exist; the very first build shows the
    // waiting page of the stack instead.
    ilerleme_->setVisible(kuruluyor_ && sonuc_);
    hataEtiketi_->setText(hata_.value_or(QString()));
    // An error takes precedence over a result, because sonuc_ keeps the earlier document when a
    // later build fails.
    alan_->setCurrentIndex(hata_ ? 2 : (sonuc_ ? 1 : 0));
}

// The draft and the panel are updated even when no build follows, so the controls show the given
// layout in either case.
void BaskiOnizleme::uygula(const PdfDuzeni &duzen)
{
    taslak_ = duzen;
    paneliGuncelle();
    if (duzen == uygulanan_)
        return;
    // Recorded before the build runs, so asking for the same layout again in the meantime does not
    // queue a second build.
    uygulanan_ = duzen;
    hatirlanan().insert(tur_, duzen);
    kur(duzen);
}

// Each call takes a new number, and the queued work runs only if its number is still the latest.
// Of three quick changes numbered 5, 6 and 7, only 7 calls the document function.
void BaskiOnizleme::kur(const PdfDuzeni &duzen)
{
    const int no = ++sayac_;
    kuruluyor_ = true;
    paneliGuncelle();
    // Let the page show that it is building before the work starts.
    QTimer::singleShot(0, this, [this, no, duzen] {
        if (no != sayac_)
            return;
        std::optional<PdfSonucu> sonuc;
        QString hata;
        try {
            sonuc = islem_(duzen);
        } catch (const std::exception &h) {
            hata = QString::fromUtf8(h.what());
        }
        // Checked again because a newer build may have been requested if the document function let
        // events run; its result would then be out of date.
        if (no != sayac_)
            return;
        kuruluyor_ = false;
        if (sonuc) {
            sonuc_ = std::move(sonuc);
            // Cleared before the pages are shown, as sayfalariGoster may set a new error when the
            // bytes cannot be loaded.
            hata_.reset();
            // The document's own direction can be learnt only when the layout left it open;
            // otherwise the result just repeats the user's choice.
            if (!duzen.yatay())
                kendiYonu_ = sonuc_->bicim.yatayMi();
            sayfalariGoster();
        } else {
            hata_ = QStringLiteral("PDF oluşturulamadı: ") + hata;
        }
        paneliGuncelle();
        Q_EMIT kuruldu();
    });
}

// Replaces the page labels with one blank white label for each page of the new document. They are
// sized before anything is drawn, so the scrolling range is right from the start.
void BaskiOnizleme::sayfalariGoster()
{
    for (const auto &e : std::as_const(sayfaEtiketleri_))
        delete e.data();
    sayfaEtiketleri_.clear();
    cizilen_ = 0;
    // Pages are rendered from this buffer long after the method has returned, so it belongs to
    // belge_ instead of being a local.
    auto *tampon = new QBuffer(belge_);
    tampon->setData(sonuc_->bayt);
    tampon->open(QIODevice::ReadOnly);
    belge_->close();
    belge_->load(tampon);
    if (belge_->status() != QPdfDocument::Status::Ready) {
        hata_ = QStringLiteral("PDF oluşturulamadı: ") + QStringLiteral("Belge gösterilemedi.");
        return;
    }
    for (int i = 0; i < belge_->pageCount(); ++i) {
        auto *e = new QLabel;
        e->setAutoFillBackground(true);
        QPalette p = e->palette();
        p.setColor(QPalette::Window, Qt::white);
        e->setPalette(p);
        sayfaDuzeni_->addWidget(e);
        sayfaEtiketleri_.append(e);
    }
    sayfalariBoyutla();
}

// The 32 pixels are the left and right margins of the page column, 16 each. Room for the scroll
// bar is set aside whether or not it is visible, so its appearance does not change the width. With
// a 14 pixel bar, an area of 900 gives 854 and one of 1200 gives 1000; the result does not fall
// below 200.
int BaskiOnizleme::sayfaGenisligi() const
{
    // Measured on the area around the scrolling view: the view itself gets
    // its size only once it is shown, after the first document is built.
    const int kenar = 32 + sayfaAlani_->verticalScrollBar()->sizeHint().width();
    return std::clamp(sayfaAlani_->parentWidget()->width() - kenar, 200, enGenisSayfa);
}

void BaskiOnizleme::sayfalariBoyutla()
{
    const int genislik = sayfaGenisligi();
    for (int i = 0; i < sayfaEtiketleri_.size(); ++i) {
        const QSizeF nokta = belge_->pagePointSize(i);
        // The height follows the page's own proportions: an A4 page of 595 x 842 points at a width
        // of 1000 becomes 1415 high.
        if (sayfaEtiketleri_[i])
            sayfaEtiketleri_[i]->setFixedSize(genislik, int(std::lround(genislik * nokta.height() / nokta.width())));
    }
    cizilen_ = 0;
    // One page per turn of the event loop: the first shows at once, the
    // rest follow without holding the window up.
    const int sayi = sayac_;
    // Only this method raises cizim_, so a resize ends the drawing run already under way and
    // starts again at the first page. The build number does the same when a new document is asked
    // for.
    const int cizim = ++cizim_;
    QTimer::singleShot(0, this, [this, sayi, cizim] {
        if (sayi == sayac_ && cizim == cizim_)
            sonrakiSayfayiCiz(0);
    });
}

// Comparing the first label's width means that a change of height alone, or a width still beyond
// the limit, redraws nothing. The event is only observed and goes on to its receiver.
bool BaskiOnizleme::eventFilter(QObject *nesne, QEvent *olay)
{
    // A wider or narrower page area draws the pages again at its width.
    if (olay->type() == QEvent::Resize && nesne == sayfaAlani_->parentWidget() && !sayfaEtiketleri_.isEmpty()
        && sayfaEtiketleri_.front() && sayfaEtiketleri_.front()->width() != sayfaGenisligi())
        sayfalariBoyutla();
    return QWidget::eventFilter(nesne, olay);
}

// Draws one page and queues the next; the chain ends after the last label or at one that no longer
// exists.
void BaskiOnizleme::sonrakiSayfayiCiz(int sira)
{
    if (sira >= sayfaEtiketleri_.size() || !sayfaEtiketleri_[sira])
        return;
    QLabel *e = sayfaEtiketleri_[sira];
    const qreal oran = devicePixelRatioF();
    // Rendered in device pixels and then marked with the screen's ratio, so it stays sharp at the
    // label's size: a label 1000 wide at ratio 2 gets an image 2000 wide.
    QImage resim = belge_->render(sira, (QSizeF(e->size()) * oran).toSize());
    resim.setDevicePixelRatio(oran);
    e->setPixmap(QPixmap::fromImage(resim));
    cizilen_ = sira + 1;
    const int sayi = sayac_;
    const int cizim = cizim_;
    QTimer::singleShot(0, this, [this, sira, sayi, cizim] {
        if (sayi == sayac_ && cizim == cizim_)
            sonrakiSayfayiCiz(sira + 1);
    });
}

QCoro::Task<> BaskiOnizleme::yazdir()
{
    if (!sonuc_ || kuruluyor_ || yazdiriliyor_)
        co_return;
    // The coroutine is suspended while the dialog is open, and in that time the page may get
    // another result or be destroyed. It therefore prints from its own copy and looks at ben
    // before touching members afterwards.
    const PdfSonucu sonuc = *sonuc_;
    QPointer<BaskiOnizleme> ben = this;
    yazdiriliyor_ = true;
    paneliGuncelle();
    try {
        auto yazici = std::make_shared<QPrinter>(QPrinter::HighResolution);
        yazici->setDocName(ad_);
        // Puts the origin at the edge of the paper instead of the printable area, so that with the
        // zero margins of yazdirmaDuzeni the PDF's own margins are the ones that count.
        yazici->setFullPage(true);
        yazici->setPageLayout(yazdirmaDuzeni(sonuc.bicim));
        QPointer<QPrintDialog> pencere = new QPrintDialog(yazici.get(), this);
        const int secim = co_await ortak::pencereSonucu(pencere);
        if (pencere)
            pencere->deleteLater();
        if (secim == QDialog::Accepted)
            pdfYazdir(*yazici, sonuc.bayt);
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(ben, QStringLiteral("Yazdırılamadı: ") + QString::fromUtf8(h.what()), true);
    }
    // Reached after printing, cancelling and a caught error alike, so the print button becomes
    // usable again in each case.
    if (ben) {
        yazdiriliyor_ = false;
        paneliGuncelle();
    }
}

// Works on a copy of the bytes taken at the press, so a rebuild during the dialogs does not change
// what is written. Cancelling either step, or closing the page meanwhile, ends it without writing
// or a message.
QCoro::Task<> BaskiOnizleme::kaydet()
{
    if (!sonuc_ || kuruluyor_)
        co_return;
    const QByteArray bayt = sonuc_->bayt;
    QPointer<BaskiOnizleme> ben = this;
    const std::optional<QString> yol = co_await dosya_kaydi::kayitPenceresi()(
        this, QStringLiteral("PDF dosyasını kaydet"), dosya_kaydi::uzantili(ad_, QStringLiteral("pdf")),
        QStringLiteral("pdf"), QStringLiteral("PDF belgesi (*.pdf)"));
    if (!yol || !ben)
        co_return;
    const std::optional<QString> hedef = co_await dosya_kaydi::yazilacakYol(this, *yol, QStringLiteral("pdf"));
    if (!hedef || !ben)
        co_return;
    // yaz hands back an error text on failure and nothing on success, so a value here means that
    // the file was not saved.
    if (const auto hata = dosya_kaydi::yaz(*hedef, bayt))
        ortak::bildir(this, QStringLiteral("Dosya kaydedilemedi: ") + *hata, true);
    else
        ortak::bildir(this, QStringLiteral("PDF kaydedildi: ") + *hedef);
}

// Inside a section stack the stack does the closing; standing alone, the page deletes itself.
// deleteLater is needed because this runs from the click of the page's own back button, which must
// outlive its signal.
void BaskiOnizleme::kapat()
{
    if (BolumYigini::bul(this))
        BolumYigini::sayfaKapat(this);
    else
        deleteLater();
}
