#pragma once
#include <QByteArray>
#include <QString>

// From the port list's text to the serial device name: the first blank and up
// to 254 characters after it are removed ("COM7 Reader" -> "COM7"); a text
// without a blank is used whole. The result is 8-bit code-page text.
QByteArray PortNameFromEntry(const QString& entry);

// The same name as the port list shows it, before the code page.
QString PortNameTextFromEntry(const QString& entry);

// Why the port named in `entry` cannot be opened as shown: its name holds a
// character the code page lacks, so the system would be given another name
// (with "?" for it). Empty when the name goes through whole.
QString UncarriedPortNameProblem(const QString& entry);
