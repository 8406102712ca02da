#pragma once

#include "gui/dialog_template.h"
#include "scenario/scenario_line.h"

#include <QString>

#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;

namespace brevant::gui {

// The filter dialog "Фильтр": one filter of a scenario line (method, window lengths, how rows of
// the statistics table are selected, when the cutting stops, the weight coefficients).
class TFormFilter : public TDialogSTemplate {
    Q_OBJECT
public:
    // One item of the method box: its text and the statistics list entry.
    using TMethodItem = std::pair<QString, int>;

    // `methods` are the items of the statistics view's method box; `list` judges the input.
    TFormFilter(QWidget* parent, const scenario::TFilterItem& item,
                std::vector<TMethodItem> methods, const stats::TStatList& list);

    // The edited filter (valid after OK).
    const scenario::TFilterItem& Item() const { return m_item; }
    // What the controls hold now, as a filter.
    scenario::TFilterItem CurrentItem() const;

protected:
    bool CanAccept() override;

private:
    void UpdateCdlControls();

    scenario::TFilterItem m_item;
    const stats::TStatList& m_list;
    QComboBox* m_method;
    QLineEdit* m_drawsLen;
    QCheckBox* m_multiSelect;
    QComboBox* m_criterion;
    QLineEdit* m_criterionValues;
    QComboBox* m_stopMode;
    QSpinBox* m_stopValue;
    QComboBox* m_sortColumn;
    QComboBox* m_direction;
    QComboBox* m_filterMode;
    QGroupBox* m_cdlGroup;
    QCheckBox* m_cdlOverride;
    QDoubleSpinBox* m_coefCount;
    QDoubleSpinBox* m_coefDeviation;
    QDoubleSpinBox* m_coefLevel;
    QCheckBox* m_coefPercents;
    QCheckBox* m_coefAbs;
};

} // namespace brevant::gui
