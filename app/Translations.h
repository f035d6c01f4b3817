#pragma once
// The window speaks Russian throughout: its own texts are Russian, and Qt's
// own (file dialogs, standard buttons, context menus) are loaded from Qt's
// Russian translations, whatever the system's language.

// Sets Russian as the default locale and installs Qt's Russian translations
// into the running application. Looks in Qt's translations folder, then in
// "translations" beside the program (a Windows installation). Returns false
// when no translation file was found: Qt's texts then stay English.
bool InstallRussianTranslations();
