#pragma once

#include "gui/gui_progress.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace brevant::gui {

// The progress of an operation the user may stop with "Отмена" while one step of it runs for
// seconds (building a comparison file walks all 575 757 combinations): the stop request, which
// the operation polls often, also lets pending events run now and then, so the button is pressed
// when the user presses it and not only at the next status text.
class TStoppableProgress final : public util::TProgress {
public:
    explicit TStoppableProgress(TTemplateMain& frame) : m_inner(frame, true) { m_since.start(); }

    void SetStatus(const std::string& text) override { m_inner.SetStatus(text); }
    void BeginProgress(const std::string& text, std::int64_t max) override {
        m_inner.BeginProgress(text, max);
    }
    void StepProgress(std::int64_t delta) override { m_inner.StepProgress(delta); }
    void EndProgress() override { m_inner.EndProgress(); }
    bool StopRequested() override {
        if (m_since.elapsed() >= EventsEveryMs) {
            QCoreApplication::processEvents();
            m_since.restart();
        }
        return m_inner.StopRequested();
    }

private:
    static constexpr qint64 EventsEveryMs = 50;
    TGuiProgress m_inner;
    QElapsedTimer m_since;
};

} // namespace brevant::gui
