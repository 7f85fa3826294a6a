#pragma once

// The school's holidays in the settings tab: named ranges of days on which
// no reminders go out.

#include "bilesenler/ders_programi.h"
#include "bilesenler/tarih_secici.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDialog>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <nlohmann/json.hpp>

class ApiIstemcisi;
class BosYerler;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class Tazelenir;

// The school's holidays: a list with a delete button on each and "Tatil
// ekle"; every change is sent at once and its answer shown. The buttons
// rest while a request runs; a press on one meanwhile is held and done in
// its turn. The rows stay where they are under the pointer: a deleted one
// leaves its room and a new one comes after the others until the pointer
// leaves the list.
class TatillerDuzenleyici : public QWidget
{
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;
    using Bugun = std::function<QDate()>;

    explicit TatillerDuzenleyici(QWidget *ebeveyn = nullptr);

    const std::optional<QList<Json>> &tatiller() const { return tatiller_; }
    const std::optional<QString> &hata() const { return hata_; }
    bool mesgul() const { return mesgul_; }
    Tazelenir *tazelenir() const { return tazelenir_; }
    QPushButton *ekleDugmesi() const { return ekle_; }
    // The bins of the holidays shown, in order.
    QList<QPushButton *> silDugmeleri() const;
    QStringList tarihMetinleri() const;
    // Today, for the picker's first day (tests set their own).
    void bugunAyarla(Bugun bugun) { bugun_ = std::move(bugun); }

    QCoro::Task<> ekle();
    QCoro::Task<> sil(Json tatil);
    QCoro::Task<> tazele();

protected:
    bool event(QEvent *olay) override;

private:
    using Cagri = std::function<QCoro::Task<Json>(ApiIstemcisi &)>;
    // A request that answers with the whole list; none when nothing was
    // written and the list is to be read again.
    using Is = std::function<QCoro::Task<std::optional<Json>>()>;
    // One holiday's row, found again by its id's text when a new list comes.
    struct Satir
    {
        QString anahtar;
        QWidget *satir;
        QLabel *ad;
        QLabel *tarih;
        QPushButton *sil;
    };

    static Cagri okuma();
    // Runs a load, or a write that names its success text; the answer is
    // the whole list.
    QCoro::Task<> calistir(Cagri cagri, std::optional<QString> basari);
    QCoro::Task<> calistir(Is is, std::optional<QString> basari);
    void al(const Json &cevap);
    void goster();
    Satir satirYap(const QString &anahtar);
    const Json *tatil(const QString &anahtar) const;
    // A press made while a request ran: the holiday to delete, or none for
    // "Tatil ekle".
    void sirayaAl(std::optional<QString> anahtar);
    // Runs what was held, in the order it was pressed, while nothing else
    // runs.
    void siradakiniCalistir();

    quint64 sayac_ = 0;
    std::optional<QList<Json>> tatiller_;
    std::optional<QString> hata_;
    bool mesgul_ = false;
    // The add dialog is open.
    bool ekleniyor_ = false;
    // The holiday whose delete is under way.
    std::optional<QString> silinen_;
    QList<std::optional<QString>> sira_;
    Bugun bugun_ = &QDate::currentDate;
    Tazelenir *tazelenir_;
    EditorYigini yigin_;
    QVBoxLayout *satirlar_;
    QLabel *bos_;
    QPushButton *ekle_;
    // The rows in the order they stand.
    QList<Satir> satirListesi_;
    // Rows stand out of the service's order, kept so while the pointer was
    // over the list.
    bool siraBekliyor_ = false;
    BosYerler *bosYerler_;
};

// "Tatil ekle": the name and the range of days.
class TatilEklePenceresi : public QDialog
{
    Q_OBJECT
public:
    TatilEklePenceresi(QWidget *ebeveyn, QDate bugun);
    QString ad() const;
    std::optional<std::pair<QDate, QDate>> aralik() const { return aralik_; }
    QLineEdit *adAlani() const { return ad_; }
    QPushButton *tarihDugmesi() const { return tarih_; }
    void aralikAyarla(std::optional<std::pair<QDate, QDate>> aralik);
    QCoro::Task<> tarihSec();

private:
    QDate bugun_;
    QLineEdit *ad_;
    QPushButton *tarih_;
    std::optional<std::pair<QDate, QDate>> aralik_;
};

// A range of days picked on one calendar: the first click is the first day,
// the second the last (an earlier day starts again).
class TarihAraligiSecici : public QDialog
{
    Q_OBJECT
public:
    TarihAraligiSecici(QWidget *ebeveyn, QDate ilk, QDate son, const QString &yardim);
    Takvim *takvim() const { return takvim_; }
    std::optional<std::pair<QDate, QDate>> aralik() const;
    void tikla(QDate gun);
    // Opens with a range already chosen, its last day's month shown.
    void araligiKoy(QDate bas, QDate bit);

private:
    void guncelle();
    Takvim *takvim_;
    QLabel *secim_;
    QPushButton *tamam_;
    std::optional<QDate> bas_;
    std::optional<QDate> bit_;
};

