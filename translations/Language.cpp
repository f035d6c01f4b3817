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

Language SystemLanguage()
{
    return QLocale::system().language() == QLocale::English ? Language::English : Language::Russian;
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
