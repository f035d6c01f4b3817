#include "cli/LanguageOption.h"

#include "format/PrintableText.h"

#include <QCoreApplication>

namespace {

const QLatin1String Name("--lang");

} // namespace

LanguageOption TakeLanguageOption(QStringList& args)
{
    LanguageOption option{SystemLanguage(), {}};
    QStringList values;
    for (qsizetype i = 0; i < args.size() && args[i] != QLatin1String("--");) {
        if (args[i] == Name) {
            if (i + 1 == args.size())
                return {option.language, QCoreApplication::translate("LanguageOption", "--lang takes ru or en")};
            values.append(args[i + 1]);
            args.remove(i, 2);
        } else if (args[i].startsWith(Name + QLatin1Char('='))) {
            values.append(args[i].mid(Name.size() + 1));
            args.remove(i);
        } else {
            ++i;
        }
    }
    if (values.size() > 1)
        return {option.language, QCoreApplication::translate("LanguageOption", "--lang is given more than once")};
    if (values.isEmpty())
        return option;
    const std::optional<Language> named = LanguageNamed(values.first());
    if (!named)
        return {option.language, QCoreApplication::translate("LanguageOption", "--lang takes ru or en, not '%1'")
                                     .arg(PrintableText(values.first()))};
    return {*named, {}};
}
