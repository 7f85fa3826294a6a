#pragma once

// The MESEM vocational programme's records: its classes and their one list
// order, the lessons of a day with their attendance records, the attendance
// sheet of one lesson hour, the day decisions with their suggestion, and the
// day texts every screen reads. All readers are strict: a required key that
// is missing, or any key of another type than expected, fails the whole
// record (TurHatasi; DegerBicimiHatasi for a value of the right type but not
// the right form), so a screen never shows half an answer.

#include "cekirdek/ortak/json_okuma.h"
#include "cekirdek/ortak/modeller.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QRgb>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// A MESEM class by unit, class name and branch; an empty branch is the whole
// class. It keys every MESEM list, request body and filter.
struct MesemSinif
{
    QString birim;
    QString sinif;
    QString dal;

    // Reads `birim`, `sinif` and `dal` of an object (each "" when absent).
    static MesemSinif json(const Json &nesne);
    // The whole class a student belongs to now.
    static MesemSinif ogrencinin(const Ogrenci &ogrenci);

    // The leading digits of the class name; none without them.
    std::optional<int> seviye() const;
    // "10-A (Unit)", or the class name alone without a unit.
    QString sinifAdi() const;
    // `sinifAdi`, then " · " and the branch when there is one.
    QString ad() const;
    MesemSinif butun() const { return {birim, sinif, {}}; }
    // `birim` and `sinif` always, `dal` only when it is not empty.
    Json toJson() const;
    // Same unit and class, and the same branch when this is a branch: a
    // whole class holds the students of all its branches.
    bool ogrencisi(const Ogrenci &ogrenci) const;

    // The one list order of every MESEM screen, report and PDF: MESEM units
    // first, classes without a unit last, then unit, level, class, branch.
    static int sira(const MesemSinif &a, const MesemSinif &b);
    static bool once(const MesemSinif &a, const MesemSinif &b) { return sira(a, b) < 0; }

    bool operator==(const MesemSinif &) const = default;
};

size_t qHash(const MesemSinif &s, size_t tohum = 0);

// The attendance record of one class for one lesson hour.
struct MesemKaydi
{
    QString kaydeden;
    QDateTime zaman; // local time
    std::optional<QString> duzenleyen;
    std::optional<QDateTime> duzenleme; // local time
    int yok = 0;

    // None for any value that is not an object (attendance not taken).
    static std::optional<MesemKaydi> json(const Json &deger);

    bool operator==(const MesemKaydi &) const = default;
};

// One class (or branch) inside a lesson hour.
struct MesemDersSinifi
{
    MesemSinif sinif;
    QString ders;
    std::optional<QString> ogretmen;
    std::optional<MesemKaydi> yoklama;
    int ogrenci = 0;
    bool programda = true;

    static MesemDersSinifi json(const Json &nesne);

    bool operator==(const MesemDersSinifi &) const = default;
};

// One lesson hour of a day with the classes that have it.
struct MesemDersi
{
    int saat = 0;
    std::optional<QString> ogretmen;
    QString ders;
    QString durum = QStringLiteral("bekliyor"); // bekliyor, kismen, alindi
    QList<MesemDersSinifi> siniflar;

    static MesemDersi json(const Json &nesne);

    int ogrenci() const;
    int yok() const;
    QString sinifMetni() const;
    QList<MesemSinif> sinifListesi() const;
};

// The lessons of one day: the answer of the day's lesson list.
struct MesemGunu
{
    QString tarih;
    QString bugun;
    int gun = 0;
    bool mesemGunu = true;
    std::optional<QString> tatil;
    QList<MesemDersi> dersler;

    static MesemGunu json(const Json &nesne);

    bool bugunMu() const { return tarih == bugun; }
    int bekleyen() const;
};

// One student of an attendance sheet and the position of the student's
// class among the sheet's classes (-1 when the answer names none).
struct YoklamaOgrencisi
{
    Ogrenci ogrenci;
    int sinif = -1;
};

// A group of the sheet: a lesson class and its students, or, without a
// class, the students whose class changed.
struct YoklamaGrubu
{
    std::optional<MesemDersSinifi> sinif;
    QList<Ogrenci> ogrenciler;
};

// The attendance sheet of one lesson hour for a set of classes.
struct MesemYoklama
{
    QString tarih;
    QString bugun;
    int saat = 0;
    bool duzenlenebilir = false;
    QList<MesemDersSinifi> siniflar;
    QList<YoklamaOgrencisi> ogrenciler;
    QStringList yoklar; // in the answer's order, without repeats

    static MesemYoklama json(const Json &nesne);

    bool alindi() const;
    bool hicKayitYok() const;
    Json sinifJson() const;
    QList<YoklamaGrubu> gruplar() const;
};

// A lesson of a class on a decision day.
struct MesemGunDersi
{
    int saat = 0;
    QString dal;
    QString ders;
    std::optional<MesemKaydi> kayit;
    std::optional<QString> ogretmen;
    std::optional<QString> ogretmenId;

    static MesemGunDersi json(const Json &nesne);
};

// One class (or branch) on one day as the decision answers carry it.
struct MesemSinifGunu
{
    MesemSinif sinif;
    QList<MesemGunDersi> dersler;
    QList<Ogrenci> ogrenciler;
    QMap<int, QSet<QString>> yoklar; // lesson hour -> absent student ids
    QHash<QString, QString> kararlar;
    QHash<QString, QString> nedenler;

    static MesemSinifGunu json(const Json &nesne);

    QList<int> saatler() const;
    QList<int> yokSaatleri(const QString &ogrenciId) const;
    // The first lesson at the hour for the whole class or the student's
    // branch; null when there is none. Valid while the record lives.
    const MesemGunDersi *ogrencininDersi(int saat, const Ogrenci &ogrenci) const;
    QList<MesemGunDersi> saatinDersleri(int saat) const;
    bool alindi(int saat) const;
    // The decision the absent hours suggest; `ogleArasi` is the hour after
    // which the afternoon begins (0: not known).
    std::optional<QString> oneri(const Ogrenci &ogrenci, int ogleArasi) const;
};

// The day part of the decision answers.
struct MesemGunBilgisi
{
    QString bugun;
    int gun = 0;
    bool mesemGunu = true;
    std::optional<QString> tatil;

    static MesemGunBilgisi json(const Json &nesne);
};

// The answer the class decision screen loads.
struct MesemTopluGun
{
    MesemGunBilgisi bilgi;
    int ogleArasi = 0;
    QList<MesemSinifGunu> gruplar;

    static MesemTopluGun json(const Json &nesne);
};

// One class's line of a day's decision summary.
struct MesemKararOzeti
{
    MesemSinif sinif;
    int ders = 0;
    int alinan = 0;
    int yok = 0;
    int karar = 0;

    static MesemKararOzeti json(const Json &nesne);
};

namespace mesem_modeli {

// A decision or reason value with its short code, label and colour.
struct KararTuru
{
    QString deger;
    QString kod;
    QString etiket;
    QRgb renk;
};

// "sabah", "ogleden_sonra", "tam": the order of every button, count and
// dialog.
const QList<KararTuru> &kararTurleri();
// "raporlu", "izinli".
const QList<KararTuru> &nedenTurleri();
const KararTuru *kararTuru(const QString &deger);
const KararTuru *nedenTuru(const QString &deger);
// Days a decision counts: 1 for "tam", 0.5 for a half day, else 0.
double kararAgirligi(const QString &karar);

// The label of a decision, followed by the reason's label in parentheses.
QString mesemKararMetni(const QString &karar, const std::optional<QString> &neden);
// Days as written on screens: "2", "2,5".
QString mesemGunMetni(double gun);
// A whole number of days as is, else with one decimal and a comma; "" for 0
// when `sifirBos` is set.
QString gunSayisi(double gun, bool sifirBos);

// A day text read into its day, 00:00 UTC of its calendar date: a text with
// a zone is taken in UTC, one without in local time. Raises
// DegerBicimiHatasi for a text that is no ISO-8601 date or date-time.
QDateTime gun(const QString &metin);
// The day as "yyyy-MM-dd".
QString gunMetni(const QDateTime &gun);
QDateTime gunDegeri(const QDate &tarih);
// A date-time text in local time; DegerBicimiHatasi naming the key for any
// other form.
QDateTime zamanOku(const QString &metin, const char *anahtar);
// 1 September, 00:00 UTC, of the school year the day falls in.
QDateTime mesemEgitimYiliBasi(const QDateTime &tarih);
// "Pazartesi" for 1 ... "Pazar" for 7; empty for anything else.
QString gunAdi(int gun);

// The unit's upper-case form (plain, not Turkish, rules) contains "MESEM".
bool mesemBirimi(const QString &birim);

// Classes as one short text: whole classes grouped by unit, then branches.
QString mesemSinifMetni(const QList<MesemSinif> &siniflar);

// The level of a class name (the same rule as MesemSinif::seviye).
std::optional<int> seviye(const QString &sinif);
// A school number as a number for sorting; one that is no whole number
// counts as 2^30, after all others.
qint64 numaraSirasi(const QString &numara);

} // namespace mesem_modeli
