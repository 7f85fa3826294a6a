/*
 * Pairs the teachers and sections of an imported timetable with the accounts and classes in
 * `veri`. The constructor puts the suggestions into two maps and builds the sorted drop-down
 * lists; callers can then change the maps directly, and the headings count them anew on each call.
 * Nothing reaches the document until `eslemeleriYaz` copies the maps into it, so that call must
 * come before `govde`, which serialises the document as it stands.
 */
#include "cekirdek/ders_programi/asc_esleme.h"

#include <algorithm>

AscEsleme::AscEsleme(ProgramBelgesi belge_, QStringList notlar_, QString dosyaAdi_, const DersProgramiVerisi &veri)
    : belge(std::move(belge_)), notlar(std::move(notlar_)), dosyaAdi(std::move(dosyaAdi_))
{
    // Reads the member, as `dosyaAdi_` has been moved from by now. A name made of blanks alone
    // takes the fallback too.
    ad = dosyaAdi.trimmed().isEmpty() ? QStringLiteral("Ders programı") : dosyaAdi.trimmed();
    const QHash<QString, QString> subeOnerisi = ders_programi_modeli::subeEslemeOnerisi(belge.okul.subeler, veri.siniflar);
    // Each section gets an entry, with or without a suggestion, so `sube.size()` is the total that
    // the heading shows after the slash.
    for (const auto &[id, s] : belge.okul.subeler)
        sube.koy(id, subeOnerisi.contains(id) ? std::optional<QString>(subeOnerisi.value(id)) : std::nullopt);
    const QHash<QString, QString> ogretmenOnerisi =
        ders_programi_modeli::ogretmenEslemeOnerisi(belge.okul.ogretmenler, veri.hesaplar);
    for (const auto &[id, o] : belge.okul.ogretmenler)
        ogretmen.koy(id, ogretmenOnerisi.contains(id) ? std::optional<QString>(ogretmenOnerisi.value(id)) : std::nullopt);

    // A copy, since `veri` is const. The stable sort keeps accounts with equal names in the order
    // they came.
    QList<Hesap> hesaplar = veri.hesaplar;
    std::stable_sort(hesaplar.begin(), hesaplar.end(), [](const Hesap &a, const Hesap &b) { return a.adSoyad < b.adSoyad; });
    hesapSecenekleri.append({std::nullopt, QStringLiteral("— Hesap yok —")});
    for (const Hesap &h : std::as_const(hesaplar))
        hesapSecenekleri.append({h.id, h.adSoyad});
    QStringList siniflar = veri.siniflar;
    std::sort(siniflar.begin(), siniflar.end());
    sinifSecenekleri.append({std::nullopt, QStringLiteral("— Bağlama —")});
    for (const QString &s : std::as_const(siniflar))
        sinifSecenekleri.append({s, s});
}

namespace {

template<typename Harita>
qsizetype bagli(const Harita &secimler)
{
    return std::count_if(secimler.begin(), secimler.end(), [](const auto &k) { return k.second.has_value(); });
}

} // namespace

QString AscEsleme::ozet() const
{
    const Okul &o = belge.okul;
    qsizetype dersSayisi = 0, gorevSayisi = 0;
    qint64 dersSaati = 0, gorevSaati = 0;
    for (const auto &[id, a] : o.atamalar) {
        // An assignment counts on one side only: a 4-hour lesson and a 2-hour duty give 4 and 2,
        // with no shared total.
        if (a.gorev()) {
            ++gorevSayisi;
            gorevSaati += a.haftalikSaat();
        } else {
            ++dersSayisi;
            dersSaati += a.haftalikSaat();
        }
    }
    return QString::number(o.ogretmenler.size()) + QStringLiteral(" öğretmen, ") + QString::number(o.subeler.size())
        + QStringLiteral(" şube, ") + QString::number(dersSayisi) + QStringLiteral(" ders ataması (")
        + QString::number(dersSaati) + QStringLiteral(" saat), ") + QString::number(gorevSayisi) + QStringLiteral(" görev (")
        + QString::number(gorevSaati) + QStringLiteral(" saat), ") + QString::number(belge.yerlesimler.size())
        + QStringLiteral(" kart.");
}

QString AscEsleme::ogretmenBasligi() const
{
    return QStringLiteral("Öğretmenler (") + QString::number(bagli(ogretmen)) + QLatin1Char('/')
        + QString::number(ogretmen.size()) + QStringLiteral(" hesaba bağlı)");
}

QString AscEsleme::subeBasligi() const
{
    return QStringLiteral("Şubeler (") + QString::number(bagli(sube)) + QLatin1Char('/') + QString::number(sube.size())
        + QStringLiteral(" sınıfa bağlı)");
}

std::optional<QString> AscEsleme::eslemeleriYaz()
{
    // An empty choice is written as well, so unlinking clears a link the record already had. Ids
    // that the document does not hold are skipped.
    for (const auto &[id, hesap] : ogretmen)
        if (Ogretmen *o = belge.okul.ogretmenler.bul(id))
            o->kullaniciId = hesap;
    for (const auto &[id, sinif] : sube)
        if (Sube *s = belge.okul.subeler.bul(id))
            s->sinifAdi = sinif;
    // Comes after both loops so that the check sees the links just written.
    return ders_programi_modeli::okunamazsa(belge);
}

Json AscEsleme::govde(const QString &programAdi) const
{
    return Json{{"ad", programAdi.toStdString()},
                {"belge", belge.toJson()},
                {"aciklama", QString(QStringLiteral("aSc'den içe aktarıldı (") + dosyaAdi + QLatin1Char(')')).toStdString()}};
}
