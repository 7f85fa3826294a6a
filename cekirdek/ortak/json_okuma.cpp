/*
 * Turns parsed JSON into Qt values and raises an exception as soon as a value has the wrong shape.
 * The keyed readers look their key up through `alan`, so an absent key and an explicit null look
 * the same to them, and each then decides whether that means an error, a default or nothing. Type
 * errors go through `turHatasi`; `tamSayi` alone raises the range error. When `okunabilenler`
 * catches either one, it names the failed record with `kayitTanimi`, and `reddedilenMetni` turns a
 * list of such names into one sentence.
 */
#include "cekirdek/ortak/json_okuma.h"

#include <algorithm>
#include <climits>

namespace json_okuma {

namespace {

// Never returns, so callers may dereference the checked pointer right after the `if`.
[[noreturn]] void turHatasi(const char *anahtar, const char *beklenen)
{
    throw TurHatasi(std::string(beklenen) + " bekleniyordu: " + anahtar);
}

} // namespace

// The pointer leads into `nesne` itself and holds only as long as that value lives unchanged.
// `find` on a value that is no object gives `end()`, so such a value also yields nullptr.
const Json *alan(const Json &nesne, const char *anahtar)
{
    const auto it = nesne.find(anahtar);
    return it == nesne.end() || it->is_null() ? nullptr : &*it;
}

const Json &nesne(const Json &deger, const char *ad)
{
    if (!deger.is_object())
        turHatasi(ad, "nesne");
    return deger;
}

QString metin(const Json &n, const char *anahtar)
{
    const Json *d = alan(n, anahtar);
    if (!d || !d->is_string())
        turHatasi(anahtar, "metin");
    return QString::fromStdString(d->get<std::string>());
}

// Only absence is forgiven: a present value of another type, such as 5, still raises TurHatasi.
std::optional<QString> metinYaDaYok(const Json &n, const char *anahtar)
{
    const Json *d = alan(n, anahtar);
    if (!d)
        return std::nullopt;
    if (!d->is_string())
        turHatasi(anahtar, "metin");
    return QString::fromStdString(d->get<std::string>());
}

QString metinYoksaBos(const Json &n, const char *anahtar)
{
    return metinYaDaYok(n, anahtar).value_or(QString());
}

QString metinHali(const Json &d)
{
    if (d.is_null())
        return {};
    // `dump` would put quotes and escapes around a text, so a text is taken out directly; 17
    // becomes "17".
    return QString::fromStdString(d.is_string() ? d.get<std::string>() : d.dump());
}

std::optional<QString> kimlik(const Json &n, const char *anahtar)
{
    const Json *d = n.is_object() ? alan(n, anahtar) : nullptr;
    if (!d || !(d->is_string() || d->is_number_integer()))
        return std::nullopt;
    // A fraction such as 1.5 has already been turned away; an empty text is dropped below.
    QString id = metinHali(*d);
    if (id.isEmpty())
        return std::nullopt;
    return id;
}

int tamSayi(const Json &n, const char *anahtar, std::optional<int> varsayilan, qint64 enAz, qint64 enCok)
{
    const Json *d = alan(n, anahtar);
    if (!d) {
        if (!varsayilan)
            turHatasi(anahtar, "tam sayı");
        // The default is returned as given, without the range check.
        return *varsayilan;
    }
    if (!d->is_number_integer())
        turHatasi(anahtar, "tam sayı");
    // The reader keeps a number without a sign as unsigned, which may not
    // fit a signed one.
    const bool sigar = d->is_number_unsigned()
                           ? d->get<std::uint64_t>() <= std::uint64_t(enCok) && qint64(d->get<std::uint64_t>()) >= enAz
                           : d->get<std::int64_t>() >= enAz && d->get<std::int64_t>() <= enCok;
    if (!sigar)
        throw DegerBicimiHatasi(std::string("aralık dışında: ") + anahtar);
    return int(d->get<std::int64_t>());
}

bool mantiksal(const Json &n, const char *anahtar, bool varsayilan)
{
    const Json *d = alan(n, anahtar);
    if (!d)
        return varsayilan;
    if (!d->is_boolean())
        turHatasi(anahtar, "mantıksal değer");
    return d->get<bool>();
}

QStringList metinListesi(const Json &n, const char *anahtar)
{
    const Json *d = alan(n, anahtar);
    if (!d)
        return {};
    if (!d->is_array())
        turHatasi(anahtar, "liste");
    QStringList sonuc;
    for (const Json &oge : *d) {
        if (!oge.is_string())
            turHatasi(anahtar, "metin listesi");
        sonuc.append(QString::fromStdString(oge.get<std::string>()));
    }
    return sonuc;
}

const Json *liste(const Json &n, const char *anahtar)
{
    const Json *d = alan(n, anahtar);
    if (d && !d->is_array())
        turHatasi(anahtar, "liste");
    return d;
}

QList<Json> nesneler(const Json &cevap, const char *anahtar)
{
    // An answer that is no object and a missing list both end in the same error. The elements are
    // copied, so the result doesn't depend on `cevap` staying alive.
    const Json *d = cevap.is_object() ? liste(cevap, anahtar) : nullptr;
    if (!d)
        turHatasi(anahtar, "liste");
    QList<Json> sonuc;
    sonuc.reserve(qsizetype(d->size()));
    for (const Json &oge : *d) {
        if (!oge.is_object())
            turHatasi(anahtar, "nesne listesi");
        sonuc.append(oge);
    }
    return sonuc;
}

QList<int> tamSayiListesi(const Json &d, const char *ad)
{
    if (!d.is_array())
        turHatasi(ad, "liste");
    QList<int> l;
    for (const Json &e : d) {
        if (!e.is_number_integer())
            turHatasi(ad, "tam sayı listesi");
        // Out-of-range numbers are clamped here, where `tamSayi` would raise an error: 3000000000
        // becomes 2147483647.
        l.append(e.is_number_unsigned() ? int(std::min<std::uint64_t>(e.get<std::uint64_t>(), INT_MAX))
                                        : int(std::clamp<std::int64_t>(e.get<std::int64_t>(), INT_MIN, INT_MAX)));
    }
    return l;
}

QString kayitTanimi(const Json &kayit, qsizetype sira)
{
    QString ad;
    std::optional<QString> kimlik;
    if (kayit.is_object()) {
        // `ad` counts only when `ad_soyad` gave nothing but blanks or no text.
        for (const char *anahtar : {"ad_soyad", "ad"}) {
            if (const Json *d = alan(kayit, anahtar); d && d->is_string() && ad.isEmpty())
                ad = QString::fromStdString(d->get<std::string>()).trimmed();
        }
        if (const Json *d = alan(kayit, "id"))
            kimlik = metinHali(*d);
    }
    // With neither name nor id, `sira` 0 gives "1. kayıt".
    if (!kimlik)
        return ad.isEmpty() ? QString::number(sira + 1) + QStringLiteral(". kayıt") : ad;
    const QString kimlikMetni = QStringLiteral("kimlik ") + *kimlik;
    return ad.isEmpty() ? kimlikMetni : ad + QStringLiteral(" (") + kimlikMetni + QLatin1Char(')');
}

QString reddedilenMetni(const QStringList &reddedilenler)
{
    if (reddedilenler.isEmpty())
        return {};
    constexpr qsizetype enCok = 5;
    QString adlar = reddedilenler.mid(0, enCok).join(QStringLiteral(", "));
    // Seven names give the first five, then " ve 2 kayıt daha".
    if (reddedilenler.size() > enCok)
        adlar += QStringLiteral(" ve ") + QString::number(reddedilenler.size() - enCok) + QStringLiteral(" kayıt daha");
    return QStringLiteral("Sunucudan gelen ") + QString::number(reddedilenler.size())
        + QStringLiteral(" kayıt okunamadığı için gösterilmiyor: ") + adlar + QLatin1Char('.');
}

} // namespace json_okuma
