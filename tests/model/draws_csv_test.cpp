#include "model/draws_csv.h"

#include "../test_support.h"
#include "util/error.h"
#include "util/file_io.h"

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

using namespace brevant;
using namespace brevant::model;

TEST(DrawsCsv, SplitFields) {
    using V = std::vector<std::string>;
    struct Case {
        const char* line;
        V fields;
    } cases[] = {
        {"1234;\"5-Jan-21\";15;3;39;22;14", {"1234", "5-Jan-21", "15", "3", "39", "22", "14"}},
        {"  \t1;\"a\"\"b\";2", {"1", "a\"b", "2"}},
        {"1;;2", {"1", "", "2"}},
        {"1;2;", {"1", "2", ""}},
        {"1 2;3", {"1", "2", "3"}}, // a blank inside an unquoted field separates
        {"1 ; 2", {"1", "2"}},
        {"\"x y\";1", {"x y", "1"}},
        {"   ", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCsvFields(c.line), c.fields) << c.line;
}

TEST(DrawsCsv, ImportRules) {
    test::TempDir dir;
    TDrawsArchive a(dir / DrawsFileName);
    for (int i = 1; i <= 100; ++i) {
        TDrawRec d;
        d.Number = i;
        d.Values[0] = 1;
        a.Append(d);
    }
    util::WriteFileAtomic(dir / "in.csv",
                          "\"1-Jan-21\";1;2;3;4;5\r\n"         // six fields: number 101
                          "\"2-Jan-21\";6;7;8;9;10\r\n"        // 102
                          "150;3-Jan-21;11;12;13;14;15\r\n"    // unquoted date reads the same
                          "151;\"4-Jan-21\";1;2;3 4;5;6\r\n"   // eight fields: skipped
                          "   \r\n\r\n"                        // blank lines
                          "152;\"10-Sept-2021\";1;2;3;4;5\r\n" // date cut to 9 characters
                          "153;\"5-Jan-21\";1;2;300;4;5\r\n"   // 300 cannot be a byte: skipped
                          "0;\"5-Jan-21\";1;2;3;4;5\r\n"       // number 0: skipped
                          "50;\"5-Jan-21\";1;2;3;4;5\n"        // existing number: skipped
                          "154;\"5-Jan-21\";a;2;3;4;5");       // unreadable number reads as 0
    EXPECT_EQ(ImportDrawsCsv(a, dir / "in.csv"), 5);
    ASSERT_EQ(a.Count(), 105);
    EXPECT_EQ(a[100].Number, 101);
    EXPECT_EQ(a[101].Number, 102);
    EXPECT_EQ(a[102].Number, 150);
    EXPECT_EQ(a[102].DateText(), "3-Jan-21");
    EXPECT_EQ(a[103].DateText(), "10-Sept-2");
    EXPECT_EQ(a[104].Number, 154);
    EXPECT_EQ(a[104].Values[0], 0);
    EXPECT_EQ(std::filesystem::file_size(dir / DrawsFileName), 105u * 20);

    // A six-field line whose assigned number already exists is skipped.
    util::WriteFileAtomic(dir / "again.csv", "\"9-Jan-21\";1;2;3;4;5\r\n");
    TDrawsArchive b;
    b.SetFilePath(dir / "b.ldr");
    TDrawRec d;
    d.Number = 1;
    b.Append(d);
    EXPECT_EQ(ImportDrawsCsv(b, dir / "again.csv"), 1); // gets 2
    EXPECT_EQ(b[1].Number, 2);
    TDrawRec three = b[1];
    three.Number = 3;
    b.Replace(1, three);
    EXPECT_EQ(ImportDrawsCsv(b, dir / "again.csv"), 0); // would get 3, which exists: skipped

    // An unreadable file leaves the archive unchanged.
    EXPECT_THROW(ImportDrawsCsv(b, dir / "nope.csv"), Error);
    EXPECT_EQ(b.Count(), 2);
}

TEST(DrawsCsv, ExportImportRoundTrip) {
    test::TempDir dir;
    TDrawsArchive a(dir / "a.ldr");
    TDrawRec d;
    d.Number = 1234;
    const std::uint8_t v[5] = {15, 3, 39, 22, 14};
    std::copy(v, v + 5, d.Values);
    d.SetDateText("5-Jan-21");
    a.Append(d);
    d.Number = 1235;
    d.SetDateText("a\"b");
    a.Append(d);
    EXPECT_EQ(DrawsCsvText(a),
              "1234;\"5-Jan-21\";15;3;39;22;14\r\n1235;\"a\"\"b\";15;3;39;22;14\r\n");
    ExportDrawsCsv(a, dir / "out.csv");

    TDrawsArchive b(dir / "b.ldr");
    EXPECT_EQ(ImportDrawsCsv(b, dir / "out.csv"), 2);
    EXPECT_EQ(b.Draws().size(), a.Draws().size());
    EXPECT_EQ(std::memcmp(b.Draws().data(), a.Draws().data(), 40), 0);
}

TEST(DrawsCsv, PublicArchive) {
    BREVANT_REAL_DRAWS(csv);
    // One draw a line and 20 bytes a record, whichever cut of the history the test gets.
    const std::string text = util::ReadFileBytes(csv);
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    ASSERT_GE(lines, 500);
    test::TempDir dir;
    TDrawsArchive a(dir / DrawsFileName);
    EXPECT_EQ(ImportDrawsCsv(a, csv), lines);
    EXPECT_EQ(std::filesystem::file_size(dir / DrawsFileName), 20u * lines);
    EXPECT_EQ(ImportDrawsCsv(a, csv), 0);
    ExportDrawsCsv(a, dir / "out.csv");
    EXPECT_EQ(util::ReadFileBytes(dir / "out.csv"), text);
}
