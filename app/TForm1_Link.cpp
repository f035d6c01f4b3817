// Placeholder: the exchange handlers are being written.
#include "app/TForm1.h"
bool TForm1::COMSendWait(const char*, int, const QByteArray&, int timeout) { return timeout != 0; }
void TForm1::COMRxChar() {}
void TForm1::COM_TimerTimer() {}
