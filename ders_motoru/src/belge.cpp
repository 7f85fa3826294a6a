/*
 * Turns a JSON timetable document into an Okul with its placements, and writes both back as JSON.
 * Reading goes through one Okuyucu, whose oku takes the sections in dependency order, so that an
 * id is looked up in a map that is already filled. The first broken rule raises BicimHatasi with a
 * Turkish message, and no partly filled document is returned. Text input first passes through
 * belge_metni::coz, which can hand over room lists stored once and pointed to by placements.
 * toJson writes the keys that the reader expects and leaves out unset optional values, which the
 * reader takes as none or false.
 */
#include "ders_motoru/src/belge.h"

#include "ders_motoru/src/belge_metni.h"
#include "ders_motoru/src/belge_sinirlari.h"
#include "ders_motoru/src/hatalar.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

constexpr qint64 kMetinSiniri = belge_sinirlari::metin;
constexpr qint64 kIdListesiSiniri = belge_sinirlari::idListesi;
constexpr qint64 kHucreListesiSiniri = belge_sinirlari::hucreListesi;
// Bounds the lesson number, the number of rows in a bell set, the length of a card and the last
// lesson a placed card may reach, so a change here moves all of these together.
constexpr qint64 kEnSonSaat = belge_sinirlari::dersSaati;
// Times are minutes after midnight. 1440 itself is in range, so that a lesson may end exactly at
// midnight.
constexpr qint64 kGunDakika = 1440;

QString sayi(qint64 n)
{
    return QString::number(n);
}

QString tirnakli(const char *anahtar)
{
    return QLatin1Char('"') + QString::fromUtf8(anahtar) + QLatin1Char('"');
}

// Writing a value nests as deep as the value does; a hostile document must
// not run the stack out through an error message.
bool sigMi(const Json &d, int sinir)
{
    // The walk keeps its own stack on the heap instead of recursing, so that checking a very deep
    // value cannot exhaust the call stack either. The pointers refer into d, which is not changed
    // meanwhile.
    std::vector<std::pair<const Json *, int>> yigin{{&d, 0}};
    while (!yigin.empty()) {
        // Taken by value on purpose: pop_back destroys the entry, and references into it would
        // dangle.
        const auto [deger, derinlik] = yigin.back();
        yigin.pop_back();
        if (!deger->is_structured())
            continue;
        // The outermost value has depth 0, and only arrays and objects count. With a limit of 2,
        // [[1]] passes because its inner list is at depth 1, while [[[]]] fails because its
        // innermost list is at depth 2.
        if (derinlik >= sinir)
            return false;
        for (const Json &alt : *deger)
            yigin.emplace_back(&alt, derinlik + 1);
    }
    return true;
}

// A value as text in a message: a string as it stands, anything else as JSON.
QString jsonMetni(const Json &d)
{
    if (d.is_string())
        return QString::fromStdString(d.get_ref<const std::string &>());
    // Past 64 levels only the kind of the value is shown, since dump recurses once per level.
    if (!sigMi(d, 64))
        return d.is_array() ? QStringLiteral("[…]") : QStringLiteral("{…}");
    // The replace handler swaps invalid UTF-8 for a replacement character. The default handler
    // would throw a library exception here and hide the message being built.
    return QString::fromStdString(d.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// The value under a key of an object, or nullptr when the key is absent.
const Json *alan(const Json &nesne, const char *anahtar)
{
    // The pointer refers into the document itself, so it is valid only as long as the document
    // lives and is left unchanged.
    const auto it = nesne.find(anahtar);
    return it == nesne.end() ? nullptr : &*it;
}

// Treats an absent key and an explicit null alike, which is how optional fields are recognised. An
// empty string is not empty in this sense: it goes on to metin, which refuses it unless told
// otherwise.
bool bosMu(const Json *d)
{
    return !d || d->is_null();
}

// A whole number as written in the text (no fraction, no exponent) that fits
// in 64 bits.
std::optional<qint64> tamsayi(const Json *d)
{
    // A number with a fraction or an exponent is stored by the JSON library as floating point and
    // fails this test, so 3.0 is refused where 3 is accepted. A missing key gives none as well,
    // which lets callers pass the result of alan unchecked.
    if (!d || !d->is_number_integer())
        return std::nullopt;
    // The library's parser stores non-negative integers as unsigned and negative ones as signed.
    // The upper half of the unsigned range must be refused before the cast, or 9223372036854775808
    // would turn into a negative number.
    if (d->is_number_unsigned()) {
        const auto u = d->get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(u);
    }
    return d->get<std::int64_t>();
}

// Both bounds are included. An absent value, a wrong type and a number out of range all give none,
// so callers report them with one message. When enAz is greater than enCok, no number passes.
std::optional<qint64> aralikta(const Json *d, qint64 enAz, qint64 enCok)
{
    const auto n = tamsayi(d);
    if (!n || *n < enAz || *n > enCok)
        return std::nullopt;
    return n;
}

// The caller supplies the separator inside ne. For example, the prefix "Grup" with " gün", 0 and 4
// gives "Grup gün 0 ile 4 arasında bir sayı olmalı."
QString araligaMesaj(const QString &onEk, const QString &ne, qint64 enAz, qint64 enCok)
{
    return onEk + ne + QLatin1Char(' ') + sayi(enAz) + QStringLiteral(" ile ") + sayi(enCok)
        + QStringLiteral(" arasında bir sayı olmalı.");
}

// Reads one document; made for one call and dropped after it.
class Okuyucu
{
public:
    // odaListeleri: the decoder's shared room lists that placements point to.
    explicit Okuyucu(const std::vector<Json> *odaListeleri = nullptr)
        : m_odaListeleri(odaListeleri), m_odaSonuclari(odaListeleri ? odaListeleri->size() : 0)
    {
    }

    ProgramBelgesi oku(const Json &deger);

private:
    // The noreturn mark matters: callers dereference a pointer or an optional straight after the
    // check that calls this, relying on control not coming back.
    [[noreturn]] static void hata(const QString &mesaj) { throw BicimHatasi(mesaj); }

    const Json &nesne(const Json &d, const QString &c);
    const Json &liste(const Json &nesne, const char *k, const QString &c, qint64 sinir);
    const Json &liste(const Json *d, const char *k, const QString &c, qint64 sinir);
    QString metin(const Json &nesne, const char *k, const QString &c, bool bosOlabilir = false);
    template<typename V>
    void tekil(const SiraliHarita<QString, V> &okunan, const QString &id, const QString &c);
    template<typename V>
    QStringList idler(const Json &nesne, const char *k, const QString &c,
                      const SiraliHarita<QString, V> &bilinen, const QString &tur);
    template<typename V>
    QStringList idler(const Json *d, const char *k, const QString &c, const SiraliHarita<QString, V> &bilinen,
                      const QString &tur);
    QStringList yerlesimOdalari(const Json &yerlesim, const QString &c, const Okul &okul);
    HucreKumesi hucreler(const Json &nesne, const char *k, const QString &c);

    void zilOku(const Json &kok, Okul &okul);
    void dersleriOku(const Json &kok, Okul &okul);
    void binalariOku(const Json &kok, Okul &okul);
    void derslikleriOku(const Json &kok, Okul &okul);
    void ogretmenleriOku(const Json &kok, Okul &okul);
    void subeleriOku(const Json &kok, Okul &okul);
    void gruplariOku(const Json &kok, Okul &okul);
    void atamalariOku(const Json &kok, Okul &okul);
    QList<Yerlesim> yerlesimleriOku(const Json &kok, const Okul &okul);

    // Set by oku once the day names are read. Until then it is 0, and the range 0 to -1 would
    // refuse every day index in hucreler.
    qint64 gunSayisi = 0;
    // Borrowed, not owned: the lists must outlive the reader. It is nullptr when the document did
    // not come from the text decoder.
    const std::vector<Json> *m_odaListeleri;
    // Each shared room list is read once; its placements share the result.
    std::vector<std::optional<QStringList>> m_odaSonuclari;
    // Running total over all placements of the document, not per placement; yerlesimOdalari adds
    // to it and checks it.
    qint64 m_yerlesimOdaSayisi = 0;
};

const Json &Okuyucu::nesne(const Json &d, const QString &c)
{
    if (!d.is_object())
        hata(c + QStringLiteral(" bir nesne olmalı."));
    return d;
}

const Json &Okuyucu::liste(const Json &nesne, const char *k, const QString &c, qint64 sinir)
{
    return liste(alan(nesne, k), k, c, sinir);
}

// A missing key, a null and a wrong type are all refused, so callers with an optional list test it
// with bosMu first. An empty list passes; callers that need at least one item check that
// themselves. The returned reference points into the document.
const Json &Okuyucu::liste(const Json *d, const char *k, const QString &c, qint64 sinir)
{
    if (!d || !d->is_array())
        hata(c + QStringLiteral(": ") + tirnakli(k) + QStringLiteral(" bir liste olmalı."));
    if (qint64(d->size()) > sinir)
        hata(c + QStringLiteral(": ") + tirnakli(k) + QStringLiteral(" en çok ") + sayi(sinir)
             + QStringLiteral(" öğe olabilir."));
    return *d;
}

QString Okuyucu::metin(const Json &nesne, const char *k, const QString &c, bool bosOlabilir)
{
    const Json *d = alan(nesne, k);
    if (!d || !d->is_string())
        hata(c + QStringLiteral(": ") + tirnakli(k) + QStringLiteral(" metin olmalı."));
    // Trimming comes before both checks, so a text of blanks counts as empty and surrounding
    // blanks do not use up the length limit. The length is counted in UTF-16 units, so a character
    // outside the basic plane counts as two.
    const QString s = QString::fromStdString(d->get_ref<const std::string &>()).trimmed();
    if (s.isEmpty() && !bosOlabilir)
        hata(c + QStringLiteral(": ") + tirnakli(k) + QStringLiteral(" boş olamaz."));
    if (s.size() > kMetinSiniri)
        hata(c + QStringLiteral(": ") + tirnakli(k) + QStringLiteral(" en çok ") + sayi(kMetinSiniri)
             + QStringLiteral(" karakter olabilir."));
    return s;
}

// Must run before the item is stored, since the map is what shows that the id was used. Ids arrive
// here trimmed by metin, so "a" and "a " in two items of one section collide.
template<typename V>
void Okuyucu::tekil(const SiraliHarita<QString, V> &okunan, const QString &id, const QString &c)
{
    if (okunan.contains(id))
        hata(c + QStringLiteral(": \"") + id + QStringLiteral("\" kimliği iki kez geçiyor."));
}

template<typename V>
QStringList Okuyucu::idler(const Json &nesne, const char *k, const QString &c,
                           const SiraliHarita<QString, V> &bilinen, const QString &tur)
{
    return idler(alan(nesne, k), k, c, bilinen, tur);
}

// Resolves a list of ids against a map that must already be complete. Each kept id appears once,
// at its first place: ["r2", "r1", "r2"] gives r2, r1. One unknown id refuses the whole document.
template<typename V>
QStringList Okuyucu::idler(const Json *d, const char *k, const QString &c, const SiraliHarita<QString, V> &bilinen,
                           const QString &tur)
{
    const Json &dizi = liste(d, k, c, kIdListesiSiniri);
    QStringList sonuc;
    // A list may hold a thousand ids: duplicates are found by position, and
    // the ids kept share the text of the item they name.
    QSet<qsizetype> gorulen;
    for (const Json &e : dizi) {
        const QString id = jsonMetni(e);
        // Only strings can name an item. The number 5 is reported as unknown even if an item has
        // the id "5", because jsonMetni gives both the same text and the type has to be tested
        // here.
        const qsizetype sira = e.is_string() ? bilinen.sira(id) : -1;
        if (sira < 0)
            hata(c + QStringLiteral(": bilinmeyen ") + tur + QStringLiteral(" (") + id + QStringLiteral(")."));
        if (!gorulen.contains(sira)) {
            gorulen.insert(sira);
            sonuc.append(bilinen.anahtar(sira));
        }
    }
    return sonuc;
}

QStringList Okuyucu::yerlesimOdalari(const Json &yerlesim, const QString &c, const Okul &okul)
{
    const Json *d = alan(yerlesim, "derslikler");
    // A binary value stands for a shared list, and its subtype is the index into m_odaListeleri.
    // If there are no shared lists or the index is out of range, the value is treated as an
    // ordinary one, and idler refuses it for not being a list.
    const bool ortak = d && d->is_binary() && m_odaListeleri && d->get_binary().subtype() < m_odaListeleri->size();
    const Json *liste = ortak ? &(*m_odaListeleri)[size_t(d->get_binary().subtype())] : d;
    // Entries as written, repeats included, as the text decoder counts them.
    if (liste && liste->is_array()) {
        // A shared list counts in full for each placement that points to it, even when its result
        // is already known: three placements sharing a list of four rooms add 12. The total is
        // checked before the ids are resolved, so an oversized document stops before that work is
        // done.
        m_yerlesimOdaSayisi += qint64(liste->size());
        if (m_yerlesimOdaSayisi > belge_metni::kYerlesimOdaSiniri)
            hata(belge_metni::yerlesimOdaSiniriMesaji());
    }
    if (!ortak)
        return idler(d, "derslikler", c, okul.derslikler, QStringLiteral("derslik"));
    // The result can be kept because okul.derslikler is complete and no longer changes when
    // placements are read. A list that fails is not stored, since idler throws before the
    // assignment.
    std::optional<QStringList> &sonuc = m_odaSonuclari[size_t(d->get_binary().subtype())];
    if (!sonuc)
        sonuc = idler(liste, "derslikler", c, okul.derslikler, QStringLiteral("derslik"));
    return *sonuc;
}

HucreKumesi Okuyucu::hucreler(const Json &nesne, const char *k, const QString &c)
{
    HucreKumesi sonuc;
    // Cell lists are optional: an absent key or null means no cells. Any other value that is not a
    // list is refused below.
    if (bosMu(alan(nesne, k)))
        return sonuc;
    for (const Json &e : liste(nesne, k, c, kHucreListesiSiniri)) {
        if (!e.is_array() || e.size() != 2)
            hata(c + QStringLiteral(": ") + tirnakli(k) + QStringLiteral(" [gün, saat] çiftlerinden oluşmalı."));
        // Days are indexes into okul.gunler and start at 0, while lesson numbers start at 1. With
        // five days, [4, 1] is the first lesson of the last day and [5, 1] is refused.
        const auto gun = aralikta(&e[0], 0, gunSayisi - 1);
        if (!gun)
            hata(araligaMesaj(c, QStringLiteral(" gün"), 0, gunSayisi - 1));
        const auto saat = aralikta(&e[1], 1, kEnSonSaat);
        if (!saat)
            hata(araligaMesaj(c, QStringLiteral(" ders sırası"), 1, kEnSonSaat));
        sonuc.insert(Hucre{*gun, *saat});
    }
    return sonuc;
}

void Okuyucu::zilOku(const Json &kok, Okul &okul)
{
    const QString program = QStringLiteral("Program");
    const QString zilC = QStringLiteral("Zil takımı");
    for (const Json &e : liste(kok, "zil", program, belge_sinirlari::zilTakimi)) {
        if (!e.is_object())
            hata(QStringLiteral("Zil takımı bir nesne olmalı."));
        const QString id = metin(e, "id", zilC);
        tekil(okul.zil, id, zilC);
        QList<DersSaati> satirlar;
        QSet<qint64> siralar;
        // The lesson limit serves as the size limit as well: lesson numbers must be distinct and
        // lie within 1 to kEnSonSaat, so no valid list can be longer. The rows may come in any
        // order.
        for (const Json &s : liste(e, "saatler", zilC, kEnSonSaat)) {
            if (!s.is_array() || s.size() != 3)
                hata(QStringLiteral("Zil takımı: ders saati [sıra, başlangıç, bitiş] olmalı."));
            const auto sira = aralikta(&s[0], 1, kEnSonSaat);
            if (!sira)
                hata(QStringLiteral("Ders sırası 1 ile 14 arasında bir sayı olmalı."));
            const auto bas = aralikta(&s[1], 0, kGunDakika);
            if (!bas)
                hata(QStringLiteral("Başlangıç 0 ile 1440 arasında bir sayı olmalı."));
            // The end must come at least a minute after the start: a start of 540 allows 541 to
            // 1440. A start of 1440 leaves an empty range, so such a row is refused here whatever
            // its end is.
            const auto bit = aralikta(&s[2], *bas + 1, kGunDakika);
            if (!bit)
                hata(araligaMesaj(QString(), QStringLiteral("Bitiş"), *bas + 1, kGunDakika));
            if (siralar.contains(*sira))
                hata(QStringLiteral("Zil takımı: ") + sayi(*sira) + QStringLiteral(". ders iki kez geçiyor."));
            siralar.insert(*sira);
            satirlar.append(DersSaati{*sira, *bas, *bit});
        }
        if (satirlar.isEmpty())
            hata(QStringLiteral("Zil takımında en az bir ders saati olmalı."));
        const QString ad = metin(e, "ad", zilC);
        okul.zil.koy(id, ZilTakimi(id, ad, satirlar));
    }
    // Each section has to name an existing bell set, so a document without one could not hold a
    // section.
    if (okul.zil.empty())
        hata(QStringLiteral("Programda en az bir zil takımı olmalı."));
}

void Okuyucu::dersleriOku(const Json &kok, Okul &okul)
{
    const QString c = QStringLiteral("Ders");
    for (const Json &e : liste(kok, "dersler", QStringLiteral("Program"), belge_sinirlari::ders)) {
        if (!e.is_object())
            hata(QStringLiteral("Ders bir nesne olmalı."));
        const QString id = metin(e, "id", c);
        tekil(okul.dersler, id, c);
        const QString ad = metin(e, "ad", c);
        // The short name may be empty, but the key must still be there with a string value. This
        // is why toJson writes "kisa" even when it is empty.
        const QString kisa = metin(e, "kisa", c, true);
        okul.dersler.koy(id, Ders{id, ad, kisa});
    }
}

void Okuyucu::binalariOku(const Json &kok, Okul &okul)
{
    const QString c = QStringLiteral("Bina");
    for (const Json &e : liste(kok, "binalar", QStringLiteral("Program"), belge_sinirlari::bina)) {
        if (!e.is_object())
            hata(QStringLiteral("Bina bir nesne olmalı."));
        const QString id = metin(e, "id", c);
        tekil(okul.binalar, id, c);
        const QString ad = metin(e, "ad", c);
        okul.binalar.koy(id, Bina{id, ad});
    }
}

void Okuyucu::derslikleriOku(const Json &kok, Okul &okul)
{
    const QString c = QStringLiteral("Derslik");
    for (const Json &e : liste(kok, "derslikler", QStringLiteral("Program"), belge_sinirlari::derslik)) {
        if (!e.is_object())
            hata(QStringLiteral("Derslik bir nesne olmalı."));
        const QString id = metin(e, "id", c);
        tekil(okul.derslikler, id, c);
        std::optional<QString> bina;
        // A room without a building is allowed. Once a building is given it must already be in
        // okul.binalar, so binalariOku has to run first.
        if (!bosMu(alan(e, "bina"))) {
            bina = metin(e, "bina", c);
            if (!okul.binalar.contains(*bina))
                hata(QStringLiteral("Derslik: bilinmeyen bina (") + *bina + QStringLiteral(")."));
        }
        const QString ad = metin(e, "ad", c);
        okul.derslikler.koy(id, Derslik{id, ad, bina});
    }
}

void Okuyucu::ogretmenleriOku(const Json &kok, Okul &okul)
{
    const QString c = QStringLiteral("Öğretmen");
    for (const Json &e : liste(kok, "ogretmenler", QStringLiteral("Program"), belge_sinirlari::ogretmen)) {
        if (!e.is_object())
            hata(QStringLiteral("Öğretmen bir nesne olmalı."));
        Ogretmen o;
        o.id = metin(e, "id", c);
        tekil(okul.ogretmenler, o.id, c);
        // From here on the teacher's name replaces the general word in most messages, so the user
        // can see which record is at fault. It therefore has to be read before the cells and the
        // day limit.
        o.ad = metin(e, "ad", c);
        o.kisa = metin(e, "kisa", c, true);
        if (!bosMu(alan(e, "kullanici")))
            o.kullaniciId = metin(e, "kullanici", c);
        o.kapali = hucreler(e, "kapali", o.ad);
        o.yalnizGorev = hucreler(e, "yalniz_gorev", o.ad);
        const Json *enCok = alan(e, "en_cok_gun");
        if (!bosMu(enCok)) {
            // The optional result goes straight into the field. None means a bad value at this
            // point, and the throw below keeps it from being mistaken for "no limit", which is
            // what an absent key stands for.
            o.enCokGun = aralikta(enCok, 1, gunSayisi);
            if (!o.enCokGun)
                hata(araligaMesaj(o.ad, QStringLiteral(": en çok gün"), 1, gunSayisi));
        }
        okul.ogretmenler.koy(o.id, o);
    }
}

void Okuyucu::subeleriOku(const Json &kok, Okul &okul)
{
    const QString c = QStringLiteral("Şube");
    for (const Json &e : liste(kok, "subeler", QStringLiteral("Program"), belge_sinirlari::sube)) {
        if (!e.is_object())
            hata(QStringLiteral("Şube bir nesne olmalı."));
        Sube s;
        s.id = metin(e, "id", c);
        tekil(okul.subeler, s.id, c);
        s.ad = metin(e, "ad", c);
        s.zil = metin(e, "zil", s.ad);
        if (!okul.zil.contains(s.zil))
            hata(s.ad + QStringLiteral(": bilinmeyen zil takımı."));
        s.kapali = hucreler(e, "kapali", s.ad);
        // Unlike the lists of an assignment, this one may be absent or null, which leaves the
        // section without home rooms.
        if (!bosMu(alan(e, "ana_derslikler")))
            s.anaDerslikler = idler(e, "ana_derslikler", s.ad, okul.derslikler, QStringLiteral("derslik"));
        if (!bosMu(alan(e, "sinif")))
            s.sinifAdi = metin(e, "sinif", s.ad);
        okul.subeler.koy(s.id, s);
    }
}

void Okuyucu::gruplariOku(const Json &kok, Okul &okul)
{
    const QString c = QStringLiteral("Grup");
    for (const Json &e : liste(kok, "gruplar", QStringLiteral("Program"), belge_sinirlari::grup)) {
        if (!e.is_object())
            hata(QStringLiteral("Grup bir nesne olmalı."));
        Grup g;
        g.id = metin(e, "id", c);
        tekil(okul.gruplar, g.id, c);
        g.sube = metin(e, "sube", c);
        if (!okul.subeler.contains(g.sube))
            hata(QStringLiteral("Grup: bilinmeyen şube (") + g.sube + QStringLiteral(")."));
        g.ad = metin(e, "ad", c);
        // The key is required: a missing one gives none and ends in the same message as a number
        // out of range.
        const auto bolum = aralikta(alan(e, "bolum"), 0, belge_sinirlari::bolum);
        if (!bolum)
            hata(QStringLiteral("Grubun bölümü 0 ile 50 arasında bir sayı olmalı."));
        g.bolum = *bolum;
        okul.gruplar.koy(g.id, g);
    }
}

void Okuyucu::atamalariOku(const Json &kok, Okul &okul)
{
    const QString c = QStringLiteral("Ders ataması");
    for (const Json &e : liste(kok, "atamalar", QStringLiteral("Program"), belge_sinirlari::atama)) {
        if (!e.is_object())
            hata(QStringLiteral("Ders ataması bir nesne olmalı."));
        Atama a;
        a.id = metin(e, "id", c);
        tekil(okul.atamalar, a.id, c);
        a.ders = metin(e, "ders", c);
        // The pointer, and the name reference taken from it below, stay usable through the
        // iteration because only okul.atamalar is written to here, not okul.dersler.
        const Ders *ders = okul.dersler.bul(a.ders);
        if (!ders)
            hata(QStringLiteral("Ders ataması: bilinmeyen ders (") + a.ders + QStringLiteral(")."));
        const QString &dersAdi = ders->ad;
        // Each entry is the length of one card in lessons, and repeats are meaningful: [2, 2, 1]
        // is three cards making five lessons. The list is therefore not reduced to distinct values
        // as the id lists are.
        for (const Json &k : liste(e, "kartlar", dersAdi, belge_sinirlari::kart)) {
            const auto uzunluk = aralikta(&k, 1, kEnSonSaat);
            if (!uzunluk)
                hata(araligaMesaj(dersAdi, QStringLiteral(": kart uzunluğu"), 1, kEnSonSaat));
            a.kartlar.append(*uzunluk);
        }
        if (a.kartlar.isEmpty())
            hata(dersAdi + QStringLiteral(": en az bir kart olmalı."));
        a.ogretmenler = idler(e, "ogretmenler", dersAdi, okul.ogretmenler, QStringLiteral("öğretmen"));
        a.gruplar = idler(e, "gruplar", dersAdi, okul.gruplar, QStringLiteral("grup"));
        a.derslikler = idler(e, "derslikler", dersAdi, okul.derslikler, QStringLiteral("derslik"));
        const Json *disi = alan(e, "program_disi");
        // Only a JSON true sets the flag. An absent key, null, 1 or the string "true" all read as
        // false without an error.
        a.programDisi = disi && disi->is_boolean() && disi->get<bool>();
        // Name and short name are copies taken from the lesson, not fields of the document. toJson
        // does not write them for an assignment, and the next read fills them again.
        a.ad = ders->ad;
        a.kisa = ders->kisa;
        okul.atamalar.koy(a.id, a);
    }
}

QList<Yerlesim> Okuyucu::yerlesimleriOku(const Json &kok, const Okul &okul)
{
    const Json &dizi = liste(kok, "yerlesimler", QStringLiteral("Program"), belge_sinirlari::yerlesim);
    QList<Yerlesim> sonuc;
    // The reservation is bounded, because liste has already refused a list over the placement
    // limit.
    sonuc.reserve(qsizetype(dizi.size()));
    const QString c = QStringLiteral("Kart yeri");
    for (const Json &e : dizi) {
        if (!e.is_object())
            hata(QStringLiteral("Kart yeri bir nesne olmalı."));
        Yerlesim y;
        y.atama = metin(e, "atama", c);
        const Atama *atama = okul.atamalar.bul(y.atama);
        if (!atama)
            hata(QStringLiteral("Kart yeri: bilinmeyen ders ataması (") + y.atama + QStringLiteral(")."));
        // This is the lesson's name as copied by atamalariOku, so the messages below speak of the
        // lesson and not of an id.
        const QString &n = atama->ad;
        const auto uzunluk = aralikta(alan(e, "uzunluk"), 1, kEnSonSaat);
        if (!uzunluk)
            hata(araligaMesaj(n, QStringLiteral(": kart uzunluğu"), 1, kEnSonSaat));
        const auto gun = aralikta(alan(e, "gun"), 0, gunSayisi - 1);
        if (!gun)
            hata(araligaMesaj(n, QStringLiteral(": gün"), 0, gunSayisi - 1));
        // A card covers the lessons from saat to saat + uzunluk - 1, and the last of them may not
        // pass kEnSonSaat. With a limit of 14, a card of length 3 may start at 12 at the latest
        // and then covers 12, 13 and 14. The length must be checked before this is computed.
        const qint64 sonBaslangic = kEnSonSaat + 1 - *uzunluk;
        const auto saat = aralikta(alan(e, "saat"), 1, sonBaslangic);
        if (!saat)
            hata(araligaMesaj(n, QStringLiteral(": ders sırası"), 1, sonBaslangic));
        y.uzunluk = *uzunluk;
        y.gun = *gun;
        y.saat = *saat;
        y.derslikler = yerlesimOdalari(e, n, okul);
        const Json *kilit = alan(e, "kilitli");
        y.kilitli = kilit && kilit->is_boolean() && kilit->get<bool>();
        sonuc.append(y);
    }
    return sonuc;
}

ProgramBelgesi Okuyucu::oku(const Json &deger)
{
    const QString program = QStringLiteral("Program");
    const Json &kok = nesne(deger, program);

    const Json *bicim = alan(kok, "bicim");
    // The comparison is by numeric value, so 1.0 is accepted like 1, while the string "1" and true
    // are not. It comes before the other sections are read, so a document in another format gets
    // this message and not one about some field.
    if (!bicim || !(*bicim == 1))
        hata(QStringLiteral("Program biçimi tanınmadı (") + (bicim ? jsonMetni(*bicim) : QStringLiteral("null"))
             + QStringLiteral("). Programı güncelleyin."));

    ProgramBelgesi belge;
    Okul &okul = belge.okul;
    for (const Json &g : liste(kok, "gunler", program, belge_sinirlari::gun)) {
        if (!g.is_string())
            hata(QStringLiteral("Gün adı metin olmalı."));
        // Day names are kept as written, without the trimming that metin does. The position in
        // this list is the day index that cells and placements use.
        okul.gunler.append(QString::fromStdString(g.get_ref<const std::string &>()));
    }
    if (okul.gunler.isEmpty())
        hata(QStringLiteral("Programda en az bir gün olmalı."));
    gunSayisi = okul.gunler.size();

    // The order is required. Rooms refer to buildings, sections to bell sets and rooms, groups to
    // sections, assignments to lessons, teachers, groups and rooms, and placements to assignments
    // and rooms. Reading a section too early would report valid ids as unknown.
    zilOku(kok, okul);
    dersleriOku(kok, okul);
    binalariOku(kok, okul);
    derslikleriOku(kok, okul);
    ogretmenleriOku(kok, okul);
    subeleriOku(kok, okul);
    gruplariOku(kok, okul);
    atamalariOku(kok, okul);
    belge.yerlesimler = yerlesimleriOku(kok, okul);
    return belge;
}

Json metinler(const QStringList &liste)
{
    // Starts as an explicit array, because a default Json value is null. An empty list would then
    // be written as null, which liste refuses on reading.
    Json dizi = Json::array();
    for (const QString &s : liste)
        dizi.push_back(s.toStdString());
    return dizi;
}

Json hucreListesi(const HucreKumesi &kume)
{
    QList<Hucre> sirali(kume.cbegin(), kume.cend());
    // Sorting makes the output independent of the order in which the set happens to iterate, so
    // equal sets give the same text.
    std::sort(sirali.begin(), sirali.end());
    Json dizi = Json::array();
    for (const Hucre &h : sirali)
        dizi.push_back(Json::array({h.gun, h.saat}));
    return dizi;
}

} // namespace

ProgramBelgesi ProgramBelgesi::fromJson(const nlohmann::ordered_json &deger)
{
    // No shared room lists are passed, so every placement must carry its rooms as a plain list
    // here.
    return Okuyucu().oku(deger);
}

ProgramBelgesi ProgramBelgesi::fromJsonMetni(QByteArrayView metin)
{
    // Has to stay a named local: the reader keeps a pointer to its odaListeleri and reads from its
    // deger until oku returns.
    const belge_metni::Cozum cozum = belge_metni::coz(metin);
    return Okuyucu(&cozum.odaListeleri).oku(cozum.deger);
}

// The ordered JSON type keeps keys in the order they are set here. Room lists are written out in
// full for each placement, even if they were shared in the text that was read.
nlohmann::ordered_json ProgramBelgesi::toJson() const
{
    Json j = Json::object();
    j["bicim"] = 1;
    j["gunler"] = metinler(okul.gunler);

    Json ziller = Json::array();
    for (const auto &[id, z] : okul.zil) {
        QList<DersSaati> satirlar;
        for (const auto &[sira, satir] : z.saatler)
            satirlar.append(satir);
        // The rows are put in order of lesson number, whatever order the bell set's own map gives
        // them in.
        std::stable_sort(satirlar.begin(), satirlar.end(),
                         [](const DersSaati &a, const DersSaati &b) { return a.sira < b.sira; });
        Json saatler = Json::array();
        for (const DersSaati &s : satirlar)
            saatler.push_back(Json::array({s.sira, s.baslangic, s.bitis}));
        ziller.push_back(Json{{"id", z.id.toStdString()}, {"ad", z.ad.toStdString()}, {"saatler", saatler}});
    }
    j["zil"] = ziller;

    Json dersler = Json::array();
    for (const auto &[id, d] : okul.dersler)
        dersler.push_back(Json{{"id", d.id.toStdString()}, {"ad", d.ad.toStdString()}, {"kisa", d.kisa.toStdString()}});
    j["dersler"] = dersler;

    Json binalar = Json::array();
    for (const auto &[id, b] : okul.binalar)
        binalar.push_back(Json{{"id", b.id.toStdString()}, {"ad", b.ad.toStdString()}});
    j["binalar"] = binalar;

    Json derslikler = Json::array();
    for (const auto &[id, d] : okul.derslikler) {
        Json o{{"id", d.id.toStdString()}, {"ad", d.ad.toStdString()}};
        // Optional values are written only when set. The key is left out otherwise, because an
        // empty string would be refused on reading.
        if (d.bina)
            o["bina"] = d.bina->toStdString();
        derslikler.push_back(o);
    }
    j["derslikler"] = derslikler;

    Json ogretmenler = Json::array();
    for (const auto &[id, o] : okul.ogretmenler) {
        Json n{{"id", o.id.toStdString()}, {"ad", o.ad.toStdString()}, {"kisa", o.kisa.toStdString()}};
        if (o.kullaniciId)
            n["kullanici"] = o.kullaniciId->toStdString();
        n["kapali"] = hucreListesi(o.kapali);
        n["yalniz_gorev"] = hucreListesi(o.yalnizGorev);
        if (o.enCokGun)
            n["en_cok_gun"] = *o.enCokGun;
        ogretmenler.push_back(n);
    }
    j["ogretmenler"] = ogretmenler;

    Json subeler = Json::array();
    for (const auto &[id, s] : okul.subeler) {
        Json n{{"id", s.id.toStdString()}, {"ad", s.ad.toStdString()}, {"zil", s.zil.toStdString()}};
        n["kapali"] = hucreListesi(s.kapali);
        n["ana_derslikler"] = metinler(s.anaDerslikler);
        if (s.sinifAdi)
            n["sinif"] = s.sinifAdi->toStdString();
        subeler.push_back(n);
    }
    j["subeler"] = subeler;

    Json gruplar = Json::array();
    for (const auto &[id, g] : okul.gruplar)
        gruplar.push_back(Json{{"id", g.id.toStdString()}, {"sube", g.sube.toStdString()},
                               {"ad", g.ad.toStdString()}, {"bolum", g.bolum}});
    j["gruplar"] = gruplar;

    Json atamalar = Json::array();
    for (const auto &[id, a] : okul.atamalar) {
        Json n{{"id", a.id.toStdString()}, {"ders", a.ders.toStdString()}};
        n["ogretmenler"] = metinler(a.ogretmenler);
        n["gruplar"] = metinler(a.gruplar);
        Json kartlar = Json::array();
        for (qint64 k : a.kartlar)
            kartlar.push_back(k);
        n["kartlar"] = kartlar;
        n["derslikler"] = metinler(a.derslikler);
        // Written only when true, since the reader takes a missing key as false; "kilitli" below
        // is handled the same way.
        if (a.programDisi)
            n["program_disi"] = true;
        atamalar.push_back(n);
    }
    j["atamalar"] = atamalar;

    Json yerlesimler = Json::array();
    for (const Yerlesim &y : this->yerlesimler) {
        Json n{{"atama", y.atama.toStdString()}, {"gun", y.gun}, {"saat", y.saat}, {"uzunluk", y.uzunluk}};
        n["derslikler"] = metinler(y.derslikler);
        if (y.kilitli)
            n["kilitli"] = true;
        yerlesimler.push_back(n);
    }
    j["yerlesimler"] = yerlesimler;
    return j;
}

// Returns copies in document order, so changing the result does not affect the document.
QList<Yerlesim> ProgramBelgesi::kilitliler() const
{
    QList<Yerlesim> sonuc;
    for (const Yerlesim &y : yerlesimler)
        if (y.kilitli)
            sonuc.append(y);
    return sonuc;
}

// The JSON library finds this function by argument-dependent lookup, which lets a ProgramBelgesi
// be assigned to an ordered_json directly. Whatever j held before is replaced.
void to_json(nlohmann::ordered_json &j, const ProgramBelgesi &belge)
{
    j = belge.toJson();
}
