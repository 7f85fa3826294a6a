#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/tema_ayari.h"
#include "main/kavrola.h"
#include "main/main.h"
#include "sahte_sunucu.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

template <typename T>
T bekle(QCoro::Task<T> gorev)
{
    std::optional<T> sonuc;
    [](QCoro::Task<T> g, std::optional<T> &s) -> QCoro::Task<> { s = co_await std::move(g); }(std::move(gorev), sonuc);
    return sonuc.value_or(T());
}

} // namespace

class TstMain : public QObject
{
    Q_OBJECT

    QTemporaryDir dizin_;

private Q_SLOTS:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dizin_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dizin_.path());
    }

    void surumVeCihaz()
    {
        const QString numara = bekle(kavrola::main::surumNumarasi());
        QVERIFY(!numara.isEmpty());
        QVERIFY(!numara.contains(u'+'));
        QCOMPARE(bekle(kavrola::main::surum()), numara + QStringLiteral("+1"));
        QVERIFY(bekle(kavrola::main::cihazAdi()).endsWith(QStringLiteral(" (Windows bilgisayar programı)")));
    }

    // The entry: fonts, licence, stored theme, version, then the root view
    // that follows the session from its loading state.
    void giris()
    {
        QSettings(QStringLiteral("Kavrola"), QStringLiteral("Kavrola")).setValue(QStringLiteral("tema_koyu"), true);
        SahteSunucu sunucu;
        sunucu.dinle();
        qputenv("KAVROLA_SUNUCU", sunucu.adres().toUtf8());

        std::unique_ptr<QWidget> kok(kavrola::main::main());
        auto *kavrola = qobject_cast<Kavrola *>(kok.get());
        QVERIFY(kavrola);
        QVERIFY(QFontDatabase::families().contains(QStringLiteral("Plus Jakarta Sans")));
        QCOMPARE(QApplication::font().family(), QStringLiteral("Plus Jakarta Sans"));
        QCOMPARE(kavrola::main::lisanslar().size(), 1);
        QVERIFY(kavrola::main::lisanslar().first().metin().contains(QStringLiteral("SIL OPEN FONT LICENSE Version 1.1")));
        QVERIFY(kavrola::main::lisanslar().first().metin().contains(QStringLiteral("Plus Jakarta Sans Project Authors")));
        QVERIFY(!kavrola::main::programSurumu.isEmpty());
        QCOMPARE(QLocale().language(), QLocale::Turkish);
        // The toolkit's own texts are Turkish too: a text field's menu.
        QLineEdit alan;
        std::unique_ptr<QMenu> menu(alan.createStandardContextMenu());
        QStringList eylemler;
        for (const QAction *eylem : menu->actions())
            eylemler << eylem->text().section(u'\t', 0, 0);
        QVERIFY2(eylemler.contains(QStringLiteral("&Kopyala")), qPrintable(eylemler.join(u'|')));
        // The stored dark variant is in force before the first frame.
        QVERIFY(AppTheme::koyuMu());
        QCOMPARE(TemaAyari::ornek().mod(), TemaModu::koyu);

        // The session's start reads the secure store, which may be slow or
        // missing here; the root follows whatever state comes.
        QTRY_VERIFY_WITH_TIMEOUT(kavrola->oturum().durum() != OturumDurumu::yukleniyor, 60000);
        QVERIFY(!qobject_cast<OrtadaYukleniyor *>(kavrola->kapi()->ekran()));
        AppTheme::uygula(false);
    }
};

KAVROLA_TEST(TstMain)
#include "tst_main.moc"
