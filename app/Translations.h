#pragma once
// A window that speaks Russian speaks it throughout: its own texts are
// Russian, and Qt's own (file dialogs, standard buttons, context menus) are
// loaded from Qt's Russian translations. In English, Qt's texts are its own.

#include "translations/Language.h"

// Sets Russian as the default locale and installs Qt's Russian translations
// into the running application. Looks in Qt's translations folder, then in
// "translations" beside the program (a Windows installation). Returns false
// when no translation file was found: Qt's texts then stay English.
bool InstallRussianTranslations();

// Makes the window speak `language`: its own texts from the catalogue
// (InstallLanguage, looking in `folders`), and Qt's: Russian ones for
// Russian, Qt's own English, with an English default locale, for English.
// Returns false when the catalogue's English was not found.
bool SpeakLanguage(Language language, const QStringList& folders = TranslationFolders());
