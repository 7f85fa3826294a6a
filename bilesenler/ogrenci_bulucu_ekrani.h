#pragma once

// What the checks of one student at a time share (the dining hall, the
// dress-code control): the list to search; the search card with the number
// field, the keypad and the name field; the matches and the selected
// student. A whole school number (typed or on the keypad) selects its
// student, a beginning lists the students whose number begins so, a part
// of a name lists the students it fits. The screen adds its own parts under
// the fields and does its own work with the selected student; the heading
// names the saves still on their way, and the keyboard stays with the
// number.

#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/yoklama_ekrani.h"
#include "cekirdek/ogrenciler/ogrenci_arama.h"
#include "cekirdek/ortak/modeller.h"

#include <QList>
#include <QStringList>
#include <QListView>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class RakamTuslari;

class OgrenciBulucuEkrani : public YoklamaEkrani
{
    Q_OBJECT
public:
    // The longest school number the field and the keypad take.
    static constexpr int enFazlaRakam = 12;

    void numaraAra(const QString &metin);
    void adAra(const QString &metin);

    // What the screen holds, for its tests.
    const QList<Ogrenci> &ogrenciler() const { return ogrenciler_.ogrenciler(); }
    const std::optional<Ogrenci> &secili() const { return secili_; }
    const QList<Ogrenci> &sonuclar() const { return sonuclar_; }
    QLineEdit *numaraAlani() const { return numara_; }
    QLineEdit *adAlani() const { return ad_; }
    RakamTuslari *tuslar() const { return tuslar_; }
    // The saves on their way, by the student's full name, oldest first.
    const QStringList &bekleyenIsaretler() const { return bekleyenler_; }

protected:
    // With `tamAdlaSecer` a name typed whole selects its only match.
    OgrenciBulucuEkrani(bool tamAdlaSecer, QWidget *ebeveyn);

    // Shown again (its section chosen anew): the number takes the keyboard.
    void showEvent(QShowEvent *olay) override;

    // The search card with its fields, for the screen to place and to add
    // its parts to.
    Kart *aramaKartiKur(QWidget *ebeveyn);
    // The guided tour's stop at the number field.
    const YonlendirmeHedefi &numaraHedefi() const { return numaraHedefi_; }
    // A clear button at the end of a field, shown while it holds text.
    static QAction *temizlemeDugmesi(QLineEdit *alan, Ikon ikon, std::function<void()> temizle);
    // Makes `sayfa` the page of the scroll area, centred at most `genislik`
    // wide within `kenar`, and grown before what it holds is laid out. The
    // page is placed without a layout: a layout that only resizes it tells
    // the window that it moved, and for a moment no control on it, the
    // keypad included, would take a press. What held the page before goes.
    static void sayfayiOrtala(QScrollArea *kaydirma, QWidget *sayfa, int genislik, const QMargins &kenar);

    // The saves sent or waiting for their turn (full names, oldest first)
    // show in the search card's heading until their answers come: a press
    // taken while the line is slow never looks lost.
    void bekleyenleriGoster(const QStringList &adlar);

    void ogrencileriAl(OgrenciAramasi ogrenciler) { ogrenciler_ = std::move(ogrenciler); }
    qsizetype ogrenciSayisi() const { return ogrenciler_.size(); }
    // The fields show the selected student; the matches go.
    void secimiYap(const Ogrenci &ogrenci);
    // The student stays selected while the fields keep what is typed in
    // them (a number the screen asks about before it leaves the student).
    void secimiKoru(const Ogrenci &ogrenci);
    // No student, the fields and the matches empty.
    void aramayiTemizle();

    // A search found the student: the screen selects it (`secimiYap`) and
    // redraws.
    virtual void ogrenciBulundu(const Ogrenci &ogrenci) = 0;
    // A search left no student selected; the redraw follows.
    virtual void secimBirakildi() {}

private:
    void birak();

    bool tamAdlaSecer_;
    OgrenciAramasi ogrenciler_;
    std::optional<Ogrenci> secili_;
    QList<Ogrenci> sonuclar_;
    YonlendirmeHedefi numaraHedefi_;
    QLineEdit *numara_ = nullptr;
    RakamTuslari *tuslar_ = nullptr;
    QLineEdit *ad_ = nullptr;
    QStringList bekleyenler_;
    QWidget *bekleyenKutusu_ = nullptr;
    QLabel *bekleyenMetni_ = nullptr;
};

// The matches, one student a line: the name over the number and the class.
// Drawn from a model, so that a number typed over a long list redraws at
// once.
class OgrenciSonuclari : public QListView
{
    Q_OBJECT
public:
    // What a line shows besides its text, in a role (an icon, a tooltip).
    using Isaret = std::function<QVariant(const Ogrenci &ogrenci, int rol)>;

    explicit OgrenciSonuclari(QWidget *ebeveyn = nullptr, Isaret isaret = {});
    void setSonuclar(const QList<Ogrenci> &ogrenciler);

Q_SIGNALS:
    void secildi(const Ogrenci &ogrenci);

private:
    class Model;
    Model *model_;
};

// The head of the selected student's panel: the photo (a tile of `renk`
// while there is none), the name on two lines at most, the class chip and
// the number.
class SeciliOgrenci : public QWidget
{
    Q_OBJECT
public:
    SeciliOgrenci(const Ogrenci &ogrenci, const QColor &renk, QWidget *ebeveyn = nullptr);

    // After the number.
    void satiraEkle(QWidget *w);
    // At the right, at the top.
    void yanaEkle(QWidget *w);

private:
    QHBoxLayout *satir_;
};
