#pragma once
// Which encoding a settings file is in, and its text. A file beginning with
// a UTF-8 or UTF-16 (LE or BE) byte-order mark is in that encoding; a file
// without one is UTF-8 when its bytes are valid UTF-8 with some non-ASCII
// character in them (a modern editor's), and in the 8-bit code page (see
// format/CodePage.h) otherwise, as the earlier Windows configurator wrote
// it.

#include "link/Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Whether bytes without a byte-order mark read as UTF-8: they are valid
// UTF-8 and hold at least one non-ASCII character. A file the writer makes
// in the code page must not (see files/SettingsFile.h).
bool ReadsAsUtf8(QByteArrayView bytes);

// The text of a settings file. Exactly one byte-order mark is consumed (a
// second one is no white space and fails the parse). NotLoaded when the
// bytes break the encoding their mark declares: decoding would put "?"
// where the file holds something else.
Result<QString> DecodeSettingsFileText(const QByteArray& bytes);
