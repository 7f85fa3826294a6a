#pragma once

// What the administration tabs compute without a window: the school
// settings' bodies, the logo as it is uploaded, the student list counts, the
// kinds of data reset, the announcement form's rules and the answers that
// say a record is gone.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>
#include <utility>
#include <variant>
#include <nlohmann/json.hpp>

struct OkulBilgisi;

namespace okul_ayarlari {

using Json = nlohmann::ordered_json;

struct Yardimci
{
    QString anahtar;
    QString etiket;
    // Shown only while the school has this module; empty: always.
    QString modul;
};
// The eight responsibilities of the deputy principals in their order.
const QList<Yardimci> &yardimcilar();

// PUT /v1/yonetim/okul/mudur: the principal, the title and all eight deputy
// keys, hidden ones included, each trimmed.
Json mudurGovdesi(const QString &ad, const QString &unvan, const QList<std::pair<QString, QString>> &yardimcilar);
// What of the school record that save carries, from its body or from the
// record: a title left empty reads as the tab shows it, "Okul Müdürü".
Json mudurOzu(const Json &govde);
Json mudurOzu(const OkulBilgisi &okul);

// PUT /v1/yonetim/okul/birimler: {birimler: the names in their order}; also
// what of the school record that save carries.
Json birimGovdesi(const QStringList &birimler);

// Appends a unit unless one of the same name in plain (not Turkish) lower
// case is there; an empty name adds nothing. Gives whether it was added.
bool birimEkle(QStringList &birimler, const QString &ad);

inline constexpr int logoKenari = 600;
inline constexpr int logoKalitesi = 85;

struct Logo
{
    QString tur; // "image/png" or "image/jpeg"
    QByteArray bayt;
    // PUT /v1/yonetim/okul/logo: {tur, veri: Base64}
    Json govde() const;
};

// The type the upload names by the first bytes: PNG (more than 4 bytes,
// 0x89 0x50) or JPEG (more than 3 bytes, 0xFF 0xD8); none otherwise.
std::optional<QString> logoTuru(const QByteArray &bayt);

// A picked picture made ready for upload within 600 x 600 and quality 85:
// read with a bounded reader (the file's size and the picture's dimensions
// are checked before decoding), scaled down and encoded again in its own
// format. Gives the message to show when it cannot be used.
std::variant<Logo, QString> logoHazirla(const QString &yol);
std::variant<Logo, QString> logoHazirla(const QByteArray &bayt);

// What the user saw of the school's logo, to compare before it is replaced
// or deleted: {"logo": the digest of its bytes, null when there is none}.
Json logoOzu(const std::optional<QByteArray> &bayt);
// The question about a logo changed since the user saw it; `sonra` says
// what the write would do to it.
QString logoDegisimMetni(const Json &gorulen, const Json &simdi, const QString &sonra);

} // namespace okul_ayarlari

namespace ogrenci_sayilari {

using Json = nlohmann::ordered_json;

// List key to unit to number of students; a list without students is absent.
using Sayilar = QMap<QString, QMap<QString, int>>;

// From the answer of GET /v1/ogrenciler (raises TurHatasi on a wrong form);
// graduates are on no list.
Sayilar say(const Json &cevap);

// What the count line of a list shows.
struct SayiSatiri
{
    int toplam = 0;
    // "Örgün 5  ·  MESEM 2"; empty without units or students.
    QString dokum;
};
SayiSatiri satir(const Sayilar &sayilar, const QString &liste, const QStringList &birimler);

} // namespace ogrenci_sayilari

namespace veri_sifirlama {

struct Silme
{
    QString dugme;
    QString ne;
    QString modul; // empty: offered always
    QString baslik;
    QString metin;
};
// The kinds of permanent deletion offered to a school, in their order.
QList<Silme> silmeler(const OkulBilgisi *okul);

// The notice after a list was emptied: "12 öğrenci yemekhane listesinden
// çıkarıldı."
QString bosaltmaBildirimi(const nlohmann::ordered_json &cevap, const QString &listeEtiketi);

} // namespace veri_sifirlama

namespace duyurular {

using Json = nlohmann::ordered_json;

bool gonderilebilir(const QString &metin, bool herkese, int secilen, bool gonderiliyor);
// {metin: trimmed} and, only when not to everyone, alicilar in their order.
Json govde(const QString &metin, bool herkese, const QStringList &alicilar);
// The message field once `gonderilen` went out, from what it holds now
// (`simdi`): empty when nothing was typed since; what was typed after the
// sent text, without the blanks in between; all of it when the sent text
// itself was changed meanwhile, as then it is no longer what went out.
QString gonderilmeyen(const QString &simdi, const QString &gonderilen);
// The sent list of an answer; raises TurHatasi when `duyurular` is not a
// list of objects.
QList<Json> liste(const Json &cevap);
// The accounts a message may be sent to: active ones other than oneself.
QList<std::pair<QString, QString>> alicilar(const Json &cevap, const std::optional<QString> &benimId);
// An announcement as a question names it: its first words, on one line, in
// straight double quotes; "…" where it was cut.
QString ilkSozcukler(const QString &metin);
// What a withdrawal acts on of an announcement, as its card shows it: its
// text, author, time, recipients and whether it was withdrawn (not how many
// read it meanwhile).
Json geriCekmeOzu(const Json &duyuru);
// The question about an announcement changed since its card showed it, or
// standing for another under its id now.
QString degisimMetni(const Json &gorulen, const Json &simdi);

} // namespace duyurular

namespace yonetim_istekleri {

// The service refused a write because the record it names is gone (deleted
// meanwhile, by a colleague or on a phone): the view that still shows the
// record loads its list again.
bool kayitGitti(const std::exception &hata);

} // namespace yonetim_istekleri
