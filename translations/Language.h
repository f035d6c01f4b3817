#pragma once
// The language the programs speak. Their texts are written in Russian (those
// of vireo-cli's own help and refusals in English), and the catalogue
// vireo_en.ts holds the English of every one: Russian needs no translation,
// English is loaded from vireo_en.qm.

#include <QString>
#include <QStringList>

#include <optional>

enum class Language { Russian, English };

// The language of --lang: "ru" or "en"; nothing for any other value.
std::optional<Language> LanguageNamed(const QString& name);

// The system's choice: English for an English locale (en_*), Russian for
// any other, C and POSIX included. On Linux, LANGUAGE's list of languages
// ("de:en") goes first unless the locale is C or POSIX, as for every
// program translated with gettext: its first English or Russian entry
// decides.
Language SystemLanguage();

// Where the catalogue's translations are looked for, in order: the folder
// "translations" beside the program (Windows), then
// ../share/vireo-configurator/translations from the program's folder (the
// installed tree and the build tree alike).
QStringList TranslationFolders();

// Makes the running application speak `language`: for English, installs the
// catalogue's translation found in the first of `folders` that has it.
// Returns false when English was asked for and no folder holds it (the texts
// then stay Russian).
bool InstallLanguage(Language language, const QStringList& folders = TranslationFolders());
