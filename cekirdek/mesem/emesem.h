#pragma once

// The class-days that the e-MESEM transfer copies into the ministry's
// attendance page, the value codes written there, and the plan of one
// class-day: which rows get which value, which already carry it, and which
// are left alone with a note. Everything here is computed locally.

#include "cekirdek/ortak/json_okuma.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// One student of a class-day.
struct EmesemOgrencisi
{
    QString id;
    QString numara;
    QString ad;
    QString soyad;
    std::optional<QString> karar;
    std::optional<QString> neden;
    int yok = 0;

    static EmesemOgrencisi json(const Json &nesne);
    QString tamAd() const;
};

// The server's record of a class-day's last successful transfer.
struct EmesemAktarimKaydi
{
    QDateTime zaman; // local time
    QString aktaran;
    QList<QPair<QString, int>> degerler; // student id -> value code

    // None for anything but an object.
    static std::optional<EmesemAktarimKaydi> json(const Json &deger);
};

// Student id -> value code, in student order.
using EmesemKodlari = QList<QPair<QString, int>>;

// One class on one day.
struct EmesemSinifGunu
{
    QString tarih;
    QString birim;
    QString sinif;
    int ders = 0;
    int alinan = 0;
    QList<EmesemOgrencisi> ogrenciler;
    std::optional<EmesemAktarimKaydi> aktarim;

    static EmesemSinifGunu json(const QString &tarih, const Json &nesne);

    // "2025-03-12|MESEM|10-A": the class-day's key in the selection.
    QString anahtar() const;
    QDate gun() const;
    EmesemKodlari kodlar() const;
    QList<EmesemOgrencisi> kararsiz() const;
    // The codes differ from those of the last transfer.
    bool degisti() const;
    // "10-A 5.3.2025": how the log names the class-day.
    QString etiket() const;
};

// One day of the range.
struct EmesemGunu
{
    QString tarih;
    std::optional<QString> tatil;
    QList<EmesemSinifGunu> siniflar;

    static EmesemGunu json(const Json &nesne);
};

// One row of e-MESEM's student grid: the first cell's text and the selected
// value code (-1 when the row shows none or no whole number).
struct EmesemSatiri
{
    QString no;
    int deger = -1;

    bool operator==(const EmesemSatiri &) const = default;
};

// (number, note) for a row left untouched although one side has a value.
using EmesemNotu = QPair<QString, QString>;

struct EmesemPlani
{
    QList<QPair<QString, int>> yazilacak; // page row text -> code, in student order
    QStringList zatenYazili;               // the program's numbers
    QList<EmesemNotu> notlar;
};

// The result of one class-day's transfer.
struct EmesemSonucu
{
    EmesemSinifGunu sinifGunu;
    QStringList yazilanlar;
    QStringList zatenYazili;
    QList<EmesemNotu> notlar;
    std::optional<QString> hata;
    QString bildirim;

    // The body of the record that the server keeps for the class-day.
    Json kayitGovdesi() const;
};

namespace emesem {

std::optional<int> emesemKodu(const std::optional<QString> &karar, const std::optional<QString> &neden);
QString emesemDegerAdi(int kod);
// The item text of e-MESEM's term list for the date's month.
QString emesemDonemi(const QDate &tarih);
// The key under which two class names are the same class.
QString emesemSinifAnahtari(const QString &ad);
// The key under which two school numbers meet: 0123 and 123 alike.
QString numaraAnahtari(const QString &metin);
EmesemPlani emesemPlani(const EmesemSinifGunu &gun, const QList<EmesemSatiri> &satirlar);

// The days of the range request's answer (`gunler`, absent = empty).
QList<EmesemGunu> gunler(const Json &yanit);
QString aralikYolu(const QDate &bas, const QDate &bit);
// The range picked: the end kept, the start no earlier than 30 days before.
QPair<QDate, QDate> aralikSiniri(const QDate &bas, const QDate &bit);

// The e-MESEM site's root address ("https://host/"); the build's setting,
// overridden by the environment variable KAVROLA_EMESEM. Plain http is
// accepted for a loopback host only, where a local page plays the site.
QString kokAdres();
// A root address as the program keeps it, or none when it is not an
// allowed scheme and host with the path "/".
std::optional<QString> kokAyristir(const QString &metin);
// The address lies under the root: a plain prefix comparison.
bool emesemSayfasiMi(const QString &adres, const QString &kok = kokAdres());

} // namespace emesem
