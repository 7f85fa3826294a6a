/*
 * Drives the administrator's screens for teacher accounts and signed-in devices against a fake
 * server, checking what is shown, which requests leave and what ends up stored. HesapOrtami puts
 * the account list in a window and reaches its cards by name. The tests change the server's data
 * directly or through a colleague's client, press cards and buttons, then read the notices, the
 * request log and the stored default password. Data set before ac() is in the first load, while
 * later changes reach the list through yukle() or a reload by the screen itself. Where nothing
 * should happen, most tests wait briefly before checking, so that a late effect would still be
 * caught.
 */
#include "bilesenler/bolum_yigini.h"
#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/duz_metin.h"
#include "bilesenler/kutular.h"
#include "bilesenler/metin_formu.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/uzun_liste.h"
#include "bilesenler/yonetim_parcalari.h"
#include "ekranlar/raporlar/baski_onizleme.h"
#include "ekranlar/yonetim/hesap_pencereleri.h"
#include "ekranlar/yonetim/ogretmenler_ekrani.h"
#include "test_kaydi.h"
#include "yardimci_basma.h"
#include "yardimci_pencere.h"
#include "yardimci_uzun_liste.h"
#include "yardimci_yonetim.h"

#include <QBuffer>
#include <QCheckBox>
#include <QPdfDocument>
#include <QToolButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

using Json = nlohmann::ordered_json;

// Ties the test window to the account list shown in it. The other helpers read hesaplar without a
// check, so ac() has to run first, or the test has to set hesaplar itself, as yuklenemeyince()
// does.
struct HesapOrtami
{
    YonetimOrtami y;
    // Null until the screen is put up. The helpers dereference it, so calling kart() or adlar()
    // earlier would crash the test run.
    OgretmenHesaplari *hesaplar;

    HesapOrtami()
        : hesaplar(nullptr)
    {
    }

    // Put changes to the server's data before this call if the first load should see them. It
    // returns once liste() has something, so it suits just those tests in which the load succeeds.
    void ac()
    {
        hesaplar = y.goster(new OgretmenHesaplari);
        QTRY_VERIFY(hesaplar->liste());
    }

    // Searches the cards that are built, not the whole list. An account further down than the
    // built batches gives null although the list holds it, and of two accounts with one name the
    // first is returned.
    HesapKarti *kart(const QString &ad) const
    {
        for (HesapKarti *k : hesaplar->kartlar()) {
            if (k->accessibleName() == ad)
                return k;
        }
        return nullptr;
    }

    // The names in the order of the cards, so one comparison checks both the content and the
    // sorting.
    QStringList adlar() const
    {
        QStringList l;
        for (HesapKarti *k : hesaplar->kartlar())
            l << k->accessibleName();
        return l;
    }

    // Opens an account's options and picks an entry by its text.
    void secenek(const QString &ad, const QString &secenek)
    {
        // A failed check here ends this helper but not the test that called it, so the first
        // failure in the log is the one to read.
        HesapKarti *k = kart(ad);
        QVERIFY2(k, qPrintable(ad));
        yerlesmesiniBekle(k, k->rect().center());
        QTest::mouseClick(k, Qt::LeftButton);
        auto *p = qobject_cast<SecenekPenceresi *>(y.pencereBekle(QStringLiteral("hesapSecenekleri")));
        QVERIFY(p);
        // The entry is found by its whole text, so a changed label in the sheet breaks the tests
        // that pick it. The loop is left right after the click and touches no other button of a
        // sheet that may be closing.
        for (QPushButton *b : p->dugmeler()) {
            if (b->text() == secenek) {
                b->click();
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("seçenek yok: ") + secenek));
    }

    // Reads the entries without choosing one. The card must exist, since the result of kart() goes
    // straight to the click.
    QStringList secenekMetinleri(const QString &ad)
    {
        QTest::mouseClick(kart(ad), Qt::LeftButton);
        auto *p = qobject_cast<SecenekPenceresi *>(y.pencereBekle(QStringLiteral("hesapSecenekleri")));
        QStringList l;
        for (QPushButton *b : p->dugmeler())
            l << b->text();
        // Closing the sheet by reject() picks nothing and clears the way for the next call, which
        // waits for a sheet of the same object name.
        p->reject();
        return l;
    }
};

// Builds the path under which the fake server logs requests for one account: "k-dis" with "/sil"
// gives "/v1/yonetim/kullanicilar/k-dis/sil". Both parts are read as Latin-1, so keep them to
// plain ASCII.
QString kullaniciYolu(const char *id, const char *ek = "")
{
    return QStringLiteral("/v1/yonetim/kullanicilar/") + QString::fromLatin1(id) + QString::fromLatin1(ek);
}

} // namespace

// Qt Test runs each private slot as a test of its own and feeds a slot from the "_data" slot of
// the same name, one run per row. The tests build their own environment on the stack, so a change
// to the server's data in one is not meant to serve another.
class TstOgretmenler : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void liste()
    {
        HesapOrtami h;
        // The request should lift this account above the rest, wherever the server lists it.
        h.y.kullanici("k-sule")["silme_talebi"] = "2026-12-10T10:00:00Z";
        // Leaves the school with a single active administrator, which is the condition for the
        // warning checked below.
        h.y.kullanici("k-mudur-yrd")["aktif"] = false;
        h.ac();
        // The deletion request first, then the server's order.
        QCOMPARE(h.adlar(), (QStringList{"Şule Arslan", "Kemal Aydın", "Zeynep Şahin", "Hasan Çelik", "Ayşe Demir",
                                         "Mehmet Kaya", "Elif Öztürk", "Can Yıldız", "İbrahim Koç", "Gül Işık", "Okan Er",
                                         "Ayşe Kaya"}));
        QVERIFY(h.hesaplar->tekYoneticiUyarisi()->isVisible());

        // A second active administrator lifts the warning after the reload.
        h.y.kullanici("17")["aktif"] = true;
        // The change above is made on the server's side and the screen knows nothing of it until
        // it loads again.
        h.hesaplar->yukle();
        QTRY_VERIFY(!h.hesaplar->tekYoneticiUyarisi()->isVisible());
    }

    // Thousands of accounts: opening builds one batch of cards; scrolling
    // builds the rest in turn, and a refresh keeps the place.
    void binlerceHesap()
    {
        HesapOrtami h;
        Json &kullanicilar = h.y.o.sunucu.veri()["kullanicilar"];
        // Counted before the loop adds its own, so the expected total holds however many accounts
        // the fake school starts with.
        const qsizetype once = qsizetype(kullanicilar.size());
        for (int i = 0; i < 5000; ++i)
            kullanicilar.push_back(Json{{"id", "k-toplu-" + std::to_string(i)},
                                        {"ad_soyad", "Öğretmen " + std::to_string(i)},
                                        {"kullanici_adi", "ogretmen" + std::to_string(i)},
                                        {"rol", "ogretmen"},
                                        {"aktif", true}});
        h.ac();
        const qsizetype toplam = once + 5000;
        QCOMPARE(h.hesaplar->liste()->size(), toplam);
        // The list knows all the accounts while just one batch has cards. The next check counts
        // the card widgets themselves, so cards built but left out of kartlar() would be noticed
        // too.
        QCOMPARE(h.hesaplar->kartlar().size(), TembelListe::parca);
        QCOMPARE(h.hesaplar->findChildren<HesapKarti *>().size(), TembelListe::parca);
        // Read anew on each call, so the scrolling helper can follow the number of cards as it
        // grows.
        auto kurulan = [&h] { return h.hesaplar->kartlar().size(); };
        // The scroll bar has no range until the cards are laid out. Scrolling before that would
        // move nothing and build no further batch.
        QTRY_VERIFY(h.hesaplar->kaydirma()->verticalScrollBar()->maximum() > 0);
        QCOMPARE(sonunaKadarKaydir(h.hesaplar->kaydirma(), kurulan, 3 * TembelListe::parca), 3 * TembelListe::parca);
        // Cards and records run in step: with three batches built, the last card stands for the
        // record at index 3 * parca - 1.
        QVERIFY(h.hesaplar->kartlar().back()->hesap() == h.hesaplar->liste()->at(3 * TembelListe::parca - 1));
        // A changed list keeps as many cards built; only the changed
        // account's card is made again, the others stay the same widgets.
        const QList<HesapKarti *> onceki = h.hesaplar->kartlar();
        // Taken before the reload, to show that refreshing the list does not throw the reader back
        // to the top.
        const int yer = h.hesaplar->kaydirma()->verticalScrollBar()->value();
        h.y.kullanici("k-ayse")["ad_soyad"] = "Ayşe Demirci";
        h.hesaplar->yukle();
        QTRY_VERIFY(h.kart(QStringLiteral("Ayşe Demirci")));
        const QList<HesapKarti *> sonraki = h.hesaplar->kartlar();
        // Checked before the loop, which uses one index for both lists and would run past the end
        // of the shorter one.
        QCOMPARE(sonraki.size(), 3 * TembelListe::parca);
        qsizetype yeni = 0;
        // Adds one for each position whose widget differs. The old pointers are compared and not
        // followed, since the card that was replaced may already be gone.
        for (qsizetype i = 0; i < sonraki.size(); ++i)
            yeni += sonraki[i] != onceki[i];
        QCOMPARE(yeni, 1);
        QCOMPARE(h.hesaplar->kaydirma()->verticalScrollBar()->value(), yer);
    }

    // A name too long for its card ends in "…" and is read whole in the
    // card's tooltip, as typed; a short one needs none.
    void uzunAdIpucu()
    {
        HesapOrtami h;
        // The tags belong to the name. Qt tooltips treat text that looks like markup as rich text,
        // so a raw name would show in bold without its tags. The parts add up to 19 + 4 * 22 + 30
        // = 137 characters, well over the 110 asked for below.
        const QString uzun = QStringLiteral("<b>Abdurrahman</b> ") + QString(QStringLiteral("Çağlayangil Şükrüoğlu ")).repeated(4)
            + QStringLiteral("Gülşen Özdemiroğlu Karaçizmeli");
        QVERIFY(uzun.size() >= 110);
        h.y.kullanici("k-ayse")["ad_soyad"] = uzun.toStdString();
        h.ac();
        HesapKarti *kart = h.kart(uzun);
        QVERIFY(kart);
        QTRY_VERIFY(!kart->toolTip().isEmpty());
        // Compares with the plain-text helper's result and not with the name itself, since the
        // tooltip has to hold the form that displays the tags as typed.
        QCOMPARE(kart->toolTip(), duz_metin::ipucu(uzun));
        const QString kisa = h.hesaplar->kartlar().front()->accessibleName();
        // Guards the premise of the next check: were the first account's name long, an empty
        // tooltip would be wrong there.
        QVERIFY(kisa.size() < 40);
        QVERIFY(h.hesaplar->kartlar().front()->toolTip().isEmpty());
    }

    void yuklenemeyince()
    {
        HesapOrtami h;
        // Answers the list request in place of the fake server's usual reply. The reply is valid
        // JSON, but a string stands where the list of accounts belongs, so it is reading the
        // content that fails.
        h.y.o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/yonetim/kullanicilar"),
                            [](const SahteSunucu::Istek &, SahteSunucu &) {
                                return SahteSunucu::Yanit::json(Json{{"kullanicilar", "bozuk"}});
                            });
        // ac() would not do here: it waits for a list, and with this answer none arrives.
        h.hesaplar = h.y.goster(new OgretmenHesaplari);
        auto *hata = h.hesaplar->findChild<HataPaneli *>();
        QTRY_VERIFY(hata->isVisible());
        QCOMPARE(hata->metin(), QStringLiteral("Beklenmeyen bir hata oluştu."));
        // A failed load must not take away the way to add an account.
        QVERIFY(h.hesaplar->ekleDugmesi()->isVisible());
    }

    void ekleme()
    {
        HesapOrtami h;
        h.ac();
        h.hesaplar->ekleDugmesi()->click();
        auto *p = qobject_cast<HesapEklePenceresi *>(h.y.pencereBekle(QStringLiteral("ogretmenEkle")));
        QVERIFY(p);
        // The dialog opens with a ready password of eight characters. With no default stored there
        // is nothing to offer, so the button for it stays hidden.
        QCOMPARE(p->sifre()->sifre().size(), 8);
        QVERIFY(!p->sifre()->varsayilanDugmesi()->isVisible());
        p->adAlani()->setText(QStringLiteral("Ayşe Gül Öztürk"));
        // The suggested user name follows the name field: lower case, dots for the blanks, and ş,
        // ü and ö turned into s, u and o.
        QCOMPARE(p->kullaniciAdiAlani()->text(), QStringLiteral("ayse.gul.ozturk"));
        // "Dış görevli" with a school, then back to "Öğretmen": no school goes.
        p->roller()->dugme(2)->click();
        // The place of duty shows for this role alone among the two tried here. Its text is filled
        // in on purpose, to prove below that a hidden field's content is not sent.
        QVERIFY(p->gorevYeriAlani()->isVisible());
        p->gorevYeriAlani()->setText(QStringLiteral("Merkez Ortaokulu"));
        p->roller()->dugme(0)->click();
        QVERIFY(!p->gorevYeriAlani()->isVisible());
        // The blanks at both ends are part of the password. They have to survive into the request,
        // the login details and the clipboard, so trimming this field anywhere would fail the
        // test.
        p->sifre()->alan()->setText(QStringLiteral(" Gizli.2025 "));
        YonetimOrtami::tikla(p, QStringLiteral("onay"));

        auto *giris = h.y.pencereBekle(QStringLiteral("girisBilgileri"));
        QVERIFY(giris);
        // Collects the bodies sent to this path. The count is checked before the first one is
        // read, and it also shows that one press made one account.
        const QList<Json> govde = h.y.govdeler(QStringLiteral("POST"), QStringLiteral("/v1/yonetim/kullanicilar"));
        QCOMPARE(govde.size(), 1);
        // Compared as text and not as parsed JSON. With ordered_json the dump keeps the order of
        // the keys, so this pins the order as well as the absence of a school.
        QCOMPARE(govde[0].dump(),
                 std::string(R"({"ad_soyad":"Ayşe Gül Öztürk","rol":"ogretmen","sifre":" Gizli.2025 ","kullanici_adi":"ayse.gul.ozturk"})"));
        QCOMPARE(giris->findChild<QLabel *>(QStringLiteral("kullaniciAdi"))->text(), QStringLiteral("ayse.gul.ozturk"));
        YonetimOrtami::tikla(giris, QStringLiteral("tumunuKopyala"));
        // Two blanks follow the last colon, one from the template and one from the password, and
        // the password's closing blank ends the text.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Kavrola giriş bilgileri\nOkul kodu: DENEME\nKullanıcı adı: ayse.gul.ozturk\nŞifre:  Gizli.2025 "));
        QCOMPARE(h.y.bildirim(giris), QStringLiteral("Giriş bilgilerinin tümü kopyalandı. Paylaştıktan sonra panoyu "
                                                     "temizlemeniz önerilir."));
        // The details are closed before looking for the card. The wait allows for the list being
        // loaded again after the addition.
        YonetimOrtami::tikla(giris, QStringLiteral("onay"));
        QTRY_VERIFY(h.kart(QStringLiteral("Ayşe Gül Öztürk")));
    }

    // A user name typed by hand stays; an empty one is made by the server and
    // shown in the login details.
    void eklemedeKullaniciAdi()
    {
        HesapOrtami h;
        h.ac();
        h.hesaplar->ekleDugmesi()->click();
        auto *p = qobject_cast<HesapEklePenceresi *>(h.y.pencereBekle(QStringLiteral("ogretmenEkle")));
        // Typed with key events because QLineEdit reports those as edits by the user, which it
        // does not do for setText(). That is what tells a name the user has touched from a
        // suggested one.
        QTest::keyClicks(p->kullaniciAdiAlani(), QStringLiteral("x"));
        p->kullaniciAdiAlani()->clear();
        p->adAlani()->setText(QStringLiteral("Can Tan"));
        // Empty, although a name was just entered: once the field has been edited by hand, the
        // suggestion no longer fills it, not even after it was cleared.
        QCOMPARE(p->kullaniciAdiAlani()->text(), QString());
        YonetimOrtami::tikla(p, QStringLiteral("onay"));
        auto *giris = h.y.pencereBekle(QStringLiteral("girisBilgileri"));
        QVERIFY(giris);
        // An empty user name is left out of the body altogether, not sent as empty text.
        QVERIFY(!h.y.govdeler(QStringLiteral("POST"), QStringLiteral("/v1/yonetim/kullanicilar"))[0].contains("kullanici_adi"));
        QCOMPARE(giris->findChild<QLabel *>(QStringLiteral("kullaniciAdi"))->text(), QStringLiteral("can.tan"));
        giris->reject();
    }

    void eklemeReddi()
    {
        HesapOrtami h;
        h.ac();
        // The default password is kept per school, with the school code at the end of the key. It
        // is stored before the dialog opens, since the dialog takes its starting password from it.
        h.y.o.depo->kayitlar.insert(QStringLiteral("varsayilan_sifre_DENEME"), QStringLiteral("Varsayilan.1"));
        h.hesaplar->ekleDugmesi()->click();
        auto *p = qobject_cast<HesapEklePenceresi *>(h.y.pencereBekle(QStringLiteral("ogretmenEkle")));
        QCOMPARE(p->sifre()->sifre(), QStringLiteral("Varsayilan.1"));
        // Asks for the typed password to become the new default. It is four characters long and
        // will be refused, so the old default has to outlive the attempt.
        p->sifre()->varsayilanKutusu()->setChecked(true);
        p->sifre()->alan()->setText(QStringLiteral("kisa"));
        p->adAlani()->setText(QStringLiteral("Can Tan"));
        YonetimOrtami::tikla(p, QStringLiteral("onay"));
        QTRY_COMPARE(h.y.bildirim(), QStringLiteral("Şifre en az 8 karakter olmalı."));
        // No login details, and the remembered default stays as it was.
        QTest::qWait(50);
        // The wait above matters: checked at once, a details window that opened a moment later
        // would go unseen.
        QVERIFY(!h.y.pencere->findChild<GirisBilgileriPenceresi *>());
        QCOMPARE(h.y.o.depo->kayitlar.value(QStringLiteral("varsayilan_sifre_DENEME")), QStringLiteral("Varsayilan.1"));
    }

    void secenekListeleri()
    {
        HesapOrtami h;
        h.ac();
        // The signed-in administrator's own account offers neither making it passive nor deleting
        // it, just giving up the role.
        QCOMPARE(h.secenekMetinleri(QStringLiteral("Kemal Aydın")),
                 (QStringList{"Yeni şifre ver", "Adını düzelt", "Kullanıcı adını değiştir", "Yöneticilikten çıkar"}));
        // A passive account can be made active again or deleted, but it gets no entry for a new
        // password.
        QCOMPARE(h.secenekMetinleri(QStringLiteral("Ayşe Kaya")),
                 (QStringList{"Adını düzelt", "Kullanıcı adını değiştir", "Yeniden etkinleştir", "Hesabı sil"}));
    }

    void degisiklikler()
    {
        HesapOrtami h;
        h.ac();
        const QString zeynep = QStringLiteral("Zeynep Şahin");

        // The same name, or blanks, send nothing.
        h.secenek(zeynep, QStringLiteral("Adını düzelt"));
        MetinFormu *form = h.y.metinFormu();
        QVERIFY(form);
        // The blanks at the ends are dropped before the comparison, so this counts as the name the
        // account already has.
        form->findChild<QLineEdit *>()->setText(QStringLiteral("  Zeynep Şahin "));
        YonetimOrtami::tikla(form, QStringLiteral("onay"));
        QTest::qWait(50);
        // No message tells that nothing was sent, so the request log is read after a short wait.
        QCOMPARE(h.y.istekSayisi(QStringLiteral("PATCH"), kullaniciYolu("k-ogretmen")), 0);

        h.secenek(zeynep, QStringLiteral("Kullanıcı adını değiştir"));
        QVERIFY((form = h.y.metinFormu()));
        // A user name entered here loses its blanks and its Turkish letters and becomes
        // "zeynepsahin". The blank inside vanishes, whereas the suggestion in the add dialog puts
        // a dot there.
        form->findChild<QLineEdit *>()->setText(QStringLiteral(" Zeynep Şahin "));
        YonetimOrtami::tikla(form, QStringLiteral("onay"));
        QTRY_COMPARE(h.y.bildirim(), QStringLiteral("Kullanıcı adı \"zeynepsahin\" oldu."));

        h.secenek(zeynep, QStringLiteral("Yönetici yap"));
        // Waiting for each message before the next choice keeps the requests one after another,
        // and the checks on their order below rely on that.
        QTRY_COMPARE(h.y.bildirim(), QStringLiteral("Zeynep Şahin artık yönetici."));

        h.secenek(zeynep, QStringLiteral("Pasife al (giriş yapamaz)"));
        QTRY_COMPARE(h.y.bildirim(), QStringLiteral("Zeynep Şahin pasife alındı; açık oturumları kapatıldı."));

        const QList<Json> yamalar = h.y.govdeler(QStringLiteral("PATCH"), kullaniciYolu("k-ogretmen"));
        // Four forms and choices were gone through but three requests left, as the unchanged name
        // sent none. Each body carries the one field that changed, so the other fields are not
        // written back from an old copy.
        QCOMPARE(yamalar.size(), 3);
        QVERIFY(yamalar[0] == Json::parse(R"({"kullanici_adi": "zeynepsahin"})"));
        QVERIFY(yamalar[1] == Json::parse(R"({"rol": "yonetici"})"));
        QVERIFY(yamalar[2] == Json::parse(R"({"aktif": false})"));
    }

    // A colleague's change adds an account and a session above and takes an
    // account away while the lists show: each card still stands for its own
    // record, and what it opens names that record: the options sheet in its
    // title, the user-name dialog beside its field, the close question the
    // session's person and device.
    void kayitlarAdiylaAcilir()
    {
        HesapOrtami h;
        h.ac();
        const QString zeynep = QStringLiteral("Zeynep Şahin");
        // A QPointer turns null when its widget is deleted. If the reload made the card anew, the
        // later comparison with it would fail instead of matching a stale address.
        QPointer<HesapKarti> kart = h.kart(zeynep);
        QVERIFY(kart);
        Json &kullanicilar = h.y.o.sunucu.veri()["kullanicilar"];
        // Put in at the front so that the other accounts move by one position. A card tied to its
        // position would now stand for the wrong account.
        kullanicilar.insert(kullanicilar.begin(), Json{{"id", "k-yeni"}, {"ad_soyad", "Ali Veli"},
                                                       {"kullanici_adi", "ali.veli"}, {"rol", "ogretmen"}, {"aktif", true}});
        // The result of the search goes straight to erase(), so the account must be in the data.
        kullanicilar.erase(std::find_if(kullanicilar.begin(), kullanicilar.end(),
                                        [](const Json &k) { return k["id"] == "k-dis"; }));
        h.hesaplar->yukle();
        QTRY_VERIFY(h.kart(QStringLiteral("Ali Veli")));
        // No wait is needed: the new account's card shows that the changed list is in place, and
        // the removed one must be gone with it.
        QVERIFY(!h.kart(QStringLiteral("Okan Er")));
        QCOMPARE(h.kart(zeynep), kart.data());
        QTest::mouseClick(kart, Qt::LeftButton);
        auto *secenekler = qobject_cast<SecenekPenceresi *>(h.y.pencereBekle(QStringLiteral("hesapSecenekleri")));
        QVERIFY(secenekler);
        QCOMPARE(secenekler->windowTitle(), zeynep);
        secenekler->reject();
        h.secenek(zeynep, QStringLiteral("Kullanıcı adını değiştir"));
        MetinFormu *form = h.y.metinFormu();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("Kullanıcı adını değiştir"));
        auto *kisi = form->findChild<QLabel *>(QStringLiteral("kisi"));
        QVERIFY(kisi);
        QCOMPARE(kisi->text(), zeynep);
        // A name that contains markup has to be shown as typed, so the label must not be left to
        // guess its format.
        QCOMPARE(kisi->textFormat(), Qt::PlainText);
        form->reject();

        auto *cihazlar = new AcikCihazlar;
        // Both screens now share one window and one fake server. The layout takes the widget in as
        // a child of the window, which from then on owns it.
        h.y.pencere->layout()->addWidget(cihazlar);
        QTRY_COMPARE(cihazlar->kartlar().size(), 3);
        // The middle one of three sessions. After one is put in above it, the same widget has to
        // stand at index 2.
        QPointer<QWidget> oturum = cihazlar->kartlar()[1];
        Json &oturumlar = h.y.o.sunucu.veri()["yonetim"]["oturumlar"];
        oturumlar.insert(oturumlar.begin(), Json{{"id", 104}, {"ad_soyad", "Ali Veli"}, {"cihaz_adi", "Pixel 8"}});
        cihazlar->yukle();
        QTRY_COMPARE(cihazlar->kartlar().size(), 4);
        QCOMPARE(cihazlar->kartlar()[2], oturum.data());
        // Pressed through the card remembered from before the reload, so the question proves which
        // session that card stands for now.
        YonetimOrtami::tikla(oturum, QStringLiteral("kapat"));
        QDialog *soru = h.y.pencereBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        QVERIFY(soru->findChild<QLabel *>(QStringLiteral("metin"))->text().startsWith(
            QStringLiteral("Mehmet Kaya adına \"iPhone 13\" cihazındaki")));
        YonetimOrtami::tikla(soru, QStringLiteral("vazgec"));
    }

    void silme()
    {
        HesapOrtami h;
        h.ac();
        h.secenek(QStringLiteral("Okan Er"), QStringLiteral("Hesabı sil"));
        auto *p = qobject_cast<HesapSilPenceresi *>(h.y.pencereBekle(QStringLiteral("hesapSil")));
        QVERIFY(p);
        for (const char *yazi : {"SIL", "sıl", "SİLİN"}) {
            p->onayAlani()->setText(QString::fromUtf8(yazi));
            QVERIFY(!p->silDugmesi()->isEnabled());
        }
        // Accepted in lower case and with blanks around it: trimmed and put in capitals by the
        // Turkish rule, i becomes İ and the word matches.
        p->onayAlani()->setText(QStringLiteral(" sil "));
        YonetimOrtami::tikla(p, QStringLiteral("onay"));
        QTRY_COMPARE(h.y.bildirim(), QStringLiteral("Hesap silindi."));
        QTRY_VERIFY(!h.kart(QStringLiteral("Okan Er")));
        // The body carries the fixed word in capitals and not the text as it was typed.
        QVERIFY(h.y.govdeler(QStringLiteral("POST"), kullaniciYolu("k-dis", "/sil"))[0] == Json::parse(R"({"onay": "SİL"})"));
    }

    // Return in the word's field: nothing before "SİL" is typed, the dialog
    // stays; after it, the account is deleted.
    void silmeReturnIle()
    {
        HesapOrtami h;
        h.ac();
        h.secenek(QStringLiteral("Okan Er"), QStringLiteral("Hesabı sil"));
        // Held in a QPointer because a Return that wrongly closed the dialog could also delete it.
        // The check further down can then test it without touching freed memory.
        QPointer<HesapSilPenceresi> p = qobject_cast<HesapSilPenceresi *>(h.y.pencereBekle(QStringLiteral("hesapSil")));
        QVERIFY(p);
        // Keyboard focus belongs to the active window, so the focus check would prove nothing
        // before the dialog is active.
        QVERIFY(QTest::qWaitForWindowActive(p));
        QTRY_COMPARE(QApplication::focusWidget(), p->onayAlani());
        const QString yol = kullaniciYolu("k-dis", "/sil");
        // Two of the three letters, so Return meets an unfinished word.
        QTest::keyClicks(p->onayAlani(), QStringLiteral("si"));
        QTest::keyClick(p->onayAlani(), Qt::Key_Return);
        QTest::qWait(50);
        QVERIFY(p && p->isVisible());
        QCOMPARE(h.y.istekSayisi(QStringLiteral("POST"), yol), 0);
        // Completes "si" to "sil". The key comes without Shift and gives a small l, which is
        // accepted as in silme().
        QTest::keyClick(p->onayAlani(), Qt::Key_L);
        QTest::keyClick(p->onayAlani(), Qt::Key_Return);
        QTRY_COMPARE(h.y.bildirim(), QStringLiteral("Hesap silindi."));
        QCOMPARE(h.y.istekSayisi(QStringLiteral("POST"), yol), 1);
    }

    // Taking one's own administrator role asks first.
    void kendiYoneticiligi()
    {
        HesapOrtami h;
        // With the deputy passive, the account pressed here belongs to the last active
        // administrator, and the server will refuse its change.
        h.y.kullanici("k-mudur-yrd")["aktif"] = false;
        h.ac();
        h.secenek(QStringLiteral("Kemal Aydın"), QStringLiteral("Yöneticilikten çıkar"));
        QDialog *soru = h.y.pencereBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        YonetimOrtami::tikla(soru, QStringLiteral("vazgec"));
        QTest::qWait(50);
        // Declining the question must stop the change before any request is made.
        QCOMPARE(h.y.istekSayisi(QStringLiteral("PATCH"), kullaniciYolu("k-yonetici")), 0);

        h.secenek(QStringLiteral("Kemal Aydın"), QStringLiteral("Yöneticilikten çıkar"));
        YonetimOrtami::tikla(h.y.pencereBekle(QStringLiteral("ortak_soru")), QStringLiteral("onay"));
        // The fake school has no other active administrator: the server says no.
        QTRY_COMPARE(h.y.bildirim(), QStringLiteral("Okulda en az bir yönetici kalmalı."));
        // The refused attempt is counted as well: the one request belongs to the confirmed
        // question.
        QCOMPARE(h.y.istekSayisi(QStringLiteral("PATCH"), kullaniciYolu("k-yonetici")), 1);
    }

    void yeniSifre()
    {
        HesapOrtami h;
        h.ac();
        h.secenek(QStringLiteral("Zeynep Şahin"), QStringLiteral("Yeni şifre ver"));
        auto *p = qobject_cast<YeniSifrePenceresi *>(h.y.pencereBekle(QStringLiteral("yeniSifre")));
        QVERIFY(p);
        // Seven characters, one short of the minimum, keep the button disabled. The next text has
        // nine and enables it.
        p->sifre()->alan()->setText(QStringLiteral("1234567"));
        QVERIFY(!p->verDugmesi()->isEnabled());
        p->sifre()->alan()->setText(QStringLiteral("Okul.2025"));
        QVERIFY(p->verDugmesi()->isEnabled());
        p->sifre()->varsayilanKutusu()->setChecked(true);
        p->verDugmesi()->click();
        auto *giris = h.y.pencereBekle(QStringLiteral("girisBilgileri"));
        QVERIFY(giris);
        QCOMPARE(giris->findChild<QLabel *>(QStringLiteral("sifre"))->text(), QStringLiteral("Okul.2025"));
        QVERIFY(h.y.govdeler(QStringLiteral("POST"), kullaniciYolu("k-ogretmen", "/sifre"))[0]
                == Json::parse(R"({"yeni_sifre": "Okul.2025"})"));
        // The ticked box takes effect once the server has accepted the password. yeniSifreReddi()
        // shows the other outcome.
        QCOMPARE(h.y.o.depo->kayitlar.value(QStringLiteral("varsayilan_sifre_DENEME")), QStringLiteral("Okul.2025"));
        YonetimOrtami::tikla(giris, QStringLiteral("sifreyiKopyala"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Okul.2025"));
        giris->accept();

        // The next dialog starts with the default and offers to forget it.
        h.secenek(QStringLiteral("Mehmet Kaya"), QStringLiteral("Yeni şifre ver"));
        p = qobject_cast<YeniSifrePenceresi *>(h.y.pencereBekle(QStringLiteral("yeniSifre")));
        QCOMPARE(p->sifre()->sifre(), QStringLiteral("Okul.2025"));
        QVERIFY(p->sifre()->varsayilanDugmesi()->isVisible());
        // This marks the default for removal and the button turns into its own undo. Nothing in
        // the store changes yet.
        p->sifre()->silDugmesi()->click();
        QCOMPARE(p->sifre()->silDugmesi()->text(), QStringLiteral("Varsayılan şifre silinecek (geri al)"));
        QVERIFY(!p->sifre()->varsayilanDugmesi()->isVisible());
        p->reject();
        QTest::qWait(20);
        // Leaving the dialog by reject() drops the mark, so the default is still there.
        QVERIFY(h.y.o.depo->kayitlar.contains(QStringLiteral("varsayilan_sifre_DENEME")));
    }

    void yeniSifreReddi()
    {
        HesapOrtami h;
        h.ac();
        // The fake server treats this account as locked and refuses the new password, which makes
        // it the failing case in the bulk runs too.
        h.secenek(QStringLiteral("Can Yıldız"), QStringLiteral("Yeni şifre ver"));
        auto *p = qobject_cast<YeniSifrePenceresi *>(h.y.pencereBekle(QStringLiteral("yeniSifre")));
        // No password is typed, so the dialog's own starting one is used. It must not become the
        // default after a refusal.
        p->sifre()->varsayilanKutusu()->setChecked(true);
        p->verDugmesi()->click();
        QTRY_COMPARE(h.y.bildirim(), QStringLiteral("Hesap kilitli olduğu için şifresi değiştirilemedi."));
        QTest::qWait(50);
        QVERIFY(!h.y.pencere->findChild<GirisBilgileriPenceresi *>());
        QVERIFY(!h.y.o.depo->kayitlar.contains(QStringLiteral("varsayilan_sifre_DENEME")));
    }

    // A bulk run in which the server refuses one account: the others get
    // their passwords, the refusal is listed, and the progress dialog is
    // closed through its own handle though another dialog came on top.
    void topluSifre()
    {
        HesapOrtami h;
        h.ac();
        h.hesaplar->topluDugmesi()->click();
        auto *p = qobject_cast<TopluSifrePenceresi *>(h.y.pencereBekle(QStringLiteral("topluSifre")));
        QVERIFY(p);
        // Eight candidates: no search yet.
        QCOMPARE(p->secim().adaylar().size(), 8);
        QVERIFY(!p->arama());
        // Six of the eight candidates are ticked from the start. The other two are those the amber
        // notice counts once everyone is ticked.
        QCOMPARE(p->onayDugmesi()->text(), QStringLiteral("6 kişiye şifre ver"));
        QCOMPARE(p->sayacMetni(), QStringLiteral("Seçilen: 6 / 8"));
        QVERIFY(!p->uyari()->isVisible());
        p->hepsiDugmesi()->click();
        QCOMPARE(p->sayacMetni(), QStringLiteral("Seçilen: 8 / 8"));
        QVERIFY(p->uyari()->isVisible());
        // Just the first 24 characters are compared, enough to fix the count of two while the rest
        // of the sentence may change.
        QCOMPARE(p->uyari()->metin().left(24), QStringLiteral("Seçilenlerden 2 kişi uyg"));
        p->sifre()->alan()->setText(QStringLiteral("Ortak.25"));
        p->sifre()->varsayilanKutusu()->setChecked(true);

        // The watcher below opens this dialog once. As a QPointer it serves as the "already
        // opened" flag and would also show if the dialog had been deleted.
        QPointer<QDialog> ustteki;
        QTimer izle;
        // The progress dialog exists only while the run lasts, so the watcher looks each
        // millisecond and must be started before the button is pressed.
        izle.setInterval(1);
        QObject::connect(&izle, &QTimer::timeout, [&] {
            if (ustteki || !h.y.pencere->findChild<IlerlemePenceresi *>())
                return;
            // Opened after the progress dialog and so lying above it. Code that closed whichever
            // dialog is on top would shut this one and leave the progress standing.
            ustteki = new QDialog(h.y.pencere.get());
            ustteki->setObjectName(QStringLiteral("ustteki"));
            ustteki->open();
        });
        izle.start();
        p->onayDugmesi()->click();

        auto *sonuc = qobject_cast<TopluSonucPenceresi *>(h.y.pencereBekle(QStringLiteral("topluSonuc")));
        QVERIFY(sonuc);
        // Stopped as soon as the result is there, so that the watcher does not act during the
        // checks.
        izle.stop();
        // Eight were chosen and one was refused, which leaves seven, the same number as the rows
        // of the table.
        QCOMPARE(sonuc->baslik(), QStringLiteral("7 kişiye şifre verildi"));
        QTRY_VERIFY(!h.y.pencere->findChild<IlerlemePenceresi *>());
        QVERIFY(ustteki && ustteki->isVisible());
        QCOMPARE(sonuc->findChild<BilgiKutusu *>(QStringLiteral("verilemeyenler"))->metin(),
                 QStringLiteral("Verilemeyenler (1):\nCan Yıldız: Hesap kilitli olduğu için şifresi değiştirilemedi."));
        auto *tablo = sonuc->findChild<QTableWidget *>(QStringLiteral("tablo"));
        QCOMPARE(tablo->rowCount(), 7);
        QCOMPARE(tablo->item(0, 0)->text(), QStringLiteral("Zeynep Şahin"));
        QCOMPARE(tablo->item(6, 0)->text(), QStringLiteral("İbrahim Koç"));
        QCOMPARE(tablo->item(2, 2)->text(), QStringLiteral("Ortak.25"));
        YonetimOrtami::tikla(sonuc, QStringLiteral("tumunuKopyala"));
        const QStringList satirlar = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        // One heading, seven accounts and the empty piece after the final line break make nine.
        // Index 2 is therefore the second account and index 8 the empty piece.
        QCOMPARE(satirlar.size(), 9);
        QCOMPARE(satirlar[0], QStringLiteral("Kavrola giriş bilgileri (okul kodu: DENEME)"));
        QCOMPARE(satirlar[2], QStringLiteral("Hasan Çelik\thasan.celik\tOrtak.25"));
        QCOMPARE(satirlar[8], QString());
        // One refusal among the eight does not keep the shared password from being remembered.
        QCOMPARE(h.y.o.depo->kayitlar.value(QStringLiteral("varsayilan_sifre_DENEME")), QStringLiteral("Ortak.25"));
        // The refused account was tried once and not again.
        QCOMPARE(h.y.istekSayisi(QStringLiteral("POST"), kullaniciYolu("k-can", "/sifre")), 1);
        // Opened by the test and not by the screen, so the test removes it.
        delete ustteki.data();
    }

    // A tick that brings the amber notice leaves the list where it was: the
    // row at the bottom of the list stays under the hand, whole, for the
    // next press.
    void topluUyariListeyiKaydirmaz()
    {
        HesapOrtami h;
        h.ac();
        h.hesaplar->topluDugmesi()->click();
        auto *p = qobject_cast<TopluSifrePenceresi *>(h.y.pencereBekle(QStringLiteral("topluSifre")));
        QVERIFY(p);
        QVERIFY(QTest::qWaitForWindowExposed(p));
        // Starts from a selection without the accounts that bring the notice, so the notice is
        // hidden when the list's place is measured.
        p->hicbiriDugmesi()->click();
        QVERIFY(!p->uyari()->isVisible());
        QListWidget *liste = p->liste();
        const QRect alan = liste->geometry();
        // Four pixels above the lower edge of the visible area, which is the spot where a list
        // that shrank or scrolled would show a different row or none.
        const QPoint altSatir(liste->viewport()->width() / 2, liste->viewport()->height() - 4);
        QListWidgetItem *alttaki = liste->itemAt(altSatir);
        // Without this check two empty results would compare equal below and the test would pass
        // on nothing.
        QVERIFY(alttaki);
        p->hepsiDugmesi()->click();
        QTRY_VERIFY(p->uyari()->isVisible());
        // The dialog laid out anew with the notice in it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(liste->geometry(), alan);
        QCOMPARE(liste->itemAt(altSatir), alttaki);
        // Keeping the list in place must not be bought by laying the notice over it.
        QVERIFY(!p->uyari()->geometry().intersects(alan));
        p->reject();
    }

    // The slips open in the section's print preview; the result dialog steps
    // aside meanwhile and comes back with its passwords.
    void girisKagitlari()
    {
        // No account list is needed: the result dialog is built directly with one account that got
        // a password and an empty list of refusals.
        YonetimOrtami y;
        auto *ekran = new QWidget;
        auto *yigin = y.goster(new BolumYigini(ekran));
        auto *sonuc = new TopluSonucPenceresi(y.pencere.get(), ekran, QStringLiteral("DENEME"),
                                              {{QStringLiteral("Zeynep Şahin"), QStringLiteral("zeynep.sahin"),
                                                QStringLiteral("Ortak.25")}},
                                              {});
        sonuc->open();
        YonetimOrtami::tikla(sonuc, QStringLiteral("kagitlar"));
        // The preview is pushed as a second page above the screen given to the dialog. The dialog
        // itself has to hide, or it would lie over the preview.
        QTRY_COMPARE(yigin->sayfaSayisi(), 2);
        QVERIFY(!sonuc->isVisible());
        auto *onizleme = qobject_cast<BaskiOnizleme *>(yigin->ustSayfa());
        QVERIFY(onizleme);
        QCOMPARE(onizleme->tur(), QStringLiteral("Giris_Bilgileri"));
        // The printed document is not ready when the page opens, so its bytes are read after this
        // wait.
        QTRY_VERIFY(onizleme->sonuc().has_value());
        QPdfDocument belge;
        QBuffer tampon;
        // QBuffer accepts new data only while it is closed, so this has to come before open().
        tampon.setData(onizleme->sonuc()->bayt);
        tampon.open(QIODevice::ReadOnly);
        belge.load(&tampon);
        // Reads the text of the first page back from the PDF, which proves that the slip carries
        // the user name as text and not just as a picture.
        QVERIFY(belge.getAllText(0).text().contains(QStringLiteral("zeynep.sahin")));
        onizleme->findChild<QToolButton *>(QStringLiteral("geri"))->click();
        // The dialog was hidden, not destroyed. The same object comes back and still holds the
        // passwords, which could not be fetched again from the list.
        QTRY_VERIFY(sonuc->isVisible());
        QCOMPARE(yigin->sayfaSayisi(), 1);
        sonuc->accept();
    }

    // In "her birine ayrı şifre" every account gets a password of its own and
    // the remembered default is never touched.
    void topluAyriSifreler()
    {
        HesapOrtami h;
        h.ac();
        h.hesaplar->topluDugmesi()->click();
        auto *p = qobject_cast<TopluSifrePenceresi *>(h.y.pencereBekle(QStringLiteral("topluSifre")));
        // Four characters are too few for a shared password and block the button.
        p->sifre()->alan()->setText(QStringLiteral("kisa"));
        QVERIFY(!p->onayDugmesi()->isEnabled());
        // In this mode each account gets its own password, so the short text left in the shared
        // field no longer counts.
        p->mod()->dugme(1)->click();
        QVERIFY(p->onayDugmesi()->isEnabled());
        // The other condition for the button: with nobody ticked there is nothing to do, whatever
        // the mode.
        p->hicbiriDugmesi()->click();
        QVERIFY(!p->onayDugmesi()->isEnabled());
        // The first and third rows, which are the accounts "k-ogretmen" and "k-ayse" looked up
        // below.
        p->liste()->item(0)->setCheckState(Qt::Checked);
        p->liste()->item(2)->setCheckState(Qt::Checked);
        // Ticked in spite of the mode, to show that no single password is then stored as the
        // default.
        p->sifre()->varsayilanKutusu()->setChecked(true);
        p->onayDugmesi()->click();
        auto *sonuc = h.y.pencereBekle(QStringLiteral("topluSonuc"));
        QVERIFY(sonuc);
        const QList<Json> a = h.y.govdeler(QStringLiteral("POST"), kullaniciYolu("k-ogretmen", "/sifre"));
        const QList<Json> b = h.y.govdeler(QStringLiteral("POST"), kullaniciYolu("k-ayse", "/sifre"));
        // With two in all, reading the first entry of each assumes one request per account, as the
        // two ticks should give.
        QCOMPARE(a.size() + b.size(), 2);
        QVERIFY(a[0]["yeni_sifre"] != b[0]["yeni_sifre"]);
        QCOMPARE(QString::fromStdString(a[0]["yeni_sifre"].get<std::string>()).size(), 8);
        QVERIFY(!h.y.o.depo->kayitlar.contains(QStringLiteral("varsayilan_sifre_DENEME")));
        sonuc->accept();
    }

    void topluAramaVeAdaySiniri()
    {
        HesapOrtami h;
        // Six more active teachers raise the candidates from 8 to 14 and the ticked ones from 6 to
        // 12. At 14 the search field is there, while topluSifre() finds none at 8. Their ids are
        // numbers, not text.
        for (int i = 0; i < 6; ++i)
            h.y.o.sunucu.veri()["kullanicilar"].push_back(
                Json{{"id", 100 + i}, {"ad_soyad", "Öğretmen " + std::to_string(i)}, {"kullanici_adi", "ogr" + std::to_string(i)},
                     {"rol", "ogretmen"}, {"aktif", true}});
        h.ac();
        h.hesaplar->topluDugmesi()->click();
        auto *p = qobject_cast<TopluSifrePenceresi *>(h.y.pencereBekle(QStringLiteral("topluSifre")));
        QCOMPARE(p->secim().adaylar().size(), 14);
        QVERIFY(p->arama());
        QCOMPARE(p->secim().seciliSayisi(), 12);
        // In capitals on purpose, as the search must match regardless of case. The added names end
        // in 0 to 5, so this finds exactly one.
        p->arama()->setText(QStringLiteral("ÖĞRETMEN 1"));
        QCOMPARE(p->hepsiDugmesi()->text(), QStringLiteral("Bulunanların hepsi"));
        // Clearing covers the hidden rows as well, while ticking covers the found ones: 12 ticked
        // go to 0 and then to 1. Had the hidden ticks stayed, the counter would show more.
        p->hicbiriDugmesi()->click();
        p->hepsiDugmesi()->click();
        QCOMPARE(p->sayacMetni(), QStringLiteral("Seçilen: 1 / 14"));
        p->arama()->clear();
        QCOMPARE(p->hepsiDugmesi()->text(), QStringLiteral("Hepsi"));
        p->reject();
    }

    void topluAdayYok()
    {
        HesapOrtami h;
        // Leaves the signed-in administrator as the one active account. It is not offered a
        // password here, so the candidates run out.
        for (Json &k : h.y.o.sunucu.veri()["kullanicilar"]) {
            if (k["id"] != "k-yonetici")
                k["aktif"] = false;
        }
        h.ac();
        h.hesaplar->topluDugmesi()->click();
        // Compared without waiting: the message has to be there as soon as the press returns, in
        // place of the dialog.
        QCOMPARE(h.y.bildirim(), QStringLiteral("Şifre verilecek etkin öğretmen yok."));
        QVERIFY(!h.y.pencere->findChild<TopluSifrePenceresi *>());
    }

    void acikCihazlar()
    {
        YonetimOrtami y;
        auto *cihazlar = y.goster(new AcikCihazlar);
        QTRY_VERIFY(cihazlar->liste());
        QTRY_COMPARE(cihazlar->kartlar().size(), 3);
        QStringList satirlar;
        for (QWidget *k : cihazlar->kartlar())
            satirlar << k->findChild<QLabel *>(QStringLiteral("cihaz"))->text();
        // Three shapes of a record: with a version, without one, and without a device name. The
        // separator must go when there is no version to follow it.
        QCOMPARE(satirlar, (QStringList{"Redmi Note 12 • sürüm 2.4.1", "iPhone 13", "Bilinmeyen cihaz • sürüm 2.3.0"}));
        // With no time of last use to show, the label keeps its heading and nothing after it.
        QCOMPARE(cihazlar->kartlar()[2]->findChild<QLabel *>(QStringLiteral("sonKullanim"))->text(),
                 QStringLiteral("Son kullanım: "));

        YonetimOrtami::tikla(cihazlar->kartlar()[0], QStringLiteral("kapat"));
        QDialog *soru = y.pencereBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru->findChild<QLabel *>(QStringLiteral("metin"))->text().startsWith(
            QStringLiteral("Zeynep Şahin adına \"Redmi Note 12\" cihazındaki")));
        YonetimOrtami::tikla(soru, QStringLiteral("vazgec"));
        QTest::qWait(30);
        // The single request logged so far is the one that loaded the list, so declining sent
        // nothing.
        QCOMPARE(y.o.sunucu.kayitlar().size(), 1);

        // An id that came as a number goes into the path as its digits.
        YonetimOrtami::tikla(cihazlar->kartlar()[0], QStringLiteral("kapat"));
        YonetimOrtami::tikla(y.pencereBekle(QStringLiteral("ortak_soru")), QStringLiteral("onay"));
        QTRY_COMPARE(y.bildirim(), QStringLiteral("Oturum kapatıldı."));
        QCOMPARE(y.istekSayisi(QStringLiteral("DELETE"), QStringLiteral("/v1/yonetim/oturumlar/101")), 1);
        QTRY_COMPARE(cihazlar->kartlar().size(), 2);
    }

    // One close sends one DELETE with a slow service: a double click on
    // "Kapat" asks once, and "Kapat" pressed again while the close and the
    // reload after it are awaited asks nothing and sends nothing.
    void oturumBirKezKapanir()
    {
        PencereDuzeni::kur();
        YonetimOrtami y;
        auto *cihazlar = y.goster(new AcikCihazlar);
        QTRY_COMPARE(cihazlar->kartlar().size(), 3);
        QVERIFY(QTest::qWaitForWindowExposed(y.pencere.get()));
        // The button is kept from the first load and used for all the presses, as a hand resting
        // on it would do.
        auto *kapat = cihazlar->kartlar()[0]->findChild<QPushButton *>(QStringLiteral("kapat"));
        // Set after the list has loaded, so that it slows the close and the reload and leaves time
        // to press again while they are awaited.
        y.o.sunucu.veri()["gecikme_ms"] = 600;
        y.ciftTiklaOnayla(kapat);
        // Once more before the service answered.
        y.yineOnayla(kapat);
        QTRY_COMPARE(y.bildirim(), QStringLiteral("Oturum kapatıldı."));
        QTRY_COMPARE(cihazlar->kartlar().size(), 2);
        // A second request could still be on its way when the card disappears, hence the wait
        // before counting.
        QTest::qWait(50);
        QCOMPARE(y.istekSayisi(QStringLiteral("DELETE"), QStringLiteral("/v1/yonetim/oturumlar/101")), 1);
    }

    // The close question opens elsewhere than the pointer: its "Kapat"
    // pressed 200 or 410 ms after it was asked closes the session, once.
    void oturumSorusuHemenBasilir_data()
    {
        // How long after the question appears its button is pressed, in milliseconds.
        QTest::addColumn<int>("araMs");
        QTest::newRow("200 ms") << 200;
        QTest::newRow("410 ms") << 410;
    }
    void oturumSorusuHemenBasilir()
    {
        QFETCH(int, araMs);
        PencereDuzeni::kur();
        YonetimOrtami y;
        auto *cihazlar = y.goster(new AcikCihazlar);
        QTRY_COMPARE(cihazlar->kartlar().size(), 3);
        QWidget *pencere = y.pencere.get();
        QVERIFY(QTest::qWaitForWindowExposed(pencere));
        auto *kapat = cihazlar->kartlar()[0]->findChild<QPushButton *>(QStringLiteral("kapat"));
        // The press is sent to the window, so the button's centre is turned into the window's
        // coordinates first.
        elleTikla(pencere, kapat->mapTo(pencere, kapat->rect().center()));
        y.soruyaBas(QStringLiteral("Kapat"), araMs);
        QTRY_COMPARE(y.bildirim(), QStringLiteral("Oturum kapatıldı."));
        QTRY_COMPARE(cihazlar->kartlar().size(), 2);
        QCOMPARE(y.istekSayisi(QStringLiteral("DELETE"), QStringLiteral("/v1/yonetim/oturumlar/101")), 1);
    }

    // A colleague deletes teacher Ali Veli and adds administrator Ayşe
    // Yılmaz, whom the service gives the freed id, before the options of
    // Ali Veli's card open or while the dialog they open stands. "Hesabı
    // sil", "Yeni şifre ver" and "Adını düzelt" read the account first and
    // ask by name, saying who stands under the id now. "Vazgeç" sends
    // nothing and shows the list as it is; "Yine de …" acts on her account
    // knowingly, and the slip names her.
    void ayniKimlikteBaskasi_data()
    {
        QTest::addColumn<QString>("secenek");
        QTest::addColumn<bool>("pencereAcikken");
        QTest::addColumn<bool>("yineDe");
        // Three choices, two moments for the colleague's change and two answers make twelve rows.
        // Each row's name spells out its combination.
        for (const char *secenek : {"Hesabı sil", "Yeni şifre ver", "Adını düzelt"}) {
            for (const bool acik : {false, true}) {
                for (const bool yine : {false, true}) {
                    QTest::addRow("%s, %s, %s", secenek, acik ? "pencere açıkken" : "önceden",
                                  yine ? "yine de" : "vazgeç")
                        << QString::fromUtf8(secenek) << acik << yine;
                }
            }
        }
    }
    void ayniKimlikteBaskasi()
    {
        QFETCH(QString, secenek);
        QFETCH(bool, pencereAcikken);
        QFETCH(bool, yineDe);
        HesapOrtami h;
        // Writes to the same fake server as the screen, so its requests land in the same log and
        // have to be allowed for in the counts below.
        MeslektasIstemcisi hasan(h.y.o.sunucu);
        const Json ali = hasan.yaz(QStringLiteral("POST"), QStringLiteral("/v1/yonetim/kullanicilar"),
                                   {{"ad_soyad", "Ali Veli"}, {"rol", "ogretmen"}, {"sifre", "Ali.Veli.1"}});
        const QString id = QString::fromStdString(ali["id"].get<std::string>());
        // Pinned because the path in the colleague's delete is written out with this id.
        QCOMPARE(id, QStringLiteral("k-1"));
        h.ac();
        QVERIFY(h.kart(QStringLiteral("Ali Veli")));
        // Deletes the first account and adds another, then checks that the server really gave the
        // freed id again. Without that reuse the rest of the test would prove nothing.
        const auto baskasi = [&] {
            hasan.yaz(QStringLiteral("POST"), QStringLiteral("/v1/yonetim/kullanicilar/k-1/sil"), {{"onay", "SİL"}});
            const Json ayse = hasan.yaz(QStringLiteral("POST"), QStringLiteral("/v1/yonetim/kullanicilar"),
                                        {{"ad_soyad", "Ayşe Yılmaz"}, {"rol", "yonetici"}, {"sifre", "Ayse.Yilmaz.1"}});
            QVERIFY(ayse["id"] == Json(id.toStdString()));
        };
        if (!pencereAcikken)
            baskasi();
        // The list was loaded before the change and is not refreshed, so the card still carries
        // the old name even when the id already belongs to someone else.
        h.secenek(QStringLiteral("Ali Veli"), secenek);
        if (secenek == QStringLiteral("Hesabı sil")) {
            auto *p = qobject_cast<HesapSilPenceresi *>(h.y.pencereBekle(QStringLiteral("hesapSil")));
            QVERIFY(p);
            if (pencereAcikken)
                baskasi();
            // The colleague's change, if due while the dialog stands, comes before this input. The
            // screen's check must therefore happen on confirming, not on opening.
            p->onayAlani()->setText(QStringLiteral("SİL"));
            YonetimOrtami::tikla(p, QStringLiteral("onay"));
        } else if (secenek == QStringLiteral("Yeni şifre ver")) {
            auto *p = qobject_cast<YeniSifrePenceresi *>(h.y.pencereBekle(QStringLiteral("yeniSifre")));
            QVERIFY(p);
            if (pencereAcikken)
                baskasi();
            p->sifre()->alan()->setText(QStringLiteral("Yeni.Sifre.9"));
            p->verDugmesi()->click();
        } else {
            MetinFormu *form = h.y.metinFormu();
            QVERIFY(form);
            if (pencereAcikken)
                baskasi();
            form->findChild<QLineEdit *>()->setText(QStringLiteral("Ali Veli Kaya"));
            YonetimOrtami::tikla(form, QStringLiteral("onay"));
        }
        QDialog *soru = h.y.pencereBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        // All three paths meet in this one question. Its text names both the new holder of the id
        // and the new role.
        QCOMPARE(soru->windowTitle(), QStringLiteral("Kayıt başka bir yerden değişti"));
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("Ali Veli (ali.veli) hesabı siz bakarken başka bir yerden değişti: bu kayıt artık Ayşe "
                                "Yılmaz (ayse.yilmaz), artık yönetici."));
        // Nothing of this screen's went before the answer: the one delete is
        // the colleague's.
        const QString yol = kullaniciYolu("k-1");
        // Counts the requests for delete, new password and change, in that order. Before the
        // answer it is {1, 0, 0}, the one being the colleague's own delete.
        const auto yazilanlar = [&] {
            return QList<int>{h.y.istekSayisi(QStringLiteral("POST"), yol + QStringLiteral("/sil")),
                              h.y.istekSayisi(QStringLiteral("POST"), yol + QStringLiteral("/sifre")),
                              h.y.istekSayisi(QStringLiteral("PATCH"), yol)};
        };
        QCOMPARE(yazilanlar(), (QList<int>{1, 0, 0}));
        YonetimOrtami::tikla(soru, yineDe ? QStringLiteral("onay") : QStringLiteral("vazgec"));
        const Json *simdi = nullptr;
        // Looks the record up afresh on each call and forgets the old address first, since a
        // change to the server's array can move or remove its elements. Null means the id is gone.
        const auto bul = [&] {
            simdi = nullptr;
            for (const Json &k : h.y.o.sunucu.veri()["kullanicilar"]) {
                if (k["id"] == id.toStdString())
                    simdi = &k;
            }
            return simdi;
        };
        // Reading this screen's own mistake as harmless would be easy here, so name, password and
        // request counts are all checked to be as the colleague left them.
        if (!yineDe) {
            // Her account stays as the colleague left it, and the list shows her.
            QTRY_VERIFY(h.kart(QStringLiteral("Ayşe Yılmaz")));
            QVERIFY(!h.kart(QStringLiteral("Ali Veli")));
            QVERIFY(bul());
            QVERIFY((*simdi)["ad_soyad"] == "Ayşe Yılmaz");
            QVERIFY((*simdi)["sifre"] == "Ayse.Yilmaz.1");
            QCOMPARE(yazilanlar(), (QList<int>{1, 0, 0}));
            return;
        }
        if (secenek == QStringLiteral("Hesabı sil")) {
            QTRY_COMPARE(h.y.bildirim(), QStringLiteral("Hesap silindi."));
            // After the knowing answer the delete goes through, and no account holds the id any
            // more.
            QVERIFY(!bul());
        } else if (secenek == QStringLiteral("Yeni şifre ver")) {
            auto *giris = h.y.pencereBekle(QStringLiteral("girisBilgileri"));
            QVERIFY(giris);
            QVERIFY(bul());
            QVERIFY((*simdi)["sifre"] == "Yeni.Sifre.9");
            // The slip names whom the password was given.
            QStringList metinler;
            // Gathers all the texts of the slip, so the old user name would be found in whichever
            // label it had been left.
            for (QLabel *l : giris->findChildren<QLabel *>())
                metinler << l->text();
            QVERIFY2(metinler.join(QLatin1Char('|')).contains(QStringLiteral("ayse.yilmaz")), qPrintable(metinler.join(QLatin1Char('|'))));
            QVERIFY(!metinler.join(QLatin1Char('|')).contains(QStringLiteral("ali.veli")));
            giris->accept();
        } else {
            QTRY_COMPARE(h.y.bildirim(), QStringLiteral("Ad güncellendi."));
            QVERIFY(bul());
            // The typed name goes to whoever holds the id now, because the user confirmed the
            // question knowing that.
            QVERIFY((*simdi)["ad_soyad"] == "Ali Veli Kaya");
        }
    }

    // While the bulk dialog stands a colleague makes one chosen account
    // passive and gives another a password of his own: the run reads the
    // accounts first, leaves both out and says so, and gives the others
    // their passwords.
    void topluSifreDegisenleriAtlar()
    {
        HesapOrtami h;
        MeslektasIstemcisi hasan(h.y.o.sunucu);
        h.ac();
        h.hesaplar->topluDugmesi()->click();
        auto *p = qobject_cast<TopluSifrePenceresi *>(h.y.pencereBekle(QStringLiteral("topluSifre")));
        QVERIFY(p);
        p->hepsiDugmesi()->click();
        QCOMPARE(p->sayacMetni(), QStringLiteral("Seçilen: 8 / 8"));
        p->sifre()->alan()->setText(QStringLiteral("Ortak.25"));
        // Both changes come after the dialog has taken its candidates and before the button is
        // pressed. The run can therefore learn of them only by reading the accounts again.
        hasan.yaz(QStringLiteral("PATCH"), kullaniciYolu("k-mehmet"), {{"aktif", false}});
        hasan.yaz(QStringLiteral("POST"), kullaniciYolu("k-ogretmen", "/sifre"), {{"yeni_sifre", "Hasanin.1"}});
        p->onayDugmesi()->click();
        auto *sonuc = qobject_cast<TopluSonucPenceresi *>(h.y.pencereBekle(QStringLiteral("topluSonuc")));
        QVERIFY(sonuc);
        // Eight ticked, less one made passive, one with a newer password and one locked, leaves
        // five.
        QCOMPARE(sonuc->baslik(), QStringLiteral("5 kişiye şifre verildi"));
        QCOMPARE(sonuc->findChild<BilgiKutusu *>(QStringLiteral("verilemeyenler"))->metin(),
                 QStringLiteral("Verilemeyenler (3):\n"
                                "Zeynep Şahin: siz seçerken başka bir yerden değişti (yeni şifre verildi); şifre verilmedi.\n"
                                "Mehmet Kaya: hesap artık etkin değil; şifre verilmedi.\n"
                                "Can Yıldız: Hesap kilitli olduğu için şifresi değiştirilemedi."));
        // The one request is the colleague's. A second would mean the run had written over the
        // password just given.
        QCOMPARE(h.y.istekSayisi(QStringLiteral("POST"), kullaniciYolu("k-ogretmen", "/sifre")), 1);
        QCOMPARE(h.y.istekSayisi(QStringLiteral("POST"), kullaniciYolu("k-mehmet", "/sifre")), 0);
        // The stored values confirm it: the colleague's password stands, the passive account keeps
        // its old one, and an untouched account got the shared one.
        QVERIFY(h.y.kullanici("k-ogretmen")["sifre"] == "Hasanin.1");
        QVERIFY(h.y.kullanici("k-mehmet")["sifre"] == "Ogretmen.2024");
        QVERIFY(h.y.kullanici("k-ayse")["sifre"] == "Ortak.25");
        sonuc->accept();
    }

    // A colleague deleted an account, and closed a phone's session, after
    // this screen loaded them: the change asked for here reads the record
    // first, sends nothing, says by name that it is gone, and the list the
    // service has now takes the place of the shown one, so neither stays on
    // screen to be acted on.
    void baskasininSildigiListedenCikar()
    {
        HesapOrtami h;
        h.ac();
        Json &kullanicilar = h.y.o.sunucu.veri()["kullanicilar"];
        // Removed from the data directly and not by a request, so the log holds nothing but what
        // the screen sends.
        kullanicilar.erase(std::find_if(kullanicilar.begin(), kullanicilar.end(),
                                        [](const Json &k) { return k["id"] == "k-dis"; }));
        h.secenek(QStringLiteral("Okan Er"), QStringLiteral("Yeniden etkinleştir"));
        QTRY_COMPARE(h.y.bildirim(), QStringLiteral("Okan Er (okan.er) hesabı başka bir yerden silinmiş; liste yenilendi."));
        QTRY_VERIFY(!h.kart(QStringLiteral("Okan Er")));
        // The screen found out by reading the account, not by having a change refused.
        QCOMPARE(h.y.istekSayisi(QStringLiteral("PATCH"), kullaniciYolu("k-dis")), 0);
        QVERIFY(h.kart(QStringLiteral("Zeynep Şahin")));

        auto *cihazlar = new AcikCihazlar;
        h.y.pencere->layout()->addWidget(cihazlar);
        QTRY_COMPARE(cihazlar->kartlar().size(), 3);
        // Takes the first session, the one with id 101, out of the server's data while its card is
        // still on the screen.
        h.y.o.sunucu.veri()["yonetim"]["oturumlar"].erase(0);
        YonetimOrtami::tikla(cihazlar->kartlar()[0], QStringLiteral("kapat"));
        YonetimOrtami::tikla(h.y.pencereBekle(QStringLiteral("ortak_soru")), QStringLiteral("onay"));
        QTRY_COMPARE(cihazlar->kartlar().size(), 2);
        QCOMPARE(h.y.bildirim(),
                 QStringLiteral("Zeynep Şahin adına \"Redmi Note 12\" cihazındaki oturum başka bir yerden kapatılmış; liste "
                                "yenilendi."));
        // Even after the confirmed question no DELETE leaves, because the session is looked up
        // first and found to be gone.
        QCOMPARE(h.y.istekSayisi(QStringLiteral("DELETE"), QStringLiteral("/v1/yonetim/oturumlar/101")), 0);
        QCOMPARE(cihazlar->kartlar()[0]->findChild<QLabel *>(QStringLiteral("cihaz"))->text(), QStringLiteral("iPhone 13"));
    }

    // The pointer rests on a teacher's card while a colleague's change
    // reaches the list: the account above deleted, the list turned round, or
    // the options sheet closed with Escape first and then the account above
    // deleted. Every card looks alike but for its teacher: a press a second
    // later opens that teacher's options or nothing, and another teacher's
    // card under the pointer looks washed out.
    void dinlenenKartBaskaHesabiAcmaz_data()
    {
        // "sil" removes the account above the one under the pointer, and "cevir" turns the whole
        // order round. The second column says whether the options are opened and closed with
        // Escape before that.
        QTest::addColumn<QString>("degisim");
        QTest::addColumn<bool>("escape");
        QTest::newRow("üstteki silindi") << "sil" << false;
        QTest::newRow("sıra döndü") << "cevir" << false;
        QTest::newRow("Escape'ten sonra üstteki silindi") << "sil" << true;
        QTest::newRow("Escape'ten sonra sıra döndü") << "cevir" << true;
    }
    void dinlenenKartBaskaHesabiAcmaz()
    {
        QFETCH(QString, degisim);
        QFETCH(bool, escape);
        PencereDuzeni::kur();
        HesapOrtami h;
        h.ac();
        QWidget *pencere = h.y.pencere.get();
        QVERIFY(QTest::qWaitForWindowExposed(pencere));
        const QStringList once = h.adlar();
        // The target is the third card and the second may be deleted. A fourth must exist to move
        // up into the third place, under the resting pointer.
        QVERIFY(once.size() >= 4);
        const QString hedef = once[2];
        HesapKarti *k = h.kart(hedef);
        const QPoint p = k->mapTo(pencere, k->rect().center());
        yerlesmesiniBekle(pencere, p);
        // Two moves, so that the pointer arrives on the card by a real movement. After this it
        // stays at p for the rest of the test.
        QTest::mouseMove(pencere->windowHandle(), p + QPoint(20, 0));
        QTest::mouseMove(pencere->windowHandle(), p);
        // Looks for a visible sheet, since one that was closed may still be a child of the window.
        const auto acikSecenekler = [pencere]() -> QDialog * {
            for (QDialog *d : pencere->findChildren<QDialog *>(QStringLiteral("hesapSecenekleri"))) {
                if (d->isVisible())
                    return d;
            }
            return nullptr;
        };
        if (escape) {
            QTest::mouseClick(pencere->windowHandle(), Qt::LeftButton, {}, p);
            QTRY_VERIFY(acikSecenekler());
            QTest::keyClick(acikSecenekler(), Qt::Key_Escape);
            QTRY_VERIFY(!acikSecenekler());
        }
        Json &kullanicilar = h.y.o.sunucu.veri()["kullanicilar"];
        if (degisim == QLatin1String("sil")) {
            kullanicilar.erase(std::find_if(kullanicilar.begin(), kullanicilar.end(), [&](const Json &j) {
                // once[1] is the card above the target. The default in value() keeps the search
                // going past a record that has no name.
                return QString::fromStdString(j.value("ad_soyad", std::string())) == once[1];
            }));
        } else {
            std::reverse(kullanicilar.begin(), kullanicilar.end());
        }
        h.hesaplar->yukle();
        // The later press is meaningful only after the new order is on the screen.
        QTRY_VERIFY(h.adlar() != once);
        // A second after the change, the last part on the window's clock,
        // which the events' clock follows.
        QTest::qWait(elMs(300));
        // The window's clock and the time stamp of Qt Test's mouse events are moved on by the same
        // amount. If one stayed behind, the press would seem to come sooner after the change than
        // intended.
        PencereDuzeni::saatiIlerlet(std::chrono::milliseconds(elMs(700)));
        QTest::lastMouseTimestamp += ulong(elMs(700));
        // childAt() gives the innermost widget at the point, often a label inside the card, so the
        // loop climbs until it meets the card itself.
        QWidget *altta = pencere->childAt(p);
        while (altta && !qobject_cast<HesapKarti *>(altta))
            altta = altta->parentWidget();
        QVERIFY(altta);
        const QString alttaki = altta->accessibleName();
        // Another teacher's card has come under the pointer. It has to be visibly covered at that
        // very point, which tells the user that a press will not be taken.
        if (alttaki != hedef) {
            const QList<QWidget *> golgeler = pencere->findChildren<QWidget *>(QStringLiteral("nisan_golgesi"));
            QVERIFY2(std::any_of(golgeler.cbegin(), golgeler.cend(),
                                 [p](const QWidget *g) { return g->isVisible() && g->geometry().contains(p); }),
                     qPrintable(alttaki + QStringLiteral(" soluk görünmüyor")));
        }
        QTest::mouseClick(pencere->windowHandle(), Qt::LeftButton, {}, p);
        QTest::qWait(100);
        // Two outcomes are allowed. If a sheet opened, one of its labels must be the target's
        // name; if none did, the card under the pointer must not be the target's, as that one has
        // to answer.
        if (QDialog *acilan = acikSecenekler()) {
            const QList<QLabel *> etiketler = acilan->findChildren<QLabel *>();
            QVERIFY2(std::any_of(etiketler.cbegin(), etiketler.cend(), [&](const QLabel *l) { return l->text() == hedef; }),
                     qPrintable(QStringLiteral("başka öğretmenin seçenekleri açıldı, altında ") + alttaki));
            acilan->reject();
        } else {
            QVERIFY2(alttaki != hedef, "dinlenilen kart basışı almadı");
        }
    }

    // An account or a signed-in device the list gives no id to cannot be
    // told from the others, however alike they look: its card (the
    // device's "Kapat") takes no press and sends nothing, and the others
    // act as ever.
    void kimliksizKayitBasilmaz_data()
    {
        // The ways in which a record may come without a usable id, among them a key that is absent
        // and a JSON null.
        QTest::addColumn<QString>("kimlik");
        QTest::newRow("yok") << "yok";
        QTest::newRow("null") << "null";
        QTest::newRow("boş") << "";
    }
    void kimliksizKayitBasilmaz()
    {
        QFETCH(QString, kimlik);
        // Spoils the record in the server's data, so it has to be called before the screen in
        // question loads.
        const auto kimligiAl = [&kimlik](Json &kayit) {
            if (kimlik == QLatin1String("yok"))
                kayit.erase("id");
            else if (kimlik == QLatin1String("null"))
                kayit["id"] = nullptr;
            else
                kayit["id"] = "";
        };
        HesapOrtami h;
        Json &kullanicilar = h.y.o.sunucu.veri()["kullanicilar"];
        // Two accounts lose their id, not one, so that they could be confused with each other if
        // an empty id were taken for a match.
        for (Json &k : kullanicilar) {
            if (k["ad_soyad"] == "Elif Öztürk" || k["ad_soyad"] == "Can Yıldız")
                kimligiAl(k);
        }
        h.ac();
        for (const char *ad : {"Elif Öztürk", "Can Yıldız"}) {
            HesapKarti *k = h.kart(QString::fromUtf8(ad));
            QVERIFY(k);
            // Found by name and still shown: such an account stays in the list and merely takes no
            // press.
            QVERIFY(!k->isEnabled());
            QTest::mouseClick(k, Qt::LeftButton);
        }
        QTest::qWait(100);
        QVERIFY(!acikPencere(QStringLiteral("hesapSecenekleri")));
        QVERIFY(h.kart(QStringLiteral("Mehmet Kaya"))->isEnabled());

        Json &oturumlar = h.y.o.sunucu.veri()["yonetim"]["oturumlar"];
        // The first and last sessions lose their id and the middle one keeps its own, to show that
        // the neighbours are not affected.
        kimligiAl(oturumlar[0]);
        kimligiAl(oturumlar[2]);
        auto *cihazlar = h.y.goster(new AcikCihazlar);
        QTRY_COMPARE(cihazlar->kartlar().size(), 3);
        for (int i : {0, 2}) {
            auto *kapat = cihazlar->kartlar()[i]->findChild<QPushButton *>(QStringLiteral("kapat"));
            QVERIFY(!kapat->isEnabled());
            QTest::mouseClick(kapat, Qt::LeftButton);
        }
        QTest::qWait(100);
        QVERIFY(!acikPencere(QStringLiteral("ortak_soru")));
        // Looks at the method alone. Without an id there is no telling which path a wrong request
        // would have used.
        for (const SahteSunucu::Kayit &k : h.y.o.sunucu.kayitlar())
            QVERIFY(k.yontem != QLatin1String("DELETE"));
        YonetimOrtami::tikla(cihazlar->kartlar()[1], QStringLiteral("kapat"));
        YonetimOrtami::tikla(h.y.pencereBekle(QStringLiteral("ortak_soru")), QStringLiteral("onay"));
        // The remaining session's id is text, unlike the numeric 101 of the first, and goes into
        // the path as it is.
        QTRY_COMPARE(h.y.o.istekler(QStringLiteral("/v1/yonetim/oturumlar/ot-7f3a")).size(), 1);
    }
};

// The class carries Q_OBJECT in a source file, so the moc output has to be included here, after
// the class is complete. Without it the test slots have no meta-object code and the program does
// not link.
KAVROLA_TEST(TstOgretmenler)
#include "tst_ogretmenler.moc"
