#include "bilesenler/kisalan_liste.h"

#include "bilesenler/duz_metin.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QListWidgetItem>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Shortens every line of an entry (a name over its note) on its own, so
// that a long first line ends in "…" rather than running out of the row.
class KisalanSatirlar : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString gorunen(QStyleOptionViewItem secenek, const QModelIndex &oge) const
    {
        initStyleOption(&secenek, oge);
        return secenek.text;
    }

protected:
    void initStyleOption(QStyleOptionViewItem *secenek, const QModelIndex &oge) const override
    {
        QStyledItemDelegate::initStyleOption(secenek, oge);
        if (!(secenek->features & QStyleOptionViewItem::HasDisplay) || secenek->rect.width() <= 0)
            return;
        const QWidget *w = secenek->widget;
        const QStyle *stil = w ? w->style() : QApplication::style();
        const int pay = 2 * (stil->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1);
        const int en = stil->subElementRect(QStyle::SE_ItemViewItemText, secenek, w).width() - pay;
        // The base has already turned the entry's line breaks into line
        // separators: each line is shortened on its own, so a long name
        // never takes the line under it along.
        QString metin = secenek->text;
        metin.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QStringList satirlar = metin.split(QChar::LineSeparator);
        for (QString &satir : satirlar)
            satir = secenek->fontMetrics.elidedText(satir, Qt::ElideRight, std::max(en, 0));
        secenek->text = satirlar.join(QChar::LineSeparator);
    }
};

} // namespace

namespace kisalan_liste {

void sigdir(QAbstractItemView *liste)
{
    liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste->setTextElideMode(Qt::ElideRight);
    liste->setItemDelegate(new KisalanSatirlar(liste));
}

QString gorunen(const QAbstractItemView *liste, const QModelIndex &oge)
{
    const auto *temsilci = dynamic_cast<const KisalanSatirlar *>(liste->itemDelegate());
    if (!temsilci)
        return oge.data().toString();
    QStyleOptionViewItem secenek;
    secenek.initFrom(liste);
    secenek.widget = liste;
    secenek.rect = liste->visualRect(oge);
    secenek.decorationSize = liste->iconSize().isValid()
                                 ? liste->iconSize()
                                 : QSize(liste->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, liste),
                                         liste->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, liste));
    return temsilci->gorunen(secenek, oge);
}

void ipucuVer(QListWidgetItem *oge, const QString &metin)
{
    oge->setToolTip(duz_metin::ipucu(metin));
}

void acilirListe(QComboBox *secim)
{
    const QFontMetrics olcu(secim->view()->font());
    int en = 0;
    for (int i = 0; i < secim->count(); ++i) {
        const QString metin = secim->itemText(i);
        en = std::max(en, olcu.horizontalAdvance(metin));
        secim->setItemData(i, duz_metin::ipucu(metin), Qt::ToolTipRole);
    }
    // Room for the entry's padding, its check mark and a vertical scroll bar.
    en += 48 + secim->view()->verticalScrollBar()->sizeHint().width();
    const QScreen *ekran = secim->screen() ? secim->screen() : QGuiApplication::primaryScreen();
    if (ekran)
        en = std::min(en, ekran->availableGeometry().width() - 40);
    secim->view()->setMinimumWidth(std::max(en, secim->width()));
    secim->view()->setTextElideMode(Qt::ElideRight);
}

void dugmeMetni(QAbstractButton *dugme, const QString &metin, int genislik)
{
    const QString kisa = dugme->fontMetrics().elidedText(metin, Qt::ElideRight, genislik);
    dugme->setText(kisa);
    dugme->setToolTip(kisa == metin ? QString() : duz_metin::ipucu(metin));
}

} // namespace kisalan_liste
