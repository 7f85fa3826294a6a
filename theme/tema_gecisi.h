#pragma once

class QWidget;

// How a switch between the light and the dark variant reaches the widgets.
//
// The application's style sheet holds the rules of both variants: the dark
// ones apply to a widget whose property `ozellik` is true. The style gives
// every widget that property as it polishes it, so a widget is drawn in the
// variant in force when it was last styled, and a switch never changes the
// style sheet (which would have the toolkit restyle every widget of the
// program, hidden pages and all, once for each widget above it).
//
// A switch restyles what shows now: each visible widget still in the other
// variant is polished once and then told `AppTheme::degisimOlayi()`. A
// hidden part (a section not in view, a closed dialog, a tab behind another)
// keeps its look until it is shown, and is brought up to date then, before
// it is drawn.
namespace tema_gecisi {

inline constexpr const char *ozellik = "koyuBicim";

// Marks the widget as styled in the variant; the application's style calls
// it as it polishes a widget.
void isaretle(QWidget *w, bool koyu);

// Restyles every window that shows, and what shows in it, in the variant
// `koyu`; every hidden part waits until it is shown.
void yay(bool koyu);

} // namespace tema_gecisi
