#include "ekranlar/pansiyon/pansiyon_listesi.h"

#include "bilesenler/cipler.h"
#include "theme/app_theme.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace {

constexpr int aralik = 8;      // between rows
constexpr int satirIci = 14;   // inside a row
constexpr int dugmeCapi = 34;
constexpr int dugmeArasi = 8;
constexpr int dugmelerGenisligi = 3 * dugmeCapi + 2 * dugmeArasi;
constexpr int cipYuksekligi = 22;

QFont adYazisi()
{
    return AppTheme::yazi(15, 700);
}

QFont kucukYazi()
{
    return AppTheme::yazi(12);
}

// At most two lines: as many whole words as fit on the first, the rest
// elided on the second.
QString ikiSatir(const QFontMetrics &olcu, const QString &metin, int genislik, int &satirSayisi)
{
    satirSayisi = 1;
    if (olcu.horizontalAdvance(metin) <= genislik)
        return metin;
    const QStringList sozcukler = metin.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString ilk;
    qsizetype i = 0;
    for (; i < sozcukler.size(); ++i) {
        const QString aday = ilk.isEmpty() ? sozcukler[i] : ilk + QLatin1Char(' ') + sozcukler[i];
        if (!ilk.isEmpty() && olcu.horizontalAdvance(aday) > genislik)
            break;
        ilk = aday;
    }
    if (i >= sozcukler.size())
        return olcu.elidedText(metin, Qt::ElideRight, genislik);
    satirSayisi = 2;
    return olcu.elidedText(ilk, Qt::ElideRight, genislik) + QLatin1Char('\n')
           + olcu.elidedText(sozcukler.mid(i).join(QLatin1Char(' ')), Qt::ElideRight, genislik);
}

} // namespace

const QStringList &PansiyonListesi::durumlar()
{
    static const QStringList liste{QStringLiteral("var"), QStringLiteral("yok"), QStringLiteral("izinli")};
    return liste;
}

QColor PansiyonListesi::durumRengi(const QString &durum)
{
    if (durum == QLatin1String("var"))
        return QColor::fromRgba(AppTheme::yesil);
    if (durum == QLatin1String("yok"))
        return QColor::fromRgba(AppTheme::kirmizi);
    return QColor::fromRgba(AppTheme::kehribar);
}

PansiyonListesi::PansiyonListesi(QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , hedefler_(this, [this] { return hedefListesi(); })
{
    setObjectName(QStringLiteral("pansiyon_listesi"));
    // The pointing hand, and the wash, follow the pointer.
    setMouseTracking(true);
    QSizePolicy politika(QSizePolicy::Preferred, QSizePolicy::Fixed);
    politika.setHeightForWidth(true);
    setSizePolicy(politika);
}

void PansiyonListesi::setSatirlar(QList<PansiyonSatiri> satirlar, bool soluk, QStringList elleIzinSatirlari)
{
    satirlar_ = std::move(satirlar);
    soluk_ = soluk;
    elleIzinSatirlari_ = std::move(elleIzinSatirlari);
    yerlesimGenisligi_ = -1;
    // A button that now stands for another student, or elsewhere (a leave
    // line came or went above it, a reload sorted the rows anew), moved in
    // under the pointer; the buttons that kept their student and place keep
    // taking presses.
    hedefler_.degisti();
    updateGeometry();
    update();
}

QString PansiyonListesi::hedefAdi(const QString &ogrenciId, const QString &durum)
{
    return ogrenciId + QChar(0x1f) + durum;
}

QList<BoyaliHedefler::Hedef> PansiyonListesi::hedefListesi() const
{
    QList<BoyaliHedefler::Hedef> liste;
    liste.reserve(satirlar_.size() * durumlar().size());
    for (qsizetype i = 0; i < satirlar_.size(); ++i) {
        // A mark button acts on the student's mark as the row shows it: "V"
        // pressed to mark "var" and "V" pressed to take it back are two
        // presses, and one meant for the first never does the second.
        const QString gosterilen = QChar(0x1f) + satirlar_[i].durum;
        for (const QString &durum : durumlar())
            liste.append({hedefAdi(satirlar_[i].ogrenciId, durum) + gosterilen,
                          QRectF(dugmeAlani(i, durum).adjusted(-3, -3, 3, 3))});
    }
    return liste;
}

void PansiyonListesi::yerlestir(int genislik) const
{
    if (genislik == yerlesimGenisligi_)
        return;
    yerlesimGenisligi_ = genislik;
    const QFontMetrics ad(adYazisi());
    const QFontMetrics kucuk(kucukYazi());
    const int metinGenisligi = std::max(40, genislik - 2 * satirIci - dugmelerGenisligi - 12);
    yerlesim_.clear();
    yerlesim_.reserve(satirlar_.size());
    const auto satirSayisi = [&kucuk, metinGenisligi](const QString &metin) {
        int n = 0;
        ikiSatir(kucuk, metin, metinGenisligi, n);
        return n;
    };
    // A press can give any row a hand "izinli", or take a hand mark away
    // and show the leave under it: the row has that room from the start.
    int elleIzin = 0;
    if (!soluk_) {
        for (const QString &metin : elleIzinSatirlari_)
            elleIzin = std::max(elleIzin, satirSayisi(metin));
    }
    int y = 0;
    for (const PansiyonSatiri &s : satirlar_) {
        Yerlesim l;
        l.y = y;
        l.ad = ikiSatir(ad, s.ad, metinGenisligi, l.adSatiri);
        l.ayrinti = kucuk.elidedText(s.ayrinti, Qt::ElideRight, metinGenisligi);
        if (s.izinSatiri)
            l.izin = ikiSatir(kucuk, *s.izinSatiri, metinGenisligi, l.izinSatiri);
        int izinYeri = l.izinSatiri;
        if (!soluk_)
            izinYeri = std::max({izinYeri, elleIzin, s.izniSatiri ? satirSayisi(*s.izniSatiri) : 0});
        int h = satirIci + l.adSatiri * ad.lineSpacing() + 3 + kucuk.lineSpacing();
        if (s.kurumCipi)
            h += 6 + cipYuksekligi;
        if (izinYeri > 0)
            h += 4 + izinYeri * kucuk.lineSpacing();
        l.yukseklik = std::max(h + satirIci, dugmeCapi + 2 * satirIci);
        y += l.yukseklik + aralik;
        yerlesim_.append(l);
    }
}

int PansiyonListesi::heightForWidth(int genislik) const
{
    yerlestir(genislik);
    if (yerlesim_.isEmpty())
        return 0;
    return yerlesim_.last().y + yerlesim_.last().yukseklik;
}

QSize PansiyonListesi::sizeHint() const
{
    return {400, heightForWidth(width() > 0 ? width() : 400)};
}

QSize PansiyonListesi::minimumSizeHint() const
{
    return {240, 0};
}

void PansiyonListesi::resizeEvent(QResizeEvent *olay)
{
    QWidget::resizeEvent(olay);
    if (yerlesimGenisligi_ != width()) {
        yerlestir(width());
        updateGeometry();
    }
    hedefler_.degisti();
}

void PansiyonListesi::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    // The page scrolls the list under a pointer that rests: each widget it
    // lies in is watched for moves.
    for (QWidget *w = parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        w->installEventFilter(this);
}

bool PansiyonListesi::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() == QEvent::Move && imlec_)
        imleciYenile();
    return QWidget::eventFilter(nesne, olay);
}

void PansiyonListesi::moveEvent(QMoveEvent *olay)
{
    QWidget::moveEvent(olay);
    if (imlec_)
        imleciYenile();
}

void PansiyonListesi::imleciYenile()
{
    const QPointF yer = mapFromGlobal(*imlec_);
    if (rect().contains(yer.toPoint()))
        hedefler_.uzerinde(yer);
    else
        hedefler_.uzerinde(std::nullopt);
}

QRect PansiyonListesi::satirAlani(qsizetype satir) const
{
    yerlestir(width());
    if (satir < 0 || satir >= yerlesim_.size())
        return {};
    return {0, yerlesim_[satir].y, width(), yerlesim_[satir].yukseklik};
}

QRect PansiyonListesi::dugmeAlani(qsizetype satir, const QString &durum) const
{
    const QRect alan = satirAlani(satir);
    const qsizetype sira = durumlar().indexOf(durum);
    if (alan.isNull() || sira < 0)
        return {};
    const int x = alan.right() - satirIci - dugmelerGenisligi + int(sira) * (dugmeCapi + dugmeArasi);
    return {x, alan.center().y() - dugmeCapi / 2, dugmeCapi, dugmeCapi};
}

QStringList PansiyonListesi::satirMetinleri(qsizetype satir) const
{
    yerlestir(width());
    if (satir < 0 || satir >= yerlesim_.size())
        return {};
    const PansiyonSatiri &s = satirlar_[satir];
    QStringList m{yerlesim_[satir].ad, yerlesim_[satir].ayrinti};
    if (s.kurumCipi)
        m.append(*s.kurumCipi);
    if (s.izinSatiri)
        m.append(yerlesim_[satir].izin);
    return m;
}

void PansiyonListesi::paintEvent(QPaintEvent *olay)
{
    yerlestir(width());
    if (yerlesim_.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool koyu = AppColors::dark(this);
    const TemaRenkleri renkler = AppTheme::renkler(koyu);
    const QFontMetrics ad(adYazisi());
    const QFontMetrics kucuk(kucukYazi());
    const QRect acik = olay->rect();
    // Only the rows in the exposed strip are painted.
    auto ilk = std::lower_bound(yerlesim_.cbegin(), yerlesim_.cend(), acik.top(),
                                [](const Yerlesim &l, int y) { return l.y + l.yukseklik < y; });
    for (auto it = ilk; it != yerlesim_.cend() && it->y <= acik.bottom(); ++it) {
        const qsizetype i = it - yerlesim_.cbegin();
        const PansiyonSatiri &s = satirlar_[i];
        const QRectF kutu(0.5, it->y + 0.5, width() - 1, it->yukseklik - 1);
        const bool isaretli = !s.durum.isEmpty();
        p.setPen(QPen(isaretli ? durumRengi(s.durum) : renkler.inceKenar, isaretli ? 1.6 : 1));
        p.setBrush(renkler.yuzey);
        p.drawRoundedRect(kutu, 14, 14);

        const int x = satirIci;
        int y = it->y + satirIci;
        const int metinGenisligi = width() - 2 * satirIci - dugmelerGenisligi - 12;
        p.setPen(renkler.yazi);
        p.setFont(adYazisi());
        p.drawText(QRect(x, y, metinGenisligi, it->adSatiri * ad.lineSpacing()), Qt::AlignLeft | Qt::AlignTop, it->ad);
        y += it->adSatiri * ad.lineSpacing() + 3;
        p.setFont(kucukYazi());
        p.setPen(renkler.ikincilYazi);
        p.drawText(QRect(x, y, metinGenisligi, kucuk.lineSpacing()), Qt::AlignLeft | Qt::AlignTop, it->ayrinti);
        y += kucuk.lineSpacing();
        if (s.kurumCipi) {
            y += 6;
            const QSize boyut = SoftChip::boyut(*s.kurumCipi, false, 11);
            SoftChip::ciz(p, QRectF(x, y, std::min(boyut.width(), metinGenisligi), cipYuksekligi), *s.kurumCipi,
                          QColor::fromRgba(AppTheme::vurgu), koyu, {}, 11);
            p.setFont(kucukYazi());
            y += cipYuksekligi;
        }
        if (s.izinSatiri) {
            y += 4;
            p.setPen(QColor::fromRgba(AppTheme::kehribar));
            p.drawText(QRect(x, y, metinGenisligi, it->izinSatiri * kucuk.lineSpacing()), Qt::AlignLeft | Qt::AlignTop,
                       it->izin);
        }

        p.save();
        if (soluk_)
            p.setOpacity(0.5);
        p.setFont(AppTheme::yazi(14, 800));
        static const QStringList harfler{QStringLiteral("V"), QStringLiteral("Y"), QStringLiteral("İ")};
        for (qsizetype d = 0; d < durumlar().size(); ++d) {
            const QRectF daire = QRectF(dugmeAlani(i, durumlar()[d])).adjusted(1, 1, -1, -1);
            const QColor renk = durumRengi(durumlar()[d]);
            const bool secili = s.durum == durumlar()[d];
            p.setPen(QPen(renk, 1.6));
            p.setBrush(secili ? QBrush(renk) : QBrush(Qt::NoBrush));
            p.drawEllipse(daire);
            p.setPen(secili ? QColor(Qt::white) : renk);
            p.drawText(daire, Qt::AlignCenter, harfler[d]);
        }
        p.restore();
    }
    hedefler_.golgeCiz(p);
}

std::pair<qsizetype, QString> PansiyonListesi::dugmeBul(const QPoint &yer) const
{
    yerlestir(width());
    const auto satir = std::lower_bound(yerlesim_.cbegin(), yerlesim_.cend(), yer.y(),
                                        [](const Yerlesim &l, int y) { return l.y + l.yukseklik < y; });
    if (satir == yerlesim_.cend() || yer.y() < satir->y)
        return {-1, {}};
    const qsizetype i = satir - yerlesim_.cbegin();
    for (const QString &durum : durumlar()) {
        if (dugmeAlani(i, durum).adjusted(-3, -3, 3, 3).contains(yer))
            return {i, durum};
    }
    return {i, {}};
}

bool PansiyonListesi::event(QEvent *olay)
{
    // The buttons' spoken names, as their letters are short.
    if (olay->type() == QEvent::ToolTip) {
        auto *ipucu = static_cast<QHelpEvent *>(olay);
        const auto [satir, durum] = dugmeBul(ipucu->pos());
        static const QStringList adlar{QStringLiteral("Var"), QStringLiteral("Yok"), QStringLiteral("İzinli")};
        if (durum.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(ipucu->globalPos(), adlar[durumlar().indexOf(durum)], this);
        return true;
    }
    return QWidget::event(olay);
}

void PansiyonListesi::mousePressEvent(QMouseEvent *olay)
{
    basilan_.reset();
    if (olay->button() != Qt::LeftButton)
        return;
    imlec_ = olay->globalPosition();
    const auto [satir, durum] = dugmeBul(olay->position().toPoint());
    const bool dugmede = satir >= 0 && !durum.isEmpty();
    // A mark is one click: the second press of a double click on the same
    // button would take back what the first one set. A press let go counts
    // as the latest one, so a hand pressing on and on marks once.
    if (hedefler_.yutulur(olay, dugmede ? hedefAdi(satirlar_[satir].ogrenciId, durum) : QString()) || !dugmede)
        return;
    basilan_ = {satirlar_[satir].ogrenciId, durum};
}

void PansiyonListesi::mouseDoubleClickEvent(QMouseEvent *olay)
{
    // The toolkit hands the second press of its own double click over as
    // this event alone.
    mousePressEvent(olay);
}

void PansiyonListesi::mouseReleaseEvent(QMouseEvent *olay)
{
    if (olay->button() != Qt::LeftButton)
        return;
    const std::optional<std::pair<QString, QString>> basilan = std::exchange(basilan_, std::nullopt);
    const auto [satir, durum] = dugmeBul(olay->position().toPoint());
    // Released on the button it pressed, as a button is clicked.
    if (basilan && satir >= 0 && satirlar_[satir].ogrenciId == basilan->first && durum == basilan->second)
        Q_EMIT isaretIstendi(basilan->first, durum);
}

void PansiyonListesi::mouseMoveEvent(QMouseEvent *olay)
{
    imlec_ = olay->globalPosition();
    // The pointing hand over a button that takes a press now.
    hedefler_.uzerinde(olay->position());
}

void PansiyonListesi::leaveEvent(QEvent *olay)
{
    imlec_.reset();
    hedefler_.uzerinde(std::nullopt);
    QWidget::leaveEvent(olay);
}
