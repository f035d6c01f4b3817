#pragma once
// vireo-cli's --lang: the language of everything it tells, chosen before any
// command reads its arguments. Taken wherever it stands before "--", as
// "--lang en" or "--lang=en".

#include "translations/Language.h"

#include <QString>
#include <QStringList>

struct LanguageOption
{
    Language language = Language::Russian; // the system's when not given
    QString error;                         // a usage error ("--lang takes ru or en"); empty when fine
};

// Takes the option out of `args` (the arguments after the program's name).
LanguageOption TakeLanguageOption(QStringList& args);
