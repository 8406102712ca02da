#pragma once

#include "model/draws_archive.h"
#include "model/draws_csv.h"

#include "../test_support.h"

#include <initializer_list>
#include <string>

namespace brevant::test {

// An archive of hand-made draws; dates as the game writes them ("" for none).
struct TDrawSpec {
    int Number;
    std::initializer_list<int> Values;
    const char* Date = "";
};

inline model::TDrawsArchive MakeArchive(std::initializer_list<TDrawSpec> draws) {
    model::TDrawsArchive archive;
    for (const auto& s : draws) {
        model::TDrawRec d;
        d.Number = s.Number;
        int i = 0;
        for (const int v : s.Values)
            d.Values[i++] = static_cast<std::uint8_t>(v);
        d.SetDateText(s.Date);
        archive.Append(d);
    }
    return archive;
}

// The draws of a CSV file, imported through a scratch draws file.
inline model::TDrawsArchive ImportedArchive(const std::filesystem::path& csv) {
    TempDir dir;
    model::TDrawsArchive archive(dir / model::DrawsFileName);
    model::ImportDrawsCsv(archive, csv);
    return archive;
}

} // namespace brevant::test
