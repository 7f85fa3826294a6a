#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QUrlQuery>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <nlohmann/json.hpp>

// Plays the central service on loopback. The school's data comes from the
// JSON files of a fixture folder; each file becomes one key of `veri()`
// (the file name without ".json"), and handlers read and change it freely.
// Setting veri()["baglanti_yok"] to true drops every connection, as a service
// that cannot be reached; veri()["yazma_hatasi"] answers every write with a
// server error; veri()["gecikme_ms"] holds every answer back that long at
// least, as a slow line does.
class SahteSunucu : public QAbstractHttpServer
{
public:
    using Json = nlohmann::ordered_json;

    struct Istek
    {
        QString yontem;                  // "GET", "POST", ...
        QString yol;                     // "/v1/ben", without the query
        QUrlQuery sorgu;
        QByteArray govde;
        QByteArray icerikTuru;
        Json json;                       // the body as JSON, null when it is not JSON
        QString anahtar;                 // the bearer key, empty when none was sent
        std::map<QString, QString> parametreler; // ":ad" parts of the route
        QString parametre(const QString &ad) const;
    };

    struct Yanit
    {
        int durum = 200;
        Json govde = Json::object();
        QByteArray ham;                  // when not empty, sent as it is
        QByteArray icerikTuru = "application/json";
        // Drops the connection without an answer, as a line cut mid-request.
        bool kes = false;
        // Answers this much later, so a test can overtake a request.
        int gecikmeMs = 0;

        static Yanit json(Json govde, int durum = 200);
        static Yanit hata(int durum, const QString &kod, const QString &mesaj);
    };

    using Isleyici = std::function<Yanit(const Istek &, SahteSunucu &)>;

    // The fixture folder of the source tree.
    static QString varsayilanVeriDizini();

    explicit SahteSunucu(const QString &veriDizini = varsayilanVeriDizini());

    // Routes: "/v1/ogrenciler/:id" matches one path segment per ":name".
    void ekle(const QString &yontem, const QString &kalip, Isleyici isleyici);
    // Like `ekle`, but ahead of every route added so far: a test answers an
    // endpoint its own way (an error, a stall) without touching the group.
    void oncele(const QString &yontem, const QString &kalip, Isleyici isleyici);

    // How a colleague changes, on the service, the record a write through a
    // route acts on: a colleague's save of a whole record, another person
    // under a freed id, a record published, moved, marked or added to. The
    // colleague sweep makes it before each write the client sends that the
    // client does not say acts on nothing the user saw (`YazmaTuru`), and
    // sees whether the write takes it away unasked.
    struct Meslektas
    {
        // The route that reads the record back: "GET /v1/ben".
        QString okuma;
        // Changes in veri() the record that `yazma`, a write sent through the
        // route, acts on, as a colleague's save would, and gives what it
        // changed (null when it could not)...
        std::function<Json(SahteSunucu &, const Istek &yazma)> degistir;
        // ...and tells whether that change (`iz`) still stands.
        std::function<bool(SahteSunucu &, const Istek &yazma, const Json &iz)> duruyor;
        // The record carries its version and the service refuses (409) a
        // write built on an older one: the refusal tells the user.
        bool surumlu = false;
    };
    // A write route whose body replaces a whole record (a list, a week, a
    // settings object, the record of a form), with its colleague: the
    // in-flight sweep holds the answers of such saves.
    void butunKayit(const QString &yontem, const QString &kalip, Meslektas meslektas);
    // A write route that acts on a record the user may have seen (deletes,
    // passwords, publishing, marks, one field), with its colleague.
    void meslektas(const QString &yontem, const QString &kalip, Meslektas meslektas);
    struct YazmaUcu
    {
        QString yontem;
        QString kalip;
        bool butun = false;
        std::optional<Meslektas> meslektas;
    };
    // Every write route (PUT, PATCH, POST, DELETE) once, in the order added,
    // with its colleague when it has one.
    QList<YazmaUcu> yazmaUclari() const;
    // Every route once, in the order added: its method and pattern.
    QList<std::pair<QString, QString>> uclar() const;

    // What a handler throws when the request lacks what it needs (a key, a
    // value of the right type): the service answers 400 "gecersiz_istek"
    // with `mesaj`, and its data stay as they were before the request.
    struct GecersizIstek : std::runtime_error
    {
        explicit GecersizIstek(const QString &mesaj);
        QString mesaj;
    };

    // Loads every *.json of the folder afresh (tests call it to start clean).
    void veriYukle();
    // Replaces the data with a generated school of real size (buyuk_okul.cpp):
    // the same school code and administrator, 90 accounts, 1,200 students in
    // 9-A … 12-J. Called before anyone signs in.
    void buyukOkulYukle();
    // Keeps the sessions and the data in a file across restarts, as the real
    // service keeps them: reads it now (the data only while the fixtures are
    // the ones it was written from) and writes it after every change.
    void durumDosyasiKullan(const QString &yol);
    void durumuKaydet() const;
    Json &veri() { return veri_; }

    // Every request received, in order (tests look at what was sent).
    struct Kayit { QString yontem; QString yol; QByteArray govde; QString anahtar; QList<std::pair<QByteArray, QByteArray>> basliklar;
                   QString sorgu; /* the query as sent, encoded */
                   QString kalip; /* the route that took it, empty when none did */
                   std::map<QString, QString> parametreler; /* its ":ad" parts */
                   int durum = 0; /* the answer's status, 0 when the line was cut */ };
    const QList<Kayit> &kayitlar() const { return kayitlar_; }
    // A request received, as its route's handler saw it.
    static Istek istegi(const Kayit &kayit);
    void kayitlariTemizle() { kayitlar_.clear(); }
    // Answers held back that are not written yet.
    int bekletilenYanitlar() const { return bekletilen_; }
    // Holds answers back until `yanitlariBirak`, as a line that is slow for
    // as long as a test needs: requests are handled as they come, their
    // answers wait. A test that needs a save under way while it presses
    // holds the answer rather than racing a delay. `hangileri` picks the
    // requests whose answers wait (the save's, a refresh's reads) while
    // the others go; without it every answer waits.
    using Secici = std::function<bool(const Kayit &)>;
    void yanitlariTut(Secici hangileri = {});
    void yanitlariBirak();
    int tutulanYanitlar() const { return int(tutulanlar_.size()); }
    // How long the service has spent on requests (handling them and making
    // their answers), in ms. A service elsewhere spends it on its own
    // machine; this one spends it in the test's own process, which a
    // client's wait for an answer does not count.
    qint64 islemeSuresi() const { return isleme_; }

    // Issues a new session key for a user id and tells the user of a key.
    QString oturumAc(const Json &kullaniciId);
    void oturumKapat(const QString &anahtar);
    // The user record of the request's session, or null when the key is
    // missing or unknown (handlers then answer 401 "oturum_gecersiz").
    Json *oturumKullanicisi(const Istek &istek);
    static Yanit oturumGecersiz();
    // The refusal of an administrators' endpoint to anyone else (403 "yetkisiz").
    static Yanit yetkisiz();
    // The profile object of a user as `GET /v1/ben` and the sign-in send it:
    // `kullanici`, `okul` and `sunucu.bugun` (veri()["bugun"] when set, else
    // today).
    Json profil(const Json &kullanici);

    // Starts listening on loopback; 0 picks a free port. Gives the port.
    quint16 dinle(quint16 port = 0, const QHostAddress &adres = QHostAddress::LocalHost);
    QString adres() const;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Kural { QString yontem; QString kalip; QStringList parcalar; Isleyici isleyici; };
    // Writes an answer, `gecikmeMs` later or, when the whole service is
    // slow, later still.
    void yanitla(const Kayit &kayit, const QHttpServerRequest &request, QTcpSocket *socket,
                 const QByteArray &govde, const QByteArray &tur, int durum, int gecikmeMs = 0);
    // Runs the route's handler. A request it cannot read (a key missing, a
    // value of another type) gets 400 in the service's error form, and the
    // data stay as they were before it.
    Yanit isle(const Kural &kural, const Istek &istek);
    QList<Kural> kurallar_;
    std::map<std::pair<QString, QString>, YazmaUcu> yazmaTurleri_;
    QString veriDizini_;
    QByteArray veriIzi_;                 // digest of the fixture files
    QString durumDosyasi_;
    Json veri_ = Json::object();
    std::map<QString, Json> oturumlar_;
    QList<Kayit> kayitlar_;
    quint16 port_ = 0;
    int anahtarSayaci_ = 0;
    int bekletilen_ = 0;
    qint64 isleme_ = 0;
    bool tut_ = false;
    Secici tutulacak_;
    QList<std::function<void()>> tutulanlar_;
};

// Endpoint groups register themselves with every fake service that is made:
//   SAHTE_UCLAR(oturum) { s.ekle("GET", "/v1/ben", ...); }
struct SahteUcKaydi
{
    explicit SahteUcKaydi(void (*kaydet)(SahteSunucu &));
    static QList<void (*)(SahteSunucu &)> &hepsi();
};

#define SAHTE_UCLAR(ad)                                                   \
    static void sahteUclar_##ad(SahteSunucu &s);                          \
    static const SahteUcKaydi sahteUcKaydi_##ad(&sahteUclar_##ad);         \
    static void sahteUclar_##ad(SahteSunucu &s)
