// Selected rows of a statistics table as one keep/remove step of the combination list.

#include "combs/stat_filter.h"

#include "stats/stat_table.h"
#include "util/error.h"

#include <gtest/gtest.h>

using namespace brevant;
using namespace brevant::combs;

namespace {

// One draw in the archive, the full combination list and the table of one statistic. The row
// pointers handed out by Rows point into this table, so they are good only while the fixture lives
// and the table is not recomputed.
struct Fixture {
    model::TDrawsArchive archive;
    stats::TStatList list;
    TCombList combs;
    stats::TStatTable table;

    explicit Fixture(const char* code) {
        model::TDrawRec d;
        d.Number = 1;
        const std::uint8_t v[5] = {1, 2, 3, 4, 5};
        std::copy(v, v + 5, d.Values);
        archive.Append(d);
        list.SetDraws(&archive.Draws());
        list.Fill();
        combs.GenerateCombs({GenFull, ""}, true);
        table = stats::ComputeStatTable(list, list.FindCode(code), {});
    }

    // The rows whose value texts are given, in that order.
    std::vector<const stats::TStatRow*> Rows(std::initializer_list<const char*> values) const {
        // A text that matches no row is skipped silently, and a text given twice yields the same
        // pointer twice; the duplicate case below relies on that.
        std::vector<const stats::TStatRow*> rows;
        for (const char* v : values)
            for (const auto& r : table.Rows)
                if (r.Texts[stats::scValue] == v) rows.push_back(&r);
        return rows;
    }
};

} // namespace

TEST(StatFilter, SelectionKeepsDisplayOrderAndCountsAValueOnce) {
    Fixture f("NUMS");
    struct Case {
        std::initializer_list<const char*> values;
        int count;
        const char* text;
    } cases[] = {
        {{"21", "7"}, 2, "21; 7"},
        {{"7", "7", "21"}, 2, "7; 21"},
        {{}, 0, ""},
    };
    for (const auto& c : cases) {
        // For 7, 7, 21 three pointers go in, but the selection holds two values and the text names
        // 7 once. The order is that of the rows passed in, not numeric: 21 before 7 stays so.
        const auto s = StatRowsSelection(f.Rows(c.values));
        EXPECT_EQ(s.Values.Count(), c.count) << c.text;
        EXPECT_EQ(s.Text, c.text);
    }
}

// The NUMS cases split the 575757 combinations into 139860 with 7 or 21 and 435897 without. The
// sums 15 and 16 are each reached by one combination, 1 2 3 4 5 and 1 2 3 4 6, so removing both
// takes away exactly two.
TEST(StatFilter, RowsCutTheList) {
    struct Case {
        const char* code;
        std::initializer_list<const char*> values;
        bool remove;
        int count;
    } cases[] = {
        {"NUMS", {"7", "21"}, false, 139860},
        {"NUMS", {"7", "21"}, true, 435897},
        {"SUMS", {"15"}, false, 1},
        {"SUMS", {"15", "16"}, true, model::TotalCombs - 2},
    };
    for (const auto& c : cases) {
        // The table belongs to one statistic, so each case needs a fixture built for its own code.
        Fixture f(c.code);
        const int entry = f.list.FindCode(c.code);
        ASSERT_TRUE(
            FilterByStatRows(f.combs, f.list, entry, f.Rows(c.values), c.remove, f.archive, false));
        EXPECT_EQ(f.combs.CombCount(), c.count) << c.code;
        ASSERT_EQ(f.combs.History().size(), 1u);
        const auto& row = f.combs.History().back();
        EXPECT_EQ(row.Caption, f.list.DisplayName(entry, true));
        EXPECT_EQ(row.Image, c.remove ? HistoryRemoved : HistoryKept);
        EXPECT_EQ(row.Count, c.count);
        // One undo must bring back the whole list, which shows the filter was recorded as a single
        // step.
        EXPECT_TRUE(f.combs.Undo());
        EXPECT_EQ(f.combs.CombCount(), model::TotalCombs);
    }
}

// An empty selection and one holding just a null row are both refused by returning false, while an
// entry index of -1 throws even with a valid row. The checks at the end cover all three calls: no
// combination lost, no history row and nothing to undo.
TEST(StatFilter, NoRowsOrNoMethodChangeNothing) {
    Fixture f("NUMS");
    const int nums = f.list.FindCode("NUMS");
    EXPECT_FALSE(FilterByStatRows(f.combs, f.list, nums, {}, false, f.archive, false));
    EXPECT_FALSE(FilterByStatRows(f.combs, f.list, nums, {nullptr}, false, f.archive, false));
    EXPECT_THROW(FilterByStatRows(f.combs, f.list, -1, f.Rows({"7"}), false, f.archive, false),
                 Error);
    EXPECT_EQ(f.combs.CombCount(), model::TotalCombs);
    EXPECT_TRUE(f.combs.History().empty());
    EXPECT_FALSE(f.combs.CanUndo());
}
