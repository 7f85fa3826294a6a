#pragma once

// Sort orders, week starts and leave texts shared by the lists and reports;
// the duty period that the roster screen and the roster documents read; and
// the boarding day and leave permit that the boarding screens and reports
// read.

#include "cekirdek/ortak/json_okuma.h"
#include "ders_motoru/src/sirali_harita.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <nlohmann/json.hpp>

// A boarding leave permit: from the first roll call on leave to, when the
// return is known, the first roll call back in the house. While it runs the
// student counts as on leave at the roll calls it covers.
struct PansiyonIzni
{
    using Json = nlohmann::ordered_json;

    QString id;
    QString ogrenciId;
    QString izinTuru;  // the leave type's name
    QString basTarih;  // "yyyy-MM-dd"
    QString basTuru;   // the first roll call on leave
    std::optional<QString> donusTarih;
    std::optional<QString> donusTuru; // the first roll call back
    QString aciklama;
    QString veren;
    // How it ended: "var" (came back), "yok" (ended marked absent); none
    // while it runs.
    std::optional<QString> donusDurumu;
    // The roll calls of the day looked at that it covers, as the server
    // worked them out for that day.
    QSet<QString> turler;

    // Reads one permit; raises TurHatasi for a missing or mistyped key and
    // DegerBicimiHatasi for a departure or return day that is no date.
    static PansiyonIzni json(const Json &nesne);
    bool dondu() const { return donusDurumu == QLatin1String("var"); }

    bool operator==(const PansiyonIzni &) const = default;
};

namespace rapor_verileri {

// Turkish alphabetical sort key: compare keys as plain texts.
QString trSiraAnahtari(const QString &metin);

// The grade number at the start of a class text ("10-A" is 10, "9A" none).
std::optional<int> sinifKademesi(const QString &sinif);

// Whole numbers numerically and before other texts, which compare as texts.
int numaraKarsilastir(const QString &a, const QString &b);

// Compares two students' units, grades, class labels and school numbers.
int sinifSirasi(const QString &birimA, const QString &sinifA, const QString &gosterimA, const QString &numaraA,
                const QString &birimB, const QString &sinifB, const QString &gosterimB, const QString &numaraB);

// Works on any student record with the fields `birim`, `sinif`, `numara`,
// `oda` and the class label `sinifGosterim()`.
template<typename O>
int sinifSirasi(const O &a, const O &b)
{
    return sinifSirasi(a.birim, a.sinif, a.sinifGosterim(), a.numara, b.birim, b.sinif, b.sinifGosterim(), b.numara);
}

// Students without a room last, rooms like school numbers, then by class.
template<typename O>
int odaSirasi(const O &a, const O &b)
{
    if (a.oda.isEmpty() != b.oda.isEmpty())
        return a.oda.isEmpty() ? 1 : -1;
    if (const int k = numaraKarsilastir(a.oda, b.oda); k != 0)
        return k;
    return sinifSirasi(a, b);
}

// The Monday of the date's week, at midnight in universal time.
QDateTime haftaBasi(const QDateTime &tarih);

// One end of a leave: "Cum 05.01 Akşam". Throws std::runtime_error for a
// text that is no date.
QString izinYeri(const QString &tarih, const QString &yoklama);
QString izinAraligi(const PansiyonIzni &izin);
// Every room value of the students once, in their order, the empty one
// included.
QStringList odalar(const QList<Ogrenci> &ogrenciler);

} // namespace rapor_verileri

// A roll call of the boarding house, or a leave type: one record shape.
struct PansiyonTuru
{
    QString id;
    QString ad;
    bool aktif = false;

    bool operator==(const PansiyonTuru &) const = default;
};

// How many of some students are in each state at one roll call.
struct PansiyonSayilari
{
    int isaretsiz = 0;
    int izinli = 0;
    int varSayisi = 0;
    int yok = 0;

    bool operator==(const PansiyonSayilari &) const = default;
};

// One day of the boarding house as the server sends it: the roll calls, the
// leave types, the students in room order, the marks set by hand and the
// leave permits touching the day; and the state each student is shown and
// counted in at each roll call.
struct PansiyonGunu
{
    using Json = nlohmann::ordered_json;
    // Student id to roll-call id to a value.
    using Tablo = QHash<QString, QHash<QString, QString>>;

    QString tarih; // "yyyy-MM-dd"
    QString bugun;
    bool duzenlenebilir = false;
    QList<PansiyonTuru> turler;
    QList<PansiyonTuru> izinTurleri;
    QList<Ogrenci> ogrenciler;
    // The hand marks: "var", "yok", "izinli".
    Tablo isaretler;
    // The leave type named by an "izinli" hand mark.
    Tablo izinTurIdleri;
    QList<PansiyonIzni> izinler;

    // Reads an answer of GET /v1/pansiyon; raises TurHatasi (or
    // DegerBicimiHatasi from a permit) and makes no partial day.
    static PansiyonGunu json(const Json &cevap);

    std::optional<QString> elleIsaret(const QString &ogrenciId, const QString &turId) const;
    // The first permit of the student that covers the roll call; null when
    // none does. Valid as long as the day is.
    const PansiyonIzni *izin(const QString &ogrenciId, const QString &turId) const;
    // The state shown and counted: a hand mark always, else "izinli" under
    // a covering permit, else none.
    std::optional<QString> durum(const QString &ogrenciId, const QString &turId) const;
    // The leave type's name behind an "izinli" state, when it is known.
    std::optional<QString> izinTuruAdi(const QString &ogrenciId, const QString &turId) const;
    // Leave-type name to the number of the students on leave, in the order
    // the names first occur; "Türü belirtilmemiş" for an unknown type.
    SiraliHarita<QString, int> izinTuruSayilari(const QString &turId, const QList<Ogrenci> &ogrenciler) const;
    // Anything but "var", "yok" and "izinli" counts as unmarked.
    PansiyonSayilari sayilar(const QString &turId, const QList<Ogrenci> &ogrenciler) const;
    // Every room once in student order, the empty room (none) included.
    QStringList odalar() const;
    // The local echo of a write: none removes the hand mark; the leave type
    // is kept only beside "izinli". Called with the previous mark and type,
    // it undoes a write that failed.
    void isaretle(const QString &ogrenciId, const QString &turId, const std::optional<QString> &durum,
                  const std::optional<QString> &izinTurId);
    // A permit as the server holds it now, in place of the one of the same
    // id or after the others: what the day learns from a fresher copy.
    void izinKoy(PansiyonIzni izin);

private:
    // Student id to the positions of the student's permits.
    QHash<QString, QList<qsizetype>> ogrenciIzinleri_;
};

// One person on one seat of one duty place on one day of a period.
struct NobetAtamasi
{
    int gun = 0;
    QString yerId;
    int slot = 0;
    QString kullaniciId;
    QString adSoyad;
    // Who stands in for the assigned teacher that day, when somebody does.
    std::optional<QString> yerineId;
    std::optional<QString> yerineAd;
    QStringList gorevler;

    bool operator==(const NobetAtamasi &) const = default;
};

// One duty place: a column of the roster.
struct NobetYeriSutunu
{
    QString id;
    QString binaAd;
    QString ad;
    int kisiSayisi = 0;
    QStringList gorevler;
    // A whole number from the server; a half more for a column made from
    // assignments whose place is no longer among the period's places.
    double sira = 0;

    bool operator==(const NobetYeriSutunu &) const = default;
};

// A duty deputy principal of a day: a name typed by hand has no user id.
struct NobetIdarecisi
{
    QString ad;
    std::optional<QString> id;

    bool operator==(const NobetIdarecisi &) const = default;
};

struct NobetTebligi
{
    QString ad;
    QString id;
    QDateTime zaman; // local time

    bool operator==(const NobetTebligi &) const = default;
};

// A teacher who has no seat in the period on a day.
struct NobetYersizi
{
    QString ad;
    int gun = 0;

    bool operator==(const NobetYersizi &) const = default;
};

using NobetIdarecileri = SiraliHarita<int, QList<NobetIdarecisi>>;

// One duty period exactly as the roster endpoints send it: a school week of
// teacher duty, or a month of boarding-house night duty. Days run from 1:
// Monday = 1 in a week, the day of the month in a boarding month.
struct NobetHaftasi
{
    using Json = nlohmann::ordered_json;

    QString hafta; // first day, "yyyy-MM-dd"
    bool aylik = false;
    std::optional<QString> ilkDuzenlenebilir;
    std::optional<QString> nobetBas;
    std::optional<QString> nobetBit;
    QString bugun;
    bool gecmis = false;
    QString durum;
    int surum = 1;
    std::optional<QDateTime> yayin;
    NobetIdarecileri idareciler;
    int idareciSayisi = 1;
    bool idareciListeli = false;
    QList<NobetAtamasi> atamalar;
    QList<NobetYeriSutunu> yerler;
    QList<NobetTebligi> tebligler;
    std::optional<QDateTime> benimTebligim;
    std::optional<QString> kaynak;
    QList<NobetYersizi> yersizler;
    SiraliHarita<int, QString> tatiller;

    // At most this many seats at one place and deputies on one day: more is
    // an answer that cannot be meant.
    static constexpr int enCokKoltuk = 50;
    static constexpr int enCokIdareci = 10;

    // Reads an answer of the roster endpoints. A missing required key or a
    // wrong type raises TurHatasi; a day key that is no number, a date that
    // is no date or a count out of range raises DegerBicimiHatasi.
    static NobetHaftasi json(const Json &cevap);

    // The first day as a calendar date.
    QDate baslangic() const;
    int gunSayisi() const;
    bool yayinda() const { return durum == QLatin1String("yayinda"); }
    QString gunAdi(int gun) const;

    // Task key to day to the names on duty for it, in the order of first use;
    // holidays left out.
    SiraliHarita<QString, SiraliHarita<int, QStringList>> gorevNobetcileri() const;

    struct KisiNobeti
    {
        int gun;
        NobetYeriSutunu sutun;
        NobetAtamasi atama;
    };
    QList<KisiNobeti> kisininNobetleri(const QString &kullaniciId) const;
    // The person's duty lines for the acknowledgement list, by day.
    QStringList nobetSatirlari(const QString &kullaniciId) const;

    // The columns grouped by building; only neighbours share a group.
    QList<std::pair<QString, QList<NobetYeriSutunu>>> binalar() const;
    // User id to name of everybody on duty: assignees, substitutes and
    // deputies with an account.
    SiraliHarita<QString, QString> nobetciler() const;
    // Day to the names of its deputies, one a line.
    SiraliHarita<int, QString> idareciAdlari() const;
    const NobetAtamasi *atama(int gun, const QString &yerId, int slot) const;
    // One line per filled seat of the place on the day.
    QString hucre(int gun, const NobetYeriSutunu &sutun) const;
    // The "yyyy-MM-dd" texts of the first n days.
    QStringList gunler(int n) const;
    NobetHaftasi duzenlenmis(QList<NobetAtamasi> atamalar, NobetIdarecileri idareciler,
                             QList<NobetYeriSutunu> yerler) const;

    bool operator==(const NobetHaftasi &) const = default;
};

namespace rapor_verileri {

// "Pazartesi" to "Pazar" for the weekdays 1 to 7.
QString haftaninGunu(int gun);
// "Pzt" to "Paz".
QString kisaGunAdi(int gun);
// The label of a duty place's task key; an unknown key as it is.
QString gorevEtiketi(const QString &gorev);

} // namespace rapor_verileri
