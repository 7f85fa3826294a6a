/*
 * Draws one exam room as a grid of seats and turns taps and drags into calls on the callbacks it
 * was given. No swap is made here: a seat reports a tap or a drop of another seat's reference, and
 * the outcome shows when goster is called with new data. SalonGorunumu makes the seats once in its
 * constructor, and goster refills the same widgets as long as the grid matches. A drag runs
 * through the toolkit or is delivered by hand, and both ways carry the same packed reference.
 * SalonSatiri paints one room's row from texts stored beforehand.
 */
#include "ekranlar/kelebek/kelebek_salon_plani.h"

#include "bilesenler/dugmeler.h"
#include "bilesenler/duz_metin.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tiklama/basma_hedefi.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "ekranlar/kelebek/kelebek_ortak.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QToolTip>
#include <QVBoxLayout>

using kelebek_sinav::KoltukRef;

namespace salon_plani {

// Seat 12 of room A becomes "12\nA". The number stands first because it can hold no newline, so
// coz may split at the first one whatever the room id contains.
QByteArray paketle(const KoltukRef &k)
{
    return QByteArray::number(k.koltuk) + '\n' + k.salon.toUtf8();
}

// Undoes paketle and gives nothing for null data, another kind of drag, a missing newline or a
// first part that is not a number. An empty room id still passes.
std::optional<KoltukRef> coz(const QMimeData *veri)
{
    if (!veri || !veri->hasFormat(surukleTuru))
        return std::nullopt;
    const QByteArray b = veri->data(surukleTuru);
    const qsizetype ayrac = b.indexOf('\n');
    if (ayrac < 0)
        return std::nullopt;
    bool tamam = false;
    const qint64 koltuk = b.left(ayrac).toLongLong(&tamam);
    if (!tamam)
        return std::nullopt;
    return KoltukRef{koltuk, QString::fromUtf8(b.mid(ayrac + 1))};
}

// Returns a reference to the one stored function, so a caller can put another in its place; until
// then it is the blocking QDrag::exec, set up on the first call.
SuruklemeYurutucu &suruklemeYurutucu()
{
    static SuruklemeYurutucu yurut = [](QDrag &surukle) { return surukle.exec(Qt::MoveAction); };
    return yurut;
}

namespace {

QString gozetmenMetni(const KelebekSinavSalonu &salon, bool atanmiyor)
{
    if (salon.gozetmenler.isEmpty())
        return atanmiyor ? QStringLiteral("Gözetmen atanmadı") : QStringLiteral("Gözetmen yok");
    QStringList adlar;
    for (const KelebekGozetmen &g : salon.gozetmenler)
        adlar.append(g.adSoyad);
    return adlar.join(QStringLiteral(", "));
}

// A desk's frame in the theme's faint border colour, taken whenever it
// paints, so that it stays faint after a switch of the theme.
class MasaCercevesi : public QFrame
{
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppColors::subtleBorder(this), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

QString sayiMetni(const KelebekSinavSalonu &salon)
{
    return QString::number(salon.ogrenciSayisi()) + QLatin1Char('/') + QString::number(salon.salon.kapasite()) +
           QStringLiteral(" öğrenci");
}

// The hint over the board: how to swap, or, with a seat chosen, where to
// tap next. It is as high as the longer of the two at its width, so that
// choosing a seat moves no seat.
class IpucuSatiri : public QLabel
{
public:
    explicit IpucuSatiri(QWidget *ebeveyn) : QLabel(ebeveyn)
    {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        secimle(false);
    }

    void secimle(bool secili)
    {
        // The constructor asks for false while secili_ is already false, so the empty text has to
        // let that first call through. Later repeats stop here without touching text, font or
        // colour.
        if (secili == secili_ && !text().isEmpty())
            return;
        secili_ = secili;
        setText(metin(secili));
        setFont(yazi(secili));
        if (secili)
            ortak::renkVer(this, QColor::fromRgba(kelebek_sinav::pas));
        else
            ortak::temaRengiVer(this, ortak::TemaRengi::ikincilYazi);
    }

    int heightForWidth(int genislik) const override
    {
        return std::max(yukseklik(false, genislik), yukseklik(true, genislik));
    }

private:
    static QString metin(bool secili)
    {
        return secili ? QStringLiteral("Şimdi yer değiştireceği koltuğa dokunun (başka salonu soldan seçebilirsiniz). "
                                       "Vazgeçmek için aynı koltuğa dokunun.")
                      : QStringLiteral("Yer değiştirmek için öğrenciyi başka koltuğa sürükleyin ya da iki koltuğa "
                                       "sırayla dokunun (başka salona da geçebilirsiniz).");
    }
    static QFont yazi(bool secili) { return AppTheme::yazi(12.5, secili ? 700 : 400); }

    int yukseklik(bool secili, int genislik) const
    {
        const QMargins m = contentsMargins();
        // The width is kept at 1 or more when the margins eat it up, and the height of 1 << 20 is
        // in effect no limit, so the wrapped text decides the result.
        const QRect alan(0, 0, std::max(1, genislik - m.left() - m.right()), 1 << 20);
        // Measured in the font of that state, since bold text can wrap onto more lines than
        // regular.
        return QFontMetrics(yazi(secili)).boundingRect(alan, Qt::TextWordWrap | Qt::AlignLeft, metin(secili)).height() +
               m.top() + m.bottom();
    }

    bool secili_ = false;
};

} // namespace

// ---- SalonSatiri

SalonSatiri::SalonSatiri(const KelebekSinavSalonu &salon, bool secili, int ihlal, bool gozetmenAtanmiyor,
                         QWidget *ebeveyn)
    : QAbstractButton(ebeveyn), salonId_(salon.salon.id)
{
    setObjectName(QStringLiteral("salon_") + salon.salon.id);
    setCursor(ortak::kaydaBagla(this, QStringLiteral("salon"), salon.salon.id) ? Qt::PointingHandCursor
                                                                                : Qt::ArrowCursor);
    goster(salon, secili, ihlal, gozetmenAtanmiyor);
}

// Stores finished texts and flags for paintEvent. salonId_ and the object name stay as the
// constructor set them, so a row keeps to its first room.
void SalonSatiri::goster(const KelebekSinavSalonu &salon, bool secili, int ihlal, bool gozetmenAtanmiyor)
{
    secili_ = secili;
    ihlal_ = ihlal;
    baslik_ = salon.salon.ad;
    if (salon.cinsiyet)
        baslik_ += *salon.cinsiyet == QLatin1String("K") ? QStringLiteral(" · Kız") : QStringLiteral(" · Erkek");
    alt_ = {sayiMetni(salon), gozetmenMetni(salon, gozetmenAtanmiyor)};
    // Red needs a room with students, no invigilator and gozetmenAtanmiyor off; a room without
    // students stays in the normal colour.
    kirmizi_ = salon.gozetmenler.isEmpty() && salon.ogrenciSayisi() > 0 && !gozetmenAtanmiyor;
    setToolTip(duz_metin::ipucu(baslik_));
    update();
}

QSize SalonSatiri::sizeHint() const
{
    return {270, 68};
}

void SalonSatiri::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const TemaRenkleri r = AppTheme::renkler(AppColors::dark(this));
    if (secili_) {
        p.setPen(Qt::NoPen);
        p.setBrush(r.ikincilKap);
        p.drawRoundedRect(QRectF(rect()).adjusted(4, 2, -4, -2), 10, 10);
    }
    const QRectF ic = QRectF(rect()).adjusted(16, 8, -16, -8);
    QFont baslik = AppTheme::yazi(14, 700);
    p.setFont(baslik);
    p.setPen(r.yazi);
    // The icon is 18 wide and 20 is set aside, which leaves a gap of 2; with ihlal_ at 0 the title
    // takes the full width.
    const double ikon = ihlal_ > 0 ? 20 : 0;
    const QFontMetricsF bm(baslik);
    p.drawText(QRectF(ic.left(), ic.top(), ic.width() - ikon, bm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               bm.elidedText(baslik_, Qt::ElideRight, ic.width() - ikon));
    if (ihlal_ > 0)
        ortak::ikonCiz(p, Ikon::hata, QRectF(ic.right() - 18, ic.top(), 18, 18), QColor::fromRgba(kelebek_sinav::kirmizi));
    QFont alt = AppTheme::yazi(12, 400);
    p.setFont(alt);
    p.setPen(kirmizi_ ? QColor::fromRgba(kelebek_sinav::kirmizi) : r.ikincilYazi);
    const QFontMetricsF am(alt);
    double y = ic.top() + bm.height() + 2;
    for (const QString &s : alt_) {
        p.drawText(QRectF(ic.left(), y, ic.width(), am.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   am.elidedText(s, Qt::ElideRight, ic.width()));
        y += am.height();
    }
}

// ---- KoltukKutusu

KoltukKutusu::KoltukKutusu(Bilgi bilgi, PlanEylemleri eylemler, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , bilgi_(std::move(bilgi))
    , eylemler_(std::move(eylemler))
    , el_(this, [this] { surukle(); }, [this](QPoint genel) { elindenBirak(genel); })
{
    // Named by seat number alone, because goster may later show the same number in another room.
    setObjectName(QStringLiteral("koltuk_") + QString::number(bilgi_.ref.koltuk));
    setMinimumHeight(58);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A press acts on the student the seat showed, not on the place: the
    // same seat come to seat another is another target for the window's
    // rules.
    ortak::boyaliKimlik(this, [this](QPoint) { return kimlik(); });
    imleciAyarla();
}

// Seat 12 of room A with student 77 gives koltuk:A/12:77. The press rules, goster's change test
// and the drag's start all rest on this text, so whatever should count as another target has to be
// part of it.
QString KoltukKutusu::kimlik() const
{
    return QStringLiteral("koltuk:%1/%2:%3").arg(bilgi_.ref.salon).arg(bilgi_.ref.koltuk).arg(bilgi_.kimde);
}

void KoltukKutusu::goster(Bilgi bilgi, bool istenen)
{
    const QString onceki = kimlik();
    bilgi_ = std::move(bilgi);
    // Another student where the user did not ask for one (a colleague's
    // swap, a failed swap's students back in place): for a press there the
    // seat came just now.
    if (!istenen && isVisible() && kimlik() != onceki)
        ortak::icerikDegisti(this);
    imleciAyarla();
    // A press begun earlier is forgotten once the seat takes no taps, so its release does nothing.
    if (!dokunulur())
        basilan_.reset();
    if (!etkin())
        uzerinde_ = false;
    update();
}

void KoltukKutusu::imleciAyarla()
{
    // The cursor follows dokunulur and drops follow etkin, two separate conditions. WA_SetCursor
    // tells whether a cursor is set already, which spares needless cursor changes.
    const bool el = dokunulur();
    if (el != testAttribute(Qt::WA_SetCursor)) {
        if (el)
            setCursor(Qt::PointingHandCursor);
        else
            unsetCursor();
    }
    setAcceptDrops(etkin());
}

void KoltukKutusu::setBekliyor(bool bekliyor)
{
    if (bekliyor == bekliyor_)
        return;
    bekliyor_ = bekliyor;
    imleciAyarla();
    if (!dokunulur())
        basilan_.reset();
    update();
}

QSize KoltukKutusu::sizeHint() const
{
    return {110, 58};
}

QSize KoltukKutusu::minimumSizeHint() const
{
    return {24, 58};
}

// The order is the priority: faults, then the choice, then the exam colour at half strength. A
// chosen seat with a fault therefore keeps red or orange, and only its stronger fill can show the
// choice.
QColor KoltukKutusu::cerceveRengi() const
{
    if (!bilgi_.ihlaller.isEmpty())
        return QColor::fromRgba(bilgi_.kural ? kelebek_sinav::kirmizi : kelebek_sinav::turuncu);
    if (bilgi_.secili)
        return QColor::fromRgba(kelebek_sinav::pas);
    if (!bilgi_.oturan || !bilgi_.renk)
        return AppColors::subtleBorder(this);
    return AppColors::saydam(*bilgi_.renk, 0.5);
}

double KoltukKutusu::cerceveKalinligi() const
{
    return (!bilgi_.ihlaller.isEmpty() || bilgi_.secili) ? 2.2 : 1.0;
}

QString KoltukKutusu::altMetin() const
{
    if (bilgi_.kapali)
        return QStringLiteral("kapalı");
    if (bilgi_.bosKalacak)
        return QStringLiteral("boş kalacak");
    if (bilgi_.oturan)
        return bilgi_.oturan->adSoyad();
    return {};
}

// The area for the icon's hint, kept apart from the drawing in ciz: with a frame of 1 the icon
// spans width - 21.5 to width - 7.5, and this covers width - 22 to width - 6. Change both
// together.
QRectF KoltukKutusu::tekIkonu() const
{
    return QRectF(width() - 22, 4, 16, 16);
}

// Draws for the screen and for the drag picture, which is why the choice, the gender letter and
// the fading are arguments. Opacity is left changed on the painter, so later drawing has to reset
// it.
void KoltukKutusu::ciz(QPainter &p, const QRectF &alan, bool secili, bool cinsiyet, bool soluk) const
{
    const TemaRenkleri r = AppTheme::renkler(AppColors::dark(this));
    p.setRenderHint(QPainter::Antialiasing);
    if (soluk)
        p.setOpacity(0.35);
    QColor dolgu = r.yuzey;
    if (bilgi_.kapali)
        dolgu = r.inceKenar;
    else if (bilgi_.oturan && bilgi_.renk)
        dolgu = AppColors::saydam(*bilgi_.renk, secili ? 0.3 : 0.12);
    QColor cerceve = cerceveRengi();
    double kalinlik = cerceveKalinligi();
    // cerceveRengi and cerceveKalinligi read bilgi_.secili, so a choice given only as argument, as
    // for the drag picture, is applied here. Faults keep their own frame.
    if (secili && bilgi_.ihlaller.isEmpty()) {
        cerceve = QColor::fromRgba(kelebek_sinav::pas);
        kalinlik = 2.2;
    }
    // A stroke is centred on its path; pulling the box in by half of it, 1.1 for 2.2, keeps the
    // line from being clipped.
    const QRectF kutu = alan.adjusted(kalinlik / 2, kalinlik / 2, -kalinlik / 2, -kalinlik / 2);
    p.setPen(QPen(cerceve, kalinlik));
    p.setBrush(dolgu);
    p.drawRoundedRect(kutu, 8, 8);

    const QRectF ic = kutu.adjusted(7, 4, -7, -4);
    QFont no = AppTheme::yazi(10, 900);
    p.setFont(no);
    p.setPen(r.ikincilYazi);
    const QFontMetricsF nm(no);
    p.drawText(QRectF(ic.left(), ic.top(), ic.width(), nm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               QString::number(bilgi_.ref.koltuk));
    // sag moves left with each mark drawn: the icon takes 14 plus a gap of 3, the arrow 12 plus 2.
    // A missing mark leaves no hole, and the gender letter lands in the next free place.
    double sag = ic.right();
    if (bilgi_.oturan) {
        if (bilgi_.oturan->tek) {
            ortak::ikonCiz(p, Ikon::kisi, QRectF(sag - 14, ic.top(), 14, 14), r.ikincilYazi);
            sag -= 17;
        }
        if (bilgi_.oturan->onSira) {
            p.drawText(QRectF(sag - 12, ic.top(), 12, nm.height()), Qt::AlignCenter, QStringLiteral("↑"));
            sag -= 14;
        }
        if (cinsiyet && bilgi_.cinsiyetGoster && bilgi_.oturan->cinsiyet)
            p.drawText(QRectF(sag - 12, ic.top(), 12, nm.height()), Qt::AlignCenter,
                       *bilgi_.oturan->cinsiyet == QLatin1String("K") ? QStringLiteral("K") : QStringLiteral("E"));
    }
    double y = ic.top() + nm.height() + 2;
    // These seats show a label where the name would be, and the return keeps a student from being
    // drawn over it.
    if (bilgi_.kapali || bilgi_.bosKalacak) {
        QFont f = AppTheme::yazi(11.5, bilgi_.kapali ? 500 : 700);
        p.setFont(f);
        p.setPen(bilgi_.kapali ? r.ikincilYazi : QColor::fromRgba(kelebek_sinav::turuncu));
        p.drawText(QRectF(ic.left(), y, ic.width(), QFontMetricsF(f).height()), Qt::AlignLeft | Qt::AlignVCenter,
                   altMetin());
        return;
    }
    if (!bilgi_.oturan)
        return;
    QFont ad = AppTheme::yazi(12, 700);
    const QFontMetricsF am(ad);
    p.setFont(ad);
    p.setPen(r.yazi);
    p.drawText(QRectF(ic.left(), y, ic.width(), am.height()), Qt::AlignLeft | Qt::AlignVCenter,
               am.elidedText(bilgi_.oturan->adSoyad(), Qt::ElideRight, ic.width()));
    y += am.height();
    QFont alt = AppTheme::yazi(10.5, 400);
    const QFontMetricsF altm(alt);
    p.setFont(alt);
    p.setPen(r.ikincilYazi);
    p.drawText(QRectF(ic.left(), y, ic.width(), altm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               altm.elidedText(bilgi_.oturan->numara + QStringLiteral(" · ") + bilgi_.oturan->sinifGosterim(),
                               Qt::ElideRight, ic.width()));
}

void KoltukKutusu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    ciz(p, QRectF(rect()), bilgi_.secili, true, surukleniyor_);
    if (bekliyor_) {
        // As the window washes out a control that cannot be pressed yet.
        QPainterPath yol;
        yol.addRoundedRect(QRectF(rect()), 8, 8);
        // ciz may have left the opacity at 0.35, which would thin the wash.
        p.setOpacity(1);
        p.fillPath(yol, AppColors::saydam(AppTheme::renkler(AppColors::dark(this)).yuzey, 0.62));
    }
    if (uzerinde_) {
        p.setOpacity(1);
        p.setPen(QPen(QColor::fromRgba(kelebek_sinav::pas), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
}

bool KoltukKutusu::event(QEvent *olay)
{
    if (olay->type() == QEvent::ToolTip) {
        auto *yardim = static_cast<QHelpEvent *>(olay);
        if (bilgi_.oturan && bilgi_.oturan->tek && tekIkonu().contains(yardim->pos())) {
            QToolTip::showText(yardim->globalPos(), QStringLiteral("Yanı boş oturur"), this);
            return true;
        }
        // A name shortened on the seat is given whole, above the seat's faults.
        QStringList satirlar;
        if (bilgi_.oturan && !bilgi_.kapali && !bilgi_.bosKalacak) {
            // The name's room as ciz leaves it, less 2 more: a seat 110 wide with a frame of 1
            // gives 93, while ciz has 95. The font measured below must stay the one used there.
            const double en = width() - 2 - cerceveKalinligi() - 14;
            if (QFontMetricsF(AppTheme::yazi(12, 700)).horizontalAdvance(bilgi_.oturan->adSoyad()) > en)
                satirlar << bilgi_.oturan->adSoyad();
        }
        satirlar << bilgi_.ihlaller;
        if (!satirlar.isEmpty())
            QToolTip::showText(yardim->globalPos(), duz_metin::ipucu(satirlar.join(QLatin1Char('\n'))), this);
        else
            QToolTip::hideText();
        // Counts as handled even with nothing to show; hideText closes a hint that is still open.
        return true;
    }
    return QWidget::event(olay);
}

void KoltukKutusu::mousePressEvent(QMouseEvent *olay)
{
    if (dokunulur() && olay->button() == Qt::LeftButton)
        basilan_ = olay->position().toPoint();
}

void KoltukKutusu::mouseMoveEvent(QMouseEvent *olay)
{
    // Small tremors stay a tap: with a drag distance of 10, a move of 6 across and 3 down makes 9
    // and is ignored.
    if (!basilan_ || !bilgi_.oturan || !etkin() ||
        (olay->position().toPoint() - *basilan_).manhattanLength() < QApplication::startDragDistance())
        return;
    tutulan_ = *basilan_;
    // Clearing the press keeps the later release from counting as a tap too. The identity is
    // stored before iste, because suruklemeVerisi checks it when the drag starts.
    basilan_.reset();
    basilanKimlik_ = kimlik();
    el_.iste();
}

std::unique_ptr<QMimeData> KoltukKutusu::suruklemeVerisi() const
{
    // The plan shown anew between the press and the drag's start: the
    // press was aimed at the student it found, who may not be here now.
    if (!bilgi_.oturan || !etkin() || kimlik() != basilanKimlik_)
        return nullptr;
    auto veri = std::make_unique<QMimeData>();
    veri->setData(salon_plani::surukleTuru, salon_plani::paketle(bilgi_.ref));
    return veri;
}

void KoltukKutusu::surukle()
{
    std::unique_ptr<QMimeData> veri = suruklemeVerisi();
    if (!veri)
        return;
    const qreal oran = devicePixelRatioF();
    // The pixmap is sized in device pixels and drawn in logical ones: 110 by 58 at a ratio of 2
    // becomes 220 by 116, which stays sharp under the cursor.
    QPixmap resim(size() * oran);
    resim.setDevicePixelRatio(oran);
    resim.fill(Qt::transparent);
    {
        QPainter p(&resim);
        ciz(p, QRectF(rect()), true, false, false);
    }
    // exec runs its own event loop, in which this seat could be deleted; ben turns null then and
    // guards the members afterwards.
    QPointer<KoltukKutusu> ben = this;
    // The drag belongs to this seat; the screen holds its rebuilds until the
    // drag ends, so neither goes while the toolkit still runs it.
    auto *surukle = new QDrag(this);
    surukle->setMimeData(veri.release());
    surukle->setPixmap(resim);
    surukle->setHotSpot(tutulan_);
    surukleniyor_ = true;
    update();
    // A copy of the callback outlives the seat, so the closing false is sent even if the seat is
    // gone, and the screen is not left holding its rebuilds.
    const std::function<void(bool)> suruklemede = eylemler_.suruklemede;
    if (suruklemede)
        suruklemede(true);
    suruklemeYurutucu()(*surukle);
    if (ben) {
        surukleniyor_ = false;
        update();
    }
    if (suruklemede)
        suruklemede(false);
}

void KoltukKutusu::elindenBirak(QPoint genel)
{
    // The other way a drag can end: the data is built at the drop itself, with the same identity
    // check, and veri stays alive until teslimEt has returned.
    const std::unique_ptr<QMimeData> veri = suruklemeVerisi();
    QWidget *alt = el_suruklemesi::altindaki(this, genel);
    if (!veri || !alt)
        return;
    const std::function<void(bool)> suruklemede = eylemler_.suruklemede;
    if (suruklemede)
        suruklemede(true);
    el_suruklemesi::teslimEt(alt, genel, veri.get());
    if (suruklemede)
        suruklemede(false);
}

void KoltukKutusu::mouseReleaseEvent(QMouseEvent *olay)
{
    // el_ sees a left release first; when it reports true, the release belongs to it and no tap
    // follows.
    if (olay->button() == Qt::LeftButton && el_.birakildi(olay->globalPosition().toPoint()))
        return;
    if (!basilan_ || olay->button() != Qt::LeftButton)
        return;
    // Cleared before the test, so a release outside the seat cancels the tap rather than leaving
    // it pending.
    basilan_.reset();
    if (rect().contains(olay->position().toPoint()) && eylemler_.dokun)
        eylemler_.dokun(bilgi_.ref, bilgi_.oturan.has_value());
}

void KoltukKutusu::dragEnterEvent(QDragEnterEvent *olay)
{
    const std::optional<KoltukRef> gelen = salon_plani::coz(olay->mimeData());
    if (!etkin() || !gelen || *gelen == bilgi_.ref)
        return;
    olay->acceptProposedAction();
    uzerinde_ = true;
    update();
}

void KoltukKutusu::dragLeaveEvent(QDragLeaveEvent *)
{
    uzerinde_ = false;
    update();
}

void KoltukKutusu::dropEvent(QDropEvent *olay)
{
    // A drop brings no dragLeaveEvent, so the outline is cleared here first, whether the drop is
    // taken or refused.
    uzerinde_ = false;
    update();
    const std::optional<KoltukRef> gelen = salon_plani::coz(olay->mimeData());
    if (!etkin() || !gelen || *gelen == bilgi_.ref)
        return;
    olay->acceptProposedAction();
    if (eylemler_.degistir)
        eylemler_.degistir(*gelen, bilgi_.ref);
}

// ---- SalonGorunumu

bool SalonGorunumu::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() == QEvent::Resize && nesne == kaydirma_->viewport()) {
        // The bar's width is what the viewport lacks. With a sagKenar of 20 and a bar of 12 the
        // margin drops to 8, so margin and bar together keep their width; a bar wider than
        // sagKenar gives 0.
        const int cubuk = kaydirma_->width() - kaydirma_->viewport()->width();
        QMargins m = icerik_->layout()->contentsMargins();
        m.setRight(std::max(0, sagKenar - cubuk));
        // Setting margins lays the content out anew, so it is skipped when nothing changed.
        if (m != icerik_->layout()->contentsMargins())
            icerik_->layout()->setContentsMargins(m);
    }
    return QWidget::eventFilter(nesne, olay);
}

int SalonGorunumu::dogalYukseklik(int genislik) const
{
    QLayout *d = icerik_->layout();
    // The hint over the board wraps, so the height depends on the width; a plain size hint would
    // miss that.
    return d->hasHeightForWidth() ? d->totalHeightForWidth(genislik) : d->totalSizeHint().height();
}

QColor SalonGorunumu::renk(const KelebekYer &yer, const QStringList &anahtarlar)
{
    return QColor::fromRgba(
        kelebek_sinav::anahtarRengi(kelebek_modeli::turAnahtari(yer.birim, yer.sinif, yer.ders), anahtarlar));
}

SalonGorunumu::SalonGorunumu(const KelebekSinavSalonu &salon, const KelebekSinav &sinav,
                             const QList<KelebekSinavTuru> &turler, const PlanDurumu &durum, Eylemler eylemler,
                             QWidget *ebeveyn)
    : QWidget(ebeveyn), salon_(salon.salon), gecmis_(sinav.gecmis)
{
    setObjectName(QStringLiteral("salon_plani"));
    QVBoxLayout *d = kelebek_ortak::kaydirmali(this, 20);
    d->setContentsMargins(20, 6, 20, 4);
    d->setSpacing(6);
    icerik_ = d->parentWidget();
    // The scroll bar stands in the right margin when it comes: the seats
    // keep their width and places when the plan's room shrinks under it.
    auto *kaydirma = findChild<QScrollArea *>();
    kaydirma->viewport()->installEventFilter(this);
    kaydirma_ = kaydirma;

    // One line whatever it shows: the invigilators' names give way to the
    // room's name and are cut short, so the seats below never move down.
    auto *ust = new QHBoxLayout;
    ad_ = kelebek_ortak::etiket(QString(), 20, 700, this);
    ad_->setObjectName(QStringLiteral("ad"));
    ad_->setWordWrap(false);
    ust->addWidget(ad_);
    sayi_ = kelebek_ortak::etiket(QString(), 13, 500, this, ortak::TemaRengi::ikincilYazi);
    sayi_->setWordWrap(false);
    ust->addWidget(sayi_);
    ust->addStretch();
    auto *rozet = new QLabel(this);
    ortak::ikonVer(rozet, Ikon::kisi, 18, ortak::TemaRengi::ikincilYazi);
    ust->addWidget(rozet);
    gozetmen_ = new ortak::KisalanEtiket(this);
    gozetmen_->setObjectName(QStringLiteral("gozetmenler"));
    gozetmen_->setTextFormat(Qt::PlainText);
    gozetmen_->setFont(AppTheme::yazi(13, 600));
    ust->addWidget(gozetmen_, 1, Qt::AlignRight);
    // A past session gets neither this button nor the hint below, so goster has to test both
    // pointers.
    if (!gecmis_) {
        degistir_ = ortak::dugme(QStringLiteral("Değiştir"), DugmeRolu::metin, std::nullopt, std::nullopt, this);
        degistir_->setObjectName(QStringLiteral("gozetmenDegistir"));
        ortak::yeriniKoru(degistir_);
        // The id is read from salon_ at the click, because goster may have moved the view to
        // another room of the same grid.
        connect(degistir_, &QPushButton::clicked, this, [this, e = eylemler.gozetmenDegistir] {
            if (e)
                e(salon_.id);
        });
        ust->addWidget(degistir_);
    }
    d->addLayout(ust);
    kagit_ = kelebek_ortak::etiket(QString(), 13, 500, this);
    kagit_->setObjectName(QStringLiteral("kagit"));
    kagit_->setWordWrap(false);
    ortak::yeriniKoru(kagit_);
    d->addWidget(kagit_);
    if (!gecmis_) {
        ipucu_ = new IpucuSatiri(this);
        ipucu_->setObjectName(QStringLiteral("ipucu"));
        ortak::yeriniKoru(ipucu_);
        d->addWidget(ipucu_);
    }
    QLabel *tahta = kelebek_ortak::etiket(QStringLiteral("T A H T A"), 12, 700, this, Qt::white);
    tahta->setAlignment(Qt::AlignCenter);
    tahta->setMinimumHeight(26);
    tahta->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 8px; color: white; }")
                             .arg(QColor::fromRgba(AppTheme::lacivert).name()));
    d->addWidget(tahta);

    // The seats are made in their numbers' order: row by row from the
    // board, desk by desk, seat by seat.
    const KelebekSalon &s = salon_;
    switch (kelebek_modeli::izgaraCizimi(s)) {
    // Here and for a grid too large to draw, koltuklar_ stays empty and goster stops before the
    // seats.
    case kelebek_modeli::IzgaraCizimi::bos: break;
    case kelebek_modeli::IzgaraCizimi::cokBuyuk: {
        QLabel *not_ = kelebek_ortak::etiket(kelebek_modeli::cokBuyukMetni(s), 13, 500, this,
                                             ortak::TemaRengi::ikincilYazi);
        not_->setObjectName(QStringLiteral("cizilemez"));
        d->addWidget(not_);
        break;
    }
    case kelebek_modeli::IzgaraCizimi::cizilir: {
        koltuklar_.reserve(s.koltukSayisi());
        for (qint64 i = 0; i < s.sira; ++i) {
            auto *satir = new QHBoxLayout;
            satir->setSpacing(14);
            for (qint64 j = 0; j < s.sutun; ++j) {
                auto *masa = new MasaCercevesi(this);
                masa->setObjectName(QStringLiteral("masa"));
                auto *md = new QHBoxLayout(masa);
                md->setContentsMargins(3, 3, 3, 3);
                md->setSpacing(4);
                for (qint64 k = 0; k < s.kisi; ++k) {
                    KoltukKutusu::Bilgi b;
                    // With 2 seats a desk and 3 desks a row, the second seat (k = 1) of the last
                    // desk (j = 2) in the second row (i = 1) is 2 * (2 + 3) + 1 + 1 = 12. goster
                    // keeps this number and changes just the room.
                    b.ref = {s.kisi * (j + s.sutun * i) + k + 1, s.id};
                    auto *koltuk = new KoltukKutusu(std::move(b), eylemler, masa);
                    md->addWidget(koltuk);
                    koltuklar_.append(koltuk);
                }
                satir->addWidget(masa, 1);
            }
            d->addLayout(satir);
        }
        break;
    }
    }
    d->addStretch();
    // The seats hold nothing but their reference until this call, which cannot be refused, as the
    // grid and the past flag were just copied from the same arguments.
    goster(salon, sinav, turler, durum);
}

void SalonGorunumu::setBekliyor(bool bekliyor)
{
    // Closed seats and past sessions get false, so they are never washed out.
    for (KoltukKutusu *koltuk : std::as_const(koltuklar_))
        koltuk->setBekliyor(bekliyor && !koltuk->bilgi().kapali && !gecmis_);
}

// Refreshes everything in place and returns true, or returns false before touching anything when
// the grid or the past flag differs. Equal seat counts are not enough: 3 columns by 4 rows does
// not take over 4 by 3.
bool SalonGorunumu::goster(const KelebekSinavSalonu &salon, const KelebekSinav &sinav,
                           const QList<KelebekSinavTuru> &turler, const PlanDurumu &durum)
{
    const std::optional<KoltukRef> &secili = durum.secili;
    const bool duzenlenebilir = durum.duzenlenebilir;
    const KelebekSalon &s = salon.salon;
    if (s.sutun != salon_.sutun || s.sira != salon_.sira || s.kisi != salon_.kisi || sinav.gecmis != gecmis_)
        return false;
    // Another room of the same grid takes these seats: the plan stands
    // still while the user goes from room to room.
    salon_ = s;
    const bool atanmiyor = sinav.gozetmenAtama == QLatin1String("yok");
    ad_->setText(s.ad);
    sayi_->setText(sayiMetni(salon));
    gozetmen_->setText(gozetmenMetni(salon, atanmiyor));
    // Unlike the row in SalonSatiri, this turns red even for a room without students.
    if (salon.gozetmenler.isEmpty() && !atanmiyor)
        ortak::renkVer(gozetmen_, QColor::fromRgba(kelebek_sinav::kirmizi));
    else
        ortak::temaRengiVer(gozetmen_, ortak::TemaRengi::yazi);
    if (degistir_)
        degistir_->setVisible(duzenlenebilir);
    kagit_->setText(QStringLiteral("✉ Kâğıt: ") + KelebekSinav::kagitMetni(salon, turler));
    kagit_->setVisible(!salon.yerler().empty());
    if (ipucu_) {
        // The cast holds because the constructor puts nothing but an IpucuSatiri in ipucu_.
        static_cast<IpucuSatiri *>(ipucu_)->secimle(secili.has_value());
        ipucu_->setVisible(duzenlenebilir);
    }
    if (koltuklar_.isEmpty())
        return true;
    QStringList anahtarlar;
    for (const KelebekSinavTuru &t : turler)
        anahtarlar.append(t.anahtar);
    const QHash<qint64, kelebek_sinav::KoltukIsareti> isaretler = kelebek_sinav::koltukIsaretleri(sinav, s.id);
    const bool cinsiyet = sinav.cinsiyetKurali != QLatin1String("yok");
    for (KoltukKutusu *koltuk : std::as_const(koltuklar_)) {
        KoltukKutusu::Bilgi b;
        b.ref = {koltuk->bilgi().ref.koltuk, s.id};
        const qint64 no = b.ref.koltuk;
        if (const KelebekYer *y = salon.yer(no)) {
            b.oturan = *y;
            b.renk = renk(*y, anahtarlar);
        }
        b.kapali = s.kapali.count(no) > 0;
        // The room is compared too, so seat 5 chosen in one room does not light up in another.
        b.secili = secili && *secili == b.ref;
        const auto isaret = isaretler.constFind(no);
        if (isaret != isaretler.cend()) {
            b.ihlaller = isaret->metinler;
            b.kural = isaret->kural;
        }
        b.cinsiyetGoster = cinsiyet;
        b.bosKalacak = salon.bosKalacak(no);
        b.duzenlenebilir = duzenlenebilir;
        b.dokunmaBekler = durum.dokunmaBekler && !gecmis_;
        // The caller's kimde decides who the seat stands for; without it the student's id does, or
        // an empty text on a free seat. It feeds kimlik, and with it the change test in
        // KoltukKutusu::goster.
        b.kimde = durum.kimde ? durum.kimde(b.ref) : (b.oturan ? b.oturan->ogrenciId : QString());
        koltuk->goster(std::move(b), durum.istenen);
    }
    return true;
}

} // namespace salon_plani
