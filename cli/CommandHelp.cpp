#include "cli/CommandHelp.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

struct OptionText
{
    Option option;
    const char* names;     // short and long, comma-separated: "o,output"
    const char* valueName; // empty for a switch
    const char* help;      // lines of the help's second column
};

// Every option, once: what the parser takes and what the help says of it.
const OptionText Options[] = {
    {Option::Output, "o,output", "FILE", QT_TRANSLATE_NOOP("CommandHelp", "the settings file; DIR for several ports")},
    {Option::Config, "config", "FILE", QT_TRANSLATE_NOOP("CommandHelp", "the settings file")},
    {Option::Network, "network", "N", QT_TRANSLATE_NOOP("CommandHelp", "network mode, 0, 1 or 2")},
    {Option::Strict, "strict", "",
     QT_TRANSLATE_NOOP("CommandHelp",
                       "refuse the settings file (exit status 2) when a key is\n"
                       "unknown, missing or out of range, or given twice,\n"
                       "instead of warning on standard error")},
    {Option::Verify, "verify", "",
     QT_TRANSLATE_NOOP("CommandHelp",
                       "after the store, read the settings back and compare them\n"
                       "with what was written; a difference fails the port and\n"
                       "names the settings that differ")},
    {Option::Image, "image", "FILE", QT_TRANSLATE_NOOP("CommandHelp", "the firmware image")},
    {Option::Backup, "backup", "DIR",
     QT_TRANSLATE_NOOP("CommandHelp",
                       "before the boot request, save the reader's settings as a\n"
                       "settings file in DIR (created when missing), named after\n"
                       "the date, the time and the port")},
    {Option::Restore, "restore", "",
     QT_TRANSLATE_NOOP("CommandHelp",
                       "with --backup: after a successful upload, write the\n"
                       "backup back to the reader, store it and read it back")},
    {Option::Json, "json", "",
     QT_TRANSLATE_NOOP("CommandHelp",
                       "print the results as one JSON document: per port the\n"
                       "outcome (\"ok\", \"failed\", \"refused\", \"interrupted\"; diff:\n"
                       "\"same\", \"differs\", \"failed\", \"interrupted\"), the message,\n"
                       "the seconds it took and, for diff, the differences\n"
                       "(setting, name, reader, file)")},
    {Option::Jobs, "jobs", "N",
     QT_TRANSLATE_NOOP("CommandHelp", "at most N ports at once (default %1); the others wait")},
    {Option::Verbose, "verbose", "",
     QT_TRANSLATE_NOOP("CommandHelp",
                       "log to standard error what goes over each line: every\n"
                       "byte both ways with the time, each wait and what ended\n"
                       "it, the port's opens and closes and why one failed")},
    {Option::Help, "h,help", "", QT_TRANSLATE_NOOP("CommandHelp", "show this help")},
};

const OptionText& textOf(Option option)
{
    for (const OptionText& text : Options) {
        if (text.option == option)
            return text;
    }
    Q_UNREACHABLE();
}

// The option's names as typed: "-o", "--output".
QStringList dashedNames(Option option)
{
    QStringList names;
    for (const QString& name : QString::fromLatin1(textOf(option).names).split(u','))
        names.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
    return names;
}

// Where the help's second column starts.
constexpr int HelpColumn = 21;

QString optionHelp(Option option)
{
    const OptionText& text = textOf(option);
    QString left = QStringLiteral("  ") + dashedNames(option).join(QStringLiteral(", "));
    if (*text.valueName)
        left += QLatin1Char(' ') + QLatin1String(text.valueName);
    QString help = QCoreApplication::translate("CommandHelp", text.help);
    if (option == Option::Jobs)
        help = help.arg(DefaultJobs);
    QString lines;
    for (const QString& line : help.split(u'\n')) {
        lines +=
            (lines.isEmpty() ? left.leftJustified(HelpColumn) : QString(HelpColumn, u' ')) + line + QLatin1Char('\n');
    }
    return lines;
}

const char* const ReadUsage = QT_TRANSLATE_NOOP("CommandHelp",
                                                "Usage: vireo-cli read [-o FILE] PORT\n"
                                                "       vireo-cli read -o DIR [--json] [--jobs N] PORT...\n");

const char* const WriteUsage = QT_TRANSLATE_NOOP(
    "CommandHelp",
    "Usage: vireo-cli write --config FILE [--network N] [--strict] [--verify] [--json] [--jobs N] PORT...\n");

const char* const FlashUsage = QT_TRANSLATE_NOOP(
    "CommandHelp", "Usage: vireo-cli flash --image FILE [--backup DIR [--restore]] [--json] [--jobs N] PORT...\n");

const char* const DiffUsage = QT_TRANSLATE_NOOP(
    "CommandHelp", "Usage: vireo-cli diff --config FILE [--network N] [--strict] [--json] [--jobs N] PORT...\n");

const char* const ReadHelp =
    QT_TRANSLATE_NOOP("CommandHelp",
                      "\n"
                      "Reads the settings of the reader on PORT and writes them as a settings\n"
                      "file (.CFG, the window's format, with the network mode added under the key\n"
                      "\"network\") to FILE, or to standard output. FILE must be a regular file or\n"
                      "not exist yet, in an existing, writable directory; it is replaced whole,\n"
                      "and only when the reading succeeded and the reader sent every setting\n"
                      "with a value it takes (else the message names the settings it did not;\n"
                      "exit status 1). Devices, FIFOs, directories and anything in /dev or\n"
                      "/proc (such as /dev/stdout) are refused.\n"
                      "\n"
                      "Several PORTs are read at the same time, each into its own settings file\n"
                      "in DIR (created when missing), named after the port: /dev/ttyUSB0 gives\n"
                      "DIR/ttyUSB0.cfg. Ports whose names would give the same file are refused.\n"
                      "With one PORT, -o naming an existing directory also takes this form.\n");

const char* const WriteHelp =
    QT_TRANSLATE_NOOP("CommandHelp",
                      "\n"
                      "Writes the settings of the settings file FILE (.CFG) to the reader on each\n"
                      "PORT and makes the reader store them. The network mode (0 without network,\n"
                      "1 without polling, 2 with polling) comes from --network, else from the\n"
                      "file's \"network\" key (as 'vireo-cli read' writes it); without either the\n"
                      "write is refused. Every value is checked before any port is opened. What\n"
                      "the file holds that is not taken as it stands (a key unknown, missing or\n"
                      "out of range, or given twice) is named on standard error.\n");

const char* const FlashHelp =
    QT_TRANSLATE_NOOP("CommandHelp",
                      "\n"
                      "Loads the firmware image FILE (.ROM) into the reader on each PORT through\n"
                      "its boot loader. The image is checked before any port is touched. With one\n"
                      "PORT the progress goes to standard error as \"%1\"; with\n"
                      "several, one progress line per port, redrawn in place on a terminal.\n"
                      "\n"
                      "With --backup DIR each port's reader is first asked for its settings, as\n"
                      "'vireo-cli read' asks, and they are saved in DIR as\n"
                      "2027-01-04_21-29-15_ttyUSB0.cfg (the date, the time and the port). A\n"
                      "reader that sends no settings, or not all (one in its boot loader\n"
                      "already), is flashed without a backup, and its message says so. A\n"
                      "backup that cannot be saved fails the port before its boot request.\n"
                      "With --restore the backup is written back after a successful upload,\n"
                      "once the reader answers again in its new firmware (up to 15 s), stored\n"
                      "and read back; a port without a backup, or whose restore fails, fails.\n"
                      "Without --backup nothing but the boot request and the upload is sent.\n");

const char* const DiffHelp =
    QT_TRANSLATE_NOOP("CommandHelp",
                      "\n"
                      "Reads the settings of the reader on each PORT and compares them with the\n"
                      "settings file FILE (.CFG), as 'vireo-cli write --verify' compares after a\n"
                      "write; nothing is written. Per port the result is \"same\", or \"differs\"\n"
                      "followed by one line per setting that differs: its mnemonic, its name, the\n"
                      "reader's value and the file's (reader → file). Texts are shown in double\n"
                      "quotes with C escapes: \\\\ for a backslash (a typed \\r\\n shows as \\\\r\\\\n),\n"
                      "\\\" for a double quote, \\r \\n \\t and \\xHH for control bytes; letters of\n"
                      "the code page (Windows-1251) are shown as letters. A setting the reader's\n"
                      "answer lacks shows as missing; a value it cannot take, as sent, followed\n"
                      "by \"(out of range)\". The network mode is compared only when --network or\n"
                      "the file's \"network\" key gives one. The file is checked as for a write.\n");

const char* const PortHelp =
    QT_TRANSLATE_NOOP("CommandHelp",
                      "\n"
                      "PORT is a path, taken exactly as given, blanks included: /dev/ttyUSB0,\n"
                      "/dev/serial/by-id/..., or a relative path such as ports/reader1 (relative\n"
                      "to the current directory). A bare name without '/' (ttyUSB0) is a device\n"
                      "in /dev. A PORT that starts with '-' follows '--'. Two PORTs that reach\n"
                      "the same device (a symlink and its target) are refused.\n");

const char* const OnePortHelp =
    QT_TRANSLATE_NOOP("CommandHelp",
                      "\n"
                      "With one PORT the outcome is the reader's message on standard error. With\n"
                      "several (or --json, --verify) every port runs on its own, a slow or failing\n"
                      "reader holding up no other, and at the end there is one line per port on\n"
                      "standard output: the port, then \"ok\" or the message of its failure.\n");

const char* const SignalHelp =
    QT_TRANSLATE_NOOP("CommandHelp",
                      "\n"
                      "SIGINT, SIGTERM or SIGHUP stops every port: the exchange in progress ends,\n"
                      "the ports are closed, ports not yet started are not touched, and the\n"
                      "results say \"interrupted\" for each port that did not finish. The exit\n"
                      "status is then 128 + the signal's number (130 for SIGINT, 143 for\n"
                      "SIGTERM, 129 for SIGHUP). A second signal ends the program at once.\n"
                      "On Windows, Ctrl+C and Ctrl+Break count as SIGINT and closing the\n"
                      "console window as SIGHUP.\n");

const char* const ExitHelp =
    QT_TRANSLATE_NOOP("CommandHelp",
                      "\n"
                      "Exit status: 0 every port succeeded, 1 a port or a reader failed (or the\n"
                      "results could not be written), 2 usage error or bad input (refused before\n"
                      "any port is touched; an option that takes a value given twice too).\n");

const char* const DiffExitHelp =
    QT_TRANSLATE_NOOP("CommandHelp",
                      "\n"
                      "Exit status: 0 every reader holds the file's settings, 3 at least one\n"
                      "differs and every reader was read, 1 a reader could not be read (or the\n"
                      "results could not be written), 2 usage error or bad input (refused before\n"
                      "any port is touched).\n");

} // namespace

QCommandLineOption CommandLineOption(Option option)
{
    const OptionText& text = textOf(option);
    return QCommandLineOption(QString::fromLatin1(text.names).split(u','), QString(),
                              QString::fromLatin1(text.valueName));
}

QString OptionName(Option option)
{
    return dashedNames(option).join(u'/');
}

QList<Option> OptionsOf(Command command)
{
    QList<Option> options;
    switch (command) {
    case Command::Read:
        options = {Option::Output};
        break;
    case Command::Write:
        options = {Option::Config, Option::Network, Option::Strict, Option::Verify};
        break;
    case Command::Flash:
        options = {Option::Image, Option::Backup, Option::Restore};
        break;
    case Command::Diff:
        options = {Option::Config, Option::Network, Option::Strict};
        break;
    }
    return options + QList<Option>{Option::Json, Option::Jobs, Option::Verbose, Option::Help};
}

QString ReaderCommandUsage(Command command)
{
    switch (command) {
    case Command::Read:
        return QCoreApplication::translate("CommandHelp", ReadUsage);
    case Command::Write:
        return QCoreApplication::translate("CommandHelp", WriteUsage);
    case Command::Flash:
        return QCoreApplication::translate("CommandHelp", FlashUsage);
    case Command::Diff:
        return QCoreApplication::translate("CommandHelp", DiffUsage);
    }
    Q_UNREACHABLE();
}

QString FlashProgressLine(const QString& port, const QString& done, const QString& total)
{
    return QCoreApplication::translate("ReaderCommand", "%1: блок %2 из %3").arg(port, done, total);
}

QString ReaderCommandHelp(Command command)
{
    const char* description = nullptr;
    switch (command) {
    case Command::Read:
        description = ReadHelp;
        break;
    case Command::Write:
        description = WriteHelp;
        break;
    case Command::Flash:
        description = FlashHelp;
        break;
    case Command::Diff:
        description = DiffHelp;
        break;
    }
    QString text = QCoreApplication::translate("CommandHelp", description);
    if (command == Command::Flash) // the progress line, in the language it is shown in
        text = text.arg(FlashProgressLine(QStringLiteral("PORT"), QStringLiteral("I"), QStringLiteral("N")));
    QString help = ReaderCommandUsage(command) + text + QStringLiteral("\nOptions:\n");
    for (const Option option : OptionsOf(command))
        help += optionHelp(option);
    help += QCoreApplication::translate("CommandHelp", PortHelp);
    if (command != Command::Diff)
        help += QCoreApplication::translate("CommandHelp", OnePortHelp);
    help += QCoreApplication::translate("CommandHelp", SignalHelp);
    return help + QCoreApplication::translate("CommandHelp", command == Command::Diff ? DiffExitHelp : ExitHelp);
}
