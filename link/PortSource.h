#pragma once
// Where the port list comes from: the serial ports present now, told again
// whenever they change. The window's port list and anything else that
// follows the plug take it through this interface; PortWatcher is the
// system's, tests give one of their own.

#include "link/PortScanEntry.h"

#include <QList>
#include <QObject>

class PortSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The ports present at the last look, in the system's order.
    virtual QList<PortRecord> ports() const = 0;
    // Looks now (the installer opened the list), rather than waiting for
    // word from the system; portsChanged() when the ports differ.
    virtual void rescan() = 0;

Q_SIGNALS:
    // ports() differs from what it was: a port came or went, or the system
    // tells more of one.
    void portsChanged();
};
