#pragma once

// The page of one exam session opened from the exams tab, and the seats of
// its plan, for the tests of the session screen and of the plan.

#include "ekranlar/kelebek/kelebek_salon_plani.h"
#include "ekranlar/kelebek/kelebek_sinav_ekrani.h"
#include "yardimci_kelebek.h"

#include <QTest>

struct SinavOrtami : KelebekOrtami
{
    using KelebekOrtami::KelebekOrtami;

    // The top page once it is of the class, waiting for it.
    template <typename T>
    T *sayfa()
    {
        for (int i = 0; i < 500; ++i) {
            if (auto *s = qobject_cast<T *>(yigin->ustSayfa()))
                return s;
            QTest::qWait(10);
        }
        return nullptr;
    }

    // Opens a session from the exams tab and waits for it.
    KelebekSinavEkrani *sinavAc(const char *id)
    {
        ekran->sinavlar()->ac(QString::fromLatin1(id));
        KelebekSinavEkrani *s = sayfa<KelebekSinavEkrani>();
        for (int i = 0; s && i < 500 && !s->sinav(); ++i)
            QTest::qWait(10);
        return s;
    }
};

// A seat of the plan shown, by its number, among the widgets of the latest
// rebuild.
inline salon_plani::KoltukKutusu *koltuk(QWidget *w, qint64 no)
{
    KelebekOrtami::silinenleriBitir();
    return w->findChild<salon_plani::KoltukKutusu *>(QStringLiteral("koltuk_") + QString::number(no));
}
