#include "combs/comb_list.h"

#include "../test_support.h"
#include "util/error.h"
#include "util/file_io.h"

#include <gtest/gtest.h>

using namespace brevant;
using namespace brevant::combs;
using model::TCombRec;

namespace {

TCombRec C(int a, int b, int c, int d, int e) {
    return TCombRec{{static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b),
                     static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(d),
                     static_cast<std::uint8_t>(e)}};
}

model::TDrawRec Draw(int number, TCombRec c) {
    model::TDrawRec d;
    d.Number = number;
    std::copy(c.Numbers, c.Numbers + 5, d.Values);
    return d;
}

TCombList Generated(int mode = GenFull, const char* params = "") {
    TCombList l;
    EXPECT_EQ(l.GenerateCombs({mode, params}, true), "");
    return l;
}

} // namespace

TEST(CombList, GenerationModes) {
    const TCombList full = Generated();
    ASSERT_EQ(full.CombCount(), model::TotalCombs);
    EXPECT_EQ(full[0], C(1, 2, 3, 4, 5));
    EXPECT_EQ(full[1], C(1, 2, 3, 4, 6));
    EXPECT_EQ(full[full.CombCount() - 1], C(35, 36, 37, 38, 39));

    struct Case {
        int mode;
        const char* params;
        int count;
    } cases[] = {
        {GenAnyOf, "5; 7", 575757 - 435897}, // 139 860
        {GenOnlyFrom, "1,2,3,4,5,6", 6},
        {GenNoneOf, "1;2;3;4;5;6", 237336}, // C(33,5)
        {GenAnyOf, "", 0},
        {GenOnlyFrom, "", 0},
        {GenNoneOf, "", 575757},
        {GenAnyOf, ";;x;7;;", 575757 - 501942}, // only 7 counts: C(38,5) lack it
        {9, "1", 575757},                       // unknown mode: full list
    };
    for (const auto& c : cases)
        EXPECT_EQ(Generated(c.mode, c.params).CombCount(), c.count) << c.mode << " " << c.params;
}

TEST(CombList, FilesReadWhatTheyCan) {
    test::TempDir dir;
    util::WriteFileAtomic(dir / "a.lcv",
                          "1;2;3;4;5\r\n\r\n1,2,3,4\r\n 6 , 7 ; 8;9;10\r\nx;1;2;3;4\n");
    TCombList l;
    l.ReadCombsFile(dir / "a.lcv");
    ASSERT_EQ(l.CombCount(), 3);
    EXPECT_EQ(l[0], C(1, 2, 3, 4, 5));
    EXPECT_EQ(l[1], C(6, 7, 8, 9, 10));
    EXPECT_EQ(l[2], C(0, 1, 2, 3, 4)); // a word that is not a number gives 0

    l.WriteCombsFile(dir / "b.lcv");
    EXPECT_EQ(util::ReadFileBytes(dir / "b.lcv"), "1;2;3;4;5\r\n6;7;8;9;10\r\n0;1;2;3;4\r\n");
    EXPECT_THROW(l.ReadCombsFile(dir / "missing.lcv"), Error);
    EXPECT_THROW(l.WriteCombsFile(dir / "no" / "c.lcv"), Error);

    // Mode 4 reads the file named by the parameters.
    TCombList g;
    EXPECT_EQ(g.GenerateCombs({GenFromFile, (dir / "b.lcv").string()}, true), "");
    EXPECT_EQ(g.CombCount(), 3);
    // An unreadable file: the read error comes back, the generation itself goes through.
    g.AddFilterHistory(false, "x", "y");
    const std::string error = g.GenerateCombs({GenFromFile, (dir / "none.lcv").string()}, true);
    EXPECT_EQ(error.rfind("Ошибка чтения файла \"", 0), 0u);
    EXPECT_EQ(g.CombCount(), 0);
    EXPECT_TRUE(g.History().empty());
}

TEST(CombList, ExcludeLastDrawsFollowsTheOffset) {
    model::TDrawsArchive archive;
    for (int i = 0; i < 6; ++i)
        archive.Append(Draw(i + 1, C(i + 5, i + 1, i + 4, i + 2, i + 3))); // drawn order unsorted
    TCombList l = Generated();
    l.SaveUndo();
    l.ExcludeLastDraws(archive, 3);
    EXPECT_EQ(l.CombCount(), model::TotalCombs - 3);
    EXPECT_FALSE(l.ContainsComb(C(6, 7, 8, 9, 10)));
    EXPECT_TRUE(l.ContainsComb(C(3, 4, 5, 6, 7)));
    ASSERT_EQ(l.History().size(), 1u);
    EXPECT_EQ(l.History()[0].Caption, "Последние тиражи");
    EXPECT_EQ(l.History()[0].Values, "3");
    EXPECT_EQ(l.History()[0].Count, model::TotalCombs - 3);
    EXPECT_EQ(l.History()[0].Image, HistoryRemoved);

    l.RestoreUndo();
    l.RemoveLastHistoryRow();
    EXPECT_EQ(l.CombCount(), model::TotalCombs);
    EXPECT_EQ(l.UndoCount(), 0);
    EXPECT_TRUE(l.History().empty());

    archive.SetDrawsOffset(2); // 3rd, 4th and 5th newest draws
    l.SaveUndo();
    l.ExcludeLastDraws(archive, 3);
    EXPECT_EQ(l.CombCount(), model::TotalCombs - 3);
    EXPECT_TRUE(l.ContainsComb(C(6, 7, 8, 9, 10)));
    EXPECT_FALSE(l.ContainsComb(C(2, 3, 4, 5, 6)));
    EXPECT_FALSE(l.ContainsComb(C(4, 5, 6, 7, 8)));
    EXPECT_TRUE(l.ContainsComb(C(1, 2, 3, 4, 5)));

    // Odd draws and combinations keep the pairwise rule: a draw with a doubled number still
    // "matches" five times a combination holding that number once.
    model::TDrawsArchive odd;
    odd.Append(Draw(1, C(1, 1, 2, 3, 4)));
    odd.Append(Draw(2, C(0, 40, 255, 7, 7)));
    TCombList m;
    m.ReadCombsText("1;2;3;4;5\n1;2;3;4;6\n2;3;4;6;7\n");
    m.SaveUndo();
    m.ExcludeLastDraws(odd, 2);
    EXPECT_EQ(m.CombCount(), 1);
    EXPECT_EQ(m[0], C(2, 3, 4, 6, 7));
}

TEST(CombList, DeleteSelectedAndUndoRestoresOrder) {
    TCombList l;
    l.ReadCombsText("5;4;3;2;1\n1;2;3;4;5\n9;8;7;6;5\n1;2;3;4;6\n");
    l.SaveUndo();
    l.DeleteSelectedCombs({3, 1, 1, 99});
    ASSERT_EQ(l.CombCount(), 2);
    EXPECT_EQ(l[1], C(9, 8, 7, 6, 5));
    EXPECT_EQ(l.History().back().Values, "2");
    l.RestoreUndo();
    ASSERT_EQ(l.CombCount(), 4);
    EXPECT_EQ(l[0], C(5, 4, 3, 2, 1));
    EXPECT_EQ(l[3], C(1, 2, 3, 4, 6));
    EXPECT_EQ(l.UndoCount(), 0); // only one level
}

TEST(CombList, ClipboardRoundTrip) {
    TCombList l;
    l.ReadCombsText("3;14;15;22;39\n1;2;3;4;5\n");
    const std::string copied = l.CopyText({1, 0});
    EXPECT_EQ(copied, "03 14 15 22 39\r\n01 02 03 04 05\r\n");
    EXPECT_EQ(l.CopyText({}), "");

    TCombList p;
    p.ReadCombsText("7;8;9;10;11\n");
    p.AddFilterHistory(false, "x", "y");
    EXPECT_EQ(p.PasteText(copied), 2); // our own copy, CR LF after the last line, pastes back
    EXPECT_EQ(p[0], C(3, 14, 15, 22, 39));
    EXPECT_TRUE(p.History().empty());
    EXPECT_EQ(p.UndoCount(), 0);

    try {
        p.PasteText("1 2 3 4 5\n1 2 3 4\n6 7 8 9 10");
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Некорректная комбинация: \"1 2 3 4\"!");
    }
    ASSERT_EQ(p.CombCount(), 2); // as before the paste
    EXPECT_EQ(p[1], C(1, 2, 3, 4, 5));
    EXPECT_EQ(p.UndoCount(), 0);
    EXPECT_THROW(p.PasteText("1 2 3 4 5\r\n\r\n"), Error); // an empty line inside is an error
}

TEST(CombList, LookUps) {
    model::TDrawsArchive a;
    for (int i = 0; i < 30; ++i)
        a.Append(Draw(100 + i, C(5, 4, 3, 2, 1)));
    a.Append(Draw(200, C(6, 7, 8, 9, 10)));
    const auto found = TCombList::FindInDraws(a, C(1, 2, 3, 4, 5));
    ASSERT_EQ(found.size(), 26u);
    EXPECT_EQ(found[0], "Тираж № 129 от , значения: 5;4;3;2;1"); // newest first
    EXPECT_EQ(TCombList::FindInDrawsMessage({}),
              "Выделенная комбинация не найдена архиве тиражей!");
    EXPECT_EQ(TCombList::FindInDrawsMessage({"a"}),
              "Выделенная комбинация найдена в следующих тиражах:\r\n\r\na\r\n");
    EXPECT_EQ(Generated().UniqueNumbers(), 39);
    EXPECT_EQ(Generated(GenOnlyFrom, "1,2,3,4,5,6").UniqueNumbers(), 6);
}
