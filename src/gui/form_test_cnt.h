#pragma once

#include "gui/dialog_template.h"

class QSpinBox;

namespace brevant::gui {

// The test count dialog "Количество тестов": how many of the last draws a test goes back over.
class TFormTestCnt : public TDialogSTemplate {
    Q_OBJECT
public:
    TFormTestCnt(QWidget* parent, int maximum);
    int Count() const;
    QSpinBox* CountBox() const { return m_count; }

protected:
    bool CanAccept() override;

private:
    int m_maximum;
    QSpinBox* m_count;
};

// The count chosen, from 1 to `maximum`, or 0 when cancelled (or when no test is possible).
int AskTestCount(QWidget* parent, int maximum);

} // namespace brevant::gui
