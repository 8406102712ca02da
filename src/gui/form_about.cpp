#include "gui/form_about.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace brevant::gui {

TFormAbout::TFormAbout(QWidget* parent, const QString& title, const QString& version)
    : TDialogSTemplate(parent) {
    setObjectName(u"FormAbout"_s);
    setWindowTitle(u"О программе"_s);
    SetCloseOnly(u"Закрыть"_s, u"Закрыть окно"_s);
    auto* caption = new QLabel(title, Body());
    QFont font = caption->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 2);
    caption->setFont(font);
    caption->setAlignment(Qt::AlignCenter);
    // Product and file version, as the version resource gives both.
    auto* versionLabel = new QLabel(u"%1 ( %2 )"_s.arg(version, version), Body());
    versionLabel->setObjectName(u"lblVersion"_s);
    versionLabel->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(24, 20, 24, 20);
    layout->addWidget(caption);
    layout->addWidget(versionLabel);
    setFixedSize(sizeHint().expandedTo(QSize(380, 160)));
}

} // namespace brevant::gui
