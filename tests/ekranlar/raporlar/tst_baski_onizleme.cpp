/*
 * Drives the print preview dialog through its real widgets and checks the layouts it builds, the
 * pages it draws, the texts it shows and the files it saves. Islem stands in for a report: the
 * dialog calls its function with a layout, and the helper notes that layout and returns a small
 * PDF or throws. Most tests open a dialog, wait for its kuruldu signal, change something and wait
 * again, because a build finishes only once the event loop runs. Remembered layouts and the save
 * dialog hook are shared by the whole process, so the first are cleared before each test and the
 * second is set by each test that saves.
 */
#include "bilesenler/excel_indirme.h"
#include "ekranlar/raporlar/baski_onizleme.h"
#include "test_kaydi.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A document of `sayfa` pages; fails while `hatali` is set.
struct Islem
{
    // Counts failed builds too, since it is raised before the throw.
    int cagri = 0;
    int sayfa = 3;
    bool hatali = false;
    // The layout of the latest build, which lets a test see what the dialog really asked for and
    // not only what its widgets show.
    PdfDuzeni son;

    // The returned function holds `this`, so the Islem must outlive the dialog; the tests declare
    // it first. Changes to `sayfa` or `hatali` take effect at the next build.
    BaskiOnizleme::BelgeIslemi islem()
    {
        return [this](const PdfDuzeni &d) {
            ++cagri;
            son = d;
            if (hatali)
                throw std::runtime_error("kurucu bozuldu");
            RaporBasligi c;
            c.yaziTipleri = RaporBasligi::yaziTipleriYukle();
            c.duzen = d;
            return pdf_raporlari::olustur(
                [this](const RaporBasligi &r) {
                    pdf::PdfBelgesi b(r.tema());
                    for (int i = 0; i < sayfa; ++i) {
                        pdf::YaziStili s;
                        // The requested layout is applied on top of an A4 base format, so it
                        // shapes the pages as it would in a real report.
                        b.sayfaEkle(r.duzen.bicim(pdf::SayfaBicimi::a4(20)),
                                    pdf::metin(QStringLiteral("Sayfa %1").arg(i + 1), s));
                    }
                    return b;
                },
                c);
        };
    }
};

// Stops the whole run when the widget is missing, so callers may use the result without a check.
// QVERIFY would not compile here, as it returns without a value.
template<typename T>
T *bul(QWidget *w, const char *ad)
{
    T *c = w->findChild<T *>(QLatin1String(ad));
    if (!c)
        qFatal("%s yok", ad);
    return c;
}

// Imitates a drag: the values arrive while the handle is held, and only the final
// setSliderDown(false) releases it. With {5, 3} the slider passes 5 and is let go at 3.
void surukle(QSlider *k, std::initializer_list<int> degerler)
{
    k->setSliderDown(true);
    for (int v : degerler)
        k->setValue(v);
    k->setSliderDown(false);
}

} // namespace

class TstBaskiOnizleme : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function and every data row. Several tests share the name "Liste", so
    // a layout remembered from one would otherwise change the opening state of the next.
    void init() { BaskiOnizleme::hatirlanan().clear(); }

    void raporTuru_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("tur");
        QTest::newRow("tarihli") << "Kilik_Kiyafet_Raporu_03.03.2025_09.03.2025.pdf" << "Kilik_Kiyafet_Raporu";
        QTest::newRow("düz ad") << "Veli_Riza_Formu" << "Veli_Riza_Formu";
        // A name that starts with digits leaves no report type, hence the empty text.
        QTest::newRow("rakamla başlar") << "2025_Listesi" << "";
    }
    void raporTuru()
    {
        QFETCH(QString, ad);
        QFETCH(QString, tur);
        QCOMPARE(BaskiOnizleme::raporTuru(ad), tur);
    }

    void degerMetinleri()
    {
        QCOMPARE(BaskiOnizleme::kenarMetni(std::nullopt), QStringLiteral("rapordaki gibi"));
        // Margins are shown in whole millimetres, so 12.4 reads as 12.
        QCOMPARE(BaskiOnizleme::kenarMetni(12.4), QStringLiteral("12 mm"));
        QCOMPARE(BaskiOnizleme::yaziMetni(0.85), QStringLiteral("%85"));
        // Zero extra line spacing means the report's own, so it reads like an unset margin and not
        // as "+0 pt".
        QCOMPARE(BaskiOnizleme::satirMetni(0), QStringLiteral("rapordaki gibi"));
        QCOMPARE(BaskiOnizleme::satirMetni(1.5), QStringLiteral("+1.5 pt"));
        QCOMPARE(BaskiOnizleme::satirMetni(2), QStringLiteral("+2 pt"));
    }

    // The heading stands larger than the document's name under it, with the
    // theme's fonts given in pixels as well.
    void baslikAdindanBuyuktur()
    {
        const QFont eski = QApplication::font();
        // Restores the application font even when a failing check returns early; later tests would
        // otherwise run with the pixel font.
        const auto geriAl = qScopeGuard([&] { QApplication::setFont(eski); });
        QFont piksel = eski;
        // A font sized in pixels reports -1 as its point size, so a heading size computed from
        // points alone would go wrong here.
        piksel.setPixelSize(14);
        QApplication::setFont(piksel);
        Islem is;
        BaskiOnizleme o(QStringLiteral("Liste.pdf"), is.islem(), false);
        QLabel *baslik = nullptr, *ad = nullptr;
        for (QLabel *e : o.findChildren<QLabel *>()) {
            if (e->text() == QStringLiteral("Baskı önizleme"))
                baslik = e;
            else if (e->text() == QStringLiteral("Liste.pdf"))
                ad = e;
        }
        QVERIFY(baslik && ad);
        QVERIFY(baslik->font().pointSizeF() > 0 || baslik->font().pixelSize() > 0);
        // QFontInfo resolves both fonts to pixels, which makes them comparable whichever unit each
        // was set in.
        QVERIFY2(QFontInfo(baslik->font()).pixelSize() > QFontInfo(ad->font()).pixelSize(),
                 qPrintable(QStringLiteral("%1 / %2").arg(QFontInfo(baslik->font()).pixelSize())
                                .arg(QFontInfo(ad->font()).pixelSize())));
    }

    // The first document's pages already fill the page area (they came as
    // 200-pixel thumbnails), and follow its width when the window changes.
    void sayfalarAlaniDoldurur()
    {
        Islem is;
        BaskiOnizleme o(QStringLiteral("Liste.pdf"), is.islem(), false);
        o.resize(1200, 800);
        o.show();
        QSignalSpy kuruldu(&o, &BaskiOnizleme::kuruldu);
        QVERIFY(kuruldu.wait());
        auto *alan = o.findChild<QScrollArea *>();
        // Reads the widgets afresh at each call, so it serves before and after the resize. A page
        // may be up to 60 pixels narrower than the area but never wider, and its pixmap must match
        // the label in device-independent size, so it is not a stretched thumbnail on any screen
        // scale.
        auto dolduruyor = [&] {
            const QList<QLabel *> sayfalar = alan->widget()->findChildren<QLabel *>();
            bool hepsi = sayfalar.size() == 3 && o.cizilenSayfa() == 3;
            for (QLabel *s : sayfalar)
                hepsi = hepsi && s->width() >= alan->width() - 60 && s->width() <= alan->width()
                        && s->pixmap().deviceIndependentSize().toSize() == s->size();
            return hepsi;
        };
        QTRY_VERIFY(dolduruyor());
        o.resize(900, 800);
        QTRY_VERIFY(dolduruyor());
    }

    void acilistaKurarIlkSayfayiOnceGosterir()
    {
        Islem is;
        is.sayfa = 6;
        BaskiOnizleme o(QStringLiteral("Liste_01.01.2025.pdf"), is.islem(), false);
        o.resize(1200, 800);
        o.show();
        QSignalSpy kuruldu(&o, &BaskiOnizleme::kuruldu);
        QVERIFY(kuruldu.wait());
        QCOMPARE(is.cagri, 1);
        QCOMPARE(o.sonuc()->sayfa, 6);
        // The signal comes when the document is ready, before all its pages are drawn.
        QVERIFY(o.cizilenSayfa() < 6);
        // One page per turn of the event loop, the first one first: turn the
        // loop by hand and note each count seen.
        QList<int> gorulen;
        // The limit of 1000 turns ends the loop if drawing stalls; the comparison below then fails
        // instead of hanging.
        for (int tur = 0; tur < 1000 && o.cizilenSayfa() < 6; ++tur) {
            QCoreApplication::processEvents();
            if (o.cizilenSayfa() > 0 && (gorulen.isEmpty() || gorulen.last() != o.cizilenSayfa()))
                gorulen.append(o.cizilenSayfa());
        }
        // Two pages drawn in one turn would leave a gap, such as 1, 3, and fail here.
        QCOMPARE(gorulen, (QList<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(bul<QLabel>(&o, "bilgi")->text(), QStringLiteral("6 sayfa · A4 dikey"));
        QVERIFY(bul<QPushButton>(&o, "yazdir")->isEnabled());
        QVERIFY(bul<QPushButton>(&o, "kaydet")->isEnabled());
        QVERIFY(!bul<QPushButton>(&o, "sifirla")->isEnabled());
        // The box belongs to dialogs opened with `true` as the third argument; this one passes
        // false.
        QVERIFY(!o.findChild<QCheckBox *>(QStringLiteral("teblig")));
    }

    void kaydiracBirakilinacaKurar()
    {
        Islem is;
        BaskiOnizleme o(QStringLiteral("Liste"), is.islem(), false);
        QSignalSpy kuruldu(&o, &BaskiOnizleme::kuruldu);
        QVERIFY(kuruldu.wait());

        QSlider *yazi = bul<QSlider>(&o, "yazi");
        yazi->setSliderDown(true);
        yazi->setValue(4);
        QCOMPARE(bul<QLabel>(&o, "yaziDegeri")->text(), QStringLiteral("%90"));
        yazi->setValue(3);
        QCOMPARE(bul<QLabel>(&o, "yaziDegeri")->text(), QStringLiteral("%85"));
        // Still only the opening build: while the handle is held, the label follows the value but
        // nothing is built.
        QCOMPARE(o.kurulumSayisi(), 1);
        yazi->setSliderDown(false);
        QVERIFY(kuruldu.wait());
        QCOMPARE(is.cagri, 2);
        QCOMPARE(is.son.yazi(), 0.85);

        // Back to where it was applied: nothing to rebuild.
        surukle(yazi, {5, 3});
        // The drag went through 5 but ended on 3, the value already applied, so the count stays at
        // 2.
        QCOMPARE(o.kurulumSayisi(), 2);

        // Released where it rests while it reads "rapordaki gibi": 5 mm.
        QCOMPARE(bul<QLabel>(&o, "kenarDegeri")->text(), QStringLiteral("rapordaki gibi"));
        QSlider *kenar = bul<QSlider>(&o, "kenar");
        QCOMPARE(kenar->value(), 5);
        // A press and release without movement still counts as a choice: the margin turns from
        // unset into an explicit 5 mm, though the slider never moves.
        kenar->setSliderDown(true);
        kenar->setSliderDown(false);
        QVERIFY(kuruldu.wait());
        QCOMPARE(is.son.kenarMm(), std::optional<double>(5));
        QCOMPARE(bul<QLabel>(&o, "kenarDegeri")->text(), QStringLiteral("5 mm"));
        QVERIFY(bul<QPushButton>(&o, "sifirla")->isEnabled());

        bul<QPushButton>(&o, "sifirla")->click();
        QVERIFY(kuruldu.wait());
        // Reset returns to the default layout, so the margin is unset again while the slider rests
        // at 5 as before.
        QCOMPARE(o.uygulanan(), PdfDuzeni());
        QCOMPARE(bul<QLabel>(&o, "kenarDegeri")->text(), QStringLiteral("rapordaki gibi"));
        QCOMPARE(kenar->value(), 5);
    }

    void bozulanKurulumSonIyiBelgeyiTutar()
    {
        Islem is;
        BaskiOnizleme o(QStringLiteral("Liste"), is.islem(), false);
        QSignalSpy kuruldu(&o, &BaskiOnizleme::kuruldu);
        QVERIFY(kuruldu.wait());
        is.hatali = true;
        PdfDuzeni::Degisiklik y;
        y.yatay = true;
        o.uygula(o.taslak().kopya(y));
        // The signal is emitted for a failed build as well, so waiting for it says nothing about
        // success; hataMetni() does.
        QVERIFY(kuruldu.wait());
        QCOMPARE(o.hataMetni(), std::optional<QString>(QStringLiteral("PDF oluşturulamadı: kurucu bozuldu")));
        QCOMPARE(bul<QLabel>(&o, "hata")->text(), *o.hataMetni());
        // A document from the opening build exists, so printing and saving stay available despite
        // the error.
        QVERIFY(bul<QPushButton>(&o, "yazdir")->isEnabled());
        QVERIFY(bul<QPushButton>(&o, "kaydet")->isEnabled());
        is.hatali = false;
        y.yatay = false;
        o.uygula(o.taslak().kopya(y));
        QVERIFY(kuruldu.wait());
        // The next good build clears the error.
        QVERIFY(!o.hataMetni());
    }

    void duzenRaporTuruneGoreHatirlanir()
    {
        Islem is;
        PdfDuzeni::Degisiklik d;
        d.imzaYeri = 30;
        d.satir = 2;
        {
            // The inner block destroys the first dialog before the second opens, so the layout can
            // reach the second only through what is remembered.
            BaskiOnizleme o(QStringLiteral("Nobet_Cizelgesi_06.10.2025_10.10.2025.pdf"), is.islem(), true);
            QSignalSpy kuruldu(&o, &BaskiOnizleme::kuruldu);
            QVERIFY(kuruldu.wait());
            QVERIFY(o.findChild<QCheckBox *>(QStringLiteral("teblig")));
            o.uygula(o.taslak().kopya(d));
            QVERIFY(kuruldu.wait());
        }
        // Other dates but the same report type, Nobet_Cizelgesi, which is what the layout is
        // remembered under.
        BaskiOnizleme ikinci(QStringLiteral("Nobet_Cizelgesi_13.10.2025_17.10.2025.pdf"), is.islem(), false);
        QSignalSpy kuruldu(&ikinci, &BaskiOnizleme::kuruldu);
        QVERIFY(kuruldu.wait());
        // Nothing was applied in this dialog, so these values come from its opening build.
        QCOMPARE(is.son.imzaYeri(), 30.0);
        QCOMPARE(is.son.satir(), 2.0);
        QVERIFY(bul<QPushButton>(&ikinci, "sifirla")->isEnabled());
    }

    void kaydetmeUzantiyiTamamlar_data()
    {
        QTest::addColumn<QString>("secilen");
        QTest::addColumn<QString>("yazilan");
        QTest::newRow("uzantısız") << "Liste" << "Liste.pdf";
        // An extension in capitals is accepted as it is; the result must not become
        // "Liste.PDF.pdf".
        QTest::newRow("büyük harfli uzantı") << "Liste.PDF" << "Liste.PDF";
    }
    void kaydetmeUzantiyiTamamlar()
    {
        QFETCH(QString, secilen);
        QFETCH(QString, yazilan);
        QTemporaryDir dizin;
        QString onerilen;
        QString baslik;
        // Takes the place of the system's save dialog, noting the title and suggested name it is
        // given and answering with the path from the data row.
        dosya_kaydi::kayitPenceresi() = [&](QWidget *, QString b, QString ad, QString, QString)
            -> QCoro::Task<std::optional<QString>> {
            baslik = b;
            onerilen = ad;
            co_return dizin.filePath(secilen);
        };
        Islem is;
        BaskiOnizleme o(QStringLiteral("Veli_Riza_Formu"), is.islem(), false);
        QSignalSpy kuruldu(&o, &BaskiOnizleme::kuruldu);
        QVERIFY(kuruldu.wait());
        o.kaydet();
        // Checked without turning the event loop: the hook has already run when kaydet() returns.
        // The file may come later, so it is waited for below.
        QCOMPARE(baslik, QStringLiteral("PDF dosyasını kaydet"));
        QCOMPARE(onerilen, QStringLiteral("Veli_Riza_Formu.pdf"));
        QFile f(dizin.filePath(yazilan));
        QTRY_VERIFY(f.exists());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), o.sonuc()->bayt);
    }

    // "Nöbet 06.01" gets its ".pdf" after the dialog: an existing
    // "Nöbet 06.01.pdf" is replaced only when the user says so.
    void uzantiEklenenAdinUzerineYazmadanSorulur_data()
    {
        QTest::addColumn<bool>("onay");
        QTest::newRow("vazgeçilir") << false;
        QTest::newRow("üzerine yazılır") << true;
    }
    void uzantiEklenenAdinUzerineYazmadanSorulur()
    {
        QFETCH(bool, onay);
        QTemporaryDir dizin;
        const QString hedef = dizin.filePath(QStringLiteral("Nöbet 06.01.pdf"));
        {
            // The block closes the file, so its old content is on disk before the preview saves.
            QFile eski(hedef);
            QVERIFY(eski.open(QIODevice::WriteOnly));
            eski.write("eski");
        }
        dosya_kaydi::kayitPenceresi() = [&](QWidget *, QString, QString, QString, QString)
            -> QCoro::Task<std::optional<QString>> { co_return dizin.filePath(QStringLiteral("Nöbet 06.01")); };
        Islem is;
        QWidget pencere;
        // Owned by `pencere`, which deletes it and under which the question is looked up.
        auto *o = new BaskiOnizleme(QStringLiteral("Nöbet"), is.islem(), false, &pencere);
        pencere.show();
        QSignalSpy kuruldu(o, &BaskiOnizleme::kuruldu);
        QVERIFY(kuruldu.wait());
        o->kaydet();
        QDialog *soru = nullptr;
        QTRY_VERIFY((soru = pencere.findChild<QDialog *>(QStringLiteral("ortak_soru"))));
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("\"Nöbet 06.01.pdf\" adlı dosya zaten var. Üzerine yazılsın mı?"));
        soru->findChild<QPushButton *>(onay ? QStringLiteral("onay") : QStringLiteral("vazgec"))->click();
        QFile f(hedef);
        if (onay) {
            // The file exists from the start with 4 bytes, so its existence proves nothing; the
            // new size shows that the write has happened.
            QTRY_VERIFY(f.size() == o->sonuc()->bayt.size());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), o->sonuc()->bayt);
        } else {
            QTRY_VERIFY(!pencere.findChild<QDialog *>(QStringLiteral("ortak_soru")));
            // One more turn of the loop after the question closes, giving a mistaken write the
            // chance to show before the old content is compared.
            QCoreApplication::processEvents();
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("eski"));
        }
    }
};

// The moc output is included after this because the Q_OBJECT class is declared in a source file
// and not in a header.
KAVROLA_TEST(TstBaskiOnizleme)
#include "tst_baski_onizleme.moc"
