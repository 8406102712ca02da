#include "stats/registry.h"

#include "stats/families/number_stats.h"
#include "stats/families/shredding_stats.h"
#include "stats/families/sum_stats.h"

#include <array>

namespace brevant::stats {
namespace {

// The one registration table. Its order is the order of every method list in the program, and
// the numbers in the comments are the classes' places in the complete table of 143: a family
// that lands later goes into its gap, and nothing else changes.
constexpr std::array Registered = {
    // 1-8: numbers, parity, halves, primes
    &TstValues::Info,
    &TstDigits::Info,
    &TstEvenCount::Info,
    &TstEvenValues::Info,
    &TstSmallCount::Info,
    &TstSmallValues::Info,
    &TstPrimeCount::Info,
    &TstPrimeValues::Info,
    // 9-16: sums
    &TstSumValues::Info,
    &TstSumRanges::Info,
    &TstSumChange::Info,
    &TstSumChangeSome::Info,
    &TstSumTrend::Info,
    &TstSumEvenValues::Info,
    &TstSumPrimeValues::Info,
    &TstSum2To3::Info,
    // 17-21: differences
    // 22-24: channels
    // 25-36: matrix
    // 37-39: segments
    // 40-62: sequences and repeats
    // 63-101: value combinations
    // 102-103: the number at a position, the extra number
    &TstPosVal::Info,
    &TstPosExt::Info,
    // 104-107: counts per channel, column, row, segment
    // 108-116: series and periods
    // 117-139: chains
    // 140-142: Tamber
    // 143: shredding
    &TstShreddingStat::Info,
};

} // namespace

std::span<const TStatClass* const> RegisteredClasses() {
    return Registered;
}

} // namespace brevant::stats
