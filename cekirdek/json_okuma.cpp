/*
 * Copies the objects of one list out of an answer, checking each on the way; the first mismatch
 * raises an error that names the key, so a caller gets the complete list or none.
 */
#include "cekirdek/json_okuma.h"

#include "cekirdek/modeller.h"

namespace json_okuma {

QList<Json> nesneler(const Json &cevap, const char *anahtar)
{
    const auto it = cevap.is_object() ? cevap.find(anahtar) : cevap.end();
    if (!cevap.is_object() || it == cevap.end() || !it->is_array())
        throw TurHatasi(std::string(anahtar) + " bir liste değil");
    QList<Json> liste;
    liste.reserve(qsizetype(it->size()));
    for (const Json &oge : *it) {
        if (!oge.is_object())
            throw TurHatasi(std::string(anahtar) + " listesinde nesne olmayan öğe");
        liste.append(oge);
    }
    return liste;
}

} // namespace json_okuma
