#pragma once

// The roster's editable pieces: a duty seat, a deputy slot and a day's
// deputy cell, and the teacher panel with its rows. Seats, deputy slots and
// panel rows are drag sources and drop targets of one another; what a drop
// does is decided by the screen's state.

#include "bilesenler/tiklama/el_suruklemesi.h"
#include "ekranlar/nobet/nobet_cizelgesi_durumu.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QDrag;
class QDropEvent;
class QMimeData;
class QLabel;
class QLineEdit;
class QScrollArea;
class TembelListe;
class QTimer;
class QVBoxLayout;
class YonlendirmeHedefi;

// The roster screen as its pieces and views see it: the state they show,
// what a tap, a drop or a drag asks of it, and the guide's targets they stand
// for. The screen derives from it, so that nothing below it names the screen.
class KoltukEkrani : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual HaftalikNobetEkraniState &durum() const = 0;

    // A seat's menu, and a person dropped on a seat from a seat (kaynak) or
    // from the panel.
    virtual QCoro::Task<> koltukMenusu(nobet_cizelgesi_ekrani::KoltukAnahtari k) = 0;
    virtual QCoro::Task<> yerlestirSor(nobet_cizelgesi_ekrani::KoltukAnahtari k, QString kisi,
                                       std::optional<QString> kaynak) = 0;
    virtual QCoro::Task<> idareciDuzenle(int gun, int sira) = 0;
    // A drag holds off rebuilding the pieces it started from.
    virtual void suruklemeBasladi() = 0;
    virtual void suruklemeBitti() = 0;

    // The day cards and the table record where each day is.
    virtual void gunAnahtari(int gun, QWidget *w) = 0;
    virtual YonlendirmeHedefi &koltukHedefi() = 0;
    virtual YonlendirmeHedefi &idareciHedefi() = 0;
};

namespace nobet_koltuklari {

// The chip that follows the pointer during a drag: the name in white on the
// accent colour.
QPixmap golge(const QString &ad);

// The item of a drop that this program started; none for anything else.
std::optional<nobet_cizelgesi_ekrani::Tasinan> tasinan(const QDropEvent *olay);

// Carries a drag to its end: the toolkit's own loop, in which the drop is
// delivered. Tests put a hand of their own in its place.
using SuruklemeYurutucu = std::function<Qt::DropAction(QDrag &)>;
SuruklemeYurutucu &suruklemeYurutucu();

} // namespace nobet_koltuklari

// What seats, deputy slots and panel rows share: a tap, and a drag that
// starts on press and move with the mouse (`fare`) or after a long press.
class Surukleyen : public QWidget
{
    Q_OBJECT
public:
    // The long press that starts a drag without the mouse; tests shorten it.
    static std::chrono::milliseconds uzunBasma;

    Surukleyen(KoltukEkrani *ekran, bool fare, QWidget *ebeveyn);

    bool surukleniyor() const { return surukleniyor_; }
    bool uzerinde() const { return uzerinde_; }
    // A tap, as the mouse gives it.
    virtual void dokun() {}
    // Shows the state anew where it stands: what it says, its size and
    // whether it takes a press.
    virtual void yenile();
    // The drag's item and the chip's text; none when it cannot be dragged.
    virtual std::optional<std::pair<nobet_cizelgesi_ekrani::Tasinan, QString>> suruklenen() const
    {
        return std::nullopt;
    }
    // The record it stands for now (a seat's teacher and substitute, a
    // deputy, a panel row's person): when a refresh changes it, the piece
    // stands for another record where it stood.
    virtual QString kayitKimligi() const { return {}; }
    // Whether a hovering item would be taken, and what a drop does.
    virtual bool kabulEder(const nobet_cizelgesi_ekrani::Tasinan &) const { return false; }
    virtual void birak(const nobet_cizelgesi_ekrani::Tasinan &) {}
    // What the tooltip shows: the whole of a text that the last paint had to
    // shorten, above the widget's own tooltip.
    QString ipucuMetni() const;

protected:
    bool event(QEvent *olay) override;
    void mousePressEvent(QMouseEvent *olay) override;
    void mouseMoveEvent(QMouseEvent *olay) override;
    void mouseReleaseEvent(QMouseEvent *olay) override;
    void dragEnterEvent(QDragEnterEvent *olay) override;
    void dragMoveEvent(QDragMoveEvent *olay) override;
    void dragLeaveEvent(QDragLeaveEvent *olay) override;
    void dropEvent(QDropEvent *olay) override;

    HaftalikNobetEkraniState &durum() const;
    void surukle();
    // Tells the window's rules which record the piece stands for (its key,
    // and what it paints: its key and `kayitKimligi`): a press from a
    // pointer that rested on it acts only while it still stands for the
    // same one.
    void kaydiTanit();
    void kimligiVer();

    QPointer<KoltukEkrani> ekran_;
    double suruklenirkenOpaklik_ = 0.35;
    // Set by every paint: the whole texts that did not fit, empty when all did.
    QString kisalan_;

private:
    // The drag's data, none when the piece no longer stands for the record
    // the press found.
    std::unique_ptr<QMimeData> suruklemeVerisi() const;
    // Ends a drag the hand let go of before it began, at that point of the
    // screen.
    void elindenBirak(QPoint genel);

    bool fare_;
    // The drag the hand began, handed to the window system once what the
    // hand did before has been handled.
    ElSuruklemesi el_;
    bool basili_ = false;
    // The record the press found: a drag carries it or nothing.
    QString basilanKayit_;
    bool surukleniyor_ = false;
    bool uzerinde_ = false;
    QPoint basilan_;
    QTimer *uzunBasmaSayaci_;
};

// One duty seat: a place's slot on a day.
class KoltukKutusu : public Surukleyen
{
    Q_OBJECT
public:
    KoltukKutusu(KoltukEkrani *ekran, nobet_cizelgesi_ekrani::KoltukAnahtari anahtar, bool dar, bool fare,
                 QWidget *ebeveyn);

    const nobet_cizelgesi_ekrani::KoltukAnahtari &anahtar() const { return anahtar_; }
    QString anaSatir() const;
    QString ikinciSatir() const;
    // The seat's tone: grey, amber (substituted), accent (mine) or blue.
    QColor ton() const;
    bool benim() const;
    bool duzenlenebilir() const;

    void dokun() override;
    void yenile() override;
    std::optional<std::pair<nobet_cizelgesi_ekrani::Tasinan, QString>> suruklenen() const override;
    QString kayitKimligi() const override;
    bool kabulEder(const nobet_cizelgesi_ekrani::Tasinan &t) const override;
    void birak(const nobet_cizelgesi_ekrani::Tasinan &t) override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *olay) override;
    void enterEvent(QEnterEvent *olay) override;
    void leaveEvent(QEvent *olay) override;

private:
    const NobetAtamasi *atama() const;

    nobet_cizelgesi_ekrani::KoltukAnahtari anahtar_;
    bool dar_;
    bool fareUstunde_ = false;
};

// One slot of a day's duty deputies.
class IdareciKoltugu : public Surukleyen
{
    Q_OBJECT
public:
    IdareciKoltugu(KoltukEkrani *ekran, int gun, int sira, bool fare, QWidget *ebeveyn);

    int gun() const { return gun_; }
    int sira() const { return sira_; }
    std::optional<NobetIdarecisi> idareci() const;
    QString metin() const;

    void dokun() override;
    void yenile() override;
    std::optional<std::pair<nobet_cizelgesi_ekrani::Tasinan, QString>> suruklenen() const override;
    QString kayitKimligi() const override;
    bool kabulEder(const nobet_cizelgesi_ekrani::Tasinan &t) const override;
    void birak(const nobet_cizelgesi_ekrani::Tasinan &t) override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    bool kilitli() const;

    int gun_;
    int sira_;
};

// A day's deputy slots, one alone or a column of them.
class IdareciHucresi : public QWidget
{
    Q_OBJECT
public:
    IdareciHucresi(KoltukEkrani *ekran, int gun, bool dar, bool fare, QWidget *ebeveyn);
    QList<IdareciKoltugu *> koltuklar() const { return koltuklar_; }

private:
    QList<IdareciKoltugu *> koltuklar_;
};

// One person of the teacher panel.
class OgretmenSatiri : public Surukleyen
{
    Q_OBJECT
public:
    static constexpr int satirYuksekligi = 52;

    OgretmenSatiri(KoltukEkrani *ekran, HaftalikNobetEkraniState::PanelSatiri satir, QWidget *ebeveyn);
    const HaftalikNobetEkraniState::PanelSatiri &satir() const { return satir_; }
    // The row shows another entry where it stands.
    void satirAyarla(HaftalikNobetEkraniState::PanelSatiri satir);

    std::optional<std::pair<nobet_cizelgesi_ekrani::Tasinan, QString>> suruklenen() const override;
    QString kayitKimligi() const override { return satir_.id; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *olay) override;
    bool event(QEvent *olay) override;

private:
    HaftalikNobetEkraniState::PanelSatiri satir_;
};

// The panel of all active users at the right of the table: dragging a row
// onto a seat places the person, dropping a seat or a deputy on it empties it.
class OgretmenPaneli : public Surukleyen
{
    Q_OBJECT
public:
    explicit OgretmenPaneli(KoltukEkrani *ekran, QWidget *ebeveyn = nullptr);

    // Rebuilds the rows from the state.
    void guncelle();
    QLineEdit *aramaAlani() const { return arama_; }
    QLabel *ipucu() const { return ipucu_; }
    QScrollArea *kaydirma() const { return kaydirma_; }
    // The rows and headings built so far: the list builds them as it scrolls.
    QList<OgretmenSatiri *> satirlar() const;
    QStringList basliklar() const;

    bool kabulEder(const nobet_cizelgesi_ekrani::Tasinan &t) const override;
    void birak(const nobet_cizelgesi_ekrani::Tasinan &t) override;

protected:
    void paintEvent(QPaintEvent *olay) override;
    void dragEnterEvent(QDragEnterEvent *olay) override;
    void dragLeaveEvent(QDragLeaveEvent *olay) override;
    void dropEvent(QDropEvent *olay) override;

private:
    void vurgula(bool evet);

    QLineEdit *arama_;
    QLabel *ipucu_;
    QWidget *liste_;
    QScrollArea *kaydirma_;
    QVBoxLayout *listeDuzeni_;
    TembelListe *satirlar_;
    bool vurgulu_ = false;
    // The count of what came from the service when the rows were last
    // sorted (see HaftalikNobetEkraniState::disaridanNo), the search they
    // were sorted for, and the order they stand in (user ids).
    int gorulenNo_ = -1;
    QString gorulenArama_;
    QStringList sira_;
};
