#pragma once

#include "gui/sort_list_view.h"
#include "stats/stat_table.h"

#include <QAbstractTableModel>

#include <vector>

namespace brevant::gui {

// The rows of the statistics list: one per value of the table, each keeping its value record
// (what a selected row hands on to the keep/remove step) and its 20 texts. Sorting changes the
// display order only.
class TStatTableModel : public QAbstractTableModel, public TSortableRows {
    Q_OBJECT
public:
    explicit TStatTableModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void SetRows(std::vector<stats::TStatRow> rows);
    void Clear() { SetRows({}); }
    void SortRows(int column, bool descending) override;

    // The row shown at display position `row`.
    const stats::TStatRow& Row(int row) const;

private:
    std::vector<stats::TStatRow> m_rows;
    std::vector<int> m_order; // display position → row
};

} // namespace brevant::gui
