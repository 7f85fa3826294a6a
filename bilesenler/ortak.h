#pragma once

#include <QColor>
#include <QCoro/QCoroTask>
#include <QIcon>
#include <QLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>

class QDialog;
class QLabel;
class QVBoxLayout;
class QVariantAnimation;
class QScrollArea;

// The program's line icons, drawn in code on a 24 by 24 grid.
enum class Ikon {
    ileri, girisYap, degistir, yenile, onay, okul, kisi, kilit, goz, gozKapali, hata, bilgi, gizlilik,
    cikis, saat, et, geri, ay, gunes, anahtar, zar, kopyala, telefon, cop, arti, kisiEkle, kalem, daha, yerImi,
    semsiye, takvim, megafon, makbuz, ara, yukle, indir, grup, kapat, belge, liste,
    kilitAcik, guc, bakim, guncelleme, baglantiKes, baglanti, tahta, sagOk, solOk, yakinlas, uzaklas, sigdir,
    oynat, duraklat, geri10, ileri10, sesKapali, sesAz, sesCok, dur, tablo
};

// Draws an icon into a square in a colour: how the shared controls take the
// icons a screen draws itself.
using IkonCizici = std::function<void(QPainter &, const QRectF &, const QColor &)>;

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

// Takes every item out of a layout; its widgets are hidden and deleted
// later, so one can be emptied from inside a handler of its own children.
void duzeniBosalt(QLayout *duzen);

// The widgets of a type that a layout holds, in its order.
template <typename T>
QList<T *> duzendekiler(const QLayout *duzen)
{
    QList<T *> sonuc;
    for (int i = 0; i < duzen->count(); ++i) {
        if (auto *w = qobject_cast<T *>(duzen->itemAt(i)->widget()))
            sonuc.append(w);
    }
    return sonuc;
}

// A plain-text label in a font and a text colour.
QLabel *etiket(const QString &metin, const QFont &yazi, const QColor &renk, QWidget *ebeveyn);

// The theme's text colours that labels take by role.
enum class TemaRengi { yazi, ikincilYazi, vurguYazi };
QColor temaRengi(TemaRengi rol);
// A plain-text label whose text keeps the role's colour across a switch of
// the theme.
QLabel *etiket(const QString &metin, const QFont &yazi, TemaRengi rol, QWidget *ebeveyn);
// Colours a label's text in the role now and after every switch.
void temaRengiVer(QLabel *etiket, TemaRengi rol);
// Runs `yenile` on the widget after every switch of the theme, for what it
// colours itself (icons, tints).
void temaDegisince(QWidget *w, std::function<void()> yenile);

void ikonCiz(QPainter &p, Ikon ikon, const QRectF &alan, const QColor &renk);
QPixmap ikonResmi(Ikon ikon, int boyut, const QColor &renk, qreal oran = 2.0);
// A transparent square picture of `boyut` logical pixels at the pixel ratio,
// drawn by `ciz` into (0, 0, boyut, boyut).
QPixmap cizimResmi(int boyut, qreal oran, const std::function<void(QPainter &, const QRectF &)> &ciz);

// Opens the dialog window-modally and completes with its result; a dialog
// that is destroyed before it finishes completes with QDialog::Rejected.
QCoro::Task<int> pencereSonucu(QDialog *pencere);

// A question with a cancel and a confirm button; completes with true only
// when the confirm button was pressed. `ek` is a note in smaller text under
// the question.
QCoro::Task<bool> sor(QWidget *baglam, const QString &baslik, const QString &metin, const QString &vazgec,
                      const QString &onay, std::optional<Ikon> ikon = std::nullopt,
                      std::optional<QColor> onayRengi = std::nullopt, const QString &ek = {});

namespace ayrinti {
// Relays a dialog's end, or its destruction, to a waiting coroutine.
class PencereBekleyici : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
Q_SIGNALS:
    void bitti(int sonuc);
};
} // namespace ayrinti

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

// A two-line page title: overline in Turkish capitals over the title.
class UstBaslik : public QWidget
{
    Q_OBJECT
public:
    UstBaslik(const QString &ust, const QString &baslik, QWidget *ebeveyn = nullptr);
    void setMetinler(const QString &ust, const QString &baslik);

private:
    QLabel *ust_;
    QLabel *baslik_;
};

// A section heading row: optional icon, the text in capitals, optional
// trailing control.
class SectionLabel : public QWidget
{
    Q_OBJECT
public:
    SectionLabel(const QString &metin, std::optional<Ikon> ikon = std::nullopt, QWidget *sonEk = nullptr,
                 QWidget *ebeveyn = nullptr);
    QString metin() const;
    void setMetin(const QString &metin);

private:
    void renkleriGuncelle();
    std::optional<Ikon> ikon_;
    QLabel *ikonEtiketi_ = nullptr;
    QLabel *metin_;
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

// A small tinted pill with text and an optional icon.
class SoftChip : public QWidget
{
    Q_OBJECT
public:
    SoftChip(const QString &metin, const QColor &renk, std::optional<Ikon> ikon = std::nullopt,
             double yaziBoyutu = 11, QWidget *ebeveyn = nullptr);
    SoftChip(const QString &metin, const QColor &renk, IkonCizici ikon, double yaziBoyutu = 11,
             QWidget *ebeveyn = nullptr);
    // Counts that follow the user's marks change a chip in place.
    void setMetin(const QString &metin, const QColor &renk);
    QString metin() const { return metin_; }
    QColor renk() const { return renk_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The chip drawn where no widget stands (lists that paint their rows).
    static QSize boyut(const QString &metin, bool ikonlu, double yaziBoyutu);
    static void ciz(QPainter &p, const QRectF &alan, const QString &metin, const QColor &renk, bool koyu,
                    const IkonCizici &ikon, double yaziBoyutu);

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    QString metin_;
    QColor renk_;
    IkonCizici ikon_;
    double boyut_;
};

// A selectable pill: filled with its colour when selected.
class SelectPill : public QAbstractButton
{
    Q_OBJECT
public:
    SelectPill(const QString &etiket, const QColor &renk, bool secili, std::optional<Ikon> ikon = std::nullopt,
               QWidget *ebeveyn = nullptr);
    SelectPill(const QString &etiket, const QColor &renk, bool secili, IkonCizici ikon, QWidget *ebeveyn = nullptr);
    void setSecili(bool secili);
    bool secili() const { return secili_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    QColor renk_;
    bool secili_;
    double gecis_;
    IkonCizici ikon_;
    QVariantAnimation *animasyon_;
};

// A tinted text button; without an action it is disabled.
class SoftButton : public QAbstractButton
{
    Q_OBJECT
public:
    SoftButton(const QString &etiket, Ikon ikon, std::function<void()> eylem,
               const QColor &renk = QColor::fromRgba(0xFFB9532F), QWidget *ebeveyn = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    QColor renk_;
    Ikon ikon_;
};

// The sign-in screens' main button: 52 high, an icon before the label and a
// spinner in its place while busy (the button then takes no presses).
class AnaButon : public QAbstractButton
{
    Q_OBJECT
public:
    AnaButon(const QString &etiket, Ikon ikon = Ikon::ileri, QWidget *ebeveyn = nullptr);
    void setMesgul(bool mesgul);
    bool mesgul() const { return mesgul_; }
    // Whether the button takes presses when not busy.
    void setEtkin(bool etkin);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    void durumuGuncelle();
    Ikon ikon_;
    bool mesgul_ = false;
    bool etkin_ = true;
    QVariantAnimation *donus_;
};

// A round check button that animates between its states.
class CircleCheck : public QAbstractButton
{
    Q_OBJECT
public:
    CircleCheck(bool isaretli, std::function<void(bool)> degisti, const QColor &renk, int boyut = 40,
                Ikon ikon = Ikon::saat, const QString &etiket = {}, QWidget *ebeveyn = nullptr);
    void setIsaretli(bool isaretli);
    bool isaretli() const { return isaretli_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    bool isaretli_;
    QColor renk_;
    int boyut_;
    Ikon ikon_;
    double gecis_;
    QVariantAnimation *animasyon_;
};

// A square tile with rounded corners and an icon on a tint of the colour.
class IconTile : public QWidget
{
    Q_OBJECT
public:
    IconTile(Ikon ikon, const QColor &renk, int boyut, QWidget *ebeveyn = nullptr);
    QSize sizeHint() const override { return {boyut_, boyut_}; }
    static void ciz(QPainter &p, const QPointF &konum, Ikon ikon, const QColor &renk, int boyut, bool koyu);

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    Ikon ikon_;
    QColor renk_;
    int boyut_;
};

// A rounded progress bar; the value is held to 0..1, not-a-number as 0.
class ProgressLine : public QWidget
{
    Q_OBJECT
public:
    ProgressLine(double deger, const QColor &renk, int yukseklik, QWidget *ebeveyn = nullptr);
    void setDeger(double deger);
    double deger() const { return deger_; }
    static double sinirla(double deger);
    QSize sizeHint() const override { return {120, yukseklik_}; }

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    double deger_;
    QColor renk_;
    int yukseklik_;
};

// The program's 3-D module pictures.
enum class Ikon3B { dersProgrami, kiyafet, mesem, nobet, pansiyon, pansiyonNobet, raporlar, sinav, tahta,
                    tasimali, yemekhane, yonetim };

namespace ikon3b {
QString ad(Ikon3B deger);
// The picture's file name: capitals become "_" and the lower-case letter.
QString dosya(Ikon3B deger);
} // namespace ikon3b

class Ikon3BResmi : public QWidget
{
    Q_OBJECT
public:
    Ikon3BResmi(Ikon3B deger, int boyut, QWidget *ebeveyn = nullptr);
    void setDeger(Ikon3B deger);
    QSize sizeHint() const override { return {boyut_, boyut_}; }

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    int boyut_;
    QPixmap resim_;
};

// A card: the theme's card box around a column of children.
class Kart : public QWidget
{
    Q_OBJECT
public:
    explicit Kart(QWidget *ebeveyn = nullptr, double yaricap = 20, int icBosluk = 20);
    QVBoxLayout *duzen() const { return duzen_; }
    // A border tinted with the colour, as cards of one kind are marked.
    void setKenarRengi(std::optional<QColor> renk);

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    double yaricap_;
    std::optional<QColor> kenar_;
    QVBoxLayout *duzen_;
};

// The body of a form page: a scrolling column at most 420 wide, at the top
// centre when top-aligned, else in the centre.
class FormGovdesi : public QWidget
{
    Q_OBJECT
public:
    explicit FormGovdesi(bool usteHizali, QWidget *ebeveyn = nullptr);
    void ekle(QWidget *w);
    void ekle(QLayout *l);
    void boslukEkle(int piksel);
    QVBoxLayout *sutun() const { return sutun_; }
    QScrollArea *kaydirma() const { return kaydirma_; }

private:
    QScrollArea *kaydirma_;
    QVBoxLayout *sutun_;
};

// The sign-in screens' background: a navy band across the top with two
// light spots, under the child.
class MarkaZemini : public QWidget
{
    Q_OBJECT
public:
    explicit MarkaZemini(QWidget *cocuk, int bantYuksekligi = 330, QWidget *ebeveyn = nullptr);

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    int bant_;
};

namespace isik {
// A circle filled from the colour at the centre to transparent at the rim.
void ciz(QPainter &p, const QPointF &merkez, double cap, const QColor &renk);
} // namespace isik

// The program logo, the product name and a subtitle, centred, in white.
class MarkaBasligi : public QWidget
{
    Q_OBJECT
public:
    explicit MarkaBasligi(const QString &altBaslik = QStringLiteral("Okul Yönetim Programı"),
                          QWidget *ebeveyn = nullptr);
    void setAltBaslik(const QString &altBaslik);
    QString altBaslik() const;

private:
    QLabel *alt_;
};

// The sidebar's credit line: the maker logo, the year and the version.
class TelifSatiri : public QWidget
{
    Q_OBJECT
public:
    explicit TelifSatiri(QWidget *ebeveyn = nullptr);
    QString yilMetni() const;
    QString surumMetni() const;

private:
    QLabel *yil_;
    QLabel *surum_ = nullptr;
};
