#pragma once

// Where everything goes on the sheet: the title lines, the header row and the data, with the
// columns the user checked in the order of the field list. Rows and columns count from 0.

#include "export/export_params.h"
#include "export/export_source.h"

#include <chrono>
#include <string>
#include <vector>

namespace brevant::exporting {

// A cell as the sheet receives it: a number stays a number (so the spreadsheet can sum it), any
// other text stays a text, also one that looks like a formula.
struct TSheetCell {
    enum TKind { Empty, Number, String };
    TKind Kind = Empty;
    double Value = 0;
    int Decimals = 0; // digits after the separator in the view's text
    std::string Text;

    bool operator==(const TSheetCell&) const = default;
};

// How a view's text goes into a cell: plain decimal numbers ("12", "-3", "4.50", "0,25") become
// numbers; "007", "1e5", "12%" and "=1+1" stay texts.
TSheetCell SheetCellOf(const std::string& text);

struct TSheetColumn {
    std::string Caption;
    double Width = 10;
    int Alignment = eaLeft;
    int SourceIndex = 0;
};

struct TSheetLayout {
    std::string SheetName; // cleaned
    int PageOrientation = poDefault;
    int BaseFontSize = DefaultBaseFontSize;
    std::string Title;
    std::string Notes;       // empty: no notes line
    std::string CreatedText; // empty: no creation-time line
    int TitleRow = 0;
    int NotesRow = -1;
    int CreatedRow = -1;
    int HeaderRow = 2; // the row above it is always empty
    std::vector<TSheetColumn> Columns;
    std::vector<int> SourceRows; // the view's rows, in order

    int DataRows() const { return static_cast<int>(SourceRows.size()); }
    // Data cell r (0-based below the header), column c.
    TSheetCell Cell(const TExportSource& source, int r, int c) const;
};

// "Отчет построен: <date time>." in local time.
std::string CreatedLineText(std::chrono::system_clock::time_point when);

// The layout of `params` over `source`; `createdText` is the creation-time line to use when the
// parameters ask for one.
TSheetLayout BuildSheetLayout(const TExportSource& source, const TExportParams& params,
                              const std::string& createdText);

// The number of rows that go to the sheet in the chosen mode.
int ExportRowCount(const TExportSource& source, bool selectedOnly);

} // namespace brevant::exporting
