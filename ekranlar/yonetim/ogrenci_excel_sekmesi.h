#pragma once

// The students and Excel tab: how many students each open list holds, the
// ways to the student screens, and the upload and download of each list.

#include "cekirdek/yonetim/yonetim_verileri.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <functional>

#include <optional>

class QLabel;
class QVBoxLayout;
class Tazelenir;

class OgrenciExcelSekmesi : public QWidget
{
    Q_OBJECT
public:
    explicit OgrenciExcelSekmesi(QWidget *ebeveyn = nullptr);

    const std::optional<ogrenci_sayilari::Sayilar> &sayilar() const { return sayilar_; }
    // The count line of a list: its chip text (empty before the first
    // load) and the breakdown by unit.
    QString sayiCipi(const QString &liste) const;
    QString birimDokumu(const QString &liste) const;
    // The titles of the list cards in their order.
    QStringList kartBasliklari() const;
    Tazelenir *tazelenir() const { return tazelenir_; }

    QCoro::Task<> sayilariYukle();

private:
    void kur();
    void sayiSatirlariniKur();
    QWidget *listeKarti(const QString &anahtar, int sira);
    // Runs a flow of the student screens and reloads the counts when it
    // changed the students; one flow at a time, and none again within a
    // double click's time of the last one's end, so a double click on its
    // button starts it once even when the first ended at once.
    QCoro::Task<> akis(std::function<QCoro::Task<bool>(QWidget *)> calistir, std::optional<QString> bildirim);
    QCoro::Task<> sayfaAc(QWidget *sayfa);

    std::optional<ogrenci_sayilari::Sayilar> sayilar_;
    Tazelenir *tazelenir_;
    QVBoxLayout *sutun_;
    QWidget *icerik_ = nullptr;
    QMap<QString, QWidget *> sayiSatirlari_;
    QStringList basliklar_;
    bool akisSuruyor_ = false;
    QElapsedTimer akisBitti_;
};
