/*
 * Decodes JSON text in one pass over the parser's events, keeping a stack of open arrays and
 * objects. A finished value goes into the container on top of the stack, or becomes the result
 * once the stack is empty. Where a container sits decides how it is treated: texts in a
 * placement's room list are packed into one string, which serves as the key for sharing equal
 * lists. Handlers return false to stop the parser, and the state left behind tells the entry
 * function which error to raise.
 */
#include "ders_motoru/src/belge_metni.h"

#include "ders_motoru/src/hatalar.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>

namespace belge_metni {

namespace {

using Json = nlohmann::ordered_json;

// An object's members up to this count are matched by a plain search.
constexpr size_t kKisaNesne = 16;

enum class Yer
{
    Siradan,
    // The document's "yerlesimler" array, one of its placements, and the
    // "derslikler" list of a placement.
    Yerlesimler,
    Yerlesim,
    OdaListesi,
};

// One open array or object.
struct Cerceve
{
    Yer yer = Yer::Siradan;
    bool nesne = false;
    Json dizi{};
    // Members in first-seen order; a repeated key replaces the value in its
    // place, as the library's own reader does.
    std::vector<std::pair<std::string, Json>> alanlar{};
    // Stays empty until the object has kKisaNesne members; from then on it maps each key to its
    // index in alanlar.
    std::unordered_map<std::string, size_t> konum{};
    // Index in alanlar of the member whose value comes next, set by key() before that value
    // arrives.
    size_t hedef = 0;
    // A room list's entries while they are all texts: length-prefixed.
    std::string odalar{};
};

// Builds the value from the parser's events. Objects are assembled once
// complete, so no member is ever copied while the object grows.
class Kurucu
{
public:
    bool null() { return koy(nullptr); }
    bool boolean(bool b) { return koy(b); }
    bool number_integer(Json::number_integer_t n) { return koy(n); }
    bool number_unsigned(Json::number_unsigned_t n) { return koy(n); }
    bool number_float(Json::number_float_t n, const Json::string_t &) { return koy(n); }
    bool binary(Json::binary_t &b) { return koy(std::move(b)); }

    bool string(Json::string_t &s)
    {
        if (!m_yigin.empty() && m_yigin.back().yer == Yer::OdaListesi) {
            // Counts entries over all lists before sharing, so a repeated list counts each time.
            // Entry 200000 passes; entry 200001 stops the parse and leaves the counter above the
            // limit, which is what cokOda() tests.
            if (++m_odaSayisi > kYerlesimOdaSiniri)
                return false;
            // The length keeps different lists apart: without it, "ab","c" and "a","bc" would both
            // pack to "abc" and be taken for one list.
            const auto uzunluk = std::uint32_t(s.size());
            m_yigin.back().odalar.append(reinterpret_cast<const char *>(&uzunluk), sizeof uzunluk);
            m_yigin.back().odalar.append(s);
            return true;
        }
        return koy(std::move(s));
    }

    bool start_object(std::size_t) { return ac(true); }
    bool start_array(std::size_t) { return ac(false); }

    bool key(Json::string_t &anahtar)
    {
        Cerceve &c = m_yigin.back();
        if (c.alanlar.size() >= kKisaNesne && c.konum.empty())
            for (size_t i = 0; i < c.alanlar.size(); ++i)
                c.konum.emplace(c.alanlar[i].first, i);
        if (!c.konum.empty()) {
            // For a repeated key emplace changes nothing and returns the first index, so hedef
            // points at the old member and its value gets overwritten.
            const auto [it, yeni] = c.konum.emplace(anahtar, c.alanlar.size());
            c.hedef = it->second;
            if (yeni)
                c.alanlar.emplace_back(anahtar, Json());
            return true;
        }
        for (size_t i = 0; i < c.alanlar.size(); ++i) {
            if (c.alanlar[i].first == anahtar) {
                c.hedef = i;
                return true;
            }
        }
        c.hedef = c.alanlar.size();
        c.alanlar.emplace_back(anahtar, Json());
        return true;
    }

    bool end_object()
    {
        // The frame leaves the stack before koy() runs, so that koy() sees the parent as the top.
        Cerceve c = std::move(m_yigin.back());
        m_yigin.pop_back();
        Json nesne = Json::object();
        auto &uyeler = nesne.get_ref<Json::object_t &>();
        uyeler.reserve(c.alanlar.size());
        // Appending directly skips the search for an equal key that the ordered map's own
        // insertion makes; key() has already kept the names unique.
        for (auto &[anahtar, deger] : c.alanlar)
            uyeler.emplace_back(std::move(anahtar), std::move(deger));
        return koy(std::move(nesne));
    }

    bool end_array()
    {
        Cerceve c = std::move(m_yigin.back());
        m_yigin.pop_back();
        if (c.yer != Yer::OdaListesi)
            return koy(std::move(c.dizi));
        // If two placements both list A1 then B2, the first stores the list at, say, position 0
        // and the second finds it there, so both receive mark 0. The same rooms in another order
        // form a different key.
        const auto [it, yeni] = m_ortakSira.emplace(std::move(c.odalar), m_sonuc.odaListeleri.size());
        if (yeni)
            m_sonuc.odaListeleri.push_back(diziye(it->first));
        return koy(Json::binary(Json::binary_t::container_type(), std::uint64_t(it->second)));
    }

    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) { return false; }

    bool cokDerin() const { return m_cokDerin; }
    bool cokOda() const { return m_odaSayisi > kYerlesimOdaSiniri; }
    Cozum sonuc() { return std::move(m_sonuc); }

private:
    static Json diziye(const std::string &odalar)
    {
        Json dizi = Json::array();
        for (size_t i = 0; i < odalar.size();) {
            std::uint32_t uzunluk = 0;
            std::memcpy(&uzunluk, odalar.data() + i, sizeof uzunluk);
            i += sizeof uzunluk;
            dizi.push_back(odalar.substr(i, uzunluk));
            i += uzunluk;
        }
        return dizi;
    }

    // A room list that turns out to hold something other than texts is kept
    // as it was written.
    void siradanYap(Cerceve &c)
    {
        c.dizi = diziye(c.odalar);
        c.odalar.clear();
        c.yer = Yer::Siradan;
    }

    // Where a new array (nesne false) or object opens.
    Yer yeniYer(bool nesne) const
    {
        if (m_yigin.empty())
            return Yer::Siradan;
        const Cerceve &ust = m_yigin.back();
        // Testing ust.nesne first matters, since an array has no members to index.
        const auto anahtar = [&](const char *k) { return ust.nesne && ust.alanlar[ust.hedef].first == k; };
        // Runs before the new frame is pushed, so a size of 1 means the parent is the root; a
        // deeper "yerlesimler" stays ordinary.
        if (!nesne && m_yigin.size() == 1 && anahtar("yerlesimler"))
            return Yer::Yerlesimler;
        if (nesne && ust.yer == Yer::Yerlesimler)
            return Yer::Yerlesim;
        if (!nesne && ust.yer == Yer::Yerlesim && anahtar("derslikler"))
            return Yer::OdaListesi;
        return Yer::Siradan;
    }

    bool ac(bool nesne)
    {
        // With 32 containers open, the next one is refused before anything is built for it.
        if (m_yigin.size() >= size_t(kEnDerinDuzey)) {
            m_cokDerin = true;
            return false;
        }
        if (!m_yigin.empty() && m_yigin.back().yer == Yer::OdaListesi)
            siradanYap(m_yigin.back());
        Cerceve c;
        c.yer = yeniYer(nesne);
        c.nesne = nesne;
        if (!nesne)
            c.dizi = Json::array();
        m_yigin.push_back(std::move(c));
        return true;
    }

    bool koy(Json deger)
    {
        if (m_yigin.empty()) {
            m_sonuc.deger = std::move(deger);
            return true;
        }
        Cerceve &c = m_yigin.back();
        // Texts packed so far move into dizi first, so the new value lands after them in its
        // written order.
        if (c.yer == Yer::OdaListesi)
            siradanYap(c);
        if (c.nesne)
            c.alanlar[c.hedef].second = std::move(deger);
        else
            c.dizi.push_back(std::move(deger));
        return true;
    }

    std::vector<Cerceve> m_yigin;
    Cozum m_sonuc;
    std::unordered_map<std::string, size_t> m_ortakSira;
    bool m_cokDerin = false;
    qint64 m_odaSayisi = 0;
};

} // namespace

QString yerlesimOdaSiniriMesaji()
{
    return QStringLiteral("Program: kart yerlerinde toplam en çok ") + QString::number(kYerlesimOdaSiniri)
           + QStringLiteral(" derslik olabilir.");
}

Cozum coz(QByteArrayView metin)
{
    Kurucu kurucu;
    const bool tamam = Json::sax_parse(metin.begin(), metin.end(), &kurucu);
    // Both limits also make the parse fail, so they are checked before the general message.
    if (kurucu.cokDerin())
        throw BicimHatasi(QStringLiteral("Program JSON olarak okunamadı: değerler en çok ")
                          + QString::number(kEnDerinDuzey) + QStringLiteral(" düzey iç içe olabilir."));
    if (kurucu.cokOda())
        throw BicimHatasi(yerlesimOdaSiniriMesaji());
    if (!tamam)
        throw BicimHatasi(QStringLiteral("Program JSON olarak okunamadı."));
    return kurucu.sonuc();
}

} // namespace belge_metni
