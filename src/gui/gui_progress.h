#pragma once

#include "util/progress.h"

namespace brevant::gui {

class TTemplateMain;

// Lets a core operation report through the main window: its status texts go to status panel 6,
// its gauge to the progress box, and the box's "Отмена" becomes its stop request. Every update
// processes pending events so the window stays painted. A gauge the operation leaves open is
// closed with this object.
class TGuiProgress final : public util::TProgress {
public:
    explicit TGuiProgress(TTemplateMain& frame, bool cancellable = false)
        : m_frame(frame), m_cancellable(cancellable) {}
    ~TGuiProgress() override;
    TGuiProgress(const TGuiProgress&) = delete;
    TGuiProgress& operator=(const TGuiProgress&) = delete;

    void SetStatus(const std::string& text) override;
    void BeginProgress(const std::string& text, std::int64_t max) override;
    void StepProgress(std::int64_t delta) override;
    void EndProgress() override;
    bool StopRequested() override;

private:
    TTemplateMain& m_frame;
    bool m_cancellable;
    bool m_gaugeOpen = false;
    bool m_stopRequested = false;
};

} // namespace brevant::gui
