#pragma once
// Word from the system that serial devices may have come or gone: the port
// watcher (PortWatcher.h) scans again when it hears it. A source tells too
// much rather than too little (another device, or several words for one
// plug); it never says what changed.
//
// Every source waits in the event loop and costs nothing while nothing is
// plugged, except the last resort, which scans every second.

#include <QObject>
#include <QString>

#include <memory>

class DeviceEvents : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // How the source learns of devices, for the log: "udev", "inotify on /dev".
    virtual QString means() const = 0;

Q_SIGNALS:
    void devicesChanged();
};

// The best source this system has, said in the log (category vireo.ports):
// on Linux udev's device events while udevd runs, else inotify on /dev
// (containers and CI often run no udevd); on Windows WM_DEVICECHANGE; else,
// or when those fail, a scan every second.
std::unique_ptr<DeviceEvents> SystemDeviceEvents();

// The last resort: a word every `intervalMs`.
std::unique_ptr<DeviceEvents> PollingDeviceEvents(int intervalMs);
