#include "cli/PortArgument.h"

#include "format/CodePage.h"
#include "format/PrintableText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include "cli/win/WindowsNames.h"
#else
#include <sys/stat.h>
#endif

namespace {

bool isPath(const QString& port)
{
#ifdef Q_OS_WIN
    return port.contains(u'/') || port.contains(u'\\');
#else
    return port.contains(u'/');
#endif
}

// Where the system opens `port`: a relative path is completed with the
// current directory (not cleaned: "link/.." must mean what the system
// makes of it), a bare name lies in the device directory.
QString systemPath(const QString& port)
{
    if (!isPath(port)) {
#ifdef Q_OS_WIN
        return QStringLiteral("\\\\.\\") + port;
#else
        return QStringLiteral("/dev/") + port;
#endif
    }
    const QString path = QDir::isAbsolutePath(port) ? port : QDir::currentPath() + u'/' + port;
#ifdef Q_OS_WIN
    // Windows takes '/' for '\' in a path, but the serial component knows a
    // device path ("\\.\COM3", not "//./COM3") only by its backslashes.
    return QDir::toNativeSeparators(path);
#else
    return path;
#endif
}

bool codePageCarries(const QString& text)
{
    return FromAnsi(ToAnsi(text)) == text;
}

} // namespace

Result<QByteArray> DeviceNameOfPort(const QString& port)
{
    if (port.isEmpty())
        return CommandResult{CommandResult::Refused, QCoreApplication::translate("PortArgument", "a PORT is empty")};
    // A bare name goes to the serial component as it is: it knows where
    // devices live.
    const QString name = isPath(port) ? systemPath(port) : port;
    if (codePageCarries(name))
        return ToAnsi(name);
    // The same device under a name the code page carries.
    const QString device = QFileInfo(name).canonicalFilePath();
    if (!device.isEmpty() && codePageCarries(device))
        return ToAnsi(device);
    return CommandResult{
        CommandResult::Refused,
        QCoreApplication::translate("PortArgument",
                                    "the port %1 cannot be opened: its name holds characters that cannot be passed on")
            .arg(PrintableText(port))};
}

QString DeviceKeyOfPort(const QString& port)
{
#ifdef Q_OS_WIN
    // "com3", "COM3", "\\.\COM3": one port.
    const QString device = QString::fromStdWString(PortDeviceName(port.toStdWString()));
    if (!device.isEmpty())
        return QStringLiteral("device ") + device.toUpper();
    return QStringLiteral("path ") + QDir::cleanPath(systemPath(port)).toUpper();
#else
    const QString path = systemPath(port);
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0) {
        if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
            return QStringLiteral("device %1").arg(qulonglong(info.st_rdev));
        return QStringLiteral("file %1:%2").arg(qulonglong(info.st_dev)).arg(qulonglong(info.st_ino));
    }
    return QStringLiteral("path ") + QDir::cleanPath(path);
#endif
}
