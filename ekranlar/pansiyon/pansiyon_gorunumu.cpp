/*
 * Works out the lists, chips and texts of the roll-call screen from a loaded day, without keeping
 * anything between calls. After a load, secilecekTur and kalacakGrup carry the earlier roll call
 * and group over to the new day. suzulmus then narrows the students by that group and the typed
 * search, while turCipleri and grupCipleri count without the search. izinSatiri puts a hand mark
 * first and falls back on izniSatiri for the covering leave.
 */
#include "ekranlar/pansiyon/pansiyon_gorunumu.h"

#include "cekirdek/tablolar/excel_okuma.h"

#include <QSet>

#include <algorithm>

namespace pansiyon_gorunumu {

namespace {

const QString ayirac = QStringLiteral("  •  ");

// The one test behind the filter, the chip's count and the row texts, so that they agree on who
// counts as kurum dışı.
bool kurumDisi(const Ogrenci &o)
{
    return excel_okuma::kurumDisiMi(o.birim);
}

bool sayilir(const std::optional<QString> &durum)
{
    // An empty optional equals no text, so an unmarked student is not counted; neither is a state
    // other than these three.
    return durum == QLatin1String("var") || durum == QLatin1String("yok") || durum == QLatin1String("izinli");
}

} // namespace

QList<Ogrenci> listedekiler(const PansiyonGunu &gun)
{
    QList<Ogrenci> sonuc;
    for (const Ogrenci &o : gun.ogrenciler) {
        if (o.pansiyon)
            sonuc.append(o);
    }
    return sonuc;
}

QList<Ogrenci> suzulmus(const OgrenciAramasi &arama, const PansiyonGrubu &grup, const QString &aramaMetni)
{
    // Made once before the loop, as the same key is compared with every student.
    const QString anahtar = excel_okuma::aramaAnahtari(aramaMetni);
    QList<Ogrenci> sonuc;
    // Goes by index because uyar asks for the student's position in arama, not for the student.
    for (qsizetype i = 0; i < arama.size(); ++i) {
        const Ogrenci &o = arama.ogrenciler()[i];
        if (grup.tur == PansiyonGrubu::Tur::kurumDisi && !kurumDisi(o))
            continue;
        if (grup.tur == PansiyonGrubu::Tur::oda && o.oda != grup.oda)
            continue;
        if (arama.uyar(i, anahtar))
            sonuc.append(o);
    }
    return sonuc;
}

QString suzgecMetni(const PansiyonGrubu &grup)
{
    switch (grup.tur) {
    case PansiyonGrubu::Tur::hepsi:
        return {};
    case PansiyonGrubu::Tur::kurumDisi:
        return QStringLiteral(" (kurum dışı öğrenciler)");
    case PansiyonGrubu::Tur::oda:
        // A room goes on to the text below. Without a default label the compiler can warn when Tur
        // gains a value.
        break;
    }
    return grup.oda.isEmpty() ? QStringLiteral(" (odası girilmemiş öğrenciler)")
                              : QStringLiteral(" (Oda ") + grup.oda + QLatin1Char(')');
}

std::optional<QString> secilecekTur(const PansiyonGunu &gun, const std::optional<QString> &onceki)
{
    // The earlier choice stays even when its type is no longer active; only its absence from
    // gun.turler drops it.
    if (onceki && std::any_of(gun.turler.begin(), gun.turler.end(), [&](const PansiyonTuru &t) { return t.id == *onceki; }))
        return onceki;
    for (const PansiyonTuru &t : gun.turler) {
        if (t.aktif)
            return t.id;
    }
    if (!gun.turler.isEmpty())
        return gun.turler.front().id;
    return std::nullopt;
}

PansiyonGrubu kalacakGrup(const PansiyonGunu &gun, const PansiyonGrubu &grup)
{
    switch (grup.tur) {
    case PansiyonGrubu::Tur::hepsi:
        return grup;
    case PansiyonGrubu::Tur::kurumDisi:
        // Looks at all of the day's students, also those off the boarding list, as grupCipleri
        // does for the count on the chip.
        return std::any_of(gun.ogrenciler.begin(), gun.ogrenciler.end(), kurumDisi) ? grup : PansiyonGrubu{};
    case PansiyonGrubu::Tur::oda:
        break;
    }
    return gun.odalar().contains(grup.oda) ? grup : PansiyonGrubu{};
}

QString izinDugmesiEtiketi(const PansiyonGunu &gun)
{
    // Sets of student ids, so two leaves of one student in the same set count once. A student with
    // leaves of different kinds can still stand in two sets.
    QSet<QString> izinde, dondu, yokYazildi, donuyor;
    for (const PansiyonIzni &i : gun.izinler) {
        // A leave without a return date also differs from the day and counts as "izinde". Those
        // returning on the day are split by donusDurumu; a value other than "var", "yok" or none
        // is left out of the label.
        if (i.donusTarih != gun.tarih)
            izinde.insert(i.ogrenciId);
        else if (i.donusDurumu == QLatin1String("var"))
            dondu.insert(i.ogrenciId);
        else if (i.donusDurumu == QLatin1String("yok"))
            yokYazildi.insert(i.ogrenciId);
        else if (!i.donusDurumu)
            donuyor.insert(i.ogrenciId);
    }
    QStringList parcalar;
    // Skips empty sets: 3 students away and 1 due back give "İzinler: 3 öğrenci izinde • 1 bugün
    // dönüyor".
    const auto ekle = [&](const QSet<QString> &kume, const char *metin) {
        if (!kume.isEmpty())
            parcalar.append(QString::number(kume.size()) + QLatin1Char(' ') + QString::fromUtf8(metin));
    };
    ekle(izinde, "öğrenci izinde");
    ekle(dondu, "döndü");
    ekle(yokYazildi, "yok yazıldı");
    ekle(donuyor, "bugün dönüyor");
    if (parcalar.isEmpty())
        return QStringLiteral("İzinler (evci, rapor…)");
    return QStringLiteral("İzinler: ") + parcalar.join(QStringLiteral(" • "));
}

QList<PansiyonCipi<QString>> turCipleri(const PansiyonGunu &gun, const QList<Ogrenci> &listedekiler,
                                        const std::optional<QString> &secili)
{
    QList<PansiyonCipi<QString>> sonuc;
    for (const PansiyonTuru &t : gun.turler) {
        int isaretli = 0;
        // Each true adds 1: 40 listed students with 10 "var", 1 "yok" and 1 "izinli" give 12,
        // shown as "12/40".
        for (const Ogrenci &o : listedekiler)
            isaretli += sayilir(gun.durum(o.id, t.id));
        sonuc.append({t.id, t.ad + QStringLiteral("  ") + QString::number(isaretli) + QLatin1Char('/')
                                + QString::number(listedekiler.size()),
                      secili == t.id});
    }
    return sonuc;
}

QList<PansiyonCipi<PansiyonGrubu>> grupCipleri(const PansiyonGunu &gun, const PansiyonGrubu &secili)
{
    QHash<QString, int> odaSayilari;
    int kurumDisiSayisi = 0;
    for (const Ogrenci &o : gun.ogrenciler) {
        // A room met for the first time starts at 0; students without a room gather under the
        // empty key.
        ++odaSayilari[o.oda];
        kurumDisiSayisi += kurumDisi(o);
    }
    // The empty key alone does not count as a room, or a day with no rooms filled in would get
    // room chips.
    const bool odaVar = std::any_of(odaSayilari.keyBegin(), odaSayilari.keyEnd(), [](const QString &o) {
        return !o.isEmpty();
    });
    QList<PansiyonCipi<PansiyonGrubu>> sonuc;
    if (!odaVar && kurumDisiSayisi == 0)
        return sonuc;
    const auto ekle = [&](const PansiyonGrubu &g, const QString &ad, qsizetype sayi) {
        sonuc.append({g, ad + QStringLiteral("  ") + QString::number(sayi), g == secili});
    };
    ekle({}, odaVar ? QStringLiteral("Bütün odalar") : QStringLiteral("Hepsi"), gun.ogrenciler.size());
    if (kurumDisiSayisi > 0)
        ekle({PansiyonGrubu::Tur::kurumDisi, {}}, QStringLiteral("Kurum dışı"), kurumDisiSayisi);
    if (odaVar) {
        // Takes the order from odalar(), since a QHash has no fixed order of its own.
        for (const QString &oda : gun.odalar())
            ekle(PansiyonGrubu::odasi(oda), oda.isEmpty() ? QStringLiteral("Odası girilmemiş") : QStringLiteral("Oda ") + oda,
                 odaSayilari.value(oda));
    }
    return sonuc;
}

QString ayrintiSatiri(const Ogrenci &o)
{
    QStringList parcalar{QStringLiteral("No ") + o.numara};
    const QString sinif = kurumDisi(o) ? excel_okuma::sinifDuzelt(o.sinif) : o.sinifGosterim();
    if (!sinif.isEmpty())
        parcalar.append(sinif);
    if (!o.oda.isEmpty())
        parcalar.append(QStringLiteral("Oda ") + o.oda);
    if (!o.pansiyon)
        parcalar.append(QStringLiteral("listeden çıkmış"));
    return parcalar.join(ayirac);
}

std::optional<QString> kurumCipi(const Ogrenci &o)
{
    if (!kurumDisi(o))
        return std::nullopt;
    return o.kurum.isEmpty() ? QStringLiteral("Kurum dışı") : QStringLiteral("Kurum dışı • ") + o.kurum;
}

std::optional<QString> izinSatiri(const PansiyonGunu &gun, const QString &ogrenciId, const QString &turId)
{
    if (gun.durum(ogrenciId, turId) != QLatin1String("izinli"))
        return std::nullopt;
    // A hand mark hides the covering leave, so its line carries a type name but no return.
    if (gun.elleIsaret(ogrenciId, turId))
        return gun.izinTuruAdi(ogrenciId, turId).value_or(QStringLiteral("İzinli"));
    return izniSatiri(gun, ogrenciId, turId);
}

std::optional<QString> izniSatiri(const PansiyonGunu &gun, const QString &ogrenciId, const QString &turId)
{
    const PansiyonIzni *izin = gun.izin(ogrenciId, turId);
    if (!izin)
        return std::nullopt;
    // An absent donusTuru goes in as an empty text, and trimmed() drops the spaces left at the
    // ends.
    return izin->izinTuru + ayirac
           + (izin->donusTarih ? QStringLiteral("dönüş ")
                                     + rapor_verileri::izinYeri(*izin->donusTarih, izin->donusTuru.value_or(QString()))
                                           .trimmed()
                               : QStringLiteral("dönüşü belli değil"));
}

QStringList elleIzinSatirlari(const PansiyonGunu &gun)
{
    // The plain "İzinli" comes first and stays even when no type is active, as a mark can be given
    // without a type.
    QStringList satirlar{QStringLiteral("İzinli")};
    for (const PansiyonTuru &t : gun.izinTurleri) {
        if (t.aktif)
            satirlar.append(t.ad);
    }
    return satirlar;
}

QString izinTuruOzeti(const SiraliHarita<QString, int> &sayilar)
{
    QStringList parcalar;
    for (const auto &[ad, sayi] : sayilar)
        parcalar.append(ad + QLatin1Char(' ') + QString::number(sayi));
    return parcalar.join(ayirac);
}

} // namespace pansiyon_gorunumu
