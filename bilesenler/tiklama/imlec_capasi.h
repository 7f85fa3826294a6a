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
// and what came or went above it moves out of the way. A list rebuilt whole,
// or a page built anew in the area's place, is held by the equal control it
// builds again (the same record where the control names one, else the same
// kind, texts and row).
// The hold lasts until the pointer moves on or leaves, or the page is
// scrolled by the user or by a screen on purpose; what the user's own
// press, key or scrolling changes is what the user looks at, and is not
// undone.
//
// Where the page cannot scroll far enough (at its top, or too short to
// scroll at all), the room of what went above stays open at the top of the
// page while the pointer is over it, and closes once the pointer leaves. A
// list view holds the entry under the pointer the same way, by the entry
// (or, after the list was reset, by the record it names, else what its row
// shows), with room at the top or at the foot of its view where it cannot
// scroll far enough. A list that paints its rows says how far the painted
// row under the pointer moved (`ortak::boyaliSatirKaydi`).

#include <QMargins>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>

class QAbstractItemView;
class QScrollArea;
class QWidget;


class ImlecCapasi : public QObject
{
public:
    // `kullanicinin`: whether what changes now is the user's own doing;
    // `tuttu`: a page or a list scrolled to keep what lies under the
    // pointer in its place.
    ImlecCapasi(std::function<bool()> kullanicinin, std::function<void()> tuttu, QObject *ebeveyn);

    // The pointer is at `yer` on the screen.
    void imlecBurada(QPoint yer);
    // The pointer left the program's windows.
    void imlecGitti();
    // `w` moved or changed size.
    void degisti(const QWidget *w);
    // What `w` paints under the pointer moved by `kayma` in it; true when a
    // held page scrolls by as much.
    bool boyaliKaydi(const QWidget *w, int kayma);

protected:
    void customEvent(QEvent *olay) override;

private:
    struct Capa
    {
        QPointer<QScrollArea> alan;
        // The page it was taken in: a screen may put a page built anew in
        // the area.
        QPointer<QWidget> sayfa;
        QPointer<QWidget> hedef;
        QString imza;
        QString tur;
        QSize boy;
        // Where the held control stood in the page (without the room kept
        // open at its top), and how far the page was scrolled, when it was
        // taken; how far what it paints under the pointer moved since.
        QPoint yer;
        QPoint deger;
        int boyali = 0;
    };
    // The room kept open at the top of a page that could not scroll back by
    // what went above the held control (at its foot, one that could not
    // scroll on by what came above it), and the page's own margins.
    struct Dolgu
    {
        QPointer<QScrollArea> alan;
        QPointer<QWidget> sayfa;
        QMargins asil;
        int ust = 0;
        int alt = 0;
    };
    // A list view's entry under the pointer, and where its row stood in the
    // view (the list's own coordinates: the room kept open moves its rows).
    struct ListeCapasi
    {
        QPointer<QAbstractItemView> liste;
        QPersistentModelIndex oge;
        QString metin;
        int ust = 0;
    };
    // The room kept open at the top and at the foot of a list view's rows,
    // and the margins its view had of its own.
    struct ListeDolgusu
    {
        QPointer<QAbstractItemView> liste;
        QMargins asil;
        int ust = 0;
        int alt = 0;
    };

    void tut(Capa &c, QWidget *hedef);
    // Scrolls the page so that the held control (or the equal one built in
    // its place, with `ara`) stands where it stood.
    void uygula(Capa &c, bool ara);
    QWidget *yerine(const Capa &c) const;
    // The room kept open at the top and at the foot of the page of `alan`.
    std::pair<int, int> dolgu(const QScrollArea *alan) const;
    int dolguUst(const QScrollArea *alan) const { return dolgu(alan).first; }
    // Keeps `ust` pixels open at the top of the page of `alan` and `alt` at
    // its foot.
    void dolguAyarla(QScrollArea *alan, int ust, int alt);
    // Closes the room kept on pages the pointer is no longer over.
    void dolgulariBirak(bool hepsi);
    void listeyiTut(QAbstractItemView *liste, QWidget *altta);
    void listeyiUygula();
    // Keeps `ust` pixels open above the rows of `liste` and `alt` below them.
    void listeDolgusuAyarla(QAbstractItemView *liste, int ust, int alt);
    void listeDolgusunuBirak();
    void izle(QScrollArea *alan);
    void kaydirildi(QScrollArea *alan);
    void dinlenince();

    std::function<bool()> kullanicinin_;
    std::function<void()> tuttu_;
    QList<Capa> capalar_;
    QList<Dolgu> dolgular_;
    ListeCapasi listeCapasi_;
    ListeDolgusu listeDolgusu_;
    bool listeBekliyor_ = false;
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
