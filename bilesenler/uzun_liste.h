#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QBoxLayout;
class QLabel;
class QScrollArea;
class QWidget;

// Lists from the server are drawn as a widget per entry. The server may send
// any number of entries, and a hundred thousand rows would freeze the screen
// for minutes while they are built: screens build the first rows and say how
// many more there are under them, or build them as the list scrolls.
namespace uzun_liste {

// The most entries of a list shown at once without a lazy list (the chips
// of the accounts to choose from); the screen's search finds the rest.
constexpr qsizetype azamiSatir = 100;

// The notice under a cut list, hidden while the whole list is shown.
QLabel *notEtiketi(QWidget *ebeveyn);
// Shows how many of `toplam` entries (`birim`, such as "tahta") were left
// out; with `aranir` the screen's search finds them.
void notuAyarla(QLabel *etiket, qsizetype toplam, const QString &birim, bool aranir);
// Shows at once what a build put into the layouts of shown widgets under
// `w`. The toolkit shows such a widget only on a later turn of the event
// loop, and a layout pass in between lays the page out without it: a page
// built again in place shrinks for that pass and its view loses its place.
void yenileriGoster(QWidget *w);
// After rows were added under `w`: shows them (`yenileriGoster`), runs every
// layout from `w` up to the page its scroll area scrolls and has the area
// size the page again. A layout changed while hidden waits for no event, and
// one left unrun stops the news of new rows on its way up: the page would
// stay as low as the view and crush the rows.
void yerlestir(QWidget *w);

} // namespace uzun_liste

// The rows of a scrolling list, built a batch at a time: the first batch at
// once, the next whenever the view comes within a screen of the end of what
// is built. Every row stays reachable, and opening a list of any length costs
// one batch.
class TembelListe : public QObject
{
public:
    using Yapici = std::function<QWidget *(qsizetype)>;
    // What a row shows of its entry: a built row whose entry gives the same
    // key again is kept as it is.
    using Anahtar = std::function<QByteArray(qsizetype)>;

    // Enough rows to fill a tall screen, so that one batch overflows the view.
    static constexpr qsizetype parca = 40;

    // The rows go into `duzen` from its item `ilkSira` on; `kaydirma` is the
    // scroll area they scroll in.
    TembelListe(QBoxLayout *duzen, int ilkSira, QScrollArea *kaydirma);

    // Drops the built rows and builds a list of `toplam` rows made by `yap`.
    // As many rows as were built before are built again (at least one batch),
    // so that a reload keeps the place of a view scrolled far down.
    void kur(qsizetype toplam, Yapici yap);
    // Shows the list of `toplam` rows in place of the one shown, as a refresh
    // does: a built row whose entry gives the same `anahtar` again stays the
    // same widget in its new place, with whatever the user opened in it; the
    // rows of changed and new entries are made by `yap`, those of entries
    // gone are dropped. As many rows stay built as before, so the view keeps
    // its place, and a list that did not change costs no widget at all.
    void yenile(qsizetype toplam, Yapici yap, Anahtar anahtar);
    qsizetype toplam() const { return toplam_; }
    const QList<QWidget *> &satirlar() const { return satirlar_; }

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void devam();
    void bak();
    void insaEt(qsizetype kadar);
    void ekle(int yer, QWidget *w);
    void yerles();

    QBoxLayout *duzen_;
    int ilkSira_;
    QPointer<QScrollArea> kaydirma_;
    qsizetype toplam_ = 0;
    Yapici yap_;
    QList<QWidget *> satirlar_;
    // The key of each built row; empty after `kur`, which keys nothing.
    QList<QByteArray> anahtarlar_;
    Anahtar anahtar_;
    bool bekliyor_ = false;
};
