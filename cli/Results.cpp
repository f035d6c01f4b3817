#include "cli/Results.h"

#include "cli/DifferenceText.h"
#include "cli/ReaderCommandLine.h"
#include "cli/TextOutput.h"
#include "format/PrintableText.h"
#include "runner/PortRunner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

// The command matters only for Ok, which a diff calls "same". Failed has no case of its own and
// takes the default.
QString OutcomeName(Command command, Outcome outcome)
{
    switch (outcome) {
    case Outcome::Ok:
        return command == Command::Diff ? QStringLiteral("same") : QStringLiteral("ok");
    case Outcome::Differs:
        return QStringLiteral("differs");
    case Outcome::Refused:
        return QStringLiteral("refused");
    case Outcome::Interrupted:
        return QStringLiteral("interrupted");
    default:
        return QStringLiteral("failed");
    }
}

namespace {

CommandResult written(bool done)
{
    if (done)
        return {};
    return {CommandResult::NotWritten, StandardOutputFailure()};
}

} // namespace

CommandResult WriteStandardOutput(const QByteArray& bytes)
{
    return written(WriteBytes(stdout, bytes));
}

CommandResult WriteStandardOutput(const QString& text)
{
    return written(WriteText(stdout, text));
}

CommandResult PrintBatchResults(const ReaderCommandLine& line, const PortRunner& runner)
{
    if (line.json) {
        QJsonArray results;
        for (size_t i = 0; i < runner.size(); ++i) {
            const PortResult& result = runner.state(i).result;
            QJsonObject entry{
                {QStringLiteral("port"), line.ports.at(qsizetype(i))},
                {QStringLiteral("outcome"), OutcomeName(line.command, OutcomeOf(result))},
                {QStringLiteral("message"), result.ended.message},
                {QStringLiteral("elapsed"), result.seconds},
            };
            if (line.command == Command::Read && result.ended.succeeded())
                entry.insert(QStringLiteral("file"), result.file);
            if (!line.backupFolder.isEmpty())
                entry.insert(QStringLiteral("backup"), result.backupFile.isEmpty() ? QJsonValue(QJsonValue::Null)
                                                                                   : QJsonValue(result.backupFile));
            if (line.command == Command::Diff) {
                QJsonArray differences;
                for (const SettingDifference& difference : result.differences)
                    differences.append(DifferenceJson(difference));
                entry.insert(QStringLiteral("differences"), differences);
            }
            results.append(entry);
        }
        const QJsonObject document{{QStringLiteral("command"), line.name}, {QStringLiteral("results"), results}};
        return WriteStandardOutput(QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented)));
    }
    QStringList ports;
    qsizetype width = 0;
    for (const QString& port : line.ports) {
        ports.append(PrintableText(port));
        width = std::max(width, ports.last().size());
    }
    QString text;
    for (size_t i = 0; i < runner.size(); ++i) {
        const PortResult& result = runner.state(i).result;
        const Outcome outcome = OutcomeOf(result);
        const bool named = outcome == Outcome::Ok || outcome == Outcome::Differs;
        text += ports.at(qsizetype(i)).leftJustified(width) + QStringLiteral("  ")
                + (named ? OutcomeName(line.command, outcome) : PrintableOneLine(result.ended.message)) + u'\n';
        // Under a port flashed, what became of its backup (and of the
        // restore): the lines after "Прошивка загружена.".
        if (named && line.command == Command::Flash && !line.backupFolder.isEmpty()) {
            for (const QString& said : PrintableLines(result.ended.message).split(u'\n').mid(1))
                text += QStringLiteral("    ") + said + u'\n';
        }
        if (line.command != Command::Diff)
            continue; // a write's read-back names its differences in its message
        for (const SettingDifference& difference : result.differences)
            text += DifferenceLine(difference) + u'\n';
    }
    return WriteStandardOutput(text);
}
