#pragma once

#include "gui/dialog_template.h"

namespace brevant::gui {

// "О программе": the program's title and version.
class TFormAbout : public TDialogSTemplate {
    Q_OBJECT
public:
    TFormAbout(QWidget* parent, const QString& title, const QString& version);
};

} // namespace brevant::gui
