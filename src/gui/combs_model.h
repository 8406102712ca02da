#pragma once

#include "combs/comb_list.h"
#include "gui/number_rows_model.h"

namespace brevant::gui {

// The rows of the combination list read straight from the working list: row r is entry r.
// Texts are made only for the rows on screen, so the full list of 575 757 entries costs nothing.
class TCombsModel : public TNumberRowsModel {
    Q_OBJECT
public:
    enum Column { ColRow = ColCaption, ColumnCount = NumberColumnCount };

    explicit TCombsModel(const combs::TCombList& combs, QObject* parent = nullptr);

    // Takes the list's count as the row count (the selection goes with the old rows) when it
    // differs, else repaints: the entries may have changed under the same count.
    void SyncRowCount();

protected:
    int SourceCount() const override { return m_combs.CombCount(); }
    QString CaptionText(int row) const override { return QString::number(row + 1); }
    model::TCombRec RowNumbers(int row) const override { return m_combs[row]; }
    QString HeaderText(int section) const override;

private:
    const combs::TCombList& m_combs;
};

} // namespace brevant::gui
