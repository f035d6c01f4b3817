#include "link/LinkMessages.h"

#include "format/CodePage.h"
#include "link/SerialComm.h"

QString OpenFailureMessage(const QString& firstWords, const QByteArray& deviceName, const PortOpenError& error)
{
    return firstWords + FromAnsi(deviceName) + QLatin1Char('\n') + error.reason();
}

QString PortLostMessage(const QByteArray& deviceName)
{
    return QStringLiteral("Связь с портом %1 потеряна: устройство отключено или кабель отсоединён. "
                          "Подключите его и повторите.")
        .arg(FromAnsi(deviceName));
}
