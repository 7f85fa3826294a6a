/*
 * Checks how a report header is assembled from a profile and how a report PDF is opened from a
 * screen. The header case compares plain values, while the other two build an environment and
 * start raporPdfAc as a coroutine that sets a flag once its await completes. That flag separates a
 * preview that is still open from a call that has ended. Since the work finishes asynchronously,
 * the QTRY macros keep the event loop running until the expected state appears.
 */
#include "ekranlar/raporlar/baski_onizleme.h"
#include "bilesenler/bolum_yigini.h"
#include "ekranlar/raporlar/raporlar_ekrani.h"
#include "raporlar/veli_rizasi_pdf.h"
#include "test_kaydi.h"
#include "yardimci_ortam.h"

#include <QBuffer>
#include <QLabel>
#include <QPdfDocument>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

class TstRaporlarEkrani : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cerceveYardimcilariUstuneYazar()
    {
        Profil p;
        p.okul.ad = QStringLiteral("Deneme Lisesi");
        p.okul.mudurAdi = QStringLiteral("Ayşe Yılmaz");
        p.okul.mudurYardimcilari = {{QStringLiteral("nobet"), QStringLiteral("Kemal Aydın")},
                                    {QStringLiteral("pansiyon"), QStringLiteral("Ali Can")}};
        p.bugun = QStringLiteral("2025-03-07");
        const PdfDuzeni duzen(true, 10.0);
        const RaporBasligi yalin = raporlar_ekrani::cerceve(p, {}, std::nullopt, {}, duzen);
        QCOMPARE(yalin.yardimcilar, p.okul.mudurYardimcilari);
        QCOMPARE(yalin.mudurUnvani, QStringLiteral("Okul Müdürü"));
        QCOMPARE(yalin.bugun, p.bugun);
        QCOMPARE(yalin.duzen, duzen);
        QVERIFY(!yalin.logo);
        // The override map holds only "nobet", so the merge goes key by key: "nobet" turns from
        // Kemal Aydın into Zeynep Şahin, while "pansiyon" keeps Ali Can from the profile.
        const RaporBasligi ek = raporlar_ekrani::cerceve(p, {}, QByteArray("png"),
                                                         {{QStringLiteral("nobet"), QStringLiteral("Zeynep Şahin")}}, {});
        QCOMPARE(ek.yardimcilar.value(QStringLiteral("nobet")), QStringLiteral("Zeynep Şahin"));
        QCOMPARE(ek.yardimcilar.value(QStringLiteral("pansiyon")), QStringLiteral("Ali Can"));
        QCOMPARE(ek.logo, std::optional<QByteArray>(QByteArray("png")));
    }

    void onizlemeBolumYigininaAcilirVeKapaninaBiter()
    {
        EkranOrtami o;
        o.okulKoduKaydet();
        o.kapsamAc();
        o.baslat();
        o.yoneticiGirisi();

        auto *ekran = new QWidget;
        BolumYigini yigin(ekran);
        yigin.resize(1200, 800);
        yigin.show();
        bool bitti = false;
        QString yardimci;
        // Writes the name it receives into a local, which shows that the override passed to
        // raporPdfAc reaches the header given to the builder.
        PdfKurucu kurucu = [&yardimci](const RaporBasligi &c) {
            yardimci = c.yardimcilar.value(QStringLiteral("nobet"));
            return veli_rizasi_pdf::veliRizaFormuPdf(c);
        };
        const QMap<QString, QString> ek{{QStringLiteral("nobet"), QStringLiteral("Zeynep Şahin")}};
        // The lambda captures nothing and takes everything as parameters: a coroutine frame keeps
        // its parameters, but captures would die with the temporary closure at the end of this
        // statement. The flag is held by reference, so it must outlive the coroutine.
        [](QWidget *e, bool &b, PdfKurucu k, QMap<QString, QString> y) -> QCoro::Task<> {
            co_await raporlar_ekrani::raporPdfAc(e, QString::fromLatin1("Veli_Riza_Formu"), std::move(k),
                                                 std::move(y), true);
            b = true;
        }(ekran, bitti, kurucu, ek);

        QTRY_COMPARE(yigin.sayfaSayisi(), 2);
        auto *onizleme = qobject_cast<BaskiOnizleme *>(yigin.ustSayfa());
        QVERIFY(onizleme);
        // Wait for the result before reading the name or the bytes, as the preview page can be on
        // the stack before its PDF is ready.
        QTRY_VERIFY(onizleme->sonuc().has_value());
        QCOMPARE(yardimci, QStringLiteral("Zeynep Şahin"));
        QCOMPARE(onizleme->sonuc()->sayfa, 1);
        QPdfDocument belge;
        QBuffer tampon;
        tampon.setData(onizleme->sonuc()->bayt);
        // QPdfDocument reads from the device, so the buffer has to be open before load.
        tampon.open(QIODevice::ReadOnly);
        belge.load(&tampon);
        QCOMPARE(belge.pageCount(), 1);
        QVERIFY(belge.getAllText(0).text().contains(QStringLiteral("DENEME ANADOLU LİSESİ MÜDÜRLÜĞÜ")));
        // Still false here: the await lasts as long as the preview is open, and only the click on
        // "geri" below lets it finish and brings the stack from 2 pages back to 1.
        QVERIFY(!bitti);

        onizleme->findChild<QToolButton *>(QStringLiteral("geri"))->click();
        QTRY_VERIFY(bitti);
        QCOMPARE(yigin.sayfaSayisi(), 1);
    }

    void oturumsuzBildirimVerir()
    {
        EkranOrtami o;
        o.kapsamAc();
        QWidget pencere;
        auto *ekran = new QWidget(&pencere);
        pencere.show();
        bool bitti = false;
        PdfKurucu kurucu = [](const RaporBasligi &c) { return pdf::PdfBelgesi(c.tema()); };
        // No yoneticiGirisi call comes before this, so the await ends by itself, without a preview
        // to close, and the reason appears as a notification in the window.
        [](QWidget *e, bool &b, PdfKurucu k) -> QCoro::Task<> {
            co_await raporlar_ekrani::raporPdfAc(e, QString::fromLatin1("Giris_Bilgileri"), std::move(k));
            b = true;
        }(ekran, bitti, kurucu);
        QTRY_VERIFY(bitti);
        QCOMPARE(EkranOrtami::sonBildirim(&pencere), QStringLiteral("PDF oluşturulamadı: Oturum açık değil."));
    }
};

// A Q_OBJECT class defined in a .cpp file needs its moc output included after the class
// definition, hence the last include.
KAVROLA_TEST(TstRaporlarEkrani)
#include "tst_raporlar_ekrani.moc"
