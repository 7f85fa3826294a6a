#pragma once

#include <QLatin1String>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QCoro/QCoroTask>

#include <optional>
#include <stdexcept>

// The platform's secure store failed.
class GizliDepoHatasi : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The secure store for credentials (Secret Service on Linux, the credential
// store on Windows): texts by key. Every operation may fail with
// GizliDepoHatasi. The session owns the one instance.
class TelefonGizliDeposu
{
public:
    // `hizmet` names the program's entries in the platform's store.
    explicit TelefonGizliDeposu(QString hizmet = QStringLiteral("Kavrola"));
    TelefonGizliDeposu(const TelefonGizliDeposu &) = delete;
    TelefonGizliDeposu &operator=(const TelefonGizliDeposu &) = delete;
    virtual ~TelefonGizliDeposu();

    // The stored text, or none when the key holds nothing.
    virtual QCoro::Task<std::optional<QString>> oku(QString anahtar);
    virtual QCoro::Task<> yaz(QString anahtar, QString deger);
    // Deleting a key that holds nothing succeeds.
    virtual QCoro::Task<> sil(QString anahtar);

private:
    QString hizmet_;
};

// An in-memory secure store for tests, with failures on demand.
class BellekGizliDeposu : public TelefonGizliDeposu
{
public:
    QCoro::Task<std::optional<QString>> oku(QString anahtar) override;
    QCoro::Task<> yaz(QString anahtar, QString deger) override;
    QCoro::Task<> sil(QString anahtar) override;

    QMap<QString, QString> kayitlar;
    // The next this many reads (writes, deletes) fail.
    int okumaHatasi = 0;
    int yazmaHatasi = 0;
    int silmeHatasi = 0;
    // Every key that was deleted, in order.
    QStringList silinenler;
};

// The preference store (QSettings): the user's choices and the session's
// cached, non-secret data. Secrets never go here.
namespace tercih {

inline constexpr QLatin1String okulKodu{"okul_kodu"};
inline constexpr QLatin1String okulAdi{"okul_adi"};
inline constexpr QLatin1String sonKullaniciAdi{"son_kullanici_adi"};
inline constexpr QLatin1String profil{"profil"};
inline constexpr QLatin1String temaKoyu{"tema_koyu"};
inline constexpr QLatin1String guncellemeErtelenen{"guncelleme_ertelenen"};
inline constexpr QLatin1String yonlendirmeKapali{"yonlendirme_kapali"};
inline constexpr QLatin1String mesemOneriTercihi{"mesem_oneri_tercihi"};

std::optional<QString> metin(QLatin1String anahtar);
void metinYaz(QLatin1String anahtar, const QString &deger);
// A missing or unreadable value counts as `varsayilan`.
bool mantiksal(QLatin1String anahtar, bool varsayilan = false);
void mantiksalYaz(QLatin1String anahtar, bool deger);
void sil(QLatin1String anahtar);

} // namespace tercih
