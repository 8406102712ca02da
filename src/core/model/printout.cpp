/*
 * Reads a results printout into draw records, keeping those from a given date onward. The text is
 * split into lines, each line into fields, and a record is built before its date and then its
 * numbers decide whether it is kept, counted as skipped or passed over.
 */
#include "model/printout.h"

#include "model/dates.h"
#include "util/text.h"

#include <bitset>

namespace brevant::model {
namespace {

// Lines end in CR, LF or CR LF; a final line break does not start another line.
std::vector<std::string_view> SplitLines(std::string_view text) {
    // The views point into the caller's text, which must outlive them. Empty lines are kept, so an
    // index still matches the line's place.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

} // namespace

bool IsValidDrawValues(const std::uint8_t* values) {
    std::bitset<MaxNumber + 1> seen;
    for (int k = 0; k < NumbersPerDraw; ++k) {
        const int n = values[k];
        // The range test must precede the lookup, as the bitset has no bit beyond 39 and its index
        // is unchecked.
        if (n < 1 || n > MaxNumber || seen[n]) return false;
        seen[n] = true;
    }
    return true;
}

TPrintoutDraws FetchResults(std::string_view text, int fromDate) {
    TPrintoutDraws result;
    const auto lines = SplitLines(text);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto fields = util::SplitWords(lines[i], ",");
        TDrawRec draw;
        draw.Number = static_cast<std::int32_t>(i);
        const std::string date =
            fields.empty() ? std::string() : std::string(util::Trim(fields[0]).substr(0, 9));
        draw.SetDateText(date);
        bool numeric = true;
        for (int k = 0; k < NumbersPerDraw; ++k) {
            const std::size_t f = static_cast<std::size_t>(k) + 2;
            const int n = f < fields.size() ? TextToNumber(util::Trim(fields[f])) : 0;
            // A value that does not fit a byte is no number of this game.
            if (n < 0 || n > 255) numeric = false;
            // Checking before narrowing matters: 257 would otherwise become 1 and pass as valid.
            draw.Values[k] = static_cast<std::uint8_t>(n < 0 || n > 255 ? 0 : n);
        }
        // The date is tested first, so faulty lines from before the wanted date are not counted as
        // skipped.
        if (DateToInt(DrawTextToDate(date)) < fromDate) continue;
        if (!numeric || !IsValidDrawValues(draw.Values)) {
            ++result.Skipped;
            continue;
        }
        result.Draws.push_back(draw);
    }
    return result;
}

} // namespace brevant::model
