/*
 * Finds, downloads and checks a newer version of the program and runs its installer.
 * GuncellemeTakibi::denetle drives the check: it clears old download folders, has
 * Guncelleyici::denetle fetch the manifest from the base addresses in turn, and hands a newer,
 * signed version to the caller's question unless that version was put off. Guncelleyici::indir
 * takes the fields of that manifest and returns an installer file only when its size and SHA-256
 * match them; guncelleme::kurulumuBaslat runs such a file. Network and process waits go through
 * Haberci, which turns Qt signals into coroutine wakes, so the calling thread needs a running
 * event loop.
 */
#include "cekirdek/ortak/guncelleme.h"

#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/depo.h"
#include "cekirdek/ortak/sunucu_adresleri.h"
#include "kavrola_yapilandirma.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <array>
#include <coroutine>
#include <limits>
#include <stdexcept>

#include <openssl/err.h>
#include <openssl/evp.h>

namespace {

// Domain-separation head of the signed text; the signing side uses the same.
constexpr char imzaBasligi[] = "KAVROLA-GUNCELLEME-1";
// sizeof counts the closing NUL, hence the minus one. A changed head would make signatures over
// the old text fail.
static_assert(sizeof(imzaBasligi) - 1 == 20);

// 300 MiB (300 * 1024 * 1024), the largest installer size coz accepts from a manifest.
constexpr qint64 azamiBoyut = 314572800;
// One hour in milliseconds; younger download folders are left alone, as one may still be in use.
constexpr qint64 artikYasi = 3600000;
// Bounds what the network layer buffers, so the installer never sits in memory whole.
constexpr qint64 okumaTamponu = 256 * 1024;

// Wakes a waiting coroutine when any of the signals it listens to fires, or
// when the wait's time is up. The coroutine is resumed from a posted call,
// never inside the emitter's own code, so it may destroy the emitter; a wake
// meant for an earlier wait is dropped.
class Haberci : public QObject
{
public:
    Haberci()
    {
        zamanlayici_.setSingleShot(true);
        connect(&zamanlayici_, &QTimer::timeout, this, [this] { isaret(true); });
    }

    template<typename Kaynak, typename Sinyal>
    void dinle(Kaynak *kaynak, Sinyal sinyal)
    {
        // The slot takes no arguments, so signals of differing signatures fit. A signal only says
        // that something happened: the waiter must look at the emitter's state again after each
        // wake.
        connect(kaynak, sinyal, this, [this] { isaret(false); });
    }

    // One wait. A signal that fires while nobody waits is not remembered, so callers test their
    // condition first and then await without returning to the event loop in between.
    struct Bekleme
    {
        Haberci *h;
        std::chrono::milliseconds sure;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> devam)
        {
            // The new number makes a wake still queued for the previous wait recognisable as
            // stale; the flags are cleared so that this wait can be woken once.
            ++h->nesil_;
            h->gonderildi_ = false;
            h->zamanAsimi_ = false;
            h->bekleyen_ = devam;
            if (sure.count() >= 0)
                h->zamanlayici_.start(sure);
        }
        bool await_resume() const noexcept { return !h->zamanAsimi_; }
    };

    // Resumes with false when nothing fired within `sure` (negative: no limit).
    Bekleme bekle(std::chrono::milliseconds sure) { return {this, sure}; }

private:
    void isaret(bool zamanAsimi)
    {
        // Only the first signal of a wait posts a wake. When readyRead and finished fire together,
        // the second is dropped here, and the waiter sees both effects when it checks the reply.
        if (!bekleyen_ || gonderildi_)
            return;
        gonderildi_ = true;
        QMetaObject::invokeMethod(
            this,
            [this, zamanAsimi, nesil = nesil_] {
                // The number was copied when the call was posted. If another wait has begun since,
                // it differs and this wake must not resume it.
                if (nesil != nesil_ || !bekleyen_)
                    return;
                zamanlayici_.stop();
                zamanAsimi_ = zamanAsimi;
                // The handle is cleared before resuming because the coroutine may start its next
                // wait, or destroy this object, inside resume(). Nothing may touch members after
                // this line.
                std::exchange(bekleyen_, {}).resume();
            },
            Qt::QueuedConnection);
    }

    QTimer zamanlayici_;
    std::coroutine_handle<> bekleyen_;
    quint64 nesil_ = 0;
    bool gonderildi_ = false;
    bool zamanAsimi_ = false;
};

// Ends a reply on every way out of a coroutine. deleteLater leaves the deletion to the event loop,
// since a QNetworkReply must not be deleted directly while it may still be delivering signals.
struct CevapSilici
{
    void operator()(QNetworkReply *cevap) const
    {
        cevap->abort();
        cevap->deleteLater();
    }
};
using Cevap = std::unique_ptr<QNetworkReply, CevapSilici>;

class ZamanAsimi : public std::runtime_error
{
public:
    ZamanAsimi() : std::runtime_error("Sunucu zamanında yanıt vermedi") {}
};

// The HTTP status, or 0 while no response header has come or when the request failed before one
// did. Callers use 0 as the sign of a network failure.
int durumKodu(QNetworkReply *cevap)
{
    const QVariant d = cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return d.isValid() ? d.toInt() : 0;
}

// An HTML answer with status 200 is typically an error or sign-in page standing in for the file,
// so both the manifest and the installer request refuse it.
bool htmlMi(QNetworkReply *cevap)
{
    return cevap->header(QNetworkRequest::ContentTypeHeader).toString().contains(
        QLatin1String("text/html"), Qt::CaseInsensitive);
}

std::runtime_error agHatasi(QNetworkReply *cevap)
{
    return std::runtime_error(cevap->errorString().toStdString());
}

struct ManifestYaniti
{
    int durum = 0;
    bool html = false;
    QByteArray govde;
};

QCoro::Task<ManifestYaniti> manifestGetir(QNetworkAccessManager &ag, QUrl adres,
                                          std::chrono::milliseconds sure)
{
    // One deadline for the whole request: each wait gets only what remains of it, so repeated
    // wakes cannot stretch the limit.
    const QDeadlineTimer son(sure);
    Cevap cevap(ag.get(QNetworkRequest(adres)));
    // Declared after the reply and so destroyed before it; the finished signal that abort() may
    // raise no longer reaches it.
    Haberci haberci;
    haberci.dinle(cevap.get(), &QNetworkReply::finished);
    while (!cevap->isFinished()) {
        if (son.hasExpired())
            throw ZamanAsimi();
        const bool geldi = co_await haberci.bekle(std::chrono::milliseconds(son.remainingTime()));
        if (!geldi)
            throw ZamanAsimi();
    }
    ManifestYaniti yanit;
    yanit.durum = durumKodu(cevap.get());
    // Qt also reports an error for statuses such as 404. Those go back to the caller, which treats
    // them differently; only a missing status or a broken 200 answer throws here.
    if (yanit.durum == 0 || (yanit.durum == 200 && cevap->error() != QNetworkReply::NoError))
        throw agHatasi(cevap.get());
    yanit.html = htmlMi(cevap.get());
    yanit.govde = cevap->readAll();
    co_return yanit;
}

std::optional<QString> manifestMetni(const Json &nesne, const char *anahtar)
{
    const auto it = nesne.find(anahtar);
    if (it == nesne.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

// An integer field, or none for a missing key, a text or a fraction (12.0 counts as a fraction).
std::optional<qint64> manifestSayisi(const Json &nesne, const char *anahtar)
{
    const auto it = nesne.find(anahtar);
    if (it == nesne.end() || !it->is_number_integer())
        return std::nullopt;
    if (it->is_number_unsigned()) {
        const auto u = it->get<std::uint64_t>();
        // A value above the signed range is clamped instead of wrapping to a negative number; the
        // size limit in coz then refuses it.
        return u > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())
                   ? std::numeric_limits<qint64>::max()
                   : static_cast<qint64>(u);
    }
    return it->get<std::int64_t>();
}

// The first three numbers of a version, without anything from "+" on: "2.10.3+7" gives 2, 10, 3
// and "2.1" gives 2, 1, 0. A part that is not a number counts as 0.
std::array<qint64, 3> surumSayilari(const QString &surum)
{
    const QStringList parcalar = surum.section(QLatin1Char('+'), 0, 0).split(QLatin1Char('.'));
    std::array<qint64, 3> sayilar{0, 0, 0};
    for (qsizetype i = 0; i < 3 && i < parcalar.size(); ++i) {
        bool tamam = false;
        const qint64 sayi = parcalar[i].toLongLong(&tamam);
        sayilar[static_cast<std::size_t>(i)] = tamam ? sayi : 0;
    }
    return sayilar;
}

std::optional<QByteArray> base64Coz(const QString &metin)
{
    // The strict mode matters: by default Qt skips characters outside the alphabet, and a damaged
    // text would still decode to something.
    auto sonuc = QByteArray::fromBase64Encoding(metin.toUtf8(), QByteArray::AbortOnBase64DecodingErrors);
    if (!sonuc)
        return std::nullopt;
    return *sonuc;
}

QString ayiriciBirle(QString yol)
{
    return yol.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace

// GuncellemeBilgisi ---------------------------------------------------------

std::optional<GuncellemeBilgisi> GuncellemeBilgisi::coz(const Json &manifest, const QString &calisanSurum,
                                                        const QString &acikAnahtar)
{
    // Each check below answers none, so the caller cannot tell an invalid manifest from one
    // without news; only a bad signature is logged.
    if (!manifest.is_object())
        return std::nullopt;
    const auto surum = manifestMetni(manifest, "surum");
    const auto dosya = manifestMetni(manifest, "dosya");
    const auto sha256 = manifestMetni(manifest, "sha256");
    const auto imza = manifestMetni(manifest, "imza");
    const auto boyut = manifestSayisi(manifest, "boyut");
    if (!surum || !dosya || !sha256 || !imza || !boyut)
        return std::nullopt;

    // An equal or older version ends here, so a manifest left over from an earlier release does
    // not take the program back.
    if (guncelleme::surumKarsilastir(*surum, calisanSurum) <= 0)
        return std::nullopt;

    // The whole name must match, which leaves no room for a path separator; the name later becomes
    // part of an address and of a local path.
    static const QRegularExpression dosyaKalibi(QRegularExpression::anchoredPattern(
        QStringLiteral("Kavrola-Yonetim-Kurulum-([0-9]{1,4}\\.[0-9]{1,4}\\.[0-9]{1,4})\\.exe")));
    const auto eslesme = dosyaKalibi.match(*dosya);
    // The signature does not cover the file name, so the name is tied to the signed version. This
    // also refuses "2.1.0+5", which the comparison above would let through.
    if (!eslesme.hasMatch() || eslesme.captured(1) != *surum)
        return std::nullopt;

    // Lower case only, because tekIndir compares this text with the output of toHex(), which is
    // lower case.
    static const QRegularExpression ozetKalibi(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{64}")));
    if (!ozetKalibi.match(*sha256).hasMatch())
        return std::nullopt;

    if (*boyut <= 0 || *boyut > azamiBoyut)
        return std::nullopt;

    // Comes last, once the fields have their expected form. It covers version, size and digest
    // together, so none of them can be exchanged alone.
    if (!imzaDogru(*surum, *boyut, *sha256, *imza, acikAnahtar)) {
        qWarning().noquote() << QStringLiteral("Güncelleme imzası geçersiz: ") + *surum;
        return std::nullopt;
    }
    return GuncellemeBilgisi{*surum, *dosya, *sha256, *boyut};
}

bool GuncellemeBilgisi::imzaDogru(const QString &surum, qint64 boyut, const QString &sha256,
                                  const QString &imza, const QString &acikAnahtar)
{
    const auto anahtar = base64Coz(acikAnahtar);
    const auto imzaBaytlari = base64Coz(imza);
    // An Ed25519 public key has 32 bytes and a signature 64. An empty or damaged key therefore
    // fails every check rather than switching it off.
    if (!anahtar || anahtar->size() != 32 || !imzaBaytlari || imzaBaytlari->size() != 64)
        return false;

    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> k(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char *>(anahtar->constData()), 32),
        &EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> baglam(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    const QByteArray metin = guncelleme::imzaMetni(surum, boyut, sha256).toUtf8();
    // Ed25519 hashes the message itself, so no digest is named and the text is verified in a
    // single call. The && chain stops at a failed allocation before the null pointer would be
    // used.
    const bool dogru = k && baglam
        && EVP_DigestVerifyInit(baglam.get(), nullptr, nullptr, nullptr, k.get()) == 1
        && EVP_DigestVerify(baglam.get(), reinterpret_cast<const unsigned char *>(imzaBaytlari->constData()),
                            static_cast<std::size_t>(imzaBaytlari->size()),
                            reinterpret_cast<const unsigned char *>(metin.constData()),
                            static_cast<std::size_t>(metin.size()))
               == 1;
    // A failed verification leaves entries in this thread's OpenSSL error queue, where a later,
    // unrelated OpenSSL call could mistake them for its own.
    ERR_clear_error();
    return dogru;
}

// Errors ----------------------------------------------------------------------

const char *GuncellemeIptal::what() const noexcept
{
    return "Güncelleme iptal edildi";
}

GuncellemeHatasi::GuncellemeHatasi(QString mesaj)
    : mesaj_(std::move(mesaj)), metin_(mesaj_.toUtf8())
{
}

// Guncelleyici ----------------------------------------------------------------

Guncelleyici::Ayarlar Guncelleyici::Ayarlar::varsayilan()
{
    Ayarlar a;
    a.tabanAdresleri = sunucu_adresleri::tabanAdresleri();
    a.acikAnahtar = guncelleme::acikAnahtar();
    a.geciciDizin = QDir::tempPath();
    a.saat = &QDateTime::currentMSecsSinceEpoch;
    return a;
}

Guncelleyici::Guncelleyici(Ayarlar ayarlar)
    : ayarlar_(std::move(ayarlar)), ag_(std::make_unique<QNetworkAccessManager>())
{
    // resolved() replaces the last path segment unless the path ends in a slash: "/a" with
    // "indir/x" would give "/indir/x", while "/a/" gives "/a/indir/x".
    for (QUrl &taban : ayarlar_.tabanAdresleri) {
        if (!taban.path().endsWith(QLatin1Char('/')))
            taban.setPath(taban.path() + QLatin1Char('/'));
    }
    if (!ayarlar_.saat)
        ayarlar_.saat = &QDateTime::currentMSecsSinceEpoch;
}

Guncelleyici::~Guncelleyici() = default;

QCoro::Task<std::optional<GuncellemeBilgisi>> Guncelleyici::denetle(QString calisanSurum)
{
    // Milliseconds to whole minutes: 150000 gives 2. The query changes once a minute, so a cache
    // keyed by the full address does not serve an old manifest for long.
    const QString dakika = QString::number(ayarlar_.saat() / 60000);
    for (const QUrl &taban : ayarlar_.tabanAdresleri) {
        QUrl adres = taban.resolved(QUrl(QStringLiteral("indir/program/windows.json")));
        adres.setQuery(QStringLiteral("t=") + dakika);
        try {
            const ManifestYaniti yanit = co_await manifestGetir(*ag_, adres, ayarlar_.manifestSuresi);
            // A 404 is taken as the answer that nothing is published and ends the search; other
            // bad statuses and HTML pages move on to the next address.
            if (yanit.durum == 404)
                co_return std::nullopt;
            if (yanit.durum != 200 || yanit.html)
                continue;
            const std::optional<Json> manifest = api::jsonCoz(yanit.govde);
            if (!manifest)
                throw std::runtime_error("manifest JSON olarak okunamadı");
            // The first address that yields an object decides, even when coz finds nothing usable
            // in it. JSON of another type falls through to the next address.
            if (manifest->is_object())
                co_return GuncellemeBilgisi::coz(*manifest, calisanSurum, ayarlar_.acikAnahtar);
        } catch (const std::exception &hata) {
            // A failed address is only logged, so without any answer the result is none, as when
            // there is no newer version.
            qWarning().noquote() << QStringLiteral("Güncelleme denetlenemedi (") + taban.host()
                                        + QStringLiteral("): ") + QString::fromUtf8(hata.what());
        }
    }
    co_return std::nullopt;
}

QCoro::Task<QString> Guncelleyici::indir(GuncellemeBilgisi bilgi, Ilerleme ilerleme,
                                         std::shared_ptr<IptalBelirteci> iptal)
{
    // Holds the last address's error only when it carries a text for the user; otherwise the
    // general message at the end is thrown.
    std::optional<GuncellemeHatasi> sonHata;
    for (const QUrl &taban : ayarlar_.tabanAdresleri) {
        QUrl goreli;
        goreli.setPath(QStringLiteral("indir/program/") + bilgi.dosya);
        // Set as a path instead of parsed as an address, so the file name cannot turn into a query
        // or a host.
        const QUrl adres = taban.resolved(goreli);
        QString hataMetni;
        try {
            co_return co_await tekIndir(adres, bilgi, ilerleme, iptal);
        } catch (const GuncellemeIptal &) {
            // Cancelling must not be taken for a failed address, or the loop would go on to
            // download from the next one.
            throw;
        } catch (const GuncellemeHatasi &hata) {
            sonHata = hata;
            hataMetni = hata.mesaj();
        } catch (const std::exception &hata) {
            // Clears an earlier server's message: the last failure decides what the user is told.
            sonHata.reset();
            hataMetni = QString::fromUtf8(hata.what());
        }
        qWarning().noquote() << QStringLiteral("Güncelleme indirilemedi (") + taban.host()
                                    + QStringLiteral("): ") + hataMetni;
    }
    if (sonHata)
        throw *sonHata;
    throw GuncellemeHatasi(QStringLiteral(
        "Güncelleme indirilemedi. İnternet bağlantınızı kontrol edip tekrar deneyin."));
}

QCoro::Task<QString> Guncelleyici::tekIndir(QUrl adres, GuncellemeBilgisi bilgi, Ilerleme ilerleme,
                                            std::shared_ptr<IptalBelirteci> iptal)
{
    if (iptal->iptalEdildi())
        throw GuncellemeIptal();

    Cevap cevap(ag_->get(QNetworkRequest(adres)));
    // With a full buffer Qt stops reading from the connection until tekIndir takes bytes out, so a
    // slow disk slows the download and memory stays bounded.
    cevap->setReadBufferSize(okumaTamponu);
    Haberci haberci;
    haberci.dinle(cevap.get(), &QNetworkReply::metaDataChanged);
    haberci.dinle(cevap.get(), &QNetworkReply::readyRead);
    haberci.dinle(cevap.get(), &QNetworkReply::finished);

    // This limit covers only the time until the status arrives; the body has its own limit per
    // wait below.
    const QDeadlineTimer baslangic(ayarlar_.yanitSuresi);
    while (durumKodu(cevap.get()) == 0 && !cevap->isFinished()) {
        if (baslangic.hasExpired())
            throw ZamanAsimi();
        const bool geldi = co_await haberci.bekle(std::chrono::milliseconds(baslangic.remainingTime()));
        if (!geldi)
            throw ZamanAsimi();
    }
    const int durum = durumKodu(cevap.get());
    if (durum == 0)
        throw agHatasi(cevap.get());
    // Decided before the folder is made, so a refused request leaves nothing on disk.
    if (durum != 200 || htmlMi(cevap.get()))
        throw GuncellemeHatasi(QStringLiteral("Sunucu güncellemeyi vermedi (%1).").arg(durum));

    // Removed with everything in it on any failure below; kept on success.
    QTemporaryDir klasor(QDir(ayarlar_.geciciDizin).filePath(QLatin1String(guncelleme::klasorOneki)
                                                             + QStringLiteral("XXXXXX")));
    if (!klasor.isValid())
        throw std::runtime_error(klasor.errorString().toStdString());
    // Declared after klasor, so on a throw the file is closed before the folder is removed;
    // Windows does not delete open files.
    QFile dosya(klasor.filePath(bilgi.dosya));
    if (!dosya.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw std::runtime_error(dosya.errorString().toStdString());
    QCryptographicHash ozet(QCryptographicHash::Sha256);
    qint64 alinan = 0;

    for (;;) {
        // Buffered bytes are drained before isFinished() is looked at, since a finished reply may
        // still hold the last chunk.
        if (cevap->bytesAvailable() > 0) {
            const QByteArray parca = cevap->read(okumaTamponu);
            if (iptal->iptalEdildi())
                throw GuncellemeIptal();
            alinan += parca.size();
            // Checked before the chunk is hashed or written, so the file never grows past the
            // signed size, whatever the server sends.
            if (alinan > bilgi.boyut)
                throw GuncellemeHatasi(
                    QStringLiteral("İndirilen dosya beklenenden büyük; kurulum iptal edildi."));
            ozet.addData(parca);
            if (dosya.write(parca) != parca.size())
                throw std::runtime_error(dosya.errorString().toStdString());
            if (ilerleme)
                ilerleme(static_cast<double>(alinan) / static_cast<double>(bilgi.boyut));
            // Progress is the share received: 50 of 200 bytes gives 0.25. The size check above
            // keeps it at 1 or below, and coz has ruled out a size of 0.
            continue;
        }
        if (cevap->isFinished())
            break;
        // The limit starts anew with each wait, so a slow but steady download is not cut off; only
        // a silent connection is.
        const bool geldi = co_await haberci.bekle(ayarlar_.parcaSuresi);
        if (!geldi)
            throw ZamanAsimi();
    }
    if (cevap->error() != QNetworkReply::NoError)
        throw agHatasi(cevap.get());
    // A peer that closes before its own announced length is a broken
    // connection, however the network stack happens to report it.
    const QVariant uzunluk = cevap->header(QNetworkRequest::ContentLengthHeader);
    // Thrown as a plain error so that indir ends with its connection message; the check below
    // would report a failed verification instead.
    if (uzunluk.isValid() && alinan < uzunluk.toLongLong())
        throw std::runtime_error("bağlantı, bildirilen uzunluktan önce kapandı");
    // QFile buffers writes, so a full disk may show only here.
    if (!dosya.flush())
        throw std::runtime_error(dosya.errorString().toStdString());
    dosya.close();
    // The decisive check against the signed values. The digest was built from the same chunks that
    // were written, so the file need not be read again.
    if (alinan != bilgi.boyut || QString::fromLatin1(ozet.result().toHex()) != bilgi.sha256)
        throw GuncellemeHatasi(QStringLiteral("İndirilen dosya doğrulanamadı; kurulum iptal edildi."));
    // Comes after the last step that can throw; until then, leaving the function deletes the
    // folder. From here it stays until guncellemeArtiklariniSil removes it in a later check.
    klasor.setAutoRemove(false);
    co_return dosya.fileName();
}

// GuncellemeTakibi ------------------------------------------------------------

bool GuncellemeTakibi::calisiyor_ = false;

GuncellemeTakibi::Ortam GuncellemeTakibi::Ortam::varsayilan(std::function<QString()> calisanSurum)
{
    return {Guncelleyici::Ayarlar::varsayilan(), std::move(calisanSurum),
            [] { return tercih::metin(tercih::guncellemeErtelenen).value_or(QString()); },
            [](const QString &deger) { tercih::metinYaz(tercih::guncellemeErtelenen, deger); }};
}

QCoro::Task<> GuncellemeTakibi::denetle(Ortam ortam, Sor sor)
{
    // Only one check runs at a time; a second call returns at once without asking. The flag is set
    // before the first co_await, so no other call can slip in between.
    if (calisiyor_)
        co_return;
    calisiyor_ = true;
    // Clears the flag on every way out, exceptions included; otherwise a single failed check would
    // block all later ones.
    struct Bayrak
    {
        ~Bayrak() { calisiyor_ = false; }
    } bayrak;

    // The update client fills in the system clock when none is given.
    auto guncelleyici = std::make_shared<Guncelleyici>(ortam.guncelleyici);
    const std::function<qint64()> &saat = guncelleyici->ayarlar().saat;
    guncelleme::guncellemeArtiklariniSil(guncelleyici->ayarlar().geciciDizin,
                                         QDateTime::fromMSecsSinceEpoch(saat(), Qt::UTC));

    const QString calisanSurum = ortam.calisanSurum();
    const std::optional<GuncellemeBilgisi> bilgi = co_await guncelleyici->denetle(calisanSurum);
    if (!bilgi)
        co_return;

    const QStringList erteleme = ortam.ertelemeOku().split(QLatin1Char('|'));
    // Stored as "version|milliseconds", such as "2.1.0|1700000000000". It silences only that
    // version until that time; a different version is asked about, as is a malformed entry, whose
    // time reads as 0 or whose parts are not two.
    if (erteleme.size() == 2 && erteleme[0] == bilgi->surum && saat() < erteleme[1].toLongLong())
        co_return;

    QCoro::Task<bool> soru = sor(*bilgi, guncelleyici, calisanSurum);
    const bool evet = co_await std::move(soru);
    // True is the answer that puts the version off; false stores nothing, and the next check asks
    // again.
    if (!evet)
        co_return;
    // 86400000 ms is one day, counted from the answer rather than from when the question appeared.
    ortam.ertelemeYaz(bilgi->surum + QLatin1Char('|') + QString::number(saat() + 86400000));
}

// guncelleme ------------------------------------------------------------------

namespace guncelleme {

QString acikAnahtar()
{
    return QStringLiteral(KAVROLA_GUNCELLEME_ANAHTARI);
}

QString webAdresi()
{
    return QStringLiteral(KAVROLA_WEB_ADRESI);
}

bool guncellenebilir(const QString &programDizini)
{
    // The program counts as installed when the file named by kaldiriciAdi lies beside it; a folder
    // of that name does not count.
    return QFileInfo(QDir(programDizini).filePath(QLatin1String(kaldiriciAdi))).isFile();
}

bool guncellenebilir()
{
    return guncellenebilir(QCoreApplication::applicationDirPath());
}

// The exact bytes that are signed: head, version, size in decimal and digest, joined by "|". Any
// change here invalidates existing signatures.
QString imzaMetni(const QString &surum, qint64 boyut, const QString &sha256)
{
    return QLatin1String(imzaBasligi) + QLatin1Char('|') + surum + QLatin1Char('|')
        + QString::number(boyut) + QLatin1Char('|') + sha256;
}

// Compares number by number, not as text: 2.10.0 is newer than 2.9.5 because 10 > 9. Versions that
// differ only after "+" are equal.
int surumKarsilastir(const QString &a, const QString &b)
{
    const auto x = surumSayilari(a);
    const auto y = surumSayilari(b);
    for (std::size_t i = 0; i < 3; ++i) {
        if (x[i] != y[i])
            return x[i] > y[i] ? 1 : -1;
    }
    return 0;
}

void guncellemeArtiklariniSil(const QString &geciciDizin, const QDateTime &simdi)
{
    // Links are skipped: removing one would empty the folder it points to.
    const QFileInfoList girdiler = QDir(geciciDizin).entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &girdi : girdiler) {
        // The folder may be the system's shared temporary one, so only names with the download
        // prefix are touched.
        if (!girdi.fileName().startsWith(QLatin1String(klasorOneki)))
            continue;
        // A modification time in the future gives a negative age and is kept as well.
        if (girdi.lastModified().msecsTo(simdi) < artikYasi)
            continue;
        QDir(girdi.absoluteFilePath()).removeRecursively();
    }
}

std::optional<QStringList> kurulumParametreleri(const QString &kurulumDizini, bool kurulu,
                                                const QStringList &kokler)
{
    if (!kurulu)
        return std::nullopt;
    const QString dizin = ayiriciBirle(kurulumDizini).toLower();
    bool herkes = false;
    for (const QString &kok : kokler) {
        // The added slash makes the match end at a folder name: "c:/program files (x86)/app" does
        // not lie under "c:/program files". An empty root is skipped, as it would match any path
        // that starts with a slash.
        if (!kok.isEmpty() && dizin.startsWith(ayiriciBirle(kok).toLower() + QLatin1Char('/')))
            herkes = true;
    }
    // The update keeps the scope and folder of the running copy: under one of the roots it
    // installs for all users, elsewhere for the current one. The folder goes in its original
    // spelling.
    return QStringList{QStringLiteral("/SILENT"),
                       QStringLiteral("/SUPPRESSMSGBOXES"),
                       QStringLiteral("/NORESTART"),
                       QStringLiteral("/CLOSEAPPLICATIONS"),
                       herkes ? QStringLiteral("/ALLUSERS") : QStringLiteral("/CURRENTUSER"),
                       QStringLiteral("/DIR=") + kurulumDizini};
}

QCoro::Task<int> surecBaslat(QString program, QStringList argumanlar)
{
    // A downloaded file carries no execute permission where the system asks for one.
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner | QFileDevice::ExeUser);

    // Lives in the coroutine frame until the process has ended. Destroying a running QProcess
    // kills it, so the returned task must be kept until it completes.
    QProcess surec;
    surec.setProgram(program);
    surec.setArguments(argumanlar);
    surec.setStandardOutputFile(QProcess::nullDevice());
    surec.setStandardErrorFile(QProcess::nullDevice());
    Haberci haberci;
    haberci.dinle(&surec, &QProcess::stateChanged);
    haberci.dinle(&surec, &QProcess::errorOccurred);
    haberci.dinle(&surec, &QProcess::finished);

    surec.start();
    while (surec.state() == QProcess::Starting)
        co_await haberci.bekle(std::chrono::milliseconds(-1));
    // A process that started and ended quickly is also NotRunning here; the error kind tells it
    // from one that never started.
    if (surec.state() == QProcess::NotRunning && surec.error() == QProcess::FailedToStart)
        throw std::runtime_error(surec.errorString().toStdString());
    while (surec.state() != QProcess::NotRunning)
        co_await haberci.bekle(std::chrono::milliseconds(-1));
    // A crash has no meaningful exit code and is reported as -1.
    co_return surec.exitStatus() == QProcess::NormalExit ? surec.exitCode() : -1;
}

KurulumOrtami KurulumOrtami::varsayilan()
{
    return {QCoreApplication::applicationDirPath(), QProcessEnvironment::systemEnvironment(), &surecBaslat};
}

QCoro::Task<int> kurulumuBaslat(QString dosya, KurulumOrtami ortam)
{
    // The roots of machine-wide installs on Windows. A variable that is not set gives an empty
    // text, which kurulumParametreleri skips.
    const QStringList kokler{ortam.ortam.value(QStringLiteral("ProgramFiles")),
                             ortam.ortam.value(QStringLiteral("ProgramW6432")),
                             ortam.ortam.value(QStringLiteral("ProgramFiles(x86)"))};
    const auto argumanlar = kurulumParametreleri(QDir::toNativeSeparators(ortam.programDizini),
                                                 guncellenebilir(ortam.programDizini), kokler);
    // Thrown before anything is started: a copy that was not installed has no installation to
    // renew.
    if (!argumanlar)
        throw GuncellemeHatasi(
            QStringLiteral("Bu kopya kurulumla yüklenmemiş; yeni sürümü siteden indirip kurun."));
    QCoro::Task<int> kurulum = ortam.baslatici(std::move(dosya), *argumanlar);
    co_return co_await std::move(kurulum);
}

QCoro::Task<int> kurulumuBaslat(QString dosya)
{
    KurulumOrtami ortam = KurulumOrtami::varsayilan();
    co_return co_await kurulumuBaslat(std::move(dosya), std::move(ortam));
}

} // namespace guncelleme

