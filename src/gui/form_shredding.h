#pragma once

#include "gui/dialog_template.h"
#include "settings/config.h"

#include <array>

class QLineEdit;
class QSpinBox;

namespace brevant::gui {

// "Методы шинковки": the three shredding formulas and their decimal places. OK refuses a formula
// the expression parser cannot read, with the parser's message.
class TFormShredding : public TDialogSTemplate {
    Q_OBJECT
public:
    TFormShredding(QWidget* parent, const settings::TShreddingData& data);

    settings::TShreddingData Data() const;

protected:
    bool CanAccept() override;

private:
    std::array<QLineEdit*, 3> m_formulas{};
    std::array<QSpinBox*, 3> m_digits{};
};

} // namespace brevant::gui
