#pragma once

// Keeps what lies under the pointer where it stands on the screen while the
// program changes a scrolling page around it.
//
// A quiet refresh or a late answer that adds a row above the one under the
// pointer, or takes one away, would slide another row under a pointer that
// rests there, and the press the user was about to make would reach a
// record the user never looked at. Each scroll area the pointer is over
// holds the control beneath it instead: when the program moves it in the
// page, the page scrolls by as much, so the control stays put on the screen
// and what came or went above it moves out of the way. A list rebuilt whole
// is held by the equal control it builds again (same kind, texts and row).
// The hold lasts until the pointer moves on or leaves, or the page is
// scrolled by the user or by a screen on purpose; what the user's own
// press, key or scrolling changes is what the user looks at, and is not
// undone.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>

class QScrollArea;
class QWidget;

class ImlecCapasi : public QObject
{
public:
    // `kullanicinin`: whether what changes now is the user's own doing.
    ImlecCapasi(std::function<bool()> kullanicinin, QObject *ebeveyn);

    // The pointer is at `yer` on the screen.
    void imlecBurada(QPoint yer);
    // The pointer left the program's windows.
    void imlecGitti();
    // `w` moved or changed size.
    void degisti(const QWidget *w);

protected:
    void customEvent(QEvent *olay) override;

private:
    struct Capa
    {
        QPointer<QScrollArea> alan;
        QPointer<QWidget> hedef;
        QString imza;
        QString tur;
        QSize boy;
        // Where the held control stood in the page, and how far the page
        // was scrolled, when it was taken.
        QPoint yer;
        QPoint deger;
    };

    void tut(Capa &c, QWidget *hedef);
    // Scrolls the page so that the held control (or the equal one built in
    // its place, with `ara`) stands where it stood.
    void uygula(Capa &c, bool ara);
    QWidget *yerine(const Capa &c) const;
    void izle(QScrollArea *alan);
    void kaydirildi(QScrollArea *alan);
    void dinlenince();

    std::function<bool()> kullanicinin_;
    QList<Capa> capalar_;
    QPoint imlec_;
    bool imlecVar_ = false;
    bool uyguluyor_ = false;
    bool bekliyor_ = false;
    // The program changed a held page since the last rest.
    bool degisim_ = false;
    // The user changed a held page: what stands under the pointer then is
    // held anew.
    bool yenidenTut_ = false;
};
