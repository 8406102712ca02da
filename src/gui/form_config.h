#pragma once

#include "gui/dialog_template.h"
#include "settings/config.h"

class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;

namespace brevant::gui {

// "Параметры системы": edits a copy of the configuration (stake price and prizes, weight
// coefficients, matrix, segments, channel size). The caller takes Data() after OK.
class TFormConfig : public TDialogSTemplate {
    Q_OBJECT
public:
    TFormConfig(QWidget* parent, const settings::TConfigData& data);

    settings::TConfigData Data() const;

    // The segment digits as the grid shows them now (numbers 1..39).
    model::TSegmentTable Segments() const;

protected:
    bool CanAccept() override;

private:
    void LayOutSegments(const model::TSegmentTable& segments);
    void CheckSegmentCell(QTableWidgetItem* item);

    settings::TConfigData m_data;
    QDoubleSpinBox* m_cost;
    QSpinBox* m_stakeMaxLen;
    QTableWidget* m_profits;
    QDoubleSpinBox* m_coefCount;
    QDoubleSpinBox* m_coefDeviation;
    QDoubleSpinBox* m_coefLevel;
    QCheckBox* m_coefPercents;
    QCheckBox* m_coefAbs;
    QSpinBox* m_matrixCol;
    QSpinBox* m_matrixRow;
    QTableWidget* m_segments;
    QSpinBox* m_channelSize;
    bool m_layingOut = false;
};

} // namespace brevant::gui
