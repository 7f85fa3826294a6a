#pragma once

// The mapping rows of the aSc import page: each imported teacher or section
// with its choice of account or class. A row is drawn, not built of widgets;
// its drop-down exists only while it is being chosen, so an import of
// hundreds of teachers opens at once.

#include "cekirdek/ders_programi/asc_esleme.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

class EslemeModeli : public QAbstractListModel
{
    Q_OBJECT
public:
    enum class Tur { ogretmen, sube };
    enum Rol { yanRolu = Qt::UserRole + 1, secimRolu };

    EslemeModeli(AscEsleme &esleme, Tur tur, QObject *ebeveyn = nullptr);

    const QList<AscEsleme::Secenek> &secenekler() const;
    // The entry of the row's choice; 0 (unlinked) when there is none.
    int secimSirasi(int satir) const;
    // Chooses the entry for the row.
    void sec(int satir, int secenek);

    int rowCount(const QModelIndex &ust = {}) const override;
    QVariant data(const QModelIndex &indeks, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &indeks) const override;

Q_SIGNALS:
    void secildi();

private:
    SiraliHarita<QString, std::optional<QString>> &secimler() const;

    AscEsleme &esleme_;
    Tur tur_;
};

class EslemeCizici : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int yukseklik = 46;
    static constexpr int adGenisligi = 260;
    static constexpr int secimGenisligi = 300;

    using QStyledItemDelegate::QStyledItemDelegate;

    // Where the row's drop-down is within the row.
    static QRect secimAlani(const QRect &satir);

    // The tooltip over a point of a row: the whole name with its short name
    // over the name column, the whole choice over the drop-down; plain text.
    static QString ipucu(const QRect &satir, const QPoint &nokta, const QModelIndex &indeks);

    void paint(QPainter *p, const QStyleOptionViewItem &secenek, const QModelIndex &indeks) const override;
    bool helpEvent(QHelpEvent *olay, QAbstractItemView *gorunum, const QStyleOptionViewItem &secenek,
                   const QModelIndex &indeks) override;
    QSize sizeHint(const QStyleOptionViewItem &secenek, const QModelIndex &indeks) const override;
    QWidget *createEditor(QWidget *ebeveyn, const QStyleOptionViewItem &secenek, const QModelIndex &indeks) const override;
    void setEditorData(QWidget *editor, const QModelIndex &indeks) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &indeks) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &secenek, const QModelIndex &indeks) const override;
};

// As high as all its rows: the page around it scrolls.
class EslemeListesi : public QListView
{
    Q_OBJECT
public:
    EslemeListesi(EslemeModeli *model, QWidget *ebeveyn = nullptr);

    EslemeModeli *eslemeModeli() const { return model_; }
    QSize sizeHint() const override;

private:
    EslemeModeli *model_;
};
