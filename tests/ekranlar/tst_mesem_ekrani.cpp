#include "ekranlar/mesem_ekrani.h"
#include "ekranlar/mesem_karar_ekrani.h"
#include "ekranlar/mesem_yoklama_ekrani.h"
#include "ekranlar/mesem_program_ekrani.h"
#include "ekranlar/mesem_havuz_ekrani.h"
#include "ekranlar/mesem_siniflar_sekmesi.h"
#include "test_kaydi.h"
#include "yardimci_mesem.h"

#include <QTabBar>
#include <QTest>

class TstMesemEkrani : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void goruntu()
    {
        MesemOrtami o;
        o.pencere->resize(1280, 900);
        auto *e = o.ac(new MesemEkrani);
        auto *g = e->sekme<MesemGunSekmesi>(0);
        QTRY_VERIFY(g->gunu());
        QTest::qWait(300);
        o.pencere->grab().save("/tmp/is25/gun.png");
        g->kartlar().front()->tiklandi();
        auto *y = o.sayfayiBekle<MesemYoklamaEkrani>();
        QTRY_VERIFY(y->durum().yoklama());
        QTest::qWait(300);
        o.pencere->grab().save("/tmp/is25/yoklama.png");
        y->kapat();
        QTest::qWait(100);
        e->sekmeler()->setCurrentIndex(1);
        auto *k = e->sekme<MesemKararSekmesi>(1);
        QTRY_VERIFY(k->ozetler());
        QTest::qWait(300);
        o.pencere->grab().save("/tmp/is25/karar.png");
        k->ac(QStringLiteral("hepsi"), std::nullopt);
        auto *s = o.sayfayiBekle<MesemSinifKarariEkrani>();
        QTRY_VERIFY(s->durum().topluGun());
        QTest::qWait(500);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != o.pencere.get()) w->grab().save("/tmp/is25/dialog.png");
        if (auto *d = acikPencere("oneri_penceresi")) d->reject();
        QTest::qWait(200);
        o.pencere->grab().save("/tmp/is25/sinif_karari.png");
        o.pencere->resize(700, 900);
        QTest::qWait(300);
        o.pencere->grab().save("/tmp/is25/sinif_karari_dar.png");
        o.pencere->resize(1280, 900);
        s->kapat();
        QTest::qWait(200);
        e->sekmeler()->setCurrentIndex(2);
        auto *p = e->sekme<MesemProgramSekmesi>(2);
        QTRY_VERIFY(p->program());
        QTest::qWait(200);
        o.pencere->grab().save("/tmp/is25/program.png");
        p->sec(p->program()->programdakiOgretmenler()[3]);
        QTest::qWait(300);
        o.pencere->grab().save("/tmp/is25/program_ogretmen.png");
        p->gorunumSec(true);
        QTest::qWait(300);
        o.pencere->grab().save("/tmp/is25/program_sinif.png");
        e->sekmeler()->setCurrentIndex(3);
        QTest::qWait(500);
        o.pencere->grab().save("/tmp/is25/dersler.png");
        e->sekmeler()->setCurrentIndex(4);
        QTest::qWait(500);
        o.pencere->grab().save("/tmp/is25/siniflar.png");
    }
};

KAVROLA_TEST(TstMesemEkrani)
#include "tst_mesem_ekrani.moc"
