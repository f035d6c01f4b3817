#include "cli/TextOutput.h"

#ifdef Q_OS_WIN
#include "cli/win/Console.h"
#endif

bool WriteText(std::FILE* stream, const QString& text)
{
#ifdef Q_OS_WIN
    // What the C library holds for the stream goes first, to keep the order.
    std::fflush(stream);
    if (WriteToConsole(stream == stderr, reinterpret_cast<const wchar_t*>(text.utf16()),
                       static_cast<unsigned long>(text.size())))
        return true;
#endif
    const QByteArray bytes = text.toUtf8();
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size())
           && std::fflush(stream) == 0;
}
