#include "cekirdek/ortak/api.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <QCoro/QCoroSignal>

namespace {

const QString baglantiMetni =
    QStringLiteral("Sunucuya ulaşılamadı. İnternet bağlantınızı kontrol edip tekrar deneyin.");

// An address that could not be used. `gitmisOlabilir` is set when the
// request may already have reached the server (a time-out, a reset after
// sending, an empty or broken answer, a page or a redirect from something in
// front of the service): such a write is never sent to another address.
struct Ulasilamadi
{
    bool gitmisOlabilir = false;
};

// Failures that prove nothing reached the server.
bool hicGitmedi(QNetworkReply::NetworkError hata)
{
    switch (hata) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return true;
    default:
        return false;
    }
}

// Qt reports a compressed body that cannot be unpacked (damaged, or stopped
// by its guard against bombs) as a content error once the status has come;
// on a refusal only the message tells it from the status's own error.
bool acilamadi(const QNetworkReply &cevap)
{
    static const QString onEk =
        QCoreApplication::translate("QHttp", "Decompression failed: %1").section(QStringLiteral("%1"), 0, 0);
    return cevap.error() == QNetworkReply::UnknownContentError && cevap.errorString().startsWith(onEk);
}

// Qt reports a whole answer with a status outside 2xx as an error of its
// own; the answer itself is what counts. A broken answer is no answer, and
// a 2xx status has no error of its own: an error then means the body broke.
bool durumHatasi(const QNetworkReply &cevap, int durum)
{
    const QNetworkReply::NetworkError hata = cevap.error();
    return (durum < 200 || durum > 299) && hata >= QNetworkReply::ContentAccessDenied
        && hata != QNetworkReply::ContentReSendError && hata != QNetworkReply::ProtocolUnknownError
        && hata != QNetworkReply::ProtocolFailure && !acilamadi(cevap);
}

// The slowest a request body may go out on average: 16 KiB/s, 128 kbit/s,
// below what even a poor mobile link gives. A body is given the time it
// takes at that speed on top of the usual wait for the answer: an upload
// that keeps trickling is given up, a slow but working one never is.
constexpr qint64 enAzGonderimHizi = 16 * 1024;

// A request body that can be sent only once. The HTTP client quietly sends a
// request again on the same connection when the server drops it before
// answering, and it rewinds the body to do so; a write that may already have
// been carried out refuses the rewind instead, and the request ends as a
// connection failure. Every write carries one, DELETE an empty one: without a
// body there would be nothing to refuse.
class TekSeferlikGovde : public QIODevice
{
public:
    explicit TekSeferlikGovde(QByteArray veri, QObject *ebeveyn)
        : QIODevice(ebeveyn), veri_(std::move(veri))
    {
        open(QIODevice::ReadOnly);
    }

    qint64 size() const override { return veri_.size(); }

    bool reset() override { return false; }

    bool seek(qint64 konum) override
    {
        if (konum != pos() && okundu_)
            return false;
        return QIODevice::seek(konum);
    }

protected:
    qint64 readData(char *hedef, qint64 en) override
    {
        const qint64 n = std::min(en, veri_.size() - pos());
        if (n <= 0)
            return n == 0 ? 0 : -1;
        std::memcpy(hedef, veri_.constData() + pos(), static_cast<size_t>(n));
        okundu_ = true;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray veri_;
    bool okundu_ = false;
};

std::optional<QString> metinDegeri(const Json &nesne, const char *anahtar)
{
    const auto it = nesne.find(anahtar);
    if (it == nesne.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

// The time-out kept by a timer.
class ZamanlayiciBekci : public ApiBekcisi
{
public:
    ZamanlayiciBekci()
    {
        zamanlayici_.setSingleShot(true);
        QObject::connect(&zamanlayici_, &QTimer::timeout, this, [this] {
            if (doldu)
                doldu();
        });
    }

    void kur(std::chrono::milliseconds sure) override { zamanlayici_.start(sure); }

private:
    QTimer zamanlayici_;
};

} // namespace

std::unique_ptr<ApiBekcisi> zamanlayiciBekcisi(const QUrl &)
{
    return std::make_unique<ZamanlayiciBekci>();
}

ApiHatasi::ApiHatasi(int durumKodu, QString hata, QString mesaj)
    : durumKodu_(durumKodu), hata_(std::move(hata)), mesaj_(std::move(mesaj)),
      metin_(QStringLiteral("%1 %2: %3").arg(durumKodu_).arg(hata_, mesaj_).toUtf8())
{
}

bool ApiHatasi::oturumDustu() const
{
    return durumKodu_ == 401 && hata_ == QLatin1String("oturum_gecersiz");
}

QString ApiHatasi::varsayilanMesaj(int durumKodu)
{
    return QStringLiteral("Sunucu isteği yanıtlayamadı (%1).").arg(durumKodu);
}

const char *BaglantiHatasi::what() const noexcept
{
    return "Sunucuya ulaşılamadı.";
}

namespace api {

QString hataMetni(const std::exception &hata)
{
    if (const auto *h = dynamic_cast<const ApiHatasi *>(&hata))
        return h->mesaj();
    if (dynamic_cast<const BaglantiHatasi *>(&hata))
        return baglantiMetni;
    return QStringLiteral("Beklenmeyen bir hata oluştu.");
}

QString hataMetni(std::exception_ptr hata)
{
    try {
        if (hata)
            std::rethrow_exception(hata);
    } catch (const std::exception &h) {
        return hataMetni(h);
    } catch (...) {
    }
    return QStringLiteral("Beklenmeyen bir hata oluştu.");
}

bool sunucuReddi(std::exception_ptr hata)
{
    try {
        if (hata)
            std::rethrow_exception(hata);
    } catch (const ApiHatasi &) {
        return true;
    } catch (...) {
    }
    return false;
}

QString kodla(const QString &deger)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(deger));
}

QString yolParcasi(const QString &kimlik)
{
    if (kimlik.isEmpty() || kimlik == QLatin1String(".") || kimlik == QLatin1String(".."))
        throw std::invalid_argument("geçersiz kayıt kimliği");
    return kodla(kimlik);
}

QString kimlik(const Json &deger)
{
    if (deger.is_number_unsigned())
        return QString::number(deger.get<quint64>());
    if (deger.is_number_integer())
        return QString::number(deger.get<qint64>());
    if (deger.is_string())
        return yolParcasi(QString::fromStdString(deger.get<std::string>()));
    throw std::invalid_argument("kayıt kimliği yola yazılamaz");
}

} // namespace api

ApiIstemcisi::ApiIstemcisi(QList<QUrl> adresler, Sureler sureler)
    : adresler_(std::move(adresler)), sureler_(sureler)
{
    for (QUrl &adres : adresler_) {
        if (!adres.path().endsWith(QLatin1Char('/')))
            adres.setPath(adres.path() + QLatin1Char('/'));
    }
}

ApiIstemcisi::~ApiIstemcisi() = default;

namespace {

// Where a request keeps how its write was sent; an attribute of the program's
// own, never sent.
constexpr auto yazmaTuruOzelligi = QNetworkRequest::Attribute(QNetworkRequest::User + 1);

} // namespace

ApiIstemcisi::YazmaIsareti::YazmaIsareti(ApiIstemcisi &istemci, YazmaTuru tur)
    : istemci_(istemci), onceki_(std::exchange(istemci.yazmaTuru_, tur))
{
}

ApiIstemcisi::YazmaIsareti::~YazmaIsareti()
{
    istemci_.yazmaTuru_ = onceki_;
}

YazmaTuru ApiIstemcisi::yazmaTuru(const QNetworkRequest &istek)
{
    const QVariant tur = istek.attribute(yazmaTuruOzelligi);
    return tur.isValid() ? YazmaTuru(tur.toInt()) : YazmaTuru::dogrudan;
}

QNetworkRequest ApiIstemcisi::istekKur(const QUrl &taban, const QString &yol, bool jsonKabul) const
{
    QString goreli = yol.startsWith(QLatin1Char('/')) ? yol.mid(1) : yol;
    // "./" keeps a path such as "x:y" or "//host" below the base address.
    const QUrl parca(QStringLiteral("./") + goreli, QUrl::StrictMode);
    if (!parca.isValid())
        throw std::invalid_argument("geçersiz istek yolu");
    QNetworkRequest istek(taban.resolved(parca));
    // A redirect would carry the session key to whatever host it names.
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (jsonKabul)
        istek.setRawHeader("accept", "application/json");
    if (anahtar_)
        istek.setRawHeader("authorization", "Bearer " + anahtar_->toUtf8());
    return istek;
}

QCoro::Task<Json> ApiIstemcisi::get(QString yol)
{
    return gonder("GET", std::move(yol), std::nullopt, std::nullopt, Tekrar::guvenli);
}

QCoro::Task<Json> ApiIstemcisi::post(QString yol, std::optional<Json> govde,
                                     std::optional<std::chrono::milliseconds> sure, Tekrar tekrar)
{
    return gonder("POST", std::move(yol), govde ? govde->dump() : std::string("{}"), sure, tekrar);
}

QCoro::Task<Json> ApiIstemcisi::put(QString yol, Json govde)
{
    return gonder("PUT", std::move(yol), govde.dump(), std::nullopt, Tekrar::yasak);
}

QCoro::Task<Json> ApiIstemcisi::patch(QString yol, Json govde)
{
    return gonder("PATCH", std::move(yol), govde.dump(), std::nullopt, Tekrar::yasak);
}

QCoro::Task<Json> ApiIstemcisi::delete_(QString yol)
{
    return gonder("DELETE", std::move(yol), std::nullopt, std::nullopt, Tekrar::yasak);
}

QCoro::Task<Json> ApiIstemcisi::gonder(QByteArray yontem, QString yol, std::optional<std::string> govde,
                                       std::optional<std::chrono::milliseconds> sure, Tekrar tekrar)
{
    const bool govdeli = govde.has_value();
    const QByteArray metin = govdeli ? QByteArray::fromStdString(*govde) : QByteArray();
    IstekKurucu kurucu = [this, yol, govdeli](const QUrl &taban) {
        QNetworkRequest istek = istekKur(taban, yol, true);
        if (govdeli)
            istek.setRawHeader("content-type", "application/json; charset=utf-8");
        return istek;
    };
    const std::chrono::milliseconds bekleme = sure.value_or(sureler_.varsayilan);
    const Yanit yanit = co_await adreslerle(yontem, std::move(kurucu), metin, bekleme, tekrar);
    co_return jsonYanit(yanit);
}

QCoro::Task<std::optional<QByteArray>> ApiIstemcisi::getBayt(QString yol)
{
    IstekKurucu kurucu = [this, yol](const QUrl &taban) { return istekKur(taban, yol, false); };
    const QByteArray yontem("GET");
    const std::chrono::milliseconds bekleme = sureler_.varsayilan;
    const Yanit yanit = co_await adreslerle(yontem, std::move(kurucu), {}, bekleme, Tekrar::guvenli);
    if (yanit.durum == 200)
        co_return yanit.govde;
    if (yanit.durum == 404)
        co_return std::nullopt;
    throw ApiHatasi(yanit.durum, QStringLiteral("bilinmeyen"), ApiHatasi::varsayilanMesaj(yanit.durum));
}

QCoro::Task<Json> ApiIstemcisi::postBayt(QString yol, QByteArray baytlar)
{
    IstekKurucu kurucu = [this, yol](const QUrl &taban) {
        QNetworkRequest istek = istekKur(taban, yol, true);
        istek.setRawHeader("content-type", "application/octet-stream");
        return istek;
    };
    const QByteArray yontem("POST");
    const std::chrono::milliseconds bekleme = sureler_.baytYukleme;
    const Yanit yanit = co_await adreslerle(yontem, std::move(kurucu), std::move(baytlar), bekleme, Tekrar::yasak);
    co_return jsonYanit(yanit);
}

QCoro::Task<ApiIstemcisi::Yanit> ApiIstemcisi::adreslerle(QByteArray yontem, IstekKurucu kurucu,
                                                          QByteArray govde, std::chrono::milliseconds sure,
                                                          Tekrar tekrar)
{
    // Taken as the call starts: the mark belongs to the call made inside it.
    const YazmaTuru tur = yontem == "GET" ? YazmaTuru::dogrudan : yazmaTuru_;
    const int sayi = static_cast<int>(adresler_.size());
    const int ilk = sonAdres_;
    for (int i = 0; i < sayi; ++i) {
        const int sira = (ilk + i) % sayi;
        bool gitmisOlabilir = false;
        try {
            QNetworkRequest istek = kurucu(adresler_[sira]);
            if (tur != YazmaTuru::dogrudan)
                istek.setAttribute(yazmaTuruOzelligi, int(tur));
            Yanit yanit = co_await tekAdres(yontem, istek, govde, sure);
            sonAdres_ = sira;
            co_return yanit;
        } catch (const Ulasilamadi &u) {
            gitmisOlabilir = u.gitmisOlabilir;
        }
        // A write that may have reached the server must not be sent twice.
        if (gitmisOlabilir && tekrar != Tekrar::guvenli)
            throw BaglantiHatasi();
    }
    throw BaglantiHatasi();
}

QCoro::Task<ApiIstemcisi::Yanit> ApiIstemcisi::tekAdres(QByteArray yontem, QNetworkRequest istek,
                                                        QByteArray govde, std::chrono::milliseconds sure)
{
    QPointer<QNetworkReply> cevap;
    const qint64 govdeBoyu = govde.size();
    if (yontem == "GET") {
        cevap = ag_.sendCustomRequest(istek, yontem);
    } else {
        auto *aygit = new TekSeferlikGovde(std::move(govde), nullptr);
        cevap = ag_.sendCustomRequest(istek, yontem, aygit);
        aygit->setParent(cevap);
    }

    // One wait for the status and headers, started again with each piece of
    // the body sent, then as long again for the answer's body. An answer
    // beyond the size any real one has is cut off as it arrives.
    bool zamanAsimi = false;
    bool cokBuyuk = false;
    bool basladi = false;
    qint64 gonderilen = 0;
    const std::unique_ptr<ApiBekcisi> bekci = sureler_.bekci(istek.url());
    bekci->doldu = [&zamanAsimi, cevap] {
        zamanAsimi = true;
        if (cevap)
            cevap->abort();
    };
    const auto boyaBak = [&cokBuyuk, cevap](qint64 boy) {
        if (boy > azamiYanit && !cokBuyuk && cevap) {
            cokBuyuk = true;
            cevap->abort();
        }
    };
    QObject::connect(cevap.data(), &QNetworkReply::uploadProgress, bekci.get(),
                     [&gonderilen, &basladi, b = bekci.get(), sure](qint64 giden, qint64) {
                         if (!basladi && giden > gonderilen) {
                             gonderilen = giden;
                             b->kur(sure);
                         }
                     });
    QObject::connect(cevap.data(), &QNetworkReply::metaDataChanged, bekci.get(),
                     [&basladi, b = bekci.get(), sure, cevap, boyaBak] {
                         if (basladi || !cevap)
                             return;
                         basladi = true;
                         b->kur(sure);
                         boyaBak(cevap->header(QNetworkRequest::ContentLengthHeader).toLongLong());
                     });
    QObject::connect(cevap.data(), &QNetworkReply::downloadProgress, bekci.get(),
                     [boyaBak](qint64 gelen, qint64) { boyaBak(gelen); });
    bekci->kur(sure);
    // The wait above starts again with each piece sent, and the toolkit
    // tells of one only every megabyte or so: the ceiling keeps a body that
    // trickles out from holding the request open for hours. It ends where
    // the answer begins, whose body has its own wait.
    std::unique_ptr<ApiBekcisi> tavan;
    if (yontem != "GET") {
        tavan = sureler_.bekci(istek.url());
        tavan->doldu = [&zamanAsimi, &basladi, cevap] {
            if (basladi)
                return;
            zamanAsimi = true;
            if (cevap)
                cevap->abort();
        };
        tavan->kur(sure + std::chrono::milliseconds(govdeBoyu * 1000 / enAzGonderimHizi));
    }
    if (!cevap->isFinished())
        co_await qCoro(cevap.data(), &QNetworkReply::finished);
    if (!cevap)
        throw Ulasilamadi{true};

    const QNetworkReply::NetworkError hata = cevap->error();
    const QVariant durum = cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QByteArray icerikTuru = cevap->rawHeader("content-type").toLower();
    cevap->deleteLater();

    if (zamanAsimi || cokBuyuk)
        throw Ulasilamadi{true};
    if (hata != QNetworkReply::NoError && !(durum.isValid() && durumHatasi(*cevap, durum.toInt())))
        throw Ulasilamadi{!hicGitmedi(hata)};
    if (!durum.isValid())
        throw Ulasilamadi{true};
    // An HTML page or a redirect comes from something in front of the
    // service (a portal, a proxy's error page), never from the service
    // itself; that something did receive the request.
    const int kod = durum.toInt();
    if (icerikTuru.contains("text/html") || (kod >= 300 && kod <= 399))
        throw Ulasilamadi{true};
    Yanit yanit;
    yanit.govde = cevap->readAll();
    yanit.durum = kod;
    co_return yanit;
}

namespace {

// Whether some value of the JSON text lies inside kEnDerinDuzey or more
// arrays and objects. Done on the bytes before parsing: the library's own
// per-value callback rescans the enclosing container after every object, so
// a list of a hundred thousand entries took minutes.
bool cokDerin(QByteArrayView metin)
{
    qsizetype acik = 0;
    for (qsizetype i = 0; i < metin.size(); ++i) {
        const char c = metin[i];
        if (c == ']' || c == '}') {
            --acik;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == ':')
            continue;
        if (acik >= api::kEnDerinDuzey)
            return true;
        if (c == '[' || c == '{') {
            ++acik;
        } else if (c == '"') {
            for (++i; i < metin.size() && metin[i] != '"'; ++i) {
                if (metin[i] == '\\')
                    ++i;
            }
        }
    }
    return false;
}

} // namespace

std::optional<Json> api::jsonCoz(QByteArrayView metin)
{
    // Nothing too deep is parsed, so no deep value is ever built. The parser
    // rejects bytes that are not UTF-8, inside strings and out.
    if (cokDerin(metin))
        return std::nullopt;
    Json deger = Json::parse(metin.begin(), metin.end(), nullptr, false);
    if (deger.is_discarded())
        return std::nullopt;
    return deger;
}

Json ApiIstemcisi::jsonOku(const QByteArray &govde)
{
    if (govde.isEmpty())
        return Json::object();
    std::optional<Json> deger = api::jsonCoz(govde);
    if (!deger || !deger->is_object())
        return Json::object();
    return std::move(*deger);
}

Json ApiIstemcisi::jsonYanit(const Yanit &yanit)
{
    Json nesne = jsonOku(yanit.govde);
    if (yanit.durum >= 200 && yanit.durum <= 299)
        return nesne;
    throw ApiHatasi(yanit.durum, metinDegeri(nesne, "hata").value_or(QStringLiteral("bilinmeyen")),
                    metinDegeri(nesne, "mesaj").value_or(ApiHatasi::varsayilanMesaj(yanit.durum)));
}
