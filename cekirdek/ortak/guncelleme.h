#pragma once

// Self-update of an installed copy: the signed manifest, the verified
// download of the installer and its silent start.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QCoro/QCoroTask>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>

class QNetworkAccessManager;

using Json = nlohmann::ordered_json;

// An accepted update. Only `coz` makes one, after every check has passed.
struct GuncellemeBilgisi
{
    QString surum;
    QString dosya;
    QString sha256;
    qint64 boyut = 0;

    // The manifest's values when they are well formed, newer than the
    // running version and signed with `acikAnahtar` (Base64).
    static std::optional<GuncellemeBilgisi> coz(const Json &manifest, const QString &calisanSurum,
                                                const QString &acikAnahtar);
    static bool imzaDogru(const QString &surum, qint64 boyut, const QString &sha256,
                          const QString &imza, const QString &acikAnahtar);
};

// Set by the dialog's "İptal"; the download looks at it before every piece.
class IptalBelirteci
{
public:
    void iptalEt() { iptal_ = true; }
    bool iptalEdildi() const { return iptal_; }

private:
    bool iptal_ = false;
};

// The download noticed the cancel token.
class GuncellemeIptal : public std::exception
{
public:
    const char *what() const noexcept override;
};

// An update failure with a ready message for the user.
class GuncellemeHatasi : public std::exception
{
public:
    explicit GuncellemeHatasi(QString mesaj);
    const QString &mesaj() const { return mesaj_; }
    const char *what() const noexcept override { return metin_.constData(); }

private:
    QString mesaj_;
    QByteArray metin_;
};

// The update client of one check: its own HTTP client, the service's base
// addresses in fixed order and the public key that signs the manifest.
class Guncelleyici
{
public:
    using Ilerleme = std::function<void(double)>;

    struct Ayarlar
    {
        QList<QUrl> tabanAdresleri;
        QString acikAnahtar;
        QString geciciDizin;
        // For the manifest's complete answer.
        std::chrono::milliseconds manifestSuresi{15000};
        // For the installer's answer to begin, and between two of its pieces.
        std::chrono::milliseconds yanitSuresi{30000};
        std::chrono::milliseconds parcaSuresi{60000};
        // Milliseconds since 1970-01-01 UTC.
        std::function<qint64()> saat;

        // The service's addresses, the configured key, the system's
        // temporary folder and the system clock.
        static Ayarlar varsayilan();
    };

    explicit Guncelleyici(Ayarlar ayarlar);
    Guncelleyici(const Guncelleyici &) = delete;
    Guncelleyici &operator=(const Guncelleyici &) = delete;
    ~Guncelleyici();

    const Ayarlar &ayarlar() const { return ayarlar_; }

    // Fetches and judges the manifest; nothing when there is no acceptable update.
    QCoro::Task<std::optional<GuncellemeBilgisi>> denetle(QString calisanSurum);

    // Downloads the installer into a new folder of the temporary folder and
    // gives the verified file. Throws GuncellemeIptal or GuncellemeHatasi.
    QCoro::Task<QString> indir(GuncellemeBilgisi bilgi, Ilerleme ilerleme,
                               std::shared_ptr<IptalBelirteci> iptal);
    // One attempt on one address.
    QCoro::Task<QString> tekIndir(QUrl adres, GuncellemeBilgisi bilgi, Ilerleme ilerleme,
                                  std::shared_ptr<IptalBelirteci> iptal);

private:
    Ayarlar ayarlar_;
    std::unique_ptr<QNetworkAccessManager> ag_;
};

// One update check at a time, process-wide: a check whose dialog is still
// open makes every later one return at once.
class GuncellemeTakibi
{
public:
    // Shows the dialog and completes when it has closed; false when there is
    // nowhere to show it (the deferral is then not recorded).
    using Sor = std::function<QCoro::Task<bool>(GuncellemeBilgisi bilgi,
                                                std::shared_ptr<Guncelleyici> guncelleyici,
                                                QString calisanSurum)>;

    struct Ortam
    {
        Guncelleyici::Ayarlar guncelleyici;
        std::function<QString()> calisanSurum;
        // The preference "guncelleme_ertelenen".
        std::function<QString()> ertelemeOku;
        std::function<void(const QString &)> ertelemeYaz;

        // The update client's defaults and the preference store.
        static Ortam varsayilan(std::function<QString()> calisanSurum);
    };

    static QCoro::Task<> denetle(Ortam ortam, Sor sor);
    static bool calisiyor() { return calisiyor_; }

private:
    static bool calisiyor_;
};

namespace guncelleme {

// The uninstaller that the installer places beside the program.
inline constexpr char kaldiriciAdi[] = "unins000.exe";
inline constexpr char klasorOneki[] = "kavrola-guncelleme-";

// The configured public key (Base64) and the product's web site.
QString acikAnahtar();
QString webAdresi();

// True when the uninstaller lies in the program's folder.
bool guncellenebilir(const QString &programDizini);
bool guncellenebilir();

// The text that the manifest's signature covers.
QString imzaMetni(const QString &surum, qint64 boyut, const QString &sha256);

// Positive when a is newer than b, negative when older, 0 when equal; only
// the first three numbers before any "+" count.
int surumKarsilastir(const QString &a, const QString &b);

// Removes download folders left in the temporary folder an hour or more ago.
void guncellemeArtiklariniSil(const QString &geciciDizin, const QDateTime &simdi);

// The installer's switches, or nothing when the copy is not installed.
std::optional<QStringList> kurulumParametreleri(const QString &kurulumDizini, bool kurulu,
                                                const QStringList &kokler);

// Starts a program directly (never through a shell) and gives its exit code.
using SurecBaslatici = std::function<QCoro::Task<int>(QString program, QStringList argumanlar)>;
QCoro::Task<int> surecBaslat(QString program, QStringList argumanlar);

struct KurulumOrtami
{
    QString programDizini;
    QProcessEnvironment ortam;
    SurecBaslatici baslatici;

    // The running program's folder, the process environment and surecBaslat.
    static KurulumOrtami varsayilan();
};

// Runs the downloaded installer silently over the installed copy and gives
// its exit code. Throws GuncellemeHatasi when the copy is not installed.
QCoro::Task<int> kurulumuBaslat(QString dosya, KurulumOrtami ortam);
QCoro::Task<int> kurulumuBaslat(QString dosya);

} // namespace guncelleme
