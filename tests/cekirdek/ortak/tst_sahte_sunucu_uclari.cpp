#include "cekirdek/ortak/api.h"
#include "test_kaydi.h"
#include "yardimci_gorev.h"
#include "yardimci_tahta.h"

#include <QSet>
#include <QTest>

// The fake service answers as the real one would, so that the screens can be
// driven truthfully against it.
class TstSahteSunucuUclari : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // New leave permits never take the id of a permit that is already there:
    // "Sil" on a new permit removes that one, not a fixture's.
    void yeniIzinKimlikleriCakismaz()
    {
        TahtaOrtami o;
        const Json liste = sonucunuAl(o.istemci->get(QStringLiteral("/v1/pansiyon/izinler")));
        const std::string bugun = liste["bugun"].get<std::string>();
        const Json tur = liste["turler"].at(0)["id"];
        QStringList yeniler;
        for (const char *ogrenci : {"o-3", "o-13"}) {
            const Json govde{{"ogrenci_idler", Json::array({ogrenci})},
                             {"izin_tur_id", "iz-1"},
                             {"bas_tarih", bugun},
                             {"bas_tur_id", tur}};
            sonucunuAl(o.istemci->post(QStringLiteral("/v1/pansiyon/izinler"), govde));
        }
        QSet<QString> kimlikler;
        for (const Json &i : o.sunucu->veri()["pansiyon"]["izinler"]) {
            const QString id = QString::fromStdString(i["id"].get<std::string>());
            QVERIFY2(!kimlikler.contains(id), qPrintable(id));
            kimlikler.insert(id);
            const std::string ogrenci = i["ogrenci_id"].get<std::string>();
            if (ogrenci == "o-3" || ogrenci == "o-13")
                yeniler.append(id);
        }
        QCOMPARE(kimlikler.size(), 6);
        QCOMPARE(yeniler.size(), 2);
        // Removing a new permit leaves the fixture's started ones alone.
        for (const QString &id : std::as_const(yeniler))
            sonucunuAl(o.istemci->delete_(QStringLiteral("/v1/pansiyon/izinler/") + api::yolParcasi(id)));
        QStringList kalan;
        for (const Json &i : o.sunucu->veri()["pansiyon"]["izinler"])
            kalan.append(QString::fromStdString(i["id"].get<std::string>()));
        QCOMPARE(kalan, (QStringList{"izin-1", "izin-2", "izin-3", "izin-4"}));
    }

    // One request for several students (a whole boarding house at once)
    // gives each entry a permit of its own, in the request's order, with
    // ids that skip the fixture's.
    void topluIzinSiraylaVerilir()
    {
        TahtaOrtami o;
        const Json liste = sonucunuAl(o.istemci->get(QStringLiteral("/v1/pansiyon/izinler")));
        const Json govde{{"ogrenci_idler", Json::array({"o-13", "o-3", "o-13"})},
                         {"izin_tur_id", "iz-1"},
                         {"bas_tarih", liste["bugun"]},
                         {"bas_tur_id", liste["turler"].at(0)["id"]},
                         {"aciklama", "Hafta sonu"}};
        const Json cevap = sonucunuAl(o.istemci->post(QStringLiteral("/v1/pansiyon/izinler"), govde));
        QCOMPARE(cevap.dump(), std::string(R"({"adet":3})"));
        QStringList verilen;
        for (const Json &i : o.sunucu->veri()["pansiyon"]["izinler"]) {
            if (i.value("aciklama", std::string()) == "Hafta sonu")
                verilen << QString::fromStdString(i["id"].get<std::string>() + " " + i["ogrenci_id"].get<std::string>());
        }
        QCOMPARE(verilen, (QStringList{"izin-5 o-13", "izin-6 o-3", "izin-7 o-13"}));
    }

    // A lesson of two classes keeps one list of the absent; the day's
    // decision summary counts each absent student under their own class.
    void ortakDersteYoklarKendiSinifinda()
    {
        TahtaOrtami o;
        const Json yoklama{{"tarih", "2024-05-06"},
                           {"saat", 3},
                           {"siniflar", Json::array({Json{{"birim", "MESEM Merkezi"}, {"sinif", "11-A"}},
                                                     Json{{"birim", "MESEM Merkezi"}, {"sinif", "12-A"}}})},
                           {"yoklar", Json::array({"m-5", "m-8"})}};
        sonucunuAl(o.istemci->put(QStringLiteral("/v1/mesem/yoklama"), yoklama));
        const Json ozet = sonucunuAl(o.istemci->get(QStringLiteral("/v1/yonetim/mesem/karar?tarih=2024-05-06")));
        QMap<QString, int> yoklar;
        for (const Json &c : ozet["siniflar"]) {
            if (c["birim"] == "MESEM Merkezi")
                yoklar[QString::fromStdString(c["sinif"].get<std::string>())] = c["yok"].get<int>();
        }
        // 11-A: m-5 (the hour above and the 5th); 12-A: m-8 only.
        QCOMPARE(yoklar.value(QStringLiteral("11-A"), -1), 1);
        QCOMPARE(yoklar.value(QStringLiteral("12-A"), -1), 1);
    }
};

KAVROLA_TEST(TstSahteSunucuUclari)
#include "tst_sahte_sunucu_uclari.moc"
