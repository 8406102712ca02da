#pragma once

// The run of draws a view looks at: from the current draw (the newest one not hidden by the draws
// offset) back over a number of draws, never before the first draw of the archive.

#include "model/draws_archive.h"

namespace brevant::views {

struct TDrawsWindow {
    int First = 0; // array index of the oldest draw of the window
    int Last = -1; // array index of the current draw; −1 when the window is empty
    bool IsEmpty() const { return Last < First; }
    int Count() const { return IsEmpty() ? 0 : Last - First + 1; }
};

// `length` draws back from array index High − offset (an offset past the archive leaves none).
TDrawsWindow CurrentWindow(const model::TDrawsArchive& archive, int length);
// The newest `length` draws of the whole archive, the draws offset not applied.
TDrawsWindow NewestWindow(const model::TDrawsArchive& archive, int length);

} // namespace brevant::views
