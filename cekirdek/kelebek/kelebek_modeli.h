#pragma once

// The exam-seating records as the server keeps them: the setup (settings,
// rooms, sections, teachers, special cases, the list of sessions), the
// students of the gender entry and the pickers, and one exam session in
// full. The server places and checks; these records only read its answers
// and derive what the screens and printouts show. Readers raise TurHatasi on
// a missing required key, a value of the wrong type or a list element that
// is not an object. Records are values: an edit makes a copy.

#include "cekirdek/ortak/modeller.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

namespace kelebek_modeli {

// Class order: level (HAZIRLIK as 8, none as 99), then the names as text.
int sinifSirasiKarsilastir(const QString &a, const QString &b);
// A class name's place in that order, worked out once (the level takes a
// pattern match): keys compared with `<` order as the names do.
struct SinifAnahtari
{
    int sira;
    QString ad;
    bool operator<(const SinifAnahtari &o) const
    {
        return sira != o.sira ? sira < o.sira : QString::compare(ad, o.ad, Qt::CaseSensitive) < 0;
    }
};
SinifAnahtari sinifAnahtari(const QString &sinif);

// Sorts `liste` stably by a key made once for each element, not once per
// comparison: lists of thousands are sorted on every refresh.
template <typename Liste, typename Anahtar>
void anahtarlaDiz(Liste &liste, Anahtar anahtar)
{
    using A = std::decay_t<decltype(anahtar(*liste.begin()))>;
    std::vector<std::pair<A, qsizetype>> anahtarlar;
    anahtarlar.reserve(size_t(liste.size()));
    for (qsizetype i = 0; i < qsizetype(liste.size()); ++i)
        anahtarlar.emplace_back(anahtar(liste[i]), i);
    std::stable_sort(anahtarlar.begin(), anahtarlar.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    Liste sirali;
    sirali.reserve(liste.size());
    for (const auto &[a, i] : anahtarlar)
        sirali.push_back(std::move(liste[i]));
    liste = std::move(sirali);
}
// The level of the class ("9", "10", "HAZIRLIK"), or the name unchanged.
QString sinifDuzeyiAdi(const QString &sinif);
// "9. sınıf Fizik", "HAZIRLIK İngilizce (Meslek)".
QString kelebekSinavAdi(const QString &birim, const QString &sinif, const QString &ders);
// The key of an exam type: unit, level name and lesson joined by "|".
QString turAnahtari(const QString &birim, const QString &sinif, const QString &ders);

// The path of one session. The id goes in as one encoded segment; an empty
// id, "." or ".." would name the collection or its parent, so they raise
// std::invalid_argument before anything is sent.
QString oturumYolu(const QString &id);

// A list of texts as a JSON array.
Json jsonListesi(const QStringList &metinler);

// Seats of a grid of the given sizes, in 64 bits: 0 when a size is 0 or
// less, the largest value when the product does not fit.
qint64 koltukSayisi(qint64 sutun, qint64 sira, qint64 kisi);

} // namespace kelebek_modeli

class KelebekSalon;

namespace kelebek_modeli {

// How a room's grid is drawn on the plans, in the dialog and on paper:
// nothing for a size of 0 or less, a note instead of seats past
// 50 × 50 × 4, the seats otherwise.
enum class IzgaraCizimi { bos, cizilir, cokBuyuk };
IzgaraCizimi izgaraCizimi(const KelebekSalon &salon);
QString cokBuyukMetni(const KelebekSalon &salon);

} // namespace kelebek_modeli

// An exam room with its desk grid. Sizes are kept as the server sent them,
// so a room is written back as it was read.
class KelebekSalon
{
public:
    QString id; // empty for a room not saved yet
    QString ad;
    qint64 sutun = 3;
    qint64 sira = 5;
    qint64 kisi = 2;
    std::set<qint64> kapali;

    static KelebekSalon json(const Json &nesne);
    // The written form: id (when set), ad, sutun, sira, kisi, kapali ascending.
    Json json() const;

    struct Degisiklik
    {
        std::optional<QString> ad{};
        std::optional<qint64> sutun{};
        std::optional<qint64> sira{};
        std::optional<qint64> kisi{};
        std::optional<std::set<qint64>> kapali{};
    };
    // A copy with the given values; closed seats above the new grid's seat
    // count are dropped.
    KelebekSalon kopya(const Degisiklik &d) const;

    qint64 koltukSayisi() const { return kelebek_modeli::koltukSayisi(sutun, sira, kisi); }
    // Seats less the closed ones inside the grid; never negative.
    qint64 kapasite() const;
    // The desk mate's seat; none with one seat per desk, outside the grid or
    // when the mate's seat is closed.
    std::optional<qint64> masaEsi(qint64 koltuk) const;

    bool operator==(const KelebekSalon &) const = default;
};

struct KelebekSubesi
{
    QString birim;
    qint64 cinsiyetsiz = 0;
    qint64 ogrenci = 0;
    QString sinif;
};

struct KelebekOgretmeni
{
    QString adSoyad;
    qint64 gorevSayisi = 0;
    QString id;
    QString rol = QStringLiteral("ogretmen");
};

struct KelebekOzelDurum
{
    QString ogrenciId;
    QString numara;
    QString adSoyad;
    QString sinif;
    QString birim;
    bool onSira = false;
    std::optional<QString> salonId;
    bool tek = false;

    static KelebekOzelDurum json(const Json &nesne);

    struct Degisiklik
    {
        std::optional<bool> onSira{};
        std::optional<QString> salonId{};
        bool salonSil = false;
        std::optional<bool> tek{};
    };
    KelebekOzelDurum kopya(const Degisiklik &d) const;

    bool operator==(const KelebekOzelDurum &) const = default;
};

struct KelebekOturumOzeti
{
    QString id;
    QString ad;
    QString tarih;
    std::optional<qint64> dersSaati;
    QString baslangic;
    QString bitis;
    bool yerlesti = false;
    bool yayinda = false;
    bool gecmis = false;
    qint64 ogrenci = 0;
    qint64 salon = 0;
    QStringList subeler; // in class order

    static KelebekOturumOzeti json(const Json &nesne);
};

// The setup, the answer of GET /v1/yonetim/kelebek.
struct KelebekVeri
{
    QString cinsiyet = QStringLiteral("yok");
    QString gozetmen = QStringLiteral("otomatik");
    QStringList muaflar; // distinct, in the order received
    QList<KelebekSalon> salonlar;
    QList<KelebekSubesi> subeler; // by unit, then class order
    QList<KelebekOgretmeni> ogretmenler;
    QList<KelebekOzelDurum> ozelDurumlar;
    QList<KelebekOturumOzeti> oturumlar;

    static KelebekVeri json(const Json &nesne);
};

// A student of the gender entry and the student pickers.
struct KelebekOgrenci
{
    QString id;
    QString numara;
    QString ad;
    QString soyad;
    QString sinif;
    QString birim;
    std::optional<QString> cinsiyet;

    static KelebekOgrenci json(const Json &nesne);
    // The `ogrenciler` list of an answer.
    static QList<KelebekOgrenci> liste(const Json &yanit);
    QString adSoyad() const;

    bool operator==(const KelebekOgrenci &) const = default;
};

// An occupied seat.
struct KelebekYer
{
    qint64 koltuk = 0;
    QString ogrenciId;
    QString numara;
    QString ad;
    QString soyad;
    QString sinif;
    QString birim;
    QString ders;
    std::optional<QString> cinsiyet;
    bool onSira = false;
    bool tek = false;

    static KelebekYer json(const Json &nesne);
    QString adSoyad() const;
    // The class, then " (unit)" when there is a unit.
    QString sinifGosterim() const;
};

struct KelebekGozetmen
{
    QString adSoyad;
    QString id;
};

// A room of one session.
class KelebekSinavSalonu
{
public:
    KelebekSalon salon;
    qint64 gozetmenSayisi = 1;
    std::optional<QString> cinsiyet;
    QList<KelebekGozetmen> gozetmenler;

    static KelebekSinavSalonu json(const Json &nesne);

    // The occupied seats in the order of arrival; a seat sent twice keeps
    // its first place and the later value.
    const std::vector<KelebekYer> &yerler() const { return yerler_; }
    const KelebekYer *yer(qint64 koltuk) const;
    qsizetype ogrenciSayisi() const { return qsizetype(yerler_.size()); }
    // Occupied seats by seat number.
    std::vector<KelebekYer> sirali() const;
    // Nobody sits here, and the desk mate sits alone.
    bool bosKalacak(qint64 koltuk) const;
    void yerEkle(KelebekYer yer);

private:
    std::vector<KelebekYer> yerler_;
    QHash<qint64, qsizetype> konum_;
};

struct KelebekSinavSubesi
{
    QString birim;
    QString ders;
    qint64 ogrenci = 0;
    QString sinif;
};

struct KelebekYerlesmeyen
{
    QString ad;
    QString birim;
    QString id;
    QString numara;
    QString sinif;
    QString soyad;
};

struct KelebekIhlal
{
    QString tur;
    QString salonId;
    qint64 koltuk = 0;
    std::optional<qint64> koltuk2;

    QString aciklama() const;
};

// What keeps a teacher from invigilating: a duty that day, another exam at
// the same time.
struct GozetmenDurumu
{
    std::optional<QString> nobet;
    std::optional<QString> sinav;
};

struct KelebekSinavTuru
{
    QString ad;
    QString anahtar;
};

// Where a student sits: pointers into the session they were taken from.
struct OgrenciYeri
{
    const KelebekSinavSalonu *salon = nullptr;
    const KelebekYer *yer = nullptr;
};

// One exam session in full: GET /v1/yonetim/kelebek/oturumlar/<id> and
// every write to a session.
class KelebekSinav
{
public:
    QString id;
    QString ad;
    QString tarih;
    std::optional<qint64> dersSaati;
    QString baslangic;
    QString bitis;
    bool yerlesti = false;
    bool yayinda = false;
    bool gecmis = false;
    bool yayinBekliyor = false;
    QStringList yayinNedenleri;
    QString cinsiyetKurali = QStringLiteral("yok");
    QString gozetmenAtama = QStringLiteral("otomatik");
    QList<KelebekSinavSubesi> subeler;
    QStringList haric;
    QList<KelebekSinavSalonu> salonlar;
    QList<KelebekYerlesmeyen> yerlesmeyen;
    QList<KelebekIhlal> ihlaller;
    QMap<QString, GozetmenDurumu> gozetmenDurumlari;
    qint64 ogrenci = 0;
    qint64 yerlesen = 0;
    qint64 kapasite = 0;

    static KelebekSinav json(const Json &nesne);

    // "3. ders · 10:40 – 11:20".
    QString saatMetni() const;
    // Unit, level and lesson of the sections and the seats, sorted.
    QList<KelebekSinavTuru> sinavTurleri() const;
    // Seated students per exam-type key.
    QHash<QString, qint64> kagitlar(const KelebekSinavSalonu &salon) const;
    // "9. sınıf Fizik 12 · 10. sınıf Kimya 8"; the types given save working
    // them out again for every room.
    QString kagitMetni(const KelebekSinavSalonu &salon) const;
    static QString kagitMetni(const KelebekSinavSalonu &salon, const QList<KelebekSinavTuru> &turler);
    QList<KelebekSinavSubesi> siraliSubeler() const;
    // Every seated student's place; a student met twice keeps the last.
    QHash<QString, OgrenciYeri> ogrenciYerleri() const;
};
