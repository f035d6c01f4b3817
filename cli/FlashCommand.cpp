// vireo-cli flash --image FILE PORT: loads a firmware image into the reader
// on PORT through its boot loader.

#include "cli/Commands.h"
#include "cli/Flash.h"

#include "firmware/FirmwareImage.h"
#include "firmware/FirmwareTransfer.h"
#include "format/CodePage.h"
#include "link/CommandExchange.h"
#include "link/SerialComm.h"

#include <QCommandLineParser>

#include <cstdio>
#include <unistd.h>

namespace {

// Goes to standard output when asked for and to standard error after a usage error. The statuses
// it promises are set in two places: FlashReader chooses 0, 1 or 2, and RunFlash returns 2 for bad
// arguments.
const char* const FlashUsage =
    "Usage: vireo-cli flash --image FILE PORT\n"
    "\n"
    "Loads the firmware image FILE (.ROM) into the reader on PORT through its\n"
    "boot loader. Progress goes to standard error.\n"
    "\n"
    "Exit status: 0 loaded, 1 the port or the reader failed, 2 usage error or\n"
    "an image that cannot be used (the reader is then not touched).\n";

// Flushes after the line, so that it appears at once even when the stream is a pipe or a file and
// would otherwise be buffered.
void printLine(FILE* stream, const QString& text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stream);
    std::fflush(stream);
}

} // namespace

// The exit status is decided by the step that ends the run: 2 while loading the image, 1 from the
// port onwards. The image is loaded before the serial component exists, so an unusable file cannot
// disturb a reader.
FlashResult FlashReader(const QString& imagePath, const QString& port,
                        const std::function<void(int done, int total)>& onProgress)
{
    // Read once: what is sent is what was checked.
    FirmwareImage image;
    QString error;
    if (!image.load(imagePath, &error))
        return {2, error};

    SerialComm com;
    CommandExchange exchange(com);
    QString openError;
    if (!EnterBootLoader(exchange, ToAnsi(port), [&openError](const QString& text) { openError = text; }))
        return {1, openError};

    // Both callbacks hold references to locals of this function, so they may be called only while
    // SendFirmware is running. With a maximum of 63, `total` becomes 64 and position 63 is
    // reported as 64 of 64.
    int total = 0;
    FirmwareProgress progress;
    progress.setMaximum = [&total](int maximum) { total = maximum + 1; };
    if (onProgress)
        progress.setPosition = [&](int position) { onProgress(position + 1, total); };
    const FirmwareOutcome outcome = SendFirmware(exchange, image, progress);
    return {outcome.succeeded() ? 0 : 1, outcome.message};
}

// The parser takes the first element of `args` for the program's name and skips it, so the list
// must begin with such a word, not with an option or PORT.
int RunFlash(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption imageOption(QStringLiteral("image"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(imageOption);
    parser.addOption(helpOption);
    // parse() hands errors back, where process() would end the program itself; that keeps the
    // message and the status 2 in this function.
    if (!parser.parse(args)) {
        std::fprintf(stderr, "vireo-cli flash: %s\n\n%s", qPrintable(parser.errorText()), FlashUsage);
        return 2;
    }
    // Asked before the arguments are checked, so `--help` without an image or a port still ends
    // with 0.
    if (parser.isSet(helpOption)) {
        std::fputs(FlashUsage, stdout);
        return 0;
    }
    const QStringList ports = parser.positionalArguments();
    // An image option with an empty value counts as missing, and two ports are as wrong as none.
    if (!parser.isSet(imageOption) || parser.value(imageOption).isEmpty() || ports.size() != 1) {
        std::fputs(FlashUsage, stderr);
        return 2;
    }

    const QString port = ports.first();
    // On a terminal the carriage return lets each progress line overwrite the one before; in a
    // file or pipe each block gets a line of its own.
    const bool inPlace = isatty(fileno(stderr));
    bool progressShown = false;
    const FlashResult result = FlashReader(parser.value(imageOption), port, [&](int done, int total) {
        const QString line = QStringLiteral("%1: блок %2 из %3").arg(port).arg(done).arg(total);
        if (inPlace)
            std::fprintf(stderr, "\r%s", qPrintable(line));
        else
            printLine(stderr, line);
        progressShown = true;
    });
    // Ends the overwritten line, or the result would be appended to it. When no block was reported
    // there is no such line, and the newline would only leave a blank one.
    if (inPlace && progressShown)
        std::fputc('\n', stderr);
    printLine(result.exitStatus == 0 ? stdout : stderr, result.message);
    return result.exitStatus;
}
