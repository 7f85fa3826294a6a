/*
 * Ties a screen's reload to the shared refresh signals. Both signals end in one guarded run, which
 * starts the reload as a detached coroutine; the busy flag is set before it and cleared when it
 * ends, whether it succeeded or threw.
 */
#include "cekirdek/ortak/tazelenir.h"

#include "cekirdek/ortak/tazeleme.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

Tazelenir::Tazelenir(QObject *ekran, Kosul gorunur, Gorev tazele, Ayarlar ayarlar)
    : QObject(ekran)
    , gorunur_(std::move(gorunur))
    , tazele_(std::move(tazele))
    , ayarlar_(std::move(ayarlar))
{
    connect(&Tazeleme::sinyaller(), &Tazeleme::hemen, this, &Tazelenir::hemen);
    connect(&Tazeleme::sinyaller(), &Tazeleme::aralikli, this, &Tazelenir::aralikli);
}

bool Tazelenir::ustuOrtulu(const QWindow *pencere)
{
    if (const QWindow *modal = QGuiApplication::modalWindow(); modal && modal != pencere)
        return true;
    const QWindowList pencereler = QGuiApplication::topLevelWindows();
    return std::any_of(pencereler.begin(), pencereler.end(), [pencere](const QWindow *w) {
        return w != pencere && w->isVisible() && w->type() == Qt::Popup;
    });
}

void Tazelenir::hemen()
{
    calistir();
}

void Tazelenir::aralikli()
{
    if (ayarlar_.aralikliTazelenir)
        calistir();
}

void Tazelenir::calistir()
{
    if (calisiyor_)
        return;
    if (ayarlar_.tazelenebilir && !ayarlar_.tazelenebilir())
        return;
    if (gorunur_ && !gorunur_())
        return;
    // Must come before the call: a QCoro task starts at once, so a reload that never suspends
    // clears the flag inside `yurut`, and setting it afterwards would block every later refresh.
    calisiyor_ = true;
    yurut(QPointer<Tazelenir>(this), tazele_);
}

QCoro::Task<> Tazelenir::yurut(QPointer<Tazelenir> ben, Gorev gorev)
{
    // The task runs on after the screen is gone; `gorev` is a copy kept in
    // this frame so that the reload's captures outlive the screen's object.
    try {
        co_await gorev();
    } catch (...) {
    }
    // The pointer is null once the screen has taken this object with it.
    if (ben)
        ben->calisiyor_ = false;
}
