#pragma once

// The shared boxes and notices: the notification at the foot of a window,
// the question dialog, the tinted notice box and the password field.

#include "bilesenler/ikonlar.h"
#include "cekirdek/ortak/butun_kayit.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QPushButton;

namespace ortak {

// Hides the notification on screen and shows a short message at the foot of
// the widget's window; red when `hata` is set.
void bildir(QWidget *baglam, const QString &metin, bool hata = false);
// The same in a colour of its own, with one action button, for `sure`;
// pressing the action hides it and runs `tikla`.
void bildir(QWidget *baglam, const QString &metin, const QColor &renk, const QString &eylem,
            std::function<void()> tikla, std::chrono::milliseconds sure);
// Hides the notification shown over the widget's window, if any.
void bildirimiGizle(QWidget *baglam);

// Makes a question or a sheet start on its cancel button: a stray key (the
// Space of a double press that opened it, a Return meant for the page)
// never confirms or picks, and only a click, or a key on another button the
// user tabbed to, goes ahead.
void iptaldenBaslar(QPushButton *vazgec);

// A question with a cancel and a confirm button; completes with true only
// when the confirm button was pressed. `ek` is a note in smaller text under
// the question.
QCoro::Task<bool> sor(QWidget *baglam, const QString &baslik, const QString &metin, const QString &vazgec,
                      const QString &onay, std::optional<Ikon> ikon = std::nullopt,
                      std::optional<QColor> onayRengi = std::nullopt, const QString &ek = {});

// What the user chose when the record a screen is about to save changed on
// the service since the screen loaded it (a colleague saved it meanwhile).
using Cakisma = ::Cakisma;
// Asks it, the record named as the sentence's subject (`kayit`: "Zil
// saatleri", "Öğrencinin kaydı"): load the service's copy again (the edits
// here go), save these edits over the colleague's change, or neither
// (nothing is saved, the edits stay). Nothing is merged. The keyboard starts
// on "Vazgeç"; closing the question is "Vazgeç".
// `ek`, when given, is said under the question (what else changed there).
QCoro::Task<Cakisma> cakismaSor(QWidget *baglam, const QString &kayit, const QString &ek = {});

// Writes a whole record the one way there is (`ButunKayit::yaz`), asking
// with `cakismaSor` over `baglam`, which owns `kayit`.
QCoro::Task<ButunKayit::Sonuc> butunKaydiYaz(QWidget *baglam, ButunKayit &kayit, ButunKayit::Yazma yazma);

// What a write on one record the user saw (a delete, a password, a change of
// one field) says when the service's copy is no longer what the user saw.
struct GorulenDegisim
{
    using Json = ButunKayit::Json;
    // Said in red when the record is gone; nothing is written.
    QString gitti;
    // The question under "Kayıt başka bir yerden değişti", from what the
    // user saw of the record and what the service holds now (both as the
    // record's `Ozu` reduces them): by name, with what changed.
    std::function<QString(const Json &gorulen, const Json &simdi)> metin;
    // The button that writes all the same ("Yine de sil"), in red when the
    // write destroys.
    QString onay;
    bool kirmizi = false;
};

// Writes on a record as the user saw it (`ButunKayit::yaz`): when it went,
// says so and writes nothing (the result is `yenidenYuklendi`: the screen
// shows the service's list again); when it changed or stands for another
// now, asks with `degisim` whether to write all the same.
QCoro::Task<ButunKayit::Sonuc> gorulenKaydaYaz(QWidget *baglam, ButunKayit &kayit, GorulenDegisim degisim,
                                               ButunKayit::Yazma yazma);

} // namespace ortak

// A one-line password field with a lock icon and a show/hide button.
class SifreAlani : public QLineEdit
{
    Q_OBJECT
public:
    explicit SifreAlani(const QString &etiket, QWidget *ebeveyn = nullptr);

    bool gizli() const { return gizli_; }
    void gosterGizle();
    QAction *gosterEylemi() const { return goster_; }

private:
    void eylemiGuncelle();
    bool gizli_ = true;
    QAction *goster_;
};

// A tinted box with an icon and wrapping text.
class BilgiKutusu : public QWidget
{
    Q_OBJECT
public:
    BilgiKutusu(const QString &metin, const QColor &renk, Ikon ikon, QWidget *ebeveyn = nullptr);
    void setMetin(const QString &metin);
    QString metin() const;
    QColor renk() const { return renk_; }
    // Makes the whole box one button: its text is no longer selectable, and
    // a click anywhere on it gives `tiklandi`.
    void tiklanabilirYap();

Q_SIGNALS:
    void tiklandi();

protected:
    void paintEvent(QPaintEvent *olay) override;
    void mousePressEvent(QMouseEvent *olay) override;
    void mouseReleaseEvent(QMouseEvent *olay) override;

private:
    void renkleriGuncelle();
    bool tiklanabilir_ = false;
    QColor renk_;
    Ikon ikon_;
    QLabel *ikonEtiketi_;
    QLabel *metin_;
};
