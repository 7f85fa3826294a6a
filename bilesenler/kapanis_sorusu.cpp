#include "bilesenler/kapanis_sorusu.h"

#include "bilesenler/kutular.h"

#include <algorithm>
#include <chrono>

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// What `KapanisSorusu::izle` hangs on a screen that tells its unsaved work
// without deriving from the question.
class KaydedilmemisIzi : public QObject, public KapanisSorusu
{
public:
    KaydedilmemisIzi(QWidget *ekran, std::function<bool()> kaydedilmemis, std::function<QCoro::Task<bool>()> soru)
        : QObject(ekran)
        , ekran_(ekran)
        , kaydedilmemis_(std::move(kaydedilmemis))
        , soru_(std::move(soru))
    {
    }

    bool kaydedilmemisVar() const override { return kaydedilmemis_(); }

    QCoro::Task<bool> kapanabilir() override
    {
        if (soru_)
            co_return co_await soru_();
        co_return co_await KapanisSorusu::sor(ekran_);
    }

private:
    QWidget *ekran_;
    std::function<bool()> kaydedilmemis_;
    std::function<QCoro::Task<bool>()> soru_;
};

// `kok` and what is under it that tells unsaved work, `kok` first.
QList<QPointer<QObject>> kapanisSorulari(const QWidget *kok)
{
    QList<QPointer<QObject>> sonuc;
    if (!kok)
        return sonuc;
    auto *k = const_cast<QWidget *>(kok);
    if (dynamic_cast<KapanisSorusu *>(k))
        sonuc << k;
    for (QObject *o : k->findChildren<QObject *>()) {
        if (dynamic_cast<KapanisSorusu *>(o))
            sonuc << o;
    }
    return sonuc;
}

KapanisSorusu *kaydedilmemis(QObject *o)
{
    auto *s = o ? dynamic_cast<KapanisSorusu *>(o) : nullptr;
    return s && s->kaydedilmemisVar() ? s : nullptr;
}

QList<QDialog *> acikPencereler()
{
    QList<QDialog *> sonuc;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
            sonuc << d;
    }
    return sonuc;
}

// How often a question about unsaved work looks whether that work got saved.
constexpr std::chrono::milliseconds kayitYoklamasi{50};

// Asks `o` whether its unsaved work may go. A save that was on its way when
// the question came may succeed while it stands: then nothing is left to
// lose, and the question goes by itself as if the user had let go.
QCoro::Task<bool> kaydedilenSorulmaz(QPointer<QObject> o)
{
    const QList<QDialog *> once = acikPencereler();
    QCoro::Task<bool> cevap = dynamic_cast<KapanisSorusu *>(o.data())->kapanabilir();
    // The question the part opened.
    QList<QPointer<QDialog>> soru;
    for (QDialog *d : acikPencereler()) {
        if (!once.contains(d))
            soru << d;
    }
    bool kaydedildi = false;
    QTimer yoklama;
    yoklama.setInterval(kayitYoklamasi);
    QObject::connect(&yoklama, &QTimer::timeout, [&] {
        if (o && kaydedilmemis(o))
            return;
        kaydedildi = true;
        yoklama.stop();
        // Closed from the event loop: the answer ends this wait, and with it
        // the timer whose signal is being handled here.
        for (const QPointer<QDialog> &d : soru) {
            if (d)
                QMetaObject::invokeMethod(d, &QDialog::reject, Qt::QueuedConnection);
        }
    });
    if (!soru.isEmpty())
        yoklama.start();
    const bool birak = co_await std::move(cevap);
    co_return birak || kaydedildi;
}

} // namespace

QCoro::Task<bool> KapanisSorusu::sor(QWidget *baglam, const QString &ek)
{
    co_return co_await ortak::sor(baglam, QStringLiteral("Kaydedilmemiş değişiklik var"),
                                  QStringLiteral("Yaptığınız değişiklikler kaydedilmedi. Kaydetmeden devam edilsin mi?"),
                                  QStringLiteral("Vazgeç"), QStringLiteral("Kaydetmeden devam et"), std::nullopt,
                                  std::nullopt, ek);
}

void KapanisSorusu::izle(QWidget *ekran, std::function<bool()> kaydedilmemis, std::function<QCoro::Task<bool>()> soru)
{
    new KaydedilmemisIzi(ekran, std::move(kaydedilmemis), std::move(soru));
}

bool KapanisSorusu::varMi(const QWidget *kok)
{
    const QList<QPointer<QObject>> sorular = kapanisSorulari(kok);
    return std::any_of(sorular.begin(), sorular.end(), [](const QPointer<QObject> &o) { return kaydedilmemis(o); });
}

QCoro::Task<bool> KapanisSorusu::hepsiniSor(QWidget *kok)
{
    // A part that went, or was saved, while an earlier one asked is not
    // asked any more; nor one under a part already asked about, whose answer
    // let go of what is under it (a screen first, then its parts).
    QList<QPointer<QObject>> sorulanlar;
    const auto altinda = [&sorulanlar](const QObject *o) {
        for (const QObject *u = o->parent(); u; u = u->parent()) {
            if (std::any_of(sorulanlar.cbegin(), sorulanlar.cend(),
                            [u](const QPointer<QObject> &s) { return s.data() == u; }))
                return true;
        }
        return false;
    };
    for (const QPointer<QObject> &o : kapanisSorulari(kok)) {
        KapanisSorusu *s = kaydedilmemis(o);
        if (!s || altinda(o))
            continue;
        if (!co_await kaydedilenSorulmaz(o))
            co_return false;
        sorulanlar << o;
    }
    co_return true;
}
