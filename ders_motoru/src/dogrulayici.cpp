#include "ders_motoru/src/dogrulayici.h"

#include "ders_motoru/src/cakisma_sayimi.h"
#include "ders_motoru/src/duzenleme.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

QString Ihlal::toString() const
{
    return kod + QStringLiteral(": ") + mesaj;
}

namespace {

// Findings of one kind past this many are counted, not listed: a broken
// export or a damaged answer can pile thousands of cards into one cell.
constexpr qsizetype kTurSiniri = 1000;

// Lists under text keys, keys in order of first appearance.
template<typename T>
class AnahtarTablosu
{
public:
    // The key's position; a new key is added at the end.
    qsizetype sira(const QString &anahtar)
    {
        const auto it = m_sira.constFind(anahtar);
        if (it != m_sira.cend())
            return *it;
        m_sira.insert(anahtar, qsizetype(m_degerler.size()));
        anahtarlar.append(anahtar);
        m_degerler.emplace_back();
        return qsizetype(m_degerler.size()) - 1;
    }
    T &deger(qsizetype i) { return m_degerler[size_t(i)]; }
    const T &deger(qsizetype i) const { return m_degerler[size_t(i)]; }
    qsizetype size() const { return anahtarlar.size(); }

    QStringList anahtarlar;

private:
    std::vector<T> m_degerler;
    QHash<QString, qsizetype> m_sira;
};

// The placements under one teacher, room or section in placement order, each
// once; for a section also their clash profiles.
struct AnahtarYerleri
{
    std::vector<int> yerler;
    std::vector<int> profiller;
};

// A set of period numbers; numbers a bell set can hold are bits.
class SaatKumesi
{
public:
    void ekle(quint64 maske, const Yerlesim &y)
    {
        m_maske |= maske;
        if (maske == 0)
            for (qint64 k = 0; k < y.uzunluk; ++k)
                ekle(y.saat + k);
    }
    void ekle(qint64 saat)
    {
        if (saat >= 0 && saat < 64)
            m_maske |= quint64(1) << saat;
        else if (std::find(m_diger.begin(), m_diger.end(), saat) == m_diger.end())
            m_diger.push_back(saat);
    }
    // The distinct numbers, ascending.
    std::vector<qint64> saatler() const
    {
        std::vector<qint64> sonuc = m_diger;
        for (qint64 s = 0; s < 64; ++s)
            if (m_maske & (quint64(1) << s))
                sonuc.push_back(s);
        std::sort(sonuc.begin(), sonuc.end());
        return sonuc;
    }

private:
    quint64 m_maske = 0;
    std::vector<qint64> m_diger;
};

// Values per day of one teacher, section or assignment; a week has few days,
// so a short list searched in place beats a tree.
template<typename T>
class GunTablosu
{
public:
    T &gun(qint64 g)
    {
        for (auto &[anahtar, deger] : m_gunler)
            if (anahtar == g)
                return deger;
        m_gunler.emplace_back(g, T());
        return m_gunler.back().second;
    }
    qint64 gunSayisi() const { return qint64(m_gunler.size()); }
    auto begin() const { return m_gunler.cbegin(); }
    auto end() const { return m_gunler.cend(); }

private:
    std::vector<std::pair<qint64, T>> m_gunler;
};

// Whether two of the [start, end) minute intervals overlap.
bool saatleriUstUste(const std::vector<std::pair<qint64, qint64>> &araliklar)
{
    for (size_t a = 0; a < araliklar.size(); ++a)
        for (size_t b = a + 1; b < araliklar.size(); ++b)
            if (araliklar[a].first < araliklar[b].second && araliklar[b].first < araliklar[a].second)
                return true;
    return false;
}

qint64 bosluk(const std::vector<qint64> &saatler)
{
    qint64 toplam = 0;
    for (size_t i = 1; i < saatler.size(); ++i)
        toplam += saatler[i] - saatler[i - 1] - 1;
    return toplam;
}

QString kartMetni(const QList<qint64> &kartlar)
{
    QStringList parcalar;
    for (qint64 k : kartlar)
        parcalar.append(QString::number(k));
    return parcalar.join(QLatin1Char('+'));
}

// Cells of the week as bits, for the days and periods a document can hold.
struct HucreMaskesi
{
    std::array<quint64, 2> bitler{};

    static bool sigar(const Hucre &h) { return h.gun >= 0 && h.gun < 8 && h.saat >= 0 && h.saat < 16; }
    void ekle(const Hucre &h)
    {
        if (!sigar(h))
            return;
        const auto i = size_t(h.gun * 16 + h.saat);
        bitler[i / 64] |= quint64(1) << (i % 64);
    }
    bool kesisir(const HucreMaskesi &d) const { return (bitler[0] & d.bitler[0]) || (bitler[1] & d.bitler[1]); }

    static HucreMaskesi kumeden(const HucreKumesi &kume)
    {
        HucreMaskesi m;
        for (const Hucre &h : kume)
            m.ekle(h);
        return m;
    }
};

struct OgretmenMaskeleri
{
    HucreMaskesi kapali;
    HucreMaskesi yalnizGorev;
};

// Key positions of one assignment's teachers and sections, and its clash
// profile in each of those sections.
struct AtamaAnahtarlari
{
    std::vector<qsizetype> ogretmenler;
    std::vector<qsizetype> subeler;
    std::vector<int> subeProfilleri;
};

// What the checks need of one assignment, worked out once for all its placements.
struct AtamaBilgisi
{
    QStringList subeIdleri;
    // Its teachers as the school holds them, in the assignment's order
    // (unknown ones left out), and the sections it reaches.
    std::vector<std::pair<const Ogretmen *, const OgretmenMaskeleri *>> kisiler;
    std::vector<const Sube *> subeNesneleri;
    QSet<QString> secenekler;
};

// The groups of one assignment inside one section: placements whose profiles
// share no students do not clash there.
using Profil = std::vector<const Grup *>;

class Dogrulama
{
public:
    Dogrulama(const Okul &okul, const QList<Yerlesim> &yerlesimler)
        : m_okul(okul), m_yerlesimler(yerlesimler), m_atama(size_t(yerlesimler.size()), -1),
          m_sinif(size_t(yerlesimler.size()), -1), m_hucreler(size_t(yerlesimler.size())),
          m_saatMaskesi(size_t(yerlesimler.size()), 0), m_yerAdlari(size_t(yerlesimler.size())),
          m_bilgiler(size_t(okul.atamalar.size())), m_anahtarlar(size_t(okul.atamalar.size())),
          m_gundekiKartlar(size_t(okul.atamalar.size()))
    {
    }

    DogrulamaSonucu calistir()
    {
        yerlesimleriKaydet();
        kartlariDenetle();
        cakismalariAra();
        uygunluguDenetle();
        gunTablolariniKur();
        gunSinirlariniDenetle();
        ozetleriYaz();
        for (const TurSayaci &t : m_turlar)
            if (t.fazla > 0)
                m_ihlaller.append(Ihlal{QString::fromLatin1(t.kod),
                                        QStringLiteral("Bu türden ") + QString::number(t.fazla)
                                            + QStringLiteral(" ihlal daha var; ilk ") + QString::number(kTurSiniri)
                                            + QStringLiteral(" tanesi listelendi.")});
        return DogrulamaSonucu{m_ihlaller, m_ozet};
    }

private:
    struct TurSayaci
    {
        const char *kod;
        qsizetype yazilan = 0;
        qint64 fazla = 0;
    };

    TurSayaci &tur(const char *kod)
    {
        for (TurSayaci &t : m_turlar)
            if (qstrcmp(t.kod, kod) == 0)
                return t;
        m_turlar.push_back(TurSayaci{kod});
        return m_turlar.back();
    }

    // Lists the finding while its kind is under the bound, else counts it;
    // the message is made only when it is listed.
    template<typename Mesaj>
    void ihlal(const char *kod, Mesaj mesaj)
    {
        TurSayaci &t = tur(kod);
        if (t.yazilan >= kTurSiniri) {
            ++t.fazla;
            return;
        }
        ++t.yazilan;
        m_ihlaller.append(Ihlal{QString::fromLatin1(kod), mesaj()});
    }

    bool kayitli(qsizetype i) const { return m_sinif[size_t(i)] >= 0; }
    const Atama &atamasi(qsizetype i) const { return m_okul.atamalar.deger(m_atama[size_t(i)]); }

    const OgretmenMaskeleri *maskeleri(const Ogretmen *o)
    {
        auto it = m_ogretmenMaskeleri.find(o);
        if (it == m_ogretmenMaskeleri.end())
            it = m_ogretmenMaskeleri.emplace(
                o, OgretmenMaskeleri{HucreMaskesi::kumeden(o->kapali), HucreMaskesi::kumeden(o->yalnizGorev)}).first;
        return &it->second;
    }

    const AtamaBilgisi &bilgi(qsizetype atamaSirasi)
    {
        std::optional<AtamaBilgisi> &kayit = m_bilgiler[size_t(atamaSirasi)];
        if (kayit)
            return *kayit;
        const Atama &atama = m_okul.atamalar.deger(atamaSirasi);
        AtamaBilgisi b;
        b.subeIdleri = m_okul.subeIdleri(atama);
        for (const QString &t : atama.ogretmenler)
            if (const Ogretmen *o = m_okul.ogretmenler.bul(t))
                b.kisiler.emplace_back(o, maskeleri(o));
        for (const QString &s : b.subeIdleri)
            b.subeNesneleri.push_back(m_okul.subeler.bul(s));
        b.secenekler = QSet<QString>(atama.derslikler.cbegin(), atama.derslikler.cend());
        kayit = std::move(b);
        return *kayit;
    }

    // Keys take their positions in the order the clash step first meets
    // them, so this is asked there first.
    const AtamaAnahtarlari &anahtarlari(qsizetype atamaSirasi)
    {
        std::optional<AtamaAnahtarlari> &kayit = m_anahtarlar[size_t(atamaSirasi)];
        if (kayit)
            return *kayit;
        const Atama &atama = m_okul.atamalar.deger(atamaSirasi);
        AtamaAnahtarlari a;
        for (const QString &t : atama.ogretmenler)
            a.ogretmenler.push_back(m_ogretmenYerleri.sira(t));
        for (const QString &s : bilgi(atamaSirasi).subeIdleri) {
            const qsizetype sira = m_subeYerleri.sira(s);
            a.subeler.push_back(sira);
            a.subeProfilleri.push_back(profil(sira, s, atama));
        }
        kayit = std::move(a);
        return *kayit;
    }

    // The position of the assignment's groups of one section among the
    // section's profiles; equal group lists share a position.
    int profil(qsizetype subeSirasi, const QString &subeId, const Atama &atama)
    {
        if (m_profiller.size() <= size_t(subeSirasi))
            m_profiller.resize(size_t(subeSirasi) + 1);
        SubeProfilleri &p = m_profiller[size_t(subeSirasi)];
        QStringList gruplar;
        Profil gruplarNesne;
        for (const QString &id : atama.gruplar) {
            const Grup *g = m_okul.gruplar.bul(id);
            if (g && g->sube == subeId) {
                gruplar.append(id);
                gruplarNesne.push_back(g);
            }
        }
        const auto it = p.sira.constFind(gruplar);
        if (it != p.sira.cend())
            return *it;
        p.sira.insert(gruplar, int(p.profiller.size()));
        p.profiller.push_back(std::move(gruplarNesne));
        return int(p.profiller.size()) - 1;
    }

    QString ogretmenAdi(const QString &id) const
    {
        const Ogretmen *o = m_okul.ogretmenler.bul(id);
        return o ? o->ad : id;
    }
    QString derslikAdi(const QString &id) const
    {
        const Derslik *d = m_okul.derslikler.bul(id);
        return d ? d->ad : id;
    }
    QString subeAdi(const QString &id) const
    {
        const Sube *s = m_okul.subeler.bul(id);
        return s ? s->ad : id;
    }

    // "Matematik (9-A, 9-B) Pzt 3-4"
    const QString &yerAdi(qsizetype i)
    {
        std::optional<QString> &kayit = m_yerAdlari[size_t(i)];
        if (kayit)
            return *kayit;
        const Yerlesim &y = m_yerlesimler[i];
        QString metin;
        const qsizetype atamaSirasi = m_okul.atamalar.sira(y.atama);
        if (atamaSirasi < 0) {
            metin = y.atama;
        } else {
            metin = m_okul.atamalar.deger(atamaSirasi).ad;
            const QStringList &subeler = bilgi(atamaSirasi).subeIdleri;
            if (!subeler.isEmpty()) {
                QStringList adlar;
                for (const QString &s : subeler)
                    adlar.append(subeAdi(s));
                metin += QStringLiteral(" (") + adlar.join(QStringLiteral(", ")) + QLatin1Char(')');
            }
        }
        metin += QLatin1Char(' ');
        if (y.gun >= 0 && y.gun < m_okul.gunler.size())
            metin += m_okul.gunler[qsizetype(y.gun)];
        else
            metin += QStringLiteral("gün ") + QString::number(y.gun);
        metin += QLatin1Char(' ') + QString::number(y.saat);
        qint64 son = 0;
        if (y.uzunluk > 1 && !__builtin_add_overflow(y.saat, y.uzunluk - 1, &son))
            metin += QLatin1Char('-') + QString::number(son);
        kayit = metin;
        return *kayit;
    }

    // Step 1: the clock-time class and cells of every placement that lies on the grid.
    void yerlesimleriKaydet()
    {
        std::vector<const ZilTakimi *> ziller(size_t(m_okul.atamalar.size()), nullptr);
        std::vector<std::pair<qint64, qint64>> satirlar;
        for (qsizetype i = 0; i < m_yerlesimler.size(); ++i) {
            const Yerlesim &y = m_yerlesimler[i];
            const qsizetype atamaSirasi = m_okul.atamalar.sira(y.atama);
            if (atamaSirasi < 0) {
                ihlal("bilinmeyen_atama", [&]() -> QString { return QStringLiteral("Yerleşimde bilinmeyen atama: ") + y.atama; });
                continue;
            }
            m_atama[size_t(i)] = atamaSirasi;
            const ZilTakimi *&zilKaydi = ziller[size_t(atamaSirasi)];
            if (!zilKaydi)
                zilKaydi = &m_okul.zilTakimi(m_okul.atamalar.deger(atamaSirasi));
            const ZilTakimi &zil = *zilKaydi;
            // A set's rows have distinct numbers, so a card longer than the set
            // cannot fit; this also bounds the walk below.
            qint64 son = 0;
            bool izgarada = y.gun >= 0 && y.gun < m_okul.gunler.size() && y.uzunluk >= 1
                && y.uzunluk <= zil.saatler.size() && !__builtin_add_overflow(y.saat, y.uzunluk - 1, &son);
            satirlar.clear();
            for (qint64 k = 0; izgarada && k < y.uzunluk; ++k) {
                const DersSaati *satir = zil.saatler.bul(y.saat + k);
                if (!satir)
                    izgarada = false;
                else
                    satirlar.emplace_back(satir->baslangic, satir->bitis);
            }
            if (!izgarada) {
                ihlal("izgara_disi", [&]() -> QString { return QStringLiteral("Izgara dışında: ") + yerAdi(i); });
                continue;
            }
            // A card teaches its periods one after another: two of them at
            // one time by the clock would be two lesson hours in the time of
            // one, which no clash between placements shows.
            if (saatleriUstUste(satirlar))
                ihlal("kendi_cakisma",
                      [&]() -> QString { return QStringLiteral("Saatleri aynı zamana düşen kart: ") + yerAdi(i); });
            m_sinif[size_t(i)] = m_zaman.sinif(y.gun, &zil, y.saat, satirlar);
            std::optional<HucreMaskesi> hucreler(std::in_place);
            quint64 saatler = 0;
            for (qint64 k = 0; k < y.uzunluk; ++k) {
                const Hucre h{y.gun, y.saat + k};
                if (HucreMaskesi::sigar(h))
                    hucreler->ekle(h);
                else
                    hucreler.reset();
                if (!hucreler)
                    break;
            }
            for (qint64 k = 0; k < y.uzunluk; ++k) {
                if (y.saat + k < 0 || y.saat + k >= 64) {
                    saatler = 0;
                    break;
                }
                saatler |= quint64(1) << (y.saat + k);
            }
            m_hucreler[size_t(i)] = hucreler;
            m_saatMaskesi[size_t(i)] = saatler;
        }
        m_zaman.hazirla();
    }

    // Step 2: placed cards against each assignment's card list.
    void kartlariDenetle()
    {
        // (assignment position, length) in placement order, then grouped by
        // assignment with the placement order kept.
        std::vector<std::pair<qsizetype, qint64>> yerlesen;
        yerlesen.reserve(size_t(m_yerlesimler.size()));
        for (qsizetype i = 0; i < m_yerlesimler.size(); ++i)
            if (kayitli(i))
                yerlesen.emplace_back(m_atama[size_t(i)], m_yerlesimler[i].uzunluk);
        std::stable_sort(yerlesen.begin(), yerlesen.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        auto sonraki = yerlesen.cbegin();

        qint64 toplam = 0;
        qint64 yerlesenToplam = 0;
        for (qsizetype a = 0; a < m_okul.atamalar.size(); ++a) {
            const Atama &atama = m_okul.atamalar.deger(a);
            const auto ilk = sonraki;
            while (sonraki != yerlesen.cend() && sonraki->first == a)
                ++sonraki;
            if (atama.programDisi)
                continue;
            QList<qint64> kalan = atama.kartlar;
            QList<qint64> fazla;
            for (auto it = ilk; it != sonraki; ++it) {
                const qsizetype k = kalan.indexOf(it->second);
                if (k >= 0)
                    kalan.removeAt(k);
                else
                    fazla.append(it->second);
            }
            if (!kalan.isEmpty())
                ihlal("yerlesmemis_kart",
                      [&]() -> QString { return atama.ad + QStringLiteral(": yerleşmeyen kart(lar) ") + kartMetni(kalan); });
            if (!fazla.isEmpty())
                ihlal("fazla_kart",
                      [&]() -> QString { return atama.ad + QStringLiteral(": atamada olmayan kart(lar) ") + kartMetni(fazla); });
            qint64 kalanToplam = 0;
            for (qint64 k : kalan)
                kalanToplam += k;
            toplam += atama.haftalikSaat();
            yerlesenToplam += atama.haftalikSaat() - kalanToplam;
        }
        m_ozet.koy(QStringLiteral("toplam_saat"), toplam);
        m_ozet.koy(QStringLiteral("yerlesen_saat"), yerlesenToplam);
    }

    // The clashes under one key: the first ones while the kind is under its
    // bound, each pair once, and the count of the rest.
    void cakismaAra(const AnahtarYerleri &liste, const char *kod, const QString &baslik,
                    const std::function<bool(int, int)> &cakisir)
    {
        std::vector<int> &siniflar = m_siniflarTampon;
        siniflar.clear();
        for (int i : liste.yerler)
            siniflar.push_back(m_sinif[size_t(i)]);
        TurSayaci &t = tur(kod);
        const AnahtarCakismalari c = cakismalar(m_zaman, siniflar, liste.profiller, cakisir, kTurSiniri - t.yazilan);
        for (const auto &[a, b] : c.ilkler) {
            const qsizetype i = liste.yerler[size_t(a)];
            const qsizetype j = liste.yerler[size_t(b)];
            ihlal(kod, [&]() -> QString { return baslik + QStringLiteral(": ") + yerAdi(i) + QStringLiteral(" ile ") + yerAdi(j); });
        }
        tur(kod).fazla += c.sayi - qint64(c.ilkler.size());
    }

    // Step 3.
    void cakismalariAra()
    {
        AnahtarTablosu<AnahtarYerleri> derslikler;
        // Placements that list the same rooms share the list; its keys are found once.
        QHash<const QString *, std::vector<qsizetype>> odaSiralari;
        const auto ekle = [](AnahtarYerleri &liste, int i) {
            if (liste.yerler.empty() || liste.yerler.back() != i) {
                liste.yerler.push_back(i);
                return true;
            }
            return false;
        };
        for (qsizetype i = 0; i < m_yerlesimler.size(); ++i) {
            if (!kayitli(i))
                continue;
            const AtamaAnahtarlari &b = anahtarlari(m_atama[size_t(i)]);
            for (qsizetype t : b.ogretmenler)
                ekle(m_ogretmenYerleri.deger(t), int(i));
            const QStringList &odalar = m_yerlesimler[i].derslikler;
            auto sira = odaSiralari.find(odalar.constData());
            if (sira == odaSiralari.end()) {
                std::vector<qsizetype> yeni;
                for (const QString &r : odalar)
                    yeni.push_back(derslikler.sira(r));
                sira = odaSiralari.insert(odalar.constData(), yeni);
            }
            for (qsizetype r : *sira)
                ekle(derslikler.deger(r), int(i));
            for (size_t k = 0; k < b.subeler.size(); ++k) {
                AnahtarYerleri &liste = m_subeYerleri.deger(b.subeler[k]);
                if (ekle(liste, int(i)))
                    liste.profiller.push_back(b.subeProfilleri[k]);
            }
        }
        const auto herZaman = [](int, int) { return true; };
        for (qsizetype k = 0; k < m_ogretmenYerleri.size(); ++k)
            cakismaAra(m_ogretmenYerleri.deger(k), "ogretmen_cakisma",
                       QStringLiteral("Öğretmen ") + ogretmenAdi(m_ogretmenYerleri.anahtarlar[k]), herZaman);
        for (qsizetype k = 0; k < derslikler.size(); ++k)
            cakismaAra(derslikler.deger(k), "derslik_cakisma",
                       QStringLiteral("Derslik ") + derslikAdi(derslikler.anahtarlar[k]), herZaman);
        for (qsizetype k = 0; k < m_subeYerleri.size(); ++k) {
            const std::vector<Profil> &profiller =
                size_t(k) < m_profiller.size() ? m_profiller[size_t(k)].profiller : std::vector<Profil>();
            QHash<std::pair<int, int>, bool> yanitlar;
            cakismaAra(m_subeYerleri.deger(k), "sube_cakisma", QStringLiteral("Şube ") + subeAdi(m_subeYerleri.anahtarlar[k]),
                       [&](int a, int b) {
                           const auto it = yanitlar.constFind({a, b});
                           if (it != yanitlar.cend())
                               return *it;
                           const bool yanit = gruplarOrtak(profiller[size_t(a)], profiller[size_t(b)]);
                           yanitlar.insert({a, b}, yanit);
                           return yanit;
                       });
        }
    }

    static bool gruplarOrtak(const Profil &a, const Profil &b)
    {
        for (const Grup *g1 : a)
            for (const Grup *g2 : b)
                if (duzenleme::gruplarCakisir(*g1, *g2))
                    return true;
        return false;
    }

    template<typename Kosul>
    bool herhangiHucre(qsizetype i, Kosul kosul) const
    {
        const Yerlesim &y = m_yerlesimler[i];
        for (qint64 k = 0; k < y.uzunluk; ++k)
            if (kosul(Hucre{y.gun, y.saat + k}))
                return true;
        return false;
    }

    // Whether any cell of the placement is in the set; the bits answer for
    // cells they can hold.
    bool kapali(qsizetype i, const HucreKumesi &kume, const HucreMaskesi &maske) const
    {
        if (kume.isEmpty())
            return false;
        if (const std::optional<HucreMaskesi> &h = m_hucreler[size_t(i)])
            return h->kesisir(maske);
        return herhangiHucre(i, [&](const Hucre &h) { return kume.contains(h); });
    }

    // Step 4.
    void uygunluguDenetle()
    {
        for (qsizetype i = 0; i < m_yerlesimler.size(); ++i) {
            if (!kayitli(i))
                continue;
            const Atama &atama = atamasi(i);
            const AtamaBilgisi &b = bilgi(m_atama[size_t(i)]);
            for (const auto &[o, maskeler] : b.kisiler) {
                if (kapali(i, o->kapali, maskeler->kapali))
                    ihlal("ogretmen_kapali", [&]() -> QString { return o->ad + QStringLiteral(" kapalı saatte: ") + yerAdi(i); });
                if (!atama.gorev() && kapali(i, o->yalnizGorev, maskeler->yalnizGorev))
                    ihlal("ogretmen_derse_kapali",
                          [&]() -> QString { return o->ad + QStringLiteral(" derse kapalı saatte: ") + yerAdi(i); });
            }
            for (const Sube *sube : b.subeNesneleri) {
                if (sube && !sube->kapali.isEmpty()
                    && herhangiHucre(i, [&](const Hucre &h) { return sube->kapali.contains(h); }))
                    ihlal("sube_kapali", [&]() -> QString { return sube->ad + QStringLiteral(" kapalı saatte: ") + yerAdi(i); });
            }
            if (!b.secenekler.isEmpty()) {
                for (const QString &r : m_yerlesimler[i].derslikler) {
                    if (!b.secenekler.contains(r)) {
                        ihlal("derslik_secenegi", [&]() -> QString { return QStringLiteral("Seçenek dışı derslik: ") + yerAdi(i); });
                        break;
                    }
                }
            }
        }
    }

    // Step 5.
    void gunTablolariniKur()
    {
        // Steps 3 and 5 walk the same placements and ids in the same order,
        // so the day tables share the clash tables' keys.
        m_ogretmenGunleri.resize(size_t(m_ogretmenYerleri.size()));
        m_subeGunleri.resize(size_t(m_subeYerleri.size()));
        for (qsizetype i = 0; i < m_yerlesimler.size(); ++i) {
            if (!kayitli(i))
                continue;
            const Yerlesim &y = m_yerlesimler[i];
            const quint64 maske = m_saatMaskesi[size_t(i)];
            const AtamaAnahtarlari &b = anahtarlari(m_atama[size_t(i)]);
            for (qsizetype t : b.ogretmenler)
                m_ogretmenGunleri[size_t(t)].gun(y.gun).ekle(maske, y);
            for (qsizetype s : b.subeler)
                m_subeGunleri[size_t(s)].gun(y.gun).ekle(maske, y);
            if (!atamasi(i).gorev())
                ++m_gundekiKartlar[size_t(m_atama[size_t(i)])].gun(y.gun);
        }
    }

    // Step 6.
    void gunSinirlariniDenetle()
    {
        for (size_t k = 0; k < m_ogretmenGunleri.size(); ++k) {
            const Ogretmen *o = m_okul.ogretmenler.bul(m_ogretmenYerleri.anahtarlar[qsizetype(k)]);
            if (!o || !o->enCokGun)
                continue;
            const qint64 gunler = m_ogretmenGunleri[k].gunSayisi();
            if (gunler > *o->enCokGun)
                ihlal("ogretmen_gun_siniri", [&]() -> QString {
                    return o->ad + QStringLiteral(": ") + QString::number(gunler) + QStringLiteral(" gün > en çok ")
                        + QString::number(*o->enCokGun) + QStringLiteral(" gün");
                });
        }
    }

    // Step 7.
    void ozetleriYaz()
    {
        qint64 ogretmenBos = 0;
        qint64 bossuz = 0;
        qint64 gunToplami = 0;
        qint64 gunlukEnCok = 0;
        for (const GunTablosu<SaatKumesi> &tablo : m_ogretmenGunleri) {
            qint64 bos = 0;
            for (const auto &[gun, kume] : tablo) {
                const std::vector<qint64> saatler = kume.saatler();
                bos += bosluk(saatler);
                gunlukEnCok = std::max<qint64>(gunlukEnCok, qint64(saatler.size()));
            }
            ogretmenBos += bos;
            if (bos == 0)
                ++bossuz;
            gunToplami += tablo.gunSayisi();
        }
        qint64 subeBos = 0;
        for (const GunTablosu<SaatKumesi> &tablo : m_subeGunleri)
            for (const auto &[gun, kume] : tablo)
                subeBos += bosluk(kume.saatler());
        qint64 ikinciKart = 0;
        for (const GunTablosu<qint64> &kartlar : m_gundekiKartlar)
            for (const auto &[gun, adet] : kartlar)
                if (adet > 1)
                    ikinciKart += adet - 1;

        m_ozet.koy(QStringLiteral("ogretmen_bos_saat"), ogretmenBos);
        m_ozet.koy(QStringLiteral("ogretmen_bos_saati_olmayan"), bossuz);
        m_ozet.koy(QStringLiteral("ogretmen_gun_toplami"), gunToplami);
        m_ozet.koy(QStringLiteral("ogretmen_gunluk_en_cok"), gunlukEnCok);
        m_ozet.koy(QStringLiteral("sube_bos_saat"), subeBos);
        m_ozet.koy(QStringLiteral("ayni_gun_ikinci_kart"), ikinciKart);
    }

    struct SubeProfilleri
    {
        QHash<QStringList, int> sira;
        std::vector<Profil> profiller;
    };

    const Okul &m_okul;
    const QList<Yerlesim> &m_yerlesimler;
    // Per placement: position of its assignment in the school's map (-1 when
    // unknown), its clock-time class (-1 when not on the grid), its cells as
    // bits (none when a cell does not fit them) and its periods as bits (0
    // when one does not fit).
    std::vector<qsizetype> m_atama;
    std::vector<int> m_sinif;
    std::vector<std::optional<HucreMaskesi>> m_hucreler;
    std::vector<quint64> m_saatMaskesi;
    std::vector<std::optional<QString>> m_yerAdlari;
    ZamanSiniflari m_zaman;
    std::vector<int> m_siniflarTampon;
    // Per assignment position.
    std::vector<std::optional<AtamaBilgisi>> m_bilgiler;
    std::vector<std::optional<AtamaAnahtarlari>> m_anahtarlar;
    std::unordered_map<const Ogretmen *, OgretmenMaskeleri> m_ogretmenMaskeleri;
    // Placements per teacher and per section, keys in order of first appearance.
    AnahtarTablosu<AnahtarYerleri> m_ogretmenYerleri;
    AnahtarTablosu<AnahtarYerleri> m_subeYerleri;
    // By section key position.
    std::vector<SubeProfilleri> m_profiller;
    // By the key positions above.
    std::vector<GunTablosu<SaatKumesi>> m_ogretmenGunleri;
    std::vector<GunTablosu<SaatKumesi>> m_subeGunleri;
    // Per assignment position: the cards placed on each day.
    std::vector<GunTablosu<qint64>> m_gundekiKartlar;
    std::vector<TurSayaci> m_turlar;
    QList<Ihlal> m_ihlaller;
    SiraliHarita<QString, qint64> m_ozet;
};

} // namespace

namespace dogrulayici {

DogrulamaSonucu dogrula(const Okul &okul, const QList<Yerlesim> &yerlesimler)
{
    return Dogrulama(okul, yerlesimler).calistir();
}

} // namespace dogrulayici
