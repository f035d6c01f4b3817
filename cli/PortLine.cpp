#include "cli/PortLine.h"

#include <QMetaObject>

PortLine::PortLine() = default;

void PortLine::interrupt()
{
    interrupted_ = true;
    QMetaObject::invokeMethod(&context_, [this] { stop(); }, Qt::QueuedConnection);
}

void PortLine::stop()
{
    COM.PurgeReadWrite();
    COM.Close();
    // Every later open fails: a transfer's next greeting attempt, a verify's
    // read-back.
    COM.SetDeviceName({});
    if (exchange.ExchangeState == 2)
        exchange.COM_TimerTimer();
}
