#pragma once

#include "ders_motoru/src/belge.h"

#include <QString>

#include <nlohmann/json.hpp>

// Fixtures of the engine's tests live in tests/ders_motoru/veri/.
nlohmann::ordered_json veriJson(const QString &dosya);
ProgramBelgesi veriBelgesi(const QString &dosya);

// A small document built in code: one five-day week, bell set "okul" with
// periods 1..8 of 40 minutes from 08:30 with 10-minute breaks.
ProgramBelgesi kucukBelge();
