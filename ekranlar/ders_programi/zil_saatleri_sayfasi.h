#pragma once

// The "Zil saatleri" page of the editor's "Veriler" mode: the start and end
// of each period of the document's first bell set, applied together.

#include "cekirdek/ders_programi/zil_saatleri.h"
#include "ders_motoru/src/belge.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// What the page asks of the editor that owns the document when a time the
// user typed was changed elsewhere too: the timetable as the service holds
// it now (none when it cannot be read), and the timetable loaded afresh in
// place of the document (false when it was not: the editor was busy, or the
// user kept the document's unsaved edits). Without them the page asks
// with what its last reload brought.
struct ZilKaynagi
{
    std::function<QCoro::Task<std::optional<ProgramBelgesi>>()> servistekiBelge;
    std::function<QCoro::Task<bool>()> yenidenYukle;
};

class ZilSaatleri : public QWidget
{
    Q_OBJECT
public:
    // `degisti` reports an applied change of the document.
    ZilSaatleri(ProgramBelgesi &belge, std::function<void()> degisti, ZilKaynagi kaynak = {},
                QWidget *ebeveyn = nullptr);

    const ZilSaatleriDurumu &durum() const { return durum_; }
    // The bell set the page edits; it was the document's first when the page opened.
    const QString &zilId() const { return zil_.id; }

    void ekle();
    void sonuKaldir();
    // Writes the rows into the document. Over a colleague's change of a time
    // the user typed too it asks first, naming the lessons and the times the
    // service holds now: the timetable loaded again, the user's times, or
    // neither.
    QCoro::Task<> uygula();
    // The document's bell set read again after a reload: the times the user
    // left take the new ones, those the user typed stay.
    void belgedenOku();

    // The fields of a row (from 0) and the controls, for tests.
    QLineEdit *baslangic(int satir) const;
    QLineEdit *bitis(int satir) const;
    QPushButton *dugme(const QString &ad) const;
    QString hataMetni() const;

private:
    void satirlariKur();
    // The fields show the rows' texts, rebuilt only when their number changed.
    void alanlariYaz();
    void hatayiGoster();

    ProgramBelgesi &belge_;
    std::function<void()> degisti_;
    ZilKaynagi kaynak_;
    ZilTakimi zil_;
    ZilSaatleriDurumu durum_;
    QWidget *satirAlani_;
    QVBoxLayout *satirDuzeni_;
    QList<std::pair<QLineEdit *, QLineEdit *>> alanlar_;
    QLabel *hata_;
    QPushButton *ekle_;
};
