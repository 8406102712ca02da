#pragma once

// Reads a written .xlsx back without a spreadsheet program: unzips its parts (libarchive) and
// picks the cells, the frozen rows, the column widths and the orientation out of the XML. Only
// what our writer produces is understood; enough to compare cells, not a general reader.

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace brevant::test {

struct TReadCell {
    enum TKind { Number, String, Formula };
    TKind Kind = String;
    std::string Text; // the string, or the number's text as stored
};

struct TReadSheet {
    std::string Name;
    std::map<std::pair<int, int>, TReadCell> Cells; // (row, column) from 0
    int FrozenRows = 0;
    std::vector<double> Widths; // per column from 0, 0 when not set
    std::string Orientation;    // "portrait", "landscape" or empty
    // The cell's text (numbers as stored, e.g. "12.5"); empty when there is none.
    std::string Text(int row, int column) const;
    bool IsNumber(int row, int column) const;
};

// The parts of the zip by name; raises std::runtime_error when it is not a readable zip.
std::map<std::string, std::string> ReadZipParts(const std::filesystem::path& file);

// The first sheet of the workbook.
TReadSheet ReadXlsx(const std::filesystem::path& file);

} // namespace brevant::test
