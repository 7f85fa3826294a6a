#pragma once

// How the program's windows behave towards the pointer and their content.
// One filter on the application, for every screen and dialog. It keeps one
// rule: a press acts only on what the user could see at its place when
// they aimed, and on nothing that came there since. The rule's parts are
// kept in files of their own:
// - with the pointer moving, what stood at the press's place an aiming time
//   before it (`NisanIzi`, what stood where a moment ago), by when the hand
//   made the press (`basma_saati.h`); a control is known by the record it
//   acts on (`basma_hedefi.h`);
// - with the pointer resting, what lay under it when the user last looked
//   (`dinlenme.h`, `gorulen.h`): a press acts on that at once and on
//   nothing that came instead; a page holds that where it stands on the
//   screen (`imlec_capasi.h`). A key starts no new look;
// - under a window (a question, a sheet, a menu), what lay there as it
//   opened (`ortuler.h`), however it closes;
// - the two presses of a double click are one click (`cift_tiklama.h`), and
//   the late second press of the double click that closed a window takes
//   nothing where the window was (`kapanis_engeli.h`);
// - what the program will not take looks washed out before it is pressed
//   (`nisan_golgesi.h`);
// - a press on a disabled button (one waiting on what it started) does not
//   reach the row around it; a screen may hold it for the button's next
//   turn (`ortak::mesgulkenBasilinca`);
// - a dropped press changes nothing else either: the keyboard focus stays
//   where it was, and a window that a modal dialog blocks never takes the
//   keyboard from the dialog.
// The filter also keeps the windows in order:
// - a control that is hidden or disabled while it holds the keyboard focus
//   does not hand the focus along the tab order, which would scroll a page
//   to whatever comes next; the focus goes to its nearest shown ancestor and
//   returns to it once it is enabled again;
// - menus and other popups open inside the program's window, below or above
//   the control that opened them;
// - a dialog grows upwards when what appears in it needs more height than
//   it has, up to the height of the screen, so that its buttons stay where
//   they were.

#include "bilesenler/tiklama/basma_hedefi.h"
#include "bilesenler/tiklama/basma_saati.h"
#include "bilesenler/tiklama/cift_tiklama.h"
#include "bilesenler/tiklama/el_olculeri.h"
#include "bilesenler/tiklama/nisan_golgesi.h"
#include "bilesenler/tiklama/nisan_izi.h"
#include "bilesenler/tiklama/ortuler.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class Dinlenme;
class ImlecCapasi;
class QAbstractItemView;
class QMouseEvent;
class QScrollBar;
class QWindow;

namespace ortak {

// The widget keeps its room in the layout while hidden (or, with `koru`
// false, gives it up again), so that the controls around it stay where they
// are when it comes and goes.
void yeriniKoru(QWidget *w, bool koru = true);

// A press on `denetim` while it is disabled (waiting on what it started)
// runs `tut` on the next turn of the event loop instead of being lost: the
// screen holds the action for when the control is free again, or tells the
// user that nothing was recorded. Not for the second press of a double
// click, nor for a control that moved in under the pointer.
void mesgulkenBasilinca(QWidget *denetim, std::function<void()> tut);

// What `w` paints changed in place: its rows in `bolge` (all of it when
// empty) now stand for other entries. For a press there they moved in under
// the pointer just now.
void icerikDegisti(QWidget *w, const QRegion &bolge = {});

// What `w` paints moved in it: the painted row under the pointer now stands
// `kayma` pixels lower than before (higher when negative), as rows came or
// went above it. A scrolling page that holds the row under a resting
// pointer scrolls by as much; true when one did, and the row stays where it
// stood on the screen.
bool boyaliSatirKaydi(QWidget *w, int kayma);

// What `w` and the widgets in it show follows only what the user types (the
// student found for the number being typed, with the buttons that mark
// him): a control that appears there stands for what the user asked for,
// and a press on it at once is aimed.
void girdiyleDegisir(QWidget *w);

} // namespace ortak

class PencereDuzeni : public QObject, public ElOlculeri
{
    Q_OBJECT
public:
    // The hand's measures (`ElOlculeri`) are the filter's own: `yutmaSuresi`,
    // `yerlesmeSuresi`, `kapanisSuresi` and the rest.
    // How long a press on `w` at `yer` (on the screen) would still be taken
    // for one on a control that moved in, or for the late second press on a
    // window closed there; zero once it settled.
    static std::chrono::milliseconds yerlesmeyeKalan(const QWidget *w, QPointF yer);
    // Whether a press (its event time in ms and place on the screen) is the
    // second of a double click whose first press is given, by the measures
    // above. For controls that paint their own buttons and so must tell one
    // themselves.
    static bool ciftTiklamada(quint64 ilkZaman, QPointF ilkYer, quint64 zaman, QPointF yer);

    // Installs the filter on the running application, once.
    static void kur();
    // Takes it away again, with all it noted. For a test that needs it among
    // tests that press without it.
    static void kaldir();
    // Forgets the difference between the input events' clock and the
    // filter's: the next event sets it anew. For tests, whose events carry a
    // clock moved by hand, not one that runs.
    static void saatFarkiniUnut();
    // Moves the filter's clock on, as if that much time had passed. For
    // tests of what a press finds seconds after a change, which need not
    // wait for them; the events' clock goes on by as much.
    static void saatiIlerlet(std::chrono::milliseconds sure);
    // The filter's clock now: what the events' times are measured against.
    static qint64 saat();

    // The control that took the latest press that was let through, while
    // it exists, and where it stood then on the screen (kept after it is
    // gone: a rebuilt row puts its successor in the same place).
    static QWidget *sonBasilan();
    static QRect sonBasilanYer();

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;
    void customEvent(QEvent *olay) override;

private:
    friend void ortak::icerikDegisti(QWidget *w, const QRegion &bolge);
    friend bool ortak::boyaliSatirKaydi(QWidget *w, int kayma);
    friend void ortak::girdiyleDegisir(QWidget *w);
    explicit PencereDuzeni(QObject *ebeveyn);

    qint64 simdi() const { return saat_->simdi(); }
    void gizlendi(QWidget *w);
    static bool acikPencere(const QWidget *w);
    // Grows the dialog, which was `onceki` high before, to what its content
    // asks for.
    void buyut(QWidget *pencere, int onceki);
    void odakGidiyor(QWidget *w);
    // The focus of a window moved on: it is a hand-off when the control that
    // had it was disabled.
    void odakTasindi(QWindow *pencere, QObject *yeni);
    void pencereyiIzle(QWidget *w);
    void etkinlikDegisti(QWidget *w);
    bool tiklamaYutulur(QWidget *w, const QMouseEvent *olay);
    // A press as the window takes it, before the toolkit hands the keyboard
    // focus to what lies under it.
    bool penceredenTiklama(QWindow *pencere, const QMouseEvent *olay);
    // Until when a press on `w` at `yer` made at `basma` (on the rules'
    // clock) takes nothing because what stands under it came there after
    // the user aimed, or -1.
    qint64 engel(const QWidget *w, QPointF yer, qint64 basma) const;
    // Until when a press at `yer` in `pencere` made at `basma` is the late
    // second press of the double click, or the click after the key, that
    // closed a window there, or -1.
    qint64 kapanistanSonra(const QWidget *pencere, QPointF yer, qint64 basma) const;
    // The pointer moved to `yer` at `zaman` (on the rules' clock), over
    // `pencere`.
    void imlecGeldi(QPointF yer, qint64 zaman, QWindow *pencere);
    // Whether the pointer left the program's windows as `pencere` says it
    // left it: not when another window of the program came over it (a
    // question, a menu), or a modal one blocks it, and so has it where it
    // was.
    bool imlecGitti(const QWindow *pencere) const;
    // How a window or an overlay that goes away now was closed.
    NisanIzi::Kaynak kapanisKaynagi(const QWidget *w) const;
    bool tuslaKapandi() const { return tusla_ && kaynak() != NisanIzi::Kaynak::program; }
    // The disabled control a press on `w` would reach, if it is one.
    static QWidget *mesgulDenetim(QWidget *w);
    // The user's own input: what it changes until the event loop has done
    // with it came from the user. `isaretci`: it is the pointer's (a press,
    // a drag, the wheel), which the user makes looking at what lies under
    // the pointer; a key is made looking elsewhere.
    void girdi(NisanIzi::Kaynak k, bool isaretci);
    // The user's input has been handled: after the pointer's, what lies
    // under the pointer now is what the user looks at.
    void girdiBitti();
    NisanIzi::Kaynak kaynak() const { return donem_ ? *donem_ : NisanIzi::Kaynak::program; }
    // Whether changes of `w` count at all: the parts that follow the user's
    // typing and the rules' own shades do not.
    bool izlenir(const QWidget *w) const;
    // The time a change is recorded at: the start of the burst of changes
    // it belongs to.
    qint64 degisimZamani();
    // `w` lies in a part that follows the user's typing.
    bool girdiyleMi(const QWidget *w) const;
    void pencereKonumu(QWidget *w);
    void listeyiIzle(QAbstractItemView *liste);
    void modalEtkinKalsin(QWindow *yeni);
    // Moves a popup that is about to show, or was moved, into the window.
    void icineAl(QWidget *acilir);

    BasmaSaati *saat_;
    NisanGolgeleri golgeler_;
    Dinlenme *dinlenme_;
    ImlecCapasi *capa_;
    qint64 patlama_ = -1000;
    NisanIzi iz_;
    Ortuler ortuler_;
    CiftTiklama basma_;
    QSet<const QObject *> girdiyle_;
    // Where each window stood last on the screen.
    QHash<const QObject *, QPoint> pencereYerleri_;
    // The user's input being handled, and how it moves things.
    std::optional<NisanIzi::Kaynak> donem_;
    bool bariyerBekliyor_ = false;
    // The user's input being handled is a key, and whether any of it is
    // the pointer's.
    bool tusla_ = false;
    bool isaretciyle_ = false;
    bool basmaYutuldu_ = false;
    // The control that had the keyboard before a press moved it.
    QPointer<QWidget> tiklamaOncesiOdak_;
    bool tiklamaOdagiDegisti_ = false;
    // The event last decided on: a press that nobody took travels on to the
    // parents, and each of them must get the same answer.
    struct Olay
    {
        int tur = 0;
        quint64 zaman = 0;
        QPointF yer;
        bool yut = false;
    } sonOlay_;
    bool yerlestiriliyor_ = false;
    // The disabled control that had the focus, where the focus waits for it
    // and the scroll positions its ancestors had.
    QPointer<QWidget> bekleyen_;
    QPointer<QWidget> odakYeri_;
    QList<std::pair<QPointer<QScrollBar>, int>> konumlar_;
    // Each window's focus as it was last reported: a window that is not
    // active moves its focus without a focus event.
    QList<std::pair<QPointer<QWindow>, QPointer<QWidget>>> odaklar_;
};
