#pragma once

// The administrator's student list: filter pills, search and one row per
// student, and the start of every student operation (form, delete,
// graduation, promotion, list clearing, Excel download and upload).

#include "bilesenler/yonlendirme.h"
#include "cekirdek/ortak/modeller.h"
#include "cekirdek/ogrenciler/ogrenci_arama.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <optional>

class ApiIstemcisi;
class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QPushButton;
class QStackedLayout;
class QToolButton;
class QHBoxLayout;
class BilgiKutusu;
class SelectPill;
class Tazelenir;
class UstBaslik;

// The rows shown: positions into the loaded students.
class OgrenciSatirlari : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void ayarla(const OgrenciAramasi *arama, QList<qsizetype> sira, QList<Ogrenci::Liste> sunulan);
    int rowCount(const QModelIndex &ust = {}) const override;
    QVariant data(const QModelIndex &indeks, int rol) const override;
    const Ogrenci &ogrenci(int satir) const;
    const QList<Ogrenci::Liste> &sunulan() const { return sunulan_; }

private:
    const OgrenciAramasi *arama_ = nullptr;
    QList<qsizetype> sira_;
    QList<Ogrenci::Liste> sunulan_;
};

// Draws a row: number, full name, the class and chips, and a chevron.
class OgrenciSatiriCizici : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &secenek, const QModelIndex &indeks) const override;
    QSize sizeHint(const QStyleOptionViewItem &secenek, const QModelIndex &indeks) const override;
};

class OgrencilerEkrani : public QWidget
{
    Q_OBJECT
public:
    // `suzgec`: tumu, mezun, kurum_disi or a list key.
    explicit OgrencilerEkrani(const QString &suzgec = QStringLiteral("tumu"), QWidget *ebeveyn = nullptr);

    // Opens the screen as a page over the section of `yer`; false when `yer`
    // is in no section.
    static bool ac(QWidget *yer, const QString &suzgec);

    QCoro::Task<> yukle();
    QCoro::Task<> ekle();
    QCoro::Task<> duzenle(Ogrenci ogrenci);
    QCoro::Task<> sil(Ogrenci ogrenci);
    QCoro::Task<> mezunIslemi(Ogrenci ogrenci);
    QCoro::Task<> sinifAtlat();
    QCoro::Task<> atlatmayiGeriAl();
    QCoro::Task<> listeyiBosalt();
    QCoro::Task<> excelIndir();
    QCoro::Task<> excelYukle();
    // Runs one write with the busy flag on; the answer, or none after a
    // failure (shown in red).
    QCoro::Task<std::optional<Json>> islem(std::function<QCoro::Task<Json>(ApiIstemcisi &)> yazma);

    void suzgecSec(const QString &suzgec);
    const QString &suzgec() const { return suzgec_; }
    bool mesgul() const { return mesgul_; }
    const std::optional<QString> &hata() const { return hata_; }
    // The loaded students (none before the first load).
    const std::optional<OgrenciAramasi> &satirlar() const { return satirlar_; }
    QList<Ogrenci> gorunenler() const;
    QList<SelectPill *> haplar() const;
    QString bosMetni() const;
    QLineEdit *aramaAlani() const { return arama_; }
    QListView *liste() const { return liste_; }
    QToolButton *digerDugmesi() const { return diger_; }
    Tazelenir *tazelenir() const { return tazelenir_; }

protected:
    void resizeEvent(QResizeEvent *olay) override;
    void showEvent(QShowEvent *olay) override;

private:
    void insa();
    void suz();
    void mesgulAyarla(bool mesgul);
    QList<Ogrenci::Liste> listeler() const;

    QString suzgec_;
    std::optional<OgrenciAramasi> satirlar_;
    std::optional<QString> hata_;
    quint64 yuklemeNo_ = 0;
    bool mesgul_ = false;

    YonlendirmeHedefi yukleHedefi_;
    YonlendirmeHedefi ekleHedefi_;
    YonlendirmeHedefi digerHedefi_;
    YonlendirmeAlani *tur_;
    Tazelenir *tazelenir_;

    UstBaslik *baslik_;
    QToolButton *geri_;
    QToolButton *yukleDugmesi_;
    QToolButton *indirDugmesi_;
    QToolButton *diger_;
    QProgressBar *mesgulCubugu_;
    QStackedLayout *govde_;
    QWidget *yukleniyor_;
    QWidget *hataSayfasi_;
    BilgiKutusu *hataKutusu_;
    QWidget *listeSayfasi_;
    QLineEdit *arama_;
    QWidget *hapSatiri_;
    QHBoxLayout *hapDuzeni_;
    QListView *liste_;
    OgrenciSatirlari *model_;
    QLabel *bos_;
    QPushButton *ekle_;
};
