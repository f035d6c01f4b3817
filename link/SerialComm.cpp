#include "link/SerialComm.h"

#include "format/CodePage.h"
#include "format/PrintableText.h"
#include "link/Log.h"
#include "link/OpenFailureReason.h"
#include "link/Result.h"
#include "link/WaitClock.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QThread>

#ifdef Q_OS_WIN
#include "link/win/DevicePath.h"
#endif
#ifdef Q_OS_UNIX
#include "format/SystemReason.h"
#include "link/DeviceHolder.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace {

// How long a drain may wait beyond the time the line needs for the bytes: a
// port whose line never drains must not hang the program.
constexpr int DrainSlackMs = 1000;

// How much of the unread input a purge discards is shown in the log.
constexpr qint64 DiscardedBytesShown = 256;

// Where the device of a port name lives: as QSerialPort finds it, a name
// that is no path ("ttyUSB0", "serial/by-id/...") under /dev.
QString devicePath(const QString& name)
{
#ifdef Q_OS_UNIX
    if (!name.startsWith(QLatin1Char('/')) && !name.startsWith(QLatin1String("./"))
        && !name.startsWith(QLatin1String("../")))
        return QStringLiteral("/dev/") + name;
#endif
    return name;
}

#ifdef Q_OS_UNIX
// Opens and locks the device at `path` for this program alone, apart from
// the port's own descriptor: root ignores a port's exclusive mode, and
// QSerialPort's lock file is named after the path as given, so only a lock
// on the device itself keeps a second program off it under any name. The
// lock is taken before QSerialPort touches the line's settings. Returns the
// descriptor that holds the lock, or -1 when the device cannot be opened
// here (QSerialPort then says why) or takes no lock; NotOpened, naming the
// holder, when another process has locked it.
Result<int> lockDevice(const QString& path, const QByteArray& deviceName)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return fd;
    const int error = errno;
    ::close(fd);
    if (error != EWOULDBLOCK) {
        qCWarning(lcLink).noquote() << PortLogName(deviceName) << "cannot be locked:" << SystemReason(error)
                                    << "-- opened without the lock";
        return -1;
    }
    const std::optional<DeviceHolder> holder = DeviceLockHolder(path);
    qCWarning(lcLink).noquote()
        << PortLogName(deviceName) << "is locked by"
        << (holder && holder->pid > 0
                ? QStringLiteral("process %1 (%2)").arg(QString::number(holder->pid), holder->commandLine)
                : QStringLiteral("another process"));
    return CommandResult{CommandResult::NotOpened, PortBusyReason(holder)};
}
#endif

// Bytes the system holds for sending (0 where it cannot tell).
qint64 systemQueue(const QSerialPort& port)
{
#ifdef Q_OS_UNIX
    int unsent = 0;
    if (::ioctl(int(port.handle()), TIOCOUTQ, &unsent) == 0)
        return unsent;
#else
    Q_UNUSED(port);
#endif
    return 0;
}

} // namespace

SerialComm::SerialComm(QObject* parent) : SerialLine(parent), port_(new QSerialPort(this))
{
    logClock_.start();
    connect(port_, &QSerialPort::readyRead, this, &SerialComm::onReadyRead);
    connect(port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) { onError(error); });
}

SerialComm::~SerialComm()
{
    Close();
}

CommandResult SerialComm::Open()
{
    if (port_->isOpen())
        Close();
    lost_ = false;
    if (deviceName_.isEmpty()) {
        qCWarning(lcLink) << "no port to open: the name is empty";
        return {CommandResult::NotOpened, NoPortNameReason()};
    }

    const QString name = FromAnsi(deviceName_);
    QString location = name;
#ifdef Q_OS_WIN
    // Qt adds the device prefix only to names beginning with "COM" in
    // capitals; a typed "com10" would be taken for a file name.
    location = QString::fromStdWString(WindowsDevicePath(location.toStdWString()));
#endif
#ifdef Q_OS_UNIX
    const Result<int> lock = lockDevice(devicePath(name), deviceName_);
    if (!lock.succeeded())
        return lock.failure();
    deviceLock_ = *lock;
#endif
    port_->setPortName(location);
    port_->setBaudRate(baudrate_);
    port_->setDataBits(QSerialPort::Data8);
    port_->setParity(QSerialPort::NoParity);
    port_->setStopBits(QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    if (!port_->open(QIODevice::ReadWrite)) {
        const QString reason = OpenFailureReason(devicePath(name), port_->error(), port_->errorString());
        qCWarning(lcLink).noquote() << QStringLiteral("%1 cannot be opened: %2 (QSerialPort error %3) -- %4")
                                           .arg(PortLogName(deviceName_), port_->errorString())
                                           .arg(int(port_->error()))
                                           .arg(PrintableOneLine(reason));
        port_->clearError();
        releaseDevice();
        return {CommandResult::NotOpened, reason};
    }
    receivedLog_ = {};
    qCDebug(lcLink).noquote() << PortLogName(deviceName_) << "opened at" << baudrate_ << "baud";
    const bool dtrOff = port_->setDataTerminalReady(false);
    const bool rtsOff = port_->setRequestToSend(false);
    if (!dtrOff || !rtsOff)
        qCDebug(lcLink).noquote() << PortLogName(deviceName_) << "has no modem lines: DTR and RTS stay as they are";
    return {};
}

void SerialComm::Close()
{
    if (!port_->isOpen())
        return;
    // QSerialPort::close() throws away whatever it has not handed to the
    // system yet, and then restores the line settings at once; a request
    // queued just before a close must still go out whole.
    if (!lost_ && !handOver(QDeadlineTimer(LineTimeMs(unsent(), baudrate_) + DrainSlackMs)))
        qCWarning(lcLink).noquote() << PortLogName(deviceName_) << "closing with" << unsent()
                                    << "bytes not sent: they are dropped";
    logLines(receivedLog_.flush());
    port_->close();
    port_->clearError();
    releaseDevice();
    qCDebug(lcLink).noquote() << PortLogName(deviceName_) << "closed";
}

void SerialComm::releaseDevice()
{
#ifdef Q_OS_UNIX
    if (deviceLock_ >= 0)
        ::close(deviceLock_);
#endif
    deviceLock_ = -1;
}

bool SerialComm::Active() const
{
    return port_->isOpen();
}

qint64 SerialComm::unsent() const
{
    return port_->bytesToWrite() + systemQueue(*port_);
}

bool SerialComm::handOver(const QDeadlineTimer& deadline)
{
    while (port_->bytesToWrite() > 0 && !lost_ && !deadline.hasExpired()) {
        if (!port_->waitForBytesWritten(int(qMax<qint64>(deadline.remainingTime(), 1))))
            break;
    }
    while (!lost_ && port_->isOpen() && systemQueue(*port_) > 0 && !deadline.hasExpired())
        QThread::msleep(1);
    return !lost_ && port_->isOpen() && unsent() == 0;
}

bool SerialComm::Drain()
{
    if (!port_->isOpen() || lost_)
        return false;
    const qint64 pending = unsent();
    if (pending == 0)
        return true;
    QElapsedTimer since;
    since.start();
    const int lineMs = LineTimeMs(pending, baudrate_);
    if (!handOver(QDeadlineTimer(lineMs + DrainSlackMs, Qt::PreciseTimer))) {
        qCWarning(lcLink).noquote() << PortLogName(deviceName_) << "drain: of" << pending << "bytes" << unsent()
                                    << "did not leave within" << lineMs + DrainSlackMs << "ms";
        return false;
    }
    const qint64 lineLeft = lineMs - since.elapsed();
    if (lineLeft > 0)
        QThread::msleep(ulong(lineLeft));
    return true;
}

QByteArray SerialComm::DeviceName() const
{
    return deviceName_;
}

void SerialComm::SetDeviceName(const QByteArray& name)
{
    deviceName_ = name;
}

int SerialComm::Baudrate() const
{
    return baudrate_;
}

void SerialComm::SetBaudrate(int baud)
{
    baudrate_ = baud;
    if (port_->isOpen())
        port_->setBaudRate(baud);
}

void SerialComm::PurgeRead()
{
    if (!port_->isOpen())
        return;
    logDiscardedInput();
    port_->clear(QSerialPort::Input);
}

void SerialComm::PurgeReadWrite()
{
    if (!port_->isOpen())
        return;
    logDiscardedInput();
    if (port_->bytesToWrite() > 0)
        qCDebug(lcLink).noquote() << PortLogName(deviceName_) << "discarded" << port_->bytesToWrite()
                                  << "bytes not sent yet";
    port_->clear(QSerialPort::AllDirections);
}

void SerialComm::logDiscardedInput()
{
    if (!lcLink().isDebugEnabled())
        return;
    logLines(receivedLog_.flush());
    const qint64 unread = port_->bytesAvailable();
    if (unread <= 0)
        return;
    // A flood may have piled up megabytes: their beginning tells enough.
    const QByteArray head = port_->peek(qMin<qint64>(unread, DiscardedBytesShown));
    if (head.size() == unread)
        qCDebug(lcLink).noquote() << PortLogName(deviceName_) << "discarded" << unread << "unread bytes"
                                  << QuotedBytes(head);
    else
        qCDebug(lcLink).noquote() << PortLogName(deviceName_) << "discarded" << unread << "unread bytes, beginning with"
                                  << QuotedBytes(head);
}

void SerialComm::logLines(const QStringList& lines) const
{
    for (const QString& line : lines)
        qCDebug(lcLink).noquote() << PortLogName(deviceName_) << line;
}

void SerialComm::WriteBuf(const char* data, int length)
{
    if (!port_->isOpen() || lost_ || length <= 0)
        return;
    if (lcLink().isDebugEnabled())
        logLines(receivedLog_.requestSent(logClock_.elapsed()));
    // Only queued here; the bytes leave while the event loop runs.
    qCDebug(lcLink).noquote() << PortLogName(deviceName_) << ">" << length << "bytes"
                              << QuotedBytes(QByteArray::fromRawData(data, length));
    port_->write(data, length);
}

QByteArray SerialComm::ReadText()
{
    if (!port_->isOpen())
        return {};
    const QByteArray bytes = port_->readAll();
    logReceived(bytes);
    return bytes;
}

void SerialComm::logReceived(const QByteArray& bytes)
{
    if (lcLink().isDebugEnabled())
        logLines(receivedLog_.received(bytes, logClock_.elapsed()));
}

WaitClock& SerialComm::Clock() const
{
    return RealTime();
}

void SerialComm::onReadyRead()
{
    if (HasDataSink()) {
        const QByteArray bytes = port_->readAll();
        logReceived(bytes);
        toSink(bytes);
        return;
    }
    const qint64 unread = port_->bytesAvailable();
    if (unread > 0)
        Q_EMIT RxChar(int(qMin<qint64>(unread, INT_MAX)));
}

namespace {

// A read error is the line going away only when the line says so: a
// spurious "try again" must not end a command.
bool lineHungUp(const QSerialPort& port)
{
#ifdef Q_OS_UNIX
    pollfd line{int(port.handle()), POLLIN, 0};
    return ::poll(&line, 1, 0) > 0 && (line.revents & (POLLHUP | POLLERR | POLLNVAL));
#else
    Q_UNUSED(port);
    return true;
#endif
}

} // namespace

void SerialComm::onError(int error)
{
    switch (QSerialPort::SerialPortError(error)) {
    case QSerialPort::UnsupportedOperationError:
        // A pseudo-terminal has no modem lines: holding DTR/RTS off fails
        // there with "Inappropriate ioctl for device", which is harmless.
        // (A failed open keeps it: the device is no serial port.)
        if (port_->isOpen())
            port_->clearError();
        return;
    case QSerialPort::ReadError:
        if (port_->isOpen() && !lineHungUp(*port_)) {
            qCDebug(lcLink).noquote() << PortLogName(deviceName_)
                                      << "read error, line still up:" << port_->errorString();
            port_->clearError();
            return;
        }
        [[fallthrough]];
    case QSerialPort::ResourceError:
    case QSerialPort::WriteError:
        if (!port_->isOpen() || lost_)
            return;
        qCWarning(lcLink).noquote() << PortLogName(deviceName_) << "the line went away:" << port_->errorString();
        lost_ = true;
        // Closing inside the port's own notification would pull its buffer
        // from under it: close on the next turn of the event loop (a wait
        // in progress turns it at once).
        QMetaObject::invokeMethod(this, &SerialComm::closeLostPort, Qt::QueuedConnection);
        return;
    default:
        return;
    }
}

void SerialComm::closeLostPort()
{
    if (!lost_ || !port_->isOpen())
        return;
    logLines(receivedLog_.flush());
    port_->close();
    port_->clearError();
    releaseDevice();
    qCDebug(lcLink).noquote() << PortLogName(deviceName_) << "closed after the line went away";
    Q_EMIT Lost();
}
