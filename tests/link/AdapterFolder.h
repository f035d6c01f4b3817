#pragma once
// A folder standing in for the system's serial ports: each simulated reader
// plugged in is a link there (ReaderSimulator::start with a link path), and
// the folder's scan describes it as the USB adapter the test says it is.
// With DirectoryEvents on the folder, PortWatcher follows it as it follows
// /dev: the tests drive the real watcher, only the ports are the simulator's.

#include "link/DirectoryEvents.h"
#include "link/PortWatcher.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <memory>

class AdapterFolder
{
public:
    QString folder() const { return folder_.path(); }
    // The folder's path for a port named `name` (a link to plug in there).
    QString path(const QString& name) const { return folder_.filePath(name); }

    // The port that appears as `name` is this adapter (port left empty).
    void describe(const QString& name, PortRecord adapter)
    {
        adapter.port = path(name);
        adapters_.insert(name, adapter);
    }

    // Every link in the folder whose port is there, by name.
    QList<PortRecord> scan() const
    {
        QList<PortRecord> ports;
        const QDir directory(folder());
        for (const QString& name :
             directory.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
            if (!QFileInfo::exists(path(name)))
                continue; // a link left behind by a reader unplugged
            ports.append(adapters_.value(name, PortRecord{path(name), {}, {}, {}, {}, {}}));
        }
        return ports;
    }

    // The real watcher on this folder.
    std::unique_ptr<PortWatcher> watcher() const
    {
        auto events = DirectoryEvents::watch(folder());
        if (!events.succeeded())
            return nullptr;
        return std::make_unique<PortWatcher>(std::move(events).value(), [this] { return scan(); });
    }

private:
    QTemporaryDir folder_;
    QHash<QString, PortRecord> adapters_;
};

// A USB adapter as a test describes it.
inline PortRecord UsbAdapter(const QString& serialNumber, const QString& place = {}, int interfaceNumber = 0,
                             quint16 productId = 0x6001)
{
    return PortRecord{
        {}, QStringLiteral("Vireo USB"), {}, serialNumber, quint16(0x0403), productId, place, interfaceNumber};
}
