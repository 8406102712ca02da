#pragma once

#include "gui/dialog_template.h"
#include "model/game.h"

#include <functional>
#include <optional>
#include <vector>

class QSpinBox;
class QTableWidget;
class QTreeWidget;

namespace brevant::gui {

// One line of the "Свойство" / "Значение" list.
struct TInfoRow {
    QString Title;
    QString Value;
};

// Extra lines for a combination (the statistics values): the combination, the archive index of
// the draw it is measured at and whether numbers are taken sorted.
using TInfoRowsProvider = std::function<std::vector<TInfoRow>(const model::TCombRec& comb,
                                                              int archiveIndex, bool sorted)>;
// Installed once by whoever can compute such lines; an empty function removes it.
void SetInfoRowsProvider(TInfoRowsProvider provider);

struct TInfoInput {
    int Number = -1;             // draw number, −1 for none
    std::optional<QString> Date; // date text, when there is one
    model::TCombRec Comb;
    bool Sorted = false;
    int ArchiveIndex = -1;
    int MatrixCols = 5;
    int ChannelSize = 5;
};

// "Подробная информация": the numbers 1..39 laid out in rows of `seCols` columns coloured by
// channel with the combination's numbers written in, and the list of its properties.
class TFormInfo : public TDialogSTemplate {
    Q_OBJECT
public:
    TFormInfo(QWidget* parent, const TInfoInput& input);

    QTableWidget* NumbersGrid() const { return m_grid; }
    QTreeWidget* Properties() const { return m_properties; }

private:
    void BuildGrid();

    TInfoInput m_input;
    QSpinBox* m_cols;
    QTableWidget* m_grid;
    QTreeWidget* m_properties;
};

} // namespace brevant::gui
