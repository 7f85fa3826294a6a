/*
 * Holds the answers of a student form and derives from them which questions show and which JSON
 * body is sent. The stored student decides the mode: with none the form adds and one list key is
 * chosen, with one it edits and each offered list has its own switch. The stored student is also
 * the baseline for noticing changes made elsewhere: yazilanlar turns it and the service's copy
 * into comparable objects, and kaydedildi moves it on after a save. The unit helper at the end
 * talks to the service through the session.
 */
#include "cekirdek/ogrenciler/ogrenci_formu_verisi.h"

#include "cekirdek/ogrenciler/ogrenci_listesi.h"
#include "cekirdek/tablolar/excel_okuma.h"
#include "cekirdek/ortak/oturum.h"

#include <algorithm>

OgrenciFormuVerisi::OgrenciFormuVerisi(QList<Ogrenci::Liste> listeler, QStringList birimler, bool mesemAcik,
                                       std::optional<Ogrenci> ogrenci, QString hazirBirim, QString hazirSinif)
    : listeler_(std::move(listeler))
    , birimler_(std::move(birimler))
    , mesemAcik_(mesemAcik)
    , ogrenci_(std::move(ogrenci))
    , hazirSinif_(std::move(hazirSinif))
{
    // The preset unit goes in first, so that cevaplariAl can replace it with the student's own
    // unit in an edit. For a new student it stays.
    birim = hazirBirim;
    cevaplariAl();
    // govde sends this key as it stands for a new student, so it starts on the first offered list,
    // or on kilik_kiyafet when no list is offered.
    ekleListe = listeler_.isEmpty() ? QStringLiteral("kilik_kiyafet") : listeler_.front().anahtar;
}

void OgrenciFormuVerisi::cevaplariAl()
{
    if (ogrenci_) {
        birim = ogrenci_->birim;
        cinsiyet = ogrenci_->cinsiyet;
    }
    for (const Ogrenci::Liste &l : listeler_)
        listede[l.anahtar] = ogrenci_ && ogrenci_->listede(l.anahtar);
}

// The result is compared as a whole, so a key written here is one that can count as a change. A
// field that is sent but left out here would be overwritten without notice, so a new field belongs
// here, in govde and in kaydedildi.
Json OgrenciFormuVerisi::yazilanlar(const Ogrenci &o) const
{
    Json j = Json::object();
    j["numara"] = o.numara.toStdString();
    j["birim"] = o.birim.toStdString();
    j["ad"] = o.ad.toStdString();
    j["soyad"] = o.soyad.toStdString();
    j["sinif"] = o.sinif.toStdString();
    j["dal"] = o.dal.toStdString();
    j["koy"] = o.koy.toStdString();
    j["oda"] = o.oda.toStdString();
    j["kurum"] = o.kurum.toStdString();
    // "Girilmemiş" goes as the empty text: the same as none.
    j["cinsiyet"] = o.cinsiyet && !o.cinsiyet->isEmpty() ? Json(o.cinsiyet->toStdString()) : Json();
    for (const Ogrenci::Liste &l : listeler_)
        j[l.anahtar.toStdString()] = o.listede(l.anahtar);
    return j;
}

std::optional<Ogrenci> OgrenciFormuVerisi::servistekiOgrenci(const Json &ogrenciler) const
{
    if (!ogrenci_)
        return std::nullopt;
    // The id decides, since the number and the name are among the values that may have changed
    // meanwhile.
    for (const Ogrenci &o : ogrenci_listesi::oku(ogrenciler)) {
        if (o.id == ogrenci_->id)
            return o;
    }
    return std::nullopt;
}

Json OgrenciFormuVerisi::ozu(const Json &ogrenciler) const
{
    if (!ogrenci_)
        return Json();
    const std::optional<Ogrenci> taze = servistekiOgrenci(ogrenciler);
    return yazilanlar(taze ? *taze : *ogrenci_);
}

bool OgrenciFormuVerisi::baskaYerdeDegisti(const Ogrenci &taze) const
{
    return ogrenci_ && yazilanlar(*ogrenci_) != yazilanlar(taze);
}

// The student is replaced before cevaplariAl reads it. The text fields are not kept in this class,
// so their new values have to be taken from ilkAlanlar again.
void OgrenciFormuVerisi::yenidenBasla(Ogrenci taze)
{
    ogrenci_ = std::move(taze);
    cevaplariAl();
}

// Moves the baseline to what was sent. Without this the next comparison would report the user's
// own save as a change made elsewhere.
void OgrenciFormuVerisi::kaydedildi(const Json &govde)
{
    if (!ogrenci_)
        return;
    Ogrenci &o = *ogrenci_;
    // A key missing from the body reads as an empty text.
    const auto metin = [&govde](const char *anahtar) { return QString::fromStdString(govde.value(anahtar, std::string())); };
    o.numara = metin("numara");
    o.birim = metin("birim");
    o.ad = metin("ad");
    o.soyad = metin("soyad");
    o.sinif = metin("sinif");
    o.dal = metin("dal");
    o.koy = metin("koy");
    o.oda = metin("oda");
    o.kurum = metin("kurum");
    const QString cinsiyetMetni = metin("cinsiyet");
    // Reverses govde, which sends a missing answer as the empty text.
    o.cinsiyet = cinsiyetMetni.isEmpty() ? std::nullopt : std::optional<QString>(cinsiyetMetni);
    const std::pair<const char *, bool Ogrenci::*> listeler[] = {
        {"kilik_kiyafet", &Ogrenci::kilikKiyafet}, {"yemekhane", &Ogrenci::yemekhane},
        {"tasimali", &Ogrenci::tasimali}, {"pansiyon", &Ogrenci::pansiyon}};
    // A flag is taken over only when the body holds it as a boolean. govde leaves out lists that
    // are not offered, so those keep their stored value.
    for (const auto &[anahtar, bayrak] : listeler) {
        if (const auto l = govde.find(anahtar); l != govde.end() && l->is_boolean())
            o.*bayrak = l->get<bool>();
    }
}

OgrenciFormuVerisi::Alanlar OgrenciFormuVerisi::ilkAlanlar() const
{
    if (!ogrenci_) {
        Alanlar bos;
        bos.sinif = hazirSinif_;
        return bos;
    }
    const Ogrenci &o = *ogrenci_;
    // The values are matched by position, so their order must follow the declaration of Alanlar.
    return {o.numara, o.ad, o.soyad, o.sinif, o.dal, o.koy, o.oda, o.kurum};
}

bool OgrenciFormuVerisi::kurumDisi() const
{
    return excel_okuma::kurumDisiMi(birim);
}

QStringList OgrenciFormuVerisi::digerBirimler() const
{
    QStringList sonuc;
    for (const QString &b : birimler_) {
        if (!excel_okuma::kurumDisiMi(b))
            sonuc.append(b);
    }
    return sonuc;
}

// The school's own spelling of the unit wins; the fixed name is used only when none of its units
// counts as outside.
QString OgrenciFormuVerisi::kurumDisiBirimAdi() const
{
    for (const QString &b : birimler_) {
        if (excel_okuma::kurumDisiMi(b))
            return b;
    }
    return QStringLiteral("Kurum Dışı");
}

bool OgrenciFormuVerisi::listeSunuluyor(const QString &anahtar) const
{
    for (const Ogrenci::Liste &l : listeler_) {
        if (l.anahtar == anahtar)
            return true;
    }
    return false;
}

bool OgrenciFormuVerisi::kurumDisiSorulur() const
{
    if (listeSunuluyor(QStringLiteral("pansiyon")) || kurumDisi())
        return true;
    for (const QString &b : birimler_) {
        if (excel_okuma::kurumDisiMi(b))
            return true;
    }
    return false;
}

bool OgrenciFormuVerisi::kurumSorulur() const
{
    // A stored text keeps its question visible even when the unit no longer calls for it, so it
    // can still be seen and emptied. dalSorulur does the same.
    return kurumDisi() || (ogrenci_ && !ogrenci_->kurum.isEmpty());
}

bool OgrenciFormuVerisi::dalSorulur() const
{
    return (ogrenci_ && !ogrenci_->dal.isEmpty()) || mesemAcik_;
}

bool OgrenciFormuVerisi::secili(const QString &anahtar) const
{
    if (yeni())
        return ekleListe == anahtar;
    return listeSunuluyor(anahtar) && listede.value(anahtar);
}

bool OgrenciFormuVerisi::tasimali() const
{
    return secili(QStringLiteral("tasimali"));
}

bool OgrenciFormuVerisi::pansiyon() const
{
    return secili(QStringLiteral("pansiyon"));
}

void OgrenciFormuVerisi::kurumDisiAyarla(bool acik)
{
    birim = acik ? kurumDisiBirimAdi() : QString();
}

std::optional<QString> OgrenciFormuVerisi::eksik(const Alanlar &a) const
{
    if (a.numara.trimmed().isEmpty() || a.ad.trimmed().isEmpty())
        return QStringLiteral("Numara ve ad zorunlu.");
    return std::nullopt;
}

Json OgrenciFormuVerisi::govde(const Alanlar &a) const
{
    const auto sakli = [this](QString Ogrenci::*alan) { return ogrenci_ ? (*ogrenci_).*alan : QString(); };
    // A question that was not shown sends the stored value, not the text of its hidden field. With
    // a stored village "A" and the bus switch off, the body still carries "A"; with the switch on
    // and the field blank it carries "", which clears it. A new student has nothing stored and
    // sends "".
    const auto secim = [&](bool soruldu, const QString &yazilan, QString Ogrenci::*alan) {
        return (soruldu ? yazilan.trimmed() : sakli(alan)).toStdString();
    };
    Json g = Json::object();
    g["numara"] = a.numara.trimmed().toStdString();
    g["birim"] = birim.toStdString();
    g["ad"] = a.ad.trimmed().toStdString();
    g["soyad"] = a.soyad.trimmed().toStdString();
    g["sinif"] = a.sinif.trimmed().toStdString();
    g["dal"] = secim(dalSorulur(), a.dal, &Ogrenci::dal);
    g["koy"] = secim(tasimali(), a.koy, &Ogrenci::koy);
    g["oda"] = secim(pansiyon(), a.oda, &Ogrenci::oda);
    g["kurum"] = secim(kurumSorulur(), a.kurum, &Ogrenci::kurum);
    g["cinsiyet"] = cinsiyet.value_or(QString()).toStdString();
    if (yeni()) {
        g["liste"] = ekleListe.toStdString();
    } else {
        for (const Ogrenci::Liste &l : listeler_)
            g[l.anahtar.toStdString()] = listede.value(l.anahtar);
    }
    return g;
}

bool OgrenciFormuVerisi::birimEklenmeli() const
{
    return kurumDisi() && !birimler_.contains(birim);
}

namespace okul_birimleri {

QCoro::Task<> ekle(Oturum &oturum, QString birim)
{
    // The PUT replaces nothing less than the list sent here, so it must start from the current
    // units, not from those the form was opened with.
    co_await oturum.profilYenile();
    QStringList birimler = oturum.profil() ? oturum.profil()->okul.birimler : QStringList();
    if (birimler.contains(birim))
        co_return;
    birimler.append(birim);
    Json govde = Json::object();
    govde["birimler"] = Json::array();
    for (const QString &b : std::as_const(birimler))
        govde["birimler"].push_back(b.toStdString());
    // The body is captured by copy, and the callable is a named local, so both live in the
    // coroutine's frame while the request is awaited.
    auto cagri = [govde](ApiIstemcisi &api) { return api.put(QStringLiteral("/v1/yonetim/okul/birimler"), govde); };
    co_await oturum.istek(cagri);
    co_await oturum.profilYenile();
}

} // namespace okul_birimleri
