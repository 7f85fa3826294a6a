#pragma once

// The marks a screen saves one at a time for the students in front of the
// user (a lunch, a dress-code record). While one is on its way, a press that
// means the same mark as the latest one asked for (the second press of a
// double click, however late) is dropped, and a press for another mark (the
// next student, typed meanwhile, or the same student marked otherwise)
// waits its turn instead of being lost: what the user asked for last is
// what the service ends with.
//
//   if (sira_.ekle(isaret) != IsaretSirasi<X>::Sonuc::basla)
//       co_return;                                   // under way, or waits
//   if (!co_await sira_.sirayla(this, isaret, kaydet))
//       co_return;                                   // the screen went

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>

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
        // Only the latest one: an older equal mark with another one after
        // it would leave that other one last.
        const Isaret *son = !bekleyenler_.isEmpty() ? &bekleyenler_.last() : suren_ ? &*suren_ : nullptr;
        if (son && *son == isaret)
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

    // Saves `ilk`, which `ekle` let start, then one by one the marks that
    // waited meanwhile, each with `kaydet` (a task). False when `sahibi`,
    // who holds this queue, went meanwhile: nothing of it is touched then.
    template <typename Kaydet>
    QCoro::Task<bool> sirayla(QObject *sahibi, Isaret ilk, Kaydet kaydet)
    {
        const QPointer<QObject> sahip(sahibi);
        for (std::optional<Isaret> i = std::move(ilk); i; i = bitti()) {
            co_await kaydet(*i);
            if (!sahip)
                co_return false;
        }
        co_return true;
    }

    const std::optional<Isaret> &suren() const { return suren_; }
    bool bosta() const { return !suren_; }
    // The mark under way, then those that wait, in turn: what the screen
    // shows as on its way until each answer comes.
    QList<Isaret> hepsi() const
    {
        QList<Isaret> h;
        if (suren_)
            h.append(*suren_);
        h.append(bekleyenler_);
        return h;
    }

private:
    std::optional<Isaret> suren_;
    QList<Isaret> bekleyenler_;
};
