// The rules of the favourites manager that do not depend on its window: names a user types, what
// OK stores, the names export, and the order of the method lists.

#include "stats/stat_list.h"

#include "../test_support.h"
#include "settings/ini_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace brevant;
using namespace brevant::stats;

namespace {

TStatList FilledList() {
    TStatList list;
    list.Fill();
    return list;
}

} // namespace

TEST(FavoriteNames, ShownNameToCustomName) {
    const TStatList list = FilledList();
    const int sums = list.FindCode("SUMS");
    ASSERT_EQ(list.DefaultTitle(sums), "Сумма тиража: все значения");
    struct Case {
        const char* shown;
        const char* custom; // what is stored
    } cases[] = {
        {"Сумма тиража: все значения", ""},
        {"СУММА ТИРАЖА: ВСЕ ЗНАЧЕНИЯ", ""}, // the title in another case is no name of its own
        {"сумма тиража: Все значения", ""},
        {"Сумма тиража", "Сумма тиража"},
        {"Мои суммы", "Мои суммы"},
        {"Сумма тиража: все значения ", "Сумма тиража: все значения "},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.CustomNameFor(sums, c.shown), c.custom) << c.shown;
}

TEST(FavoriteNames, RenameKeepsAName) {
    const TStatList list = FilledList();
    const int nums = list.FindCode("NUMS");
    struct Case {
        const char* input;
        const char* shown;
    } cases[] = {
        {"Мои числа", "Мои числа"},
        {"  Мои числа  ", "Мои числа"},
        {"", "Числа тиража"}, // a blank name gives the title back
        {" \t ", "Числа тиража"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.RenamedText(nums, c.input), c.shown) << '"' << c.input << '"';
}

TEST(FavoriteNames, OkAppliesTicksAndNames) {
    TStatList list = FilledList();
    const int nums = list.FindCode("NUMS"), sums = list.FindCode("SUMS");
    std::vector<TFavoriteChoice> none;
    for (int i = 0; i < list.Count(); ++i)
        none.push_back({i, false, list.DefaultTitle(i)});
    // Nothing ticked: every method is shown again.
    list.ApplyFavoriteChoices(none);
    EXPECT_TRUE(list.AllFavorites());
    EXPECT_EQ(list.FavoritesText(), "");

    auto two = none;
    two[static_cast<std::size_t>(nums)] = {nums, true, "ЧИСЛА ТИРАЖА"};
    two[static_cast<std::size_t>(sums)] = {sums, true, "Мои суммы"};
    two.push_back({-1, true, "ignored"});
    two.push_back({list.Count(), true, "ignored"});
    list.ApplyFavoriteChoices(two);
    EXPECT_FALSE(list.AllFavorites());
    EXPECT_EQ(list.FavoritesText(), "NUMS,SUMS");
    EXPECT_EQ(list.Items(nums).CustomName, "");
    EXPECT_EQ(list.Items(sums).CustomName, "Мои суммы");
}

TEST(FavoriteNames, ExportWritesEveryNameAndLeavesTheList) {
    test::TempDir dir;
    TStatList list = FilledList();
    const int nums = list.FindCode("NUMS"), sums = list.FindCode("SUMS");
    list.Items(sums).CustomName = "Stored";
    list.ExportNames(dir / "names.flt",
                     {{nums, true, "Мои числа"}, {sums, true, "сумма тиража: все значения"}});
    // The list keeps its names until OK.
    EXPECT_EQ(list.Items(nums).CustomName, "");
    EXPECT_EQ(list.Items(sums).CustomName, "Stored");
    const settings::TIniFile ini(dir / "names.flt");
    EXPECT_EQ(ini.Keys("STRINGS_RUS").size(), static_cast<std::size_t>(list.Count()));
    EXPECT_EQ(ini.ReadString("STRINGS_RUS", "NUMS", ""), "Мои числа");
    // A name equal to the title is no custom name: the title is written as it is.
    EXPECT_EQ(ini.ReadString("STRINGS_RUS", "SUMS", ""), "Сумма тиража: все значения");
    EXPECT_EQ(ini.ReadString("STRINGS_RUS", "POS1", ""), list.DefaultTitle(list.FindCode("POS1")));
    EXPECT_FALSE(ini.HasSection("FILTERS"));
}

TEST(FavoriteNames, MethodListOrder) {
    TStatList list = FilledList();
    const auto inListOrder = list.ListedStatistics();
    ASSERT_FALSE(inListOrder.empty());
    EXPECT_TRUE(std::is_sorted(inListOrder.begin(), inListOrder.end()));
    for (int i : inListOrder)
        EXPECT_TRUE(list.IsAvailable(i) && list.IsStatistic(i) && list.IsVisible(i));

    // Ordered: by the shown name ignoring case; favourites only.
    list.SetFavoritesText("SUMS,NUMS,POS1,EVEN");
    list.Items(list.FindCode("POS1")).CustomName = "а первое";
    list.Items(list.FindCode("EVEN")).CustomName = "Б чётные";
    list.SetShowGroupName(false);
    list.SetOrdered(true);
    std::vector<std::string> codes;
    for (int i : list.ListedStatistics())
        codes.push_back(list.Items(i).Code());
    EXPECT_EQ(codes, (std::vector<std::string>{"POS1", "EVEN", "SUMS", "NUMS"}));
    list.SetOrdered(false);
    codes.clear();
    for (int i : list.ListedStatistics())
        codes.push_back(list.Items(i).Code());
    EXPECT_EQ(codes, (std::vector<std::string>{"NUMS", "EVEN", "SUMS", "POS1"}));
}
