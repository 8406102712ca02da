#include "views/draws_window.h"

#include <algorithm>

namespace brevant::views {

namespace {

TDrawsWindow WindowEndingAt(int last, int length) {
    if (last < 0 || length < 1) return {};
    return {std::max(0, last - length + 1), last};
}

} // namespace

TDrawsWindow CurrentWindow(const model::TDrawsArchive& archive, int length) {
    return WindowEndingAt(archive.High() - archive.DrawsOffset(), length);
}

TDrawsWindow NewestWindow(const model::TDrawsArchive& archive, int length) {
    return WindowEndingAt(archive.High(), length);
}

} // namespace brevant::views
