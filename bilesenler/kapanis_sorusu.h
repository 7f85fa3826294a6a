#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

// A page that may hold unsaved work. What closes pages (going back to a
// section's first screen, signing out, closing the program) asks it first.
class KapanisSorusu
{
public:
    virtual ~KapanisSorusu() = default;

    virtual bool kaydedilmemisVar() const = 0;
    // Asks the user whether the unsaved work may be dropped.
    virtual QCoro::Task<bool> kapanabilir() = 0;

    // Asks every page under `kok` that holds unsaved work, one after the
    // other; false at the first that must stay.
    static QCoro::Task<bool> hepsiniSor(QWidget *kok);

    // The question before unsaved work is dropped ("Kaydedilmemiş değişiklik
    // var"), over `baglam`, with `ek` as a note under it; true when the user
    // goes on without saving.
    static QCoro::Task<bool> kaydetmedenDevam(QWidget *baglam, const QString &ek = {});
};
