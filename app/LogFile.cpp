#include "app/LogFile.h"

#include "app/ShowMessage.h"
#include "app/TForm1.h"
#include "link/LogOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

namespace {

QString logPath; // the file named by --log, made absolute; empty while there is none

} // namespace

bool StartLogFile(const QString& path)
{
    const QString program =
        QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion();
    const CommandResult started = LogToFile(path, program);
    if (started.succeeded()) {
        logPath = QFileInfo(path).absoluteFilePath();
        return true;
    }
    const QString reason = started.message;
    if (started.end == CommandResult::NotOpened)
        ShowMessage(QCoreApplication::translate("LogFile", "Не удалось открыть файл журнала «%1»: %2.")
                        .arg(QDir::toNativeSeparators(path), reason),
                    MessageKind::Critical);
    else
        ShowMessage(QCoreApplication::translate("LogFile", "Не удалось записать в файл журнала «%1»: %2.")
                        .arg(QDir::toNativeSeparators(path), reason),
                    MessageKind::Critical);
    return false;
}

QString LogFilePath()
{
    return logPath;
}

void ReportLogFileFailures(TForm1& form)
{
    const QPointer<TForm1> window(&form);
    OnLogFailure([window](const QString& reason) {
        if (!window)
            return;
        // A box opened inside a command's wait would hold the command up.
        window->ReaderCommands.WhenFree([window, reason] {
            QTimer::singleShot(0, window, [reason] {
                ShowMessage(QCoreApplication::translate(
                                "LogFile", "Не удалось записать в файл журнала «%1»: %2. Дальше журнал не ведётся.")
                                .arg(QDir::toNativeSeparators(logPath), reason),
                            MessageKind::Critical);
            });
        });
    });
}
