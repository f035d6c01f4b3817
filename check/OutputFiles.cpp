#include "check/OutputFiles.h"

#include "check/PlainTextSink.h"
#include "check/SessionHistory.h"
#include "format/SystemReason.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString withSuffix(const QString& path, const QString& suffix)
{
    const QFileInfo info(path);
    const QString base = info.suffix().isEmpty() ? path : path.chopped(info.suffix().size() + 1);
    return base + QLatin1Char('.') + suffix;
}

bool saveFile(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode, QString* error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | mode) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    *error = QStringLiteral("Не удалось сохранить вывод в файл «%1»: %2.")
                 .arg(QDir::toNativeSeparators(path), SystemReason(file.errorString()));
    file.cancelWriting();
    return false;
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

bool SaveOutput(const SessionHistory& history, ViewOptions options, const OutputFilePaths& paths, QString* error)
{
    return saveFile(paths.bytes, history.receivedBytes(), {}, error)
           && saveFile(paths.text, OutputText(history, options).toUtf8(), QIODevice::Text, error);
}
