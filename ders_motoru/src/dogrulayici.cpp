#include "ders_motoru/src/dogrulayici.h"

#include "ders_motoru/src/duzenleme.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <vector>

QString Ihlal::toString() const
{
    return kod + QStringLiteral(": ") + mesaj;
}

namespace {

// One placed period as a slice of clock time.
struct Dilim
{
    qsizetype yerlesim = 0;
    qint64 gun = 0;
    qint64 saat = 0;
    qint64 baslangic = 0;
    qint64 bitis = 0;
};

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
    T &al(const QString &anahtar) { return m_degerler[size_t(sira(anahtar))]; }
    T &deger(qsizetype i) { return m_degerler[size_t(i)]; }
    const T &deger(qsizetype i) const { return m_degerler[size_t(i)]; }
    qsizetype size() const { return anahtarlar.size(); }

    QStringList anahtarlar;

private:
    std::vector<T> m_degerler;
    QHash<QString, qsizetype> m_sira;
};

// Periods per day of one teacher or section; a week has few days, so a
// short list searched in place beats a tree.
class GunTablosu
{
public:
    std::vector<qint64> &gun(qint64 g)
    {
        for (auto &[anahtar, saatler] : m_gunler)
            if (anahtar == g)
                return saatler;
        m_gunler.emplace_back(g, std::vector<qint64>());
        return m_gunler.back().second;
    }
    qint64 gunSayisi() const { return qint64(m_gunler.size()); }
    auto begin() const { return m_gunler.cbegin(); }
    auto end() const { return m_gunler.cend(); }

private:
    std::vector<std::pair<qint64, std::vector<qint64>>> m_gunler;
};

qint64 bosluk(std::vector<qint64> saatler)
{
    std::sort(saatler.begin(), saatler.end());
    saatler.erase(std::unique(saatler.begin(), saatler.end()), saatler.end());
    qint64 toplam = 0;
    for (size_t i = 1; i < saatler.size(); ++i)
        toplam += saatler[i] - saatler[i - 1] - 1;
    return toplam;
}

qsizetype farkliSaat(std::vector<qint64> saatler)
{
    std::sort(saatler.begin(), saatler.end());
    return qsizetype(std::unique(saatler.begin(), saatler.end()) - saatler.begin());
}

QString kartMetni(const QList<qint64> &kartlar)
{
    QStringList parcalar;
    for (qint64 k : kartlar)
        parcalar.append(QString::number(k));
    return parcalar.join(QLatin1Char('+'));
}

// Key positions of one assignment's teachers and sections.
struct AtamaAnahtarlari
{
    std::vector<qsizetype> ogretmenler;
    std::vector<qsizetype> subeler;
};

class Dogrulama
{
public:
    Dogrulama(const Okul &okul, const QList<Yerlesim> &yerlesimler)
        : m_okul(okul), m_yerlesimler(yerlesimler), m_atama(size_t(yerlesimler.size()), -1),
          m_araliklar(size_t(yerlesimler.size()), {-1, -1}), m_yerAdlari(size_t(yerlesimler.size())),
          m_subeIdleri(size_t(okul.atamalar.size())), m_ziller(size_t(okul.atamalar.size()), nullptr),
          m_atamaAnahtarlari(size_t(okul.atamalar.size())),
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
        return DogrulamaSonucu{m_ihlaller, m_ozet};
    }

private:
    void ihlal(const char *kod, const QString &mesaj) { m_ihlaller.append(Ihlal{QString::fromLatin1(kod), mesaj}); }

    bool kayitli(qsizetype i) const { return m_araliklar[size_t(i)].first >= 0; }
    const Atama &atamasi(qsizetype i) const { return m_okul.atamalar.deger(m_atama[size_t(i)]); }

    const QStringList &subeIdleri(qsizetype atamaSirasi)
    {
        auto &kayit = m_subeIdleri[size_t(atamaSirasi)];
        if (!kayit)
            kayit = m_okul.subeIdleri(m_okul.atamalar.deger(atamaSirasi));
        return *kayit;
    }

    const AtamaAnahtarlari &anahtarlari(qsizetype atamaSirasi)
    {
        auto &kayit = m_atamaAnahtarlari[size_t(atamaSirasi)];
        if (!kayit) {
            AtamaAnahtarlari yeni;
            for (const QString &t : m_okul.atamalar.deger(atamaSirasi).ogretmenler)
                yeni.ogretmenler.push_back(m_ogretmenDilimleri.sira(t));
            for (const QString &s : subeIdleri(atamaSirasi))
                yeni.subeler.push_back(m_subeDilimleri.sira(s));
            kayit = std::move(yeni);
        }
        return *kayit;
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
            const QStringList &subeler = subeIdleri(atamaSirasi);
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

    // Step 1: slices of every placement that lies on the grid.
    void yerlesimleriKaydet()
    {
        for (qsizetype i = 0; i < m_yerlesimler.size(); ++i) {
            const Yerlesim &y = m_yerlesimler[i];
            const qsizetype atamaSirasi = m_okul.atamalar.sira(y.atama);
            if (atamaSirasi < 0) {
                ihlal("bilinmeyen_atama", QStringLiteral("Yerleşimde bilinmeyen atama: ") + y.atama);
                continue;
            }
            m_atama[size_t(i)] = atamaSirasi;
            const ZilTakimi *&zilKaydi = m_ziller[size_t(atamaSirasi)];
            if (!zilKaydi)
                zilKaydi = &m_okul.zilTakimi(m_okul.atamalar.deger(atamaSirasi));
            const ZilTakimi &zil = *zilKaydi;
            // A set's rows have distinct numbers, so a card longer than the set
            // cannot fit; this also bounds the walk below.
            qint64 son = 0;
            bool izgarada = y.gun >= 0 && y.gun < m_okul.gunler.size() && y.uzunluk >= 1
                && y.uzunluk <= zil.saatler.size() && !__builtin_add_overflow(y.saat, y.uzunluk - 1, &son);
            const size_t bas = m_dilimler.size();
            for (qint64 k = 0; izgarada && k < y.uzunluk; ++k) {
                const DersSaati *satir = zil.saatler.bul(y.saat + k);
                if (!satir)
                    izgarada = false;
                else
                    m_dilimler.push_back(Dilim{i, y.gun, y.saat + k, satir->baslangic, satir->bitis});
            }
            if (!izgarada) {
                m_dilimler.resize(bas);
                ihlal("izgara_disi", QStringLiteral("Izgara dışında: ") + yerAdi(i));
                continue;
            }
            m_araliklar[size_t(i)] = {qsizetype(bas), qsizetype(m_dilimler.size())};
        }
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
                ihlal("yerlesmemis_kart", atama.ad + QStringLiteral(": yerleşmeyen kart(lar) ") + kartMetni(kalan));
            if (!fazla.isEmpty())
                ihlal("fazla_kart", atama.ad + QStringLiteral(": atamada olmayan kart(lar) ") + kartMetni(fazla));
            qint64 kalanToplam = 0;
            for (qint64 k : kalan)
                kalanToplam += k;
            toplam += atama.haftalikSaat();
            yerlesenToplam += atama.haftalikSaat() - kalanToplam;
        }
        m_ozet.koy(QStringLiteral("toplam_saat"), toplam);
        m_ozet.koy(QStringLiteral("yerlesen_saat"), yerlesenToplam);
    }

    bool gruplarOrtak(const QString &subeId, const Atama &a1, const Atama &a2) const
    {
        for (const QString &id1 : a1.gruplar) {
            const Grup *g1 = m_okul.gruplar.bul(id1);
            if (!g1 || g1->sube != subeId)
                continue;
            for (const QString &id2 : a2.gruplar) {
                const Grup *g2 = m_okul.gruplar.bul(id2);
                if (!g2 || g2->sube != subeId)
                    continue;
                if (duzenleme::gruplarCakisir(*g1, *g2))
                    return true;
            }
        }
        return false;
    }

    // Pairs of placements whose slices under one key overlap, each pair once,
    // in the order of the first overlapping slice pair.
    template<typename Test>
    void cakismaAra(const std::vector<int> &liste, const char *kod, const QString &baslik, Test cakisir)
    {
        const size_t n = liste.size();
        if (n < 2)
            return;
        // Only slices of one day can overlap: walk each slice's later
        // same-day neighbours, which keeps the pairs in list order.
        std::vector<size_t> &gunSirali = m_gunSirali;
        std::vector<size_t> &konum = m_konum;
        gunSirali.resize(n);
        konum.resize(n);
        for (size_t k = 0; k < n; ++k)
            gunSirali[k] = k;
        std::sort(gunSirali.begin(), gunSirali.end(), [&](size_t a, size_t b) {
            const qint64 ga = m_dilimler[size_t(liste[a])].gun;
            const qint64 gb = m_dilimler[size_t(liste[b])].gun;
            return ga != gb ? ga < gb : a < b;
        });
        for (size_t k = 0; k < n; ++k)
            konum[gunSirali[k]] = k;

        QList<std::pair<qsizetype, qsizetype>> ciftler;
        QSet<std::pair<qsizetype, qsizetype>> gorulen;
        for (size_t a = 0; a < n; ++a) {
            const Dilim &da = m_dilimler[size_t(liste[a])];
            for (size_t k = konum[a] + 1; k < n; ++k) {
                const size_t b = gunSirali[k];
                const Dilim &db = m_dilimler[size_t(liste[b])];
                if (db.gun != da.gun)
                    break;
                if (db.yerlesim == da.yerlesim || da.baslangic >= db.bitis || db.baslangic >= da.bitis)
                    continue;
                if (!cakisir(da.yerlesim, db.yerlesim))
                    continue;
                const std::pair<qsizetype, qsizetype> cift{std::min(da.yerlesim, db.yerlesim),
                                                           std::max(da.yerlesim, db.yerlesim)};
                if (!gorulen.contains(cift)) {
                    gorulen.insert(cift);
                    ciftler.append(cift);
                }
            }
        }
        for (const auto &[i, j] : ciftler)
            ihlal(kod, baslik + QStringLiteral(": ") + yerAdi(i) + QStringLiteral(" ile ") + yerAdi(j));
    }

    // Step 3.
    void cakismalariAra()
    {
        AnahtarTablosu<std::vector<int>> &ogretmenler = m_ogretmenDilimleri;
        AnahtarTablosu<std::vector<int>> derslikler;
        AnahtarTablosu<std::vector<int>> &subeler = m_subeDilimleri;
        for (qsizetype i = 0; i < m_yerlesimler.size(); ++i) {
            if (!kayitli(i))
                continue;
            const auto [bas, son] = m_araliklar[size_t(i)];
            const auto ekle = [&](std::vector<int> &liste) {
                for (qsizetype d = bas; d < son; ++d)
                    liste.push_back(int(d));
            };
            const AtamaAnahtarlari &anahtarlar = anahtarlari(m_atama[size_t(i)]);
            for (qsizetype t : anahtarlar.ogretmenler)
                ekle(ogretmenler.deger(t));
            for (const QString &r : m_yerlesimler[i].derslikler)
                ekle(derslikler.al(r));
            for (qsizetype s : anahtarlar.subeler)
                ekle(subeler.deger(s));
        }
        const auto herZaman = [](qsizetype, qsizetype) { return true; };
        for (qsizetype k = 0; k < ogretmenler.size(); ++k)
            cakismaAra(ogretmenler.deger(k), "ogretmen_cakisma",
                       QStringLiteral("Öğretmen ") + ogretmenAdi(ogretmenler.anahtarlar[k]), herZaman);
        for (qsizetype k = 0; k < derslikler.size(); ++k)
            cakismaAra(derslikler.deger(k), "derslik_cakisma",
                       QStringLiteral("Derslik ") + derslikAdi(derslikler.anahtarlar[k]), herZaman);
        for (qsizetype k = 0; k < subeler.size(); ++k) {
            const QString &subeId = subeler.anahtarlar[k];
            cakismaAra(subeler.deger(k), "sube_cakisma", QStringLiteral("Şube ") + subeAdi(subeId),
                       [&](qsizetype i, qsizetype j) { return gruplarOrtak(subeId, atamasi(i), atamasi(j)); });
        }
    }

    template<typename Kosul>
    bool herhangiHucre(qsizetype i, Kosul kosul) const
    {
        const auto [bas, son] = m_araliklar[size_t(i)];
        for (qsizetype d = bas; d < son; ++d) {
            const Dilim &dl = m_dilimler[size_t(d)];
            if (kosul(Hucre{dl.gun, dl.saat}))
                return true;
        }
        return false;
    }

    // Step 4.
    void uygunluguDenetle()
    {
        for (qsizetype i = 0; i < m_yerlesimler.size(); ++i) {
            if (!kayitli(i))
                continue;
            const Atama &atama = atamasi(i);
            for (const QString &t : atama.ogretmenler) {
                const Ogretmen *o = m_okul.ogretmenler.bul(t);
                if (!o)
                    continue;
                if (!o->kapali.isEmpty() && herhangiHucre(i, [&](const Hucre &h) { return o->kapali.contains(h); }))
                    ihlal("ogretmen_kapali", o->ad + QStringLiteral(" kapalı saatte: ") + yerAdi(i));
                if (!atama.gorev() && !o->yalnizGorev.isEmpty()
                    && herhangiHucre(i, [&](const Hucre &h) { return o->yalnizGorev.contains(h); }))
                    ihlal("ogretmen_derse_kapali", o->ad + QStringLiteral(" derse kapalı saatte: ") + yerAdi(i));
            }
            for (const QString &s : subeIdleri(m_atama[size_t(i)])) {
                const Sube *sube = m_okul.subeler.bul(s);
                if (sube && !sube->kapali.isEmpty()
                    && herhangiHucre(i, [&](const Hucre &h) { return sube->kapali.contains(h); }))
                    ihlal("sube_kapali", sube->ad + QStringLiteral(" kapalı saatte: ") + yerAdi(i));
            }
            if (!atama.derslikler.isEmpty()) {
                for (const QString &r : m_yerlesimler[i].derslikler) {
                    if (!atama.derslikler.contains(r)) {
                        ihlal("derslik_secenegi", QStringLiteral("Seçenek dışı derslik: ") + yerAdi(i));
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
        m_ogretmenGunleri.resize(size_t(m_ogretmenDilimleri.size()));
        m_subeGunleri.resize(size_t(m_subeDilimleri.size()));
        for (qsizetype i = 0; i < m_yerlesimler.size(); ++i) {
            if (!kayitli(i))
                continue;
            const Atama &atama = atamasi(i);
            const auto [bas, son] = m_araliklar[size_t(i)];
            const qint64 gun = m_yerlesimler[i].gun;
            const auto ekle = [&](GunTablosu &tablo) {
                std::vector<qint64> &saatler = tablo.gun(gun);
                for (qsizetype d = bas; d < son; ++d)
                    saatler.push_back(m_dilimler[size_t(d)].saat);
            };
            const AtamaAnahtarlari &anahtarlar = anahtarlari(m_atama[size_t(i)]);
            for (qsizetype t : anahtarlar.ogretmenler)
                ekle(m_ogretmenGunleri[size_t(t)]);
            for (qsizetype s : anahtarlar.subeler)
                ekle(m_subeGunleri[size_t(s)]);
            if (!atama.gorev())
                m_gundekiKartlar[size_t(m_atama[size_t(i)])].gun(gun).push_back(1);
        }
    }

    // Step 6.
    void gunSinirlariniDenetle()
    {
        for (size_t k = 0; k < m_ogretmenGunleri.size(); ++k) {
            const Ogretmen *o = m_okul.ogretmenler.bul(m_ogretmenDilimleri.anahtarlar[qsizetype(k)]);
            if (!o || !o->enCokGun)
                continue;
            const qint64 gunler = m_ogretmenGunleri[k].gunSayisi();
            if (gunler > *o->enCokGun)
                ihlal("ogretmen_gun_siniri", o->ad + QStringLiteral(": ") + QString::number(gunler)
                                                 + QStringLiteral(" gün > en çok ") + QString::number(*o->enCokGun)
                                                 + QStringLiteral(" gün"));
        }
    }

    // Step 7.
    void ozetleriYaz()
    {
        qint64 ogretmenBos = 0;
        qint64 bossuz = 0;
        qint64 gunToplami = 0;
        qint64 gunlukEnCok = 0;
        for (const GunTablosu &tablo : m_ogretmenGunleri) {
            qint64 bos = 0;
            for (const auto &[gun, saatler] : tablo) {
                bos += bosluk(saatler);
                gunlukEnCok = std::max<qint64>(gunlukEnCok, farkliSaat(saatler));
            }
            ogretmenBos += bos;
            if (bos == 0)
                ++bossuz;
            gunToplami += tablo.gunSayisi();
        }
        qint64 subeBos = 0;
        for (const GunTablosu &tablo : m_subeGunleri)
            for (const auto &[gun, saatler] : tablo)
                subeBos += bosluk(saatler);
        qint64 ikinciKart = 0;
        for (const GunTablosu &kartlar : m_gundekiKartlar)
            for (const auto &[gun, gundeki] : kartlar)
                if (gundeki.size() > 1)
                    ikinciKart += qint64(gundeki.size()) - 1;

        m_ozet.koy(QStringLiteral("ogretmen_bos_saat"), ogretmenBos);
        m_ozet.koy(QStringLiteral("ogretmen_bos_saati_olmayan"), bossuz);
        m_ozet.koy(QStringLiteral("ogretmen_gun_toplami"), gunToplami);
        m_ozet.koy(QStringLiteral("ogretmen_gunluk_en_cok"), gunlukEnCok);
        m_ozet.koy(QStringLiteral("sube_bos_saat"), subeBos);
        m_ozet.koy(QStringLiteral("ayni_gun_ikinci_kart"), ikinciKart);
    }

    const Okul &m_okul;
    const QList<Yerlesim> &m_yerlesimler;
    // Per placement: position of its assignment in the school's map (-1 when
    // unknown) and its range of slices ([-1, -1) when not on the grid).
    std::vector<qsizetype> m_atama;
    std::vector<std::pair<qsizetype, qsizetype>> m_araliklar;
    std::vector<std::optional<QString>> m_yerAdlari;
    // Per assignment position.
    std::vector<std::optional<QStringList>> m_subeIdleri;
    std::vector<const ZilTakimi *> m_ziller;
    std::vector<Dilim> m_dilimler;
    // Scratch space of the clash search, reused from key to key.
    std::vector<size_t> m_gunSirali;
    std::vector<size_t> m_konum;
    // Slices per teacher and per section, keys in order of first appearance.
    AnahtarTablosu<std::vector<int>> m_ogretmenDilimleri;
    AnahtarTablosu<std::vector<int>> m_subeDilimleri;
    // Per assignment position: its teachers' and sections' key positions.
    std::vector<std::optional<AtamaAnahtarlari>> m_atamaAnahtarlari;
    // By the key positions above.
    std::vector<GunTablosu> m_ogretmenGunleri;
    std::vector<GunTablosu> m_subeGunleri;
    // Per assignment position: one entry per card placed on each day.
    std::vector<GunTablosu> m_gundekiKartlar;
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
