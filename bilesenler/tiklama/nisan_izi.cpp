#include "bilesenler/tiklama/nisan_izi.h"

#include "bilesenler/tiklama/basma_hedefi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

namespace {

// What stood around a press that the next press may be aimed at: the
// controls within this distance of it.
constexpr int yakinlik = 240;

QRect ekrandaki(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Up to a few label texts under `ata`, nearest first, looking at a bounded
// number of widgets: a row's name, not a page's every line.
void satirMetinleri(const QWidget *ata, const QWidget *haric, QString &metin)
{
    QList<const QObject *> sira{ata};
    int bakilan = 0;
    int bulunan = 0;
    for (qsizetype i = 0; i < sira.size() && bakilan < 48 && bulunan < 4; ++i) {
        for (const QObject *c : sira[i]->children()) {
            if (!c->isWidgetType() || c == haric || static_cast<const QWidget *>(c)->isWindow())
                continue;
            ++bakilan;
            if (auto *l = qobject_cast<const QLabel *>(c); l && !l->text().isEmpty()) {
                metin += QChar(0x1f) + l->text();
                ++bulunan;
            }
            sira.append(c);
        }
    }
}

} // namespace

bool NisanIzi::denetimMi(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
        || qobject_cast<const QAbstractItemView *>(w)
        || (w->testAttribute(Qt::WA_SetCursor)
            && (w->cursor().shape() == Qt::PointingHandCursor || w->cursor().shape() == Qt::OpenHandCursor));
}

QString NisanIzi::imza(const QWidget *w)
{
    QString s = QString::fromLatin1(w->metaObject()->className());
    s += QChar(0x1f) + w->objectName();
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        s += QChar(0x1f) + b->text();
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        s += QChar(0x1f) + e->placeholderText();
    s += QChar(0x1f) + w->toolTip();
    // The record it acts on tells it from the same control of another
    // record, however alike the two look, and it stays the same control
    // while what its row shows of the record changes (a time, a count).
    if (const QString kayit = basma_hedefi::kayitKimligi(w); !kayit.isEmpty())
        return s + QChar(0x1d) + kayit;
    // A card that acts on a click shows its record in labels of its own.
    if (!qobject_cast<const QAbstractButton *>(w))
        satirMetinleri(w, nullptr, s);
    // The row it stands in tells it from the same control of the next row:
    // where its buttons sit in a box of their own, the row is further up. A
    // row is about as tall as its box; what is much taller is the page, whose
    // texts are not the control's.
    const QWidget *haric = w;
    const QWidget *ata = w->parentWidget();
    for (int kat = 0; ata && !ata->isWindow() && kat < 3; ++kat) {
        s += QChar(0x1e) + QString::fromLatin1(ata->metaObject()->className()) + ata->objectName();
        const qsizetype once = s.size();
        satirMetinleri(ata, haric, s);
        const QWidget *ust = ata->parentWidget();
        if (s.size() != once || !ust || ust->isWindow() || ust->height() > std::max(2 * ata->height(), 120)
            || qobject_cast<const QAbstractScrollArea *>(ust->parentWidget()))
            break;
        haric = ata;
        ata = ust;
    }
    return s;
}

void NisanIzi::yeni(const QWidget *w, qint64 zaman)
{
    degisimler_.remove(w);
    ekle(w, {zaman, Tur::yeni, Kaynak::program, {}, {}, false});
}

void NisanIzi::ekle(const QWidget *w, const Degisim &d)
{
    // Old entries go now and then, never once for every widget of a page
    // shown at once.
    if (degisimler_.size() > budamaSiniri_) {
        buda(d.zaman - sakla());
        budamaSiniri_ = std::max<qsizetype>(4096, 2 * degisimler_.size());
    }
    auto &liste = degisimler_[w];
    while (!liste.isEmpty() && liste.front().zaman < d.zaman - sakla())
        liste.remove(0);
    liste.append(d);
}

void NisanIzi::yerDegisti(const QWidget *w, QPoint fark, qint64 zaman, Kaynak k)
{
    ekle(w, {zaman, Tur::yer, k, fark, {}, false});
}

void NisanIzi::boyDegisti(const QWidget *w, QSize fark, qint64 zaman, Kaynak k)
{
    ekle(w, {zaman, Tur::boy, k, {}, fark, false});
}

void NisanIzi::gorunumDegisti(const QWidget *w, bool gorunur, qint64 zaman, Kaynak k)
{
    ekle(w, {zaman, Tur::gorunum, k, {}, {}, gorunur});
}

void NisanIzi::gitti(const QWidget *w, qint64 zaman)
{
    if (denetimMi(w))
        hayaletler_.append({zaman, ekrandaki(w), imza(w), w->window()});
    if (hayaletler_.size() > 20000)
        hayaletler_.remove(0, hayaletler_.size() - 20000);
}

void NisanIzi::hepsiGitti(const QWidget *w, qint64 zaman)
{
    // The widget and the controls shown in it, as they stand now.
    QList<const QWidget *> sira{w};
    for (qsizetype i = 0; i < sira.size(); ++i) {
        const QWidget *a = sira[i];
        if (denetimMi(a))
            hayaletler_.append({zaman, ekrandaki(a), imza(a), a->window()});
        for (const QObject *c : a->children()) {
            if (c->isWidgetType() && !static_cast<const QWidget *>(c)->isWindow()
                && static_cast<const QWidget *>(c)->isVisible())
                sira.append(static_cast<const QWidget *>(c));
        }
    }
    if (hayaletler_.size() > 20000)
        hayaletler_.remove(0, hayaletler_.size() - 20000);
}

void NisanIzi::acildi(QRect alan, const QWidget *ata, qint64 zaman, Kaynak k, bool tusla, const QWidget *kapanan)
{
    acilanlar_.removeIf([sinir = zaman - sakla()](const Acilan &a) { return a.zaman < sinir; });
    Acilan a{zaman, alan, ata, k, tusla, {}};
    if (ata) {
        a.pencereler.append(ata->window());
    } else {
        for (const QWidget *p : QApplication::topLevelWidgets()) {
            if (p != kapanan && p->isVisible() && p->windowType() != Qt::ToolTip && p->frameGeometry().intersects(alan))
                a.pencereler.append(p);
        }
    }
    acilanlar_.append(std::move(a));
}

bool NisanIzi::Acilan::ustundeydi(const QWidget *pencere) const
{
    return std::any_of(pencereler.cbegin(), pencereler.cend(), [pencere](const auto &p) { return p == pencere; });
}

void NisanIzi::icerikDegisti(const QWidget *w, const QRegion &bolge, qint64 zaman, Kaynak k)
{
    icerikler_.removeIf([sinir = zaman - sakla()](const Icerik &i) { return i.zaman < sinir || !i.w; });
    icerikler_.append({zaman, w, bolge, k});
}

void NisanIzi::basildi(const QWidget *pencere, QPoint yer)
{
    yakindakiler_.clear();
    yakinPencere_ = pencere;
    const QRect cevre(yer - QPoint(yakinlik, yakinlik), QSize(2 * yakinlik, 2 * yakinlik));
    QList<const QWidget *> sira{pencere};
    for (qsizetype i = 0; i < sira.size(); ++i) {
        for (const QObject *c : sira[i]->children()) {
            if (!c->isWidgetType())
                continue;
            auto *w = static_cast<const QWidget *>(c);
            if (w->isWindow() || !w->isVisible())
                continue;
            const QRect alan = ekrandaki(w);
            if (!alan.intersects(cevre))
                continue;
            if (denetimMi(w))
                yakindakiler_.append({w, alan, imza(w)});
            sira.append(w);
        }
    }
}

void NisanIzi::acilanlariUnut()
{
    acilanlar_.clear();
}

bool NisanIzi::yerineGeldi(const QWidget *w, QPoint yer, qint64 nisan, Kaynak kaynak) const
{
    if (kaynak == Kaynak::izlenen)
        return true;
    // A menu or a window that the user's press or key opened is what the
    // user asked for; the second press of the double click that opened it
    // is the window's rules' own to drop.
    if (kaynak == Kaynak::basma && (w->window()->windowType() == Qt::Popup || w->window() != yakinPencere_))
        return true;
    const QRect alan = ekrandaki(w);
    const QString bu = imza(w);
    // What the user's latest press found there: the same control, an equal
    // one, or none at all. For a change of the program's this is a fallback
    // for a control deleted without being hidden.
    // A row that takes presses of its own holds the controls it is made of:
    // any of what stood there may be this one.
    if (yakinPencere_ && w->window() == yakinPencere_) {
        bool dolu = false;
        for (const Yakin &y : yakindakiler_) {
            if (!y.alan.contains(yer))
                continue;
            if (y.alan == alan && (y.w == w || y.imza == bu))
                return true;
            dolu = true;
        }
        if (!dolu && kaynak == Kaynak::basma)
            return true;
    }
    // An equal control of the same window that went away from this very
    // place after the user aimed.
    return std::any_of(hayaletler_.cbegin(), hayaletler_.cend(), [&](const Hayalet &h) {
        return h.zaman >= nisan && h.pencere == w->window() && h.alan == alan && h.imza == bu;
    });
}

qint64 NisanIzi::engel(const QWidget *w, const QWidget *denetim, QPoint yer, qint64 nisan, bool yalnizProgram) const
{
    const auto sayilmaz = [yalnizProgram](Kaynak k) {
        return k == Kaynak::izlenen || (yalnizProgram && k != Kaynak::program);
    };
    qint64 son = -1;
    // Painted rows that now stand for other entries.
    for (const Icerik &i : icerikler_) {
        if (sayilmaz(i.kaynak) || i.zaman <= nisan || !i.w || (i.w != w && !i.w->isAncestorOf(w)))
            continue;
        if (i.bolge.isEmpty() || i.bolge.contains(i.w->mapFromGlobal(yer)))
            son = std::max(son, i.zaman);
    }

    // The control's place then: each widget's shift from then to now adds
    // up from the window down; where the control or a widget around it did
    // not cover the point then, the control was not what stood there.
    QVarLengthArray<const QWidget *, 32> zincir;
    for (const QWidget *a = denetim; a; a = a->parentWidget()) {
        zincir.append(a);
        if (a->isWindow())
            break;
    }
    QPoint kayma;
    bool disarida = false;
    qint64 zincirSon = -1;
    for (qsizetype i = zincir.size() - 1; i >= 0; --i) {
        const QWidget *a = zincir[i];
        QSize boyFarki;
        if (auto it = degisimler_.constFind(a); it != degisimler_.cend()) {
            for (const Degisim &d : *it) {
                if (d.zaman <= nisan || sayilmaz(d.kaynak) || d.tur == Tur::gorunum || d.tur == Tur::yeni)
                    continue;
                zincirSon = std::max(zincirSon, d.zaman);
                if (d.tur == Tur::yer)
                    kayma += d.yerFarki;
                else
                    boyFarki += d.boyFarki;
            }
        }
        const QRect simdi = ekrandaki(a);
        // For a pointer that rested, only what moved counts: a page that grew
        // or shrank at its foot (a list below refreshed) while the control
        // kept its place is no change under the pointer.
        if (!QRect(simdi.topLeft() - kayma, yalnizProgram ? simdi.size() : simdi.size() - boyFarki).contains(yer))
            disarida = true;
    }

    // Whether it showed then, and when it appeared since.
    bool gorunurdu = true;
    bool ilk = true;
    bool yeniYapildi = false;
    qint64 gorundu = -1;
    Kaynak gorunmeKaynagi = Kaynak::program;
    if (auto it = degisimler_.constFind(denetim); it != degisimler_.cend()) {
        for (const Degisim &d : *it) {
            if (d.zaman > nisan && d.tur == Tur::yeni)
                yeniYapildi = true;
            if (d.zaman <= nisan || d.tur != Tur::gorunum)
                continue;
            if (ilk)
                gorunurdu = !d.gorunur;
            ilk = false;
            if (d.gorunur) {
                gorundu = d.zaman;
                gorunmeKaynagi = d.kaynak;
            }
        }
    }
    // For a pointer that rested, what counts is a control made since for
    // what the program brought (a list built anew with another record
    // there): one shown again, as the user's typing or a save hid it, is
    // the one the user saw.
    if (yalnizProgram && !gorunurdu && (!yeniYapildi || gorunmeKaynagi != Kaynak::program))
        gorunurdu = true;
    if (!gorunurdu) {
        if (!yerineGeldi(denetim, yer, nisan, gorunmeKaynagi))
            son = std::max(son, std::max(gorundu, zincirSon));
        return son;
    }
    if (disarida)
        son = std::max(son, zincirSon);
    // It stood there, under an overlay or a window that went away by
    // itself since.
    for (const Acilan &a : acilanlar_) {
        if (a.kaynak != Kaynak::program || a.zaman <= nisan || !a.alan.contains(yer) || !a.ustundeydi(w->window()))
            continue;
        if (a.ata && (a.ata == denetim || denetim->isAncestorOf(a.ata)))
            continue;
        son = std::max(son, a.zaman);
    }
    return son;
}

qint64 NisanIzi::kapandi(QPoint yer, const QWidget *pencere, std::optional<QPoint> basilan, qint64 basildi,
                        qint64 sinir) const
{
    qint64 son = -1;
    for (const Acilan &a : acilanlar_) {
        if (a.kaynak != Kaynak::basma || a.zaman < sinir || !a.alan.contains(yer) || !a.ustundeydi(pencere))
            continue;
        if (a.tusla || (basilan && a.zaman >= basildi && a.alan.contains(*basilan)))
            son = std::max(son, a.zaman);
    }
    return son;
}

void NisanIzi::buda(qint64 sinir)
{
    degisimler_.removeIf([sinir](const auto &k) { return k.value().isEmpty() || k.value().back().zaman < sinir; });
    hayaletler_.removeIf([sinir](const Hayalet &h) { return h.zaman < sinir; });
    acilanlar_.removeIf([sinir](const Acilan &a) { return a.zaman < sinir; });
    icerikler_.removeIf([sinir](const Icerik &i) { return i.zaman < sinir || !i.w; });
}
