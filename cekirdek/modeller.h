#pragma once

// Shared records of the program, read from and written to the server's JSON.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

// A required key is missing or a value has the wrong type.
class TurHatasi : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Today's MESEM lessons of the user and those whose roll call is pending.
struct MesemBugun
{
    int ders = 0;
    int bekleyen = 0;
    bool operator==(const MesemBugun &) const = default;
};

// The signed-in user as the server describes it.
struct Kullanici
{
    QString id;
    QString adSoyad;
    QString kullaniciAdi;
    QString rol;
    bool sifreDegistirmeli = false;
    QStringList nobetlerBugun;
    QStringList nobetYerleriBugun;
    QStringList tebligBekleyen;
    QStringList pansiyonNobeti;
    QStringList pansiyonTebligBekleyen;
    std::optional<QString> gorevYeri;
    bool silmeTalebi = false;
    bool kvkkOnayli = true;
    QStringList sinavGorevleriBugun;
    std::optional<MesemBugun> mesemBugun;

    static Kullanici fromJson(const Json &nesne);
    Json toJson() const;

    bool yoneticiMi() const { return rol == QLatin1String("yonetici"); }
    bool disGorevliMi() const { return rol == QLatin1String("dis_gorevli"); }
    // A copy that no longer has to change the password.
    Kullanici sifreDegisti() const;

    bool operator==(const Kullanici &) const = default;
};

// The school as the server describes it.
struct OkulBilgisi
{
    QString id;
    QString ad;
    QString kisaAd;
    QStringList moduller{QStringLiteral("kilik_kiyafet")};
    int yoneticiSayisi = 2;
    QStringList birimler;
    QString mudurAdi;
    QString mudurUnvani = QStringLiteral("Okul Müdürü");
    bool logoVar = false;
    bool ogrenciFotografi = false;
    // The deputy principal in charge of an area, by area key.
    QMap<QString, QString> mudurYardimcilari;

    static OkulBilgisi fromJson(const Json &nesne);
    Json toJson() const;

    bool modulAcik(const QString &anahtar) const { return moduller.contains(anahtar); }
    // The short name when it has any text, else the full name.
    QString baslikAdi() const;

    bool operator==(const OkulBilgisi &) const = default;
};

// The signed-in user, the school and the server's date of today.
struct Profil
{
    Kullanici kullanici;
    OkulBilgisi okul;
    QString bugun; // "yyyy-MM-dd"

    // Reads the profile object (the sign-in answer carries the same keys).
    static Profil fromJson(const Json &nesne);
    Json toJson() const;

    Profil kvkkOnaylandi() const;
    Profil sifreDegisti() const;

    bool operator==(const Profil &) const = default;
};
