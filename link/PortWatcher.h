#pragma once
// The port list that follows the plug: scans the serial ports at start and
// again whenever the system says devices came or went (DeviceEvents.h), and
// tells when the list changed. Word from the system comes in bursts (one
// plug, several devices) and sometimes a little before the port is
// complete: it scans once the burst has settled, SettleMs after its first
// word, so a plug shows within a fraction of a second. No widgets: the
// window and a headless station use it alike.

#include "link/DeviceEvents.h"
#include "link/PortSource.h"

#include <QTimer>

#include <functional>
#include <memory>

class PortWatcher : public PortSource
{
    Q_OBJECT
public:
    using Scan = std::function<QList<PortRecord>()>;
    static constexpr int SettleMs = 100;

    // Scans at once with `scan`, then after each word of `events`.
    PortWatcher(std::unique_ptr<DeviceEvents> events, Scan scan, QObject* parent = nullptr);
    // The system's ports (ScanSerialPortRecords) through the system's best
    // means (SystemDeviceEvents).
    static std::unique_ptr<PortWatcher> system(QObject* parent = nullptr);

    QList<PortRecord> ports() const override { return ports_; }
    void rescan() override;
    QString means() const { return events_->means(); }

private:
    std::unique_ptr<DeviceEvents> events_;
    Scan scan_;
    QList<PortRecord> ports_;
    QTimer settle_;
};
