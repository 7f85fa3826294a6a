#include "bilesenler/cipler.h"
#include "bilesenler/excel_yukleme.h"
#include "bilesenler/hizli_giris.h"
#include "bilesenler/kisalan_liste.h"
#include "bilesenler/ortak.h"
#include "ekranlar/nobet/nobet_pencereleri.h"
#include "ekranlar/pansiyon/izin_formu.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"
#include "yardimci_karsitlik.h"
#include "yardimci_ortam.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTextDocumentFragment>

namespace {

// A Turkish name of 80 letters.
const QString uzunAd = QStringLiteral("Şükrü Gülşen Çağlayan Özdemiroğlu Karaosmanoğulları Büyükçekmeceli İğdeoğlu Ağçı");

// What a place shows of the name and what its tooltip says.
struct Gorunum
{
    QString gosterilen;
    QString ipucu;
    // The list it stands in, if any: it must not scroll sideways.
    QAbstractItemView *liste = nullptr;
    // Its room: what is shown must fit it.
    int genislik = 0;
    QFontMetrics olcu{QFont()};
};

QString duzMetin(const QString &ipucu)
{
    return Qt::mightBeRichText(ipucu) ? QTextDocumentFragment::fromHtml(ipucu).toPlainText() : ipucu;
}

Gorunum etiketinGorunumu(const ortak::KisalanEtiket *e)
{
    const int en = e->contentsRect().width();
    return {e->fontMetrics().elidedText(e->text(), Qt::ElideRight, en), e->kisaldi() ? e->text() : QString(), nullptr,
            en, e->fontMetrics()};
}

Gorunum listeSatiri(QListWidget *liste, int satir)
{
    QListWidgetItem *oge = liste->item(satir);
    const QString gosterilen = kisalan_liste::gorunen(liste, liste->model()->index(satir, 0)).section(QChar::LineSeparator, 0, 0);
    return {gosterilen, duzMetin(oge->toolTip()), liste, liste->viewport()->width(), QFontMetrics(liste->font())};
}

Ogrenci uzunAdliOgrenci()
{
    Ogrenci o;
    o.id = QStringLiteral("o1");
    o.numara = QStringLiteral("150");
    o.ad = uzunAd.section(QLatin1Char(' '), 0, -2);
    o.soyad = uzunAd.section(QLatin1Char(' '), -1);
    o.sinif = QStringLiteral("9-B");
    o.oda = QStringLiteral("12");
    o.pansiyon = true;
    return o;
}

template <typename T = QDialog>
T *acikPencereyiBul(const char *ad)
{
    T *p = nullptr;
    [&] {
        QTRY_VERIFY((p = [ad]() -> T * {
                         for (QWidget *w : QApplication::topLevelWidgets()) {
                             if (auto *d = qobject_cast<T *>(w); d && d->objectName() == QLatin1String(ad) && d->isVisible())
                                 return d;
                         }
                         return nullptr;
                     }()));
    }();
    return p;
}

} // namespace

class TstUzunAdlar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
                d->reject();
        }
        QCoreApplication::processEvents();
        AppTheme::uygula(false);
    }

    // An entry of two lines is shortened line by line: the line under a
    // long name stays whole.
    void ikiSatirliOgeSatirSatirKisalir()
    {
        QListWidget liste;
        kisalan_liste::sigdir(&liste);
        liste.addItem(uzunAd + QStringLiteral("\nNo 150 · Oda 12"));
        liste.resize(260, 200);
        liste.show();
        const QStringList satirlar = kisalan_liste::gorunen(&liste, liste.model()->index(0, 0)).split(QChar::LineSeparator);
        QCOMPARE(satirlar.size(), 2);
        QVERIFY(satirlar[0].endsWith(QChar(0x2026)));
        QCOMPARE(satirlar[1], QStringLiteral("No 150 · Oda 12"));
    }

    // Every place that shows a person's name in a list or a line: a name of
    // 80 letters is shortened with "…" to its room (or fits), its whole text
    // is the tooltip, and no list scrolls sideways for it.
    void uzunAdKisalirIpucuTamdir_data()
    {
        QTest::addColumn<QString>("yer");
        QTest::addColumn<bool>("koyu");
        for (const char *yer : {"numara paneli", "izin formu", "tebliğ listesi", "öğretmen seçimi", "idareci seçimi",
                                "imza sorusu", "sütun örneği"}) {
            QTest::addRow("%s gündüz", yer) << QString::fromUtf8(yer) << false;
            QTest::addRow("%s gece", yer) << QString::fromUtf8(yer) << true;
        }
    }
    void uzunAdKisalirIpucuTamdir()
    {
        QFETCH(QString, yer);
        QFETCH(bool, koyu);
        QCOMPARE(uzunAd.size(), 80);
        AppTheme::uygula(koyu);
        QWidget *goruntu = nullptr;
        EkranOrtami o;
        o.kapsamAc();
        QWidget pencere;
        pencere.resize(1360, 860);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        std::optional<Gorunum> g;
        std::unique_ptr<QWidget> sahip;
        if (yer == QStringLiteral("numara paneli")) {
            auto *p = new NumaraPaneli(&pencere, QStringLiteral("Numara ile pansiyon yoklaması — Etüt"), {},
                                       QStringLiteral("Pansiyon"), [] { return QList<Ogrenci>{uzunAdliOgrenci()}; });
            sahip.reset(p);
            p->show();
            p->tuslar()->yaz(QStringLiteral("150"));
            QTRY_VERIFY(p->findChild<ortak::KisalanEtiket *>(QStringLiteral("ogrenci_adi")));
            QTest::qWait(20);
            QVERIFY(p->width() < 700);
            g = etiketinGorunumu(p->findChild<ortak::KisalanEtiket *>(QStringLiteral("ogrenci_adi")));
            goruntu = p;
        } else if (yer == QStringLiteral("izin formu")) {
            auto *f = new IzinFormu(QDate(2025, 9, 10), {uzunAdliOgrenci()}, {{QStringLiteral("Hafta sonu"), QStringLiteral("t1")}},
                                    {{QStringLiteral("Etüt"), QStringLiteral("r1")}}, *o.oturum, &pencere);
            f->resize(1100, 860);
            f->show();
            QTest::qWait(20);
            g = listeSatiri(f->ogrenciListesi(), 0);
            goruntu = &pencere;
        } else if (yer == QStringLiteral("tebliğ listesi")) {
            auto t = nobet_cizelgesi_ekrani::tebligListesi(
                &pencere, QStringLiteral("Tebliğ durumu (1/2)"), 3,
                {{uzunAd, QDateTime(QDate(2025, 9, 8), QTime(9, 0))}, {QStringLiteral("Cem Er"), std::nullopt}});
            auto *p = acikPencereyiBul("teblig_listesi");
            QVERIFY(p);
            g = listeSatiri(p->findChild<QListWidget *>(QStringLiteral("teblig_satirlari")), 0);
            goruntu = p;
        } else if (yer == QStringLiteral("öğretmen seçimi") || yer == QStringLiteral("idareci seçimi")) {
            const bool idareci = yer == QStringLiteral("idareci seçimi");
            SiraliHarita<QString, QString> kisiler;
            kisiler.koy(QStringLiteral("k1"), uzunAd);
            kisiler.koy(QStringLiteral("k2"), QStringLiteral("Cem Er"));
            QMap<QString, QString> notlar;
            notlar.insert(QStringLiteral("k1"), QStringLiteral("Bu hafta: Pzt, Çar"));
            auto t = nobet_cizelgesi_ekrani::ogretmenSec(
                &pencere, QStringLiteral("Çarşamba · Giriş Kapısı"), {}, kisiler,
                idareci ? QSet<QString>{QStringLiteral("k1")} : QSet<QString>{},
                idareci ? QList<std::pair<QString, QString>>{{QStringLiteral("#elle"), QStringLiteral("Elle ad yaz")}}
                        : QList<std::pair<QString, QString>>{},
                notlar, idareci ? QStringLiteral("İDARECİLER") : QStringLiteral("BU HAFTA NÖBETİ OLMAYANLAR"));
            auto *p = acikPencereyiBul<OgretmenSecPenceresi>("ogretmen_sec");
            QVERIFY(p);
            QTest::qWait(20);
            QListWidget *liste = p->liste();
            goruntu = p;
            int satir = 0;
            while (liste->item(satir)->data(Qt::UserRole).toString() != QLatin1String("k1"))
                ++satir;
            auto *ad = liste->itemWidget(liste->item(satir))->findChild<ortak::KisalanEtiket *>(QStringLiteral("ad"));
            QVERIFY(ad);
            g = etiketinGorunumu(ad);
            g->ipucu = duzMetin(liste->item(satir)->toolTip());
            g->liste = liste;
            // The note stays under the name, whole.
            QVERIFY(g->ipucu.contains(QStringLiteral("Bu hafta: Pzt, Çar")));
            QVERIFY(liste->visualItemRect(liste->item(satir)).width() <= liste->viewport()->width());
        } else if (yer == QStringLiteral("imza sorusu")) {
            auto t = nobet_cizelgesi_ekrani::imzaSor(&pencere, QString(),
                                                     {QStringLiteral("Ali Kaya"), uzunAd, QStringLiteral("Cem Er")}, false);
            auto *p = acikPencereyiBul("imza_sor");
            QVERIFY(p);
            QTest::qWait(20);
            SelectPill *cip = nullptr;
            for (SelectPill *c : p->findChildren<SelectPill *>(QStringLiteral("imza_adayi"))) {
                if (c->text() == uzunAd)
                    cip = c;
                // Every chip stays inside the dialog.
                QVERIFY(c->mapTo(p, QPoint(c->width(), 0)).x() <= p->width());
            }
            QVERIFY(cip);
            goruntu = p;
            const int en = cip->width() - 28;
            g = Gorunum{cip->fontMetrics().elidedText(cip->text(), Qt::ElideRight, en), duzMetin(cip->toolTip()), nullptr,
                        en, cip->fontMetrics()};
        } else {
            QCOMPARE(yer, QStringLiteral("sütun örneği"));
            QList<QStringList> satirlar{{QStringLiteral("150"), uzunAd}, {QStringLiteral("151"), QStringLiteral("Cem Er")}};
            auto t = excel_yukleme::sutunlariEslestir(&pencere, satirlar, QStringLiteral("pansiyon"));
            auto *p = acikPencereyiBul("sutun_eslestirme");
            QVERIFY(p);
            QTest::qWait(20);
            auto *secim = p->findChild<QComboBox *>(QStringLiteral("sutun_1"));
            goruntu = p;
            // The open list shows every label whole.
            int enUzun = 0;
            for (int i = 0; i < secim->count(); ++i)
                enUzun = std::max(enUzun, secim->view()->fontMetrics().horizontalAdvance(secim->itemText(i)));
            QVERIFY(secim->view()->minimumWidth() > enUzun);
            secim->showPopup();
            QTRY_VERIFY(secim->view()->isVisible());
            QVERIFY(secim->view()->width() > enUzun);
            karsitlik::kaydet(secim->view()->window(), QStringLiteral("uzun_ad_acilir_liste_%1").arg(koyu));
            secim->hidePopup();
            QCOMPARE(duzMetin(secim->itemData(secim->findData(QStringLiteral("adSoyad")), Qt::ToolTipRole).toString()),
                     QStringLiteral("Adı Soyadı (tek sütun)"));
            for (ortak::KisalanEtiket *e : p->findChildren<ortak::KisalanEtiket *>(QStringLiteral("ornek"))) {
                if (e->text() == uzunAd)
                    g = etiketinGorunumu(e);
            }
        }
        QVERIFY(g);
        QVERIFY2(g->gosterilen.endsWith(QStringLiteral("…")) || g->gosterilen == uzunAd, qPrintable(g->gosterilen));
        QVERIFY2(g->olcu.horizontalAdvance(g->gosterilen) <= g->genislik,
                 qPrintable(QStringLiteral("%1 > %2").arg(g->olcu.horizontalAdvance(g->gosterilen)).arg(g->genislik)));
        QVERIFY2(g->gosterilen == uzunAd || g->ipucu.contains(uzunAd), qPrintable(g->ipucu));
        if (g->liste)
            QVERIFY(!g->liste->horizontalScrollBar()->isVisible());
        const QString ad = QStringLiteral("uzun_ad_") + QString::fromUtf8(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        karsitlik::kaydet(goruntu, ad);
        AppTheme::uygula(!koyu);
        QTest::qWait(20);
        karsitlik::kaydet(goruntu, ad + QStringLiteral("_gecis"));
    }
};

KAVROLA_TEST(TstUzunAdlar)
#include "tst_uzun_adlar.moc"
