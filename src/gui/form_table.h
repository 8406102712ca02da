#pragma once

#include "gui/dialog_template.h"
#include "stakes/regular.h"

#include <string>
#include <vector>

class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace brevant::gui {

// The rule dialog "Добавление регулярной ставки": comment, fixed start or the previous draw as
// base, and the step. The start combination can be typed only for a rule made from exactly one
// selected combination.
class TFormTable : public TDialogSTemplate {
    Q_OBJECT
public:
    // `rule` is the prepared rule; `existing` the comments of the rules already there.
    TFormTable(QWidget* parent, const stakes::TRegularRec& rule, std::vector<std::string> existing);

    // The rule as accepted (valid after OK).
    const stakes::TRegularRec& Rule() const { return m_rule; }
    stakes::TRegularForm Form() const;

protected:
    bool CanAccept() override;

private:
    void UpdateStartField();

    stakes::TRegularRec m_rule;
    std::vector<std::string> m_existing;
    QLineEdit* m_comment;
    QRadioButton* m_fixed;
    QRadioButton* m_lastDraw;
    QLineEdit* m_start;
    QSpinBox* m_step;
};

} // namespace brevant::gui
