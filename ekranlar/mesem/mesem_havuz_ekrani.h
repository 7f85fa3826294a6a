#pragma once

// The MESEM lesson-name pool tab, with what both pool tabs share: the
// application-wide signal that a pool changed (the programme tab reloads on
// it), the one-field name dialog and the student row of the class pool.

#include "cekirdek/mesem/mesem_programi.h"
#include "ekranlar/mesem/mesem_ortak.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class Tazelenir;

namespace mesem_havuz_ekrani {

// A counter that every successful write of a pool raises by one.
class HavuzBildirici : public QObject
{
    Q_OBJECT
public:
    int deger() const { return deger_; }
    void artir();

Q_SIGNALS:
    void degisti(int deger);

private:
    int deger_ = 0;
};

HavuzBildirici &mesemHavuzDegisti();

// Asks for one name; none when cancelled, or when the trimmed name with
// single blanks is empty or equal to `ilk`.
QCoro::Task<std::optional<QString>> adSor(QWidget *baglam, QString baslik, QString etiket, int enCok = 60,
                                          QString ilk = {}, std::optional<QString> ipucu = std::nullopt);

// A student of the class pool: number, name, and under it the class (when
// shown) and the branch; tapping it runs the action.
class OgrenciSatiri : public TiklanirKart
{
    Q_OBJECT
public:
    OgrenciSatiri(const Ogrenci &ogrenci, bool sinifGoster, std::function<void()> dokununca, QWidget *ebeveyn = nullptr);
    const Ogrenci &ogrenci() const { return ogrenci_; }
    QString altSatir() const;

private:
    Ogrenci ogrenci_;
    QLabel *alt_;
};

} // namespace mesem_havuz_ekrani

// "Dersler": the pool of MESEM lesson names.
class MesemDerslerSekmesi : public QWidget
{
    Q_OBJECT
public:
    explicit MesemDerslerSekmesi(QWidget *ebeveyn = nullptr);

    QCoro::Task<> yukle(bool sessiz = false);
    QCoro::Task<> ekle();
    // The options of one name: rename or delete.
    QCoro::Task<> duzenle(MesemHavuzDersi ders);
    QCoro::Task<> kaydet(Json govde, QString mesaj);

    const std::optional<QList<MesemHavuzDersi>> &havuz() const { return havuz_; }
    const std::optional<QString> &hata() const { return hata_; }
    QLineEdit *aramaAlani() const { return arama_; }
    QList<TiklanirKart *> kartlar() const;
    QStringList metinler() const;
    Tazelenir *tazelenir() const { return tazelenir_; }

private:
    void insa();

    std::optional<QList<MesemHavuzDersi>> havuz_;
    std::optional<QString> hata_;
    Tazelenir *tazelenir_;
    MesemListesi *liste_;
    QLineEdit *arama_;
    QWidget *icerik_;
};
