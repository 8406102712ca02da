#pragma once

// The interface language and Qt's own texts (file dialogs, standard buttons, context menus) in it.

#include <QLocale>

namespace brevant::gui {

// The language the program speaks: Russian, its own; language modules would add others.
QLocale InterfaceLanguage();

// Makes Qt's own dialogs and buttons speak `language` by installing Qt's translations for it in
// place of any installed before. False when Qt has none for it; its texts then stay English.
bool InstallQtTranslations(const QLocale& language);

} // namespace brevant::gui
