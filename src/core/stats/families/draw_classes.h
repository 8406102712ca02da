#pragma once

// What the repeat, series, period and chain families share: sets of numbers as bit masks, and the
// classes a number can be put in (the number itself, its channel, its segment). Bytes that are no
// number of the game (0 in the all-zero draw before the first one, or anything above 39 in a
// damaged record) belong to no set and to no class, so they can neither hit nor index anything.

#include "model/game.h"
#include "settings/config.h"
#include "stats/stat_class.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>

namespace brevant::stats {

// Bit n stands for the number (or class) n, n = 0..63.
using TNumberMask = std::uint64_t;

inline constexpr bool IsGameNumber(int n) {
    return n >= 1 && n <= model::MaxNumber;
}
inline constexpr TNumberMask NumberBit(int n) {
    return IsGameNumber(n) ? TNumberMask{1} << n : 0;
}
inline TNumberMask MaskOf(const std::uint8_t* v) {
    return NumberBit(v[0]) | NumberBit(v[1]) | NumberBit(v[2]) | NumberBit(v[3]) | NumberBit(v[4]);
}
inline bool InMask(TNumberMask mask, int n) {
    return n >= 0 && n < 64 && (mask >> n & 1) != 0;
}
inline int MaskCount(TNumberMask mask) {
    return std::popcount(mask);
}

// A number moved by `shift` with wrap-around inside 1..39; a byte that is no number stays what
// it is, so the empty places of the all-zero draw never turn into numbers.
inline int ShiftedNumber(int n, int shift) {
    if (!IsGameNumber(n) || shift == 0) return n;
    int m = n + shift;
    if (m > model::MaxNumber) m -= model::MaxNumber;
    if (m < 1) m += model::MaxNumber;
    return m;
}
inline TNumberMask ShiftedMaskOf(const std::uint8_t* v, int shift) {
    TNumberMask m = 0;
    for (int i = 0; i < model::NumbersPerDraw; ++i)
        m |= NumberBit(ShiftedNumber(v[i], shift));
    return m;
}

enum class TClassKind : std::uint8_t { Number, Channel, Segment };

// The class of every byte value, worked out once per statistics object.
class TDrawClasses {
public:
    static constexpr int NoClass = 0xFFFF;

    TDrawClasses(TClassKind kind, int channelSize, const model::TSegmentTable& segments)
        : m_kind(kind) {
        m_of.fill(NoClass);
        for (int n = 1; n <= model::MaxNumber; ++n)
            m_of[static_cast<std::size_t>(n)] =
                static_cast<std::uint16_t>(ClassFor(kind, n, channelSize, segments));
        const TParamRange range = Range(kind, channelSize, segments);
        m_low = range.Low;
        m_high = range.High;
        for (int n = 1; n <= model::MaxNumber; ++n) {
            const int c = m_of[static_cast<std::size_t>(n)];
            if (c >= 0 && c < 64) m_members[static_cast<std::size_t>(c)] |= NumberBit(n);
        }
    }
    TDrawClasses(TClassKind kind, const settings::TConfigData& config)
        : TDrawClasses(kind, config.ChannelSize, config.MatrixSegments) {}

    // The classes of this kind under the settings; empty (High < Low) when there are none, as
    // for channels of a size below 1.
    static TParamRange Range(TClassKind kind, int channelSize, const model::TSegmentTable& segments) {
        switch (kind) {
        case TClassKind::Number:
            return {1, model::MaxNumber};
        case TClassKind::Channel:
            if (channelSize < 1) return {1, 0};
            return {1, model::ChannelOf(model::MaxNumber, channelSize)};
        case TClassKind::Segment: {
            int lo = 255, hi = 0;
            for (std::uint8_t s : segments) {
                lo = std::min<int>(lo, s);
                hi = std::max<int>(hi, s);
            }
            return {lo, hi};
        }
        }
        return {1, 0};
    }

    TClassKind Kind() const { return m_kind; }
    // NoClass for a byte that is no number of the game.
    int Of(std::uint8_t n) const { return m_of[n]; }
    int Low() const { return m_low; }
    int High() const { return m_high; }
    // The numbers of class c (none outside the range).
    TNumberMask Members(int c) const {
        return c >= 0 && c < 64 ? m_members[static_cast<std::size_t>(c)] : 0;
    }
    // Bit c for the class of each number of `v`.
    TNumberMask ClassMaskOf(const std::uint8_t* v) const {
        TNumberMask m = 0;
        for (int i = 0; i < model::NumbersPerDraw; ++i)
            m |= ClassBit(Of(v[i]));
        return m;
    }
    static TNumberMask ClassBit(int c) { return c >= 0 && c < 64 ? TNumberMask{1} << c : 0; }
    // How many numbers of `v` lie in class c.
    int CountIn(const std::uint8_t* v, int c) const {
        int k = 0;
        for (int i = 0; i < model::NumbersPerDraw; ++i)
            k += Of(v[i]) == c;
        return k;
    }
    // The numbers of all classes set in `classes`.
    TNumberMask MembersOf(TNumberMask classes) const {
        TNumberMask m = 0;
        for (int c = 0; c < 64; ++c)
            if (classes >> c & 1) m |= m_members[static_cast<std::size_t>(c)];
        return m;
    }
    // Channels read as two digits ("03"), numbers and segments as plain decimals.
    std::string Text(int c) const {
        std::string s = std::to_string(c);
        if (m_kind == TClassKind::Channel && c >= 0 && c < 10) s.insert(0, 1, '0');
        return s;
    }

private:
    static int ClassFor(TClassKind kind, int n, int channelSize,
                        const model::TSegmentTable& segments) {
        switch (kind) {
        case TClassKind::Number:
            return n;
        case TClassKind::Channel:
            return channelSize < 1 ? NoClass : model::ChannelOf(n, channelSize);
        case TClassKind::Segment:
            return segments[static_cast<std::size_t>(n - 1)];
        }
        return NoClass;
    }

    TClassKind m_kind;
    std::array<std::uint16_t, 256> m_of{};
    std::array<TNumberMask, 64> m_members{};
    int m_low = 1;
    int m_high = 0;
};

} // namespace brevant::stats
