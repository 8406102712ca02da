#pragma once

#include "gui/dialog_template.h"
#include "model/game.h"

#include <functional>
#include <string>

class QDateEdit;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTimeEdit;

namespace brevant::gui {

// The dialog for entering or changing one draw: its number, the five numbers and its date.
class TFormDraw : public TDialogSTemplate {
    Q_OBJECT
public:
    // Why the archive would refuse a record ("" when it accepts), asked before the dialog closes.
    using TCheck = std::function<std::string(const model::TDrawRec&)>;

    TFormDraw(QWidget* parent, const QString& caption, const model::TDrawRec& draw,
              bool showDate = true, TCheck check = {});

    // The edited record; valid after the dialog was accepted.
    model::TDrawRec Draw() const { return m_draw; }

protected:
    bool CanAccept() override;

private:
    model::TDrawRec m_draw;
    QSpinBox* m_number;
    QLineEdit* m_numbers;
    QLabel* m_dateLabel;
    QDateEdit* m_date;
    QTimeEdit* m_time;
    bool m_showDate;
    TCheck m_check;
};

} // namespace brevant::gui
