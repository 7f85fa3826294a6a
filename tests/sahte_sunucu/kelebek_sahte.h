#pragma once

// What the exam-seating endpoints of the fake service share: the data under
// veri()["kelebek"], the setup and session answers, the placement.
// A session's day may be written "+3" or "-12" (days from today, or from
// veri()["bugun"] when set). A session in the fixtures with "yerlesti" true
// and no seats is placed on its first use, leaving out the students of
// "ilk_yerlesimde_yok"; "ek_ihlaller" are added to its checks.

#include "sahte_ortak.h"
#include "sahte_sunucu.h"

#include <QDate>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kelebek_sahte {

using Json = SahteSunucu::Json;
using Yanit = SahteSunucu::Yanit;
using Istek = SahteSunucu::Istek;

Json &k(SahteSunucu &s);
std::string metin(const Json &j, const char *anahtar);
qint64 sayi(const Json &j, const char *anahtar, qint64 varsayilan);
bool bayrak(const Json &j, const char *anahtar);
Yanit hata(int durum, const char *kod, const QString &mesaj);
bool gecmis(SahteSunucu &s, const Json &o);
Json *bul(Json &liste, const char *anahtar, const std::string &deger);
Json *ogrenci(SahteSunucu &s, const std::string &id);
// The sections with their counts, worked out from the students.
Json subeler(SahteSunucu &s);
Json oturumSalonu(SahteSunucu &s, const Json &os);

struct Izgara
{
    qint64 sutun, sira, kisi;
    std::set<qint64> kapali;

    explicit Izgara(const Json &salon)
        : sutun(sayi(salon, "sutun", 3)), sira(sayi(salon, "sira", 5)), kisi(sayi(salon, "kisi", 2))
    {
        for (const Json &n : salon.value("kapali", Json::array()))
            kapali.insert(n.get<qint64>());
    }
    qint64 koltuk() const { return sutun * sira * kisi; }
    std::optional<qint64> es(qint64 k) const
    {
        if (kisi <= 1 || k < 1 || k > koltuk())
            return std::nullopt;
        const qint64 m = kisi * ((k - 1) / kisi) + kisi - (k - 1) % kisi;
        if (m == k || kapali.count(m))
            return std::nullopt;
        return m;
    }
    qint64 satir(qint64 k) const { return (k - 1) / (sutun * kisi); }
};

// Seats of a session by room: seat number to student id.
using Yerler = std::map<std::string, std::map<qint64, std::string>>;
Yerler yerleri(const Json &o);
void yerleriYaz(Json &o, const Yerler &y);
std::vector<std::string> oturumOgrencileri(SahteSunucu &s, const Json &o);
void bosKoltuklaraYerlestir(SahteSunucu &s, Json &o, const std::vector<std::string> &ogrenciler);
bool mesgulOgretmen(SahteSunucu &s, const Json &o, const std::string &ogretmenId);
void gozetmenAta(SahteSunucu &s, Json &o);
void yerlestir(SahteSunucu &s, Json &o, const std::vector<std::string> &disarida = {});
void hazirla(SahteSunucu &s, Json &o);
// The answer of GET /v1/yonetim/kelebek/oturumlar/<id> and of every write.
Json tamOturum(SahteSunucu &s, Json &o);
// The answer of GET /v1/yonetim/kelebek and of every setup write.
Json kurulum(SahteSunucu &s);
std::optional<Yanit> oturumGovdesiAl(SahteSunucu &s, const Json &g, Json &o);
void nedenEkle(Json &o, const char *neden);

} // namespace kelebek_sahte
