#pragma once

// The leave permits' list and form without widgets: the list answer, its
// three sections, the texts of a permit card and of its dialogs, and the
// form's days, return check, search and request.

#include "cekirdek/ortak/modeller.h"
#include "raporlar/rapor_verileri.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <nlohmann/json.hpp>

// A leave type or a roll call as the leave form offers it.
struct IzinSecenegi
{
    QString ad;
    QString id;

    bool operator==(const IzinSecenegi &) const = default;
};

// The answer of GET /v1/pansiyon/izinler.
struct PansiyonIzinListesi
{
    using Json = nlohmann::ordered_json;

    QString bugun;
    QList<PansiyonIzni> izinler;
    QList<Ogrenci> ogrenciler;
    QList<IzinSecenegi> izinTurleri;
    QList<IzinSecenegi> turler;

    // Every key is required; raises TurHatasi (or DegerBicimiHatasi from a
    // permit).
    static PansiyonIzinListesi json(const Json &cevap);

    // The first of the students with the id, if any.
    const Ogrenci *ogrenci(const QString &id) const;

    enum class Bolum { suren, bugunBiten, ileri };
    // The permits of a section, in the server's order.
    QList<PansiyonIzni> bolum(Bolum b) const;
};

namespace pansiyon_izinleri {

// A permit card's status chip: "döndü", "yok yazıldı", "bugün dönüyor: …",
// or none.
std::optional<QString> durumCipi(const PansiyonIzni &izin, const QString &bugun);
// "No 12  •  9-A  •  Oda 3".
QString ogrenciSatiri(const Ogrenci &ogrenci);
// A permit can be deleted while it has not started before today.
bool silinebilir(const PansiyonIzni &izin, const QString &bugun);
QString bitirMetni(const Ogrenci *ogrenci);
QString silMetni(const Ogrenci *ogrenci, const PansiyonIzni &izin);
// What a delete or an end acts on of a permit, as its card shows it: its
// student, kind, days and roll calls, note and how it ended.
PansiyonIzni::Json izinOzu(const PansiyonIzinListesi &liste, const PansiyonIzni &izin);
// The same from the list as read (GET /v1/pansiyon/izinler); null when the
// permit is not in it.
PansiyonIzni::Json izinOzu(const PansiyonIzni::Json &okunan, const QString &izinId);
// The question about a permit that changed since its card showed it, or
// that stands for another under its id now; `sonra` says what the write
// then does.
QString izinDegisimMetni(const PansiyonIzni::Json &gorulen, const PansiyonIzni::Json &simdi, const QString &sonra);

// The form's students a search keeps: a number by its beginning, a name by
// any part, a room only whole.
QList<Ogrenci> formAramasi(const QList<Ogrenci> &ogrenciler, const QString &aramaMetni);
QString formDugmesi(qsizetype secili);
// "05.03.2025 Çarşamba".
QString formGunu(const QDate &gun);

} // namespace pansiyon_izinleri

// The leave form's input and its rules.
struct IzinFormuDurumu
{
    using Json = nlohmann::ordered_json;

    QDate bugun;
    QList<IzinSecenegi> turler;
    QString izinTuru;
    QDate basTarih;
    QString basTur;
    bool donusBelli = true;
    QDate donusTarih;
    QString donusTur;
    QStringList secili; // in the order they were ticked

    // The form's start: the first leave type, today, the first roll call,
    // and a return the next day.
    static IzinFormuDurumu ilk(const QDate &bugun, const QList<IzinSecenegi> &izinTurleri,
                               const QList<IzinSecenegi> &turler);

    static constexpr int enUzakGun = 180;
    QDate sonGun() const { return bugun.addDays(enUzakGun); }
    // The picked departure day; the return moves past it when it lay before.
    void basTarihiSec(const QDate &gun);
    // The return picker's first day and the day it starts on.
    QDate donusIlkGunu() const { return basTarih; }
    QDate donusBaslangici() const { return donusTarih < basTarih ? basTarih : donusTarih; }

    int turSirasi(const QString &id) const;
    bool donusGecerli() const;
    void isaretle(const QString &ogrenciId, bool secili);

    Json govde(const QString &aciklama) const;
};
