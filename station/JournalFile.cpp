#include "station/JournalFile.h"

#include "files/FileReplacement.h"
#include "format/SystemReason.h"
#include "station/JournalLine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <cerrno>

#include <unistd.h>
#endif

namespace {

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

CommandResult JournalFile::open(const QString& path)
{
    file_.setFileName(path);
    const QFileInfo info(path);
    const bool existed = info.exists();
    // A FIFO would hold the station in open() until somebody reads it.
    if (existed && !info.isFile())
        return failed(ReplaceRefusalReason(ReplaceRefusal::NotRegular), CommandResult::Refused);
    // Unbuffered: what a full disk did not take is not kept to go out later.
    if (!file_.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        return failed(SystemReason(file_.errorString()));
    const QByteArray header = JournalHeader();
    if (file_.size() == 0) {
        const CommandResult begun = put(header);
        if (!begun.succeeded()) {
            file_.close();
            if (!existed) // a journal that could not begin leaves no file behind
                file_.remove();
        }
        return begun;
    }
    if (!file_.seek(0) || file_.read(header.size()) != header) {
        file_.close();
        return {CommandResult::Refused,
                QCoreApplication::translate("Journal",
                                            "Журнал «%1» не продолжить: его первая строка не заголовок "
                                            "журнала станции на этом языке программы (журнал продолжается на "
                                            "языке, на котором начат). Выберите другой файл или новый.")
                    .arg(nativePath(path))};
    }
    // A line cut short by a crash ends here, so the next one begins a line
    // of its own.
    if (file_.seek(file_.size() - 1) && file_.read(1) != "\n")
        return put("\r\n");
    return {};
}

CommandResult JournalFile::append(const QByteArray& line)
{
    if (!file_.isOpen())
        return failed(QCoreApplication::translate("Journal", "файл журнала не открыт"));
    return put(line);
}

CommandResult JournalFile::put(const QByteArray& bytes)
{
    const qint64 end = file_.size();
    // A disk that took part of the line says why only when asked for the
    // rest; a file system that takes data lazily only at the sync.
    qint64 done = 0;
    for (qint64 wrote = 0; done < bytes.size(); done += wrote) {
        wrote = file_.write(bytes.constData() + done, bytes.size() - done);
        if (wrote <= 0)
            break;
    }
    bool written = done == bytes.size();
    QString reason = written ? QString() : SystemReason(file_.errorString());
#ifndef Q_OS_WIN
    if (written && ::fsync(file_.handle()) != 0) {
        written = false;
        reason = SystemReason(errno);
    }
#endif
    if (written)
        return {};
    file_.unsetError();
    file_.resize(end); // what went out of the line is taken back
    return failed(reason);
}

CommandResult JournalFile::failed(const QString& reason, CommandResult::End end) const
{
    return {end, QCoreApplication::translate("Journal", "Не удалось записать в журнал «%1»: %2.")
                     .arg(nativePath(file_.fileName()), reason)};
}
