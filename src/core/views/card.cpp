#include "views/card.h"

namespace brevant::views {

std::vector<TCardRow> CardRows(const model::TDrawsArchive& archive, int limit) {
    const int count = limit < 0 || limit > archive.Count() ? archive.Count() : limit;
    std::vector<TCardRow> rows(static_cast<std::size_t>(count));
    for (int back = 0; back < count; ++back) {
        const model::TDrawRec& d = archive[archive.High() - back];
        TCardRow& r = rows[static_cast<std::size_t>(back)];
        r.DrawNumber = d.Number;
        for (const std::uint8_t v : d.Values)
            if (v >= 1 && v <= model::MaxNumber) r.Numbers.set(v);
    }
    return rows;
}

TCardMark CardCellMark(const std::vector<TCardRow>& rows, int row, int n) {
    if (row < 0 || row >= static_cast<int>(rows.size())) return TCardMark::None;
    const TCardRow& r = rows[static_cast<std::size_t>(row)];
    if (!r.Has(n)) return TCardMark::None;
    const bool vertical =
        (row > 0 && rows[static_cast<std::size_t>(row - 1)].Has(n)) ||
        (row + 1 < static_cast<int>(rows.size()) && rows[static_cast<std::size_t>(row + 1)].Has(n));
    const bool neighbour = r.Has(n - 1) || r.Has(n + 1);
    if (vertical) return neighbour ? TCardMark::RepeatNeighbour : TCardMark::Repeat;
    return neighbour ? TCardMark::Neighbour : TCardMark::Plain;
}

std::optional<std::uint32_t> CardCellColor(const std::vector<TCardRow>& rows, int row, int n,
                                           bool channels, bool sequences, int channelSize) {
    if (sequences) {
        switch (CardCellMark(rows, row, n)) {
        case TCardMark::RepeatNeighbour:
            return ColorYellow;
        case TCardMark::Repeat:
            return ColorLime;
        case TCardMark::Neighbour:
            return ColorAqua;
        case TCardMark::None:
        case TCardMark::Plain:
            break;
        }
    }
    if (channels) return model::ChannelColor(n, channelSize);
    return std::nullopt;
}

} // namespace brevant::views
