/*
 * Turns JSON answers into duty rosters and boarding-house days, and derives from them the sorted
 * lists, cell texts and counts that are shown. The static json functions check their input while
 * reading and throw on malformed fields, so a caller gets a complete object or an exception. The
 * query methods then work on the filled lists without changing them. NobetHaftasi ties assignments
 * to place columns by id, while PansiyonGunu combines roll-call marks with permits, a mark taking
 * precedence. Sorting relies on comparison functions that return a negative, zero or positive
 * number.
 */
#include "raporlar/rapor_verileri.h"

#include "raporlar/pdf_raporlari.h"

#include <QRegularExpression>

#include <algorithm>

namespace rapor_verileri {

// Builds a key for comparing, not for display. Each Turkish letter becomes a character counted
// from 97 by its place in the alphabet: Ç, at place 3, becomes 100 and Z, at place 28, becomes
// 125. Plain code-unit comparison then gives Turkish order. Case does not matter, because the text
// is upper-cased first.
QString trSiraAnahtari(const QString &metin)
{
    static const QString alfabe = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ");
    QString s = pdf_raporlari::buyuk(metin.trimmed());
    for (QChar &c : s) {
        const qsizetype yer = alfabe.indexOf(c);
        // Characters outside the alphabet keep their code. Digits and spaces, and also Q, W and X,
        // lie below 97 and so sort before the Turkish letters.
        if (yer >= 0)
            c = QChar(char16_t(97 + yer));
    }
    return s;
}

std::optional<int> sinifKademesi(const QString &sinif)
{
    // The number must end at a word boundary: "9-A" gives 9 and "10/B" gives 10, but "9A" and
    // "123" give nothing. Two digits at most also mean that toInt cannot overflow.
    static const QRegularExpression kalip(QStringLiteral("^\\s*(\\d{1,2})\\b"));
    const auto m = kalip.match(sinif);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

namespace {

std::optional<qlonglong> tamSayi(const QString &metin)
{
    static const QRegularExpression kalip(QStringLiteral("^[+-]?\\d+$"));
    const QString s = metin.trimmed();
    if (!kalip.match(s).hasMatch())
        return std::nullopt;
    bool tamam = false;
    const qlonglong n = s.toLongLong(&tamam);
    // A digit string too long for 64 bits counts as no number, so numaraKarsilastir treats it as
    // text.
    return tamam ? std::optional(n) : std::nullopt;
}

// Reduces the result of QString::compare, which may be any negative or positive number, to -1, 0
// or 1.
int isaret(int n)
{
    return (n > 0) - (n < 0);
}

} // namespace

// Numbers compare by value, so "9" comes before "10" and "007" equals "7". Numbers go before
// texts, and two texts compare by character code.
int numaraKarsilastir(const QString &a, const QString &b)
{
    const auto na = tamSayi(a);
    const auto nb = tamSayi(b);
    if (na && nb)
        return (*na > *nb) - (*na < *nb);
    if (na)
        return -1;
    if (nb)
        return 1;
    return isaret(a.compare(b));
}

// Compares unit, grade, displayed class and number in that order; a later key counts only when all
// earlier ones are equal.
int sinifSirasi(const QString &birimA, const QString &sinifA, const QString &gosterimA, const QString &numaraA,
                const QString &birimB, const QString &sinifB, const QString &gosterimB, const QString &numaraB)
{
    if (const int k = isaret(trSiraAnahtari(birimA).compare(trSiraAnahtari(birimB))); k != 0)
        return k;
    // A class without a leading number gets 99 and so sorts after the usual grades. Comparing
    // grades as numbers puts 9 before 10, which the text of the class would not.
    const int ka = sinifKademesi(sinifA).value_or(99);
    const int kb = sinifKademesi(sinifB).value_or(99);
    if (ka != kb)
        return ka < kb ? -1 : 1;
    if (const int k = isaret(trSiraAnahtari(gosterimA).compare(trSiraAnahtari(gosterimB))); k != 0)
        return k;
    return numaraKarsilastir(numaraA, numaraB);
}

QDateTime haftaBasi(const QDateTime &tarih)
{
    const QDate gun = tarih.date();
    // dayOfWeek counts Monday as 1, so a Wednesday goes back two days and a Monday none. The
    // calendar day is read in the time zone that tarih carries; the result is midnight of that
    // Monday labelled as UTC, not a conversion of the instant.
    return QDateTime(gun.addDays(-(gun.dayOfWeek() - 1)), QTime(0, 0), Qt::UTC);
}

// For 2024-03-05 and a roll call named "Akşam" this gives "Sal 05.03 Akşam". An empty roll call
// leaves a space at the end, which izinAraligi trims off.
QString izinYeri(const QString &tarih, const QString &yoklama)
{
    const QDate g = pdf_raporlari::gun(tarih);
    return kisaGunAdi(g.dayOfWeek()) % QLatin1Char(' ') % pdf_raporlari::gunAy(g) % QLatin1Char(' ') % yoklama;
}

// Lists each room once, in order of first appearance, so the order of the students decides the
// order of the rooms. The set is there only for quick lookup, as it has no order of its own.
QStringList odalar(const QList<Ogrenci> &ogrenciler)
{
    QStringList sonuc;
    QSet<QString> gorulen;
    for (const Ogrenci &o : ogrenciler) {
        if (!gorulen.contains(o.oda)) {
            gorulen.insert(o.oda);
            sonuc.append(o.oda);
        }
    }
    return sonuc;
}

QString izinAraligi(const PansiyonIzni &izin)
{
    const QString bas = izinYeri(izin.basTarih, izin.basTuru);
    // An open-ended permit is told by the missing optional, not by an empty text;
    // PansiyonIzni::json keeps to that.
    if (!izin.donusTarih)
        return bas % QStringLiteral(" → dönüşü belli değil");
    // A return day without its roll call shows the day alone.
    return bas % QStringLiteral(" → dönüş ") % izinYeri(*izin.donusTarih, izin.donusTuru.value_or(QString())).trimmed();
}

} // namespace rapor_verileri

namespace rapor_verileri {

QString haftaninGunu(int gun)
{
    static const QStringList adlar{QStringLiteral("Pazartesi"), QStringLiteral("Salı"),     QStringLiteral("Çarşamba"),
                                   QStringLiteral("Perşembe"),  QStringLiteral("Cuma"),     QStringLiteral("Cumartesi"),
                                   QStringLiteral("Pazar")};
    // Days count from 1 for Monday. value() gives an empty text for a number outside 1 to 7
    // instead of failing.
    return adlar.value(gun - 1);
}

QString kisaGunAdi(int gun)
{
    static const QStringList adlar{QStringLiteral("Pzt"), QStringLiteral("Sal"), QStringLiteral("Çar"),
                                   QStringLiteral("Per"), QStringLiteral("Cum"), QStringLiteral("Cmt"),
                                   QStringLiteral("Paz")};
    return adlar.value(gun - 1);
}

QString gorevEtiketi(const QString &gorev)
{
    if (gorev == QLatin1String("kiyafet"))
        return QStringLiteral("Kıyafet kontrolü");
    if (gorev == QLatin1String("tasimali"))
        return QStringLiteral("Taşımalı servis");
    if (gorev == QLatin1String("yemekhane"))
        return QStringLiteral("Yemek yoklaması");
    if (gorev == QLatin1String("pansiyon"))
        return QStringLiteral("Pansiyon yoklaması");
    // A task without a label is shown by its own code, so a new task still appears.
    return gorev;
}

} // namespace rapor_verileri

// ---- NobetHaftasi

namespace {

using namespace json_okuma;

// Turns the error of gun into DegerBicimiHatasi, the type used here for other malformed values
// too. Several callers drop the result and call it only to check a text.
QDate tarih(const QString &metin)
{
    try {
        return pdf_raporlari::gun(metin);
    } catch (const std::runtime_error &h) {
        throw DegerBicimiHatasi(h.what());
    }
}

QDateTime an(const QString &metin)
{
    const QDateTime t = QDateTime::fromString(metin, Qt::ISODateWithMs);
    if (!t.isValid())
        throw DegerBicimiHatasi("geçersiz zaman: " + metin.toStdString());
    // A text with an offset or Z is converted to local time; one without is read as local time
    // already.
    return t.toLocalTime();
}

std::optional<QDateTime> anYaDaYok(const Json &n, const char *anahtar)
{
    const std::optional<QString> m = metinYaDaYok(n, anahtar);
    return m ? std::optional(an(*m)) : std::nullopt;
}

// Days of a period: a week's 1 to 7, a month's 1 to 31.
constexpr int enCokGun = 31;

// JSON object keys are texts, so day numbers arrive as "1", "2" and so on. Anything that is no
// number or lies outside 1 to enCokGun throws.
int gunAnahtari(const std::string &anahtar)
{
    bool tamam = false;
    const int gun = QString::fromStdString(anahtar).toInt(&tamam);
    if (!tamam)
        throw DegerBicimiHatasi("gün numarası bekleniyordu: " + anahtar);
    if (gun < 1 || gun > enCokGun)
        throw DegerBicimiHatasi("gün aralık dışında: " + anahtar);
    return gun;
}

// Reads the deputies in one of two forms. The list form has an array of people per day; the other
// has one name per day in "idareciler" and the id, if there is one, under the same day in
// "idareci_kimlikleri". Both end up as a list per day, so the other methods need not tell them
// apart. With listeli set, "idareci_listesi" must exist and be an object, which the caller checks.
NobetIdarecileri idarecilerOku(const Json &cevap, bool listeli)
{
    NobetIdarecileri sonuc;
    if (listeli) {
        for (const auto &[anahtar, deger] : cevap.at("idareci_listesi").items()) {
            const int gun = gunAnahtari(anahtar);
            if (!deger.is_array())
                throw TurHatasi("liste bekleniyordu: idareci_listesi");
            if (deger.size() > size_t(NobetHaftasi::enCokIdareci))
                throw DegerBicimiHatasi("bir güne çok fazla idareci");
            QList<NobetIdarecisi> gunun;
            for (const Json &oge : deger) {
                nesne(oge, "idareci_listesi");
                gunun.append({metinHali(oge.value("ad", Json())), metinYaDaYok(oge, "id")});
            }
            sonuc.koy(gun, gunun);
        }
        return sonuc;
    }
    const Json *adlar = alan(cevap, "idareciler");
    if (!adlar)
        return sonuc;
    nesne(*adlar, "idareciler");
    const Json *kimlikler = alan(cevap, "idareci_kimlikleri");
    if (kimlikler)
        nesne(*kimlikler, "idareci_kimlikleri");
    for (const auto &[anahtar, deger] : adlar->items()) {
        const int gun = gunAnahtari(anahtar);
        std::optional<QString> id;
        // The key's original text is used for the lookup, not the parsed number, so both objects
        // have to spell the day alike.
        if (kimlikler)
            id = metinYaDaYok(*kimlikler, anahtar.c_str());
        // One name becomes a list of one person, with or without an id.
        sonuc.koy(gun, {{metinHali(deger), id}});
    }
    return sonuc;
}

NobetYeriSutunu yerOku(const Json &oge)
{
    nesne(oge, "yerler");
    NobetYeriSutunu y;
    y.id = metin(oge, "id");
    y.binaAd = metin(oge, "bina_ad");
    y.ad = metin(oge, "ad");
    y.kisiSayisi = tamSayi(oge, "kisi_sayisi", std::nullopt, 0, NobetHaftasi::enCokKoltuk);
    y.gorevler = metinListesi(oge, "gorevler");
    // The value is not kept; the call can matter only by refusing a malformed field.
    metinYaDaYok(oge, "donusum_grubu");
    y.sira = tamSayi(oge, "sira", 0);
    return y;
}

NobetAtamasi atamaOku(const Json &oge)
{
    nesne(oge, "atamalar");
    NobetAtamasi a;
    // The day comes either as a number or through a date, of which the day of the month is taken:
    // "2024-03-05" gives 5.
    if (alan(oge, "gun"))
        a.gun = tamSayi(oge, "gun", std::nullopt, 1, enCokGun);
    else
        a.gun = tarih(metin(oge, "tarih")).day();
    a.yerId = metin(oge, "yer_id");
    // Slots count from 0, so the highest is one below the number of seats allowed.
    a.slot = tamSayi(oge, "slot", 0, 0, NobetHaftasi::enCokKoltuk - 1);
    a.kullaniciId = metin(oge, "kullanici_id");
    a.adSoyad = metinYaDaYok(oge, "ad_soyad").value_or(QString());
    a.yerineId = metinYaDaYok(oge, "yerine_id");
    a.yerineAd = metinYaDaYok(oge, "yerine_ad");
    a.gorevler = metinListesi(oge, "gorevler");
    return a;
}

} // namespace

// Builds the roster in the order of the steps below. Columns come first because a place may be
// known only from its assignments, and the assignments themselves are read in a second pass over
// the same list.
NobetHaftasi NobetHaftasi::json(const Json &cevap)
{
    nesne(cevap, "nöbet haftası");
    NobetHaftasi h;

    // Step 1: the places, a repeated id keeping its first position.
    SiraliHarita<QString, NobetYeriSutunu> yerler;
    if (const Json *l = liste(cevap, "yerler")) {
        for (const Json &oge : *l) {
            NobetYeriSutunu y = yerOku(oge);
            // Copied before the call, because y is moved away in it.
            const QString id = y.id;
            yerler.koy(id, std::move(y));
        }
    }
    // Step 2: a column for each place that only assignments name.
    SiraliHarita<QString, NobetYeriSutunu> turetilen;
    const Json *atamaListesi = liste(cevap, "atamalar");
    if (atamaListesi) {
        for (const Json &oge : *atamaListesi) {
            // Checked here as well as in atamaOku, since this pass reads fields of the entry
            // before that function sees it.
            nesne(oge, "atamalar");
            const QString yerId = metin(oge, "yer_id");
            if (yerler.contains(yerId))
                continue;
            NobetYeriSutunu y;
            y.id = yerId;
            y.binaAd = metin(oge, "bina_ad");
            y.ad = metin(oge, "yer_ad");
            const int slot = tamSayi(oge, "slot", 0, 0, enCokKoltuk - 1);
            const NobetYeriSutunu *once = turetilen.bul(yerId);
            // The seat count of a derived place grows to fit its highest slot: assignments with
            // slots 0 and 2 give 3 seats. The other fields come from the last assignment read for
            // that place.
            y.kisiSayisi = std::max(once ? once->kisiSayisi : 0, slot + 1);
            y.gorevler = metinListesi(oge, "gorevler");
            metinYaDaYok(oge, "donusum_grubu");
            // The half puts a derived place after listed ones with the same number and before the
            // next: 2 becomes 2.5, between 2 and 3. Without listed places there is nothing to
            // separate and the number stays whole.
            y.sira = tamSayi(oge, "yer_sira", 0) + (yerler.empty() ? 0.0 : 0.5);
            turetilen.koy(yerId, y);
        }
    }
    // Step 3: all columns by order number; equal numbers keep their order.
    for (const auto &[id, y] : yerler)
        h.yerler.append(y);
    for (const auto &[id, y] : turetilen)
        h.yerler.append(y);
    // The sort must be stable: places with equal numbers would otherwise change their order, and
    // with it the grouping in binalar().
    std::stable_sort(h.yerler.begin(), h.yerler.end(),
                     [](const NobetYeriSutunu &a, const NobetYeriSutunu &b) { return a.sira < b.sira; });

    // Step 4: the period's texts, flags and deputies.
    h.aylik = cevap.contains("ay");
    h.hafta = alan(cevap, "hafta") ? metin(cevap, "hafta") : metin(cevap, "ay");
    // Parsed only as a check, so that baslangic() can later read the same text without throwing.
    tarih(h.hafta);
    h.ilkDuzenlenebilir = metinYaDaYok(cevap, "ilk_duzenlenebilir");
    if (h.ilkDuzenlenebilir)
        tarih(*h.ilkDuzenlenebilir);
    h.nobetBas = metinYaDaYok(cevap, "nobet_bas");
    h.nobetBit = metinYaDaYok(cevap, "nobet_bit");
    h.bugun = metin(cevap, "bugun");
    tarih(h.bugun);
    const Json *gecmis = alan(cevap, "gecmis");
    // A missing or non-boolean value counts as false instead of raising an error.
    h.gecmis = gecmis && gecmis->is_boolean() && gecmis->get<bool>();
    h.durum = metin(cevap, "durum");
    h.surum = tamSayi(cevap, "surum", 1);
    h.yayin = anYaDaYok(cevap, "yayin");
    const Json *listeForm = alan(cevap, "idareci_listesi");
    // Decides which of its two forms idarecilerOku reads; anything but an object falls back to the
    // single-name form.
    h.idareciListeli = listeForm && listeForm->is_object();
    h.idareciler = idarecilerOku(cevap, h.idareciListeli);
    h.idareciSayisi = tamSayi(cevap, "idareci_sayisi", 1, 0, enCokIdareci);

    // Step 5: assignments, acknowledgements, source, placeless, holidays.
    if (atamaListesi) {
        for (const Json &oge : *atamaListesi)
            h.atamalar.append(atamaOku(oge));
    }
    if (const Json *l = liste(cevap, "tebligler")) {
        for (const Json &oge : *l) {
            nesne(oge, "tebligler");
            h.tebligler.append({metin(oge, "ad_soyad"), metin(oge, "kullanici_id"), an(metin(oge, "zaman"))});
        }
    }
    h.benimTebligim = anYaDaYok(cevap, "benim_tebligim");
    h.kaynak = metinYaDaYok(cevap, "kaynak_hafta");
    // The source is looked for under the week's key first and under the month's only when that
    // gives nothing.
    if (!h.kaynak)
        h.kaynak = metinYaDaYok(cevap, "kaynak_ay");
    if (const Json *l = liste(cevap, "yersizler")) {
        for (const Json &oge : *l) {
            nesne(oge, "yersizler");
            h.yersizler.append({metinYaDaYok(oge, "ad_soyad").value_or(QString()),
                                tamSayi(oge, "gun", std::nullopt, 1, enCokGun)});
        }
    }
    if (const Json *t = alan(cevap, "tatiller")) {
        // Keyed by day number like the deputies, so gorevNobetcileri can test an assignment's day
        // directly.
        for (const auto &[anahtar, deger] : nesne(*t, "tatiller").items())
            h.tatiller.koy(gunAnahtari(anahtar), metinHali(deger));
    }
    return h;
}

QDate NobetHaftasi::baslangic() const
{
    return pdf_raporlari::gun(hafta);
}

// A month has all its calendar days. A week has five, or seven as soon as an assignment or a
// deputy entry falls on day 6 or 7; a deputy entry counts even if its list is empty. A holiday
// alone does not widen the week.
int NobetHaftasi::gunSayisi() const
{
    if (aylik)
        return baslangic().daysInMonth();
    const bool haftaSonu =
        std::any_of(atamalar.begin(), atamalar.end(), [](const NobetAtamasi &a) { return a.gun > 5; }) ||
        std::any_of(idareciler.begin(), idareciler.end(), [](const auto &g) { return g.first > 5; });
    return haftaSonu ? 7 : 5;
}

// In a week the day number is the weekday itself. In a month it counts from the first day: with
// 2024-03-01 as the start, day 5 is four days later, a Tuesday, and gives "5 Salı".
QString NobetHaftasi::gunAdi(int gun) const
{
    if (!aylik)
        return rapor_verileri::haftaninGunu(gun);
    return QString::number(gun) % QLatin1Char(' ') %
           rapor_verileri::haftaninGunu(baslangic().addDays(gun - 1).dayOfWeek());
}

// Groups names by task and then by day, both in order of first appearance in the assignments. Days
// listed as holidays are left out.
SiraliHarita<QString, SiraliHarita<int, QStringList>> NobetHaftasi::gorevNobetcileri() const
{
    SiraliHarita<QString, SiraliHarita<int, QStringList>> sonuc;
    for (const NobetAtamasi &a : atamalar) {
        if (tatiller.contains(a.gun))
            continue;
        // The substitute is the one who turns up, so that name replaces the assigned person's.
        const QString ad = a.yerineAd.value_or(a.adSoyad);
        for (const QString &gorev : a.gorevler) {
            if (!sonuc.contains(gorev))
                sonuc.koy(gorev, {});
            // Bound only after the task is sure to exist, and the outer map is not added to while
            // the reference is in use.
            SiraliHarita<int, QStringList> &gunler = *sonuc.bul(gorev);
            if (!gunler.contains(a.gun))
                gunler.koy(a.gun, {});
            QStringList &adlar = *gunler.bul(a.gun);
            // Someone with the same task at two places on one day is listed once. The test is by
            // name, so two people of the same name also share one entry.
            if (!adlar.contains(ad))
                adlar.append(ad);
        }
    }
    return sonuc;
}

// Finds duties where the person is either the assigned one or the substitute, so a replaced duty
// belongs to both people. An assignment without a matching column is left out.
QList<NobetHaftasi::KisiNobeti> NobetHaftasi::kisininNobetleri(const QString &kullaniciId) const
{
    QList<KisiNobeti> sonuc;
    for (const NobetAtamasi &a : atamalar) {
        if (a.kullaniciId != kullaniciId && a.yerineId != kullaniciId)
            continue;
        const auto sutun = std::find_if(yerler.begin(), yerler.end(),
                                        [&](const NobetYeriSutunu &y) { return y.id == a.yerId; });
        if (sutun != yerler.end())
            sonuc.append({a.gun, *sutun, a});
    }
    return sonuc;
}

QStringList NobetHaftasi::nobetSatirlari(const QString &kullaniciId) const
{
    QList<std::pair<int, QString>> satirlar;
    for (const KisiNobeti &n : kisininNobetleri(kullaniciId)) {
        QString satir = gunAdi(n.gun) % QStringLiteral(": ") % n.sutun.binaAd % QStringLiteral(" · ") % n.sutun.ad;
        // The two sides of a replacement read differently: the substitute sees whose duty it is,
        // the replaced person sees who takes it over.
        if (n.atama.yerineId == kullaniciId)
            satir += QStringLiteral(" (") % n.atama.adSoyad % QStringLiteral(" yerine)");
        else if (n.atama.yerineId)
            satir += QStringLiteral(" (yerine: ") % n.atama.yerineAd.value_or(QString()) % QLatin1Char(')');
        satirlar.append({n.gun, satir});
    }
    for (const auto &[gun, liste] : idareciler) {
        if (std::any_of(liste.begin(), liste.end(), [&](const NobetIdarecisi &i) { return i.id == kullaniciId; }))
            satirlar.append({gun, gunAdi(gun) % QStringLiteral(": Nöbetçi müdür yardımcısı")});
    }
    // Duties were added before the deputy lines, and the stable sort keeps them in front on the
    // same day.
    std::stable_sort(satirlar.begin(), satirlar.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList sonuc;
    for (const auto &s : satirlar)
        sonuc.append(s.second);
    return sonuc;
}

// Starts a new group whenever the building changes from one column to the next. A building whose
// columns are not adjacent therefore gets several groups, and the groups read in sequence match
// the column order of yerler.
QList<std::pair<QString, QList<NobetYeriSutunu>>> NobetHaftasi::binalar() const
{
    QList<std::pair<QString, QList<NobetYeriSutunu>>> gruplar;
    for (const NobetYeriSutunu &y : yerler) {
        if (gruplar.isEmpty() || gruplar.last().first != y.binaAd)
            gruplar.append({y.binaAd, {}});
        gruplar.last().second.append(y);
    }
    return gruplar;
}

// Maps each user id to a name, taking in assigned people, substitutes and deputies. When an id
// occurs more than once the name read last stays, so a deputy entry wins over an assignment.
SiraliHarita<QString, QString> NobetHaftasi::nobetciler() const
{
    SiraliHarita<QString, QString> sonuc;
    for (const NobetAtamasi &a : atamalar) {
        sonuc.koy(a.kullaniciId, a.adSoyad);
        if (a.yerineId)
            sonuc.koy(*a.yerineId, a.yerineAd.value_or(QString()));
    }
    for (const auto &[gun, liste] : idareciler) {
        for (const NobetIdarecisi &i : liste) {
            // A deputy known only by name has no key and cannot be listed.
            if (i.id)
                sonuc.koy(*i.id, i.ad);
        }
    }
    return sonuc;
}

SiraliHarita<int, QString> NobetHaftasi::idareciAdlari() const
{
    SiraliHarita<int, QString> sonuc;
    for (const auto &[gun, liste] : idareciler) {
        // A day with an empty list gets no entry, so a lookup tells "nobody" from a name.
        if (liste.isEmpty())
            continue;
        QStringList adlar;
        for (const NobetIdarecisi &i : liste)
            adlar.append(i.ad);
        sonuc.koy(gun, adlar.join(QLatin1Char('\n')));
    }
    return sonuc;
}

// Returns the first assignment for that day, place and slot, or null for an empty seat. The
// pointer leads into atamalar and holds only until that list changes.
const NobetAtamasi *NobetHaftasi::atama(int gun, const QString &yerId, int slot) const
{
    const auto it = std::find_if(atamalar.begin(), atamalar.end(), [&](const NobetAtamasi &a) {
        return a.gun == gun && a.slot == slot && a.yerId == yerId;
    });
    return it == atamalar.end() ? nullptr : &*it;
}

// Writes one line per occupied seat in slot order. Empty seats are skipped without a blank line,
// and a slot at or above kisiSayisi does not appear. A replaced duty shows the substitute first
// and the assigned person in brackets.
QString NobetHaftasi::hucre(int gun, const NobetYeriSutunu &sutun) const
{
    QStringList satirlar;
    for (int slot = 0; slot < sutun.kisiSayisi; ++slot) {
        const NobetAtamasi *a = atama(gun, sutun.id, slot);
        if (!a)
            continue;
        satirlar.append(a->yerineId ? a->yerineAd.value_or(QString()) % QStringLiteral(" (") % a->adSoyad %
                                          QStringLiteral(" yerine)")
                                    : a->adSoyad);
    }
    return satirlar.join(QLatin1Char('\n'));
}

// Gives n consecutive dates from the start of the period as "yyyy-MM-dd"; zero or a negative n
// gives an empty list.
QStringList NobetHaftasi::gunler(int n) const
{
    const QDate ilk = baslangic();
    QStringList sonuc;
    for (int i = 0; i < n; ++i)
        sonuc.append(ilk.addDays(i).toString(QStringLiteral("yyyy-MM-dd")));
    return sonuc;
}

// Leaves this roster untouched and returns a copy with the three lists exchanged; texts, flags and
// holidays carry over. The lists belong together: an assignment whose place is not in yeniYerler
// drops out of kisininNobetleri and of the cells.
NobetHaftasi NobetHaftasi::duzenlenmis(QList<NobetAtamasi> yeniAtamalar, NobetIdarecileri yeniIdareciler,
                                       QList<NobetYeriSutunu> yeniYerler) const
{
    NobetHaftasi h = *this;
    h.atamalar = std::move(yeniAtamalar);
    h.idareciler = std::move(yeniIdareciler);
    h.yerler = std::move(yeniYerler);
    return h;
}

// ---- PansiyonIzni and PansiyonGunu

namespace {

using namespace json_okuma;

// A departure or return day: the texts of the permit show its weekday.
QString izinGunu(const Json &n, const char *anahtar, bool gerekli)
{
    const std::optional<QString> m = gerekli ? std::optional(metin(n, anahtar)) : metinYaDaYok(n, anahtar);
    // Checked while reading, so that izinYeri can format the day later without throwing. A missing
    // optional day comes back as an empty text.
    if (m)
        tarih(*m);
    return m.value_or(QString());
}

QList<PansiyonTuru> turlerOku(const Json &cevap, const char *anahtar)
{
    QList<PansiyonTuru> sonuc;
    if (const Json *l = liste(cevap, anahtar)) {
        for (const Json &oge : *l) {
            nesne(oge, anahtar);
            const Json *aktif = alan(oge, "aktif");
            sonuc.append({metin(oge, "id"), metin(oge, "ad"), aktif && aktif->is_boolean() && aktif->get<bool>()});
        }
    }
    return sonuc;
}

// Looks up student and roll call without creating entries, as operator[] would. The pointer is
// valid only until the table changes.
const QString *tablodan(const PansiyonGunu::Tablo &tablo, const QString &ogrenciId, const QString &turId)
{
    const auto o = tablo.constFind(ogrenciId);
    if (o == tablo.cend())
        return nullptr;
    const auto t = o->constFind(turId);
    return t == o->cend() ? nullptr : &*t;
}

// Stores a value, or removes the entry when none is given.
void tabloyaKoy(PansiyonGunu::Tablo &tablo, const QString &ogrenciId, const QString &turId,
                const std::optional<QString> &deger)
{
    if (deger) {
        tablo[ogrenciId].insert(turId, *deger);
        return;
    }
    const auto o = tablo.find(ogrenciId);
    if (o == tablo.end())
        return;
    o->remove(turId);
    // A student whose last entry goes is removed too, so the table looks the same as if nothing
    // had ever been marked.
    if (o->isEmpty())
        tablo.erase(o);
}

bool sayilanDurum(const QString &durum)
{
    return durum == QLatin1String("var") || durum == QLatin1String("yok") || durum == QLatin1String("izinli");
}

} // namespace

PansiyonIzni PansiyonIzni::json(const Json &n)
{
    nesne(n, "izinler");
    PansiyonIzni i;
    i.id = metin(n, "id");
    i.ogrenciId = metin(n, "ogrenci_id");
    // Read but not kept, like "bas_tur_id" and "donus_tur_id" below.
    metin(n, "izin_tur_id");
    i.izinTuru = metin(n, "izin_turu");
    i.basTarih = izinGunu(n, "bas_tarih", true);
    metin(n, "bas_tur_id");
    i.basTuru = metin(n, "bas_turu");
    // donusTarih is set only when the field is there, because izinGunu would give an empty text
    // that no longer counts as a missing return day.
    if (alan(n, "donus_tarih"))
        i.donusTarih = izinGunu(n, "donus_tarih", false);
    metinYaDaYok(n, "donus_tur_id");
    i.donusTuru = metinYaDaYok(n, "donus_turu");
    i.aciklama = metinYaDaYok(n, "aciklama").value_or(QString());
    i.veren = metinYaDaYok(n, "veren").value_or(QString());
    i.donusDurumu = metinYaDaYok(n, "donus_durumu");
    // Kept in a variable because the set needs both iterators from the same list.
    const QStringList turler = metinListesi(n, "turler");
    i.turler = QSet<QString>(turler.begin(), turler.end());
    return i;
}

// Needs the lists "yoklamalar" and "ogrenciler" and throws without them, while permits may be
// absent. The marks go into two tables keyed by student and then by roll call: one for the status,
// one for the permit type.
PansiyonGunu PansiyonGunu::json(const Json &cevap)
{
    nesne(cevap, "pansiyon günü");
    PansiyonGunu g;
    const Json *yoklamalar = liste(cevap, "yoklamalar");
    if (!yoklamalar)
        throw TurHatasi("liste bekleniyordu: yoklamalar");
    for (const Json &y : *yoklamalar) {
        nesne(y, "yoklamalar");
        const QString ogrenciId = metin(y, "ogrenci_id");
        const QString turId = metin(y, "tur_id");
        g.isaretler[ogrenciId].insert(turId, metin(y, "durum"));
        // A later entry for the same pair replaces the earlier one whole.
        const Json *izinTurId = alan(y, "izin_tur_id");
        tabloyaKoy(g.izinTurIdleri, ogrenciId, turId,
                   izinTurId && izinTurId->is_string() ? std::optional(QString::fromStdString(izinTurId->get<std::string>()))
                                                       : std::nullopt);
    }
    g.tarih = metin(cevap, "tarih");
    g.bugun = metin(cevap, "bugun");
    const Json *duzenlenebilir = alan(cevap, "duzenlenebilir");
    g.duzenlenebilir = duzenlenebilir && duzenlenebilir->is_boolean() && duzenlenebilir->get<bool>();
    g.turler = turlerOku(cevap, "turler");
    g.izinTurleri = turlerOku(cevap, "izin_turleri");
    const Json *ogrenciler = liste(cevap, "ogrenciler");
    if (!ogrenciler)
        throw TurHatasi("liste bekleniyordu: ogrenciler");
    g.ogrenciler.reserve(qsizetype(ogrenciler->size()));
    for (const Json &o : *ogrenciler)
        g.ogrenciler.append(Ogrenci::json(o));
    // Sorted once here, so odalar() can list the rooms in the same order without sorting. Students
    // who compare equal keep the order of the answer.
    std::stable_sort(g.ogrenciler.begin(), g.ogrenciler.end(),
                     [](const Ogrenci &a, const Ogrenci &b) { return rapor_verileri::odaSirasi(a, b) < 0; });
    if (const Json *izinler = liste(cevap, "izinler")) {
        for (const Json &i : *izinler) {
            g.izinler.append(PansiyonIzni::json(i));
            // Stores positions instead of pointers, since izinler may move its elements as it
            // grows. izinKoy must keep the positions correct.
            g.ogrenciIzinleri_[g.izinler.last().ogrenciId].append(g.izinler.size() - 1);
        }
    }
    return g;
}

// Gives only what was marked by hand, where durum() also derives a status from permits.
std::optional<QString> PansiyonGunu::elleIsaret(const QString &ogrenciId, const QString &turId) const
{
    const QString *m = tablodan(isaretler, ogrenciId, turId);
    return m ? std::optional(*m) : std::nullopt;
}

// Returns the earliest permit in izinler that covers this roll call for the student, or null. The
// pointer holds until the permits change.
const PansiyonIzni *PansiyonGunu::izin(const QString &ogrenciId, const QString &turId) const
{
    const auto konumlar = ogrenciIzinleri_.constFind(ogrenciId);
    if (konumlar == ogrenciIzinleri_.cend())
        return nullptr;
    for (qsizetype i : *konumlar) {
        if (izinler[i].turler.contains(turId))
            return &izinler[i];
    }
    return nullptr;
}

// A mark by hand comes first: a student marked "var" counts as present even with a permit for that
// roll call. Without a mark a covering permit gives "izinli", otherwise there is no status.
std::optional<QString> PansiyonGunu::durum(const QString &ogrenciId, const QString &turId) const
{
    if (const QString *m = tablodan(isaretler, ogrenciId, turId))
        return *m;
    if (izin(ogrenciId, turId))
        return QStringLiteral("izinli");
    return std::nullopt;
}

std::optional<QString> PansiyonGunu::izinTuruAdi(const QString &ogrenciId, const QString &turId) const
{
    if (const QString *m = tablodan(isaretler, ogrenciId, turId)) {
        // Any other mark overrules the permit, so no type is given even if one covers the roll
        // call.
        if (*m != QLatin1String("izinli"))
            return std::nullopt;
        const QString *turu = tablodan(izinTurIdleri, ogrenciId, turId);
        if (!turu)
            return std::nullopt;
        // The table holds the type's id, so its name is looked up here. An id missing from
        // izinTurleri gives none; the student's permit is not asked instead.
        for (const PansiyonTuru &t : izinTurleri) {
            if (t.id == *turu)
                return t.ad;
        }
        return std::nullopt;
    }
    if (const PansiyonIzni *i = izin(ogrenciId, turId))
        return i->izinTuru;
    return std::nullopt;
}

// Counts the students on leave by permit type, in order of first appearance. Those without a known
// type share one entry, so the counts add up to the izinli figure of sayilar() for the same
// arguments.
SiraliHarita<QString, int> PansiyonGunu::izinTuruSayilari(const QString &turId, const QList<Ogrenci> &liste) const
{
    SiraliHarita<QString, int> sonuc;
    for (const Ogrenci &o : liste) {
        if (durum(o.id, turId) != QLatin1String("izinli"))
            continue;
        const QString ad = izinTuruAdi(o.id, turId).value_or(QStringLiteral("Türü belirtilmemiş"));
        const int *onceki = sonuc.bul(ad);
        sonuc.koy(ad, onceki ? *onceki + 1 : 1);
    }
    return sonuc;
}

PansiyonSayilari PansiyonGunu::sayilar(const QString &turId, const QList<Ogrenci> &liste) const
{
    PansiyonSayilari s;
    for (const Ogrenci &o : liste) {
        const std::optional<QString> d = durum(o.id, turId);
        // A status outside the three known ones counts as unmarked, so every student falls into
        // exactly one of the four counts. The last branch relies on this check: a status added to
        // sayilanDurum without a branch of its own would be counted as izinli.
        if (!d || !sayilanDurum(*d))
            ++s.isaretsiz;
        else if (*d == QLatin1String("var"))
            ++s.varSayisi;
        else if (*d == QLatin1String("yok"))
            ++s.yok;
        else
            ++s.izinli;
    }
    return s;
}

QStringList PansiyonGunu::odalar() const
{
    return rapor_verileri::odalar(ogrenciler);
}

// Sets or, without a status, removes the mark. After a removal durum() falls back to the permits.
void PansiyonGunu::isaretle(const QString &ogrenciId, const QString &turId, const std::optional<QString> &durum,
                            const std::optional<QString> &izinTurId)
{
    tabloyaKoy(isaretler, ogrenciId, turId, durum);
    // A type is stored only together with "izinli". In every other case the old one is removed, so
    // changing a mark from "izinli" to "var" leaves no type behind.
    const bool turlu = durum == QLatin1String("izinli") && izinTurId;
    tabloyaKoy(izinTurIdleri, ogrenciId, turId, turlu ? izinTurId : std::nullopt);
}

// Replaces the permit with the same id in its place, or appends a new one.
void PansiyonGunu::izinKoy(PansiyonIzni izin)
{
    const auto ayni = std::find_if(izinler.begin(), izinler.end(), [&izin](const PansiyonIzni &i) { return i.id == izin.id; });
    if (ayni != izinler.end())
        *ayni = std::move(izin);
    else
        izinler.append(std::move(izin));
    // Rebuilt as a whole because the replaced permit may have belonged to another student, whose
    // list would still point at it.
    ogrenciIzinleri_.clear();
    for (qsizetype i = 0; i < izinler.size(); ++i)
        ogrenciIzinleri_[izinler[i].ogrenciId].append(i);
}
