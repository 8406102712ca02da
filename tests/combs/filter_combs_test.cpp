/*
 * Runs single keep and remove steps through FilterCombs and checks the list that remains, the
 * history row it leaves and the way back through Undo. The fixture starts from the full list and
 * an archive of one draw. Each step creates a fresh statistic by code, turns plain numbers into a
 * selection and filters the shared list, so later steps in a test work on what earlier ones left.
 */
#include "combs/filter_combs.h"

#include "stats/custom_stat.h"
#include "stats/stat_list.h"

#include <gtest/gtest.h>

using namespace brevant;
using namespace brevant::combs;

namespace {

// The statistics list receives a pointer to the archive's draws, so the archive is declared first
// and destroyed last.
struct Fixture {
    model::TDrawsArchive archive;
    stats::TStatList list;
    TCombList combs;

    Fixture() {
        model::TDrawRec d;
        d.Number = 1;
        const std::uint8_t v[5] = {1, 2, 3, 4, 5};
        std::copy(v, v + 5, d.Values);
        archive.Append(d);
        list.SetDraws(&archive.Draws());
        list.Fill();
        combs.GenerateCombs({GenFull, ""}, true);
    }

    stats::TStatDrawArray Selection(std::initializer_list<int> numbers) {
        stats::TStatDrawArray s;
        for (int n : numbers) {
            stats::TStatValueRec r;
            r.Key = stats::TStatKey::Words(static_cast<std::uint16_t>(n));
            s.AppendNew(r);
        }
        return s;
    }

    void Step(const char* code, std::initializer_list<int> numbers, bool remove) {
        auto stat = list.CreateStat(list.FindCode(code));
        // The values text is fixed, whatever numbers are selected; it is only stored for the
        // history row.
        FilterCombs(combs, *stat, Selection(numbers), remove, code, "7; 21", archive, false);
    }
};

} // namespace

TEST(FilterCombs, KeepRemoveAndUndo) {
    Fixture f;
    f.Step("NUMS", {7, 21}, false);
    // Keeping takes combinations with at least one of the two numbers: 575757 in all less the
    // 435897 that can be drawn from the other 37.
    EXPECT_EQ(f.combs.CombCount(), 139860);
    ASSERT_EQ(f.combs.History().size(), 1u);
    EXPECT_EQ(f.combs.History()[0].Image, HistoryKept);
    EXPECT_EQ(f.combs.History()[0].Count, 139860);
    EXPECT_EQ(f.combs.History()[0].Values, "7; 21");

    EXPECT_TRUE(f.combs.Undo());
    ASSERT_EQ(f.combs.CombCount(), model::TotalCombs);
    EXPECT_EQ(f.combs[0], (model::TCombRec{{1, 2, 3, 4, 5}}));
    EXPECT_TRUE(f.combs.History().empty());

    f.Step("NUMS", {7, 21}, true);
    EXPECT_EQ(f.combs.CombCount(), 435897);
    EXPECT_EQ(f.combs.History()[0].Image, HistoryRemoved);

    // Sums: keeping the sum 15 leaves 1 2 3 4 5 alone.
    f.Step("SUMS", {15}, false);
    // 1 2 3 4 5 holds neither 7 nor 21, so it survived the remove step before this one.
    ASSERT_EQ(f.combs.CombCount(), 1);
    EXPECT_EQ(f.combs[0], (model::TCombRec{{1, 2, 3, 4, 5}}));
}

TEST(FilterCombs, EmptyListStaysEmptyWithoutHistory) {
    Fixture f;
    f.combs.GenerateCombs({GenAnyOf, ""}, true);
    f.Step("NUMS", {7}, false);
    EXPECT_EQ(f.combs.CombCount(), 0);
    EXPECT_TRUE(f.combs.History().empty());
    EXPECT_FALSE(f.combs.CanUndo());
}

TEST(FilterCombs, ValuesText) {
    EXPECT_EQ(JoinValuesText({"7", "", "21"}), "7; 21");
    EXPECT_EQ(JoinValuesText({"", ""}), "");
}
