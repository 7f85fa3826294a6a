#pragma once

// The operations of the "Veriler" mode, below the view that lists the data:
// each asks what it needs in a dialog over the given widget, then changes the
// document through the widget-free edits and reports the change once through
// its hook. Nothing changes before a dialog is confirmed.

#include "bilesenler/metin_formu.h"
#include "cekirdek/ders_programi/ders_programi_modeli.h"
#include "cekirdek/ders_programi/veri_duzenleme.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

class VeriIslemleri
{
public:
    // The dialogs open over `baglam`; an operation whose `baglam` is gone
    // when its dialog closes changes nothing.
    VeriIslemleri(ProgramBelgesi &belge, QList<Hesap> hesaplar, QStringList siniflar, QWidget *baglam,
                  std::function<void()> degisti);
    VeriIslemleri(const VeriIslemleri &) = delete;
    VeriIslemleri &operator=(const VeriIslemleri &) = delete;

    // While one of the operations' dialogs is open the document must stay as it is.
    bool mesgul() const { return *mesgul_ > 0; }

    // Lessons.
    QCoro::Task<> dersDuzenle(std::optional<QString> id);
    QCoro::Task<> dersSil(QString id);
    // Sections and groups.
    QCoro::Task<> subeDuzenle(std::optional<QString> id);
    QCoro::Task<> subeGunleri(QString id);
    QCoro::Task<> subeGruplari(QString id);
    void siniflardanEkle();
    QCoro::Task<> subeSil(QString id);
    // Teachers.
    QCoro::Task<> ogretmenDuzenle(std::optional<QString> id);
    QCoro::Task<> ogretmenUygunlugu(QString id);
    QCoro::Task<> hesaplardanEkle();
    QCoro::Task<> ogretmenSil(QString id);
    // Rooms and buildings.
    QCoro::Task<> binaEkle();
    QCoro::Task<> binaSil(QString id);
    QCoro::Task<> derslikDuzenle(std::optional<QString> id);
    QCoro::Task<> derslikSil(QString id);
    // Assignments; a new one starts in the section the list is narrowed to.
    QCoro::Task<> atamaDuzenle(std::optional<QString> id);
    QCoro::Task<> atamaSil(QString id);

protected:
    Okul &okul() { return belge_.okul; }

    ProgramBelgesi &belge_;
    const QList<Hesap> hesaplar_;
    const QStringList siniflar_;
    // The assignment list's section: none for all, empty for the tasks
    // without a section.
    std::optional<QString> subeSuzgeci_;

private:
    // Counts the open dialogs; shared so that a dialog outliving the
    // operations does not touch them.
    class Mesgul
    {
    public:
        explicit Mesgul(std::shared_ptr<int> sayac) : sayac_(std::move(sayac)) { ++*sayac_; }
        ~Mesgul() { --*sayac_; }
        Mesgul(const Mesgul &) = delete;
        Mesgul &operator=(const Mesgul &) = delete;

    private:
        std::shared_ptr<int> sayac_;
    };

    // Shows the result's message; a change is reported.
    void sonucuGoster(const VeriSonucu &sonuc, QWidget *yer = nullptr);
    // Refuses with the message, when there is one; true when refused.
    bool reddet(const std::optional<QString> &hata);

    // The delete confirmation: true only for "Sil".
    QCoro::Task<bool> onayla(QString baslik, QString metin, QWidget *yer = nullptr);
    QCoro::Task<std::optional<QStringList>> form(QString baslik, QList<MetinFormu::Alan> alanlar, QWidget *ek = nullptr);
    QCoro::Task<> grupSil(QPointer<QWidget> pencere, QString grupId);

    QWidget *const baglam_;
    const std::function<void()> degisti_;
    std::shared_ptr<int> mesgul_ = std::make_shared<int>(0);
};
