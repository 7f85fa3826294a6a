#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

class QWidget;

// A screen or a part of one that may hold unsaved work. Whatever leaves it
// asks it first: a page's back arrow and the return to a section's first
// screen (`BolumYigini`), the switch to another section, signing out and
// closing the program. A screen either derives from it or tells with
// `izle`; what leaves it asks every such part under what it leaves.
class KapanisSorusu
{
public:
    virtual ~KapanisSorusu() = default;

    virtual bool kaydedilmemisVar() const = 0;
    // Asks the user whether the unsaved work may be dropped: the screen's
    // own question, or `sor`.
    virtual QCoro::Task<bool> kapanabilir() = 0;

    // The question of a screen without one of its own: "Kaydedilmemiş
    // değişiklik var", "Kaydetmeden devam et" to drop the edits; `ek` is a
    // note under it.
    static QCoro::Task<bool> sor(QWidget *baglam, const QString &ek = {});

    // `ekran` holds unsaved work while `kaydedilmemis` says so; leaving it
    // asks `soru`, or the shared question when none is given. For as long as
    // the screen lives.
    static void izle(QWidget *ekran, std::function<bool()> kaydedilmemis,
                     std::function<QCoro::Task<bool>()> soru = {});

    // Whether `kok` or anything under it holds unsaved work.
    static bool varMi(const QWidget *kok);
    // Asks `kok` and every part under it that holds unsaved work, one after
    // the other, but not a part under one already asked about; false at the
    // first that must stay. A question whose part has nothing unsaved any
    // more while it stands (a save on its way got in) goes by itself, and
    // the way out goes on.
    static QCoro::Task<bool> hepsiniSor(QWidget *kok);
};
