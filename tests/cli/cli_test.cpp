#include "../test_support.h"
#include "util/file_io.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace brevant;

TEST(Cli, DrawsCommands) {
    test::TempDir dir;
    auto r = test::RunCli(dir.path(), "info");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "draws: 0\ndata: " + dir.path().string() + "\n");

    util::WriteFileAtomic(dir / "in.csv",
                          "81;\"4-Feb-92\";5;8;10;30;38\r\n82;\"6-Feb-92\";2;9;12;18;21\r\n");
    r = test::RunCli(dir.path(), "import-csv '" + (dir / "in.csv").string() + "'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "imported: 2, skipped: 0\n");
    r = test::RunCli(dir.path(), "draws --last 1");
    EXPECT_EQ(r.out, "82;6-Feb-92;2;9;12;18;21\n");
    r = test::RunCli(dir.path(), "info");
    EXPECT_EQ(r.out, "draws: 2\nnewest: 82 6-Feb-92\ndata: " + dir.path().string() + "\n");
    r = test::RunCli(dir.path(), "export-csv '" + (dir / "out.csv").string() + "'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(util::ReadFileBytes(dir / "out.csv"), util::ReadFileBytes(dir / "in.csv"));
}

TEST(Cli, FailuresAreOneLineAndNonZero) {
    test::TempDir dir;
    auto r = test::RunCli(dir.path(), "import-csv '" + (dir / "missing.csv").string() + "'");
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
    EXPECT_EQ(r.out.rfind("brevant: ", 0), 0u);
    r = test::RunCli(dir.path(), "no-such-command");
    EXPECT_NE(r.status, 0);
    r = test::RunCli(dir.path(), "draws --last x");
    EXPECT_NE(r.status, 0);
}
