#pragma once

// Lists and drop-downs that hold outside names (80 letters are not rare in a
// school): an entry too long for its room is shortened with "…" and its
// whole text is its tooltip, instead of a horizontal scroll bar or a cut in
// the middle of a word.

#include <QString>

class QAbstractButton;
class QAbstractItemView;
class QComboBox;
class QListWidgetItem;
class QModelIndex;

namespace kisalan_liste {

// The list never scrolls sideways: entries are shortened at their end to its width.
void sigdir(QAbstractItemView *liste);
// An entry's text as such a list draws it, each line shortened to its room.
QString gorunen(const QAbstractItemView *liste, const QModelIndex &oge);
// An entry whose whole text (a name, with its note under it) is its tooltip, as plain text.
void ipucuVer(QListWidgetItem *oge, const QString &metin);
// The open list of a drop-down is as wide as its longest entry (within the
// screen), so that no label is cut in its middle; each entry's text is its tooltip.
void acilirListe(QComboBox *secim);
// A button's text, shortened with "…" to fit `genislik`; when shortened, the whole text is its tooltip.
void dugmeMetni(QAbstractButton *dugme, const QString &metin, int genislik);

} // namespace kisalan_liste
