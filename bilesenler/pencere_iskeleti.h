#pragma once

// The frame of the program's small dialogs: a title, a body column (in a
// scrolling area when it can grow long) and a row of buttons on the right.

#include "theme/app_theme.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QPointer>
#include <QString>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

class PencereIskeleti
{
public:
    // The dialog opens over the window of `baglam` and is deleted on
    // closing.
    PencereIskeleti(QWidget *baglam, const QString &ad, const QString &baslik, bool kaydirmali = false,
                    int genislik = 460);

    QPointer<QDialog> pencere;
    QVBoxLayout *govde;
    QHBoxLayout *dugmeler;
    TemaRenkleri renkler;

    // The widget the body's children belong to.
    QWidget *ic() const;
    // A wrapping plain-text line of the body.
    QLabel *yazi(const QString &metin, const QString &ad = {}, int agirlik = 400, bool ikincil = false);
    // A button that closes the dialog with `sonuc`: a text button when it
    // closes with nothing (Rejected), else a primary one, filled in red when
    // `kirmizi`.
    QPushButton *dugme(const QString &ad, const QString &metin, int sonuc, bool kirmizi = false);
};

namespace pencere_iskeleti {

// The same frame on a dialog made elsewhere (one of its own class, kept
// until its answers are read): its name (by which it is found), its title
// on top and its least width. Gives the column below the title.
QVBoxLayout *cerceve(QDialog *pencere, const QString &ad, const QString &baslik, int genislik = 460);

// A title, a text (none when empty) and "Tamam"; completes when closed.
QCoro::Task<> bilgi(QWidget *baglam, QString ad, QString baslik, QString metin);

} // namespace pencere_iskeleti
