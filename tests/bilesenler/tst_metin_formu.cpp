/*
 * Opens a text form dialog over a window and checks which result its coroutine hands back. A
 * helper starts the coroutine, returns the open dialog and stores the result once the dialog is
 * answered, so a case can type, press keys and then compare. The cases cover trimming, required
 * and optional fields, when Enter confirms, the length limit, and a layout in which a long title
 * must not squeeze the fields.
 */
#include "bilesenler/metin_formu.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

using Sonuc = std::optional<std::optional<QStringList>>;

// Opens the dialog over a window and keeps its result when it completes.
struct Acilis
{
    QWidget pencere;
    // Has three states: empty while the dialog is unanswered, set but holding nothing after a
    // cancel, and set with one text per field after a confirmation. Comparing only one level would
    // confuse a cancel with a dialog that is still open.
    Sonuc sonuc;

    // Returns while the dialog is still open. The lambda captures nothing and takes everything by
    // value, because a coroutine copies its parameters into its own frame. Captures would live in
    // the temporary lambda, which is gone by the time the dialog is answered.
    MetinFormu *ac(const QList<MetinFormu::Alan> &alanlar, const QString &baslik = QStringLiteral("Yeni program"),
                   const std::optional<QString> &aciklama = std::nullopt, QWidget *ek = nullptr)
    {
        pencere.show();
        [](Acilis *a, QList<MetinFormu::Alan> alanlar, QString baslik, std::optional<QString> aciklama,
           QWidget *ek) -> QCoro::Task<> {
            a->sonuc = co_await MetinFormu::goster(&a->pencere, alanlar, baslik, aciklama, QStringLiteral("Tamam"), ek);
        }(this, alanlar, baslik, aciklama, ek);
        // Works only because the coroutine runs at once up to its first suspension, by which time
        // the dialog is a child of the window.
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
        // Runs once before the first case, so the heights compared in alanlarEzilmez are those of
        // the themed controls.
        AppTheme::uygula(false);
    }

    void tekAlandaEnterKirpilmisMetinVerir()
    {
        Acilis a;
        // The last value in each field's braces says whether the field is required.
        MetinFormu *f = a.ac({{QStringLiteral("Programın adı"), QStringLiteral("  Güz  "), true}});
        QVERIFY(f);
        QCOMPARE(f->kontroller().first()->maxLength(), 80);
        // With a single field, Enter is enough to confirm; ikiAlandaEnterEtkisiz shows the
        // opposite for two.
        QTest::keyClick(f->kontroller().first(), Qt::Key_Return);
        // Polls, since the coroutine may resume only when the event loop runs again.
        QTRY_COMPARE(a.sonuc, Sonuc(QStringList{QStringLiteral("Güz")}));
    }

    void istegeBagliAlanBosKalabilir()
    {
        Acilis a;
        MetinFormu *f = a.ac({{QStringLiteral("Kısa ad"), std::nullopt, false}, {QStringLiteral("Ad"), std::nullopt, true}});
        f->kontroller()[1]->setText(QStringLiteral(" 9-A "));
        f->findChild<QPushButton *>(QStringLiteral("onay"))->click();
        // An optional field left blank still takes its place in the list as an empty string, so
        // results can be read by field position.
        QTRY_COMPARE(a.sonuc, Sonuc(QStringList{QString(), QStringLiteral("9-A")}));
    }

    void zorunluBosAlanKapatmaz()
    {
        Acilis a;
        // Three spaces count as empty, because the check applies to the trimmed text.
        MetinFormu *f = a.ac({{QStringLiteral("Ad"), QStringLiteral("   "), true}});
        f->findChild<QPushButton *>(QStringLiteral("onay"))->click();
        // Gives a wrongly accepted dialog the chance to deliver its result before the check that
        // there is none.
        QCoreApplication::processEvents();
        QVERIFY(!a.sonuc);
        QVERIFY(f->isVisible());
        f->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
        // Cancelling sets the outer optional and leaves the inner one empty.
        QTRY_COMPARE(a.sonuc, Sonuc(std::optional<QStringList>()));
    }

    void ikiAlandaEnterEtkisiz()
    {
        Acilis a;
        MetinFormu *f = a.ac({{QStringLiteral("Bir"), QStringLiteral("x"), true}, {QStringLiteral("İki"), QStringLiteral("y"), true}});
        // With several fields, Enter in the first one must not send a form whose other fields the
        // user may not have reached.
        QTest::keyClick(f->kontroller().first(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY(!a.sonuc);
        QVERIFY(f->isVisible());
        // Escape gives the same result as the cancel button.
        QTest::keyClick(f, Qt::Key_Escape);
        QTRY_COMPARE(a.sonuc, Sonuc(std::optional<QStringList>()));
    }

    void alanlarEzilmez_data()
    {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<bool>("ekli");
        const QString uzun = QStringLiteral("Görsel Sanatlar ve Çağdaş Işık Tasarımı Üzerine Uygulamalı Şövale Çalışması "
                                            "İĞÜŞ: 2 saatlik kartı böl");
        QTest::newRow("uzun başlık") << uzun << false;
    }

    // A long title wraps within the dialog, and no field is given less than
    // its own height: the text in it stays readable.
    void alanlarEzilmez()
    {
        QFETCH(QString, baslik);
        QFETCH(bool, ekli);
        Acilis a;
        a.pencere.resize(1360, 860);
        QWidget *ek = nullptr;
        if (ekli) {
            ek = new QWidget;
            auto *d = new QVBoxLayout(ek);
            d->setContentsMargins(0, 0, 0, 0);
            for (const char *ilk : {"— Hesap yok —", "Gün sınırı yok"}) {
                auto *kutu = new QComboBox(ek);
                kutu->addItem(QString::fromUtf8(ilk));
                d->addWidget(kutu);
                auto *not_ = new QLabel(QStringLiteral("Günleri program seçer. Belli günler isteniyorsa öteki günleri "
                                                       "uygunluktan kapatın."),
                                        ek);
                not_->setWordWrap(true);
                d->addWidget(not_);
            }
        }
        MetinFormu *f = a.ac({{QStringLiteral("Parçalar (ör. 11)"), QStringLiteral("11"), true},
                              {QStringLiteral("Kısa ad"), std::nullopt, false}},
                             baslik,
                             QStringLiteral("Her rakam bir kart: \"11\" iki tek saat, \"21\" önce 2 sonra 1 saat. 10 ve "
                                            "üstü için artı kullanın (\"10+2\")."),
                             ek);
        QVERIFY(f);
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QTRY_VERIFY(f->isVisible());
        // The window is 1360 wide, so there would be room for the title on one line. The limit
        // proves that it wraps instead of stretching the dialog.
        QVERIFY2(f->width() <= 640, qPrintable(QString::number(f->width())));
        QList<QWidget *> alanlar;
        for (QLineEdit *e : f->findChildren<QLineEdit *>())
            alanlar << e;
        for (QComboBox *k : f->findChildren<QComboBox *>())
            alanlar << k;
        // Keeps the loop below from passing simply because it found no fields.
        QCOMPARE(alanlar.size(), ekli ? 4 : 2);
        for (QWidget *w : std::as_const(alanlar))
            QVERIFY2(w->height() >= w->sizeHint().height(),
                     qPrintable(QStringLiteral("%1: %2 < %3").arg(w->metaObject()->className()).arg(w->height())
                                    .arg(w->sizeHint().height())));
        f->reject();
    }

    void uzunlukSiniri()
    {
        Acilis a;
        MetinFormu *f = a.ac({{QStringLiteral("Ad"), std::nullopt, true}});
        // The limit also holds for text set by code: of 100 letters, 80 remain.
        f->kontroller().first()->setText(QString(100, u'a'));
        QCOMPARE(f->kontroller().first()->text().size(), 80);
        f->reject();
    }
};

KAVROLA_TEST(TstMetinFormu)
#include "tst_metin_formu.moc"
