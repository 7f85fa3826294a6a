/*
 * Drives the course-pool tab, the class-pool tab and the class page through their real dialogs
 * against a fake server. A test builds its own environment, optionally alters the server's data
 * before the tab opens, waits for the first load, then acts as a user would. Results are read from
 * three places: the texts on screen, the bodies of the requests the server received, and the
 * mesemHavuzDegisti counter. That counter outlives a single test, so it is compared with a value
 * taken at the start, not with a fixed number.
 */
#include "bilesenler/dugmeler.h"
#include "bilesenler/ortak.h"
#include "ekranlar/mesem/mesem_havuz_ekrani.h"
#include "ekranlar/mesem/mesem_siniflar_sekmesi.h"
#include "ekranlar/ogrenciler/ogrenci_formu.h"
#include "test_kaydi.h"
#include "theme/app_theme.h"
#include "yardimci_mesem.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using Json = SahteSunucu::Json;

namespace {

// The class has no students in the sample data. bosSinifKaldirilir needs that to be offered
// removal, and sayfadanOgrenciEklenir needs it to see the count go to 1.
const MesemSinif dokuzC{QStringLiteral("MESEM Merkezi"), QStringLiteral("9-C"), {}};

// Opens a tab of type T in a fresh environment and returns once it has settled. The environment is
// declared before the pointer because the constructor body uses it to open the tab. The object
// must stay alive for the whole test, as the tab lives in its window.
template <typename T>
struct Sekme
{
    MesemOrtami o;
    T *sekme;

    // hazirla is handed to the environment before the tab exists, so changed data or a forced
    // error already applies to the first load.
    explicit Sekme(std::function<void(SahteSunucu &)> hazirla = {})
        : o(std::move(hazirla))
    {
        // Either a pool or an error ends the wait, so failing loads do not cost the full five
        // seconds. The result is discarded: after a timeout the constructor still returns, and the
        // test's own checks are what fail.
        sekme = o.ac(new T);
        (void)QTest::qWaitFor([this] { return sekme->havuz() || sekme->hata(); }, 5000);
    }
};

// Answers the name dialog with a text; an empty one cancels it.
void adYaz(const QString &metin)
{
    // A failed QVERIFY leaves only this helper, not the test that called it; the failure is
    // recorded and the caller runs on.
    QDialog *p = pencereyiBekle(QStringLiteral("ad_sor"));
    QVERIFY(p);
    // The check is for null, not for empty: QString() presses vazgec, while a blank text such as "
    // " is typed and saved like any other.
    if (metin.isNull()) {
        tikla(p, QStringLiteral("vazgec"));
        return;
    }
    p->findChild<QLineEdit *>(QStringLiteral("ad"))->setText(metin);
    tikla(p, QStringLiteral("kaydet"));
}

// Keeps the order of the given list, so comparing the result also checks the order of the cards.
QStringList kartAdlari(const QList<TiklanirKart *> &kartlar)
{
    QStringList l;
    for (TiklanirKart *k : kartlar)
        l.append(k->findChild<QLabel *>(QStringLiteral("ad"))->text());
    return l;
}

} // namespace

class TstMesemHavuz : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs this with adSorTemizler by the _data suffix. The column names and types must
    // match the QFETCH lines there. The current name in the dialog is "Atölye", so " Atölye "
    // cleans to an unchanged name and counts as no answer.
    void adSorTemizler_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("boşluklar") << "  Meslek   \t Dersleri " << "Meslek Dersleri";
        QTest::newRow("değişmemiş") << " Atölye " << "";
        QTest::newRow("boş") << "   " << "";
        QTest::newRow("vazgeçildi") << QString() << "";
    }
    void adSorTemizler()
    {
        QFETCH(QString, yazilan);
        QFETCH(QString, beklenen);
        MesemOrtami o;
        // Both values are shared with the coroutine because a failed check returns from the test
        // early, while the coroutine may still be suspended and write to them later.
        auto sonuc = std::make_shared<std::optional<QString>>();
        auto bitti = std::make_shared<bool>(false);
        // The lambda captures nothing and takes everything as parameters. Parameters are copied
        // into the coroutine frame, whereas captures would die with the temporary lambda at the
        // first suspension.
        [](QWidget *w, auto sonuc, auto bitti) -> QCoro::Task<> {
            *sonuc = co_await mesem_havuz_ekrani::adSor(w, QStringLiteral("Ders adını değiştir"), QStringLiteral("Ders adı"), 60,
                                                        QStringLiteral("Atölye"));
            *bitti = true;
        }(o.pencere.get(), sonuc, bitti);
        adYaz(yazilan);
        QTRY_VERIFY(*bitti);
        // No answer and an empty answer both compare equal to "", so the last three rows share one
        // expected value.
        QCOMPARE(sonuc->value_or(QString()), beklenen);
    }

    void dersHavuzuVeArama()
    {
        Sekme<MesemDerslerSekmesi> e;
        QCOMPARE(e.sekme->metinler().front(), QStringLiteral("7 ders"));
        QCOMPARE(e.sekme->kartlar().size(), 7);
        QVERIFY(e.sekme->metinler().contains(QStringLiteral("Programda 4 ders saati · 4 öğretmen")));
        QVERIFY(e.sekme->metinler().contains(QStringLiteral("Programda yok")));
        // Turkish letters and case fold: "İŞ" finds "İş Güvenliği" and "Girişimcilik".
        e.sekme->aramaAlani()->setText(QStringLiteral("İŞ"));
        QCOMPARE(kartAdlari(e.sekme->kartlar()), (QStringList{"İş Güvenliği", "Girişimcilik"}));
        e.sekme->aramaAlani()->setText(QStringLiteral("yok böyle"));
        QVERIFY(e.sekme->kartlar().isEmpty());
        // With no match the cards vanish but the header keeps the size of the whole pool, not the
        // number of hits.
        QCOMPARE(e.sekme->metinler(), QStringList{"7 ders"});
    }

    void dersEklenir()
    {
        Sekme<MesemDerslerSekmesi> e;
        // Taken before the change, so that one successful write must show as exactly sinyal + 1.
        const int sinyal = mesem_havuz_ekrani::mesemHavuzDegisti().deger();
        e.sekme->ekle();
        QDialog *p = pencereyiBekle(QStringLiteral("ad_sor"));
        QCOMPARE(p->findChild<QLineEdit *>(QStringLiteral("ad"))->placeholderText(), QStringLiteral("ör. Meslek Dersleri"));
        QCOMPARE(p->findChild<QLineEdit *>(QStringLiteral("ad"))->maxLength(), 60);
        // The outer spaces go and the inner run shrinks to one, so "  Yapay   Zekâ " is both sent
        // and announced as "Yapay Zekâ".
        adYaz(QStringLiteral("  Yapay   Zekâ "));
        QTRY_COMPARE(sonBildirim(e.o.pencere.get()), QStringLiteral("\"Yapay Zekâ\" eklendi."));
        // This and the two checks after it do not wait. They rely on the request, the signal and
        // the refreshed list all being done by the time the notice shows.
        QCOMPARE(sonGovde(e.o, QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/mesem/ders")).dump(),
                 std::string(R"({"yeni":"Yapay Zekâ"})"));
        QCOMPARE(mesem_havuz_ekrani::mesemHavuzDegisti().deger(), sinyal + 1);
        QCOMPARE(e.sekme->metinler().front(), QStringLiteral("8 ders"));
        // The server refuses a name it has: red, the pool as it was, no signal.
        e.sekme->ekle();
        adYaz(QStringLiteral("Atölye"));
        QTRY_COMPARE(sonBildirim(e.o.pencere.get()), QStringLiteral("Bu ders adı havuzda zaten var."));
        QCOMPARE(mesem_havuz_ekrani::mesemHavuzDegisti().deger(), sinyal + 1);
        QCOMPARE(e.sekme->metinler().front(), QStringLiteral("8 ders"));
    }

    void dersAdlandirilirVeSilinir()
    {
        Sekme<MesemDerslerSekmesi> e;
        // A name the programme uses cannot be deleted.
        e.sekme->kartlar().front()->tiklandi();
        QDialog *p = pencereyiBekle(QStringLiteral("ders_secenekleri"));
        auto *sil = p->findChild<SecenekDugmesi *>(QStringLiteral("sil"));
        // The first card is "Meslek Dersleri", which the programme uses; the option stays visible
        // but disabled and its second line gives the reason.
        QVERIFY(!sil->isEnabled());
        QCOMPARE(sil->baslik(), QStringLiteral("Sil"));
        QCOMPARE(sil->satir(), QStringLiteral("Programda geçtiği için silinemez; önce programdan çıkarın."));
        // The long line wraps inside the dialog instead of running off its edge.
        for (const auto *secenek : p->findChildren<SecenekDugmesi *>()) {
            const auto *satir = secenek->findChild<QLabel *>(QStringLiteral("satir"));
            QVERIFY(satir->geometry().right() <= secenek->width());
            // heightForWidth gives the height the wrapped text needs at the label's actual width,
            // so a smaller height would mean cut-off lines.
            QVERIFY(satir->height() >= satir->heightForWidth(satir->width()));
        }
        // Renaming to the same name sends nothing.
        tikla(p, QStringLiteral("adlandir"));
        // Once trimmed, this equals the current name, so the dialog yields nothing and no request
        // follows.
        adYaz(QStringLiteral("  Meslek Dersleri "));
        // A request that must not happen gives nothing to wait for, so a short fixed pause gives a
        // wrong one time to arrive.
        QTest::qWait(100);
        QVERIFY(e.o.istekler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/mesem/ders")).isEmpty());
        e.sekme->kartlar().front()->tiklandi();
        tikla(pencereyiBekle(QStringLiteral("ders_secenekleri")), QStringLiteral("adlandir"));
        adYaz(QStringLiteral("Meslek Alan Dersleri"));
        QTRY_COMPARE(sonBildirim(e.o.pencere.get()), QStringLiteral("Ders adı \"Meslek Alan Dersleri\" oldu."));
        // A rename carries both eski and yeni, whereas adding a course sends yeni alone.
        QCOMPARE(sonGovde(e.o, QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/mesem/ders")).dump(),
                 std::string(R"({"eski":"Meslek Dersleri","yeni":"Meslek Alan Dersleri"})"));
        // An unused name goes at once.
        e.sekme->kartlar().last()->tiklandi();
        p = pencereyiBekle(QStringLiteral("ders_secenekleri"));
        QCOMPARE(p->findChild<SecenekDugmesi *>(QStringLiteral("sil"))->satir(), QStringLiteral("Ders havuzdan çıkar."));
        tikla(p, QStringLiteral("sil"));
        QTRY_COMPARE(sonBildirim(e.o.pencere.get()), QStringLiteral("\"Girişimcilik\" silindi."));
        // Seven courses less the deleted one; the rename before it did not change the count.
        QCOMPARE(e.sekme->metinler().front(), QStringLiteral("6 ders"));
    }

    // An empty pool and a failed load must look different: the first shows a hint on how to fill
    // it, the second only the server's message.
    void dersHavuzuBosVeHatali()
    {
        Sekme<MesemDerslerSekmesi> bos([](SahteSunucu &s) { s.veri()["mesem"]["dersler"] = Json::array(); });
        QCOMPARE(bos.sekme->metinler(),
                 QStringList{"Ders havuzu boş. \"Ders ekle\" ile ekleyin ya da programa ders yazın."});
        Sekme<MesemDerslerSekmesi> hatali([](SahteSunucu &s) {
            hataVer(s, QStringLiteral("GET /v1/yonetim/mesem/dersler"), QStringLiteral("Sunucu bakımda."));
        });
        QCOMPARE(hatali.sekme->metinler(), QStringList{"Sunucu bakımda."});
    }

    void siniflar()
    {
        Sekme<MesemSiniflarSekmesi> e;
        // The counterpart of yuklenemezseDugmelerKapali: after a good load every button the tab
        // lists is usable.
        for (QPushButton *b : e.sekme->dugmeler())
            QVERIFY(b->isEnabled());
        const QStringList m = e.sekme->metinler();
        QCOMPARE(m.front(), QStringLiteral("5 sınıf, 12 öğrenci"));
        QVERIFY(m.contains(QStringLiteral("2 dal")));
        QVERIFY(m.contains(QStringLiteral("Programda 5 ders")));
        QVERIFY(m.contains(QStringLiteral("Elle eklendi")));
        QVERIFY(m.contains(QStringLiteral("0 öğrenci")));
        QCOMPARE(e.sekme->findChild<QLabel *>(QStringLiteral("aciklama"))->text(),
                 QStringLiteral("MESEM listesi (e-Okul) MESEM Merkezi birimine yüklenir: yeni öğrenciler eklenir, "
                                "kayıtlıların adı, sınıfı ve dalı güncellenir."));
        // A student of the unit whose class is not in the pool is found.
        e.sekme->aramaAlani()->setText(QStringLiteral("ahmet"));
        // While a search is active, the first text counts the students found instead of summing up
        // classes and students.
        QCOMPARE(e.sekme->metinler().front(), QStringLiteral("1 öğrenci"));
        // A student without a branch: only the missing branch is amber, the class stays quiet.
        e.sekme->aramaAlani()->setText(QStringLiteral("deniz"));
        auto *satir = e.sekme->findChild<mesem_havuz_ekrani::OgrenciSatiri *>(QStringLiteral("ogrenci_m-4"));
        QVERIFY(satir);
        QCOMPARE(satir->altSatir(), QStringLiteral("10-A (MESEM Merkezi) · dalı yazılmamış"));
        // Finds the label by its exact text and returns its colour. If no label matches, the
        // invalid QColor returned makes the comparison fail. It works because the line is split
        // into separate labels, one for the class and one for the missing branch.
        const auto renk = [satir](const QString &metin) {
            for (const QLabel *l : satir->findChildren<QLabel *>()) {
                if (l->text() == metin)
                    return l->palette().color(QPalette::WindowText);
            }
            return QColor();
        };
        QCOMPARE(renk(QStringLiteral("10-A (MESEM Merkezi) · ")), AppColors::secondaryText(satir));
        QCOMPARE(renk(QStringLiteral("dalı yazılmamış")), AppColors::onTint(satir, QColor::fromRgba(0xFFC9851A)));
        // Part of a number is enough to match: "30" finds four students.
        e.sekme->aramaAlani()->setText(QStringLiteral("30"));
        QCOMPARE(e.sekme->metinler().front(), QStringLiteral("4 öğrenci"));
        e.sekme->aramaAlani()->setText(QStringLiteral("xyz"));
        QCOMPARE(e.sekme->metinler(), QStringList{"Öğrenci bulunamadı."});
    }

    // The header counts all 130 matches, while only 100 rows are built.
    void yuzdenFazlaBulunan()
    {
        Sekme<MesemSiniflarSekmesi> e([](SahteSunucu &s) {
            for (int i = 0; i < 130; ++i)
                s.veri()["mesem"]["ogrenciler"].push_back(
                    {{"id", "k" + std::to_string(i)}, {"numara", std::to_string(700 + i)}, {"ad", "KAAN"},
                     {"birim", "MESEM Merkezi"}, {"sinif", "14-Z"}});
        });
        e.sekme->aramaAlani()->setText(QStringLiteral("kaan"));
        QCOMPARE(e.sekme->metinler().front(), QStringLiteral("130 öğrenci"));
        // The rows sit in the same layout as the count label, so they are counted there by type.
        const QLayout *d = e.sekme->findChild<QWidget *>(QStringLiteral("sayi"))->parentWidget()->layout();
        QCOMPARE(ortak::duzendekiler<mesem_havuz_ekrani::OgrenciSatiri>(d).size(), 100);
    }

    void yuklenemezseDugmelerKapali()
    {
        // The pool comes, the students do not: nothing of either is taken.
        Sekme<MesemSiniflarSekmesi> e([](SahteSunucu &s) {
            // The handler answers this one path with a 500, while the pool request is still served
            // normally.
            s.oncele("GET", "/v1/ogrenciler", [](const SahteSunucu::Istek &, SahteSunucu &) {
                return SahteSunucu::Yanit::hata(500, "hata", "Öğrenciler alınamadı.");
            });
        });
        QCOMPARE(e.sekme->metinler(), QStringList{"Öğrenciler alınamadı."});
        for (QPushButton *b : e.sekme->dugmeler())
            QVERIFY(!b->isEnabled());
        QVERIFY(!e.sekme->havuz());
    }

    void anaBirimHavuzu()
    {
        // An empty birim means the main unit: the explanation names it, and the class is then
        // written with "birim":"".
        Sekme<MesemSiniflarSekmesi> e([](SahteSunucu &s) { s.veri()["mesem"]["birim"] = ""; });
        QVERIFY(e.sekme->findChild<QLabel *>(QStringLiteral("aciklama"))->text().contains(QStringLiteral("ana birime")));
        e.sekme->sinifEkle();
        QDialog *p = pencereyiBekle(QStringLiteral("ad_sor"));
        // Class names are limited to 40 characters, course names to 60.
        QCOMPARE(p->findChild<QLineEdit *>(QStringLiteral("ad"))->maxLength(), 40);
        adYaz(QStringLiteral("9-D"));
        QTRY_COMPARE(sonBildirim(e.o.pencere.get()),
                     QStringLiteral("9-D eklendi. Öğrencisi olmasa da programa ders yazılabilir."));
        QCOMPARE(sonGovde(e.o, QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/mesem/sinif")).dump(),
                 std::string(R"({"islem":"ekle","birim":"","sinif":"9-D"})"));
        // The write is followed by a full load.
        QTRY_VERIFY(!e.o.istekler(QStringLiteral("GET"), QStringLiteral("/v1/ogrenciler")).isEmpty());
    }

    void sinifSayfasi()
    {
        Sekme<MesemSiniflarSekmesi> e;
        const int sinyal = mesem_havuz_ekrani::mesemHavuzDegisti().deger();
        e.sekme->sinifAc(onA);
        auto *s = e.o.sayfayiBekle<SinifSayfasi>();
        QVERIFY(s);
        // The branch lines add up to the header, 2 + 1 + 1 = 4, with the student who has no branch
        // on a line of its own. Only the first five texts are compared, the last being the first
        // student's number.
        QCOMPARE(s->metinler().mid(0, 5),
                 (QStringList{"4 öğrenci · programda 5 ders", "Elektrik: 2", "Bilişim: 1", "Dalı yazılmamış: 1", "301"}));
        // Removal is offered only for a class without students, and this one has four.
        QVERIFY(s->kaldirDugmesi()->isHidden());
        // Renamed in a loose form: the page follows the canonical class.
        s->adlandir();
        adYaz(QStringLiteral("10/c"));
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("10-A → 10/c. Sınıftaki 4 öğrencinin sınıfı bütün listelerde (kıyafet, yemek, taşımalı) ve "
                                "MESEM programındaki dersler de değişir. Geçmiş kayıtlar eski adla kalır."));
        tikla(soru, QStringLiteral("onay"));
        // The request carries "10/c" as typed, yet the page ends up on "10-C", so the canonical
        // form is not made before sending. Waiting on the page's class first lets the checks below
        // read their values directly.
        QTRY_COMPARE(s->sinif(), (MesemSinif{QStringLiteral("MESEM Merkezi"), QStringLiteral("10-C"), {}}));
        QCOMPARE(sonGovde(e.o, QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/mesem/sinif")).dump(),
                 std::string(R"({"islem":"adlandir","birim":"MESEM Merkezi","sinif":"10-A","yeni":"10/c"})"));
        QCOMPARE(sonBildirim(e.o.pencere.get()), QStringLiteral("Sınıfın adı değişti."));
        QCOMPARE(s->metinler().front(), QStringLiteral("4 öğrenci · programda 5 ders"));
        QCOMPARE(mesem_havuz_ekrani::mesemHavuzDegisti().deger(), sinyal + 1);
    }

    // 11-A already exists, so the server refuses the rename after the user has confirmed it. The
    // page must stay on its old class, or later actions would address the wrong one.
    void adlandirmaReddedilirse()
    {
        Sekme<MesemSiniflarSekmesi> e;
        e.sekme->sinifAc(onA);
        auto *s = e.o.sayfayiBekle<SinifSayfasi>();
        s->adlandir();
        adYaz(QStringLiteral("11-A"));
        tikla(pencereyiBekle(QStringLiteral("ortak_soru")), QStringLiteral("onay"));
        QTRY_COMPARE(sonBildirim(e.o.pencere.get()), QStringLiteral("Bu adla bir sınıf zaten var."));
        QCOMPARE(s->sinif(), onA);
    }

    void bosSinifKaldirilir()
    {
        Sekme<MesemSiniflarSekmesi> e;
        e.sekme->sinifAc(dokuzC);
        auto *s = e.o.sayfayiBekle<SinifSayfasi>();
        QVERIFY(!s->kaldirDugmesi()->isHidden());
        QVERIFY(s->metinler().contains(
            QStringLiteral("Bu sınıfta öğrenci yok. \"Öğrenci ekle\" ile ekleyin ya da sağ üstten sınıfı kaldırın.")));
        s->kaldirDugmesi()->click();
        // Removal closes the page, leaving one on the stack; s is not used after this point.
        QTRY_COMPARE(e.o.yigin->sayfaSayisi(), 1);
        QCOMPARE(sonBildirim(e.o.pencere.get()), QStringLiteral("9-C (MESEM Merkezi) kaldırıldı."));
        QCOMPARE(sonGovde(e.o, QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/mesem/sinif")).dump(),
                 std::string(R"({"islem":"sil","birim":"MESEM Merkezi","sinif":"9-C"})"));
    }

    void sayfadanOgrenciEklenir()
    {
        Sekme<MesemSiniflarSekmesi> e;
        const int sinyal = mesem_havuz_ekrani::mesemHavuzDegisti().deger();
        e.sekme->sinifAc(dokuzC);
        auto *s = e.o.sayfayiBekle<SinifSayfasi>();
        s->ogrenciEkle();
        // The cast gives null if the window found under that name is not an OgrenciFormu, which
        // the next check catches.
        auto *form = qobject_cast<OgrenciFormu *>(pencereyiBekle(QStringLiteral("ogrenci_formu")));
        QVERIFY(form);
        // Only the number and name are filled in. The unit and class in the request must therefore
        // come from the page the form was opened on.
        form->alan(QStringLiteral("numara"))->setText(QStringLiteral("330"));
        form->alan(QStringLiteral("ad"))->setText(QStringLiteral("Nur"));
        tikla(form, QStringLiteral("kaydet"));
        QTRY_COMPARE(sonBildirim(e.o.pencere.get()), QStringLiteral("Öğrenci kaydedildi."));
        const Json g = sonGovde(e.o, QStringLiteral("POST"), QStringLiteral("/v1/yonetim/ogrenciler"));
        QCOMPARE(g["birim"].dump(), std::string(R"("MESEM Merkezi")"));
        QCOMPARE(g["sinif"].dump(), std::string(R"("9-C")"));
        QCOMPARE(mesem_havuz_ekrani::mesemHavuzDegisti().deger(), sinyal + 1);
        // Waits separately because the page may refresh only after the notice. With one student in
        // the class, the remove button must be hidden again.
        QTRY_COMPARE(s->metinler().front(), QStringLiteral("1 öğrenci"));
        QVERIFY(s->kaldirDugmesi()->isHidden());
    }
};

// The moc include has to come after the class, since Q_OBJECT is used in a source file and the
// generated code needs the full definition.
KAVROLA_TEST(TstMesemHavuz)
#include "tst_mesem_havuz.moc"
