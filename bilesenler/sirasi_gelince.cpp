/*
 * Keeps a press made on a disabled button and replays it with `click()` once the button is enabled
 * again. `sirasiGelinceBas` creates a watcher for a kept press; it follows the button through an
 * event filter and, if the button is destroyed, looks for its successor in the same window. Both
 * paths end in `bitir`, which clicks or tells the user, then schedules the watcher's deletion. A
 * shared list of live watchers keeps a second press on a waiting button from being kept too.
 */
#include "bilesenler/sirasi_gelince.h"

#include "bilesenler/ikonlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "theme/app_theme.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace {

// One kept press: it watches its button until the button is offered again,
// also when the screen builds the button anew meanwhile.
class SiraBekcisi : public QObject
{
public:
    // Window, name and text are stored now because the button may be gone when its successor has
    // to be recognised.
    SiraBekcisi(QAbstractButton *dugme, std::function<bool()> gecerli)
        : pencere_(dugme->window())
        , ad_(dugme->objectName())
        , metin_(dugme->text())
        , gecerli_(std::move(gecerli))
    {
        bekcilar().append(this);
        izle(dugme);
    }
    ~SiraBekcisi() override { bekcilar().removeOne(this); }

    static bool bekliyor(const QAbstractButton *dugme)
    {
        return std::any_of(bekcilar().cbegin(), bekcilar().cend(),
                           [dugme](const SiraBekcisi *b) { return b->dugme_ == dugme; });
    }

protected:
    bool eventFilter(QObject *, QEvent *olay) override
    {
        // The press is replayed from the event loop, after the code that enabled the button has
        // returned; `sirasiGeldi` checks the state again, as it may have changed by then.
        if (olay->type() == QEvent::EnabledChange && dugme_ && dugme_->isEnabled())
            QTimer::singleShot(0, this, [this] { sirasiGeldi(); });
        if (olay->type() == QEvent::Resize && isaret_)
            yerlestir();
        return false;
    }

private:
    static QList<SiraBekcisi *> &bekcilar()
    {
        static QList<SiraBekcisi *> b;
        return b;
    }

    void izle(QAbstractButton *dugme)
    {
        dugme_ = dugme;
        dugme->installEventFilter(this);
        isaretle(dugme);
        gidince_ = connect(dugme, &QObject::destroyed, this, [this] {
            // Built anew after the write, the same button stands in its bar
            // a moment later.
            QTimer::singleShot(0, this, [this] { yerineGeleniBul(); });
        });
    }

    // The small clock at the button's end says that the press waits its turn.
    void isaretle(QAbstractButton *dugme)
    {
        delete isaret_;
        isaret_ = new QLabel(dugme);
        isaret_->setObjectName(QStringLiteral("sirasi_bekleniyor"));
        // Without this the clock would take the presses aimed at the button beneath it.
        isaret_->setAttribute(Qt::WA_TransparentForMouseEvents);
        ortak::temaResmiVer(isaret_, [d = isaret_.data()] {
            return ortak::ikonResmi(Ikon::saat, isaretBoyu, AppTheme::renkler(AppColors::dark(d)).vurguYazi,
                                    d->devicePixelRatioF());
        });
        yerlestir();
        isaret_->show();
    }

    void yerlestir()
    {
        isaret_->setFixedSize(isaretBoyu, isaretBoyu);
        // On a button 120 wide and 36 high the clock goes to x = 120 - 16 - 12 = 92 and y = (36 -
        // 16) / 2 = 10.
        isaret_->move(dugme_->width() - isaretBoyu - 12, (dugme_->height() - isaretBoyu) / 2);
    }

    void yerineGeleniBul()
    {
        QAbstractButton *bulunan = nullptr;
        int kac = 0;
        if (pencere_ && !ad_.isEmpty()) {
            for (QAbstractButton *b : pencere_->findChildren<QAbstractButton *>(ad_)) {
                if (b->isVisible() && b->text() == metin_) {
                    bulunan = b;
                    ++kac;
                }
            }
        }
        // With no match, or with two, there is no telling which button was meant, so nothing is
        // clicked. A button without an object name is not searched for and ends here too.
        if (kac != 1) {
            bitir(false);
            return;
        }
        izle(bulunan);
        // A successor that is already enabled sends no EnabledChange, so its turn is taken here.
        if (bulunan->isEnabled())
            sirasiGeldi();
    }

    void sirasiGeldi()
    {
        // Busy again before its turn came: it waits on.
        if (!dugme_ || !dugme_->isEnabled())
            return;
        bitir(dugme_->isVisible() && (!gecerli_ || gecerli_()));
    }

    void bitir(bool bas)
    {
        QPointer<QAbstractButton> dugme = dugme_;
        if (dugme) {
            // Cut before the click: its handler may destroy the button, which must not start a
            // search for a successor to a press already done.
            disconnect(gidince_);
            dugme->removeEventFilter(this);
        }
        delete isaret_;
        dugme_ = nullptr;
        if (bas) {
            dugme->click();
        } else if (pencere_ && pencere_->isVisible()) {
            ortak::bildir(pencere_,
                          metin_.isEmpty() ? QStringLiteral("Basışınız işlenmedi; yeniden basın.")
                                           : QStringLiteral("“%1” yapılmadı; yeniden basın.").arg(metin_),
                          true);
        }
        deleteLater();
    }

    static constexpr int isaretBoyu = 16;

    QPointer<QAbstractButton> dugme_;
    QPointer<QLabel> isaret_;
    QPointer<QWidget> pencere_;
    QString ad_;
    QString metin_;
    std::function<bool()> gecerli_;
    QMetaObject::Connection gidince_;
};

} // namespace

void ortak::sirasiGelinceBas(QAbstractButton *dugme, std::function<bool()> gecerli)
{
    ortak::mesgulkenBasilinca(dugme, [d = QPointer<QAbstractButton>(dugme), gecerli = std::move(gecerli)] {
        if (d && !SiraBekcisi::bekliyor(d))
            new SiraBekcisi(d, gecerli);
    });
}
