#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>
#include <QCoro/QCoroTask>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <nlohmann/json.hpp>

class QNetworkReply;
class QNetworkRequest;

using Json = nlohmann::ordered_json;

// The server refused the request: a status outside 200-299.
class ApiHatasi : public std::exception
{
public:
    ApiHatasi(int durumKodu, QString hata, QString mesaj);

    int durumKodu() const { return durumKodu_; }
    const QString &hata() const { return hata_; }
    const QString &mesaj() const { return mesaj_; }
    // The server no longer knows the session key.
    bool oturumDustu() const;

    const char *what() const noexcept override { return metin_.constData(); }

    // The message used when the answer names none.
    static QString varsayilanMesaj(int durumKodu);

private:
    int durumKodu_;
    QString hata_;
    QString mesaj_;
    QByteArray metin_;
};

// No address of the service could be used.
class BaglantiHatasi : public std::exception
{
public:
    const char *what() const noexcept override;
};

namespace api {

// The user's text of any error.
QString hataMetni(const std::exception &hata);
QString hataMetni(std::exception_ptr hata);
// The server answered and refused (ApiHatasi), as opposed to no answer at
// all or an answer that could not be read.
bool sunucuReddi(std::exception_ptr hata);

// Percent-encodes one id or outside text for a path segment or a query value:
// everything but the unreserved characters is encoded, "/", "?", "&", "#"
// and "=" included, so a value can never change the path or the query.
QString kodla(const QString &deger);
// A server id as one path segment, encoded as by `kodla`. An empty id, "."
// or ".." would name the collection or its parent once the address is
// resolved, so they are refused with std::invalid_argument.
QString yolParcasi(const QString &kimlik);

// A server record's id as one path segment: a whole number as its digits, a
// text through `yolParcasi`. Anything else (null, a fraction, a list, an empty
// text, "." or "..") raises std::invalid_argument before anything is sent,
// so the request for one record can never reach its collection instead.
QString kimlik(const Json &deger);

// Decodes JSON text from outside: none when it is not UTF-8 JSON or nests
// deeper than kEnDerinDuzey levels. A hostile or damaged answer nested a
// hundred thousand levels deep would otherwise overflow the stack the first
// time the value is copied or written out.
inline constexpr int kEnDerinDuzey = 64;
std::optional<nlohmann::ordered_json> jsonCoz(QByteArrayView metin);

} // namespace api

// The time-out of one request. Started, and started again at every sign of
// life, it calls `doldu` once that long has passed without one. Tests put
// their own in place, so that a time-out comes when they say and never
// because a busy machine was slow.
class ApiBekcisi : public QObject
{
public:
    virtual void kur(std::chrono::milliseconds sure) = 0;
    std::function<void()> doldu;
};

// The time-out that a timer keeps: the one every request has in the program.
std::unique_ptr<ApiBekcisi> zamanlayiciBekcisi(const QUrl &adres);

// Waits of the API client.
struct ApiSureleri
{
    // For the answer to begin, and as long again for its body. While a body
    // goes out the wait starts again with each piece sent: a slow
    // connection is not a silent server.
    std::chrono::milliseconds varsayilan{15000};
    // For the raw-bytes upload.
    std::chrono::milliseconds baytYukleme{300000};
    // Makes the time-out of a request to an address.
    std::function<std::unique_ptr<ApiBekcisi>(const QUrl &adres)> bekci = zamanlayiciBekcisi;
};

// How a write came to be sent, kept with its request inside the program (it
// never goes on the line): checked right before against the record as the
// user saw it (`gorulenKayit`, by `ButunKayit::yaz`), or said to act on
// nothing the user saw, such as a sign-in or a new record (`gorulmeyen`). A
// write sent any other way is `dogrudan`.
enum class YazmaTuru { dogrudan, gorulenKayit, gorulmeyen };

// The one client of the central service. It tries the service's addresses in
// turn, starting at the one that answered last, adds the bearer session key
// and turns every answer into a JSON object or into ApiHatasi/BaglantiHatasi.
class ApiIstemcisi
{
public:
    using Sureler = ApiSureleri;

    // Whether a request may go to the other address once it may already have
    // reached the server (a time-out, a dropped connection, an empty or
    // broken answer, a page from something in front of the service). Writes
    // are sent once; a request that changes nothing a repetition would harm
    // (a GET, a sign-in) is marked safe.
    enum class Tekrar { yasak, guvenli };

    explicit ApiIstemcisi(QList<QUrl> adresler, Sureler sureler = {});
    ApiIstemcisi(const ApiIstemcisi &) = delete;
    ApiIstemcisi &operator=(const ApiIstemcisi &) = delete;
    ~ApiIstemcisi();

    const QList<QUrl> &adresler() const { return adresler_; }
    int sonAdres() const { return sonAdres_; }
    const Sureler &sureler() const { return sureler_; }

    // Marks the writes this client starts while it lives (a call made inside
    // it) with how they were sent.
    class YazmaIsareti
    {
    public:
        YazmaIsareti(ApiIstemcisi &istemci, YazmaTuru tur);
        ~YazmaIsareti();
        YazmaIsareti(const YazmaIsareti &) = delete;
        YazmaIsareti &operator=(const YazmaIsareti &) = delete;

    private:
        ApiIstemcisi &istemci_;
        YazmaTuru onceki_;
    };
    // How the write of a request was sent: `dogrudan` for a request not
    // marked, a read included.
    static YazmaTuru yazmaTuru(const QNetworkRequest &istek);

    const std::optional<QString> &anahtar() const { return anahtar_; }
    void anahtarAyarla(std::optional<QString> anahtar) { anahtar_ = std::move(anahtar); }

    // Paths are relative to the base address, with or without a leading "/",
    // and may carry a query. Ids and texts in them go through api::kodla.
    QCoro::Task<Json> get(QString yol);
    QCoro::Task<Json> post(QString yol, std::optional<Json> govde = std::nullopt,
                           std::optional<std::chrono::milliseconds> sure = std::nullopt,
                           Tekrar tekrar = Tekrar::yasak);
    QCoro::Task<Json> put(QString yol, Json govde);
    QCoro::Task<Json> patch(QString yol, Json govde);
    QCoro::Task<Json> delete_(QString yol);

    // The answer's bytes on 200, none on 404, ApiHatasi on any other status.
    QCoro::Task<std::optional<QByteArray>> getBayt(QString yol);
    // POSTs raw bytes; the answer is decoded as for the JSON operations.
    QCoro::Task<Json> postBayt(QString yol, QByteArray baytlar);

    // Decodes an answer body: an empty, non-UTF-8, non-JSON or non-object
    // body gives an empty object.
    static Json jsonOku(const QByteArray &govde);

    // No answer of the service comes near this; a larger one is cut off and
    // counts as no answer, before it fills the memory.
    static constexpr qint64 azamiYanit = 64 * 1024 * 1024;

private:
    struct Yanit
    {
        int durum = 0;
        QByteArray govde;
    };
    using IstekKurucu = std::function<QNetworkRequest(const QUrl &taban)>;

    QCoro::Task<Json> gonder(QByteArray yontem, QString yol, std::optional<std::string> govde,
                             std::optional<std::chrono::milliseconds> sure, Tekrar tekrar);
    QCoro::Task<Yanit> adreslerle(QByteArray yontem, IstekKurucu kurucu, QByteArray govde,
                                  std::chrono::milliseconds sure, Tekrar tekrar);
    QCoro::Task<Yanit> tekAdres(QByteArray yontem, QNetworkRequest istek, QByteArray govde,
                                std::chrono::milliseconds sure);
    static Json jsonYanit(const Yanit &yanit);
    QNetworkRequest istekKur(const QUrl &taban, const QString &yol, bool jsonKabul) const;

    QList<QUrl> adresler_;
    Sureler sureler_;
    int sonAdres_ = 0;
    std::optional<QString> anahtar_;
    YazmaTuru yazmaTuru_ = YazmaTuru::dogrudan;
    QNetworkAccessManager ag_;
};
