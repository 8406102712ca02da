#pragma once

// What the export engine reads from a view: its columns and the texts of its rows in display
// order. The views of the window and the command line give the engine the same interface, so one
// engine serves the draws, the combinations, the statistics, the stakes, the ratings, the card
// and the layout.

#include <string>
#include <vector>

namespace brevant::exporting {

enum TExportAlignment : int { eaLeft = 0, eaRight = 1, eaCenter = 2 };

struct TExportColumn {
    std::string Caption;
    int Alignment = eaLeft;
    int PixelWidth = 80; // the column's width on screen; the sheet width is a eighth of it
};

class TExportSource {
public:
    virtual ~TExportSource() = default;
    virtual std::vector<TExportColumn> Columns() const = 0;
    virtual int RowCount() const = 0;
    // The text of a cell; an unknown column gives an empty text.
    virtual std::string CellText(int row, int column) const = 0;
    // The rows the user selected, in display order (empty: none).
    virtual std::vector<int> SelectedRows() const { return {}; }
};

// A source over texts already made: tests, the command line and small views.
class TTableSource : public TExportSource {
public:
    TTableSource() = default;
    TTableSource(std::vector<TExportColumn> columns, std::vector<std::vector<std::string>> rows)
        : m_columns(std::move(columns)), m_rows(std::move(rows)) {}
    std::vector<TExportColumn> Columns() const override { return m_columns; }
    int RowCount() const override { return static_cast<int>(m_rows.size()); }
    std::string CellText(int row, int column) const override;
    std::vector<int> SelectedRows() const override { return m_selected; }
    void SetSelectedRows(std::vector<int> rows) { m_selected = std::move(rows); }

private:
    std::vector<TExportColumn> m_columns;
    std::vector<std::vector<std::string>> m_rows;
    std::vector<int> m_selected;
};

} // namespace brevant::exporting
