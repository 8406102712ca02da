#pragma once

// The lottery operator's results printout: a header line, then one line per draw in ascending
// order, comma-separated: date (D-Mon-YY), an unused field, the five numbers in drawn order.
// Fields are words, so an empty field does not count and the later fields move up by one.

#include "model/game.h"

#include <string_view>

namespace brevant::model {

struct TPrintoutDraws {
    // Draws dated `fromDate` or later, numbered by their line in the printout (header = line 0).
    TDrawsArray Draws;
    // Lines dated `fromDate` or later whose numbers are not five distinct values 1..39.
    int Skipped = 0;
};

// Reads the printout text (UTF-8). `fromDate` is a DateToInt value. A date that cannot be read
// raises brevant::Error and nothing is taken from the text at all.
TPrintoutDraws FetchResults(std::string_view text, int fromDate);

// True when the five values are distinct numbers 1..39.
bool IsValidDrawValues(const std::uint8_t* values);

} // namespace brevant::model
