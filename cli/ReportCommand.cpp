// vireo-cli report: the support report (report/SupportReport.h) written to
// a file, with the settings of a settings file when one is given.

#include "cli/Commands.h"

#include "cli/ExitStatus.h"
#include "cli/TextOutput.h"
#include "cli/UserFiles.h"
#include "files/SettingsFile.h"
#include "format/PrintableText.h"
#include "report/ReportText.h"
#include "report/SupportReport.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

const char* const Usage = QT_TRANSLATE_NOOP("ReportCommand", "Usage: vireo-cli report -o FILE [--config FILE]\n");

const char* const Help =
    QT_TRANSLATE_NOOP("ReportCommand",
                      "Usage: vireo-cli report -o FILE [--config FILE]\n"
                      "\n"
                      "Writes one text file to send to support: the program's and Qt's versions,\n"
                      "the system, the serial ports with their USB details and the USB serial\n"
                      "adapters on the bus, the settings of the settings file given with --config\n"
                      "(none without it), what vireo-cli refused or noted in this run (a --config\n"
                      "that cannot be loaded, its keys not taken as they stand) and the log of this\n"
                      "run. FILE (UTF-8 text, sections under \"== ... ==\" headings) is replaced\n"
                      "whole, or left as it was when the report cannot be written. Nothing is sent\n"
                      "anywhere, and the report holds no secret: vireo-cli keeps none.\n"
                      "\n"
                      "Options:\n"
                      "  -o, --output FILE  the report file\n"
                      "  --config FILE      the settings file whose settings the report shows\n"
                      "  -h, --help         show this help\n"
                      "\n"
                      "Exit status: 0 written (also when --config could not be loaded: the report\n"
                      "names why), 1 the report could not be written, 2 usage error or a FILE\n"
                      "that is refused beforehand (a directory, a device, a read-only file).\n");

int usageError(const QString& reason)
{
    WriteText(stderr, QCoreApplication::translate("ReportCommand", "vireo-cli report: %1\n\n%2")
                          .arg(PrintableText(reason), QCoreApplication::translate("ReportCommand", Usage)));
    return ExitStatusOf(CommandResult::Refused);
}

// Tells `text` on standard error and keeps it for the report.
void tell(SupportReport& report, MessageKind kind, const QString& text)
{
    WriteText(stderr, QCoreApplication::translate("ReportCommand", "vireo-cli report: %1\n").arg(PrintableLines(text)));
    report.messages.append({QDateTime::currentDateTime(), kind, text});
}

// The settings of --config, or why there are none.
void addSettings(SupportReport& report, const QString& config)
{
    if (config.isEmpty()) {
        report.settingsSource = ReportText::tr("Настроек нет: vireo-cli report запущена без --config ФАЙЛ.");
        return;
    }
    QString problem = InputFileProblem(config);
    if (problem.isEmpty()) {
        const Result<SettingsFileContent> loaded = LoadSettingsFile(config, NetworkKey::Read);
        if (loaded.succeeded()) {
            report.settingsSource = ReportText::tr("Настройки из файла «%1» (--config):").arg(config);
            report.settings = loaded->values;
            for (const QString& note : loaded->notes)
                tell(report, MessageKind::Warning, config + QStringLiteral(": ") + note);
            return;
        }
        problem = config + QStringLiteral(": ") + loaded.failure().message;
    }
    tell(report, MessageKind::Warning, problem);
    report.settingsSource =
        ReportText::tr("Настроек нет: файл «%1» (--config) не загружен, почему — в разделе «Сообщения».").arg(config);
}

} // namespace

int RunReport(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption outputOption(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                          QStringLiteral("FILE"), QStringLiteral("FILE"));
    const QCommandLineOption configOption(QStringLiteral("config"), QStringLiteral("FILE"), QStringLiteral("FILE"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOptions({outputOption, configOption, helpOption});
    if (!parser.parse(args))
        return usageError(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return usageError(QCoreApplication::translate("ReportCommand", "unexpected argument '%1'")
                              .arg(parser.positionalArguments().first()));
    if (parser.isSet(helpOption)) {
        WriteText(stdout, QCoreApplication::translate("ReportCommand", Help));
        return 0;
    }
    for (const QCommandLineOption& option : {outputOption, configOption}) {
        if (parser.values(option).size() > 1)
            return usageError(QCoreApplication::translate("ReportCommand", "--%1 is given more than once")
                                  .arg(option.names().last()));
    }
    const QString output = parser.value(outputOption);
    if (output.isEmpty())
        return usageError(QCoreApplication::translate("ReportCommand", "-o FILE is missing"));
    if (const QString problem = OutputFileProblem(output); !problem.isEmpty()) {
        WriteText(stderr,
                  QCoreApplication::translate("ReportCommand", "vireo-cli report: %1\n").arg(PrintableText(problem)));
        return ExitStatusOf(CommandResult::Refused);
    }

    SupportReport report = SystemSupportReport(QStringLiteral("vireo-cli " VIREO_VERSION));
    report.messagesSource = ReportText::tr("Отказы и замечания vireo-cli в этом запуске:");
    addSettings(report, parser.value(configOption));
    const CommandResult saved = SaveSupportReport(output, report);
    WriteText(stderr, PrintableLines(saved.message) + u'\n');
    return ExitStatusOf(saved.end);
}
