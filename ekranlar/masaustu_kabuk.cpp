/*
 * Shows the signed-in user's name above a sign-out button, and hands yenile to the session scope
 * so that the label can follow the session.
 */
#include "ekranlar/masaustu_kabuk.h"

#include "cekirdek/oturum.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

MasaustuKabuk::MasaustuKabuk(QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , ad_(new QLabel(this))
{
    ad_->setTextFormat(Qt::PlainText);
    auto *cikis = new QPushButton(QStringLiteral("Çıkış yap"), this);
    auto *duzen = new QVBoxLayout(this);
    duzen->addWidget(ad_);
    duzen->addWidget(cikis);
    duzen->addStretch();
    OturumKapsami::of(this, [this] { yenile(); });
    yenile();
    connect(cikis, &QPushButton::clicked, this, [] { OturumKapsami::oku().cikisYap(); });
}

void MasaustuKabuk::yenile()
{
    const auto &profil = OturumKapsami::oku().profil();
    // Without a profile the label is emptied, so no earlier name stays.
    ad_->setText(profil ? profil->kullanici.adSoyad : QString());
}
