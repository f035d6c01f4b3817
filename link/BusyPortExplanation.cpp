#include "link/BusyPortExplanation.h"

#include "link/DeviceHolder.h"
#include "link/DeviceOpeners.h"
#include "link/OpenFailureReason.h"
#include "link/UdevAdvice.h"
#include "link/UsbSerialAdapters.h"

#include <QCoreApplication>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// ModemManager's program name, as /proc/PID/comm shows it.
const char* const ModemManager = "ModemManager";

const DeviceHolder* modemManagerIn(const QList<DeviceHolder>& processes)
{
    for (const DeviceHolder& process : processes)
        if (process.program == QLatin1String(ModemManager))
            return &process;
    return nullptr;
}

// One line of the list of holders.
QString holderLine(const DeviceHolder& holder)
{
    if (holder.program.isEmpty())
        return QCoreApplication::translate("BusyPort", "PID %1").arg(holder.pid);
    if (holder.commandLine.isEmpty())
        return QCoreApplication::translate("BusyPort", "%1 (PID %2)").arg(holder.program, QString::number(holder.pid));
    return QCoreApplication::translate("BusyPort", "%1 (PID %2), команда «%3»")
        .arg(holder.program, QString::number(holder.pid), holder.commandLine);
}

QString modemManagerRuleAdvice(CharDevice device, const SystemPaths& paths)
{
    const std::optional<SysfsTty> tty = SysfsTtyOf(device, paths.sys);
    const QString commands = tty ? ModemManagerRuleCommands(*tty) : QString();
    if (commands.isEmpty())
        return {};
    return QCoreApplication::translate("BusyPort",
                                       "Чтобы ModemManager не трогал этот адаптер, добавьте правило udev и "
                                       "подключите адаптер заново:\n%1")
        .arg(commands);
}

} // namespace

QString BusyPortExplanation(const QString& device, const SystemPaths& paths)
{
#ifdef Q_OS_UNIX
    const long long ownPid = paths.ownPid != 0 ? paths.ownPid : ::getpid();
#else
    const long long ownPid = paths.ownPid;
#endif
    // A lock of this program's own (on a device it failed to open for
    // another reason) names no other program.
    if (const std::optional<FileIdentity> file = FileIdentityOf(device)) {
        const std::optional<DeviceHolder> holder = LockHolder(*file, paths.proc);
        if (holder && holder->pid != ownPid)
            return PortBusyReason(holder);
    }
    const std::optional<CharDevice> number = CharDeviceOf(device);
    if (!number)
        return PortBusyReason(std::nullopt);
    const DeviceOpeners openers = FindDeviceOpeners(*number, paths.proc, ownPid);

    QStringList paragraphs;
    const DeviceHolder* modemManager = modemManagerIn(openers.holders);
    if (openers.holders.size() == 1 && modemManager) {
        paragraphs << QCoreApplication::translate("BusyPort",
                                                  "Порт занят службой ModemManager (PID %1): несколько секунд после "
                                                  "подключения она проверяет каждый новый порт, не модем ли это. "
                                                  "Повторите через несколько секунд.")
                          .arg(modemManager->pid);
    } else if (openers.holders.size() == 1) {
        paragraphs << PortBusyReason(openers.holders.first());
    } else if (openers.holders.size() > 1) {
        QStringList lines;
        for (const DeviceHolder& holder : openers.holders)
            lines << holderLine(holder);
        paragraphs << QCoreApplication::translate("BusyPort",
                                                  "Порт открыт в других программах; дождитесь их окончания или "
                                                  "закройте их и повторите:\n%1")
                          .arg(lines.join(QLatin1Char('\n')));
    } else if ((modemManager = modemManagerIn(openers.hidden))) {
        paragraphs << QCoreApplication::translate("BusyPort",
                                                  "Порт занят программой, которую не видно с правами этого "
                                                  "пользователя. Возможно, это служба ModemManager (PID %1): "
                                                  "несколько секунд после подключения она проверяет каждый новый "
                                                  "порт, не модем ли это; тогда повторите через несколько секунд.")
                          .arg(modemManager->pid);
    } else if (!openers.hidden.isEmpty()) {
        const QString path = QFileInfo(device).canonicalFilePath();
        paragraphs << QCoreApplication::translate("BusyPort",
                                                  "Порт занят программой, которую не видно с правами этого "
                                                  "пользователя: программой другого пользователя или системной "
                                                  "службой. Какая это программа, покажет команда «sudo fuser -v "
                                                  "%1» (из пакета psmisc); закройте её и повторите.")
                          .arg(ShellWord(path.isEmpty() ? device : path));
    } else {
        return PortBusyReason(std::nullopt);
    }
    if (modemManager) {
        const QString rule = modemManagerRuleAdvice(*number, paths);
        if (!rule.isEmpty())
            paragraphs << rule;
    }
    return paragraphs.join(QLatin1Char('\n'));
}
