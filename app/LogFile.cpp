#include "app/LogFile.h"

#include "app/ShowMessage.h"
#include "link/LogOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString& logFilePath()
{
    static QString path;
    return path;
}
} // namespace

bool StartLogFile(const QString& path)
{
    const QString program =
        QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion();
    QString reason;
    if (LogToFile(path, program, &reason)) {
        logFilePath() = QFileInfo(path).absoluteFilePath();
        return true;
    }
    ShowMessage(QStringLiteral("Не удалось открыть файл журнала «%1»: %2.").arg(QDir::toNativeSeparators(path), reason),
                MessageKind::Critical);
    return false;
}

QString LogFilePath()
{
    return logFilePath();
}
