#pragma once

// Group "grp": each number replaced by its channel — the numbers 1..39 cut into consecutive
// blocks of ChannelSize numbers (channel of n = ceil(n / ChannelSize)). Which channels occur, how
// many numbers fall into each, how many distinct channels a draw uses, how many numbers lie in a
// given channel, and the channels of two, three or four numbers together (KCM/KCS). The layout is
// copied from the list when the object is made; a changed setting counts for objects made later.

#include "stats/class_stats.h"
#include "stats/mix_pattern.h"

namespace brevant::stats {

// "08 [36-40]": the last channel's upper bound may pass 39.
std::string ChannelText(int channel, int channelSize);

class TCustomChannelsStat : public TCustomNumbersStat {
public:
    TCustomChannelsStat(const TStatClass& cls, const TStatList& list, int param);
    int ChannelSize() const { return m_channelSize; }

private:
    const int m_channelSize;
};

class TCustomChannelsGraphStat : public TCustomGraphStat {
public:
    TCustomChannelsGraphStat(const TStatClass& cls, const TStatList& list, int param);
    int ChannelSize() const { return m_channelSize; }

private:
    const int m_channelSize;
};

// CHAN: the channel of each number, shown as the channel text.
class TstChannels : public TClassEachStat<TCustomChannelsStat> {
public:
    static const TStatClass Info;
    TstChannels(const TStatList& list, int param);
    std::string ValueToText(const TStatValueRec& rec) const override;
    // The first blank-separated word: "01 [1-5]" and "1" both read 1.
    int TextToValue(std::string_view text) const override;
};

// CHNV: (channel, numbers in it) for every channel.
class TstChanValues : public TClassPairsStat<TCustomChannelsStat> {
public:
    static const TStatClass Info;
    TstChanValues(const TStatList& list, int param);

protected:
    std::string ClassText(int cls) const override { return ChannelText(cls, ChannelSize()); }
};

// CHNC: how many distinct channels.
class TstChanCount : public TClassDistinctStat<TCustomChannelsGraphStat> {
public:
    static const TStatClass Info;
    TstChanCount(const TStatList& list, int param);
};

// KCM2..KCM4, KCS2..KCS4.
template <TMixKind Kind, int K> class TstCombChn : public TCustomMixStat<TCustomChannelsStat> {
public:
    static const TStatClass Info;
    TstCombChn(const TStatList& list, int param);
};

using TstCombChnMix2 = TstCombChn<TMixKind::Mix, 2>;
using TstCombChnMix3 = TstCombChn<TMixKind::Mix, 3>;
using TstCombChnMix4 = TstCombChn<TMixKind::Mix, 4>;
using TstCombChnSeq2 = TstCombChn<TMixKind::Seq, 2>;
using TstCombChnSeq3 = TstCombChn<TMixKind::Seq, 3>;
using TstCombChnSeq4 = TstCombChn<TMixKind::Seq, 4>;
template <> const TStatClass TstCombChnMix2::Info;
template <> const TStatClass TstCombChnMix3::Info;
template <> const TStatClass TstCombChnMix4::Info;
template <> const TStatClass TstCombChnSeq2::Info;
template <> const TStatClass TstCombChnSeq3::Info;
template <> const TStatClass TstCombChnSeq4::Info;

// CHN%d: how many numbers lie in channel Param (1..number of channels).
class TstChnValCnt : public TClassCountStat<TCustomChannelsGraphStat> {
public:
    static const TStatClass Info;
    TstChnValCnt(const TStatList& list, int param);
};

} // namespace brevant::stats
