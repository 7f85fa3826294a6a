#include "yardimci_sekmeler.h"

#include <QDialog>
#include <QPushButton>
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

    void birak()
    {
        for (QDialog *soru : kok->window()->findChildren<QDialog *>(QStringLiteral("ortak_soru"))) {
            QPushButton *onay = soru->isVisible() ? soru->findChild<QPushButton *>(QStringLiteral("onay")) : nullptr;
            if (onay)
                onay->click();
        }
    }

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
                    birak();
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

} // namespace sekmeler
