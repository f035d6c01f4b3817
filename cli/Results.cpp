/*
 * Puts the outcomes of a finished run on standard output, as aligned text or as one JSON document.
 * PrintBatchResults() builds the complete output in memory and passes it to WriteStandardOutput()
 * in one call, so a failure is reported once for the whole batch. Both write functions clear errno
 * first and leave the verdict to written(), which turns a failure into a message.
 */
#include "cli/Results.h"

#include "cli/DifferenceText.h"
#include "cli/PortRunner.h"
#include "cli/TextOutput.h"
#include "format/PrintableText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

// After a write to standard output that errno was cleared for: false with
// the system's reason in `error` when it failed.
bool written(bool succeeded, QString* error)
{
    // The caller must clear errno before writing, or an old value would be reported as the reason.
    // If the failure set none, a general text is used. The stream's error flag is cleared because
    // it would otherwise persist and could make later output look failed.
    if (succeeded)
        return true;
    *error = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("write error");
    std::clearerr(stdout);
    return false;
}

} // namespace

bool WriteStandardOutput(const QByteArray& bytes, QString* error)
{
    errno = 0;
    // The flush brings out errors that buffering would hide. It is skipped after a short write, so
    // errno still tells why that write failed.
    return written(std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size())
                       && std::fflush(stdout) == 0,
                   error);
}

bool WriteStandardOutput(const QString& text, QString* error)
{
    errno = 0;
    return written(WriteText(stdout, text), error);
}

bool PrintBatchResults(const ReaderCommandLine& line, const PortRunner& runner, QString* error)
{
    if (line.json) {
        QJsonArray results;
        for (size_t i = 0; i < runner.size(); ++i) {
            // Results and ports share one index, so the runner must hold its states in the order
            // of line.ports.
            const PortResult& result = runner.state(i).result;
            QJsonObject entry{
                {QStringLiteral("port"), line.ports.at(qsizetype(i))},
                {QStringLiteral("outcome"), OutcomeName(line.command, result.outcome)},
                {QStringLiteral("message"), result.message},
                {QStringLiteral("elapsed"), result.seconds},
            };
            if (line.command == Command::Read && result.outcome == Outcome::Ok)
                entry.insert(QStringLiteral("file"), result.file);
            // A diff's entry has this array even when it is empty, so a script can read the key
            // without testing for it.
            if (line.command == Command::Diff) {
                QJsonArray differences;
                for (const SettingDifference& difference : result.differences)
                    differences.append(DifferenceJson(difference));
                entry.insert(QStringLiteral("differences"), differences);
            }
            results.append(entry);
        }
        const QJsonObject document{{QStringLiteral("command"), line.name}, {QStringLiteral("results"), results}};
        return WriteStandardOutput(QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented)), error);
    }
    QStringList ports;
    qsizetype width = 0;
    // The width is measured on the escaped names, since those are what gets padded.
    for (const QString& port : line.ports) {
        ports.append(PrintableText(port));
        width = std::max(width, ports.last().size());
    }
    QString text;
    for (size_t i = 0; i < runner.size(); ++i) {
        const PortResult& result = runner.state(i).result;
        // These outcomes print as a fixed word, the others as their message on one line. With
        // ports COM3 and COM10 the width is 5, so COM3 gets one blank of padding and two of
        // separation before its "ok".
        const bool named = result.outcome == Outcome::Ok || result.outcome == Outcome::Differs;
        text += ports.at(qsizetype(i)).leftJustified(width) + QStringLiteral("  ")
                + (named ? OutcomeName(line.command, result.outcome) : PrintableOneLine(result.message)) + u'\n';
        for (const SettingDifference& difference : result.differences)
            text += DifferenceLine(difference) + u'\n';
    }
    return WriteStandardOutput(text, error);
}
