#pragma once

// Draw dates. A draw keeps its date as text in the game's form D-Mon-YY (5-Jan-21); all code
// converts through DateToDrawText / DrawTextToDate, which call the game's two date hooks.

#include <string>
#include <string_view>

namespace brevant::model {

// A calendar date; the all-zero value means "no date".
struct TDate {
    int Year = 0;
    int Month = 0;
    int Day = 0;

    bool IsEmpty() const { return Year == 0 && Month == 0 && Day == 0; }
    friend bool operator==(const TDate&, const TDate&) = default;
};

// Days since 1970-01-01 and back; AddDays works across months and years.
long long DateToDays(const TDate& date);
TDate DaysToDate(long long days);
TDate AddDays(const TDate& date, int days);
bool IsValidDate(const TDate& date);
TDate Today();

// Empty date gives the empty text.
std::string DateToDrawText(const TDate& date);
// Trimmed text; empty gives the empty date. Raises brevant::Error for an unknown month or an
// impossible day. Two-digit years fall in [current year − 79, current year + 20].
TDate DrawTextToDate(std::string_view text);
int DateToInt(const TDate& date);
TDate IntToDate(int value);

// The two functions the game supplies for date texts.
struct TDateHooks {
    std::string (*ToText)(const TDate&) = nullptr;
    TDate (*FromText)(std::string_view) = nullptr;
};
void SetDateHooks(const TDateHooks& hooks);
// This game's D-Mon-YY form; installed by default.
TDateHooks GameDateHooks();

// Two-digit year to four digits for a given current year (exposed for tests).
int ExpandTwoDigitYear(int yy, int currentYear);

} // namespace brevant::model
