#pragma once

// The simple choice dialog: a title, an optional explanation, one option
// per line and "Vazgeç"; choosing one closes it. It starts on "Vazgeç".

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace secim_penceresi {

// Completes with the position of the chosen option, or none when the dialog
// was dismissed.
QCoro::Task<std::optional<int>> sor(QWidget *baglam, QString baslik, QStringList secenekler, QString aciklama = {});

} // namespace secim_penceresi
