#include "bilesenler/ders_programi.h"
#include "bilesenler/dosya_secimi.h"
#include "bilesenler/metin_formu.h"
#include "bilesenler/ogrenci_fotografi_ayari.h"
#include "bilesenler/sirali_adlar.h"
#include "bilesenler/tatiller_duzenleyici.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazeleme.h"
#include "ekranlar/mesem/mesem_program_ayarlari.h"
#include "ekranlar/yonetim/okul_ayarlari_ekrani.h"
#include "test_kaydi.h"
#include "yardimci_basma.h"
#include "yardimci_sikisma.h"
#include "yardimci_yonetim.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

using Json = nlohmann::ordered_json;

struct AyarOrtami
{
    YonetimOrtami y;
    OkulAyarlariSekmesi *sekme = nullptr;
    QTemporaryDir dizin;
    std::optional<QString> secilecek;
    dosya_secimi::AcmaPenceresi onceki = dosya_secimi::acmaPenceresi();

    explicit AyarOrtami(const char *moduller = "tam")
        : y(moduller)
    {
        dosya_secimi::acmaPenceresi() = [this](QWidget *, QString, QString, bool) -> QCoro::Task<QStringList> {
            co_return secilecek ? QStringList{*secilecek} : QStringList();
        };
    }
    ~AyarOrtami() { dosya_secimi::acmaPenceresi() = onceki; }

    void ac() { sekme = y.goster(new OkulAyarlariSekmesi); }

    // The profile read again after a write: a save reads the school record
    // before it writes too, which is no refresh.
    int profilSayisi() const
    {
        int sayi = 0;
        bool yazildi = false;
        for (const SahteSunucu::Kayit &k : y.o.sunucu.kayitlar()) {
            yazildi = yazildi || k.yontem != QLatin1String("GET");
            sayi += yazildi && k.yontem == QLatin1String("GET") && k.yol == QLatin1String("/v1/ben");
        }
        return sayi;
    }

    QString dosya(const QString &ad, const QByteArray &bayt)
    {
        const QString yol = dizin.filePath(ad);
        QFile f(yol);
        f.open(QIODevice::WriteOnly);
        f.write(bayt);
        return yol;
    }

    // The tab in a window of the program's size, every part of it loaded
    // and drawn, and `w` scrolled into view.
    void gorunurYap(QWidget *w)
    {
        pencere()->resize(1360, 860);
        QVERIFY(QTest::qWaitForWindowExposed(pencere()));
        SurenIstekler suren;
        sakinlesene(y.o, suren, pencere());
        kaydirma()->ensureWidgetVisible(w, 0, 120);
        sikisma::durulsun(pencere());
        // The hand aims once the page stopped scrolling.
        yerlesmesiniBekle(w, w->rect().center());
    }
    QWidget *pencere() const { return y.pencere.get(); }
    QScrollArea *kaydirma() const { return sekme->findChild<QScrollArea *>(); }
    QPoint ortasi(const QWidget *w) const { return w->mapTo(pencere(), w->rect().center()); }

    // The tab open with the save of the units (`birim`, a unit added to
    // save) or of the principal in view, pressed by hand once while the
    // service holds its answers: the service's copy of the school record
    // is on its way.
    void kayitSurerken(bool birim)
    {
        ac();
        kaydet = sekme->dugme(birim ? QStringLiteral("birimlerKaydet") : QStringLiteral("mudurKaydet"));
        if (birim)
            birimEkle(QStringLiteral("MESEM"));
        gorunurYap(kaydet);
        kaydetYeri = ortasi(kaydet);
        y.o.sunucu.yanitlariTut();
        elleTikla(pencere(), kaydetYeri);
        QTRY_COMPARE(y.o.sunucu.tutulanYanitlar(), 1);
    }
    QPushButton *kaydet = nullptr;
    QPoint kaydetYeri;

    void birimEkle(const QString &ad)
    {
        YonetimOrtami::tikla(sekme, QStringLiteral("birimEkle"));
        MetinFormu *f = y.metinFormu();
        QVERIFY(f);
        QCOMPARE(f->kontroller().first()->maxLength(), 40);
        f->kontroller().first()->setText(ad);
        YonetimOrtami::tikla(f, QStringLiteral("onay"));
        QTRY_VERIFY(!f->isVisible());
    }
};

QByteArray png(int genislik, int yukseklik)
{
    QImage r(genislik, yukseklik, QImage::Format_ARGB32);
    r.fill(QColor(20, 120, 200));
    QByteArray bayt;
    QBuffer b(&bayt);
    b.open(QIODevice::WriteOnly);
    r.save(&b, "PNG");
    return bayt;
}

const QString mudurYolu = QStringLiteral("/v1/yonetim/okul/mudur");
const QString logoYolu = QStringLiteral("/v1/yonetim/okul/logo");
const QString birimYolu = QStringLiteral("/v1/yonetim/okul/birimler");

// A record of the tab that is saved whole, a colleague's change to it on
// the service and the user's edit of it here.
struct AyarBaskasininKaydi
{
    // The record as the question names it, and where it is written.
    QString ad;
    QString yol;
    std::function<void(AyarOrtami &)> baskasi;
    std::function<void(AyarOrtami &)> degistir;
    std::function<QPushButton *(AyarOrtami &)> kaydet;
    // Whose change stands on the service, and which the tab shows.
    std::function<bool(AyarOrtami &)> sunucudaBaskasininki;
    std::function<bool(AyarOrtami &)> sunucudaBenimki;
    std::function<bool(AyarOrtami &)> ekrandaBaskasininki;
    std::function<bool(AyarOrtami &)> ekrandaBenimki;
};

SiraliAdlar *ayarKriterleri(AyarOrtami &a)
{
    return a.sekme->findChild<SiraliAdlar *>(QStringLiteral("sirali_adlar_kriterler"));
}

bool ayarKriterVar(const QList<sirali_adlar::Ad> &adlar, const QString &ad, bool aktif)
{
    return std::any_of(adlar.cbegin(), adlar.cend(), [&](const sirali_adlar::Ad &k) { return k.ad == ad && k.aktif == aktif; });
}

bool ayardaSunucuKriteri(AyarOrtami &a, const char *ad, bool aktif)
{
    const Json &liste = a.y.o.sunucu.veri()["kiyafet"]["kriterler"];
    return std::any_of(liste.begin(), liste.end(), [&](const Json &k) { return k["ad"] == ad && k["aktif"] == aktif; });
}

Json &ayarYoklamaTuru(AyarOrtami &a, int i)
{
    return a.y.o.sunucu.veri()["ana_sayfa"]["pansiyon_turler"]["turler"][i];
}

AyarBaskasininKaydi ayarBaskasininKaydi(const QString &kayit)
{
    if (kayit == QLatin1String("mudur"))
        return {QStringLiteral("Müdür ve müdür yardımcıları"), mudurYolu,
                [](AyarOrtami &a) { a.y.o.sunucu.veri()["okul"]["mudur_adi"] = "Fatma Kara"; },
                [](AyarOrtami &a) { a.sekme->yardimciAlani(QStringLiteral("nobet"))->setText(QStringLiteral("Ali Veli")); },
                [](AyarOrtami &a) { return a.sekme->dugme(QStringLiteral("mudurKaydet")); },
                [](AyarOrtami &a) { return a.y.o.sunucu.veri()["okul"]["mudur_adi"] == "Fatma Kara"; },
                [](AyarOrtami &a) { return a.y.o.sunucu.veri()["okul"]["mudur_yardimcilari"]["nobet"] == "Ali Veli"; },
                [](AyarOrtami &a) { return a.sekme->mudurAlani()->text() == QLatin1String("Fatma Kara"); },
                [](AyarOrtami &a) {
                    return a.sekme->yardimciAlani(QStringLiteral("nobet"))->text() == QLatin1String("Ali Veli");
                }};
    if (kayit == QLatin1String("birimler"))
        return {QStringLiteral("Birimler"), birimYolu,
                [](AyarOrtami &a) { a.y.o.sunucu.veri()["okul"]["birimler"] = Json::array({"MESEM"}); },
                [](AyarOrtami &a) { a.birimEkle(QStringLiteral("Gece")); },
                [](AyarOrtami &a) { return a.sekme->dugme(QStringLiteral("birimlerKaydet")); },
                [](AyarOrtami &a) { return a.y.o.sunucu.veri()["okul"]["birimler"] == Json::array({"MESEM"}); },
                [](AyarOrtami &a) { return a.y.o.sunucu.veri()["okul"]["birimler"] == Json::array({"Gece"}); },
                [](AyarOrtami &a) { return a.sekme->birimler() == QStringList{"MESEM"}; },
                [](AyarOrtami &a) { return a.sekme->birimler() == QStringList{"Gece"} && a.sekme->birimlerDegisti(); }};
    if (kayit == QLatin1String("kriterler"))
        return {QStringLiteral("Kriter listesi"), QStringLiteral("/v1/yonetim/kiyafet/kriterler"),
                [](AyarOrtami &a) {
                    a.y.o.sunucu.veri()["kiyafet"]["kriterler"].push_back(
                        Json{{"id", "kr-9"}, {"ad", "Küpe"}, {"aktif", true}, {"cinsiyet", "K"}});
                },
                [](AyarOrtami &a) { ayarKriterleri(a)->aktifAyarla(3, false); },
                [](AyarOrtami &a) { return ayarKriterleri(a)->kaydetDugmesi(); },
                [](AyarOrtami &a) { return ayardaSunucuKriteri(a, "Küpe", true) && ayardaSunucuKriteri(a, "Ayakkabı", true); },
                [](AyarOrtami &a) { return !ayardaSunucuKriteri(a, "Küpe", true) && ayardaSunucuKriteri(a, "Ayakkabı", false); },
                [](AyarOrtami &a) { return ayarKriterVar(*ayarKriterleri(a)->adlar(), QStringLiteral("Küpe"), true); },
                [](AyarOrtami &a) {
                    return ayarKriterVar(*ayarKriterleri(a)->adlar(), QStringLiteral("Ayakkabı"), false) && ayarKriterleri(a)->degisti();
                }};
    return {QStringLiteral("Yoklama saatleri"), QStringLiteral("/v1/yonetim/pansiyon/tur-saatleri"),
            [](AyarOrtami &a) { ayarYoklamaTuru(a, 1)["saat"] = "17:45"; },
            [](AyarOrtami &a) { a.sekme->findChild<PansiyonSaatleri *>()->saatiKaldir(QStringLiteral("tur-4")); },
            [](AyarOrtami &a) { return a.sekme->findChild<PansiyonSaatleri *>()->kaydetDugmesi(); },
            [](AyarOrtami &a) { return ayarYoklamaTuru(a, 1)["saat"] == "17:45" && ayarYoklamaTuru(a, 3)["saat"] == "22:30"; },
            [](AyarOrtami &a) { return ayarYoklamaTuru(a, 1)["saat"] == "17:30" && ayarYoklamaTuru(a, 3)["saat"].is_null(); },
            [](AyarOrtami &a) {
                return a.sekme->findChild<PansiyonSaatleri *>()->veri()->saat(QStringLiteral("tur-2")) == 17 * 60 + 45;
            },
            [](AyarOrtami &a) {
                const PansiyonSaatleri *p = a.sekme->findChild<PansiyonSaatleri *>();
                return !p->veri()->saat(QStringLiteral("tur-4")) && p->durum().degisti();
            }};
}

} // namespace

class TstOkulAyarlari : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bolumler_data()
    {
        QTest::addColumn<QString>("moduller");
        QTest::addColumn<QStringList>("basliklar");
        QTest::addColumn<int>("yardimciSayisi");
        const QStringList ortak{"OKUL LOGOSU", "OKUL MÜDÜRÜ VE MÜDÜR YARDIMCILARI", "ÖĞRENCİ FOTOĞRAFLARI",
                                "DERS SAATLERİ", "TATİLLER", "KIYAFET KRİTERLERİ"};
        QTest::newRow("temel") << "temel" << (ortak + QStringList{"BİRİMLER"}) << 2;
        QTest::newRow("tam") << "tam"
                             << (ortak + QStringList{"PANSİYON YOKLAMALARI", "PANSİYON YOKLAMA SAATLERİ",
                                                     "PANSİYON İZİN TÜRLERİ", "MESEM GÜNLERİ", "BİRİMLER"})
                             << 8;
    }
    void bolumler()
    {
        QFETCH(QString, moduller);
        QFETCH(QStringList, basliklar);
        QFETCH(int, yardimciSayisi);
        AyarOrtami a(moduller.toLatin1().constData());
        a.ac();
        QCOMPARE(a.sekme->bolumBasliklari(), basliklar);
        int gorunen = 0;
        for (const char *k : {"nobet", "kilik_kiyafet", "tasimali", "yemekhane", "pansiyon", "kelebek", "ders_programi",
                              "mesem_yoklama"})
            gorunen += a.sekme->yardimciAlani(QString::fromLatin1(k))->isVisibleTo(a.sekme);
        QCOMPARE(gorunen, yardimciSayisi);
        // The MESEM days section holds the working panel, loaded from the
        // programme.
        auto *gunler = a.sekme->findChild<MesemGunleriAyari *>();
        QCOMPARE(gunler != nullptr, basliklar.contains(QStringLiteral("MESEM GÜNLERİ")));
        if (gunler) {
            QTRY_VERIFY(gunler->kayitliGunler());
            QCOMPARE(*gunler->kayitliGunler(), (QSet<int>{1, 2, 3, 4, 5}));
        }
    }

    // The photo panel is handed the program's PDF path, so it offers the
    // consent form.
    void fotografPaneliRizaFormunuSunar()
    {
        AyarOrtami a("temel");
        a.ac();
        auto *panel = a.sekme->findChild<OgrenciFotografiAyari *>();
        QVERIFY(panel);
        QStringList dugmeler;
        for (const QPushButton *d : panel->findChildren<QPushButton *>())
            dugmeler.append(d->text());
        QVERIFY(dugmeler.contains(QStringLiteral("Rıza formu (PDF)")));
    }

    // Every deputy key goes, the hidden ones with what the school record
    // holds; texts go trimmed and stay untrimmed in the fields; the profile
    // is refreshed afterwards.
    void mudurKaydet()
    {
        AyarOrtami a("temel");
        a.y.o.sunucu.veri()["okul"]["mudur_yardimcilari"]["kelebek"] = "Sınav Yardımcısı";
        [](Oturum *o) -> QCoro::Task<> { co_await o->profilYenile(); }(a.y.o.oturum);
        QTRY_COMPARE(a.y.o.oturum->profil()->okul.mudurYardimcilari.value(QStringLiteral("kelebek")),
                     QStringLiteral("Sınav Yardımcısı"));
        a.ac();
        QCOMPARE(a.sekme->mudurAlani()->text(), QStringLiteral("Ayşe Yılmaz"));
        a.sekme->mudurAlani()->setText(QStringLiteral("  Ayşe Yılmaz "));
        a.sekme->yardimciAlani(QStringLiteral("kilik_kiyafet"))->setText(QStringLiteral(" Zeynep Şahin"));
        const int profil = a.profilSayisi();
        YonetimOrtami::tikla(a.sekme, QStringLiteral("mudurKaydet"));
        QTRY_COMPARE(a.y.bildirim(), QStringLiteral("Müdür ve müdür yardımcıları kaydedildi."));
        QCOMPARE(a.y.govdeler(QStringLiteral("PUT"), mudurYolu)[0].dump(),
                 std::string(R"({"mudur_adi":"Ayşe Yılmaz","mudur_unvani":"Okul Müdürü","mudur_yardimcilari":)"
                             R"({"nobet":"Kemal Aydın","kilik_kiyafet":"Zeynep Şahin","tasimali":"","yemekhane":"",)"
                             R"("pansiyon":"","kelebek":"Sınav Yardımcısı","ders_programi":"","mesem_yoklama":""}})"));
        QTRY_COMPARE(a.profilSayisi(), profil + 1);
        QCOMPARE(a.sekme->mudurAlani()->text(), QStringLiteral("  Ayşe Yılmaz "));
    }

    void yazilamayincaProfilYenilenmez()
    {
        AyarOrtami a;
        a.y.o.sunucu.oncele(QStringLiteral("PUT"), mudurYolu, [](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::hata(400, QStringLiteral("gecersiz"), QStringLiteral("Kaydedilemedi."));
        });
        a.ac();
        const int profil = a.profilSayisi();
        YonetimOrtami::tikla(a.sekme, QStringLiteral("mudurKaydet"));
        QTRY_COMPARE(a.y.bildirim(), QStringLiteral("Kaydedilemedi."));
        QTRY_VERIFY(!a.sekme->mesgul());
        QTest::qWait(30);
        QCOMPARE(a.profilSayisi(), profil);
    }

    void birimler()
    {
        AyarOrtami a;
        a.ac();
        QVERIFY(!a.sekme->dugme(QStringLiteral("birimlerKaydet"))->isEnabled());
        a.birimEkle(QStringLiteral("  MESEM "));
        QTRY_COMPARE(a.sekme->birimler(), QStringList{"MESEM"});
        a.birimEkle(QStringLiteral("mesem"));
        QTest::qWait(30);
        QCOMPARE(a.sekme->birimler(), QStringList{"MESEM"});
        QVERIFY(a.sekme->dugme(QStringLiteral("birimlerKaydet"))->isEnabled());
        const int profil = a.profilSayisi();
        YonetimOrtami::tikla(a.sekme, QStringLiteral("birimlerKaydet"));
        QTRY_COMPARE(a.y.bildirim(), QStringLiteral("Birimler kaydedildi."));
        QCOMPARE(a.y.govdeler(QStringLiteral("PUT"), QStringLiteral("/v1/yonetim/okul/birimler"))[0].dump(),
                 std::string(R"({"birimler":["MESEM"]})"));
        QTRY_COMPARE(a.profilSayisi(), profil + 1);
        QTRY_VERIFY(!a.sekme->birimlerDegisti());
        QCOMPARE(a.y.o.oturum->profil()->okul.birimler, QStringList{"MESEM"});

        // Removing a unit and adding it back still counts as a change.
        a.sekme->birimCikar(QStringLiteral("MESEM"));
        a.birimEkle(QStringLiteral("MESEM"));
        QTRY_COMPARE(a.sekme->birimler(), QStringList{"MESEM"});
        QVERIFY(a.sekme->birimlerDegisti());
        QVERIFY(a.sekme->dugme(QStringLiteral("birimlerKaydet"))->isEnabled());
    }

    // A colleague saved the record after the tab loaded it, and the user
    // edited it here: the save asks first. "Vazgeç" writes nothing and
    // keeps the edit; "Yeniden yükle" writes nothing and shows the
    // colleague's record; "Yine de kaydet" writes the user's over it.
    void baskasininDegisikligiSorulur_data()
    {
        QTest::addColumn<QString>("kayit");
        QTest::addColumn<QString>("cevap");
        for (const char *kayit : {"mudur", "birimler", "kriterler", "yoklamaSaatleri"}) {
            for (const char *cevap : {"vazgec", "yenidenYukle", "ustuneYaz"})
                QTest::addRow("%s, %s", kayit, cevap) << QString::fromLatin1(kayit) << QString::fromLatin1(cevap);
        }
    }
    void baskasininDegisikligiSorulur()
    {
        QFETCH(QString, kayit);
        QFETCH(QString, cevap);
        const AyarBaskasininKaydi k = ayarBaskasininKaydi(kayit);
        AyarOrtami a;
        a.ac();
        QTRY_VERIFY(ayarKriterleri(a)->adlar());
        QTRY_VERIFY(a.sekme->findChild<PansiyonSaatleri *>()->veri());
        k.baskasi(a);
        k.degistir(a);
        QTRY_VERIFY(k.ekrandaBenimki(a));
        k.kaydet(a)->click();
        QDialog *soru = a.y.pencereBekle(QStringLiteral("ortak_cakisma"));
        QVERIFY(soru);
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text().section(QLatin1String(" siz "), 0, 0), k.ad);
        QCOMPARE(a.y.istekSayisi(QStringLiteral("PUT"), k.yol), 0);
        YonetimOrtami::tikla(soru, cevap);
        const bool yazilir = cevap == QLatin1String("ustuneYaz");
        QTRY_COMPARE(k.sunucudaBenimki(a), yazilir);
        QTRY_COMPARE(k.sunucudaBaskasininki(a), !yazilir);
        if (!yazilir) {
            QTRY_COMPARE(k.ekrandaBaskasininki(a), cevap == QLatin1String("yenidenYukle"));
            QTRY_COMPARE(k.ekrandaBenimki(a), cevap == QLatin1String("vazgec"));
        }
        QTest::qWait(100);
        QCOMPARE(a.y.istekSayisi(QStringLiteral("PUT"), k.yol), yazilir ? 1 : 0);
        QCOMPARE(k.sunucudaBaskasininki(a), !yazilir);
    }

    // A save pressed again while the one before runs is the same intent
    // only when it would send the same: a unit added or a name typed
    // meanwhile is saved next, whether "Kaydet" was pressed while the save
    // ran or after; unpressed, it stays to be saved. A held press sends what
    // stood at it: a unit added or a name typed after it ("sonra yazılır")
    // is not sent and stays on screen, to be saved. The service ends with
    // what the user pressed.
    void kayitSurerkenDegisen_data()
    {
        QTest::addColumn<QString>("kayit");
        QTest::addColumn<bool>("degisir");
        QTest::addColumn<QString>("basma");
        QTest::addColumn<bool>("sonraYazilir");
        QTest::addColumn<int>("kayitSayisi");
        QTest::addColumn<bool>("sonHali");
        QTest::newRow("birim eklenir, kayıt sürerken basılır") << "birimler" << true << "surerken" << false << 2 << true;
        QTest::newRow("birim eklenir, kayıttan sonra basılır") << "birimler" << true << "sonra" << false << 2 << true;
        QTest::newRow("birim eklenir, basılmaz") << "birimler" << true << "yok" << false << 1 << false;
        QTest::newRow("birimler aynı, kayıt sürerken basılır") << "birimler" << false << "surerken" << false << 1 << true;
        QTest::newRow("müdür yazılır, kayıt sürerken basılır") << "mudur" << true << "surerken" << false << 2 << true;
        QTest::newRow("müdür aynı, kayıt sürerken basılır") << "mudur" << false << "surerken" << false << 1 << true;
        QTest::newRow("birim eklenir, kayıt sürerken basılır, sonra yazılır")
            << "birimler" << true << "surerken" << true << 2 << false;
        QTest::newRow("birimler aynı, kayıt sürerken basılır, sonra yazılır")
            << "birimler" << false << "surerken" << true << 1 << false;
        QTest::newRow("müdür yazılır, kayıt sürerken basılır, sonra yazılır")
            << "mudur" << true << "surerken" << true << 2 << false;
        QTest::newRow("müdür aynı, kayıt sürerken basılır, sonra yazılır")
            << "mudur" << false << "surerken" << true << 1 << false;
    }
    void kayitSurerkenDegisen()
    {
        QFETCH(QString, kayit);
        QFETCH(bool, degisir);
        QFETCH(QString, basma);
        QFETCH(bool, sonraYazilir);
        QFETCH(int, kayitSayisi);
        QFETCH(bool, sonHali);
        PencereDuzeni::kur();
        AyarOrtami a;
        const bool birim = kayit == QLatin1String("birimler");
        const QString yol = birim ? birimYolu : mudurYolu;
        a.kayitSurerken(birim);
        QPushButton *kaydet = a.kaydet;
        const QPoint yer = a.kaydetYeri;
        QLineEdit *kiyafet = a.sekme->yardimciAlani(QStringLiteral("kilik_kiyafet"));
        QVERIFY(!kaydet->isEnabled());
        if (degisir && birim)
            a.birimEkle(QStringLiteral("Gece"));
        else if (degisir)
            a.sekme->mudurAlani()->setText(QStringLiteral("Fatma Kara"));
        if (basma == QLatin1String("surerken"))
            elleTikla(a.pencere(), yer);
        if (sonraYazilir && birim)
            a.birimEkle(QStringLiteral("Has"));
        else if (sonraYazilir)
            kiyafet->setText(QStringLiteral("Has"));
        a.y.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(a.y.istekSayisi(QStringLiteral("PUT"), yol) >= 1);
        QTRY_VERIFY(!a.sekme->mesgul());
        if (basma == QLatin1String("sonra")) {
            QTRY_VERIFY(kaydet->isEnabled());
            elleTikla(a.pencere(), yer);
        }
        QTRY_COMPARE(a.y.istekSayisi(QStringLiteral("PUT"), yol), kayitSayisi);
        QTRY_VERIFY(!a.sekme->mesgul());
        QTest::qWait(200);
        QCOMPARE(a.y.istekSayisi(QStringLiteral("PUT"), yol), kayitSayisi);
        QVERIFY(!a.y.pencere->findChild<QDialog *>(QStringLiteral("ortak_cakisma")));
        const Json &okul = a.y.o.sunucu.veri()["okul"];
        Json birimler = Json::array();
        for (const QString &b : a.sekme->birimler())
            birimler.push_back(b.toStdString());
        const bool sondaki = birim ? okul["birimler"] == birimler
                                   : okul["mudur_adi"] == a.sekme->mudurAlani()->text().toStdString()
                && okul["mudur_yardimcilari"]["kilik_kiyafet"] == kiyafet->text().toStdString();
        QCOMPARE(sondaki, sonHali);
        // What is not on the service yet is still to be saved.
        QTRY_COMPARE(a.sekme->kaydedilmemisVar(), !sonHali);
        if (birim) {
            QCOMPARE(a.sekme->birimlerDegisti(), !sonHali);
            QCOMPARE(kaydet->isEnabled(), !sonHali);
        }
        if (sonraYazilir) {
            QCOMPARE(birim ? a.sekme->birimler().last() : kiyafet->text(), QStringLiteral("Has"));
            const Json &gonderilen = birim ? okul["birimler"] : okul["mudur_yardimcilari"]["kilik_kiyafet"];
            QVERIFY(gonderilen != Json("Has") && !(gonderilen.is_array() && gonderilen.back() == "Has"));
        }
    }

    // "Birim ekle" keeps its place when units are added: a click where it
    // stood adds another unit instead of removing the new one. A removed
    // chip keeps its room while the pointer is over the chips, so the next
    // one does not slide under the pointer; they close up once it leaves.
    void birimEkleYeriniKorur()
    {
        PencereDuzeni::kur();
        AyarOrtami a;
        SurenIstekler suren;
        a.ac();
        QWidget *pencere = a.y.pencere.get();
        QVERIFY(QTest::qWaitForWindowExposed(pencere));
        // The editors above have loaded: the units stand where they stay.
        sakinlesene(a.y.o, suren, pencere);
        QPushButton *ekle = a.sekme->dugme(QStringLiteral("birimEkle"));
        QScrollArea *sayfa = nullptr;
        for (QWidget *w = ekle->parentWidget(); w && !sayfa; w = w->parentWidget())
            sayfa = qobject_cast<QScrollArea *>(w);
        QVERIFY(sayfa);
        sayfa->ensureWidgetVisible(ekle->parentWidget());
        const QPoint yer = ekle->mapTo(pencere, ekle->rect().center());
        for (const QString &ad : {QStringLiteral("MESEM"), QStringLiteral("Kurum Dışı"), QStringLiteral("Gece")}) {
            imleciGotur(pencere, yer);
            elleTikla(pencere, yer);
            MetinFormu *f = a.y.metinFormu();
            QVERIFY(f);
            f->kontroller().first()->setText(ad);
            YonetimOrtami::tikla(f, QStringLiteral("onay"));
            QTRY_VERIFY(a.sekme->birimler().contains(ad));
        }
        QCOMPARE(a.sekme->birimler(), (QStringList{"MESEM", "Kurum Dışı", "Gece"}));
        QCOMPARE(ekle->mapTo(pencere, ekle->rect().center()), yer);

        QList<QPushButton *> cipler = a.sekme->findChildren<QPushButton *>(QStringLiteral("birim"));
        QCOMPARE(cipler.size(), 3);
        const QPoint ilk = cipler[0]->mapTo(pencere, cipler[0]->rect().center());
        const QPoint ilkKose = cipler[0]->mapTo(pencere, QPoint());
        const QPoint ikinci = cipler[1]->mapTo(pencere, cipler[1]->rect().center());
        imleciGotur(pencere, ilk);
        elleTikla(pencere, ilk);
        QCOMPARE(a.sekme->birimler(), (QStringList{"Kurum Dışı", "Gece"}));
        QCOMPARE(cipler[1]->mapTo(pencere, cipler[1]->rect().center()), ikinci);
        imleciGotur(pencere, QPoint(4, 4));
        QTRY_COMPARE(cipler[1]->mapTo(pencere, QPoint()), ilkKose);
        QCOMPARE(a.sekme->birimler(), (QStringList{"Kurum Dışı", "Gece"}));
    }

    // Adding a holiday rebuilds the holiday list; the page stays where the
    // user had scrolled it. The bell schedule above loads late, after the
    // hand came to "Tatil ekle": the button stays where it is under the
    // pointer, and the press on it opens the dialog.
    void tatilEkleyinceSayfaKaymaz()
    {
        PencereDuzeni::kur();
        AyarOrtami a;
        a.y.o.sunucu.yanitlariTut([](const SahteSunucu::Kayit &r) {
            return r.yontem == QLatin1String("GET") && r.yol == QLatin1String("/v1/okul/ders-programi");
        });
        a.ac();
        a.y.pencere->resize(1000, 600);
        a.y.pencere->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(a.y.pencere.get()));
        auto *tatiller = a.sekme->findChild<TatillerDuzenleyici *>();
        QTRY_VERIFY(!tatiller->tarihMetinleri().isEmpty());
        sikisma::durulsun(a.y.pencere.get());
        QPushButton *ekle = tatiller->ekleDugmesi();
        QScrollArea *sayfa = a.kaydirma();
        sayfa->ensureWidgetVisible(ekle, 0, 0);
        QVERIFY(sayfa->verticalScrollBar()->value() > 0);
        imleciGotur(a.pencere(), a.ortasi(ekle));
        const QPoint yer = a.ortasi(ekle);
        QTRY_COMPARE(a.y.o.sunucu.tutulanYanitlar(), 1);
        a.y.o.sunucu.yanitlariBirak();
        QTRY_VERIFY(a.sekme->findChild<DersProgramiDuzenleyici *>()->program());
        sikisma::durulsun(a.y.pencere.get());
        QCOMPARE(a.ortasi(ekle), yer);
        const int once = sayfa->verticalScrollBar()->value();
        // Pressed with the mouse, the button takes the focus, as it does for
        // the user.
        yerlesmesiniBekle(ekle, ekle->rect().center());
        QTest::mouseClick(ekle, Qt::LeftButton);
        auto *p = qobject_cast<TatilEklePenceresi *>(a.y.pencereBekle(QStringLiteral("tatilEkle")));
        QVERIFY(p);
        p->adAlani()->setText(QStringLiteral("Ara tatil"));
        p->aralikAyarla(std::pair{QDate(2027, 4, 10), QDate(2027, 4, 16)});
        YonetimOrtami::tikla(p, QStringLiteral("onay"));
        QTRY_COMPARE(a.y.bildirim(), QStringLiteral("Tatil eklendi."));
        QTRY_VERIFY(ekle->isEnabled());
        QTest::qWait(50);
        QCOMPARE(sayfa->verticalScrollBar()->value(), once);
    }

    // "Birimleri kaydet" pressed with the mouse is disabled while it saves;
    // the page does not scroll to whatever the focus would pass to.
    void birimKaydiSayfayiKaydirmaz()
    {
        AyarOrtami a;
        SurenIstekler suren;
        a.ac();
        a.y.pencere->resize(1000, 600);
        a.birimEkle(QStringLiteral("MESEM"));
        // The editors above have loaded: none grows under the pointer and
        // scrolls the page to keep its place.
        sakinlesene(a.y.o, suren, a.pencere());
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QPushButton *kaydet = a.sekme->dugme(QStringLiteral("birimlerKaydet"));
        QScrollArea *sayfa = nullptr;
        for (QWidget *w = kaydet->parentWidget(); w && !sayfa; w = w->parentWidget())
            sayfa = qobject_cast<QScrollArea *>(w);
        QVERIFY(sayfa);
        sayfa->ensureWidgetVisible(kaydet, 0, 0);
        const int once = sayfa->verticalScrollBar()->value();
        QVERIFY(once > 0);
        yerlesmesiniBekle(kaydet, kaydet->rect().center());
        QTest::mouseClick(kaydet, Qt::LeftButton);
        QTRY_COMPARE(a.y.bildirim(), QStringLiteral("Birimler kaydedildi."));
        QTRY_VERIFY(!a.sekme->birimlerDegisti());
        QTest::qWait(50);
        QCOMPARE(sayfa->verticalScrollBar()->value(), once);
    }

    // A clerk saves the principal's card and goes on at once: the next
    // deputy's field, or its "İdarecilerden seç", pressed 80, 150 or 300 ms
    // after "Kaydet" takes the press, with a fast service and with one that
    // holds its answer. The keyboard goes to the field: a name with a space
    // typed there sends nothing more.
    void mudurKaydindanSonraBasilir_data()
    {
        QTest::addColumn<QString>("hedef");
        QTest::addColumn<int>("araMs");
        QTest::addColumn<bool>("yavas");
        for (const char *hedef : {"yardimci_pansiyon", "sec_pansiyon"}) {
            for (int ara : {80, 150, 300}) {
                QTest::addRow("%s, %d ms", hedef, ara) << QString::fromLatin1(hedef) << ara << false;
                QTest::addRow("%s, %d ms, yavaş sunucu", hedef, ara) << QString::fromLatin1(hedef) << ara << true;
            }
        }
    }
    void mudurKaydindanSonraBasilir()
    {
        QFETCH(QString, hedef);
        QFETCH(int, araMs);
        QFETCH(bool, yavas);
        PencereDuzeni::kur();
        AyarOrtami a;
        a.ac();
        QPushButton *kaydet = a.sekme->dugme(QStringLiteral("mudurKaydet"));
        a.gorunurYap(kaydet);
        auto *basilan = a.sekme->findChild<QWidget *>(hedef);
        QVERIFY(basilan && basilan->isVisible());
        // The hand has seen both where they stand before it sets off.
        yerlesmesiniBekle(basilan, basilan->rect().center());
        if (yavas)
            a.y.o.sunucu.yanitlariTut();
        elleBas({{kaydet, kaydet->rect().center()}, {basilan, basilan->rect().center()}}, araMs);
        if (auto *alan = qobject_cast<QLineEdit *>(basilan)) {
            QCOMPARE(QApplication::focusWidget(), alan);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" Ak"));
            QCOMPARE(alan->text(), QStringLiteral(" Ak"));
        }
        const bool sec = hedef.startsWith(QLatin1String("sec_"));
        if (yavas) {
            QTRY_COMPARE(a.y.o.sunucu.tutulanYanitlar(), sec ? 2 : 1);
            a.y.o.sunucu.yanitlariBirak();
        }
        if (sec) {
            auto *p = qobject_cast<IdareciSecimPenceresi *>(a.y.pencereBekle(QStringLiteral("idareciSec")));
            QVERIFY(p);
            p->reject();
        }
        QTRY_COMPARE(a.y.bildirim(), QStringLiteral("Müdür ve müdür yardımcıları kaydedildi."));
        QTest::qWait(100);
        QCOMPARE(a.y.istekSayisi(QStringLiteral("PUT"), mudurYolu), 1);
    }

    // Units added one after another at a clerk's pace: the name confirmed
    // with Return or with "Tamam", then "Birim ekle" again 150 or 300 ms
    // later opens the next dialog, and each name typed is a unit.
    void birimlerArdArda_data()
    {
        QTest::addColumn<bool>("fareyle");
        QTest::addColumn<int>("araMs");
        for (int ara : {150, 300}) {
            QTest::addRow("Enter, %d ms", ara) << false << ara;
            QTest::addRow("Tamam, %d ms", ara) << true << ara;
        }
    }
    void birimlerArdArda()
    {
        QFETCH(bool, fareyle);
        QFETCH(int, araMs);
        PencereDuzeni::kur();
        AyarOrtami a;
        a.ac();
        QPushButton *ekle = a.sekme->dugme(QStringLiteral("birimEkle"));
        a.gorunurYap(ekle);
        imleciGotur(a.pencere(), a.ortasi(ekle));
        elleTikla(a.pencere(), a.ortasi(ekle));
        for (const QString &ad : {QStringLiteral("MESEM"), QStringLiteral("Gece")}) {
            MetinFormu *f = a.y.metinFormu();
            QVERIFY(f);
            QTest::keyClicks(f->kontroller().first(), ad);
            if (fareyle) {
                QPushButton *tamam = f->findChild<QPushButton *>(QStringLiteral("onay"));
                elleBas({{tamam, tamam->rect().center()}, {ekle, ekle->rect().center()}}, araMs);
            } else {
                QTest::keyClick(f->kontroller().first(), Qt::Key_Return);
                QTest::qWait(elMs(araMs));
                QTest::lastMouseTimestamp += ulong(elMs(1000));
                QTest::mouseClick(a.pencere()->windowHandle(), Qt::LeftButton, {}, a.ortasi(ekle));
            }
            QTRY_VERIFY(a.sekme->birimler().contains(ad));
        }
        MetinFormu *ucuncu = a.y.metinFormu();
        QVERIFY(ucuncu);
        ucuncu->reject();
        QCOMPARE(a.sekme->birimler(), (QStringList{"MESEM", "Gece"}));
    }

    // The question of "Logoyu sil" opens elsewhere than the pointer: its
    // "Sil" pressed 200 or 360 ms after the question was asked deletes the
    // logo, once.
    void logoSilSorusuHemenBasilir_data()
    {
        QTest::addColumn<int>("araMs");
        QTest::newRow("200 ms") << 200;
        QTest::newRow("360 ms") << 360;
    }
    void logoSilSorusuHemenBasilir()
    {
        QFETCH(int, araMs);
        PencereDuzeni::kur();
        AyarOrtami a;
        a.y.o.sunucu.veri()["okul"]["logo"] = png(60, 60).toBase64().toStdString();
        [](Oturum *o) -> QCoro::Task<> { co_await o->profilYenile(); }(a.y.o.oturum);
        QTRY_VERIFY(a.y.o.oturum->logo());
        a.ac();
        QPushButton *sil = a.sekme->dugme(QStringLiteral("logoSil"));
        a.gorunurYap(sil);
        elleTikla(a.pencere(), a.ortasi(sil));
        a.y.soruyaBas(QStringLiteral("Sil"), araMs);
        QTRY_COMPARE(a.y.bildirim(), QStringLiteral("Logo silindi."));
        QCOMPARE(a.y.istekSayisi(QStringLiteral("DELETE"), logoYolu), 1);
    }

    // A colleague adds lessons to the day shown in the bell schedule while
    // the pointer rests on a holiday's bin further down: the quiet refresh
    // grows the schedule, and the bin stays where it is under the pointer,
    // so a press on it at once deletes that holiday.
    void tazelemeImlecAltindakiniKaydirmaz()
    {
        PencereDuzeni::kur();
        AyarOrtami a;
        a.ac();
        auto *tatiller = a.sekme->findChild<TatillerDuzenleyici *>();
        QTRY_COMPARE(tatiller->silDugmeleri().size(), 2);
        QPushButton *cop = tatiller->silDugmeleri()[0];
        a.gorunurYap(cop);
        QVERIFY(a.kaydirma()->verticalScrollBar()->value() > 0);
        imleciGotur(a.pencere(), a.ortasi(cop));
        const QPoint yer = cop->mapToGlobal(cop->rect().center());
        auto *saatler = a.sekme->findChild<DersProgramiDuzenleyici *>();
        QCOMPARE(saatler->dugme(QStringLiteral("gun1"))->text(), QStringLiteral("Pzt · 8"));
        Json &dersler = a.y.o.sunucu.veri()["yonetim"]["ders_programi"]["gunler"][0]["dersler"];
        for (const char *bas : {"17:00", "17:50", "18:40"})
            dersler.push_back(Json{{"bas", bas}, {"bit", "19:30"}});
        Tazeleme::simdi();
        QTRY_COMPARE(saatler->dugme(QStringLiteral("gun1"))->text(), QStringLiteral("Pzt · 11"));
        sikisma::durulsun(a.pencere());
        QCOMPARE(cop->mapToGlobal(cop->rect().center()), yer);
        QTest::lastMouseTimestamp += ulong(elMs(1000));
        QTest::mouseClick(a.pencere()->windowHandle(), Qt::LeftButton, {}, a.ortasi(cop));
        QTRY_COMPARE(a.y.bildirim(), QStringLiteral("Tatil silindi."));
        QCOMPARE(a.y.istekSayisi(QStringLiteral("DELETE"), QStringLiteral("/v1/yonetim/okul/tatiller/1")), 1);
    }

    void logo()
    {
        AyarOrtami a;
        a.ac();
        QCOMPARE(a.sekme->dugme(QStringLiteral("logoSec"))->text(), QStringLiteral("Logo yükle"));
        QVERIFY(!a.sekme->dugme(QStringLiteral("logoSil"))->isVisible());
        a.secilecek = a.dosya(QStringLiteral("logo.jpg"), png(1200, 800));
        YonetimOrtami::tikla(a.sekme, QStringLiteral("logoSec"));
        QTRY_COMPARE(a.y.bildirim(), QStringLiteral("Logo kaydedildi."));
        const Json govde = a.y.govdeler(QStringLiteral("PUT"), logoYolu)[0];
        QCOMPARE(QString::fromStdString(govde["tur"].get<std::string>()), QStringLiteral("image/png"));
        QImage gonderilen;
        QVERIFY(gonderilen.loadFromData(QByteArray::fromBase64(QByteArray::fromStdString(govde["veri"].get<std::string>()))));
        QCOMPARE(gonderilen.size(), QSize(600, 400));
        // The square follows once the session holds the new logo.
        QTRY_COMPARE(a.sekme->dugme(QStringLiteral("logoSec"))->text(), QStringLiteral("Logoyu değiştir"));
        QVERIFY(a.y.o.oturum->logo());
        QVERIFY(a.sekme->dugme(QStringLiteral("logoSil"))->isVisible());

        YonetimOrtami::tikla(a.sekme, QStringLiteral("logoSil"));
        YonetimOrtami::tikla(a.y.pencereBekle(QStringLiteral("ortak_soru")), QStringLiteral("onay"));
        QTRY_COMPARE(a.y.bildirim(), QStringLiteral("Logo silindi."));
        QCOMPARE(a.y.istekSayisi(QStringLiteral("DELETE"), logoYolu), 1);
        QTRY_COMPARE(a.sekme->dugme(QStringLiteral("logoSec"))->text(), QStringLiteral("Logo yükle"));
        QVERIFY(!a.y.o.oturum->logo());
    }

    void logoReddi_data()
    {
        QTest::addColumn<QByteArray>("bayt");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("adı değişmiş metin") << QByteArray("Sevgili veliler,\n") << "Seçilen dosya PNG ya da JPEG değil.";
        QTest::newRow("4 baytlık PNG başı") << QByteArray("\x89\x50\x4e\x47", 4) << "Seçilen dosya PNG ya da JPEG değil.";
    }
    void logoReddi()
    {
        QFETCH(QByteArray, bayt);
        QFETCH(QString, mesaj);
        AyarOrtami a;
        a.ac();
        a.secilecek = a.dosya(QStringLiteral("logo.png"), bayt);
        YonetimOrtami::tikla(a.sekme, QStringLiteral("logoSec"));
        QTRY_COMPARE(a.y.bildirim(), mesaj);
        QCOMPARE(a.y.istekSayisi(QStringLiteral("PUT"), logoYolu), 0);
        // Cancelling the picker sends nothing either.
        a.secilecek.reset();
        YonetimOrtami::tikla(a.sekme, QStringLiteral("logoSec"));
        QTest::qWait(30);
        QCOMPARE(a.y.istekSayisi(QStringLiteral("PUT"), logoYolu), 0);
    }

    void idareciSecimi()
    {
        AyarOrtami a;
        a.ac();
        YonetimOrtami::tikla(a.sekme, QStringLiteral("sec_pansiyon"));
        auto *p = qobject_cast<IdareciSecimPenceresi *>(a.y.pencereBekle(QStringLiteral("idareciSec")));
        QVERIFY(p);
        // The active administrators in the server's order, not the passive one.
        QCOMPARE(p->secenekler().size(), 2);
        QCOMPARE(p->secenekler()[1]->text(), QStringLiteral("Hasan Çelik"));
        p->secenekler()[1]->click();
        QTRY_COMPARE(a.sekme->yardimciAlani(QStringLiteral("pansiyon"))->text(), QStringLiteral("Hasan Çelik"));
        QCOMPARE(a.y.istekSayisi(QStringLiteral("PUT"), mudurYolu), 0);

        a.y.o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/kullanicilar"),
                            [](const SahteSunucu::Istek &, SahteSunucu &) {
                                return SahteSunucu::Yanit::json(Json::parse(
                                    R"({"kullanicilar": [{"id": 1, "ad_soyad": "Pasif", "rol": "yonetici", "aktif": false}]})"));
                            });
        YonetimOrtami::tikla(a.sekme, QStringLiteral("sec_nobet"));
        p = qobject_cast<IdareciSecimPenceresi *>(a.y.pencereBekle(QStringLiteral("idareciSec")));
        QVERIFY(p->findChild<QLabel *>(QStringLiteral("yok")));
        p->reject();
        QTest::qWait(20);
        QCOMPARE(a.sekme->yardimciAlani(QStringLiteral("nobet"))->text(), QStringLiteral("Kemal Aydın"));
    }
};

KAVROLA_TEST(TstOkulAyarlari)
#include "tst_okul_ayarlari.moc"
