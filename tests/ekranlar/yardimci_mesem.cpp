/*
 * Prepares the signed-in environment for the MESEM screens, holds them on a page stack and makes
 * chosen endpoints of the fake service fail. The constructor must finish before `yiginKur`, which
 * fills `yigin`; until then no page counts as open.
 */
#include "yardimci_mesem.h"

#include "cekirdek/ortak/yonlendirme_durumu.h"
#include "bilesenler/bolum_yigini.h"

#include <QTest>
#include <QVBoxLayout>

const MesemSinif onA{QStringLiteral("MESEM Merkezi"), QStringLiteral("10-A"), {}};
const MesemSinif onBirA{QStringLiteral("MESEM Merkezi"), QStringLiteral("11-A"), {}};

MesemOrtami::MesemOrtami(std::function<void(SahteSunucu &)> hazirla)
{
    Yonlendirme::kapat(QStringLiteral("mesem_idareci"), false);
    sunucu.veri()["bugun"] = "2024-05-06";
    if (hazirla)
        hazirla(sunucu);
    // The base constructor has already signed in, so what `hazirla` changed in the user's profile
    // needs this refresh to reach the session.
    QCoro::waitFor(oturum->profilYenile());
    sunucu.kayitlariTemizle();
}

void MesemOrtami::yiginKur(QWidget *ilkEkran)
{
    yigin = new BolumYigini(ilkEkran, pencere.get());
    auto *d = new QVBoxLayout(pencere.get());
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(yigin);
    yigin->show();
}

QWidget *MesemOrtami::ustSayfaWidget() const
{
    // The first screen doesn't count as opened: with one page the result is null, so
    // `sayfayiBekle` keeps waiting.
    return yigin && yigin->sayfaSayisi() > 1 ? yigin->ustSayfa() : nullptr;
}

SahteSunucu::Json sonGovde(const MesemOrtami &o, const QString &yontem, const QString &yol)
{
    const QList<SahteSunucu::Kayit> l = o.istekler(yontem, yol);
    return l.isEmpty() ? SahteSunucu::Json() : o.govde(l.back());
}

void hataVer(SahteSunucu &s, const QString &uc, const QString &mesaj, int durum)
{
    SahteSunucu::Json &h = s.veri()["mesem_hata"];
    // The first use creates a null entry, and erasing a key from null would throw.
    if (!h.is_object())
        h = SahteSunucu::Json::object();
    if (mesaj.isEmpty())
        h.erase(uc.toStdString());
    else
        h[uc.toStdString()] = {{"durum", durum}, {"mesaj", mesaj.toStdString()}};
}

QDateTime gun(const char *metin)
{
    return mesem_modeli::gun(QString::fromLatin1(metin));
}
