#include "cli/TextOutput.h"

#ifdef Q_OS_WIN
#include "cli/win/Console.h"
#endif

#include <cerrno>
#include <cstring>

#include <QCoreApplication>

namespace {

QString standardOutputFailure; // only the main thread writes to the streams

// After a write that errno was cleared for: false, and for standard output
// the reason noted, when it failed.
bool noted(std::FILE* stream, bool succeeded)
{
    if (succeeded)
        return true;
    if (stream == stdout)
        standardOutputFailure = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno))
                                           : QCoreApplication::translate("TextOutput", "write error");
    std::clearerr(stream); // each write is judged by its own result
    return false;
}

} // namespace

bool WriteText(std::FILE* stream, const QString& text)
{
#ifdef Q_OS_WIN
    // What the C library holds for the stream goes first, to keep the order.
    std::fflush(stream);
    if (WriteToConsole(stream == stderr, reinterpret_cast<const wchar_t*>(text.utf16()),
                       static_cast<unsigned long>(text.size())))
        return true;
#endif
    return WriteBytes(stream, text.toUtf8());
}

bool WriteBytes(std::FILE* stream, const QByteArray& bytes)
{
    errno = 0;
    return noted(stream, std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size())
                             && std::fflush(stream) == 0);
}

QString StandardOutputFailure()
{
    return standardOutputFailure;
}
