// Scenario lines as text: options, filter fields, whole lines and their files.

#include "scenario/filter_sets.h"
#include "scenario/scenario_file.h"
#include "scenario/scenario_line.h"

#include "../test_support.h"
#include "util/error.h"
#include "util/file_io.h"

#include <gtest/gtest.h>
#include <set>

using namespace brevant;
using namespace brevant::scenario;

namespace {

const stats::TStatList& List() {
    static const stats::TStatList list = [] {
        stats::TStatList l;
        l.Fill();
        return l;
    }();
    return list;
}

std::vector<TFilterItem> Items(std::initializer_list<const char*> fields) {
    std::vector<TFilterItem> items;
    for (const char* f : fields)
        items.push_back(ParseFilterItem(f, List()));
    return items;
}

std::vector<std::string> AllSetTexts(TFilterSets& sets) {
    std::vector<std::string> out;
    TFilterRec rec;
    while (sets.Next(rec))
        out.push_back(FilterRecText(rec));
    return out;
}

} // namespace

TEST(ScenarioOptions, ParsesKeywordsAndFlags) {
    struct Case {
        const char* text;
        TLineOptions expected;
    } cases[] = {
        {"excl:3#rand#nex", {3, srcExcl, smRandom, false, true}},
        {"", {0, srcFull, smExtended, false, false}},
        {"CURR#WHATEVER", {0, srcCurr, smExtended, false, false}},
        {"EXCL:5#RAND#CLR#NEX", {5, srcExcl, smRandom, true, true}},
        {"FULL:0##sysc##clr", {0, srcFull, smSystemCombs, true, false}},
        {" EXCL : x # none ", {0, srcExcl, smNone, false, false}},
        {"EXCLUDE:7#STOP#NEX#CLR#junk", {7, srcExcl, smStop, true, true}},
        // A word that is not a stake mode leaves EXT, and flags count only after it.
        {"EXCL:5#NEX", {5, srcExcl, smExtended, false, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseLineOptions(c.text), c.expected) << c.text;
}

TEST(ScenarioOptions, WritesTextsShortTextsAndDescriptions) {
    struct Case {
        TLineOptions options;
        const char* text;
        const char* shortText;
        const char* description;
    } cases[] = {
        {{0, srcExcl, smExtended, false, false},
         "EXCL:0#EXT",
         "EXCL:0#EXT",
         "Исключить 0 тиражей; Расширенная; Все создаваемые ставки"},
        {{7, srcFull, smExtended, false, false},
         "FULL:7#EXT",
         "FULL#EXT",
         "Исходный список; Расширенная; Все создаваемые ставки"},
        {{5, srcExcl, smRandom, true, true},
         "EXCL:5#RAND#CLR#NEX",
         "EXCL:5#RAND#NEX",
         "Исключить 5 тиражей; Случайно; Удалить ставки; Только новые ставки"},
        {{0, srcCurr, smNone, false, false},
         "CURR:0#NONE",
         "CURR#NONE",
         "Текущий список; Не делать ставок; Все создаваемые ставки"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LineOptionsText(c.options), c.text);
        EXPECT_EQ(LineOptionsShortText(c.options), c.shortText);
        EXPECT_EQ(LineOptionsDescription(c.options), c.description);
        EXPECT_EQ(ParseLineOptions(c.text), c.options) << c.text;
    }
}

TEST(ScenarioTables, ValuesOutsideShowAsError) {
    EXPECT_EQ(StakeModeDialogText(10), ErrorText);
    EXPECT_EQ(StakeModeShortText(-1), ErrorText);
    EXPECT_EQ(SourceDialogText(3), ErrorText);
    EXPECT_EQ(CriterionText(32), ErrorText);
    EXPECT_EQ(StopModeText(7), ErrorText);
    TLineOptions o;
    o.Source = 9;
    EXPECT_EQ(SourceShortText(o), ErrorText);
    EXPECT_EQ(StakeModeDialogText(smSystemCombs), "Системная игра [система * комбинации]");
    EXPECT_EQ(StopModeText(stEmpty), "Пока список не будет пуст и откатить на шаг");
}

TEST(ScenarioTables, ThresholdAndListCriteria) {
    const std::set<int> threshold = {1,  2,  3,  4,  7,  8,  9,  10, 13, 14,
                                     15, 16, 19, 20, 22, 23, 25, 26, 28, 29};
    const std::set<int> list = {5, 6, 11, 12, 17, 18, 21, 24, 27, 30, 31};
    for (int c = 0; c < CriterionCount; ++c) {
        EXPECT_EQ(IsThresholdCriterion(c), threshold.count(c) == 1) << c;
        EXPECT_EQ(IsListCriterion(c), list.count(c) == 1) << c;
    }
    EXPECT_EQ(CriterionKeyword(31), "LVA");
    EXPECT_EQ(CriterionColumn(14), ccCountPercent);
}

TEST(ScenarioFilter, CanonicalFieldsRoundTrip) {
    const char* texts[] = {
        "TSF1#SUMS:10-30;10#LMV:3#ST:2",
        "BMF12#SUMS:10#LLV:2#SV:5",
        "TSD0#NUMS:100#LNO:#SF:0",
        "BMD4#NUMS:5,7;9#LVA:1,2,3#SZ:1",
        "TMF2#SUMS:20#CDP:10,20#SP:50#0.5:-1:2.25:1:0",
        "TSF1#SUMS:30#WMV:-3#SE:12#0:0:0:0:1",
        // A method nobody has stays as written, window lengths and all.
        "TSF1#XYZ1:10-30;10#LMV:3#ST:2",
    };
    for (const char* t : texts) {
        const TFilterItem item = ParseFilterItem(t, List());
        EXPECT_TRUE(item.Used);
        EXPECT_EQ(FilterItemText(item), t);
        EXPECT_EQ(ParseFilterItem(FilterItemText(item), List()), item) << t;
    }
}

TEST(ScenarioFilter, ParsesEveryField) {
    const TFilterItem item = ParseFilterItem("BMF12#sums:10#LLV:2#SV:5", List());
    EXPECT_TRUE(item.BottomUp);
    EXPECT_TRUE(item.MultiSelect);
    EXPECT_TRUE(item.KeepSelected);
    EXPECT_EQ(item.SortColumn, 12);
    EXPECT_EQ(item.Method, List().FindCode("SUMS"));
    EXPECT_EQ(item.MethodCode, "SUMS");
    EXPECT_EQ(item.CodeText, "sums:10");
    EXPECT_EQ(item.DrawsLenText, "10");
    EXPECT_EQ(item.Criterion, 3);
    EXPECT_EQ(item.CriterionText, "2");
    EXPECT_EQ(item.StopMode, stCount);
    EXPECT_EQ(item.StopValue, 5);
    EXPECT_FALSE(item.CdlOverride);
    // Written with the list's spelling of the code.
    EXPECT_EQ(FilterItemText(item), "BMF12#SUMS:10#LLV:2#SV:5");
}

TEST(ScenarioFilter, ReadsLooseFieldsAsTheDefaultsSay) {
    struct Case {
        const char* text;
        const char* written;
    } cases[] = {
        // Short head: sort column 1; no letters: T, S, D.
        {"xx#SUMS:10", "TSD1#SUMS:10#LNO:#SF:0"},
        {"TSF#SUMS:10#LMV:3", "TSF1#SUMS:10#LMV:3#SF:0"},
        // Unknown criterion and stop keywords: 0 with empty values, stop 0 with 0.
        {"TSF3#SUMS:10#QQQ:3#XX:4", "TSF3#SUMS:10#LNO:#SF:0"},
        // A stop word without a number: value 1.
        {"TSF3#SUMS:10#LMV:3#ST", "TSF3#SUMS:10#LMV:3#ST:1"},
        // Runs of "#" count as one separator.
        {"TSF3##SUMS:10###LMV:3#ST:2", "TSF3#SUMS:10#LMV:3#ST:2"},
        // Coefficients: letters dropped, "," as decimal separator, flags exactly "1".
        {"TSF3#SUMS:10#LMV:3#ST:2#x1,5:-2:abc:yes:1", "TSF3#SUMS:10#LMV:3#ST:2#1.5:-2:0:0:1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilterItemText(ParseFilterItem(c.text, List())), c.written) << c.text;
    EXPECT_FALSE(ParseFilterItem("  ", List()).Used);
    EXPECT_EQ(FilterItemText(TFilterItem{}), "");
}

TEST(ScenarioFilter, MethodWordMatchesTheWholeCodeOnly) {
    ASSERT_GE(List().FindCode("CHN1"), 0);
    struct Case {
        const char* field;
        const char* code; // nullptr: no method
    } cases[] = {
        {"TSF1#CHN1:100#LMV:3#ST:2", "CHN1"},
        {"TSF1#chn1:100#LMV:3#ST:2", "CHN1"},
        {"TSF1#CHN10:100#LMV:3#ST:2", List().FindCode("CHN10") >= 0 ? "CHN10" : nullptr},
        {"TSF1#CHN1X:100#LMV:3#ST:2", nullptr},
        {"TSF1#SUMSX:10#LMV:3#ST:2", nullptr},
        {"TSF1#SUM:10#LMV:3#ST:2", nullptr},
    };
    for (const auto& c : cases) {
        const TFilterItem item = ParseFilterItem(c.field, List());
        if (c.code) {
            EXPECT_EQ(item.MethodCode, c.code) << c.field;
            EXPECT_EQ(item.Method, List().FindCode(c.code));
        } else {
            EXPECT_EQ(item.Method, -1) << c.field;
            EXPECT_EQ(item.DrawsLenText, "");
            EXPECT_EQ(FilterItemText(item), c.field);
        }
    }
}

TEST(ScenarioFilter, PartAndSetTexts) {
    TFilterRec rec;
    TFilterSets sets(Items({"TSF1#SUMS:20#LMV:3#ST:2", "BMD0#NUMS:10#LDV:1-3;1#SF:0"}));
    ASSERT_TRUE(sets.Next(rec));
    EXPECT_EQ(FilterPartText(rec[0]), "TSF#SUMS:20#LMV:3#ST:2");
    EXPECT_EQ(FilterPartText(rec[1]), "BMD#NUMS:10#LDV:1-3;1#SF:0");
    EXPECT_EQ(rec[1].CriterionValues, "1,2,3");
    // Parts 1 and 3 used: one " + " between them, nothing for the empty part.
    TFilterRec gap;
    gap[0] = rec[0];
    gap[2] = rec[1];
    EXPECT_EQ(FilterRecText(gap), "TSF#SUMS:20#LMV:3#ST:2 + BMD#NUMS:10#LDV:1-3;1#SF:0");
    EXPECT_EQ(FilterPartText(TFilterPart{}), "");
}

TEST(ScenarioLine, FieldsAndBuild) {
    const std::string line = "EXCL:5#EXT|TSF1#SUMS:10#LMV:3#SF:1| | | | | | |my comment";
    EXPECT_EQ(BuildLineText("EXCL:5#EXT", {"TSF1#SUMS:10#LMV:3#SF:1"}, "my comment"), line);
    EXPECT_EQ(LineField(line, 1), "EXCL:5#EXT");
    EXPECT_EQ(LineField(line, 2), "TSF1#SUMS:10#LMV:3#SF:1");
    EXPECT_EQ(LineField(line, 5), "");
    EXPECT_EQ(LineField(line, 9), "my comment");
    EXPECT_EQ(LineField(line, 10), "");
    EXPECT_EQ(LineField(line, 0), "");
    // No comment: the line ends with "|".
    EXPECT_EQ(BuildLineText("FULL:0#EXT", {}, "  "), "FULL:0#EXT| | | | | | | |");
    // A comment that would cut the line is made safe.
    EXPECT_EQ(LineField(BuildLineText("FULL:0#EXT", {}, "a|b\r\nc"), 9), "a b  c");
}

TEST(ScenarioLine, WholeLinesRoundTrip) {
    const char* lines[] = {
        "EXCL:5#EXT|TSF1#SUMS:10#LMV:3#SF:1| | | | | | |my comment",
        "FULL:0#RAND#CLR#NEX|TSF1#SUMS:10-30;10#LMV:3#ST:2|BMF12#NUMS:10#LLV:2#SV:5| | | | | |",
        "CURR:0#NONE| | |TSF1#XYZ1:10#LMV:3#ST:2| | | | |Комментарий строки",
    };
    for (const char* l : lines) {
        const TScenarioLine parsed = ParseScenarioLine(l, List());
        EXPECT_EQ(ScenarioLineText(parsed), l);
    }
    const TScenarioLine p = ParseScenarioLine(lines[2], List());
    EXPECT_FALSE(p.Filters[0].Used);
    EXPECT_TRUE(p.Filters[2].Used);
    EXPECT_EQ(p.Comment, "Комментарий строки");
}

TEST(ScenarioFile, KeepsLinesEmptyLinesAndCyrillic) {
    test::TempDir dir;
    const std::vector<std::string> lines = {
        "EXCL:5#EXT|TSF1#SUMS:10#LMV:3#SF:1| | | | | | |мой сценарий", "", "",
        "FULL:0#RAND| | | | | | | |"};
    const auto path = dir / "a.lsc";
    WriteScenarioFile(path, lines);
    const std::string bytes = util::ReadFileBytes(path);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    // Windows-1251 on disk: "м" is one byte 0xEC.
    EXPECT_NE(bytes.find('\xEC'), std::string::npos);
    EXPECT_EQ(ReadScenarioFile(path), lines);
}

TEST(ScenarioFile, ReadsLineBreaksOfEveryKind) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r\n\r\nc\r\n", {"a", "b", "", "c"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScenarioLinesFromBytes(c.bytes), c.lines) << c.bytes;
}

TEST(ScenarioFile, ErrorsNameTheFileAndKeepTheOldOne) {
    test::TempDir dir;
    const auto path = dir / "a.lss";
    EXPECT_THROW(ReadScenarioFile(path), Error);
    try {
        ReadScenarioFile(path);
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("Ошибка чтения файла"), std::string::npos);
    }
    WriteScenarioFile(path, {"FULL:0#EXT"});
    EXPECT_THROW(WriteScenarioFile(path, {"a\nb"}), Error);
    EXPECT_EQ(ReadScenarioFile(path), std::vector<std::string>{"FULL:0#EXT"});
    EXPECT_THROW(WriteScenarioFile(dir / "missing" / "x.lsc", {"a"}), Error);
}

TEST(ScenarioSets, ExpandInOrderFirstFilterSlowest) {
    struct Case {
        std::initializer_list<const char*> fields;
        std::vector<std::string> sets;
    } cases[] = {
        {{"TSF1#SUMS:10-30;10#LMV:1-3;1#ST:2"},
         {"TSF#SUMS:10#LMV:1#ST:2", "TSF#SUMS:10#LMV:2#ST:2", "TSF#SUMS:10#LMV:3#ST:2",
          "TSF#SUMS:20#LMV:1#ST:2", "TSF#SUMS:20#LMV:2#ST:2", "TSF#SUMS:20#LMV:3#ST:2",
          "TSF#SUMS:30#LMV:1#ST:2", "TSF#SUMS:30#LMV:2#ST:2", "TSF#SUMS:30#LMV:3#ST:2"}},
        {{"TSF1#SUMS:10-30;10#LDV:1-3;1#ST:2"},
         {"TSF#SUMS:10#LDV:1-3;1#ST:2", "TSF#SUMS:20#LDV:1-3;1#ST:2",
          "TSF#SUMS:30#LDV:1-3;1#ST:2"}},
        {{"TSF1#SUMS:10,20#LNO:#SF:0", "TSF1#NUMS:5#LLV:1,2,3#SF:0"},
         {"TSF#SUMS:10#LNO:#SF:0 + TSF#NUMS:5#LLV:1#SF:0",
          "TSF#SUMS:10#LNO:#SF:0 + TSF#NUMS:5#LLV:2#SF:0",
          "TSF#SUMS:10#LNO:#SF:0 + TSF#NUMS:5#LLV:3#SF:0",
          "TSF#SUMS:20#LNO:#SF:0 + TSF#NUMS:5#LLV:1#SF:0",
          "TSF#SUMS:20#LNO:#SF:0 + TSF#NUMS:5#LLV:2#SF:0",
          "TSF#SUMS:20#LNO:#SF:0 + TSF#NUMS:5#LLV:3#SF:0"}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        TFilterSets sets(Items(c.fields));
        EXPECT_EQ(sets.Count(), static_cast<std::int64_t>(c.sets.size()));
        EXPECT_EQ(AllSetTexts(sets), c.sets);
        sets.Reset();
        EXPECT_EQ(AllSetTexts(sets), c.sets);
    }
    TFilterSets lists(Items({"TSF1#SUMS:10#LDV:1-3;1#ST:2"}));
    TFilterRec rec;
    ASSERT_TRUE(lists.Next(rec));
    EXPECT_EQ(rec[0].CriterionValues, "1,2,3");
    EXPECT_EQ(rec[0].CriterionText, "1-3;1");
}

TEST(ScenarioSets, BadFieldsGiveClearErrors) {
    struct Case {
        const char* field;
        const char* message;
    } cases[] = {
        {"TSF1#SUMS:#LMV:3#ST:2", "Некорректное описание фильтра: TSF1#SUMS:#LMV:3#ST:2!"},
        {"TSF1#SUMS:ten#LMV:3#ST:2", "Некорректное описание фильтра: TSF1#SUMS:ten#LMV:3#ST:2!"},
        {"TSF1#SUMS:0#LMV:3#ST:2", "Некорректное описание фильтра: TSF1#SUMS:0#LMV:3#ST:2!"},
        {"TSF1#SUMS:10#LMV:#ST:2", "Некорректное описание фильтра: TSF1#SUMS:10#LMV:#ST:2!"},
        {"TSF1#SUMS:10#LMV:1-5#ST:2", "Некорректное описание фильтра: TSF1#SUMS:10#LMV:1-5#ST:2!"},
        {"TSF1#CHN1X:10#LMV:3#ST:2", "Метод расчета статистики \"CHN1X\" на найден!"},
        {"TSF1#SUMS:1-1000000;1#LMV:3#ST:2", "Вы задали слишком много вариантов фильтров"},
        {"TSF1#SUMS:10#LMV:1-100000000;1#ST:2", "Диапазон \"1-100000000;1\" дает 100000000"},
    };
    for (const auto& c : cases) {
        try {
            TFilterSets sets(Items({c.field}));
            ADD_FAILURE() << c.field << " was taken";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.field << ": " << e.what();
        }
    }
}

TEST(ScenarioSets, TooManySetsPerLineAreRefusedBeforeAnyIsMade) {
    // 1000 × 1000 × 2 sets: each filter is fine, the line is not.
    EXPECT_THROW(TFilterSets(Items({"TSF1#SUMS:1-1000;1#LNO:#SF:0", "TSF1#SUMS:1-1000;1#LNO:#SF:0",
                                    "TSF1#SUMS:1,2#LNO:#SF:0"})),
                 Error);
    TFilterSets ok(Items({"TSF1#SUMS:1-1000;1#LNO:#SF:0", "TSF1#SUMS:1-1000;1#LNO:#SF:0"}));
    EXPECT_EQ(ok.Count(), 1000000);
    TFilterRec rec;
    for (int i = 0; i < 1001; ++i)
        ASSERT_TRUE(ok.Next(rec));
    EXPECT_EQ(FilterRecText(rec), "TSF#SUMS:2#LNO:#SF:0 + TSF#SUMS:1#LNO:#SF:0");
}
