#pragma once

// The duty places screen of a roster: its state, its loading and error views
// and the night-duty time picker. The roster opens it from its places button.

#include <QCoro/QCoroTask>
#include <QWidget>

class NobetYerleriEkraniState;
class QStackedLayout;
class Tazelenir;

class NobetYerleriEkrani : public QWidget
{
    Q_OBJECT
public:
    explicit NobetYerleriEkrani(bool pansiyon, QWidget *ebeveyn = nullptr);

    NobetYerleriEkraniState &durum() const { return *durum_; }
    Tazelenir *tazelenir() const { return tazelenir_; }

    // A 24-hour picker at the stored night-duty start (bas) or end; a chosen
    // time is stored, cancelling changes nothing.
    QCoro::Task<> saatSec(bool bas);
    void kapat();

private:
    void insa();

    NobetYerleriEkraniState *durum_;
    Tazelenir *tazelenir_;
    QWidget *ust_ = nullptr;
    QStackedLayout *icerik_;
    QWidget *yukleniyor_;
    QWidget *hata_ = nullptr;
    QWidget *govde_;
};
