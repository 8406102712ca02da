#pragma once

#include "model/draws_archive.h"

#include <QAbstractTableModel>

namespace brevant::gui {

// The rows of the draws list read straight from the archive (no copy): row r is back index r,
// so the newest draw comes first. Colours follow the channel of each number and mark the row of
// the draws offset.
class TDrawsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ColNumber = 0, ColFirstValue = 1, ColSum = 6, ColDate = 7, ColumnCount = 8 };

    explicit TDrawsModel(const model::TDrawsArchive& archive, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Takes the archive length as the row count when it differs, or always when `force`.
    // Returns true when the rows were reset (any selection is then gone).
    bool SyncRowCount(bool force);
    void SetSorted(bool sorted);
    void SetColored(bool colored);
    void SetChannelSize(int channelSize);
    // Asks the view to paint every cell again (after an option or the offset changed).
    void Repaint();

    // The five numbers of a row as displayed (ascending when sorted).
    model::TCombRec RowNumbers(int row) const;

    static constexpr std::uint32_t OffsetRowColor = 0xFFAAAA;

private:
    const model::TDrawsArchive& m_archive;
    int m_rows = 0;
    bool m_sorted = false;
    bool m_colored = true;
    int m_channelSize = 5;
};

} // namespace brevant::gui
