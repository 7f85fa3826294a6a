/*
 * Shows one title at the top of an otherwise blank page: the label takes the text as plain text,
 * and a stretch below keeps it up.
 */
#include "ekranlar/kabuk/bolum_yer_tutucu.h"

#include "theme/app_theme.h"

#include <QLabel>
#include <QVBoxLayout>

BolumYerTutucu::BolumYerTutucu(const QString &baslik, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , baslik_(baslik)
{
    auto *etiket = new QLabel(baslik, this);
    etiket->setTextFormat(Qt::PlainText);
    etiket->setFont(AppTheme::yazi(19, 700, -0.3));
    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(28, 24, 28, 24);
    duzen->addWidget(etiket);
    duzen->addStretch();
}
