#include "check/OutputFiles.h"

#include "check/PlainTextSink.h"
#include "check/SessionHistory.h"
#include "files/FileReplacement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString withSuffix(const QString& path, const QString& suffix)
{
    const QFileInfo info(path);
    const QString base = info.suffix().isEmpty() ? path : path.chopped(info.suffix().size() + 1);
    return base + QLatin1Char('.') + suffix;
}

CommandResult failed(const QString& path, const CommandResult& step)
{
    return {CommandResult::NotWritten,
            QCoreApplication::translate("OutputFiles", "Не удалось сохранить вывод в файл «%1»: %2.")
                .arg(QDir::toNativeSeparators(path), step.message)};
}

} // namespace

OutputFilePaths OutputFilesFor(const QString& chosen)
{
    const QString bytes = withSuffix(chosen, QStringLiteral("bin"));
    if (bytes.compare(chosen, Qt::CaseInsensitive) == 0)
        return {withSuffix(chosen, QStringLiteral("txt")), chosen};
    return {chosen, bytes};
}

QString OutputText(const SessionHistory& history, ViewOptions options)
{
    PlainTextSink sink;
    OutputRenderer renderer(sink, options);
    history.replay(renderer);
    return sink.takeAll();
}

// Both files are written before either replaces an old one: a disk that
// fills up on the second leaves both old files as they were.
CommandResult SaveOutput(const SessionHistory& history, ViewOptions options, const OutputFilePaths& paths)
{
    FileReplacement bytes;
    FileReplacement text;
    if (const CommandResult step = bytes.prepare(paths.bytes, history.receivedBytes(), LinkAtName::Follow);
        !step.succeeded())
        return failed(paths.bytes, step);
    if (const CommandResult step =
            text.prepare(paths.text, OutputText(history, options).toUtf8(), LinkAtName::Follow, QIODevice::Text);
        !step.succeeded())
        return failed(paths.text, step);
    if (const CommandResult step = bytes.commit(); !step.succeeded())
        return failed(paths.bytes, step);
    if (const CommandResult step = text.commit(); !step.succeeded())
        return failed(paths.text, step);
    return {};
}
