/*
 * Turns the service's student answer into students and works out what the list screen shows of
 * them: the filter pills with their counts, the visible rows, and each row's texts and chips. oku
 * produces the list, haplar counts over it, and gorunen combines a pill's key with the search text
 * through suzgecte and OgrenciAramasi. The keys haplar gives out are the ones suzgecte
 * understands, so the two must change together. Two further functions record which students have a
 * photo and describe how that differs between two moments.
 */
#include "cekirdek/ogrenciler/ogrenci_listesi.h"

#include "cekirdek/tablolar/excel_okuma.h"

#include <QSet>

namespace ogrenci_listesi {

Json fotolular(const QList<Ogrenci> &ogrenciler)
{
    Json l = Json::array();
    for (const Ogrenci &o : ogrenciler) {
        // Students without a photo get no entry, so an id that appears or disappears between two
        // results means an upload or a deletion. A missing consent date is written as null.
        if (o.foto)
            l.push_back(Json{{"id", o.id.toStdString()}, {"riza", o.fotoRiza ? Json(o.fotoRiza->toStdString()) : Json()}});
    }
    return l;
}

QString fotoDegisimNotu(const Json &once, const Json &simdi)
{
    const auto kimlikler = [](const Json &l) {
        QSet<QString> k;
        for (const Json &f : l)
            k.insert(QString::fromStdString(f.value("id", std::string())));
        return k;
    };
    const QSet<QString> a = kimlikler(once);
    const QSet<QString> b = kimlikler(simdi);
    // The set differences count each direction separately: ids 1, 2 before and 2, 3, 4 now give
    // two uploads and one deletion.
    const qsizetype eklenen = (b - a).size();
    const qsizetype silinen = (a - b).size();
    QStringList ne;
    if (eklenen > 0)
        ne << QString::number(eklenen) + QStringLiteral(" öğrenciye fotoğraf yüklendi");
    if (silinen > 0)
        ne << QString::number(silinen) + QStringLiteral(" öğrencinin fotoğrafı silindi");
    // Reached only when the ids are the same on both sides. A consent date that changed along with
    // an upload or a deletion is not mentioned separately.
    if (ne.isEmpty() && once != simdi)
        ne << QStringLiteral("fotoğrafların rıza tarihleri değişti");
    if (ne.isEmpty())
        return {};
    return QStringLiteral("Siz bakarken başka bir yerden değişti: ") + ne.join(QStringLiteral(", ")) + QLatin1Char('.');
}


namespace {

bool sunuluyor(const QList<Ogrenci::Liste> &sunulan, const QString &anahtar)
{
    for (const Ogrenci::Liste &l : sunulan) {
        if (l.anahtar == anahtar)
            return true;
    }
    return false;
}

QString sayili(const QString &etiket, qsizetype sayi)
{
    return etiket + QStringLiteral(" (") + QString::number(sayi) + QLatin1Char(')');
}

} // namespace

QList<Ogrenci> oku(const Json &cevap)
{
    // find is called only on an object; any other answer takes the end iterator and falls into the
    // error below.
    const auto l = cevap.is_object() ? cevap.find("ogrenciler") : cevap.end();
    if (l == cevap.end() || !l->is_array())
        throw TurHatasi("öğrenci listesi bekleniyordu");
    QList<Ogrenci> sonuc;
    sonuc.reserve(qsizetype(l->size()));
    for (const Json &o : *l)
        sonuc.append(Ogrenci::json(o));
    return sonuc;
}

QList<Hap> haplar(const QList<Ogrenci> &ogrenciler, const QList<Ogrenci::Liste> &sunulan)
{
    qsizetype okulda = 0;
    qsizetype kurumDisi = 0;
    qsizetype mezun = 0;
    // The parentheses matter: they make one zero per offered list, while braces would make a list
    // of the two values.
    QList<qsizetype> listede(sunulan.size(), 0);
    for (const Ogrenci &o : ogrenciler) {
        if (o.mezunTarihi) {
            ++mezun;
        } else {
            ++okulda;
            if (excel_okuma::kurumDisiMi(o.birim))
                ++kurumDisi;
        }
        for (qsizetype i = 0; i < sunulan.size(); ++i) {
            if (o.listede(sunulan[i].anahtar))
                ++listede[i];
        }
    }
    // The first pill counts students who have not graduated, so 5 students with 1 graduate give
    // "Tümü (4)" and "Mezunlar (1)".
    QList<Hap> sonuc{{QStringLiteral("tumu"), sayili(QStringLiteral("Tümü"), okulda)}};
    for (qsizetype i = 0; i < sunulan.size(); ++i)
        sonuc.append({sunulan[i].anahtar, sayili(sunulan[i].etiket, listede[i])});
    // This pill and the graduates' one appear only when they have someone to show; the pills of
    // the offered lists stay even at 0.
    if (kurumDisi > 0)
        sonuc.append({QStringLiteral("kurum_disi"), sayili(QStringLiteral("Kurum dışı"), kurumDisi)});
    if (mezun > 0)
        sonuc.append({QStringLiteral("mezun"), sayili(QStringLiteral("Mezunlar"), mezun)});
    return sonuc;
}

bool suzgecte(const Ogrenci &ogrenci, const QString &suzgec)
{
    // The order of the checks carries the rule: graduates are matched by their own filter first
    // and then ruled out, so no later filter has to think of them.
    if (suzgec == QLatin1String("mezun"))
        return ogrenci.mezunTarihi.has_value();
    if (ogrenci.mezunTarihi)
        return false;
    if (suzgec == QLatin1String("tumu"))
        return true;
    if (suzgec == QLatin1String("kurum_disi"))
        return excel_okuma::kurumDisiMi(ogrenci.birim);
    return ogrenci.listede(suzgec);
}

// The result holds positions in `arama`, not students, and is meaningful only with that same
// object. The search key is worked out once, before the loop.
QList<qsizetype> gorunen(const OgrenciAramasi &arama, const QString &suzgec, const QString &aramaMetni)
{
    const QString anahtar = excel_okuma::aramaAnahtari(aramaMetni);
    QList<qsizetype> sonuc;
    for (qsizetype i = 0; i < arama.size(); ++i) {
        if (suzgecte(arama.ogrenciler()[i], suzgec) && arama.uyar(i, anahtar))
            sonuc.append(i);
    }
    return sonuc;
}

QString tarihMetni(const QString &tarih)
{
    const QStringList parcalar = tarih.split(QLatin1Char('-'));
    // "2024-06-14" becomes "14.06.2024". A text that does not split into three parts, the empty
    // one included, comes back unchanged.
    if (parcalar.size() != 3)
        return tarih;
    return parcalar[2] + QLatin1Char('.') + parcalar[1] + QLatin1Char('.') + parcalar[0];
}

SatirAyrintisi satirAyrintisi(const Ogrenci &o, const QList<Ogrenci::Liste> &sunulan)
{
    SatirAyrintisi a;
    // For an outside student the institution goes into the chip; for the others it is a plain text
    // after the class.
    if (excel_okuma::kurumDisiMi(o.birim)) {
        const QString sinif = excel_okuma::sinifDuzelt(o.sinif);
        if (!sinif.isEmpty())
            a.metinler.append(sinif);
        a.cipler.append({o.kurum.isEmpty() ? QStringLiteral("Kurum dışı") : QStringLiteral("Kurum dışı • ") + o.kurum,
                         CipTuru::kurumDisi});
    } else {
        const QString sinif = o.sinifGosterim();
        if (!sinif.isEmpty())
            a.metinler.append(sinif);
        if (!o.kurum.isEmpty())
            a.metinler.append(o.kurum);
    }
    if (o.mezunTarihi)
        a.cipler.append({QStringLiteral("Mezun • ") + tarihMetni(*o.mezunTarihi), CipTuru::mezun});
    // This chip depends on the student's flag alone. The three after it also need their list to be
    // among the offered ones.
    if (o.kilikKiyafet)
        a.cipler.append({QStringLiteral("Kıyafet"), CipTuru::kiyafet});
    if (o.yemekhane && sunuluyor(sunulan, QStringLiteral("yemekhane")))
        a.cipler.append({QStringLiteral("Yemek"), CipTuru::yemek});
    // The village and the room are added to the chip only when known, so no separator is left
    // hanging.
    if (o.tasimali && sunuluyor(sunulan, QStringLiteral("tasimali")))
        a.cipler.append({o.koy.isEmpty() ? QStringLiteral("Servis") : QStringLiteral("Servis • ") + o.koy,
                         CipTuru::servis});
    if (o.pansiyon && sunuluyor(sunulan, QStringLiteral("pansiyon")))
        a.cipler.append({o.oda.isEmpty() ? QStringLiteral("Pansiyon") : QStringLiteral("Pansiyon • Oda ") + o.oda,
                         CipTuru::pansiyon});
    return a;
}

QString bosListeMetni(bool hicOgrenciYok)
{
    // The flag separates a school with no students yet, where the user is told how to add them,
    // from a search without a match.
    return hicOgrenciYok ? QStringLiteral("Henüz öğrenci yok. Sağ üstteki Excel düğmesiyle listeyi yükleyin ya da "
                                          "tek tek ekleyin.")
                         : QStringLiteral("Aramaya uyan öğrenci yok.");
}

} // namespace ogrenci_listesi
