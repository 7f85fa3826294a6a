#pragma once

// The report screen's boarding tab: one day's roll calls or one week's,
// narrowed to a room, as a PDF and a workbook.

#include "ekranlar/raporlar/rapor_parcalari.h"
#include "raporlar/nobetci_haritasi.h"
#include "raporlar/pansiyon_haftasi.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QDate>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

// What the two views share: the room choice and its download record.
class PansiyonGorunumu : public RaporGorunumu
{
    Q_OBJECT
public:
    const QString &oda() const { return oda_; }
    void odaSec(const QString &oda);

protected:
    PansiyonGorunumu(bool numarali, QWidget *ebeveyn);
    // The room list, hidden when no student has a room.
    QWidget *odaSecimi(const QStringList &odalar, bool goster);
    std::optional<QString> odaSuzgeci() const;
    // Back to all rooms when the room is not among the new answer's.
    void odaDenetle(const QStringList &odalar);
    Json indirmeKaydi(const char *rapor, qsizetype adet, const QString &bas, const QString &bit) const;

    QString oda_;
};

// One day: the day bar, the counts per roll call and the documents.
class PansiyonSekmesi : public PansiyonGorunumu
{
    Q_OBJECT
public:
    PansiyonSekmesi(QDate bugun, GunNobetcileri nobetciler, QWidget *ebeveyn = nullptr);

    void gunDegis(QDate gun);
    void nobetcileriVer(GunNobetcileri nobetciler) { nobetciler_ = std::move(nobetciler); }
    QDate gun() const { return gun_; }
    const std::optional<PansiyonGunu> &yuklenen() const { return gunVerisi_; }
    QList<Ogrenci> listelenen() const;
    void pdfAl();
    void excelAl();

protected:
    QString yol() const override;
    void al(const Json &cevap) override;
    void temizle() override { gunVerisi_.reset(); }
    bool yuklendi() const override { return gunVerisi_.has_value(); }
    QWidget *ust() override;
    std::vector<QWidget *> ozet() override;

private:
    QStringList gununNobetcileri() const;

    QDate bugun_;
    QDate gun_;
    GunNobetcileri nobetciler_;
    std::optional<PansiyonGunu> gunVerisi_;
};

// One week: the week picker, the counts over the week, one card a student.
class PansiyonHaftalikSekmesi : public PansiyonGorunumu
{
    Q_OBJECT
public:
    PansiyonHaftalikSekmesi(QDate hafta, QDate bugun, std::function<void(QDate)> haftaDegis, QWidget *ebeveyn = nullptr);

    // Another week, with the room kept while the week has it.
    void haftaVer(QDate hafta);
    const std::optional<PansiyonHaftasi> &yuklenen() const { return hafta_; }
    QList<Ogrenci> listelenen() const;
    void pdfAl();
    void excelAl();

protected:
    QString yol() const override;
    void al(const Json &cevap) override;
    void temizle() override { hafta_.reset(); }
    bool yuklendi() const override { return hafta_.has_value(); }
    QWidget *ust() override;
    std::vector<QWidget *> ozet() override;
    int satirSayisi() const override;
    QWidget *satir(int i) const override;
    QByteArray anahtar(int i) const override;

private:
    // What a student's card shows: the line under the name and the chips.
    std::pair<QString, QList<std::pair<QString, QRgb>>> kartBilgisi(const Ogrenci &o) const;

    QDate pazartesi_;
    QDate bugun_;
    std::function<void(QDate)> haftaDegis_;
    QPointer<HaftaSecici> secici_;
    std::optional<PansiyonHaftasi> hafta_;
    // The listed students as the summary drew them, for its rows.
    QList<Ogrenci> liste_;
};

// "Günlük" or "Haftalık" over the view of that kind.
class PansiyonRaporlari : public QWidget
{
    Q_OBJECT
public:
    PansiyonRaporlari(QDate hafta, QDate bugun, std::function<void(QDate)> haftaDegis, GunNobetcileri nobetciler,
                      QWidget *ebeveyn = nullptr);

    void haftalikSec(bool haftalik);
    void haftaVer(QDate hafta);
    void nobetcileriVer(GunNobetcileri nobetciler);
    // Another module tab is shown: only the daily view lives on.
    void birakildi();
    bool haftalik() const { return haftalik_; }
    PansiyonSekmesi *gunluk() const { return gunluk_; }
    PansiyonHaftalikSekmesi *haftalikGorunum() const { return haftalikGorunum_; }

private:
    void kur();

    QDate hafta_;
    QDate bugun_;
    std::function<void(QDate)> haftaDegis_;
    GunNobetcileri nobetciler_;
    bool haftalik_ = false;
    QVBoxLayout *duzen_;
    QWidget *secici_ = nullptr;
    QPointer<QWidget> gorunum_;
    QPointer<PansiyonSekmesi> gunluk_;
    QPointer<PansiyonHaftalikSekmesi> haftalikGorunum_;
};
