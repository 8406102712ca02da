#include "model/draw_input.h"

#include <gtest/gtest.h>

using namespace brevant;
using namespace brevant::model;

TEST(DrawInput, ParseDrawNumbers) {
    struct Case {
        const char* text;
        const char* numbers; // CombToText of the result, "" when refused
    } cases[] = {
        {"3;14;15;22;39", "3;14;15;22;39"},
        {"39, 1 ,2;3,4", "39;1;2;3;4"}, // drawn order kept; "," and ";" mixed, blanks trimmed
        {";;1;2;3;4;5;", "1;2;3;4;5"},  // empty words do not count
        {"1;2;3;4", ""},
        {"1;2;3;4;5;6", ""},
        {"0;2;3;4;5", ""},
        {"1;2;3;4;40", ""},
        {"1;2;3;4;300", ""},
        {"1;2;3;4;-5", ""},
        {"1;2;2;4;5", ""},
        {"1;2;3;4;x", ""},
        {"1 2;3;4;5;6", ""}, // a blank is no separator here
        {"", ""},
    };
    for (const auto& c : cases) {
        const auto comb = ParseDrawNumbers(c.text);
        EXPECT_EQ(comb ? CombToText(*comb) : std::string(), c.numbers) << c.text;
    }
}

TEST(DrawInput, NumbersAndDates) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> number;
    } numbers[] = {{"1", 1},
                   {" 9720 ", 9720},
                   {"2147483647", 2147483647},
                   {"2147483648", std::nullopt},
                   {"0", std::nullopt},
                   {"-1", std::nullopt},
                   {"x", std::nullopt}};
    for (const auto& c : numbers)
        EXPECT_EQ(ParseDrawNumber(c.text), c.number) << c.text;

    EXPECT_EQ(StoredDateText({2021, 1, 5}), "5-Jan-21");
    EXPECT_EQ(StoredDateText({1999, 2, 28}), "28-Feb-99");
    EXPECT_EQ(StoredDateText({}), "");
    EXPECT_LE(StoredDateText({2021, 12, 31}).size(), DrawDateTextLength);
}

TEST(DrawInput, RecordProblems) {
    const auto draw = [](std::int32_t number, std::initializer_list<int> values, const char* date) {
        TDrawRec d;
        d.Number = number;
        int i = 0;
        for (int v : values)
            d.Values[i++] = static_cast<std::uint8_t>(v);
        d.SetDateText(date);
        return d;
    };
    struct Case {
        TDrawRec draw;
        bool ok;
    } cases[] = {
        {draw(1, {1, 2, 3, 4, 5}, "5-Jan-21"), true},
        {draw(1, {1, 2, 3, 4, 5}, ""), true},
        {draw(0, {1, 2, 3, 4, 5}, ""), false},
        {draw(-7, {1, 2, 3, 4, 5}, ""), false},
        {draw(1, {1, 2, 3, 4, 45}, ""), false},
        {draw(1, {1, 1, 3, 4, 5}, ""), false},
        {draw(1, {0, 2, 3, 4, 5}, ""), false},
        {draw(1, {1, 2, 3, 4, 5}, "31-Feb-20"), false},
        {draw(1, {1, 2, 3, 4, 5}, "1-Xyz-20"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DrawRecordProblem(c.draw).empty(), c.ok) << DrawToText(c.draw);
    EXPECT_EQ(DrawRecordProblem(draw(1, {1, 1, 3, 4, 5}, "")), BadDrawNumbersMessage);
    TDrawRec longDate = draw(1, {1, 2, 3, 4, 5}, "");
    longDate.DateLength = 200; // a random byte
    EXPECT_FALSE(DrawRecordProblem(longDate).empty());
}
