#include "link/PortName.h"

#include "format/CodePage.h"

#include <QCoreApplication>

QByteArray PortNameFromEntry(const QString& entry)
{
    return ToAnsi(PortNameTextFromEntry(entry));
}

QString PortNameTextFromEntry(const QString& entry)
{
    QString name = entry;
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        name.remove(blank, 255);
    return name;
}

QString UncarriedPortNameProblem(const QString& entry)
{
    const QString name = PortNameTextFromEntry(entry);
    const std::optional<char32_t> uncarried = FirstUncarriedCharacter(name);
    if (!uncarried)
        return {};
    return QCoreApplication::translate("PortName",
                                       "Порт «%1» не открыть: в кодовой странице нет символа %2 из его имени.")
        .arg(name, ShownCharacter(*uncarried));
}
