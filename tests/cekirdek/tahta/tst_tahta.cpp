#include "cekirdek/tahta/tahta.h"
#include "test_kaydi.h"

#include <QTest>

using namespace tahta;

namespace {

Json nesne(const char *metin)
{
    return Json::parse(metin);
}

const QDateTime simdi(QDate(2025, 3, 7), QTime(14, 30, 0));

} // namespace

class TstTahta : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void surumKarsilastir_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("isaret");
        QTest::newRow("1.10.0 yeni") << "1.10.0" << "1.9.9" << 1;
        QTest::newRow("1.9.9 eski") << "1.9.9" << "1.10.0" << -1;
        QTest::newRow("derleme eki sayılmaz") << "2.0.0+7" << "2.0.0+9" << 0;
        QTest::newRow("eksik konum 0") << "1.2" << "1.2.0" << 0;
        QTest::newRow("dördüncü konum sayılmaz") << "1.2.3.9" << "1.2.3.1" << 0;
        QTest::newRow("boş ile") << "1.2.0" << "" << 1;
        QTest::newRow("harfler 0") << "abc" << "0.0.0" << 0;
        QTest::newRow("boş parça 0") << "1..2" << "1.0.2" << 0;
        QTest::newRow("yalnızca ek") << "+7" << "" << 0;
        QTest::newRow("başta sıfır") << "007.1" << "7.1" << 0;
        QTest::newRow("boşluklu parça 0") << " 1" << "0" << 0;
        QTest::newRow("otuz hane") << "123456789012345678901234567890.0" << "123456789012345678901234567889.9" << 1;
        QTest::newRow("otuz hane büyük") << "9" << "123456789012345678901234567890" << -1;
        QTest::newRow("otuz hane eşit") << "123456789012345678901234567890.1" << "0123456789012345678901234567890.1"
                                        << 0;
    }
    void surumKarsilastir()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, isaret);
        const int k = tahta::surumKarsilastir(a, b);
        QCOMPARE((k > 0) - (k < 0), isaret);
        QCOMPARE(tahta::surumKarsilastir(b, a) == 0, isaret == 0);
    }

    void farkDondurur()
    {
        QCOMPARE(tahta::surumKarsilastir(QStringLiteral("1.10.0"), QStringLiteral("1.9.9")), 1);
        QCOMPARE(tahta::surumKarsilastir(QStringLiteral("3.0"), QStringLiteral("1.5")), 2);
    }

    void once_data()
    {
        QTest::addColumn<qint64>("saniyeOnce");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("59 sn") << qint64(59) << "az önce";
        QTest::newRow("gelecek") << qint64(-5) << "az önce";
        QTest::newRow("1 dk") << qint64(60) << "1 dk önce";
        QTest::newRow("59 dk 59 sn") << qint64(59 * 60 + 59) << "59 dk önce";
        QTest::newRow("60 dk") << qint64(3600) << "1 saat önce";
        QTest::newRow("23 sa 59 dk") << qint64(23 * 3600 + 59 * 60) << "23 saat önce";
        QTest::newRow("24 sa") << qint64(24 * 3600) << "6 Mar 14:30";
        QTest::newRow("aylar önce") << qint64(100LL * 24 * 3600) << "27 Kas 14:30";
    }
    void once()
    {
        QFETCH(qint64, saniyeOnce);
        QFETCH(QString, beklenen);
        QCOMPARE(tahta::once(simdi.addSecs(-saniyeOnce), simdi), beklenen);
    }

    void durumMetni_data()
    {
        QTest::addColumn<QByteArray>("kayit");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("bağlı kilitli") << QByteArray(R"({"cevrimici": true, "kilitli": true})") << "Bağlı  •  kilitli";
        QTest::newRow("bağlı açık") << QByteArray(R"({"cevrimici": true, "kilitli": false})") << "Bağlı  •  açık";
        QTest::newRow("yalnızca true bağlı") << QByteArray(R"({"cevrimici": "true", "kilitli": 1})")
                                            << "Henüz bağlanmadı";
        QTest::newRow("hiç görülmedi") << QByteArray(R"({"cevrimici": false})") << "Henüz bağlanmadı";
        QTest::newRow("7 dk önce") << QByteArray(R"({"cevrimici": false, "son_gorulme": "2025-03-07T14:23:00"})")
                                  << "Bağlı değil  •  son 7 dk önce";
        QTest::newRow("okunamayan zaman") << QByteArray(R"({"cevrimici": false, "son_gorulme": "dün akşam"})")
                                         << "Bağlı değil";
        QTest::newRow("zaman metin değil") << QByteArray(R"({"cevrimici": false, "son_gorulme": 17})")
                                          << "Henüz bağlanmadı";
    }
    void durumMetni()
    {
        QFETCH(QByteArray, kayit);
        QFETCH(QString, beklenen);
        QCOMPARE(tahta::durumMetni(TahtaKaydi::fromJson(Json::parse(kayit.toStdString())), simdi), beklenen);
    }

    void tahtaListesi()
    {
        const QList<TahtaKaydi> liste = tahta::tahtalar(nesne(
            R"({"tahtalar": [{"id": "t1", "ad": "9-A", "cevrimici": true, "surum": "1.2"}, 5, {"ad": 7, "mac": ""}]})"));
        QCOMPARE(liste.size(), 2);
        QCOMPARE(liste[0].surum, std::optional<QString>(QStringLiteral("1.2")));
        QCOMPARE(liste[1].id, QString());
        QCOMPARE(liste[1].ad, QString());
        QVERIFY_THROWS_EXCEPTION(TurHatasi, tahta::tahtalar(nesne(R"({"tahtalar": {}})")));
        QCOMPARE(tahta::bagliSayisi(liste), 1);
    }

    void suz_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QList<qsizetype>>("beklenen");
        QTest::newRow("boş") << "" << QList<qsizetype>{0, 1, 2};
        QTest::newRow("türkçe katlama") << "sinif" << QList<qsizetype>{0};
        QTest::newRow("büyük İ") << "FİZİK" << QList<qsizetype>{1};
        QTest::newRow("çevresinde boşluk") << "  lab " << QList<qsizetype>{1, 2};
        QTest::newRow("yok") << "kimya" << QList<qsizetype>{};
    }
    void suz()
    {
        QFETCH(QString, aranan);
        QFETCH(QList<qsizetype>, beklenen);
        QList<TahtaKaydi> liste(3);
        liste[0].ad = QStringLiteral("SINIF 9-A");
        liste[1].ad = QStringLiteral("Fizik Lab.");
        liste[2].ad = QStringLiteral("Biyoloji lab");
        QCOMPARE(tahta::suz(liste, aranan), beklenen);
    }

    void guncelleme_data()
    {
        QTest::addColumn<QString>("surum");
        QTest::addColumn<QString>("enYeni");
        QTest::addColumn<bool>("yeniVar");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("satir");
        QTest::newRow("eski") << "1.3.9" << "1.4.2" << true << "Programı güncelle" << "Tahtada 1.3.9, yeni sürüm 1.4.2";
        QTest::newRow("sürümsüz") << "" << "1.2.0" << true << "Programı güncelle" << "Tahtada ?, yeni sürüm 1.2.0";
        QTest::newRow("ek farkı") << "2.0.0+7" << "2.0.0+9" << false << "Program güncel" << "Sürüm 2.0.0+7";
        QTest::newRow("en yeni bilinmiyor") << "1.0.0" << QString() << false << "Program güncel" << "Sürüm 1.0.0";
        QTest::newRow("ikisi de yok") << "" << QString() << false << "Program güncel" << "Sürüm bilinmiyor";
    }
    void guncelleme()
    {
        QFETCH(QString, surum);
        QFETCH(QString, enYeni);
        QFETCH(bool, yeniVar);
        QFETCH(QString, baslik);
        QFETCH(QString, satir);
        TahtaKaydi t;
        if (!surum.isEmpty())
            t.surum = surum;
        const Guncelleme g = tahta::guncelleme(t, enYeni.isNull() ? std::nullopt : std::optional(enYeni));
        QCOMPARE(g.yeniVar, yeniVar);
        QCOMPARE(g.baslik, baslik);
        QCOMPARE(g.satir, satir);
    }

    void cikarSatiri()
    {
        TahtaKaydi t;
        QCOMPARE(tahta::cikarSatiri(t), QString());
        t.mac = QStringLiteral("AA:BB");
        t.surum = QString();
        QCOMPARE(tahta::cikarSatiri(t), QStringLiteral("MAC AA:BB"));
        t.surum = QStringLiteral("1.4.2");
        QCOMPARE(tahta::cikarSatiri(t), QStringLiteral("MAC AA:BB  •  Sürüm 1.4.2"));
    }

    void komutOnayi_data()
    {
        QTest::addColumn<QString>("komut");
        QTest::addColumn<bool>("soru");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<bool>("tehlikeli");
        QTest::newRow("ac") << "ac" << false << QString() << QString() << QString() << false;
        QTest::newRow("kilitle") << "kilitle" << false << QString() << QString() << QString() << false;
        QTest::newRow("kapat") << "kapat" << true << "10-B kapatılsın mı?" << "Tahtada açık olan çalışmalar kaybolabilir."
                               << "Kapat" << true;
        QTest::newRow("yeniden_baslat") << "yeniden_baslat" << true << "10-B yeniden başlatılsın mı?"
                                        << "Tahtada açık olan çalışmalar kaybolabilir." << "Yeniden başlat" << true;
        QTest::newRow("guncelle") << "guncelle" << true << "10-B güncellensin mi?"
                                  << "Kilit programı ? sürümünden 1.2.0 sürümüne güncellenir. Kilit ekranı birkaç "
                                     "saniye kapanıp yeniden açılır."
                                  << "Güncelle" << false;
        QTest::newRow("kaldir") << "kaldir" << true << "Kilit programı 10-B tahtasından kaldırılsın mı?"
                                << "Tahta kilitsiz kalır ve okuldan çıkarılır. Yeniden kullanmak için kilit programı "
                                   "tahtaya yeniden kurulmalı ve karekodu yeniden okutulmalı."
                                << "Kaldır" << true;
    }
    void komutOnayi()
    {
        QFETCH(QString, komut);
        QFETCH(bool, soru);
        TahtaKaydi t;
        t.ad = QStringLiteral("10-B");
        const auto onay = tahta::komutOnayi(komut, t, QStringLiteral("1.2.0"));
        QCOMPARE(onay.has_value(), soru);
        if (!onay)
            return;
        QTEST(onay->baslik, "baslik");
        QTEST(onay->metin, "metin");
        QTEST(onay->dugme, "dugme");
        QTEST(onay->tehlikeli, "tehlikeli");
    }

    void komutBildirimi_data()
    {
        QTest::addColumn<QString>("komut");
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("kirmizi");
        const QString bagliDegil = QStringLiteral("9-A şu anda bağlı değil. Tahta 20 saniye içinde bağlanırsa komut ona ulaşır.");
        QTest::newRow("ac") << "ac" << QByteArray(R"({"cevrimici": true})") << "9-A: Kilit açma komutu gönderildi." << false;
        QTest::newRow("kilitle") << "kilitle" << QByteArray(R"({"cevrimici": true})")
                                 << "9-A: Kilitleme komutu gönderildi." << false;
        QTest::newRow("kapat") << "kapat" << QByteArray(R"({"cevrimici": true})") << "9-A: Kapatma komutu gönderildi."
                               << false;
        QTest::newRow("yeniden") << "yeniden_baslat" << QByteArray(R"({"cevrimici": true})")
                                 << "9-A: Yeniden başlatma komutu gönderildi." << false;
        QTest::newRow("bağlı değil") << "kilitle" << QByteArray(R"({"cevrimici": false})") << bagliDegil << true;
        QTest::newRow("cevrimici eksik") << "ac" << QByteArray("{}") << bagliDegil << true;
        QTest::newRow("guncelle") << "guncelle" << QByteArray(R"({"cevrimici": true, "surum": "1.4.2"})")
                                  << "9-A: güncelleme başladı. Tahta paketi indirip kurar; bir iki dakika sonra sürüm "
                                     "1.4.2 görünür."
                                  << false;
        QTest::newRow("guncelle bağlı değil") << "guncelle" << QByteArray(R"({"cevrimici": false, "surum": "1.4.2"})")
                                              << "9-A: güncelleme başladı. Tahta paketi indirip kurar; bir iki dakika "
                                                 "sonra sürüm 1.4.2 görünür."
                                              << true;
        QTest::newRow("kaldir") << "kaldir" << QByteArray(R"({"cevrimici": true})")
                                << "9-A: kilit programı kaldırılıyor; tahta listeden çıkarıldı." << false;
        QTest::newRow("kaldir bağlı değil") << "kaldir" << QByteArray(R"({"cevrimici": false})")
                                            << "9-A: kilit programı kaldırılıyor; tahta listeden çıkarıldı." << true;
    }
    void komutBildirimi()
    {
        QFETCH(QString, komut);
        QFETCH(QByteArray, cevap);
        QFETCH(QString, metin);
        QFETCH(bool, kirmizi);
        QCOMPARE(tahta::komutBildirimi(komut, QStringLiteral("9-A"), Json::parse(cevap.toStdString())),
                 (Bildirim{metin, kirmizi}));
    }

    void hepsine()
    {
        QCOMPARE(tahta::hepsineBildirimi(nesne(R"({"toplam": 9, "cevrimici": 5})")),
                 QStringLiteral("9 tahtaya gönderildi; 5 tahta şu anda bağlı."));
        QCOMPARE(tahta::hepsineBildirimi(nesne("{}")), QStringLiteral("? tahtaya gönderildi; ? tahta şu anda bağlı."));
        QCOMPARE(tahta::hepsineOnayi(QStringLiteral("kilitle")).baslik, QStringLiteral("Bütün tahtalar kilitlensin mi?"));
        QCOMPARE(tahta::hepsineOnayi(QStringLiteral("kapat")).dugme, QStringLiteral("Hepsini kapat"));
    }

    void bakimSaati_data()
    {
        QTest::addColumn<QString>("saat");
        QTest::addColumn<int>("beklenen");
        QTest::newRow("23") << "2025-03-07T23:00:00+03:00" << 23;
        QTest::newRow("09") << "2025-03-07T09:00:00Z" << 9;
        QTest::newRow("tam 13 karakter") << "2025-03-07T00" << 0;
        QTest::newRow("kısa") << "2025-03-07T2" << -1;
        QTest::newRow("rakam değil") << "2025-03-07Tab:00" << -1;
        QTest::newRow("arapça rakam") << QString::fromUtf8("2025-03-07T\u0661\u0662:00") << -1;
        QTest::newRow("boş") << "" << -1;
    }
    void bakimSaati()
    {
        QFETCH(QString, saat);
        QFETCH(int, beklenen);
        QCOMPARE(tahta::bakimSaati(saat).value_or(-1), beklenen);
    }

    void bakimMetni()
    {
        const QString onEk = QStringLiteral("Yalnızca bu tahtada geçer. Kilit ekranında \"Bakım\"a girilirse kilit, "
                                            "tahta yeniden başlayana kadar kapanır; kilit programını tahtadan "
                                            "kaldırırken de bu şifre sorulur. ");
        const QString son = QStringLiteral(":59'a kadar geçerli; saat başı değişir. Yalnızca yöneticiler görür; "
                                           "öğretmen ve öğrencilerle paylaşmayın.");
        QCOMPARE(tahta::bakimMetni(23), onEk + QStringLiteral("00") + son);
        QCOMPARE(tahta::bakimMetni(9), onEk + QStringLiteral("10") + son);
        QCOMPARE(tahta::bakimMetni(14), onEk + QStringLiteral("15") + son);
    }

    void sifreCevabi()
    {
        const SifreCevabi tam = SifreCevabi::oku(nesne(R"({"bugun": {"tarih": "2025-03-07", "sifre": "123456"},
            "yarin": {"tarih": "2025-03-08", "sifre": "654321"}, "eski": {"bugun": "111222", "tahtalar": ["9-A", "Lab"]}})"));
        QCOMPARE(tam.bugun, (Sifre{"123456", "2025-03-07"}));
        QCOMPARE(tam.yarin, (Sifre{"654321", "2025-03-08"}));
        QCOMPARE(tam.eski, (EskiSifre{"111222", {"9-A", "Lab"}}));

        const SifreCevabi eksik = SifreCevabi::oku(nesne(R"({"bugun": [], "yarin": "x", "eski": "yok"})"));
        QVERIFY(!eksik.bugun && !eksik.yarin && !eksik.eski);

        for (const char *bozuk : {R"({"bugun": {"tarih": 5, "sifre": "1"}})", R"({"yarin": {"tarih": "2025-03-08"}})",
                                  R"({"eski": {"bugun": "1", "tahtalar": "9-A"}})",
                                  R"({"eski": {"bugun": "1", "tahtalar": [3]}})", R"({"eski": {"tahtalar": []}})"})
            QVERIFY_THROWS_EXCEPTION(TurHatasi, SifreCevabi::oku(nesne(bozuk)));
    }

    void saklanandan_data()
    {
        QTest::addColumn<QString>("kopya");
        QTest::addColumn<bool>("okundu");
        QTest::addColumn<QString>("sifre");
        const QString dunku = QStringLiteral(R"({"bugun": {"tarih": "2025-03-06", "sifre": "111111"},
            "yarin": {"tarih": "2025-03-07", "sifre": "222222"}})");
        QTest::newRow("bugünkü") << QStringLiteral(R"({"bugun": {"tarih": "2025-03-07", "sifre": "333333"},
            "yarin": {"tarih": "2025-03-08", "sifre": "444444"}})") << true << "333333";
        QTest::newRow("dünkü kopyanın yarını") << dunku << true << "222222";
        QTest::newRow("iki gün eski") << QStringLiteral(R"({"bugun": {"tarih": "2025-03-05", "sifre": "1"},
            "yarin": {"tarih": "2025-03-06", "sifre": "2"}})") << true << QString();
        QTest::newRow("JSON değil") << "bozuk{" << false << QString();
        QTest::newRow("nesne değil") << "[1, 2]" << false << QString();
        QTest::newRow("yanlış türde") << QStringLiteral(R"({"bugun": {"tarih": "2025-03-07", "sifre": 333333}})")
                                      << false << QString();
        QTest::newRow("boş nesne") << "{}" << true << QString();
    }
    void saklanandan()
    {
        QFETCH(QString, kopya);
        QFETCH(bool, okundu);
        QFETCH(QString, sifre);
        const auto secim = tahta::saklanandan(kopya, QStringLiteral("2025-03-07"));
        QCOMPARE(secim.has_value(), okundu);
        if (!secim)
            return;
        QCOMPARE(secim->has_value(), !sifre.isEmpty());
        if (*secim) {
            QCOMPARE((*secim)->sifre, sifre);
            QCOMPARE((*secim)->tarih, QStringLiteral("2025-03-07"));
        }
    }

    void kartSatirlari()
    {
        const Sifre bugun{"123456", "2025-03-07"};
        const Sifre yarin{"654321", "2025-03-08"};
        QCOMPARE(tahta::bolunmus(QStringLiteral("123456")), QStringLiteral("123 456"));
        QCOMPARE(tahta::bolunmus(QStringLiteral("12")), QStringLiteral("12"));
        QCOMPARE(tahta::kartSatiri(bugun, yarin, false, false), QStringLiteral("7 Mart Cuma"));
        QCOMPARE(tahta::kartSatiri(bugun, yarin, true, false), QStringLiteral("7 Mart Cuma  •  yarın 654 321"));
        QCOMPARE(tahta::kartSatiri(bugun, std::nullopt, true, true),
                 QStringLiteral("7 Mart Cuma  •  internetsiz (saklanan)"));
        QCOMPARE(tahta::kartSatiri(std::nullopt, std::nullopt, true, true), QString());
        QCOMPARE(tahta::eskiSifreSatiri(EskiSifre{"111222", {"9-A", "Fizik Lab."}}),
                 QStringLiteral("Henüz yeni şifreyi almamış tahtalarda (9-A, Fizik Lab.) eski şifre: 111 222"));
    }

    void duyuruDurumu_data()
    {
        QTest::addColumn<QByteArray>("kayit");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("süresiz") << QByteArray(R"({"id": 1, "gecerli": true, "bitis": null})") << "Süresiz";
        QTest::newRow("tarihli") << QByteArray(R"({"id": 1, "gecerli": true, "bitis": "2025-06-14"})")
                                 << "14 Haziran gününe kadar";
        QTest::newRow("süresi dolmuş") << QByteArray(R"({"id": 1, "gecerli": false, "bitis": null})") << "Süresi doldu";
        QTest::newRow("geçerli true değil") << QByteArray(R"({"id": 1, "gecerli": "true", "bitis": "2025-06-14"})")
                                            << "Süresi doldu";
    }
    void duyuruDurumu()
    {
        QFETCH(QByteArray, kayit);
        QFETCH(QString, beklenen);
        QCOMPARE(tahta::duyuruDurumu(Duyuru::fromJson(Json::parse(kayit.toStdString()))), beklenen);
    }

    void duyuruKimligi()
    {
        const QList<Duyuru> liste = tahta::duyurular(nesne(R"({"duyurular": [{"id": 12, "metin": "a"},
            {"id": "d/7", "metin": "b", "olusturan": "Kemal"}, {"id": 1.5}, "x"]})"));
        QCOMPARE(liste.size(), 3);
        QCOMPARE(liste[0].id, QStringLiteral("12"));
        QCOMPARE(liste[1].id, QStringLiteral("d/7"));
        QCOMPARE(liste[1].olusturan, QStringLiteral("Kemal"));
        QCOMPARE(liste[2].id, QString());
        QVERIFY_THROWS_EXCEPTION(TurHatasi, tahta::duyurular(nesne("{}")));
    }

    void parca_data()
    {
        QTest::addColumn<QString>("kimlik");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("düz") << "t-9a" << "t-9a";
        QTest::newRow("ayraçlar") << "lab/kimya?2#b" << "lab%2Fkimya%3F2%23b";
        QTest::newRow("türkçe") << "sınıf 1" << "s%C4%B1n%C4%B1f%201";
        QTest::newRow("nokta içeren") << "a.b" << "a.b";
        QTest::newRow("üç nokta") << "..." << "...";
        QTest::newRow("boş") << "" << QString();
        QTest::newRow("nokta") << "." << QString();
        QTest::newRow("iki nokta") << ".." << QString();
    }
    void parca()
    {
        QFETCH(QString, kimlik);
        QFETCH(QString, beklenen);
        if (beklenen.isNull())
            QVERIFY_THROWS_EXCEPTION(GecersizKimlik, tahta::parca(kimlik));
        else
            QCOMPARE(tahta::parca(kimlik), beklenen);
    }

    void panodanBaglanti_data()
    {
        QTest::addColumn<QString>("pano");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("boşluklu") << "  https://youtu.be/abc \n" << "https://youtu.be/abc";
        QTest::newRow("http") << "http://ornek.com" << "http://ornek.com";
        QTest::newRow("javascript") << "javascript:alert(1)" << QString();
        QTest::newRow("düz metin") << "Yarın veli toplantısı" << QString();
        QTest::newRow("büyük harfli şema") << "HTTPS://ornek.com" << QString();
        QTest::newRow("boş") << "" << QString();
    }
    void panodanBaglanti()
    {
        QFETCH(QString, pano);
        QFETCH(QString, beklenen);
        QCOMPARE(tahta::panodanBaglanti(pano), beklenen);
    }

    void acilabilirBaglanti_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("https") << "https://www.youtube.com/watch?v=abc&t=10" << true;
        QTest::newRow("http portlu") << "http://10.0.0.5:8080/sunum" << true;
        QTest::newRow("büyük harfli şema") << "HTTPS://ornek.com/" << true;
        QTest::newRow("türkçe alan adı") << "https://örnek.com.tr/ders" << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///C:/Windows/system32" << false;
        QTest::newRow("data") << "data:text/html,<script>x</script>" << false;
        QTest::newRow("ftp") << "ftp://ornek.com/a" << false;
        QTest::newRow("kullanıcı adlı") << "https://ali@ornek.com/" << false;
        QTest::newRow("şifreli") << "https://ali:gizli@ornek.com/" << false;
        QTest::newRow("sunucusuz") << "https:///yol" << false;
        QTest::newRow("eğik çizgisiz") << "http:ornek.com" << false;
        QTest::newRow("göreli") << "//ornek.com" << false;
        QTest::newRow("boşluklu") << "https://ornek.com/a b" << false;
        QTest::newRow("düz metin") << "ornek.com" << false;
        QTest::newRow("boş") << "" << false;
    }
    void acilabilirBaglanti()
    {
        QFETCH(QString, adres);
        QFETCH(bool, acilir);
        QCOMPARE(tahta::acilabilirBaglanti(adres), acilir);
    }
};

KAVROLA_TEST_GUISIZ(TstTahta)
#include "tst_tahta.moc"
