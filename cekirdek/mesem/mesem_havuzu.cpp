/*
 * Prepares the MESEM class and course pool for display and builds the JSON bodies of changes to
 * it. The functions keep no state: they take lists and records and return new lists, texts or
 * JSON. Students pass through `ogrencilerOku`, which drops graduates, then `mesemOgrencileri`,
 * which keeps those of the pool, and `sinifOgrencileri`, which picks and sorts one class. Class
 * changes name their operation under `islem`, while course changes are told apart by which of
 * `eski` and `yeni` they carry.
 */
#include "cekirdek/mesem/mesem_havuzu.h"

#include "cekirdek/tablolar/excel_okuma.h"
#include "cekirdek/mesem/mesem_program_taslagi.h"

#include <QSet>

#include <algorithm>

namespace mesem_havuzu {

namespace {
// Opaque ARGB values. `kehribar` marks something absent, such as no students, no lessons or no
// branch; the others mark plain facts.
constexpr QRgb mavi = 0xFF3D7A9E;
constexpr QRgb kehribar = 0xFFC9851A;
constexpr QRgb cividi = 0xFF34558B;
constexpr QRgb yesil = 0xFF2F8F5B;
constexpr QRgb camgobegi = 0xFF1F7A7A;
} // namespace

std::optional<QString> adTemizle(const QString &metin, const QString &ilk, int enCok)
{
    // Trimmed again after the cut, which may end on a space: "Ahşap Oyma" cut to 6 leaves "Ahşap "
    // and gives "Ahşap". None means there is nothing to change, either because the name is empty
    // or because it equals `ilk`.
    const QString ad = mesem_program::adTemizle(metin).left(enCok).trimmed();
    if (ad.isEmpty() || ad == ilk)
        return std::nullopt;
    return ad;
}

QString dersAltSatiri(const MesemHavuzDersi &d)
{
    if (d.saat == 0)
        return QStringLiteral("Programda yok");
    return QStringLiteral("Programda %1 ders saati · %2 öğretmen").arg(d.saat).arg(d.ogretmen);
}

QString dersAyrintisi(const MesemHavuzDersi &d)
{
    if (d.saat == 0)
        return QStringLiteral("Programda geçmiyor.");
    return QStringLiteral("Programda %1 ders saatinde, %2 öğretmende.").arg(d.saat).arg(d.ogretmen);
}

QList<MesemHavuzDersi> dersleriSuz(const QList<MesemHavuzDersi> &havuz, const QString &arama)
{
    // Search text and course names go through the same key function, so they are compared in the
    // same form. An empty key keeps the whole pool, in its order.
    const QString k = excel_okuma::aramaAnahtari(arama);
    QList<MesemHavuzDersi> l;
    for (const MesemHavuzDersi &d : havuz) {
        if (k.isEmpty() || excel_okuma::aramaAnahtari(d.ad).contains(k))
            l.append(d);
    }
    return l;
}

// A course body with only `yeni` adds, with only `eski` deletes, and with both renames.
Json dersEkle(const QString &ad)
{
    return Json{{"yeni", ad.toStdString()}};
}

Json dersAdlandir(const QString &eski, const QString &yeni)
{
    return Json{{"eski", eski.toStdString()}, {"yeni", yeni.toStdString()}};
}

Json dersSil(const QString &ad)
{
    return Json{{"eski", ad.toStdString()}};
}

QList<Ogrenci> ogrencilerOku(const Json &cevap)
{
    json_okuma::nesne(cevap, "öğrenciler");
    QList<Ogrenci> l;
    json_okuma::herNesne(cevap, "ogrenciler", [&](const Json &o) {
        // A student with a graduation date is left out here, so the later steps see only current
        // ones.
        if (!json_okuma::alan(o, "mezun_tarihi"))
            l.append(Ogrenci::json(o));
    });
    return l;
}

QList<Ogrenci> mesemOgrencileri(const MesemSinifHavuzu &havuz, const QList<Ogrenci> &ogrenciler)
{
    QSet<MesemSinif> siniflar;
    for (const MesemSinifKaydi &k : havuz.siniflar)
        siniflar.insert(k.sinif);
    QList<Ogrenci> l;
    for (const Ogrenci &o : ogrenciler) {
        // A student belongs by class or by unit. The unit test is skipped when the pool has none,
        // since otherwise every student with an empty unit would match.
        if (siniflar.contains(MesemSinif::ogrencinin(o)) || (!havuz.birim.isEmpty() && o.birim == havuz.birim))
            l.append(o);
    }
    return l;
}

QString havuzOzeti(const MesemSinifHavuzu &havuz)
{
    int ogrenci = 0;
    for (const MesemSinifKaydi &k : havuz.siniflar)
        ogrenci += k.ogrenci;
    return QStringLiteral("%1 sınıf, %2 öğrenci").arg(havuz.siniflar.size()).arg(ogrenci);
}

QString aciklama(const MesemSinifHavuzu &havuz)
{
    const QString yer = havuz.birim.isEmpty() ? QStringLiteral("ana birime") : havuz.birim + QStringLiteral(" birimine");
    return QStringLiteral("MESEM listesi (e-Okul) ") + yer
           + QStringLiteral(" yüklenir: yeni öğrenciler eklenir, kayıtlıların adı, sınıfı ve dalı güncellenir.");
}

QList<Cip> sinifCipleri(const MesemSinifKaydi &k)
{
    QList<Cip> l{{QString::number(k.ogrenci) + QStringLiteral(" öğrenci"), k.ogrenci == 0 ? kehribar : mavi}};
    // Two or more branches are shown as a count, a single one by its name, and none gives no chip.
    if (k.dallar.size() >= 2)
        l.append({QString::number(k.dallar.size()) + QStringLiteral(" dal"), cividi});
    else if (k.dallar.size() == 1)
        l.append({k.dallar.front().dal, cividi});
    if (k.program == 0)
        l.append({QStringLiteral("Programda yok"), kehribar});
    else
        l.append({QStringLiteral("Programda %1 ders").arg(k.program), yesil});
    if (k.elle)
        l.append({QStringLiteral("Elle eklendi"), camgobegi});
    return l;
}

QList<Ogrenci> sinifOgrencileri(const MesemSinif &sinif, const QList<Ogrenci> &ogrenciler)
{
    QList<Ogrenci> l;
    for (const Ogrenci &o : ogrenciler) {
        if (sinif.ogrencisi(o))
            l.append(o);
    }
    // A stable sort, so students with equal number keys keep the order they came in.
    std::stable_sort(l.begin(), l.end(), [](const Ogrenci &a, const Ogrenci &b) {
        return mesem_modeli::numaraSirasi(a.numara) < mesem_modeli::numaraSirasi(b.numara);
    });
    return l;
}

// A class without a record can be removed too, as long as it has no students. `bosSinifMetni`
// offers removal under the same programme condition.
bool kaldirilabilir(const MesemSinifKaydi *kayit, qsizetype ogrenciSayisi)
{
    return ogrenciSayisi == 0 && (!kayit || kayit->program == 0);
}

QString sayfaOzeti(const MesemSinifKaydi *kayit, qsizetype ogrenciSayisi)
{
    QString metin = QString::number(ogrenciSayisi) + QStringLiteral(" öğrenci");
    if (kayit && kayit->program != 0)
        metin += QStringLiteral(" · programda %1 ders").arg(kayit->program);
    return metin;
}

QList<Cip> dalCipleri(const MesemSinifKaydi *kayit, const QList<Ogrenci> &ogrenciler)
{
    QList<Cip> l;
    // Without known branches nothing is shown, not even the count of students lacking one.
    if (!kayit || kayit->dallar.isEmpty())
        return l;
    for (const MesemDal &d : kayit->dallar)
        l.append({d.dal + QStringLiteral(": ") + QString::number(d.ogrenci), cividi});
    const auto dalsiz = std::count_if(ogrenciler.cbegin(), ogrenciler.cend(), [](const Ogrenci &o) { return o.dal.isEmpty(); });
    if (dalsiz > 0)
        l.append({QStringLiteral("Dalı yazılmamış: ") + QString::number(dalsiz), kehribar});
    return l;
}

QString bosSinifMetni(const MesemSinifKaydi *kayit)
{
    const bool programda = kayit && kayit->program != 0;
    return QStringLiteral("Bu sınıfta öğrenci yok. \"Öğrenci ekle\" ile ekleyin")
           + (programda ? QString() : QStringLiteral(" ya da sağ üstten sınıfı kaldırın")) + QLatin1Char('.');
}

QString adlandirmaSorusu(const QString &eski, const QString &yeni, qsizetype ogrenciSayisi)
{
    return eski + QStringLiteral(" → ") + yeni + QStringLiteral(". Sınıftaki ") + QString::number(ogrenciSayisi)
           + QStringLiteral(" öğrencinin sınıfı bütün listelerde (kıyafet, yemek, taşımalı) ve MESEM programındaki "
                            "dersler de değişir. Geçmiş kayıtlar eski adla kalır.");
}

MesemSinif beklenenSinif(const MesemSinif &eski, const QString &yeni)
{
    // The unit stays, the new name goes through `sinifDuzelt`, and the last member is left empty.
    return {eski.birim, excel_okuma::sinifDuzelt(yeni), {}};
}

Json sinifEkle(const QString &birim, const QString &ad)
{
    return Json{{"islem", "ekle"}, {"birim", birim.toStdString()}, {"sinif", ad.toStdString()}};
}

bool ekleme(const Json &govde)
{
    // A body without `islem` counts as adding when it has no `eski`: {"yeni": ...} is true,
    // {"eski": ...} is false. The body must be a JSON object, as `value()` throws on other types.
    return govde.value("islem", std::string()) == "ekle" || (!govde.contains("islem") && !govde.contains("eski"));
}

Json sinifSil(const MesemSinif &sinif)
{
    return Json{{"islem", "sil"}, {"birim", sinif.birim.toStdString()}, {"sinif", sinif.sinif.toStdString()}};
}

Json sinifAdlandir(const MesemSinif &sinif, const QString &yeni)
{
    return Json{{"islem", "adlandir"},
                {"birim", sinif.birim.toStdString()},
                {"sinif", sinif.sinif.toStdString()},
                {"yeni", yeni.toStdString()}};
}

} // namespace mesem_havuzu
