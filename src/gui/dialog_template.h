#pragma once

#include <QDialog>

class QPushButton;
class QVBoxLayout;

namespace brevant::gui {

// The frame every modal dialog of the program shares: the dialog's own controls on top, then a
// separator and a white strip with "ОК" (default) and "Отмена" at the right. A dialog puts its
// controls into Body() and checks its input in CanAccept().
class TDialogSTemplate : public QDialog {
    Q_OBJECT
public:
    explicit TDialogSTemplate(QWidget* parent = nullptr);

    QWidget* Body() const { return m_body; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }
    // For dialogs that only show something: one button that closes the window.
    void SetCloseOnly(const QString& text, const QString& hint);

protected:
    // Called when "ОК" is pressed; false keeps the dialog open.
    virtual bool CanAccept() { return true; }
    void showEvent(QShowEvent* e) override;

private:
    QWidget* m_body;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    bool m_centred = false;
};

} // namespace brevant::gui
