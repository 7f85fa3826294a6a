#pragma once

// A timetable at the document reader's limits, for the data-entry measures
// and tests: five days of eight periods, 2,000 lessons, 100 buildings with
// ten rooms each, 500 teachers (every one at most three days at school, with
// 36 hours that cannot fit into them), 300 sections with ten groups each (the
// whole class and three divisions of three) and 6,000 assignments, twenty per
// section, of cards 2 and 1, the first card of each placed and the first of
// every section locked.

#include "ornek_okul.h"

#include <string>

inline nlohmann::ordered_json sinirdakiOkulJson()
{
    using Json = nlohmann::ordered_json;
    auto no = [](const char *onEk, int i) { return onEk + std::to_string(i); };
    OrnekOkulListeleri l;
    auto &[dersler, binalar, derslikler, ogretmenler, subeler, gruplar, atamalar, yerlesimler] = l;
    for (int d = 0; d < 2000; ++d)
        dersler.push_back(Json{{"id", no("d", d)}, {"ad", "Ders " + std::to_string(d)}, {"kisa", ""}});
    for (int b = 0; b < 100; ++b)
        binalar.push_back(Json{{"id", no("b", b)}, {"ad", "Bina " + std::to_string(b)}});
    for (int r = 0; r < 1000; ++r)
        derslikler.push_back(Json{{"id", no("r", r)}, {"ad", "Derslik " + std::to_string(r)}, {"bina", no("b", r % 100)}});
    for (int t = 0; t < 500; ++t)
        ogretmenler.push_back(Json{{"id", no("t", t)},
                                   {"ad", "Öğretmen " + std::to_string(t)},
                                   {"kisa", ""},
                                   {"kapali", Json::array({Json::array({4, 8})})},
                                   {"yalniz_gorev", Json::array()},
                                   {"en_cok_gun", 3}});
    for (int s = 0; s < 300; ++s) {
        const std::string sube = no("s", s);
        subeler.push_back(Json{{"id", sube},
                               {"ad", std::to_string(9 + s / 75) + "-" + std::to_string(s % 75)},
                               {"zil", "okul"},
                               {"kapali", Json::array()},
                               {"ana_derslikler", Json::array({no("r", s)})}});
        gruplar.push_back(Json{{"id", sube + "g0"}, {"sube", sube}, {"ad", "Bütün Sınıf"}, {"bolum", 0}});
        for (int g = 1; g < 10; ++g)
            gruplar.push_back(Json{{"id", sube + "g" + std::to_string(g)}, {"sube", sube},
                                   {"ad", "Grup " + std::to_string(g)}, {"bolum", (g - 1) / 3 + 1}});
        for (int k = 0; k < 20; ++k) {
            const int n = s * 20 + k;
            const std::string atama = no("a", n);
            atamalar.push_back(Json{{"id", atama},
                                    {"ders", no("d", n % 2000)},
                                    {"ogretmenler", Json::array({no("t", n % 500)})},
                                    {"gruplar", Json::array({sube + "g" + std::to_string(k % 10)})},
                                    {"kartlar", Json::array({2, 1})},
                                    {"derslikler", Json::array({no("r", n % 1000)})}});
            Json y{{"atama", atama}, {"gun", k % 5}, {"saat", 1 + (k / 5) * 2}, {"uzunluk", 2},
                   {"derslikler", Json::array({no("r", n % 1000)})}};
            if (k == 0)
                y["kilitli"] = true;
            yerlesimler.push_back(y);
        }
    }
    return ornekBelgeJson(std::move(l));
}
