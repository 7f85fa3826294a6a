#pragma once

// The session screen's room list and the seat plan of the selected room:
// seats are swapped by dragging one onto another or by tapping two. The
// controls hold no state of their own: the session screen shows each new
// state of the session in them in place, so that a selection, a swap's
// answer or a refresh moves no seat from under the pointer. They live in a
// namespace of their own: the duty roster has seat boxes too.

#include "bilesenler/tiklama/el_suruklemesi.h"
#include "cekirdek/kelebek/kelebek_sinav_durumu.h"

#include <QAbstractButton>
#include <QColor>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace ortak {
class KisalanEtiket;
}

class QDrag;
class QLabel;
class QMimeData;
class QPushButton;
class QScrollArea;

namespace salon_plani {

inline const QString surukleTuru = QStringLiteral("application/x-kavrola-koltuk");
QByteArray paketle(const kelebek_sinav::KoltukRef &koltuk);
std::optional<kelebek_sinav::KoltukRef> coz(const QMimeData *veri);

// Carries a seat's drag to its end: the toolkit's own loop, in which the
// drop is delivered. Tests put a hand of their own in its place.
using SuruklemeYurutucu = std::function<Qt::DropAction(QDrag &)>;
SuruklemeYurutucu &suruklemeYurutucu();

// What the plan asks of the session screen.
struct PlanEylemleri
{
    std::function<void(kelebek_sinav::KoltukRef, bool)> dokun;
    std::function<void(kelebek_sinav::KoltukRef, kelebek_sinav::KoltukRef)> degistir;
    // The invigilators of the room shown (its id); offered ("Değiştir")
    // only while the plan is editable.
    std::function<void(QString)> gozetmenDegistir;
    // A seat's drag began (true) or ended (false). The drag runs from the
    // seat it started on and is dropped on the seat under the pointer: the
    // plan must stand as it is until it ends.
    std::function<void(bool)> suruklemede;
};

// How the session screen shows the plan now.
struct PlanDurumu
{
    std::optional<kelebek_sinav::KoltukRef> secili;
    // Not past and no write under way.
    bool duzenlenebilir = false;
    // The user's own swap is being written: the seats take a tap, which
    // waits for the swap's answer, until they look washed out.
    bool dokunmaBekler = false;
    // The student a seat stands for as the user knows the plan: the one on
    // it, or, while the user's own swap is written, the one it brings. Empty
    // for nobody.
    std::function<QString(const kelebek_sinav::KoltukRef &)> kimde;
    // What the seats stand for changed as the user asked (another room, the
    // user's own swap): not a change under the pointer.
    bool istenen = false;
};

// One row of the room list: name, gender, a mark for violations; seated
// count over capacity and the invigilators.
class SalonSatiri : public QAbstractButton
{
    Q_OBJECT
public:
    SalonSatiri(const KelebekSinavSalonu &salon, bool secili, int ihlal, bool gozetmenAtanmiyor,
                QWidget *ebeveyn = nullptr);
    // The room's new state, in the same row.
    void goster(const KelebekSinavSalonu &salon, bool secili, int ihlal, bool gozetmenAtanmiyor);

    QString salonId() const { return salonId_; }
    QString baslikMetni() const { return baslik_; }
    QStringList altMetinler() const { return alt_; }
    bool altKirmizi() const { return kirmizi_; }
    bool secili() const { return secili_; }
    bool ihlalVar() const { return ihlal_ > 0; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    QString salonId_;
    QString baslik_;
    QStringList alt_;
    bool kirmizi_;
    bool secili_;
    int ihlal_;
};

// One seat of the plan.
class KoltukKutusu : public QWidget
{
    Q_OBJECT
public:
    struct Bilgi
    {
        kelebek_sinav::KoltukRef ref;
        std::optional<KelebekYer> oturan;
        bool kapali = false;
        std::optional<QColor> renk;
        bool secili = false;
        QStringList ihlaller;
        bool kural = false;
        bool cinsiyetGoster = false;
        bool bosKalacak = false;
        bool duzenlenebilir = false;
        bool dokunmaBekler = false;
        // The student it stands for (`PlanDurumu::kimde`).
        QString kimde;
    };

    KoltukKutusu(Bilgi bilgi, PlanEylemleri eylemler, QWidget *ebeveyn = nullptr);

    // The seat's new state in place: what it holds, how it looks and
    // whether it takes presses. Unless `istenen`, a seat that came to stand
    // for another student tells the window's rules.
    void goster(Bilgi bilgi, bool istenen);
    // A write of the plan runs long: the seat, which takes no press until
    // it ends, looks washed out.
    void setBekliyor(bool bekliyor);
    bool bekliyor() const { return bekliyor_; }
    const Bilgi &bilgi() const { return bilgi_; }
    // Frame colour and width as drawn.
    QColor cerceveRengi() const;
    double cerceveKalinligi() const;
    QString altMetin() const;
    // Takes drags and drops.
    bool etkin() const { return bilgi_.duzenlenebilir && !bilgi_.kapali; }
    // Takes a tap. While the user's own swap is written a tap is held for
    // its answer, also once the page shows that it waits: how soon that
    // shows depends on the line and the machine, not on the hand.
    bool dokunulur() const
    {
        return !bilgi_.kapali && (bilgi_.dokunmaBekler || (bilgi_.duzenlenebilir && !bekliyor_));
    }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *olay) override;
    bool event(QEvent *olay) override;
    void mousePressEvent(QMouseEvent *olay) override;
    void mouseMoveEvent(QMouseEvent *olay) override;
    void mouseReleaseEvent(QMouseEvent *olay) override;
    void dragEnterEvent(QDragEnterEvent *olay) override;
    void dragLeaveEvent(QDragLeaveEvent *olay) override;
    void dropEvent(QDropEvent *olay) override;

private:
    void ciz(QPainter &p, const QRectF &alan, bool secili, bool cinsiyet, bool soluk) const;
    void imleciAyarla();
    // The seat and the student it stands for, as the window's rules know it.
    QString kimlik() const;
    QRectF tekIkonu() const;
    // The drag's data; none when the seat no longer seats whom the press
    // found.
    std::unique_ptr<QMimeData> suruklemeVerisi() const;
    void surukle();
    // Ends a drag the hand let go of before it began, at that point of the
    // screen.
    void elindenBirak(QPoint genel);

    Bilgi bilgi_;
    PlanEylemleri eylemler_;
    std::optional<QPoint> basilan_;
    // Where the drag was grabbed and what the seat stood for then.
    QPoint tutulan_;
    QString basilanKimlik_;
    // The drag the hand began, handed to the window system once what the
    // hand did before has been handled.
    ElSuruklemesi el_;
    bool surukleniyor_ = false;
    bool uzerinde_ = false;
    bool bekliyor_ = false;
};

// The plan of the selected room: its line, paper counts, the hint, the
// board and the desks row by row. What comes and goes with the session's
// state (the paper counts, the hint, "Değiştir") keeps its room while it is
// away, and the hint keeps the height of the longer of its two texts: the
// seats stay where they are.
class SalonGorunumu : public QWidget
{
    Q_OBJECT
public:
    using Eylemler = PlanEylemleri;

    // The exam types in their order give the seats' colours and the paper
    // counts.
    SalonGorunumu(const KelebekSinavSalonu &salon, const KelebekSinav &sinav, const QList<KelebekSinavTuru> &turler,
                  const PlanDurumu &durum, Eylemler eylemler, QWidget *ebeveyn = nullptr);

    // The session's new state, in place: the room shown or another room of
    // the same grid. False when the grid differs or the session became
    // past: the plan is then built anew.
    bool goster(const KelebekSinavSalonu &salon, const KelebekSinav &sinav, const QList<KelebekSinavTuru> &turler,
                const PlanDurumu &durum);

    // Washes out the seats that take presses while a write runs long.
    void setBekliyor(bool bekliyor);

    static QColor renk(const KelebekYer &yer, const QStringList &anahtarlar);
    // The height the plan needs at a width to show every row unscrolled.
    int dogalYukseklik(int genislik) const;

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    static constexpr int sagKenar = 20;
    KelebekSalon salon_;
    bool gecmis_;
    QWidget *icerik_;
    QScrollArea *kaydirma_;
    QLabel *ad_;
    QLabel *sayi_;
    ortak::KisalanEtiket *gozetmen_;
    QPushButton *degistir_ = nullptr;
    QLabel *kagit_;
    QLabel *ipucu_ = nullptr;
    // The seats by number, from 1; empty when the grid is not drawn.
    QList<KoltukKutusu *> koltuklar_;
};

} // namespace salon_plani
