// vireo-cli: the configurator's libraries without a window, for scripts and
// for installers who set up many readers.

#include "cli/Commands.h"
#include "cli/ExitStatus.h"
#include "cli/LanguageOption.h"
#include "cli/ReaderCommandLine.h"
#include "cli/StandardStreams.h"
#include "cli/TextOutput.h"
#include "format/PrintableText.h"
#include "link/LogOutput.h"

#include <QCoreApplication>

namespace {

const char* const Usage =
    QT_TRANSLATE_NOOP("main",
                      "Usage: vireo-cli COMMAND [OPTIONS]\n"
                      "\n"
                      "Commands:\n"
                      "  ports [--json]        list the serial ports, one a line, with what each one is\n"
                      "  eval [OPTIONS]        print what the reader prints for a test card\n"
                      "  read PORT...          read the reader's settings into a settings file\n"
                      "  write PORT...         write a settings file to the reader and store it\n"
                      "  flash PORT...         load a firmware image through the boot loader\n"
                      "  diff PORT...          compare the readers' settings with a settings file\n"
                      "  report -o FILE        write one file for support: versions, system, ports, log\n"
                      "\n"
                      "--lang ru|en, with any command, chooses the language of what it tells\n"
                      "(default: the system's, English for an English locale, else Russian).\n"
                      "\n"
                      "When something goes wrong, add --verbose to read, write, flash or diff:\n"
                      "every byte on the line goes to standard error, for support. 'vireo-cli\n"
                      "report -o FILE' writes one file that tells them the rest.\n"
                      "\n"
                      "Run 'vireo-cli COMMAND --help' for the options of a command,\n"
                      "'vireo-cli --version' for the version.\n");

int runCommand(const QStringList& args)
{
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        WriteText(args.isEmpty() ? stderr : stdout, QCoreApplication::translate("main", Usage));
        return args.isEmpty() ? ExitStatusOf(CommandResult::Refused) : 0;
    }
    if (args.first() == QLatin1String("--version")) {
        WriteText(stdout, QStringLiteral("vireo-cli %1\n").arg(QLatin1String(VIREO_VERSION)));
        return 0;
    }
    const QString command = args.first();
    if (command == QLatin1String("ports"))
        return RunPorts(args);
    if (command == QLatin1String("eval"))
        return RunEval(args);
    if (command == QLatin1String("report"))
        return RunReport(args);
    if (CommandNamed(command))
        return RunReaderCommand(args);
    WriteText(stderr, QCoreApplication::translate("main", "vireo-cli: unknown command '%1'\n\n%2")
                          .arg(PrintableText(command), QCoreApplication::translate("main", Usage)));
    return ExitStatusOf(CommandResult::Refused);
}

} // namespace

int main(int argc, char* argv[])
{
    HoldStandardStreams();
    SetUpLog();
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    const LanguageOption language = TakeLanguageOption(args);
    if (!language.error.isEmpty()) {
        WriteText(
            stderr,
            QStringLiteral("vireo-cli: %1\n\n%2").arg(language.error, QCoreApplication::translate("main", Usage)));
        return ExitStatusOf(CommandResult::Refused);
    }
    if (!InstallLanguage(language.language))
        WriteText(stderr, QStringLiteral("vireo-cli: the English texts (vireo_en.qm) were not found beside the "
                                         "program: it speaks Russian\n"));
    const int status = runCommand(args);
    // Success that could not be told is none: a result, the help or the
    // version lost on a full or closed standard output.
    const QString lost = StandardOutputFailure();
    if (status == 0 && !lost.isEmpty()) {
        WriteText(stderr,
                  QCoreApplication::translate("main", "vireo-cli: cannot write to standard output: %1\n").arg(lost));
        return ExitStatusOf(CommandResult::NotWritten);
    }
    return status;
}
