// vireo-cli eval: the window's preview without the window. Standard output
// gets exactly the 8-bit bytes the preview shows (the card line, then the
// decoded no-card text); the preview's error goes to standard error.

#include "cli/Commands.h"
#include "cli/ExitStatus.h"
#include "cli/TextOutput.h"

#include "format/CodePage.h"
#include "format/Evaluator.h"
#include "format/InitialTexts.h"
#include "format/PrintableText.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

const char* const Usage = QT_TRANSLATE_NOOP(
    "EvalCommand", "Usage: vireo-cli eval [--format TEXT] [--args TEXT] [--no-card TEXT] [--data TEXT]\n");

const char* const Help =
    QT_TRANSLATE_NOOP("EvalCommand",
                      "Usage: vireo-cli eval [--format TEXT] [--args TEXT] [--no-card TEXT] [--data TEXT]\n"
                      "\n"
                      "Prints what the reader sends for a test card: the format string rendered\n"
                      "with the argument list's values, followed by the no-card text, as the\n"
                      "configurator's preview shows it. The output is the reader's 8-bit text\n"
                      "(Windows-1251), with nothing added. Every TEXT is taken as typed: a\n"
                      "backslash is a backslash, so '\\r\\n' stands for CR LF as in the window.\n"
                      "\n"
                      "Options:\n"
                      "  --format TEXT    format string, printf style\n"
                      "                   (default: '%02X %02X %02X %02X %02X %02X %02X %02X\\r\\n')\n"
                      "  --args TEXT      argument list: up to eight of bN, wNN, iNNNN, mNNNNNNNN,\n"
                      "                   N a byte number 0-9 (Z = 8, Y = 9)\n"
                      "                   (default: 'b0 b1 b2 b3 b4 b5 b6 b7')\n"
                      "  --no-card TEXT   text sent when the card is taken away (default: 'No Card\\r\\n')\n"
                      "  --data TEXT      test data, eight hexadecimal bytes as in the test-data\n"
                      "                   field; a blank stands for an unfilled position\n"
                      "                   (default: '11 22 33 44 55 66 77 88')\n"
                      "  -h, --help       show this help\n"
                      "\n"
                      "Exit status: 0 printed, 1 the argument list or the format string has an\n"
                      "error (the preview's message goes to standard error), 2 usage error, or a\n"
                      "TEXT holding a character the reader's code page lacks.\n");

} // namespace

int RunEval(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption formatOption(QStringLiteral("format"), QString(), QStringLiteral("TEXT"),
                                          QString::fromLatin1(DefaultFormatString));
    const QCommandLineOption argsOption(QStringLiteral("args"), QString(), QStringLiteral("TEXT"),
                                        QString::fromLatin1(DefaultArgumentList));
    const QCommandLineOption noCardOption(QStringLiteral("no-card"), QString(), QStringLiteral("TEXT"),
                                          QString::fromLatin1(DefaultNoCardText));
    const QCommandLineOption dataOption(QStringLiteral("data"), QString(), QStringLiteral("TEXT"),
                                        QString::fromLatin1(DefaultTestData));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOptions({formatOption, argsOption, noCardOption, dataOption, helpOption});

    if (!parser.parse(args)) {
        WriteText(stderr,
                  QCoreApplication::translate("EvalCommand", "vireo-cli eval: %1\n%2")
                      .arg(PrintableText(parser.errorText()), QCoreApplication::translate("EvalCommand", Usage)));
        return ExitStatusOf(CommandResult::Refused);
    }
    if (parser.isSet(helpOption)) {
        WriteText(stdout, QCoreApplication::translate("EvalCommand", Help));
        return 0;
    }
    for (const QCommandLineOption& option : {formatOption, argsOption, noCardOption, dataOption}) {
        if (parser.values(option).size() > 1) {
            WriteText(stderr,
                      QCoreApplication::translate("EvalCommand", "vireo-cli eval: --%1 is given more than once\n%2")
                          .arg(option.names().constFirst(), QCoreApplication::translate("EvalCommand", Usage)));
            return ExitStatusOf(CommandResult::Refused);
        }
    }
    if (!parser.positionalArguments().isEmpty()) {
        WriteText(stderr, QCoreApplication::translate("EvalCommand", "vireo-cli eval: unexpected argument '%1'\n%2")
                              .arg(PrintableText(parser.positionalArguments().constFirst()),
                                   QCoreApplication::translate("EvalCommand", Usage)));
        return ExitStatusOf(CommandResult::Refused);
    }

    // What the reader would print for a "?" is not what was asked.
    for (const QCommandLineOption& option : {formatOption, argsOption, noCardOption, dataOption}) {
        if (const std::optional<char32_t> uncarried = FirstUncarriedCharacter(parser.value(option))) {
            WriteText(stderr,
                      QCoreApplication::translate(
                          "EvalCommand", "vireo-cli eval: --%1: в кодовой странице считывателя нет символа %2.\n")
                          .arg(option.names().constFirst(), ShownCharacter(*uncarried)));
            return ExitStatusOf(CommandResult::Refused);
        }
    }
    const auto ansi = [&](const QCommandLineOption& option) { return ToAnsi(parser.value(option)).toStdString(); };
    if (const std::optional<std::string> problem = PreviewProblem(ansi(formatOption), ansi(argsOption))) {
        std::fprintf(stderr, "%s\n", problem->c_str());
        return ExitStatusOf(CommandResult::Failed); // what the reader would print is not known
    }
    const std::string preview =
        EvaluatePreview(ansi(formatOption), ansi(argsOption), ansi(noCardOption), ansi(dataOption));
    if (std::fwrite(preview.data(), 1, preview.size(), stdout) != preview.size() || std::fflush(stdout) != 0) {
        std::perror("vireo-cli eval: writing the output");
        return ExitStatusOf(CommandResult::NotWritten);
    }
    return 0;
}
