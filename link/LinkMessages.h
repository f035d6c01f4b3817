#pragma once
// What every reader command tells the installer about the port itself:
// that it could not be opened, and why; that it went away.

#include <QByteArray>
#include <QString>

// `firstWords` and the device name ("Ошибка открытия COM7"), then on the
// next line the reason the port gave. A control character in the name is
// shown escaped: the message's lines are its own.
QString OpenFailureMessage(const QString& firstWords, const QByteArray& deviceName, const QString& reason);

// The port went away during a command (adapter pulled, cable out): names
// the port and blames the connection, not the reader. One text for every
// command.
QString PortLostMessage(const QByteArray& deviceName);
