/*
 * Turns the server's permit list into typed values and works out, without widgets, what the screen
 * and the leave form say and send. PansiyonIzinListesi::json parses the whole answer; sections and
 * card texts then measure against the bugun of that answer, not the computer's clock. izinOzu
 * takes a comparable extract of a permit, and izinDegisimMetni words the difference between two of
 * them. IzinFormuDurumu starts from ilk and ends in govde, which builds the request without
 * checking it, so donusGecerli has to be asked before.
 */
#include "ekranlar/pansiyon/pansiyon_izinleri.h"

#include "cekirdek/tablolar/excel_okuma.h"
#include "cekirdek/ortak/json_okuma.h"

#include <QLocale>

using namespace json_okuma;

namespace {

QList<IzinSecenegi> secenekler(const nlohmann::ordered_json &cevap, const char *anahtar)
{
    const auto *l = liste(cevap, anahtar);
    if (!l)
        throw TurHatasi(std::string("liste bekleniyordu: ") + anahtar);
    QList<IzinSecenegi> sonuc;
    for (const auto &oge : *l) {
        nesne(oge, anahtar);
        sonuc.append({metin(oge, "ad"), metin(oge, "id")});
    }
    return sonuc;
}

const QString ayirac = QStringLiteral("  •  ");

} // namespace

PansiyonIzinListesi PansiyonIzinListesi::json(const Json &cevap)
{
    nesne(cevap, "izinler");
    PansiyonIzinListesi l;
    l.bugun = metin(cevap, "bugun");
    const Json *izinler = liste(cevap, "izinler");
    if (!izinler)
        throw TurHatasi("liste bekleniyordu: izinler");
    for (const Json &i : *izinler)
        l.izinler.append(PansiyonIzni::json(i));
    const Json *ogrenciler = liste(cevap, "ogrenciler");
    if (!ogrenciler)
        throw TurHatasi("liste bekleniyordu: ogrenciler");
    for (const Json &o : *ogrenciler)
        l.ogrenciler.append(Ogrenci::json(o));
    l.izinTurleri = secenekler(cevap, "izin_turleri");
    l.turler = secenekler(cevap, "turler");
    return l;
}

// The pointer leads into this list's own storage, so it must not be kept once the list is replaced
// or its ogrenciler change. Null means the student is not in the list.
const Ogrenci *PansiyonIzinListesi::ogrenci(const QString &id) const
{
    for (const Ogrenci &o : ogrenciler) {
        if (o.id == id)
            return &o;
    }
    return nullptr;
}

QList<PansiyonIzni> PansiyonIzinListesi::bolum(Bolum b) const
{
    QList<PansiyonIzni> sonuc;
    for (const PansiyonIzni &i : izinler) {
        // Days are compared as text, which follows the calendar only in a year-first, zero-padded
        // form. With bugun 2025-03-05, a permit from 03-04 to 03-05 is bugunBiten, one from 03-05
        // to 03-06 is suren and one from 03-06 to 03-08 is ileri. The return day shuts out the
        // other two, so a permit falls in exactly one section.
        const bool bugunBiter = i.donusTarih == bugun;
        const bool uyar = b == Bolum::bugunBiten ? bugunBiter
                          : b == Bolum::suren    ? !bugunBiter && i.basTarih <= bugun
                                                 : !bugunBiter && i.basTarih > bugun;
        if (uyar)
            sonuc.append(i);
    }
    return sonuc;
}

namespace pansiyon_izinleri {

// The order decides: how the permit ended comes before its return day, so one marked "yok" on its
// last day reads "yok yazıldı" and not "bugün dönüyor".
std::optional<QString> durumCipi(const PansiyonIzni &izin, const QString &bugun)
{
    if (izin.dondu())
        return QStringLiteral("döndü");
    if (izin.donusDurumu == QLatin1String("yok"))
        return QStringLiteral("yok yazıldı");
    if (izin.donusTarih == bugun)
        return QStringLiteral("bugün dönüyor: ") + izin.donusTuru.value_or(QString());
    return std::nullopt;
}

QString ogrenciSatiri(const Ogrenci &o)
{
    QStringList parcalar{QStringLiteral("No ") + o.numara};
    if (const QString sinif = o.sinifGosterim(); !sinif.isEmpty())
        parcalar.append(sinif);
    if (!o.oda.isEmpty())
        parcalar.append(QStringLiteral("Oda ") + o.oda);
    return parcalar.join(ayirac);
}

bool silinebilir(const PansiyonIzni &izin, const QString &bugun)
{
    // A start today still counts: with bugun 2025-03-05, a permit from 03-05 can be deleted and
    // one from 03-04 cannot.
    return izin.basTarih >= bugun;
}

QString bitirMetni(const Ogrenci *ogrenci)
{
    return (ogrenci ? ogrenci->tamAd() : QStringLiteral("Öğrenci"))
           + QStringLiteral(" bugün hangi yoklamadan itibaren pansiyonda? Önceki yoklamalarda izinli kalır.");
}

QString silMetni(const Ogrenci *ogrenci, const PansiyonIzni &izin)
{
    // The plain one-to-one lower case: "İ" becomes "i" as "I" does.
    QString tur = izin.izinTuru;
    // Has to come before toLower, which would turn "İ" into an i followed by a combining dot.
    tur.replace(QChar(u'İ'), QLatin1Char('i'));
    return (ogrenci ? ogrenci->tamAd() : QStringLiteral("Öğrencinin")) + QLatin1Char(' ') + tur.toLower()
           + QStringLiteral(" kaydı silinecek (") + rapor_verileri::izinAraligi(izin)
           + QStringLiteral("). Yanlış girilen izin için kullanın; öğrenci döndüyse \"Döndü\"yü seçin.");
}

PansiyonIzni::Json izinOzu(const PansiyonIzinListesi &liste, const PansiyonIzni &izin)
{
    const Ogrenci *o = liste.ogrenci(izin.ogrenciId);
    // An open permit gets a JSON null under durum, so ending it shows up as a difference between
    // two extracts. A field added here is worded only once izinDegisimMetni compares it too.
    return PansiyonIzni::Json{{"ogrenci", (o ? o->tamAd() : QStringLiteral("Öğrencinin")).toStdString()},
                              {"tur", izin.izinTuru.toStdString()},
                              {"aralik", rapor_verileri::izinAraligi(izin).toStdString()},
                              {"aciklama", izin.aciklama.toStdString()},
                              {"durum", izin.donusDurumu ? PansiyonIzni::Json(izin.donusDurumu->toStdString())
                                                         : PansiyonIzni::Json()}};
}

PansiyonIzni::Json izinOzu(const PansiyonIzni::Json &okunan, const QString &izinId)
{
    const PansiyonIzinListesi liste = PansiyonIzinListesi::json(okunan);
    for (const PansiyonIzni &izin : liste.izinler) {
        if (izin.id == izinId)
            return izinOzu(liste, izin);
    }
    return {};
}

QString izinDegisimMetni(const PansiyonIzni::Json &gorulen, const PansiyonIzni::Json &simdi, const QString &sonra)
{
    const auto metin = [](const PansiyonIzni::Json &oz, const char *anahtar) {
        return QString::fromStdString(oz.value(anahtar, std::string()));
    };
    const auto kayit = [&metin](const PansiyonIzni::Json &oz) -> QString {
        return metin(oz, "ogrenci") + QLatin1Char(' ') + metin(oz, "tur") + QStringLiteral(" izni (") + metin(oz, "aralik")
            + QLatin1Char(')');
    };
    QStringList ne;
    // Another student or kind means a different record, so it is named in full with its days; a
    // changed range alone gets the shorter wording. The else keeps the days from being told twice.
    if (gorulen.value("ogrenci", PansiyonIzni::Json()) != simdi.value("ogrenci", PansiyonIzni::Json())
        || gorulen.value("tur", PansiyonIzni::Json()) != simdi.value("tur", PansiyonIzni::Json()))
        ne << QStringLiteral("bu kayıt artık ") + kayit(simdi);
    else if (gorulen.value("aralik", PansiyonIzni::Json()) != simdi.value("aralik", PansiyonIzni::Json()))
        ne << QStringLiteral("tarihleri artık ") + metin(simdi, "aralik");
    if (gorulen.value("durum", PansiyonIzni::Json()) != simdi.value("durum", PansiyonIzni::Json()))
        ne << (metin(simdi, "durum") == QLatin1String("var") ? QStringLiteral("öğrenci döndü olarak bitirildi")
                                                             : QStringLiteral("izin bitirildi"));
    if (gorulen.value("aciklama", PansiyonIzni::Json()) != simdi.value("aciklama", PansiyonIzni::Json()))
        ne << QStringLiteral("notu artık “") + metin(simdi, "aciklama") + QStringLiteral("”");
    return kayit(gorulen) + QStringLiteral(" siz bakarken başka bir yerden değişti: ") + ne.join(QStringLiteral(", "))
        + QStringLiteral(". ") + sonra;
}

QList<Ogrenci> formAramasi(const QList<Ogrenci> &ogrenciler, const QString &aramaMetni)
{
    const QString anahtar = excel_okuma::aramaAnahtari(aramaMetni);
    if (anahtar.isEmpty())
        return ogrenciler;
    QList<Ogrenci> sonuc;
    for (const Ogrenci &o : ogrenciler) {
        // For the search "12", number 120 is kept and room 12 too, but not number 312 or room 120.
        // Joining first and last name with one space lets a search run across both.
        if (o.numara.startsWith(anahtar)
            || excel_okuma::aramaAnahtari(o.ad.trimmed() + QLatin1Char(' ') + o.soyad).contains(anahtar)
            || excel_okuma::aramaAnahtari(o.oda) == anahtar)
            sonuc.append(o);
    }
    return sonuc;
}

QString formDugmesi(qsizetype secili)
{
    return secili <= 1 ? QStringLiteral("İZİN VER") : QString::number(secili) + QStringLiteral(" ÖĞRENCİYE İZİN VER");
}

QString formGunu(const QDate &gun)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(gun, QStringLiteral("dd.MM.yyyy dddd"));
}

} // namespace pansiyon_izinleri

IzinFormuDurumu IzinFormuDurumu::ilk(const QDate &bugun, const QList<IzinSecenegi> &izinTurleri,
                                     const QList<IzinSecenegi> &turler)
{
    IzinFormuDurumu d;
    d.bugun = bugun;
    d.turler = turler;
    d.izinTuru = izinTurleri.isEmpty() ? QString() : izinTurleri.front().id;
    d.basTarih = bugun;
    d.basTur = turler.isEmpty() ? QString() : turler.front().id;
    // Same roll call, one day on: from 5 March to 6 March, which donusGecerli accepts at once.
    d.donusTarih = bugun.addDays(1);
    d.donusTur = d.basTur;
    return d;
}

void IzinFormuDurumu::basTarihiSec(const QDate &gun)
{
    basTarih = gun;
    // Only a return before the new departure moves. With a return on 6 March, picking the 6th
    // leaves it there and donusGecerli then weighs the roll calls; picking the 8th moves it to the
    // 9th.
    if (donusTarih < basTarih)
        donusTarih = basTarih.addDays(1);
}

int IzinFormuDurumu::turSirasi(const QString &id) const
{
    for (qsizetype i = 0; i < turler.size(); ++i) {
        if (turler[i].id == id)
            return int(i);
    }
    return -1;
}

bool IzinFormuDurumu::donusGecerli() const
{
    if (!donusBelli || donusTarih > basTarih)
        return true;
    // Within one day the places in turler decide, so that list has to be in the day's order.
    // Leaving at place 0 and returning at place 1 is valid; the same place twice is not. An
    // unknown return id gives -1, which is never greater.
    return donusTarih == basTarih && turSirasi(donusTur) > turSirasi(basTur);
}

void IzinFormuDurumu::isaretle(const QString &ogrenciId, bool sec)
{
    // Removing first keeps an id from standing twice; ticking it again moves it to the end.
    secili.removeAll(ogrenciId);
    if (sec)
        secili.append(ogrenciId);
}

IzinFormuDurumu::Json IzinFormuDurumu::govde(const QString &aciklama) const
{
    const auto gun = [](const QDate &t) { return t.toString(QStringLiteral("yyyy-MM-dd")).toStdString(); };
    Json idler = Json::array();
    for (const QString &id : secili)
        idler.push_back(id.toStdString());
    Json g = Json::object();
    g["ogrenci_idler"] = idler;
    g["izin_tur_id"] = izinTuru.toStdString();
    g["bas_tarih"] = gun(basTarih);
    g["bas_tur_id"] = basTur.toStdString();
    // With an open return both keys are left out, not sent as empty texts.
    if (donusBelli) {
        g["donus_tarih"] = gun(donusTarih);
        g["donus_tur_id"] = donusTur.toStdString();
    }
    g["aciklama"] = aciklama.trimmed().toStdString();
    return g;
}
