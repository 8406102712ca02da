#include "stats/mix_pattern.h"

#include <algorithm>

namespace brevant::stats {

TMixGroups::TMixGroups(TMixShape shape) : m_shape(shape) {
    m_shape.Elements = std::clamp(m_shape.Elements, 1, model::NumbersPerDraw);
    m_shape.Size = std::clamp(m_shape.Size, 1, std::min(4, m_shape.Elements));
    const int n = m_shape.Elements;
    const int k = m_shape.Size;
    const auto add = [this, k](const int* p) {
        auto& g = m_pos[static_cast<std::size_t>(m_count++)];
        for (int i = 0; i < k; ++i)
            g[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(p[i]);
    };
    int p[4] = {};
    if (m_shape.Kind == TMixKind::Seq) {
        for (int start = 0; start + k <= n; ++start) {
            for (int i = 0; i < k; ++i)
                p[i] = start + i;
            add(p);
        }
        return;
    }
    // Lexicographic k-subsets of 0..n-1: start from 0, 1, ..., k-1 and advance the rightmost
    // position that still has room.
    for (int i = 0; i < k; ++i)
        p[i] = i;
    for (;;) {
        add(p);
        int i = k - 1;
        while (i >= 0 && p[i] == n - k + i)
            --i;
        if (i < 0) break;
        ++p[i];
        for (int j = i + 1; j < k; ++j)
            p[j] = p[j - 1] + 1;
    }
}

std::string MixKeyText(TStatKey key, int size) {
    std::string s;
    for (int i = 1; i <= std::clamp(size, 1, 4); ++i) {
        if (i > 1) s += ':';
        s += std::to_string(key.Word(i));
    }
    return s;
}

} // namespace brevant::stats
