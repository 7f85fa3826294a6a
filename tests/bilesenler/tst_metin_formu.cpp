#include "bilesenler/metin_formu.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using Sonuc = std::optional<std::optional<QStringList>>;

// Opens the dialog over a window and keeps its result when it completes.
struct Acilis
{
    QWidget pencere;
    Sonuc sonuc;

    MetinFormu *ac(const QList<MetinFormu::Alan> &alanlar)
    {
        pencere.show();
        [](Acilis *a, QList<MetinFormu::Alan> alanlar) -> QCoro::Task<> {
            a->sonuc = co_await MetinFormu::goster(&a->pencere, alanlar, QStringLiteral("Yeni program"));
        }(this, alanlar);
        return pencere.findChild<MetinFormu *>();
    }
};

} // namespace

class TstMetinFormu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        AppTheme::uygula(false);
    }

    void tekAlandaEnterKirpilmisMetinVerir()
    {
        Acilis a;
        MetinFormu *f = a.ac({{QStringLiteral("Programın adı"), QStringLiteral("  Güz  "), true}});
        QVERIFY(f);
        QCOMPARE(f->kontroller().first()->maxLength(), 80);
        QTest::keyClick(f->kontroller().first(), Qt::Key_Return);
        QTRY_COMPARE(a.sonuc, Sonuc(QStringList{QStringLiteral("Güz")}));
    }

    void istegeBagliAlanBosKalabilir()
    {
        Acilis a;
        MetinFormu *f = a.ac({{QStringLiteral("Kısa ad"), std::nullopt, false}, {QStringLiteral("Ad"), std::nullopt, true}});
        f->kontroller()[1]->setText(QStringLiteral(" 9-A "));
        f->findChild<QPushButton *>(QStringLiteral("onay"))->click();
        QTRY_COMPARE(a.sonuc, Sonuc(QStringList{QString(), QStringLiteral("9-A")}));
    }

    void zorunluBosAlanKapatmaz()
    {
        Acilis a;
        MetinFormu *f = a.ac({{QStringLiteral("Ad"), QStringLiteral("   "), true}});
        f->findChild<QPushButton *>(QStringLiteral("onay"))->click();
        QCoreApplication::processEvents();
        QVERIFY(!a.sonuc);
        QVERIFY(f->isVisible());
        f->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
        QTRY_COMPARE(a.sonuc, Sonuc(std::optional<QStringList>()));
    }

    void ikiAlandaEnterEtkisiz()
    {
        Acilis a;
        MetinFormu *f = a.ac({{QStringLiteral("Bir"), QStringLiteral("x"), true}, {QStringLiteral("İki"), QStringLiteral("y"), true}});
        QTest::keyClick(f->kontroller().first(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY(!a.sonuc);
        QVERIFY(f->isVisible());
        QTest::keyClick(f, Qt::Key_Escape);
        QTRY_COMPARE(a.sonuc, Sonuc(std::optional<QStringList>()));
    }

    void uzunlukSiniri()
    {
        Acilis a;
        MetinFormu *f = a.ac({{QStringLiteral("Ad"), std::nullopt, true}});
        f->kontroller().first()->setText(QString(100, u'a'));
        QCOMPARE(f->kontroller().first()->text().size(), 80);
        f->reject();
    }
};

KAVROLA_TEST(TstMetinFormu)
#include "tst_metin_formu.moc"
