/*
 * Checks the rules behind the account screens: the order and labels of accounts, the actions
 * offered, the texts shown or copied, the choice of first passwords and the bulk password run.
 * Accounts are plain JSON objects as a server would send them, and the expected values are mostly
 * the exact Turkish texts. Tests of the stored default password use a session over an in-memory
 * store, whose records and errors they set directly. The bulk run gets its sending step as a
 * function, so the tests decide which account succeeds and which one fails.
 */
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/depo.h"
#include "cekirdek/yonetim/hesaplar.h"
#include "cekirdek/ortak/modeller.h"
#include "cekirdek/ortak/oturum.h"
#include "test_kaydi.h"
#include "yardimci_gorev.h"

#include <QSet>
#include <QTest>

using Json = nlohmann::ordered_json;

namespace {

// The text is taken by value so that the coroutine keeps its own copy; a reference could dangle if
// the task is resumed after the caller's temporary is gone.
QCoro::Task<QString> sabit(QString metin)
{
    co_return metin;
}

// A session over an in-memory secure store; nothing is sent anywhere.
struct DepoluOturum
{
    ApiIstemcisi istemci{{QUrl(QStringLiteral("http://127.0.0.1:9/"))}};
    BellekGizliDeposu depo;
    // Declared last because it is built from the client and the store: members are created in this
    // order and destroyed in reverse, so both outlive the session.
    Oturum oturum{istemci, depo, [] { return sabit(QStringLiteral("pc")); }, [] { return sabit(QStringLiteral("1")); }};
};

Json hesap(const char *json)
{
    return Json::parse(json);
}

// Reduces accounts to their names, so that a test can compare both the selection and the order in
// one step.
QStringList adlar(const QList<Json> &liste)
{
    QStringList l;
    for (const Json &h : liste)
        l << hesaplar::metin(h, "ad_soyad");
    return l;
}

} // namespace

class TstHesaplar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Accounts that asked for their deletion come first, each part in the
    // server's order.
    void listeSirasi()
    {
        // A request counts whatever its type, here a text for B and an object for D, while null
        // and a missing field both mean none. That gives B and D first, then A and C.
        const QList<Json> l = hesaplar::liste(Json::parse(R"({"kullanicilar": [
            {"id": "1", "ad_soyad": "A", "silme_talebi": null},
            {"id": "2", "ad_soyad": "B", "silme_talebi": "2025-01-01"},
            {"id": "3", "ad_soyad": "C"},
            {"id": "4", "ad_soyad": "D", "silme_talebi": {"zaman": "x"}}
        ]})"));
        QCOMPARE(adlar(l), (QStringList{"B", "D", "A", "C"}));
    }

    // A malformed reply must throw and not pass as an empty list, which would look like a school
    // without accounts. One item that is no object is enough to refuse the whole reply.
    void bozukListe_data()
    {
        QTest::addColumn<QString>("cevap");
        QTest::newRow("kullanicilar yok") << R"({})";
        QTest::newRow("liste değil") << R"({"kullanicilar": "hepsi"})";
        QTest::newRow("öğe nesne değil") << R"({"kullanicilar": [1]})";
    }
    void bozukListe()
    {
        QFETCH(QString, cevap);
        QVERIFY_THROWS_EXCEPTION(TurHatasi, hesaplar::liste(Json::parse(cevap.toStdString())));
    }

    void tekYonetici()
    {
        const Json etkin = hesap(R"({"rol": "yonetici", "aktif": true})");
        const Json pasif = hesap(R"({"rol": "yonetici", "aktif": false})");
        const Json ogretmen = hesap(R"({"rol": "ogretmen", "aktif": true})");
        // The answer is true below two active administrators, so an empty list counts too. The
        // passive administrator and the teacher don't add to the number.
        QVERIFY(hesaplar::tekYonetici({}));
        QVERIFY(hesaplar::tekYonetici({etkin, pasif, ogretmen}));
        QVERIFY(!hesaplar::tekYonetici({etkin, etkin}));
    }

    void etiketler_data()
    {
        QTest::addColumn<QString>("hesap");
        QTest::addColumn<QStringList>("etiketler");
        // A passive account shows PASİF and drops the first-password label, though the flag is
        // still set.
        QTest::newRow("pasif yönetici ilk şifresini göstermez")
            << R"({"rol": "yonetici", "aktif": false, "sifre_degistirmeli": true})" << QStringList{"YÖNETİCİ", "PASİF"};
        // An active teacher gets no label for the role, so only the lock and the first password
        // are left, in this order.
        QTest::newRow("etkin ilk şifre ve kilit")
            << R"({"rol": "ogretmen", "aktif": true, "kilitli": true, "sifre_degistirmeli": true})"
            << QStringList{"KİLİTLİ", "İLK ŞİFRE"};
        QTest::newRow("dış görevli okuluyla")
            << R"({"rol": "dis_gorevli", "aktif": true, "gorev_yeri": "Merkez Ortaokulu"})"
            << QStringList{"DIŞ GÖREVLİ · Merkez Ortaokulu"};
        QTest::newRow("dış görevli okulsuz")
            << R"({"rol": "dis_gorevli", "aktif": true, "gorev_yeri": null})" << QStringList{"DIŞ GÖREVLİ"};
        // A missing "aktif" is read as passive. The deletion request is shown beside that state
        // and doesn't replace it.
        QTest::newRow("silme talebi, aktif yok")
            << R"({"rol": "ogretmen", "silme_talebi": true})" << QStringList{"PASİF", "SİLME TALEBİ"};
        // Only a JSON boolean counts, so the text "true" leaves the account passive; the missing
        // role adds no label.
        QTest::newRow("aktif metin sayılmaz") << R"({"aktif": "true"})" << QStringList{"PASİF"};
    }
    void etiketler()
    {
        QFETCH(QString, hesap);
        QFETCH(QStringList, etiketler);
        // Only the texts are compared, and their order matters.
        QStringList bulunan;
        for (const hesaplar::Etiket &e : hesaplar::etiketler(Json::parse(hesap.toStdString())))
            bulunan << e.metin;
        QCOMPARE(bulunan, etiketler);
    }

    void sonGiris()
    {
        // Null, a text that is no date and a number all read as never signed in; none of them may
        // throw.
        QCOMPARE(hesaplar::sonGiris(hesap(R"({"son_giris": null})")), QStringLiteral("Henüz giriş yapmadı"));
        QCOMPARE(hesaplar::sonGiris(hesap(R"({"son_giris": "dün"})")), QStringLiteral("Henüz giriş yapmadı"));
        QCOMPARE(hesaplar::sonGiris(hesap(R"({"son_giris": 5})")), QStringLiteral("Henüz giriş yapmadı"));
        // The server's time is UTC and the screen shows local time. The expected text goes through
        // the same conversion, so the test holds in any time zone.
        const QDateTime an = QDateTime(QDate(2025, 3, 5), QTime(14, 3), Qt::UTC);
        const QString beklenen =
            QLocale(QLocale::Turkish, QLocale::Turkey).toString(an.toLocalTime(), QStringLiteral("d MMM HH:mm"));
        QCOMPARE(hesaplar::sonGiris(hesap(R"({"son_giris": "2025-03-05T14:03:00Z"})")),
                 QStringLiteral("Son giriş: ") + beklenen);
        // Makes sure that the expected text itself carries the Turkish month name. The time may
        // shift by some hours, but March 5 stays in March in every zone.
        QVERIFY(beklenen.contains(QStringLiteral("Mar")));
    }

    void secenekler_data()
    {
        QTest::addColumn<QString>("hesap");
        QTest::addColumn<bool>("kendisi");
        QTest::addColumn<QStringList>("secenekler");
        QTest::newRow("etkin öğretmen")
            << R"({"rol": "ogretmen", "aktif": true})" << false
            << QStringList{"Yeni şifre ver", "Adını düzelt", "Kullanıcı adını değiştir", "Yönetici yap",
                           "Pasife al (giriş yapamaz)", "Hesabı sil"};
        // A passive account can't be given a password or another role until it is made active
        // again, so only the names, reactivation and deletion are offered.
        QTest::newRow("pasif yönetici")
            << R"({"rol": "yonetici", "aktif": false})" << false
            << QStringList{"Adını düzelt", "Kullanıcı adını değiştir", "Yeniden etkinleştir", "Hesabı sil"};
        // An external worker gets the teacher's actions without the change of role.
        QTest::newRow("dış görevliye rol yok")
            << R"({"rol": "dis_gorevli", "aktif": true})" << false
            << QStringList{"Yeni şifre ver", "Adını düzelt", "Kullanıcı adını değiştir", "Pasife al (giriş yapamaz)",
                           "Hesabı sil"};
        // On their own account users can neither make themselves passive nor delete themselves,
        // but an administrator may step down.
        QTest::newRow("kendi hesabı")
            << R"({"rol": "yonetici", "aktif": true})" << true
            << QStringList{"Yeni şifre ver", "Adını düzelt", "Kullanıcı adını değiştir", "Yöneticilikten çıkar"};
    }
    void secenekler()
    {
        QFETCH(QString, hesap);
        QFETCH(bool, kendisi);
        QFETCH(QStringList, secenekler);
        QStringList bulunan;
        for (const hesaplar::SecenekSatiri &s : hesaplar::secenekler(Json::parse(hesap.toStdString()), kendisi))
            bulunan << s.metin;
        QCOMPARE(bulunan, secenekler);
    }

    void kendisiKarsilastirmasi()
    {
        QVERIFY(hesaplar::kendisi(hesap(R"({"id": "k-1"})"), QStringLiteral("k-1")));
        // Ids are compared as text, so the number 17 matches "17".
        QVERIFY(hesaplar::kendisi(hesap(R"({"id": 17})"), QStringLiteral("17")));
        // An account without an id must not match a user whose id happens to be the text "null".
        QVERIFY(!hesaplar::kendisi(hesap(R"({"ad_soyad": "x"})"), QStringLiteral("null")));
        // Without a known user id, no account is one's own.
        QVERIFY(!hesaplar::kendisi(hesap(R"({"id": "k-1"})"), std::nullopt));
    }

    void eklemeGovdesi_data()
    {
        QTest::addColumn<QString>("rol");
        QTest::addColumn<QString>("gorevYeri");
        QTest::addColumn<QString>("kullaniciAdi");
        QTest::addColumn<QString>("govde");
        // A school is given but left out, as the role is not external; the empty user name is left
        // out too. The password keeps its outer spaces, since they are part of it.
        QTest::newRow("öğretmen")
            << "ogretmen" << "Okul" << "" << R"({"ad_soyad":"Ali Veli","rol":"ogretmen","sifre":" gizli 1 "})";
        // Unlike the password, the school is trimmed: "  Merkez  " is sent as "Merkez".
        QTest::newRow("dış görevli okuluyla")
            << "dis_gorevli" << "  Merkez  " << "ali.veli"
            << R"({"ad_soyad":"Ali Veli","rol":"dis_gorevli","sifre":" gizli 1 ","gorev_yeri":"Merkez","kullanici_adi":"ali.veli"})";
        // A school made of spaces is empty once trimmed, so the field is left out and not sent as
        // an empty text.
        QTest::newRow("dış görevli boş okul")
            << "dis_gorevli" << "   " << "" << R"({"ad_soyad":"Ali Veli","rol":"dis_gorevli","sifre":" gizli 1 "})";
    }
    void eklemeGovdesi()
    {
        QFETCH(QString, rol);
        QFETCH(QString, gorevYeri);
        QFETCH(QString, kullaniciAdi);
        QFETCH(QString, govde);
        // The body is compared as text. The ordered JSON type keeps the order of insertion, so the
        // order of the fields is checked as well.
        QCOMPARE(QString::fromStdString(
                     hesaplar::eklemeGovdesi(QStringLiteral("Ali Veli"), rol, QStringLiteral(" gizli 1 "), gorevYeri,
                                             kullaniciAdi)
                         .dump()),
                 govde);
    }

    void silmeOnayi_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<bool>("onay");
        QTest::newRow("SİL") << "SİL" << true;
        // Case follows Turkish rules: the capital of i is the dotted İ, so "sil" matches "SİL".
        QTest::newRow("sil") << "sil" << true;
        QTest::newRow("boşluklu") << "  sil " << true;
        QTest::newRow("Sil") << "Sil" << true;
        QTest::newRow("noktasız büyük I") << "SIL" << false;
        QTest::newRow("noktasız küçük ı") << "sıl" << false;
        QTest::newRow("boş") << "" << false;
        // The whole text must match; merely beginning with the word is not enough.
        QTest::newRow("fazlası") << "SİLİN" << false;
    }
    void silmeOnayi()
    {
        QFETCH(QString, yazilan);
        QFETCH(bool, onay);
        QCOMPARE(hesaplar::silmeOnaylandi(yazilan), onay);
    }

    void kopyaMetinleri()
    {
        // A missing school code leaves its line in place with nothing after the label.
        QCOMPARE(hesaplar::girisMetni(QString(), QStringLiteral("ali"), QStringLiteral("abc")),
                 QStringLiteral("Kavrola giriş bilgileri\nOkul kodu: \nKullanıcı adı: ali\nŞifre: abc"));
        // Each account is one line of name, user name and password parted by tabs. Ece has no user
        // name, so her line has two tabs in a row, which keeps the password in the third column.
        QCOMPARE(hesaplar::topluKopyaMetni(QStringLiteral("DENEME"), {{QStringLiteral("Ali Veli"), QStringLiteral("ali"),
                                                                      QStringLiteral("x2")},
                                                                     {QStringLiteral("Ece"), QString(), QStringLiteral("y3")}}),
                 QStringLiteral("Kavrola giriş bilgileri (okul kodu: DENEME)\nAli Veli\tali\tx2\nEce\t\ty3\n"));
    }

    void rastgeleSifre()
    {
        // The letters i, l and o and the digits 0 and 1 are left out, as they are easily mistaken
        // for one another when read from paper or a screen.
        const QString alfabe = QStringLiteral("abcdefghjkmnpqrstuvwxyz23456789");
        QSet<QString> gorulen;
        QSet<QChar> harfler;
        for (int i = 0; i < 500; ++i) {
            const QString s = ogretmenler_ekrani::rastgeleSifre();
            QCOMPARE(s.size(), 8);
            for (QChar c : s) {
                QVERIFY2(alfabe.contains(c), qPrintable(s));
                harfler.insert(c);
            }
            gorulen.insert(s);
        }
        // The alphabet has 31 characters, so there are 31^8 passwords, about 853 billion. Among
        // 500 of them are 124,750 pairs, which makes a chance repeat about one in seven million
        // with even draws.
        QCOMPARE(gorulen.size(), 500);
        // 4,000 draws reach every letter of the alphabet.
        QCOMPARE(harfler.size(), alfabe.size());
    }

    void adaylarVeSecim()
    {
        // The list holds the user's own account and a passive one, which both must drop out. Şule
        // has a null "son_giris" and İsmail has none at all, and both mean never signed in.
        const QList<Json> liste{
            hesap(R"({"id": "ben", "ad_soyad": "Kemal Aydın", "aktif": true, "rol": "yonetici"})"),
            hesap(R"({"id": "1", "ad_soyad": "Şule Işık", "kullanici_adi": "sule.isik", "aktif": true, "son_giris": null})"),
            hesap(R"({"id": "2", "ad_soyad": "Can Öz", "kullanici_adi": "can.oz", "aktif": true, "son_giris": "2025-01-01T08:00:00Z"})"),
            hesap(R"({"id": 3, "ad_soyad": "İsmail Tan", "aktif": true})"),
            hesap(R"({"id": "4", "ad_soyad": "Pasif", "aktif": false})"),
        };
        const QList<Json> adaylar = hesaplar::adaylar(liste, QStringLiteral("ben"));
        // The selection below speaks in positions within this filtered list, not within the full
        // one: 0 is Şule, 1 is Can and 2 is İsmail.
        QCOMPARE(adlar(adaylar), (QStringList{"Şule Işık", "Can Öz", "İsmail Tan"}));

        hesaplar::TopluSecim secim(adaylar);
        // Those who never signed in come selected.
        QCOMPARE(secim.seciliAdaylar(), (QList<int>{0, 2}));
        QCOMPARE(secim.girmeyenSayisi(), 2);
        // Counts the selected accounts that have signed in before, whose working password the run
        // would replace. Can is the only such candidate and isn't selected yet.
        QCOMPARE(secim.kullananSeciliSayisi(), 0);

        // Turkish capitals on both sides: "ış" finds "Işık", "ISMAIL" does not
        // find "İsmail".
        QCOMPARE(secim.gosterilenler(QStringLiteral("  ış ")), (QList<int>{0}));
        QCOMPARE(secim.gosterilenler(QStringLiteral("ismail")), (QList<int>{2}));
        QCOMPARE(secim.gosterilenler(QStringLiteral("ISMAIL")), QList<int>{});
        // The search covers the user name as well, and again without regard to case.
        QCOMPARE(secim.gosterilenler(QStringLiteral("CAN.OZ")), (QList<int>{1}));

        // Starts from an empty selection, so that what follows shows only what the search added.
        secim.hicbiri();
        secim.ekle(secim.gosterilenler(QStringLiteral("can")));
        QCOMPARE(secim.seciliAdaylar(), (QList<int>{1}));
        QCOMPARE(secim.kullananSeciliSayisi(), 1);
        // Şule joins Can here. The next call replaces the selection and doesn't add to it;
        // otherwise Can, at position 1, would remain.
        secim.sec(0, true);
        secim.henuzGirmeyenler();
        QCOMPARE(secim.seciliAdaylar(), (QList<int>{0, 2}));
        // A position outside the list is ignored, so the count stays at two.
        secim.sec(99, true);
        QCOMPARE(secim.seciliSayisi(), 2);
    }

    void sifreSecimiAnahtari()
    {
        // The school code is part of the key, which keeps the defaults of different schools apart
        // on one computer. Without a code only the prefix is left.
        QCOMPARE(SifreSecimi::anahtar(QStringLiteral("DENEME")), QStringLiteral("varsayilan_sifre_DENEME"));
        QCOMPARE(SifreSecimi::anahtar(std::nullopt), QStringLiteral("varsayilan_sifre_"));
    }

    // The default lives in the secure store only; a store that fails or an
    // empty value means no default and a random first password.
    void sifreSecimiYukle_data()
    {
        QTest::addColumn<QString>("kayitli");
        QTest::addColumn<int>("okumaHatasi");
        QTest::addColumn<bool>("varsayilanVar");
        // A null text means that nothing is stored, while the empty text further down is stored as
        // an empty value; both end without a default.
        QTest::newRow("ilk kullanım") << QString() << 0 << false;
        QTest::newRow("kayıtlı") << "Okul.2025" << 0 << true;
        QTest::newRow("boş değer") << "" << 0 << false;
        // The value is there but reading it fails, so the store's error must lead to the same
        // result as having no default.
        QTest::newRow("depo okunamıyor") << "Okul.2025" << 1 << false;
    }
    void sifreSecimiYukle()
    {
        QFETCH(QString, kayitli);
        QFETCH(int, okumaHatasi);
        QFETCH(bool, varsayilanVar);
        DepoluOturum d;
        if (!kayitli.isNull())
            d.depo.kayitlar.insert(SifreSecimi::anahtar(d.oturum.okulKodu()), kayitli);
        // Set before loading, because the store is read there.
        d.depo.okumaHatasi = okumaHatasi;
        const SifreSecimi secim = sonucunuAl(SifreSecimi::yukle(d.oturum));
        QCOMPARE(secim.varsayilan().has_value(), varsayilanVar);
        QCOMPARE(secim.varsayilanDugmesi(), varsayilanVar);
        QCOMPARE(secim.silDugmesi(), varsayilanVar);
        // With a default, the first password is that very text; without one it is a random
        // password of eight characters.
        if (varsayilanVar)
            QCOMPARE(secim.ilkSifre(), kayitli);
        else
            QCOMPARE(secim.ilkSifre().size(), 8);
    }

    void sifreSecimiKaydet()
    {
        DepoluOturum d;
        // Built from the session's own school code, so the test looks at the same record that the
        // code under test reads and writes.
        const QString anahtar = SifreSecimi::anahtar(d.oturum.okulKodu());
        d.depo.kayitlar.insert(anahtar, QStringLiteral("Eski.2024"));

        SifreSecimi secim = sonucunuAl(SifreSecimi::yukle(d.oturum));
        // Forget pressed twice is as if never pressed: nothing changes.
        secim.varsayilaniSilDegistir();
        // A pending forget already hides the default button, though the store is untouched until
        // the choice is saved.
        QVERIFY(!secim.varsayilanDugmesi());
        secim.varsayilaniSilDegistir();
        // A text is passed here, but the box isn't ticked and the forget was taken back, so the
        // stored value must stay as it was.
        sonucunuAl(secim.kaydet(d.oturum, QStringLiteral("Yeni.2025")));
        QCOMPARE(d.depo.kayitlar.value(anahtar), QStringLiteral("Eski.2024"));

        // Ticking the box takes back a pending forget and keeps the text given.
        secim.varsayilaniSilDegistir();
        secim.setVarsayilanYap(true);
        // Making a new default and forgetting the old one exclude each other, and the last action
        // wins.
        QVERIFY(!secim.varsayilaniSil());
        QVERIFY(!secim.silDugmesi());
        sonucunuAl(secim.kaydet(d.oturum, QStringLiteral("Yeni.2025")));
        QCOMPARE(d.depo.kayitlar.value(anahtar), QStringLiteral("Yeni.2025"));

        // Loads again, so that this choice starts from the default just saved and carries no state
        // over from the earlier object.
        SifreSecimi unut = sonucunuAl(SifreSecimi::yukle(d.oturum));
        unut.varsayilaniSilDegistir();
        // With a forget pending the record is removed, and the text passed along is not stored in
        // its place.
        sonucunuAl(unut.kaydet(d.oturum, QStringLiteral("x")));
        QVERIFY(!d.depo.kayitlar.contains(anahtar));

        // A failing store is ignored.
        SifreSecimi yaz = sonucunuAl(SifreSecimi::yukle(d.oturum));
        yaz.setVarsayilanYap(true);
        // Set after loading, so the failure can only come from saving.
        d.depo.yazmaHatasi = 1;
        // The first password can still be used when the default can't be stored, so the failure
        // must not surface as an error; it just leaves no record behind.
        QVERIFY(!bitir(yaz.kaydet(d.oturum, QStringLiteral("z"))).hata);
        QVERIFY(!d.depo.kayitlar.contains(anahtar));
    }

    // What changed in an account since the user saw it, said by name: the
    // same id given to another person, a role, a state, a password a
    // colleague gave, a sign-in on the phone.
    void degisiklikler_data()
    {
        QTest::addColumn<QString>("simdi");
        QTest::addColumn<QString>("metin");
        // The shared opening names the person as the user saw them, even when the record now
        // belongs to somebody else.
        const QString ali = QStringLiteral("Ali Veli (ali.veli) hesabı siz bakarken başka bir yerden değişti: ");
        // Nothing changed, so no text is expected; an empty value in this column stands for that
        // case.
        QTest::newRow("aynı") << R"({"id":"k-1","ad_soyad":"Ali Veli","kullanici_adi":"ali.veli","rol":"ogretmen","aktif":true,"sifre_degistirmeli":false,"son_giris":null})"
                              << QString();
        // With both the name and the user name changed, the text speaks of another person, not of
        // a new name. The role and the password follow, joined by commas. The password counts as
        // newly given because "sifre_degistirmeli" went from false to true.
        QTest::newRow("aynı kimlikte başkası")
            << R"({"id":"k-1","ad_soyad":"Ayşe Yılmaz","kullanici_adi":"ayse.yilmaz","rol":"yonetici","aktif":true,"sifre_degistirmeli":true,"son_giris":null})"
            << ali + QStringLiteral("bu kayıt artık Ayşe Yılmaz (ayse.yilmaz), artık yönetici, yeni şifre verildi.");
        QTest::newRow("pasif") << R"({"id":"k-1","ad_soyad":"Ali Veli","kullanici_adi":"ali.veli","rol":"ogretmen","aktif":false,"sifre_degistirmeli":false,"son_giris":null})"
                               << ali + QStringLiteral("pasife alındı.");
        // The user name is the same, so this is still the same person under a new name.
        QTest::newRow("adı") << R"({"id":"k-1","ad_soyad":"Ali Veli Kaya","kullanici_adi":"ali.veli","rol":"ogretmen","aktif":true,"sifre_degistirmeli":false,"son_giris":null})"
                             << ali + QStringLiteral("adı artık Ali Veli Kaya.");
        QTest::newRow("giriş yaptı") << R"({"id":"k-1","ad_soyad":"Ali Veli","kullanici_adi":"ali.veli","rol":"ogretmen","aktif":true,"sifre_degistirmeli":false,"son_giris":"2026-12-14T08:55:00Z"})"
                                     << ali + QStringLiteral("uygulamaya giriş yaptı.");
        // The difference lies in a field that has no phrase of its own, so the general wording is
        // used and the change isn't passed over.
        QTest::newRow("başka alan") << R"({"id":"k-1","ad_soyad":"Ali Veli","kullanici_adi":"ali.veli","rol":"ogretmen","aktif":true,"sifre_degistirmeli":false,"son_giris":null,"surum":2})"
                                    << ali + QStringLiteral("bilgileri değişti.");
    }
    void degisiklikler()
    {
        QFETCH(QString, simdi);
        QFETCH(QString, metin);
        const Json gorulen = hesap(R"({"id":"k-1","ad_soyad":"Ali Veli","kullanici_adi":"ali.veli","rol":"ogretmen","aktif":true,"sifre_degistirmeli":false,"son_giris":null})");
        const Json taze = Json::parse(simdi.toStdString());
        // The list of changes must be empty exactly when the accounts are equal; the sentence is
        // asked for only when there is something to tell.
        QCOMPARE(hesaplar::degisiklikler(gorulen, taze).isEmpty(), metin.isEmpty());
        if (!metin.isEmpty())
            QCOMPARE(hesaplar::degisimMetni(gorulen, taze), metin);
        QCOMPARE(hesaplar::gittiMetni(gorulen), QStringLiteral("Ali Veli (ali.veli) hesabı başka bir yerden silinmiş; liste yenilendi."));
    }

    // Before a bulk run the accounts are read again: one deleted, made
    // passive, given to another under its id or changed since the dialog
    // showed it gets no password and a line that says why; the others keep
    // their order.
    void topluAyiklama()
    {
        // Five accounts as the dialog showed them. Can's id is a number here and a text in the
        // fresh list, and must still match.
        const QList<Json> gorulenler{
            hesap(R"({"id":"k-1","ad_soyad":"Ali Veli","kullanici_adi":"ali.veli","aktif":true,"sifre_degistirmeli":false})"),
            hesap(R"({"id":2,"ad_soyad":"Can Ak","kullanici_adi":"can.ak","aktif":true,"sifre_degistirmeli":false})"),
            hesap(R"({"id":"k-3","ad_soyad":"Ece Su","kullanici_adi":"ece.su","aktif":true,"sifre_degistirmeli":false})"),
            hesap(R"({"id":"k-4","ad_soyad":"Oya Er","kullanici_adi":"oya.er","aktif":true,"sifre_degistirmeli":false})"),
            hesap(R"({"id":"k-5","ad_soyad":"Efe Tan","kullanici_adi":"efe.tan","aktif":true,"sifre_degistirmeli":false})"),
        };
        // The fresh state: k-1 now belongs to Ayşe, Ece is passive, k-4 is gone and Efe must
        // change a password that somebody else gave. Only Can is unchanged apart from the type of
        // the id.
        const QList<Json> simdi{
            hesap(R"({"id":"k-1","ad_soyad":"Ayşe Yılmaz","kullanici_adi":"ayse.yilmaz","aktif":true,"sifre_degistirmeli":false})"),
            hesap(R"({"id":"2","ad_soyad":"Can Ak","kullanici_adi":"can.ak","aktif":true,"sifre_degistirmeli":false})"),
            hesap(R"({"id":"k-3","ad_soyad":"Ece Su","kullanici_adi":"ece.su","aktif":false,"sifre_degistirmeli":false})"),
            hesap(R"({"id":"k-5","ad_soyad":"Efe Tan","kullanici_adi":"efe.tan","aktif":true,"sifre_degistirmeli":true})"),
        };
        // The jobs are built from the accounts as they were seen, in the same order, and take the
        // id over in its JSON type.
        QList<TopluSifreCalismasi::Is> isler;
        for (const Json &h : gorulenler)
            isler.append({hesaplar::metin(h, "ad_soyad"), h["id"], hesaplar::metin(h, "kullanici_adi"), QStringLiteral("Ortak.25")});
        // The id k-9 belongs to none of these accounts, so it doesn't influence the outcome.
        const TopluSifreCalismasi::Ayiklama a = TopluSifreCalismasi::ayikla(isler, gorulenler, simdi, QStringLiteral("k-9"));
        QCOMPARE(a.kalan.size(), 1);
        QCOMPARE(a.kalan[0].ad, QStringLiteral("Can Ak"));
        // The reasons come in the order of the jobs. Ece's changed state gets its own line about
        // being inactive and not the general one about a change.
        QCOMPARE(a.birakilan,
                 (QStringList{QStringLiteral("Ali Veli: siz seçerken başka bir yerden değişti (bu kayıt artık Ayşe Yılmaz "
                                             "(ayse.yilmaz)); şifre verilmedi."),
                              QStringLiteral("Ece Su: hesap artık etkin değil; şifre verilmedi."),
                              QStringLiteral("Oya Er: hesap başka bir yerden silinmiş; şifre verilmedi."),
                              QStringLiteral("Efe Tan: siz seçerken başka bir yerden değişti (yeni şifre verildi); şifre "
                                             "verilmedi.")}));
        // The lines left out come first among the failures of the run.
        TopluSifreCalismasi calisma(a.kalan, [](Json, QString) -> QCoro::Task<Json> { co_return Json::object(); }, a.birakilan);
        // The sending step succeeds for Can, so any further failure line would have to come from
        // the run itself.
        sonucunuAl(calisma.calistir());
        // The total counts the jobs that are really run, so the four left out beforehand are not
        // in it.
        QCOMPARE(calisma.toplam(), 1);
        QCOMPARE(calisma.hatalar(), a.birakilan);
    }

    // One account failing does not stop the run; its line carries the
    // server's text, and every account counts in the progress.
    void topluCalisma()
    {
        // Ali and Ece succeed, Can is refused by the server and the last one fails with an
        // ordinary exception. Its null id marks it for the sending step.
        QList<TopluSifreCalismasi::Is> isler{
            {QStringLiteral("Ali"), Json("1"), QStringLiteral("ali"), QStringLiteral("a1")},
            {QStringLiteral("Can"), Json(2), QStringLiteral("can"), QStringLiteral("b2")},
            {QStringLiteral("Ece"), Json("3"), QString(), QStringLiteral("c3")},
            {QStringLiteral("Boş"), Json(), QString(), QStringLiteral("d4")},
        };
        // Declared before the run and captured by reference, so it is still there when the sending
        // step writes to it.
        QList<Json> gonderilen;
        TopluSifreCalismasi calisma(isler, [&gonderilen](Json id, QString sifre) -> QCoro::Task<Json> {
            // Noted before anything is thrown, so the failed accounts are in the list too.
            gonderilen.append(id);
            if (id == Json(2))
                throw ApiHatasi(409, QStringLiteral("sifre_verilemedi"), QStringLiteral("Hesap kilitli."));
            // Not an error from the server, so its text is meant for developers and must not reach
            // the user.
            if (id.is_null())
                throw std::invalid_argument("kimlik yok");
            co_return Json{{"sifre", sifre.toStdString()}};
        });
        QList<int> ilerleme;
        // Connected before the run starts, as earlier signals would be lost.
        QObject::connect(&calisma, &TopluSifreCalismasi::ilerledi, [&ilerleme](int n) { ilerleme << n; });
        sonucunuAl(calisma.calistir());
        // One step after each account, failed or not, so the progress reaches the total.
        QCOMPARE(ilerleme, (QList<int>{1, 2, 3, 4}));
        QCOMPARE(gonderilen.size(), 4);
        // Only the accounts that got a password are listed, in the order of the run. Ece's missing
        // user name stays empty.
        QCOMPARE(calisma.girisler(), (QList<hesaplar::GirisBilgisi>{{QStringLiteral("Ali"), QStringLiteral("ali"), QStringLiteral("a1")},
                                                                    {QStringLiteral("Ece"), QString(), QStringLiteral("c3")}}));
        // The server's own text is shown for Can, while the other exception becomes a general
        // sentence in place of its internal text.
        QCOMPARE(calisma.hatalar(),
                 (QStringList{QStringLiteral("Can: Hesap kilitli."), QStringLiteral("Boş: Beklenmeyen bir hata oluştu.")}));
    }
};

KAVROLA_TEST_GUISIZ(TstHesaplar)
#include "tst_hesaplar.moc"
