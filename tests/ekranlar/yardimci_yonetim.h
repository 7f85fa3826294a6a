#pragma once

#include "yardimci_ortam.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class MetinFormu;
class QAbstractButton;

// The pointer goes to a point of the window and rests there, told to the
// platform as well: a widget hidden under the pointer asks the platform
// where the pointer is. `disaridan`: it comes in from outside the window (a
// dialog over it closed).
void imleciGotur(QWidget *pencere, QPoint yer, bool disaridan = false);

// The fake school's administrator signed in, with one window in which the
// administration's screens are shown (their dialogs open over it).
struct YonetimOrtami
{
    using Json = SahteSunucu::Json;

    EkranOrtami o;
    std::unique_ptr<QWidget> pencere;

    explicit YonetimOrtami(const char *modulSeti = "tam");
    ~YonetimOrtami();

    // Puts the screen into the window and shows it.
    template <typename T>
    T *goster(T *ekran)
    {
        yerlestir(ekran);
        return ekran;
    }
    void yerlestir(QWidget *ekran);

    // The dialog of that name once it is open (null after a wait in vain).
    QDialog *pencereBekle(const QString &ad) const;
    // The shared text-entry dialog once it is open.
    MetinFormu *metinFormu() const;
    // Clicks the button of that name inside `kok`.
    static void tikla(const QWidget *kok, const QString &ad);
    // A hand's double click on `dugme` asks the shared question once, which
    // is confirmed with a click on its confirming button.
    void ciftTiklaOnayla(QAbstractButton *dugme);
    // `dugme` pressed again, the shared question confirmed if one opens.
    void yineOnayla(QAbstractButton *dugme);
    // The shared question that a press just asked, its confirming button
    // (reading `onayMetni`) pressed `araMs` after the ask, where it stands:
    // as a hand goes on to it once the question opened elsewhere.
    void soruyaBas(const QString &onayMetni, int araMs) const;
    // The last notification shown over a window (this one by default).
    QString bildirim(QWidget *baglam = nullptr) const;

    // What the service received: bodies of one method on one path.
    QList<Json> govdeler(const QString &yontem, const QString &yol) const;
    int istekSayisi(const QString &yontem, const QString &yol) const;
    Json &kullanici(const char *id);
};
