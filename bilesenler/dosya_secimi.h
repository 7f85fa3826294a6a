#pragma once

// Picking files to open: the platform's dialog, replaceable in tests.

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>

class QFileDialog;
class QWidget;

namespace dosya_secimi {

// Asks for one file or, with `coklu`, several; completes with the chosen
// paths in the dialog's order, empty when cancelled. Only the paths are
// handed back: each caller reads its files itself, capped.
using AcmaPenceresi =
    std::function<QCoro::Task<QStringList>(QWidget *baglam, QString baslik, QString suzgec, bool coklu)>;

// The dialog in use; tests put their own in its place.
AcmaPenceresi &acmaPenceresi();

// A new file dialog over the window of `baglam`, for opening and saving
// alike. Where the toolkit draws the dialog itself, its sizes, dates and
// the type of folders are written in the program's locale, not the
// system's, as its other texts are.
QFileDialog *pencere(QWidget *baglam, const QString &baslik);

} // namespace dosya_secimi
