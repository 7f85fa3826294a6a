#pragma once

// The marks a screen saves one at a time for the students in front of the
// user (a lunch, a dress-code record). While one is on its way, a press that
// means the same mark again (the second press of a double click, however
// late) is dropped, and a press for another mark (the next student, typed
// meanwhile) waits its turn instead of being lost.
//
//   switch (sira_.ekle(isaret)) {
//   case IsaretSirasi<X>::Sonuc::ayni: return;       // already under way
//   case IsaretSirasi<X>::Sonuc::bekliyor: return;   // sent in its turn
//   case IsaretSirasi<X>::Sonuc::basla: break;
//   }
//   for (std::optional<X> i = isaret; i; i = sira_.bitti())
//       ... save *i ...

#include <QList>

#include <optional>

// `Isaret` compares equal (operator==) when two presses mean the same mark.
template <typename Isaret>
class IsaretSirasi
{
public:
    enum class Sonuc {
        // Nothing was under way: the caller saves it now.
        basla,
        // Another mark is under way: this one waits for `bitti`.
        bekliyor,
        // The same mark is under way or waiting already: nothing to do.
        ayni,
    };

    Sonuc ekle(const Isaret &isaret)
    {
        if ((suren_ && *suren_ == isaret) || bekleyenler_.contains(isaret))
            return Sonuc::ayni;
        if (suren_) {
            bekleyenler_.append(isaret);
            return Sonuc::bekliyor;
        }
        suren_ = isaret;
        return Sonuc::basla;
    }

    // The mark under way ended: the next one that waits, now under way.
    std::optional<Isaret> bitti()
    {
        suren_.reset();
        if (!bekleyenler_.isEmpty())
            suren_ = bekleyenler_.takeFirst();
        return suren_;
    }

    const std::optional<Isaret> &suren() const { return suren_; }
    bool bosta() const { return !suren_; }

private:
    std::optional<Isaret> suren_;
    QList<Isaret> bekleyenler_;
};
