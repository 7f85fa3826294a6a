/*
 * Turns session, room, settings and student data into ordered lists, card texts and JSON save
 * bodies, and keeps the user's unsaved edits apart from what the server sent. Edits change a
 * working state, the save body is built from it, and newly arrived data replaces only what has no
 * unsaved edits. For rooms and genders the caller keeps what it sent and hands it back to
 * kaydedildi() with the answer, which sorts out edits made meanwhile. The static summary builders
 * give stored and shown data the same JSON form, so a caller can compare them by value. No
 * requests are made here.
 */
#include "cekirdek/kelebek/kelebek_kurulum.h"

#include "cekirdek/tablolar/excel_okuma.h"
#include "cekirdek/tablolar/ham_satirlar.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace kelebek_ekrani {

namespace {

// A start time as two-digit hours so that the texts sort as times: a
// one-digit hour after any blanks gets a leading zero and loses the blanks
// ("9:05" becomes "09:05"); any other text is its own key.
QString saatAnahtari(const QString &saat)
{
    const auto bosluk = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    const auto rakam = [](QChar c) { return c >= u'0' && c <= u'9'; };
    qsizetype i = 0;
    while (i < saat.size() && bosluk(saat[i]))
        ++i;
    // The length test comes first because it keeps the indexes below in range: "9:05" has exactly
    // the four characters needed. "10:40" fails at the colon test and is returned as it is, while
    // anything after the minutes is kept.
    if (saat.size() - i < 4 || !rakam(saat[i]) || saat[i + 1] != u':' || !rakam(saat[i + 2]) || !rakam(saat[i + 3]))
        return saat;
    return QLatin1Char('0') + QStringView(saat).mid(i);
}

} // namespace

const QLocale &gunFormati()
{
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return tr;
}

QString tarihMetni(const QDate &gun)
{
    return gunFormati().toString(gun, QStringLiteral("d MMMM yyyy, dddd"));
}

QString tarihMetni(const QString &gun)
{
    // A well-formed day that does not exist, such as "2026-02-30", is invalid too and comes back
    // as written.
    const QDate d = QDate::fromString(gun, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? tarihMetni(d) : gun;
}

SinavListesi sinavlariSirala(const QList<KelebekOturumOzeti> &oturumlar)
{
    // Each upcoming session's key is made once: a school with years of
    // sessions orders them on every refresh.
    SinavListesi l;
    for (const KelebekOturumOzeti &o : oturumlar)
        (o.gecmis ? l.gecmis : l.yaklasan).append(o);
    // Day and time are compared as one text, so "2026-03-0509:05" sorts before "2026-03-0510:40";
    // without the added zero the "9" would put the earlier exam last.
    kelebek_modeli::anahtarlaDiz(l.yaklasan,
                                 [](const KelebekOturumOzeti &o) -> QString { return o.tarih + saatAnahtari(o.baslangic); });
    return l;
}

DurumEtiketi durumEtiketi(const KelebekOturumOzeti &o)
{
    // The order of the tests decides the label: a past session reads GEÇMİŞ even if it was
    // published, and a published one is not asked whether it is seated.
    if (o.gecmis)
        return {QStringLiteral("GEÇMİŞ"), 0xFF6B6259};
    if (o.yayinda)
        return {QStringLiteral("YAYINDA"), 0xFF2F8F5B};
    if (o.yerlesti)
        return {QStringLiteral("YERLEŞTİ · YAYINLANMADI"), 0xFFC9851A};
    return {QStringLiteral("TASLAK"), 0xFFC9851A};
}

QString kartZamani(const KelebekOturumOzeti &o)
{
    // A session without a lesson number just loses the middle part: "5 Mart 2026, Perşembe · 10:40
    // – 11:20".
    QString m = tarihMetni(o.tarih) + QStringLiteral(" · ");
    if (o.dersSaati)
        m += QString::number(*o.dersSaati) + QStringLiteral(". ders · ");
    return m + o.baslangic + QStringLiteral(" – ") + o.bitis;
}

QString kartAyrintisi(const KelebekOturumOzeti &o)
{
    return o.subeler.join(QStringLiteral(", ")) + QStringLiteral("  ·  ") + QString::number(o.ogrenci) +
           QStringLiteral(" öğrenci, ") + QString::number(o.salon) + QStringLiteral(" salon");
}

QByteArray kartAnahtari(const KelebekOturumOzeti &o)
{
    // The label's colour is left out because each label text has one fixed colour. Anything else
    // the card comes to show must be added here, or a change in it will not rebuild the card.
    return QStringList{o.id, o.ad, durumEtiketi(o).metin, kartZamani(o), kartAyrintisi(o)}.join(QChar(0)).toUtf8();
}

QString salonKimligi(const QList<KelebekSalon> &salonlar)
{
    QStringList idler;
    for (const KelebekSalon &s : salonlar)
        idler.append(s.id);
    // U+0000 never occurs in an id read from JSON text the server sends.
    return idler.join(QChar(0));
}

} // namespace kelebek_ekrani

// ---- SalonListesi

SalonListesi::SalonListesi(QList<KelebekSalon> salonlar)
    : salonlar_(std::move(salonlar)), taban_(salonlar_), sunucudaki_(salonlar_)
{
    // Starting rows get the keys 0, 1, 2 and so on, while rows added later count up from 1000 and
    // a removed row's number is not handed out again.
    for (qsizetype i = 0; i < salonlar_.size(); ++i)
        anahtarlar_.append(int(i));
}

bool SalonListesi::sunucudan(QList<KelebekSalon> salonlar)
{
    // Stored before the checks, so that even a reload refused because of unsaved edits lets
    // sunucuDegisti() see that the server's rooms moved away from taban_.
    sunucudaki_ = std::move(salonlar);
    if (degisti_ || sunucudaki_.size() != salonlar_.size())
        return false;
    // Ids are compared position by position: the same rooms in another order give false and leave
    // the working rows alone, since each key would otherwise end up on a different room.
    for (qsizetype i = 0; i < salonlar_.size(); ++i) {
        if (sunucudaki_[i].id != salonlar_[i].id)
            return false;
    }
    salonlar_ = sunucudaki_;
    taban_ = sunucudaki_;
    return true;
}

void SalonListesi::kaydedildi(const Gonderim &gonderilen, const QList<KelebekSalon> &kaydedilen)
{
    // Contents are compared, not the number of edits, so a change that was put back by hand while
    // the save travelled also counts as saved.
    if (salonlar_ == gonderilen.salonlar) {
        degisti_ = false;
        return;
    }
    // The service answers the rooms in the order they were sent.
    if (kaydedilen.size() == gonderilen.salonlar.size()) {
        // Rows are found by key because positions may have shifted. If a new room was sent as row
        // 3 with key 1000 and row 0 was deleted meanwhile, key 1000 now leads to row 2, which
        // takes the id answered for row 3. A row deleted meanwhile gives -1 and is skipped, and a
        // room that already has an id keeps it.
        for (qsizetype i = 0; i < gonderilen.salonlar.size(); ++i) {
            const qsizetype satir = anahtarlar_.indexOf(gonderilen.anahtarlar[i]);
            if (satir >= 0 && salonlar_[satir].id.isEmpty() && gonderilen.salonlar[i].id.isEmpty())
                salonlar_[satir].id = kaydedilen[i].id;
        }
    }
    // The remaining edits now build on the saved rooms. Setting both lists alike makes
    // sunucuDegisti() false until a reload brings something different.
    taban_ = kaydedilen;
    sunucudaki_ = kaydedilen;
    degisti_ = true;
}

QString SalonListesi::kimlik() const
{
    return kelebek_ekrani::salonKimligi(taban_);
}

void SalonListesi::degistir(qsizetype satir, KelebekSalon salon)
{
    if (satir < 0 || satir >= salonlar_.size())
        return;
    salonlar_[satir] = std::move(salon);
    degisti_ = true;
}

void SalonListesi::ekle()
{
    // Rooms and keys are parallel lists: whatever adds or removes a row must do it in both at the
    // same position, as sil() does.
    salonlar_.append(KelebekSalon{});
    anahtarlar_.append(sonrakiAnahtar_++);
    degisti_ = true;
}

void SalonListesi::sil(qsizetype satir)
{
    if (satir < 0 || satir >= salonlar_.size())
        return;
    salonlar_.removeAt(satir);
    anahtarlar_.removeAt(satir);
    degisti_ = true;
}

qint64 SalonListesi::toplamKapasite() const
{
    qint64 t = 0;
    for (const KelebekSalon &s : salonlar_) {
        // A total too large for 64 bits is reported as the largest value instead of wrapping
        // round.
        if (__builtin_add_overflow(t, s.kapasite(), &t))
            return std::numeric_limits<qint64>::max();
    }
    return t;
}

Json SalonListesi::kayitGovdesi() const
{
    return govde(salonlar_);
}

Json SalonListesi::ozu(const Json &kurulum)
{
    // The answer is read into rooms and written back by govde(), so it has exactly the form of a
    // save body and fields that are not part of one cannot cause a difference.
    return govde(KelebekVeri::json(kurulum).salonlar);
}

Json SalonListesi::govde(const QList<KelebekSalon> &salonlar)
{
    Json l = Json::array();
    for (const KelebekSalon &s : salonlar)
        l.push_back(s.json());
    return Json{{"salonlar", std::move(l)}};
}

// ---- AyarlarDurumu

void AyarlarDurumu::veriAl(const KelebekVeri &veri)
{
    // Each list has its own mark, so unsaved exempt teachers do not stop the special cases from
    // being renewed. The base moves only together with its list; an edited list keeps the base its
    // edits started from.
    if (!muafDegisti)
        muaflar = muafTabani = veri.muaflar;
    if (!ozelDegisti)
        ozel = ozelTabani = veri.ozelDurumlar;
}

void AyarlarDurumu::muafSec(const QString &id, bool secili)
{
    if (secili && !muaflar.contains(id))
        muaflar.append(id);
    else if (!secili)
        muaflar.removeAll(id);
    muafDegisti = true;
}

void AyarlarDurumu::ozelDegistir(qsizetype satir, const KelebekOzelDurum::Degisiklik &d)
{
    if (satir < 0 || satir >= ozel.size())
        return;
    ozel[satir] = ozel[satir].kopya(d);
    ozelDegisti = true;
}

void AyarlarDurumu::ozelCikar(qsizetype satir)
{
    if (satir < 0 || satir >= ozel.size())
        return;
    ozel.removeAt(satir);
    ozelDegisti = true;
}

QList<KelebekOgrenci> AyarlarDurumu::adaylar(const QList<KelebekOgrenci> &ogrenciler) const
{
    // Built from the working list, so a student added or removed but not yet saved is already left
    // out or offered again.
    QSet<QString> olanlar;
    for (const KelebekOzelDurum &o : ozel)
        olanlar.insert(o.ogrenciId);
    QList<KelebekOgrenci> sonuc;
    for (const KelebekOgrenci &o : ogrenciler) {
        if (!olanlar.contains(o.id))
            sonuc.append(o);
    }
    return sonuc;
}

void AyarlarDurumu::ozelEkle(const KelebekOgrenci &o)
{
    KelebekOzelDurum d;
    d.ogrenciId = o.id;
    d.numara = o.numara;
    d.adSoyad = o.adSoyad();
    d.sinif = o.sinif;
    d.birim = o.birim;
    d.onSira = true;
    ozel.append(std::move(d));
    ozelDegisti = true;
}

Json AyarlarDurumu::ayarGovdesi(const QString &cinsiyet, const QStringList &muaflar,
                                const std::optional<QString> &gozetmen)
{
    Json g{{"cinsiyet", cinsiyet.toStdString()}, {"muaflar", kelebek_modeli::jsonListesi(muaflar)}};
    if (gozetmen)
        g["gozetmen"] = gozetmen->toStdString();
    return g;
}

Json AyarlarDurumu::ozelGovdesi() const
{
    return ozelOzu(ozel);
}

Json AyarlarDurumu::ayarOzu(const QString &cinsiyet, const QStringList &muaflar)
{
    // Sorted and without repeats, so that ("b", "a", "b") and ("a", "b") give equal summaries.
    // Only this copy is changed; ayarGovdesi() sends the list in its own order.
    QStringList kume = muaflar;
    kume.sort();
    kume.removeDuplicates();
    return Json{{"cinsiyet", cinsiyet.toStdString()}, {"muaflar", kelebek_modeli::jsonListesi(kume)}};
}

Json AyarlarDurumu::okunanAyarOzu(const Json &kurulum)
{
    const KelebekVeri veri = KelebekVeri::json(kurulum);
    return ayarOzu(veri.cinsiyet, veri.muaflar);
}

Json AyarlarDurumu::okunanOzelOzu(const Json &kurulum)
{
    return ozelOzu(KelebekVeri::json(kurulum).ozelDurumlar);
}

Json AyarlarDurumu::ozelOzu(const QList<KelebekOzelDurum> &ozel)
{
    Json l = Json::array();
    for (const KelebekOzelDurum &o : ozel) {
        // A case without a fixed room carries an explicit null for the room, so the key is present
        // in each entry and two summaries can be compared directly.
        l.push_back(Json{{"ogrenci_id", o.ogrenciId.toStdString()},
                         {"on_sira", o.onSira},
                         {"salon_id", o.salonId ? Json(o.salonId->toStdString()) : Json()},
                         {"tek", o.tek}});
    }
    return Json{{"ozel", std::move(l)}};
}

qint64 AyarlarDurumu::cinsiyetsiz(const KelebekVeri &veri)
{
    qint64 t = 0;
    for (const KelebekSubesi &s : veri.subeler)
        t += s.cinsiyetsiz;
    return t;
}

// ---- CinsiyetDurumu

std::optional<QString> CinsiyetDurumu::cinsiyet(const KelebekOgrenci &o) const
{
    // An unsaved change wins over the stored gender, also when it is empty: that means the user
    // cleared the mark, not that nothing was changed.
    for (const auto &[id, deger] : degisiklikler_) {
        if (id == o.id)
            return deger;
    }
    return o.cinsiyet;
}

void CinsiyetDurumu::ayarla(const KelebekOgrenci &o, const std::optional<QString> &yeni)
{
    const auto it = std::find_if(degisiklikler_.begin(), degisiklikler_.end(),
                                 [&](const auto &d) { return d.first == o.id; });
    // With "K" stored, choosing "E" makes an entry and choosing "K" again removes it, so the list
    // holds real differences only. Two empty values count as equal as well.
    if (yeni == o.cinsiyet) {
        if (it != degisiklikler_.end())
            degisiklikler_.erase(it);
        return;
    }
    // An existing entry is changed in place, which keeps the order of first change.
    if (it != degisiklikler_.end())
        it->second = yeni;
    else
        degisiklikler_.append({o.id, yeni});
}

void CinsiyetDurumu::kaydedildi(const Degisiklikler &gonderilen, QList<KelebekOgrenci> kaydedilen)
{
    // Gives a pointer so that "no entry" (null) stays distinct from an entry whose gender is
    // empty.
    const auto bul = [](const Degisiklikler &l, const QString &id) -> const std::optional<QString> * {
        for (const auto &[kimlik, deger] : l) {
            if (kimlik == id)
                return &deger;
        }
        return nullptr;
    };
    const auto ogrenci = [](const std::optional<QList<KelebekOgrenci>> &l, const QString &id) -> const KelebekOgrenci * {
        if (l) {
            for (const KelebekOgrenci &o : *l) {
                if (o.id == id)
                    return &o;
            }
        }
        return nullptr;
    };
    // The students whose mark changed after the save went, with what the
    // user set them to: a new or changed entry, or the stored gender the
    // user went back to.
    Degisiklikler sonra;
    for (const auto &[id, deger] : degisiklikler_) {
        const std::optional<QString> *giden = bul(gonderilen, id);
        if (!giden || *giden != deger)
            sonra.append({id, deger});
    }
    // Covers changes taken back during the save. With "K" stored, "E" sent and "K" chosen again,
    // the entry is gone, yet the service now holds "E"; the old "K" has to be noted as a new
    // change. It is read from the old student list, so this must run before that list is replaced.
    for (const auto &[id, deger] : gonderilen) {
        if (bul(degisiklikler_, id))
            continue;
        if (const KelebekOgrenci *o = ogrenci(ogrenciler, id))
            sonra.append({id, o->cinsiyet});
    }
    ogrenciler = std::move(kaydedilen);
    degisiklikler_.clear();
    // Going through ayarla() measures each value against the new list, so one the service already
    // holds leaves no entry. Changes for students no longer in the list are dropped.
    for (const auto &[id, deger] : sonra) {
        if (const KelebekOgrenci *o = ogrenci(ogrenciler, id))
            ayarla(*o, deger);
    }
}

QList<CinsiyetDurumu::Sinif> CinsiyetDurumu::siniflar() const
{
    QList<Sinif> l;
    if (!ogrenciler)
        return l;
    QSet<QString> gorulen;
    for (const KelebekOgrenci &o : *ogrenciler) {
        // Unit and class together identify a class, as two units may use the same class name. The
        // separator keeps pairs such as ("a", "bc") and ("ab", "c") apart.
        const QString anahtar = o.birim + QChar(0) + o.sinif;
        if (gorulen.contains(anahtar))
            continue;
        gorulen.insert(anahtar);
        l.append({o.birim, o.sinif});
    }
    kelebek_modeli::anahtarlaDiz(l, [](const Sinif &s) { return std::pair{s.first, kelebek_modeli::sinifAnahtari(s.second)}; });
    return l;
}

std::optional<CinsiyetDurumu::Sinif> CinsiyetDurumu::gosterilenSinif() const
{
    const QList<Sinif> l = siniflar();
    // A selection that no longer exists, for instance after a save replaced the students, falls
    // back to the first class; seciliSinif itself is not changed.
    if (seciliSinif && l.contains(*seciliSinif))
        return seciliSinif;
    if (l.isEmpty())
        return std::nullopt;
    return l.front();
}

QList<KelebekOgrenci> CinsiyetDurumu::sinifOgrencileri(const Sinif &sinif) const
{
    QList<KelebekOgrenci> l;
    if (!ogrenciler)
        return l;
    for (const KelebekOgrenci &o : *ogrenciler) {
        if (o.birim == sinif.first && o.sinif == sinif.second)
            l.append(o);
    }
    return l;
}

int CinsiyetDurumu::eksik(const Sinif &sinif) const
{
    int n = 0;
    for (const KelebekOgrenci &o : sinifOgrencileri(sinif)) {
        // Asks through cinsiyet(), so unsaved entries count as filled in and the number falls
        // while the user is still marking.
        if (!cinsiyet(o))
            ++n;
    }
    return n;
}

Json CinsiyetDurumu::kayitOzu(const Degisiklikler &degisiklikler, const QList<KelebekOgrenci> &ogrenciler)
{
    Json oz = Json::object();
    for (const auto &[id, yeni] : degisiklikler) {
        // Three outcomes are kept apart: "yok" for a student not in the list, null for one without
        // a gender, and otherwise the gender itself.
        Json hali = "yok";
        for (const KelebekOgrenci &o : ogrenciler) {
            if (o.id == id)
                hali = o.cinsiyet ? Json(o.cinsiyet->toStdString()) : Json();
        }
        oz[id.toStdString()] = hali;
    }
    return oz;
}

Json CinsiyetDurumu::kayitGovdesi() const
{
    Json l = Json::array();
    for (const auto &[id, deger] : degisiklikler_)
        l.push_back(Json{{"ogrenci_id", id.toStdString()}, {"cinsiyet", deger ? Json(deger->toStdString()) : Json()}});
    return Json{{"cinsiyetler", std::move(l)}};
}

CinsiyetDurumu::ExcelSonucu CinsiyetDurumu::excelden(const ExcelListesi &liste)
{
    // Only rows with exactly "K" or "E" take part; the others are not counted as unmatched either.
    // The pointers refer into `liste` and are used only during this call.
    QList<const OgrenciSatiri *> satirlar;
    for (const OgrenciSatiri &s : liste.ogrenciler) {
        if (s.cinsiyet == QLatin1String("K") || s.cinsiyet == QLatin1String("E"))
            satirlar.append(&s);
    }
    // The reader keeps the first rows of a sheet only; what it left out is
    // said, so that no student's gender is missed without a word.
    QString disarida;
    if (liste.disaridaKalan > 0)
        disarida = QStringLiteral(" Dosyanın ") + QLocale(QLocale::Turkish).toString(SeyrekTablo::tutulanSatir) +
                   QStringLiteral(". satırından sonraki ") + QString::number(liste.disaridaKalan) +
                   QStringLiteral(" satır okunamadı; bu satırlardan cinsiyet alınmadı.");
    if (satirlar.isEmpty())
        return {QStringLiteral("Dosyada öğrencilerin cinsiyeti bulunamadı (\"Cinsiyet\" sütunu).") + disarida, true};

    // A multi-hash, because students of different classes may share a number and all of them must
    // be found as candidates.
    QMultiHash<QString, qsizetype> numaralar;
    const QList<KelebekOgrenci> &ogr = ogrenciler ? *ogrenciler : QList<KelebekOgrenci>();
    for (qsizetype i = ogr.size() - 1; i >= 0; --i)
        numaralar.insert(ogr[i].numara, i);

    QList<std::pair<qsizetype, QString>> alinanlar; // student position, gender; in order of first match
    int alinan = 0;
    int eslesmeyen = 0;
    for (const OgrenciSatiri *s : std::as_const(satirlar)) {
        QList<qsizetype> adaylar = numaralar.values(s->numara);
        // The class is consulted only when the number is ambiguous. If number 12 exists in 9-A and
        // 10-B, a row "12, 9-A" leaves one candidate, while a row without a class stays unmatched.
        // A number held by one student matches whatever class the row names.
        if (adaylar.size() > 1 && !s->sinif.isEmpty()) {
            const QString sinif = excel_okuma::sinifDuzelt(s->sinif);
            adaylar.removeIf([&](qsizetype i) { return excel_okuma::sinifDuzelt(ogr[i].sinif) != sinif; });
        }
        if (adaylar.size() != 1) {
            ++eslesmeyen;
            continue;
        }
        ++alinan;
        const auto it = std::find_if(alinanlar.begin(), alinanlar.end(),
                                     [&](const auto &a) { return a.first == adaylar.front(); });
        if (it != alinanlar.end())
            it->second = s->cinsiyet;
        else
            alinanlar.append({adaylar.front(), s->cinsiyet});
    }
    // Applied after all rows are read, so when a student appears twice only the last gender
    // reaches ayarla(). Applying row by row could remove an entry and add it again at the end,
    // losing the order of first match.
    for (const auto &[i, c] : std::as_const(alinanlar))
        ayarla(ogr[i], c);

    QString m = QString::number(alinan) + QStringLiteral(" öğrencinin cinsiyeti alındı");
    if (eslesmeyen > 0)
        m += QStringLiteral(", ") + QString::number(eslesmeyen) + QStringLiteral(" satır eşleşmedi");
    return {m + QStringLiteral(". Kaydetmeyi unutmayın.") + disarida, false};
}

// ---- ogrenci_secimi

namespace ogrenci_secimi {

QList<qsizetype> suz(const QList<KelebekOgrenci> &ogrenciler, const QString &arama)
{
    const QString anahtar = excel_okuma::aramaAnahtari(arama);
    QList<qsizetype> l;
    for (qsizetype i = 0; i < ogrenciler.size(); ++i) {
        const KelebekOgrenci &o = ogrenciler[i];
        // The fields are joined with blanks into one text, so a search can run from surname into
        // class, but it must appear as one unbroken piece. Fields in another order, such as class
        // before name, do not match. The positions returned hold only as long as `ogrenciler`
        // keeps its order.
        if (anahtar.isEmpty() ||
            excel_okuma::aramaAnahtari(o.numara % QLatin1Char(' ') % o.ad.trimmed() % QLatin1Char(' ') % o.soyad %
                                       QLatin1Char(' ') % o.sinif)
                .contains(anahtar))
            l.append(i);
    }
    return l;
}

} // namespace ogrenci_secimi
