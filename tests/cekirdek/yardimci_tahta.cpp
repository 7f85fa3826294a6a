/*
 * Signs a session in to the fake service and reads back the requests that the service recorded;
 * the constructor clears those records after the sign-in, so istekler() and govdeler() start with
 * the test's own traffic.
 */
#include "yardimci_tahta.h"

#include "yardimci_gorev.h"

#include <QTest>

namespace {

QCoro::Task<QString> sabitMetin(QString metin)
{
    co_return metin;
}

} // namespace

TahtaOrtami::TahtaOrtami()
{
    sunucu->dinle();
    istemci = std::make_unique<ApiIstemcisi>(QList<QUrl>{QUrl(sunucu->adres())});
    oturum = std::make_unique<Oturum>(
        *istemci, depo, [] { return sabitMetin(QStringLiteral("DENEME-PC")); },
        [] { return sabitMetin(QStringLiteral("1.0.0+1")); });
    // The replaced wait ends at once, so the session's waits cost the tests no real time.
    oturum->beklemeAyarla([](std::chrono::milliseconds) -> QCoro::Task<> { co_return; });
    if (bitir(oturum->okulKoduGir(QStringLiteral("DENEME"))).hata
        || bitir(oturum->girisYap(QStringLiteral("kemal.aydin"), QStringLiteral("Yonetici.2024"))).hata)
        qFatal("giriş yapılamadı");
    sunucu->kayitlariTemizle();
}

QStringList TahtaOrtami::istekler() const
{
    QStringList liste;
    for (const auto &k : sunucu->kayitlar())
        liste << k.yontem + QLatin1Char(' ') + k.yol;
    return liste;
}

QList<SahteSunucu::Json> TahtaOrtami::govdeler(const QString &yol) const
{
    QList<SahteSunucu::Json> liste;
    for (const auto &k : sunucu->kayitlar()) {
        // Parsing runs without exceptions, so a body that is not JSON joins the list as a
        // discarded value.
        if (k.yol == yol)
            liste << SahteSunucu::Json::parse(k.govde.constData(), k.govde.constData() + k.govde.size(), nullptr, false);
    }
    return liste;
}
