#pragma once

// Quick entry of school numbers for staff checking students in front of
// them: the digit keypad, the number pad sheet with the caller's buttons, and
// (from cekirdek/ogrenciler/ogrenci_arama) the number matching.

#include "cekirdek/ortak/modeller.h"
#include "cekirdek/ogrenciler/ogrenci_arama.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QTimer;
class QVBoxLayout;

// One key of the keypad: a tap, and a long press that takes the place of
// the tap when the key has one.
class RakamTusu : public QPushButton
{
    Q_OBJECT
public:
    RakamTusu(const QString &etiket, QWidget *ebeveyn = nullptr);
    void uzunBasmaKullan();

Q_SIGNALS:
    void dokunuldu();
    void uzunBasildi();

private:
    QTimer *uzun_ = nullptr;
    bool uzunOldu_ = false;
};

// The on-screen digit keypad: 1-9, "C", 0 and backspace. It edits a text
// field owned by the caller (possibly shown by the caller too) and reports
// every change it makes; it never takes the keyboard focus.
//
// Every pad of the program follows one rule for the number it edits: once a
// student was marked (or the mark is being saved), the next digit, pressed
// here or typed into the field, starts the next number instead of being
// added to the marked one; every digit pressed counts, repeated ones too.
class RakamTuslari : public QWidget
{
    Q_OBJECT
public:
    RakamTuslari(QLineEdit *denetleyici, std::function<void(const QString &)> degisince, int enFazla = 12,
                 QWidget *ebeveyn = nullptr);

    // A digit key: replaces a fully selected text or a number that was
    // marked, else appends while the text is shorter than `enFazla`.
    void bas(QChar rakam);
    // Backspace: the last digit, or all of a fully selected or marked text.
    void sil();
    // Sets the text with the cursor at its end and reports it.
    void yaz(const QString &metin);
    bool hepsiSecili() const;

    // The number shown was marked, or its mark is on its way: the next digit,
    // pressed or typed, starts the next number. The selection alone cannot
    // say so, as a field loses it with the keyboard focus. With `bekle`
    // false (a mark that failed), digits add to the number again.
    void siradakiIcin(bool bekle = true);
    bool siradakiBekleniyor() const { return siradaki_; }

    RakamTusu *tus(const QString &etiket) const;
    QLineEdit *denetleyici() const { return denetleyici_; }

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    QLineEdit *denetleyici_;
    std::function<void(const QString &)> degisince_;
    int enFazla_;
    bool siradaki_ = false;
};

// The number pad sheet: the typed number, the matching student with the
// caller's buttons, and the result of the caller's last action.
class NumaraPaneli : public QDialog
{
    Q_OBJECT
public:
    using Tamam = std::function<void(const QString &mesaj, bool hata)>;
    using Dugmeler = std::function<QWidget *(QWidget *baglam, const Ogrenci &ogrenci, Tamam tamam)>;

    NumaraPaneli(QWidget *ebeveyn, QString baslik, Dugmeler dugmeler, QString listeAdi,
                 std::function<QList<Ogrenci>()> ogrenciler);

    // The caller's action has ended: a success empties the number for the
    // next student, a failure keeps it for another try. `yanitlanan`: the
    // number the action was for; a number typed since stays.
    void tamam(const QString &mesaj, bool hata = false, const std::optional<QString> &yanitlanan = std::nullopt);

    QLineEdit *girilen() const { return girilen_; }
    RakamTuslari *tuslar() const { return tuslar_; }
    std::optional<Ogrenci> gosterilen() const { return gosterilen_; }
    // The choice chips of several matches, in match order.
    QList<QPushButton *> secenekler() const { return secenekler_; }
    QString mesaj() const { return mesaj_.value_or(QString()); }
    bool hata() const { return hata_; }
    QString sonucMetni() const;

private:
    void insa();

    QString baslik_;
    Dugmeler dugmeler_;
    QString listeAdi_;
    std::function<QList<Ogrenci>()> ogrenciler_;
    QLineEdit *girilen_;
    RakamTuslari *tuslar_;
    QLabel *numara_;
    QVBoxLayout *sonuc_;
    QLabel *mesajEtiketi_;
    std::optional<QString> mesaj_;
    bool hata_ = false;
    std::optional<Ogrenci> secili_;
    std::optional<Ogrenci> gosterilen_;
    QList<QPushButton *> secenekler_;
    QWidget *sonucIcerigi_ = nullptr;
};

namespace hizli_giris {

// Opens the number pad over the window of `baglam`; completes when the user
// closes it (the pad never closes itself).
QCoro::Task<> numaraPaneliAc(QWidget *baglam, QString baslik, NumaraPaneli::Dugmeler dugmeler, QString listeAdi,
                             std::function<QList<Ogrenci>()> ogrenciler);

} // namespace hizli_giris
