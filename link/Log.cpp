#include "link/Log.h"

#include "format/CodePage.h"
#include "format/PrintableText.h"

// Nothing, not even a warning, unless a logging rule switches it on.
Q_LOGGING_CATEGORY(lcLink, "vireo.link", QtFatalMsg)

QString PortLogName(const QByteArray& deviceName)
{
    return deviceName.isEmpty() ? QStringLiteral("(no port)") : PrintableText(FromAnsi(deviceName));
}
