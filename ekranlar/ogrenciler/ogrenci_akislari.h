#pragma once

// The student operations other screens start as well: deleting a student
// after the typed number, class promotion after the server's preview and
// the typed word, undoing today's promotion; with the dialogs they show.

#include "cekirdek/ortak/modeller.h"
#include "cekirdek/ogrenciler/ogrenci_islemleri.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

#include <optional>

class Oturum;
class QWidget;

namespace ogrenciler_ekrani {

// Shows what goes with the student and asks for its number typed; true
// when the student was deleted (also when `baglam` closed after the delete
// was sent), or the service says it is not there any more (deleted
// elsewhere; the flow says so). The dialog is built from the service's
// student and records read right before it, and they are read again after
// it: when they changed meanwhile (a record added, another student under
// the id) the dialog is asked anew from them. The caller reloads its own
// list.
QCoro::Task<bool> ogrenciSilAkisi(QWidget *baglam, Oturum &oturum, Ogrenci ogrenci);

// Empties the list `liste` after a question (`baslik`, and `metin` made
// from the number of students on it): the students on it are read right
// before the question and again after it, and when they are no longer those
// (one added or taken off since), it is asked anew from them, saying so.
// `yaziliyor` runs as the write goes out. The write's answer; none when the
// user did not let it go. Errors reach the caller.
QCoro::Task<std::optional<Json>> listeBosaltAkisi(QWidget *baglam, Oturum &oturum, QString liste, QString baslik,
                                                  std::function<QString(qsizetype sayi)> metin,
                                                  std::function<void()> yaziliyor);

// Promotes every class after the unit choice, the preview and "ATLAT";
// true when the promotion was done.
QCoro::Task<bool> sinifAtlatAkisi(QWidget *baglam, Oturum &oturum);
// Undoes today's promotion after a question; true when it was undone.
QCoro::Task<bool> sinifAtlatmayiGeriAlAkisi(QWidget *baglam, Oturum &oturum);

// The list choice: "Bütün öğrenciler" first with `tumuDahil`, then each
// offered list; the chosen key or none.
QCoro::Task<std::optional<QString>> listeSor(QWidget *baglam, QString baslik, QString aciklama,
                                              bool tumuDahil = false);

// The graduate's dialog: "sil", "geri" or none.
QCoro::Task<std::optional<QString>> mezunPenceresi(QWidget *baglam, Ogrenci ogrenci);

// The dialogs, opened on their own (they complete with true when
// confirmed). `degisim`, when given, says above what changed since the user
// saw the student.
QCoro::Task<bool> silmeOnayi(QWidget *baglam, Ogrenci ogrenci, QStringList kayitlar, QString degisim = {});
QCoro::Task<bool> atlatmaOnayi(QWidget *baglam, ogrenci_islemleri::SinifAtlatmaOnizlemesi onizleme,
                               QString birimEtiketi, QString degisim = {});

} // namespace ogrenciler_ekrani
