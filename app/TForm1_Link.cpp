// The window's exchange handlers and its port list: the exchange and the
// port watcher live in link/ so that the headless tool uses the same code.
#include "app/TForm1.h"

#include "app/Controls.h"
#include "app/PortBox.h"
#include "app/ShowMessage.h"
#include "link/CommandExchange.h"
#include "link/PortName.h"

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

bool TForm1::RefuseUnopenablePort()
{
    if (const std::optional<PortRecord> gone = Ports->gonePort()) {
        ShowMessage(GonePortMessage(*gone), MessageKind::Warning);
        return true;
    }
    if (const QString problem = UncarriedPortNameProblem(ComboBox1->currentText()); !problem.isEmpty()) {
        ShowMessage(problem, MessageKind::Warning);
        return true;
    }
    return false;
}
