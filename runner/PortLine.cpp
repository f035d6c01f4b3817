#include "runner/PortLine.h"

#include <QMetaObject>

PortLine::PortLine() = default;

void PortLine::interrupt()
{
    interrupted_ = true;
    QMetaObject::invokeMethod(
        &context_, [this] { stop(); }, Qt::QueuedConnection);
}

void PortLine::stop()
{
    // The wait in progress ends and nothing is sent any more: not a
    // transfer's next greeting, not a verify's read-back.
    exchange.Abort();
    COM.PurgeReadWrite();
    COM.Close();
}
