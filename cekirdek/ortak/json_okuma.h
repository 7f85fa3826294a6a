#pragma once

// Strict readers of server answers: a required key that is missing or a key
// of the wrong type raises TurHatasi, a value of the right type but not the
// right form (a count out of range, a day key that is no number) raises
// DegerBicimiHatasi. Callers treat both as an answer that cannot be read.

#include "cekirdek/ortak/modeller.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <limits>
#include <optional>
#include <stdexcept>
#include <nlohmann/json.hpp>

class DegerBicimiHatasi : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace json_okuma {

using Json = nlohmann::ordered_json;

// The value under the key; none when it is absent or null.
const Json *alan(const Json &nesne, const char *anahtar);
// The value itself when it is an object; `ad` names it in the error.
const Json &nesne(const Json &deger, const char *ad);
QString metin(const Json &nesne, const char *anahtar);
std::optional<QString> metinYaDaYok(const Json &nesne, const char *anahtar);
// A text, the empty text when absent or null.
QString metinYoksaBos(const Json &nesne, const char *anahtar);
// Any value as text: a text as it is, null as the empty text, anything else
// in its JSON form.
QString metinHali(const Json &deger);
// A record's id as a request path or a control's name takes it: a text as it
// is, a whole number in its JSON form; none when the record has no id to
// tell it by (absent, null, an empty text or a value of another kind).
std::optional<QString> kimlik(const Json &nesne, const char *anahtar = "id");
// A whole number within [enAz, enCok]; the default when absent or null
// (required when there is none).
int tamSayi(const Json &nesne, const char *anahtar, std::optional<int> varsayilan,
            qint64 enAz = std::numeric_limits<int>::min(), qint64 enCok = std::numeric_limits<int>::max());
// A boolean; the default when absent or null.
bool mantiksal(const Json &nesne, const char *anahtar, bool varsayilan);
// A list of texts; empty when absent or null.
QStringList metinListesi(const Json &nesne, const char *anahtar);
// The list under the key; none when absent or null.
const Json *liste(const Json &nesne, const char *anahtar);
// The objects of the list under the key, in order; the list is required and
// holds nothing but objects.
QList<Json> nesneler(const Json &cevap, const char *anahtar);
// A list of whole numbers (each held to the range of int).
QList<int> tamSayiListesi(const Json &deger, const char *ad);

// How a record of a list that cannot be read is named to the user: its
// name (`ad_soyad` or `ad`) and its id as sent, else its place in the list
// (`sira`, from 0).
QString kayitTanimi(const Json &kayit, qsizetype sira);
// What the screen says of the records it left out: "Sunucudan gelen 1 kayıt
// okunamadığı için gösterilmiyor: Ayşe Yılmaz (kimlik 17)." (the first five
// named). Empty when none was left out.
QString reddedilenMetni(const QStringList &reddedilenler);

// The records of a list that could be read, and the names of those that
// could not.
template <typename T>
struct Okunanlar
{
    QList<T> kayitlar;
    QStringList reddedilenler;
};

// Reads each element of the list `dizi` with `oku`. An element it cannot
// read (not an object, a required key missing or of another type, such as a
// number for a text id) is bad input of its own: it is left out and named,
// and the others are read. Raises TurHatasi when `dizi` is no list.
template <typename T, typename F>
Okunanlar<T> okunabilenler(const Json &dizi, F oku)
{
    if (!dizi.is_array())
        throw TurHatasi("liste bekleniyordu");
    Okunanlar<T> sonuc;
    qsizetype sira = 0;
    for (const Json &e : dizi) {
        try {
            sonuc.kayitlar.append(oku(e));
        } catch (const TurHatasi &) {
            sonuc.reddedilenler.append(kayitTanimi(e, sira));
        } catch (const DegerBicimiHatasi &) {
            sonuc.reddedilenler.append(kayitTanimi(e, sira));
        }
        ++sira;
    }
    return sonuc;
}

// Calls `oku` with each element of the list under the key, every one of
// which must be an object; nothing when the list is absent or null.
template <typename F>
void herNesne(const Json &n, const char *anahtar, F oku)
{
    if (const Json *l = liste(n, anahtar)) {
        for (const Json &e : *l)
            oku(nesne(e, anahtar));
    }
}

} // namespace json_okuma
