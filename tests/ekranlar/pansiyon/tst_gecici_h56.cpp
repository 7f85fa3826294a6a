/*
 * Measures how far widgets of four screens jump while slow answers arrive and again during a
 * refresh. For each data row the test builds a screen inside a section stack, registers named
 * position getters with a watcher, and samples them about every 50 ms. Differences between samples
 * gather as text and are printed, not compared with expected values. Between the two sampling runs
 * the window is pictured in the day and night themes.
 */
#include "bilesenler/bolum_yigini.h"
#include "bilesenler/pencere_duzeni.h"
#include "cekirdek/ortak/yonlendirme_durumu.h"
#include "cekirdek/ortak/tazeleme.h"
#include "ekranlar/mesem/mesem_ekrani.h"
#include "ekranlar/pansiyon/pansiyon_ekrani.h"
#include "ekranlar/pansiyon/pansiyon_izinleri_ekrani.h"
#include "ekranlar/pansiyon/pansiyon_listesi.h"
#include "ekranlar/pansiyon/servis_ekrani.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"
#include "yardimci_ortam.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {
struct Izleyici
{
    // A getter is called at each look instead of a widget being stored, so a widget that is
    // replaced between looks is found anew.
    QList<std::pair<QString, std::function<QRect()>>> yerler;
    // Runs parallel to yerler by index; it is empty until the first look fills it.
    QList<QRect> onceki;
    QStringList hareketler;
    void bak(const QString &an)
    {
        for (qsizetype i = 0; i < yerler.size(); ++i) {
            const QRect r = yerler[i].second();
            // The first look only sets the baseline. After it, a widget going from hidden to
            // 40,120 with height 36 at 950 ms logs "950: liste 0,0 -> 40,120 36". A change of size
            // alone is logged too, with equal coordinates on both sides.
            if (onceki.size() > i && onceki[i] != r)
                hareketler.append(an + QStringLiteral(": ") + yerler[i].first + QStringLiteral(" ") +
                                  QString::number(onceki[i].x()) + "," + QString::number(onceki[i].y()) + " -> " +
                                  QString::number(r.x()) + "," + QString::number(r.y()) + " " + QString::number(r.height()));
            if (onceki.size() > i) onceki[i] = r; else onceki.append(r);
        }
    }
};
QRect yer(QWidget *w)
{
    // A null or hidden widget gives an empty rectangle, so appearing and disappearing count as
    // movements.
    if (!w || !w->isVisible())
        return {};
    // Window coordinates also reveal a shift caused by a parent, which the widget's own pos()
    // would miss.
    return QRect(w->mapTo(w->window(), QPoint()), w->size());
}
} // namespace

class TstGeciciH56 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PencereDuzeni::kur(); }

    void ekranlar_data()
    {
        QTest::addColumn<int>("ekran");
        QTest::addColumn<bool>("buyuk");
        QTest::addColumn<int>("gecikme");
        // Four screens times two data sizes give eight rows, named "0 0" to "3 1".
        for (int e = 0; e < 4; ++e)
            for (bool b : {false, true}) {
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(e).arg(b))) << e << b << 900;
            }
    }
    void ekranlar()
    {
        QFETCH(int, ekran);
        QFETCH(bool, buyuk);
        QFETCH(int, gecikme);
        std::unique_ptr<EkranOrtami> o = buyuk ? std::make_unique<EkranOrtami>(EkranOrtami::buyukOkul) : std::make_unique<EkranOrtami>();
        o->okulKoduKaydet();
        o->kapsamAc();
        o->baslat();
        o->yoneticiGirisi();
        for (const char *t : {"pansiyon", "servis", "mesem_idareci"})
            Yonlendirme::kapat(QString::fromLatin1(t), false);
        if (!buyuk)
            o->sunucu.veri()["bugun"] = "2025-03-07";
        o->sunucu.veri()["gecikme_ms"] = gecikme;
        // Declared after o, so the window and its children are destroyed before the environment.
        QWidget pencere;
        pencere.resize(1360, 860);
        QWidget *w = nullptr;
        switch (ekran) {
        case 0: w = new PansiyonEkrani; break;
        case 1: w = new ServisEkrani; break;
        case 2: w = new PansiyonIzinleriEkrani; break;
        default: w = new MesemEkrani; break;
        }
        auto *yigin = new BolumYigini(w, &pencere);
        yigin->resize(1360, 860);
        pencere.show();
        Izleyici iz;
        if (auto *p = qobject_cast<PansiyonEkrani *>(w)) {
            iz.yerler.append({"liste", [p] { return yer(p->liste()); }});
            iz.yerler.append({"numara", [p] { return yer(p->numaraDugmesi()); }});
            iz.yerler.append({"ozet", [p] { return yer(p->ozet()); }});
            iz.yerler.append({"izin", [p] { return yer(p->izinDugmesi()); }});
        } else if (auto *s = qobject_cast<ServisEkrani *>(w)) {
            iz.yerler.append({"numara", [s] { return yer(s->numaraDugmesi()); }});
            iz.yerler.append({"ozet", [s] { return yer(s->ozet()); }});
            iz.yerler.append({"sabahKarti", [s] { return yer((QWidget*)s->sabahKarti()); }});
            // front() needs a non-empty list; until rows have loaded, the empty rectangle stands
            // in.
            iz.yerler.append({"ilkSatir", [s] { return s->gorunenler().isEmpty() ? QRect() : yer(s->satir(s->gorunenler().front())); }});
        } else if (auto *z = qobject_cast<PansiyonIzinleriEkrani *>(w)) {
            iz.yerler.append({"ilkKart", [z] { return z->kartlar().isEmpty() ? QRect() : yer(z->kartlar().front()); }});
            iz.yerler.append({"izinVer", [z] { return yer(z->izinVerDugmesi()); }});
        } else if (auto *m = qobject_cast<MesemEkrani *>(w)) {
            // Fetched once and captured, so this tab must outlive both sampling loops.
            auto *g = m->sekme<MesemGunSekmesi>(0);
            iz.yerler.append({"onceki", [g] { return yer(g->tarihCubugu()->oncekiDugmesi()); }});
            iz.yerler.append({"ilkKart", [g] { return g->kartlar().isEmpty() ? QRect() : yer(g->kartlar().front()); }});
        }
        QElapsedTimer t; t.start();
        while (t.elapsed() < 4000) {
            iz.bak(QString::number(t.elapsed()));
            // qWait runs the event loop, which lets answers and layout changes come in between
            // looks.
            QTest::qWait(50);
        }
        qDebug().noquote() << "HAREKET" << ekran << buyuk << iz.hareketler.join(" | ");
        // QPixmap::save creates no directory, so /tmp/h56p has to exist beforehand.
        const QString ad = QStringLiteral("/tmp/h56p/ekran_%1_%2").arg(ekran).arg(buyuk);
        AppTheme::uygula(false); QTest::qWait(100); pencere.grab().save(ad + "_gunduz.png");
        AppTheme::uygula(true); QTest::qWait(100); pencere.grab().save(ad + "_gece_canli.png");
        // Day again after night, to set beside the first picture and show anything the live switch
        // left behind.
        AppTheme::uygula(false); QTest::qWait(100); pencere.grab().save(ad + "_gunduz_canli.png");
        // Tazele sessizce, bak
        iz.hareketler.clear();
        t.restart();
        Tazeleme::simdi();
        while (t.elapsed() < 2500) {
            iz.bak(QString::number(t.elapsed()));
            QTest::qWait(50);
        }
        qDebug().noquote() << "TAZELEME" << ekran << buyuk << iz.hareketler.join(" | ");
    }
};

// The moc include that follows is needed because a Q_OBJECT class is defined in a .cpp file.
KAVROLA_TEST(TstGeciciH56)
#include "tst_gecici_h56.moc"
