#pragma once
// Why a serial port could not be opened, worded for the installer: the
// second line of the open failure message, under "Ошибка открытия COM7".

#include "link/DeviceHolder.h"

#include <QSerialPort>
#include <QString>

#include <optional>

// `device`: what was opened (a path on Linux, COM7 on Windows); `error` and
// `systemText`: what the port reported. Distinguishes a port that is not
// there (on Linux followed by what became of a USB adapter plugged in
// without a port: MissingPortExplanation), one the user may not open (on
// Linux naming the group that owns the device and how to join it), one held
// by another program (on Linux naming the programs that hold it:
// BusyPortExplanation), and a device that is no serial port; anything else is
// the system's reason.
QString OpenFailureReason(const QString& device, QSerialPort::SerialPortError error, const QString& systemText);

// The reason when no port name was given at all.
QString NoPortNameReason();

// The port is held by another program: `holder` as far as it is known (its
// program, process number and command line), and what to do.
QString PortBusyReason(const std::optional<DeviceHolder>& holder);
