#pragma once

// Walking the tabs of what a window shows, for the sweeps that look at every
// page of the desktop shell.

#include <QList>
#include <QPointer>
#include <QString>
#include <QTabBar>

#include <functional>

class MasaustuKabuk;
class QWidget;

namespace sekmeler {

// The tabs chosen on the way to the page in view, the outermost first.
using Yol = QList<std::pair<QPointer<QTabBar>, int>>;

// Chooses, one after the other, every enabled visible tab of the bars that
// show under `kok`, and of the bars each page brings, three levels deep.
// After each choice it runs `bekle` (until the page has drawn what it
// loaded), then `bak` with the place's name ("yer › tab") and the way there.
void gez(QWidget *kok, const QString &yer, const std::function<void()> &bekle,
         const std::function<void(const QString &sekme, const Yol &yol)> &bak);

// To a section of the shell, letting go what the sweep left unsaved in the
// one it leaves; false when the shell stayed where it was.
bool bolumeGec(MasaustuKabuk *kabuk, const QString &bolum);

// Back to a section of the shell, its first page and the tabs chosen on the
// way there.
void yolaDon(MasaustuKabuk *kabuk, const QString &bolum, const Yol &yol);

} // namespace sekmeler
