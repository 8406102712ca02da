#pragma once

#include "combs/comb_list.h"

#include <QAbstractTableModel>

namespace brevant::gui {

// The rows of the combination list read straight from the working list: row r is entry r.
// Texts are made only for the rows on screen, so the full list of 575 757 entries costs nothing.
class TCombsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ColRow = 0, ColFirstValue = 1, ColSum = 6, ColumnCount = 7 };

    explicit TCombsModel(const combs::TCombList& combs, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Takes the list's count as the row count (the selection goes with the old rows) when it
    // differs, else repaints: the entries may have changed under the same count.
    void SyncRowCount();
    void SetColored(bool colored);
    void SetChannelSize(int channelSize);
    void Repaint();

private:
    const combs::TCombList& m_combs;
    int m_rows = 0;
    bool m_colored = true;
    int m_channelSize = 5;
};

} // namespace brevant::gui
