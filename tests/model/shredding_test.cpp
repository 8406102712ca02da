#include "model/shredding.h"

#include <gtest/gtest.h>

using namespace brevant::model;

namespace {
const std::uint8_t c12345[5] = {1, 2, 3, 4, 5};
const std::uint8_t example[5] = {3, 11, 20, 27, 35};
} // namespace

TEST(Shredding, Values) {
    struct Case {
        const char* formula;
        int digits;
        const std::uint8_t* cur;
        int expected;
    } cases[] = {
        {"(n1+n2+n3)/(n4+n5)", 2, c12345, 66},
        {"(n1+n2+n3)/(n4+n5)", 2, example, 54}, // 34/62 = 0.548…
        {"(N1+N2+N3)/(N4+N5)", 2, example, 54}, // names ignore case
        {"N1/7", 3, c12345, 142},
        {"2.999", 1, c12345, 9},
        {"-2.25", 2, c12345, 25},                        // |v|
        {"29/100", 2, c12345, 29},                       // not 28 from the binary 0.29
        {"", 2, c12345, 0},                              // empty formula
        {"(n1+", 2, c12345, 0},                          // syntax error
        {"n1/p1", 2, c12345, 0},                         // division by zero (no previous draw)
        {"sqrt(0-n1)", 2, c12345, 0},                    // root of a negative number
        {"foo(n1)", 2, c12345, 0},                       // unknown name
        {"SQR(n1)/7+FRAC(0.5)+INT(1.7)", 2, c12345, 64}, // 1/7+0.5+1 = 1.642…
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShreddingValue(c.cur, nullptr, nullptr, c.digits, c.formula), c.expected)
            << c.formula;
}

TEST(Shredding, PreviousDrawsAreBound) {
    const std::uint8_t prev[5] = {10, 0, 0, 0, 0};
    const std::uint8_t prev2[5] = {0, 0, 0, 0, 40};
    TShreddingFormula f("(p1+t5)/n5", 2);
    EXPECT_TRUE(f.IsValid());
    EXPECT_EQ(f.Evaluate(c12345, prev, prev2), 0); // 50/5 = 10.0
    const std::uint8_t prev3[5] = {11, 0, 0, 0, 0};
    EXPECT_EQ(f.Evaluate(c12345, prev3, prev2), 20); // 51/5 = 10.2
    // Re-evaluating with other numbers uses the same compiled formula.
    EXPECT_EQ(f.Evaluate(example, prev3, nullptr), 31); // 11/35 = 0.314…
}
