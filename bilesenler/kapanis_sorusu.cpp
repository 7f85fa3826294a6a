#include "bilesenler/kapanis_sorusu.h"

#include "bilesenler/kutular.h"

#include <QList>
#include <QPointer>
#include <QWidget>

QCoro::Task<bool> KapanisSorusu::hepsiniSor(QWidget *kok)
{
    if (!kok)
        co_return true;
    QList<QPointer<QWidget>> sayfalar;
    for (QWidget *w : kok->findChildren<QWidget *>())
        if (auto *s = dynamic_cast<KapanisSorusu *>(w); s && s->kaydedilmemisVar())
            sayfalar.append(w);
    for (const QPointer<QWidget> &sayfa : std::as_const(sayfalar)) {
        auto *s = sayfa ? dynamic_cast<KapanisSorusu *>(sayfa.data()) : nullptr;
        if (!s || !s->kaydedilmemisVar())
            continue;
        const bool kapanabilir = co_await s->kapanabilir();
        if (!kapanabilir)
            co_return false;
    }
    co_return true;
}

QCoro::Task<bool> KapanisSorusu::kaydetmedenDevam(QWidget *baglam, const QString &ek)
{
    co_return co_await ortak::sor(baglam, QStringLiteral("Kaydedilmemiş değişiklik var"),
                                  QStringLiteral("Yaptığınız değişiklikler kaydedilmedi. Kaydetmeden devam edilsin mi?"),
                                  QStringLiteral("Vazgeç"), QStringLiteral("Kaydetmeden devam et"), std::nullopt,
                                  std::nullopt, ek);
}
