#include "link/PortScan.h"

#ifdef Q_OS_WIN
#include "link/win/SerialCommMap.h"
#else
#include <QSerialPortInfo>
#endif

QStringList ScanSerialPorts()
{
    QStringList ports;
#ifdef Q_OS_WIN
    // Not QSettings: the value names there hold backslashes
    // ("\Device\Serial0"), which its registry backend takes for subkeys.
    for (const SerialCommValue& value : ReadSerialCommMap())
        ports.append(QString::fromStdWString(value.port));
#else
    const auto infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : infos)
        ports.append(info.systemLocation());
#endif
    return ports;
}
