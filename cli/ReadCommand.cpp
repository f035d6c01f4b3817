// vireo-cli read PORT [-o FILE]: reads the reader's settings and writes them
// as a settings file, the network mode under the extra key "network".

#include "cli/Commands.h"
#include "cli/SettingsPort.h"

#include "files/SettingsFile.h"

#include <QCommandLineParser>

#include <cstdio>

namespace {

const char* const ReadUsage =
    "Usage: vireo-cli read PORT [-o FILE]\n"
    "\n"
    "Reads the settings of the reader on PORT and writes them as a settings\n"
    "file (.CFG, the window's format, with the network mode added under the key\n"
    "\"network\") to FILE, or to standard output.\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE   write the settings file here\n"
    "  -h, --help          show this help\n"
    "\n"
    "Exit status: 0 read, 1 the port or the reader failed (the message goes to\n"
    "standard error), 2 usage error.\n";

} // namespace

int RunRead(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption outputOption(QStringList{QStringLiteral("o"), QStringLiteral("output")}, QString(),
                                          QStringLiteral("FILE"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOptions({outputOption, helpOption});
    // parse() skips the first entry as a program name, so args must begin with the command's name.
    // Unlike process(), it returns on an error, which lets this function choose the exit status.
    if (!parser.parse(args)) {
        std::fprintf(stderr, "vireo-cli read: %s\n\n%s", qPrintable(parser.errorText()), ReadUsage);
        return 2;
    }
    // Tested before the ports are counted, so that --help works without a PORT.
    if (parser.isSet(helpOption)) {
        std::fputs(ReadUsage, stdout);
        return 0;
    }
    const QStringList ports = parser.positionalArguments();
    // An -o with an empty value is a usage error; it does not fall back to standard output.
    if (ports.size() != 1 || ports.first().isEmpty()
        || (parser.isSet(outputOption) && parser.value(outputOption).isEmpty())) {
        std::fputs(ReadUsage, stderr);
        return 2;
    }

    SettingsFileData data;
    const SettingsPortResult result = ReadReaderSettings(ports.first(), &data);
    // The message goes to standard error after a success too, which keeps standard output free for
    // the settings file alone.
    std::fputs(qPrintable(result.message + QLatin1Char('\n')), stderr);
    if (result.exitStatus != 0)
        return result.exitStatus;

    if (parser.isSet(outputOption)) {
        QString error;
        if (!SaveSettingsFile(parser.value(outputOption), data, &error)) {
            std::fputs(qPrintable(error + QLatin1Char('\n')), stderr);
            return 1;
        }
        return 0;
    }
    const QByteArray bytes = SettingsFileBytes(data);
    // The output is buffered, so a full disk may show only when it is flushed. A short write or a
    // failed flush both give status 1, and a script does not take a truncated file for a good one.
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size())
        || std::fflush(stdout) != 0)
        return 1;
    return 0;
}
