#pragma once

// The filter sets of a scenario line: every combination of the window lengths and threshold
// values of its filters, the first filter's lengths and values varying slowest. Sets are made one
// at a time as the runner asks for them, so a line with many variants costs no memory; the
// number of values per range and of sets per line is bounded, so a typing slip ("1-1000000;1")
// gets a message instead of an hour-long run.

#include "scenario/scenario_line.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brevant::scenario {

inline constexpr int MaxValuesPerRange = 100000;
inline constexpr std::int64_t MaxFilterSets = 1000000;

// The message of a line with too many variants ("\r\r" and the reason follow).
extern const char* const TooManyVariantsText;

// Reads a value list or a range ("1, 2, 3", "10-30;10"). Raises brevant::Error with
// TooManyVariantsText when it holds more than `maxValues` values; returns an empty list when the
// text yields no integer.
model::TIntArray ParseFilterValues(std::string_view text, int maxValues = MaxValuesPerRange);

// "Некорректное описание фильтра: <field>!"
std::string BadFilterText(const TFilterItem& item);
// The message of a filter whose method is not in the statistics list.
std::string MethodNotFoundText(std::string_view code, std::string_view name);

class TFilterSets {
public:
    // The used items in column order (unused ones are skipped). Raises brevant::Error:
    // MethodNotFoundText for an item without a method, BadFilterText for one without valid
    // window lengths (each at least 1) or without values for its criterion, TooManyVariantsText
    // past the bounds.
    explicit TFilterSets(const std::vector<TFilterItem>& items,
                         std::int64_t maxSets = MaxFilterSets, int maxValues = MaxValuesPerRange);

    // Number of items (filters) and of sets (1 for a line without filters is not a set: 0).
    int ItemCount() const { return static_cast<int>(m_items.size()); }
    std::int64_t Count() const { return m_count; }
    // The sets one after another; false after the last. Set s (from 1) is the s-th call's.
    bool Next(TFilterRec& set);
    void Reset();

private:
    struct TVariants {
        TFilterItem Item;
        model::TIntArray Lengths;
        model::TIntArray Values; // threshold criteria: one set per value
        bool PerValue = false;
        std::string ListValues; // list criteria: the values joined by ","
        std::int64_t Count = 0;
    };
    TFilterPart MakePart(const TVariants& v, std::int64_t index) const;

    std::vector<TVariants> m_items;
    std::int64_t m_count = 0;
    std::int64_t m_next = 0;
};

} // namespace brevant::scenario
