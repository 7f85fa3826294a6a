#pragma once

// Driving the MESEM screens in tests: the administrator signed in on
// 6 May 2024 (a Monday with taken lessons in the fixture), a section stack
// in the window for the pages the screens open, and small readers.

#include "yardimci_pencere.h"

#include <functional>

#include "cekirdek/mesem/mesem_modeli.h"
#include "bilesenler/bolum_yigini.h"

struct MesemOrtami : OgrenciOrtami
{
    explicit MesemOrtami(std::function<void(SahteSunucu &)> hazirla = {});

    // Puts the screen as the first screen of a section stack in the window.
    template <typename T>
    T *ac(T *ekran)
    {
        yiginKur(ekran);
        return ekran;
    }
    void yiginKur(QWidget *ilkEkran);
    // The page on top of the stack, if it is of the type.
    template <typename T>
    T *ustSayfa() const
    {
        return qobject_cast<T *>(ustSayfaWidget());
    }
    QWidget *ustSayfaWidget() const;
    // Waits for a page of the type to open on the stack.
    template <typename T>
    T *sayfayiBekle()
    {
        T *s = nullptr;
        (void)QTest::qWaitFor([&] { return (s = ustSayfa<T>()) != nullptr; }, 5000);
        return s;
    }

    BolumYigini *yigin = nullptr;
};

// Makes an endpoint of the fake service fail ("GET /v1/mesem/gun"), or
// answer again when `mesaj` is empty.
void hataVer(SahteSunucu &s, const QString &uc, const QString &mesaj, int durum = 503);

// The JSON body of the last request of a method and path.
SahteSunucu::Json sonGovde(const MesemOrtami &o, const QString &yontem, const QString &yol);

// The fixture's classes 10-A and 11-A of the MESEM centre, whole.
extern const MesemSinif onA;
extern const MesemSinif onBirA;

// A "yyyy-MM-dd" day as the MESEM screens hold it.
QDateTime gun(const char *metin);
