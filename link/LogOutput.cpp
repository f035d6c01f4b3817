#include "link/LogOutput.h"

#include "format/SystemReason.h"
#include "link/LogRing.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>
#include <QSysInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#ifdef Q_OS_UNIX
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
// statics go. It guards all that follows.
QBasicMutex outputMutex;

// The log file, open until the program ends.
struct LogFileState
{
    QFile* file = nullptr;
    QString path;         // as given (a file opened by descriptor keeps no name)
    QString program;      // for the first line of each part
    qint64 size = 0;      // bytes in the current part
    qint64 partLimit = 0; // a part grows no larger than this
    bool bounded = false; // a regular file: parts are made
};

struct OutputState
{
    LogFileState logFile;
    LogRing recent;  // every line, whatever goes out
    QString failure; // why the log stopped; empty while it works
    std::function<void(const QString&)> failureReport;
    bool failureReported = false;
};

// Never destroyed, for the same reason as the mutex.
OutputState& output()
{
    static auto* const state = new OutputState;
    return *state;
}

// True while this thread holds outputMutex: a Qt warning raised meanwhile
// (by the log file itself) must not wait for the lock this thread holds.
thread_local bool holdingOutput = false;

// outputMutex, held by this thread.
class OutputLock
{
public:
    OutputLock() : lock_(&outputMutex) { holdingOutput = true; }
    ~OutputLock() { holdingOutput = false; }
    OutputLock(const OutputLock&) = delete;
    OutputLock& operator=(const OutputLock&) = delete;

private:
    QMutexLocker<QBasicMutex> lock_;
};

bool isVireo(const char* category)
{
    return category && std::strncmp(category, "vireo.", 6) == 0;
}

// Which levels of a vireo category the log's switches send out (to standard
// error or the log file). The categories themselves are on at every level,
// so that the ring gets all their lines.
struct WantedLevels
{
    QByteArray category;
    unsigned levels = 0; // bit 1 << QtMsgType
};

// A lock of its own, taken last and alone: the category filter runs under
// Qt's registry lock, on any thread.
QBasicMutex wantedMutex;

std::vector<WantedLevels>& wantedLevels()
{
    static auto* const all = new std::vector<WantedLevels>; // never destroyed, as output()
    return *all;
}

void setWanted(const char* category, unsigned levels)
{
    const QMutexLocker lock(&wantedMutex);
    std::vector<WantedLevels>& all = wantedLevels();
    const auto known =
        std::find_if(all.begin(), all.end(), [&](const WantedLevels& w) { return w.category == category; });
    if (known != all.end())
        known->levels = levels;
    else
        all.push_back({category, levels});
}

bool wanted(const char* category, QtMsgType type)
{
    const QMutexLocker lock(&wantedMutex);
    for (const WantedLevels& w : wantedLevels())
        if (w.category == category)
            return w.levels & (1u << type);
    return false;
}

const std::array<QtMsgType, 4> Levels{QtDebugMsg, QtInfoMsg, QtWarningMsg, QtCriticalMsg};

// The rules (Qt's, and ours from the log's switches) say what goes out;
// with the categories off by default, a rule that switches on their debug
// lines would otherwise leave out the very warnings that matter most.
void filterCategory(QLoggingCategory* category)
{
    previousFilter(category);
    if (!isVireo(category->categoryName()))
        return;
    const bool everything = category->isDebugEnabled();
    unsigned levels = 0;
    for (const QtMsgType type : Levels)
        if (everything || category->isEnabled(type))
            levels |= 1u << type;
    setWanted(category->categoryName(), levels);
    for (const QtMsgType type : Levels)
        category->setEnabled(type, true);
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

QString stamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

// A line without its time: "vireo.link debug: message".
QByteArray entryOf(QtMsgType type, const char* category, const QString& message)
{
    QByteArray entry;
    if (category) {
        entry += category;
        entry += ' ';
    }
    entry += levelName(type);
    entry += ": ";
    entry += message.toUtf8();
    return entry;
}

QByteArray lineOf(const char* timeFormat, qint64 msecs, const QByteArray& entry)
{
    return QDateTime::fromMSecsSinceEpoch(msecs).toString(QLatin1String(timeFormat)).toLatin1() + ' ' + entry + '\n';
}

// The first line of a part of the log file: the program and its system.
QByteArray programLine(const QString& program, const QString& what)
{
    return QStringLiteral("%1 %2 (Qt %3, %4): %5\n")
        .arg(stamp(), program, QString::fromLatin1(qVersion()), QSysInfo::prettyProductName(), what)
        .toUtf8();
}

QString sizeText(qint64 bytes)
{
    constexpr qint64 MiB = 1024 * 1024;
    return bytes % MiB == 0 ? QStringLiteral("%1 MiB").arg(bytes / MiB) : QStringLiteral("%1 bytes").arg(bytes);
}

// Opens `file` for appending without waiting on a FIFO that has no reader;
// NotOpened with the system's reason when it cannot.
CommandResult openForAppending(QFile& file)
{
    const auto notOpened = [](const QString& reason) { return CommandResult{CommandResult::NotOpened, reason}; };
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0)
        return notOpened(SystemReason(errno));
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return notOpened(SystemReason(file.errorString()));
    }
    return {};
#else
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        return {};
    return notOpened(SystemReason(file.errorString()));
#endif
}

// Gives up the log file, the system's reason kept.
void dropLogFile(const QString& reason)
{
    OutputState& out = output();
    out.failure = reason;
    delete out.logFile.file;
    out.logFile.file = nullptr;
}

// All of `bytes` into the log file and on to the system (a line logged just
// before a crash is still there). False when that failed: the log stops.
bool writeAll(const QByteArray& bytes)
{
    LogFileState& log = output().logFile;
    if (const QString problem = FileWriteProblem(*log.file, bytes); !problem.isEmpty()) {
        dropLogFile(problem);
        return false;
    }
    log.size += bytes.size();
    return true;
}

// The part has reached its limit: it becomes FILE.1, and FILE begins anew.
bool beginNewPart()
{
    LogFileState& log = output().logFile;
    const QString older = log.path + QStringLiteral(".1");
    const QString limit = sizeText(log.partLimit);
    if (!writeAll(QStringLiteral("%1 the log continues in %2: this part reached its limit of %3\n")
                      .arg(stamp(), QDir::toNativeSeparators(log.path), limit)
                      .toUtf8()))
        return false;
    log.file->close();
    QFile::remove(older);
    QFile full(log.path);
    QString notRenamed;
    if (!full.rename(older))
        notRenamed = SystemReason(full.errorString());

    auto* fresh = new QFile(log.path);
    if (const CommandResult opened = openForAppending(*fresh); !opened.succeeded()) {
        delete fresh;
        dropLogFile(opened.message);
        return false;
    }
    delete log.file;
    log.file = fresh;
    if (notRenamed.isEmpty())
        log.size = fresh->size();
    else if (fresh->resize(0))
        log.size = 0;
    else
        log.bounded = false; // neither renamed nor emptied: nothing more can be done
    const QString first = notRenamed.isEmpty()
                              ? QStringLiteral("log continued; the earlier lines are in %1 (each part at most %2)")
                                    .arg(QDir::toNativeSeparators(older), limit)
                              : QStringLiteral("log emptied at its limit of %1: %2 could not be made (%3)")
                                    .arg(limit, QDir::toNativeSeparators(older), notRenamed);
    return writeAll(programLine(log.program, first));
}

bool writeToFile(const QByteArray& line)
{
    const LogFileState& log = output().logFile;
    if (log.bounded && log.size > 0 && log.size + line.size() > log.partLimit && !beginNewPart())
        return false;
    return writeAll(line);
}

bool writeToStandardError(const QByteArray& line)
{
    errno = 0;
    if (std::fwrite(line.constData(), 1, size_t(line.size()), stderr) == size_t(line.size())
        && std::fflush(stderr) == 0)
        return true;
    output().failure = SystemReason(errno != 0 ? errno : EIO);
    return false;
}

// Tells the program, once, on the main thread, that the log has stopped.
void queueFailureReport()
{
    QCoreApplication* const app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        app,
        [] {
            std::function<void(const QString&)> report;
            QString reason;
            {
                const OutputLock lock;
                OutputState& out = output();
                if (out.failureReported || !out.failureReport || out.failure.isEmpty())
                    return;
                out.failureReported = true;
                report = out.failureReport;
                reason = out.failure;
            }
            report(reason);
        },
        Qt::QueuedConnection);
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (holdingOutput) {
        previousHandler(type, context, message);
        return;
    }
    const bool vireo = isVireo(context.category);
    const bool goesOut = !vireo || wanted(context.category, type);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QByteArray entry = entryOf(type, context.category, message);
    bool stoppedNow = false;
    {
        const OutputLock lock;
        OutputState& out = output();
        if (!out.failure.isEmpty() || !goesOut) {
            // The log has stopped (nothing is tried again), or this line is
            // for the ring alone.
        } else if (out.logFile.file) {
            stoppedNow = !writeToFile(lineOf("yyyy-MM-dd hh:mm:ss.zzz", now, entry));
        } else if (vireo) {
            stoppedNow = !writeToStandardError(lineOf("hh:mm:ss.zzz", now, entry));
        }
        out.recent.add(now, std::move(entry));
    }
    if (stoppedNow)
        queueFailureReport();
    if (!vireo)
        previousHandler(type, context, message);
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
    {
        const OutputLock lock;
        output().failure.clear();
    }
    QLoggingCategory::setFilterRules(QLatin1String(EverythingRule));
}

CommandResult LogToFile(const QString& path, const QString& program, qint64 partLimit)
{
    SetUpLog();
    auto* file = new QFile(path);
    if (const CommandResult opened = openForAppending(*file); !opened.succeeded()) {
        delete file;
        return opened;
    }
    {
        const OutputLock lock;
        OutputState& out = output();
        const OutputState previous = out;
        out.logFile = {file, path, program, file->size(), std::max<qint64>(partLimit, 1), QFileInfo(path).isFile()};
        out.failure.clear();
        if (!writeToFile(programLine(program, QStringLiteral("log started")))) {
            const CommandResult notWritten{CommandResult::NotWritten, out.failure};
            out.logFile = previous.logFile;
            out.failure = previous.failure;
            return notWritten;
        }
        delete previous.logFile.file;
        out.failureReported = false;
    }
    QLoggingCategory::setFilterRules(QLatin1String(EverythingRule));
    return {};
}

QByteArray RecentLog()
{
    LogRing lines;
    {
        // A copy shares the lines: the log goes on while they are formatted.
        const OutputLock lock;
        lines = output().recent;
    }
    return lines.text();
}

QString LogFailure()
{
    const OutputLock lock;
    return output().failure;
}

void OnLogFailure(std::function<void(const QString& reason)> report)
{
    bool failed = false;
    {
        const OutputLock lock;
        OutputState& out = output();
        out.failureReport = std::move(report);
        out.failureReported = false;
        failed = !out.failure.isEmpty();
    }
    if (failed)
        queueFailureReport();
}
