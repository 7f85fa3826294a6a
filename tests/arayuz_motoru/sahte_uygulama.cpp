/*
 * Builds a loadable application whose exported entry hands the engine a root widget, or null when
 * an environment variable asks for it. Tests hold only a QWidget pointer, so counters and the
 * close switch travel as dynamic properties.
 */
#include "arayuz_motoru/uygulama_girisi.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>

namespace {

// Notes what reaches the root view in properties that the tests read.
class SahteKok : public QWidget
{
protected:
    bool event(QEvent *olay) override
    {
        if (olay->type() == QEvent::ApplicationFontChange)
            setProperty("yazitipiDegisimi", property("yazitipiDegisimi").toInt() + 1);
        return QWidget::event(olay);
    }

    void closeEvent(QCloseEvent *olay) override
    {
        setProperty("kapatmaIstegi", property("kapatmaIstegi").toInt() + 1);
        // An unset property reads as false, so closing is accepted by default.
        if (property("kapanmayiReddet").toBool())
            olay->ignore();
        else
            olay->accept();
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) QWidget *kavrola_uygulama_girisi()
{
    if (qEnvironmentVariableIsSet("SAHTE_UYGULAMA_KOK_YOK"))
        return nullptr;
    auto *kok = new SahteKok;
    kok->setProperty("argumanlar", QCoreApplication::arguments());
    return kok;
}
