#pragma once
// The one file an installer sends to support ("Сохранить отчёт для
// поддержки…", vireo-cli report): which program runs on which Qt and
// system, the serial ports and USB adapters the system has, the settings in
// question, the messages of this run, and the log's newest lines.
//
// Plain UTF-8 text, one section under each heading line ("== Порты =="),
// to read and to grep. Text from the system, the reader or a file is
// escaped as the log escapes it (format/PrintableText.h): no control
// character of theirs reaches the file. The program keeps no secret (no
// password, no key), so the report holds none; it is only written, never
// sent anywhere.

#include "link/CommandResult.h"
#include "link/MessageKind.h"
#include "link/PortScanEntry.h"
#include "link/UsbSerialAdapters.h"
#include "settings/SettingValues.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A message the installer was shown.
struct ShownMessage
{
    QDateTime at;
    MessageKind kind = MessageKind::Information;
    QString text;
};

struct SupportReport
{
    QString program; // "vireo-configurator 1.0"
    QDateTime made;

    // The system's serial ports and USB serial adapters, and why an
    // adapter has no port (MissingPortExplanation; empty when all have).
    QList<PortRecord> ports;
    QList<UsbSerialAdapter> adapters;
    QString missingPorts;

    // Where the settings come from ("в окне программы", a file), and them;
    // nothing: there are none, and `settingsSource` says why. Notes follow
    // them (a character the code page cannot carry).
    QString settingsSource;
    std::optional<SettingValues> settings;
    QStringList settingsNotes;

    // What the messages are (the window's boxes, vireo-cli's refusals),
    // and those of this run, oldest first; `messagesDropped` older ones
    // were not kept.
    QString messagesSource;
    QList<ShownMessage> messages;
    qsizetype messagesDropped = 0;

    QByteArray log; // RecentLog()
};

// A report of this system now: `program`, the time, the ports and adapters
// scanned now, the log kept so far; the settings and messages are the
// caller's to fill.
SupportReport SystemSupportReport(const QString& program);

// The report's text.
QString SupportReportText(const SupportReport& report);

// Writes the text to `path` (UTF-8, the system's line ends), whole or not
// at all (files/FileReplacement.h). NotWritten with a message naming the
// file and the reason ("на диске нет места").
CommandResult SaveSupportReport(const QString& path, const SupportReport& report);
