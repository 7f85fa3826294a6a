/*
 * Turns what a walk found into JSON and back, and decides whether a stored walk may stand in for a
 * new one. Each converter that writes has a partner ending in `Oku` that reads the same keys.
 * `bellegeYaz` puts a key made by `bellekAnahtari` into the file beside the results, and
 * `bellektenOku` takes the results when the key it is given is equal to the stored one. The pages,
 * writes, routes and ways are kept; the walk's working state, such as the controls tried, is not.
 */
#include "yardimci_tarama.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// The walk kept beside the test program: what one sweep found, the other
// takes while the program, the fixtures and the day are the same.

namespace tarama {

namespace {

Json taramaAdimi(const Adim &a)
{
    // `tur` is stored as the enum's number, so the order of `Adim::Tur` is part of the file's
    // format.
    return Json{{"tur", int(a.tur)}, {"anahtar", a.anahtar.toStdString()}, {"ad", a.ad.toStdString()},
                {"yer", a.yer.toStdString()}, {"degistir", a.degistir}};
}

QString taramaMetni(const Json &j, const char *ad)
{
    // A missing key gives an empty text. A key holding something other than a text makes `value`
    // throw, as does a `j` that is not an object.
    return QString::fromStdString(j.value(ad, std::string()));
}

Adim taramaAdimiOku(const Json &j)
{
    // Without a stored "tur" the step reads as 0, which is `Adim::bas`.
    return Adim{Adim::Tur(j.value("tur", 0)), taramaMetni(j, "anahtar"), taramaMetni(j, "ad"), taramaMetni(j, "yer"),
                j.value("degistir", false)};
}

Json taramaAdimlari(const QList<Adim> &adimlar)
{
    // Started as an array so that an empty list is written as []; a default `Json` would be
    // written as null.
    Json l = Json::array();
    for (const Adim &a : adimlar)
        l.push_back(taramaAdimi(a));
    return l;
}

QList<Adim> taramaAdimlariOku(const Json &j)
{
    QList<Adim> l;
    for (const Json &a : j)
        l << taramaAdimiOku(a);
    return l;
}

// Paired with `taramaYazmasiOku`: a field added to `Yazma` must go into both, or it comes back
// with its default value whenever the walk is taken from the file.
Json taramaYazmasi(const Yazma &y)
{
    Json sekmeler = Json::array();
    for (const QString &s : y.sekmeler)
        sekmeler.push_back(s.toStdString());
    Json parametreler = Json::object();
    for (const auto &[ad, deger] : y.ornek.parametreler)
        parametreler[ad.toStdString()] = deger.toStdString();
    const SahteSunucu::Kayit &k = y.ornek;
    // The body goes in as Base64 because it is raw bytes, and `dump` throws on a text that is not
    // valid UTF-8. The reader decodes it to the same bytes.
    return Json{{"rota", y.rota.toStdString()},
                {"bolum", y.bolum.toStdString()},
                {"sekmeler", sekmeler},
                {"adimlar", taramaAdimlari(y.adimlar)},
                {"tamYol", taramaAdimlari(y.tamYol)},
                {"ornek",
                 {{"yontem", k.yontem.toStdString()},
                  {"yol", k.yol.toStdString()},
                  {"govde", k.govde.toBase64().toStdString()},
                  {"sorgu", k.sorgu.toStdString()},
                  {"kalip", k.kalip.toStdString()},
                  {"parametreler", parametreler},
                  {"durum", k.durum}}},
                {"sayfa", y.sayfa.toStdString()},
                {"temizdi", y.temizdi},
                {"kisaYer", y.kisaYer},
                {"tamYer", y.tamYer},
                {"sayfayiKaydeder", y.sayfayiKaydeder},
                {"tur", int(y.tur)}};
}

Yazma taramaYazmasiOku(const Json &j)
{
    Yazma y;
    y.rota = taramaMetni(j, "rota");
    y.bolum = taramaMetni(j, "bolum");
    for (const Json &s : j.value("sekmeler", Json::array()))
        y.sekmeler << QString::fromStdString(s.get<std::string>());
    y.adimlar = taramaAdimlariOku(j.value("adimlar", Json::array()));
    y.tamYol = taramaAdimlariOku(j.value("tamYol", Json::array()));
    const Json k = j.value("ornek", Json::object());
    y.ornek.yontem = taramaMetni(k, "yontem");
    y.ornek.yol = taramaMetni(k, "yol");
    y.ornek.govde = QByteArray::fromBase64(taramaMetni(k, "govde").toLatin1());
    y.ornek.sorgu = taramaMetni(k, "sorgu");
    y.ornek.kalip = taramaMetni(k, "kalip");
    // Named for the same reason as `rotaTurleri` in `bellektenOku`: `items()` keeps a reference,
    // not a copy.
    const Json parametreler = k.value("parametreler", Json::object());
    for (const auto &[ad, deger] : parametreler.items())
        y.ornek.parametreler[QString::fromStdString(ad)] = QString::fromStdString(deger.get<std::string>());
    y.ornek.durum = k.value("durum", 0);
    y.sayfa = taramaMetni(j, "sayfa");
    y.temizdi = j.value("temizdi", false);
    y.kisaYer = j.value("kisaYer", qsizetype(0));
    y.tamYer = j.value("tamYer", qsizetype(0));
    y.sayfayiKaydeder = j.value("sayfayiKaydeder", false);
    y.tur = YazmaTuru(j.value("tur", 0));
    return y;
}

Json taramaYollari(const QHash<QString, QList<Yazma>> &yollar)
{
    Json j = Json::object();
    for (auto it = yollar.begin(); it != yollar.end(); ++it) {
        Json l = Json::array();
        for (const Yazma &y : it.value())
            l.push_back(taramaYazmasi(y));
        j[it.key().toStdString()] = l;
    }
    return j;
}

QHash<QString, QList<Yazma>> taramaYollariOku(const Json &j)
{
    QHash<QString, QList<Yazma>> yollar;
    // `items()` can be used on `j` directly: even a temporary passed as the argument lives until
    // this call returns.
    for (const auto &[sayfa, l] : j.items()) {
        // The map entry is made by the first write read, so a page stored with an empty list does
        // not come back as a key.
        for (const Json &y : l)
            yollar[QString::fromStdString(sayfa)] << taramaYazmasiOku(y);
    }
    return yollar;
}

} // namespace

// Test programs in the same directory share this path. The key inside tells whether the file fits
// the one that is running.
QString Tarayici::bellekYolu()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/tarama_yollari.json");
}

// The key hashes the fake service's data as it stands at the call, so it must be taken at the same
// point of the setup each time, before presses change that data. `bellegeYaz` is therefore handed
// the key and does not compute it after the walk.
QString Tarayici::bellekAnahtari() const
{
    // The program as built, the school as the fixtures give it, and the day
    // (what the screens show counts from it).
    const QFileInfo program(QCoreApplication::applicationFilePath());
    QCryptographicHash iz(QCryptographicHash::Sha256);
    iz.addData(QByteArray::fromStdString(o_->sunucu.veri().dump()));
    // Gives, for example, "1048576|1765699200000|<64 hex digits>|2026-12-14": size in bytes, time
    // of the last change in milliseconds, hash of the data, day. A change in one part makes the
    // whole key differ.
    return QStringLiteral("%1|%2|%3|%4")
        .arg(program.size())
        .arg(program.lastModified().toMSecsSinceEpoch())
        .arg(QString::fromLatin1(iz.result().toHex()), QDate::currentDate().toString(Qt::ISODate));
}

// Until the key has matched, no member is touched, so after false the caller can walk as if there
// were no file. After that, pages and writes are appended to what is there, so the lists must be
// empty before the call.
bool Tarayici::bellektenOku(const QString &anahtar)
{
    QFile f(bellekYolu());
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray metin = f.readAll();
    // The last argument turns exceptions off: an empty or broken file gives a discarded value,
    // which is not an object, and so ends in false below.
    const Json j = Json::parse(metin.constData(), metin.constData() + metin.size(), nullptr, false);
    if (!j.is_object() || j.value("anahtar", std::string()) != anahtar.toStdString())
        return false;
    // Looping over the returned array itself keeps it alive for the loop; only the detour through
    // `items()` needs a named object.
    for (const Json &s : j.value("sayfalar", Json::array())) {
        QStringList sekmeler;
        for (const Json &t : s.value("sekmeler", Json::array()))
            sekmeler << QString::fromStdString(t.get<std::string>());
        sayfalar_.append({taramaMetni(s, "bolum"), sekmeler});
    }
    for (const Json &y : j.value("yazmalar", Json::array()))
        yazmalar_ << taramaYazmasiOku(y);
    for (const Json &r : j.value("yazilanRotalar", Json::array()))
        yazilanRotalar_.insert(QString::fromStdString(r.get<std::string>()));
    // Named: the range of items() refers to the object, which must outlive
    // the loop.
    const Json rotaTurleri = j.value("rotaTurleri", Json::object());
    for (const auto &[rota, turler] : rotaTurleri.items()) {
        for (const Json &t : turler)
            rotaTurleri_[QString::fromStdString(rota)].insert(t.get<int>());
    }
    // These two maps are replaced whole, unlike the lists above, which are added to.
    duzenlemeYollari_ = taramaYollariOku(j.value("duzenlemeler", Json::object()));
    isaretYollari_ = taramaYollariOku(j.value("isaretler", Json::object()));
    return true;
}

// A file that cannot be written is passed over without a word: the walk's results stay in memory,
// and a later sweep that finds no matching file walks for itself.
void Tarayici::bellegeYaz(const QString &anahtar) const
{
    Json sayfalar = Json::array();
    for (const auto &[bolum, sekmeler] : sayfalar_) {
        Json t = Json::array();
        for (const QString &s : sekmeler)
            t.push_back(s.toStdString());
        sayfalar.push_back(Json{{"bolum", bolum.toStdString()}, {"sekmeler", t}});
    }
    Json yazmalar = Json::array();
    for (const Yazma &y : yazmalar_)
        yazmalar.push_back(taramaYazmasi(y));
    Json rotalar = Json::array();
    for (const QString &r : yazilanRotalar_)
        rotalar.push_back(r.toStdString());
    Json turler = Json::object();
    for (auto it = rotaTurleri_.cbegin(); it != rotaTurleri_.cend(); ++it) {
        // A QSet gives its values in no fixed order; sorted, a set of 2, -1 and 0 is written as
        // [-1, 0, 2]. Reading puts them into a set again and does not rely on the order.
        QList<int> l = it.value().values();
        std::sort(l.begin(), l.end());
        turler[it.key().toStdString()] = Json(std::vector<int>(l.begin(), l.end()));
    }
    const Json j{{"anahtar", anahtar.toStdString()},
                 {"sayfalar", sayfalar},
                 {"yazmalar", yazmalar},
                 {"yazilanRotalar", rotalar},
                 {"rotaTurleri", turler},
                 {"duzenlemeler", taramaYollari(duzenlemeYollari_)},
                 {"isaretler", taramaYollari(isaretYollari_)}};
    // QSaveFile writes to a temporary file that takes the real name at `commit`. A run stopped
    // halfway leaves the earlier file as it was, and a reader does not meet half a walk.
    QSaveFile f(bellekYolu());
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QByteArray::fromStdString(j.dump(1)));
        f.commit();
    }
}

} // namespace tarama
