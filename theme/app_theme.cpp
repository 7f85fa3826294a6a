/*
 * Turns a light or a dark set of colours into what Qt needs to paint the program: a palette, one
 * application-wide style sheet, a proxy style over Fusion, and the fill, border and shadows of
 * boxes. The sheet carries the rules of both variants at once, and a property put on a widget
 * while it is polished selects the dark ones, so a switch does not rebuild the sheet. The variant
 * in force lives in one static flag that uygula sets. Fonts have to be registered before uygula,
 * or the application font falls back to Qt's default family.
 */
#include "theme/app_theme.h"

#include "theme/tekerlek_kurali.h"
#include "theme/tema_gecisi.h"

#include <QApplication>
#include <QDirIterator>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>
#include <algorithm>

namespace {

// Empty until a font file has been registered; yaziAilesi takes the empty text as its sign to fall
// back.
QString &kayitliAile()
{
    static QString aile;
    return aile;
}

// Written by uygula alone, read through koyuMu and AppColors::dark. Light until the first call of
// uygula.
bool &uygulananKoyu()
{
    static bool koyu = false;
    return koyu;
}

QString css(const QColor &c)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(QString::number(c.alphaF(), 'f', 3));
}

// Between rules of equal weight the later one wins, so the order of the blocks matters. An
// attribute weighs as much as a pseudo-state: QLineEdit[hata="true"] comes after QLineEdit:focus
// and would take its 2px border away, which is why the pair has a rule of its own. The selectors
// must not depend on the variant; uygulamaStili relies on that.
QString stilKur(const TemaRenkleri &r)
{
    // The same shade that paletKur gives to placeholder text.
    const QColor ipucu = AppColors::saydam(r.ikincilYazi, 0.75);
    // Focused fields trade padding for border, so the text stays where it is: 1 + 13 px becomes 2
    // + 12 px above it, and 1 + 14 becomes 2 + 13 beside it. Change one of the numbers and the
    // field jumps when it gets the focus.
    QString s;
    s += QStringLiteral(
             "QToolTip { background: %1; color: white; border: none; border-radius: 8px;"
             " padding: 6px 8px; font-size: 12px; }\n")
             .arg(css(r.bildirim));
    // Buttons: the shape and the label here, the colours by role. A button
    // that has no role is drawn plainly, in the text colour and outlined.
    s += QStringLiteral(
             "QPushButton { background: transparent; color: %1; border: 1px solid %2; border-radius: 14px;"
             " min-height: 48px; padding: 0 20px; font-size: 14.5px; font-weight: 700; }\n"
             "QPushButton:hover { background: %3; }\n"
             "QPushButton:disabled { color: %4; }\n"
             "QPushButton[rol=\"metin\"] { min-height: 40px; padding: 0 12px; }\n"
             "QPushButton[rol=\"ikon\"] { min-height: 0; padding: 6px; border-radius: 10px; }\n")
             .arg(css(r.yazi), css(r.cerceveliDugmeKenar), css(AppColors::saydam(r.yazi, 0.06)),
                  css(AppColors::saydam(r.ikincilYazi, 0.6)));
    // Segments of a single choice: the chosen one in the accent on its tint.
    s += QStringLiteral(
             "QPushButton[bolum=\"true\"] { min-height: 32px; max-height: 32px; padding: 0 12px; font-size: 12.5px;"
             " font-weight: 600; color: %1; background: %2; border: 1px solid %3; border-radius: 0; }\n"
             "QPushButton[bolum=\"true\"]:checked { color: %4; background: %5; }\n"
             // A choice that cannot be taken now: faint, on no fill.
             "QPushButton[bolum=\"true\"]:disabled { color: %6; background: transparent; border-color: %7; }\n")
             .arg(css(r.ikincilYazi), css(r.girdiDolgu), css(r.girdiKenar), css(r.vurguYazi),
                  css(AppColors::saydam(r.vurguDolgu, r.koyu ? 0.24 : 0.12)), css(AppColors::saydam(r.ikincilYazi, 0.5)),
                  css(r.inceKenar));
    // The role's attribute makes these rules outweigh the plain QPushButton ones above, so the
    // outline given to a button without a role does not show through.
    for (DugmeRolu rol : {DugmeRolu::birincil, DugmeRolu::cerceveli, DugmeRolu::metin, DugmeRolu::tehlike,
                          DugmeRolu::ikon}) {
        const QString ad = AppTheme::rolAdi(rol);
        // Tool buttons get their shape here because the QPushButton rules above, which shape the
        // push buttons, do not match them.
        s += QStringLiteral("QToolButton[rol=\"%1\"] { border-radius: 10px; padding: 6px; }\n").arg(ad);
        s += AppTheme::dugmeKurallari({QStringLiteral("QPushButton[rol=\"%1\"]").arg(ad),
                                       QStringLiteral("QToolButton[rol=\"%1\"]").arg(ad)},
                                      AppTheme::dugmeRenkleri(rol, r.koyu));
    }
    // Input fields.
    s += QStringLiteral(
             "QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QComboBox { background: %1; color: %2;"
             " border: 1px solid %3; border-radius: 14px; padding: 13px 14px; font-size: 15px;"
             " selection-background-color: %4; selection-color: %2; }\n"
             "QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QSpinBox:focus, QComboBox:focus"
             " { border: 2px solid %5; padding: 12px 13px; }\n"
             // Time and date fields keep the size of their own font.
             "QDateTimeEdit { background: %1; color: %2; border: 1px solid %3; border-radius: 14px; padding: 6px 14px;"
             " selection-background-color: %4; selection-color: %2; }\n"
             "QDateTimeEdit:focus { border: 2px solid %5; padding: 5px 13px; }\n"
             "QLineEdit:disabled { border-color: %6; color: %7; }\n"
             "QLineEdit[hata=\"true\"] { border: 1px solid %8; }\n"
             "QLineEdit[hata=\"true\"]:focus { border: 2px solid %8; }\n")
             .arg(css(r.girdiDolgu), css(r.yazi), css(r.girdiKenar), css(AppColors::saydam(r.vurguDolgu, 0.35)),
                  css(r.vurguYazi), css(r.inceKenar), css(ipucu), css(QColor::fromRgba(AppTheme::kirmizi)));
    // Once a style sheet styles a sub-control, Qt no longer draws the native arrow in it, so each
    // arrow needs an image. Measuring from the border keeps the step buttons at the frame; the
    // field's padding would otherwise push them inwards.
    s += QStringLiteral(
             "QComboBox::drop-down { border: none; background: transparent; width: 36px; }\n"
             "QComboBox::down-arrow { image: url(:/assets/asagi_ok.svg); width: 18px; height: 18px; }\n"
             // Time and date fields step with the program's own arrows.
             "QAbstractSpinBox::up-button, QAbstractSpinBox::down-button { border: none; background: transparent;"
             " width: 28px; subcontrol-origin: border; }\n"
             "QAbstractSpinBox::up-button { subcontrol-position: top right; margin: 4px 4px 0 0; }\n"
             "QAbstractSpinBox::down-button { subcontrol-position: bottom right; margin: 0 4px 4px 0; }\n"
             "QAbstractSpinBox::up-button:hover, QAbstractSpinBox::down-button:hover { background: %4; border-radius: 6px; }\n"
             "QDateTimeEdit::drop-down { border: none; background: transparent; width: 32px;"
             " subcontrol-origin: border; subcontrol-position: center right; }\n"
             "QAbstractSpinBox::up-arrow { image: url(:/assets/yukari_ok.svg); width: 16px; height: 16px; }\n"
             "QAbstractSpinBox::down-arrow { image: url(:/assets/asagi_ok.svg); width: 16px; height: 16px; }\n"
             "QMenu { background: %1; color: %2; border: 1px solid %3; border-radius: 14px; padding: 6px; }\n"
             "QMenu::item { padding: 8px 18px; border-radius: 8px; }\n"
             "QMenu::item:selected { background: %4; }\n"
             "QMenu::item:disabled { color: %5; background: transparent; }\n")
             .arg(css(r.yuksekYuzey), css(r.yazi), css(r.inceKenar), css(r.ikincilKap),
                  css(AppColors::saydam(r.ikincilYazi, 0.6)));
    // A list opens as a plain list below (or above) its field, as many
    // entries high as it has up to the toolkit's limit, inside the screen.
    s += QStringLiteral(
             "QComboBox { combobox-popup: 0; }\n"
             "QComboBox QAbstractItemView { background: %1; color: %2; border: 1px solid %3; border-radius: 10px;"
             " padding: 4px; outline: none; selection-background-color: %4; selection-color: %2; }\n"
             "QComboBox QAbstractItemView::item { min-height: 36px; padding: 0 10px; border-radius: 8px; }\n"
             "QComboBox QAbstractItemView::item:selected, QComboBox QAbstractItemView::item:hover"
             " { background: %4; color: %2; }\n"
             "QComboBox QAbstractItemView::item:disabled { background: transparent; color: %5; }\n"
             // A list drawn inside a row of a list: as small as the row.
             "QComboBox[yogun=\"true\"] { padding: 0 12px; border-radius: 8px; font-size: 13.5px; }\n"
             "QComboBox[yogun=\"true\"]:focus { padding: 0 11px; }\n")
             .arg(css(r.yuksekYuzey), css(r.yazi), css(r.cizgi), css(r.ikincilKap),
                  css(AppColors::saydam(r.ikincilYazi, 0.5)));
    // The day pickers' calendar: month and year over the days on the surface.
    s += QStringLiteral(
             "QCalendarWidget QWidget#qt_calendar_navigationbar { background: %1; }\n"
             "QCalendarWidget QToolButton { color: %2; background: transparent; border: none; border-radius: 8px;"
             " padding: 6px 8px; font-size: 15px; font-weight: 700; }\n"
             "QCalendarWidget QToolButton:hover { background: %3; }\n"
             "QCalendarWidget QToolButton::menu-indicator { image: none; width: 0; }\n"
             "QCalendarWidget QAbstractItemView { background: %1; outline: none; }\n"
             "QCalendarWidget QSpinBox { padding: 4px 8px; border-radius: 8px; }\n")
             .arg(css(r.yuzey), css(r.yazi), css(r.ikincilKap));
    // Line buttons without length and page areas without background leave just the handle visible.
    // Its minimum of 30 px keeps it large enough to grab however long the content is.
    s += QStringLiteral(
             "QDialog { background: %1; }\n"
             "QScrollArea { background: transparent; border: none; }\n"
             "QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }\n"
             "QScrollBar::handle:vertical { background: %2; border-radius: 3px; min-height: 30px; }\n"
             "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }\n"
             "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }\n"
             "QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }\n"
             "QScrollBar::handle:horizontal { background: %2; border-radius: 3px; min-width: 30px; }\n"
             "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }\n"
             "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }\n"
             "QTabBar::tab { color: %3; padding: 10px 14px; border: none; font-size: 12.5px; font-weight: 500; }\n"
             "QTabBar::tab:selected { color: %4; border-bottom: 3px solid %4; font-weight: 700; }\n")
             .arg(css(r.yuzey), css(AppColors::saydam(r.ikincilYazi, 0.45)), css(r.ikincilYazi), css(r.vurguYazi));
    // Check boxes and radio buttons: an empty one is a ring in the secondary
    // text colour, which stands out from every surface of both variants; a
    // ticked one is filled with the accent (the light accent at night, where
    // the deep one would sink into the navy) and carries its mark on it.
    const QString isaretUstu = r.koyu ? QStringLiteral("koyu") : QStringLiteral("beyaz");
    const QColor isaretDolgu = r.koyu ? r.vurguYazi : r.vurguDolgu;
    const QColor pasif = AppColors::saydam(r.ikincilYazi, 0.45);
    // Item views are in the list so that checkable rows look like check boxes.
    const QString gostergeler = QStringLiteral("QCheckBox::indicator, QRadioButton::indicator, QAbstractItemView::indicator");
    // A box of 14 px with 2 px of border on each side is 18 px wide, so a radius of 9 makes the
    // radio button round. That rule weighs the same as the shared one with radius 5 and has to
    // follow it. The dot is a gradient: solid to 0.55 of the radius, gone at 0.62, and the short
    // fade between them smooths its edge.
    s += QStringLiteral(
             "QCheckBox, QRadioButton { spacing: 10px; }\n"
             "%1 { width: 14px; height: 14px; border: 2px solid %2; border-radius: 5px; background: transparent; }\n"
             "QRadioButton::indicator { border-radius: 9px; }\n"
             "QCheckBox::indicator:hover, QRadioButton::indicator:hover { border-color: %3; }\n"
             "QCheckBox::indicator:checked, QAbstractItemView::indicator:checked { background: %4; border-color: %4;"
             " image: url(:/assets/isaret_%5.svg); }\n"
             "QCheckBox::indicator:indeterminate, QAbstractItemView::indicator:indeterminate { background: %4;"
             " border-color: %4; image: url(:/assets/yarim_%5.svg); }\n"
             "QRadioButton::indicator:checked { border-color: %4; background: qradialgradient(cx: 0.5, cy: 0.5,"
             " radius: 0.5, fx: 0.5, fy: 0.5, stop: 0 %4, stop: 0.55 %4, stop: 0.62 transparent, stop: 1 transparent); }\n"
             "QCheckBox::indicator:disabled, QRadioButton::indicator:disabled, QAbstractItemView::indicator:disabled"
             " { border-color: %6; }\n"
             "QCheckBox::indicator:checked:disabled, QCheckBox::indicator:indeterminate:disabled,"
             " QAbstractItemView::indicator:checked:disabled { background: %6; }\n"
             "QRadioButton::indicator:checked:disabled { background: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5,"
             " fx: 0.5, fy: 0.5, stop: 0 %6, stop: 0.55 %6, stop: 0.62 transparent, stop: 1 transparent); }\n")
             .arg(gostergeler, css(r.ikincilYazi), css(r.vurguYazi), css(isaretDolgu), isaretUstu, css(pasif));
    return s;
}

QPalette paletKur(const TemaRenkleri &r)
{
    QPalette p;
    // Each group is filled completely, so no role keeps a colour of the system's palette in one
    // state and the theme's in another.
    for (auto grup : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(grup, QPalette::Window, r.sayfa);
        p.setColor(grup, QPalette::WindowText, r.yazi);
        p.setColor(grup, QPalette::Base, r.girdiDolgu);
        p.setColor(grup, QPalette::AlternateBase, r.inset);
        p.setColor(grup, QPalette::Text, r.yazi);
        p.setColor(grup, QPalette::Button, r.yuzey);
        p.setColor(grup, QPalette::ButtonText, r.yazi);
        p.setColor(grup, QPalette::BrightText, Qt::white);
        p.setColor(grup, QPalette::Highlight, r.vurguDolgu);
        p.setColor(grup, QPalette::HighlightedText, Qt::white);
        p.setColor(grup, QPalette::ToolTipBase, r.bildirim);
        p.setColor(grup, QPalette::ToolTipText, Qt::white);
        p.setColor(grup, QPalette::PlaceholderText, AppColors::saydam(r.ikincilYazi, 0.75));
        p.setColor(grup, QPalette::Link, r.vurguYazi);
        p.setColor(grup, QPalette::LinkVisited, r.vurguYazi);
        p.setColor(grup, QPalette::Light, r.yuksekYuzey);
        p.setColor(grup, QPalette::Midlight, r.inset);
        p.setColor(grup, QPalette::Mid, r.cizgi);
        p.setColor(grup, QPalette::Dark, r.cizgi);
        p.setColor(grup, QPalette::Shadow, QColor(0, 0, 0, 60));
    }
    // Overwrites what the loop set for the disabled group, so it has to come after it.
    p.setColor(QPalette::Disabled, QPalette::WindowText, r.ikincilYazi);
    p.setColor(QPalette::Disabled, QPalette::Text, r.ikincilYazi);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, r.ikincilYazi);
    return p;
}

// Adds the attribute selector `nitelik` to the subject of every selector of
// a style sheet: "QMenu::item:selected, QComboBox QAbstractItemView { … }"
// becomes "QMenu[n]::item:selected, QComboBox QAbstractItemView[n] { … }".
// Each rule then weighs one attribute more than the same rule without it.
QString seciciNitele(const QString &stil, const QString &nitelik)
{
    QString sonuc;
    // Start of the rule being read; each round handles one selector list with its block.
    qsizetype i = 0;
    for (;;) {
        const qsizetype ac = stil.indexOf(QLatin1Char('{'), i);
        const qsizetype kapa = ac < 0 ? -1 : stil.indexOf(QLatin1Char('}'), ac);
        // Ends at the first rule without a closing brace; text after the last complete rule is not
        // copied.
        if (kapa < 0)
            break;
        QStringList seciciler;
        // Splits the selector part alone, so the commas of rgba() and of gradients inside the
        // block do no harm. A comma within an attribute's value would be taken for a separator.
        for (QString secici : stil.mid(i, ac - i).split(QLatin1Char(','))) {
            secici = secici.trimmed();
            // The subject is the last compound; the attribute goes before
            // its first pseudo-state or sub-control.
            qsizetype yer = secici.size();
            // Bracket depth, counted backwards: a "]" enters an attribute and a "[" leaves it.
            // Blanks, ">" and ":" inside a quoted value are thus passed over.
            int koseli = 0;
            // Walks from the end to the start of the last compound and keeps the leftmost colon it
            // meets. In "QAbstractSpinBox::up-button:hover" that is the first colon of "::", so
            // the attribute lands right after the class name. Without a colon it goes to the end.
            for (qsizetype k = secici.size() - 1; k >= 0; --k) {
                const QChar c = secici.at(k);
                if (c == QLatin1Char(']'))
                    ++koseli;
                else if (c == QLatin1Char('['))
                    --koseli;
                else if (koseli == 0 && (c == QLatin1Char(' ') || c == QLatin1Char('>')))
                    break;
                else if (koseli == 0 && c == QLatin1Char(':'))
                    yer = k;
            }
            seciciler << secici.insert(yer, nitelik);
        }
        // The block is copied unchanged, braces included.
        sonuc += seciciler.join(QStringLiteral(", ")) + QLatin1Char(' ') + stil.mid(ac, kapa - ac + 1)
                 + QLatin1Char('\n');
        i = kapa + 1;
    }
    return sonuc;
}

// The application's one style sheet: the light variant's rules, and the
// dark variant's for the widgets marked as styled in it. A switch of the
// variant leaves it as it is (see tema_gecisi.h).
const QString &uygulamaStili()
{
    // Marked widgets match both halves, and the dark rule wins by its extra attribute. This holds
    // because stilKur writes the same selectors for both variants: a rule found in the light half
    // alone would show through in the dark. Built at the first call and kept, so later calls
    // compare and hand out the same text.
    static const QString stil =
        stilKur(AppTheme::renkler(false))
        + seciciNitele(stilKur(AppTheme::renkler(true)), QStringLiteral("[%1=\"true\"]").arg(tema_gecisi::ozellik));
    return stil;
}

// The application's style under the style sheet.
//
// One line of a control's text that does not fit its room (an 80-letter
// name in a closed drop-down, on a check box or a button) ends in "…"
// instead of being cut in the middle of a letter. Texts with a mnemonic or
// more than one line are drawn as they are.
//
// Every widget it polishes is marked with the variant in force, which picks
// the variant's rules of the style sheet.
class ProgramStili : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    using QProxyStyle::polish;

    // The mark is set before the base class goes on, from the flag that uygula keeps. The
    // using-declaration above keeps the base's other polish overloads, for palettes and for the
    // application, from being hidden by this one.
    void polish(QWidget *w) override
    {
        tema_gecisi::isaretle(w, AppTheme::koyuMu());
        QProxyStyle::polish(w);
    }

    void drawItemText(QPainter *p, const QRect &alan, int hiza, const QPalette &palet, bool etkin, const QString &metin,
                      QPalette::ColorRole rol) const override
    {
        QString gorunen = metin;
        // An "&" would count towards the measured width although it is not drawn as a letter, and
        // shortening could separate it from the letter it marks.
        if (!(hiza & Qt::TextWordWrap) && !metin.contains(QLatin1Char('\n')) && !metin.contains(QLatin1Char('&'))) {
            // In 99 px of room a text of 100 px stays whole and one of 101 px is shortened to fit
            // 99.
            const QFontMetrics olcu = p->fontMetrics();
            // A pixel of slack: a text that fits but for rounding stays whole.
            if (olcu.horizontalAdvance(metin) > alan.width() + 1)
                gorunen = olcu.elidedText(metin, Qt::ElideRight, alan.width());
        }
        QProxyStyle::drawItemText(p, alan, hiza, palet, etkin, gorunen, rol);
    }
};

} // namespace

// Depends on its argument and not on the variant in force, so either set can be had at any time,
// as uygulamaStili does with both.
TemaRenkleri AppTheme::renkler(bool koyu)
{
    TemaRenkleri r;
    r.koyu = koyu;
    const QColor vurguRengi = QColor::fromRgba(vurgu);
    if (koyu) {
        r.sayfa = QColor::fromRgba(0xFF0E1424);
        r.yuzey = QColor::fromRgba(0xFF182036);
        r.yuksekYuzey = QColor::fromRgba(0xFF222C45);
        // In this variant the inset equals the raised surface and input fields are darker than
        // both. In the light one the inset equals the input fields, and the raised surface is the
        // same as the plain one.
        r.inset = QColor::fromRgba(0xFF222C45);
        r.girdiDolgu = QColor::fromRgba(0xFF0B1120);
        r.yazi = QColor::fromRgba(0xFFEFEAE3);
        r.ikincilYazi = QColor::fromRgba(0xFFA7A097);
        r.vurguYazi = QColor::fromRgba(0xFFEE9A78);
        r.birincilUstu = QColor::fromRgba(0xFF14213D);
        r.ikincilKap = AppColors::saydam(vurguRengi, 0.24);
        r.cizgi = QColor::fromRgba(0xFF3A4660);
        // A translucent white, which lightens whatever lies beneath it; the light variant has a
        // solid colour here.
        r.inceKenar = AppColors::saydam(Qt::white, 0.07);
        r.girdiKenar = QColor::fromRgba(0xFF2A3550);
        r.cerceveliDugmeKenar = QColor::fromRgba(0xFF34405A);
        r.bildirim = QColor::fromRgba(0xFF2A3346);
    } else {
        r.sayfa = QColor::fromRgba(0xFFF6F1EA);
        r.yuzey = QColor::fromRgba(0xFFFFFDFA);
        r.yuksekYuzey = QColor::fromRgba(0xFFFFFDFA);
        r.inset = QColor::fromRgba(0xFFF1E9DF);
        r.girdiDolgu = QColor::fromRgba(0xFFF1E9DF);
        r.yazi = QColor::fromRgba(0xFF1B2333);
        r.ikincilYazi = QColor::fromRgba(0xFF6B6259);
        r.vurguYazi = QColor::fromRgba(0xFFB9532F);
        r.birincilUstu = Qt::white;
        r.ikincilKap = AppColors::saydam(vurguRengi, 0.12);
        r.cizgi = QColor::fromRgba(0xFFD6C9B8);
        r.inceKenar = QColor::fromRgba(0xFFE8DED1);
        r.girdiKenar = QColor::fromRgba(0xFFE2D6C7);
        r.cerceveliDugmeKenar = QColor::fromRgba(0xFFD3DCEC);
        r.bildirim = QColor::fromRgba(0xFF14213D);
    }
    // The accent's fill and the colours of success and error are shared by both variants.
    r.vurguDolgu = vurguRengi;
    r.basari = QColor::fromRgba(yesil);
    r.hata = QColor::fromRgba(kirmizi);
    return r;
}

// Puts one variant together without applying it. The sheet here holds that variant's rules alone
// and without the attribute, unlike the one uygula sets.
AppTheme::Tema AppTheme::build(bool koyu)
{
    Tema t;
    t.renkler = renkler(koyu);
    t.palet = paletKur(t.renkler);
    t.stil = stilKur(t.renkler);
    t.yazi = yazi(14);
    return t;
}

QString AppTheme::yaziTipleriniKaydet()
{
    // Fonts are registered once; if no file gave a family, the next call tries again.
    if (!kayitliAile().isEmpty())
        return kayitliAile();
    QDirIterator it(QStringLiteral(":/assets/fonts"), {QStringLiteral("PlusJakartaSans-*.ttf")});
    while (it.hasNext()) {
        // A file that cannot be loaded gives -1, for which Qt returns no families, so it is
        // skipped. Should the files report different families, the one read last is kept.
        const int kimlik = QFontDatabase::addApplicationFont(it.next());
        const QStringList aileler = QFontDatabase::applicationFontFamilies(kimlik);
        if (!aileler.isEmpty())
            kayitliAile() = aileler.first();
    }
    return yaziAilesi();
}

QString AppTheme::yaziAilesi()
{
    return kayitliAile().isEmpty() ? QFont().family() : kayitliAile();
}

QFont AppTheme::yazi(double boyut, int agirlik, double harfAraligi)
{
    QFont f(yaziAilesi());
    // Pixels, not points, and whole ones: 12.5 becomes 13.
    f.setPixelSize(qRound(boyut));
    f.setWeight(static_cast<QFont::Weight>(agirlik));
    // Zero leaves the spacing unset, so the font does not count as having one of its own.
    if (harfAraligi != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, harfAraligi);
    return f;
}

void AppTheme::uygula(bool koyu)
{
    // Style and wheel rule are installed at the first call alone; a new style would make Qt polish
    // the widgets again.
    static bool stilKuruldu = false;
    if (!stilKuruldu) {
        // The proxy takes ownership of the Fusion style, and the application that of the proxy.
        QApplication::setStyle(new ProgramStili(QStyleFactory::create(QStringLiteral("Fusion"))));
        TekerlekKurali::kur();
        stilKuruldu = true;
    }
    // Has to come before the style sheet is set: that can polish widgets, and ProgramStili::polish
    // marks them by this flag.
    uygulananKoyu() = koyu;
    // Font and style sheet are the same in both variants: set, they stay.
    if (const QFont f = yazi(14); QApplication::font() != f)
        QApplication::setFont(f);
    // Compared first, because setting a palette sends change events through the whole program.
    if (const QPalette p = paletKur(renkler(koyu)); QApplication::palette() != p)
        QApplication::setPalette(p);
    if (qApp->styleSheet() != uygulamaStili())
        qApp->setStyleSheet(uygulamaStili());
    // Last, so that whatever it reaches already finds the new flag and palette.
    tema_gecisi::yay(koyu);
}

QEvent::Type AppTheme::degisimOlayi()
{
    // The number is drawn at the first call and stays the same for the life of the process. It is
    // not a constant, so it has to be compared with == and cannot be a case label.
    static const auto tur = static_cast<QEvent::Type>(QEvent::registerEventType());
    return tur;
}

bool AppTheme::koyuMu()
{
    return uygulananKoyu();
}

// Sets the look of a plain text button first; the switch then changes what differs for the role. A
// colour passed in replaces the accent, except for the danger role, which stays red.
DugmeRenkleri AppTheme::dugmeRenkleri(DugmeRolu rol, bool koyu, std::optional<QColor> renk)
{
    const TemaRenkleri t = renkler(koyu);
    // Alpha 0 as a border makes dugmeKurallari write "none".
    const QColor bos(Qt::transparent);
    const QColor ton = renk.value_or(t.vurguDolgu);
    // Text in a colour of its own stands on the page as text on its tint does.
    const QColor yazi = renk ? AppColors::onTint(koyu, *renk) : t.vurguYazi;
    DugmeRenkleri r;
    r.zemin = bos;
    r.zeminUzerinde = AppColors::saydam(ton, koyu ? 0.14 : 0.08);
    r.zeminBasili = AppColors::saydam(ton, koyu ? 0.22 : 0.14);
    r.on = yazi;
    r.kenar = bos;
    r.pasifZemin = bos;
    r.pasifOn = AppColors::saydam(t.ikincilYazi, 0.6);
    switch (rol) {
    case DugmeRolu::birincil:
        r.zemin = ton;
        // Percentages of the brightness: 108 is 8% brighter, while darker(110) divides it by 1.1.
        r.zeminUzerinde = ton.lighter(108);
        r.zeminBasili = ton.darker(110);
        r.on = Qt::white;
        r.pasifZemin = t.inset;
        r.pasifOn = t.ikincilYazi;
        break;
    case DugmeRolu::cerceveli:
        r.kenar = renk ? AppColors::saydam(*renk, 0.6) : t.cerceveliDugmeKenar;
        break;
    // The values set before the switch already are this role's look.
    case DugmeRolu::metin:
        break;
    case DugmeRolu::tehlike: {
        // The soft button's look, in red.
        const QColor kirmiziRenk = QColor::fromRgba(kirmizi);
        r.zemin = AppColors::saydam(kirmiziRenk, koyu ? 0.16 : 0.10);
        r.zeminUzerinde = AppColors::saydam(kirmiziRenk, koyu ? 0.22 : 0.15);
        r.zeminBasili = AppColors::saydam(kirmiziRenk, koyu ? 0.28 : 0.20);
        // The label is the red moved towards white or black, so that it stands out from its own
        // tint. Disabled, it keeps the faint text set above, on the inset.
        r.on = koyu ? AppColors::karistir(kirmiziRenk, Qt::white, 0.35)
                    : AppColors::karistir(kirmiziRenk, Qt::black, 0.1);
        r.pasifZemin = t.inset;
        break;
    }
    case DugmeRolu::ikon:
        // Hover and press use the text colour, so an icon with a colour of its own still gets a
        // neutral background.
        r.zeminUzerinde = AppColors::saydam(t.yazi, 0.07);
        r.zeminBasili = AppColors::saydam(t.yazi, 0.12);
        r.on = renk ? yazi : t.ikincilYazi;
        r.pasifOn = AppColors::saydam(t.ikincilYazi, 0.45);
        break;
    }
    return r;
}

QString AppTheme::rolAdi(DugmeRolu rol)
{
    switch (rol) {
    case DugmeRolu::birincil: return QStringLiteral("birincil");
    case DugmeRolu::cerceveli: return QStringLiteral("cerceveli");
    case DugmeRolu::metin: return QStringLiteral("metin");
    case DugmeRolu::tehlike: return QStringLiteral("tehlike");
    // Leaves through the shared return, which also answers a value outside the enumeration. With
    // no default branch the compiler can warn when a new role is missing here.
    case DugmeRolu::ikon: break;
    }
    return QStringLiteral("ikon");
}

// The inverse of rolAdi, by exact, case-sensitive comparison; empty or unknown text gives no role.
// A new role has to be added to this list and to the one in stilKur.
std::optional<DugmeRolu> AppTheme::rol(const QString &ad)
{
    for (DugmeRolu r : {DugmeRolu::birincil, DugmeRolu::cerceveli, DugmeRolu::metin, DugmeRolu::tehlike,
                        DugmeRolu::ikon}) {
        if (rolAdi(r) == ad)
            return r;
    }
    return std::nullopt;
}

QString AppTheme::dugmeKurallari(const QStringList &seciciler, const DugmeRenkleri &r)
{
    // Adds the state to each selector before joining. Appended to the joined "A, B" it would
    // qualify B alone, and A would look hovered at rest.
    auto durum = [&](const QString &ek) {
        QStringList s;
        for (const QString &secici : seciciler)
            s << secici + ek;
        return s.join(QStringLiteral(", "));
    };
    const QString kenar = r.kenar.alpha() > 0 ? QStringLiteral("1px solid %1").arg(css(r.kenar)) : QStringLiteral("none");
    // The four rules weigh the same apart from their state, and a pressed button is hovered too,
    // so pressed has to follow hover, and disabled comes last. The first arg call fills %1 to %9,
    // the second the remaining %10 and %11, which Qt reads as two-digit numbers.
    return QStringLiteral("%1 { background: %2; color: %3; border: %4; }\n"
                          "%5 { background: %6; }\n"
                          "%7 { background: %8; }\n"
                          "%9 { background: %10; color: %11; }\n")
        .arg(durum({}), css(r.zemin), css(r.on), kenar, durum(QStringLiteral(":hover")), css(r.zeminUzerinde),
             durum(QStringLiteral(":pressed")), css(r.zeminBasili), durum(QStringLiteral(":disabled")))
        .arg(css(r.pasifZemin), css(r.pasifOn));
}

bool AppColors::dark(const QWidget *w)
{
    // A place that stays navy in both variants (the home page's welcome
    // band) says so with the "koyuZemin" property: what is drawn in it
    // takes the dark variant's tones.
    for (const QWidget *a = w; a; a = a->parentWidget()) {
        // A property that is not set reads as false. The walk does not stop at window borders, so
        // a dialog whose parent lies in such a place takes the dark tones too.
        if (a->property("koyuZemin").toBool())
            return true;
    }
    // Also the answer for a null widget, for which the loop does not run.
    return uygulananKoyu();
}

// A channel of 100 becomes 154 in the dark variant (100 + 155 * 0.35) and 80 in the light one.
QColor AppColors::onTint(bool koyu, const QColor &renk)
{
    return koyu ? karistir(renk, Qt::white, 0.35) : karistir(renk, Qt::black, 0.2);
}

// Replaces the opacity and does not multiply it: a half transparent colour given 0.8 ends at 0.8.
// Values outside 0 to 1 are brought to the nearer end.
QColor AppColors::saydam(const QColor &renk, double opaklik)
{
    QColor c = renk;
    c.setAlphaF(std::clamp(opaklik, 0.0, 1.0));
    return c;
}

// Gives a for t = 0 and b for t = 1, with alpha mixed like the other channels. Keep t within that
// range: beyond it a channel can leave 0 to 255, and QColor is then invalid.
QColor AppColors::karistir(const QColor &a, const QColor &b, double t)
{
    auto kanal = [t](int x, int y) { return qRound(x + (y - x) * t); };
    return QColor(kanal(a.red(), b.red()), kanal(a.green(), b.green()), kanal(a.blue(), b.blue()),
                  kanal(a.alpha(), b.alpha()));
}

// The room to leave on each side so that no shadow is cut off; 0 without shadows. For the light
// card, blur 16 moved by 4 needs 8 + 4 = 12 and blur 2 moved by 1 needs 2, so the result is 12.
double Kutu::golgePayi() const
{
    double pay = 0;
    for (const Golge &g : golgeler)
        pay = std::max(pay, g.bulaniklik / 2 + std::max(std::abs(g.kayma.x()), std::abs(g.kayma.y())));
    return pay;
}

void Kutu::ciz(QPainter &p, const QRectF &alan) const
{
    // Pen, brush and render hint change below; the restore at the end gives the caller its painter
    // back as it was.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Soft shadows: a few widening rounded rectangles of falling opacity.
    for (const Golge &g : golgeler) {
        // Blur 16 makes 8 layers and blur 2 makes one; the lower limit also keeps the division
        // below from meeting zero.
        const int adim = std::max(1, qRound(g.bulaniklik / 2));
        for (int i = adim; i >= 1; --i) {
            QColor c = g.renk;
            // With 8 layers the widest gets 1/32 of the colour's opacity and the narrowest 1/4.
            // They overlap in the middle, where the shares add up to 9/8. A single layer gets
            // twice the opacity, so such a shadow's colour must be at most half opaque.
            c.setAlphaF(g.renk.alphaF() * (1.0 - double(i - 1) / adim) / adim * 2);
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            const double b = i * 0.9;
            // Each side moves out by b / 2 and the corner radius grows by the same, which keeps
            // the outlines parallel.
            p.drawRoundedRect(alan.translated(g.kayma).adjusted(-b / 2, -b / 2, b / 2, b / 2), yaricap + b / 2,
                              yaricap + b / 2);
        }
    }
    const double yarim = kenarKalinligi / 2;
    // A pen is centred on its path, so the path moves in by half the border's width and the border
    // stays inside alan. With 1.2 px and radius 14 the path has radius 13.4.
    const QRectF ic = alan.adjusted(yarim, yarim, -yarim, -yarim);
    p.setBrush(dolgu);
    // A transparent border is not drawn, but its width still insets the fill.
    if (kenarKalinligi > 0 && kenar.alpha() > 0)
        p.setPen(QPen(kenar, kenarKalinligi));
    else
        p.setPen(Qt::NoPen);
    p.drawRoundedRect(ic, std::max(0.0, yaricap - yarim), std::max(0.0, yaricap - yarim));
    p.restore();
}

// The widget serves just to choose the variant at this moment; the box does not follow a later
// switch and has to be asked for again.
Kutu AppDecor::card(const QWidget *w, double radius, std::optional<QColor> borderColor)
{
    return card(AppColors::dark(w), radius, borderColor);
}

Kutu AppDecor::card(bool koyu, double radius, std::optional<QColor> borderColor)
{
    const TemaRenkleri r = AppTheme::renkler(koyu);
    Kutu k;
    k.dolgu = r.yuzey;
    k.yaricap = radius;
    k.kenar = borderColor.value_or(r.inceKenar);
    k.kenarKalinligi = 1;
    // In the dark variant the list stays empty and golgePayi gives 0, so the room a card needs
    // differs between the variants.
    if (!koyu) {
        // The first byte is the opacity: 0x0C is 12 of 255, about 5%, spread over the layers by
        // ciz.
        k.golgeler = {{QColor::fromRgba(0x0C5B3A1E), QPointF(0, 4), 16},
                      {QColor::fromRgba(0x0814213D), QPointF(0, 1), 2}};
    }
    return k;
}

Kutu AppDecor::inset(const QWidget *w, const QColor &renk)
{
    return inset(AppColors::dark(w), renk);
}

// Has no shadow in either variant. The border's colour comes from the caller; a fully transparent
// one leaves the fill alone.
Kutu AppDecor::inset(bool koyu, const QColor &renk)
{
    Kutu k;
    k.dolgu = AppTheme::renkler(koyu).inset;
    k.yaricap = 14;
    k.kenar = renk;
    k.kenarKalinligi = 1.2;
    return k;
}
