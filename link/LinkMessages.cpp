#include "link/LinkMessages.h"

#include "format/CodePage.h"
#include "format/PrintableText.h"

#include <QCoreApplication>

QString OpenFailureMessage(const QString& firstWords, const QByteArray& deviceName, const QString& reason)
{
    return firstWords + PrintableText(FromAnsi(deviceName)) + QLatin1Char('\n') + reason;
}

QString PortLostMessage(const QByteArray& deviceName)
{
    return QCoreApplication::translate("LinkMessages",
                                       "Связь с портом %1 потеряна: устройство отключено или кабель отсоединён. "
                                       "Подключите его и повторите.")
        .arg(PrintableText(FromAnsi(deviceName)));
}
