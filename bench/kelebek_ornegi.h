/*
 * Builds one exam session as an ordered JSON object by plain arithmetic, with no randomness, so
 * equal arguments give equal documents. The class list comes first; the seat loop copies class and
 * exam names out of it, and the rooms, violations and totals are joined at the end. The counts are
 * written as literals, so 150, 1800 and the loop bounds have to change together.
 */
#pragma once

// A large exam session as the service sends it: 60 rooms of 3 × 5 desks
// for two, every seat taken (1,800 students of 12 classes sitting four
// exams), two invigilators a room and a few rule violations.

#include <nlohmann/json.hpp>

#include <string>

namespace kelebek_ornegi {

// An odd takas swaps the seat numbers of the first two students in room s0; otherwise the
// documents for two values of takas are equal.
inline nlohmann::ordered_json oturum(int takas = 0)
{
    using Json = nlohmann::ordered_json;
    static const char *adlar[] = {"Ahmet", "Ayşe", "Çağrı", "Şule", "İbrahim", "Ömer", "Gül", "Ilgın"};
    static const char *soyadlar[] = {"Yılmaz", "Kaya", "Demir", "Şahin", "Çelik", "Öztürk", "Aydın", "Işık"};
    static const char *dersler[] = {"Matematik", "Fizik", "Kimya", "Biyoloji"};
    Json subeler = Json::array();
    // Three classes share a grade and an exam: s = 7 gives "11-B" with Kimya.
    for (int s = 0; s < 12; ++s)
        subeler.push_back(Json{{"birim", ""},
                               {"sinif", std::to_string(9 + s / 3) + "-" + std::string(1, char('A' + s % 3))},
                               {"ders", dersler[s / 3]},
                               {"ogrenci", 150}});
    Json salonlar = Json::array();
    int no = 1000;
    for (int r = 0; r < 60; ++r) {
        Json yerler = Json::array();
        for (int k = 1; k <= 30; ++k) {
            // r * 30 + k runs through 1 to 1800 without a gap, so each of the 12 classes gets
            // exactly 150 students and neighbouring seat numbers hold different classes.
            const int s = (r * 30 + k) % 12;
            // With the swap on, k = 1 gets seat 2 and k = 2 gets seat 1, while the array order
            // stays the same.
            const int koltuk = (r == 0 && takas % 2 == 1 && k <= 2) ? 3 - k : k;
            yerler.push_back(Json{{"koltuk", koltuk},
                                  {"ogrenci_id", "og-" + std::to_string(no)},
                                  {"numara", no},
                                  {"ad", adlar[no % 8]},
                                  {"soyad", soyadlar[(no / 8) % 8]},
                                  {"sinif", subeler[s]["sinif"]},
                                  {"birim", ""},
                                  {"ders", subeler[s]["ders"]},
                                  {"cinsiyet", no % 2 ? "K" : "E"}});
            ++no;
        }
        salonlar.push_back(Json{{"id", "s" + std::to_string(r)},
                                {"ad", "Salon " + std::to_string(r + 1)},
                                {"sutun", 3},
                                {"sira", 5},
                                {"kisi", 2},
                                {"kapali", Json::array()},
                                {"gozetmen_sayisi", 2},
                                {"gozetmenler",
                                 Json::array({Json{{"id", "t" + std::to_string(2 * r)}, {"ad_soyad", "Öğretmen " + std::to_string(2 * r)}},
                                              Json{{"id", "t" + std::to_string(2 * r + 1)}, {"ad_soyad", "Öğretmen " + std::to_string(2 * r + 1)}}})},
                                {"yerler", yerler}});
    }
    Json ihlaller = Json::array();
    // Ten entries, for rooms 0, 6, ... 54, alternate between the two kinds. They follow from r
    // alone and are not worked out from the seating.
    for (int r = 0; r < 60; r += 6)
        ihlaller.push_back(Json{{"tur", r % 12 ? "sinav_sira" : "sube_on_arka"}, {"salon_id", "s" + std::to_string(r)}, {"koltuk", 3}, {"koltuk2", 9}});
    return Json{{"oturum", {{"id", "o1"}, {"ad", "1. Dönem 1. Ortak Sınav"}, {"tarih", "2025-01-14"}, {"ders_saati", 3},
                            {"baslangic", "10:40"}, {"bitis", "11:20"}, {"yerlesti", true}, {"yayinda", true}}},
                {"cinsiyet_kurali", "sira"},
                {"subeler", subeler},
                {"haric", Json::array()},
                {"salonlar", salonlar},
                {"yerlesmeyen", Json::array()},
                {"ihlaller", ihlaller},
                {"gozetmen_durumlari", Json::array()},
                {"ozet", {{"ogrenci", 1800}, {"yerlesen", 1800}, {"kapasite", 1800}}}};
}

} // namespace kelebek_ornegi
