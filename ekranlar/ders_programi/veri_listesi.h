#pragma once

// The rows of a "Veriler" section: a list view over the section's rows whose
// texts are made only for the rows on screen, each drawn as a card with its
// action buttons at the right end.

#include "cekirdek/ders_programi/veri_satirlari.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include <memory>

class VeriSatirModeli : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // New rows read from the document; a row keeps standing for its record.
    void ayarla(std::shared_ptr<VeriSatirlari> satirlar);
    // The search changed: the same rows, filtered again.
    void suz(const QString &arama);
    const VeriSatirlari *satirlar() const { return satirlar_.get(); }
    const VeriSatiri *satir(int i) const;

    int rowCount(const QModelIndex &ust = {}) const override;
    QVariant data(const QModelIndex &indeks, int rol = Qt::DisplayRole) const override;

private:
    std::shared_ptr<VeriSatirlari> satirlar_;
};

class VeriSatirCizici : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int yukseklik = 64;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *p, const QStyleOptionViewItem &secenek, const QModelIndex &indeks) const override;
    QSize sizeHint(const QStyleOptionViewItem &secenek, const QModelIndex &indeks) const override;
    bool editorEvent(QEvent *olay, QAbstractItemModel *model, const QStyleOptionViewItem &secenek,
                     const QModelIndex &indeks) override;
    bool helpEvent(QHelpEvent *olay, QAbstractItemView *gorunum, const QStyleOptionViewItem &secenek,
                   const QModelIndex &indeks) override;

    // Where the row's action button is, within the row's rectangle.
    static QRect eylemAlani(const QRect &satir, const VeriSatiri &veri, SatirEylemi eylem);
    static QString ipucu(SatirEylemi eylem);

Q_SIGNALS:
    void eylem(const QString &id, SatirEylemi eylem);
};

class VeriListesi : public QListView
{
    Q_OBJECT
public:
    explicit VeriListesi(QWidget *ebeveyn = nullptr);

    VeriSatirModeli *veriModeli() const { return model_; }
    // Where a shown row's button is in the viewport, for tests; empty when it is not shown.
    QRect eylemYeri(int satir, SatirEylemi eylem) const;

Q_SIGNALS:
    void eylem(const QString &id, SatirEylemi eylem);

private:
    VeriSatirModeli *model_;
};
