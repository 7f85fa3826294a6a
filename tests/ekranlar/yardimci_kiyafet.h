#pragma once

// The dress-code control's test fixture, shared by its test classes.

#include "ekranlar/ogrenciler/kiyafet_kontrol_ekrani.h"
#include "yardimci_basma.h"
#include "yardimci_pencere.h"

#include <QApplication>
#include <QDate>
#include <QTest>

#include <functional>

// Today as the service writes the day of a record.
inline QString kiyafetBugunu()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

// The dress-code control in a window against the fake service, loaded;
// `hazirla` sets the service up first.
struct KiyafetOrtami
{
    OgrenciOrtami o;
    KiyafetKontrolEkrani *ekran = nullptr;

    explicit KiyafetOrtami(std::function<void(SahteSunucu &)> hazirla = {})
    {
        if (hazirla)
            hazirla(o.sunucu);
        ekran = new KiyafetKontrolEkrani(o.pencere.get());
        ekran->resize(900, 800);
        ekran->show();
        (void)QTest::qWaitFor([this] { return !ekran->yukleniyor(); }, 5000);
    }

    Ogrenci ogrenci(const QString &id) const
    {
        for (const Ogrenci &og : ekran->ogrenciler()) {
            if (og.id == id)
                return og;
        }
        qFatal("öğrenci yok");
    }

    void sec(const QString &id)
    {
        ekran->sec(ogrenci(id));
        QTRY_VERIFY(!ekran->gecmisYukleniyor());
        // The chips made with the history's answer show a turn of the event
        // loop later; on a busy machine the wait above can end before it.
        QApplication::processEvents();
    }

    QStringList sonucNumaralari() const
    {
        QStringList s;
        for (const Ogrenci &og : ekran->sonuclar())
            s.append(og.numara);
        return s;
    }

    QStringList cipAdlari() const
    {
        QStringList s;
        for (KriterCipi *c : ekran->cipler())
            s.append(c->text() + (c->secili() ? QStringLiteral("*") : QString()));
        return s;
    }

    // A chip of the chosen student's, once it shows.
    KriterCipi *cip(const QString &ad) const
    {
        QApplication::processEvents();
        for (KriterCipi *c : ekran->cipler()) {
            if (c->text() == ad)
                return c;
        }
        qFatal("%s çipi yok", qPrintable(ad));
    }

    // The window active, as a user's when pressing.
    QWidget *etkinPencere()
    {
        QWidget *p = o.pencere.get();
        p->activateWindow();
        [p] { QVERIFY(QTest::qWaitForWindowActive(p)); }();
        return p;
    }

    // The number typed on the keypad at a hand's pace; the student's
    // history in.
    void elleSec(const QString &numara)
    {
        ekran->numaraAlani()->setFocus();
        elleYaz(ekran->tuslar(), numara, 150);
        [this] { QTRY_VERIFY(ekran->secili() && !ekran->gecmisYukleniyor()); }();
    }

    // The criteria of the student's record of today in the fake service.
    QStringList kayitli(const QString &ogrenciId)
    {
        QStringList kriterler;
        for (const SahteSunucu::Json &i : o.sunucu.veri()["kiyafet"]["ihlaller"]) {
            if (i.value("ogrenci_id", std::string()) == ogrenciId.toStdString()
                && i.value("tarih", std::string()) == kiyafetBugunu().toStdString()) {
                for (const SahteSunucu::Json &k : i["kriterler"])
                    kriterler.append(QString::fromStdString(k.get<std::string>()));
            }
        }
        return kriterler;
    }

    // A record of today in the fake service.
    void bugunKaydet(const QString &ogrenciId, SahteSunucu::Json kriterler,
                     const QString &id = QStringLiteral("ih-bugun"))
    {
        o.sunucu.veri()["kiyafet"]["ihlaller"].push_back(SahteSunucu::Json{{"id", id.toStdString()},
                                                             {"ogrenci_id", ogrenciId.toStdString()},
                                                             {"tarih", kiyafetBugunu().toStdString()},
                                                             {"zaman", "2025-03-05T08:15:00Z"},
                                                             {"kriterler", kriterler},
                                                             {"aciklama", "kapıda"},
                                                             {"kaydeden", "Zeynep Şahin"},
                                                             {"duzeltildi", false}});
    }
};
