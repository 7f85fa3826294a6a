/*
 * Reads a dress-code answer into violations that know their place in the student's history, and
 * derives the lists, summaries and class choices shown from them. KiyafetRaporu::json checks the
 * histories first and then looks one up for each violation. Its result goes either through
 * haftalikListe, which filters with a SinifSuzgeci and sorts, or through IhlalOzeti::grupla, which
 * gathers one entry per student. SinifSuzgeci::secenekler makes the filter choices, for which
 * ihlalOgrencileri can supply the students. The functions change none of the lists they are given.
 */
#include "raporlar/kiyafet_raporu.h"

#include "cekirdek/ortak/json_okuma.h"
#include "raporlar/pdf_raporlari.h"
#include "raporlar/rapor_verileri.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

using namespace json_okuma;

// A day text that the documents can write: raises for one that is no day.
QString gunMetni(const Json &n, const char *anahtar)
{
    const QString m = metin(n, anahtar);
    // Called only for its exception: the parsed day is dropped and the text is returned unchanged.
    // The error is turned into DegerBicimiHatasi so that it names the key at fault.
    try {
        pdf_raporlari::gun(m);
    } catch (const std::runtime_error &) {
        throw DegerBicimiHatasi(std::string("tarih okunamadı: ") + anahtar);
    }
    return m;
}

QDateTime zamanOku(const Json &n)
{
    // A text without an offset is taken as local time; one with an offset is converted below.
    // "2024-01-05T06:30:00Z" becomes 09:30 in a zone three hours ahead of UTC.
    const QDateTime z = QDateTime::fromString(metin(n, "zaman"), Qt::ISODateWithMs);
    if (!z.isValid())
        throw DegerBicimiHatasi("zaman okunamadı");
    return z.toLocalTime();
}

QStringList kriterlerOku(const Json &n)
{
    // Tested first so that a key without a list raises TurHatasi here, before metinListesi reads
    // the texts.
    if (!liste(n, "kriterler"))
        throw TurHatasi("liste bekleniyordu: kriterler");
    return metinListesi(n, "kriterler");
}

} // namespace

KiyafetRaporu KiyafetRaporu::json(const Json &cevap)
{
    nesne(cevap, "kıyafet raporu");
    const Json *gecmisAlani = alan(cevap, "gecmis");
    if (!gecmisAlani || !gecmisAlani->is_object())
        throw TurHatasi("nesne bekleniyordu: gecmis");
    // Covers every history, also one that no violation below looks up. The loop further down
    // relies on this when it indexes a history and calls find on its entries.
    for (const auto &[id, kayitlar] : gecmisAlani->items()) {
        if (!kayitlar.is_array())
            throw TurHatasi("liste bekleniyordu: gecmis");
        for (const Json &k : kayitlar)
            nesne(k, "gecmis");
    }
    KiyafetRaporu r;
    r.baslangic = gunMetni(cevap, "baslangic");
    r.bitis = gunMetni(cevap, "bitis");
    const QList<Json> ihlaller = nesneler(cevap, "ihlaller");
    r.ihlaller.reserve(ihlaller.size());
    // Static and of the same const type as a found history, so the conditional below binds a
    // reference to either one without copying the history.
    static const Json bosGecmis = Json::array();
    for (const Json &n : ihlaller) {
        RaporIhlali i;
        const Json *ogrenci = alan(n, "ogrenci");
        // A missing student is passed on as a null Json, so that it takes the same path through
        // nesne as one of a wrong type.
        i.ogrenci = Ogrenci::json(nesne(ogrenci ? *ogrenci : Json(), "ogrenci"));
        const auto g = gecmisAlani->find(i.ogrenci.id.toStdString());
        const Json &gecmis = g == gecmisAlani->end() ? bosGecmis : *g;
        const Json kimlik = Json(metin(n, "id").toStdString());
        // Missing from its history, a violation counts as the next one.
        std::optional<int> sira;
        // For a history with the ids a, b, c and the violation b, sira becomes 2 and digerTarihler
        // gets the days of a and c. A repeated id keeps its first position, and none of its
        // entries adds a day. Without a match all three days are added and sira is 4.
        for (size_t k = 0; k < gecmis.size(); ++k) {
            const Json &kayit = gecmis[k];
            const auto kayitId = kayit.find("id");
            if (kayitId != kayit.end() && *kayitId == kimlik) {
                if (!sira)
                    sira = int(k) + 1;
                continue;
            }
            i.digerTarihler.append(gunMetni(kayit, "tarih"));
        }
        i.sira = sira.value_or(int(gecmis.size()) + 1);
        i.tarih = gunMetni(n, "tarih");
        i.zaman = zamanOku(n);
        i.kriterler = kriterlerOku(n);
        i.aciklama = metinYaDaYok(n, "aciklama").value_or(QString());
        i.kaydeden = metinYaDaYok(n, "kaydeden").value_or(QString());
        r.ihlaller.append(std::move(i));
    }
    return r;
}

QString IhlalOzeti::kriterOzetiAyrac(const QString &ayrac) const
{
    // The hash has no order of its own, so adlar keeps the order of first occurrence and the
    // stable sort preserves it among equal counts. Ayakkabı seen once and then Kravat twice gives
    // "Kravat 2, Ayakkabı 1".
    QStringList adlar;
    QHash<QString, int> sayilar;
    for (const RaporIhlali &i : ihlaller) {
        for (const QString &k : i.kriterler) {
            if (!sayilar.contains(k))
                adlar.append(k);
            ++sayilar[k];
        }
    }
    std::stable_sort(adlar.begin(), adlar.end(),
                     [&sayilar](const QString &a, const QString &b) { return sayilar.value(a) > sayilar.value(b); });
    QStringList parcalar;
    parcalar.reserve(adlar.size());
    for (const QString &ad : adlar)
        parcalar.append(ad + QLatin1Char(' ') + QString::number(sayilar.value(ad)));
    return parcalar.join(ayrac);
}

QList<IhlalOzeti> IhlalOzeti::grupla(const QList<RaporIhlali> &ihlaller, int enAz)
{
    QList<IhlalOzeti> gruplar;
    // Holds positions in gruplar, not pointers, because append may move the entries. The
    // violations A, B, A fill position 0 with two and position 1 with one; with enAz 2 only A is
    // kept.
    QHash<QString, qsizetype> yer;
    for (const RaporIhlali &i : ihlaller) {
        const auto it = yer.constFind(i.ogrenci.id);
        if (it == yer.cend()) {
            yer.insert(i.ogrenci.id, gruplar.size());
            gruplar.append({i.ogrenci, {i}});
        } else {
            gruplar[*it].ihlaller.append(i);
        }
    }
    QList<IhlalOzeti> sonuc;
    for (IhlalOzeti &g : gruplar) {
        if (g.adet() < enAz)
            continue;
        // Must come before last() below, which takes the final entry as the newest. Violations of
        // the same moment keep the report's order.
        std::stable_sort(g.ihlaller.begin(), g.ihlaller.end(),
                         [](const RaporIhlali &a, const RaporIhlali &b) { return a.zaman < b.zaman; });
        // A student whose class changed in the range shows the newest record.
        g.ogrenci = g.ihlaller.last().ogrenci;
        sonuc.append(std::move(g));
    }
    // Students with equal counts and equal numbers stay in the order of their first violation.
    std::stable_sort(sonuc.begin(), sonuc.end(), [](const IhlalOzeti &a, const IhlalOzeti &b) {
        if (a.adet() != b.adet())
            return a.adet() > b.adet();
        return rapor_verileri::numaraKarsilastir(a.ogrenci.numara, b.ogrenci.numara) < 0;
    });
    return sonuc;
}

SinifSuzgeci SinifSuzgeci::hepsi()
{
    return {QStringLiteral("Bütün sınıflar"), std::nullopt, std::nullopt};
}

bool SinifSuzgeci::hepsiMi() const
{
    // Decided by the label alone, like operator==, so kademe and sinif play no part.
    return etiket == hepsi().etiket;
}

QList<SinifSuzgeci> SinifSuzgeci::secenekler(const QList<Ogrenci> &ogrenciler)
{
    QList<int> kademeler;
    // The pointers refer to elements of ogrenciler, which stays unchanged during the call.
    QList<const Ogrenci *> siniflar; // one student per label
    QSet<QString> etiketler;
    for (const Ogrenci &o : ogrenciler) {
        // A student without a grade adds no grade choice but can still add a class label below.
        // Two students of one class in grade 9 and one in grade 10 give five choices: all, two
        // grades and two classes.
        if (const std::optional<int> k = rapor_verileri::sinifKademesi(o.sinif); k && !kademeler.contains(*k))
            kademeler.append(*k);
        const QString etiket = o.sinifGosterim();
        if (!etiket.isEmpty() && !etiketler.contains(etiket)) {
            etiketler.insert(etiket);
            siniflar.append(&o);
        }
    }
    std::sort(kademeler.begin(), kademeler.end());
    std::stable_sort(siniflar.begin(), siniflar.end(),
                     [](const Ogrenci *a, const Ogrenci *b) { return rapor_verileri::sinifSirasi(*a, *b) < 0; });
    QList<SinifSuzgeci> sonuc{hepsi()};
    for (int k : kademeler)
        sonuc.append({QString::number(k) + QStringLiteral(". sınıflar (bütün şubeler)"), k, std::nullopt});
    for (const Ogrenci *o : siniflar) {
        const QString etiket = o->sinifGosterim();
        sonuc.append({etiket, std::nullopt, etiket});
    }
    return sonuc;
}

bool SinifSuzgeci::uyar(const Ogrenci &ogrenci) const
{
    // The grade is tested first and decides alone when set. A student without a grade then fails,
    // as an empty optional never equals a filled one.
    if (kademe)
        return rapor_verileri::sinifKademesi(ogrenci.sinif) == kademe;
    // Compares the same display text from which secenekler made the choice.
    if (sinif)
        return ogrenci.sinifGosterim() == *sinif;
    return true;
}

namespace rapor_verileri {

QList<RaporIhlali> haftalikListe(const KiyafetRaporu &rapor, const SinifSuzgeci &suzgec)
{
    QList<RaporIhlali> sonuc;
    for (const RaporIhlali &i : rapor.ihlaller) {
        if (suzgec.uyar(i.ogrenci))
            sonuc.append(i);
    }
    std::stable_sort(sonuc.begin(), sonuc.end(), [](const RaporIhlali &a, const RaporIhlali &b) {
        if (const int k = numaraKarsilastir(a.ogrenci.numara, b.ogrenci.numara); k != 0)
            return k < 0;
        return a.zaman < b.zaman;
    });
    return sonuc;
}

QList<Ogrenci> ihlalOgrencileri(const KiyafetRaporu &rapor)
{
    QList<Ogrenci> sonuc;
    sonuc.reserve(rapor.ihlaller.size());
    for (const RaporIhlali &i : rapor.ihlaller)
        sonuc.append(i.ogrenci);
    return sonuc;
}

int esik(const QString &metin)
{
    bool tamam = false;
    // Read as 64 bits so that a number too large for int still reaches the upper limit: "1500"
    // gives 999 and " 5 " gives 5. Text that does not parse, the empty one included, gives 1.
    const qlonglong n = metin.trimmed().toLongLong(&tamam);
    if (!tamam || n < 1)
        return 1;
    return n > 999 ? 999 : int(n);
}

QString gunBicimi(const QString &baslangic, const QString &bitis)
{
    // Compares the first four characters, so both days must start with the year. "2024-12-30" and
    // "2025-01-03" differ and get the format with the year.
    return baslangic.left(4) == bitis.left(4) ? QStringLiteral("dd.MM") : QStringLiteral("dd.MM.yy");
}

} // namespace rapor_verileri
