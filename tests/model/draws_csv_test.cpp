#include "model/draws_csv.h"

#include "../test_support.h"
#include "util/error.h"
#include "util/file_io.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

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

namespace {

// An archive of draws numbered 1..count, each 1;2;3;4;5 of 1-Jan-21, in a file of `dir`.
TDrawsArchive Archive(const test::TempDir& dir, int count, const char* name = DrawsFileName) {
    TDrawsArchive a(dir / name);
    for (int i = 1; i <= count; ++i) {
        TDrawRec d;
        d.Number = i;
        const std::uint8_t v[5] = {1, 2, 3, 4, 5};
        std::copy(v, v + 5, d.Values);
        d.SetDateText("1-Jan-21");
        a.Append(d);
    }
    return a;
}

} // namespace

TEST(DrawsCsv, ImportLineRules) {
    struct Case {
        const char* line;
        int number; // the number the draw is stored under; 0: the line is skipped as bad
    } cases[] = {
        {"\"1-Jan-21\";1;2;3;4;5", 101},          // six fields: the number after the newest draw
        {"150;3-Jan-21;11;12;13;14;15", 150},     // an unquoted date reads the same
        {"150;\"3-Jan-21\";39;38;1;2;3", 150},    // drawn order, any order
        {"151;\"\";1;2;3;4;5", 151},              // no date: allowed
        {"151;\"4-Jan-21\";1;2;3 4;5;6", 0},      // eight fields
        {"151;\"4-Jan-21\";1;2;3;4", 0},          // six fields with a number first
        {"152;\"10-Sept-2021\";1;2;3;4;5", 0},    // a date longer than nine characters
        {"152;\"05-Jan-2021\";1;2;3;4;5", 0},     // ... which cut would read as 2020
        {"152;\"31-Feb-20\";1;2;3;4;5", 0},       // no such day
        {"152;\"1-Xyz-20\";1;2;3;4;5", 0},        // no such month
        {"152;\"a\"\"b\";1;2;3;4;5", 0},          // no date at all
        {"153;\"5-Jan-21\";1;2;300;4;5", 0},      // beyond a byte
        {"153;\"5-Jan-21\";1;2;45;4;5", 0},       // beyond 39
        {"153;\"5-Jan-21\";0;2;3;4;5", 0},        // 0
        {"153;\"5-Jan-21\";1;2;2;4;5", 0},        // a repeated number
        {"153;\"5-Jan-21\";a;2;3;4;5", 0},        // unreadable
        {"153;\"5-Jan-21\";-1;2;3;4;5", 0},       // negative
        {"0;\"5-Jan-21\";1;2;3;4;5", 0},          // draw number 0
        {"-5;\"5-Jan-21\";1;2;3;4;5", 0},         // negative draw number
        {"2147483648;\"5-Jan-21\";1;2;3;4;5", 0}, // beyond 32 bits
        {"2147483647;\"5-Jan-21\";1;2;3;4;5", 2147483647},
        {"x;\"5-Jan-21\";1;2;3;4;5", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        test::TempDir dir;
        TDrawsArchive a = Archive(dir, 100);
        util::WriteFileAtomic(dir / "in.csv", std::string(c.line) + "\r\n");
        const TCsvImportResult r = ImportDrawsCsv(a, dir / "in.csv");
        EXPECT_EQ(r.Imported, c.number > 0 ? 1 : 0);
        EXPECT_EQ(r.Skipped, c.number > 0 ? 0 : 1);
        EXPECT_EQ(r.FirstSkippedLine, c.number > 0 ? 0 : 1);
        ASSERT_EQ(a.Count(), c.number > 0 ? 101 : 100);
        if (c.number > 0) {
            EXPECT_EQ(a[100].Number, c.number);
        }
    }
}

TEST(DrawsCsv, ImportCountsAndNumbers) {
    test::TempDir dir;
    // The newest draw is 9719 although the archive holds fewer draws: a six-field line follows
    // the newest draw, not the count.
    TDrawsArchive a = Archive(dir, 3);
    TDrawRec newest = a[2];
    newest.Number = 9719;
    a.Replace(2, newest);
    util::WriteFileAtomic(dir / "in.csv",
                          "\"1-Jan-21\";1;2;3;4;5\r\n"      // 9720
                          "\"2-Jan-21\";6;7;8;9;10\r\n"     // 9721
                          "   \r\n\r\n"                     // blank lines: not counted
                          "9800;\"3-Jan-21\";1;2;3;4;5\r\n" // 9800
                          "\"4-Jan-21\";1;2;3;4;5\r\n"      // 9801
                          "2;\"5-Jan-21\";1;2;3;4;5\r\n"    // present
                          "9800;\"5-Jan-21\";1;2;3;4;5\r\n" // present (from this file)
                          "9900;\"5-Jan-21\";1;2;2;4;5\r\n" // bad: line 9
                          "9901;\"31-Feb-20\";1;2;3;4;5");  // bad
    const TCsvImportResult r = ImportDrawsCsv(a, dir / "in.csv");
    EXPECT_EQ(r.Imported, 4);
    EXPECT_EQ(r.Skipped, 2);
    EXPECT_EQ(r.Present, 2);
    EXPECT_EQ(r.FirstSkippedLine, 9);
    EXPECT_EQ(ImportResultText(r),
              "Импортировано тиражей: 4, пропущено строк: 2 (первая — строка 9)");
    ASSERT_EQ(a.Count(), 7);
    EXPECT_EQ(a[3].Number, 9720);
    EXPECT_EQ(a[4].Number, 9721);
    EXPECT_EQ(a[5].Number, 9800);
    EXPECT_EQ(a[6].Number, 9801);
    EXPECT_EQ(std::filesystem::file_size(dir / DrawsFileName), 7u * 20);
    EXPECT_EQ(ImportResultText({}), "Импортировано тиражей: 0, пропущено строк: 0");

    // A six-field line whose assigned number already exists is skipped as present.
    util::WriteFileAtomic(dir / "again.csv", "\"9-Jan-21\";1;2;3;4;5\r\n");
    TDrawsArchive b = Archive(dir, 1, "b.ldr");
    EXPECT_EQ(ImportDrawsCsv(b, dir / "again.csv").Imported, 1); // gets 2
    EXPECT_EQ(b[1].Number, 2);
    TDrawRec one = b[0], two = b[1];
    b.Replace(0, two);
    b.Replace(1, one); // the newest is 1 now, and 2 exists
    const TCsvImportResult again = ImportDrawsCsv(b, dir / "again.csv");
    EXPECT_EQ(again.Imported, 0);
    EXPECT_EQ(again.Present, 1);
    EXPECT_EQ(b.Count(), 2);
}

TEST(DrawsCsv, ImportLineEndsAndByteOrderMark) {
    const std::string lines[] = {"81;\"4-Feb-92\";5;8;10;30;38", "82;\"6-Feb-92\";2;9;12;18;21",
                                 "83;\"8-Feb-92\";1;9;12;18;21"};
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"CR LF", lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n"},
        {"LF", lines[0] + "\n" + lines[1] + "\n" + lines[2]},
        {"CR only", lines[0] + "\r" + lines[1] + "\r" + lines[2] + "\r"},
        {"mixed", lines[0] + "\r" + lines[1] + "\n" + lines[2] + "\r\n"},
        {"UTF-8 byte order mark",
         "\xEF\xBB\xBF" + lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        TDrawsArchive a(dir / DrawsFileName);
        util::WriteFileAtomic(dir / "in.csv", c.text);
        const TCsvImportResult r = ImportDrawsCsv(a, dir / "in.csv");
        EXPECT_EQ(r.Imported, 3);
        EXPECT_EQ(r.Skipped, 0);
        ASSERT_EQ(a.Count(), 3);
        EXPECT_EQ(a[0].Number, 81);
        EXPECT_EQ(a[0].DateText(), "4-Feb-92");
        EXPECT_EQ(a[2].Number, 83);
    }
}

TEST(DrawsCsv, ImportRefusesWhatIsNoDrawsFile) {
    test::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");
    util::WriteFileAtomic(dir / "long.csv", "81;\"4-Feb-92\";5;8;10;30;38\r\n" +
                                                std::string(MaxCsvLineBytes + 1, '1') + "\r\n");
    struct Case {
        const char* file;
        const char* message;
    } cases[] = {
        {"fifo", "не является обычным файлом"},
        {"folder", "не является обычным файлом"},
        {"long.csv", "Строка 2 файла \"long.csv\" длиннее 4096 байт"},
        {"missing.csv", "missing.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TDrawsArchive a = Archive(dir, 2);
        try {
            ImportDrawsCsv(a, dir / c.file);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(a.Count(), 2); // unchanged, the good first line of long.csv included
    }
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
    d.SetDateText("6-Jan-21");
    a.Append(d);
    EXPECT_EQ(DrawsCsvText(a),
              "1234;\"5-Jan-21\";15;3;39;22;14\r\n1235;\"6-Jan-21\";15;3;39;22;14\r\n");
    ExportDrawsCsv(a, dir / "out.csv");

    TDrawsArchive b(dir / "b.ldr");
    EXPECT_EQ(ImportDrawsCsv(b, dir / "out.csv").Imported, 2);
    EXPECT_EQ(b.Draws().size(), a.Draws().size());
    EXPECT_EQ(std::memcmp(b.Draws().data(), a.Draws().data(), 40), 0);

    // A double quote in a date text is doubled on export.
    d.SetDateText("a\"b");
    TDrawsArchive quoted;
    quoted.Append(d);
    EXPECT_EQ(DrawsCsvText(quoted), "1235;\"a\"\"b\";15;3;39;22;14\r\n");
}

TEST(DrawsCsv, PublicArchive) {
    BREVANT_REAL_DRAWS(csv);
    // One draw a line and 20 bytes a record, whichever cut of the history the test gets.
    const std::string text = util::ReadFileBytes(csv);
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    ASSERT_GE(lines, 500);
    test::TempDir dir;
    TDrawsArchive a(dir / DrawsFileName);
    const TCsvImportResult first = ImportDrawsCsv(a, csv);
    EXPECT_EQ(first.Imported, lines);
    EXPECT_EQ(first.Skipped, 0);
    EXPECT_EQ(std::filesystem::file_size(dir / DrawsFileName), 20u * lines);
    const TCsvImportResult second = ImportDrawsCsv(a, csv);
    EXPECT_EQ(second.Imported, 0);
    EXPECT_EQ(second.Present, lines);
    ExportDrawsCsv(a, dir / "out.csv");
    EXPECT_EQ(util::ReadFileBytes(dir / "out.csv"), text);
}
