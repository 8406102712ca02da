#include "stats/families/shredding_stats.h"

#include "stats/stat_table.h"
#include "stats_test_support.h"

#include <gtest/gtest.h>

using namespace brevant;
using namespace brevant::stats;
using brevant::test::Comb;
using brevant::test::StatsFixture;

namespace {

// A fixture whose first shredding formula is `formula` with `digits` places.
struct ShreddingFixture : StatsFixture {
    ShreddingFixture(const std::string& formula, int digits,
                     std::initializer_list<model::TCombRec> combs = {})
        : StatsFixture(combs) {
        settings::TShreddingData s;
        s.Formulas[0] = formula;
        s.Digits[0] = digits;
        List().SetShredding(s);
        List().Fill();
    }
    std::unique_ptr<TstShreddingStat> Shr1() { return As<TstShreddingStat>("SHR1"); }
};

int CombValueOf(const std::string& formula, int digits, const model::TCombRec& comb) {
    ShreddingFixture f(formula, digits);
    return f.Shr1()->CombValue(comb, 0, false, 0);
}

} // namespace

TEST(ShreddingStats, Values) {
    struct Case {
        const char* formula;
        int digits;
        model::TCombRec comb;
        int value;
    };
    const Case cases[] = {
        {"(n1+n2+n3)/(n4+n5)", 2, Comb(3, 11, 20, 27, 35), 54},
        {"(n1+n2+n3)/(n4+n5)", 2, Comb(1, 2, 3, 4, 5), 66},
        {"", 2, Comb(1, 2, 3, 4, 5), 0},
        {"N1/7", 3, Comb(1, 2, 3, 4, 5), 142}, // upper-case names work
        {"2.999", 1, Comb(1, 2, 3, 4, 5), 9},
        {"(n1+", 2, Comb(1, 2, 3, 4, 5), 0},        // syntax error
        {"n1/x9", 2, Comb(1, 2, 3, 4, 5), 0},       // unknown name
        {"0.99999", 5, Comb(1, 2, 3, 4, 5), 99999}, // past 65535: not wrapped
    };
    for (const auto& c : cases)
        EXPECT_EQ(CombValueOf(c.formula, c.digits, c.comb), c.value) << c.formula;
}

TEST(ShreddingStats, FullSetSeesZerosForThePreviousDraws) {
    ShreddingFixture f("(n1+p1)/(n2+t2)", 2, {Comb(9, 9, 9, 9, 9), Comb(9, 9, 9, 9, 9)});
    auto stat = f.Shr1();
    // (1+0)/(3+0) = 0.333...
    const auto t = test::CombTable(*stat, Comb(1, 3, 5, 7, 9));
    ASSERT_EQ(t.Count(), 1);
    EXPECT_EQ(stat->ValueToText(t[0]), "33");
    ShreddingFixture div("n1/p1", 2);
    EXPECT_EQ(test::CombTable(*div.Shr1(), Comb(1, 3, 5, 7, 9))[0].Key, TStatKey::Ints(0));
}

TEST(ShreddingStats, DrawsSeeTheTwoDrawsBefore) {
    // Each variable lands in its own decimal places.
    ShreddingFixture f("n1/1000 + p1/100000 + t1/10000000", 7,
                       {Comb(1, 2, 3, 4, 5), Comb(2, 3, 4, 5, 6), Comb(3, 4, 5, 6, 7)});
    auto stat = f.Shr1();
    const auto t = ComputeWindow(*stat, 0, f.High(), false);
    // Draw 1: n1=1, no draws before; draw 2: n1=2, p1=1; draw 3: n1=3, p1=2, t1=1.
    std::vector<int> values;
    for (const auto& r : t)
        values.push_back(r.Key.Int1());
    EXPECT_EQ(values, (std::vector<int>{10000, 20100, 30201}));
    // The chart puts a combination in place of the draw at an index: draws 2 and 1 before it.
    EXPECT_EQ(stat->CombValue(Comb(9, 1, 1, 1, 1), 2, false, 2), 90201);
    // The filter takes the combination as the draw after prevIndex: draws 3 and 2 before it.
    const auto sel = test::Selection({TStatKey::Ints(90302)});
    stat->LoadDraws(-1, 2, false);
    EXPECT_TRUE(stat->MatchesSelection(Comb(9, 1, 1, 1, 1), sel, false, false, 2));
    EXPECT_FALSE(stat->MatchesSelection(Comb(9, 1, 1, 1, 1), sel, false, false, 1));
}

TEST(ShreddingStats, SettingsAreTakenAtCreation) {
    ShreddingFixture f("n5-n1", 3);
    auto stat = f.Shr1();
    EXPECT_EQ(stat->Formula(), "n5-n1");
    EXPECT_EQ(stat->Digits(), 3);
    EXPECT_EQ(f.List().Items(f.Entry("SHR1")).Name(), "Метод шинковки 1: n5-n1");
    EXPECT_EQ(f.As<TstShreddingStat>("SHR2")->Formula(), "(n4+n5)/(n1+n2+n3)");
}
