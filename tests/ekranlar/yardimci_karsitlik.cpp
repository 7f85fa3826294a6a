#include "yardimci_karsitlik.h"

#include "bilesenler/ders_cizelgesi.h"
#include "bilesenler/dugmeler.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>
#include <vector>

namespace karsitlik {

namespace {

double parlaklik(const QColor &c)
{
    auto kanal = [](int v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * kanal(c.red()) + 0.7152 * kanal(c.green()) + 0.0722 * kanal(c.blue());
}

int fark(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

QString ad(const QAbstractButton *d)
{
    QString metin = d->text();
    metin.remove(QLatin1Char('&'));
    metin = metin.simplified();
    QString sonuc = QString::fromLatin1(d->metaObject()->className());
    if (!metin.isEmpty())
        sonuc += QStringLiteral(" \"%1\"").arg(metin.left(40));
    if (!d->objectName().isEmpty())
        sonuc += QStringLiteral(" #%1").arg(d->objectName());
    if (!d->toolTip().isEmpty())
        sonuc += QStringLiteral(" (%1)").arg(d->toolTip().left(40));
    return sonuc;
}

bool yalnizIkon(const QAbstractButton *d)
{
    return d->text().trimmed().isEmpty();
}

// The part of the widget the user sees, in the window's coordinates.
QRect gorunen(QWidget *pencere, QWidget *d)
{
    const QRect bolge = d->visibleRegion().boundingRect();
    if (bolge.isEmpty())
        return {};
    return bolge.translated(d->mapTo(pencere, QPoint(0, 0)));
}

void gorunurYap(QWidget *d)
{
    QWidget *cocuk = d;
    for (QWidget *w = d->parentWidget(); w; w = w->parentWidget()) {
        if (auto *k = qobject_cast<QScrollArea *>(w)) {
            k->ensureWidgetVisible(cocuk, 0, 0);
            QCoreApplication::processEvents();
        }
        cocuk = w;
    }
    QCoreApplication::processEvents();
}

QString olcumSorunu(const QImage &resim, QWidget *pencere, QAbstractButton *d)
{
    const QRect alan = gorunen(pencere, d);
    // Less than two thirds on screen: the user does not see it either.
    if (alan.width() * alan.height() * 3 < d->width() * d->height() * 2)
        return {};
    const Olcum o = olc(resim, alan);
    const QString dolgu = o.dolgu.name();
    // An empty round check shows its clock faintly on purpose: the mark it
    // waits for, not a label.
    if (qobject_cast<const CircleCheck *>(d) && !d->isChecked())
        return {};
    if (!d->isEnabled()) {
        if (yalnizIkon(d) && o.murekkepSayisi < 4)
            return QStringLiteral("boş ikon düğmesi (dolgu %1)").arg(dolgu);
        return {};
    }
    if (o.murekkepSayisi < 4)
        return yalnizIkon(d) ? QStringLiteral("boş ikon düğmesi (dolgu %1)").arg(dolgu)
                             : QStringLiteral("yazısı görünmüyor (dolgu %1)").arg(dolgu);
    if (o.murekkep < 3)
        return QStringLiteral("%1 %2:1 (dolgu %3)")
            .arg(yalnizIkon(d) ? QStringLiteral("ikon") : QStringLiteral("yazı"))
            .arg(o.murekkep, 0, 'f', 2)
            .arg(dolgu);
    if (!d->icon().isNull()) {
        const QColor ikon = ikonRengi(d);
        if (!ikon.isValid())
            return QStringLiteral("ikonu boş (dolgu %1)").arg(dolgu);
        const double r = oran(ikon, o.dolgu);
        if (r < 3)
            return QStringLiteral("ikon %1:1 (%2 üstünde %3)").arg(r, 0, 'f', 2).arg(ikon.name(), dolgu);
    }
    return {};
}

QString etiketAdi(const QLabel *e)
{
    QString sonuc = QStringLiteral("QLabel \"%1\"").arg(e->text().simplified().left(40));
    if (!e->objectName().isEmpty())
        sonuc += QStringLiteral(" #%1").arg(e->objectName());
    return sonuc;
}

// A text measured against what lies behind it: text under 3:1, or a text
// that does not show at all, is what the user cannot read. `ne` names the
// text in the line, `zemin` what lies behind it.
QString yaziSorunu(const Olcum &o, const QString &ne, const QString &zemin)
{
    if (o.murekkepSayisi < 4)
        return QStringLiteral("%1 görünmüyor (%2 %3)").arg(ne, zemin, o.dolgu.name());
    if (o.murekkep < 3)
        return QStringLiteral("%1 %2:1 (%3 %4)").arg(ne).arg(o.murekkep, 0, 'f', 2).arg(zemin, o.dolgu.name());
    return {};
}

// A label's text against what lies behind it.
QString etiketSorunu(const QImage &resim, QWidget *pencere, QLabel *e)
{
    const QRect alan = gorunen(pencere, e);
    if (alan.width() * alan.height() * 3 < e->width() * e->height() * 2)
        return {};
    return yaziSorunu(olc(resim, alan), QStringLiteral("yazısı"), QStringLiteral("zemin"));
}

// The most frequent colour of the pixels of `alan` that lie outside `haric`.
QColor enSikDisinda(const QImage &resim, const QRect &alan, const QRect &haric)
{
    QHash<QRgb, int> sayilar;
    const QRect r = alan.intersected(resim.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (!haric.contains(x, y))
                ++sayilar[resim.pixel(x, y) | 0xFF000000];
        }
    }
    QRgb enSik = 0;
    int enCok = -1;
    for (auto it = sayilar.cbegin(); it != sayilar.cend(); ++it) {
        if (it.value() > enCok) {
            enCok = it.value();
            enSik = it.key();
        }
    }
    return QColor::fromRgb(enSik);
}

// A check box's or radio button's indicator against what lies around it:
// its ring (or, ticked, its fill) must stand out at 3:1, ticked or not.
QString gostergeSorunu(const QImage &resim, QWidget *pencere, QAbstractButton *d)
{
    if (!d->isEnabled())
        return {};
    QStyleOptionButton secenek;
    secenek.initFrom(d);
    const bool radyo = qobject_cast<QRadioButton *>(d) != nullptr;
    const QRect gosterge = d->style()
                               ->subElementRect(radyo ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator,
                                                &secenek, d)
                               .translated(d->mapTo(pencere, QPoint(0, 0)));
    if (gosterge.isEmpty() || !gorunen(pencere, d).contains(gosterge))
        return {};
    const QColor zemin = enSikDisinda(resim, gosterge.adjusted(-4, -4, 4, 4), gosterge);
    std::vector<double> oranlar;
    const QRect ic = gosterge.intersected(resim.rect());
    for (int y = ic.top(); y <= ic.bottom(); ++y) {
        for (int x = ic.left(); x <= ic.right(); ++x)
            oranlar.push_back(oran(QColor::fromRgb(resim.pixel(x, y)), zemin));
    }
    if (oranlar.size() < 8)
        return {};
    // The eighth strongest pixel: a ring is more than a stray dot.
    std::nth_element(oranlar.begin(), oranlar.begin() + 7, oranlar.end(), std::greater<>());
    if (oranlar[7] < 3)
        return QStringLiteral("%1 göstergesi %2:1 (zemin %3)")
            .arg(d->isChecked() ? QStringLiteral("işaretli") : QStringLiteral("boş"))
            .arg(oranlar[7], 0, 'f', 2)
            .arg(zemin.name());
    return {};
}

// Every cell a list or table shows with a text: the text against the
// cell's own fill.
QStringList hucreSorunlari(const QImage &resim, QWidget *pencere, QAbstractItemView *g, const QString &yer)
{
    QStringList sorunlar;
    const QAbstractItemModel *model = g->model();
    if (!model || !g->viewport()->isVisible())
        return sorunlar;
    const QRect gorunur = gorunen(pencere, g->viewport());
    int bakilan = 0;
    // Enough cells to meet every kind a view draws, not a long list's all.
    for (int satir = 0; satir < model->rowCount(g->rootIndex()) && bakilan < 40; ++satir) {
        for (int sutun = 0; sutun < model->columnCount(g->rootIndex()) && bakilan < 40; ++sutun) {
            const QModelIndex i = model->index(satir, sutun, g->rootIndex());
            // A disabled cell is faint on purpose.
            if (model->data(i, Qt::DisplayRole).toString().trimmed().isEmpty() || !(model->flags(i) & Qt::ItemIsEnabled))
                continue;
            const QRect alan = g->visualRect(i).translated(g->viewport()->mapTo(pencere, QPoint(0, 0)));
            if (alan.width() < 8 || alan.height() < 8 || !gorunur.contains(alan))
                continue;
            ++bakilan;
            const Olcum o = olc(resim, alan);
            if (o.murekkepSayisi >= 4 && o.murekkep < 3)
                sorunlar << QStringLiteral("%1: %2 #%3 hücre \"%4\": yazı %5:1 (dolgu %6)")
                                .arg(yer, QString::fromLatin1(g->metaObject()->className()), g->objectName(),
                                     model->data(i, Qt::DisplayRole).toString().simplified().left(30))
                                .arg(o.murekkep, 0, 'f', 2)
                                .arg(o.dolgu.name());
        }
    }
    return sorunlar;
}

// A field's selected text against the selection's fill: a field that shows
// no text is given one for the look, and everything is put back, with its
// signals held so that no screen reacts.
QString secimSorunu(QLineEdit *e)
{
    if (!e->isEnabled() || e->echoMode() != QLineEdit::Normal || e->width() < 24)
        return {};
    const QSignalBlocker tut(e);
    const QString eski = e->text();
    const int imlec = e->cursorPosition();
    const int secimBasi = e->selectionStart();
    const int secimBoyu = e->selectionLength();
    if (eski.isEmpty())
        e->setText(QStringLiteral("Seçili yazı 123"));
    // A field not painted yet has not placed its text within its height.
    e->grab();
    e->setCursorPosition(0);
    const int bas = e->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    e->selectAll();
    const QRect imlecYeri = e->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QRect alan(QPoint(std::min(bas, imlecYeri.center().x()), imlecYeri.top()),
                     QPoint(std::max(bas, imlecYeri.center().x()), imlecYeri.bottom()));
    const QImage resim = e->grab().toImage();
    if (eski.isEmpty())
        e->clear();
    if (secimBoyu > 0)
        e->setSelection(secimBasi, secimBoyu);
    else
        e->setCursorPosition(imlec);
    if (alan.width() < 12)
        return {};
    return yaziSorunu(olc(resim, alan), QStringLiteral("seçili yazı"), QStringLiteral("seçim"));
}

// A widget of the program's own that paints itself and holds no other
// widget (a card, a seat, a badge): what it draws against its own fill.
bool kendiCizer(const QWidget *w)
{
    if (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLabel *>(w))
        return false;
    const char *sinif = w->metaObject()->className();
    if (sinif[0] == 'Q')
        return false;
    for (const QObject *c : w->children()) {
        if (c->isWidgetType() && static_cast<const QWidget *>(c)->isVisible())
            return false;
    }
    return true;
}

QString cizimSorunu(const QImage &resim, QWidget *pencere, QWidget *w)
{
    const QRect alan = gorunen(pencere, w);
    if (!w->isEnabled() || alan.width() * alan.height() * 3 < w->width() * w->height() * 2)
        return {};
    const Olcum o = olc(resim, alan);
    // A swatch or a spacer draws nothing on its fill: nothing to read there.
    if (o.murekkepSayisi >= 4 && o.murekkep < 3)
        return QStringLiteral("çizimi %1:1 (dolgu %2)").arg(o.murekkep, 0, 'f', 2).arg(o.dolgu.name());
    return {};
}

// Every card a timetable grid shows: its text against its own fill.
QStringList kartSorunlari(const QImage &resim, QWidget *pencere, DersCizelgesi *c, const QString &yer)
{
    QStringList sorunlar;
    const QRect gorunur = gorunen(pencere, c->satirAlani());
    int bakilan = 0;
    for (const CizelgeSatiri &satir : c->girdi().satirlar) {
        for (const CizelgeKarti &kart : satir.kartlar) {
            const QRect alan = c->kartDikdortgeni(satir.id, kart.indeks)
                                   .translated(c->satirAlani()->mapTo(pencere, QPoint(0, 0)));
            if (alan.width() < 16 || alan.height() < 16 || !gorunur.contains(alan) || ++bakilan > 60)
                continue;
            const Olcum o = olc(resim, alan);
            if (o.murekkepSayisi >= 4 && o.murekkep < 3)
                sorunlar << QStringLiteral("%1: DersCizelgesi satır \"%2\" kart %3: yazı %4:1 (dolgu %5)")
                                .arg(yer, satir.baslik.left(30))
                                .arg(kart.indeks)
                                .arg(o.murekkep, 0, 'f', 2)
                                .arg(o.dolgu.name());
        }
    }
    return sorunlar;
}

} // namespace

double oran(const QColor &a, const QColor &b)
{
    const double la = parlaklik(a), lb = parlaklik(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Olcum olc(const QImage &resim, const QRect &alan)
{
    // Inside the rounded corners: a fully rounded end reaches 0.15 of the height in.
    const int pay = int(std::min(alan.width(), alan.height()) * 0.15) + 1;
    const QRect ic = alan.adjusted(pay, pay, -pay, -pay).intersected(resim.rect());
    Olcum o;
    if (ic.isEmpty())
        return o;
    QHash<QRgb, int> sayilar;
    for (int y = ic.top(); y <= ic.bottom(); ++y) {
        for (int x = ic.left(); x <= ic.right(); ++x)
            ++sayilar[resim.pixel(x, y) | 0xFF000000];
    }
    QRgb dolgu = 0;
    int enCok = -1;
    for (auto it = sayilar.cbegin(); it != sayilar.cend(); ++it) {
        if (it.value() > enCok) {
            enCok = it.value();
            dolgu = it.key();
        }
    }
    o.dolgu = QColor::fromRgb(dolgu);
    std::vector<double> oranlar;
    for (auto it = sayilar.cbegin(); it != sayilar.cend(); ++it) {
        if (fark(it.key(), dolgu) < 24)
            continue;
        const double r = oran(QColor::fromRgb(it.key()), o.dolgu);
        oranlar.insert(oranlar.end(), size_t(it.value()), r);
    }
    o.murekkepSayisi = int(oranlar.size());
    if (oranlar.size() >= 4) {
        // The fourth strongest pixel: a stray one does not carry a label.
        std::nth_element(oranlar.begin(), oranlar.begin() + 3, oranlar.end(), std::greater<>());
        o.murekkep = oranlar[3];
    }
    return o;
}

QColor ikonRengi(const QAbstractButton *d)
{
    const QImage resim = d->icon()
                             .pixmap(d->iconSize(), d->isEnabled() ? QIcon::Normal : QIcon::Disabled,
                                     d->isChecked() ? QIcon::On : QIcon::Off)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    // Thin strokes may nowhere be fully opaque: the most opaque pixels carry
    // the colour the icon is drawn in.
    int enOpak = 0;
    for (int y = 0; y < resim.height(); ++y) {
        for (int x = 0; x < resim.width(); ++x)
            enOpak = std::max(enOpak, qAlpha(resim.pixel(x, y)));
    }
    if (enOpak < 100)
        return {};
    QHash<QRgb, int> sayilar;
    for (int y = 0; y < resim.height(); ++y) {
        for (int x = 0; x < resim.width(); ++x) {
            const QRgb p = resim.pixel(x, y);
            if (qAlpha(p) * 10 >= enOpak * 9)
                ++sayilar[p | 0xFF000000];
        }
    }
    QColor sonuc;
    int enCok = 0;
    for (auto it = sayilar.cbegin(); it != sayilar.cend(); ++it) {
        if (it.value() > enCok) {
            enCok = it.value();
            sonuc = QColor::fromRgb(it.key());
        }
    }
    return sonuc;
}

QStringList denetle(QWidget *pencere, const QString &yer, bool kaydir)
{
    QStringList sorunlar;
    QImage resim = pencere->grab().toImage();
    // Scrolls each one into view when it is not wholly shown, then measures
    // it. Scrolling lets screens rebuild: a widget may go meanwhile.
    const auto gez = [&](const auto &liste, auto &&bakilir, auto &&sorunu, auto &&adi) {
        for (const auto &w : liste) {
            if (!w || !w->isVisible() || w->width() < 8 || w->height() < 8 || !bakilir(w.data()))
                continue;
            if (w->visibleRegion().boundingRect() != w->rect()) {
                if (!kaydir)
                    continue;
                gorunurYap(w);
                resim = pencere->grab().toImage();
                if (!w)
                    continue;
            }
            const QString sorun = sorunu(resim, pencere, w.data());
            if (!sorun.isEmpty())
                sorunlar << QStringLiteral("%1: %2: %3").arg(yer, adi(w.data()), sorun);
        }
    };
    QList<QPointer<QAbstractButton>> dugmeler;
    for (QAbstractButton *d : pencere->findChildren<QAbstractButton *>())
        dugmeler << d;
    gez(dugmeler, [](QAbstractButton *) { return true; }, olcumSorunu, ad);
    QList<QPointer<QLabel>> etiketler;
    for (QLabel *e : pencere->findChildren<QLabel *>()) {
        // Labels inside buttons were measured with their button.
        bool dugmede = false;
        for (QWidget *w = e->parentWidget(); w && w != pencere && !dugmede; w = w->parentWidget())
            dugmede = qobject_cast<QAbstractButton *>(w) != nullptr;
        if (!dugmede)
            etiketler << e;
    }
    gez(etiketler, [](QLabel *e) { return e->isEnabled() && !e->text().trimmed().isEmpty(); }, etiketSorunu,
        etiketAdi);
    QList<QPointer<QAbstractButton>> gostergeler;
    for (QAbstractButton *d : pencere->findChildren<QAbstractButton *>()) {
        if (qobject_cast<QCheckBox *>(d) || qobject_cast<QRadioButton *>(d))
            gostergeler << d;
    }
    gez(gostergeler, [](QAbstractButton *) { return true; }, gostergeSorunu, ad);
    QList<QPointer<QWidget>> cizimler;
    for (QWidget *w : pencere->findChildren<QWidget *>()) {
        if (kendiCizer(w))
            cizimler << w;
    }
    gez(cizimler, [](QWidget *) { return true; }, cizimSorunu,
        [](const QWidget *w) -> QString {
            return QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" #") + w->objectName();
        });
    for (QLineEdit *e : pencere->findChildren<QLineEdit *>()) {
        if (!e->isVisible() || (!kaydir && e->visibleRegion().boundingRect() != e->rect()))
            continue;
        if (const QString sorun = secimSorunu(e); !sorun.isEmpty())
            sorunlar << QStringLiteral("%1: QLineEdit #%2 \"%3\": %4").arg(yer, e->objectName(), e->placeholderText().left(30), sorun);
    }
    resim = pencere->grab().toImage();
    for (DersCizelgesi *c : pencere->findChildren<DersCizelgesi *>()) {
        if (c->isVisible())
            sorunlar << kartSorunlari(resim, pencere, c, yer);
    }
    for (QAbstractItemView *g : pencere->findChildren<QAbstractItemView *>()) {
        // A calendar greys the days out of reach and of other months on purpose.
        bool takvimde = false;
        for (QWidget *w = g->parentWidget(); w && !takvimde; w = w->parentWidget())
            takvimde = qobject_cast<QCalendarWidget *>(w) != nullptr;
        if (g->isVisible() && !takvimde)
            sorunlar << hucreSorunlari(resim, pencere, g, yer);
    }
    return sorunlar;
}

void kaydet(QWidget *pencere, const QString &ad)
{
    const QString dizin = qEnvironmentVariable("KAVROLA_EKRAN_GORUNTULERI");
    if (dizin.isEmpty())
        return;
    QDir().mkpath(dizin);
    QString dosya = ad;
    dosya.replace(QRegularExpression(QStringLiteral("[^\\w.-]+")), QStringLiteral("_"));
    pencere->grab().save(QDir(dizin).filePath(dosya + QStringLiteral(".png")));
}

} // namespace karsitlik
