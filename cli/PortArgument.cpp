#include "cli/PortArgument.h"

#include "format/CodePage.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_UNIX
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
    if (QDir::isAbsolutePath(port))
        return port;
    return QDir::currentPath() + u'/' + port;
}

bool codePageCarries(const QString& text)
{
    return FromAnsi(ToAnsi(text)) == text;
}

} // namespace

bool DeviceNameOfPort(const QString& port, QByteArray* deviceName, QString* error)
{
    if (port.isEmpty()) {
        *error = QStringLiteral("a PORT is empty");
        return false;
    }
    // A bare name goes to the serial component as it is: it knows where
    // devices live.
    const QString name = isPath(port) ? systemPath(port) : port;
    if (codePageCarries(name)) {
        *deviceName = ToAnsi(name);
        return true;
    }
    // The same device under a name the code page carries.
    const QString device = QFileInfo(name).canonicalFilePath();
    if (!device.isEmpty() && codePageCarries(device)) {
        *deviceName = ToAnsi(device);
        return true;
    }
    *error = QStringLiteral("the port %1 cannot be opened: its name holds characters that cannot be passed on")
                 .arg(PrintableText(port));
    return false;
}

QString DeviceKeyOfPort(const QString& port)
{
    const QString path = systemPath(port);
#ifdef Q_OS_UNIX
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0) {
        if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
            return QStringLiteral("device %1").arg(qulonglong(info.st_rdev));
        return QStringLiteral("file %1:%2").arg(qulonglong(info.st_dev)).arg(qulonglong(info.st_ino));
    }
    return QStringLiteral("path ") + QDir::cleanPath(path);
#else
    return QStringLiteral("path ") + QDir::cleanPath(path).toUpper();
#endif
}

namespace {

// Control characters as C escapes (\n, \r, \t, \xHH); with `quoting`
// also the backslash and the double quote, so that the text can stand
// between double quotes and be read back unambiguously.
QString escaped(const QString& text, bool quoting)
{
    QString printable;
    printable.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n')
            printable += QLatin1String("\\n");
        else if (u == u'\r')
            printable += QLatin1String("\\r");
        else if (u == u'\t')
            printable += QLatin1String("\\t");
        else if (quoting && (u == u'\\' || u == u'"'))
            printable += QLatin1Char('\\') + c;
        else if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0x2028 || u == 0x2029)
            printable += QStringLiteral("\\x%1").arg(int(u), u > 0xFF ? 4 : 2, 16, QLatin1Char('0'));
        else
            printable += c;
    }
    return printable;
}

} // namespace

QString PrintableText(const QString& text)
{
    return escaped(text, false);
}

QString QuotedText(const QString& text)
{
    return u'"' + escaped(text, true) + u'"';
}
