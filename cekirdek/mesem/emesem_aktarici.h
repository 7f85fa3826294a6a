#pragma once

// The transfer of one class-day into the e-MESEM attendance page, done like
// a careful user: open the screen from the menu, choose term, tab, class and
// day, choose the values of the rows that are still empty, check the page
// once more, press Save, then open the screen again and read every written
// row back. After every action it waits until the page has answered; each
// step is logged and the user can stop between steps.

#include "cekirdek/mesem/emesem_web.h"

#include <chrono>
#include <functional>
#include <stdexcept>

// An error with a ready message for the user; it becomes the class-day's
// result.
class EmesemHatasi : public std::runtime_error
{
public:
    explicit EmesemHatasi(const QString &mesaj) : std::runtime_error(mesaj.toStdString()), mesaj_(mesaj) {}
    const QString &mesaj() const { return mesaj_; }

private:
    QString mesaj_;
};

struct EmesemSureleri
{
    std::chrono::milliseconds beklemeSiniri{60000};
    std::chrono::milliseconds yoklama{400};
    std::chrono::milliseconds acilistanSonra{3000};
    std::chrono::milliseconds degisimdenSonra{700};
};

class EmesemAktarici
{
public:
    using Kosul = std::function<bool(const EmesemDurum &)>;
    using Eylem = std::function<QCoro::Task<>()>;

    EmesemAktarici(EmesemSayfasi &sayfa, std::function<void(const QString &)> gunluk, std::function<bool()> durdur,
                   EmesemSaati saat, EmesemSureleri sureler = {});

    // Never ends with an EmesemHatasi: it becomes the result's `hata`. A
    // failed attempt is tried once more, unless the user stopped it.
    QCoro::Task<EmesemSonucu> aktar(EmesemSinifGunu gun);
    // The attendance screen opened anew from the menu, with the date's term
    // and the tab "1" chosen.
    QCoro::Task<EmesemDurum> hazirla(QDate tarih);

    static QString menuMesaji(const QString &gorulen);

private:
    QCoro::Task<EmesemSonucu> aktarBir(EmesemSinifGunu gun);
    QCoro::Task<EmesemDurum> istek(Eylem eylem, Kosul tamam, QString etiket);
    QCoro::Task<EmesemDurum> durumuBekle(Kosul tamam, QString etiket);
    QCoro::Task<EmesemDurum> gunuSec(EmesemDurum durum, QDate tarih, Kosul tamam);
    QCoro::Task<EmesemDurum> sinifVeGun(EmesemDurum durum, EmesemSinifGunu gun);

    EmesemSayfasi &sayfa_;
    std::function<void(const QString &)> gunluk_;
    std::function<bool()> durdur_;
    EmesemSaati saat_;
    EmesemSureleri sureler_;
};
