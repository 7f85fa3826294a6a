/*
 * Runs the session object against a fake HTTP service, an in-memory secure store and preferences
 * in a temporary folder. A typical test fills the preferences or the store, calls baslat(), then
 * signs in, signs out or refreshes. It then compares the state with the client's key, the stored
 * secrets, the preferences and the requests the service recorded. Answers can be replaced with
 * oncele(), and a test may change the session from inside such an answer to produce a late reply.
 * bitir() runs a task to its end and hands back its value or its exception.
 */
#include "cekirdek/ortak/oturum.h"
#include "sahte_sunucu.h"
#include "test_kaydi.h"
#include "yardimci_ag.h"
#include "yardimci_gorev.h"
#include "yardimci_tercih.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Accounts the fake service accepts. The tests reach the record of this first one by the id
// "k-yonetici".
const QString yonetici = QStringLiteral("kemal.aydin");
const QString yoneticiSifresi = QStringLiteral("Yonetici.2024");
const QString ogretmen = QStringLiteral("zeynep.sahin");
const QString ogretmenSifresi = QStringLiteral("Ogretmen.2024");

// The text is taken by value so that the coroutine's own frame holds it, even after the caller's
// temporary is gone.
QCoro::Task<QString> sabitMetin(QString metin)
{
    co_return metin;
}

// An in-memory secure store that runs a test's hook as a write begins.
struct KancaliDepo : BellekGizliDeposu
{
    // Empty unless a test sets it, and calling an empty std::function would throw, so yaz() checks
    // it first.
    std::function<void(const QString &anahtar)> yazarken;

    // Not a coroutine itself: it runs the hook at the call and then returns the base's task. The
    // hook therefore sees the store before the new value is in it.
    QCoro::Task<> yaz(QString anahtar, QString deger) override
    {
        if (yazarken)
            yazarken(anahtar);
        return BellekGizliDeposu::yaz(std::move(anahtar), std::move(deger));
    }
};

// The fake service, an in-memory secure store, a client and a session over
// them. `adresler` replaces the service's address (an unreachable one);
// `ilkAdres` comes before the fake service's.
struct Ortam
{
    // The order of these members matters. They are destroyed from last to first, so the session
    // goes before the client and the store it was given.
    SahteSunucu sunucu;
    KancaliDepo depo;
    std::unique_ptr<ApiIstemcisi> istemci;
    std::unique_ptr<Oturum> oturum;

    explicit Ortam(std::optional<QList<QUrl>> adresler = std::nullopt, std::optional<QUrl> ilkAdres = std::nullopt)
    {
        sunucu.dinle();
        // Without arguments the list holds the fake service alone, and with ilkAdres it holds two
        // addresses. With adresler the service still listens, but the client is not told of it.
        QList<QUrl> kullanilan = adresler.value_or(QList<QUrl>{QUrl(sunucu.adres())});
        if (ilkAdres)
            kullanilan.prepend(*ilkAdres);
        istemci = std::make_unique<ApiIstemcisi>(kullanilan);
        // The device name is built at run time, like the real computer name:
        // a literal's static data would hide a freed text in the sign-in body.
        oturum = std::make_unique<Oturum>(
            *istemci, depo,
            [] { return sabitMetin(QStringLiteral("DENEME-PC") + QString::fromUtf8(" (Linux bilgisayar programı)")); },
            [] { return sabitMetin(QStringLiteral("1.0.0+1")); });
        // Waits between attempts end at once, so the tests do not sleep. guvenliDepoDenemeleri()
        // puts in its own function to record the lengths.
        oturum->beklemeAyarla([](std::chrono::milliseconds) -> QCoro::Task<> { co_return; });
    }

    // Returns a reference into the service's own data, so a change made through it shows in later
    // answers. An unknown id ends the whole test program.
    Json &kullanici(const QString &id)
    {
        for (Json &k : sunucu.veri()["kullanicilar"]) {
            if (k["id"] == id.toStdString())
                return k;
        }
        qFatal("kullanıcı yok");
    }

    // A signed-in state kept from an earlier run.
    void kayitliOturum(const QString &kullaniciId, bool profilIle = true)
    {
        // Call this before baslat(), which is what reads these entries.
        tercih::metinYaz(tercih::okulKodu, QStringLiteral("DENEME"));
        tercih::metinYaz(tercih::okulAdi, QStringLiteral("Deneme Anadolu Lisesi"));
        // The key comes from the service itself, so requests made with it are accepted until the
        // session is closed there.
        depo.kayitlar.insert(QStringLiteral("oturum_anahtari"), sunucu.oturumAc(kullaniciId.toStdString()));
        // The kept profile is a snapshot of this moment. A later change through kullanici() is
        // seen by the session once it asks the server, which is how tests make the two disagree.
        if (profilIle)
            tercih::metinYaz(tercih::profil,
                             QString::fromStdString(sunucu.profil(kullanici(kullaniciId)).dump()));
    }

    // Paths are compared as the service records them, with a leading slash ("/v1/ben"), though the
    // client is called with "v1/ben".
    int istekSayisi(const QString &yontem, const QString &yol) const
    {
        int n = 0;
        for (const auto &k : sunucu.kayitlar())
            n += k.yontem == yontem && k.yol == yol;
        return n;
    }
};

} // namespace

class TstOturum : public QObject
{
    Q_OBJECT
    QTemporaryDir dizin_;
private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. Tests such as okulKodu()
    // rely on finding no school code left by an earlier one.
    void init() { tercihleriYalit(dizin_.path()); }

    void ilkCalistirmaOkulKodunuSorar()
    {
        Ortam o;
        QVERIFY(!bitir(o.oturum->baslat()).hata);
        QCOMPARE(o.oturum->durum(), OturumDurumu::okulKodu);
        QVERIFY(!o.oturum->hata());
        // The obsolete PIN entries are deleted at every start.
        QCOMPARE(o.depo.silinenler, (QStringList{QStringLiteral("pin_ozeti"), QStringLiteral("pin_uzunluk"),
                                                 QStringLiteral("pin_hatali")}));
        // Without a school code the start asks nothing of the server.
        QVERIFY(o.sunucu.kayitlar().isEmpty());
    }

    void okulKoduVarAnahtarYok()
    {
        Ortam o;
        tercih::metinYaz(tercih::okulKodu, QStringLiteral("DENEME"));
        tercih::metinYaz(tercih::sonKullaniciAdi, yonetici);
        o.depo.kayitlar.insert(QStringLiteral("pin_ozeti"), QStringLiteral("x"));
        bitir(o.oturum->baslat());
        QCOMPARE(o.oturum->durum(), OturumDurumu::giris);
        QVERIFY(!o.oturum->hata());
        // The last user name is offered again although no session is kept.
        QCOMPARE(o.oturum->sonKullaniciAdi().value_or(QString()), yonetici);
        QVERIFY(!o.depo.kayitlar.contains(QStringLiteral("pin_ozeti")));
    }

    void kayitliYoneticiHemenAcilirSunucuYoksaCevrimdisi()
    {
        // Nothing listens at this address, so the refresh that follows the start must fail.
        Ortam o(QList<QUrl>{HamSunucu::kapaliAdres()});
        o.kayitliOturum(QStringLiteral("k-yonetici"));
        QSignalSpy degisim(o.oturum.get(), &Oturum::degisti);
        // The start ends with the kept profile and does not wait for the server. The refresh is
        // still running, so its outcome needs QTRY_VERIFY, which lets the event loop go on.
        bitir(o.oturum->baslat());
        QCOMPARE(o.oturum->durum(), OturumDurumu::acik);
        QVERIFY(o.istemci->anahtar());
        QTRY_VERIFY(o.oturum->cevrimdisi());
        QCOMPARE(o.oturum->durum(), OturumDurumu::acik);
        QVERIFY(o.oturum->profil());
        // Opening from the kept profile and going offline together make two signals; a further one
        // would mean a needless redraw.
        QCOMPARE(degisim.size(), 2);
    }

    void bozukProfilBasladaYenidenAlinir()
    {
        Ortam o;
        o.kayitliOturum(QStringLiteral("k-yonetici"), false);
        // Text that cannot be parsed counts as no kept profile.
        tercih::metinYaz(tercih::profil, QStringLiteral("{\"kullanici\": bozuk"));
        bitir(o.oturum->baslat());
        // No waiting is needed here, unlike with a kept profile: the start itself fetches the
        // profile before it ends. The count of one also shows that no second refresh follows.
        QCOMPARE(o.oturum->durum(), OturumDurumu::acik);
        QCOMPARE(o.istekSayisi(QStringLiteral("GET"), QStringLiteral("/v1/ben")), 1);
        QCOMPARE(o.oturum->profil()->kullanici.adSoyad, QStringLiteral("Kemal Aydın"));
        // The fetched profile replaced the unreadable text.
        QVERIFY(tercih::metin(tercih::profil)->contains(QStringLiteral("Kemal Aydın")));
    }

    void basladaGecersizOturumGirisEkraninaDoner()
    {
        Ortam o;
        tercih::metinYaz(tercih::okulKodu, QStringLiteral("DENEME"));
        // The service never gave out this key, and no profile is kept, so the start has to ask and
        // is refused.
        o.depo.kayitlar.insert(QStringLiteral("oturum_anahtari"), QStringLiteral("bilinmeyen-anahtar"));
        bitir(o.oturum->baslat());
        QCOMPARE(o.oturum->durum(), OturumDurumu::giris);
        QCOMPARE(o.oturum->hata().value_or(QString()), Oturum::oturumBittiMesaji());
        // A key the server refuses is of no further use, so it leaves both the store and the
        // client.
        QVERIFY(!o.depo.kayitlar.contains(QStringLiteral("oturum_anahtari")));
        QVERIFY(!o.istemci->anahtar());
    }

    void basladaSunucuYoksaAnahtarSaklanirGirisIstenir()
    {
        Ortam o(QList<QUrl>{HamSunucu::kapaliAdres()});
        o.kayitliOturum(QStringLiteral("k-yonetici"), false);
        bitir(o.oturum->baslat());
        QCOMPARE(o.oturum->durum(), OturumDurumu::giris);
        // An unreachable server says nothing about the key, so the store keeps it for a later
        // start. The client drops it, as no session is open, and no error is shown.
        QVERIFY(o.depo.kayitlar.contains(QStringLiteral("oturum_anahtari")));
        QVERIFY(!o.istemci->anahtar());
        QVERIFY(!o.oturum->hata());
    }

    void onaysizKayitliProfilYenilenincekvkk()
    {
        Ortam o;
        o.kayitliOturum(QStringLiteral("k-yonetici"));
        // Set after the snapshot was taken, so the kept profile still has the consent and the
        // server's does not.
        o.kullanici(QStringLiteral("k-yonetici"))["kvkk_onayli"] = false;
        bitir(o.oturum->baslat());
        // First the kept profile opens the session; the state changes to kvkk when the refreshed
        // one arrives.
        QCOMPARE(o.oturum->durum(), OturumDurumu::acik);
        QTRY_COMPARE(o.oturum->durum(), OturumDurumu::kvkk);
        QVERIFY(!o.oturum->cevrimdisi());
    }

    void yenilemedeOgretmenRoluOturumuKapatir()
    {
        Ortam o;
        o.kayitliOturum(QStringLiteral("k-yonetici"));
        // Copied now, because the entry is gone by the time it is compared.
        const QString anahtar = o.depo.kayitlar.value(QStringLiteral("oturum_anahtari"));
        // The kept profile still says yonetici, so the session opens and is closed by the refresh.
        o.kullanici(QStringLiteral("k-yonetici"))["rol"] = "ogretmen";
        bitir(o.oturum->baslat());
        QTRY_COMPARE(o.oturum->durum(), OturumDurumu::giris);
        QCOMPARE(o.oturum->hata().value_or(QString()), Oturum::yalnizcaYoneticiMesaji());
        QCOMPARE(o.istekSayisi(QStringLiteral("POST"), QStringLiteral("/v1/cikis")), 1);
        // The sign-out request has to carry the old key, although that key is removed on this
        // side.
        QCOMPARE(o.sunucu.kayitlar().last().anahtar, anahtar);
        QVERIFY(!o.depo.kayitlar.contains(QStringLiteral("oturum_anahtari")));
        QVERIFY(!o.oturum->profil());
        QVERIFY(!tercih::metin(tercih::profil));
        // The user loses the session but not the school, so the code need not be typed again.
        QCOMPARE(tercih::metin(tercih::okulKodu).value_or(QString()), QStringLiteral("DENEME"));
    }

    void guvenliDepoDenemeleri_data()
    {
        QTest::addColumn<int>("hataSayisi");
        // Reading is tried four times: three failures still lead to an open session, and the
        // fourth gives up.
        QTest::newRow("uc hata sonra okunur") << 3;
        QTest::newRow("dort hata") << 4;
    }
    void guvenliDepoDenemeleri()
    {
        QFETCH(int, hataSayisi);
        Ortam o;
        o.kayitliOturum(QStringLiteral("k-yonetici"));
        o.depo.okumaHatasi = hataSayisi;
        QList<std::chrono::milliseconds> beklemeler;
        o.oturum->beklemeAyarla([&beklemeler](std::chrono::milliseconds s) -> QCoro::Task<> {
            beklemeler.append(s);
            co_return;
        });
        // Qt Test fails a test when an announced message does not come, so this also checks that
        // each failed attempt is logged with its number.
        for (int i = 1; i <= hataSayisi; ++i)
            QTest::ignoreMessage(QtWarningMsg,
                                 qPrintable(QStringLiteral("Güvenli depo okunamadı (%1): okuma hatası (deneme)").arg(i)));
        bitir(o.oturum->baslat());
        if (hataSayisi < 4) {
            // The wait grows by 250 ms per failed attempt.
            QCOMPARE(beklemeler, (QList<std::chrono::milliseconds>{250ms, 500ms, 750ms}));
            QCOMPARE(o.oturum->durum(), OturumDurumu::acik);
            QVERIFY(!o.oturum->hata());
        } else {
            // Four attempts have three gaps between them, so no wait follows the last failure.
            QCOMPARE(beklemeler.size(), 3);
            QCOMPARE(o.oturum->durum(), OturumDurumu::giris);
            QCOMPARE(o.oturum->hata().value_or(QString()),
                     QStringLiteral("Telefonun güvenli deposu okunamadı. Uygulamayı kapatıp yeniden açın; "
                                    "sorun sürerse giriş yapın."));
        }
    }

    void okulKodu()
    {
        Ortam o;
        bitir(o.oturum->baslat());
        auto yanlis = bitir(o.oturum->okulKoduGir(QStringLiteral("YOK-123")));
        QVERIFY(hataTuru<ApiHatasi>(yanlis));
        // A refused code changes neither the state nor the preferences, so the user can simply try
        // again.
        QCOMPARE(o.oturum->durum(), OturumDurumu::okulKodu);
        QVERIFY(!tercih::metin(tercih::okulKodu));

        auto dogru = bitir(o.oturum->okulKoduGir(QStringLiteral(" de-ne me ")));
        QVERIFY(!dogru.hata);
        QCOMPARE(*dogru.deger, QStringLiteral("Deneme Anadolu Lisesi"));
        // The text goes out exactly as typed, while the form kept on this side is "DENEME" without
        // blanks and hyphen.
        QCOMPARE(o.sunucu.kayitlar().last().govde, QByteArray(R"({"okul_kodu":" de-ne me "})"));
        QCOMPARE(o.oturum->okulKodu().value_or(QString()), QStringLiteral("DENEME"));
        QCOMPARE(tercih::metin(tercih::okulKodu).value_or(QString()), QStringLiteral("DENEME"));
        QCOMPARE(tercih::metin(tercih::okulAdi).value_or(QString()), QStringLiteral("Deneme Anadolu Lisesi"));
        QCOMPARE(o.oturum->durum(), OturumDurumu::giris);
    }

    void okulKoduYanitindaAdYoksaHata()
    {
        Ortam o;
        // The answer is a success by its status, but its content cannot be read as a school.
        o.sunucu.oncele(QStringLiteral("POST"), QStringLiteral("/v1/giris/okul"),
                        [](const SahteSunucu::Istek &, SahteSunucu &) { return SahteSunucu::Yanit::json({{"okul", 5}}); });
        bitir(o.oturum->baslat());
        auto r = bitir(o.oturum->okulKoduGir(QStringLiteral("DENEME")));
        QVERIFY(r.hata);
        // This error did not come from the server with a message of its own, so the user sees the
        // general sentence.
        QCOMPARE(api::hataMetni(r.hata), QStringLiteral("Beklenmeyen bir hata oluştu."));
        QCOMPARE(o.oturum->durum(), OturumDurumu::okulKodu);
    }

    void yoneticiGirisiVeCihazBelirteci()
    {
        Ortam o;
        tercih::metinYaz(tercih::okulKodu, QStringLiteral("DENEME"));
        bitir(o.oturum->baslat());

        QVERIFY(!bitir(o.oturum->girisYap(yonetici, yoneticiSifresi)).hata);
        QCOMPARE(o.oturum->durum(), OturumDurumu::acik);
        // The sign-in is the last request, which shows that the profile came with its answer and
        // was not fetched separately. On this first sign-in the body has no cihaz_belirteci, as
        // none is stored yet.
        const Json ilkGovde = Json::parse(o.sunucu.kayitlar().last().govde.toStdString());
        // The delimiter j is needed because the device name ends in a bracket followed by a quote,
        // which would close a plain raw string.
        const Json beklenenGovde = Json::parse(
            R"j({"okul_kodu":"DENEME","kullanici_adi":"kemal.aydin","sifre":"Yonetici.2024",)j"
            R"j("cihaz_adi":"DENEME-PC (Linux bilgisayar programı)","uygulama_surumu":"1.0.0+1"})j");
        QCOMPARE(ilkGovde.dump(), beklenenGovde.dump());
        // The token is stored under school code and user name together, so two users or two
        // schools on one device do not share it.
        const QString belirtecAnahtari = QStringLiteral("cihaz_belirteci:DENEME/kemal.aydin");
        const QString belirtec = o.depo.kayitlar.value(belirtecAnahtari);
        QVERIFY(!belirtec.isEmpty());
        QVERIFY(o.depo.kayitlar.contains(QStringLiteral("oturum_anahtari")));
        QCOMPARE(o.istemci->anahtar(), o.depo.kayitlar.value(QStringLiteral("oturum_anahtari")));
        QCOMPARE(tercih::metin(tercih::sonKullaniciAdi).value_or(QString()), yonetici);
        QVERIFY(tercih::metin(tercih::profil));

        // Typed in capitals and with blanks, the same user brings the token
        // back; an answer without a new one keeps it.
        bitir(o.oturum->cikisYap());
        QVERIFY(!bitir(o.oturum->girisYap(QStringLiteral(" KEMAL.AYDIN "), yoneticiSifresi)).hata);
        const Json ikinciGovde = Json::parse(o.sunucu.kayitlar().last().govde.toStdString());
        QCOMPARE(ikinciGovde.value("kullanici_adi", ""), std::string(" KEMAL.AYDIN "));
        QCOMPARE(QString::fromStdString(ikinciGovde.value("cihaz_belirteci", "")), belirtec);
        QCOMPARE(o.depo.kayitlar.value(belirtecAnahtari), belirtec);
        // The server's form of the name is the one kept.
        QCOMPARE(o.oturum->sonKullaniciAdi().value_or(QString()), yonetici);
    }

    // The school code and the sign-in change nothing that a repetition would
    // harm: a first address that drops them passes them on to the second.
    void girisIstekleriKopanIlkAdrestenIkinciyeGecer_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::newRow("okul kodu") << QStringLiteral("/v1/giris/okul");
        QTest::newRow("giris") << QStringLiteral("/v1/giris");
    }
    void girisIstekleriKopanIlkAdrestenIkinciyeGecer()
    {
        QFETCH(QString, yol);
        const bool okulKodu = yol == QLatin1String("/v1/giris/okul");
        // This server takes the request and then resets the connection, so the client cannot tell
        // whether it was carried out.
        HamSunucu kopan(HamSunucu::Davranis::sifirla);
        Ortam o(std::nullopt, kopan.adres());
        if (!okulKodu)
            tercih::metinYaz(tercih::okulKodu, QStringLiteral("DENEME"));
        bitir(o.oturum->baslat());
        const std::exception_ptr hata = okulKodu ? bitir(o.oturum->okulKoduGir(QStringLiteral("DENEME"))).hata
                                                 : bitir(o.oturum->girisYap(yonetici, yoneticiSifresi)).hata;
        QVERIFY(!hata);
        QCOMPARE(o.oturum->durum(), okulKodu ? OturumDurumu::giris : OturumDurumu::acik);
        // One attempt per address: the request did reach the first server and was not repeated
        // there before moving on.
        QCOMPARE(kopan.istekSayisi(), 1);
        QVERIFY(kopan.istekler[0].startsWith(QByteArray("POST " + yol.toUtf8() + " ")));
        QCOMPARE(o.istekSayisi(QStringLiteral("POST"), yol), 1);
    }

    // A sign-in whose answer arrives after the school was changed opens
    // nothing and closes the server session it started.
    void okulDegisinceGecGirisYanitiBirakilir_data()
    {
        // The two rows place the change of school at different moments: before the answer has left
        // the service, and after it was accepted but before the key is stored.
        QTest::addColumn<bool>("anahtarYazilirken");
        QTest::newRow("yanit yoldayken") << false;
        QTest::newRow("anahtar saklanirken") << true;
    }
    void okulDegisinceGecGirisYanitiBirakilir()
    {
        QFETCH(bool, anahtarYazilirken);
        Ortam o;
        tercih::metinYaz(tercih::okulKodu, QStringLiteral("DENEME"));
        bitir(o.oturum->baslat());
        Oturum *oturum = o.oturum.get();
        if (anahtarYazilirken) {
            // The change lands before the key does.
            o.depo.yazarken = [oturum](const QString &anahtar) {
                // The store receives other entries during a sign-in as well, such as the device
                // token, so the hook waits for the session key. The returned task is not awaited,
                // but a QCoro task starts running at the call.
                if (anahtar == QLatin1String("oturum_anahtari"))
                    oturum->okulDegistir();
            };
        } else {
            o.sunucu.oncele(QStringLiteral("POST"), QStringLiteral("/v1/giris"),
                            [&o, oturum](const SahteSunucu::Istek &, SahteSunucu &s) {
                                oturum->okulDegistir();
                                // Built by hand because the replacement stands in for the normal
                                // handler. It opens a real session in the service, so that its
                                // closing can be checked below, and update() adds the profile's
                                // keys next to the key.
                                Json cevap{{"anahtar", s.oturumAc("k-yonetici").toStdString()}};
                                cevap.update(s.profil(o.kullanici(QStringLiteral("k-yonetici"))));
                                return SahteSunucu::Yanit::json(cevap);
                            });
        }
        // The overtaken sign-in ends quietly, without an error for the caller.
        QVERIFY(!bitir(o.oturum->girisYap(yonetici, yoneticiSifresi)).hata);

        QCOMPARE(o.oturum->durum(), OturumDurumu::okulKodu);
        QVERIFY(!o.oturum->profil());
        QVERIFY(!o.istemci->anahtar());
        // In the second row the base store writes the key after the hook has run, so the sign-in
        // itself has to take it out again.
        QVERIFY(!o.depo.kayitlar.contains(QStringLiteral("oturum_anahtari")));
        QVERIFY(!tercih::metin(tercih::profil));
        QVERIFY(!tercih::metin(tercih::sonKullaniciAdi));
        const auto &son = o.sunucu.kayitlar().last();
        QCOMPARE(son.yol, QStringLiteral("/v1/cikis"));
        // An otherwise empty request with the closed key asks the service whether that key still
        // belongs to a user.
        SahteSunucu::Istek kapanan;
        kapanan.anahtar = son.anahtar;
        QVERIFY(!son.anahtar.isEmpty());
        QVERIFY(!o.sunucu.oturumKullanicisi(kapanan));
    }

    void ogretmenReddedilirSunucuOturumuKapanir()
    {
        Ortam o;
        tercih::metinYaz(tercih::okulKodu, QStringLiteral("DENEME"));
        bitir(o.oturum->baslat());
        QSignalSpy degisim(o.oturum.get(), &Oturum::degisti);
        auto r = bitir(o.oturum->girisYap(ogretmen, ogretmenSifresi));
        const auto hata = hataTuru<ApiHatasi>(r);
        QVERIFY(hata);
        // The service accepts this account, as the key in the sign-out below shows. The 403 is
        // therefore made on this side after reading the role, in the same form as a server error.
        QCOMPARE(hata->durumKodu(), 403);
        QCOMPARE(hata->hata(), QStringLiteral("yalnizca_yonetici"));
        QCOMPARE(api::hataMetni(r.hata), Oturum::yalnizcaYoneticiMesaji());

        const auto &son = o.sunucu.kayitlar().last();
        QCOMPARE(son.yol, QStringLiteral("/v1/cikis"));
        // The request carries a key the service gave out, so the session opened for the teacher is
        // not left open there.
        QVERIFY(son.anahtar.startsWith(QStringLiteral("sahte-anahtar-")));
        QVERIFY(!o.istemci->anahtar());
        QCOMPARE(o.oturum->durum(), OturumDurumu::giris);
        QVERIFY(!o.oturum->profil());
        QVERIFY(!o.depo.kayitlar.contains(QStringLiteral("oturum_anahtari")));
        QVERIFY(!tercih::metin(tercih::profil));
        QVERIFY(!tercih::metin(tercih::sonKullaniciAdi));
        // The state never changed, so the interface is not told anything and shows no open session
        // even for a moment.
        QCOMPARE(degisim.size(), 0);
    }

    void yanlisSifreHicbirSeyDegistirmez()
    {
        Ortam o;
        tercih::metinYaz(tercih::okulKodu, QStringLiteral("DENEME"));
        bitir(o.oturum->baslat());
        auto r = bitir(o.oturum->girisYap(yonetici, QStringLiteral("yanlis")));
        const auto hata = hataTuru<ApiHatasi>(r);
        QVERIFY(hata);
        QCOMPARE(hata->hata(), QStringLiteral("hatali_giris"));
        QCOMPARE(o.oturum->durum(), OturumDurumu::giris);
        // A failed sign-in must not leave a key on the client, or later requests would be sent
        // with it.
        QVERIFY(!o.istemci->anahtar());
    }

    void girisYanitiOkunamazsaHicbirSeySaklanmaz_data()
    {
        QTest::addColumn<QByteArray>("govde");
        // The rows fail at different depths: no key, a profile that cannot be read, a complete
        // profile whose role is neither of the known ones, and a body that is no object.
        QTest::newRow("anahtar yok") << QByteArray(R"({"kullanici":{"id":"k","ad_soyad":"A","rol":"yonetici"}})");
        QTest::newRow("profil eksik") << QByteArray(R"({"anahtar":"a","kullanici":{"id":"k","rol":"yonetici"}})");
        QTest::newRow("bilinmeyen rol") << QByteArray(R"({"anahtar":"a","kullanici":{"id":"k","ad_soyad":"A","rol":"mudur"},)"
                                                      R"("okul":{"id":"o","ad":"O"},"sunucu":{"bugun":"2024-09-09"}})");
        QTest::newRow("dizi") << QByteArray("[]");
    }
    void girisYanitiOkunamazsaHicbirSeySaklanmaz()
    {
        QFETCH(QByteArray, govde);
        Ortam o;
        o.sunucu.oncele(QStringLiteral("POST"), QStringLiteral("/v1/giris"),
                        [govde](const SahteSunucu::Istek &, SahteSunucu &) {
                            SahteSunucu::Yanit y;
                            // Sends these bytes as the body, so the answer can be one the service
                            // would not build itself.
                            y.ham = govde;
                            return y;
                        });
        tercih::metinYaz(tercih::okulKodu, QStringLiteral("DENEME"));
        bitir(o.oturum->baslat());
        auto r = bitir(o.oturum->girisYap(yonetici, yoneticiSifresi));
        QVERIFY(r.hata);
        QCOMPARE(o.oturum->durum(), OturumDurumu::giris);
        // The key has to be stored only after the profile has been read and its role accepted;
        // otherwise the next start would find a key from a failed sign-in.
        QVERIFY(!o.depo.kayitlar.contains(QStringLiteral("oturum_anahtari")));
        QVERIFY(!o.oturum->profil());
    }

    void kvkkOnayiAkisi()
    {
        Ortam o;
        // Changed before the sign-in, so its answer already carries the missing consent and the
        // state goes straight to kvkk.
        o.kullanici(QStringLiteral("k-yonetici"))["kvkk_onayli"] = false;
        tercih::metinYaz(tercih::okulKodu, QStringLiteral("DENEME"));
        bitir(o.oturum->baslat());
        bitir(o.oturum->girisYap(yonetici, yoneticiSifresi));
        QCOMPARE(o.oturum->durum(), OturumDurumu::kvkk);

        auto metin = bitir(o.oturum->kvkkMetni());
        QVERIFY(!metin.hata);
        QCOMPARE(metin.deger->surum, QStringLiteral("2024-1"));
        QVERIFY(metin.deger->metin.contains(QStringLiteral("Kişisel")));

        // The consent names the version of the text that was read. An outdated one is refused, and
        // the profile stays without consent.
        auto eski = bitir(o.oturum->kvkkOnayla(QStringLiteral("2023-1")));
        QCOMPARE(hataTuru<ApiHatasi>(eski)->hata(), QStringLiteral("kvkk_surumu_eski"));
        QCOMPARE(o.oturum->durum(), OturumDurumu::kvkk);
        QVERIFY(!o.oturum->profil()->kullanici.kvkkOnayli);

        QVERIFY(!bitir(o.oturum->kvkkOnayla(metin.deger->surum)).hata);
        QCOMPARE(o.oturum->durum(), OturumDurumu::acik);
        QVERIFY(o.oturum->profil()->kullanici.kvkkOnayli);
        // The kept profile is rewritten too; otherwise the next start would open from one that
        // still lacks the consent.
        QVERIFY(tercih::metin(tercih::profil)->contains(QStringLiteral("\"kvkk_onayli\":true")));
    }

    void sifreDegistirme()
    {
        Ortam o;
        // The flag does not change the state: the session is open while the password still has to
        // be changed.
        o.kullanici(QStringLiteral("k-yonetici"))["sifre_degistirmeli"] = true;
        tercih::metinYaz(tercih::okulKodu, QStringLiteral("DENEME"));
        bitir(o.oturum->baslat());
        bitir(o.oturum->girisYap(yonetici, yoneticiSifresi));
        QVERIFY(o.oturum->profil()->kullanici.sifreDegistirmeli);
        QSignalSpy degisim(o.oturum.get(), &Oturum::degisti);
        QVERIFY(!bitir(o.oturum->sifreDegistir(QStringLiteral("YeniSifre.1"))).hata);
        QVERIFY(!o.oturum->profil()->kullanici.sifreDegistirmeli);
        // The spy was made after the sign-in, so this one signal belongs to the change of
        // password.
        QCOMPARE(degisim.size(), 1);
        QCOMPARE(o.sunucu.kayitlar().last().govde, QByteArray(R"({"yeni_sifre":"YeniSifre.1"})"));

        // A refused password is reported to the caller and does not end the session.
        auto kisa = bitir(o.oturum->sifreDegistir(QStringLiteral("kisa")));
        QVERIFY(hataTuru<ApiHatasi>(kisa));
        QCOMPARE(o.oturum->durum(), OturumDurumu::acik);
    }

    void cikisVeOkulDegistirme()
    {
        Ortam o;
        tercih::metinYaz(tercih::okulKodu, QStringLiteral("DENEME"));
        tercih::metinYaz(tercih::okulAdi, QStringLiteral("Deneme Anadolu Lisesi"));
        bitir(o.oturum->baslat());
        bitir(o.oturum->girisYap(yonetici, yoneticiSifresi));
        // Taken as a copy, since signing out clears it from the client.
        const QString anahtar = *o.istemci->anahtar();

        bitir(o.oturum->cikisYap());
        QCOMPARE(o.oturum->durum(), OturumDurumu::giris);
        QCOMPARE(o.sunucu.kayitlar().last().yol, QStringLiteral("/v1/cikis"));
        QCOMPARE(o.sunucu.kayitlar().last().anahtar, anahtar);
        QVERIFY(!o.istemci->anahtar());
        QVERIFY(!o.depo.kayitlar.contains(QStringLiteral("oturum_anahtari")));
        QVERIFY(!o.oturum->profil() && !tercih::metin(tercih::profil));
        QVERIFY(!o.oturum->hata());
        // Signing out keeps the school and the last user name for the next sign-in; changing the
        // school below removes both.
        QCOMPARE(tercih::metin(tercih::sonKullaniciAdi).value_or(QString()), yonetici);
        QCOMPARE(o.oturum->okulKodu().value_or(QString()), QStringLiteral("DENEME"));

        bitir(o.oturum->girisYap(yonetici, yoneticiSifresi));
        const int istekler = o.sunucu.kayitlar().size();
        bitir(o.oturum->okulDegistir());
        QCOMPARE(o.oturum->durum(), OturumDurumu::okulKodu);
        // The same number of requests as before: changing the school closes the session on this
        // side without asking the server.
        QCOMPARE(o.sunucu.kayitlar().size(), istekler);
        QVERIFY(!o.oturum->okulKodu() && !o.oturum->okulAdi() && !o.oturum->sonKullaniciAdi());
        QVERIFY(!tercih::metin(tercih::okulKodu) && !tercih::metin(tercih::okulAdi)
                && !tercih::metin(tercih::sonKullaniciAdi) && !tercih::metin(tercih::profil));
        QVERIFY(!o.depo.kayitlar.contains(QStringLiteral("oturum_anahtari")));
        // The device token outlives the change of school, so a return to the same school and user
        // can send it again.
        QVERIFY(o.depo.kayitlar.contains(QStringLiteral("cihaz_belirteci:DENEME/kemal.aydin")));
    }

    void cikistaSunucuYoksaDaOturumKapanir()
    {
        Ortam o;
        tercih::metinYaz(tercih::okulKodu, QStringLiteral("DENEME"));
        bitir(o.oturum->baslat());
        bitir(o.oturum->girisYap(yonetici, yoneticiSifresi));
        o.sunucu.oncele(QStringLiteral("POST"), QStringLiteral("/v1/cikis"),
                        [](const SahteSunucu::Istek &, SahteSunucu &) {
                            return SahteSunucu::Yanit::hata(500, QStringLiteral("x"), QStringLiteral("x"));
                        });
        // The server's error is not passed on: signing out must work even if the server cannot
        // confirm it.
        QVERIFY(!bitir(o.oturum->cikisYap()).hata);
        QCOMPARE(o.oturum->durum(), OturumDurumu::giris);
        QVERIFY(!o.depo.kayitlar.contains(QStringLiteral("oturum_anahtari")));
    }

    void gecersizOturumYanitiOturumuBitirir()
    {
        Ortam o;
        tercih::metinYaz(tercih::okulKodu, QStringLiteral("DENEME"));
        bitir(o.oturum->baslat());
        bitir(o.oturum->girisYap(yonetici, yoneticiSifresi));
        // Closed on the server alone, so the client still holds the key and finds out with its
        // next request.
        o.sunucu.oturumKapat(*o.istemci->anahtar());

        // Starts with the state that would be wrong, so a handler that never ran is noticed as
        // well.
        OturumDurumu hataGorulurkenDurum = OturumDurumu::acik;
        // The session and the result go in as arguments, not captures. Captures live in the lambda
        // object and not in the coroutine's frame, so they would be lost if the task outlived it.
        auto r = bitir([](Oturum &ot, OturumDurumu &gorulen) -> QCoro::Task<> {
            try {
                co_await ot.istek([](ApiIstemcisi &c) { return c.get(QStringLiteral("v1/ben")); });
            } catch (const ApiHatasi &) {
                // By the time the caller sees the error, the session has to be closed already, so
                // that code in a catch block finds the final state.
                gorulen = ot.durum();
                throw;
            }
        }(*o.oturum, hataGorulurkenDurum));
        QVERIFY(hataTuru<ApiHatasi>(r)->oturumDustu());
        QCOMPARE(hataGorulurkenDurum, OturumDurumu::giris);
        QCOMPARE(o.oturum->hata().value_or(QString()), Oturum::oturumBittiMesaji());
        QVERIFY(!o.depo.kayitlar.contains(QStringLiteral("oturum_anahtari")));
        QVERIFY(!o.oturum->profil());

        // Any other 401 leaves the session as it is.
        bitir(o.oturum->girisYap(yonetici, yoneticiSifresi));
        o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/baska"), [](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::hata(401, QStringLiteral("yetki_yok"), QStringLiteral("Yetkiniz yok."));
        });
        auto baska = bitir(o.oturum->istek([](ApiIstemcisi &c) { return c.get(QStringLiteral("v1/baska")); }));
        QCOMPARE(hataTuru<ApiHatasi>(baska)->mesaj(), QStringLiteral("Yetkiniz yok."));
        QCOMPARE(o.oturum->durum(), OturumDurumu::acik);
    }

    void eskiOturumunGecYanitiYeniOturumuBozmaz()
    {
        Ortam o;
        tercih::metinYaz(tercih::okulKodu, QStringLiteral("DENEME"));
        bitir(o.oturum->baslat());
        bitir(o.oturum->girisYap(yonetici, yoneticiSifresi));

        // The invalid-session answer of the old session arrives after the
        // user signed out and in again.
        auto r = bitir(o.oturum->istek([&o](ApiIstemcisi &) -> QCoro::Task<Json> {
            co_await o.oturum->cikisYap();
            co_await o.oturum->girisYap(yonetici, yoneticiSifresi);
            throw ApiHatasi(401, QStringLiteral("oturum_gecersiz"), Oturum::oturumBittiMesaji());
        }));
        QVERIFY(hataTuru<ApiHatasi>(r));
        QCOMPARE(o.oturum->durum(), OturumDurumu::acik);
        QVERIFY(o.istemci->anahtar());
        QVERIFY(o.depo.kayitlar.contains(QStringLiteral("oturum_anahtari")));
        QVERIFY(!o.oturum->hata());
    }

    void bitenOturumunGecProfiliYokSayilir()
    {
        Ortam o;
        o.kayitliOturum(QStringLiteral("k-yonetici"));
        bitir(o.oturum->baslat());
        // The refresh begun by the start must reach the service first, or it would take the
        // replaced answer meant for profilYenile().
        QTRY_VERIFY(o.istekSayisi(QStringLiteral("GET"), QStringLiteral("/v1/ben")) == 1);
        // While the refresh's answer is on its way, the school is changed.
        Oturum *oturum = o.oturum.get();
        o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/ben"),
                        [oturum](const SahteSunucu::Istek &istek, SahteSunucu &s) {
                            oturum->okulDegistir();
                            // Finding the user by the request's key still works after the change
                            // of school, because okulDegistir() does not close the session on the
                            // server.
                            return SahteSunucu::Yanit::json(s.profil(*s.oturumKullanicisi(istek)));
                        });
        QVERIFY(!bitir(o.oturum->profilYenile()).hata);
        // The profile that arrives is correct but belongs to the ended session, so it must neither
        // reopen it nor be written to the preferences.
        QCOMPARE(o.oturum->durum(), OturumDurumu::okulKodu);
        QVERIFY(!o.oturum->profil());
        QVERIFY(!tercih::metin(tercih::profil));
    }

    void yenilemeHatalari()
    {
        Ortam o;
        o.kayitliOturum(QStringLiteral("k-yonetici"));
        bitir(o.oturum->baslat());
        QTRY_VERIFY(o.istekSayisi(QStringLiteral("GET"), QStringLiteral("/v1/ben")) == 1);

        // Not a profile: passed to the caller, the cached profile stays.
        o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/ben"), [](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::json({{"kullanici", {{"id", "k"}}}});
        });
        // Made after the start, so it counts just the failing refresh, which is expected to send
        // no signal.
        QSignalSpy degisim(o.oturum.get(), &Oturum::degisti);
        QVERIFY(hataTuru<TurHatasi>(bitir(o.oturum->profilYenile())));
        QCOMPARE(degisim.size(), 0);
        QVERIFY(o.oturum->profil());
        QCOMPARE(o.oturum->durum(), OturumDurumu::acik);
    }

    void logo()
    {
        Ortam o;
        const QByteArray png("\x89PNG\r\n\x1a\n", 8);
        // The service keeps the logo as base64 text, while logo() returns the decoded bytes.
        o.sunucu.veri()["okul"]["logo"] = png.toBase64().toStdString();
        tercih::metinYaz(tercih::okulKodu, QStringLiteral("DENEME"));
        bitir(o.oturum->baslat());
        bitir(o.oturum->girisYap(yonetici, yoneticiSifresi));
        // Signing in does not fetch the logo; logoYukle() has to be called for it.
        QVERIFY(!o.oturum->logo());
        bitir(o.oturum->logoYukle());
        QCOMPARE(o.oturum->logo().value_or(QByteArray()), png);

        // A failure keeps the logo; a school without one has none.
        o.sunucu.oncele(QStringLiteral("GET"), QStringLiteral("/v1/okul/logo"), [](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::hata(500, QStringLiteral("x"), QStringLiteral("x"));
        });
        QVERIFY(!bitir(o.oturum->logoYukle()).hata);
        QCOMPARE(o.oturum->logo().value_or(QByteArray()), png);
        o.sunucu.veri()["okul"].erase("logo");
        // Refreshing the profile is enough to drop the logo, without another logoYukle().
        bitir(o.oturum->profilYenile());
        QVERIFY(!o.oturum->logo());
    }

    void sirlarGunlugeVeTercihlereGirmez()
    {
        QStringList gunluk;
        // Qt takes a plain function pointer as message handler, so the lambda cannot capture the
        // list and reaches it through this static pointer.
        static QStringList *hedef = nullptr;
        hedef = &gunluk;
        const auto onceki = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
            hedef->append(m);
        });
        {
            // The inner block ends the session before the old handler returns, so messages written
            // during destruction are checked in the count too.
            Ortam o;
            // One failed read makes one warning. It proves that the handler collects messages, and
            // the final count of 1 depends on it.
            o.depo.okumaHatasi = 1;
            tercih::metinYaz(tercih::okulKodu, QStringLiteral("DENEME"));
            bitir(o.oturum->baslat());
            bitir(o.oturum->girisYap(yonetici, yoneticiSifresi));
            bitir(o.oturum->sifreDegistir(QStringLiteral("GizliYeni.99")));
            const QString anahtar = *o.istemci->anahtar();
            const QString belirtec = o.depo.kayitlar.value(QStringLiteral("cihaz_belirteci:DENEME/kemal.aydin"));
            bitir(o.oturum->cikisYap());

            const QByteArray dosya = tercihDosyasi();
            // Shows that the right file was read and has content; the searches below would pass on
            // an empty one.
            QVERIFY(dosya.contains("DENEME"));
            for (const QString &sir : {anahtar, belirtec, yoneticiSifresi, QStringLiteral("GizliYeni.99")}) {
                // contains() is true for an empty text, so this check makes a value that was never
                // created fail for its real reason.
                QVERIFY(!sir.isEmpty());
                QVERIFY2(!dosya.contains(sir.toUtf8()), qPrintable(sir));
                for (const QString &satir : std::as_const(gunluk))
                    QVERIFY2(!satir.contains(sir), qPrintable(satir));
            }
        }
        qInstallMessageHandler(onceki);
        QCOMPARE(gunluk.size(), 1);
    }

    void kapsam()
    {
        // Outside a scope there is no session, and reading one is a programming error reported as
        // std::logic_error.
        QVERIFY(!OturumKapsami::var());
        QVERIFY_THROWS_EXCEPTION(std::logic_error, OturumKapsami::oku());
        Ortam o;
        int yenileme = 0;
        {
            // Makes this session the current one for as long as the object lives; leaving the
            // block takes it back.
            OturumKapsami kapsam(*o.oturum);
            QCOMPARE(&OturumKapsami::oku(), o.oturum.get());
            QObject izleyen;
            // Besides returning the session, of() registers a function to run when it changes, on
            // behalf of izleyen. It is not run at registration: the count of 1 comes from the
            // start below.
            QCOMPARE(&OturumKapsami::of(&izleyen, [&yenileme] { ++yenileme; }), o.oturum.get());
            bitir(o.oturum->baslat());
            QCOMPARE(yenileme, 1);
        }
        QVERIFY(!OturumKapsami::var());
    }
};

KAVROLA_TEST_GUISIZ(TstOturum)
#include "tst_oturum.moc"
