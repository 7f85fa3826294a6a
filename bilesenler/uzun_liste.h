#pragma once

#include <QString>

class QLabel;
class QWidget;

// Lists from the server are drawn as a widget per entry. The server may send
// any number of entries, and a hundred thousand rows would freeze the screen
// for minutes while they are built: screens build the first rows and say how
// many more there are under them.
namespace uzun_liste {

// No school has more boards, accounts or announcements than this.
constexpr qsizetype azamiSatir = 100;

// The notice under a cut list, hidden while the whole list is shown.
QLabel *notEtiketi(QWidget *ebeveyn);
// Shows how many of `toplam` entries (`birim`, such as "tahta") were left
// out; with `aranir` the screen's search finds them.
void notuAyarla(QLabel *etiket, qsizetype toplam, const QString &birim, bool aranir);

} // namespace uzun_liste
