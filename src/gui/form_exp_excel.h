#pragma once

#include "export/export_params.h"
#include "gui/dialog_template.h"

#include <filesystem>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace brevant::gui {

// "Экспорт в Microsoft Excel": the sheet's title lines and page, the rows to send and the
// columns with their order, captions, alignment and width. The dialog only edits a
// TExportParams; storing and writing are the core's.
class TFormExpExcel : public TDialogSTemplate {
    Q_OBJECT
public:
    // `allRows`/`selectedRows`: how many rows each mode sends. `section`: the view's parameter
    // section, for "Загрузить из файла" / "Сохранить в файле"; `saveParams` shows those and
    // the check box "Сохранить параметры...".
    TFormExpExcel(QWidget* parent, const exporting::TExportParams& params, int allRows,
                  int selectedRows, std::string section, bool saveParams,
                  std::filesystem::path startFolder);

    exporting::TExportParams Params() const;
    void SetParams(const exporting::TExportParams& params);

    // The commands of the field list and the parameter menu, also for tests.
    void ToggleField(int index);
    void MoveSelected(int delta);
    void EditSelected();
    void LoadFromFile(const std::filesystem::path& file);
    void SaveToFile(const std::filesystem::path& file);

private:
    void FillFields(int select);
    int SelectedField() const;
    void UpdateButtons();
    void UpdateRowCount();

    exporting::TExportParams m_params; // fields and flags the controls do not hold
    int m_allRows;
    int m_selectedRows;
    std::string m_section;
    std::filesystem::path m_startFolder;
    QLineEdit* m_title;
    QLineEdit* m_notes;
    QCheckBox* m_showTime;
    QLineEdit* m_sheet;
    QComboBox* m_orientation;
    QSpinBox* m_font;
    QComboBox* m_rowMode;
    QLineEdit* m_rowCount;
    QTreeWidget* m_fields;
    QPushButton* m_up;
    QPushButton* m_down;
    QPushButton* m_props;
    QCheckBox* m_save;
    bool m_filling = false;
};

} // namespace brevant::gui
