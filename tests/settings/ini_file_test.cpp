/*
 * Checks the INI file class and the window state stored with it. Text is UTF-8 in memory and
 * Windows-1251 on disk, and a new TIniFile on the same path shows what really reached the file.
 * Window positions, list columns and grid columns are written into an open TIniFile, saved through
 * TWindowState and restored from a second one. A width of −1 means that no usable width is stored.
 */
#include "settings/ini_file.h"

#include "../test_support.h"
#include "settings/window_state.h"
#include "util/file_io.h"

#include <gtest/gtest.h>

using namespace brevant;
using namespace brevant::settings;

TEST(IniFile, CaseInsensitiveAndCp1251OnDisk) {
    test::TempDir dir;
    {
        // The writer lives in a block of its own, so the checks below work on the saved file and
        // not on its memory.
        TIniFile ini(dir / "a.ini");
        ini.WriteString("GLOBAL", "Name", "Сценарий №1");
        // A line break inside a value would start a new line in the file. CR and LF are each
        // replaced by a space, which gives the two spaces expected below.
        ini.WriteString("GLOBAL", "Broken", "line1\r\nline2"); // stays one key
        ini.WriteFloat("GLOBAL", "F", 0.1);
        ini.Save();
    }
    const std::string bytes = util::ReadFileBytes(dir / "a.ini");
    // In Windows-1251 each of the eight letters takes one byte. UTF-8 would take sixteen.
    EXPECT_NE(bytes.find("\xD1\xF6\xE5\xED\xE0\xF0\xE8\xE9"), std::string::npos); // "Сценарий"
    EXPECT_NE(bytes.find("\r\n"), std::string::npos);
    TIniFile ini(dir / "a.ini");
    EXPECT_EQ(ini.ReadString("global", "NAME", ""), "Сценарий №1");
    EXPECT_EQ(ini.ReadString("Global", "broken", ""), "line1  line2");
    EXPECT_DOUBLE_EQ(ini.ReadFloat("GLOBAL", "F", 0), 0.1);
    // Text that is no number gives the default passed by the caller.
    EXPECT_EQ(ini.ReadInt("GLOBAL", "Name", 42), 42);
    EXPECT_TRUE(ini.ReadBool("GLOBAL", "missing", true));
}

TEST(WindowState, PlacementRules) {
    test::TempDir dir;
    TWindowState state(dir / WindowStateFileName);
    {
        TIniFile ini = state.Open();
        TWindowPlacement p;
        p.ShowCmd = 3;
        p.PixelsPerInch = 96;
        p.NormPos = {10, 20, 1306, 802};
        // The screen size goes into the call because the position is stored under a key for that
        // size as well as under a plain key.
        SaveWindowPlacement(ini, MainWindowSection, p, 1920, 1080);
        // The layout holds three column widths and a sort pair, whose first value is checked below
        // as 2.
        SaveListLayout(ini, MainWindowSection, "lvDraws", {{54, 24, 24}, std::make_pair(2, 1)});
        state.Save(ini);
    }
    const TIniFile ini = state.Open();
    // Same screen: the sized key.
    TWindowPlacement p = RestoreWindowPlacement(ini, "tformmain", 1920, 1080, 96);
    EXPECT_TRUE(p.HasPosition);
    EXPECT_EQ(p.NormPos[2], 1306);
    EXPECT_EQ(ShowStateOf(p.ShowCmd), TShowState::Maximized);
    // Another screen size: the plain key.
    p = RestoreWindowPlacement(ini, MainWindowSection, 1280, 1024, 96);
    EXPECT_TRUE(p.HasPosition);
    EXPECT_EQ(p.NormPos[0], 10);
    // Another resolution: no position.
    EXPECT_FALSE(RestoreWindowPlacement(ini, MainWindowSection, 1920, 1080, 120).HasPosition);
    EXPECT_FALSE(RestoreWindowPlacement(ini, "TFormGraph", 1920, 1080, 96).HasPosition);

    const TListLayout l = RestoreListLayout(ini, MainWindowSection, "lvDraws", 4);
    // Four columns are asked for and three were stored, so the fourth is −1.
    EXPECT_EQ(l.ColumnWidths, (std::vector<int>{54, 24, 24, -1}));
    ASSERT_TRUE(l.Sort);
    EXPECT_EQ(l.Sort->first, 2);

    // These calls take no TIniFile: the value is written and found again through the state object
    // alone.
    state.WriteWindowBool(MainWindowSection, "SortedDraws", true);
    EXPECT_TRUE(state.ReadWindowBool(MainWindowSection, "sorteddraws", false));
    EXPECT_EQ(state.ReadWindowInt(MainWindowSection, "DrawsStatLen", 1000), 1000);
    // Show commands without a state of their own map to Default, as 4 does below.
    EXPECT_EQ(ShowStateOf(6), TShowState::Minimized);
    EXPECT_EQ(ShowStateOf(4), TShowState::Default);
}

TEST(WindowState, GridLayoutRoundTrip) {
    test::TempDir dir;
    TWindowState state(dir / WindowStateFileName);
    {
        TIniFile ini = state.Open();
        // The widths include both ends of the accepted range, 0 and MaxColumnWidth.
        SaveGridLayout(ini, MainWindowSection, "sgStakes", {40, 0, 120, MaxColumnWidth});
        state.Save(ini);
    }
    const TIniFile ini = state.Open();
    EXPECT_EQ(ini.ReadInt(MainWindowSection, "sgStakes.Column2", 0), 120);
    // Columns beyond the stored ones read as missing; a grid stores no sort keys.
    EXPECT_EQ(RestoreGridLayout(ini, "tformmain", "SGSTAKES", 6),
              (std::vector<int>{40, 0, 120, MaxColumnWidth, -1, -1}));
    EXPECT_FALSE(RestoreListLayout(ini, MainWindowSection, "sgStakes", 1).Sort);
    EXPECT_TRUE(RestoreGridLayout(ini, "TFormGraph", "sgStakes", 0).empty());
}

TEST(WindowState, UnusableColumnWidthsReadAsMissing) {
    struct Case {
        const char* text;
        int width;
    };
    // Widths from 0 to 4096 are accepted, with spaces around them allowed. 2147483648 is one more
    // than a 32-bit int can hold and must not wrap into a negative or small width.
    const Case cases[] = {
        {"75", 75},         {" 75 ", 75}, {"0", 0},    {"4096", MaxColumnWidth},
        {"4097", -1},       {"-5", -1},   {"abc", -1}, {"99999999999", -1},
        {"2147483648", -1}, {"", -1},
    };
    test::TempDir dir;
    TIniFile ini(dir / WindowStateFileName);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The value is read back from memory without a save. Lists and grids use the same key
        // form, so one entry serves both checks below.
        ini.WriteString(MainWindowSection, "lvDraws.Column0", c.text);
        EXPECT_EQ(RestoreGridLayout(ini, MainWindowSection, "lvDraws", 1),
                  (std::vector<int>{c.width}));
        EXPECT_EQ(RestoreListLayout(ini, MainWindowSection, "lvDraws", 1).ColumnWidths,
                  (std::vector<int>{c.width}));
    }
}
