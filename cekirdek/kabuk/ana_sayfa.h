#pragma once

#include "cekirdek/ortak/modeller.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <optional>

// What the home page shows, worked out from the profile and the day's
// summary; the page only lays it out.
namespace ana_menu {

inline constexpr QRgb kehribar = 0xFFC9851A;
inline constexpr QRgb yesil = 0xFF2F8F5B;
inline constexpr QRgb kirmizi = 0xFFD2453B;
inline constexpr QRgb vurgu = 0xFFB9532F;
inline constexpr QRgb camgobegi = 0xFF1F7A7A;

inline constexpr auto yetkili = u"YETKİLİ";
inline constexpr auto tebligBekliyor = u"TEBLİĞ BEKLİYOR";

// One module card. `ikon` is the name of the card's 3-D picture
// ("dersProgrami", "kiyafet", ...).
struct ModulKartiBilgisi
{
    QString baslik;
    QString aciklama;
    QString ikon;
    QString bolum;
    std::optional<QString> erisim;
    bool erisimAcik = false;
    std::optional<QString> durum;
    std::optional<QRgb> vurgu;

    bool operator==(const ModulKartiBilgisi &) const = default;
};

// One tile of today's duties in the welcome panel.
struct GorevKarosu
{
    QString metin;
    QString ikon;

    bool operator==(const GorevKarosu &) const = default;
};

// One warning box above the cards; a box with a section switches the shell
// to it when clicked.
struct Uyari
{
    enum class Ikon { bilgi, kisiSilme };

    QString metin;
    QRgb renk = kehribar;
    Ikon ikon = Ikon::bilgi;
    std::optional<QString> bolum;

    bool operator==(const Uyari &) const = default;
};

// The greeting for the local hour.
QString selam(const QTime &saat);
// The text before the first space of a full name.
QString ilkAd(const QString &adSoyad);
// A "yyyy-MM-dd" day as "5 Mart 2025, Çarşamba"; anything else unchanged.
QString tarihYazisi(const QString &bugun);
QList<GorevKarosu> bugunkuGorevler(const Kullanici &kullanici);

// The cards of the "Modüller" grid, in order, for the school's modules.
QList<ModulKartiBilgisi> modulKartlari(const Profil &profil, const std::optional<Json> &ozet,
                                       const QMap<QString, int> &turSaatleri, const QDateTime &simdi);
// The two cards of the "Yönetim" grid.
QList<ModulKartiBilgisi> yonetimKartlari();
// The boarding card's status text; none without a boarding summary.
std::optional<QString> pansiyonDurumu(const std::optional<Json> &ozet, const QMap<QString, int> &turSaatleri,
                                      const QDateTime &simdi);

// The boxes that follow the profile (single administrator, own deletion
// request).
QList<Uyari> uyarilar(const Profil &profil);
// The whole column: the lost connection first, then the profile's boxes,
// then other users' deletion requests.
QList<Uyari> uyariSutunu(bool cevrimdisi, const Profil &profil, const QStringList &silmeIsteyenler);
QString silmeTalebiMetni(const QStringList &adlar);
// From the answer of GET /v1/yonetim/kullanicilar: the names of the accounts
// that asked for their deletion, in list order.
QStringList silmeIsteyenler(const Json &cevap);

} // namespace ana_menu
