#pragma once

// An action that waits on the server before it opens a window or writes
// (loading the accounts for a chooser, saving a mark) runs once at a time: a
// second click, a late second press of a double click or an F5 held down
// while the first run waits is dropped, not queued, so no stale second
// dialog opens and nothing is written twice.
//
//   TekSeferlik yukleme_;
//   QCoro::Task<> ac() {
//       auto tutus = yukleme_.al();
//       if (!tutus)
//           co_return;
//       ... co_await ...; // the hold ends when `tutus` goes out of scope
//   }
//
// The hold keeps its own share of the flag, so it may outlive the widget
// that owns the guard (a coroutine resumed after its screen closed).

#include <memory>
#include <optional>

class TekSeferlik
{
public:
    class Tutus
    {
    public:
        Tutus(Tutus &&o) noexcept
            : bayrak_(std::move(o.bayrak_))
        {
        }
        Tutus &operator=(Tutus &&) = delete;
        Tutus(const Tutus &) = delete;
        Tutus &operator=(const Tutus &) = delete;
        ~Tutus()
        {
            if (bayrak_)
                *bayrak_ = false;
        }

    private:
        friend class TekSeferlik;
        explicit Tutus(std::shared_ptr<bool> bayrak)
            : bayrak_(std::move(bayrak))
        {
            *bayrak_ = true;
        }
        std::shared_ptr<bool> bayrak_;
    };

    // A hold while no other run is under way; none while one is.
    std::optional<Tutus> al()
    {
        if (*bayrak_)
            return std::nullopt;
        return Tutus(bayrak_);
    }
    bool suruyor() const { return *bayrak_; }

private:
    std::shared_ptr<bool> bayrak_ = std::make_shared<bool>(false);
};
