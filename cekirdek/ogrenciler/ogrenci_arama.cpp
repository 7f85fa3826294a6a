/*
 * Finds students by number or name in a list already in memory. The `hizli_giris` functions work
 * on typed numbers with differing strictness, from leading-zero tolerant to unambiguous only.
 * `OgrenciAramasi` prepares a name key per student once, then filters by number prefix or name
 * part.
 */
#include "cekirdek/ogrenciler/ogrenci_arama.h"

#include "cekirdek/tablolar/excel_okuma.h"

#include <algorithm>

namespace hizli_giris {

namespace {

// ASCII digits only, unlike `QChar::isDigit`, which accepts other scripts.
bool rakam(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

// The last digit always stays: "007" gives "7", "00" gives "0", and "0A1" is unchanged.
QString basSifirsiz(const QString &numara)
{
    qsizetype i = 0;
    while (i + 1 < numara.size() && numara[i] == QLatin1Char('0') && rakam(numara[i + 1]))
        ++i;
    return numara.mid(i);
}

QList<Ogrenci> numarayaGore(const QString &metin, const QList<Ogrenci> &ogrenciler)
{
    const QString aranan = metin.trimmed();
    QList<Ogrenci> sonuc;
    if (aranan.isEmpty())
        return sonuc;
    for (const Ogrenci &o : ogrenciler) {
        if (o.numara == aranan)
            sonuc.append(o);
    }
    if (!sonuc.isEmpty())
        return sonuc;

    // Reached only without an exact match. "No: 0012" is reduced to "12" and finds both "12" and
    // "012".
    QString rakamlar;
    for (QChar c : aranan) {
        if (rakam(c))
            rakamlar.append(c);
    }
    const QString indirgenmis = basSifirsiz(rakamlar);
    if (indirgenmis.isEmpty())
        return sonuc;
    for (const Ogrenci &o : ogrenciler) {
        if (basSifirsiz(o.numara) == indirgenmis)
            sonuc.append(o);
    }
    return sonuc;
}

std::optional<Ogrenci> numaraSecimi(const QString &metin, const QList<Ogrenci> &ogrenciler)
{
    const QString aranan = metin.trimmed();
    if (aranan.isEmpty())
        return std::nullopt;
    const Ogrenci *bulunan = nullptr;
    int tam = 0;
    for (const Ogrenci &o : ogrenciler) {
        if (o.numara == aranan) {
            bulunan = &o;
            ++tam;
        } else if (o.numara.size() > aranan.size() && o.numara.startsWith(aranan)) {
            // With 12 and 123 in the list, "12" selects nobody because the user may still be
            // typing; "123" selects at once.
            return std::nullopt;
        }
    }
    if (tam != 1)
        return std::nullopt;
    return *bulunan;
}

// Blank text is a prefix of every number, so it returns the whole list.
QList<Ogrenci> numarayaBaslayanlar(const QString &metin, const QList<Ogrenci> &ogrenciler)
{
    const QString aranan = metin.trimmed();
    QList<Ogrenci> tam;
    QList<Ogrenci> diger;
    for (const Ogrenci &o : ogrenciler) {
        if (o.numara == aranan)
            tam.append(o);
        else if (o.numara.startsWith(aranan))
            diger.append(o);
    }
    return tam + diger;
}

} // namespace hizli_giris

OgrenciAramasi::OgrenciAramasi(QList<Ogrenci> ogrenciler)
    : ogrenciler_(std::move(ogrenciler))
{
    // `anahtarlar_[i]` belongs to `ogrenciler_[i]`; the two lists must keep the same order and
    // length.
    anahtarlar_.reserve(ogrenciler_.size());
    for (const Ogrenci &o : std::as_const(ogrenciler_))
        anahtarlar_.append(excel_okuma::aramaAnahtari(o.tamAd()));
}

// `anahtar` is compared as given, so it should come from `aramaAnahtari` like the stored keys.
bool OgrenciAramasi::uyar(qsizetype i, const QString &anahtar) const
{
    return anahtar.isEmpty() || ogrenciler_[i].numara.startsWith(anahtar) || anahtarlar_[i].contains(anahtar);
}

// Returns positions in `ogrenciler_`, in list order.
QList<qsizetype> OgrenciAramasi::ara(const QString &anahtar) const
{
    QList<qsizetype> sonuc;
    for (qsizetype i = 0; i < ogrenciler_.size(); ++i) {
        if (uyar(i, anahtar))
            sonuc.append(i);
    }
    return sonuc;
}
