/*
 * Holds the choices made while linking an imported timetable to accounts and classes. The
 * constructor fills them with suggestions, `eslemeleriYaz` copies them into the document, and
 * `govde` packs the document for sending. Call them in that order, because `govde` reads only the
 * document and not the choices.
 */
#include "cekirdek/asc_esleme.h"

AscEsleme::AscEsleme(ProgramBelgesi belge_, QStringList notlar_, QString dosyaAdi_, const DersProgramiVerisi &veri)
    : belge(std::move(belge_)), notlar(std::move(notlar_)), dosyaAdi(std::move(dosyaAdi_))
{
    ad = dosyaAdi.trimmed().isEmpty() ? QStringLiteral("Ders programı") : dosyaAdi.trimmed();
    const QHash<QString, QString> subeOnerisi = ders_programi_modeli::subeEslemeOnerisi(belge.okul.subeler, veri.siniflar);
    // Every section gets an entry, even without a suggestion, so a later write covers them all.
    for (const auto &[id, s] : belge.okul.subeler)
        sube.koy(id, subeOnerisi.contains(id) ? std::optional<QString>(subeOnerisi.value(id)) : std::nullopt);
    const QHash<QString, QString> ogretmenOnerisi =
        ders_programi_modeli::ogretmenEslemeOnerisi(belge.okul.ogretmenler, veri.hesaplar);
    for (const auto &[id, o] : belge.okul.ogretmenler)
        ogretmen.koy(id, ogretmenOnerisi.contains(id) ? std::optional<QString>(ogretmenOnerisi.value(id)) : std::nullopt);
}

std::optional<QString> AscEsleme::eslemeleriYaz()
{
    // An empty choice is written too and clears any earlier link. Ids the document does not have
    // are skipped.
    for (const auto &[id, hesap] : ogretmen)
        if (Ogretmen *o = belge.okul.ogretmenler.bul(id))
            o->kullaniciId = hesap;
    for (const auto &[id, sinif] : sube)
        if (Sube *s = belge.okul.subeler.bul(id))
            s->sinifAdi = sinif;
    // Checked after writing, so the choices stay in the document even when a message comes back.
    return ders_programi_modeli::okunamazsa(belge);
}

Json AscEsleme::govde(const QString &programAdi) const
{
    return Json{{"ad", programAdi.toStdString()},
                {"belge", belge.toJson()},
                {"aciklama", QString(QStringLiteral("aSc'den içe aktarıldı (") + dosyaAdi + QLatin1Char(')')).toStdString()}};
}
