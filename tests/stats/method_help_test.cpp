// Which local page the help window shows for a method's help address.

#include "stats/stat_class.h"

#include "../test_support.h"
#include "util/file_io.h"

#include <gtest/gtest.h>

using namespace brevant;

TEST(MethodHelp, AddressToPage) {
    test::TempDir dir;
    namespace fs = std::filesystem;
    // The pages of "Vendrel_RUS.chm" unpacked beside it, and a help "file" that is a folder.
    fs::create_directories(dir / "Vendrel_RUS");
    util::WriteFileAtomic(dir / "Vendrel_RUS.chm", "x");
    util::WriteFileAtomic(dir / "Vendrel_RUS" / "Filters_1049_SUMS.htm", "<p>sums</p>");
    fs::create_directories(dir / "unpacked.chm");
    util::WriteFileAtomic(dir / "unpacked.chm" / "Filters_1049_NUMS.htm", "<p>nums</p>");
    util::WriteFileAtomic(dir / "page with space.htm", "<p>x</p>");
    const std::string d = dir.path().string();

    struct Case {
        std::string url;
        fs::path page; // empty: no page
    } cases[] = {
        {"ms-its:" + d + "/Vendrel_RUS.chm::/Filters_1049_SUMS.htm",
         dir / "Vendrel_RUS" / "Filters_1049_SUMS.htm"},
        {"MS-ITS:" + d + "/Vendrel_RUS.chm::/Filters_1049_SUMS.htm",
         dir / "Vendrel_RUS" / "Filters_1049_SUMS.htm"},
        {"ms-its:" + d + "/unpacked.chm::/Filters_1049_NUMS.htm",
         dir / "unpacked.chm" / "Filters_1049_NUMS.htm"},
        {"ms-its:" + d + "/Vendrel_RUS.chm::/Filters_1049_POS1.htm", {}}, // no such page
        {"ms-its:" + d + "/Vendrel_RUS.chm", {}},                         // no page part
        {"ms-its:::/Filters_1049_SUMS.htm", {}},
        {"ms-its:" + d + "/Vendrel_RUS.chm::/../page with space.htm", {}}, // out of the help
        {"ms-its:" + d + "/Vendrel_RUS.chm::/" + d + "/page with space.htm", {}},
        {d + "/page with space.htm", dir / "page with space.htm"},
        {"file://" + d + "/page%20with%20space.htm", dir / "page with space.htm"},
        {"file://localhost" + d + "/page%20with%20space.htm", dir / "page with space.htm"},
        {"file:relative.htm", {}},
        {d, {}}, // a folder is no page
        {"", {}},
        {"%", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stats::HelpPageFile(c.url), c.page) << c.url;
}
