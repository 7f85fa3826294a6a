/*
 * Supplies the line icons, the styled buttons, a busy button, a segmented choice, a wrapping
 * layout and the press handling for targets that a widget paints itself. The icons come from one
 * drawing function, which is wrapped as a picture, a drawer or a QIcon for the buttons. For
 * painted targets the last list the owner reported is kept and compared with the new one, so that
 * places whose meaning changed can be announced. The same stored list answers which target lies
 * under the pointer and whether it is shaded while a press there is held off. The owner therefore
 * has to call degisti whenever its targets change.
 */
#include "bilesenler/cizelge_ogeleri.h"

#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "theme/app_theme.h"

#include <QButtonGroup>
#include <QCursor>
#include <QHBoxLayout>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace cizelge_ogeleri {

// The icons on a 24 by 24 grid in lines of 2, as the program's other icons.
void ikonCiz(QPainter &p, CizelgeIkonu ikon, const QRectF &alan, const QColor &renk)
{
    // The scaling below would otherwise stay on the caller's painter and distort what it draws
    // next.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(alan.topLeft());
    // The pen scales along with the grid: in an area 18 wide the factor is 0.75, so a line of 2
    // comes out 1.5 wide. An area that is not square stretches the icon.
    p.scale(alan.width() / 24.0, alan.height() / 24.0);
    p.setPen(QPen(renk, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath y;
    // There is no default case: a value without a case of its own leaves the path empty and draws
    // nothing.
    switch (ikon) {
    case CizelgeIkonu::ekle:
        y.moveTo(12, 5); y.lineTo(12, 19); y.moveTo(5, 12); y.lineTo(19, 12);
        break;
    case CizelgeIkonu::yukle:
        y.moveTo(12, 15); y.lineTo(12, 4); y.moveTo(7.5, 8.5); y.lineTo(12, 4); y.lineTo(16.5, 8.5);
        y.moveTo(4, 15); y.lineTo(4, 19); y.lineTo(20, 19); y.lineTo(20, 15);
        break;
    case CizelgeIkonu::kopya:
        y.addRoundedRect(QRectF(8.5, 8.5, 11.5, 11.5), 2, 2);
        // The sheet behind is an open line that stops at the edges of the front one. Nothing is
        // filled here, so a full outline would show through.
        y.moveTo(15.5, 8.5); y.lineTo(15.5, 5.5); y.quadTo(15.5, 4, 14, 4); y.lineTo(5.5, 4); y.quadTo(4, 4, 4, 5.5);
        y.lineTo(4, 14); y.quadTo(4, 15.5, 5.5, 15.5); y.lineTo(8.5, 15.5);
        break;
    case CizelgeIkonu::sil:
        y.moveTo(4, 7); y.lineTo(20, 7); y.moveTo(9.5, 7); y.lineTo(9.5, 4.5); y.lineTo(14.5, 4.5); y.lineTo(14.5, 7);
        y.moveTo(6, 7); y.lineTo(7, 20); y.lineTo(17, 20); y.lineTo(18, 7);
        y.moveTo(10, 11); y.lineTo(10, 16.5); y.moveTo(14, 11); y.lineTo(14, 16.5);
        break;
    case CizelgeIkonu::takvim:
        y.addRoundedRect(QRectF(3.5, 5, 17, 15.5), 2.5, 2.5);
        y.moveTo(3.5, 10); y.lineTo(20.5, 10); y.moveTo(8, 3); y.lineTo(8, 7); y.moveTo(16, 3); y.lineTo(16, 7);
        break;
    case CizelgeIkonu::isilti:
        // The four curves share the control point (10, 10), which pulls their sides inwards and
        // turns the outline into a star with four points.
        y.moveTo(10, 3); y.quadTo(10, 10, 3, 10); y.quadTo(10, 10, 10, 17); y.quadTo(10, 10, 17, 10);
        y.quadTo(10, 10, 10, 3);
        y.moveTo(18, 14); y.lineTo(18, 21); y.moveTo(14.5, 17.5); y.lineTo(21.5, 17.5);
        break;
    case CizelgeIkonu::yazici:
        y.moveTo(7, 8); y.lineTo(7, 3.5); y.lineTo(17, 3.5); y.lineTo(17, 8);
        y.addRoundedRect(QRectF(3.5, 8, 17, 8.5), 2, 2);
        y.moveTo(7, 13.5); y.lineTo(7, 20.5); y.lineTo(17, 20.5); y.lineTo(17, 13.5);
        break;
    case CizelgeIkonu::geriAl:
        y.moveTo(9, 5); y.lineTo(4.5, 9.5); y.lineTo(9, 14);
        y.moveTo(4.5, 9.5); y.lineTo(14, 9.5); y.cubicTo(22, 9.5, 22, 20, 14, 20); y.lineTo(8, 20);
        break;
    case CizelgeIkonu::yinele:
        y.moveTo(15, 5); y.lineTo(19.5, 9.5); y.lineTo(15, 14);
        y.moveTo(19.5, 9.5); y.lineTo(10, 9.5); y.cubicTo(2, 9.5, 2, 20, 10, 20); y.lineTo(16, 20);
        break;
    case CizelgeIkonu::gecmis:
        // Moving to the start of the arc first avoids a line from the path's origin. A negative
        // sweep runs clockwise in Qt, and 340 of 360 degrees leave a gap of 20 between the angles
        // 200 and 220.
        y.arcMoveTo(QRectF(4, 4, 16, 16), 200);
        y.arcTo(QRectF(4, 4, 16, 16), 200, -340);
        y.moveTo(3, 9); y.lineTo(4.6, 14.2); y.lineTo(9, 11.5);
        y.moveTo(12, 8); y.lineTo(12, 12); y.lineTo(15, 14);
        break;
    case CizelgeIkonu::kaydet:
        y.moveTo(5, 4); y.lineTo(16, 4); y.lineTo(20, 8); y.lineTo(20, 20); y.lineTo(4, 20); y.lineTo(4, 5);
        y.quadTo(4, 4, 5, 4);
        y.moveTo(8, 4); y.lineTo(8, 9); y.lineTo(15, 9); y.lineTo(15, 4);
        y.addRoundedRect(QRectF(8, 13, 8, 7), 1, 1);
        break;
    case CizelgeIkonu::kapat:
    case CizelgeIkonu::carpi:
        y.moveTo(6, 6); y.lineTo(18, 18); y.moveTo(18, 6); y.lineTo(6, 18);
        break;
    case CizelgeIkonu::ara:
        y.addEllipse(QPointF(10.5, 10.5), 6, 6);
        y.moveTo(15, 15); y.lineTo(20, 20);
        break;
    case CizelgeIkonu::sol:
        y.moveTo(15, 5); y.lineTo(8, 12); y.lineTo(15, 19);
        break;
    case CizelgeIkonu::sag:
        y.moveTo(9, 5); y.lineTo(16, 12); y.lineTo(9, 19);
        break;
    case CizelgeIkonu::el:
        y.moveTo(8, 13); y.lineTo(8, 6); y.quadTo(8, 4.5, 9.5, 4.5); y.quadTo(11, 4.5, 11, 6); y.lineTo(11, 11);
        y.moveTo(11, 6); y.quadTo(11, 3.5, 12.5, 3.5); y.quadTo(14, 3.5, 14, 6); y.lineTo(14, 11);
        y.moveTo(14, 7); y.quadTo(14, 5.5, 15.5, 5.5); y.quadTo(17, 5.5, 17, 7); y.lineTo(17, 14);
        y.cubicTo(17, 18.5, 14.5, 20.5, 11.5, 20.5); y.cubicTo(8.5, 20.5, 7, 19, 5.5, 16.5); y.lineTo(4, 13.5);
        y.quadTo(3.5, 12, 5, 11.5); y.quadTo(6.5, 11, 8, 13);
        break;
    case CizelgeIkonu::tasi:
        y.moveTo(12, 3); y.lineTo(12, 21); y.moveTo(3, 12); y.lineTo(21, 12);
        y.moveTo(9.5, 5.5); y.lineTo(12, 3); y.lineTo(14.5, 5.5);
        y.moveTo(9.5, 18.5); y.lineTo(12, 21); y.lineTo(14.5, 18.5);
        y.moveTo(5.5, 9.5); y.lineTo(3, 12); y.lineTo(5.5, 14.5);
        y.moveTo(18.5, 9.5); y.lineTo(21, 12); y.lineTo(18.5, 14.5);
        break;
    case CizelgeIkonu::bol:
        y.addRoundedRect(QRectF(3.5, 6, 7, 12), 1.5, 1.5);
        y.addRoundedRect(QRectF(13.5, 6, 7, 12), 1.5, 1.5);
        break;
    case CizelgeIkonu::birlestir:
        y.addRoundedRect(QRectF(3.5, 6, 17, 12), 1.5, 1.5);
        y.moveTo(8, 12); y.lineTo(16, 12); y.moveTo(13.5, 9.5); y.lineTo(16, 12); y.lineTo(13.5, 14.5);
        break;
    case CizelgeIkonu::kilitAcik:
        y.addRoundedRect(QRectF(5, 10.5, 14, 10), 2, 2);
        y.moveTo(8, 10.5); y.lineTo(8, 7.5); y.cubicTo(8, 2.5, 16, 2.5, 16, 6);
        break;
    case CizelgeIkonu::kaldir:
        y.addEllipse(QPointF(12, 12), 9, 9);
        y.moveTo(8, 12); y.lineTo(16, 12);
        break;
    case CizelgeIkonu::dur:
        y.addRoundedRect(QRectF(6, 6, 12, 12), 2, 2);
        break;
    case CizelgeIkonu::ok:
        y.moveTo(4, 12); y.lineTo(19, 12); y.moveTo(13, 6); y.lineTo(19, 12); y.lineTo(13, 18);
        break;
    case CizelgeIkonu::canta:
        y.addRoundedRect(QRectF(3.5, 7.5, 17, 12), 2, 2);
        y.moveTo(9, 7.5); y.lineTo(9, 5); y.lineTo(15, 5); y.lineTo(15, 7.5);
        y.moveTo(3.5, 12.5); y.lineTo(20.5, 12.5);
        break;
    case CizelgeIkonu::indir:
        y.moveTo(12, 4); y.lineTo(12, 15); y.moveTo(7.5, 10.5); y.lineTo(12, 15); y.lineTo(16.5, 10.5);
        y.moveTo(4, 15); y.lineTo(4, 19); y.lineTo(20, 19); y.lineTo(20, 15);
        break;
    case CizelgeIkonu::duzenle:
        y.moveTo(4, 20); y.lineTo(4.8, 15.8); y.lineTo(15.5, 5.1); y.quadTo(17, 3.6, 18.5, 5.1); y.lineTo(18.9, 5.5);
        // Closing the outline gives its last corner a join like the others instead of two loose
        // line ends.
        y.quadTo(20.4, 7, 18.9, 8.5); y.lineTo(8.2, 19.2); y.closeSubpath();
        y.moveTo(13.5, 7); y.lineTo(17, 10.5);
        break;
    case CizelgeIkonu::kitap:
        y.moveTo(12, 6.5); y.cubicTo(9.5, 4.5, 6, 4.5, 3.5, 5.5); y.lineTo(3.5, 19); y.cubicTo(6, 18, 9.5, 18, 12, 20);
        y.cubicTo(14.5, 18, 18, 18, 20.5, 19); y.lineTo(20.5, 5.5); y.cubicTo(18, 4.5, 14.5, 4.5, 12, 6.5);
        y.lineTo(12, 20);
        break;
    case CizelgeIkonu::topluluk:
        y.addEllipse(QPointF(9, 8.5), 3, 3);
        y.moveTo(3.5, 19); y.cubicTo(3.5, 15, 5.8, 13.5, 9, 13.5); y.cubicTo(12.2, 13.5, 14.5, 15, 14.5, 19);
        y.moveTo(15.5, 5.8); y.cubicTo(17.5, 5.8, 18.5, 7, 18.5, 8.5); y.cubicTo(18.5, 10, 17.5, 11.2, 15.5, 11.2);
        y.moveTo(17, 13.7); y.cubicTo(19.3, 14.2, 20.5, 16, 20.5, 19);
        break;
    case CizelgeIkonu::oda:
        y.moveTo(3.5, 20.5); y.lineTo(20.5, 20.5);
        y.moveTo(6, 20.5); y.lineTo(6, 4.5); y.quadTo(6, 3.5, 7, 3.5); y.lineTo(17, 3.5); y.quadTo(18, 3.5, 18, 4.5);
        y.lineTo(18, 20.5);
        // Half a unit of line with round caps 2 wide comes out as a dot.
        y.moveTo(14.5, 12); y.lineTo(14.5, 12.5);
        break;
    case CizelgeIkonu::bina:
        y.moveTo(3.5, 20.5); y.lineTo(20.5, 20.5);
        y.moveTo(5.5, 20.5); y.lineTo(5.5, 4.5); y.lineTo(14.5, 4.5); y.lineTo(14.5, 20.5);
        y.moveTo(14.5, 9.5); y.lineTo(18.5, 9.5); y.lineTo(18.5, 20.5);
        y.moveTo(8.5, 8.5); y.lineTo(11.5, 8.5); y.moveTo(8.5, 12); y.lineTo(11.5, 12); y.moveTo(8.5, 15.5);
        y.lineTo(11.5, 15.5);
        break;
    case CizelgeIkonu::liste:
        y.addRoundedRect(QRectF(5, 3.5, 14, 17), 2, 2);
        y.moveTo(8.5, 8.5); y.lineTo(15.5, 8.5); y.moveTo(8.5, 12); y.lineTo(15.5, 12); y.moveTo(8.5, 15.5);
        y.lineTo(12.5, 15.5);
        break;
    }
    p.drawPath(y);
    p.restore();
}

QPixmap ikonResmi(CizelgeIkonu ikon, int boyut, const QColor &renk)
{
    return ortak::cizimResmi(boyut, 2.0, [&](QPainter &p, const QRectF &alan) { ikonCiz(p, ikon, alan, renk); });
}

IkonCizici cizici(CizelgeIkonu ikon)
{
    // The icon is captured by value because the drawer outlives this call and may run at a later
    // paint.
    return [ikon](QPainter &p, const QRectF &alan, const QColor &renk) { ikonCiz(p, ikon, alan, renk); };
}

QIcon simge(CizelgeIkonu ikon, int boyut, const QColor &renk)
{
    QIcon s(ikonResmi(ikon, boyut, renk));
    // Without a picture for the disabled state Qt would derive a grey one from the normal picture;
    // this keeps the hue and fades it.
    s.addPixmap(ikonResmi(ikon, boyut, AppColors::saydam(renk, 0.4)), QIcon::Disabled);
    return s;
}

QPushButton *dugme(const QString &metin, DugmeRolu rol, std::optional<CizelgeIkonu> ikon, QWidget *ebeveyn)
{
    auto *d = new QPushButton(metin, ebeveyn);
    dugmeStili(d, rol, ikon);
    return d;
}

// Works on a button that already exists, so that subclasses such as MesgulDugme can take the same
// look from their own constructor.
void dugmeStili(QPushButton *d, DugmeRolu rol, std::optional<CizelgeIkonu> ikon)
{
    d->setCursor(Qt::PointingHandCursor);
    // In a dialog a push button is otherwise an auto default one, which Enter can press while
    // another field has the focus.
    d->setAutoDefault(false);
    d->setStyleSheet(QStringLiteral("QPushButton { min-height: 34px; max-height: 34px; padding: 0 14px; border-radius: 10px;"
                                    " font-size: 13px; font-weight: 700; }"));
    ortak::rolVer(d, rol);
    // Without an icon the button keeps whatever icon it has; this does not clear it.
    if (ikon)
        ikonVer(d, *ikon, 18);
}

void ikonVer(QAbstractButton *d, CizelgeIkonu ikon, int boyut)
{
    ortak::ikonVer(d, cizici(ikon), boyut);
}

QPushButton *ikonDugmesi(CizelgeIkonu ikon, const QString &ipucu, QWidget *ebeveyn)
{
    auto *d = new QPushButton(ebeveyn);
    d->setCursor(Qt::PointingHandCursor);
    d->setAutoDefault(false);
    d->setToolTip(ipucu);
    // The button has no text, so the tooltip doubles as the name a screen reader can announce.
    d->setAccessibleName(ipucu);
    d->setFixedSize(36, 36);
    // A radius of 18 on the fixed 36 by 36 square makes a full circle; change the size and the
    // radius together.
    d->setStyleSheet(QStringLiteral("QPushButton { padding: 0; border-radius: 18px; }"));
    ortak::rolVer(d, DugmeRolu::ikon);
    ikonVer(d, ikon, 20);
    return d;
}

} // namespace cizelge_ogeleri

MesgulDugme::MesgulDugme(const QString &metin, DugmeRolu rol, CizelgeIkonu ikon, QWidget *ebeveyn)
    : MesgulDugme(metin, rol, cizelge_ogeleri::cizici(ikon), ebeveyn)
{
}

MesgulDugme::MesgulDugme(const QString &metin, DugmeRolu rol, Ikon ikon, QWidget *ebeveyn)
    : MesgulDugme(metin, rol, ortak::cizici(ikon), ebeveyn)
{
}

// The other two constructors turn their icon into a drawer and end up here. The style is applied
// without an icon because the drawer is set separately on the next line.
MesgulDugme::MesgulDugme(const QString &metin, DugmeRolu rol, IkonCizici ciz, QWidget *ebeveyn)
    : QPushButton(metin, ebeveyn), donus_(new QVariantAnimation(this))
{
    cizelge_ogeleri::dugmeStili(this, rol, std::nullopt);
    ortak::ikonVer(this, std::move(ciz), 18);
    // Read back after the button has been given its icon, and kept because the spinning replaces
    // it frame by frame; setMesgul restores this copy.
    ikon_ = icon();
    donus_->setStartValue(0.0);
    donus_->setEndValue(360.0);
    donus_->setDuration(900);
    // A loop count of -1 repeats until stop is called.
    donus_->setLoopCount(-1);
    connect(donus_, &QVariantAnimation::valueChanged, this, [this](const QVariant &aci) {
        // In the text's colour of the state it shows: a busy button is
        // disabled, and neither the enabled text of a filled one (white)
        // nor the toolkit's greyed copy of a picture shows on the disabled
        // fill.
        const QPixmap resim = ortak::cizimResmi(18, 2.0, [&](QPainter &p, const QRectF &) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(ortak::onRengi(this, isEnabled()), 2, Qt::SolidLine, Qt::RoundCap));
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
            // The arc spans 270 degrees, and the minus sign turns it clockwise: at a value of 90
            // it starts at -1440, which is six o'clock.
            p.drawArc(QRectF(2, 2, 14, 14), int(-aci.toDouble() * 16), 270 * 16);
        });
        QIcon ikon(resim);
        ikon.addPixmap(resim, QIcon::Disabled);
        setIcon(ikon);
    });
}

void MesgulDugme::setMesgul(bool mesgul)
{
    // A repeated call with the same state returns early, so it neither restarts the turn nor
    // touches the enabled state.
    if (mesgul == mesgul_)
        return;
    mesgul_ = mesgul;
    // Ending the busy state enables the button whatever it was before, so a caller that wants it
    // disabled must do that afterwards.
    setEnabled(!mesgul);
    if (mesgul) {
        donus_->start();
    } else {
        // Stopped before the icon is put back, so that no later frame can replace it.
        donus_->stop();
        setIcon(ikon_);
    }
}

// Each option is a text with a number, and the number becomes the button's id in the group. The
// group is exclusive by default, so checking one button unchecks the previous one. The number -1
// cannot serve as a value: Qt takes it as a request to assign an id itself and also returns it
// when nothing is checked.
BolumluSecim::BolumluSecim(const QList<std::pair<QString, int>> &secenekler, int secili, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , grup_(new QButtonGroup(this))
{
    auto *d = new QHBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    for (qsizetype i = 0; i < secenekler.size(); ++i) {
        auto *b = new QPushButton(secenekler[i].first, this);
        b->setCheckable(true);
        b->setAutoDefault(false);
        b->setCursor(Qt::PointingHandCursor);
        b->setProperty("bolum", true);
        // Rounded corners go to the outer ends only: of three buttons the first gets 10 on the
        // left, the middle one none and the last 10 on the right. A lone button is both first and
        // last and gets all four.
        b->setStyleSheet(QStringLiteral("QPushButton { border-top-left-radius: %1px; border-bottom-left-radius: %1px;"
                                        " border-top-right-radius: %2px; border-bottom-right-radius: %2px; }")
                             .arg(i == 0 ? 10 : 0)
                             .arg(i == secenekler.size() - 1 ? 10 : 0));
        grup_->addButton(b, secenekler[i].second);
        d->addWidget(b);
    }
    setSecili(secili);
    // idClicked reports clicks, not setChecked, so a selection made through setSecili does not
    // send secildi back to the caller.
    connect(grup_, &QButtonGroup::idClicked, this, &BolumluSecim::secildi);
}

int BolumluSecim::secili() const
{
    // Gives -1 while no option is checked, for instance when the initial value matched none.
    return grup_->checkedId();
}

void BolumluSecim::setSecili(int deger)
{
    // A value without a button leaves the present choice as it is.
    if (QAbstractButton *b = grup_->button(deger))
        b->setChecked(true);
}

QPushButton *BolumluSecim::dugme(int deger) const
{
    // Null for a value that is not among the options, so the caller has to check.
    return qobject_cast<QPushButton *>(grup_->button(deger));
}

AkisDuzeni::AkisDuzeni(QWidget *ebeveyn, int yatayAra, int dikeyAra)
    : QLayout(ebeveyn), yatay_(yatayAra), dikey_(dikeyAra)
{
    setContentsMargins(0, 0, 0, 0);
}

AkisDuzeni::~AkisDuzeni()
{
    // A layout subclass owns its items and must delete them itself. The widgets inside them are
    // not deleted by this; they belong to their parent widget.
    qDeleteAll(ogeler_);
}

void AkisDuzeni::addItem(QLayoutItem *oge)
{
    ogeler_.append(oge);
}

QLayoutItem *AkisDuzeni::takeAt(int i)
{
    // Qt's loops that empty a layout go on until they get null, so an index out of range must end
    // in null. An item taken out belongs to the caller from then on.
    return i >= 0 && i < ogeler_.size() ? ogeler_.takeAt(i) : nullptr;
}

QSize AkisDuzeni::minimumSize() const
{
    // Items can wrap until each has a line of its own, so the least size is the widest minimum by
    // the tallest one, not their sum.
    QSize boyut;
    for (const QLayoutItem *oge : ogeler_)
        boyut = boyut.expandedTo(oge->minimumSize());
    const QMargins k = contentsMargins();
    return boyut + QSize(k.left() + k.right(), k.top() + k.bottom());
}

void AkisDuzeni::setGeometry(const QRect &alan)
{
    QLayout::setGeometry(alan);
    yerlestir(alan, true);
}

// Walks the items from left to right and starts a new line when the next one does not fit. It
// returns the total height with the margins; with uygula false it just measures and moves nothing.
// With 100 of inner width, a gap of 8 and items of 40, 40 and 30, the second ends at 88 and the
// third would run from 96 to 126, so it opens the second line.
int AkisDuzeni::yerlestir(const QRect &alan, bool uygula) const
{
    const QRect ic = alan.marginsRemoved(contentsMargins());
    int x = ic.x();
    int y = ic.y();
    int satirYuksekligi = 0;
    for (QLayoutItem *oge : ogeler_) {
        // A hidden widget's item counts as empty and takes neither room nor a gap.
        if (oge->isEmpty())
            continue;
        // An item wider than a whole line gets the line and is cut by itself.
        QSize boyut = oge->sizeHint();
        // The width is cut to the line but not below the item's own minimum, which wins when the
        // two conflict.
        boyut.setWidth(std::max(std::min(boyut.width(), ic.width()), oge->minimumSize().width()));
        // QRect::right() is the last pixel inside, hence the + 1. The height is 0 until a line has
        // an item, so one that is too wide for any line does not leave an empty line above itself.
        if (x + boyut.width() > ic.right() + 1 && satirYuksekligi > 0) {
            x = ic.x();
            y += satirYuksekligi + dikey_;
            satirYuksekligi = 0;
        }
        if (uygula)
            oge->setGeometry(QRect(QPoint(x, y), boyut));
        x += boyut.width() + yatay_;
        satirYuksekligi = std::max(satirYuksekligi, boyut.height());
    }
    // y began below the top margin, so subtracting alan.y() keeps that margin in the result; the
    // bottom one is added.
    return y + satirYuksekligi - alan.y() + contentsMargins().bottom();
}

namespace {

// Tells the painted targets of a widget when it came to show, or moved on
// the screen as a widget around it was laid out anew: the targets under a
// resting pointer are others then, or the same in another place.
class BoyaliHedefIzleyici : public QObject
{
public:
    BoyaliHedefIzleyici(QWidget *w, std::function<void()> gosterildi, std::function<void()> kaydi)
        : QObject(w), w_(w), gosterildi_(std::move(gosterildi)), kaydi_(std::move(kaydi))
    {
        izle();
    }

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        switch (olay->type()) {
        case QEvent::ParentChange:
            // Not while the filters of the widget are being walked.
            if (!izlenecek_) {
                // The flag folds several parent changes into one rebuild, which runs once control
                // is back in the event loop.
                izlenecek_ = true;
                QMetaObject::invokeMethod(this, [this] { izle(); }, Qt::QueuedConnection);
            }
            break;
        case QEvent::Show:
            if (nesne == w_)
                gosterildi_();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            // The widget's own size is its owner's to tell: its targets change.
            if (nesne != w_)
                kaydi_();
            break;
        default:
            break;
        }
        // The events are just observed; returning true would keep them from the widgets they were
        // sent to.
        return false;
    }

private:
    // The widget and every widget around it up to its window.
    void izle()
    {
        // Cleared before the rebuild, so that a later change of parent can queue the next one.
        izlenecek_ = false;
        // The old chain may hold widgets that were destroyed since, and QPointer reads as null for
        // those.
        for (const QPointer<QWidget> &a : std::as_const(ataler_))
            if (a)
                a->removeEventFilter(this);
        ataler_.clear();
        for (QWidget *a = w_; a; a = a->parentWidget()) {
            a->installEventFilter(this);
            // Added before the check for a window, so the window itself is in the chain and its
            // moves are heard too.
            ataler_.append(a);
            if (a->isWindow())
                break;
        }
    }

    QWidget *w_;
    std::function<void()> gosterildi_;
    std::function<void()> kaydi_;
    QList<QPointer<QWidget>> ataler_;
    bool izlenecek_ = false;
};

} // namespace

BoyaliHedefler::BoyaliHedefler(QWidget *w, Hedefler hedefler)
    : w_(w), hedefler_(std::move(hedefler))
{
    ortak::tekrarBasilir(w);
    // Without a function that lists the targets there is no timer, no watcher and no shade, and
    // degisti returns at once; the check for second presses still works.
    if (hedefler_) {
        yerlesme_ = new QTimer(w);
        yerlesme_->setSingleShot(true);
        // The timer marks the end of a wait: the shade is worked out again and goes away if the
        // place has settled.
        QObject::connect(yerlesme_, &QTimer::timeout, w, [this] { golgeyiGuncelle(); });
        izleyici_ = new BoyaliHedefIzleyici(w, [this] { degisti(); }, [this] { golgeyiGuncelle(); });
        // A resting pointer's press acts on the target that lay under it.
        ortak::boyaliKimlik(w, [this](QPoint yer) {
            if (!onceki_)
                return QString();
            // Searched from the back, so where targets overlap the one listed last wins. The other
            // lookups under the pointer use the same order and must agree with this one.
            const auto h = std::find_if(onceki_->crbegin(), onceki_->crend(),
                                        [yer](const Hedef &x) { return x.alan.contains(yer); });
            return h != onceki_->crend() ? h->ad : QString();
        }, [this] {
            ortak::BoyaliParcalar l;
            for (const Hedef &h : onceki_.value_or(QList<Hedef>()))
                l.append({h.alan.toAlignedRect(), h.ad});
            return l;
        });
    }
}

BoyaliHedefler::~BoyaliHedefler()
{
    // The callbacks of both use this object, so neither may outlive it, although the widget is
    // their parent.
    delete izleyici_;
    delete yerlesme_;
}

bool BoyaliHedefler::yutulur(const QMouseEvent *olay, const QString &hedef)
{
    // A press also tells where the pointer is, even if no move came before it. It is noted before
    // the verdict, so a swallowed press counts too.
    isaretci_ = olay->globalPosition();
    return ikinciBasma(olay, hedef);
}

// A press is a second one if it has the same button and follows closely in time and place, or
// closely in time on the same named target. An empty name never matches by target, so such presses
// are judged by place alone.
bool BoyaliHedefler::ikinciBasma(const QMouseEvent *olay, const QString &hedef)
{
    const Basma bu{olay->timestamp(), olay->globalPosition(), olay->button(), hedef};
    const bool ikinci = son_ && son_->dugme == bu.dugme
        && (PencereDuzeni::ciftTiklamada(son_->zaman, son_->yer, bu.zaman, bu.yer)
            || (!hedef.isEmpty() && hedef == son_->hedef
                && PencereDuzeni::ciftTiklamada(son_->zaman, son_->yer, bu.zaman, son_->yer)));
    // Stored even when the press was a second one, so a third quick press is measured against the
    // second and not the first.
    son_ = bu;
    return ikinci;
}

// Compares the stored targets with the present ones by name, reports the places that now mean
// something else, then stores the new list. The first call, and calls while the widget is hidden,
// just store it. New targets whose name istenen accepts are kept out of the report, so their
// places are not announced as changed.
void BoyaliHedefler::degisti(const std::function<bool(const QString &ad)> &istenen)
{
    if (!hedefler_)
        return;
    QList<Hedef> simdi = hedefler_();
    if (onceki_ && w_->isVisible()) {
        // The names are the keys, so they have to be unique: of two targets with one name just the
        // last area would be compared.
        QHash<QString, QRectF> eski;
        QHash<QString, QRectF> yeni;
        for (const Hedef &h : std::as_const(*onceki_))
            eski.insert(h.ad, h.alan);
        for (const Hedef &h : std::as_const(simdi))
            yeni.insert(h.ad, h.alan);
        // The target under the pointer moved in the widget (rows came or
        // went above it): a scrolling page that holds it scrolls by as much,
        // and it and what moved with it stay where they stood on the screen.
        // A target that moved away from its neighbours (its record went to
        // another group) is not followed: the page stays, and what came
        // under the pointer is another's.
        QPointF kayma;
        if (const std::optional<QPointF> isaretci = isaretciYeri()) {
            const auto h = std::find_if(onceki_->crbegin(), onceki_->crend(),
                                        [&isaretci](const Hedef &x) { return x.alan.contains(*isaretci); });
            const auto it = h != onceki_->crend() ? yeni.constFind(h->ad) : yeni.cend();
            const qreal fark = it != yeni.cend() ? it->top() - h->alan.top() : 0;
            // The order of the tests matters, since the last call does the scrolling and must not
            // run for a target that left its neighbours. If a target goes from top 40 to 64 and
            // the page follows, kayma is 24, and old areas shifted by 24 match their new ones and
            // count as unchanged.
            if (fark != 0 && komsusuylaKaydi(*h, fark, yeni) && ortak::boyaliSatirKaydi(w_, int(fark)))
                kayma = QPointF(0, fark);
        }
        // Where a target now stands for another, stands elsewhere, came or
        // went; one that stayed as it was keeps taking presses.
        QRegion degisen;
        QRegion istenenYer;
        // This pass takes the old places of targets that vanished or moved, the next one the new
        // places of those that came or moved. A target that moves without the page following adds
        // both its places.
        for (const Hedef &h : std::as_const(*onceki_)) {
            const auto it = yeni.constFind(h.ad);
            if (it == yeni.cend() || *it != h.alan.translated(kayma))
                degisen += h.alan.translated(kayma).toAlignedRect();
        }
        for (const Hedef &h : std::as_const(simdi)) {
            const auto it = eski.constFind(h.ad);
            if (it == eski.cend() && istenen && istenen(h.ad))
                istenenYer += h.alan.toAlignedRect();
            else if (it == eski.cend() || it->translated(kayma) != h.alan)
                degisen += h.alan.toAlignedRect();
        }
        // Taken out after both passes, so a wanted target keeps its place even where an old target
        // stood.
        degisen -= istenenYer;
        // Parts outside the widget cannot be pressed there, and a change that lies wholly outside
        // is not reported.
        degisen &= w_->rect();
        if (!degisen.isEmpty())
            ortak::icerikDegisti(w_, degisen);
    }
    // Replaced only after the comparison, and before the shade is worked out, because
    // golgeyiGuncelle reads this list.
    onceki_ = std::move(simdi);
    golgeyiGuncelle();
}

// Tells whether a target moved together with its surroundings, judged by the nearest surviving
// target of another row below and above. If a row of 24 comes in above, the target and its
// neighbour both move by 24 and the answer is true. If the target jumps by 96 while its neighbours
// move by -24 and 0, it is false. Without any neighbour left it counts as moved along.
bool BoyaliHedefler::komsusuylaKaydi(const Hedef &hedef, qreal fark, const QHash<QString, QRectF> &yeni) const
{
    // How far a target of another row that is still there moved.
    const auto kaydi = [&](const Hedef &x) {
        const auto it = yeni.constFind(x.ad);
        // Targets with the same top share the row and would move with it anyway, so they prove
        // nothing; this also skips the target itself.
        return x.alan.top() != hedef.alan.top() && it != yeni.cend() ? std::optional(it->top() - x.alan.top())
                                                                       : std::nullopt;
    };
    const auto bu = std::find_if(onceki_->cbegin(), onceki_->cend(), [&hedef](const Hedef &x) { return x.ad == hedef.ad; });
    std::optional<qreal> alttaki;
    for (auto k = bu; k != onceki_->cend() && !alttaki; ++k)
        alttaki = kaydi(*k);
    std::optional<qreal> ustteki;
    // A reverse iterator made from bu starts at the element before it, so the search goes upwards
    // from there.
    for (auto k = std::make_reverse_iterator(bu); k != onceki_->crend() && !ustteki; ++k)
        ustteki = kaydi(*k);
    return (!alttaki && !ustteki) || alttaki == fark || ustteki == fark;
}

void BoyaliHedefler::uzerinde(std::optional<QPointF> yer)
{
    // Kept in screen coordinates, so the place stays right when the widget moves under a resting
    // pointer. Passing no place does not mean that there is no pointer: isaretciYeri then asks the
    // screen.
    isaretci_ = yer ? std::optional<QPointF>(w_->mapToGlobal(*yer)) : std::nullopt;
    if (hedefler_)
        golgeyiGuncelle();
}

// Works out the shade and the cursor afresh from the stored targets and the pointer, so it can be
// called at any time. While a press is still held off it starts the timer that calls it again.
void BoyaliHedefler::golgeyiGuncelle()
{
    const std::optional<QRectF> eski = golge_;
    golge_.reset();
    bool el = false;
    const std::optional<QPointF> isaretci = isaretciYeri();
    if (isaretci && onceki_) {
        const auto hedef = std::find_if(onceki_->crbegin(), onceki_->crend(),
                                        [&isaretci](const Hedef &h) { return h.alan.contains(*isaretci); });
        if (hedef != onceki_->crend()) {
            // The window's rules say how long a press there is still kept off.
            const std::chrono::milliseconds kalan = PencereDuzeni::yerlesmeyeKalan(w_, w_->mapToGlobal(*isaretci));
            if (kalan.count() > 0) {
                // A short wait runs the timer for just as long as is left. One of at least half of
                // imlecKipirdayincaya has no useful end to wait for and is looked at every 250 ms.
                golge_ = hedef->alan;
                // Kept off until the pointer moves: looked at again soon, as
                // the move may reach another widget first.
                yerlesme_->start(kalan >= PencereDuzeni::imlecKipirdayincaya / 2 ? std::chrono::milliseconds(250) : kalan);
            } else {
                el = true;
            }
        }
    }
    // The pointing hand only where a press is taken.
    w_->setCursor(el ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (eski != golge_) {
        // The old place and the new one both need a repaint, or the former shade would stay on the
        // screen. An unchanged shade costs none.
        if (eski)
            w_->update(eski->toAlignedRect().adjusted(-2, -2, 2, 2));
        if (golge_)
            w_->update(golge_->toAlignedRect().adjusted(-2, -2, 2, 2));
    }
}

// Gives the pointer's place in the widget's coordinates, or none if the widget is hidden or the
// pointer is not known to be over it. A remembered place is not checked against the widget's edges
// and may lie outside, where the lookups find no target.
std::optional<QPointF> BoyaliHedefler::isaretciYeri() const
{
    if (!w_->isVisible())
        return std::nullopt;
    // Where the pointer last moved over the widget, which may have moved
    // under it since.
    if (isaretci_)
        return w_->mapFromGlobal(*isaretci_);
    // No move over the widget yet: it came under a resting pointer (shown
    // there, or moved there). The pointer is where the screen has it, if
    // nothing covers the widget there.
    const QPoint ekranda = QCursor::pos();
    const QPoint yer = w_->mapFromGlobal(ekranda);
    if (!w_->rect().contains(yer))
        return std::nullopt;
    QWidget *pencere = w_->window();
    const QWidget *ustteki = pencere->childAt(pencere->mapFromGlobal(ekranda));
    // A child of the widget at that point still counts as the widget; anything else there covers
    // it.
    if (ustteki != w_ && !w_->isAncestorOf(ustteki))
        return std::nullopt;
    return QPointF(yer);
}

// Meant to be called at the end of the owner's painting: the wash is translucent and has to lie
// over the target already drawn.
void BoyaliHedefler::golgeCiz(QPainter &p) const
{
    if (!golge_)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath yol;
    yol.addRoundedRect(*golge_, 4, 4);
    // As the window washes out a control that cannot be pressed yet.
    p.fillPath(yol, AppColors::saydam(AppTheme::renkler(AppColors::dark(w_)).yuzey, 0.62));
    p.restore();
}

QRect BoyaliHedefler::golge() const
{
    // Rounded outwards to whole pixels, and an empty rectangle while nothing is shaded.
    return golge_ ? golge_->toAlignedRect() : QRect();
}
