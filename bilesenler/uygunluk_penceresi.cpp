/*
 * Shows a dialog with a grid of days and periods in which each cell is `uygun`, `kapali` or
 * `gorev`, and optionally a list for choosing one link. The edited state lives in one
 * `UygunlukDurumu`; the cell widgets only mirror it. A press on a cell or on a row or column
 * heading changes that state and then calls `yenile`, which sets every cell from it again. The
 * link list writes its choice straight into the same state, as no cell depends on it. `goster`
 * opens the dialog and reads the result from that state.
 */
#include "bilesenler/uygunluk_penceresi.h"

#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "cekirdek/ders_programi/cizelge_satirlari.h"
#include "theme/app_theme.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

UygunlukDurumu::UygunlukDurumu(const UygunlukGirdisi &girdi)
    : kapali(girdi.kapali), gorev(girdi.yalnizGorev), gorevAcik_(girdi.gorevAcik)
{
    // The given link is kept only if its id is among the offered ones; otherwise `bagli` stays
    // empty, which agrees with the list showing its unlinked row. The test on `girdi.bagli` comes
    // first because the lambda dereferences it.
    const bool sunulan = girdi.bagli && std::any_of(girdi.baglantilar.cbegin(), girdi.baglantilar.cend(),
                                                    [&](const auto &b) { return b.first == *girdi.bagli; });
    if (sunulan)
        bagli = girdi.bagli;
}

// Moves a cell one state on, using the return value of `remove` to learn where it was. With
// `gorevAcik_` the round is uygun, kapali, gorev, uygun; without it, uygun, kapali, uygun. A cell
// that came in as `gorev` still goes back to uygun when `gorevAcik_` is false.
void UygunlukDurumu::dongu(const Hucre &hucre)
{
    if (kapali.remove(hucre)) {
        if (gorevAcik_)
            gorev.insert(hucre);
    } else if (!gorev.remove(hucre)) {
        kapali.insert(hucre);
    }
}

// Closes all the given cells if every one was free, otherwise frees them all. With five cells of
// which one is `gorev`, the first call frees all five and the second closes them. It never puts a
// cell into `gorev`, and an empty list changes nothing.
void UygunlukDurumu::topluca(const QList<Hucre> &hucreler)
{
    // Decided before the loop, which alters the very sets this looks at.
    const bool hepsiUygun = std::none_of(hucreler.cbegin(), hucreler.cend(),
                                         [&](const Hucre &h) { return kapali.contains(h) || gorev.contains(h); });
    for (const Hucre &h : hucreler) {
        gorev.remove(h);
        if (hepsiUygun)
            kapali.insert(h);
        else
            kapali.remove(h);
    }
}

namespace {

enum class HucreHali { uygun, kapali, gorev };

// One cell: its state as a tint and an icon.
class UygunlukHucresi : public QAbstractButton
{
public:
    explicit UygunlukHucresi(QWidget *ebeveyn) : QAbstractButton(ebeveyn)
    {
        // The same 36 pixels as the period headings' width and the day headings' height, so that
        // cells and headings line up in a grid without spacing.
        setFixedSize(36, 36);
        setCursor(Qt::PointingHandCursor);
        // Each press moves the cell one state on: two quick presses are
        // meant to reach the third state, not to be one click.
        ortak::tekrarBasilir(this);
    }
    void setHal(HucreHali hal)
    {
        hal_ = hal;
        // The cell has no text, only a painted icon, so its state reaches assistive tools through
        // this name.
        setAccessibleName(hal == HucreHali::kapali ? QStringLiteral("kapalı")
                          : hal == HucreHali::gorev ? QStringLiteral("yalnız göreve açık")
                                                    : QStringLiteral("uygun"));
        update();
    }
    HucreHali hal() const { return hal_; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor renk;
        double opaklik = 0;
        switch (hal_) {
        case HucreHali::kapali: renk = QColor::fromRgba(AppTheme::kirmizi); opaklik = 0.16; break;
        case HucreHali::gorev: renk = QColor::fromRgba(0xFF34558B); opaklik = 0.18; break;
        case HucreHali::uygun: renk = QColor::fromRgba(AppTheme::yesil); opaklik = 0.12; break;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::saydam(renk, opaklik));
        // One pixel is left free on each side, which parts neighbouring cells by two although the
        // grid has no spacing. In a 36 pixel cell the box is 34 wide with its centre at 18, so the
        // icon runs from 9 to 27.
        const QRectF kutu = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.drawRoundedRect(kutu, 4, 4);
        const QRectF ikon(kutu.center() - QPointF(9, 9), QSizeF(18, 18));
        switch (hal_) {
        case HucreHali::kapali: cizelge_ogeleri::ikonCiz(p, CizelgeIkonu::carpi, ikon, renk); break;
        case HucreHali::gorev: cizelge_ogeleri::ikonCiz(p, CizelgeIkonu::canta, ikon, renk); break;
        case HucreHali::uygun: ortak::ikonCiz(p, Ikon::onay, ikon, renk); break;
        }
    }

private:
    HucreHali hal_ = HucreHali::uygun;
};

// A day name or a period number that switches its whole row or column.
QPushButton *basligi(const QString &metin, int genislik, int yukseklik, Qt::Alignment hiza, QWidget *ebeveyn)
{
    auto *d = new QPushButton(metin, ebeveyn);
    d->setFixedSize(genislik, yukseklik);
    d->setCursor(Qt::PointingHandCursor);
    // Push buttons in a dialog are auto-default; left so, the Enter key could press a heading and
    // switch a whole row or column.
    d->setAutoDefault(false);
    d->setStyleSheet(QStringLiteral("QPushButton { min-height: 0; padding: 0 4px; border-radius: 6px;"
                                    " font-weight: 700; font-size: 13px; text-align: %1; }")
                         .arg(hiza & Qt::AlignLeft ? QStringLiteral("left") : QStringLiteral("center")));
    ortak::rolVer(d, DugmeRolu::metin);
    return d;
}

} // namespace

// `durum_` is built from `girdi_`, not from the parameter, which has been moved from by then. This
// needs `girdi_` declared before `durum_` in the class.
UygunlukPenceresi::UygunlukPenceresi(QWidget *ebeveyn, UygunlukGirdisi girdi)
    : QDialog(ebeveyn), girdi_(std::move(girdi)), durum_(girdi_)
{
    setObjectName(QStringLiteral("uygunluk_penceresi"));
    setWindowTitle(girdi_.baslik);
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(24, 22, 24, 18);
    kok->setSpacing(12);
    QLabel *baslik = ortak::etiket(girdi_.baslik, AppTheme::yazi(18, 700, -0.3), ortak::TemaRengi::yazi, this);
    kok->addWidget(baslik);

    auto *kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    auto *icerik = new QWidget;
    auto *sutun = new QVBoxLayout(icerik);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);
    QLabel *aciklama = ortak::etiket(girdi_.aciklama, AppTheme::yazi(13.5), ortak::TemaRengi::ikincilYazi, icerik);
    aciklama->setWordWrap(true);
    sutun->addWidget(aciklama);
    sutun->addSpacing(12);

    // This inner area scrolls the grid sideways only; up and down it moves with the outer area,
    // together with the explanation and the link list.
    auto *izgaraKaydirma = new QScrollArea(icerik);
    izgaraKaydirma->setFrameShape(QFrame::NoFrame);
    izgaraKaydirma->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *izgara = new QWidget;
    auto *g = new QGridLayout(izgara);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(0);
    // Holds the corner above the day names and left of the period numbers. Grid row 0 and column 0
    // belong to headings, so day `d` stands in row `d + 1` and period `s` in column `s`.
    g->addItem(new QSpacerItem(90, 24), 0, 0);
    // A negative count becomes zero, which leaves the grid with day names alone.
    const qint64 saatSayisi = std::max<qint64>(0, girdi_.saatSayisi);
    for (qint64 s = 1; s <= saatSayisi; ++s) {
        QPushButton *b = basligi(QString::number(s), 36, 24, Qt::AlignCenter, izgara);
        b->setObjectName(QStringLiteral("saat_%1").arg(s));
        connect(b, &QPushButton::clicked, this, [this, s] {
            QList<Hucre> hucreler;
            for (qsizetype d = 0; d < girdi_.gunler.size(); ++d)
                hucreler.append(Hucre{d, s});
            durum_.topluca(hucreler);
            yenile();
        });
        saatDugmeleri_.append(b);
        g->addWidget(b, 0, int(s));
    }
    const QStringList adlar = gunAdlari();
    for (qsizetype d = 0; d < adlar.size(); ++d) {
        QPushButton *b = basligi(adlar[d], 90, 36, Qt::AlignLeft, izgara);
        b->setObjectName(QStringLiteral("gun_%1").arg(d));
        connect(b, &QPushButton::clicked, this, [this, d, saatSayisi] {
            QList<Hucre> hucreler;
            for (qint64 s = 1; s <= saatSayisi; ++s)
                hucreler.append(Hucre{d, s});
            durum_.topluca(hucreler);
            yenile();
        });
        gunDugmeleri_.append(b);
        g->addWidget(b, int(d) + 1, 0);
        for (qint64 s = 1; s <= saatSayisi; ++s) {
            auto *h = new UygunlukHucresi(izgara);
            // Days count from 0 and periods from 1: the third period of the first day is `{0, 3}`.
            // The headings build their cells the same way, and the keys must match for `yenile` to
            // find the state.
            const Hucre hucre{d, s};
            connect(h, &QAbstractButton::clicked, this, [this, hucre] {
                durum_.dongu(hucre);
                yenile();
            });
            hucreler_.insert(hucre, h);
            g->addWidget(h, int(d) + 1, int(s));
        }
    }
    // The area does not resize its widget, so the grid takes its size from its hint here and must
    // already be filled.
    izgaraKaydirma->setWidget(izgara);
    // With the vertical bar off, the area has to be as high as the whole grid. Five days give 24 +
    // 5 * 36 = 204, and the 14 added leave room for the horizontal bar.
    izgaraKaydirma->setFixedHeight(izgara->sizeHint().height() + 14);
    sutun->addWidget(izgaraKaydirma);

    if (!girdi_.baglantilar.isEmpty()) {
        sutun->addSpacing(14);
        auto *satir = new QHBoxLayout;
        satir->setSpacing(8);
        satir->addWidget(ortak::etiket(girdi_.baglantiEtiketi + QStringLiteral(": "), AppTheme::yazi(13.5, 600),
                                       ortak::TemaRengi::yazi, icerik));
        secici_ = new QComboBox(icerik);
        secici_->setObjectName(QStringLiteral("baglanti"));
        secici_->setMinimumContentsLength(8);
        secici_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // Added first and without data: it is index 0, and its invalid `itemData` is what the
        // handler below turns into no link.
        secici_->addItem(QStringLiteral("— Bağlı değil —"));
        QList<std::pair<QString, QString>> sirali = girdi_.baglantilar;
        // Sorted by label in a copy; entries with equal labels keep the order they were given in.
        std::stable_sort(sirali.begin(), sirali.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
        for (const auto &[id, etiket] : std::as_const(sirali))
            secici_->addItem(etiket, id);
        const int secili = durum_.bagli ? secici_->findData(*durum_.bagli) : 0;
        // Set before the signal is connected, so that filling the list does not write to `durum_`.
        // `findData` gives -1 when it finds nothing, which falls back to the unlinked row.
        secici_->setCurrentIndex(std::max(0, secili));
        connect(secici_, &QComboBox::currentIndexChanged, this, [this](int i) {
            const QVariant id = secici_->itemData(i);
            durum_.bagli = id.isValid() ? std::optional<QString>(id.toString()) : std::nullopt;
        });
        satir->addWidget(secici_, 1);
        sutun->addLayout(satir);
    }
    sutun->addStretch();
    kaydirma->setWidget(icerik);
    kok->addWidget(kaydirma, 1);

    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    QPushButton *vazgec = cizelge_ogeleri::dugme(QStringLiteral("Vazgeç"), DugmeRolu::metin);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    QPushButton *tamam = cizelge_ogeleri::dugme(QStringLiteral("Tamam"), DugmeRolu::birincil);
    tamam->setObjectName(QStringLiteral("tamam"));
    dugmeler->addWidget(vazgec);
    dugmeler->addWidget(tamam);
    kok->addLayout(dugmeler);
    // Neither button touches `durum_`, which already holds each change as it was made; they differ
    // only in how the dialog ends.
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    // Eight periods ask for 200 + 288 = 488 pixels of width; five would ask for 380 and get 480.
    // Five days give a height of 510, and from ten days on it stays at 680.
    resize(std::clamp(200 + int(saatSayisi) * 36, 480, 760), std::min(680, 330 + int(adlar.size()) * 36));
    // New cells start as `uygun`, so the states given to the dialog show only after this call.
    yenile();
}

QStringList UygunlukPenceresi::gunAdlari() const
{
    QStringList adlar;
    for (qsizetype d = 0; d < girdi_.gunler.size(); ++d)
        adlar.append(cizelge_satirlari::gunAdi(girdi_.gunler, d));
    return adlar;
}

// The cast holds because the constructor puts nothing but `UygunlukHucresi` into `hucreler_`.
// `kapali` is asked first, so a cell found in both sets shows as closed, in line with `dongu`,
// which also takes it from there first. Entries outside the grid have no widget and stay in
// `durum_` unshown.
void UygunlukPenceresi::yenile()
{
    for (auto it = hucreler_.cbegin(); it != hucreler_.cend(); ++it) {
        auto *h = static_cast<UygunlukHucresi *>(it.value());
        h->setHal(durum_.kapali.contains(it.key())  ? HucreHali::kapali
                  : durum_.gorev.contains(it.key()) ? HucreHali::gorev
                                                    : HucreHali::uygun);
    }
}

// The dialog's parent is the top-level window of `baglam`, or none when `baglam` is null. The
// lambda reads the result from the dialog's own state, so it has to run while the dialog still
// exists.
QCoro::Task<std::optional<UygunlukSonucu>> UygunlukPenceresi::goster(QWidget *baglam, UygunlukGirdisi girdi)
{
    return cizelge_ogeleri::kabulSonucu<UygunlukSonucu>(
        new UygunlukPenceresi(baglam ? baglam->window() : nullptr, std::move(girdi)),
        [](const UygunlukPenceresi &p) { return p.durum().sonuc(); });
}
