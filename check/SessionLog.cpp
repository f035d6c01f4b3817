#include "check/SessionLog.h"

#include "format/SystemReason.h"

#include <QDateTime>
#include <QDir>

namespace {

QString markLine(const char* what)
{
    return QStringLiteral("--- %1 %2 ---\n")
        .arg(QString::fromUtf8(what), QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
}

} // namespace

bool SessionLog::start(const QString& path, ViewOptions options, QString* error)
{
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        *error = QStringLiteral("Не удалось открыть файл «%1» для записи сеанса: %2.")
                     .arg(QDir::toNativeSeparators(path), SystemReason(file_.errorString()));
        return false;
    }
    renderer_.setOptions(options);
    return write(markLine("Запись сеанса начата"), error);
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

bool SessionLog::stop(QString* error)
{
    const bool written = write(sink_.takeAll() + markLine("Запись сеанса остановлена"), error);
    file_.close();
    return written;
}

// Each piece reaches the disk at once: the log can be read while it grows,
// and a program that ends abruptly loses nothing that was shown.
bool SessionLog::write(const QString& text, QString* error)
{
    if (!file_.isOpen())
        return false;
    if (text.isEmpty())
        return true;
    const QByteArray bytes = text.toUtf8();
    if (file_.write(bytes) == bytes.size() && file_.flush())
        return true;
    *error = QStringLiteral("Запись сеанса в файл «%1» прервана: %2.")
                 .arg(QDir::toNativeSeparators(file_.fileName()), SystemReason(file_.errorString()));
    file_.close();
    return false;
}
