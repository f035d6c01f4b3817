// The window's exchange handlers: the exchange itself lives in link/ so that
// the headless tool uses the same code; it wires its own events.
#include "app/TForm1.h"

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
