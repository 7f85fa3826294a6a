#pragma once

// The hand's measures: how soon and how near presses belong together, how
// long a hand takes to aim, and how long a window that a press closed keeps
// its place out of reach. Every rule of the click layer measures with these,
// and nothing below the window's filter reaches up to it for them.
//
// A run may stretch every time here by one factor (`KAVROLA_EL_OLCEGI`, read
// when the filter is installed): a hand and its rules k times slower against
// the same program is what a machine k times faster is against a hand, so a
// test that passes stretched does not rest on the machine being slow.

#include <chrono>

struct ElOlculeri
{
    // What counts as a double click: two presses this close in time and in
    // place (logical pixels either way). The toolkit's own double click
    // (400 ms, 5 px) is a quick mouse's; a hand that is slow or shaky, a
    // touchpad's tap and a pen press again up to about 600 ms later and 7 or
    // 8 px away, and such a press still belongs to the first. A deliberate
    // second click on the same control rarely comes that soon, and one on
    // another control is farther away.
    static inline std::chrono::milliseconds olaganYutmaSuresi{650};
    static constexpr int olaganYutmaMesafesi = 10;
    static inline std::chrono::milliseconds yutmaSuresi = olaganYutmaSuresi;
    static inline int yutmaMesafesi = olaganYutmaMesafesi;
    // How long after a press that closed a dialog, a menu or an overlay a
    // press where it was is still the late second press of that double
    // click: longer than a double click's time, as the hand that pressed
    // "Kapat" twice often comes back slower than a double click, and what
    // the closed window uncovered is no target yet.
    static inline std::chrono::milliseconds olaganKapanisSuresi{800};
    static inline std::chrono::milliseconds kapanisSuresi = olaganKapanisSuresi;
    // The aiming time: how long before a press the user aimed at what stood
    // under the pointer, the time a hand needs to see a change and stop a
    // press it had aimed at what stood there before. A control that moved,
    // appeared or was uncovered under the pointer takes a press this long
    // after it did.
    static inline std::chrono::milliseconds olaganYerlesmeSuresi{300};
    static inline std::chrono::milliseconds yerlesmeSuresi = olaganYerlesmeSuresi;
    // While the pointer rests, a change under it comes unlooked for: the
    // user sees it, reads it and aims again before a press is meant for it,
    // a reaction about as long as the aiming itself.
    static std::chrono::milliseconds dinlenmeSuresi() { return 2 * yerlesmeSuresi; }
    // How far a resting pointer may tremble (logical pixels).
    static constexpr int dinlenmeMesafesi = 3;
    // What a rule says of a place that takes no press until the pointer
    // moves.
    static constexpr std::chrono::milliseconds imlecKipirdayincaya{std::chrono::hours(1)};
    // How long what stood where is remembered: longer than an aiming time
    // plus the longest a busy machine keeps a press waiting.
    static inline std::chrono::milliseconds saklama{3000};

    // The factor every time above is stretched by (1 as a hand is).
    static double olcek() { return olcek_; }
    // Stretches every time above, the usual ones included, by `k` against
    // a hand's; what a test set before is stretched with them.
    static void olcekle(double k);
    // Takes the factor from `KAVROLA_EL_OLCEGI`, once.
    static void ortamdanOlcekle();
    // `ms` of a hand's time, stretched as the rules are.
    static std::chrono::milliseconds el(std::chrono::milliseconds ms);

private:
    static inline double olcek_ = 1.0;
};
