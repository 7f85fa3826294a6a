/*
 * Opens the tab of log entries against a fake server and checks what its list, pills, search and
 * last row show. The tests work through KayitOrtami; they change the server's JSON or its answers,
 * trigger a load by a pill, the button for older entries, a refresh or a retry, and compare the
 * outcome. Loads are asynchronous, so a test first waits on a request count, the loading flag or
 * the list size. Server data has to be changed before the step that triggers the load.
 */
#include "bilesenler/cipler.h"
#include "bilesenler/tiklama/basma_hedefi.h"
#include "bilesenler/yonetim_parcalari.h"
#include "cekirdek/ortak/tazeleme.h"
#include "cekirdek/ortak/tazelenir.h"
#include "ekranlar/yonetim/islem_kayitlari_sekmesi.h"
#include "test_kaydi.h"
#include "yardimci_basma.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "yardimci_yonetim.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

using Json = nlohmann::ordered_json;

const QString kayitlarYolu = QStringLiteral("/v1/yonetim/islem-kayitlari");

struct KayitOrtami
{
    YonetimOrtami y;
    IslemKayitlariSekmesi *sekme = nullptr;

    explicit KayitOrtami(const char *moduller = "tam")
        : y(moduller)
    {
    }

    // Waits for at least one entry as well as for the end of the load, so it does not suit a first
    // answer that is empty or an error; yuklenemeyince() opens the tab itself instead.
    void ac()
    {
        sekme = y.goster(new IslemKayitlariSekmesi);
        QTRY_VERIFY(!sekme->yukleniyor() && sekme->liste().boyut() > 0);
    }

    // Distinct types in order of first appearance. An entry without "kategori" falls back to
    // "tur", and one with neither adds an empty string.
    QStringList turler() const
    {
        QStringList l;
        for (const Json &k : sekme->liste().kayitlar())
            l << QString::fromStdString(k.value("kategori", k.value("tur", std::string())));
        l.removeDuplicates();
        return l;
    }

    // Turns the last row into comparable text: a button or label gives its own text, another
    // widget gives "saat", and no row gives an empty string.
    QString sonSatirMetni() const
    {
        QWidget *son = sekme->sonSatir();
        if (auto *b = qobject_cast<QPushButton *>(son))
            return b->text();
        if (auto *l = qobject_cast<QLabel *>(son))
            return l->text();
        return son ? QStringLiteral("saat") : QString();
    }
};

} // namespace

class TstIslemKayitlariSekmesi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void haplar_data()
    {
        QTest::addColumn<QString>("moduller");
        QTest::addColumn<int>("sayi");
        QTest::newRow("temel") << "temel" << 6;
        QTest::newRow("tam") << "tam" << 13;
    }
    void haplar()
    {
        QFETCH(QString, moduller);
        QFETCH(int, sayi);
        KayitOrtami k(moduller.toLatin1().constData());
        k.ac();
        QCOMPARE(k.sekme->haplar().size(), sayi);
        QVERIFY(k.sekme->haplar().first()->secili());
    }

    // The entries come in pages of 20, 20 and 2, so the size goes 20, 40, 42. After the last page
    // devam() is false and the last row is gone.
    void eskiKayitlar()
    {
        KayitOrtami k;
        k.ac();
        QCOMPARE(k.sekme->liste().boyut(), 20);
        QCOMPARE(k.sonSatirMetni(), QStringLiteral("Daha eski kayıtlar"));
        k.sekme->dahaEskiDugmesi()->click();
        QTRY_COMPARE(k.sekme->liste().boyut(), 40);
        // Paging goes on from the last entry shown, with no gap or repeat.
        QVERIFY(k.sekme->liste().kayitlar()[19]["id"] == Json(481));
        // Ids are compared as JSON values, so their type counts: 481 is a number and "ik-480" a
        // string, and paging has to carry on across that change.
        QVERIFY(k.sekme->liste().kayitlar()[20]["id"] == Json("ik-480"));
        QTRY_VERIFY(k.sekme->dahaEskiDugmesi());
        k.sekme->dahaEskiDugmesi()->click();
        QTRY_COMPARE(k.sekme->liste().boyut(), 42);
        QVERIFY(!k.sekme->liste().devam());
        QCOMPARE(k.sonSatirMetni(), QString());
        QCOMPARE(k.sekme->model()->index(0).data().toString(),
                 QStringLiteral("Kemal Aydın: Bilgisayar programına giriş yaptı."));
    }

    void arama()
    {
        KayitOrtami k;
        k.ac();
        k.sekme->arama()->setText(QStringLiteral("ogretmen"));
        QCOMPARE(k.sekme->model()->eslesenSayisi(), 2);
        k.sekme->arama()->setText(QStringLiteral("olmayan bir şey"));
        QCOMPARE(k.sekme->model()->eslesenSayisi(), 0);
        // Older pages may still hold a match: the button, not "Kayıt yok.".
        QCOMPARE(k.sonSatirMetni(), QStringLiteral("Daha eski kayıtlar"));
        // With a page size of 100 the 42 entries fit in one answer. Nothing older is left then,
        // and the search text still matches nothing, so the button gives way to the message.
        k.y.o.sunucu.veri()["yonetim"]["islem_sayfasi"] = 100;
        k.sekme->turSec(QStringLiteral("tumu"));
        QTRY_VERIFY(!k.sekme->yukleniyor());
        QCOMPARE(k.sonSatirMetni(), QStringLiteral("Kayıt yok."));
    }

    // Quick changes of pills: only the last one's entries are ever shown.
    void hizliHapDegisimi()
    {
        KayitOrtami k;
        k.ac();
        QStringList gorulen;
        // Connected after ac(), so the first load is not recorded. Noting the types at each reset
        // catches a wrong list that was shown for a moment and replaced before the final checks.
        QObject::connect(k.sekme->model(), &QAbstractItemModel::modelReset, k.sekme,
                         [&] { gorulen += k.turler(); });
        k.sekme->turSec(QStringLiteral("giris"));
        k.sekme->turSec(QStringLiteral("ogretmen"));
        // One request from ac() and one for each turSec() make 3. Waiting for the count first
        // keeps the loading check from passing too early.
        QTRY_COMPARE(k.y.istekSayisi(QStringLiteral("GET"), kayitlarYolu), 3);
        QTRY_VERIFY(!k.sekme->yukleniyor());
        QCOMPARE(k.turler(), QStringList{"ogretmen"});
        QVERIFY(!gorulen.contains(QStringLiteral("giris")));
        for (SelectPill *h : k.sekme->haplar())
            QCOMPARE(h->secili(), h->objectName() == QLatin1String("ogretmen"));
    }

    // The list keeps its place: an older page comes in under the entries the
    // user scrolled to, and new entries a refresh brings come in above them;
    // at the very top the new entries show. A refresh whose whole page is
    // new replaces the list only at the top: further down the user goes on
    // reading, also after going to the other window and back.
    void yeriniKorur_data()
    {
        // "yeni" is the number of entries added on the server before a refresh; 0 means a press on
        // the button for older entries instead. "boyut" follows from the page size of 20: 20 + 20
        // = 40 for an older page, 20 + 3 = 23 when new entries join the known ones, and 20 when 25
        // new ones fill the whole page.
        QTest::addColumn<int>("yeni");
        QTest::addColumn<bool>("tepede");
        QTest::addColumn<int>("boyut");
        QTest::newRow("daha eski kayıtlar") << 0 << false << 40;
        QTest::newRow("tazeleme, aşağıda") << 3 << false << 23;
        QTest::newRow("tazeleme, tepede") << 3 << true << 23;
        QTest::newRow("sayfa dolusu yeni, aşağıda") << 25 << false << 20;
        QTest::newRow("sayfa dolusu yeni, tepede") << 25 << true << 20;
    }
    void yeriniKorur()
    {
        QFETCH(int, yeni);
        QFETCH(bool, tepede);
        QFETCH(int, boyut);
        PencereDuzeni::kur();
        KayitOrtami k;
        k.ac();
        QListView *g = k.sekme->gorunum();
        // Without a scroll range setValue() below would be clamped to 0 and the view would stay at
        // the top.
        QTRY_VERIFY(g->verticalScrollBar()->maximum() > 0);
        if (!tepede) {
            g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
            QTRY_VERIFY(g->verticalScrollBar()->value() > 0);
        }
        // Gives the id and the pixel position of the entry at the top edge. Comparing both also
        // catches a shift by part of a row.
        const auto ustteki = [g] {
            const QModelIndex i = g->indexAt(QPoint(g->viewport()->width() / 2, 0));
            return std::pair{i.data(basma_hedefi::kayitRolu).toString(), g->visualRect(i).top()};
        };
        const auto once = ustteki();
        const int istek = k.y.istekSayisi(QStringLiteral("GET"), kayitlarYolu);
        if (yeni == 0) {
            QPushButton *daha = k.sekme->dahaEskiDugmesi();
            QTRY_VERIFY(daha->isVisible());
            k.y.pencere->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(k.y.pencere.get()));
            elleBas({{daha, daha->rect().center()}}, 0);
        } else {
            Json &liste = k.y.o.sunucu.veri()["yonetim"]["islem_kayitlari"];
            // Each entry goes in at the front, so the highest id ends up first: 3 entries put 902
            // at the top, 25 put 924 there.
            for (int i = 0; i < yeni; ++i)
                liste.insert(liste.begin(), Json{{"id", 900 + i}, {"kullanici", "Yeni"}, {"mesaj", "Yeni iş"}, {"kategori", "giris"}});
            Tazeleme::simdi();
        }
        QTRY_COMPARE(k.y.istekSayisi(QStringLiteral("GET"), kayitlarYolu), istek + 1);
        QTRY_VERIFY(!k.sekme->yukleniyor());
        QTRY_COMPARE(k.sekme->liste().boyut(), boyut);
        // The user goes to the other window of the program and comes back.
        QWidget obur;
        obur.show();
        obur.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&obur));
        k.y.pencere->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(k.y.pencere.get()));
        QApplication::processEvents();
        if (tepede) {
            QCOMPARE(g->verticalScrollBar()->value(), 0);
            // The view lays its new rows out on a later turn of the loop.
            QTRY_COMPARE(ustteki().first, QString::number(900 + yeni - 1));
            return;
        }
        // With 25 new entries the size is 20 whether the list was kept or replaced, so it is this
        // comparison that shows it was kept.
        QCOMPARE(ustteki(), once);
        if (yeni < 20)
            return;
        // Back at the top, the next refresh brings the new page.
        g->verticalScrollBar()->setValue(0);
        Tazeleme::simdi();
        QTRY_COMPARE(ustteki().first, QString::number(900 + yeni - 1));
        QCOMPARE(k.sekme->liste().boyut(), 20);
    }

    void tazelemeYenileriUsteKoyar()
    {
        KayitOrtami k;
        k.ac();
        Json &liste = k.y.o.sunucu.veri()["yonetim"]["islem_kayitlari"];
        for (int i = 0; i < 3; ++i)
            liste.insert(liste.begin(), Json{{"id", 900 + i}, {"kullanici", "Yeni"}, {"mesaj", "Yeni iş"}, {"kategori", "giris"}});
        Tazeleme::simdi();
        // The refreshed page holds the 3 new entries and 17 known ones. The known ones are not
        // added twice, and the 3 pushed off the page stay in the list.
        QTRY_COMPARE(k.sekme->liste().boyut(), 23);
        QVERIFY(k.sekme->liste().kayitlar()[0]["id"] == Json(902));
        QVERIFY(k.sekme->liste().devam());
    }

    void yuklenemeyince()
    {
        KayitOrtami k;
        bool bozuk = true;
        // The handler reads the flag by reference on each request, so clearing it below is enough
        // to let the retry succeed.
        k.y.o.sunucu.oncele(QStringLiteral("GET"), kayitlarYolu, [&bozuk](const SahteSunucu::Istek &, SahteSunucu &) {
            return bozuk ? SahteSunucu::Yanit::hata(503, QStringLiteral("bakim"), QStringLiteral("Bakım var."))
                         : SahteSunucu::Yanit::json(Json::parse(R"({"kayitlar": [{"id": 1, "kullanici": "A", "mesaj": "B"}]})"));
        });
        k.sekme = k.y.goster(new IslemKayitlariSekmesi);
        auto *hata = k.sekme->findChild<HataPaneli *>();
        QTRY_VERIFY(hata->isVisible());
        QCOMPARE(hata->metin(), QStringLiteral("Bakım var."));
        bozuk = false;
        hata->tekrarDugmesi()->click();
        QTRY_COMPARE(k.sekme->liste().boyut(), 1);
        QVERIFY(!hata->isVisible());
        // No "devam" in the answer: the list ends there.
        QCOMPARE(k.sonSatirMetni(), QString());
    }
};

KAVROLA_TEST(TstIslemKayitlariSekmesi)
#include "tst_islem_kayitlari_sekmesi.moc"
