/*
 * Builds combinations, draws, selections and keys for the statistics tests, and a fixture that
 * ties a method list to its own archive. A test gives the fixture its combinations, asks for a
 * method by code and evaluates it over a window of draw indexes or on one combination. The list
 * reads the draws through a pointer, so the archive must live as long as the list.
 */
#pragma once

#include "model/game.h"
#include "stats/custom_stat.h"
#include "stats/stat_list.h"
#include "stats/stat_value.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>

namespace brevant::test {

// The numbers keep the order given, so a combination can also be written in drawn order. Each is
// narrowed to eight bits without a range check.
inline model::TCombRec Comb(int a, int b, int c, int d, int e) {
    return model::TCombRec{{static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b),
                            static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(d),
                            static_cast<std::uint8_t>(e)}};
}

inline model::TDrawRec Draw(int number, model::TCombRec c) {
    model::TDrawRec d;
    d.Number = number;
    std::copy(c.Numbers, c.Numbers + 5, d.Values);
    return d;
}

// A registry over a small archive of its own; draws are numbered from `firstNumber` on.
class StatsFixture {
public:
    explicit StatsFixture(std::initializer_list<model::TCombRec> combs = {}, int firstNumber = 1) {
        int n = firstNumber;
        for (const auto& c : combs)
            m_draws.push_back(Draw(n++, c));
        m_list.SetDraws(&m_draws);
        m_list.Fill();
    }
    StatsFixture(const StatsFixture&) = delete; // the list points at the fixture's own draws
    StatsFixture& operator=(const StatsFixture&) = delete;
    stats::TStatList& List() { return m_list; }
    model::TDrawsArray& Draws() { return m_draws; }
    // Index of the newest draw, or -1 for an empty archive, which makes the window from 0 to
    // High() empty.
    int High() const { return static_cast<int>(m_draws.size()) - 1; }

    int Entry(const std::string& code) const {
        const int i = m_list.FindCode(code);
        EXPECT_GE(i, 0) << code;
        return i;
    }
    std::unique_ptr<stats::TCustomStat> Stat(const std::string& code) const {
        return m_list.CreateStat(Entry(code));
    }
    // The cast is tried while the first pointer still owns the object; release() then gives up
    // that ownership, so the typed pointer is the single owner.
    template <class T> std::unique_ptr<T> As(const std::string& code) const {
        auto s = Stat(code);
        auto* t = dynamic_cast<T*>(s.get());
        EXPECT_NE(t, nullptr) << code;
        s.release();
        return std::unique_ptr<T>(t);
    }

private:
    // Declared before the list that points at it, so it is built first and destroyed last.
    model::TDrawsArray m_draws;
    stats::TStatList m_list;
};

// The table of one combination under a method (the full-set evaluation of one combination).
inline stats::TStatDrawArray CombTable(stats::TCustomStat& stat, const model::TCombRec& comb) {
    stats::TStatDrawArray t;
    stat.EvaluateComb(comb, t);
    return t;
}

// A selection of single-word values.
inline stats::TStatDrawArray Selection(std::initializer_list<stats::TStatKey> keys) {
    stats::TStatDrawArray sel;
    for (auto k : keys) {
        stats::TStatValueRec r;
        r.Key = k;
        stats::AddValue(sel, r, false);
    }
    return sel;
}

inline stats::TStatKey W(int v) {
    return stats::TStatKey::Words(static_cast<std::uint16_t>(v));
}

} // namespace brevant::test
