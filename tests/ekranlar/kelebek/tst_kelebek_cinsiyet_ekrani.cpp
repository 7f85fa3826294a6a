/*
 * Runs the genders page against a test service and checks what it shows, what it counts as unsaved
 * and what it sends. One test reaches the page through the settings tab, the other two put it
 * straight on the page stack; all wait for durum().ogrenciler first, as the students come with an
 * answer. Marks are then set by button, by ayarla() or from a chosen file. The number on "Kaydet",
 * tazelenebilir() and the recorded PUT bodies show which of them count as changes.
 */
#include "bilesenler/dosya_secimi.h"
#include "ekranlar/kelebek/kelebek_ayarlari.h"
#include "ekranlar/kelebek/kelebek_cinsiyet_ekrani.h"
#include "test_kaydi.h"
#include "yardimci_kelebek.h"

#include <QFile>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// An e-Okul class list as an HTML table, as the school's system exports it.
QByteArray eokulListesi(const QList<std::tuple<QString, QString, QString>> &satirlar)
{
    // The five columns of this head fix the order of the cells written below. Rows that come
    // before a section title of their own fall under the 9 / A title here.
    QByteArray h = "<html><body><table><tr><td colspan=5>9. Sınıf / A Şubesi</td></tr>"
                   "<tr><th>S.No</th><th>Okul No</th><th>Adı</th><th>Soyadı</th><th>Cinsiyeti</th></tr>";
    // The running number goes on across section titles, it does not start again with each.
    int i = 0;
    for (const auto &[sinif, numara, cinsiyet] : satirlar) {
        // An empty first value keeps the row under the section title above it.
        if (!sinif.isEmpty())
            h += "<tr><td colspan=5>" + sinif.toUtf8() + "</td></tr>";
        // Values go in unescaped, so callers must pass text without markup. The name cells are the
        // same in each row, which leaves the school number to tell students apart.
        h += "<tr><td>" + QByteArray::number(++i) + "</td><td>" + numara.toUtf8() + "</td><td>Ad</td><td>Soyad</td><td>" +
             cinsiyet.toUtf8() + "</td></tr>";
    }
    return h + "</table></body></html>";
}

} // namespace

// The students' genders page of the exam seating, opened from its settings.
class TstKelebekCinsiyetEkrani : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cinsiyetSayfasi()
    {
        KelebekOrtami k;
        // The rule changes in the service's data alone, so yukle() has to follow before the
        // settings tab can be drawn with it.
        k.kelebek()["ayarlar"]["cinsiyet"] = "salon";
        k.ekran->yukle();
        k.ekran->sekmeler()->setCurrentIndex(2);
        QTRY_VERIFY(k.ekran->ayarlar()->findChild<QPushButton *>(QStringLiteral("cinsiyetleriDuzenle")));
        // Counted before the page opens, to show at the end that closing it after a save reads the
        // setup once more.
        const int once = k.istekler(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/kelebek")).size();
        k.ekran->ayarlar()->findChild<QPushButton *>(QStringLiteral("cinsiyetleriDuzenle"))->click();
        QTRY_COMPARE(k.yigin->sayfaSayisi(), 2);
        auto *c = qobject_cast<KelebekCinsiyetEkrani *>(k.yigin->ustSayfa());
        QTRY_VERIFY(c->durum().ogrenciler.has_value());
        auto *kaydet = c->findChild<QPushButton *>(QStringLiteral("kaydet"));
        QVERIFY(!kaydet->isEnabled());
        QVERIFY(c->tazelenebilir());

        // og-9 has no gender yet: setting and clearing.
        const QList<KelebekOgrenci> &l = *c->durum().ogrenciler;
        // Gives a copy of the student. The search result is used unchecked, so the id has to be in
        // the list.
        const auto bul = [&](const char *id) {
            return *std::find_if(l.begin(), l.end(), [&](const KelebekOgrenci &o) { return o.id == QLatin1String(id); });
        };
        c->sinifSec({QString(), QStringLiteral("9-B")});
        c->findChild<QWidget *>(QStringLiteral("ogrenci_og-9"))->findChild<QPushButton *>(QStringLiteral("K"))->click();
        QCOMPARE(kaydet->text(), QStringLiteral("Kaydet (1)"));
        QVERIFY(!c->tazelenebilir());
        // Taking a stored gender away is a change too, hence 1 becomes 2. Giving the stored value
        // back below takes it off again: the number counts differences from the service, not
        // clicks.
        c->ayarla(bul("og-10"), std::nullopt);
        QCOMPARE(kaydet->text(), QStringLiteral("Kaydet (2)"));
        c->ayarla(bul("og-10"), bul("og-10").cinsiyet);
        QCOMPARE(kaydet->text(), QStringLiteral("Kaydet (1)"));
        kaydet->click();
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Cinsiyetler kaydedildi."));
        // og-10 ended where it began and is not sent. The body is compared as text, so the order
        // of the keys counts as well.
        QCOMPARE(KelebekOrtami::govde(k.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/kelebek/cinsiyetler")).front()).dump(),
                 std::string(R"({"cinsiyetler":[{"ogrenci_id":"og-9","cinsiyet":"K"}]})"));
        QVERIFY(c->tazelenebilir());
        QCOMPARE(*c->durum().seciliSinif, (CinsiyetDurumu::Sinif{QString(), QStringLiteral("9-B")}));

        c->kapat();
        QTRY_COMPARE(k.yigin->sayfaSayisi(), 1);
        QTRY_COMPARE(k.istekler(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/kelebek")).size(), once + 1);
    }

    // Marks set while the genders' save travels stay, unsaved, and go with
    // the next "Kaydet": a student marked meanwhile, one whose sent mark is
    // changed again, and one taken back to the gender stored before. The
    // marks that went untouched are saved.
    void cinsiyetKaydederkenIsaretlenenKalir()
    {
        KelebekOrtami k;
        auto *c = new KelebekCinsiyetEkrani;
        k.yigin->sayfaAc(c);
        QTRY_VERIFY(c->durum().ogrenciler.has_value());
        c->sinifSec({QString(), QStringLiteral("9-B")});
        // A row replaced but not yet deleted still answers to its name; finishing the deletions
        // first makes the press land on the row that is shown.
        const auto bas = [c](const char *id, const char *deger) {
            KelebekOrtami::silinenleriBitir();
            c->findChild<QWidget *>(QStringLiteral("ogrenci_") + QLatin1String(id))
                ->findChild<QPushButton *>(QLatin1String(deger))
                ->click();
        };
        // Reads the mark off the buttons, not off the page's state. Neither button checked means
        // no gender.
        const auto gosterilen = [c](const char *id) -> std::optional<QString> {
            KelebekOrtami::silinenleriBitir();
            QWidget *satir = c->findChild<QWidget *>(QStringLiteral("ogrenci_") + QLatin1String(id));
            for (const char *deger : {"K", "E"}) {
                if (satir->findChild<QPushButton *>(QLatin1String(deger))->isChecked())
                    return QString::fromLatin1(deger);
            }
            return std::nullopt;
        };
        // What the service holds now. An unknown id gives none as well, the same as a stored null.
        const auto sunucuda = [&k](const char *id) -> std::optional<QString> {
            for (const SahteSunucu::Json &o : k.kelebek()["ogrenciler"]) {
                if (o["id"] == id)
                    return o["cinsiyet"].is_null() ? std::nullopt
                                                   : std::optional(QString::fromStdString(o["cinsiyet"].get<std::string>()));
            }
            return std::nullopt;
        };
        const QString yol = QStringLiteral("/v1/yonetim/kelebek/cinsiyetler");
        auto *kaydet = c->findChild<QPushButton *>(QStringLiteral("kaydet"));
        // og-9 has none, og-10 is K, og-11 E, og-12 K.
        bas("og-9", "K");
        bas("og-10", "E");
        bas("og-11", "K");
        // Just the answers for this path are held back, so other requests of the page still get
        // theirs.
        k.o.sunucu.yanitlariTut([&yol](const SahteSunucu::Kayit &r) { return r.yol == yol; });
        kaydet->click();
        // Once the answer is held the service has the first three marks, while the page still
        // waits: presses from here on fall into the running save.
        QTRY_COMPARE(k.o.sunucu.tutulanYanitlar(), 1);
        bas("og-12", "E");
        // E is checked already, so this second press clears it: og-10 goes from K over the sent E
        // to no gender.
        bas("og-10", "E");
        // og-11 is back at the E stored before. The running save makes that K, so E is a change
        // once more when the answer comes.
        bas("og-11", "E");
        k.o.sunucu.yanitlariBirak();
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Cinsiyetler kaydedildi."));
        QTRY_VERIFY(!c->kaydediliyor());
        QCOMPARE(sunucuda("og-9"), std::optional<QString>(QStringLiteral("K")));
        QCOMPARE(sunucuda("og-10"), std::optional<QString>(QStringLiteral("E")));
        QCOMPARE(sunucuda("og-11"), std::optional<QString>(QStringLiteral("K")));
        QCOMPARE(sunucuda("og-12"), std::optional<QString>(QStringLiteral("K")));
        QCOMPARE(gosterilen("og-9"), std::optional<QString>(QStringLiteral("K")));
        QCOMPARE(gosterilen("og-10"), std::nullopt);
        QCOMPARE(gosterilen("og-11"), std::optional<QString>(QStringLiteral("E")));
        QCOMPARE(gosterilen("og-12"), std::optional<QString>(QStringLiteral("E")));
        // Measured against what was just stored: og-10 none against E, og-11 E against K, og-12 E
        // against K. og-9 was not touched again and drops out.
        QCOMPARE(kaydet->text(), QStringLiteral("Kaydet (3)"));
        QVERIFY(kaydet->isEnabled());
        QVERIFY(!c->tazelenebilir());

        kaydet->click();
        QTRY_COMPARE(k.istekler(QStringLiteral("PUT"), yol).size(), 2);
        QTRY_VERIFY(c->tazelenebilir());
        // A cleared gender travels as null instead of being left out. The students do not go in
        // the order of the presses, which was og-12, og-10, og-11.
        QCOMPARE(KelebekOrtami::govde(k.istekler(QStringLiteral("PUT"), yol).back()).dump(),
                 std::string(R"({"cinsiyetler":[{"ogrenci_id":"og-10","cinsiyet":null},)"
                             R"({"ogrenci_id":"og-12","cinsiyet":"E"},{"ogrenci_id":"og-11","cinsiyet":"E"}]})"));
        QCOMPARE(sunucuda("og-10"), std::nullopt);
        QCOMPARE(sunucuda("og-11"), std::optional<QString>(QStringLiteral("E")));
        QCOMPARE(sunucuda("og-12"), std::optional<QString>(QStringLiteral("E")));
        QCOMPARE(kaydet->text(), QStringLiteral("Kaydet"));
    }

    // Four files go through the same excelden() on one page: a good list, one without a gender
    // column, an unreadable one and one over the size limit. Each is told by its notice.
    void excelIleCinsiyet()
    {
        KelebekOrtami k;
        auto *c = new KelebekCinsiyetEkrani;
        k.yigin->sayfaAc(c);
        QTRY_VERIFY(c->durum().ogrenciler.has_value());
        QTemporaryDir dizin;
        QString secilen;
        // The function that opens the file dialog is shared by the whole program, so it is kept
        // here and put back at the end.
        const dosya_secimi::AcmaPenceresi eski = dosya_secimi::acmaPenceresi();
        // Answers at once with whatever secilen holds at the time of the call, so the tests steer
        // the dialog by setting that variable.
        dosya_secimi::acmaPenceresi() = [&secilen](QWidget *, QString, QString, bool) -> QCoro::Task<QStringList> {
            co_return QStringList{secilen};
        };
        // The file is closed before excelden() runs, so that all its bytes are on the disk when
        // the page reads it.
        const auto yukle = [&](const QString &ad, const QByteArray &icerik) {
            secilen = dizin.filePath(ad);
            QFile f(secilen);
            f.open(QIODevice::WriteOnly);
            f.write(icerik);
            f.close();
            c->excelden();
        };
        // og-9 (No 129) has no gender; 999 matches nobody.
        yukle(QStringLiteral("a.html"), eokulListesi({{QStringLiteral("9. Sınıf / B Şubesi"), QStringLiteral("129"), QStringLiteral("Kız")},
                                                     {QString(), QStringLiteral("999"), QStringLiteral("Erkek")}}));
        // Number 129 is matched and 999 is not, which gives the 1 and 1 of the notice. "Kız" is
        // stored as "K" and waits for "Kaydet" like a mark set by hand.
        QTRY_COMPARE(k.bildirim(), QStringLiteral("1 öğrencinin cinsiyeti alındı, 1 satır eşleşmedi. Kaydetmeyi unutmayın."));
        QCOMPARE(c->durum().degisiklikler().size(), 1);
        QCOMPARE(c->durum().degisiklikler().front().second, std::optional<QString>(QStringLiteral("K")));

        yukle(QStringLiteral("b.html"), "<html><body><table><tr><th>Okul No</th><th>Adı</th><th>Soyadı</th></tr>"
                                        "<tr><td>129</td><td>Ad</td><td>Soyad</td></tr></table></body></html>");
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Dosyada öğrencilerin cinsiyeti bulunamadı (\"Cinsiyet\" sütunu)."));

        yukle(QStringLiteral("c.xlsx"), QByteArray("PK\x03\x04 bozuk", 12));
        QTRY_VERIFY(k.bildirim().startsWith(QStringLiteral("Dosya okunamadı: ")));

        // One byte over the limit is the smallest size refused. resize() sets the length without
        // 32 MB of content being built in memory.
        secilen = dizin.filePath(QStringLiteral("buyuk.xlsx"));
        QFile f(secilen);
        f.open(QIODevice::WriteOnly);
        f.resize(KelebekCinsiyetEkrani::azamiDosya + 1);
        f.close();
        c->excelden();
        QTRY_COMPARE(k.bildirim(), QStringLiteral("Dosya okunamadı: Dosya 32 MB'tan büyük."));
        dosya_secimi::acmaPenceresi() = eski;
    }
};

// The class with Q_OBJECT stands in a source file, so its moc output has to be included here,
// after the class.
KAVROLA_TEST(TstKelebekCinsiyetEkrani)
#include "tst_kelebek_cinsiyet_ekrani.moc"
