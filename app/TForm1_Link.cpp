// The window's exchange handlers and its port list: the exchange and the
// port watcher live in link/ so that the headless tool uses the same code.
#include "app/TForm1.h"

#include "app/PortBox.h"
#include "app/ShowMessage.h"
#include "link/CommandExchange.h"

bool TForm1::COMSendWait(const char* buffer, int length, const QByteArray& expected, int timeout)
{
    return Exchange->SendWait(QByteArray(buffer, qMax(length, 0)), expected, timeout) != WaitEnd::Answered;
}

void TForm1::COMRxChar()
{
    Exchange->COMRxChar();
}

void TForm1::COM_TimerTimer()
{
    Exchange->COM_TimerTimer();
}

bool TForm1::RefuseGonePort()
{
    const std::optional<PortRecord> gone = Ports->gonePort();
    if (gone)
        ShowMessage(GonePortMessage(*gone), MessageKind::Warning);
    return gone.has_value();
}
