#pragma once

// The line icons of the duty roster screens that the shared set lacks, and
// the icons of a duty place's tasks.

#include "bilesenler/ikonlar.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QToolButton;
class QWidget;

enum class NobetSimgesi { yazici, ayarlar, cop, kaydet, megafon, tutamac, kopukBag, ara, kalem, kumSaati, rozet,
                          taslak, tikDaire, aski, otobus, catalBicak, yatak, bina, raptiye, yukari, asagi, menu, arti,
                          carpi, donusum };

namespace nobet_simgeleri {

QPixmap resim(NobetSimgesi simge, int boyut, const QColor &renk, qreal oran = 2.0);
// The icon for the shared controls that draw it themselves.
IkonCizici cizici(NobetSimgesi simge);
// A flat button showing only the icon, named for tests and screen readers.
QToolButton *dugme(NobetSimgesi simge, const QString &ipucu, const QString &ad, QWidget *ebeveyn, int boyut = 20);

// The icon of a task key ("kiyafet", "tasimali", "yemekhane", "pansiyon";
// any other is a tick in a circle).
NobetSimgesi gorevSimgesi(const QString &gorev);

// A row of the task icons of a place, 15 high.
QWidget *gorevSimgeleri(const QStringList &gorevler, const QColor &renk, QWidget *ebeveyn);

} // namespace nobet_simgeleri
