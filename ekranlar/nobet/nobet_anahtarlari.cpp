/*
 * Writes seat keys, deputy slot keys and drag payloads as text and reads them back, and builds the
 * date texts and picker rows of the roster. A reader gives nothing for input that lacks its
 * writer's shape. The two kinds of key cannot be mixed up: "idareci/3/0" has no number before its
 * first slash, so the seat reader refuses it, and a seat key lacks the prefix that the deputy
 * reader needs.
 */
#include "ekranlar/nobet/nobet_anahtarlari.h"

#include "cekirdek/tablolar/excel_okuma.h"
#include "raporlar/rapor_verileri.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

std::optional<int> sayi(const QString &metin)
{
    // At most nine digits, so the largest value, 999999999, still fits an int. An empty text or
    // one with a sign does not match.
    static const QRegularExpression rakamlar(QStringLiteral("^\\d{1,9}$"));
    if (!rakamlar.match(metin).hasMatch())
        return std::nullopt;
    return metin.toInt();
}

} // namespace

namespace nobet_cizelgesi_ekrani {

QString KoltukAnahtari::metin() const
{
    return QString::number(gun) % QLatin1Char('/') % yerId % QLatin1Char('/') % QString::number(slot);
}

std::optional<KoltukAnahtari> KoltukAnahtari::oku(const QString &anahtar)
{
    const qsizetype ilk = anahtar.indexOf(QLatin1Char('/'));
    const qsizetype son = anahtar.lastIndexOf(QLatin1Char('/'));
    // Refuses a key with fewer than two slashes and one with an empty place: "3//0" has them at 1
    // and 2. "3/a/b/0" has them at 1 and 5 and gives day 3, place "a/b", slot 0.
    if (ilk < 0 || son <= ilk + 1)
        return std::nullopt;
    const auto gun = sayi(anahtar.left(ilk));
    const auto slot = sayi(anahtar.mid(son + 1));
    // Days count from 1, while slot 0 is valid.
    if (!gun || !slot || *gun < 1)
        return std::nullopt;
    return KoltukAnahtari{*gun, anahtar.mid(ilk + 1, son - ilk - 1), *slot};
}

QString IdareciAnahtari::metin() const
{
    return QStringLiteral("idareci/") % QString::number(gun) % QLatin1Char('/') % QString::number(sira);
}

std::optional<IdareciAnahtari> IdareciAnahtari::oku(const QString &anahtar)
{
    static const QString onek = QStringLiteral("idareci/");
    if (!anahtar.startsWith(onek))
        return std::nullopt;
    const QStringList parcalar = anahtar.mid(onek.size()).split(QLatin1Char('/'));
    // "idareci/3/0" leaves "3/0", two parts; a further slash makes three and is refused.
    if (parcalar.size() != 2)
        return std::nullopt;
    const auto gun = sayi(parcalar[0]);
    const auto sira = sayi(parcalar[1]);
    if (!gun || !sira || *gun < 1)
        return std::nullopt;
    return IdareciAnahtari{*gun, *sira};
}

const QString Tasinan::mimeTuru = QStringLiteral("application/x-kavrola-nobet-tasinan");

QByteArray Tasinan::kodla() const
{
    nlohmann::ordered_json j{{"kullanici_id", kullaniciId.toStdString()},
                             {"kaynak", kaynak ? nlohmann::ordered_json(kaynak->toStdString()) : nullptr}};
    return QByteArray::fromStdString(j.dump());
}

std::optional<Tasinan> Tasinan::coz(const QByteArray &bayt)
{
    // With exceptions switched off, broken text gives a discarded value, which is no object and
    // fails the next test. There, contains has to come before the const [] access, which must not
    // meet a missing key.
    const auto j = nlohmann::ordered_json::parse(bayt.constData(), bayt.constData() + bayt.size(), nullptr, false);
    if (!j.is_object() || !j.contains("kullanici_id") || !j["kullanici_id"].is_string())
        return std::nullopt;
    Tasinan t;
    t.kullaniciId = QString::fromStdString(j["kullanici_id"].get<std::string>());
    if (t.kullaniciId.isEmpty())
        return std::nullopt;
    // A missing origin and a null one both mean none; a value of another type refuses the whole
    // payload.
    const auto kaynak = j.find("kaynak");
    if (kaynak != j.end() && kaynak->is_string())
        t.kaynak = QString::fromStdString(kaynak->get<std::string>());
    else if (kaynak != j.end() && !kaynak->is_null())
        return std::nullopt;
    return t;
}

QString turkceTarih(const QDate &tarih, const QString &bicim)
{
    static const QLocale yerel(QLocale::Turkish, QLocale::Turkey);
    return yerel.toString(tarih, bicim);
}

bool turkceOnce(const QString &a, const QString &b)
{
    return rapor_verileri::trSiraAnahtari(a) < rapor_verileri::trSiraAnahtari(b);
}

QString haftaAraligi(const QDate &baslangic, int gunSayisi)
{
    // The first day counts too: 29 September with 5 days ends 4 days later, on 3 October. The year
    // is that of the last day.
    const QDate son = baslangic.addDays(gunSayisi - 1);
    const QString sonMetni = turkceTarih(son, QStringLiteral("d MMMM")) % QLatin1Char(' ') %
                             QString::number(son.year());
    if (baslangic.month() == son.month())
        return QString::number(baslangic.day()) % QStringLiteral(" – ") % sonMetni;
    return turkceTarih(baslangic, QStringLiteral("d MMMM")) % QStringLiteral(" – ") % sonMetni;
}

QList<SecimSatiri> secimSatirlari(const SiraliHarita<QString, QString> &kisiler, const QSet<QString> &haric,
                                  const QSet<QString> &bosta, const QString &ustBaslik, const QString &arama)
{
    QList<SecimSatiri> adaylar;
    for (const auto &[id, ad] : kisiler) {
        if (!haric.contains(id))
            adaylar.append({id, ad, std::nullopt});
    }
    // Equal names keep the order they have in kisiler, because the sort is stable.
    std::stable_sort(adaylar.begin(), adaylar.end(), [&](const SecimSatiri &a, const SecimSatiri &b) {
        const bool aBosta = bosta.contains(a.id);
        if (aBosta != bosta.contains(b.id))
            return aBosta;
        return turkceOnce(a.ad, b.ad);
    });
    const QString anahtar = excel_okuma::aramaAnahtari(arama);
    QList<SecimSatiri> gosterilen;
    for (const SecimSatiri &s : std::as_const(adaylar)) {
        if (anahtar.isEmpty() || excel_okuma::aramaAnahtari(s.ad).contains(anahtar))
            gosterilen.append(s);
    }
    // Headings are set after the filter, so they stand on rows that are really shown. If the
    // search leaves nobody from bosta, the first row gets the second heading and ustBaslik does
    // not appear; with an empty bosta there is no heading at all.
    if (!gosterilen.isEmpty() && bosta.contains(gosterilen.front().id))
        gosterilen.front().baslik = ustBaslik;
    if (!bosta.isEmpty()) {
        for (SecimSatiri &s : gosterilen) {
            if (!bosta.contains(s.id)) {
                s.baslik = QStringLiteral("DİĞER ÖĞRETMENLER");
                break;
            }
        }
    }
    return gosterilen;
}

} // namespace nobet_cizelgesi_ekrani
