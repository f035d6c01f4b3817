#include "link/OpenFailureReason.h"

#include "format/SystemReason.h"
#include "link/BusyPortExplanation.h"
#include "link/MissingPortExplanation.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// "нет прав доступа" -> "Нет прав доступа."
QString sentence(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

// A port held by a program that cannot be named.
const char* const BusyReason =
    QT_TRANSLATE_NOOP("OpenFailureReason", "Порт занят другой программой: закройте её и повторите.");

#ifdef Q_OS_UNIX
// The group whose members may read and write the device, when joining it
// would help: not root's group, and the group has both rights.
QString accessGroup(const QByteArray& path)
{
    struct stat info
    {};
    if (::stat(path.constData(), &info) != 0 || info.st_gid == 0
        || (info.st_mode & (S_IRGRP | S_IWGRP)) != (S_IRGRP | S_IWGRP))
        return {};
    group entry{};
    group* found = nullptr;
    char buffer[4096];
    if (::getgrgid_r(info.st_gid, &entry, buffer, sizeof buffer, &found) != 0 || !found)
        return {};
    return QString::fromLocal8Bit(found->gr_name);
}

// Qt reports both a missing permission and a port in use as a permission
// error; whether this process may open the device at all tells them apart.
QString permissionReason(const QString& device)
{
    const QByteArray path = QFile::encodeName(device);
    if (::faccessat(AT_FDCWD, path.constData(), R_OK | W_OK, AT_EACCESS) == 0 || errno != EACCES)
        return BusyPortExplanation(device);
    const QString group = accessGroup(path);
    if (group.isEmpty())
        return sentence(SystemReason(EACCES));
    return QCoreApplication::translate(
               "OpenFailureReason",
               "Нет прав доступа к порту: он принадлежит группе %1. Добавьте пользователя в эту группу "
               "и войдите в систему заново:\nsudo usermod -aG %1 $USER")
        .arg(group);
}
#else
// On Windows a port is refused when another program holds it.
QString permissionReason(const QString&)
{
    return QCoreApplication::translate("OpenFailureReason", BusyReason);
}
#endif

// A port that is not there; on Linux also what became of a USB adapter
// that is plugged in without a port.
QString notFoundReason()
{
    const QString reason =
        QCoreApplication::translate("OpenFailureReason", "Порт не найден: устройство отключено или имя неверно.");
    const QString adapters = MissingPortExplanation();
    return adapters.isEmpty() ? reason : reason + QLatin1Char('\n') + adapters;
}

} // namespace

QString OpenFailureReason(const QString& device, QSerialPort::SerialPortError error, const QString& systemText)
{
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return notFoundReason();
    case QSerialPort::PermissionError:
        return permissionReason(device);
    default:
        break;
    }
    if (systemText == QString::fromLocal8Bit(std::strerror(EBUSY)))
        return BusyPortExplanation(device);
    if (systemText == QString::fromLocal8Bit(std::strerror(ENOTTY)))
        return QCoreApplication::translate("OpenFailureReason", "Это устройство не последовательный порт.");
    return sentence(SystemReason(systemText));
}

QString NoPortNameReason()
{
    return QCoreApplication::translate("OpenFailureReason", "Порт не выбран.");
}

QString PortBusyReason(const std::optional<DeviceHolder>& holder)
{
    if (!holder || holder->pid <= 0)
        return QCoreApplication::translate("OpenFailureReason", BusyReason);
    if (holder->program.isEmpty())
        return QCoreApplication::translate(
                   "OpenFailureReason",
                   "Порт занят другой программой (PID %1). Дождитесь её окончания или закройте её и повторите.")
            .arg(holder->pid);
    if (holder->commandLine.isEmpty())
        return QCoreApplication::translate(
                   "OpenFailureReason",
                   "Порт занят другой программой: %1 (PID %2). Дождитесь её окончания или закройте её и "
                   "повторите.")
            .arg(holder->program, QString::number(holder->pid));
    return QCoreApplication::translate(
               "OpenFailureReason",
               "Порт занят другой программой: %1 (PID %2), запущенной командой «%3». Дождитесь её "
               "окончания или закройте её и повторите.")
        .arg(holder->program, QString::number(holder->pid), holder->commandLine);
}
