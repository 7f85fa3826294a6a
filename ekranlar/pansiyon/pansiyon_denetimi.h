#pragma once

// Today's boarding day as the service holds it now, read for a check before
// a write: another administrator may have given a leave or set a mark since
// the screen loaded its day. Each check is answered by a read sent after it
// was asked for; checks asked while a read is under way share the next one,
// so that a clerk's run of marks costs one read at a time, not one a mark.

#include "raporlar/rapor_verileri.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <exception>
#include <memory>
#include <optional>

// One read, shared by the checks that wait for it.
class PansiyonOkumasi : public QObject
{
    Q_OBJECT
public:
    bool gonderildi = false;
    bool bitti = false;
    std::optional<PansiyonGunu> gun;
    std::exception_ptr hata;
    // The read asked for while this one was under way: sent when it ends.
    std::shared_ptr<PansiyonOkumasi> sonraki;

Q_SIGNALS:
    void okundu();
};

class PansiyonDenetimi
{
public:
    // Raises what the request or the day's reader raised.
    QCoro::Task<PansiyonGunu> oku();

private:
    // The latest read asked for, under way or waiting its turn.
    std::weak_ptr<PansiyonOkumasi> son_;
};
