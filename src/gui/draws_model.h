#pragma once

#include "gui/number_rows_model.h"
#include "model/draws_archive.h"

namespace brevant::gui {

// The rows of the draws list read straight from the archive (no copy): row r is back index r,
// so the newest draw comes first. Colours follow the channel of each number and mark the row of
// the draws offset.
class TDrawsModel : public TNumberRowsModel {
    Q_OBJECT
public:
    enum Column { ColNumber = ColCaption, ColDate = NumberColumnCount, ColumnCount };

    explicit TDrawsModel(const model::TDrawsArchive& archive, QObject* parent = nullptr);

    // Takes the archive length as the row count when it differs, or always when `force`.
    // Returns true when the rows were reset (any selection is then gone).
    bool SyncRowCount(bool force);
    void SetSorted(bool sorted);

    // The five numbers of a row as displayed (ascending when sorted).
    model::TCombRec RowNumbers(int row) const override;

    static constexpr std::uint32_t OffsetRowColor = 0xFFAAAA;

protected:
    int SourceCount() const override { return m_archive.Count(); }
    QString CaptionText(int row) const override;
    QString ExtraText(int row, int column) const override;
    std::optional<QColor> RowColor(int row) const override;
    QString HeaderText(int section) const override;

private:
    const model::TDrawsArchive& m_archive;
    bool m_sorted = false;
};

} // namespace brevant::gui
