#pragma once

#include <QCoro/QCoroTask>
#include <QSize>
#include <QWidget>

class QStackedLayout;

// A section's own navigation stack: its first screen and the pages opened
// over it, only the topmost shown.
class BolumYigini : public QWidget
{
    Q_OBJECT
public:
    explicit BolumYigini(QWidget *ilkEkran, QWidget *ebeveyn = nullptr);

    // The stack that holds a widget, if any.
    static BolumYigini *bul(const QWidget *w);

    void sayfaAc(QWidget *sayfa);
    // Closes a page of its stack; the first screen stays. A page that holds
    // unsaved work (`KapanisSorusu`) asks first and closes only when the
    // user lets the work go.
    static void sayfaKapat(QWidget *sayfa);
    // Opens the page on the stack of `yer` (in a window of its own, of the
    // size, when `yer` is in none) and completes when the page is gone.
    static QCoro::Task<> acVeBekle(const QWidget *yer, QWidget *sayfa, QSize pencere = QSize(1280, 860));
    // Drops the pages over the first screen, topmost first, each shown
    // while it goes. A page with unsaved work asks first; a page that does
    // not tell its work that way is sent a close event, which it may
    // ignore. A page that stays keeps the pages under it. Completes with
    // whether the first screen is on top; at once when nothing asks.
    QCoro::Task<bool> ilkSayfayaDonulunce();
    // The same, started: whether the first screen is on top now (false
    // while a page asks, or when one stayed).
    bool ilkSayfayaDon();
    int sayfaSayisi() const;
    QWidget *ilkEkran() const;
    QWidget *ustSayfa() const;

private:
    // Takes the page off the stack at once and deletes it later.
    void kaldir(QWidget *sayfa);

    QStackedLayout *yigin_;
};

// What holds the sections (the desktop shell): a screen switches to another
// section through it without knowing the shell.
class BolumSecici
{
public:
    virtual ~BolumSecici() = default;
    virtual void bolumSec(const QString &anahtar) = 0;

    // Switches the holder of `yer` to a section; false when `yer` is in none.
    static bool bolumAc(const QWidget *yer, const QString &anahtar);
};

// The root navigation stack, above every section (the root view): the shell
// opens and closes its full-window pages through it without knowing the root.
class KokYigini
{
public:
    virtual ~KokYigini() = default;
    virtual void sayfaAc(QWidget *sayfa) = 0;

    // The root stack of a widget's window, if it has one.
    static KokYigini *bul(const QWidget *w);
    // Closes a page of the root stack; a page that is not there is closed
    // all the same.
    static void sayfaKapat(QWidget *sayfa);

protected:
    // Takes the page off the stack when it is there.
    virtual void yiginindenCikar(QWidget *sayfa) = 0;
};
