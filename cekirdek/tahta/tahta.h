#pragma once

// The rules of the boards screen, without widgets: the daily codes and their
// offline copy, the board and announcement records, versions, last-seen and
// status texts, the commands' questions and answers, the maintenance code's
// hour and the addresses a board may be sent to.

#include "cekirdek/ortak/modeller.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace tahta {

// An id that cannot stand as one path segment (empty, "." or ".."): nothing
// is sent for it.
class GecersizKimlik : public std::invalid_argument
{
public:
    GecersizKimlik();
};

// An id or a session id as one encoded path segment; raises GecersizKimlik
// for an id that would name another resource once the path is resolved.
QString parca(const QString &kimlik);

// --- Daily codes

// One day's code: the six digits and the day they open the boards.
struct Sifre
{
    QString sifre;
    QString tarih; // "yyyy-MM-dd"
    bool operator==(const Sifre &) const = default;
};

// The previous key's code for today, for boards that have not yet received
// the new key.
struct EskiSifre
{
    QString bugun;
    QStringList tahtalar;
    bool operator==(const EskiSifre &) const = default;
};

// The code answer as the service sends it (and as the offline copy keeps it).
struct SifreCevabi
{
    std::optional<Sifre> bugun;
    std::optional<Sifre> yarin;
    std::optional<EskiSifre> eski;

    // Raises TurHatasi when an object that is present holds a value of the
    // wrong kind; a value that is not an object counts as absent.
    static SifreCevabi oku(const Json &cevap);
};

// A code record from one value: none when it is not an object; TurHatasi
// when `tarih` or `sifre` are not texts.
std::optional<Sifre> sifre(const Json &deger);

// What the offline copy shows today: the first of its `bugun` and `yarin`
// dated `bugun` (none when neither is). None at the outer level when the
// copy cannot be read, which leaves the card as it was.
std::optional<std::optional<Sifre>> saklanandan(const QString &kopya, const QString &bugun);

// A code split after its third character: "123 456"; a shorter code whole.
QString bolunmus(const QString &sifre);

// The line under the code: the day, tomorrow's code while revealed and the
// offline mark, joined by "  •  ".
QString kartSatiri(const std::optional<Sifre> &bugun, const std::optional<Sifre> &yarin, bool gorunur,
                   bool internetsiz);
// The old-code line shown while revealed.
QString eskiSifreSatiri(const EskiSifre &eski);

// --- Boards

struct TahtaKaydi
{
    QString id;
    QString ad;
    bool cevrimici = false;
    bool kilitli = false;
    std::optional<QString> sonGorulme;
    std::optional<QString> surum;
    std::optional<QString> mac;

    // Lenient: a missing or mistyped value falls back to its default, so one
    // odd record never breaks the list.
    static TahtaKaydi fromJson(const Json &nesne);
    bool operator==(const TahtaKaydi &) const = default;
};

// The `tahtalar` list of the board-list answer; TurHatasi when it is not a
// list. Elements that are not objects are skipped.
QList<TahtaKaydi> tahtalar(const Json &cevap);

// Positive when version a is newer than b, zero when equal, negative when
// older: the first three dot-separated numbers before any "+" count, a piece
// that is not a decimal number counts 0. Numbers of any length compare
// without overflow; the result's magnitude is capped.
int surumKarsilastir(const QString &a, const QString &b);

// The last-seen text of a contact time, measured at `simdi`.
QString once(const QDateTime &sonGorulme, const QDateTime &simdi);
// The row's status text under the board's name.
QString durumMetni(const TahtaKaydi &tahta, const QDateTime &simdi);

// The boards that the search text lists, as indexes into the list, in order.
QList<qsizetype> suz(const QList<TahtaKaydi> &liste, const QString &aranan);

// The number of boards connected now.
int bagliSayisi(const QList<TahtaKaydi> &liste);

// The action sheet's update entry.
struct Guncelleme
{
    bool yeniVar = false;
    QString baslik;
    QString satir;
};
Guncelleme guncelleme(const TahtaKaydi &tahta, const std::optional<QString> &enYeniSurum);

// The sheet's line under "Okuldan çıkar": the MAC and version that are known.
QString cikarSatiri(const TahtaKaydi &tahta);

// --- Commands

struct Onay
{
    QString baslik;
    QString metin;
    QString dugme;
    bool tehlikeli = true;
};

// The question a command to one board asks first, none for "ac" and "kilitle".
std::optional<Onay> komutOnayi(const QString &komut, const TahtaKaydi &tahta,
                               const std::optional<QString> &enYeniSurum);
// The question of a command to all boards ("kilitle" or "kapat").
Onay hepsineOnayi(const QString &komut);

struct Bildirim
{
    QString metin;
    bool hata = false;
    bool operator==(const Bildirim &) const = default;
};

// The notification after a command to one board, from the service's answer.
Bildirim komutBildirimi(const QString &komut, const QString &ad, const Json &cevap);
// The notification after a command to all boards.
QString hepsineBildirimi(const Json &cevap);

// --- Writes on what the list showed

// What a board's row shows that a write on it goes by: its name and device.
Json gorulenTahta(const TahtaKaydi &tahta);
// The board `id` of a board-list answer as `gorulenTahta` has it; null when
// it is gone.
Json listedekiTahta(const Json &cevap, const QString &id);
// The boards of a list by id and name: what a command to all of them goes to.
Json tahtaKimlikleri(const QList<TahtaKaydi> &liste);
// The question when the board named `ad` ("“9-A” tahtası") reads as `simdi`
// (`gorulenTahta`'s shape) since its row showed it.
QString tahtaDegisimMetni(const QString &ad, const Json &simdi);
// The question when the school's boards (`tahtaKimlikleri`'s shape) changed
// since the list showed them.
QString tahtalarDegisimMetni(const Json &gorulen, const Json &simdi);

// --- Maintenance code

// The hour the code was issued for: characters 12 and 13 of `saat`.
std::optional<int> bakimSaati(const QString &saat);
// The explanation under the maintenance code, valid until the next hour's :59.
QString bakimMetni(int saat);

// --- Announcements

struct Duyuru
{
    QString id;
    QString metin;
    std::optional<QString> bitis; // "yyyy-MM-dd"; none: no end
    bool gecerli = false;
    QString olusturan;

    static Duyuru fromJson(const Json &nesne);
};

// The `duyurular` list of an answer; TurHatasi when it is not a list.
QList<Duyuru> duyurular(const Json &cevap);
// What an announcement's row shows that its delete goes by; the one `id` of
// an answer the same way, null when it is gone.
Json gorulenDuyuru(const Duyuru &duyuru);
Json listedekiDuyuru(const Json &cevap, const QString &id);
// The question when the announcement reads as `simdi` since its row showed it.
QString duyuruDegisimMetni(const Json &simdi);
// All that an announcement's row shows.
QByteArray satirAnahtari(const Duyuru &duyuru);
// "Süresi doldu", "Süresiz" or the end day followed by " gününe kadar".
QString duyuruDurumu(const Duyuru &duyuru);
// A day in the pattern "d MMMM" followed by " gününe kadar".
QString gunuMetni(const QDate &gun);

// --- Links

// The clipboard's text offered in the link field: trimmed, and only when it
// begins with "http://" or "https://".
QString panodanBaglanti(const QString &pano);
// Only an http or https address with a host and no user name or password
// may be sent to a board's browser.
bool acilabilirBaglanti(const QString &adres);

// Turkish dates of the screen.
QString turkceTarih(const QDate &gun, const QString &kalip);

} // namespace tahta
