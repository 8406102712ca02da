#pragma once

#include "export/export_params.h"
#include "gui/dialog_template.h"

class QComboBox;
class QLineEdit;

namespace brevant::gui {

// "Параметры поля": the caption, alignment and width of one exported column.
class TFormExpExcelParam : public TDialogSTemplate {
    Q_OBJECT
public:
    TFormExpExcelParam(QWidget* parent, const exporting::TExportField& field);
    // The field with the dialog's values; the width always with two decimals.
    exporting::TExportField Field() const;

private:
    exporting::TExportField m_field;
    QLineEdit* m_caption;
    QComboBox* m_alignment;
    QLineEdit* m_width;
};

} // namespace brevant::gui
