#include "link/PortWatcher.h"

#include "link/AdapterIdentity.h"
#include "link/PortList.h"
#include "link/PortScan.h"
#include "link/PortsLog.h"

namespace {

void logChanges(const QList<PortRecord>& before, const QList<PortRecord>& after)
{
    if (!lcPorts().isDebugEnabled())
        return;
    for (const PortRecord& port : NewPorts(after, before))
        qCDebug(lcPorts).noquote() << port.port << "went:" << AdapterLogText(port);
    for (const PortRecord& port : NewPorts(before, after))
        qCDebug(lcPorts).noquote() << port.port << "came:" << AdapterLogText(port);
}

} // namespace

PortWatcher::PortWatcher(std::unique_ptr<DeviceEvents> events, Scan scan, QObject* parent)
    : PortSource(parent), events_(std::move(events)), scan_(std::move(scan)), ports_(scan_())
{
    settle_.setSingleShot(true);
    settle_.setInterval(SettleMs);
    connect(&settle_, &QTimer::timeout, this, &PortWatcher::rescan);
    connect(events_.get(), &DeviceEvents::devicesChanged, this, [this] {
        if (!settle_.isActive())
            settle_.start();
    });
}

std::unique_ptr<PortWatcher> PortWatcher::system(QObject* parent)
{
    return std::make_unique<PortWatcher>(SystemDeviceEvents(), &ScanSerialPortRecords, parent);
}

void PortWatcher::rescan()
{
    settle_.stop();
    QList<PortRecord> scanned = scan_();
    if (scanned == ports_)
        return;
    logChanges(ports_, scanned);
    ports_ = std::move(scanned);
    Q_EMIT portsChanged();
}
