#include "link/MissingPortExplanation.h"

#include "link/DeviceOpeners.h"
#include "link/UdevAdvice.h"
#include "link/UsbSerialAdapters.h"

#include <QCoreApplication>

namespace {

// brltty's program name, as /proc/PID/comm shows it.
const char* const Brltty = "brltty";
// The driver of an interface that a program claimed through the USB device
// node (libusb).
const char* const UsbfsDriver = "usbfs";

// What became of an adapter's port.
struct Claim
{
    enum Kind { BrlttySeen, BrlttyRunning, BrlttyRules, Program, Unseen, NoDriver } kind = NoDriver;
    DeviceHolder holder;   // BrlttySeen, Program: who holds the adapter's node; BrlttyRunning: brltty
    QStringList ruleFiles; // brltty's rules that claim the adapter's ids
};

Claim claimOf(const UsbSerialAdapter& adapter, const SystemPaths& paths)
{
    Claim claim;
    claim.ruleFiles = BrlttyRuleFiles(adapter.vendorId, adapter.productId, paths.root);
    if (adapter.node) {
        const DeviceOpeners openers = FindDeviceOpeners(*adapter.node, paths.proc, paths.ownPid);
        for (const DeviceHolder& holder : openers.holders) {
            if (holder.program == QLatin1String(Brltty))
                return {Claim::BrlttySeen, holder, claim.ruleFiles};
        }
        for (const DeviceHolder& holder : openers.holders) {
            if (!holder.program.isEmpty())
                return {Claim::Program, holder, claim.ruleFiles};
        }
    }
    const QList<long long> brltty = ProcessesNamed(QLatin1String(Brltty), paths.proc);
    if (!brltty.isEmpty())
        return {Claim::BrlttyRunning, DeviceHolder{brltty.first(), QLatin1String(Brltty), {}}, claim.ruleFiles};
    if (!claim.ruleFiles.isEmpty())
        return {Claim::BrlttyRules, {}, claim.ruleFiles};
    if (adapter.interfaceDrivers.contains(QLatin1String(UsbfsDriver)))
        return {Claim::Unseen, {}, claim.ruleFiles};
    return claim;
}

bool isBrltty(const Claim& claim)
{
    return claim.kind == Claim::BrlttySeen || claim.kind == Claim::BrlttyRunning || claim.kind == Claim::BrlttyRules;
}

QString causeText(const Claim& claim)
{
    switch (claim.kind) {
    case Claim::BrlttySeen:
        return QCoreApplication::translate("MissingPort",
                                           "Его забрала программа brltty (PID %1): она обслуживает брайлевские "
                                           "дисплеи и приняла адаптер за такой дисплей.")
            .arg(claim.holder.pid);
    case Claim::BrlttyRunning:
        return QCoreApplication::translate("MissingPort",
                                           "Вероятно, его забрала программа brltty (PID %1): она обслуживает "
                                           "брайлевские дисплеи и принимает некоторые адаптеры за такой дисплей.")
            .arg(claim.holder.pid);
    case Claim::BrlttyRules:
        return QCoreApplication::translate("MissingPort",
                                           "Вероятно, его забрала программа brltty: она обслуживает брайлевские "
                                           "дисплеи, и её правила udev принимают адаптер с этими номерами за такой "
                                           "дисплей.");
    case Claim::Program:
        return QCoreApplication::translate("MissingPort",
                                           "Его заняла программа %1 (PID %2), которая работает с ним напрямую через "
                                           "USB: закройте её и подключите адаптер заново.")
            .arg(claim.holder.program, QString::number(claim.holder.pid));
    case Claim::Unseen:
        return QCoreApplication::translate("MissingPort",
                                           "Его заняла программа, которая работает с ним напрямую через USB (её не "
                                           "видно с правами этого пользователя): закройте её и подключите адаптер "
                                           "заново.");
    case Claim::NoDriver:
        break;
    }
    return QCoreApplication::translate("MissingPort",
                                       "Драйвер порта к нему не подключён: подключите адаптер заново; если порт так "
                                       "и не появится, причину покажет команда «sudo dmesg».");
}

QString noteText(const UsbSerialAdapter& adapter, const Claim& claim)
{
    const QString name = UsbAdapterName(adapter);
    switch (claim.kind) {
    case Claim::BrlttySeen:
        return QCoreApplication::translate("MissingPort",
                                           "USB-адаптер %1 подключён, но порт у него забрала программа brltty (PID "
                                           "%2): удалите её (sudo apt remove brltty) и подключите адаптер заново.")
            .arg(name, QString::number(claim.holder.pid));
    case Claim::BrlttyRunning:
    case Claim::BrlttyRules:
        return QCoreApplication::translate("MissingPort",
                                           "USB-адаптер %1 подключён, но порта у него нет: вероятно, его забрала "
                                           "программа brltty; удалите её (sudo apt remove brltty) и подключите "
                                           "адаптер заново.")
            .arg(name);
    case Claim::Program:
        return QCoreApplication::translate("MissingPort",
                                           "USB-адаптер %1 подключён, но порт у него занят программой %2 (PID %3): "
                                           "закройте её и подключите адаптер заново.")
            .arg(name, claim.holder.program, QString::number(claim.holder.pid));
    case Claim::Unseen:
        return QCoreApplication::translate("MissingPort",
                                           "USB-адаптер %1 подключён, но порт у него занят программой, которая "
                                           "работает с ним напрямую через USB: закройте её и подключите адаптер "
                                           "заново.")
            .arg(name);
    case Claim::NoDriver:
        break;
    }
    return QCoreApplication::translate("MissingPort",
                                       "USB-адаптер %1 подключён, но драйвер порта к нему не подключён: подключите "
                                       "адаптер заново.")
        .arg(name);
}

QString explanationOf(const UsbSerialAdapter& adapter, const Claim& claim)
{
    QStringList paragraphs;
    paragraphs << QCoreApplication::translate("MissingPort", "USB-адаптер %1 подключён, но порта у него нет.")
                      .arg(UsbAdapterName(adapter))
               << causeText(claim);
    if (isBrltty(claim)) {
        paragraphs << QCoreApplication::translate("MissingPort",
                                                  "Если брайлевский дисплей не нужен, удалите brltty и подключите "
                                                  "адаптер заново:\nsudo apt remove brltty");
        const QString commands = BrlttyRuleCommands(claim.ruleFiles, adapter.vendorId, adapter.productId);
        if (!commands.isEmpty())
            paragraphs << QCoreApplication::translate("MissingPort",
                                                      "Чтобы оставить brltty, отключите её правило udev для этого "
                                                      "адаптера и подключите адаптер заново:\n%1")
                              .arg(commands);
    }
    return paragraphs.join(QLatin1Char('\n'));
}

QList<UsbSerialAdapter> adaptersWithoutPort(const SystemPaths& paths)
{
#ifdef Q_OS_LINUX
    return AdaptersWithoutPort(ScanUsbSerialAdapters(paths.sys));
#else
    Q_UNUSED(paths);
    return {}; // only Linux lays its devices out in sysfs
#endif
}

} // namespace

QString MissingPortExplanation(const SystemPaths& paths)
{
    QStringList explanations;
    for (const UsbSerialAdapter& adapter : adaptersWithoutPort(paths))
        explanations << explanationOf(adapter, claimOf(adapter, paths));
    return explanations.join(QLatin1Char('\n'));
}

QStringList MissingPortNotes(const SystemPaths& paths)
{
    QStringList notes;
    for (const UsbSerialAdapter& adapter : adaptersWithoutPort(paths))
        notes << noteText(adapter, claimOf(adapter, paths));
    return notes;
}
