/*
 * Checks that an unsaved timetable edit is not dropped without a question when the user leaves,
 * reloads, signs out or closes the program. The whole root view runs in a test environment that
 * records requests: the fixture signs in through the school code and login screens, opens a
 * timetable and removes one placement. The tests then start an action, find the question by its
 * title, press its cancel or approve button, and compare page counts, request counts and editor
 * state. Answers arrive through the event loop, so expected changes are polled for, while a short
 * wait precedes checks that nothing happened.
 */
#include "bilesenler/dugmeler.h"
#include "bilesenler/klavye_donusu.h"
#include "bilesenler/kutular.h"
#include "ekranlar/ders_programi/ders_cizelgesi_ekrani.h"
#include "ekranlar/ders_programi/ders_programlari_ekrani.h"
#include "ekranlar/kabuk/giris_ekrani.h"
#include "ekranlar/kabuk/masaustu_kabuk.h"
#include "ekranlar/kabuk/okul_kodu_ekrani.h"
#include "main/kavrola.h"
#include "test_kaydi.h"
#include "yardimci_basma.h"
#include "yardimci_ortam.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {

// The question open in the root's window, with its title.
QDialog *soru(QWidget *kok, const QString &baslik)
{
    // Visibility is tested before the title because an answered dialog can stay among the root's
    // children after it closes. An open dialog of this object name must carry a label named
    // "baslik".
    for (QDialog *d : kok->findChildren<QDialog *>(QStringLiteral("ortak_soru")))
        if (d->isVisible() && d->findChild<QLabel *>(QStringLiteral("baslik"))->text() == baslik)
            return d;
    // Null lets callers poll with QTRY_VERIFY until the question opens.
    return nullptr;
}

// The root view signed in, the timetable section chosen and a timetable
// open in the editor with an unsaved change.
struct AcikBolum
{
    // Declared before the root, so it is built first and destroyed last: the root is made from its
    // services. The two pointers at the end refer to views found inside the root and own nothing.
    EkranOrtami ortam;
    std::unique_ptr<Kavrola> kok;
    MasaustuKabuk *kabuk = nullptr;
    DersCizelgesiEkrani *editor = nullptr;

    AcikBolum()
    {
        kok = std::make_unique<Kavrola>(ortam.hizmetler());
        kok->resize(1360, 860);
        kok->show();
        kok->oturum().baslat();
        OkulKoduEkrani *okul = nullptr;
        // The assignment is part of the polled expression, so each retry searches again and the
        // pointer is set once the screen exists.
        QTRY_VERIFY((okul = kok->findChild<OkulKoduEkrani *>()));
        QTest::keyClicks(okul->kodAlani(), QStringLiteral("DENEME"));
        okul->devamDugmesi()->click();
        GirisEkrani *giris = nullptr;
        QTRY_VERIFY((giris = kok->findChild<GirisEkrani *>()));
        giris->kullaniciAdi()->setText(EkranOrtami::yonetici);
        giris->sifre()->setText(EkranOrtami::yoneticiSifresi);
        giris->girisDugmesi()->click();
        QTRY_VERIFY((kabuk = kok->findChild<MasaustuKabuk *>()));
        kabuk->sec(QStringLiteral("ders_programi"));
        auto *liste = qobject_cast<DersProgramlariEkrani *>(kabuk->yigin(QStringLiteral("ders_programi"))->ilkEkran());
        QVERIFY(liste);
        QTRY_VERIFY(liste->veri());
        liste->ac(QStringLiteral("p-guz"));
        QTRY_VERIFY((editor = qobject_cast<DersCizelgesiEkrani *>(kabuk->yigin(QStringLiteral("ders_programi"))->ustSayfa())));
        // The editor page can be on top before its timetable has loaded, and the edit that follows
        // needs the document.
        QTRY_VERIFY(editor->durum().belge);
        // The loaded timetable has 7 placements, so this leaves 6 and marks the editor as changed.
        editor->kaldir(0);
    }
};

} // namespace

class TstDersProgramiBolumu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // One test closes the root window. With Qt's default, closing the last window would ask the
    // application to quit while later tests still need its event loop.
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // Choosing the section that is already open means going back to its first page, from 2 pages
    // to 1. Cancelling keeps both pages, and the second attempt must ask again.
    void bolumeTekrarTiklamakSorar()
    {
        AcikBolum b;
        BolumYigini *yigin = b.kabuk->yigin(QStringLiteral("ders_programi"));
        b.kabuk->sec(QStringLiteral("ders_programi"));
        QDialog *d = nullptr;
        QTRY_VERIFY((d = soru(b.kok.get(), QStringLiteral("Kaydedilmemiş değişiklik var"))));
        d->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
        // Gives a mistaken page change time to happen; an immediate comparison would pass before
        // it.
        QTest::qWait(50);
        QCOMPARE(yigin->sayfaSayisi(), 2);
        b.kabuk->sec(QStringLiteral("ders_programi"));
        QTRY_VERIFY((d = soru(b.kok.get(), QStringLiteral("Kaydedilmemiş değişiklik var"))));
        d->findChild<QPushButton *>(QStringLiteral("onay"))->click();
        QTRY_COMPARE(yigin->sayfaSayisi(), 1);
    }

    // F5 and the sidebar's "Yenile (F5)" reload the open editor, not the
    // list under it; over unsaved edits, also those a reload kept one undo
    // step away, they ask first. Only the button says "Ekran yenilendi.".
    void f5AcikEditoruYeniler()
    {
        AcikBolum b;
        auto listeIstekleri = [&] {
            return b.ortam.istekler(QStringLiteral("/v1/yonetim/ders-programlari")).size();
        };
        auto editorIstekleri = [&] {
            return b.ortam.istekler(QStringLiteral("/v1/yonetim/ders-programlari/p-guz")).size();
        };
        // Opening the section and the editor has already sent requests, so later counts are
        // compared with these starting values.
        const qsizetype liste = listeIstekleri();
        const qsizetype editor = editorIstekleri();
        b.kok->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(b.kok.get()));
        QTest::keyClick(b.editor, Qt::Key_F5);
        QDialog *d = nullptr;
        QTRY_VERIFY((d = soru(b.kok.get(), QStringLiteral("Kaydedilmemiş değişiklik var"))));
        d->findChild<QPushButton *>(QStringLiteral("onay"))->click();
        QTRY_VERIFY(!b.editor->durum().kirli);
        QCOMPARE(b.editor->durum().belge->yerlesimler.size(), 7);
        QCOMPARE(editorIstekleri(), editor + 1);
        QVERIFY(EkranOrtami::sonBildirim(b.kok.get()) != QStringLiteral("Ekran yenilendi."));

        // The editor is unchanged at this point, yet the question is expected again because undo
        // can still bring the dropped edit back.
        b.kabuk->kenarCubugu()->yenileDugmesi()->click();
        QTRY_VERIFY((d = soru(b.kok.get(), QStringLiteral("Kaydedilmemiş değişiklik var"))));
        d->findChild<QPushButton *>(QStringLiteral("onay"))->click();
        QTRY_COMPARE(editorIstekleri(), editor + 2);
        QTRY_COMPARE(EkranOrtami::sonBildirim(b.kok.get()), QStringLiteral("Ekran yenilendi."));
        // A second, late reload would show up as editor + 3 after this wait.
        QTest::qWait(50);
        QCOMPARE(editorIstekleri(), editor + 2);
        QCOMPARE(listeIstekleri(), liste);
        QVERIFY(b.editor->dugme(QStringLiteral("geri_al"))->isEnabled());
    }

    // Leaving the editor through its question, F5 reloads the list at once,
    // sent as the keyboard sends it, to the window that has it: no click
    // into the list first.
    void soruylaCikincaF5ListeyiYeniler()
    {
        KlavyeDonusu::kur();
        AcikBolum b;
        BolumYigini *yigin = b.kabuk->yigin(QStringLiteral("ders_programi"));
        b.kok->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(b.kok.get()));
        QPushButton *geri = b.editor->dugme(QStringLiteral("geri"));
        // The click goes to the native window at the button's mapped position, so Qt finds the
        // target and moves focus as it does for a real press.
        QTest::mouseClick(geri->window()->windowHandle(), Qt::LeftButton, {}, geri->mapTo(geri->window(), geri->rect().center()));
        QDialog *d = nullptr;
        QTRY_VERIFY((d = soru(b.kok.get(), QStringLiteral("Kaydedilmemiş değişiklik var"))));
        QVERIFY(QTest::qWaitForWindowActive(d));
        QPushButton *onay = d->findChild<QPushButton *>(QStringLiteral("onay"));
        // Moves the test's mouse clock ahead, so this press carries a clearly later time than the
        // one on the back button.
        QTest::lastMouseTimestamp += ulong(elMs(1000));
        QTest::mouseClick(d->windowHandle(), Qt::LeftButton, {}, onay->mapTo(d, onay->rect().center()));
        QTRY_COMPARE(yigin->sayfaSayisi(), 1);
        auto listeIstekleri = [&] { return b.ortam.istekler(QStringLiteral("/v1/yonetim/ders-programlari")).size(); };
        // The list reloads when the editor closes.
        QTest::qWait(100);
        // While the dialog closes there may briefly be no focus window, and the key needs one to
        // be sent to.
        QTRY_VERIFY(QGuiApplication::focusWindow());
        // Read after the wait, so the reload caused by closing the editor is not counted as the
        // one from F5.
        const qsizetype liste = listeIstekleri();
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_F5);
        QTRY_COMPARE(listeIstekleri(), liste + 1);
    }

    void programKapanirkenOnceDegisiklikSorulur()
    {
        AcikBolum b;
        // close() is refused at once because the answer comes later through a dialog; approving
        // the questions is what finally hides the window.
        QVERIFY(!b.kok->close());
        QDialog *d = nullptr;
        QTRY_VERIFY((d = soru(b.kok.get(), QStringLiteral("Kaydedilmemiş değişiklik var"))));
        d->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
        QTest::qWait(50);
        QVERIFY(!soru(b.kok.get(), QStringLiteral("Programdan çıkılsın mı?")));
        QVERIFY(b.kok->isVisible());
        QVERIFY(b.editor->durum().kirli);

        // The second round approves: first the unsaved change, then the exit question, in that
        // order.
        QVERIFY(!b.kok->close());
        QTRY_VERIFY((d = soru(b.kok.get(), QStringLiteral("Kaydedilmemiş değişiklik var"))));
        d->findChild<QPushButton *>(QStringLiteral("onay"))->click();
        QTRY_VERIFY((d = soru(b.kok.get(), QStringLiteral("Programdan çıkılsın mı?"))));
        d->findChild<QPushButton *>(QStringLiteral("onay"))->click();
        QTRY_VERIFY(!b.kok->isVisible());
    }

    // Signing out asks about the edit before its own confirmation. Cancelling ends the chain
    // there, so the second question does not open and the session stays open.
    void cikisYapmadanOnceSorulur()
    {
        AcikBolum b;
        b.kabuk->cikis();
        QDialog *d = nullptr;
        QTRY_VERIFY((d = soru(b.kok.get(), QStringLiteral("Kaydedilmemiş değişiklik var"))));
        d->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
        QTest::qWait(50);
        QVERIFY(!soru(b.kok.get(), QStringLiteral("Çıkış yap")));
        QCOMPARE(b.kok->oturum().durum(), OturumDurumu::acik);
    }
};

// The moc output is included after the class because a Q_OBJECT class defined in a .cpp file needs
// it in the same source.
KAVROLA_TEST(TstDersProgramiBolumu)
#include "tst_ders_programi_bolumu.moc"
