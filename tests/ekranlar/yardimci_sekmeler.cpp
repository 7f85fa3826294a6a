#include "yardimci_sekmeler.h"

#include "bilesenler/kapanis_sorusu.h"
#include "ekranlar/kabuk/masaustu_kabuk.h"

#include <QDialog>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QWidget>

namespace sekmeler {

namespace {

// What a sweep's presses left unsaved on the way is let go: each question
// about it is answered "Kaydetmeden devam et", the next one coming once the
// answer to the one before has run. `ilkBekleme`: how long the first one may
// take to come, when one is sure to come (a loaded machine shows it late).
void birak(QWidget *pencere, int ilkBekleme = 0)
{
    const auto acikSoru = [pencere]() -> QDialog * {
        for (QDialog *d : pencere->findChildren<QDialog *>(QStringLiteral("ortak_soru"))) {
            if (d->isVisible())
                return d;
        }
        return nullptr;
    };
    for (int i = 0; i < 20; ++i) {
        QDialog *soru = nullptr;
        (void)QTest::qWaitFor([&] { return (soru = acikSoru()) != nullptr; }, i == 0 ? ilkBekleme : 50);
        if (!soru)
            return;
        if (QPushButton *onay = soru->findChild<QPushButton *>(QStringLiteral("onay")))
            onay->click();
        else
            return;
    }
}

struct Gezinti
{
    QWidget *kok;
    const std::function<void()> &bekle;
    const std::function<void(const QString &, const Yol &)> &bak;
    QSet<QTabBar *> gezilen;
    Yol yol;

    void gez(const QString &yer, int derinlik)
    {
        QList<QPointer<QTabBar>> cubuklar;
        for (QTabBar *c : kok->findChildren<QTabBar *>())
            cubuklar << c;
        for (const QPointer<QTabBar> &c : cubuklar) {
            if (!c || !c->isVisible() || gezilen.contains(c) || derinlik > 2)
                continue;
            gezilen.insert(c);
            // A page may rebuild its bars meanwhile: the bar may go.
            for (int i = 0; c && i < c->count(); ++i) {
                if (!c->isTabEnabled(i) || !c->isTabVisible(i))
                    continue;
                c->setCurrentIndex(i);
                // A page holding unsaved work asks before its tab goes, and
                // the bar keeps it meanwhile: the walk lets the work go.
                if (c->currentIndex() != i)
                    birak(kok->window(), 3000);
                bekle();
                if (!c)
                    break;
                const QString sekme = QStringLiteral("%1 › %2").arg(yer, c->tabText(i));
                yol.append({c, i});
                bak(sekme, yol);
                gez(sekme, derinlik + 1);
                yol.removeLast();
            }
        }
    }
};

} // namespace

void gez(QWidget *kok, const QString &yer, const std::function<void()> &bekle,
         const std::function<void(const QString &, const Yol &)> &bak)
{
    Gezinti g{kok, bekle, bak, {}, {}};
    g.gez(yer, 0);
}

bool bolumeGec(MasaustuKabuk *kabuk, const QString &bolum)
{
    if (kabuk->seciliAnahtar() != bolum) {
        const bool soracak = KapanisSorusu::varMi(kabuk->yigin(kabuk->seciliAnahtar()));
        kabuk->sec(bolum);
        birak(kabuk->window(), soracak ? 3000 : 0);
        (void)QTest::qWaitFor([&] { return kabuk->seciliAnahtar() == bolum; }, 2000);
    }
    return kabuk->seciliAnahtar() == bolum;
}

void yolaDon(MasaustuKabuk *kabuk, const QString &bolum, const Yol &yol)
{
    bolumeGec(kabuk, bolum);
    if (BolumYigini *y = kabuk->yigin(bolum); y && !y->ilkSayfayaDon()) {
        birak(kabuk->window(), 3000);
        (void)QTest::qWaitFor([y] { return y->sayfaSayisi() == 1; }, 500);
    }
    for (const auto &[cubuk, i] : yol) {
        if (cubuk && cubuk->currentIndex() != i)
            cubuk->setCurrentIndex(i);
    }
}

} // namespace sekmeler
