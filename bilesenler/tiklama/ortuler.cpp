/*
 * Takes a snapshot of what each opening window covers, so that a place can later be compared with
 * what lay there before. acildi adds layers to a window's entry, kapandi stamps its closing time,
 * and imlecKipirdadi marks closed entries as seen. The two queries treat that mark differently:
 * gorulen passes over a closed entry once it is marked, while acigaCikti ignores the mark and goes
 * by closing time. Entries stand in the order they were first noted, which gorulen relies on, and
 * closed ones stay until buda drops them.
 */
#include "bilesenler/tiklama/ortuler.h"

#include "bilesenler/tiklama/basma_hedefi.h"
#include "bilesenler/tiklama/nisan_izi.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHash>
#include <QWidget>

#include <algorithm>

namespace {

// How many entries of a list view's rows a note takes at most.
constexpr int enFazlaSatir = 400;

// `ortu` stands over `pencere`: a menu or a list stands over every window,
// a dialog over the window it was opened from. Two windows of their own are
// stacked as the user raised them.
bool ustunde(const QWidget *ortu, const QWidget *pencere)
{
    if (ortu->windowType() == Qt::Popup)
        return true;
    // Every ancestor's window is compared, so a dialog opened from a dialog also stands over the
    // window beneath both. One without a parent covers nothing here.
    for (const QWidget *a = ortu->parentWidget(); a; a = a->parentWidget()) {
        if (a->window() == pencere)
            return true;
    }
    return false;
}

} // namespace

void Ortuler::acildi(QWidget *ortu, qint64 zaman)
{
    if (!ortu->isVisible() || ortu->windowType() == Qt::ToolTip)
        return;
    // Only an entry still open is reused. A menu opened a second time gets a new entry beside its
    // closed one, each with its own times.
    auto bu = std::find_if(ortuler_.begin(), ortuler_.end(),
                           [ortu](const Ortu &o) { return o.ortu == ortu && o.kapandi < 0; });
    if (bu == ortuler_.end()) {
        ortuler_.append({ortu, zaman, -1, false, {}});
        bu = ortuler_.end() - 1;
    }
    const QRect alan = ortu->frameGeometry();
    for (QWidget *p : QApplication::topLevelWidgets()) {
        if (p == ortu || !p->isVisible() || p->windowType() == Qt::ToolTip || !p->geometry().intersects(alan)
            || !ustunde(ortu, p))
            continue;
        // A window that opened over this one since lies above it.
        const bool ustte = std::any_of(ortuler_.cbegin(), ortuler_.cend(), [&](const Ortu &o) {
            // The entry keeps its first opening time when it grows: a menu noted at 100 that moves
            // at 300 still leaves out a submenu noted at 200.
            return o.ortu == p && o.kapandi < 0 && o.acildi > bu->acildi;
        });
        if (ustte)
            continue;
        // Only ground not yet noted for this window is added. Noting the old part again would
        // replace what the user saw with what has since changed behind the cover.
        QRegion yeni = QRegion(alan.intersected(p->geometry()));
        for (const Katman &k : std::as_const(bu->katmanlar)) {
            if (k.pencere == p)
                yeni -= k.bolge;
        }
        if (!yeni.isEmpty())
            bu->katmanlar.append(notEt(p, yeni));
    }
    // An entry without layers would answer no query. Dropping it lets a later move or resize start
    // afresh with its own time.
    if (bu->katmanlar.isEmpty())
        ortuler_.erase(bu);
}

void Ortuler::kapandi(const QWidget *ortu, qint64 zaman)
{
    for (Ortu &o : ortuler_) {
        if (o.ortu == ortu && o.kapandi < 0)
            o.kapandi = zaman;
    }
}

void Ortuler::imlecKipirdadi()
{
    for (Ortu &o : ortuler_) {
        if (o.kapandi >= 0)
            o.goruldu = true;
    }
}

Ortuler::Katman Ortuler::notEt(QWidget *pencere, const QRegion &bolge)
{
    Katman k{pencere, bolge, {}};
    QHash<const QWidget *, QString> imzalar;
    // Widgets that resolve to the same control share one signature, worked out once per note.
    const auto gorulen = [&imzalar](QWidget *w) {
        QWidget *denetim = basma_hedefi::tiklanan(w).first;
        auto imza = imzalar.find(denetim);
        if (imza == imzalar.end())
            imza = imzalar.insert(denetim, NisanIzi::imza(denetim));
        return Gorulen{denetim, basma_hedefi::genelAlan(denetim), *imza, basma_hedefi::kayitKimligi(denetim),
                       {}, {}, std::nullopt};
    };
    // What lies where no widget of the window does.
    k.parcalar.append({pencere->geometry(), gorulen(pencere)});
    // The widgets from the window down, each after the one it lies in and
    // after those it lies above: the last that holds a point is what a
    // press there reaches.
    const auto gez = [&](auto &&kendi, QWidget *w, const QRect &klip) -> void {
        for (QObject *c : w->children()) {
            if (!c->isWidgetType())
                continue;
            auto *cw = static_cast<QWidget *>(c);
            if (cw->isWindow() || !cw->isVisible() || cw->testAttribute(Qt::WA_TransparentForMouseEvents))
                continue;
            // Clipped to what the ancestors leave visible, so a child scrolled partly out of its
            // parent is noted only where it shows. An empty result rules out the whole subtree.
            const QRect yer = basma_hedefi::genelAlan(cw).intersected(klip);
            if (yer.isEmpty() || !bolge.intersects(yer))
                continue;
            Gorulen g = gorulen(cw);
            const bool boyali = basma_hedefi::boyaliKimlikli(cw);
            if (boyali)
                g.boyali = basma_hedefi::boyaliKimligi(cw, yer.center());
            k.parcalar.append({yer, g});
            if (boyali) {
                // Entry by entry, where the widget names them.
                for (const auto &[alan, ad] : basma_hedefi::boyaliParcalari(cw)) {
                    const QRect parca = QRect(cw->mapToGlobal(alan.topLeft()), alan.size()).intersected(yer);
                    if (!parca.isEmpty()) {
                        Gorulen p = g;
                        p.boyali = ad;
                        k.parcalar.append({parca, p});
                    }
                }
            }
            if (auto *liste = qobject_cast<QAbstractItemView *>(w); liste && liste->viewport() == cw) {
                // The rows of a list view, one after the other.
                int adim = 0;
                // Example: with the viewport's top at 100 and 20-pixel rows scrolled by 5, the
                // first row starts at 95, is noted as 100 to 114, and y goes on to 115.
                for (int y = yer.top(); y <= yer.bottom() && adim < enFazlaSatir; ++adim) {
                    const QModelIndex oge = liste->indexAt(cw->mapFromGlobal(QPoint(yer.center().x(), y)));
                    const QRect satir = oge.isValid() ? liste->visualRect(oge) : QRect();
                    if (satir.height() <= 0) {
                        // No row here: step down a little and look again. These steps count
                        // towards the limit too, so an empty view ends the loop as well.
                        y += 4;
                        continue;
                    }
                    const int ust = cw->mapToGlobal(QPoint(0, satir.top())).y();
                    Gorulen p = g;
                    // The persistent index follows the entry as the model changes; the key beside
                    // it stays as it was when noted.
                    p.oge = QPersistentModelIndex(oge);
                    p.ogeMetni = basma_hedefi::ogeKimligi(oge);
                    k.parcalar.append({QRect(yer.left(), ust, yer.width(), satir.height()).intersected(yer), p});
                    // At least one pixel further, so the loop advances even if the row ends at or
                    // above y.
                    y = std::max(y + 1, ust + satir.height());
                }
            }
            // Children come after the rows, so a widget set into a list wins over the row beneath
            // it.
            kendi(kendi, cw, yer);
        }
    };
    gez(gez, pencere, pencere->geometry());
    return k;
}

const Gorulen *Ortuler::bul(const Katman &k, QPoint yer)
{
    if (!k.bolge.contains(yer))
        return nullptr;
    // Searched from the back, since later parts lie on top. The window's own part, added first, is
    // the fallback.
    for (auto p = k.parcalar.crbegin(); p != k.parcalar.crend(); ++p) {
        if (p->yer.contains(yer))
            return &p->gorulen;
    }
    return nullptr;
}

// The result points into the stored note, so it must not be kept across a call that adds or
// removes entries. `zaman` is left untouched when nothing is found.
const Gorulen *Ortuler::gorulen(const QWidget *pencere, QPoint yer, qint64 *zaman) const
{
    // The window that opened first hid the place first.
    for (const Ortu &o : ortuler_) {
        if (o.kapandi >= 0 && o.goruldu)
            continue;
        for (const Katman &k : o.katmanlar) {
            if (k.pencere != pencere)
                continue;
            if (const Gorulen *g = bul(k, yer)) {
                if (zaman)
                    *zaman = o.acildi;
                return g;
            }
        }
    }
    return nullptr;
}

qint64 Ortuler::acigaCikti(const QWidget *w, QPointF yer, qint64 sinir) const
{
    qint64 son = -1;
    for (const Ortu &o : ortuler_) {
        // Open entries hold -1 and drop out here, as `son` starts at -1. The latest closing wins:
        // of 500 and 800 with a limit of 400, 800 is returned if both places differ.
        if (o.kapandi <= sinir || o.kapandi <= son)
            continue;
        for (const Katman &k : o.katmanlar) {
            if (k.pencere != w->window())
                continue;
            if (const Gorulen *g = bul(k, yer.toPoint()); g && g->baskasi(w, yer)) {
                son = o.kapandi;
                break;
            }
        }
    }
    return son;
}

void Ortuler::buda(qint64 sinir)
{
    ortuler_.removeIf([sinir](const Ortu &o) {
        const bool pencereYok = std::none_of(o.katmanlar.cbegin(), o.katmanlar.cend(),
                                             [](const Katman &k) { return !k.pencere.isNull(); });
        // A closed entry needs both age and the seen mark to go: closed at 900 with a limit of
        // 1000, it stays until the pointer moves. An open entry whose window was destroyed goes at
        // once, as does one whose covered windows are all gone.
        return pencereYok || (o.kapandi < 0 && !o.ortu) || (o.kapandi >= 0 && o.kapandi < sinir && o.goruldu);
    });
}
