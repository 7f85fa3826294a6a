/*
 * Drives the data reset tab against a fake server and checks which buttons it offers, what its
 * questions send and how it behaves while a request runs. Each test function builds its own
 * YonetimOrtami and shows a new tab in it, so request counts start from zero and no state passes
 * between tests. A typical path clicks a button of the tab, waits for the dialog by its object
 * name, answers it, then reads the notice and the recorded POST bodies. Where a certain reply
 * matters, a handler is put in front of the server's path before the request is sent.
 */
#include "bilesenler/kutular.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "ekranlar/yonetim/veri_sifirlama_sekmesi.h"
#include "test_kaydi.h"
#include "yardimci_yonetim.h"

#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace std::chrono_literals;

namespace {

using Json = nlohmann::ordered_json;

// Where each button of the tab stands on the screen.
QList<QPoint> yerler(const QList<QPushButton *> &dugmeler)
{
    // Global coordinates make a scroll of the page show up as a change, which positions relative
    // to the parent would hide. The order follows the input, so two lists taken at different
    // moments compare button by button.
    QList<QPoint> l;
    for (QPushButton *b : dugmeler)
        l << b->mapToGlobal(QPoint(0, 0));
    return l;
}

QStringList metinler(const QList<QPushButton *> &dugmeler)
{
    QStringList l;
    for (QPushButton *b : dugmeler)
        l << b->text();
    return l;
}

} // namespace

class TstVeriSifirlama : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dugmeler_data()
    {
        // Qt Test runs dugmeler() once for each row added here. The expected texts are compared as
        // a list, so a button that is missing, added or out of order fails the row.
        QTest::addColumn<QString>("moduller");
        QTest::addColumn<QStringList>("dugmeler");
        QTest::newRow("temel") << "temel"
                               << QStringList{"Genel öğrenci listesini boşalt", "Bütün kılık kıyafet ihlal kayıtlarını sil",
                                              "BÜTÜN ÖĞRENCİLERİ VE KAYITLARINI SİL"};
        QTest::newRow("pansiyonlu")
            << "pansiyonlu"
            << QStringList{"Genel öğrenci listesini boşalt", "Yemekhane listesini boşalt", "Pansiyon listesini boşalt",
                           "Bütün kılık kıyafet ihlal kayıtlarını sil", "Bütün pansiyon yoklamalarını sil",
                           "Bütün yemekhane yoklamalarını sil", "BÜTÜN ÖĞRENCİLERİ VE KAYITLARINI SİL"};
    }
    void dugmeler()
    {
        QFETCH(QString, moduller);
        QFETCH(QStringList, dugmeler);
        // The bytes made by toLatin1() live only until the end of this statement, so the pointer
        // is good for the constructor call alone.
        YonetimOrtami y(moduller.toLatin1().constData());
        auto *sekme = y.goster(new VeriSifirlamaSekmesi);
        QCOMPARE(metinler(sekme->dugmeler()), dugmeler);
    }

    void listeBosaltma()
    {
        YonetimOrtami y;
        auto *sekme = y.goster(new VeriSifirlamaSekmesi);
        const QString yol = QStringLiteral("/v1/yonetim/ogrenciler/liste-bosalt");
        sekme->dugme(QStringLiteral("Yemekhane listesini boşalt"))->click();
        QDialog *soru = y.pencereBekle(QStringLiteral("ortak_soru"));
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("Yemekhane listesini boşalt"));
        // Clicking beside it or "Vazgeç" sends nothing.
        soru->reject();
        // That nothing happens cannot be polled for: a count read right after reject() would also
        // pass if the request were merely sent a little later.
        QTest::qWait(30);
        QCOMPARE(y.istekSayisi(QStringLiteral("POST"), yol), 0);

        sekme->dugme(QStringLiteral("Yemekhane listesini boşalt"))->click();
        YonetimOrtami::tikla(y.pencereBekle(QStringLiteral("ortak_soru")), QStringLiteral("onay"));
        QTRY_COMPARE(y.bildirim(), QStringLiteral("8 öğrenci yemekhane listesinden çıkarıldı."));
        // The list to empty travels in the body, not in the path. Comparing the whole dump also
        // fails on any extra field.
        QCOMPARE(y.govdeler(QStringLiteral("POST"), yol)[0].dump(), std::string(R"({"liste":"yemekhane"})"));
        // Checked without waiting: the tab has to be free again by the time its notice is seen.
        QVERIFY(!sekme->mesgul());
    }

    // A list is emptied while the page is scrolled, from the button that has
    // the focus: while the request runs, on its notice and after it, every
    // button stays where it was; and the second click of a double click on
    // the question's "Vazgeç" does not reach the button beneath.
    void sayfaYerindeKalir()
    {
        // Set up before this test opens a window; the double click's time used further down is its
        // yutmaSuresi.
        PencereDuzeni::kur();
        YonetimOrtami y("pansiyonlu");
        auto *sekme = y.goster(new VeriSifirlamaSekmesi);
        sekme->window()->resize(900, 420);
        auto *kaydirma = sekme->findChild<QScrollArea *>();
        // Without something to scroll, the position checks below would prove nothing, hence the
        // low window and the longer set of buttons.
        QTRY_VERIFY(kaydirma->verticalScrollBar()->maximum() > 0);
        kaydirma->verticalScrollBar()->setValue(kaydirma->verticalScrollBar()->maximum());
        QTest::qWait(20);
        // The reference for the three comparisons at the end. It is taken once the page stands at
        // its lowest scroll position.
        const QList<QPoint> once = yerler(sekme->dugmeler());
        const QString yol = QStringLiteral("/v1/yonetim/ogrenciler/liste-bosalt");

        QPushButton *yemekhane = sekme->dugme(QStringLiteral("Yemekhane listesini boşalt"));
        QPushButton *pansiyon = sekme->dugme(QStringLiteral("Pansiyon listesini boşalt"));
        yerlesmesiniBekle(yemekhane, yemekhane->rect().center());
        QTest::mouseClick(yemekhane, Qt::LeftButton);
        QDialog *soru = y.pencereBekle(QStringLiteral("ortak_soru"));
        QPushButton *vazgec = soru->findChild<QPushButton *>(QStringLiteral("vazgec"));
        // The question stands with its "Vazgeç" over another button of the
        // page.
        // The question opens after a read, moved by the window system as
        // it likes: a pixel or two off the aim still stands on the button.
        const QPoint pansiyonYeri = pansiyon->mapToGlobal(pansiyon->rect().center());
        // Shifts the dialog by the distance between the two centres. With "Vazgeç" centred at
        // (300, 200) and the target at (260, 350), the dialog moves by (-40, +150).
        soru->move(soru->pos() + pansiyonYeri - vazgec->mapToGlobal(vazgec->rect().center()));
        const QRect pansiyonAlani(pansiyon->mapToGlobal(QPoint()), pansiyon->size());
        QTRY_VERIFY(pansiyonAlani.contains(vazgec->mapToGlobal(vazgec->rect().center())));
        // Read again after the move, as the real spot may differ from the aim, and kept because
        // the second press has to land there once the dialog is closed.
        const QPoint vazgecYeri = vazgec->mapToGlobal(vazgec->rect().center());
        yerlesmesiniBekle(vazgec, vazgec->rect().center());
        QTest::mouseClick(vazgec, Qt::LeftButton);
        QTRY_VERIFY(!soru->isVisible());
        // The second press of a double click on "Vazgeç" falls on that
        // button under the closed question: it opens nothing.
        QTest::mouseClick(sekme->window(), Qt::LeftButton, {}, sekme->window()->mapFromGlobal(vazgecYeri));
        QTest::qWait(50);
        // Looks at visibility, not existence: the closed question may still be a child of the
        // window.
        for (QDialog *d : sekme->window()->findChildren<QDialog *>(QStringLiteral("ortak_soru")))
            QVERIFY(!d->isVisible());

        // A click of its own, past the double click's time (in the events'
        // own time too).
        QTest::qWait(int(PencereDuzeni::yutmaSuresi.count()));
        yerlesmesiniBekle(yemekhane, yemekhane->rect().center());
        // Waiting does not advance the timestamps Qt Test puts on its mouse events. Moving them on
        // by the same span makes this click late by the events' clock as well.
        QTest::lastMouseTimestamp += quint64(PencereDuzeni::yutmaSuresi.count());
        QTest::mouseClick(yemekhane, Qt::LeftButton);
        // Filled while the server handles the POST. If the handler never ran, it would stay empty
        // and fail the comparison with the reference.
        QList<QPoint> istekte;
        y.o.sunucu.oncele(QStringLiteral("POST"), yol, [&](const SahteSunucu::Istek &, SahteSunucu &) {
            istekte = yerler(sekme->dugmeler());
            return SahteSunucu::Yanit::hata(500, QStringLiteral("sunucu"), QStringLiteral("Sunucu hatası."));
        });
        YonetimOrtami::tikla(y.pencereBekle(QStringLiteral("ortak_soru")), QStringLiteral("onay"));
        QTRY_COMPARE(y.bildirim(), QStringLiteral("Sunucu hatası."));
        QCOMPARE(istekte, once);
        QCOMPARE(yerler(sekme->dugmeler()), once);
        QTRY_VERIFY(!sekme->mesgul());
        QCOMPARE(yerler(sekme->dugmeler()), once);
        // Two questions were opened, but only the second was confirmed, so one request is right.
        QCOMPARE(y.istekSayisi(QStringLiteral("POST"), yol), 1);
    }

    void kaliciSilme()
    {
        YonetimOrtami y;
        auto *sekme = y.goster(new VeriSifirlamaSekmesi);
        const QString yol = QStringLiteral("/v1/yonetim/veri/sil");
        auto ac = [&] {
            sekme->dugme(QStringLiteral("Bütün kılık kıyafet ihlal kayıtlarını sil"))->click();
            return qobject_cast<KaliciSilPenceresi *>(y.pencereBekle(QStringLiteral("kaliciSil")));
        };
        KaliciSilPenceresi *p = ac();
        QVERIFY(p);
        // With a password already in place, the word alone decides whether the button is enabled.
        p->sifreAlani()->setText(QStringLiteral("x"));
        for (const char *yazi : {"SIL", "sıl", ""}) {
            p->onayAlani()->setText(QString::fromUtf8(yazi));
            QVERIFY(!p->silDugmesi()->isEnabled());
        }
        p->onayAlani()->setText(QStringLiteral(" sil"));
        p->sifreAlani()->clear();
        QVERIFY(!p->silDugmesi()->isEnabled());
        p->sifreAlani()->setText(QStringLiteral("yanlış"));
        QVERIFY(p->silDugmesi()->isEnabled());
        // While the request runs every button of the tab waits.
        bool bekliyordu = false;
        y.o.sunucu.oncele(QStringLiteral("POST"), yol, [&](const SahteSunucu::Istek &, SahteSunucu &) {
            bekliyordu = sekme->mesgul();
            for (QPushButton *b : sekme->dugmeler())
                bekliyordu = bekliyordu && !b->isEnabled();
            return SahteSunucu::Yanit::hata(403, QStringLiteral("sifre_hatali"), QStringLiteral("Şifreniz yanlış."));
        });
        p->silDugmesi()->click();
        QTRY_COMPARE(y.bildirim(), QStringLiteral("Şifreniz yanlış."));
        QVERIFY(bekliyordu);
        QVERIFY(!sekme->mesgul());
        // The word goes out as "SİL" although " sil" was typed.
        QCOMPARE(y.govdeler(QStringLiteral("POST"), yol)[0].dump(),
                 std::string(R"({"ne":"kiyafet_ihlalleri","onay":"SİL","sifre":"yanlış"})"));

        // From here the service's own answer, which checks the password.
        y.o.sunucu.oncele(QStringLiteral("POST"), yol, [](const SahteSunucu::Istek &i, SahteSunucu &s) {
            if (i.json.value("sifre", std::string()) != EkranOrtami::yoneticiSifresi.toStdString())
                return SahteSunucu::Yanit::hata(403, QStringLiteral("sifre_hatali"), QStringLiteral("Şifreniz yanlış."));
            // The count in the reply comes from the server's own data, and the notice below
            // repeats it as 57.
            return SahteSunucu::Yanit::json({{"silinen", s.veri()["yonetim"]["kayit_sayilari"]["kiyafet_ihlalleri"]}});
        });
        p = ac();
        p->onayAlani()->setText(QStringLiteral("SİL"));
        p->sifreAlani()->setText(EkranOrtami::yoneticiSifresi);
        p->silDugmesi()->click();
        QTRY_COMPARE(y.bildirim(), QStringLiteral("57 kayıt kalıcı olarak silindi."));

        p = ac();
        p->onayAlani()->setText(QStringLiteral("SİL"));
        p->sifreAlani()->setText(EkranOrtami::yoneticiSifresi);
        YonetimOrtami::tikla(p, QStringLiteral("vazgec"));
        QTest::qWait(30);
        // One refused and one successful request; the dialog left through "vazgec" adds none.
        QCOMPARE(y.istekSayisi(QStringLiteral("POST"), yol), 2);
    }

    // Return typed in a field of the dialog, as a user ends typing: it
    // deletes once the word and the password are in, and before that it
    // leaves the dialog open with nothing sent.
    void returnIleSilme_data()
    {
        QTest::addColumn<QString>("kelime");
        QTest::addColumn<QString>("sifre");
        // Chooses the field that gets Return: true for the password, false for the word. Both
        // fields are filled first in either case.
        QTest::addColumn<bool>("sifredeReturn");
        QTest::addColumn<bool>("silinir");
        QTest::newRow("şifrede, tamam") << "sil" << EkranOrtami::yoneticiSifresi << true << true;
        QTest::newRow("kelimede, tamam") << "sil" << EkranOrtami::yoneticiSifresi << false << true;
        QTest::newRow("şifre yok") << "sil" << QString() << false << false;
        QTest::newRow("kelime yanlış") << "SIL" << EkranOrtami::yoneticiSifresi << true << false;
    }
    void returnIleSilme()
    {
        QFETCH(QString, kelime);
        QFETCH(QString, sifre);
        QFETCH(bool, sifredeReturn);
        QFETCH(bool, silinir);
        YonetimOrtami y;
        auto *sekme = y.goster(new VeriSifirlamaSekmesi);
        const QString yol = QStringLiteral("/v1/yonetim/veri/sil");
        sekme->dugme(QStringLiteral("Bütün kılık kıyafet ihlal kayıtlarını sil"))->click();
        // The dialog may be deleted once it has done its work. QPointer then turns null, which the
        // check after a successful deletion accepts as closed.
        QPointer<KaliciSilPenceresi> p = qobject_cast<KaliciSilPenceresi *>(y.pencereBekle(QStringLiteral("kaliciSil")));
        QVERIFY(p);
        QVERIFY(QTest::qWaitForWindowActive(p));
        // The word field must hold the focus when the dialog opens, so that a user can type at
        // once.
        QTRY_COMPARE(QApplication::focusWidget(), p->onayAlani());
        QTest::keyClicks(p->onayAlani(), kelime);
        p->sifreAlani()->setFocus();
        QTest::keyClicks(p->sifreAlani(), sifre);
        // The cast gives both branches of the conditional the same pointer type.
        QLineEdit *alan = sifredeReturn ? static_cast<QLineEdit *>(p->sifreAlani()) : p->onayAlani();
        alan->setFocus();
        QTest::keyClick(alan, Qt::Key_Return);
        if (silinir) {
            QTRY_COMPARE(y.istekSayisi(QStringLiteral("POST"), yol), 1);
            QTRY_VERIFY(!p || !p->isVisible());
            return;
        }
        // A fixed wait, since a request that must not come cannot be waited for.
        QTest::qWait(50);
        QVERIFY(p && p->isVisible());
        QCOMPARE(y.istekSayisi(QStringLiteral("POST"), yol), 0);
        p->reject();
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so its moc output has to be included here,
// after the class.
KAVROLA_TEST(TstVeriSifirlama)
#include "tst_veri_sifirlama.moc"
