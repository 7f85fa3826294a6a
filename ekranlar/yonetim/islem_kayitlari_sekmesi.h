#pragma once

// The audit log tab: kinds as pills, a local search over the loaded entries,
// paging back to older entries and new entries merged in on refresh.

#include "cekirdek/yonetim/islem_kayitlari.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

#include <optional>

class HataPaneli;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedLayout;
class SelectPill;
class Tazelenir;

// The entries that match the search, then one last row for what follows
// them (the loading clock, "Daha eski kayıtlar" or "Kayıt yok.").
class IslemKaydiModeli : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int kayitRolu = Qt::UserRole + 1;
    static constexpr int siraRolu = Qt::UserRole + 2;

    explicit IslemKaydiModeli(const islem_kayitlari::Liste &liste, QObject *ebeveyn = nullptr);
    void ayarla(QList<int> eslesenler);
    int rowCount(const QModelIndex &ust = QModelIndex()) const override;
    QVariant data(const QModelIndex &sira, int rol) const override;
    bool sonSatir(const QModelIndex &sira) const;
    int eslesenSayisi() const { return int(eslesenler_.size()); }

private:
    const islem_kayitlari::Liste &liste_;
    QList<int> eslesenler_;
};

// Draws an entry as a card: the user on a tinted tile, the kind's chip, the
// message and the time. Heights are kept per entry for the current width,
// so a new search lays out without measuring text again.
class IslemKaydiCizici : public QStyledItemDelegate
{
    Q_OBJECT
public:
    IslemKaydiCizici(const islem_kayitlari::Liste &liste, QListView *liste_gorunumu);
    void paint(QPainter *p, const QStyleOptionViewItem &secenek, const QModelIndex &sira) const override;
    QSize sizeHint(const QStyleOptionViewItem &secenek, const QModelIndex &sira) const override;
    void unut() { yukseklikler_.clear(); }

private:
    int mesajGenisligi() const;
    const islem_kayitlari::Liste &liste_;
    QListView *gorunum_;
    mutable QHash<int, int> yukseklikler_;
    mutable int genislik_ = -1;
};

class IslemKayitlariSekmesi : public QWidget
{
    Q_OBJECT
public:
    explicit IslemKayitlariSekmesi(QWidget *ebeveyn = nullptr);

    const islem_kayitlari::Liste &liste() const { return liste_; }
    const QString &tur() const { return tur_; }
    bool yukleniyor() const { return yukleniyor_; }
    const std::optional<QString> &hata() const { return hata_; }
    QLineEdit *arama() const { return arama_; }
    QList<SelectPill *> haplar() const { return haplar_; }
    QListView *gorunum() const { return gorunum_; }
    IslemKaydiModeli *model() const { return model_; }
    // The last row's control: the clock, the button or the "Kayıt yok." text.
    QWidget *sonSatir() const { return sonSatir_; }
    QPushButton *dahaEskiDugmesi() const;
    Tazelenir *tazelenir() const { return tazelenir_; }

    void turSec(const QString &tur);
    // The first page (replacing what is shown) or the next older one.
    QCoro::Task<> yukle(bool bastan);
    QCoro::Task<> tazele();

protected:
    void resizeEvent(QResizeEvent *olay) override;

private:
    // The entry at the list's top edge, by what tells it apart, and how far
    // it starts above the edge; none at the very top, where what comes in
    // shows.
    struct Capa
    {
        QString kayit;
        int ust = 0;
    };
    std::optional<Capa> capa() const;
    // The entries matched again and shown, the anchored one where it was.
    void yerindeGoster(const std::optional<Capa> &capa);

    void haplariKur();
    void suz();
    void goster();

    islem_kayitlari::Liste liste_;
    QString tur_ = QStringLiteral("tumu");
    bool yukleniyor_ = false;
    std::optional<QString> hata_;
    quint64 yukleme_ = 0;

    Tazelenir *tazelenir_;
    QLineEdit *arama_;
    QWidget *hapAlani_;
    QList<SelectPill *> haplar_;
    QStackedLayout *yigin_;
    QListView *gorunum_;
    IslemKaydiModeli *model_;
    IslemKaydiCizici *cizici_;
    QPointer<QWidget> sonSatir_;
    HataPaneli *hataPaneli_;
};
