#include "translations/Language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

std::optional<Language> LanguageNamed(const QString& name)
{
    if (name == QLatin1String("ru"))
        return Language::Russian;
    if (name == QLatin1String("en"))
        return Language::English;
    return std::nullopt;
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
namespace {

// "en" of "en_GB.UTF-8", "en_GB", "en@euro"; "C" of "C.UTF-8".
QString languageCode(const QString& localeName)
{
    qsizetype end = 0;
    while (end < localeName.size() && localeName[end].isLetter())
        ++end;
    return localeName.left(end);
}

} // namespace
#endif

Language SystemLanguage()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // As the C library chooses the messages' language: the locale of
    // LC_ALL, else LC_MESSAGES, else LANG; in the C locale that is all.
    // Otherwise LANGUAGE, the languages in order of preference ("de:en"),
    // goes first, then the locale: the first English or Russian one counts.
    QString locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = qEnvironmentVariable(name);
        if (!locale.isEmpty())
            break;
    }
    const QString code = languageCode(locale);
    if (code.isEmpty() || code == QLatin1String("C") || code == QLatin1String("POSIX"))
        return Language::Russian;
    const QStringList preferred = qEnvironmentVariable("LANGUAGE").split(u':', Qt::SkipEmptyParts) << locale;
    for (const QString& entry : preferred) {
        if (const std::optional<Language> language = LanguageNamed(languageCode(entry)))
            return *language;
    }
    return Language::Russian;
#else
    return QLocale::system().language() == QLocale::English ? Language::English : Language::Russian;
#endif
}

QStringList TranslationFolders()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    return {programFolder + QStringLiteral("/translations"),
            programFolder + QStringLiteral("/../share/vireo-configurator/translations")};
}

bool InstallLanguage(Language language, const QStringList& folders)
{
    if (language == Language::Russian)
        return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    for (const QString& folder : folders) {
        if (translator->load(QStringLiteral("vireo_en"), folder))
            return QCoreApplication::installTranslator(translator);
    }
    delete translator;
    return false;
}
