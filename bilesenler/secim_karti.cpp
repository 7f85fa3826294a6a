/*
 * Paints only a rounded outline, whose colour and width follow the choice flag; the theme is
 * looked up on each paint.
 */
#include "bilesenler/secim_karti.h"

#include "theme/app_theme.h"

#include <QPainter>

SecimKarti::SecimKarti(double yaricap, QWidget *ebeveyn)
    : QFrame(ebeveyn)
    , yaricap_(yaricap)
{
}

void SecimKarti::setSecili(bool secili)
{
    if (secili_ == secili)
        return;
    secili_ = secili;
    update();
}

void SecimKarti::paintEvent(QPaintEvent *)
{
    const TemaRenkleri r = AppTheme::renkler(AppColors::dark(this));
    const double kalinlik = secili_ ? 2 : 1;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(secili_ ? r.vurguYazi : r.inceKenar, kalinlik));
    p.setBrush(Qt::NoBrush);
    // A pen straddles its path, so the path moves in by half the width: 1 for the thick line, 0.5
    // for the thin.
    const double yarim = kalinlik / 2;
    p.drawRoundedRect(QRectF(rect()).adjusted(yarim, yarim, -yarim, -yarim), yaricap_, yaricap_);
}
