#pragma once

// Small controls of the timetable screens: their line icons, compact
// buttons and a segmented single choice.

#include "bilesenler/ortak.h"
#include "theme/app_theme.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QLayout>
#include <QList>
#include <QPixmap>
#include <QPushButton>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QAbstractButton;
class QMouseEvent;
class QPainter;
class QTimer;
class QButtonGroup;

enum class CizelgeIkonu {
    ekle, yukle, kopya, sil, takvim, isilti, yazici, geriAl, yinele, gecmis, kaydet, kapat, ara, sol, sag, el,
    tasi, bol, birlestir, kilitAcik, kaldir, dur, ok, canta, carpi, indir, duzenle, kitap, topluluk, oda, bina, liste
};

namespace cizelge_ogeleri {

void ikonCiz(QPainter &p, CizelgeIkonu ikon, const QRectF &alan, const QColor &renk);
QPixmap ikonResmi(CizelgeIkonu ikon, int boyut, const QColor &renk);
QIcon simge(CizelgeIkonu ikon, int boyut, const QColor &renk);
IkonCizici cizici(CizelgeIkonu ikon);

// A button of the toolbars and boxes: 34 high, an icon before the label.
QPushButton *dugme(const QString &metin, DugmeRolu rol, std::optional<CizelgeIkonu> ikon = std::nullopt,
                   QWidget *ebeveyn = nullptr);
// Gives a button that size and a role.
void dugmeStili(QPushButton *dugme, DugmeRolu rol, std::optional<CizelgeIkonu> ikon);
// One of these icons on a button, in its foreground (see ortak::ikonVer).
void ikonVer(QAbstractButton *d, CizelgeIkonu ikon, int boyut = 18);
// A flat icon button with a tooltip.
QPushButton *ikonDugmesi(CizelgeIkonu ikon, const QString &ipucu, QWidget *ebeveyn = nullptr);

// Opens the dialog (deleted when it closes) and completes with what `oku`
// takes from it on acceptance, or none when it was left otherwise.
template<typename Sonuc, typename Pencere, typename Oku>
QCoro::Task<std::optional<Sonuc>> kabulSonucu(Pencere *pencere, Oku oku)
{
    pencere->setAttribute(Qt::WA_DeleteOnClose);
    // Read at once: the dialog is gone by the time the wait ends.
    auto sonuc = std::make_shared<std::optional<Sonuc>>();
    QObject::connect(pencere, &QDialog::accepted, pencere, [sonuc, pencere, oku] { *sonuc = oku(*pencere); });
    co_await ortak::pencereSonucu(pencere);
    co_return *sonuc;
}

} // namespace cizelge_ogeleri

// The presses on what a widget paints itself (the grid's cards and cells,
// the panel's card chips): no widgets of their own, so the window judges a
// press there as one on the widget, and this applies the window's rules
// target by target:
// - the two presses of a hand's double click are one click: taken as one
//   button, the widget would swallow a click on the next card as the second
//   half of a double click (a press where a window the user closed a moment
//   ago lay never reaches the widget: the window's rules keep it out);
// - a target that now stands elsewhere, for another entry or anew is told
//   to the window's rules, which take no press on it for the aiming time;
//   under the resting pointer it looks washed out, without the pointing
//   hand, until it can be pressed.
class BoyaliHedefler
{
public:
    // A target as it stands now: what a press on it acts on, by what it
    // shows, and where it is in the widget.
    struct Hedef
    {
        QString ad;
        QRectF alan;
    };
    using Hedefler = std::function<QList<Hedef>()>;

    // Without `hedefler` only the first two rules apply, and the widget
    // keeps its own pointer.
    explicit BoyaliHedefler(QWidget *w, Hedefler hedefler = {});
    ~BoyaliHedefler();
    BoyaliHedefler(const BoyaliHedefler &) = delete;
    BoyaliHedefler &operator=(const BoyaliHedefler &) = delete;

    // Whether a press on `hedef` (empty: on nothing) is to be let go: the
    // second of a double click (as close in time and place as one, or on
    // the very same target within its time: a hand that slid a little still
    // pressed it twice). Such a press counts as the latest one too: a hand
    // pressing on and on makes one click.
    bool yutulur(const QMouseEvent *olay, const QString &hedef);
    // After a build, a resize or a scroll (a show it sees itself): compares
    // the targets with those before. The targets that came now and that `istenen` names are what
    // the user's own press asked for (the cells a card taken in hand lights
    // up): they take a press at once, and so does their place, whatever
    // stood there before.
    void degisti(const std::function<bool(const QString &ad)> &istenen = {});
    // The pointer moved over the widget; none when it left.
    void uzerinde(std::optional<QPointF> yer);
    // The wash over the target that cannot be pressed yet, drawn last.
    void golgeCiz(QPainter &p) const;
    // Where that wash is, for tests; empty without one.
    QRect golge() const;

private:
    bool ikinciBasma(const QMouseEvent *olay, const QString &hedef);
    // Whether a row next to `hedef` that is still there, below or above it,
    // moved by `fark` as it did: rows came or went around it, not it alone.
    bool komsusuylaKaydi(const Hedef &hedef, qreal fark, const QHash<QString, QRectF> &yeni) const;
    void golgeyiGuncelle();
    // Where the pointer is over the widget, none when it is not.
    std::optional<QPointF> isaretciYeri() const;

    struct Basma
    {
        quint64 zaman = 0;
        QPointF yer;
        Qt::MouseButton dugme = Qt::NoButton;
        QString hedef;
    };
    QWidget *w_;
    Hedefler hedefler_;
    std::optional<Basma> son_;
    std::optional<QList<Hedef>> onceki_;
    // On the screen: the widget may move under it.
    std::optional<QPointF> isaretci_;
    std::optional<QRectF> golge_;
    QTimer *yerlesme_ = nullptr;
    QObject *izleyici_ = nullptr;
};

// A button that shows a turning ring instead of its icon, and takes no
// presses, while its work runs.
class MesgulDugme : public QPushButton
{
    Q_OBJECT
public:
    MesgulDugme(const QString &metin, DugmeRolu rol, CizelgeIkonu ikon, QWidget *ebeveyn = nullptr);
    MesgulDugme(const QString &metin, DugmeRolu rol, Ikon ikon, QWidget *ebeveyn = nullptr);
    MesgulDugme(const QString &metin, DugmeRolu rol, IkonCizici ciz, QWidget *ebeveyn = nullptr);
    void setMesgul(bool mesgul);
    bool mesgul() const { return mesgul_; }

private:
    QIcon ikon_;
    class QVariantAnimation *donus_;
    bool mesgul_ = false;
};

// Children left to right, wrapping to a new line when the width runs out.
class AkisDuzeni : public QLayout
{
public:
    explicit AkisDuzeni(QWidget *ebeveyn = nullptr, int yatayAra = 8, int dikeyAra = 6);
    ~AkisDuzeni() override;

    void addItem(QLayoutItem *oge) override;
    int count() const override { return int(ogeler_.size()); }
    QLayoutItem *itemAt(int i) const override { return ogeler_.value(i); }
    QLayoutItem *takeAt(int i) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override { return yerlestir(QRect(0, 0, genislik, 0), false); }
    QSize minimumSize() const override;
    QSize sizeHint() const override { return minimumSize(); }
    void setGeometry(const QRect &alan) override;

private:
    int yerlestir(const QRect &alan, bool uygula) const;
    QList<QLayoutItem *> ogeler_;
    int yatay_;
    int dikey_;
};

// A row of joined buttons of which one is chosen.
class BolumluSecim : public QWidget
{
    Q_OBJECT
public:
    BolumluSecim(const QList<std::pair<QString, int>> &secenekler, int secili, QWidget *ebeveyn = nullptr);

    int secili() const;
    void setSecili(int deger);
    // The button of a value, for tooltips and tests.
    QPushButton *dugme(int deger) const;

Q_SIGNALS:
    void secildi(int deger);

private:
    QButtonGroup *grup_;
};
