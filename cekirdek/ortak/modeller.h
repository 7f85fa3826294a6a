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

// One student of the school as the server sends it; the one student record of
// the program. A graduate (with a graduation date) is on no list any more.
struct Ogrenci
{
    QString id;
    QString numara;
    QString birim; // empty: the main unit
    QString ad;
    QString soyad;
    QString sinif;
    QString dal;
    QString koy;
    QString oda;
    QString kurum;
    std::optional<QString> cinsiyet; // "K", "E"; absent when not entered
    bool kilikKiyafet = false;
    bool yemekhane = false;
    bool tasimali = false;
    bool pansiyon = false;
    std::optional<QString> mezunTarihi; // "yyyy-MM-dd"
    bool foto = false;
    std::optional<QString> fotoRiza; // "yyyy-MM-dd"

    // Raises TurHatasi for a missing id, numara or ad, or a text key that
    // holds another type. Flags count only when exactly true.
    static Ogrenci json(const Json &nesne);

    // On the list with this key ("kilik_kiyafet", "yemekhane", "tasimali",
    // "pansiyon"); any other key gives false.
    bool listede(const QString &liste) const;
    QString tamAd() const;
    // The canonical class, followed by the unit in parentheses when it has one.
    QString sinifGosterim() const;

    // The four student lists by key, in their fixed order, with their labels.
    struct Liste
    {
        QString anahtar;
        QString etiket;
    };
    static const QList<Liste> &listeler();
    // The lists a school offers: the general list always, the others when the
    // school's module of the same key is on. Without a school only the first.
    static QList<Liste> sunulanListeler(const OkulBilgisi *okul);

    bool operator==(const Ogrenci &) const = default;
};
