#pragma once
// Trees laid out as the kernel shows /proc and /sys, made in a folder of
// the test's own (or in a private /sys, PrivateSysfs.h), and processes that
// hold a device the way other programs do.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <functional>

inline bool WriteTreeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A symlink at `path` that holds `target` exactly as given (the kernel's
// own links are relative).
inline bool MakeTreeLink(const QString& target, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0;
}

// A link from `from` to `to` as the kernel writes it: relative.
inline bool MakeRelativeLink(const QString& to, const QString& from)
{
    return MakeTreeLink(QDir(QFileInfo(from).absolutePath()).relativeFilePath(to), from);
}

// /proc/PID: its program's name, its command line and its descriptors, each
// a link to what is open ("/dev/ttyUSB0", or "socket:[4711]" for what has no
// path).
inline bool AddProcess(const QString& procRoot, long long pid, const QByteArray& comm,
                       const QList<QByteArray>& arguments, const QStringList& descriptors)
{
    const QString process = procRoot + QLatin1Char('/') + QString::number(pid);
    QByteArray cmdline;
    for (const QByteArray& argument : arguments)
        cmdline += argument + '\0';
    bool made = WriteTreeFile(process + QStringLiteral("/comm"), comm + '\n')
                && WriteTreeFile(process + QStringLiteral("/cmdline"), cmdline)
                && QDir().mkpath(process + QStringLiteral("/fd"));
    for (int fd = 0; fd < descriptors.size(); ++fd)
        made = made && MakeTreeLink(descriptors[fd], process + QStringLiteral("/fd/") + QString::number(fd));
    return made;
}

// One interface of a USB device: its driver ("" for none), class, and the
// tty it gives, if any: "ttyUSB0" as a USB serial driver lays it out
// (ttyUSB0/tty/ttyUSB0), "ttyACM0" as CDC ACM does (tty/ttyACM0).
struct UsbInterfaceTree
{
    UsbInterfaceTree(const char* driver, const char* interfaceClass = "ff", const char* subClass = "00",
                     const char* tty = "", const char* ttyNumber = "")
        : driver(QString::fromLatin1(driver)), interfaceClass(interfaceClass), subClass(subClass),
          tty(QString::fromLatin1(tty)), ttyNumber(QString::fromLatin1(ttyNumber))
    {
    }
    QString driver;
    QByteArray interfaceClass;
    QByteArray subClass;
    QString tty;
    QString ttyNumber; // the tty's "major:minor"
};

inline QString UsbDeviceFolder(const QString& sysRoot, const QString& busPath)
{
    return sysRoot + QStringLiteral("/devices/pci0000:00/0000:00:14.0/usb1/") + busPath;
}

// A USB device at `busPath` as sysfs shows it: its folder under devices/
// with its ids, texts and node number ("189:4"; empty: none), linked from
// bus/usb/devices with its interfaces, and each tty linked from dev/char.
inline bool AddUsbDevice(const QString& sysRoot, const QString& busPath, const QByteArray& vendorId,
                         const QByteArray& productId, const QByteArray& product, const QByteArray& node,
                         const QList<UsbInterfaceTree>& interfaces)
{
    const QString device = UsbDeviceFolder(sysRoot, busPath);
    const QString bus = sysRoot + QStringLiteral("/bus/usb/devices/");
    bool made = WriteTreeFile(device + QStringLiteral("/idVendor"), vendorId + '\n')
                && WriteTreeFile(device + QStringLiteral("/idProduct"), productId + '\n')
                && MakeRelativeLink(device, bus + busPath);
    if (!product.isEmpty())
        made = made && WriteTreeFile(device + QStringLiteral("/product"), product + '\n');
    if (!node.isEmpty())
        made = made && WriteTreeFile(device + QStringLiteral("/dev"), node + '\n');
    for (int i = 0; i < interfaces.size(); ++i) {
        const UsbInterfaceTree& tree = interfaces[i];
        const QString name = QStringLiteral("%1:1.%2").arg(busPath).arg(i);
        const QString interface = device + QLatin1Char('/') + name;
        made = made && WriteTreeFile(interface + QStringLiteral("/bInterfaceClass"), tree.interfaceClass + '\n')
               && WriteTreeFile(interface + QStringLiteral("/bInterfaceSubClass"), tree.subClass + '\n')
               && MakeRelativeLink(interface, bus + name);
        if (!tree.driver.isEmpty())
            made = made
                   && MakeRelativeLink(sysRoot + QStringLiteral("/bus/usb/drivers/") + tree.driver,
                                       interface + QStringLiteral("/driver"));
        if (tree.tty.isEmpty())
            continue;
        const QString tty = tree.tty.startsWith(QLatin1String("ttyACM"))
                                ? interface + QStringLiteral("/tty/") + tree.tty
                                : interface + QLatin1Char('/') + tree.tty + QStringLiteral("/tty/") + tree.tty;
        made = made && WriteTreeFile(tty + QStringLiteral("/dev"), tree.ttyNumber.toLatin1() + '\n')
               && MakeRelativeLink(tty, sysRoot + QStringLiteral("/dev/char/") + tree.ttyNumber);
    }
    return made;
}

// A tty of no USB device, as a built-in serial port is shown.
inline bool AddPlatformTty(const QString& sysRoot, const QString& name, const QString& number)
{
    const QString tty = sysRoot + QStringLiteral("/devices/platform/serial8250/tty/") + name;
    return WriteTreeFile(tty + QStringLiteral("/dev"), number.toLatin1() + '\n')
           && MakeRelativeLink(tty, sysRoot + QStringLiteral("/dev/char/") + number);
}

// A program that is `sleep` under the name `name` (the system names a
// process after the file it runs), placed in `folder`.
inline QString SleepNamed(const QString& folder, const QString& name)
{
    const QString path = folder + QLatin1Char('/') + name;
    QFile::link(QStandardPaths::findExecutable(QStringLiteral("sleep")), path);
    return path;
}

// Starts `program` with `device` open on its descriptor 3, as a terminal
// program or a service holds a port; in exclusive mode (TIOCEXCL) when
// asked, as ModemManager opens one. `beforeRun` runs in the child too.
inline bool StartDeviceHolder(QProcess& process, const QString& program, const QStringList& arguments,
                              const QString& device, bool exclusive, const std::function<void()>& beforeRun = {})
{
    const QByteArray path = QFile::encodeName(device);
    process.setChildProcessModifier([path, exclusive, beforeRun] {
        const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd < 0)
            ::_exit(127);
        if (exclusive)
            ::ioctl(fd, TIOCEXCL);
        if (fd != 3) {
            ::dup2(fd, 3);
            ::close(fd);
        }
        if (beforeRun)
            beforeRun();
    });
    process.start(program, arguments);
    return process.waitForStarted();
}
