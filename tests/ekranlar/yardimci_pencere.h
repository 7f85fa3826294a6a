#pragma once

// Driving the student and dress-code screens in tests: a signed-in
// administrator with a window, the open dialogs and the last notification.

#include "yardimci_ortam.h"

#include <QDialog>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QStringList>
#include <QWidget>

#include <memory>

// The administrator signed in against the fake service, a shown window for
// the screens, the guided tours closed and the file dialog answered with
// `dosyalar`.
struct OgrenciOrtami : EkranOrtami
{
    std::unique_ptr<QWidget> pencere = std::make_unique<QWidget>();
    QStringList dosyalar;
    int dosyaPenceresi = 0;

    OgrenciOrtami();
    ~OgrenciOrtami();

    // The requests of a method and path, in order.
    QList<SahteSunucu::Kayit> istekler(const QString &yontem, const QString &yol) const;
    SahteSunucu::Json govde(const SahteSunucu::Kayit &kayit) const;
};

// Signs the administrator in to the service of `o`, with the guided tour
// `tur` closed.
void yoneticiOlarakGir(EkranOrtami &o, const QString &tur);

// A screen of the generated school of real size, with the administrator
// signed in, in an active window as large as a user's (1360×860) and its
// guided tour `tur` closed, once it has loaded.
template <typename Ekran>
struct BuyukOkulEkrani
{
    EkranOrtami o{EkranOrtami::buyukOkul};
    std::unique_ptr<QWidget> pencere = std::make_unique<QWidget>();
    Ekran *ekran = nullptr;

    explicit BuyukOkulEkrani(const QString &tur)
    {
        yoneticiOlarakGir(o, tur);
        pencere->resize(1360, 860);
        ekran = new Ekran(pencere.get());
        ekran->resize(pencere->size());
        pencere->show();
        pencere->activateWindow();
        (void)QTest::qWaitForWindowActive(pencere.get());
        (void)QTest::qWaitFor([this] { return !ekran->yukleniyor(); }, 20000);
    }

    // The middle of a control, in the window.
    QPoint ortasi(const QWidget *w) const { return w->mapTo(pencere.get(), w->rect().center()); }
};

// The visible dialog with this object name opened last, if any.
QDialog *acikPencere(const QString &ad);
// Waits for such a dialog to open; null when none opens in time.
QDialog *pencereyiBekle(const QString &ad);
// Clicks the middle of a widget once it is shown at its full height. Right
// after a load the layout may not have placed a new row yet, and a click
// would land outside it. False when it never gets there.
bool yerlesinceTikla(QWidget *w, int x = -1);
// Clicks the dialog's button with this object name.
void tikla(QWidget *pencere, const QString &dugme);
// The first keys a question or a sheet may get by mistake (the Space of a
// double press that opened it, a Return meant for the page) and Escape, as
// rows of a column `tus`.
void ilkTusSatirlari();
// Looks for the dialog's "Vazgeç", presses `tus` on the dialog as the
// keyboard does once the dialog has it (to the control that starts with
// the focus) and waits for it to close. What went wrong, empty when nothing.
QString ilkTusla(QDialog *pencere, Qt::Key tus);
// The text of the notification shown over a window.
QString sonBildirim(QWidget *pencere);
// Closes every modal dialog a failed test left open, so the next one starts
// clean.
void modalPencereleriKapat();
