#pragma once
// The serial-port map of Windows: the values under
// HKEY_LOCAL_MACHINE\HARDWARE\DEVICEMAP\SERIALCOMM. Each serial driver adds a
// value there for every port it serves: the name is the driver's device path
// ("\Device\Serial0", "\Device\VCP0"), the data is the port name ("COM1",
// "COM12").
//
// Plain Win32, no Qt: it is cross-compiled with mingw-w64 and tested under
// Wine (scripts/ci-windows.sh).

#include <string>
#include <vector>

struct SerialCommValue
{
    std::wstring device; // value name: the driver's device path
    std::wstring port;   // value data: the port name
};

// Every value of the map whose data is text (REG_SZ, or REG_EXPAND_SZ taken
// as stored), in the order the registry enumerates them; not sorted. The
// data is read up to its first NUL, as registry strings are; empty data
// gives an empty port name.
//
// Errors: none are reported. A missing key, or one that cannot be opened,
// gives an empty list; a value whose data is not text is left out; a value
// removed while the map is being read (a USB adapter pulled at that moment)
// is left out, one added then may or may not be listed.
std::vector<SerialCommValue> ReadSerialCommMap();
