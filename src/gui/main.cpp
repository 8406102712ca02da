// Brevant_5x39: the lottery statistics program. Everything lives in brevant_gui; this only reads
// the command line and runs the main window.

#include "gui/form_main.h"
#include "gui/languages.h"
#include "gui/qt_text.h"
#include "gui/user_prompts.h"
#include "util/paths.h"
#include "util/switches.h"

#include <QApplication>

using namespace brevant;
using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(util::ProgramName));
    QApplication::setApplicationVersion(gui::ProgramVersion());

    // Qt's own dialogs (file chooser, standard buttons) speak the interface language too;
    // without Qt's translations installed they stay English, which is no reason not to start.
    gui::InstallQtTranslations(gui::InterfaceLanguage());

    std::vector<std::string> args;
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        args.push_back(gui::S(arguments[i]));
    const util::TCommandLine line = util::ParseCommandLine(args);

    gui::TStartOptions options;
    try {
        options.DataDir = util::ResolveDataDir(line.DataDir, util::ProgramDir());
    } catch (const std::exception& e) {
        gui::Prompts().Message(nullptr, gui::TMessageKind::Error,
                               u"Ошибка запуска программы!\r\r"_s + gui::Q(e.what()));
        return 1;
    }
    options.Params = line.Params;

    gui::TFormMain form(std::move(options));
    if (form.Terminated()) return 0;
    form.ShowWithPlacement();
    return QApplication::exec();
}
