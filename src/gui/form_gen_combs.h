#pragma once

#include "gui/dialog_template.h"
#include "gui/user_prompts.h"
#include "settings/config.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

namespace brevant::gui {

// "Создание нового списка комбинаций": the generation mode, my numbers or the file to read, and
// whether these become the saved generation settings.
class TFormGenCombs : public TDialogSTemplate {
    Q_OBJECT
public:
    TFormGenCombs(QWidget* parent, const settings::TGenerationParams& params);

    settings::TGenerationParams Params() const;
    bool SaveParameters() const;

private:
    void ModeChanged();
    void ChooseFile();

    QComboBox* m_mode;
    QLineEdit* m_param;
    QToolButton* m_file;
    QCheckBox* m_save;
};

// The choosers of the combination files ("*.lcv").
TFileChoice CombsFileChoice(const QString& caption, const QString& initialPath = {});

} // namespace brevant::gui
