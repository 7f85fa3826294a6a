/*
 * Reads the report's JSON into tables keyed by student id and then by day, and answers the
 * report's questions from them. MesemRaporu::json fills a report in one pass; the other methods
 * are const lookups, sorts and sums over what it stored. MesemSuzgec picks the students for
 * ogrencileri and words the same choice for titles and file names. The functions at the end cut a
 * month into weeks whose first and last day texts have the form ozet takes as its range.
 */
#include "cekirdek/mesem/mesem_raporu.h"

#include <QRegularExpression>

#include <algorithm>

using namespace json_okuma;

// ---- MesemSuzgec

QString MesemSuzgec::ad() const
{
    // A class outranks a level when both are set; dosyaEki and ogrencileri test them in the same
    // order, so title, file name and student list agree.
    if (sinif)
        return sinif->ad();
    if (seviye)
        return QString::number(*seviye) + QStringLiteral(". sınıflar");
    return QStringLiteral("Bütün sınıflar");
}

QString MesemSuzgec::dosyaEki() const
{
    if (sinif) {
        // Drops each run of characters other than digits and Latin or Turkish letters, so "10/A"
        // gives the suffix "_10A" and no separator reaches the file name. Being static, the
        // pattern is built once.
        static const QRegularExpression disarida(QStringLiteral("[^0-9A-Za-zÇĞİÖŞÜçğıöşü]+"));
        return QLatin1Char('_') + QString(sinif->sinif).remove(disarida);
    }
    if (seviye)
        return QLatin1Char('_') + QString::number(*seviye) + QStringLiteral(".Siniflar");
    // With no filter the suffix is empty and the file name stays bare.
    return {};
}

// ---- MesemRaporu

MesemRaporu MesemRaporu::json(const Json &n)
{
    nesne(n, "rapor");
    MesemRaporu r;
    r.baslangic = metin(n, "baslangic");
    r.bitis = metin(n, "bitis");
    // Without this key the default of Monday to Friday from the declaration stays in force.
    if (const Json *g = alan(n, "gunler"))
        r.gunler = tamSayiListesi(*g, "gunler");
    if (const Json *t = alan(n, "tatiller")) {
        nesne(*t, "tatiller");
        for (const auto &[gun, ad] : t->items())
            r.tatiller.insert(QString::fromStdString(gun), metinHali(ad));
    }
    herNesne(n, "siniflar", [&](const Json &s) { r.siniflar.append(MesemSinif::json(s)); });
    // The sort is stable, so classes that MesemSinif::once does not tell apart keep the order they
    // were sent in.
    std::stable_sort(r.siniflar.begin(), r.siniflar.end(), MesemSinif::once);
    herNesne(n, "ogrenciler", [&](const Json &o) { r.ogrenciler.append(Ogrenci::json(o)); });
    // A later entry for the same student and day replaces the earlier one. Its reason must follow:
    // if the later entry has no text reason, the earlier reason is removed, or it would count the
    // new decision as excused in ozet.
    herNesne(n, "kararlar", [&](const Json &k) {
        const QString id = metin(k, "ogrenci_id");
        const QString gun = metin(k, "tarih");
        r.kararlar[id].insert(gun, metin(k, "karar"));
        const Json *neden = alan(k, "neden");
        // Looking the student up with find avoids leaving an empty map behind for someone who has
        // no reasons.
        if (neden && neden->is_string())
            r.nedenler[id].insert(gun, QString::fromStdString(neden->get<std::string>()));
        else if (auto it = r.nedenler.find(id); it != r.nedenler.end())
            it->remove(gun);
    });
    herNesne(n, "yok_saatleri", [&](const Json &y) {
        const QString id = metin(y, "ogrenci_id");
        const QString gun = metin(y, "tarih");
        const Json *saatler = alan(y, "saatler");
        // The hours have no default, so an entry without them stops the whole reading.
        if (!saatler)
            throw TurHatasi("liste bekleniyordu: saatler");
        r.yokSaatleri[id].insert(gun, tamSayiListesi(*saatler, "saatler"));
    });
    return r;
}

std::optional<QString> MesemRaporu::karar(const QString &id, const QString &gun) const
{
    // Both lookups use constFind, which never inserts; an unknown student and a day without a
    // decision give the same nullopt.
    const auto o = kararlar.constFind(id);
    if (o == kararlar.cend())
        return std::nullopt;
    const auto k = o->constFind(gun);
    return k == o->cend() ? std::nullopt : std::optional<QString>(*k);
}

std::optional<QString> MesemRaporu::neden(const QString &id, const QString &gun) const
{
    const auto o = nedenler.constFind(id);
    if (o == nedenler.cend())
        return std::nullopt;
    const auto k = o->constFind(gun);
    return k == o->cend() ? std::nullopt : std::optional<QString>(*k);
}

QList<int> MesemRaporu::yokDersleri(const QString &id, const QString &gun) const
{
    const auto o = yokSaatleri.constFind(id);
    // An empty list means either no entry for the day or an entry without hours.
    return o == yokSaatleri.cend() ? QList<int>() : o->value(gun);
}

bool MesemRaporu::mesemGunu(const QString &gun) const
{
    // Qt numbers the weekdays 1 for Monday to 7 for Sunday, the numbering `gunler` has to use. The
    // holiday test compares the text itself, so `gun` must be spelled like the keys of `tatiller`.
    const int haftaGunu = mesem_modeli::gun(gun).date().dayOfWeek();
    return gunler.contains(haftaGunu) && !tatiller.contains(gun);
}

QList<int> MesemRaporu::seviyeler() const
{
    QList<int> l;
    for (const MesemSinif &s : siniflar) {
        // Classes without a level are skipped, and a level shared by several classes is listed
        // once.
        if (const std::optional<int> v = s.seviye(); v && !l.contains(*v))
            l.append(*v);
    }
    std::sort(l.begin(), l.end());
    return l;
}

QList<Ogrenci> MesemRaporu::ogrencileri(const MesemSuzgec &suzgec) const
{
    // The sort keys are worked out once per student instead of at every comparison. The pointer
    // refers into `ogrenciler`, which stays unchanged while the rows live.
    struct Satir
    {
        MesemSinif sinif;
        qint64 numara;
        const Ogrenci *ogrenci;
    };
    std::vector<Satir> satirlar;
    satirlar.reserve(ogrenciler.size());
    for (const Ogrenci &o : ogrenciler) {
        // A class filter decides alone; otherwise a set level must match. With neither set the
        // condition is false and everyone stays.
        if (suzgec.sinif ? !suzgec.sinif->ogrencisi(o)
                         : suzgec.seviye && mesem_modeli::seviye(o.sinif) != suzgec.seviye)
            continue;
        satirlar.push_back({MesemSinif::ogrencinin(o), mesem_modeli::numaraSirasi(o.numara), &o});
    }
    // Class order comes first, then the numeric key of the school number, then its text as a
    // tie-breaker. Students equal in all three keep the report's order.
    std::stable_sort(satirlar.begin(), satirlar.end(), [](const Satir &a, const Satir &b) {
        if (const int k = MesemSinif::sira(a.sinif, b.sinif))
            return k < 0;
        if (a.numara != b.numara)
            return a.numara < b.numara;
        return QString::compare(a.ogrenci->numara, b.ogrenci->numara) < 0;
    });
    QList<Ogrenci> sonuc;
    sonuc.reserve(qsizetype(satirlar.size()));
    for (const Satir &s : satirlar)
        sonuc.append(*s.ogrenci);
    return sonuc;
}

MesemOzeti MesemRaporu::ozet(const QString &id, const std::optional<QString> &bas,
                             const std::optional<QString> &bit) const
{
    MesemOzeti o;
    const auto k = kararlar.constFind(id);
    if (k == kararlar.cend())
        return o;
    const auto n = nedenler.constFind(id);
    // The days are "yyyy-MM-dd", so their text order is the calendar's.
    auto it = bas ? k->lowerBound(*bas) : k->cbegin();
    for (; it != k->cend(); ++it) {
        if (bit && it.key() > *bit)
            break;
        const QString &karar = it.value();
        if (karar == QLatin1String("sabah"))
            ++o.sabah;
        else if (karar == QLatin1String("ogleden_sonra"))
            ++o.ogledenSonra;
        else if (karar == QLatin1String("tam"))
            ++o.tam;
        // A decision counts as excused when a reason is stored for that day, whatever the reason
        // says, even an empty text.
        if (n != nedenler.cend() && n->contains(it.key()))
            o.ozurlu += mesem_modeli::kararAgirligi(karar);
    }
    // Two full days, one morning and two afternoons give 2 + 0.5 * 3 = 3.5.
    o.gun = o.tam + 0.5 * (o.sabah + o.ogledenSonra);
    return o;
}

// ---- Weeks of a month

namespace mesem_modeli {

QList<QPair<QString, QString>> mesemAyinHaftalari(int yil, int ay)
{
    QList<QPair<QString, QString>> l;
    QDate ilk(yil, ay, 1);
    if (!ilk.isValid())
        return l;
    const QDate son(yil, ay, ilk.daysInMonth());
    while (ilk <= son) {
        // The step leads to the week's Sunday. 1 March 2024 is a Friday, day 5, so 7 - 5 = 2 ends
        // the first week on the 3rd; the next one runs from the 4th to the 10th. The minimum cuts
        // the last week at the month's end, as with 29 and 30 April 2024.
        const QDate durak = std::min(ilk.addDays(7 - ilk.dayOfWeek()), son);
        l.append({gunMetni(gunDegeri(ilk)), gunMetni(gunDegeri(durak))});
        ilk = durak.addDays(1);
    }
    return l;
}

QString kisaAyAdi(int ay)
{
    static const QStringList adlar{QStringLiteral("Oca"), QStringLiteral("Şub"), QStringLiteral("Mar"),
                                   QStringLiteral("Nis"), QStringLiteral("May"), QStringLiteral("Haz"),
                                   QStringLiteral("Tem"), QStringLiteral("Ağu"), QStringLiteral("Eyl"),
                                   QStringLiteral("Eki"), QStringLiteral("Kas"), QStringLiteral("Ara")};
    // The range test guards the index; another month number gives an empty text.
    return ay >= 1 && ay <= 12 ? adlar[ay - 1] : QString();
}

QString mesemHaftaBasligi(const QPair<QString, QString> &hafta)
{
    const QDate a = gun(hafta.first).date();
    const QDate b = gun(hafta.second).date();
    if (a == b)
        return QString::number(a.day()) + QLatin1Char(' ') + kisaAyAdi(a.month());
    // One month name is enough because a week from mesemAyinHaftalari never crosses into another
    // month.
    return QString::number(a.day()) + QStringLiteral("–") + QString::number(b.day()) + QLatin1Char(' ')
           + kisaAyAdi(b.month());
}

} // namespace mesem_modeli
