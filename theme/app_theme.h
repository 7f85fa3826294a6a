#pragma once

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QList>
#include <QPalette>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>

class QPainter;
class QWidget;

// The colours of one theme variant, every one the theme sets.
struct TemaRenkleri
{
    bool koyu = false;
    QColor sayfa;           // page background, app bar
    QColor yuzey;           // cards, dialogs, sheets
    QColor yuksekYuzey;     // menus, drop-down lists
    QColor inset;           // inset panels, disabled buttons, switch track when off
    QColor girdiDolgu;      // input fields, unselected segments
    QColor yazi;
    QColor ikincilYazi;
    QColor vurguYazi;       // accent text and primary colour
    QColor birincilUstu;    // text on primary
    QColor vurguDolgu;      // accent fill: filled buttons, checked boxes
    QColor ikincilKap;      // accent fill at reduced opacity
    QColor basari;          // secondary colour (success green)
    QColor hata;
    QColor cizgi;           // outline
    QColor inceKenar;       // subtle border, divider
    QColor girdiKenar;
    QColor cerceveliDugmeKenar;
    QColor bildirim;        // notification bar and tooltip background
};

// The one look a push or tool button has. The application's style sheet
// draws each role by the button's "rol" property, and its icon is drawn in
// the role's foreground (see ortak::rolVer).
enum class DugmeRolu {
    birincil,   // filled: the accent (or its own colour), white text and icon
    cerceveli,  // outlined: accent (or its own) text
    metin,      // text only: accent (or its own) text
    tehlike,    // a destructive action: red text and icon on a pale red tint
    ikon        // an icon alone: secondary text (or its own colour), no fill
};

// What a button of a role is painted with in one variant.
struct DugmeRenkleri
{
    QColor zemin;           // fill; transparent for none
    QColor zeminUzerinde;   // fill under the mouse
    QColor zeminBasili;     // fill while pressed
    QColor on;              // text and icon
    QColor kenar;           // outline; transparent for none
    QColor pasifZemin;      // disabled fill
    QColor pasifOn;         // disabled text and icon
};

// The application's theme: a warm light variant and a navy dark one with the
// same terracotta accent, applied to the whole application.
class AppTheme
{
public:
    struct Tema
    {
        TemaRenkleri renkler;
        QPalette palet;
        QString stil;       // style sheet of the standard controls
        QFont yazi;         // the application font
    };

    static Tema light() { return build(false); }
    static Tema dark() { return build(true); }
    static Tema build(bool koyu);

    static TemaRenkleri renkler(bool koyu);

    // Registers the program's own font files from the assets; gives the
    // family name, or the default family when none could be registered.
    static QString yaziTipleriniKaydet();
    static QString yaziAilesi();

    // A font of the program's family at a size in logical pixels.
    static QFont yazi(double boyut, int agirlik = 400, double harfAraligi = 0);

    // Puts the variant on the running application: restyles what shows now
    // and sends each restyled widget `degisimOlayi`; a hidden part follows
    // when it is shown (see tema_gecisi.h).
    static void uygula(bool koyu);
    // Widgets that colour texts or icons of their own in theme colours do it
    // again on this event: by then the new variant is wholly in force for the
    // widget and for what shows of it. (The palette change is no such moment:
    // re-polishing under the style sheet gives widgets back older palettes
    // after it.) A widget hidden at a switch gets it when it is shown.
    static QEvent::Type degisimOlayi();
    // The variant the application shows now.
    static bool koyuMu();

    // A button role's colours; a colour of its own takes the place of the
    // accent: as the fill of a primary button, as the text, icon and outline
    // of the others (blended for legibility like text on a tint).
    static DugmeRenkleri dugmeRenkleri(DugmeRolu rol, bool koyu, std::optional<QColor> renk = std::nullopt);
    // The role's name, as the "rol" property holds it.
    static QString rolAdi(DugmeRolu rol);
    static std::optional<DugmeRolu> rol(const QString &ad);
    // Style sheet rules that paint `renkler` on the buttons the selectors pick.
    static QString dugmeKurallari(const QStringList &seciciler, const DugmeRenkleri &renkler);

    // Fixed colours that recur across the screens.
    static constexpr QRgb markaVurgusu = 0xFFD87454;
    static constexpr QRgb kehribar = 0xFFC9851A;
    static constexpr QRgb yesil = 0xFF2F8F5B;
    static constexpr QRgb kirmizi = 0xFFD2453B;
    static constexpr QRgb vurgu = 0xFFB9532F;
    static constexpr QRgb lacivert = 0xFF14213D;
};

// The same fixed colours as QColor, for painting code.
namespace tema_renk {
inline const QColor kehribar = QColor::fromRgba(AppTheme::kehribar);
inline const QColor yesil = QColor::fromRgba(AppTheme::yesil);
inline const QColor kirmizi = QColor::fromRgba(AppTheme::kirmizi);
inline const QColor vurgu = QColor::fromRgba(AppTheme::vurgu);
} // namespace tema_renk

// The colour roles that screens ask for directly, by the variant in force at
// a widget: the one theme of the application.
class AppColors
{
public:
    static bool dark(const QWidget *w);

    static QColor secondaryText(const QWidget *w) { return AppTheme::renkler(dark(w)).ikincilYazi; }
    static QColor subtleBorder(const QWidget *w) { return AppTheme::renkler(dark(w)).inceKenar; }
    static QColor inset(const QWidget *w) { return AppTheme::renkler(dark(w)).inset; }
    static QColor accentText(const QWidget *w) { return AppTheme::renkler(dark(w)).vurguYazi; }

    // Text and icons on a pale tint of the colour.
    static QColor onTint(const QWidget *w, const QColor &renk) { return onTint(dark(w), renk); }
    static QColor onTint(bool koyu, const QColor &renk);

    // The colour at an opacity (0..1).
    static QColor saydam(const QColor &renk, double opaklik);
    // The colour blended linearly towards another by t.
    static QColor karistir(const QColor &a, const QColor &b, double t);
};

// A box decoration: fill, rounded corners, border and soft shadows.
struct Kutu
{
    struct Golge
    {
        QColor renk;
        QPointF kayma;
        double bulaniklik = 0;
    };
    QColor dolgu;
    double yaricap = 0;
    QColor kenar;
    double kenarKalinligi = 0;
    QList<Golge> golgeler;

    // Paints the box into the rectangle; the shadows fall inside the
    // rectangle's margin of `golgePayi()`.
    void ciz(QPainter &p, const QRectF &alan) const;
    double golgePayi() const;
};

class AppDecor
{
public:
    static Kutu card(const QWidget *w, double radius = 20,
                     std::optional<QColor> borderColor = std::nullopt);
    static Kutu card(bool koyu, double radius = 20, std::optional<QColor> borderColor = std::nullopt);
    static Kutu inset(const QWidget *w, const QColor &renk);
    static Kutu inset(bool koyu, const QColor &renk);
};
