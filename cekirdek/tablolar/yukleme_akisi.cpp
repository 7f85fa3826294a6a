/*
 * Prepares the upload of a student list that has already been read: it picks the boarders, reads
 * the registered students from a JSON answer, builds the request body for one group and words the
 * Turkish messages shown before and after. Answers are read leniently, so a missing or wrongly
 * typed field counts as empty or zero. `SutunEslestirme` serves the choice of columns by hand:
 * `yap` gathers sample rows and the possible fields, `sec` stores one choice per column, `sorun`
 * names what still stands in the way, and `sonuc` turns the choices into column indexes. `sonuc`
 * is meant to be asked once `sorun` has nothing to report.
 */
#include "cekirdek/tablolar/yukleme_akisi.h"

#include "cekirdek/tablolar/excel_okuma.h"
#include "cekirdek/ogrenciler/ogrenci_islemleri.h"

#include <QLocale>

namespace excel_yukleme {

namespace {

QString metinAlani(const Json &nesne, const char *anahtar)
{
    const auto it = nesne.find(anahtar);
    return it != nesne.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// Takes only numbers stored as integers: 3 gives 3, while "3" and 3.0 give 0, as do a missing key
// and an answer that is no object.
qint64 tamSayi(const Json &nesne, const char *anahtar)
{
    if (!nesne.is_object())
        return 0;
    const auto it = nesne.find(anahtar);
    return it != nesne.end() && it->is_number_integer() ? it->get<qint64>() : 0;
}

std::string s(const QString &q)
{
    return q.toStdString();
}

} // namespace

// An empty unit name stands for the main unit, so it needs a text of its own wherever units are
// shown.
QString birimAdi(const QString &birim)
{
    return birim.isEmpty() ? QStringLiteral("Ana birim (örgün)") : birim;
}

// Works on the search key of the cell, not its spelling. A text naming both "yatili" and "gunduz"
// does not count as boarding; "evet" and "pansiyonlu" must be the whole key. An empty cell is not
// boarding either.
bool yatili(const OgrenciSatiri &satir)
{
    const QString k = excel_okuma::aramaAnahtari(satir.pansiyon);
    return (k.contains(QLatin1String("yatili")) && !k.contains(QLatin1String("gunduz")))
           || k == QLatin1String("evet") || k == QLatin1String("pansiyonlu");
}

// Keeps the order of the rows. If the result is empty, no row was marked as boarding.
QList<OgrenciSatiri> pansiyonFiltresi(const QList<OgrenciSatiri> &satirlar)
{
    QList<OgrenciSatiri> sonuc;
    for (const OgrenciSatiri &s : satirlar) {
        if (yatili(s))
            sonuc.append(s);
    }
    return sonuc;
}

QList<KayitliOgrenci> kayitlilar(const Json &cevap)
{
    QList<KayitliOgrenci> sonuc;
    // `end()` stands for both an answer that is no object and one without the list, so a single
    // test below covers them and gives an empty result.
    const auto liste = cevap.is_object() ? cevap.find("ogrenciler") : cevap.end();
    if (liste == cevap.end() || !liste->is_array())
        return sonuc;
    for (const Json &o : *liste) {
        if (!o.is_object())
            continue;
        // A student with a graduation date is left out; a missing field or a null one means still
        // enrolled.
        if (const auto m = o.find("mezun_tarihi"); m != o.end() && !m->is_null())
            continue;
        sonuc.append({metinAlani(o, "ad") + QLatin1Char(' ') + metinAlani(o, "soyad"), metinAlani(o, "birim"),
                      metinAlani(o, "numara"), metinAlani(o, "sinif")});
    }
    return sonuc;
}

// One body carries one group, because `birim` stands once at the top and applies to all students
// below it.
Json gonderimGovdesi(const QString &liste, const YuklemeGrubu &grup)
{
    Json ogrenciler = Json::array();
    for (const OgrenciSatiri &o : grup.ogrenciler) {
        Json e = Json::object();
        e["numara"] = s(o.numara);
        e["ad"] = s(o.ad);
        e["soyad"] = s(o.soyad);
        e["sinif"] = s(o.sinif);
        e["dal"] = s(o.dal);
        e["koy"] = s(o.koy);
        e["oda"] = s(o.oda);
        // The school is sent only for a group from outside the institution. For the others the key
        // is still there, with an empty text, whatever the row held.
        e["kurum"] = grup.kurumDisi ? s(o.kurum) : std::string();
        e["cinsiyet"] = s(o.cinsiyet);
        ogrenciler.push_back(std::move(e));
    }
    Json govde = Json::object();
    govde["liste"] = s(liste);
    govde["birim"] = s(grup.birim);
    govde["ogrenciler"] = std::move(ogrenciler);
    return govde;
}

// Counts the different classes in the order they first appear, without sorting. Rows of 9/A, 9/B,
// 9/A and 10/A give "3 sınıf: 9/A … 10/A"; with fewer than two classes the text is empty.
QString sinifSatiri(const QList<OgrenciSatiri> &satirlar)
{
    QStringList siniflar;
    for (const OgrenciSatiri &o : satirlar) {
        if (!o.sinif.isEmpty() && !siniflar.contains(o.sinif))
            siniflar.append(o.sinif);
    }
    if (siniflar.size() < 2)
        return {};
    return QString::number(siniflar.size()) + QStringLiteral(" sınıf: ") + siniflar.front() + QStringLiteral(" … ")
           + siniflar.back();
}

QString pansiyonFiltreMetni(qsizetype alinan, qsizetype disarida)
{
    return QStringLiteral("Pansiyon (yatılılık) durumu sütununa göre yalnızca yatılı ") + QString::number(alinan)
           + QStringLiteral(" öğrenci alınacak (listedeki diğer ") + QString::number(disarida)
           + QStringLiteral(" öğrenci pansiyon listesine eklenmez).");
}

// `olusturulacak` adds the sentence that the unit does not exist yet and comes into being with the
// upload.
QString kurumDisiMetni(qsizetype sayi, const QString &birim, bool olusturulacak)
{
    return QString::number(sayi) + QStringLiteral(" öğrenci kurum dışı (başka okulun öğrencisi): \"") + birim
           + QStringLiteral("\" birimine yüklenecek. Numaraları okulunuzun öğrencileriyle karışmaz; listelerde "
                            "sınıfın yanında \"(")
           + birim + QStringLiteral(")\" yazar.")
           + (olusturulacak ? QStringLiteral(" Bu birim okulunuzda henüz yok; yüklemeyle birlikte oluşturulur.")
                            : QString());
}

QString tamamlananMetni(int sayi)
{
    return QStringLiteral("Dosyada şubesi yazmayan ") + QString::number(sayi)
           + QStringLiteral(" öğrencinin sınıfı okuldaki kaydından alındı.");
}

QString atlananMetni(int sayi)
{
    return QStringLiteral("Numarası veya adı olmayan ") + QString::number(sayi) + QStringLiteral(" satır atlanacak.");
}

// `yuklendi` chooses the tense: false before the upload, true in the summary after it. The row
// number is written with Turkish digit grouping, the count of lost rows without.
QString disaridaKalanMetni(int sayi, bool yuklendi)
{
    return QStringLiteral("Dosyanın ") + QLocale(QLocale::Turkish).toString(SeyrekTablo::tutulanSatir)
           + QStringLiteral(". satırından sonraki ") + QString::number(sayi)
           + (yuklendi ? QStringLiteral(" satır okunamadı; bu satırlar yüklenmedi.")
                       : QStringLiteral(" satır okunamadı; bu satırlar yüklenmeyecek."));
}

QString yatiliYokMetni(qsizetype okunan)
{
    return QStringLiteral("Dosyadaki ") + QString::number(okunan)
           + QStringLiteral(" öğrencinin hiçbirinde \"Pansiyon Durum\" sütununda \"Yatılı\" yazmıyor. Bütün okulu "
                            "pansiyon listesine eklememek için yükleme yapılmadı.\n\nNe yapabilirsiniz?\n1. e-Okul'da "
                            "yatılı öğrencilerin pansiyon bilgisini girip sınıf listesini yeniden indirin.\n2. Yalnızca "
                            "yatılı öğrencilerin olduğu kendi Excel dosyanızı yükleyin.\n3. Öğrencileri Pansiyon "
                            "listesine tek tek ekleyin.");
}

// Adds up the answers of several requests; a count an answer does not carry adds 0.
void Toplamlar::ekle(const Json &cevap)
{
    eklenen += tamSayi(cevap, "eklenen");
    guncellenen += tamSayi(cevap, "guncellenen");
    hatali += tamSayi(cevap, "hatali");
}

// Added and updated counts are shown even when 0. Rejected rows, students from outside and unread
// rows get their lines only when there are some.
QString ozetMetni(const QString &liste, const QString &birim, const Toplamlar &toplam, qsizetype kurumDisiSayisi,
                  const QString &kurumDisiBirimi, int disaridaKalan)
{
    QString metin = ogrenci_islemleri::listeEtiketi(liste) + QStringLiteral(" listesi");
    if (!birim.isEmpty())
        metin += QStringLiteral(" (") + birim + QLatin1Char(')');
    metin += QStringLiteral("\n\nYeni eklenen: ") + QString::number(toplam.eklenen)
             + QStringLiteral("\nBilgisi güncellenen: ") + QString::number(toplam.guncellenen);
    if (toplam.hatali >= 1)
        metin += QStringLiteral("\nKabul edilmeyen satır: ") + QString::number(toplam.hatali);
    if (kurumDisiSayisi > 0)
        metin += QStringLiteral("\n\n") + QString::number(kurumDisiSayisi) + QStringLiteral(" kurum dışı öğrenci \"")
                 + kurumDisiBirimi + QStringLiteral("\" birimine yüklendi.");
    if (disaridaKalan > 0)
        metin += QStringLiteral("\n\n") + disaridaKalanMetni(disaridaKalan, true);
    return metin;
}

// --- SutunEslestirme

std::optional<SutunEslestirme> SutunEslestirme::yap(const HamSatirlar &satirlar, const QString &liste)
{
    SutunEslestirme e;
    // The widest filled row sets the number of columns offered. Rows of 3, 5 and 4 cells give 5,
    // so the loop goes on after the samples are complete.
    int en = 0;
    for (const QStringList &satir : satirlar) {
        bool dolu = false;
        for (const QString &h : satir) {
            if (!h.trimmed().isEmpty()) {
                dolu = true;
                break;
            }
        }
        // Rows with nothing but white space count neither as samples nor towards the width.
        if (!dolu)
            continue;
        en = std::max(en, int(std::min<qsizetype>(satir.size(), azamiSutun)));
        if (e.ornekler_.size() < ornekSayisi)
            e.ornekler_.append(satir.mid(0, azamiSutun));
    }
    // Without a single filled row there is nothing to match, so an object that does come out has
    // at least one sample.
    if (e.ornekler_.isEmpty())
        return std::nullopt;
    // Every column starts with the empty key, which is the choice "Kullanma".
    e.secimler_ = QStringList(en, QString());
    // `sorun` and `sonuc` look these keys up by the same literals, so a key changed here must be
    // changed there too. The labels are only for display and for the message about double choices.
    e.secenekler_ = {{QString(), QStringLiteral("Kullanma")},
                     {QStringLiteral("no"), QStringLiteral("Okul No")},
                     {QStringLiteral("ad"), QStringLiteral("Adı")},
                     {QStringLiteral("soyad"), QStringLiteral("Soyadı")},
                     {QStringLiteral("adSoyad"), QStringLiteral("Adı Soyadı (tek sütun)")},
                     {QStringLiteral("sinif"), QStringLiteral("Sınıfı")},
                     {QStringLiteral("sube"), QStringLiteral("Şube")}};
    if (liste == QLatin1String("tasimali"))
        e.secenekler_.append({QStringLiteral("koy"), QStringLiteral("Köy / Mahalle")});
    if (liste == QLatin1String("pansiyon"))
        e.secenekler_.append({QStringLiteral("oda"), QStringLiteral("Oda")});
    e.secenekler_.append({QStringLiteral("cinsiyet"), QStringLiteral("Cinsiyet")});
    return e;
}

// Rows may be shorter than the widest one, and cells past their end read as empty. `satir` is used
// as an index directly and must be that of an existing sample.
QString SutunEslestirme::ornek(int satir, int sutun) const
{
    const QStringList &s = ornekler_[satir];
    return sutun < s.size() ? s[sutun] : QString();
}

// A column out of range is ignored. Choosing the same field twice is accepted here and reported
// later by `sorun`.
void SutunEslestirme::sec(int sutun, const QString &anahtar)
{
    if (sutun >= 0 && sutun < secimler_.size())
        secimler_[sutun] = anahtar;
}

// The first column with this key, or nothing when no column has it.
std::optional<int> SutunEslestirme::bul(const QString &anahtar) const
{
    const qsizetype i = secimler_.indexOf(anahtar);
    return i < 0 ? std::nullopt : std::optional<int>(int(i));
}

// Returns the first problem found, or nothing when the choices can be used. The number is
// required, and so is a name, either split over columns or in one.
std::optional<QString> SutunEslestirme::sorun() const
{
    if (!bul(QStringLiteral("no")) || (!bul(QStringLiteral("ad")) && !bul(QStringLiteral("adSoyad"))))
        return QStringLiteral("Okul No ve Adı (ya da Adı Soyadı) sütunlarını seçin.");
    if (bul(QStringLiteral("adSoyad")) && (bul(QStringLiteral("ad")) || bul(QStringLiteral("soyad"))))
        return QStringLiteral("\"Adı Soyadı (tek sütun)\" ile ayrı Adı / Soyadı birlikte seçilemez.");
    QStringList cift;
    for (const Secenek &s : secenekler_) {
        // The empty key is left out, since any number of columns may stay unused. With "no" chosen
        // for columns 0 and 3 the message reads "Okul No birden çok sütuna seçildi."
        if (!s.anahtar.isEmpty() && secimler_.count(s.anahtar) > 1)
            cift.append(s.etiket);
    }
    if (!cift.isEmpty())
        return cift.join(QStringLiteral(", ")) + QStringLiteral(" birden çok sütuna seçildi.");
    return std::nullopt;
}

ExcelSutunlari SutunEslestirme::sonuc() const
{
    ExcelSutunlari s;
    // The number column is not optional in the result: without a choice it would fall back to
    // column 0, a case `sorun` reports beforehand. The other fields stay unset when not chosen.
    s.numara = bul(QStringLiteral("no")).value_or(0);
    s.adSoyad = bul(QStringLiteral("adSoyad"));
    s.ad = bul(QStringLiteral("ad"));
    s.soyad = bul(QStringLiteral("soyad"));
    s.sinif = bul(QStringLiteral("sinif"));
    s.sube = bul(QStringLiteral("sube"));
    s.koy = bul(QStringLiteral("koy"));
    s.oda = bul(QStringLiteral("oda"));
    s.cinsiyet = bul(QStringLiteral("cinsiyet"));
    return s;
}

} // namespace excel_yukleme
