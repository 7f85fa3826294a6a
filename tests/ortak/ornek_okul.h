#pragma once

// A generated school of the shape the timetable measures use: five days of
// eight periods, `subeSayisi` sections of 11 lessons and 40 periods each (the
// first 20 sections with 6 double and 28 single cards, the others with 7
// double and 26 single), `ogretmenSayisi` teachers taking the lessons in
// turn, every tenth closed on Friday's last two periods and every seventh at
// most four days at school, a home room per section, and every card placed
// through the week in order. 60 sections and 120 teachers give 2,000 cards.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// The records of a generated school, each list as the document writes it.
struct OrnekOkulListeleri
{
    nlohmann::ordered_json dersler = nlohmann::ordered_json::array();
    nlohmann::ordered_json binalar = nlohmann::ordered_json::array();
    nlohmann::ordered_json derslikler = nlohmann::ordered_json::array();
    nlohmann::ordered_json ogretmenler = nlohmann::ordered_json::array();
    nlohmann::ordered_json subeler = nlohmann::ordered_json::array();
    nlohmann::ordered_json gruplar = nlohmann::ordered_json::array();
    nlohmann::ordered_json atamalar = nlohmann::ordered_json::array();
    nlohmann::ordered_json yerlesimler = nlohmann::ordered_json::array();
};

// The document of a generated school: five days of eight periods, 40 minutes
// each from 08:30 with 10-minute breaks, in the bell set "okul".
inline nlohmann::ordered_json ornekBelgeJson(OrnekOkulListeleri l)
{
    using Json = nlohmann::ordered_json;
    Json saatler = Json::array();
    for (int s = 1; s <= 8; ++s)
        saatler.push_back(Json::array({s, 510 + (s - 1) * 50, 550 + (s - 1) * 50}));
    return Json{{"bicim", 1},
                {"gunler", Json::array({"Pzt", "Sal", "Çar", "Per", "Cum"})},
                {"zil", Json::array({Json{{"id", "okul"}, {"ad", "Okul"}, {"saatler", saatler}}})},
                {"dersler", std::move(l.dersler)},
                {"binalar", std::move(l.binalar)},
                {"derslikler", std::move(l.derslikler)},
                {"ogretmenler", std::move(l.ogretmenler)},
                {"subeler", std::move(l.subeler)},
                {"gruplar", std::move(l.gruplar)},
                {"atamalar", std::move(l.atamalar)},
                {"yerlesimler", std::move(l.yerlesimler)}};
}

inline nlohmann::ordered_json ornekOkulJson(int subeSayisi, int ogretmenSayisi)
{
    using Json = nlohmann::ordered_json;
    constexpr int dersSayisi = 11;
    constexpr int gunSayisi = 5;
    constexpr int saatSayisi = 8;
    Json dersler = Json::array();
    for (int d = 0; d < dersSayisi; ++d)
        dersler.push_back(Json{{"id", "d" + std::to_string(d)}, {"ad", "Ders " + std::to_string(d)},
                               {"kisa", "D" + std::to_string(d)}});
    Json ogretmenler = Json::array();
    for (int t = 0; t < ogretmenSayisi; ++t) {
        Json o{{"id", "t" + std::to_string(t)}, {"ad", "Öğretmen " + std::to_string(t)}, {"kisa", ""},
               {"kapali", t % 10 == 0 ? Json::array({Json::array({4, 7}), Json::array({4, 8})}) : Json::array()},
               {"yalniz_gorev", Json::array()}};
        if (t % 7 == 0)
            o["en_cok_gun"] = 4;
        ogretmenler.push_back(o);
    }
    Json derslikler = Json::array(), subeler = Json::array(), gruplar = Json::array(), atamalar = Json::array(),
         yerlesimler = Json::array();
    for (int s = 0; s < subeSayisi; ++s) {
        const std::string sube = "s" + std::to_string(s), oda = "r" + std::to_string(s), grup = "g" + std::to_string(s);
        derslikler.push_back(Json{{"id", oda}, {"ad", "Derslik " + std::to_string(s)}});
        subeler.push_back(Json{{"id", sube},
                               {"ad", std::to_string(9 + s / 15) + "-" + std::string(1, char('A' + s % 15))},
                               {"zil", "okul"},
                               {"kapali", Json::array()},
                               {"ana_derslikler", Json::array({oda})}});
        gruplar.push_back(Json{{"id", grup}, {"sube", sube}, {"ad", "Bütün Sınıf"}, {"bolum", 0}});
        const int ciftler = s < 20 ? 6 : 7;
        const int tekler = s < 20 ? 28 : 26;
        std::vector<std::vector<int>> kartlar(dersSayisi);
        for (int k = 0; k < ciftler + tekler; ++k)
            kartlar[size_t(k % dersSayisi)].push_back(k < ciftler ? 2 : 1);
        for (int d = 0; d < dersSayisi; ++d)
            atamalar.push_back(Json{{"id", "a" + std::to_string(s) + "_" + std::to_string(d)},
                                    {"ders", "d" + std::to_string(d)},
                                    {"ogretmenler", Json::array({"t" + std::to_string((s * dersSayisi + d) % ogretmenSayisi)})},
                                    {"gruplar", Json::array({grup})},
                                    {"kartlar", kartlar[size_t(d)]},
                                    {"derslikler", Json::array({oda})}});
        int gun = 0, saat = 1;
        for (int d = 0; d < dersSayisi; ++d) {
            for (int uzunluk : kartlar[size_t(d)]) {
                if (saat + uzunluk - 1 > saatSayisi) {
                    ++gun;
                    saat = 1;
                }
                if (gun < gunSayisi)
                    yerlesimler.push_back(Json{{"atama", "a" + std::to_string(s) + "_" + std::to_string(d)},
                                               {"gun", gun}, {"saat", saat}, {"uzunluk", uzunluk},
                                               {"derslikler", Json::array({oda})}});
                saat += uzunluk;
            }
        }
    }
    return ornekBelgeJson({.dersler = dersler,
                           .derslikler = derslikler,
                           .ogretmenler = ogretmenler,
                           .subeler = subeler,
                           .gruplar = gruplar,
                           .atamalar = atamalar,
                           .yerlesimler = yerlesimler});
}
