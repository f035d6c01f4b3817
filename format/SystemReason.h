#pragma once
// The system's reason for a failed file or port operation, worded for the
// installer: in Russian for the common cases (no such file, permission
// denied, disk full, device busy, read-only file system), the system's own
// text otherwise. Part of the text layer, like the code page: messages that
// append a system reason go through it.

#include <QByteArray>
#include <QString>

class QFileDevice;

// The reason for the C library error number `error` (errno).
QString SystemReason(int error);

// The reason for a failure whose system text is all the caller has (Qt's
// errorString() of a file or port): the system text of a common error
// number, as this system words it, becomes the Russian text; any other text
// is returned as it is.
QString SystemReason(const QString& systemText);

// Writes all of `bytes` to `file` and hands them to the system (flush):
// empty when that was done, else the reason. A disk that fills up in the
// middle of a write leaves Qt without a reason of its own ("Unknown
// error"), as does a file opened by its descriptor: the system's error
// number tells then.
QString FileWriteProblem(QFileDevice& file, const QByteArray& bytes);
