#pragma once

// What stood where on the screen a moment ago. The window's rules for
// presses (pencere_duzeni.h) ask it whether the control under a press stood
// at the press's place when the user aimed, a hand's aiming time before the
// press, or came there only since: it moved there, appeared there or was
// uncovered there.
//
// It keeps, for a few seconds, every change of a widget's place, size and
// visibility, the controls that went away (a control rebuilt in the same
// place, the same, is the same control), the places that overlays and
// windows uncovered, the painted parts of lists whose rows changed, and what
// stood around the user's latest press. A change of a control's text,
// state or colours, a redraw, or a rebuild that puts an equal control in
// the same place changes nothing here.

#include "bilesenler/tiklama/el_olculeri.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QVarLengthArray>
#include <QWidget>

#include <optional>

class NisanIzi
{
public:
    // Where a change came from. What the user's own typing, scrolling or
    // dragging changes is what the user looks at as it comes (a list that
    // the typed letters narrow, a page the wheel moves). What the user's
    // press or drop brought up where nothing else stood is what the user
    // asked for; what it moved still moved (the rows that close up after a
    // delete). Everything else came by itself (an answer, a clock).
    enum class Kaynak : quint8 { program, basma, izlenen };

    // How long changes are kept: longer than an aiming time plus the longest
    // a busy machine keeps a press waiting.
    static qint64 sakla() { return ElOlculeri::saklama.count(); }

    // A widget made anew: its address may be that of one gone, whose changes
    // are not its own.
    void yeni(const QWidget *w, qint64 zaman);
    // Changes of a widget: `fark` is the new place (or size) less the old.
    void yerDegisti(const QWidget *w, QPoint fark, qint64 zaman, Kaynak k);
    void boyDegisti(const QWidget *w, QSize fark, qint64 zaman, Kaynak k);
    void gorunumDegisti(const QWidget *w, bool gorunur, qint64 zaman, Kaynak k);
    // A control goes away (hidden), so that an equal control built in its
    // place counts as the same control; `hepsiGitti` for `w` and the
    // controls shown in it, deleted with it.
    void gitti(const QWidget *w, qint64 zaman);
    void hepsiGitti(const QWidget *w, qint64 zaman);
    // An overlay or a window went away and uncovered `alan` (on the screen).
    // `ata`: the widget the overlay lay in, whose own parts it did not cover
    // (null for a window: `kapanan`); `tusla`: a key the user pressed closed
    // it. What it uncovered is the windows that stood beneath it then: a
    // window that comes there later never lay under it.
    void acildi(QRect alan, const QWidget *ata, qint64 zaman, Kaynak k, bool tusla = false,
                const QWidget *kapanan = nullptr);
    // Parts of a painted widget now stand for other entries (`bolge` in its
    // own coordinates; all of it when empty).
    void icerikDegisti(const QWidget *w, const QRegion &bolge, qint64 zaman, Kaynak k);
    // The user pressed at `yer` (on the screen) in `pencere`: what stood
    // around it then is what the press found.
    void basildi(const QWidget *pencere, QPoint yer);
    // A press let through ends what closing windows uncovered: the user has
    // looked at the screen since.
    void acilanlariUnut();

    // When the control `denetim` (the one `w` is part of) under `yer` came
    // there after `nisan`: the time of the latest such change, or -1 when it
    // stood there then, or the user's own typing or scrolling, or the user's
    // own press where nothing else stood, brought it. `yalnizProgram`: only
    // what the program changed by itself counts.
    qint64 engel(const QWidget *w, const QWidget *denetim, QPoint yer, qint64 nisan, bool yalnizProgram = false) const;
    // When a window or an overlay that the user closed, after `sinir`, lay
    // under `yer` in `pencere`, or -1: one that a key closed, or one that the
    // user's latest press (at `basilan`, handled at `basildi`) closed where
    // it lay.
    qint64 kapandi(QPoint yer, const QWidget *pencere, std::optional<QPoint> basilan, qint64 basildi,
                   qint64 sinir) const;

    // Forgets what is older than `sinir`.
    void buda(qint64 sinir);

    // What tells one control from another that may stand in its place: its
    // kind, name, record and texts, and the texts of the row it is in.
    static QString imza(const QWidget *w);
    // A control that a press reaches as it is (a button, a field, a list, a
    // card that shows the pointing hand), rather than the page around.
    static bool denetimMi(const QWidget *w);

private:
    enum class Tur : quint8 { yer, boy, gorunum, yeni };
    struct Degisim
    {
        qint64 zaman;
        Tur tur;
        Kaynak kaynak;
        QPoint yerFarki;
        QSize boyFarki;
        bool gorunur = false;
    };
    struct Hayalet
    {
        qint64 zaman;
        QRect alan;
        QString imza;
        QPointer<const QWidget> pencere;
    };
    struct Acilan
    {
        qint64 zaman;
        QRect alan;
        QPointer<const QWidget> ata;
        Kaynak kaynak;
        bool tusla = false;
        // The windows it lay over.
        QVarLengthArray<QPointer<const QWidget>, 2> pencereler;

        bool ustundeydi(const QWidget *pencere) const;
    };
    struct Icerik
    {
        qint64 zaman;
        QPointer<const QWidget> w;
        QRegion bolge;
        Kaynak kaynak;
    };
    struct Yakin
    {
        QPointer<const QWidget> w;
        QRect alan;
        QString imza;
    };

    void ekle(const QWidget *w, const Degisim &d);
    // `w` appeared after the user aimed, brought by `kaynak`: an equal
    // control stood where it stands, or nothing that the user's latest
    // press found.
    bool yerineGeldi(const QWidget *w, QPoint yer, qint64 nisan, Kaynak kaynak) const;

    QHash<const QObject *, QVarLengthArray<Degisim, 2>> degisimler_;
    qsizetype budamaSiniri_ = 4096;
    QList<Hayalet> hayaletler_;
    QList<Acilan> acilanlar_;
    QList<Icerik> icerikler_;
    QList<Yakin> yakindakiler_;
    QPointer<const QWidget> yakinPencere_;
};
