#include "check/SessionLog.h"

#include "files/FileReplacement.h"
#include "format/SystemReason.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <cerrno>

#include <unistd.h>
#endif

namespace {

QString markLine(const char* what)
{
    return QStringLiteral("--- %1 %2 ---\n")
        .arg(QCoreApplication::translate("SessionLog", what),
             QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
}

} // namespace

CommandResult SessionLog::start(const QString& path, ViewOptions options)
{
    file_.setFileName(path);
    const QFileInfo info(path);
    const bool existed = info.exists();
    // A FIFO would hold the window in open() until somebody reads it, and a
    // device would get the session.
    const bool regular = !existed || info.isFile();
    if (!regular || !file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return {CommandResult::NotWritten,
                QCoreApplication::translate("SessionLog", "Не удалось открыть файл «%1» для записи сеанса: %2.")
                    .arg(QDir::toNativeSeparators(path), regular ? SystemReason(file_.errorString())
                                                                 : ReplaceRefusalReason(ReplaceRefusal::NotRegular))};
    renderer_.setOptions(options);
    const CommandResult begun = put(markLine(QT_TRANSLATE_NOOP("SessionLog", "Запись сеанса начата")));
    if (begun.succeeded())
        return begun;
    file_.close();
    if (!existed) // a failed start leaves no empty file behind
        QFile::remove(path);
    return {CommandResult::NotWritten,
            QCoreApplication::translate("SessionLog", "Не удалось начать запись сеанса в файл «%1»: %2.")
                .arg(QDir::toNativeSeparators(path), begun.message)};
}

void SessionLog::setOptions(ViewOptions options)
{
    renderer_.setOptions(options);
}

CommandResult SessionLog::received(QByteArrayView bytes, qint64 msecs)
{
    renderer_.received(bytes, msecs);
    return write(sink_.take());
}

CommandResult SessionLog::typed(QByteArrayView bytes, qint64 msecs)
{
    renderer_.typed(bytes, msecs);
    return write(sink_.take());
}

CommandResult SessionLog::notice(const QString& text, qint64 msecs)
{
    renderer_.notice(text, msecs);
    return write(sink_.take());
}

// The end of the log is where it must be on the disk: a sync, and a close
// whose failure (a network file system reports late) is a failure too.
CommandResult SessionLog::stop()
{
    if (const CommandResult written =
            write(sink_.takeAll() + markLine(QT_TRANSLATE_NOOP("SessionLog", "Запись сеанса остановлена")));
        !written.succeeded())
        return written;
#ifndef Q_OS_WIN
    if (::fsync(file_.handle()) != 0)
        return interrupted(SystemReason(errno));
#endif
    file_.close();
    if (file_.error() != QFileDevice::NoError)
        return interrupted(SystemReason(file_.errorString()));
    return {};
}

CommandResult SessionLog::write(const QString& text)
{
    if (!file_.isOpen())
        return {CommandResult::NotWritten, QString()};
    const CommandResult written = put(text);
    return written.succeeded() ? written : interrupted(written.message);
}

// Each piece reaches the disk at once: the log can be read while it grows,
// and a program that ends abruptly loses nothing that was shown.
CommandResult SessionLog::put(const QString& text)
{
    if (const QString problem = FileWriteProblem(file_, text.toUtf8()); !problem.isEmpty())
        return {CommandResult::NotWritten, problem};
    return {};
}

CommandResult SessionLog::interrupted(const QString& reason)
{
    const CommandResult result{CommandResult::NotWritten,
                               QCoreApplication::translate("SessionLog", "Запись сеанса в файл «%1» прервана: %2.")
                                   .arg(QDir::toNativeSeparators(file_.fileName()), reason)};
    file_.close();
    return result;
}
