#include "link/AdapterIdentity.h"

#include <algorithm>

namespace {

bool sameProduct(const PortRecord& a, const PortRecord& b)
{
    return a.vendorId && a.productId && a.vendorId == b.vendorId && a.productId == b.productId
           && a.usbInterface == b.usbInterface;
}

bool sameSerialNumber(const PortRecord& a, const PortRecord& b)
{
    return sameProduct(a, b) && !a.serialNumber.isEmpty() && a.serialNumber == b.serialNumber;
}

} // namespace

AdapterKey AdapterKeyOf(const PortRecord& port, const QList<PortRecord>& present)
{
    if (!port.vendorId || !port.productId)
        return AdapterKey::Name;
    const bool serialShared = std::any_of(present.cbegin(), present.cend(), [&port](const PortRecord& other) {
        return other.port != port.port && sameSerialNumber(port, other);
    });
    if (!port.serialNumber.isEmpty() && !serialShared)
        return AdapterKey::SerialNumber;
    if (!port.usbPlace.isEmpty())
        return AdapterKey::Place;
    return AdapterKey::Name;
}

bool SameAdapter(const PortRecord& remembered, AdapterKey key, const PortRecord& candidate)
{
    switch (key) {
    case AdapterKey::SerialNumber:
        return sameSerialNumber(remembered, candidate);
    case AdapterKey::Place:
        return sameProduct(remembered, candidate) && !remembered.usbPlace.isEmpty()
               && remembered.usbPlace == candidate.usbPlace;
    case AdapterKey::Name:
        // A name the system gives again to another adapter is not the same one.
        return remembered.port == candidate.port && remembered.vendorId == candidate.vendorId
               && remembered.productId == candidate.productId;
    }
    return false;
}

QString AdapterLogText(const PortRecord& port)
{
    if (!port.vendorId || !port.productId)
        return port.port;
    QString text = UsbIdText(*port.vendorId) + u':' + UsbIdText(*port.productId);
    if (!port.serialNumber.isEmpty())
        text += u' ' + port.serialNumber;
    if (!port.usbPlace.isEmpty())
        text += QStringLiteral(" at ") + port.usbPlace;
    if (port.usbInterface > 0)
        text += QStringLiteral(" interface %1").arg(port.usbInterface);
    return text;
}
