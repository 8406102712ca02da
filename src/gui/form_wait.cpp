#include "gui/form_wait.h"

#include "gui/user_prompts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace brevant::gui {

TFormWait::TFormWait(QWidget* parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FormWait"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setFixedSize(355, 77);
    auto* inner = new QFrame(this);
    inner->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_text = new QLabel(inner);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->addWidget(m_text);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(inner);
}

void TFormWait::SetText(const QString& text) {
    m_raw = text;
    m_text->setText(DisplayText(text));
}

QString TFormWait::Text() const {
    return m_raw;
}

void CenterOnScreen(QWidget& box, const QWidget* reference) {
    QScreen* screen = reference ? reference->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    box.move(area.center() - QPoint(box.width() / 2, box.height() / 2));
}

} // namespace brevant::gui
