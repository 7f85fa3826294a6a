#pragma once

// The report screen's school-bus and dining-hall tabs: a week of marks of
// the students on the list, with the daily totals, as a PDF and a workbook
// whose duty boxes carry the names of the teachers on that duty.

#include "ekranlar/raporlar/rapor_parcalari.h"
#include "raporlar/haftalik_yoklamalar.h"
#include "raporlar/nobetci_haritasi.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

// A row of at most five day boxes, each with one or two marks.
class GunKutulari : public QWidget
{
    Q_OBJECT
public:
    using Gun = std::pair<bool, std::optional<bool>>;
    explicit GunKutulari(const QList<Gun> &gunler, QWidget *ebeveyn = nullptr);
    // "+" or "–" per mark, a day's marks joined by "/": for the tests.
    QString metin() const;

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    QList<Gun> gunler_;
};

// What the two tabs share: the five-day week picker over the week's load.
class HaftalikSekme : public RaporGorunumu
{
    Q_OBJECT
public:
    HaftalikSekme(QDate hafta, QDate bugun, std::function<void(QDate)> haftaDegis, GunNobetcileri nobetciler,
                  QWidget *ebeveyn = nullptr);

    // Another week: the tab starts afresh on it, empty until its answer,
    // with the picker that was pressed still in place.
    void haftaVer(QDate hafta);

    // The names on duty as the report screen learns them; the documents
    // read them when they are built.
    void nobetcileriVer(GunNobetcileri nobetciler) { nobetciler_ = std::move(nobetciler); }

protected:
    QWidget *ust() override;

    QDate hafta_;
    QDate bugun_;
    std::function<void(QDate)> haftaDegis_;
    GunNobetcileri nobetciler_;
    QPointer<HaftaSecici> secici_;
};

class ServisSekmesi : public HaftalikSekme
{
    Q_OBJECT
public:
    using HaftalikSekme::HaftalikSekme;

    const std::optional<ServisRaporu> &rapor() const { return rapor_; }
    const QString &koy() const { return koy_; }
    void koySec(const QString &koy);
    QList<Ogrenci> listelenen() const { return liste_; }
    void pdfAl();
    void excelAl();

protected:
    QString yol() const override;
    void al(const Json &cevap) override;
    void temizle() override;
    bool yuklendi() const override { return rapor_.has_value(); }
    std::vector<QWidget *> ozet() override;
    int satirSayisi() const override;
    QWidget *satir(int i) const override;
    QByteArray anahtar(int i) const override;

private:
    std::optional<QString> koySuzgeci() const;
    QList<GunKutulari::Gun> gunler(const Ogrenci &o) const;

    std::optional<ServisRaporu> rapor_;
    QString koy_ = rapor_verileri::hepsi();
    // The listed students, made again when the report or the village
    // changes rather than for every row.
    QList<Ogrenci> liste_;
};

class YemekSekmesi : public HaftalikSekme
{
    Q_OBJECT
public:
    using HaftalikSekme::HaftalikSekme;

    const std::optional<YemekRaporu> &rapor() const { return rapor_; }
    void pdfAl();
    void excelAl();

protected:
    QString yol() const override;
    void al(const Json &cevap) override;
    void temizle() override { rapor_.reset(); }
    bool yuklendi() const override { return rapor_.has_value(); }
    std::vector<QWidget *> ozet() override;
    int satirSayisi() const override;
    QWidget *satir(int i) const override;
    QByteArray anahtar(int i) const override;

private:
    QList<GunKutulari::Gun> gunler(const Ogrenci &o) const;

    std::optional<YemekRaporu> rapor_;
};
