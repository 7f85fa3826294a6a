#pragma once

// A MESEM report of March 2024 for the report tests: three students of 10-A
// (one absent all day with leave on 4 March, one with an afternoon, one with
// a morning), a student of 11-A excused on two whole days and a student of
// 9-A without absences; 4 March is a Monday, 5 March a holiday.

inline const char *const mesemOrnegi = R"({"baslangic": "2024-03-01", "bitis": "2024-03-31",
    "tatiller": {"2024-03-05": "Özel Gün"},
    "siniflar": [{"birim": "MESEM", "sinif": "10-A"}, {"birim": "MESEM", "sinif": "11-A"}, {"birim": "MESEM", "sinif": "9-A"}],
    "ogrenciler": [
        {"id": "a", "numara": "101", "ad": "AYŞE", "soyad": "KARA", "birim": "MESEM", "sinif": "10-A"},
        {"id": "b", "numara": "102", "ad": "BORA", "soyad": "AK", "birim": "MESEM", "sinif": "10-A"},
        {"id": "c", "numara": "103", "ad": "CEREN", "soyad": "SU", "birim": "MESEM", "sinif": "10-A"},
        {"id": "d", "numara": "201", "ad": "DURU", "soyad": "ER", "birim": "MESEM", "sinif": "11-A"},
        {"id": "e", "numara": "301", "ad": "EGE", "soyad": "UZ", "birim": "MESEM", "sinif": "9-A"}],
    "kararlar": [
        {"ogrenci_id": "a", "tarih": "2024-03-04", "karar": "tam", "neden": "izinli"},
        {"ogrenci_id": "b", "tarih": "2024-03-04", "karar": "ogleden_sonra"},
        {"ogrenci_id": "d", "tarih": "2024-03-11", "karar": "tam", "neden": "raporlu"},
        {"ogrenci_id": "d", "tarih": "2024-03-12", "karar": "tam", "neden": "raporlu"},
        {"ogrenci_id": "c", "tarih": "2024-03-18", "karar": "sabah"}],
    "yok_saatleri": [{"ogrenci_id": "a", "tarih": "2024-03-04", "saatler": [1, 2, 5]}]})";
