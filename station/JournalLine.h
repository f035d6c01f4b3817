#pragma once
// The provisioning station's journal as a spreadsheet reads it: CSV in
// UTF-8 with a byte-order mark, fields separated by ';' (what a spreadsheet
// in a Russian locale expects), one line a reader, under a header line.
// Pure.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// What the journal keeps of one reader.
struct JournalEntry
{
    QDateTime time; // when the reader finished
    QString port;
    QString serialNumber; // the USB serial number, where the system gives one
    QString version;      // the reader's version item, where it was read
    QString settingsFile;
    QString settingsSha256; // hex
    QString imageFile;      // none: no upload
    QString imageSha256;
    QString outcome;         // "настроен", "ошибка", "прерван"
    QString message;         // the reason, in the program's words
    QStringList differences; // the settings the read-back found differing, by name
};

// The byte-order mark and the header line.
QByteArray JournalHeader();

// The line of `entry`, with its CR LF.
QByteArray JournalLine(const JournalEntry& entry);

// One field: control characters shown as escapes, a text that a
// spreadsheet would take for a formula (=, +, -, @ first) made plain text
// with a leading apostrophe, and quoted when it holds a ';', a '"' or
// blanks at its ends.
QString CsvField(const QString& text);
