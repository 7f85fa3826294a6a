#pragma once

// The editor of a short ordered list of named items a school defines for
// itself; the settings show one for the dress-code criteria, one for the
// boarding roll calls and one for the leave kinds.

#include "cekirdek/ogrenciler/sirali_adlar_modeli.h"
#include "cekirdek/ortak/butun_kayit.h"

#include <QCoro/QCoroTask>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class BilgiKutusu;
class QLabel;
class QTimer;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;
class SiraliAdlar;

// One row: drag handle, name, optional gender choice and the active switch.
// A click renames, a long press deletes.
class SiraliAdSatiri : public QFrame
{
    Q_OBJECT
public:
    SiraliAdSatiri(SiraliAdlar *editor, int sira, const sirali_adlar::Ad &ad, bool cinsiyetli);
    int sira() const { return sira_; }

protected:
    void mousePressEvent(QMouseEvent *olay) override;
    void mouseReleaseEvent(QMouseEvent *olay) override;

private:
    SiraliAdlar *editor_;
    int sira_;
    QTimer *uzun_;
    bool uzunOldu_ = false;
};

class SiraliAdlar : public QWidget
{
    Q_OBJECT
public:
    // The three uses of the settings.
    static SiraliAdlar *kriterler(QWidget *ebeveyn = nullptr);
    static SiraliAdlar *yoklamaTurleri(QWidget *ebeveyn = nullptr);
    static SiraliAdlar *izinTurleri(QWidget *ebeveyn = nullptr);

    SiraliAdlar(QString okumaYolu, QString yazmaYolu, QString anahtar, QString isim, QString ornek, bool cinsiyetli,
                QWidget *ebeveyn = nullptr);

    QCoro::Task<> yukle();
    QCoro::Task<> kaydet();
    QCoro::Task<> ekle();
    QCoro::Task<> sil(int sira);
    QCoro::Task<> yenidenAdlandir(int sira);
    // Asks for a name; none when cancelled or blank.
    QCoro::Task<std::optional<QString>> adSor(QString baslik, QString ilk = {});

    void tasi(int a, int b);
    void aktifAyarla(int sira, bool aktif);
    void cinsiyetAyarla(int sira, std::optional<QString> cinsiyet);

    const std::optional<QList<sirali_adlar::Ad>> &adlar() const { return adlar_; }
    const std::optional<QString> &hata() const { return hata_; }
    bool degisti() const { return degisti_; }
    bool kaydediliyor() const { return kaydediliyor_; }
    QPushButton *ekleDugmesi() const { return ekle_; }
    QPushButton *kaydetDugmesi() const { return kaydet_; }
    QList<SiraliAdSatiri *> satirlar() const;
    QString isim() const { return isim_; }

protected:
    void dragEnterEvent(QDragEnterEvent *olay) override;
    void dragMoveEvent(QDragMoveEvent *olay) override;
    void dropEvent(QDropEvent *olay) override;

private:
    // The list a save sent as it stood at the press, with the key of each
    // item's row then.
    struct Gonderilen
    {
        QList<sirali_adlar::Ad> adlar;
        QList<quint64> yereller;
    };

    void insa();
    void degisiklik();
    // Shows `adlar` as the service's list, every item with a key of its own.
    void listeyiAl(QList<sirali_adlar::Ad> adlar);
    // Loads the list; after a save, with what that save sent.
    QCoro::Task<> yukle(std::optional<Gonderilen> kaydedilen);
    // Takes the service's list as read (`okunan`) after `kaydedilen` was
    // saved, while the list shown was edited since the press.
    void kayittanSonraAl(const QList<sirali_adlar::Ad> &okunan, const Gonderilen &kaydedilen);

    QString okumaYolu_;
    QString yazmaYolu_;
    QString anahtar_;
    QString isim_;
    QString ornek_;
    bool cinsiyetli_;

    // The list is saved whole: the copy loaded, to find a colleague's
    // change before it is written over.
    ButunKayit kayit_;
    std::optional<QList<sirali_adlar::Ad>> adlar_;
    // A key per item shown, in the list's order, that stays with the item
    // through every edit: an item added here is known again after the save
    // that gave it its id.
    QList<quint64> yereller_;
    quint64 sonYerel_ = 0;
    std::optional<QString> hata_;
    bool degisti_ = false;
    bool kaydediliyor_ = false;

    QStackedLayout *yigin_;
    QWidget *yukleniyor_;
    QWidget *hataSayfasi_;
    BilgiKutusu *hataKutusu_;
    QWidget *listeSayfasi_;
    QVBoxLayout *satirDuzeni_;
    QPushButton *ekle_;
    QPushButton *kaydet_;
};
