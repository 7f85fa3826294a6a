#pragma once

// The seats of an exam session's plan, for the tests of the session screen
// and of the plan (the session's page itself: `SinavOrtami`).

#include "ekranlar/kelebek/kelebek_salon_plani.h"
#include "yardimci_kelebek.h"

// A seat of the plan shown, by its number, among the widgets of the latest
// rebuild.
inline salon_plani::KoltukKutusu *koltuk(QWidget *w, qint64 no)
{
    KelebekOrtami::silinenleriBitir();
    return w->findChild<salon_plani::KoltukKutusu *>(QStringLiteral("koltuk_") + QString::number(no));
}
