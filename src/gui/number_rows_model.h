#pragma once

#include "model/game.h"

#include <QAbstractTableModel>
#include <QColor>

#include <optional>

namespace brevant::gui {

// The rows of five numbers that the draws list and the combination list show: a caption column,
// the five numbers painted in their channel's colour, their sum, and the columns a list adds
// after it. Rows are read from the owner's data when painted, never copied, so a list of 575 757
// entries costs nothing; the row count follows the data only when synchronised.
class TNumberRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ColCaption = 0, ColFirstValue = 1, ColSum = 6, NumberColumnCount = 7 };

    explicit TNumberRowsModel(int columnCount, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void SetColored(bool colored);
    void SetChannelSize(int channelSize);
    // Asks the view to paint every cell again (after an option or the data changed).
    void Repaint();

protected:
    // What the rows are read from.
    virtual int SourceCount() const = 0;
    virtual QString CaptionText(int row) const = 0;
    // The five numbers as displayed.
    virtual model::TCombRec RowNumbers(int row) const = 0;
    // Texts of the columns after the sum.
    virtual QString ExtraText(int row, int column) const;
    // A colour for the whole row (its number cells keep the channel colours when colouring).
    virtual std::optional<QColor> RowColor(int row) const;
    // The caption column's header and those of the columns after the sum.
    virtual QString HeaderText(int section) const = 0;

    // Takes the data's count as the row count; any selection goes with the old rows.
    void ResetRows();
    int Rows() const { return m_rows; }

private:
    const int m_columns;
    int m_rows = 0;
    bool m_colored = true;
    int m_channelSize = 5;
};

} // namespace brevant::gui
