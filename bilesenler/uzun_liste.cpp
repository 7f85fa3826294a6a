#include "bilesenler/uzun_liste.h"

#include "bilesenler/ortak.h"
#include "theme/app_theme.h"

#include <QLabel>
#include <QLocale>

namespace uzun_liste {

QLabel *notEtiketi(QWidget *ebeveyn)
{
    QLabel *e = ortak::etiket(QString(), AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, ebeveyn);
    e->setObjectName(QStringLiteral("kesik_liste"));
    e->setWordWrap(true);
    e->hide();
    return e;
}

void notuAyarla(QLabel *etiket, qsizetype toplam, const QString &birim, bool aranir)
{
    const qsizetype kalan = toplam - azamiSatir;
    etiket->setVisible(kalan > 0);
    if (kalan <= 0)
        return;
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    QString metin = QStringLiteral("İlk %1 %3 gösteriliyor; %2 %3 daha var.")
                        .arg(tr.toString(azamiSatir), tr.toString(kalan), birim);
    if (aranir)
        metin += QStringLiteral(" Aradığınızı yukarıdaki arama kutusuyla bulun.");
    etiket->setText(metin);
}

} // namespace uzun_liste
