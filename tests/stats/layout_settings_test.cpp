// The methods whose values follow the layout settings (differences, channels, matrix, segments):
// their place in the registry, their parameter ranges under other settings, evaluation and
// matching agreeing for every one of them, and the comparison files a settings change rebuilds.

#include "stats/families/channel_stats.h"
#include "stats/number_classes.h"
#include "stats/prefetch.h"
#include "stats/stat_table.h"

#include "../test_support.h"
#include "stats_test_support.h"
#include "util/file_io.h"

#include <gtest/gtest.h>
#include <random>
#include <set>

using namespace brevant;
using namespace brevant::stats;
using brevant::test::Comb;
using brevant::test::StatsFixture;

namespace {

std::vector<std::string> CodesOfGroups(const TStatList& list, int low, int high) {
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i) {
        const int g = list.Items(i).StatClass->GroupIndex;
        if (g >= low && g <= high) out.push_back(list.Items(i).Code());
    }
    return out;
}

std::vector<std::string> Codes(std::initializer_list<const char*> fixed, const char* pattern,
                               int low, int high) {
    std::vector<std::string> out(fixed.begin(), fixed.end());
    for (int p = low; p <= high; ++p)
        out.push_back(FormatPattern(pattern, std::vector<std::string>{std::to_string(p)}));
    return out;
}

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

constexpr std::string_view EightSegments = "111112222233333444445555566666777778888";

void Configure(TStatList& list, int channelSize, int cols, std::string_view segments) {
    auto config = list.Config();
    config.ChannelSize = channelSize;
    config.MatrixCols = cols;
    config.MatrixSegments = model::TextToSegments(segments);
    list.SetConfig(config);
    list.Fill();
}

// The entries of groups 2..5 in list order, for given channel, column and segment ranges.
std::vector<std::string> Expected(int channels, int cols, int rows, int segLow, int segHigh) {
    return Concat({
        {"DIFA", "DIFM", "DIFD", "DIFO", "DIFK"},
        {"CHAN", "CHNV", "CHNC"},
        {"COLS", "ROWS", "COLV", "ROWV", "COLN", "ROWN", "COLM", "ROWM", "COLA", "ROWA", "COLC",
         "ROWC"},
        {"SGMS", "SGMV", "SGMC"},
        {"KDS2", "KDS3", "KDS4", "KCM2", "KCM3", "KCM4", "KCS2", "KCS3", "KCS4",
         "KFM2", "KFM3", "KFM4", "KFS2", "KFS3", "KFS4", "KRM2", "KRM3", "KRM4",
         "KRS2", "KRS3", "KRS4", "KGM2", "KGM3", "KGM4", "KGS2", "KGS3", "KGS4"},
        Codes({}, "CHN%d", 1, channels),
        Codes({}, "COL%d", 1, cols),
        Codes({}, "ROW%d", 1, rows),
        Codes({}, "SGM%d", segLow, segHigh),
    });
}

} // namespace

TEST(LayoutSettings, RegistryListsTheGroupsInOrder) {
    TStatList list;
    list.Fill();
    EXPECT_EQ(CodesOfGroups(list, 2, 5), Expected(8, 5, 8, 1, 1));
    // Channel size 10, 13 columns, eight segments.
    Configure(list, 10, 13, EightSegments);
    EXPECT_EQ(CodesOfGroups(list, 2, 5), Expected(4, 13, 3, 1, 8));
    // The first and the last column count; channels as wide as the range.
    Configure(list, 39, 1, "0");
    EXPECT_EQ(CodesOfGroups(list, 2, 5), Expected(1, 1, 39, 0, 1));
    Configure(list, 3, 39, "9");
    EXPECT_EQ(CodesOfGroups(list, 2, 5), Expected(13, 39, 1, 1, 9));
}

// For every method of these groups, under several layouts, in both number orders and for damaged
// combinations: each value a combination shows matches when selected alone, and a selection of
// every other value does not match. Chart methods give the same value as their one table row.
TEST(LayoutSettings, EvaluationAndMatchingAgree) {
    StatsFixture f({Comb(1, 2, 3, 4, 5)});
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> number(1, 39), anyByte(0, 255);
    const auto randomComb = [&](bool damaged) {
        model::TCombRec c;
        for (int i = 0; i < 5;) {
            const int v = damaged && i == 2 ? anyByte(rng) : number(rng);
            if (!model::CombHasNumber(c, v)) c[i++] = static_cast<std::uint8_t>(v);
        }
        return c;
    };
    struct Layout {
        int channelSize, cols;
        std::string_view segments;
    };
    for (const Layout& layout : {Layout{5, 5, ""}, Layout{10, 13, EightSegments},
                                 Layout{3, 39, "0123456789"}, Layout{39, 1, "9"}}) {
        Configure(f.List(), layout.channelSize, layout.cols, layout.segments);
        for (int e = 0; e < f.List().Count(); ++e) {
            const TStatMethod& m = f.List().Items(e);
            if (m.StatClass->GroupIndex < 2 || m.StatClass->GroupIndex > 5) continue;
            auto stat = f.List().CreateStat(e);
            auto* graph = dynamic_cast<TCustomGraphStat*>(stat.get());
            for (int trial = 0; trial < 40; ++trial) {
                const auto comb = randomComb(trial % 4 == 3);
                // The combination's values, as the draw after the newest one shows them.
                f.Draws().back() = test::Draw(1, comb);
                TStatDrawArray own;
                TStatState state;
                TLastValueArray last;
                stat->EvaluateDraw(0, 0, false, own, state, last);
                if (f.List().HasFullSet(e)) {
                    const auto byComb = test::CombTable(*stat, comb);
                    ASSERT_EQ(byComb.Count(), own.Count()) << m.Code();
                    for (const auto& r : own)
                        EXPECT_EQ(byComb[byComb.Find(r.Key)].Count, r.Count) << m.Code();
                }
                if (graph) {
                    ASSERT_EQ(own.Count(), 1) << m.Code();
                    EXPECT_EQ(graph->CombValue(comb, 0, false, 0), own[0].Key.Word(1));
                    EXPECT_EQ(graph->DrawValue(0, 0, false), own[0].Key.Word(1));
                }
                for (const auto& r : own) {
                    const auto sel = test::Selection({r.Key});
                    EXPECT_TRUE(stat->MatchesSelection(comb, sel, false, false, 0))
                        << m.Code() << " " << model::CombToText(comb) << " "
                        << stat->ValueToText(r);
                }
                // Every value other combinations show, but none of this one's.
                TStatDrawArray others;
                for (int k = 0; k < 30; ++k) {
                    f.Draws().back() = test::Draw(1, randomComb(false));
                    stat->EvaluateDraw(0, 0, k % 2 == 0, others, state, last);
                }
                TStatDrawArray rest;
                for (const auto& r : others)
                    if (!own.Contains(r.Key)) AddValue(rest, r, false);
                EXPECT_FALSE(stat->MatchesSelection(comb, rest, true, false, 0))
                    << m.Code() << " " << model::CombToText(comb);
            }
        }
    }
}

// A settings change rebuilds the comparison files of exactly the groups it touches.
TEST(LayoutSettings, ChangedSettingsRebuildTheirGroups) {
    test::TempDir dir;
    StatsFixture f;
    const settings::TConfigData before = f.List().Config();
    settings::TConfigData after = before;
    after.ChannelSize = 20;
    after.MatrixSegments = model::TextToSegments("2");
    f.List().SetConfig(after);
    f.List().Fill();
    // Well-formed stand-ins for every file, so that only a rebuild writes one.
    TStatDrawArray tiny;
    TStatValueRec r;
    r.Count = 7;
    AddValue(tiny, r, false);
    const std::string standIn = EncodePrefetch(tiny);
    std::set<std::string> fullSet;
    for (int i = 0; i < f.List().Count(); ++i) {
        if (!f.List().HasFullSet(i)) continue;
        fullSet.insert(f.List().Items(i).Code());
        const auto path = PrefetchPath(dir.path(), f.List().Items(i).Code());
        std::filesystem::create_directories(path.parent_path());
        util::WriteFileAtomic(path, standIn);
    }
    const TGroupSet groups = ChangedLayoutGroups(settings::CompareConfig(before, after));
    const auto result = CreateAllPrefetch(f.List(), dir.path(), false, true, groups);
    EXPECT_TRUE(result.Errors.empty());
    const std::set<std::string> rebuilt = {"CHAN", "CHNV", "CHNC", "CHN1", "CHN2",
                                           "SGMS", "SGMV", "SGMC", "SGM1", "SGM2"};
    EXPECT_EQ(result.Built, static_cast<int>(rebuilt.size()));
    EXPECT_EQ(result.Kept, static_cast<int>(fullSet.size() - rebuilt.size()));
    for (const auto& code : fullSet) {
        const std::string bytes = util::ReadFileBytes(PrefetchPath(dir.path(), code));
        EXPECT_EQ(bytes == standIn, rebuilt.count(code) == 0) << code;
    }
    // The rebuilt channel counts follow the new size: two channels of twenty (19) numbers.
    const auto chnv = DecodePrefetch(util::ReadFileBytes(PrefetchPath(dir.path(), "CHNV")));
    ASSERT_TRUE(chnv);
    EXPECT_EQ(chnv->Records.size(), 2u * 6u);
}

// The combination methods answer the next sighting of a value from an index of the later draws;
// the answers are those of the plain draw-by-draw scan.
TEST(LayoutSettings, NextSightingOfCombinationValues) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> number(1, 39);
    StatsFixture f;
    for (int n = 1; n <= 60; ++n) {
        model::TCombRec c;
        for (int i = 0; i < 5;) {
            const int v = number(rng);
            if (!model::CombHasNumber(c, v)) c[i++] = static_cast<std::uint8_t>(v);
        }
        f.Draws().push_back(test::Draw(100 + n, c));
    }
    for (const char* code : {"KDS2", "KDS4", "KCM2", "KCS3", "KFM3", "KRS2", "KGM4"}) {
        auto stat = f.Stat(code);
        for (bool sorted : {false, true}) {
            const auto window = ComputeWindow(*stat, 10, 39, sorted);
            for (const auto& r : window)
                for (int from : {0, 25, 40, 59, 60})
                    EXPECT_EQ(stat->FindNextDraw(r, from, sorted, 39),
                              stat->TCustomStat::FindNextDraw(r, from, sorted, 39))
                        << code << " " << stat->ValueToText(r) << " from " << from;
        }
    }
}
