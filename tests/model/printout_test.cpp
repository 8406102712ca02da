#include "model/printout.h"

#include "../test_support.h"
#include "model/dates.h"
#include "util/error.h"
#include "util/file_io.h"
#include "util/text.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace brevant;
using namespace brevant::model;

namespace {

constexpr int Jan1998 = 19980101;

std::string Values(const TDrawRec& d) {
    return fmt::format("{} {} {} {} {}", d.Values[0], d.Values[1], d.Values[2], d.Values[3],
                       d.Values[4]);
}

TEST(PrintoutTest, OnlyDrawsFromTheDateOnAreTakenNumberedByLine) {
    const std::string text = "Draw Date,Draw,Number 1,Number 2,Number 3,Number 4,Number 5\n"
                             "4-Jan-21,9,1,2,3,4,5\n"
                             "5-Jan-21,10,6,7,8,9,10\n"
                             "8-Jan-21,11,11,12,13,14,15\n";
    const auto r = FetchResults(text, 20210106);
    ASSERT_EQ(r.Draws.size(), 1u);
    EXPECT_EQ(r.Draws[0].Number, 3);
    EXPECT_EQ(r.Draws[0].DateText(), "8-Jan-21");
    EXPECT_EQ(Values(r.Draws[0]), "11 12 13 14 15");
    EXPECT_EQ(r.Skipped, 0);
}

TEST(PrintoutTest, LinesAndFieldsAreReadAsTheLayoutSays) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected; // "number date values" per taken draw, joined by "|"
        int skipped;
    };
    const Case cases[] = {
        {"CR LF line ends", "h\r\n1-Feb-20,1,1,2,3,4,5\r\n2-Feb-20,2,6,7,8,9,10\r\n",
         "1 1-Feb-20 1 2 3 4 5|2 2-Feb-20 6 7 8 9 10", 0},
        {"lone CR line ends", "h\r1-Feb-20,1,1,2,3,4,5\r2-Feb-20,2,6,7,8,9,10",
         "1 1-Feb-20 1 2 3 4 5|2 2-Feb-20 6 7 8 9 10", 0},
        {"an empty second field shifts the numbers", "h\n1-Feb-20,,1,2,3,4,5,6\n",
         "1 1-Feb-20 2 3 4 5 6", 0},
        {"further fields are ignored", "h\n1-Feb-20,x,1,2,3,4,5,77,88\n", "1 1-Feb-20 1 2 3 4 5",
         0},
        {"the date is cut to nine characters", "h\n 01-Feb-2020 ,x,1,2,3,4,5\n",
         "1 01-Feb-20 1 2 3 4 5", 0},
        {"blanks around numbers", "h\n1-Feb-20, x , 1 , 2 ,3, 4,5 \n", "1 1-Feb-20 1 2 3 4 5", 0},
        {"only the header", "Draw Date,Draw\n", "", 0},
        {"empty text", "", "", 0},
        {"an empty line is no draw", "h\n\n1-Feb-20,x,1,2,3,4,5\n", "2 1-Feb-20 1 2 3 4 5", 0},
        {"numbers out of range are skipped and counted",
         "h\n1-Feb-20,x,1,2,3,4,40\n2-Feb-20,x,0,2,3,4,5\n3-Feb-20,x,1,2,3,4,5\n",
         "3 3-Feb-20 1 2 3 4 5", 2},
        {"repeated numbers are skipped", "h\n1-Feb-20,x,1,2,3,4,4\n", "", 1},
        {"a missing number is skipped", "h\n1-Feb-20,x,1,2,3,4\n", "", 1},
        {"a number beyond a byte is skipped", "h\n1-Feb-20,x,1,2,3,4,261\n", "", 1},
        {"old bad lines are not counted", "h\n1-Feb-97,x,1,1,1,1,1\n", "", 0},
    };
    for (const auto& c : cases) {
        const auto r = FetchResults(c.text, Jan1998);
        std::string got;
        for (const auto& d : r.Draws) {
            if (!got.empty()) got += "|";
            got += fmt::format("{} {} {}", d.Number, d.DateText(), Values(d));
        }
        EXPECT_EQ(got, c.expected) << c.name;
        EXPECT_EQ(r.Skipped, c.skipped) << c.name;
    }
}

TEST(PrintoutTest, ABadDateFailsTheWholeText) {
    const std::string text = "h\n1-Feb-20,x,1,2,3,4,5\n1-Foo-20,x,1,2,3,4,5\n";
    EXPECT_THROW(FetchResults(text, Jan1998), Error);
}

TEST(PrintoutTest, TheSamplePrintoutFromNineteenNinetyEight) {
    const std::string text =
        util::ReadFileBytes(std::filesystem::path(BREVANT_TEST_DATA) / "printout-sample.txt");
    const auto all = FetchResults(text, 0);
    ASSERT_EQ(all.Draws.size(), 300u);
    const auto from98 = FetchResults(text, Jan1998);
    ASSERT_EQ(from98.Draws.size(), 239u);
    EXPECT_EQ(from98.Draws.front().Number, 62);
    EXPECT_EQ(from98.Draws.front().DateText(), "1-Jan-98");
    EXPECT_EQ(Values(from98.Draws.front()), "11 22 29 32 38");
    EXPECT_EQ(from98.Draws.back().Number, 300);
}

// The whole shared printout when it is at hand, else the sample kept with the tests.
TEST(PrintoutTest, TheRealPrintoutFromNineteenNinetyEight) {
    auto file = test::SharedDataFile("fantasy5-printout.txt");
    if (file.empty()) file = test::TestDataFile("printout-sample.txt");
    const std::string text = util::ReadFileBytes(file);
    // Recounted from the two-digit years alone: the history begins in 1992.
    int lines = 0, expected = 0, first = 0;
    for (const auto line : util::SplitWords(text, "\r\n")) {
        if (lines++ == 0) continue;
        const auto date = util::SplitWords(line, ",")[0];
        const int yy = std::stoi(std::string(date.substr(date.size() - 2)));
        if (yy >= 92 && yy <= 97) continue;
        ++expected;
        if (!first) first = lines - 1;
    }
    const auto r = FetchResults(text, Jan1998);
    ASSERT_EQ(static_cast<int>(r.Draws.size()), expected);
    EXPECT_EQ(r.Skipped, 0);
    EXPECT_EQ(r.Draws.front().Number, first);
    EXPECT_EQ(r.Draws.front().DateText(), "1-Jan-98");
    EXPECT_EQ(r.Draws.back().Number, lines - 1);
}

} // namespace
