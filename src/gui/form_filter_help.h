#pragma once

#include "settings/window_state.h"

#include <QDialog>

class QTextBrowser;

namespace brevant::gui {

// "Описание методики расчета": the description page of a statistics method. The window keeps its
// position and size in the window-state file.
class TFormFilterHelp : public QDialog {
    Q_OBJECT
public:
    TFormFilterHelp(QWidget* parent, const settings::TWindowState& state);
    ~TFormFilterHelp() override;

    // Shows the page at `url`: a local file, or a page of the help given as
    // "ms-its:<help>::/<page>" when the help is there as a folder of pages (the folder itself,
    // or one named like the help file without its extension). Anything else gives an empty page.
    void Navigate(const QString& url);
    QTextBrowser* Browser() const { return m_browser; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    const settings::TWindowState& m_state;
    QTextBrowser* m_browser;
    bool m_shown = false;
};

} // namespace brevant::gui
