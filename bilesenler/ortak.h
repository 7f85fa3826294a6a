#pragma once

// General helpers of the widgets: emptying layouts, plain-text labels, the
// theme's text colours and awaiting a dialog.

#include "bilesenler/ikonlar.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QCoro/QCoroTask>
#include <QLayout>
#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QDialog;
class QFont;

namespace ortak {

// Takes every item out of a layout and its sub-layouts; their widgets are
// hidden while they still stand in it (parts of the page taken away, not
// layers closed over it) and deleted later, so one can be emptied from
// inside a handler of its own children.
void duzeniBosalt(QLayout *duzen);

// The widgets of a type that a layout holds, in its order.
template <typename T>
QList<T *> duzendekiler(const QLayout *duzen)
{
    QList<T *> sonuc;
    for (int i = 0; i < duzen->count(); ++i) {
        if (auto *w = qobject_cast<T *>(duzen->itemAt(i)->widget()))
            sonuc.append(w);
    }
    return sonuc;
}

// A one-line label that is cut with an ellipsis when its text is wider than
// its room, with the whole text as its tooltip; a long text never widens
// the window it stands in.
class KisalanEtiket : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
    bool kisaldi() const;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *olay) override;
    void paintEvent(QPaintEvent *olay) override;
};

// A plain-text label in a font, in the palette's text colour.
QLabel *duzEtiket(const QString &metin, const QFont &yazi, QWidget *ebeveyn);
// Colours a label's text in a colour that stays when the theme switches.
void renkVer(QLabel *etiket, const QColor &renk);
// A plain-text label in a font and a text colour.
QLabel *etiket(const QString &metin, const QFont &yazi, const QColor &renk, QWidget *ebeveyn);

// The theme's text colours that labels take by role.
enum class TemaRengi { yazi, ikincilYazi, vurguYazi };
QColor temaRengi(TemaRengi rol);
// A plain-text label whose text keeps the role's colour across a switch of
// the theme.
QLabel *etiket(const QString &metin, const QFont &yazi, TemaRengi rol, QWidget *ebeveyn);
// Colours a label's text in the role now and after every switch.
void temaRengiVer(QLabel *etiket, TemaRengi rol);
// Colours a label's text in `ton` made readable on its tint
// (`AppColors::onTint`), now and after every switch.
void tonRengiVer(QLabel *etiket, const QColor &ton);
// Shows a line icon as a label's picture in the role's colour, drawn again
// after every switch.
void ikonVer(QLabel *etiket, Ikon ikon, int boyut, TemaRengi rol);
// Shows what `ciz` draws (in the colours of the variant in force) as a
// label's picture, drawn again after every switch. A later call takes the
// place of an earlier one on the same label.
void temaResmiVer(QLabel *etiket, std::function<QPixmap()> ciz);
// Runs `yenile` on the widget after every switch of the theme, for what it
// colours itself (icons, tints).
void temaDegisince(QWidget *w, std::function<void()> yenile);
// An icon in the role's colour of the variant in force whenever it is
// painted (line edits' actions, menus).
QIcon temaIkonu(Ikon ikon, TemaRengi rol);
QIcon temaIkonu(IkonCizici ciz, TemaRengi rol);

// `denetim` acts on the record of kind `tur` with the id the answer gave it,
// in the state `durum` where a press acts on that state: the window's rules
// know it by that (`ortak::kayitKimligi`). A record given no id cannot be
// told from its neighbours, however alike they look: the control is disabled
// then, and takes no press rather than one meant for another record. True
// when it is named.
bool kaydaBagla(QWidget *denetim, const QString &tur, const std::optional<QString> &id,
                const QString &durum = {});

// A thin rule between parts of a page in the theme's faint border colour,
// taken whenever it paints, so it stays faint at night and after a switch.
QFrame *ayrac(QWidget *ebeveyn, Qt::Orientation yon = Qt::Horizontal);

// Opens the dialog window-modally and completes with its result; a dialog
// that is destroyed before it finishes completes with QDialog::Rejected.
QCoro::Task<int> pencereSonucu(QDialog *pencere);

namespace ayrinti {
// Relays a dialog's end, or its destruction, to a waiting coroutine.
class PencereBekleyici : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
Q_SIGNALS:
    void bitti(int sonuc);
};
} // namespace ayrinti

} // namespace ortak
