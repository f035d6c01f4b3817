// Prints what ReadSerialCommMap() finds, one value a line: the device path,
// a TAB, the port name, in the order returned.
// scripts/ci-windows.sh runs it under Wine and compares the lines with the
// values it put into the registry.

#include "link/win/SerialCommMap.h"
#include "tests/link/win/Output.h"

int wmain()
{
    BinaryOutput();
    for (const SerialCommValue& value : ReadSerialCommMap())
        PrintLine(Utf8(value.device) + '\t' + Utf8(value.port));
    return std::fflush(stdout) == 0 ? 0 : 1;
}
