/*
 * Prepares what the school administration pages send, compare and show: principal and units, logo,
 * student counts, data wipes and announcements. Nothing here sends a request; the functions return
 * bodies, digests and Turkish texts. A digest (mudurOzu, logoOzu, geriCekmeOzu) is taken from the
 * state the user saw and from the state now, and the functions ending in DegisimMetni or
 * degisimMetni word the difference. A logo goes through logoHazirla, which decodes and re-encodes
 * it, before Logo::govde packs it. No state is shared beyond constant tables.
 */
#include "cekirdek/yonetim/yonetim_verileri.h"

#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/dosya_okuma.h"
#include "cekirdek/ogrenciler/foto_hazirlama.h"
#include "cekirdek/yonetim/gunun_akisi.h"
#include "cekirdek/yonetim/hesaplar.h"
#include "cekirdek/ortak/json_okuma.h"
#include "cekirdek/ortak/modeller.h"

#include <QCryptographicHash>
#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace okul_ayarlari {

namespace {

const QString pngJpegDegil = QStringLiteral("Seçilen dosya PNG ya da JPEG değil.");
const QString cokBuyuk = QStringLiteral("Seçilen resim çok büyük.");

} // namespace

// Built on the first call and handed out by reference. The order here is also the order in which
// mudurOzu collects the names of a school.
const QList<Yardimci> &yardimcilar()
{
    static const QList<Yardimci> liste{
        {QStringLiteral("nobet"), QStringLiteral("Nöbet çizelgesinden sorumlu müdür yardımcısı"), QString()},
        {QStringLiteral("kilik_kiyafet"), QStringLiteral("Kılık kıyafetten sorumlu müdür yardımcısı"), QString()},
        {QStringLiteral("tasimali"), QStringLiteral("Taşımalı servisten sorumlu müdür yardımcısı"),
         QStringLiteral("tasimali")},
        {QStringLiteral("yemekhane"), QStringLiteral("Yemekhaneden sorumlu müdür yardımcısı"),
         QStringLiteral("yemekhane")},
        {QStringLiteral("pansiyon"), QStringLiteral("Pansiyondan sorumlu müdür yardımcısı"), QStringLiteral("pansiyon")},
        {QStringLiteral("kelebek"), QStringLiteral("Sınav işlerinden sorumlu müdür yardımcısı"),
         QStringLiteral("kelebek")},
        {QStringLiteral("ders_programi"), QStringLiteral("Ders programından sorumlu müdür yardımcısı"),
         QStringLiteral("ders_programi")},
        {QStringLiteral("mesem_yoklama"), QStringLiteral("MESEM yoklamasından sorumlu müdür yardımcısı"),
         QStringLiteral("mesem_yoklama")},
    };
    return liste;
}

// A deputy without a name is still written, as an empty text. If a key comes twice, the later name
// wins.
Json mudurGovdesi(const QString &ad, const QString &unvan, const QList<std::pair<QString, QString>> &yardimcilar)
{
    Json y = Json::object();
    for (const auto &[anahtar, isim] : yardimcilar)
        y[anahtar.toStdString()] = isim.trimmed().toStdString();
    return Json{{"mudur_adi", ad.trimmed().toStdString()},
                {"mudur_unvani", unvan.trimmed().toStdString()},
                {"mudur_yardimcilari", y}};
}

Json mudurOzu(const Json &govde)
{
    Json oz = govde;
    // An empty title stands for the default one, so a cleared field and a stored "Okul Müdürü"
    // give the same digest and are not reported as a change.
    if (oz.value("mudur_unvani", std::string()).empty())
        oz["mudur_unvani"] = "Okul Müdürü";
    return oz;
}

// Sends the school that was read through mudurGovdesi as well, so that both sides of a comparison
// have had the same trimming and the same default title.
Json mudurOzu(const OkulBilgisi &okul)
{
    QList<std::pair<QString, QString>> y;
    for (const Yardimci &yardimci : yardimcilar())
        y.append({yardimci.anahtar, okul.mudurYardimcilari.value(yardimci.anahtar)});
    return mudurOzu(mudurGovdesi(okul.mudurAdi, okul.mudurUnvani, y));
}

// Carries the whole list in its order, not the additions alone; without units it is an empty list,
// not a missing key.
Json birimGovdesi(const QStringList &birimler)
{
    Json liste = Json::array();
    for (const QString &b : birimler)
        liste.push_back(b.toStdString());
    return Json{{"birimler", liste}};
}

// Returns false and leaves the list alone for an empty name or one that differs from an existing
// unit in case alone: "GECE" is refused next to "Gece". The name is taken as given, without
// trimming.
bool birimEkle(QStringList &birimler, const QString &ad)
{
    if (ad.isEmpty())
        return false;
    const QString kucuk = ad.toLower();
    for (const QString &b : std::as_const(birimler)) {
        if (b.toLower() == kucuk)
            return false;
    }
    birimler.append(ad);
    return true;
}

Json Logo::govde() const
{
    return Json{{"tur", tur.toStdString()}, {"veri", bayt.toBase64().toStdString()}};
}

std::optional<QString> logoTuru(const QByteArray &bayt)
{
    // char may be signed, in which case 0x89 would read as a negative number and not match; the
    // cast prevents that. The size tests below must stay ahead of the calls, because the index is
    // not checked here.
    const auto b = [&](int i) { return static_cast<unsigned char>(bayt[i]); };
    if (bayt.size() > 4 && b(0) == 0x89 && b(1) == 0x50)
        return QStringLiteral("image/png");
    if (bayt.size() > 3 && b(0) == 0xFF && b(1) == 0xD8)
        return QStringLiteral("image/jpeg");
    return std::nullopt;
}

std::variant<Logo, QString> logoHazirla(const QString &yol)
{
    bool buyuk = false;
    const std::optional<QByteArray> bayt = dosya_okuma::oku(yol, guvenli_resim::azamiDosya, &buyuk);
    // buyuk is what tells a file over the limit from other failures to read it; those others get
    // the message about the format.
    if (!bayt)
        return buyuk ? cokBuyuk : pngJpegDegil;
    return logoHazirla(*bayt);
}

std::variant<Logo, QString> logoHazirla(const QByteArray &bayt)
{
    // Callers can come here with bytes directly, without the limit that the reading from a path
    // applies.
    if (bayt.size() > guvenli_resim::azamiDosya)
        return cokBuyuk;
    // The header alone says the format and the size; the bounded decoder
    // below checks them again before any pixel is allocated.
    QBuffer kaynak;
    // The data is set before the buffer is opened, since QBuffer ignores setData on an open
    // buffer.
    kaynak.setData(bayt);
    kaynak.open(QIODevice::ReadOnly);
    QImageReader okuyucu(&kaynak);
    // The format is decided by the bytes, so a PNG file named .jpg is handled as PNG.
    okuyucu.setDecideFormatFromContent(true);
    const QByteArray bicim = okuyucu.format();
    if (bicim != "png" && bicim != "jpeg")
        return pngJpegDegil;
    QSize boyut = okuyucu.size();
    if (!boyut.isValid() || boyut.isEmpty())
        return pngJpegDegil;
    // Widening to qint64 comes before the multiplication, so the product of two large edges cannot
    // overflow int.
    if (boyut.width() > guvenli_resim::azamiKenar || boyut.height() > guvenli_resim::azamiKenar
        || qint64(boyut.width()) * boyut.height() > guvenli_resim::azamiPiksel)
        return cokBuyuk;
    // The header gives the size before the turn. The Rotate90 bit is also set in Rotate270 and in
    // the mirrored quarter turns, so one test covers them. A stored 4000 by 3000 picture counts as
    // 3000 by 4000 from here on.
    if (okuyucu.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        boyut.transpose();
    // Small pictures keep their size; larger ones shrink until both edges fit into logoKenari.
    // expandedTo matters for a very long strip, whose short edge would round down to 0.
    const QSize hedef = boyut.width() > logoKenari || boyut.height() > logoKenari
        ? boyut.scaled(logoKenari, logoKenari, Qt::KeepAspectRatio).expandedTo(QSize(1, 1))
        : boyut;
    const std::optional<QImage> resim = guvenli_resim::coz(bayt, hedef.width());
    if (!resim)
        return pngJpegDegil;

    // Written again, so only the picture travels: no metadata of the file.
    QByteArray cikti;
    QBuffer yazilan(&cikti);
    yazilan.open(QIODevice::WriteOnly);
    // The quality applies to JPEG; -1 asks Qt for the default of the format.
    if (!resim->save(&yazilan, bicim.constData(), bicim == "jpeg" ? logoKalitesi : -1))
        return pngJpegDegil;
    // The type is read from the bytes just written, so tur and bayt of the result agree.
    const std::optional<QString> tur = logoTuru(cikti);
    if (!tur)
        return pngJpegDegil;
    return Logo{*tur, cikti};
}

// A hash is enough to see a change and spares keeping the picture. It covers the bytes, so the
// same picture encoded differently counts as another logo; null stands for no logo.
Json logoOzu(const std::optional<QByteArray> &bayt)
{
    return Json{{"logo", bayt ? Json(QCryptographicHash::hash(*bayt, QCryptographicHash::Sha256).toHex().toStdString())
                              : Json()}};
}

// Takes two results of logoOzu that differ. From null to a hash a logo was uploaded, from one hash
// to another a new one, and null now means it was deleted. sonra closes the message as its last
// sentence.
QString logoDegisimMetni(const Json &gorulen, const Json &simdi, const QString &sonra)
{
    const bool vardi = !gorulen.value("logo", Json()).is_null();
    const bool var = !simdi.value("logo", Json()).is_null();
    const QString ne = !var ? QStringLiteral("logo silindi")
        : vardi             ? QStringLiteral("yeni bir logo yüklendi")
                            : QStringLiteral("bir logo yüklendi");
    return QStringLiteral("Okul logosu siz bakarken başka bir yerden değişti: ") + ne + QStringLiteral(". ") + sonra;
}

} // namespace okul_ayarlari

namespace ogrenci_sayilari {

// A student on two lists adds one to both, so the totals of the lists can add up to more than the
// number of students. Those with a graduation date are left out.
Sayilar say(const Json &cevap)
{
    Sayilar sayilar;
    for (const Json &nesne : json_okuma::nesneler(cevap, "ogrenciler")) {
        const Ogrenci o = Ogrenci::json(nesne);
        if (o.mezunTarihi)
            continue;
        for (const Ogrenci::Liste &l : Ogrenci::listeler()) {
            if (o.listede(l.anahtar))
                ++sayilar[l.anahtar][o.birim];
        }
    }
    return sayilar;
}

// The total covers all units, while the breakdown names the group without a unit and those in
// birimler. With 40 under no unit, 10 in A and 5 in B, and birimler holding A alone, the total is
// 55 and the text is "Örgün 40  ·  A 10".
SayiSatiri satir(const Sayilar &sayilar, const QString &liste, const QStringList &birimler)
{
    SayiSatiri s;
    const QMap<QString, int> birimSayilari = sayilar.value(liste);
    for (int n : birimSayilari)
        s.toplam += n;
    if (birimler.isEmpty() || s.toplam == 0)
        return s;
    QStringList ogeler{QStringLiteral("Örgün ") + QString::number(birimSayilari.value(QString()))};
    for (const QString &b : birimler)
        ogeler << b + QLatin1Char(' ') + QString::number(birimSayilari.value(b));
    s.dokum = ogeler.join(QStringLiteral("  ·  "));
    return s;
}

} // namespace ogrenci_sayilari

namespace veri_sifirlama {

QList<Silme> silmeler(const OkulBilgisi *okul)
{
    static const QList<Silme> hepsi{
        {QStringLiteral("Bütün kılık kıyafet ihlal kayıtlarını sil"), QStringLiteral("kiyafet_ihlalleri"), QString(),
         QStringLiteral("İhlal kayıtlarını sil"),
         QStringLiteral("Okulunuzun bütün kılık kıyafet ihlal kayıtları silinecek. Öğrenci listeleri kalır.")},
        {QStringLiteral("Bütün taşımalı servis yoklamalarını sil"), QStringLiteral("servis_yoklamalari"),
         QStringLiteral("tasimali"), QStringLiteral("Servis yoklamalarını sil"),
         QStringLiteral("Okulunuzun geçmiş günler dahil bütün taşımalı servis yoklamaları silinecek. Öğrenci "
                        "listeleri kalır.")},
        {QStringLiteral("Bütün pansiyon yoklamalarını sil"), QStringLiteral("pansiyon_yoklamalari"),
         QStringLiteral("pansiyon"), QStringLiteral("Pansiyon yoklamalarını sil"),
         QStringLiteral("Okulunuzun geçmiş günler dahil bütün pansiyon yoklamaları silinecek. Öğrenci listesi ve "
                        "yoklama türleri kalır.")},
        {QStringLiteral("Bütün MESEM ders yoklamalarını sil"), QStringLiteral("mesem_yoklamalari"),
         QStringLiteral("mesem_yoklama"), QStringLiteral("MESEM yoklamalarını sil"),
         QStringLiteral("Okulunuzun geçmiş günler dahil bütün MESEM ders yoklamaları ve gün kararları silinecek. "
                        "Öğrenciler ve MESEM programı kalır.")},
        {QStringLiteral("Bütün yemekhane yoklamalarını sil"), QStringLiteral("yemek_yoklamalari"),
         QStringLiteral("yemekhane"), QStringLiteral("Yemek yoklamalarını sil"),
         QStringLiteral("Okulunuzun geçmiş günler dahil bütün yemekhane yoklamaları silinecek. Öğrenci listeleri "
                        "kalır.")},
        {QStringLiteral("BÜTÜN ÖĞRENCİLERİ VE KAYITLARINI SİL"), QStringLiteral("ogrenciler"), QString(),
         QStringLiteral("Bütün öğrencileri sil"),
         QStringLiteral("Bütün listelerdeki öğrenciler ve onlara ait bütün kayıtlar (ihlaller, yoklamalar) "
                        "silinecek.")},
    };
    QList<Silme> liste;
    for (const Silme &s : hepsi) {
        // An entry with an empty modul is offered in any case. Without a school the module test is
        // skipped, so the entries bound to a module drop out and no null pointer is followed.
        if (s.modul.isEmpty() || (okul && okul->modulAcik(s.modul)))
            liste.append(s);
    }
    return liste;
}

QString bosaltmaBildirimi(const nlohmann::ordered_json &cevap, const QString &listeEtiketi)
{
    const auto sayi = cevap.is_object() ? cevap.find("cikarilan") : cevap.end();
    // An answer without the count shows the word null in its place instead of failing.
    const QString adet = cevap.is_object() && sayi != cevap.end() ? gunun_akisi::metin(*sayi) : QStringLiteral("null");
    QString kucuk = listeEtiketi;
    kucuk.replace(QChar(u'I'), QChar(u'ı'));
    kucuk.replace(QChar(u'İ'), QChar(u'i'));
    return adet + QStringLiteral(" öğrenci ") + kucuk.toLower() + QStringLiteral(" listesinden çıkarıldı.");
}

} // namespace veri_sifirlama

namespace duyurular {

// The text is trimmed for the test as govde trims it for sending, so a text of blanks cannot go
// out as an empty announcement. secilen does not matter when herkese is set.
bool gonderilebilir(const QString &metin, bool herkese, int secilen, bool gonderiliyor)
{
    return !gonderiliyor && !metin.trimmed().isEmpty() && (herkese || secilen > 0);
}

Json govde(const QString &metin, bool herkese, const QStringList &alicilar)
{
    Json g{{"metin", metin.trimmed().toStdString()}};
    // For everyone the key alicilar is left out altogether, and alicilar is ignored even if it
    // holds names.
    if (!herkese) {
        Json liste = Json::array();
        for (const QString &a : alicilar)
            liste.push_back(a.toStdString());
        g["alicilar"] = liste;
    }
    return g;
}

QList<Json> liste(const Json &cevap)
{
    return json_okuma::nesneler(cevap, "duyurular");
}

// Pairs of id and full name, in the order of the answer, without inactive accounts and without the
// user's own.
QList<std::pair<QString, QString>> alicilar(const Json &cevap, const std::optional<QString> &benimId)
{
    QList<std::pair<QString, QString>> sonuc;
    for (const Json &h : json_okuma::nesneler(cevap, "kullanicilar")) {
        if (hesaplar::aktif(h) && !hesaplar::kendisi(h, benimId))
            sonuc.append({hesaplar::kimlikMetni(h), hesaplar::metin(h, "ad_soyad")});
    }
    return sonuc;
}

// Keeps what was typed while the announcement was being sent. After sending "Toplantı var", a
// field with "Toplantı var yarın" leaves "yarın". If the beginning was edited, the text no longer
// starts with what was sent and stays whole.
QString gonderilmeyen(const QString &simdi, const QString &gonderilen)
{
    if (!simdi.startsWith(gonderilen))
        return simdi;
    qsizetype bas = gonderilen.size();
    while (bas < simdi.size() && simdi[bas].isSpace())
        ++bas;
    return simdi.mid(bas);
}

QString ilkSozcukler(const QString &metin)
{
    // Enough to tell one announcement from the next one in the list.
    constexpr qsizetype enCok = 60;
    // Line breaks and runs of blanks become single spaces, so the title fits on one line and the
    // length is measured without them.
    QString yazi = metin.simplified();
    if (yazi.size() > enCok) {
        // The search runs backwards from index 60, so words that fill exactly 60 characters before
        // a space are kept whole. With no space found the cut falls inside the word.
        qsizetype son = yazi.lastIndexOf(QLatin1Char(' '), enCok);
        if (son <= 0) {
            son = enCok;
            // A letter written in two halves is not cut between them.
            if (yazi[son - 1].isHighSurrogate())
                --son;
        }
        yazi = yazi.left(son) + QStringLiteral("…");
    }
    return QLatin1Char('"') + yazi + QLatin1Char('"');
}

// Expects an announcement as the service gives it, not a digest: geri_cekildi becomes true for
// anything but null, so a second pass would turn false into true. Two different non-null values
// thereby count as the same state.
Json geriCekmeOzu(const Json &duyuru)
{
    Json oz = Json::object();
    for (const char *alan : {"metin", "yazan", "zaman", "herkese", "geri_cekildi"})
        oz[alan] = duyuru.value(alan, Json());
    oz["geri_cekildi"] = !oz["geri_cekildi"].is_null();
    return oz;
}

// Both arguments must be results of geriCekmeOzu, because geri_cekildi is read as a boolean here
// and a null would throw.
QString degisimMetni(const Json &gorulen, const Json &simdi)
{
    const auto baslik = [](const Json &d) { return ilkSozcukler(json_okuma::metinHali(d.value("metin", Json()))); };
    QString ne;
    // The order of the cases matters: a different text or author means the id now stands for
    // another announcement, which outweighs a withdrawal. What differs otherwise is told as a
    // change of recipients.
    if (gorulen.value("metin", Json()) != simdi.value("metin", Json())
        || gorulen.value("yazan", Json()) != simdi.value("yazan", Json()))
        ne = QStringLiteral("bu kayıt artık ") + json_okuma::metinHali(simdi.value("yazan", Json()))
            + QStringLiteral(" adına ") + baslik(simdi);
    else if (simdi.value("geri_cekildi", false))
        ne = QStringLiteral("geri çekildi");
    else
        ne = QStringLiteral("alıcıları değişti");
    return baslik(gorulen) + QStringLiteral(" duyurusu siz bakarken başka bir yerden değişti: ") + ne
        + QStringLiteral(". Geri çekerseniz bu kayıt uygulamadan kalkar.");
}

} // namespace duyurular

namespace yonetim_istekleri {

bool kayitGitti(const std::exception &hata)
{
    // The cast of a pointer gives null for other kinds of exception, so a failure that is no
    // ApiHatasi is not mistaken for a record that is gone.
    const auto *ret = dynamic_cast<const ApiHatasi *>(&hata);
    return ret && ret->durumKodu() == 404;
}

} // namespace yonetim_istekleri
