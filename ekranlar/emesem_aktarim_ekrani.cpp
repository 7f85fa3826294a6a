/*
 * Sets up a page with a title bar, whose callback closes the page through
 * mesem_ortak::sayfayiKapat, and keeps the given day for gun().
 */
#include "ekranlar/emesem_aktarim_ekrani.h"

#include "ekranlar/mesem_ortak.h"

#include <QVBoxLayout>

EmesemAktarimEkrani::EmesemAktarimEkrani(QDateTime gun, QWidget *ebeveyn)
    : QWidget(ebeveyn), gun_(std::move(gun))
{
    setObjectName(QStringLiteral("emesem_aktarim_ekrani"));
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(new MesemSayfaCubugu(QStringLiteral("e-MESEM'e aktar"), [this] { mesem_ortak::sayfayiKapat(this); }, this));
    d->addStretch();
}
