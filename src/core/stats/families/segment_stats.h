#pragma once

// Group "sgm": each number replaced by its segment, a digit the user gives every number in the
// settings (default 1 for all). The channel methods over again with the segment in place of the
// channel: which segments occur, how many numbers fall into each segment the table uses, how many
// distinct segments a draw uses, how many numbers lie in a given segment, and the segments of two,
// three or four numbers together (KGM/KGS).

#include "stats/class_stats.h"
#include "stats/mix_pattern.h"

namespace brevant::stats {

class TCustomSegmentsStat : public TCustomNumbersStat {
public:
    TCustomSegmentsStat(const TStatClass& cls, const TStatList& list, int param);
    // Entry n − 1 is the segment of number n.
    const model::TSegmentTable& Segments() const { return m_segments; }

private:
    const model::TSegmentTable m_segments;
};

class TCustomSegmentsGraphStat : public TCustomGraphStat {
public:
    TCustomSegmentsGraphStat(const TStatClass& cls, const TStatList& list, int param);
    const model::TSegmentTable& Segments() const { return m_segments; }

private:
    const model::TSegmentTable m_segments;
};

// SGMS: the segment of each number.
class TstSegments : public TClassEachStat<TCustomSegmentsStat> {
public:
    static const TStatClass Info;
    TstSegments(const TStatList& list, int param);
};

// SGMV: (segment, numbers in it) for every segment the table uses, in order of its first number.
class TstSegmValues : public TClassPairsStat<TCustomSegmentsStat> {
public:
    static const TStatClass Info;
    TstSegmValues(const TStatList& list, int param);
};

// SGMC: how many distinct segments.
class TstSegmCount : public TClassDistinctStat<TCustomSegmentsGraphStat> {
public:
    static const TStatClass Info;
    TstSegmCount(const TStatList& list, int param);
};

// KGM2..KGM4, KGS2..KGS4.
template <TMixKind Kind, int K> class TstCombSegm : public TCustomMixStat<TCustomSegmentsStat> {
public:
    static const TStatClass Info;
    TstCombSegm(const TStatList& list, int param);
};

using TstCombSegmMix2 = TstCombSegm<TMixKind::Mix, 2>;
using TstCombSegmMix3 = TstCombSegm<TMixKind::Mix, 3>;
using TstCombSegmMix4 = TstCombSegm<TMixKind::Mix, 4>;
using TstCombSegmSeq2 = TstCombSegm<TMixKind::Seq, 2>;
using TstCombSegmSeq3 = TstCombSegm<TMixKind::Seq, 3>;
using TstCombSegmSeq4 = TstCombSegm<TMixKind::Seq, 4>;
template <> const TStatClass TstCombSegmMix2::Info;
template <> const TStatClass TstCombSegmMix3::Info;
template <> const TStatClass TstCombSegmMix4::Info;
template <> const TStatClass TstCombSegmSeq2::Info;
template <> const TStatClass TstCombSegmSeq3::Info;
template <> const TStatClass TstCombSegmSeq4::Info;

// SGM%d: how many numbers lie in segment Param (smallest..largest segment of the table).
class TstSgmValCnt : public TClassCountStat<TCustomSegmentsGraphStat> {
public:
    static const TStatClass Info;
    TstSgmValCnt(const TStatList& list, int param);
};

} // namespace brevant::stats
