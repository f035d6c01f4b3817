#pragma once
// Text from outside (a port name, a path) made safe to show on one line.

#include <QByteArray>
#include <QString>

// `text` with its control characters (line breaks, escape sequences, ...)
// shown as C escapes (\n, \r, \t, \xHH), so that it can neither break a
// line of output in two nor redraw a terminal.
QString PrintableText(const QString& text);

// `text` between double quotes, escaped as PrintableText does and with a
// backslash before every backslash and double quote: "a\\r\\n\tb".
QString QuotedText(const QString& text);

// Bytes as they are, between double quotes: printable ASCII as it is, the
// rest escaped as QuotedText escapes, every byte above ASCII as \xHH:
// "ZGET\r", "\xc0\xdb".
QString QuotedBytes(const QByteArray& bytes);

// A message for plain output that may span lines: every line printable, the
// message's own line breaks kept ("\n" only).
QString PrintableLines(const QString& message);

// A message on one line of output (a result line): its lines, each
// printable, joined by " — ".
QString PrintableOneLine(const QString& message);
