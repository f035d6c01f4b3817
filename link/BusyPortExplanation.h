#pragma once
// Why a port is busy, worded for the installer: the program that holds it
// and the next step. A lock on the device names its holder surely (another
// vireo-configurator or vireo-cli, a terminal program that locks); else
// every process with the device open is named (/proc/PID/fd). ModemManager,
// which holds every new port for seconds after plugging, gets the udev rule
// that keeps it off the adapter.

#include "link/SystemPaths.h"

#include <QString>

// The reason under "Ошибка открытия /dev/ttyUSB0" for the busy `device`.
QString BusyPortExplanation(const QString& device, const SystemPaths& paths = {});
