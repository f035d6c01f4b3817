// Placeholder: port opening is being written.
#include "link/OpenReaderPort.h"

bool OpenReaderPort(SerialComm&, const QByteArray&, const std::function<void(const QString&)>&,
                    const OpenPortOptions&)
{
    return false;
}
void Pause(int) {}
