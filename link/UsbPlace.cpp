#include "link/UsbPlace.h"

#include <QFileInfo>
#include <QRegularExpression>

std::optional<UsbPlace> UsbPlaceOfTty(const QString& sysfsRoot, const QString& ttyName)
{
    if (ttyName.isEmpty() || ttyName.contains(u'/') || ttyName == QLatin1String(".") || ttyName == QLatin1String(".."))
        return std::nullopt;
    // The class entry is a link into the device tree; its device, a link to
    // the tty's parent there.
    const QString device =
        QFileInfo(sysfsRoot + QStringLiteral("/class/tty/") + ttyName + QStringLiteral("/device")).canonicalFilePath();
    if (device.isEmpty())
        return std::nullopt;
    static const QRegularExpression interfaceName(QStringLiteral("^(\\d+-\\d+(?:\\.\\d+)*):\\d+\\.(\\d+)$"));
    const QString root = QFileInfo(sysfsRoot).canonicalFilePath();
    for (QString path = device; path.size() > root.size() && path.startsWith(root); path = QFileInfo(path).path()) {
        const QRegularExpressionMatch match = interfaceName.match(QFileInfo(path).fileName());
        if (match.hasMatch())
            return UsbPlace{match.captured(1), match.captured(2).toInt()};
    }
    return std::nullopt;
}
