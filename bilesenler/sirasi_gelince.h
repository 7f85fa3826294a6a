#pragma once

// A press on a button that a write keeps busy is the user's all the same:
// on a real line a save takes seconds, and the next button along ("Yayınla"
// after "Kaydet") is often pressed before its answer is in. Such a press is
// kept for the button's turn: a small clock at the button's end shows that it
// waits, and once the write is in and the button is offered again it acts as
// if pressed then. Where the button is not offered any more (the write changed what the
// screen offers, or the screen went), the user is told that nothing was done.

#include <functional>

class QAbstractButton;

namespace ortak {

// Keeps a press on `dugme` made while it is disabled for its turn, as above.
// A second press while one waits changes nothing. `gecerli`, when given,
// says at the button's turn whether the press still stands (the write it
// waited for went through); where it does not, the user is told that
// nothing was done.
void sirasiGelinceBas(QAbstractButton *dugme, std::function<bool()> gecerli = {});

} // namespace ortak
