#include "gui/gui_progress.h"

#include "gui/qt_text.h"
#include "gui/template_main.h"

namespace brevant::gui {

TGuiProgress::~TGuiProgress() {
    if (m_gaugeOpen) m_frame.EndProgress();
}

void TGuiProgress::SetStatus(const std::string& text) {
    m_frame.SetStatus(Q(text));
}

void TGuiProgress::BeginProgress(const std::string& text, std::int64_t max) {
    m_frame.BeginProgress(Q(text), max, m_cancellable);
    m_gaugeOpen = true;
}

void TGuiProgress::StepProgress(std::int64_t delta) {
    if (m_gaugeOpen) m_frame.StepProgress(delta);
}

void TGuiProgress::EndProgress() {
    if (m_gaugeOpen) {
        // The stop request outlives the box: the operation may poll once more after closing it.
        m_stopRequested = m_stopRequested || m_frame.ProgressStopRequested();
        m_frame.EndProgress();
        m_gaugeOpen = false;
    }
}

bool TGuiProgress::StopRequested() {
    if (m_gaugeOpen && m_frame.ProgressStopRequested()) m_stopRequested = true;
    return m_stopRequested;
}

} // namespace brevant::gui
