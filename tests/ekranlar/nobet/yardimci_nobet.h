#pragma once

// What the roster's and the duty places' tests share: a slow account list
// and the count of a dialog on screen.

#include "sahte_sunucu.h"

#include <QDialog>
#include <QWidget>

// Answers the account list `gecikmeMs` late, as a slow line does.
inline void kisileriGeciktir(SahteSunucu &sunucu, int gecikmeMs)
{
    sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/kullanicilar"),
                  [gecikmeMs](const SahteSunucu::Istek &, SahteSunucu &s) {
                      auto y = SahteSunucu::Yanit::json(SahteSunucu::Json{{"kullanicilar", s.veri()["kullanicilar"]}});
                      y.gecikmeMs = gecikmeMs;
                      return y;
                  });
}

// How many dialogs of that name show over the window of `w`.
inline int acikPencereSayisi(QWidget *w, const QString &ad)
{
    int n = 0;
    for (QDialog *p : w->window()->findChildren<QDialog *>(ad))
        n += p->isVisible() ? 1 : 0;
    return n;
}
