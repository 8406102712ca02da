#pragma once

#include <QFrame>

class QLabel;

namespace brevant::gui {

// The borderless "please wait" box: one centred, word-wrapped line of text on a raised and
// lowered bevel, centred on the screen and kept on top.
class TFormWait : public QFrame {
    Q_OBJECT
public:
    explicit TFormWait(QWidget* parent = nullptr);
    // `text` keeps the program's "\r" line breaks; Text() gives it back as it was set.
    void SetText(const QString& text);
    QString Text() const;

private:
    QLabel* m_text;
    QString m_raw;
};

// Centres a top-level box on the screen of `reference` (or the primary screen).
void CenterOnScreen(QWidget& box, const QWidget* reference);

} // namespace brevant::gui
