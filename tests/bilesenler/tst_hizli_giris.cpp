/*
 * Drives a digit pad bound to a line edit, and the number panel built around such a pad, through
 * clicks and direct calls, then reads the state back. Input on the pad changes the field and makes
 * the panel look the number up in the list its caller supplies. One match is shown at once, while
 * several become options to pick from. The caller's builder lambda gives the shown student its
 * buttons and receives a callback that reports how the action ended. The cases hold down which of
 * these steps keep, replace or clear the typed number.
 */
#include "bilesenler/hizli_giris.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "test_kaydi.h"
#include "tests/ekranlar/yardimci_basma.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// The surname is fixed, so option texts can be spelled out in full: "Veli" with a unit gives "Veli
// Er (Açık Lise)".
Ogrenci ogrenci(const QString &id, const QString &numara, const QString &ad, const QString &birim = {})
{
    Ogrenci o;
    o.id = id;
    o.numara = numara;
    o.ad = ad;
    o.soyad = QStringLiteral("Er");
    o.birim = birim;
    return o;
}

// Member order matters here. The pad takes the address of the field and a callback that writes to
// the list, so both must be built before it and destroyed after it.
struct Tuslar
{
    QLineEdit alan;
    QStringList bildirilen;
    // The last argument is the digit limit that rakamlarVeSinir runs into.
    RakamTuslari tuslar{&alan, [this](const QString &m) { bildirilen.append(m); }, 12};
};

} // namespace

class TstHizliGiris : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rakamlarVeSinir()
    {
        Tuslar t;
        QCOMPARE(t.tuslar.accessibleName(), QStringLiteral("Rakam tuşları"));
        // Backspace on an empty number changes nothing and reports nothing.
        t.tuslar.tus(QStringLiteral("geri"))->click();
        QVERIFY(t.bildirilen.isEmpty());
        // Thirteen clicks type 0 to 9 and then 0, 1, 2. The field is full after the twelfth, so
        // the final 2 is dropped.
        for (int i = 0; i < 13; ++i)
            t.tuslar.tus(QString::number(i % 10))->click();
        QCOMPARE(t.alan.text(), QStringLiteral("012345678901"));
        // A refused digit is not reported either: thirteen clicks leave twelve entries, and the
        // earlier backspace on the empty field added none.
        QCOMPARE(t.bildirilen.size(), 12);
        QCOMPARE(t.alan.cursorPosition(), 12);
        t.tuslar.tus(QStringLiteral("geri"))->click();
        QCOMPARE(t.alan.text(), QStringLiteral("01234567890"));
        // The first press clears eleven digits, the second finds nothing left to clear.
        t.tuslar.tus(QStringLiteral("C"))->click();
        t.tuslar.tus(QStringLiteral("C"))->click();
        QCOMPARE(t.alan.text(), QString());
        // "C" reports even an empty number.
        QCOMPARE(t.bildirilen.mid(t.bildirilen.size() - 2), (QStringList{"", ""}));
    }

    void hepsiSeciliyseDegistirir()
    {
        Tuslar t;
        t.tuslar.yaz(QStringLiteral("145"));
        // With the whole number selected, the next key acts on the selection. 7 gives "7" instead
        // of "1457", and the erase below empties the field instead of taking off one digit.
        t.alan.selectAll();
        QVERIFY(t.tuslar.hepsiSecili());
        t.tuslar.bas(QLatin1Char('7'));
        QCOMPARE(t.alan.text(), QStringLiteral("7"));
        t.alan.selectAll();
        t.tuslar.sil();
        QCOMPARE(t.alan.text(), QString());
    }

    void uzunBasmaTemizler()
    {
        Tuslar t;
        t.tuslar.yaz(QStringLiteral("145"));
        RakamTusu *geri = t.tuslar.tus(QStringLiteral("geri"));
        // Listens for the key's tap signal, which a hold must not send. If the release also
        // counted as a tap, one gesture would act twice.
        QSignalSpy dokunma(geri, &RakamTusu::dokunuldu);
        QTest::mousePress(geri, Qt::LeftButton);
        // Held until the long press has acted, however late a busy machine
        // runs its timer.
        QTRY_COMPARE(t.alan.text(), QString());
        QTest::mouseRelease(geri, Qt::LeftButton);
        QCOMPARE(t.alan.text(), QString());
        QCOMPARE(dokunma.count(), 0);
    }

    void paneldekiEslesmeler()
    {
        // Two traps for the lookup: "12" and "012" differ only in a leading zero, and "44" belongs
        // to two students, one without a unit.
        QList<Ogrenci> liste{ogrenci("a", "12", "Ali"), ogrenci("b", "012", "Veli", "Açık Lise"),
                            ogrenci("c", "44", "Can"), ogrenci("d", "44", "Cem", "Açık Lise")};
        QStringList gelen;
        NumaraPaneli p(nullptr, QStringLiteral("Servis yoklaması"),
                       [&](QWidget *b, const Ogrenci &o, NumaraPaneli::Tamam) {
                           gelen.append(o.id);
                           return new QLabel(QStringLiteral("düğmeler"), b);
                       },
                       QStringLiteral("Taşımalı"), [&] { return liste; });
        QCOMPARE(p.sonucMetni(), QStringLiteral("Numara yazınca öğrenci burada çıkar."));
        p.tuslar()->yaz(QStringLiteral("0012"));
        // Leading zeros do not count in the match, so "0012" finds both "12" and "012".
        QCOMPARE(p.secenekler().size(), 2);
        QCOMPARE(p.secenekler()[1]->text(), QStringLiteral("Veli Er (Açık Lise)"));
        p.tuslar()->yaz(QStringLiteral("44"));
        // A student without a unit is labelled "ana birim", so that two options with the same
        // number can still be told apart.
        QCOMPARE(p.secenekler()[0]->text(), QStringLiteral("Can Er (ana birim)"));
        p.secenekler()[1]->click();
        QCOMPARE(p.gosterilen()->id, QStringLiteral("d"));
        QCOMPARE(gelen.last(), QStringLiteral("d"));
        // Another digit drops the pick.
        p.tuslar()->bas(QLatin1Char('9'));
        // The digit was appended to 44, and 449 is in nobody's record yet. The message names the
        // list by the title given to the constructor.
        QVERIFY(!p.gosterilen());
        QCOMPARE(p.sonucMetni(), QStringLiteral("Taşımalı listesinde 449 numaralı öğrenci yok."));
        // The list is asked again on every change.
        liste.append(ogrenci("e", "449", "Ece"));
        // The field already holds 449. Writing the same number again must still run the lookup, or
        // the student just added would not appear.
        p.tuslar()->yaz(QStringLiteral("449"));
        QCOMPARE(p.gosterilen()->id, QStringLiteral("e"));
    }

    // The keys stay under the finger: a found student with the caller's
    // buttons, a name of two lines and the result line take no room the pad
    // did not already hold.
    void tuslarYerindeKalir_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::newRow("kısa ad") << QStringLiteral("Ali");
        QTest::newRow("uzun ad") << QStringLiteral("Abdurrahman Muhammed Kemalettin");
    }

    void tuslarYerindeKalir()
    {
        QFETCH(QString, ad);
        NumaraPaneli p(nullptr, QStringLiteral("Pansiyon"),
                       [](QWidget *b, const Ogrenci &, NumaraPaneli::Tamam) {
                           auto *satir = new QWidget(b);
                           auto *d = new QHBoxLayout(satir);
                           // The minimum height makes the row as tall as real touch buttons, so a
                           // panel that kept too little room for it would push the pad down.
                           for (const char *metin : {"Var", "Yok", "İzinli"}) {
                               auto *dugme = new QPushButton(QString::fromUtf8(metin), satir);
                               dugme->setMinimumHeight(44);
                               d->addWidget(dugme);
                           }
                           return satir;
                       },
                       QStringLiteral("Pansiyon"), [&ad] { return QList<Ogrenci>{ogrenci("a", "7", ad)}; });
        p.show();
        // Lets the first layout settle. A position read too early would differ from the later ones
        // for reasons that have nothing to do with the student card.
        QTest::qWait(20);
        // Measured relative to the panel, so where the window stands on the screen plays no part.
        const QPoint once = p.tuslar()->mapTo(&p, QPoint());
        p.tuslar()->bas(QLatin1Char('7'));
        QVERIFY(p.gosterilen());
        QTest::qWait(20);
        QCOMPARE(p.tuslar()->mapTo(&p, QPoint()), once);
        // The long text is meant to need more room than a short result would. The second argument
        // marks it as a failure, which keeps the student shown.
        p.tamam(QStringLiteral("Kaydedilemedi: Sunucuya ulaşılamadı. İnternet bağlantınızı kontrol edip tekrar deneyin."),
                true);
        QTest::qWait(20);
        QCOMPARE(p.tuslar()->mapTo(&p, QPoint()), once);
    }

    // A number typed on the keys at a hand's pace, then the caller's button
    // pressed right after the last digit: that student is marked, though his
    // card came with the digit. Digits typed while the mark saves start the
    // next number, each one counted.
    void yazilanNumarayaBasilir()
    {
        PencereDuzeni::kur();
        QStringList isaretlenen;
        QPointer<NumaraPaneli> panel;
        // Holds the completion callback back, so the save counts as running until the test calls
        // it.
        NumaraPaneli::Tamam bekleyen;
        NumaraPaneli p(nullptr, QStringLiteral("Pansiyon"),
                       [&](QWidget *b, const Ogrenci &o, NumaraPaneli::Tamam tamam) {
                           auto *var = new QPushButton(QStringLiteral("Var"), b);
                           var->setObjectName(QStringLiteral("var"));
                           var->setMinimumHeight(44);
                           // The student and the callback are captured by copy because they are
                           // parameters of the builder, which has returned long before the click.
                           // The lists around it outlive the panel and can be captured by
                           // reference.
                           connect(var, &QPushButton::clicked, b, [&, o, tamam] {
                               isaretlenen << o.numara;
                               bekleyen = tamam;
                           });
                           return var;
                       },
                       QStringLiteral("Pansiyon"),
                       [] { return QList<Ogrenci>{ogrenci("a", "11", "Ali"), ogrenci("b", "115", "Can"), ogrenci("c", "2", "Ece")}; });
        p.resize(440, 720);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        // Clicks go to the window at the widget's position, so they land on whatever stands there,
        // as a finger's would. The wait passes real time, and the timestamp is moved by the same
        // amount because synthetic mouse events carry their own clock.
        const auto bas = [&p](QWidget *w) {
            QTest::qWait(elMs(150));
            QTest::lastMouseTimestamp += elMs(150);
            QTest::mouseClick(p.windowHandle(), Qt::LeftButton, {}, w->mapTo(&p, w->rect().center()));
        };
        // Lets the settling time of the freshly shown window run out before the first press.
        QTest::qWait(int(PencereDuzeni::yerlesmeSuresi.count()));
        for (const char *r : {"1", "1", "5"})
            bas(p.tuslar()->tus(QString::fromLatin1(r)));
        // On the way the second 1 had already matched student 11, so the card under the finger
        // changed from Ali to Can with the last digit.
        QCOMPARE(p.girilen()->text(), QStringLiteral("115"));
        // Looked up only now, because the button belongs to the card that came with the last
        // digit.
        bas(p.findChild<QPushButton *>(QStringLiteral("var")));
        QCOMPARE(isaretlenen, QStringList{QStringLiteral("115")});
        // The next number while the mark is on its way.
        bas(p.tuslar()->tus(QStringLiteral("2")));
        // The first digit after the press starts a new number instead of extending the old one to
        // "1152".
        QCOMPARE(p.girilen()->text(), QStringLiteral("2"));
        // The late success belongs to Can. It must not clear the 2 typed since, nor take away the
        // student found for it.
        bekleyen(QStringLiteral("Can geldi"), false);
        QCOMPARE(p.girilen()->text(), QStringLiteral("2"));
        QCOMPARE(p.gosterilen()->id, QStringLiteral("c"));
    }

    // A failure keeps the number and the student, so the user can try again at once. A success
    // clears both for the next number.
    void tamamSonucu()
    {
        // The empty builder stands for a caller without buttons; the lookup still works.
        NumaraPaneli p(nullptr, QStringLiteral("Pansiyon"), {}, QStringLiteral("Pansiyon"),
                       [] { return QList<Ogrenci>{ogrenci("a", "7", "Ali")}; });
        p.tuslar()->yaz(QStringLiteral("07"));
        QCOMPARE(p.gosterilen()->id, QStringLiteral("a"));
        p.tamam(QStringLiteral("Kaydedilemedi: bağlantı yok"), true);
        QVERIFY(p.hata());
        // The field keeps the number as typed, although "07" was matched to "7".
        QCOMPARE(p.girilen()->text(), QStringLiteral("07"));
        QCOMPARE(p.gosterilen()->id, QStringLiteral("a"));
        p.tamam(QStringLiteral("Ali geldi"));
        QVERIFY(!p.hata());
        QCOMPARE(p.mesaj(), QStringLiteral("Ali geldi"));
        QCOMPARE(p.girilen()->text(), QString());
        QVERIFY(!p.gosterilen());
    }
};

KAVROLA_TEST(TstHizliGiris)
#include "tst_hizli_giris.moc"
