#pragma once

// What the user saw at a place: what lay at a point of a window while the
// user could see it. The control a press there reaches, where it stood,
// what tells it from its neighbours (its kind, texts, row and record), the
// list entry and the painted entry at the point. A press from a pointer that
// has not moved since is meant for that, and for nothing that came there
// instead: another record, the same record moved, or the same control
// showing another state of its record.

#include <QPersistentModelIndex>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>

struct Gorulen
{
    QPointer<QWidget> denetim;
    QRect alan;
    QString imza;
    // The record the control acts on, in the state it showed.
    QString kayit;
    // In a list view: the entry at the point, and what its row shows (a
    // list reset anew has other entries for the same rows).
    QPersistentModelIndex oge;
    QString ogeMetni;
    // In a widget that paints its entries: the one at the point.
    std::optional<QString> boyali;

    // What lies at `yer` (on the screen) in `pencere` now, as the user sees
    // it: what a rebuild left to the event loop is placed first. The
    // signature of `onceki`'s control is taken over where that control still
    // stands where it stood.
    static Gorulen simdi(QWidget *pencere, QPoint yer, const Gorulen *onceki = nullptr);
    // What lies at `yer` under `w` (the widget there) now is another thing
    // than this: another entry, another painted entry, another control, or
    // the same control for another record or state. The control the user
    // pressed there (`basilan`, where it stood then) is the same when it is
    // back in that place: it may be hidden or moved while the work it
    // started runs ("Kaydet" while it saves).
    bool baskasi(const QWidget *w, QPointF yer, const QWidget *basilan = nullptr, const QRect &basilanAlani = {}) const;
};
