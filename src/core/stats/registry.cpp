/*
 * Gathers the static descriptions of all the method classes into one constant array and hands it
 * out as a read-only view. The array holds only addresses, so registering a class copies nothing
 * and creates no method object. Its length is deduced from the entries, so a new class needs its
 * family header included and one line in the right place, with no count to adjust. Deduction also
 * requires every entry to have the same pointer type. Nothing here checks for duplicates: a class
 * entered twice would simply appear twice in the view.
 */
#include "stats/registry.h"

#include "stats/families/chain_stats.h"
#include "stats/families/channel_stats.h"
#include "stats/families/comb_value_stats.h"
#include "stats/families/diff_stats.h"
#include "stats/families/matrix_stats.h"
#include "stats/families/number_stats.h"
#include "stats/families/repeat_stats.h"
#include "stats/families/segment_stats.h"
#include "stats/families/sequence_stats.h"
#include "stats/families/serial_stats.h"
#include "stats/families/shredding_stats.h"
#include "stats/families/sum_stats.h"
#include "stats/families/tamber_stats.h"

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
    &TstDiffTotal::Info,
    &TstDiffMax::Info,
    &TstMinMaxDiffs::Info,
    &TstDiffSame::Info,
    &TstDiffSameCnt::Info,
    // 22-24: channels
    &TstChannels::Info,
    &TstChanValues::Info,
    &TstChanCount::Info,
    // 25-36: matrix
    &TstColumns::Info,
    &TstRows::Info,
    &TstColValues::Info,
    &TstRowValues::Info,
    &TstColCount::Info,
    &TstRowCount::Info,
    &TstColMask::Info,
    &TstRowMask::Info,
    &TstColAjacent::Info,
    &TstRowAjacent::Info,
    &TstColAjacentCnt::Info,
    &TstRowAjacentCnt::Info,
    // 37-39: segments
    &TstSegments::Info,
    &TstSegmValues::Info,
    &TstSegmCount::Info,
    // 40-62: sequences and repeats
    &TstSequenceLen::Info,
    &TstSequenceCnt::Info,
    &TstSequenceLenMax::Info,
    &TstRepValues2::Info,
    &TstRepValues3::Info,
    &TstRepValues2B3::Info,
    &TstRepValues2over1::Info,
    &TstRepValues2over2::Info,
    &TstRepValues2over3::Info,
    &TstRepValues2P1::Info,
    &TstRepValues2N1::Info,
    &TstRepValues2P2::Info,
    &TstRepValues2N2::Info,
    &TstRepCount2::Info,
    &TstRepCount3::Info,
    &TstRepCount2B3::Info,
    &TstRepCount2over1::Info,
    &TstRepCount2over2::Info,
    &TstRepCount2over3::Info,
    &TstRepCount2P1::Info,
    &TstRepCount2N1::Info,
    &TstRepCount2P2::Info,
    &TstRepCount2N2::Info,
    // 63-101: value combinations
    &TstCombValMix2::Info,
    &TstCombValMix3::Info,
    &TstCombValMix4::Info,
    &TstCombValSeq2::Info,
    &TstCombValSeq3::Info,
    &TstCombValSeq4::Info,
    &TstCombValPos2::Info,
    &TstCombValPos3::Info,
    &TstCombValPos4::Info,
    &TstCombValSort2::Info,
    &TstCombValSort3::Info,
    &TstCombValSort4::Info,
    // 75-101: combinations of differences, channels, columns, rows, segments
    &TstCombDiffSeq2::Info,
    &TstCombDiffSeq3::Info,
    &TstCombDiffSeq4::Info,
    &TstCombChnMix2::Info,
    &TstCombChnMix3::Info,
    &TstCombChnMix4::Info,
    &TstCombChnSeq2::Info,
    &TstCombChnSeq3::Info,
    &TstCombChnSeq4::Info,
    &TstCombColMix2::Info,
    &TstCombColMix3::Info,
    &TstCombColMix4::Info,
    &TstCombColSeq2::Info,
    &TstCombColSeq3::Info,
    &TstCombColSeq4::Info,
    &TstCombRowMix2::Info,
    &TstCombRowMix3::Info,
    &TstCombRowMix4::Info,
    &TstCombRowSeq2::Info,
    &TstCombRowSeq3::Info,
    &TstCombRowSeq4::Info,
    &TstCombSegmMix2::Info,
    &TstCombSegmMix3::Info,
    &TstCombSegmMix4::Info,
    &TstCombSegmSeq2::Info,
    &TstCombSegmSeq3::Info,
    &TstCombSegmSeq4::Info,
    // 102-103: the number at a position, the extra number
    &TstPosVal::Info,
    &TstPosExt::Info,
    // 104-107: counts per channel, column, row, segment
    &TstChnValCnt::Info,
    &TstColValCnt::Info,
    &TstRowValCnt::Info,
    &TstSgmValCnt::Info,
    // 108-116: series and periods
    &TstNumGroups::Info,
    &TstNumPauses::Info,
    &TstChnGroups::Info,
    &TstChnPauses::Info,
    &TstSgmGroups::Info,
    &TstSgmPauses::Info,
    &TstNumPeriods::Info,
    &TstChnPeriods::Info,
    &TstSgmPeriods::Info,
    // 117-139: chains
    &TstChain2DrawsAll::Info,
    &TstChain2DrawsPos::Info,
    &TstChain2Pos::Info,
    &TstChain3DrawsPos::Info,
    &TstChain3Pos::Info,
    &TstChain2ChannelsAll::Info,
    &TstChain2ChannelsPos::Info,
    &TstChain2Channel::Info,
    &TstChain3ChannelsPos::Info,
    &TstChain3Channel::Info,
    &TstChain2CnlCnt::Info,
    &TstChain3CnlCnt::Info,
    &TstChainChannels2InsideAll::Info,
    &TstChainChannels2InsideSuc::Info,
    &TstChainChannels2InsideBad::Info,
    &TstChainChannels2InsideCnt::Info,
    &TstChain2SegmentsAll::Info,
    &TstChain2SegmentsPos::Info,
    &TstChain2Segment::Info,
    &TstChain3SegmentsPos::Info,
    &TstChain3Segment::Info,
    &TstChain2SgmCnt::Info,
    &TstChain3SgmCnt::Info,
    // 140-142: Tamber
    &TstTamber1::Info,
    &TstTamber2::Info,
    &TstTamber3::Info,
    // 143: shredding
    &TstShreddingStat::Info,
};

} // namespace

// The view refers to an array with static storage, so it stays valid for the whole run and callers
// may keep it without owning anything. Each element is the address of an existing object and hence
// never null. Positions in the view start at 0 while the places in the table's comments start at
// 1: the groups before the segments hold 8, 8, 5, 3 and 12 classes, so TstSegments, place 37, is
// element 36. Inserting a class shifts every later element by one, so a stored position would then
// mean another method. Full-set files are named by method code and do not depend on it.
std::span<const TStatClass* const> RegisteredClasses() {
    return Registered;
}

} // namespace brevant::stats
