#pragma once

// The simple choice dialog: a title, an optional explanation and one option
// per line; choosing one closes it.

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
