#pragma once

// What a press reaches, as every rule of the window's presses sees it: the
// control that takes it (a button, a field, a list, a card that acts on a
// click), where that stands on the screen, the list entry or the painted
// entry under the press, and the record the control acts on.
//
// A press is meant for a record, not for a place: two controls that stand
// for different records, or for the same record in another state, are never
// "the same control", however alike they look. A control that acts on a
// record says which (`ortak::kayitKimligi`); a widget that paints its
// entries names the one at each point (`ortak::boyaliKimlik`).

#include <QList>
#include <QPersistentModelIndex>
#include <QPointF>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QLayout;
class QWidget;

namespace ortak {

// `denetim` acts on a record: `kimlik` names it, with the state the control
// shows of it where a press acts on that state (an account's id; a student's
// id and the decision a toggle shows). The controls inside `denetim` act on
// the same record. A change of it under a resting pointer, or an aiming time
// before a press, is a change of what lies there.
void kayitKimligi(QWidget *denetim, const QString &kimlik);

// `w` paints entries of its own (rows, cards, buttons): `kimlik` names the
// entry at a point of it (empty where none). A press from a resting pointer
// acts only on the entry that lay under it when it came to rest. Where the
// entries differ from place to place, `parcalar` gives each with where it
// stands in `w`: what a window opening over them notes.
using BoyaliParcalar = QList<std::pair<QRect, QString>>;
void boyaliKimlik(QWidget *w, std::function<QString(QPoint yerel)> kimlik,
                  std::function<BoyaliParcalar()> parcalar = {});

// A key meant for repeated presses (a digit of a number pad, a stepper's
// arrow): each press of a double click is a press of its own. Every other
// button takes the two presses of a double click as one click.
void tekrarBasilir(QWidget *w);
bool tekrarBasilirMi(const QWidget *w);

} // namespace ortak

namespace basma_hedefi {

// The model role under which a list's entry names the record it stands for.
// A list whose rows act on records answers it: after the list is reset, an
// entry is told from another by its record, not by its row.
constexpr int kayitRolu = Qt::UserRole + 0x4b52;

// How a control takes the two presses of a double click.
enum class Tur {
    // A button, or a row that acts on a click as one: the two are one click.
    tek,
    // A key meant for repeated presses: each press counts.
    tekrar,
    // Fields, lists and the rest: they make of a double click what they do
    // (a word selected, an entry opened).
    kendi,
};

// The control a press on `w` reaches and how it takes a double click.
std::pair<QWidget *, Tur> tiklanan(QWidget *w);
// Where `w` stands on the screen.
QRect genelAlan(const QWidget *w);
// The list entry under a point of an item view's viewport, if `w` is one.
QPersistentModelIndex ogeAltinda(QWidget *w, QPointF genel);
// What tells a list entry from another: the record it names, else what its
// row shows, cell by cell.
QString ogeKimligi(const QModelIndex &oge);
// The painted entry of `w` under a point on the screen, if `w` names its
// entries.
std::optional<QString> boyaliKimligi(const QWidget *w, QPointF genel);
bool boyaliKimlikli(const QWidget *w);
// Every painted entry of `w` with where it stands in `w`; none where `w`
// gives them not.
ortak::BoyaliParcalar boyaliParcalari(const QWidget *w);
// The record `w` acts on, as it or the nearest widget around it says; empty
// when none says.
QString kayitKimligi(const QWidget *w);
// What the window's rules do when a shown control comes to stand for another
// record or state in its place (`ortak::kayitKimligi`): they take it for a
// change of what lies there. Set by the rules themselves.
void kimlikDegisince(std::function<void(QWidget *)> bildir);
// Whether `duzen` (or a layout in it) holds `w`.
bool duzende(const QLayout *duzen, const QWidget *w);
// Finishes what a rebuild of the page of `ust` under `yer` (in `ust`) left to
// the event loop: widgets put into layouts and not yet shown, and the layout
// passes that place them. A busy machine may hand over a press, or let a rest
// begin, between an answer's rebuild and its layout: the page is judged as
// the user saw it.
void yarimKalaniBitir(QWidget *ust, QPoint yer);

} // namespace basma_hedefi
