#pragma once

// The editor's "Veriler" mode: the timetable's own data (bells, lessons,
// sections, teachers, rooms, assignments). It works on the editor's
// document in place and reports each change through the editor's hook.

#include "cekirdek/ders_programi_modeli.h"

#include <QWidget>

#include <functional>

class QLabel;

class DersVerileri : public QWidget
{
    Q_OBJECT
public:
    DersVerileri(ProgramBelgesi &belge, QList<Hesap> hesaplar, QStringList siniflar, std::function<void()> degisti,
                 QWidget *ebeveyn = nullptr);

    // Shows the document as it stands now.
    void yenile();
    QString ozet() const;

private:
    ProgramBelgesi &belge_;
    QList<Hesap> hesaplar_;
    QStringList siniflar_;
    std::function<void()> degisti_;
    QLabel *ozet_;
};
