#include "util/list_sort.h"

#include "util/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

namespace brevant::util {
namespace {

// The next code point of UTF-8 text; a broken sequence yields its first byte as it is.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    const std::size_t extra = b0 >= 0xF0 && b0 < 0xF8   ? 3
                              : b0 >= 0xE0 && b0 < 0xF0 ? 2
                              : b0 >= 0xC0 && b0 < 0xE0 ? 1
                                                        : 0;
    if (extra == 0 || i + extra >= s.size()) {
        ++i;
        return b0;
    }
    char32_t cp = b0 & (0x3Fu >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return b0;
        }
        cp = cp << 6 | (b & 0x3Fu);
    }
    i += extra + 1;
    return cp;
}

// Lower case for Latin and Cyrillic letters (А..Я, and Ѐ..Џ with Ё), doubled so that "ё" can
// sit right after "е".
char32_t Weight(char32_t cp) {
    if (cp >= U'A' && cp <= U'Z')
        cp += U'a' - U'A';
    else if (cp >= U'\u0410' && cp <= U'\u042F')
        cp += 0x20;
    else if (cp >= U'\u0400' && cp <= U'\u040F')
        cp += 0x50;
    if (cp == U'\u0451') return (U'\u0435' << 1) | 1;
    return cp << 1;
}

bool ReadNumber(std::string_view cell, double& value) {
    std::string s(Trim(cell));
    // A leading plus is how the difference columns write positive numbers.
    if (!s.empty() && s.front() == '+') s.erase(0, 1);
    if (s.empty() || s.front() == '+') return false;
    for (char& c : s)
        if (c == ',') c = '.';
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(value);
}

template <class T> int Sign(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

std::u32string Fold(std::string_view text) {
    std::u32string folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        folded.push_back(Weight(NextCodePoint(text, i)));
    return folded;
}

} // namespace

TListSortKey MakeListSortKey(std::string_view cell) {
    TListSortKey key;
    key.IsNumber = ReadNumber(cell, key.Number);
    key.Folded = Fold(cell);
    return key;
}

int CompareListSortKeys(const TListSortKey& a, const TListSortKey& b) {
    if (a.IsNumber && b.IsNumber) return Sign(a.Number, b.Number);
    const int c = a.Folded.compare(b.Folded);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CompareListCells(std::string_view a, std::string_view b) {
    return CompareListSortKeys(MakeListSortKey(a), MakeListSortKey(b));
}

int CompareListRows(std::string_view cellA, std::string_view captionA, std::string_view cellB,
                    std::string_view captionB) {
    if (const int c = CompareListCells(cellA, cellB)) return c;
    return CompareListCells(captionA, captionB);
}

std::vector<int> SortedRowOrder(int rowCount, int column, bool descending,
                                const std::function<std::string_view(int, int)>& cell) {
    const auto n = static_cast<std::size_t>(std::max(rowCount, 0));
    // Each cell is read once: the comparisons then cost no parsing.
    std::vector<TListSortKey> keys(n), captions(n);
    for (std::size_t r = 0; r < n; ++r) {
        keys[r] = MakeListSortKey(cell(static_cast<int>(r), column));
        if (column != 0) captions[r] = MakeListSortKey(cell(static_cast<int>(r), 0));
    }
    const auto& tie = column != 0 ? captions : keys;
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
        int c = CompareListSortKeys(keys[ua], keys[ub]);
        if (c == 0) c = CompareListSortKeys(tie[ua], tie[ub]);
        return descending ? c > 0 : c < 0;
    });
    return order;
}

int CompareTextIgnoringCase(std::string_view a, std::string_view b) {
    const int c = Fold(a).compare(Fold(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
    return CompareTextIgnoringCase(a, b) == 0;
}

} // namespace brevant::util
