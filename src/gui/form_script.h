#pragma once

#include "gui/dialog_template.h"
#include "scenario/scenario_line.h"

#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace brevant::gui {

// The line editor of a scenario: start list, draws to exclude, stake mode, the two switches,
// seven filter fields (typed, or edited in the filter dialog) and a comment.
class TFormScript : public TDialogSTemplate {
    Q_OBJECT
public:
    // Opens the filter dialog on an item; false when cancelled.
    using TFilterEditor = std::function<bool(QWidget* parent, scenario::TFilterItem& item)>;

    // `defaultExclude` is the value of the combination list's box of draws to exclude; an empty
    // `line` opens a new line.
    TFormScript(QWidget* parent, const QString& caption, int defaultExclude,
                const std::string& line, const stats::TStatList& list, TFilterEditor filterEditor);

    // The line as the dialog builds it from its controls.
    std::string LineText() const;
    QLineEdit* FilterEdit(int i) const { return m_filters[static_cast<std::size_t>(i)]; }
    // Parses filter `i`'s text, opens the filter dialog and writes the result back.
    void EditFilter(int i);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const stats::TStatList& m_list;
    TFilterEditor m_filterEditor;
    QComboBox* m_source;
    QSpinBox* m_exclude;
    QComboBox* m_stakeMode;
    QCheckBox* m_clearStakes;
    QCheckBox* m_newOnly;
    std::array<QLineEdit*, scenario::FilterCount> m_filters{};
    QLineEdit* m_comment;
};

} // namespace brevant::gui
