#include "link/LogOutput.h"

#include "format/SystemReason.h"

#include <QDateTime>
#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QScopeGuard>
#include <QSysInfo>

#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

const char* const EverythingRule = "vireo.*.debug=true";
// The programs' default, whatever level a vireo category was declared with;
// Qt's own rules (QT_LOGGING_RULES, qtlogging.ini for debug) still win.
const char* const NothingRule = "vireo.*.info=false\nvireo.*.warning=false\nvireo.*.critical=false";

QtMessageHandler previousHandler = nullptr;
QLoggingCategory::CategoryFilter previousFilter = nullptr;

// Lines of ports on several threads must not run into one another. A
// basic mutex has nothing to destroy: Qt may still log while the program's
// statics go.
QBasicMutex outputMutex;
QFile* logFile = nullptr; // guarded by outputMutex; open until the program ends

bool isVireo(const char* category)
{
    return category && std::strncmp(category, "vireo.", 6) == 0;
}

// With the categories off by default, a rule that switches on their debug
// lines would otherwise leave out the very warnings that matter most.
void filterCategory(QLoggingCategory* category)
{
    previousFilter(category);
    if (isVireo(category->categoryName()) && category->isDebugEnabled()) {
        for (const QtMsgType type : {QtInfoMsg, QtWarningMsg, QtCriticalMsg})
            category->setEnabled(type, true);
    }
}

const char* levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    return "?";
}

QByteArray lineOf(const char* timeFormat, QtMsgType type, const char* category, const QString& message)
{
    QByteArray line = QDateTime::currentDateTime().toString(QLatin1String(timeFormat)).toLatin1();
    if (category) {
        line += ' ';
        line += category;
    }
    line += ' ';
    line += levelName(type);
    line += ": ";
    line += message.toUtf8();
    line += '\n';
    return line;
}

void writeToFile(const QByteArray& line)
{
    logFile->write(line);
    logFile->flush(); // a line logged just before a crash is still there
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // A Qt warning about the log's own output, raised while a line is being
    // written, must not wait for the lock this thread already holds.
    thread_local bool writing = false;
    if (writing) {
        previousHandler(type, context, message);
        return;
    }
    const bool vireo = isVireo(context.category);
    {
        writing = true;
        const auto done = qScopeGuard([] { writing = false; });
        const QMutexLocker lock(&outputMutex);
        if (logFile) {
            writeToFile(lineOf("yyyy-MM-dd hh:mm:ss.zzz", type, context.category, message));
        } else if (vireo) {
            const QByteArray line = lineOf("hh:mm:ss.zzz", type, context.category, message);
            std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
            std::fflush(stderr);
        }
    }
    if (!vireo)
        previousHandler(type, context, message);
}

// Opens `file` for appending without waiting on a FIFO that has no reader.
bool openForAppending(QFile& file, QString* error)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        *error = SystemReason(errno);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *error = SystemReason(file.errorString());
        return false;
    }
    return true;
#else
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        return true;
    *error = SystemReason(file.errorString());
    return false;
#endif
}

} // namespace

void SetUpLog()
{
    if (previousHandler)
        return;
    previousHandler = qInstallMessageHandler(handleMessage);
    // Ours runs on every category as soon as it is installed, and builds on
    // the filter in place: known before.
    previousFilter = QLoggingCategory::installFilter(nullptr);
    QLoggingCategory::installFilter(filterCategory);
    QLoggingCategory::setFilterRules(QLatin1String(NothingRule));
}

void LogToStandardError()
{
    SetUpLog();
    QLoggingCategory::setFilterRules(QLatin1String(EverythingRule));
}

bool LogToFile(const QString& path, const QString& program, QString* error)
{
    SetUpLog();
    auto* file = new QFile(path);
    if (!openForAppending(*file, error)) {
        delete file;
        return false;
    }
    {
        const QMutexLocker lock(&outputMutex);
        delete logFile;
        logFile = file;
        writeToFile(QStringLiteral("%1 %2 (Qt %3, %4): log started\n")
                        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")), program,
                             QString::fromLatin1(qVersion()), QSysInfo::prettyProductName())
                        .toUtf8());
    }
    QLoggingCategory::setFilterRules(QLatin1String(EverythingRule));
    return true;
}
