#include "link/PortScan.h"

#ifdef Q_OS_WIN
#include <QSettings>
#else
#include <QSerialPortInfo>
#endif

QStringList ScanSerialPorts()
{
    QStringList ports;
#ifdef Q_OS_WIN
    QSettings map(QStringLiteral("HKEY_LOCAL_MACHINE\\Hardware\\DeviceMap\\SerialComm"),
                  QSettings::NativeFormat);
    const QStringList names = map.childKeys();
    for (const QString& name : names)
        ports.append(map.value(name).toString());
#else
    const auto infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : infos)
        ports.append(info.systemLocation());
#endif
    return ports;
}
