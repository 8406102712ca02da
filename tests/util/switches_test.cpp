/*
 * Checks how command-line parameters are recognised as switches and how the data folder option is
 * taken out of them. Parsing comes first and leaves the remaining parameters, in which the switch
 * search then looks for a name.
 */
#include "util/switches.h"

#include <gtest/gtest.h>

using namespace brevant::util;

TEST(Switches, PrefixesAndCase) {
    struct Case {
        std::vector<std::string> params;
        const char* name;
        bool expected;
    };
    // The whole word must match, in any letter case, with no prefix or with exactly one of "-",
    // "/", "\" and "--". A third dash or a plus sign is not a prefix, and neither longer nor
    // shorter words count.
    const Case cases[] = {
        {{"-LOADONLY"}, "loadonly", true},
        {{"/loadonly"}, "loadonly", true},
        {{"\\loadonly"}, "loadonly", true},
        {{"--LoadOnly"}, "loadonly", true},
        {{"loadonly"}, "loadonly", true},
        {{"x", "restart"}, "restart", true},
        {{"---loadonly"}, "loadonly", false},
        {{"-loadonlyx"}, "loadonly", false},
        {{"+loadonly"}, "loadonly", false},
        {{"load"}, "loadonly", false},
        {{}, "restart", false},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& p : c.params)
            joined += p + " ";
        EXPECT_EQ(HasSwitch(c.params, c.name), c.expected) << joined << "/ " << c.name;
    }
}

TEST(Switches, DataDirIsNotASwitch) {
    // The word after --data-dir is consumed as the folder, so a folder called "restart" must not
    // trigger the switch of that name.
    const auto line = ParseCommandLine({"--data-dir", "restart", "-fullrefresh"});
    ASSERT_TRUE(line.DataDir.has_value());
    EXPECT_EQ(line.DataDir->string(), "restart");
    EXPECT_FALSE(HasSwitch(line.Params, "restart"));
    EXPECT_TRUE(HasSwitch(line.Params, "fullrefresh"));

    const auto eq = ParseCommandLine({"/loadonly", "--data-dir=/tmp/d"});
    ASSERT_TRUE(eq.DataDir.has_value());
    EXPECT_EQ(eq.DataDir->string(), "/tmp/d");
    EXPECT_EQ(eq.Params, std::vector<std::string>{"/loadonly"});

    // A trailing option without its folder is left as an ordinary parameter.
    const auto bare = ParseCommandLine({"--data-dir"});
    EXPECT_FALSE(bare.DataDir.has_value());
    EXPECT_EQ(bare.Params, std::vector<std::string>{"--data-dir"});
}
