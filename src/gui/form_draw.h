#pragma once

#include "gui/dialog_template.h"
#include "model/game.h"

#include <optional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTimeEdit;

namespace brevant::gui {

// The five numbers typed for a draw: exactly five words on "," and ";", each a number 1..39,
// all different; in the order typed. Nothing when the text is not such a draw.
std::optional<model::TCombRec> ParseDrawNumbers(const QString& text);

// The dialog for entering or changing one draw: its number, the five numbers and its date.
class TFormDraw : public TDialogSTemplate {
    Q_OBJECT
public:
    TFormDraw(QWidget* parent, const QString& caption, const model::TDrawRec& draw,
              bool showDate = true);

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
};

} // namespace brevant::gui
