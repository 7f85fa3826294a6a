/*
 * Runs the student photo widgets against a fake server whose JSON state the cases edit directly
 * and whose recorded requests they count. Photos travel from that server into a cache shared by
 * the whole process, and from there into the thumbnails, so the cache is emptied before each case.
 * Uploads pass through a consent window, then a faked file dialog, then a PUT. The settings panel
 * asks before it switches photos on or off, and the cases change the server behind its back to see
 * which count and state it shows.
 */
#include "bilesenler/ogrenci_fotografi_ayari.h"
#include "bilesenler/ogrenci_fotosu.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "cekirdek/ortak/tazeleme.h"
#include "test_kaydi.h"
#include "tests/ekranlar/yardimci_pencere.h"

#include <QBuffer>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QFile>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QTest>

using Json = SahteSunucu::Json;

namespace {

// Encodes a plain one-colour picture in memory. The default size has the 4:5 shape of the
// thumbnails.
QByteArray fotografPng(int w = 40, int h = 50)
{
    QImage r(w, h, QImage::Format_RGB32);
    r.fill(Qt::darkBlue);
    QByteArray veri;
    // The buffer writes straight into the byte array, so the array holds the finished PNG once the
    // writer is done.
    QBuffer b(&veri);
    b.open(QIODevice::WriteOnly);
    QImageWriter(&b, "png").write(r);
    return veri;
}

// Photos switched on, student o-1 with a stored photo.
void fotograflariAc(OgrenciOrtami &o)
{
    // The order counts: first the server's state, then the profile that carries the school's
    // switch into the session, and last the cache, so that the next thumbnail really has to ask
    // the server.
    o.sunucu.veri()["okul"]["ogrenci_fotografi"] = true;
    Json &ogrenci = o.sunucu.veri()["ogrenciler"]["ogrenciler"][0];
    ogrenci["foto"] = true;
    ogrenci["foto_riza"] = "2024-09-02";
    o.sunucu.veri()["ogrenciler"]["fotolar"]["o-1"] = {{"tur", "image/png"}, {"veri", fotografPng().toBase64().toStdString()}};
    // Blocks until the profile is read. Widgets built earlier would still take photos as switched
    // off.
    QCoro::waitFor(o.oturum->profilYenile());
    FotoBellegi::bellek().hepsiniUnut();
}

// Built afresh from the server's JSON at each call, so edits made to the JSON before the call are
// in it and later ones are not.
Ogrenci siradakiOgrenci(OgrenciOrtami &o, int sira)
{
    return Ogrenci::json(o.sunucu.veri()["ogrenciler"]["ogrenciler"][sira]);
}

// The file is closed when the function returns, so its content is complete on disk before the
// caller uses the path.
QString dosyaYaz(OgrenciOrtami &o, const QString &ad, const QByteArray &veri)
{
    const QString yol = o.dizin.filePath(ad);
    QFile f(yol);
    f.open(QIODevice::WriteOnly);
    f.write(veri);
    return yol;
}

// Counts downloads only. Uploads and deletions use the same path with another method and are left
// out.
int fotoIstegi(const OgrenciOrtami &o)
{
    int n = 0;
    for (const SahteSunucu::Kayit &k : o.sunucu.kayitlar())
        n += k.yol.endsWith(QLatin1String("/foto")) && k.yontem == QLatin1String("GET") ? 1 : 0;
    return n;
}

// Compares the whole caption and returns null without a match, which pdfYoluYoksaFormSunulmaz uses
// to prove that a button is not there.
QPushButton *dugmeBul(QWidget *yer, const QString &metin)
{
    for (QPushButton *d : yer->findChildren<QPushButton *>()) {
        if (d->text() == metin)
            return d;
    }
    return nullptr;
}

// Answers the consent window and checks on the way that it cannot be continued before the box is
// ticked. Without a date the window keeps its own. A failed check in here leaves only this helper,
// and the calling case runs on.
void rizaVer(const QDate &tarih = {})
{
    auto *r = qobject_cast<RizaPenceresi *>(pencereyiBekle(QStringLiteral("riza_penceresi")));
    QVERIFY(r);
    if (tarih.isValid())
        r->setTarih(tarih);
    QVERIFY(!r->devam()->isEnabled());
    r->onay()->setChecked(true);
    r->devam()->click();
}

} // namespace

class TstOgrenciFotografi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every case and every data row. A photo left over from an earlier one would hide
    // a missing request.
    void init() { FotoBellegi::bellek().hepsiniUnut(); }

    void kapaliykenIstekYok()
    {
        OgrenciOrtami o;
        // Built before the student's photo flag is set, while okulKapali is built after it. This
        // way each of the two conditions, the flag and the school's switch, is seen to hold back
        // the request.
        OgrenciFotosu kapali(siradakiOgrenci(o, 0), 46, new QLabel, o.pencere.get());
        Json &ogr = o.sunucu.veri()["ogrenciler"]["ogrenciler"][0];
        ogr["foto"] = true;
        OgrenciFotosu okulKapali(Ogrenci::json(ogr), 46, new QLabel, o.pencere.get());
        // Nothing is expected to happen, so there is no event to wait for; the pause gives an
        // unwanted request time to show up.
        QTest::qWait(100);
        QCOMPARE(fotoIstegi(o), 0);
        QVERIFY(!okulKapali.foto());
        QVERIFY(okulKapali.yerTutucu()->isVisibleTo(&okulKapali));
    }

    void bellektenGosterir()
    {
        OgrenciOrtami o;
        fotograflariAc(o);
        // Drops the requests made while setting up, so the counts below start from zero.
        o.sunucu.kayitlariTemizle();
        OgrenciFotosu ilk(siradakiOgrenci(o, 0), 46, new QLabel, o.pencere.get());
        QTRY_VERIFY(ilk.foto());
        QVERIFY(ilk.yerTutucu()->isHidden());
        QCOMPARE(fotoIstegi(o), 1);
        OgrenciFotosu ikinci(siradakiOgrenci(o, 0), 64, new QLabel, o.pencere.get());
        // Checked without waiting: the second widget takes the photo from the cache as it is
        // built, and the request count stays at one.
        QVERIFY(ikinci.foto());
        QCOMPARE(fotoIstegi(o), 1);
        // The height follows from the width in the 4:5 shape: 64 wide gives 80 high.
        QCOMPARE(ikinci.size(), QSize(64, 80));

        QDialog *buyuk = ikinci.buyut();
        QCOMPARE(buyuk->findChild<QLabel *>(QStringLiteral("altyazi"))->text(), QStringLiteral("AYŞE YILMAZ · No 101"));
        buyuk->close();

        // The same student and flag keep the photo; another shows the
        // placeholder until its own arrives.
        ikinci.setOgrenci(siradakiOgrenci(o, 0));
        QVERIFY(ikinci.foto());
        ikinci.setOgrenci(siradakiOgrenci(o, 1));
        QVERIFY(!ikinci.foto());
        QVERIFY(!ikinci.yerTutucu()->isHidden());
    }

    // The second column tells whether the bytes stay in the cache although no photo can be shown.
    // Data over the size limit is not kept, while data that arrived in full but cannot be used as
    // a picture is.
    void sunucudanGelenKotuBaytlar_data()
    {
        QTest::addColumn<QByteArray>("veri");
        QTest::addColumn<bool>("bellekte");
        QTest::newRow("resim değil") << QByteArray("<html>hata</html>") << true;
        // One byte over the limit, the smallest size that must be refused.
        QTest::newRow("çok büyük") << QByteArray(guvenli_resim::azamiSunucuFotografi + 1, 'x') << false;
        QTest::newRow("dev boyutlu PNG") << [] {
            // One pixel wide and 20000 high at one bit per pixel: few bytes, so it passes the size
            // limit and has to be refused for its dimensions.
            QImage i(1, 20000, QImage::Format_Mono);
            i.fill(0);
            QByteArray v;
            QBuffer b(&v);
            b.open(QIODevice::WriteOnly);
            QImageWriter(&b, "png").write(i);
            return v;
        }() << true;
    }
    void sunucudanGelenKotuBaytlar()
    {
        QFETCH(QByteArray, veri);
        QFETCH(bool, bellekte);
        OgrenciOrtami o;
        fotograflariAc(o);
        // Only the bytes are replaced. The record still says image/png, so the type named by the
        // server does not help.
        o.sunucu.veri()["ogrenciler"]["fotolar"]["o-1"]["veri"] = veri.toBase64().toStdString();
        OgrenciFotosu f(siradakiOgrenci(o, 0), 46, new QLabel, o.pencere.get());
        QTRY_COMPARE(fotoIstegi(o), 1);
        // The request has been recorded, but its answer may still be on the way; the pause lets it
        // be handled before the checks that no photo appeared.
        QTest::qWait(100);
        QVERIFY(!f.foto());
        QVERIFY(!f.yerTutucu()->isHidden());
        QCOMPARE(FotoBellegi::bellek().bul(QStringLiteral("o-1")).has_value(), bellekte);
    }

    void yoksaYerTutucuKalir()
    {
        OgrenciOrtami o;
        fotograflariAc(o);
        // The student's flag still promises a photo that the server no longer has. The widget asks
        // once, keeps the placeholder and caches nothing.
        o.sunucu.veri()["ogrenciler"]["fotolar"].erase("o-1");
        OgrenciFotosu f(siradakiOgrenci(o, 0), 46, new QLabel, o.pencere.get());
        QTRY_COMPARE(fotoIstegi(o), 1);
        QTest::qWait(100);
        QVERIFY(!f.foto());
        QVERIFY(!FotoBellegi::bellek().bul(QStringLiteral("o-1")));
    }

    void rizaPenceresi()
    {
        // The day is handed in, so the texts and limits below do not depend on when the test runs.
        const QDate bugun(2025, 5, 14);
        RizaPenceresi r(nullptr, QStringLiteral("Ali Kaya"), bugun);
        QCOMPARE(r.findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("Fotoğraf yalnızca velisinin yazılı açık rızası alınan öğrenciye yüklenebilir (Ali Kaya)."));
        QCOMPARE(r.tarihDugmesi()->text(), QStringLiteral("Rıza tarihi: 14 Mayıs 2025"));
        QCOMPARE(r.ilkGun(), QDate(2019, 1, 1));
        // Each date lies one day outside the allowed range, 15 May 2025 after its end and 31
        // December 2018 before its start. Both are ignored rather than moved to the nearest limit,
        // so the date stays as it was.
        r.setTarih(bugun.addDays(1));
        r.setTarih(QDate(2018, 12, 31));
        QCOMPARE(r.tarih(), bugun);
        r.setTarih(QDate(2024, 3, 3));
        // The form in which the date is sent to the server, unlike the written-out one on the
        // button.
        QCOMPARE(ogrenci_fotografi_ayari::tarih(r.tarih()), QStringLiteral("2024-03-03"));
        QVERIFY(!r.devam()->isEnabled());
        r.onay()->setChecked(true);
        QVERIFY(r.devam()->isEnabled());
        r.tarihDugmesi()->click();
        auto *takvim = r.findChild<QCalendarWidget *>(QStringLiteral("takvim"));
        QTRY_VERIFY(takvim);
        // The calendar has the same limits as setTarih, so it offers no day that would then be
        // ignored.
        QCOMPARE(takvim->maximumDate(), bugun);
        QCOMPARE(takvim->minimumDate(), QDate(2019, 1, 1));
        QCOMPARE(takvim->selectedDate(), QDate(2024, 3, 3));
    }

    // Consent comes before the choice of a file. Refusing it ends the action without a file dialog
    // and without a request.
    void bolumRizaOnceSorar()
    {
        OgrenciOrtami o;
        fotograflariAc(o);
        int degisti = 0;
        OgrenciFotoBolumu b(siradakiOgrenci(o, 1), [&] { ++degisti; }, o.pencere.get());
        QCOMPARE(b.altYazi(), QStringLiteral("Fotoğraf yok"));
        QCOMPARE(b.ekleDugmesi()->text(), QStringLiteral("Fotoğraf ekle"));
        b.ekle();
        QDialog *r = pencereyiBekle(QStringLiteral("riza_penceresi"));
        QVERIFY(r);
        QCOMPARE(o.dosyaPenceresi, 0);
        r->reject();
        QTest::qWait(50);
        QCOMPARE(o.dosyaPenceresi, 0);
        QVERIFY(o.istekler("PUT", "/v1/yonetim/ogrenciler/o-2/foto").isEmpty());

        // The path that the faked file dialog will hand back.
        o.dosyalar = {dosyaYaz(o, QStringLiteral("foto.png"), fotografPng(500, 600))};
        b.ekle();
        // A day other than today, so the request body proves that the chosen date was sent and not
        // the default.
        rizaVer(QDate::currentDate().addDays(-3));
        QTRY_COMPARE(sonBildirim(o.pencere.get()), QStringLiteral("Fotoğraf kaydedildi."));
        const Json g = o.govde(o.istekler("PUT", "/v1/yonetim/ogrenciler/o-2/foto").front());
        QVERIFY(g["tur"] == "image/png");
        QVERIFY(g["riza_tarihi"] == ogrenci_fotografi_ayari::tarih(QDate::currentDate().addDays(-3)).toStdString());
        QVERIFY(b.foto());
        // One successful upload raises the version by one and tells the host once; the refused
        // attempt before it did neither.
        QCOMPARE(b.surum(), 1);
        QCOMPARE(degisti, 1);
        QVERIFY(b.altYazi().startsWith(QStringLiteral("Veli rızası: ")));
        QCOMPARE(b.ekleDugmesi()->text(), QStringLiteral("Değiştir"));
        // A fresh thumbnail loads the new photo.
        QTRY_VERIFY(b.kucukResim()->foto());
    }

    // At the foot of a scrolled sheet, an upload started by mouse leaves
    // the sheet where it was: the new thumbnail and the busy button move
    // nothing.
    void yuklemeSayfayiKaydirmaz()
    {
        PencereDuzeni::kur();
        OgrenciOrtami o;
        fotograflariAc(o);
        // The window is 400 high and the spacer alone 900, so the section lies well below the
        // first view and the sheet has a long way to jump.
        auto *kaydirma = new QScrollArea(o.pencere.get());
        kaydirma->setWidgetResizable(true);
        auto *sayfa = new QWidget;
        auto *d = new QVBoxLayout(sayfa);
        // A second place at the top that could take the focus. If the focus went there while the
        // button is disabled, following it would scroll the sheet up.
        auto *ad = new QLineEdit(sayfa);
        d->addWidget(ad);
        d->addSpacing(900);
        auto *b = new OgrenciFotoBolumu(siradakiOgrenci(o, 1), {}, sayfa);
        d->addWidget(b);
        kaydirma->setWidget(sayfa);
        o.pencere->resize(600, 400);
        kaydirma->setGeometry(0, 0, 600, 400);
        o.pencere->show();
        QScrollBar *cubuk = kaydirma->verticalScrollBar();
        // The range is known only after layout. Scrolling earlier would leave the sheet at the
        // top, and the comparison at the end would prove nothing.
        QTRY_VERIFY(cubuk->maximum() > 500);
        cubuk->setValue(cubuk->maximum());
        const int once = cubuk->value();
        o.dosyalar = {dosyaYaz(o, QStringLiteral("foto.png"), fotografPng(500, 600))};
        // A mouse click instead of a call to ekle, so the button's own press and focus handling
        // takes part.
        QTest::mouseClick(b->ekleDugmesi(), Qt::LeftButton);
        rizaVer(QDate::currentDate());
        QTRY_COMPARE(sonBildirim(o.pencere.get()), QStringLiteral("Fotoğraf kaydedildi."));
        // The button comes back once the upload is over, so both its busy phase and its return lie
        // before the final comparison.
        QTRY_VERIFY(b->ekleDugmesi()->isEnabled());
        QTest::qWait(50);
        QCOMPARE(cubuk->value(), once);
    }

    void okunamayanSecim_data()
    {
        QTest::addColumn<QByteArray>("veri");
        // Starts like an image header but has no image behind it.
        QTest::newRow("resim değil") << QByteArray("GIF89 değil");
        // One byte over the limit for chosen files.
        QTest::newRow("20 MiB üstü") << QByteArray(guvenli_resim::azamiDosya + 1, '\x89');
    }
    void okunamayanSecim()
    {
        QFETCH(QByteArray, veri);
        OgrenciOrtami o;
        fotograflariAc(o);
        OgrenciFotoBolumu b(siradakiOgrenci(o, 1), {}, o.pencere.get());
        o.dosyalar = {dosyaYaz(o, QStringLiteral("x.png"), veri)};
        b.ekle();
        // The file is judged after consent is given. An unreadable one ends in a notice, sends
        // nothing and leaves the section free for another try.
        rizaVer();
        QTRY_COMPARE(sonBildirim(o.pencere.get()), QStringLiteral("Seçilen dosya okunamadı."));
        QVERIFY(o.istekler("PUT", "/v1/yonetim/ogrenciler/o-2/foto").isEmpty());
        QVERIFY(!b.mesgul());
    }

    void mezunSilebilirEkleyemez()
    {
        OgrenciOrtami o;
        fotograflariAc(o);
        // Only this local copy becomes a graduate without a consent date; the server's record
        // stays as it is.
        Ogrenci mezun = siradakiOgrenci(o, 0);
        mezun.mezunTarihi = QStringLiteral("2025-06-20");
        mezun.fotoRiza.reset();
        OgrenciFotoBolumu b(mezun, {}, o.pencere.get());
        // A photo without a recorded consent date shows a dash, which differs from the text for
        // having no photo at all.
        QCOMPARE(b.altYazi(), QStringLiteral("Veli rızası: -"));
        QVERIFY(!b.ekleDugmesi()->isEnabled());
        QVERIFY(b.silDugmesi()->isEnabled());
        b.sil();
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        tikla(soru, QStringLiteral("onay"));
        QTRY_COMPARE(sonBildirim(o.pencere.get()), QStringLiteral("Fotoğraf silindi."));
        QCOMPARE(b.altYazi(), QStringLiteral("Fotoğraf yok"));
        // The cached copy has to go with the photo, or a thumbnail built later could still draw it
        // without asking the server.
        QVERIFY(!FotoBellegi::bellek().bul(QStringLiteral("o-1")));
        QCOMPARE(o.istekler("DELETE", "/v1/yonetim/ogrenciler/o-1/foto").size(), 1);
    }

    void panelAnahtari()
    {
        OgrenciOrtami o;
        auto *panel = new OgrenciFotografiAyari(o.pencere.get());
        QCOMPARE(panel->durumMetni(), QStringLiteral("Kapalı (varsayılan)"));
        QVERIFY(panel->topluDugmesi()->isHidden());
        // A made-up entry, there only to show that switching photos on empties the cache.
        FotoBellegi::bellek().koy(QStringLiteral("eski"), QByteArray("x"));
        panel->anahtar()->click();
        // The click alone does not move the switch. It turns only after the question is confirmed
        // and the server has accepted the change.
        QVERIFY(!panel->anahtar()->isChecked());
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("Öğrenci fotoğrafları açılsın mı?"));
        tikla(soru, QStringLiteral("onay"));
        QTRY_COMPARE(sonBildirim(panel), QStringLiteral("Öğrenci fotoğrafları açıldı."));
        // Compares the whole body as text, so an additional field would fail the case too.
        QCOMPARE(o.govde(o.istekler("PUT", "/v1/yonetim/okul/ogrenci-fotografi").front()).dump(), std::string(R"({"acik":true})"));
        QVERIFY(panel->anahtar()->isChecked());
        QCOMPARE(panel->durumMetni(), QStringLiteral("Açık · 0 öğrencinin fotoğrafı var"));
        QCOMPARE(FotoBellegi::bellek().boyut(), 0);
        QVERIFY(!panel->topluDugmesi()->isHidden());
    }

    // A colleague switched photos on or off after this window read its
    // profile: the panel shows the service's state as it opens, not at the
    // next periodic refresh.
    void acilinceServisinDurumu_data()
    {
        QTest::addColumn<bool>("acik");
        QTest::newRow("açıldı") << true;
        QTest::newRow("kapandı") << false;
    }
    void acilinceServisinDurumu()
    {
        QFETCH(bool, acik);
        OgrenciOrtami o;
        // Sets the session to the opposite of what the server will say. For the row that ends
        // switched off, the profile is first read with photos on; for the other row it keeps the
        // initial state, which is off.
        if (!acik)
            fotograflariAc(o);
        // Changed without renewing the profile, so the panel can learn of it only by asking the
        // server itself.
        o.sunucu.veri()["okul"]["ogrenci_fotografi"] = acik;
        auto *panel = new OgrenciFotografiAyari(o.pencere.get());
        QTRY_COMPARE(panel->anahtar()->isChecked(), acik);
        QTRY_COMPARE(panel->durumMetni(), acik ? QStringLiteral("Açık · 0 öğrencinin fotoğrafı var")
                                               : QStringLiteral("Kapalı (varsayılan)"));
        // Bulk upload is offered only while photos are switched on.
        QCOMPARE(panel->topluDugmesi()->isHidden(), !acik);
    }

    // The consent form opens through the path the host hands in, from the
    // panel's button and from the clause's window alike.
    void rizaFormuVerilenYoldanAcilir_data()
    {
        QTest::addColumn<bool>("maddeden");
        QTest::newRow("panel") << false;
        QTest::newRow("madde penceresi") << true;
    }
    void rizaFormuVerilenYoldanAcilir()
    {
        QFETCH(bool, maddeden);
        OgrenciOrtami o;
        // Guarded pointers, so a widget destroyed in the meantime reads as null instead of
        // dangling.
        QList<std::pair<QPointer<QWidget>, QString>> acilanlar;
        // Stands in for the host's way of opening a PDF. It records a call only if a builder for
        // the document came with it, so a call without one would leave the list empty and fail the
        // case. As it never suspends, the entry is there as soon as the call returns.
        auto pdfAc = [&acilanlar](QWidget *yer, QString ad, PdfKurucu kurucu) -> QCoro::Task<> {
            if (kurucu)
                acilanlar.append({yer, ad});
            co_return;
        };
        auto *panel = new OgrenciFotografiAyari(o.pencere.get(), pdfAc);
        if (maddeden) {
            dugmeBul(panel, QStringLiteral("Veli rıza maddesi"))->click();
            QDialog *madde = pencereyiBekle(QStringLiteral("riza_maddesi"));
            QVERIFY(madde);
            tikla(madde, QStringLiteral("form"));
        } else {
            dugmeBul(panel, QStringLiteral("Rıza formu (PDF)"))->click();
        }
        QTRY_COMPARE(acilanlar.size(), 1);
        // Also when started from the clause's window, the form is opened on behalf of the panel
        // and not of that window.
        QCOMPARE(acilanlar.front().first.data(), panel);
        QCOMPARE(acilanlar.front().second, QStringLiteral("Veli_Riza_Formu"));
    }

    void pdfYoluYoksaFormSunulmaz()
    {
        OgrenciOrtami o;
        auto *panel = new OgrenciFotografiAyari(o.pencere.get());
        // Without a way to open a PDF, the form is offered neither on the panel nor in the
        // clause's window. Copying the clause's text remains.
        QVERIFY(!dugmeBul(panel, QStringLiteral("Rıza formu (PDF)")));
        dugmeBul(panel, QStringLiteral("Veli rıza maddesi"))->click();
        QDialog *madde = pencereyiBekle(QStringLiteral("riza_maddesi"));
        QVERIFY(madde);
        QVERIFY(!madde->findChild<QPushButton *>(QStringLiteral("form")));
        QVERIFY(madde->findChild<QPushButton *>(QStringLiteral("kopyala")));
        tikla(madde, QStringLiteral("kapat"));
    }

    // The panel's count never came: the question to switch off counts the
    // photos the service holds as it asks.
    void kapatirkenFotolarOnceOkunur()
    {
        OgrenciOrtami o;
        fotograflariAc(o);
        // Answers the panel's own read with an error, so it never learns a count and shows an
        // ellipsis in its place.
        o.sunucu.oncele("GET", "/v1/yonetim/okul", [](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::hata(500, "hata", "yok");
        });
        auto *panel = new OgrenciFotografiAyari(o.pencere.get());
        QTRY_COMPARE(o.istekler("GET", "/v1/yonetim/okul").size(), 1);
        QCOMPARE(panel->durumMetni(), QStringLiteral("Açık · … öğrencinin fotoğrafı var"));
        // Taken before the click, so the comparison below counts only the read made for the
        // question.
        const qsizetype okumalar = o.istekler("GET", "/v1/ogrenciler").size();
        panel->anahtar()->click();
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        // Exactly one new read of the student list. The question must not be built from the
        // unknown count on the panel.
        QCOMPARE(o.istekler("GET", "/v1/ogrenciler").size(), okumalar + 1);
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("1 öğrencinin fotoğrafı kalıcı olarak silinecek. Bu geri alınamaz."));
        tikla(soru, QStringLiteral("vazgec"));
        QTest::qWait(50);
        // Cancelling leaves both sides as they were: no request is sent and the switch stays on.
        QVERIFY(o.istekler("PUT", "/v1/yonetim/okul/ogrenci-fotografi").isEmpty());
        QVERIFY(panel->anahtar()->isChecked());
    }

    // Colleagues' changes since the panel opened: the question to switch
    // off names every photo the service holds then, and a refresh brings the
    // switch to what the service says.
    void sorulanSayiVeAnahtarGuncel()
    {
        OgrenciOrtami o;
        fotograflariAc(o);
        o.pencere->show();
        auto *panel = new OgrenciFotografiAyari(o.pencere.get());
        panel->show();
        QTRY_COMPARE(panel->durumMetni(), QStringLiteral("Açık · 1 öğrencinin fotoğrafı var"));
        Json &ogrenciler = o.sunucu.veri()["ogrenciler"]["ogrenciler"];
        // Two more photos appear on the server while the panel still says 1, so the question has
        // to say 3.
        ogrenciler[1]["foto"] = true;
        ogrenciler[2]["foto"] = true;
        panel->anahtar()->click();
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("3 öğrencinin fotoğrafı kalıcı olarak silinecek. Bu geri alınamaz."));
        tikla(soru, QStringLiteral("vazgec"));
        // The switch is locked while the question is being dealt with; its release marks the end
        // of the action.
        QTRY_VERIFY(panel->anahtar()->isEnabled());
        QVERIFY(panel->anahtar()->isChecked());
        // The count read for the question also reaches the panel, even though the answer was to
        // cancel.
        QCOMPARE(panel->durumMetni(), QStringLiteral("Açık · 3 öğrencinin fotoğrafı var"));

        o.sunucu.veri()["okul"]["ogrenci_fotografi"] = false;
        for (Json &ogrenci : ogrenciler)
            ogrenci["foto"] = false;
        // Starts the periodic refresh at once, so the case need not wait for its next turn.
        Tazeleme::simdi();
        QTRY_VERIFY(!panel->anahtar()->isChecked());
        QCOMPARE(panel->durumMetni(), QStringLiteral("Kapalı (varsayılan)"));
        QVERIFY(panel->topluDugmesi()->isHidden());
    }

    // A colleague uploads photos while the question to switch off stands:
    // the confirmation deletes nothing it did not name. The question comes
    // again with the new count; confirmed, the photos go; "Vazgeç" keeps
    // them.
    void onaydaSayiYenidenOkunur_data()
    {
        // Holds the object name of the button pressed on the second question, which is passed to
        // tikla as it is.
        QTest::addColumn<QString>("ikinciCevap");
        QTest::newRow("yeni sayıyla onay") << "onay";
        QTest::newRow("yeni sayıda vazgeç") << "vazgec";
    }
    void onaydaSayiYenidenOkunur()
    {
        QFETCH(QString, ikinciCevap);
        OgrenciOrtami o;
        fotograflariAc(o);
        auto *panel = new OgrenciFotografiAyari(o.pencere.get());
        QTRY_COMPARE(panel->durumMetni(), QStringLiteral("Açık · 1 öğrencinin fotoğrafı var"));
        panel->anahtar()->click();
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("1 öğrencinin fotoğrafı kalıcı olarak silinecek. Bu geri alınamaz."));
        Json &ogrenciler = o.sunucu.veri()["ogrenciler"]["ogrenciler"];
        // The open question still names one photo, while the server now holds three.
        ogrenciler[1]["foto"] = true;
        ogrenciler[2]["foto"] = true;
        tikla(soru, QStringLiteral("onay"));
        // Both questions have the same object name. The first must be gone before the next wait,
        // or that wait could return the old window with the old count.
        QVERIFY(!acikPencere(QStringLiteral("ortak_soru")));
        soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("3 öğrencinin fotoğrafı kalıcı olarak silinecek. Bu geri alınamaz."));
        // The first confirmation covered one photo, so no switch-off may have been sent yet.
        QVERIFY(o.istekler("PUT", "/v1/yonetim/okul/ogrenci-fotografi").isEmpty());
        tikla(soru, ikinciCevap);
        QTRY_VERIFY(panel->anahtar()->isEnabled());
        if (ikinciCevap == QLatin1String("onay")) {
            // One request for two confirmations: only the second one, with the right count, is
            // carried out.
            QCOMPARE(o.istekler("PUT", "/v1/yonetim/okul/ogrenci-fotografi").size(), 1);
            QVERIFY(!panel->anahtar()->isChecked());
            return;
        }
        // Cancelling the second question ends the matter; a third one must not follow.
        QVERIFY(!acikPencere(QStringLiteral("ortak_soru")));
        QVERIFY(o.istekler("PUT", "/v1/yonetim/okul/ogrenci-fotografi").isEmpty());
        QVERIFY(panel->anahtar()->isChecked());
        QCOMPARE(panel->durumMetni(), QStringLiteral("Açık · 3 öğrencinin fotoğrafı var"));
    }

    void topluYukleme()
    {
        OgrenciOrtami o;
        fotograflariAc(o);
        auto *panel = new OgrenciFotografiAyari(o.pencere.get());
        // One file for each outcome. 101 matches a student and holds a real picture, 01259 matches
        // nobody, and 108 matches a student but its bytes are no picture.
        o.dosyalar = {dosyaYaz(o, QStringLiteral("101.png"), fotografPng(300, 400)),
                      dosyaYaz(o, QStringLiteral("01259.jpg"), fotografPng()),
                      dosyaYaz(o, QStringLiteral("108.jpg"), QByteArray("bozuk"))};
        panel->topluYukle();
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        // Matching goes by file name alone, so the broken 108.jpg still counts among the two.
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("2 fotoğraf eşleşti"));
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("Eşleşmeyen 1 dosya yüklenmeyecek: 01259.jpg"));
        tikla(soru, QStringLiteral("onay"));
        // Consent is asked once for the whole batch, with the number of students where a single
        // upload shows the name.
        QCOMPARE(qobject_cast<QLabel *>(pencereyiBekle(QStringLiteral("riza_penceresi"))->findChild<QLabel *>(QStringLiteral("metin")))->text(),
                 QStringLiteral("Fotoğraf yalnızca velisinin yazılı açık rızası alınan öğrenciye yüklenebilir (2 öğrenci)."));
        rizaVer();
        QDialog *sonuc = pencereyiBekle(QStringLiteral("toplu_sonuc"));
        QVERIFY(sonuc);
        // The unreadable file does not stop the others. It is listed with its reason, and only the
        // readable one reaches the server.
        QCOMPARE(sonuc->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("1 fotoğraf yüklendi"));
        QCOMPARE(sonuc->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("Yüklenemeyenler:\n108.jpg (okunamadı)"));
        QCOMPARE(o.istekler("PUT", "/v1/yonetim/ogrenciler/o-1/foto").size(), 1);
        QVERIFY(o.istekler("PUT", "/v1/yonetim/ogrenciler/o-2/foto").isEmpty());
        QVERIFY(!panel->mesgul());
    }

    void topluYuklemedeEslesmeYok()
    {
        OgrenciOrtami o;
        fotograflariAc(o);
        auto *panel = new OgrenciFotografiAyari(o.pencere.get());
        // The picture itself is fine; only the name, which is no student number, leads to the
        // notice.
        o.dosyalar = {dosyaYaz(o, QStringLiteral("yok.png"), fotografPng())};
        panel->topluYukle();
        QTRY_COMPARE(sonBildirim(panel), QStringLiteral("Hiçbir dosya bir öğrenci numarasıyla eşleşmedi. Dosya adı öğrenci "
                                                        "numarası olmalı (ör. 1259.jpg)."));
    }
};

KAVROLA_TEST(TstOgrenciFotografi)
#include "tst_ogrenci_fotografi.moc"
