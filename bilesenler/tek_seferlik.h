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

#include <QSet>
#include <QString>

#include <memory>
#include <optional>

// The guard kept per target (a student's id, a row's id): while the action
// on one target is under way, the same action on it is dropped, and the
// action on another target goes ahead (or waits its turn where the screen
// queues it), so the next student's press during a save is never lost.
class HedefliTekSeferlik
{
public:
    class Tutus
    {
    public:
        Tutus(Tutus &&o) noexcept
            : hedefler_(std::move(o.hedefler_))
            , hedef_(std::move(o.hedef_))
        {
        }
        Tutus &operator=(Tutus &&) = delete;
        Tutus(const Tutus &) = delete;
        Tutus &operator=(const Tutus &) = delete;
        ~Tutus()
        {
            if (hedefler_)
                hedefler_->remove(hedef_);
        }

    private:
        friend class HedefliTekSeferlik;
        Tutus(std::shared_ptr<QSet<QString>> hedefler, QString hedef)
            : hedefler_(std::move(hedefler))
            , hedef_(std::move(hedef))
        {
            hedefler_->insert(hedef_);
        }
        std::shared_ptr<QSet<QString>> hedefler_;
        QString hedef_;
    };

    // A hold on `hedef` while nothing runs on it; none while something does.
    std::optional<Tutus> al(const QString &hedef)
    {
        if (hedefler_->contains(hedef))
            return std::nullopt;
        return Tutus(hedefler_, hedef);
    }
    bool suruyor(const QString &hedef) const { return hedefler_->contains(hedef); }
    bool bosta() const { return hedefler_->isEmpty(); }

private:
    std::shared_ptr<QSet<QString>> hedefler_ = std::make_shared<QSet<QString>>();
};

// The guard for an action without a target of its own.
class TekSeferlik
{
public:
    using Tutus = HedefliTekSeferlik::Tutus;

    // A hold while no other run is under way; none while one is.
    std::optional<Tutus> al() { return hedefler_.al(QString()); }
    bool suruyor() const { return !hedefler_.bosta(); }

private:
    HedefliTekSeferlik hedefler_;
};
