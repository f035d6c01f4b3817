// Placeholder: the exchange is being written.
#include "link/CommandExchange.h"

CommandExchange::CommandExchange(SerialComm& com, QObject* parent) : QObject(parent), COM(com) {}
bool CommandExchange::COMSendWait(const char*, int, const QByteArray&, int timeout) { return timeout != 0; }
void CommandExchange::COMRxChar() {}
void CommandExchange::COM_TimerTimer() {}
