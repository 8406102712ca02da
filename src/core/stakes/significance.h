#pragma once

// Is a source of stakes better than chance? The matches of a random 5-of-39 stake follow the
// hypergeometric distribution P(m) = C(5,m)·C(34,5−m)/C(39,5). Against it a rating row gets two
// figures: the probability that random stakes reach at least the row's total of matches, and a
// chi-square goodness-of-fit of how its stakes spread over 0..5 matches.
//
// Caveat: both tests take the stakes as independent. Stakes made for one draw are not (they share
// the draw), so a row of many overlapping stakes for few draws looks more remarkable than it is.

#include <array>
#include <cstdint>
#include <string>

namespace brevant::stakes {

// Up to this many stakes the distribution of the total is computed exactly by convolution;
// beyond it a normal approximation with continuity correction is used (the total is then a sum of
// more than a thousand independent terms with mean 0.64 and variance 0.50 each).
inline constexpr std::int64_t ExactSignificanceLimit = 1000;

struct TSignificance {
    // P(total of n random stakes ≥ hits); 1 when n = 0.
    long double HitsP = 1;
    bool HitsExact = true;
    // Chi-square statistic over the pooled match classes, its degrees of freedom and P(χ² ≥ it);
    // Df = 0 when the row has too few stakes for the test (then P is 1).
    long double ChiSquare = 0;
    int Df = 0;
    long double ChiSquareP = 1;
};

// `perMatch[m]` = stakes with exactly m matches.
TSignificance RowSignificance(const std::array<std::int32_t, 6>& perMatch);

// P(total of n random stakes ≥ hits).
long double HitsPValue(std::int64_t stakes, std::int64_t hits, bool* exact = nullptr);

// Upper tail of the chi-square distribution with `df` degrees of freedom.
long double ChiSquareUpperTail(long double x, int df);

// "0.314", "2.1e-05", "<1e-300": a probability in three significant digits.
std::string PValueText(long double p);

} // namespace brevant::stakes
