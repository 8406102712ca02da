/*
 * Checks the building blocks beneath the statistics tables: the packed 64-bit key, the merging of
 * records by AddValue, the summary and sorting of a table, and its key index. AddValue finds the
 * stored record with the same key and adds the count, while depth, last draw and periods follow
 * their own rules, so the order of calls matters. The index has to stay in step with the records
 * through adding, sorting and clearing. TLastValueArray is tested last, as a separate memory of
 * when a key was last seen.
 */
#include "stats/stat_value.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <random>

using namespace brevant::stats;

namespace {

// PrevSeenNo is set together with LastDrawNo, so a freshly stored record already holds the
// starting point for the next gap.
TStatValueRec Rec(TStatKey key, int lastNo, int depth, int count = 1) {
    TStatValueRec r;
    r.Key = key;
    r.LastDrawNo = r.PrevSeenNo = lastNo;
    r.Depth = depth;
    r.Count = count;
    return r;
}

TStatKey W(int v) {
    return TStatKey::Words(static_cast<std::uint16_t>(v));
}

} // namespace

TEST(StatKey, ByteLayoutAndOrder) {
    // Key[1] in the first two bytes, as the prefetch files store it.
    const TStatKey k = TStatKey::Words(0x0102, 0x0304, 0x0506, 0x0708);
    unsigned char b[8];
    std::memcpy(b, &k.Bits, 8);
    EXPECT_EQ(b[0], 0x02);
    EXPECT_EQ(b[1], 0x01);
    EXPECT_EQ(b[7], 0x07);
    EXPECT_EQ(k.Word(1), 0x0102);
    EXPECT_EQ(k.Word(4), 0x0708);
    // Two integers share the same bytes: the first in Key[1..2].
    const TStatKey i = TStatKey::Ints(-1, 95);
    EXPECT_EQ(i.Int1(), -1);
    EXPECT_EQ(i.Int2(), 95);
    EXPECT_EQ(i.Word(1), 0xFFFF);
    EXPECT_EQ(i.Word(3), 95);
    // A small positive integer is the same key as the plain word.
    EXPECT_EQ(TStatKey::Ints(37), W(37));
    // Ordering compares Key[1] first even though it sits in the low bytes.
    EXPECT_LT(TStatKey::Words(1, 9).SortOrder(), TStatKey::Words(2, 0).SortOrder());
}

TEST(AddValue, NewKeyIsCopiedWhole) {
    TStatDrawArray t;
    TStatValueRec r = Rec(W(5), 100, 3, 2);
    r.PeriodMax = 7;
    AddValue(t, r, true);
    ASSERT_EQ(t.Count(), 1);
    EXPECT_EQ(t[0].Count, 2);
    EXPECT_EQ(t[0].Depth, 3);
    EXPECT_EQ(t[0].PeriodMax, 7);
}

TEST(AddValue, DepthRules) {
    struct Case {
        const char* name;
        int storedDepth, storedNo, addDepth, addNo;
        int depth, lastNo;
    };
    // The last draw number travels with the depth: adding depth 0 with draw 99 leaves 40 in place.
    // The counts add up whichever depth wins, so 3 + 2 = 5 in every case.
    const Case cases[] = {
        {"depth 0 never replaces a stored depth", 4, 40, 0, 99, 4, 40},
        {"smaller positive depth replaces", 4, 40, 2, 42, 2, 42},
        {"equal depth: the later call wins", 4, 40, 4, 41, 4, 41},
        {"larger depth keeps the stored one", 4, 40, 6, 38, 4, 40},
        {"a stored depth 0 takes anything", 0, 0, 6, 38, 6, 38},
    };
    for (const auto& c : cases) {
        TStatDrawArray t;
        AddValue(t, Rec(W(1), c.storedNo, c.storedDepth, 3), false);
        AddValue(t, Rec(W(1), c.addNo, c.addDepth, 2), false);
        EXPECT_EQ(t[0].Depth, c.depth) << c.name;
        EXPECT_EQ(t[0].LastDrawNo, c.lastNo) << c.name;
        EXPECT_EQ(t[0].Count, 5) << c.name;
    }
}

TEST(AddValue, PeriodsAreTheExtremeGaps) {
    TStatDrawArray t;
    AddValue(t, Rec(W(1), 0, 0, 0), false); // pre-filled: no history yet
    // The gaps are 13 - 10 = 3 and 20 - 13 = 7. The step from the pre-filled record to draw 10
    // must not count, or the maximum would become 10.
    for (int no : {10, 13, 20})
        AddValue(t, Rec(W(1), no, 30 - no), true);
    EXPECT_EQ(t[0].PeriodMin, 3);
    EXPECT_EQ(t[0].PeriodMax, 7);
    EXPECT_EQ(t[0].Count, 3);
    EXPECT_EQ(t[0].PrevSeenNo, 20);
}

TEST(AddValue, WithoutHistoryOnlyTracksTheLastSeen) {
    TStatDrawArray t;
    AddValue(t, Rec(W(1), 10, 5), false);
    AddValue(t, Rec(W(1), 13, 2), false);
    EXPECT_EQ(t[0].PeriodMin, 0);
    EXPECT_EQ(t[0].PeriodMax, 0);
    EXPECT_EQ(t[0].PrevSeenNo, 13);
    // History resumes from the last seen number even if it was recorded without history.
    AddValue(t, Rec(W(1), 18, 1), true);
    // 18 - 13 = 5; measuring from the first sighting at draw 10 would give 8.
    EXPECT_EQ(t[0].PeriodMin, 5);
}

TEST(StatTableSummary, EmptyAndFilled) {
    TStatDrawArray t;
    TStatSummary s = SummarizeTable(t);
    EXPECT_EQ(s.Total, 0);
    // The minimum starts at the largest int so that any count can lower it; callers see that value
    // when the table is empty.
    EXPECT_EQ(s.MinCount, INT32_MAX);
    EXPECT_EQ(s.MaxCount, 0);
    EXPECT_EQ(s.MaxDepth, 0);
    AddValue(t, Rec(W(1), 5, 3, 4), false);
    AddValue(t, Rec(W(2), 0, 0, 0), false);
    AddValue(t, Rec(W(3), 9, 9, 2), false);
    s = SummarizeTable(t);
    EXPECT_EQ(s.Total, 6);
    // A pre-filled record that never occurred still takes part, so it pulls the minimum down to 0.
    EXPECT_EQ(s.MinCount, 0);
    EXPECT_EQ(s.MaxCount, 4);
    EXPECT_EQ(s.MaxDepth, 9);
}

TEST(StatTableOrder, SortByWordsPutsNegativeIntegersLast) {
    TStatDrawArray t;
    for (int v : {3, -1, 0, 1, -7, 2})
        AddValue(t, Rec(TStatKey::Ints(v), 0, 0), false);
    SortTable(t);
    std::vector<int> order;
    for (const auto& r : t)
        order.push_back(r.Key.Int1());
    // The words compare as unsigned: -7 starts with 0xFFF9 and -1 with 0xFFFF, so both follow the
    // small positive values, and -7 comes first.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, -7, -1}));
    // The index follows the new positions.
    for (int i = 0; i < t.Count(); ++i)
        EXPECT_EQ(t.Find(t[i].Key), i);
}

// A domain of tens of thousands of keys (pairs and triples of numbers) against a plain map.
TEST(StatTableIndex, LargeDomainAgreesWithAMap) {
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> num(0, 300);
    TStatDrawArray t;
    std::map<std::uint64_t, int> counts;
    for (int i = 0; i < 200000; ++i) {
        // Up to 301·40·3 = 36120 different keys are possible. The order in which the arguments
        // call the generator is up to the compiler, so exact keys may differ between builds; the
        // table and the map still receive the same one.
        const TStatKey k = TStatKey::Words(static_cast<std::uint16_t>(num(gen)),
                                           static_cast<std::uint16_t>(num(gen) % 40), 0,
                                           static_cast<std::uint16_t>(num(gen) % 3));
        AddValue(t, Rec(k, i, 1), false);
        ++counts[k.Bits];
    }
    ASSERT_EQ(t.Count(), static_cast<int>(counts.size()));
    EXPECT_GT(t.Count(), 10000);
    for (const auto& [bits, count] : counts) {
        const int pos = t.Find(TStatKey{bits});
        ASSERT_GE(pos, 0);
        EXPECT_EQ(t[pos].Count, count);
    }
    // The first word never exceeds 300 here, so this key cannot have been added.
    EXPECT_FALSE(t.Contains(TStatKey::Words(999, 999)));
    t.Clear();
    EXPECT_EQ(t.Count(), 0);
    EXPECT_FALSE(t.Contains(TStatKey::Words(1, 1)));
    EXPECT_FALSE(t.Contains(W(5)));
    // After Clear the first new key must land at position 0, with no position left over from the
    // old index.
    AddValue(t, Rec(W(5), 1, 1), false);
    EXPECT_EQ(t.Find(W(5)), 0);
}

TEST(StatTableIndex, StampFollowsTheKeySet) {
    TStatDrawArray a;
    const auto empty = a.Stamp();
    AddValue(a, Rec(W(1), 1, 1), false);
    const auto one = a.Stamp();
    EXPECT_NE(one, empty);
    AddValue(a, Rec(W(1), 2, 1), false); // same key: same set
    EXPECT_EQ(a.Stamp(), one);
    TStatDrawArray b = a; // a copy has the same keys
    // Copying keeps the stamp, but adding a key to the copy must give it a new one, or two
    // different key sets would look alike.
    EXPECT_EQ(b.Stamp(), one);
    AddValue(b, Rec(W(2), 2, 1), false);
    EXPECT_NE(b.Stamp(), one);
    TStatDrawArray c;
    AddValue(c, Rec(W(1), 1, 1), false); // same keys built separately: a new stamp is fine
    EXPECT_NE(c.Stamp(), b.Stamp());
}

TEST(LastValueArray, ReturnsTheGapSinceLastSeen) {
    TLastValueArray a;
    EXPECT_EQ(a.UpdateLastSeen(Rec(W(12), 100, 1)), -1);
    EXPECT_EQ(a.UpdateLastSeen(Rec(W(12), 105, 1)), 5);
    EXPECT_EQ(a.UpdateLastSeen(Rec(W(12), 105, 1)), 0); // twice in one draw
    EXPECT_EQ(a.UpdateLastSeen(Rec(W(7), 105, 1)), -1);
    a.Clear();
    // Had Clear kept draw 105, this would return 5 instead of -1.
    EXPECT_EQ(a.UpdateLastSeen(Rec(W(12), 110, 1)), -1);
}
