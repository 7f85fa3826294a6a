#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QCoro/QCoroTask>

#include <optional>
#include <nlohmann/json.hpp>

class Oturum;

// What the home page loads: today's summary, the boarding roll-call times and
// the names of the accounts that asked for their deletion. Each step keeps
// its previous value when its request fails; nothing is reported.
class AnaSayfaVerisi : public QObject
{
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    explicit AnaSayfaVerisi(Oturum &oturum, QObject *ebeveyn = nullptr);

    const std::optional<Json> &ozet() const { return ozet_; }
    const QMap<QString, int> &turSaatleri() const { return turSaatleri_; }
    const QStringList &silmeIsteyenler() const { return silmeIsteyenler_; }

    // The summary load, step after step; never fails.
    QCoro::Task<> ozetYukle();
    // The profile refresh and the summary load side by side.
    QCoro::Task<> yenile();

Q_SIGNALS:
    // A step stored its result.
    void degisti();

private:
    Oturum &oturum_;
    std::optional<Json> ozet_;
    QMap<QString, int> turSaatleri_;
    QStringList silmeIsteyenler_;
};
