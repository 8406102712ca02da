#pragma once

// The report list the program shows its tables in: whole rows selected, several at a time,
// nothing edited in place, every row of one fixed height, columns at their design widths and a
// context menu left to the owner.

#include <QString>

#include <vector>

class QAbstractItemModel;
class QTableView;
class QWidget;

namespace brevant::gui {

// A new list named `name` over `model`. Fixed row heights keep it virtual: nothing is measured
// per row, so 575 757 rows scroll as fast as ten. Header clicks do nothing unless
// `sortableHeader` (a TSortListView then takes them).
QTableView* NewReportList(QWidget* parent, const QString& name, QAbstractItemModel* model,
                          const std::vector<int>& designWidths, bool sortableHeader = false);

} // namespace brevant::gui
