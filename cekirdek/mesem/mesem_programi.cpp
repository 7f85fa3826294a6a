/*
 * Builds the weekly programme, the class pool and the lesson-name pool from JSON and answers
 * questions about the programme. The json functions nest: the programme's reader hands each array
 * element to the reader of its entry, class or teacher. The queries are const, keep no index and
 * scan the entry list on each call, so results follow entry order. The collision check builds on
 * the class lookup, which treats a class and its branches as one group.
 */
#include "cekirdek/mesem/mesem_programi.h"

#include <QSet>

using namespace json_okuma;

MesemProgramDersi MesemProgramDersi::json(const Json &n)
{
    MesemProgramDersi d;
    d.gun = tamSayi(n, "gun", std::nullopt);
    d.saat = tamSayi(n, "saat", std::nullopt);
    d.sinif = MesemSinif::json(n);
    d.ders = metinYaDaYok(n, "ders").value_or(QString());
    d.ogretmenId = metin(n, "ogretmen_id");
    d.ogretmen = metinYaDaYok(n, "ogretmen").value_or(QString());
    return d;
}

MesemSinifKaydi MesemSinifKaydi::json(const Json &n)
{
    MesemSinifKaydi k;
    k.sinif = MesemSinif::json(n);
    k.ogrenci = tamSayi(n, "ogrenci", 0);
    herNesne(n, "dallar", [&](const Json &d) { k.dallar.append({metin(d, "dal"), tamSayi(d, "ogrenci", 0)}); });
    k.program = tamSayi(n, "program", 0);
    k.elle = mantiksal(n, "elle", false);
    return k;
}

MesemOgretmen MesemOgretmen::json(const Json &n)
{
    return {metin(n, "id"), metin(n, "ad_soyad"), metinYaDaYok(n, "rol").value_or(QStringLiteral("ogretmen"))};
}

MesemProgrami MesemProgrami::json(const Json &n)
{
    nesne(n, "program");
    MesemProgrami p;
    // Without a "gunler" field the struct's default of days 1 to 5 stays in place.
    if (const Json *g = alan(n, "gunler"))
        p.gunler = tamSayiListesi(*g, "gunler");
    p.saatSayisi = tamSayi(n, "saat_sayisi", 14);
    p.ogleArasi = tamSayi(n, "ogle_arasi", 5);
    herNesne(n, "program", [&](const Json &d) { p.program.append(MesemProgramDersi::json(d)); });
    herNesne(n, "siniflar", [&](const Json &s) { p.siniflar.append(MesemSinifKaydi::json(s)); });
    p.dersler = metinListesi(n, "dersler");
    herNesne(n, "ogretmenler", [&](const Json &o) { p.ogretmenler.append(MesemOgretmen::json(o)); });
    return p;
}

// Collects slots in a set, so a joint lesson counts once: entries for two classes on day 1, hour 3
// give 1, not 2. Entries on days outside `gunler` are skipped here, though ogretmeninDersleri
// still returns them.
int MesemProgrami::dersSaati(const QString &id) const
{
    QSet<QPair<int, int>> yuvalar;
    for (const MesemProgramDersi &d : program) {
        if (d.ogretmenId == id && gunler.contains(d.gun))
            yuvalar.insert({d.gun, d.saat});
    }
    return int(yuvalar.size());
}

QList<MesemProgramDersi> MesemProgrami::ogretmeninDersleri(const QString &id) const
{
    QList<MesemProgramDersi> l;
    for (const MesemProgramDersi &d : program) {
        if (d.ogretmenId == id)
            l.append(d);
    }
    return l;
}

QList<MesemOgretmen> MesemProgrami::programdakiOgretmenler() const
{
    QList<MesemOgretmen> l = ogretmenler;
    QSet<QString> bilinen;
    for (const MesemOgretmen &o : ogretmenler)
        bilinen.insert(o.id);
    const qsizetype ilkEk = l.size();
    QHash<QString, qsizetype> yer;
    for (const MesemProgramDersi &d : program) {
        if (bilinen.contains(d.ogretmenId))
            continue;
        if (const auto it = yer.constFind(d.ogretmenId); it != yer.cend()) {
            // A repeated unlisted teacher keeps the position of the first entry but takes the name
            // from the latest one.
            l[*it].adSoyad = d.ogretmen;
            continue;
        }
        // `yer` holds indexes into `l`, so this insert and the append below must stay paired. With
        // 3 listed teachers the first extra gets 3 + 0 = 3, the next 3 + 1 = 4.
        yer.insert(d.ogretmenId, ilkEk + yer.size());
        l.append({d.ogretmenId, d.ogretmen, QStringLiteral("ogretmen")});
    }
    return l;
}

QList<MesemProgramDersi> MesemProgrami::sinifinDersleri(int gun, int saat, const MesemSinif &sinif) const
{
    // Both sides are reduced to the whole class, so asking with a branch also finds its sibling
    // branches and the whole-class entries.
    const MesemSinif butun = sinif.butun();
    QList<MesemProgramDersi> l;
    for (const MesemProgramDersi &d : program) {
        if (d.gun == gun && d.saat == saat && d.sinif.butun() == butun)
            l.append(d);
    }
    return l;
}

std::optional<MesemProgramDersi> MesemProgrami::cakisan(int gun, int saat, const MesemSinif &sinif,
                                                       const QString &ogretmenId) const
{
    for (const MesemProgramDersi &d : sinifinDersleri(gun, saat, sinif)) {
        if (d.ogretmenId == ogretmenId)
            continue;
        // An empty branch means the whole class, which overlaps every branch. Branches A and B of
        // one class can therefore run in parallel under different teachers, while A against A or
        // against the whole class collides.
        if (d.sinif.dal.isEmpty() || sinif.dal.isEmpty() || d.sinif.dal == sinif.dal)
            return d;
    }
    return std::nullopt;
}

int MesemProgrami::enGec() const
{
    int en = 0;
    // Days are not filtered, so an entry on a day outside `gunler` still raises the result.
    for (const MesemProgramDersi &d : program)
        en = std::max(en, d.saat);
    return en;
}

MesemSinifHavuzu MesemSinifHavuzu::json(const Json &n)
{
    nesne(n, "sınıf havuzu");
    MesemSinifHavuzu h;
    h.birim = metinYaDaYok(n, "birim").value_or(QString());
    herNesne(n, "siniflar", [&](const Json &s) { h.siniflar.append(MesemSinifKaydi::json(s)); });
    return h;
}

const MesemSinifKaydi *MesemSinifHavuzu::kayit(const MesemSinif &sinif) const
{
    for (const MesemSinifKaydi &k : siniflar) {
        // The pointer refers into `siniflar` and is valid only while the pool lives and that list
        // is not modified.
        if (k.sinif == sinif)
            return &k;
    }
    return nullptr;
}

namespace mesem_modeli {

QList<MesemHavuzDersi> mesemDersHavuzu(const Json &cevap)
{
    nesne(cevap, "ders havuzu");
    QList<MesemHavuzDersi> l;
    herNesne(cevap, "dersler", [&](const Json &d) {
        l.append({metin(d, "ad"), tamSayi(d, "saat", 0), tamSayi(d, "ogretmen", 0)});
    });
    return l;
}

} // namespace mesem_modeli
