#include "cli/Commands.h"

#include "link/PortScan.h"

#include <cstdio>

int RunPorts(const QStringList& args)
{
    if (args.size() > 1) {
        std::fputs(args.at(1) == QLatin1String("--help") ? "Usage: vireo-cli ports\nLists the serial ports, one a line.\n"
                                                         : "Usage: vireo-cli ports\n",
                   args.at(1) == QLatin1String("--help") ? stdout : stderr);
        return args.at(1) == QLatin1String("--help") ? 0 : 2;
    }
    for (const QString& port : ScanSerialPorts())
        std::printf("%s\n", port.toLocal8Bit().constData());
    return 0;
}
