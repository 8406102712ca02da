#pragma once

// The sort behaviour of the report lists: a click on a column header sorts the rows by that
// column, a second click on the same header reverses the order; the order itself is the core's
// (util::SortedRowOrder). The column and the direction belong to the window state
// ("<list>.SortType" = "column,dir").

#include "settings/ini_file.h"

#include <QObject>

#include <string>
#include <string_view>

class QTableView;

namespace brevant::gui {

// A model whose rows can be put into an order (the rows themselves stay where they are).
class TSortableRows {
public:
    virtual ~TSortableRows() = default;
    virtual void SortRows(int column, bool descending) = 0;
};

class TSortListView : public QObject {
    Q_OBJECT
public:
    // Takes over the header clicks of `view`, whose model is `rows`.
    TSortListView(QTableView* view, TSortableRows* rows, int column = 0, bool descending = false);

    int SortColumn() const { return m_column; }
    bool SortDescending() const { return m_descending; }
    // Sorts by `column` and shows the header's arrow.
    void SetSort(int column, bool descending);
    // Puts fresh rows into the current order.
    void Resort();

    // "<name>.SortType"; a stored column outside the list is ignored.
    void RestoreSort(const settings::TIniFile& ini, std::string_view section,
                     std::string_view name);
    void SaveSort(settings::TIniFile& ini, std::string_view section, std::string_view name) const;

private:
    void HeaderClicked(int column);

    QTableView* m_view;
    TSortableRows* m_rows;
    int m_column;
    bool m_descending;
};

} // namespace brevant::gui
