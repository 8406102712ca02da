#pragma once

#include <QFrame>

#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;

namespace brevant::gui {

// The borderless progress box: a text line, a gauge and, for operations that can be stopped,
// the button "Отмена". Pressing it disables the button and raises the stop request that the
// running operation polls.
class TFormProgress : public QFrame {
    Q_OBJECT
public:
    TFormProgress(QWidget* parent, bool cancellable);

    void SetText(const QString& text);
    QString Text() const;
    void SetMaximum(std::int64_t max);
    // Adds `delta`, clipped to the maximum.
    void Step(std::int64_t delta);
    std::int64_t Position() const { return m_position; }
    std::int64_t Maximum() const { return m_max; }
    bool StopRequested() const { return m_stopRequested; }
    QPushButton* CancelButton() const { return m_cancel; }

private:
    void ShowPosition();

    QLabel* m_text;
    QProgressBar* m_gauge;
    QPushButton* m_cancel = nullptr;
    std::int64_t m_max = 0;
    std::int64_t m_position = 0;
    bool m_stopRequested = false;
};

} // namespace brevant::gui
