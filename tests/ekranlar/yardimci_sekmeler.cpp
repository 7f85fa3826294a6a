#include "yardimci_sekmeler.h"

#include "ekranlar/kabuk/masaustu_kabuk.h"

#include <QSet>
#include <QWidget>

namespace sekmeler {

namespace {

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

void yolaDon(MasaustuKabuk *kabuk, const QString &bolum, const Yol &yol)
{
    if (kabuk->seciliAnahtar() != bolum)
        kabuk->sec(bolum);
    if (BolumYigini *y = kabuk->yigin(bolum))
        y->ilkSayfayaDon();
    for (const auto &[cubuk, i] : yol) {
        if (cubuk && cubuk->currentIndex() != i)
            cubuk->setCurrentIndex(i);
    }
}

} // namespace sekmeler
