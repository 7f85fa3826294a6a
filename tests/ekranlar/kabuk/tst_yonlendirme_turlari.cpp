#include "bilesenler/yonlendirme.h"
#include "cekirdek/ortak/yonlendirme_durumu.h"
#include "ekranlar/kabuk/masaustu_kabuk.h"
#include "ekranlar/nobet/nobet_cizelgesi_ekrani.h"
#include "ekranlar/ogrenciler/ogrenciler_ekrani.h"
#include "test_kaydi.h"
#include "yardimci_ortam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QWindow>

// Every guided tour of the program, walked as a new user meets it: a fresh
// profile, the signed-in shell at its usual size, the section opened from
// the sidebar. The tour must come, "İleri" must reach its last balloon,
// each balloon's control must be in sight, and no press on a balloon may
// land on what lies beneath it.

namespace {

// Records every widget that a mouse button event is delivered to.
class FareGozcusu : public QObject
{
public:
    FareGozcusu() { qApp->installEventFilter(this); }
    ~FareGozcusu() override { qApp->removeEventFilter(this); }

    QList<QPointer<QWidget>> alanlar;

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        switch (olay->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (auto *w = qobject_cast<QWidget *>(nesne))
                alanlar << w;
            break;
        default:
            break;
        }
        return false;
    }
};

// The part of a widget that its ancestors up to `kadar` leave on screen, in
// the coordinates of `kadar`.
QRect gorunenKisim(QWidget *w, QWidget *kadar)
{
    QRect r(w->mapTo(kadar, QPoint(0, 0)), w->size());
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        r &= QRect(p->mapTo(kadar, QPoint(0, 0)), p->size());
        if (p == kadar)
            break;
    }
    return r;
}

QString ad(const QWidget *w)
{
    return w ? QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('/') + w->objectName()
             : QStringLiteral("(silindi)");
}

} // namespace

class TstYonlendirmeTurlari : public QObject
{
    Q_OBJECT

    std::unique_ptr<EkranOrtami> ortam_;
    std::unique_ptr<MasaustuKabuk> kabuk_;

    YonlendirmeAlani *alan(const QString &kimlik) const
    {
        for (YonlendirmeAlani *a : kabuk_->findChildren<YonlendirmeAlani *>()) {
            if (a->kimlik() == kimlik && a->isVisible())
                return a;
        }
        return nullptr;
    }

    // Presses and releases at a point of the balloon through the window, as
    // a real mouse does: the event goes to whatever lies on top there. Only
    // the balloon and what it holds may receive it.
    void balonaTikla(Balon *balon, QPoint yer, const char *neresi)
    {
        QWindow *pencere = kabuk_->windowHandle();
        const QPoint p = balon->mapTo(kabuk_.get(), yer);
        QVERIFY2(kabuk_->rect().contains(p), neresi);
        FareGozcusu gozcu;
        QTest::mouseClick(pencere, Qt::LeftButton, Qt::NoModifier, p);
        for (const QPointer<QWidget> &w : std::as_const(gozcu.alanlar)) {
            const bool balonda = w && (w == balon || balon->isAncestorOf(w));
            QVERIFY2(balonda || !w, qPrintable(QStringLiteral("%1: basış %2 denetimine ulaştı")
                                                  .arg(QString::fromLatin1(neresi), ad(w))));
        }
    }

    // The balloon of the shown step points at a control in sight, and sits
    // whole inside the tour's area.
    void adimGorunur(YonlendirmeAlani *a, int sira)
    {
        Balon *balon = a->balon();
        const YonlendirmeAdimi &adim = a->gosterilenAdimlar()[sira];
        QWidget *hedef = adim.hedef->baglam();
        const QString baslik = adim.baslik;
        QVERIFY2(hedef, qPrintable(baslik + QStringLiteral(": hedef yok")));
        const QRect tam(hedef->mapTo(a, QPoint(0, 0)), hedef->size());
        const QRect gorunen = gorunenKisim(hedef, a);
        QVERIFY2(gorunen.height() >= std::min(tam.height(), 40) && gorunen.width() >= std::min(tam.width(), 40),
                 qPrintable(baslik + QStringLiteral(": hedef görünmüyor")));
        // Nothing else lies over it: a page that rises over a floating
        // button hides the very control the balloon points at.
        const QPoint orta = gorunen.center();
        QWidget *ustteki = a->childAt(orta);
        QVERIFY2(ustteki == hedef || hedef->isAncestorOf(ustteki),
                 qPrintable(baslik + QStringLiteral(": hedefin üstünde %1 var").arg(ad(ustteki))));
        QVERIFY2(balon->isVisible(), qPrintable(baslik));
        QVERIFY2(a->rect().contains(balon->geometry()), qPrintable(baslik + QStringLiteral(": balon alana sığmıyor")));
        // The arrow's tip lies over the target.
        const double ok = balon->x() + a->konum()->okKonumu;
        QVERIFY2(ok >= tam.left() - 1 && ok <= tam.right() + 1, qPrintable(baslik + QStringLiteral(": ok hedefte değil")));
    }

private Q_SLOTS:
    void init()
    {
        ortam_ = std::make_unique<EkranOrtami>();
        Yonlendirme::yenidenGoster();
        ortam_->sunucu.veri()["okul"]["moduller"] = ortam_->sunucu.veri()["ana_sayfa"]["modul_setleri"]["tam"];
        ortam_->okulKoduKaydet();
        ortam_->kapsamAc();
        ortam_->baslat();
        ortam_->yoneticiGirisi();
        kabuk_ = std::make_unique<MasaustuKabuk>();
        kabuk_->resize(1360, 860);
        kabuk_->show();
        QVERIFY(QTest::qWaitForWindowExposed(kabuk_.get()));
    }
    void cleanup()
    {
        kabuk_.reset();
        ortam_.reset();
        HaftalikNobetEkrani::saat = &QDateTime::currentDateTime;
    }

    void tur_data()
    {
        QTest::addColumn<QString>("bolum");
        QTest::addColumn<QString>("git");
        QTest::addColumn<int>("adimSayisi");
        QTest::newRow("nobet_cizelgesi") << "nobet" << "" << 5;
        // On a Friday the week's first editable day is its last: its seat
        // lies off to the side of the table.
        QTest::newRow("nobet_cizelgesi, cuma") << "nobet" << "cuma" << 5;
        QTest::newRow("pansiyon_cizelgesi") << "pansiyon_nobet" << "" << 5;
        QTest::newRow("nobet_yerleri") << "nobet" << "yerler" << 6;
        QTest::newRow("pansiyon_nobet_yerleri") << "pansiyon_nobet" << "yerler" << 3;
        QTest::newRow("ders_programi") << "ders_programi" << "" << 2;
        QTest::newRow("ogretmenler") << "yonetim" << "" << 3;
        QTest::newRow("okul_ayarlari") << "yonetim" << "sekme3" << 4;
        QTest::newRow("ogrenciler") << "yonetim" << "ogrenciler" << 3;
        QTest::newRow("kiyafet") << "kiyafet" << "" << 3;
        QTest::newRow("kelebek") << "kelebek" << "" << 2;
        QTest::newRow("mesem_idareci") << "mesem" << "" << 1;
        QTest::newRow("pansiyon") << "pansiyon" << "" << 3;
        QTest::newRow("yemek") << "yemekhane" << "" << 3;
        QTest::newRow("servis") << "tasimali" << "" << 3;
        QTest::newRow("raporlar") << "raporlar" << "" << 3;
        QTest::newRow("tahta") << "tahta" << "" << 2;
    }
    void tur()
    {
        QFETCH(QString, bolum);
        QFETCH(QString, git);
        QFETCH(int, adimSayisi);
        const QString kimlik = QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(','), 0, 0);
        // The tour points at the week's first editable day: the screen's
        // and the service's day are fixed, a Monday unless the row says.
        const QDate gun(2025, 3, git == QLatin1String("cuma") ? 7 : 3);
        ortam_->sunucu.veri()["bugun"] = gun.toString(Qt::ISODate).toStdString();
        HaftalikNobetEkrani::saat = [gun] { return QDateTime(gun, QTime(10, 0)); };

        kabuk_->sec(bolum);
        QWidget *ekran = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((ekran = kabuk_->yigin(bolum) ? kabuk_->yigin(bolum)->ilkEkran() : nullptr), 5000);
        if (git == QLatin1String("yerler")) {
            QToolButton *yerler = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((yerler = ekran->findChild<QToolButton *>(QStringLiteral("nobet_yerleri"))), 5000);
            yerler->click();
        } else if (git == QLatin1String("sekme3")) {
            ekran->findChild<QTabBar *>(QStringLiteral("sekmeler"))->setCurrentIndex(3);
        } else if (git == QLatin1String("ogrenciler")) {
            QVERIFY(OgrencilerEkrani::ac(ekran, QStringLiteral("tumu")));
        }

        YonlendirmeAlani *a = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((a = alan(kimlik)) && a->balon() && a->balon()->isVisible(), 10000);
        QCOMPARE(a->gosterilenAdimlar().size(), adimSayisi);
        QPointer<YonlendirmeAlani> korunan(a);

        for (int i = 0; i < adimSayisi; ++i) {
            QTRY_VERIFY_WITH_TIMEOUT(korunan && a->sira() == i && a->balon() && a->balon()->isVisible()
                                         && a->balon()->ileriDugmesi()->isVisible(),
                                     5000);
            // Let the scrolling and the balloon settle.
            QTest::qWait(50);
            Balon *balon = a->balon();
            if (adimSayisi > 1)
                QCOMPARE(balon->sayac()->text(), QStringLiteral("%1/%2").arg(i + 1).arg(adimSayisi));
            adimGorunur(a, i);
            if (QTest::currentTestFailed())
                return;

            // The card around the texts, the title and the counter keep the
            // press to themselves.
            balonaTikla(balon, QPoint(5, balon->height() / 2), "balonun kenarı");
            if (QTest::currentTestFailed())
                return;
            auto *baslik = balon->findChild<QLabel *>(QStringLiteral("yonlendirme_baslik"));
            balonaTikla(balon, baslik->mapTo(balon, baslik->rect().center()), "başlık");
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(a->sira(), i);

            const bool son = i + 1 == adimSayisi;
            QCOMPARE(balon->ileriDugmesi()->text(), son ? QStringLiteral("Anladım") : QStringLiteral("İleri"));
            // The last balloon is closed with its close icon, every other
            // one moves on with "İleri".
            QAbstractButton *dugme = son ? static_cast<QAbstractButton *>(balon->kapatDugmesi()) : balon->ileriDugmesi();
            balonaTikla(balon, dugme->mapTo(balon, dugme->rect().center()), son ? "Kapat" : "İleri");
            if (QTest::currentTestFailed())
                return;
        }
        QTRY_VERIFY(korunan && !a->balon());
        QVERIFY(Yonlendirme::buAcilistaKapatilan().contains(kimlik));
        // Nothing beneath opened a dialog or a menu.
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
};

KAVROLA_TEST(TstYonlendirmeTurlari)
#include "tst_yonlendirme_turlari.moc"
