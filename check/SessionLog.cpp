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

bool SessionLog::start(const QString& path, ViewOptions options, QString* error)
{
    file_.setFileName(path);
    const QFileInfo info(path);
    const bool existed = info.exists();
    // A FIFO would hold the window in open() until somebody reads it, and a
    // device would get the session.
    const bool regular = !existed || info.isFile();
    if (!regular || !file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        *error = QCoreApplication::translate("SessionLog", "Не удалось открыть файл «%1» для записи сеанса: %2.")
                     .arg(QDir::toNativeSeparators(path), regular ? SystemReason(file_.errorString())
                                                                  : ReplaceRefusalReason(ReplaceRefusal::NotRegular));
        return false;
    }
    renderer_.setOptions(options);
    QString reason;
    if (put(markLine(QT_TRANSLATE_NOOP("SessionLog", "Запись сеанса начата")), &reason))
        return true;
    *error = QCoreApplication::translate("SessionLog", "Не удалось начать запись сеанса в файл «%1»: %2.")
                 .arg(QDir::toNativeSeparators(path), reason);
    file_.close();
    if (!existed) // a failed start leaves no empty file behind
        QFile::remove(path);
    return false;
}

void SessionLog::setOptions(ViewOptions options)
{
    renderer_.setOptions(options);
}

bool SessionLog::received(QByteArrayView bytes, qint64 msecs, QString* error)
{
    renderer_.received(bytes, msecs);
    return write(sink_.take(), error);
}

bool SessionLog::typed(QByteArrayView bytes, qint64 msecs, QString* error)
{
    renderer_.typed(bytes, msecs);
    return write(sink_.take(), error);
}

bool SessionLog::notice(const QString& text, qint64 msecs, QString* error)
{
    renderer_.notice(text, msecs);
    return write(sink_.take(), error);
}

// The end of the log is where it must be on the disk: a sync, and a close
// whose failure (a network file system reports late) is a failure too.
bool SessionLog::stop(QString* error)
{
    if (!write(sink_.takeAll() + markLine(QT_TRANSLATE_NOOP("SessionLog", "Запись сеанса остановлена")), error))
        return false;
#ifndef Q_OS_WIN
    if (::fsync(file_.handle()) != 0)
        return interrupted(SystemReason(errno), error);
#endif
    file_.close();
    if (file_.error() != QFileDevice::NoError)
        return interrupted(SystemReason(file_.errorString()), error);
    return true;
}

bool SessionLog::write(const QString& text, QString* error)
{
    if (!file_.isOpen())
        return false;
    QString reason;
    return put(text, &reason) || interrupted(reason, error);
}

// Each piece reaches the disk at once: the log can be read while it grows,
// and a program that ends abruptly loses nothing that was shown.
bool SessionLog::put(const QString& text, QString* reason)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.isEmpty() || (file_.write(bytes) == bytes.size() && file_.flush()))
        return true;
    *reason = SystemReason(file_.errorString());
    return false;
}

bool SessionLog::interrupted(const QString& reason, QString* error)
{
    *error = QCoreApplication::translate("SessionLog", "Запись сеанса в файл «%1» прервана: %2.")
                 .arg(QDir::toNativeSeparators(file_.fileName()), reason);
    file_.close();
    return false;
}
