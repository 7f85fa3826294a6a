#pragma once

// The school's audit log as the administration shows it: the kinds, the
// loaded pages, the local search and the refresh that merges new entries.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <nlohmann/json.hpp>

struct OkulBilgisi;

namespace islem_kayitlari {

using Json = nlohmann::ordered_json;

struct Tur
{
    QString anahtar;
    QString etiket;
};

// Every kind in its fixed order, "Yoklama" included.
const QList<Tur> &turler();
// The kinds offered as filters for a school (without one, those offered
// always).
QList<Tur> filtreler(const OkulBilgisi *okul);

// The label of an entry's kind (`kategori`, else `tur`), "Diğer" when the
// key is absent or unknown.
QString turEtiketi(const Json &kayit);
// "5 Mart 2025, 14:03:09" in local time; empty when `zaman` does not read.
QString zamanMetni(const Json &kayit);
// The request of one page; `once` is the id of the last entry shown when
// older entries are wanted (raises std::invalid_argument for an id that
// cannot be written into the address).
QString yol(const QString &tur, const std::optional<Json> &once = std::nullopt);

// The loaded entries, newest first, each with its search key.
class Liste
{
public:
    // One page of the server: {kayitlar: [...], devam}. From the start it
    // replaces the entries, else it is appended. Raises TurHatasi when
    // `kayitlar` is not a list or an entry lacks a text `kullanici` or
    // `mesaj`; the entries then stay as they were.
    void uygula(const Json &cevap, bool bastan);
    // The first page again, from the refresh: entries not shown yet go to the
    // top; a page of which nothing was shown replaces the list, unless
    // `yerineKoyabilir` is false (the user reads further down: the list
    // stays as it is). Gives the number of new entries taken.
    int tazele(const Json &cevap, bool yerineKoyabilir = true);

    const QList<Json> &kayitlar() const { return kayitlar_; }
    int boyut() const { return int(kayitlar_.size()); }
    bool devam() const { return devam_; }
    std::optional<Json> sonKimlik() const;
    // Indices of the entries whose user and message hold the search text
    // (Turkish-folded); every entry for an empty text.
    QList<int> eslesenler(const QString &arama) const;

private:
    static QList<Json> sayfa(const Json &cevap);

    QList<Json> kayitlar_;
    QStringList anahtarlar_;
    bool devam_ = false;
};

} // namespace islem_kayitlari
