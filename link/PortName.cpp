#include "link/PortName.h"

#include "format/CodePage.h"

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
