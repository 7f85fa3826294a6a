/*
 * Covers the dress code records: reading violations and criteria from JSON, merging a form into a
 * stored record, and the texts and visibility of the daily check card. A single sample record
 * feeds the reading tests, which either use it as it is or change one key of it to provoke a
 * TurHatasi. The remaining tests call free functions with small hand-made lists and compare the
 * results, order included.
 */
#include "cekirdek/ogrenciler/kiyafet.h"
#include "test_kaydi.h"

#include <QTest>
#include <QTimeZone>

namespace {

// A valid record with two details the tests lean on: the note is null, and "duzenlenebilir" is the
// number 1 instead of a boolean.
const char *const ihlalKaydi = R"({"id": "i1", "tarih": "2025-03-05", "zaman": "2025-03-05T08:15:00Z",
    "kriterler": ["Saç", "Makyaj"], "aciklama": null, "kaydeden": {"ad_soyad": "Zeynep Şahin"},
    "duzeltildi": true, "duzenlenebilir": 1,
    "ogrenci": {"id": "o1", "numara": "12", "ad": "Ayşe"}})";

// Returns the sample record with one key changed. A discarded value means the key is to be
// removed; null could not serve for that, as it is a value a record may really hold. The text is
// parsed anew on each call, so no change carries over to the next row.
Json degistir(const char *anahtar, const Json &deger)
{
    Json j = Json::parse(ihlalKaydi);
    if (deger.is_discarded())
        j.erase(anahtar);
    else
        j[anahtar] = deger;
    return j;
}

} // namespace

class TstKiyafet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ihlalOkunur()
    {
        const kiyafet::Ihlal i = kiyafet::Ihlal::json(Json::parse(ihlalKaydi));
        QCOMPARE(i.kriterler, (QStringList{"Saç", "Makyaj"}));
        // A null note is accepted and reads as an empty text, while a number in the same place is
        // an error, as the rows further down show.
        QCOMPARE(i.aciklama, QString());
        QCOMPARE(i.kaydeden, QStringLiteral("Zeynep Şahin"));
        QVERIFY(i.duzeltildi);
        // Only a JSON true sets the flag; the 1 in the record counts as false and raises no error.
        QVERIFY(!i.duzenlenebilir);
        QCOMPARE(i.zaman, QDateTime(QDate(2025, 3, 5), QTime(8, 15), QTimeZone::utc()));
        // The hour is shown in local time, so the expected text goes through the same conversion
        // and the test passes in any time zone.
        QCOMPARE(i.saat(), i.zaman.toLocalTime().toString(QStringLiteral("HH:mm")));
        QCOMPARE(i.ogrenci.numara, QStringLiteral("12"));
    }

    // The second column is JSON text, so a string value carries its own quotes. An empty text
    // stands for a missing key.
    void okunamayanIhlal_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("deger");
        QTest::newRow("zaman okunamaz") << "zaman" << R"("dün sabah")";
        QTest::newRow("zaman sayı") << "zaman" << "1700000000";
        QTest::newRow("id yok") << "id" << "";
        QTest::newRow("kriterler metin") << "kriterler" << R"("Saç")";
        QTest::newRow("kriter sayı") << "kriterler" << "[1]";
        QTest::newRow("kaydeden metin") << "kaydeden" << R"("Zeynep")";
        // The fault sits inside the nested student, and its error has to come out of the
        // violation's reader too.
        QTest::newRow("öğrenci numarası sayı") << "ogrenci" << R"({"id": "o1", "numara": 12, "ad": "A"})";
        QTest::newRow("açıklama sayı") << "aciklama" << "3";
    }
    void okunamayanIhlal()
    {
        QFETCH(QString, anahtar);
        QFETCH(QString, deger);
        // Parsing an empty text would throw an error of its own, so that case is turned into the
        // discarded marker first.
        const Json d = deger.isEmpty() ? Json(Json::value_t::discarded) : Json::parse(deger.toStdString());
        QVERIFY_THROWS_EXCEPTION(TurHatasi, kiyafet::Ihlal::json(degistir(anahtar.toUtf8().constData(), d)));
    }

    // "Kravat" drops out because its "aktif" is the text "true" and not a boolean. "Rozet" has an
    // unknown gender value, yet it stays and is offered to both, like a criterion without one.
    void kriterler()
    {
        const auto k = kiyafet::Kriterler::json(Json::parse(R"({"kriterler": [
            {"ad": "Saç", "aktif": true},
            {"ad": "Sakal", "aktif": true, "cinsiyet": "E"},
            {"ad": "Makyaj", "aktif": true, "cinsiyet": "K"},
            {"ad": "Kravat", "aktif": "true"},
            {"ad": "Rozet", "aktif": true, "cinsiyet": "X"}]})"));
        QCOMPARE(k.aktif, (QStringList{"Saç", "Sakal", "Makyaj", "Rozet"}));
        QCOMPARE(k.uygun(QStringLiteral("K")), (QStringList{"Saç", "Makyaj", "Rozet"}));
        QCOMPARE(k.uygun(QStringLiteral("E")), (QStringList{"Saç", "Sakal", "Rozet"}));
        // With the gender unknown nothing is filtered out.
        QCOMPARE(k.uygun(std::nullopt), k.aktif);
    }

    // Unlike a flag of the wrong type, a wrong shape is an error: an entry that is no object, a
    // list that is an object, or a name that is a number.
    void kriterlerNesneDegil()
    {
        QVERIFY_THROWS_EXCEPTION(TurHatasi, kiyafet::Kriterler::json(Json::parse(R"({"kriterler": ["Saç"]})")));
        QVERIFY_THROWS_EXCEPTION(TurHatasi, kiyafet::Kriterler::json(Json::parse(R"({"kriterler": {}})")));
        QVERIFY_THROWS_EXCEPTION(TurHatasi, kiyafet::Kriterler::json(Json::parse(R"({"kriterler": [{"ad": 3, "aktif": true}]})")));
    }

    void gonderilecekVeCipler()
    {
        const QStringList aktif{"A", "B", "C"};
        // Marked in the order X, C, A: active ones in the criteria's order,
        // inactive after them in marking order.
        QCOMPARE(kiyafet::gonderilecek(aktif, {"X", "C", "A", "Y"}), (QStringList{"A", "C", "X", "Y"}));
        // The chips show every active criterion, marked or not, followed by the marked ones that
        // are no longer active. "B" is in both lists and appears once.
        QCOMPARE(kiyafet::cipler({"A", "B"}, {"X", "B"}), (QStringList{"A", "B", "X"}));
    }

    // The user's changes to a form, carried over onto the record of the
    // day as the service holds it: marks pressed before the record was
    // known add to it; a criterion the user took off goes, one the record
    // gained meanwhile stays; a note only replaces the record's when the
    // user changed it.
    void uzerineUygula_data()
    {
        QTest::addColumn<QStringList>("taban");
        QTest::addColumn<QStringList>("form");
        QTest::addColumn<QStringList>("kayit");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("değişmemiş") << QStringList{"Saç"} << QStringList{"Saç"} << QStringList{"Saç", "Yaka"}
                                    << QStringList{"Saç", "Yaka"};
        QTest::newRow("kayıt bilinmeden işaretlenen") << QStringList{} << QStringList{"Ayakkabı"} << QStringList{"Saç"}
                                                     << QStringList{"Saç", "Ayakkabı"};
        QTest::newRow("zaten kayıtta olan") << QStringList{} << QStringList{"Saç"} << QStringList{"Saç"}
                                            << QStringList{"Saç"};
        // "Ayakkabı" is in the base but not in the form, so it was taken off and leaves the
        // record. "Yaka" is in neither, so it is not the user's change and stays.
        QTest::newRow("kaldırılan") << QStringList{"Saç", "Ayakkabı"} << QStringList{"Saç"}
                                    << QStringList{"Saç", "Ayakkabı", "Yaka"} << QStringList{"Saç", "Yaka"};
        QTest::newRow("eklenen ve kaldırılan") << QStringList{"Saç"} << QStringList{"Makyaj"} << QStringList{"Saç"}
                                               << QStringList{"Makyaj"};
        // "Saç" was in the form from the start and is no change, so it is not put back into the
        // empty record; only "Makyaj" is added.
        QTest::newRow("kayıt yok") << QStringList{"Saç"} << QStringList{"Saç", "Makyaj"} << QStringList{}
                                   << QStringList{"Makyaj"};
    }
    // The base is what the form began with. The expected list is the record without what is in the
    // base but not in the form, followed by what is in the form but not in the base, without
    // repeats.
    void uzerineUygula()
    {
        QFETCH(QStringList, taban);
        QFETCH(QStringList, form);
        QFETCH(QStringList, kayit);
        QFETCH(QStringList, beklenen);
        // The note is the same in base and form, so the user left it alone and the record's
        // "bahçede" wins, whatever happened to the criteria.
        const kiyafet::Isaretler sonuc = kiyafet::uzerineUygula({taban, QStringLiteral("kapıda")},
                                                                {form, QStringLiteral("kapıda")},
                                                                {kayit, QStringLiteral("bahçede")});
        QCOMPARE(sonuc.kriterler, beklenen);
        QCOMPARE(sonuc.aciklama, QStringLiteral("bahçede"));
        // Here the note went from empty to "yeni not", which is a change, so it replaces the
        // record's.
        QCOMPARE(kiyafet::uzerineUygula({taban, {}}, {form, QStringLiteral("yeni not")}, {kayit, QStringLiteral("eski")})
                     .aciklama,
                 QStringLiteral("yeni not"));
    }

    // The line falls back step by step: name and time, then the name alone, then the number of
    // violations when there is no name.
    void kontrolKarti_data()
    {
        QTest::addColumn<QString>("kontrol");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("satir");
        QTest::newRow("kimli ve zamanlı") << R"({"yapildi": true, "kim": "Zeynep", "zaman": "2025-03-05T08:07:00Z"})"
                                          << "Bugünkü kontrol yapıldı"
                                          << "Zeynep, " + QDateTime(QDate(2025, 3, 5), QTime(8, 7), QTimeZone::utc())
                                                              .toLocalTime().toString(QStringLiteral("HH:mm"));
        // An unreadable time only shortens the line, whereas in a violation record it is an error.
        QTest::newRow("zaman okunamaz") << R"({"yapildi": true, "kim": "Zeynep", "zaman": "sabah"})"
                                        << "Bugünkü kontrol yapıldı" << "Zeynep";
        QTest::newRow("kimsiz") << R"({"yapildi": true, "kim": null, "ihlal_sayisi": 4})" << "Bugünkü kontrol yapıldı"
                                << "Bugün 4 ihlal kaydedildi.";
        // "evet" is not a JSON true, so the check counts as not done.
        QTest::newRow("yapılmadı") << R"({"yapildi": "evet"})" << "Bugünkü kontrol henüz yapılmadı"
                                   << "İhlal yoksa kontrolü bitirince işaretleyin; nöbetçiye ve yöneticiye hatırlatma gitmez.";
    }
    void kontrolKarti()
    {
        QFETCH(QString, kontrol);
        QFETCH(QString, baslik);
        QFETCH(QString, satir);
        const Json k = Json::parse(kontrol.toStdString());
        QCOMPARE(kiyafet::kontrolBasligi(k), baslik);
        QCOMPARE(kiyafet::kontrolSatiri(k), satir);
    }

    // The card needs a profile, and then either today's "kiyafet" duty or the manager role.
    void kartiKimGorur()
    {
        QVERIFY(!kiyafet::kontrolKartiGorunur(std::nullopt));
        Profil p;
        p.kullanici.rol = QStringLiteral("ogretmen");
        QVERIFY(!kiyafet::kontrolKartiGorunur(p));
        p.kullanici.nobetlerBugun = {QStringLiteral("kiyafet")};
        QVERIFY(kiyafet::kontrolKartiGorunur(p));
        // The duty is cleared so that the role alone has to make the card visible.
        p.kullanici.nobetlerBugun.clear();
        p.kullanici.rol = QStringLiteral("yonetici");
        QVERIFY(kiyafet::kontrolKartiGorunur(p));
    }

    void gecmisGunu()
    {
        kiyafet::Ihlal i = kiyafet::Ihlal::json(Json::parse(ihlalKaydi));
        QCOMPARE(kiyafet::gecmisGunu(i), QStringLiteral("05.03.2025, Çarşamba: Saç, Makyaj"));
        // The day comes from "tarih", kept as text: a readable date is formatted with its weekday,
        // anything else is printed as it stands.
        i.tarih = QStringLiteral("geçen hafta");
        QCOMPARE(kiyafet::gecmisGunu(i), QStringLiteral("geçen hafta: Saç, Makyaj"));
    }
};

KAVROLA_TEST_GUISIZ(TstKiyafet)
#include "tst_kiyafet.moc"
