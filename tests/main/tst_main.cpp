#include "bilesenler/dosya_secimi.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/tema_ayari.h"
#include "main/kavrola.h"
#include "cekirdek/ortak/program_bilgisi.h"
#include "main/main.h"
#include "sahte_sunucu.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <memory>

namespace {

template <typename T>
T bekle(QCoro::Task<T> gorev)
{
    std::optional<T> sonuc;
    [](QCoro::Task<T> g, std::optional<T> &s) -> QCoro::Task<> { s = co_await std::move(g); }(std::move(gorev), sonuc);
    return sonuc.value_or(T());
}

// The texts of a file dialog's detailed list over a folder holding a folder
// and a 1536-byte file last changed on 14 March 2025 at 09:05. The file's
// type (named by the system's file types) is left out, and the folder's
// date, of today, stands as "gün" when it has the Turkish form.
QStringList dosyaPenceresiMetinleri()
{
    QTemporaryDir klasor;
    QDir(klasor.path()).mkdir(QStringLiteral("Belgeler"));
    QFile dosya(klasor.filePath(QStringLiteral("liste.xlsx")));
    if (!dosya.open(QIODevice::WriteOnly) || dosya.write(QByteArray(1536, 'x')) != 1536 || !dosya.flush()
        || !dosya.setFileTime(QDateTime(QDate(2025, 3, 14), QTime(9, 5)), QFileDevice::FileModificationTime))
        return {};
    dosya.close();
    std::unique_ptr<QFileDialog> p(dosya_secimi::pencere(nullptr, QStringLiteral("Aç")));
    p->setViewMode(QFileDialog::Detail);
    p->setDirectory(klasor.path());
    auto *liste = p->findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *model = qobject_cast<QFileSystemModel *>(liste->model());
    if (!QTest::qWaitFor([&] { return model->rowCount(liste->rootIndex()) == 2; }))
        return {};
    model->sort(0);
    // The cell as the dialog draws it: what the delegate puts in its option.
    struct Acik : QStyledItemDelegate
    {
        using QStyledItemDelegate::initStyleOption;
    };
    const auto hazirla = &Acik::initStyleOption;
    auto *cizici = qobject_cast<QStyledItemDelegate *>(liste->itemDelegate());
    QStringList metinler;
    for (int satir = 0; satir < 2; ++satir) {
        for (int sutun = 0; sutun < 4; ++sutun) {
            QStyleOptionViewItem o;
            (cizici->*hazirla)(&o, model->index(satir, sutun, liste->rootIndex()));
            if (satir == 0 && sutun == 3 && QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$")).match(o.text).hasMatch())
                o.text = QStringLiteral("gün");
            metinler.append(satir == 1 && sutun == 2 ? QString() : o.text);
        }
    }
    return metinler;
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
        QVERIFY(!program_bilgisi::surum.isEmpty());
        QCOMPARE(QLocale().language(), QLocale::Turkish);
        // The toolkit's own texts are Turkish too: a text field's menu.
        QLineEdit alan;
        std::unique_ptr<QMenu> menu(alan.createStandardContextMenu());
        QStringList eylemler;
        for (const QAction *eylem : menu->actions())
            eylemler << eylem->text().section(u'\t', 0, 0);
        QVERIFY2(eylemler.contains(QStringLiteral("&Kopyala")), qPrintable(eylemler.join(u'|')));
        // So are a file dialog's sizes, dates and folder types, whatever the
        // system's locale (C here).
        QCOMPARE(dosyaPenceresiMetinleri(),
                 (QStringList{QStringLiteral("Belgeler"), QString(), QStringLiteral("Klasör"), QStringLiteral("gün"),
                              QStringLiteral("liste.xlsx"), QStringLiteral("1,5 kB"), QString(),
                              QStringLiteral("14.03.2025 09:05")}));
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
