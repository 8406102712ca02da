#include "../test_support.h"
#include "util/file_io.h"

#include <gtest/gtest.h>

using namespace brevant;

TEST(CombsCli, StepsPrintHistoryRows) {
    test::TempDir dir;
    util::WriteFileAtomic(dir / "in.csv",
                          "1;\"4-Feb-92\";1;2;3;4;5\r\n2;\"6-Feb-92\";1;2;3;4;6\r\n");
    ASSERT_EQ(test::RunCli(dir.path(), "import-csv '" + (dir / "in.csv").string() + "'").status, 0);

    auto r = test::RunCli(dir.path(), "combs --keep 'NUMS:7|21'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "{ num } Числа тиража [ N ]\t7; 21\t139860\n");

    r = test::RunCli(dir.path(), "combs --remove 'NUMS:7|21' --exclude-last 2 --keep SUMS:15 "
                                 "--out '" +
                                     (dir / "o.lcv").string() + "'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "{ num } Числа тиража [ N ]\t7; 21\t435897\n"
                     "Последние тиражи\t2\t435895\n"
                     "{ sum } Сумма тиража: все значения [ NG ]\t15\t0\n");
    EXPECT_EQ(util::ReadFileBytes(dir / "o.lcv"), "");

    // The window ends at the offset: with offset 1 only draw 1 is known, so 1 2 3 4 6 survives.
    r = test::RunCli(dir.path(), "combs --mode 2 --params 1,2,3,4,5,6 --offset 1 --exclude-last 5 "
                                 "--out '" +
                                     (dir / "m.lcv").string() + "'");
    EXPECT_EQ(r.out, "Последние тиражи\t5\t5\n");
    EXPECT_EQ(util::ReadFileBytes(dir / "m.lcv"),
              "1;2;3;4;6\r\n1;2;3;5;6\r\n1;2;4;5;6\r\n1;3;4;5;6\r\n2;3;4;5;6\r\n");

    for (const char* bad : {"combs --keep NUMS", "combs --keep 'XXXX:1'", "combs --keep 'NUMS:77'",
                            "combs --exclude-last -1", "combs --window 0"})
        EXPECT_NE(test::RunCli(dir.path(), bad).status, 0) << bad;
}
