#include "bilesenler/hizli_giris.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "cekirdek/ortak/tazeleme.h"
#include "ekranlar/ogrenciler/kiyafet_kontrol_ekrani.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"
#include "yardimci_basma.h"
#include "yardimci_kiyafet.h"
#include "yardimci_pencere.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using Json = SahteSunucu::Json;

namespace {

// Keys typed into the widget that has the keyboard at each key, a hand's
// `araMs` apart: what a question or a dialog opening meanwhile does with the
// keyboard decides where they go.
void elleKlavyeyleYaz(const QString &metin, int araMs)
{
    for (QChar c : metin) {
        QWidget *odak = QApplication::focusWidget();
        if (odak)
            QTest::keyClick(odak, c.toLatin1());
        QTest::qWait(elMs(araMs));
    }
}

QString gecmisCipi(const KiyafetKontrolEkrani *e)
{
    const QWidget *cip = e->findChild<QWidget *>(QStringLiteral("gecmis_cipi"));
    return cip ? cip->accessibleName() : QString();
}

// What the fake service's record of the student holds: criteria and note.
std::pair<QStringList, QString> kayitta(KiyafetOrtami &k, const QString &ogrenciId)
{
    for (const Json &i : k.o.sunucu.veri()["kiyafet"]["ihlaller"]) {
        if (i.value("ogrenci_id", std::string()) == ogrenciId.toStdString()
            && i.value("tarih", std::string()) == kiyafetBugunu().toStdString())
            return {k.kayitli(ogrenciId), QString::fromStdString(i.value("aciklama", std::string()))};
    }
    return {};
}

} // namespace

class TstKiyafetSorulari : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The program's theme and window rules, as in the program.
    void initTestCase()
    {
        AppTheme::uygula(false);
        PencereDuzeni::kur();
    }

    // A colleague records the same student while the user marks and writes
    // a note; the user's save is refused (the student has a record today).
    // The form reads the student's records again: the badge and the button
    // tell of the colleague's record, its marks join the user's, and the
    // panel asks which note stays; a save before the answer sends nothing.
    // The answer given, the record is updated with the note chosen.
    void meslektasKaydettiNotSorulur_data()
    {
        QTest::addColumn<bool>("kayittakini");
        QTest::newRow("kayıttaki not") << true;
        QTest::newRow("benim notum") << false;
    }
    void meslektasKaydettiNotSorulur()
    {
        QFETCH(bool, kayittakini);
        KiyafetOrtami k;
        k.sec(QStringLiteral("o-1"));
        QCOMPARE(gecmisCipi(k.ekran), QStringLiteral("Temiz"));
        k.ekran->isaretle(QStringLiteral("Saç"), true);
        k.ekran->notAlani()->setPlainText(QStringLiteral("A notu: geç kaldı"));
        k.bugunKaydet(QStringLiteral("o-1"), Json::array({"Ayakkabı"}));
        k.ekran->kaydet();
        QTRY_COMPARE(sonBildirim(k.ekran), QStringLiteral("Bu öğrenciye bugün ihlal girilmiş; kaydı güncelleyin."));
        QTRY_COMPARE(gecmisCipi(k.ekran), QStringLiteral("1 kayıtlı ihlal"));
        QTRY_COMPARE(k.ekran->kaydetMetni(), QStringLiteral("BUGÜNKÜ İHLALİ GÜNCELLE"));
        QCOMPARE(k.ekran->isaretli(), (QStringList{"Ayakkabı", "Saç"}));
        QCOMPARE(k.ekran->notAlani()->toPlainText(), QStringLiteral("A notu: geç kaldı"));
        PaneldekiSoru *soru = k.ekran->notSorusu();
        QVERIFY(soru->isVisible());
        QCOMPARE(soru->metin(), QStringLiteral("Bugünkü kayıtta başka bir not var (Zeynep Şahin): “kapıda”. Sizin "
                                               "yazdığınız not onun yerine mi geçsin?"));
        k.ekran->kaydet();
        QTRY_COMPARE(sonBildirim(k.ekran), QStringLiteral("Önce hangi notun kalacağını seçin; kayıt gönderilmedi."));
        QVERIFY(k.o.istekler("PATCH", "/v1/kiyafet/ihlaller/ih-bugun").isEmpty());

        (kayittakini ? soru->gecDugmesi() : soru->kalDugmesi())->click();
        QVERIFY(!soru->isVisible());
        const QString not_ = kayittakini ? QStringLiteral("kapıda") : QStringLiteral("A notu: geç kaldı");
        QCOMPARE(k.ekran->notAlani()->toPlainText(), not_);
        k.ekran->kaydet();
        QTRY_COMPARE(sonBildirim(k.ekran), QStringLiteral("AYŞE YILMAZ için bugünkü ihlal güncellendi."));
        QVERIFY(!acikPencere(QStringLiteral("ortak_cakisma")));
        QCOMPARE(kayitta(k, QStringLiteral("o-1")), std::pair(QStringList{"Saç", "Ayakkabı"}, not_));
    }

    // Choosing a student whose record of today exists: the record's note
    // fills the note field. A note typed before the record came in is the
    // user's: the panel asks which stays, and nothing is overwritten.
    void bugunkuNot_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::newRow("yazılmamış") << QString();
        QTest::newRow("kayıt gelmeden yazılmış") << QStringLiteral("benim notum");
        QTest::newRow("aynısı yazılmış") << QStringLiteral("kapıda");
    }
    void bugunkuNot()
    {
        QFETCH(QString, yazilan);
        KiyafetOrtami k([](SahteSunucu &s) {
            s.veri()["kiyafet"]["ihlaller"].push_back(Json{{"id", "ih-bugun"}, {"ogrenci_id", "o-1"},
                                                           {"tarih", kiyafetBugunu().toStdString()},
                                                           {"zaman", "2025-03-05T08:15:00Z"}, {"kriterler", {"Saç"}},
                                                           {"aciklama", "kapıda"}, {"kaydeden", "Zeynep Şahin"},
                                                           {"duzeltildi", false}});
        });
        const QString yol = kiyafet::ogrenciKayitlariYolu(QStringLiteral("o-1"));
        k.o.sunucu.yanitlariTut([yol](const SahteSunucu::Kayit &r) { return r.yol == yol; });
        k.ekran->sec(k.ogrenci(QStringLiteral("o-1")));
        QTRY_COMPARE(k.o.sunucu.tutulanYanitlar(), 1);
        if (!yazilan.isEmpty())
            k.ekran->notAlani()->setPlainText(yazilan);
        k.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(!k.ekran->gecmisYukleniyor());
        QCOMPARE(k.ekran->isaretli(), QStringList{"Saç"});
        const bool soruVar = yazilan == QLatin1String("benim notum");
        QCOMPARE(k.ekran->notSorusu()->isVisible(), soruVar);
        QCOMPARE(k.ekran->notAlani()->toPlainText(), soruVar ? yazilan : QStringLiteral("kapıda"));
    }

    // Digits typed over the unsaved marks of a chosen student go on into
    // the number field at a hand's pace, on the keypad or the keyboard,
    // while the panel asks; the first starts a new number rather than
    // running on the chosen student's. "Kaydetmeden devam et" goes on to the
    // number typed whole, "Vazgeç" keeps the student and the marks and the
    // typed number visibly goes. Without unsaved marks the number is simply
    // the next one.
    void numaraSoruDururkenYazilir_data()
    {
        QTest::addColumn<bool>("isaretli");
        QTest::addColumn<bool>("tuslarla");
        QTest::addColumn<bool>("devam");
        QTest::newRow("klavye, devam") << true << false << true;
        QTest::newRow("tuşlar, vazgeç") << true << true << false;
        QTest::newRow("değişiklik yok") << false << false << true;
    }
    void numaraSoruDururkenYazilir()
    {
        QFETCH(bool, isaretli);
        QFETCH(bool, tuslarla);
        QFETCH(bool, devam);
        KiyafetOrtami k;
        k.etkinPencere();
        k.elleSec(QStringLiteral("101"));
        if (isaretli)
            k.cip(QStringLiteral("Saç"))->click();
        QTRY_COMPARE(k.ekran->isaretli().isEmpty(), !isaretli);
        if (tuslarla) {
            elleYaz(k.ekran->tuslar(), QStringLiteral("108"), 150);
        } else {
            k.ekran->numaraAlani()->setFocus();
            elleKlavyeyleYaz(QStringLiteral("108"), 150);
        }
        if (!isaretli) {
            QTRY_COMPARE(k.ekran->secili()->id, QStringLiteral("o-2"));
            QCOMPARE(k.ekran->numaraAlani()->text(), QStringLiteral("108"));
            return;
        }
        PaneldekiSoru *soru = k.ekran->birakmaSorusu();
        QTRY_VERIFY(soru->isVisible());
        QCOMPARE(k.ekran->numaraAlani()->text(), QStringLiteral("108"));
        QCOMPARE(k.ekran->secili()->id, QStringLiteral("o-1"));
        QCOMPARE(k.ekran->isaretli(), QStringList{"Saç"});
        (devam ? soru->gecDugmesi() : soru->kalDugmesi())->click();
        QVERIFY(!soru->isVisible());
        if (devam) {
            QTRY_COMPARE(k.ekran->secili()->id, QStringLiteral("o-2"));
            QVERIFY(k.ekran->isaretli().isEmpty());
            QCOMPARE(k.ekran->numaraAlani()->text(), QStringLiteral("108"));
        } else {
            QCOMPARE(k.ekran->secili()->id, QStringLiteral("o-1"));
            QCOMPARE(k.ekran->isaretli(), QStringList{"Saç"});
            QCOMPARE(k.ekran->numaraAlani()->text(), QStringLiteral("101"));
        }
        QVERIFY(k.o.istekler("POST", "/v1/kiyafet/ihlaller").isEmpty());
    }

    // The marks are saved while the panel asks about the number typed over
    // them: once the save is in, nothing is left unsaved, and the number
    // typed goes on by itself.
    void soruDururkenKaydedilir()
    {
        KiyafetOrtami k;
        k.sec(QStringLiteral("o-1"));
        k.ekran->isaretle(QStringLiteral("Saç"), true);
        k.ekran->tuslar()->yaz(QStringLiteral("108"));
        QTRY_VERIFY(k.ekran->birakmaSorusu()->isVisible());
        k.ekran->kaydet();
        QTRY_COMPARE(sonBildirim(k.ekran), QStringLiteral("AYŞE YILMAZ için ihlal kaydedildi."));
        QTRY_COMPARE(k.ekran->secili()->id, QStringLiteral("o-2"));
        QCOMPARE(k.ekran->numaraAlani()->text(), QStringLiteral("108"));
        QVERIFY(!k.ekran->birakmaSorusu()->isVisible());
        QCOMPARE(k.kayitli(QStringLiteral("o-1")), QStringList{"Saç"});
    }

    // F5 (and the periodic refresh) with a student chosen: the student's
    // records are read again, the form stays; a record a colleague made
    // meanwhile shows in the badge and the button.
    void yenilemeSeciliOgrenciyiOkur()
    {
        KiyafetOrtami k;
        k.sec(QStringLiteral("o-1"));
        k.ekran->isaretle(QStringLiteral("Saç"), true);
        QCOMPARE(gecmisCipi(k.ekran), QStringLiteral("Temiz"));
        k.bugunKaydet(QStringLiteral("o-1"), Json::array({"Ayakkabı"}));
        Tazeleme::simdi();
        QTRY_COMPARE(gecmisCipi(k.ekran), QStringLiteral("1 kayıtlı ihlal"));
        QCOMPARE(k.ekran->kaydetMetni(), QStringLiteral("BUGÜNKÜ İHLALİ GÜNCELLE"));
        QCOMPARE(k.ekran->secili()->id, QStringLiteral("o-1"));
        QCOMPARE(k.ekran->isaretli(), (QStringList{"Ayakkabı", "Saç"}));
        QCOMPARE(k.ekran->notAlani()->toPlainText(), QStringLiteral("kapıda"));
        QVERIFY(!k.ekran->notSorusu()->isVisible());
    }
};

KAVROLA_TEST(TstKiyafetSorulari)
#include "tst_kiyafet_sorulari.moc"
