// vireo-cli write --config FILE [--network N] PORT: writes a settings file to
// the reader and makes the reader store it.

#include "cli/Commands.h"
#include "cli/SettingsPort.h"

#include "files/SettingsFile.h"

#include <QCommandLineParser>

#include <cstdio>

namespace {

const char* const WriteUsage =
    "Usage: vireo-cli write --config FILE [--network N] PORT\n"
    "\n"
    "Writes the settings of the settings file FILE (.CFG) to the reader on PORT\n"
    "and makes the reader store them. The network mode (0 without network,\n"
    "1 without polling, 2 with polling) comes from --network, else from the\n"
    "file's \"network\" key (as 'vireo-cli read' writes it); without either the\n"
    "write is refused.\n"
    "\n"
    "Options:\n"
    "  --config FILE   the settings file to write\n"
    "  --network N     network mode, 0, 1 or 2\n"
    "  -h, --help      show this help\n"
    "\n"
    "Exit status: 0 written and stored, 1 the port or the reader failed (the\n"
    "message goes to standard error), 2 usage error or bad input (the reader\n"
    "is then not touched).\n";

void printError(const QString& text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stderr);
}

} // namespace

// Works in order of cost: command line, then file, then network mode, and the port last. Each
// refusal before WriteReaderSettings returns 2, which keeps the promise in the usage text that the
// reader is not touched on bad input.
int RunWrite(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption configOption(QStringLiteral("config"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption networkOption(QStringLiteral("network"), QString(), QStringLiteral("N"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOptions({configOption, networkOption, helpOption});
    // parse() reports errors instead of ending the process as process() would, so the status stays
    // 2. It skips the first entry as the program name, so args must start with one extra word.
    if (!parser.parse(args)) {
        std::fprintf(stderr, "vireo-cli write: %s\n\n%s", qPrintable(parser.errorText()), WriteUsage);
        return 2;
    }
    // Comes before the checks for --config and PORT, so that help works without them.
    if (parser.isSet(helpOption)) {
        std::fputs(WriteUsage, stdout);
        return 0;
    }
    const QStringList ports = parser.positionalArguments();
    if (!parser.isSet(configOption) || parser.value(configOption).isEmpty() || ports.size() != 1
        || ports.first().isEmpty()) {
        std::fputs(WriteUsage, stderr);
        return 2;
    }

    SettingsFileData data;
    QString error;
    if (!LoadSettingsFile(parser.value(configOption), &data, &error, NetworkKey::Read)) {
        printError(error);
        return 2;
    }
    if (parser.isSet(networkOption)) {
        const QString text = parser.value(networkOption);
        bool ok = false;
        const int network = text.toInt(&ok);
        // Comparing with the number written back admits just the plain spelling: "01" converts to
        // 1 but is refused, as "1" is not "01".
        if (!ok || network < 0 || network > 2 || text != QString::number(network)) {
            std::fprintf(stderr, "vireo-cli write: --network takes 0, 1 or 2\n\n%s", WriteUsage);
            return 2;
        }
        // Replaces whatever the file gave, so the option wins over the key.
        data.network = network;
    }
    // Can be judged only now, after both sources have had their turn.
    if (!data.network) {
        printError(QString::fromUtf8(NoNetworkMessage));
        return 2;
    }

    const SettingsPortResult result = WriteReaderSettings(ports.first(), data);
    // The message goes to standard error whatever the outcome; scripts should go by the exit
    // status.
    printError(result.message);
    return result.exitStatus;
}
