#pragma once

// What the screens that check students in front of them share around their
// own page (the boarding and bus roll calls, the dining hall, the
// dress-code control): the guided tour over the page, the quiet reload on
// the refresh signals, the redraw when the session changes, and the first
// load.

#include "bilesenler/yonlendirme.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class Tazelenir;

class YoklamaEkrani : public QWidget
{
    Q_OBJECT
public:
    // A quiet load keeps what is shown.
    virtual QCoro::Task<> yukle(bool sessiz = false) = 0;
    QCoro::Task<> tazele() { return yukle(true); }
    // False while the screen must not be reloaded under the user's hands.
    virtual bool tazelenebilir() const { return true; }

    Tazelenir *tazelenir() const { return tazelenir_; }
    YonlendirmeAlani *yonlendirme() const { return tur_; }

protected:
    using QWidget::QWidget;

    // Called last by the screen's constructor: `sayfa` goes under the tour
    // named `turAdi`, the refresh starts (on the periodic signal as well
    // when `aralikli`), the screen draws and loads.
    void baslat(const QString &turAdi, QWidget *sayfa, bool aralikli = true);
    virtual void insa() = 0;
    virtual QList<YonlendirmeAdimi> yonlendirmeAdimlari() const = 0;
    // The end of a redraw: the shown page takes its new height before
    // control returns, as a busy machine may paint or measure it before the
    // event loop turns again.
    void sayfayiYerlestir(QWidget *sayfa) const;

private:
    YonlendirmeAlani *tur_ = nullptr;
    Tazelenir *tazelenir_ = nullptr;
};
