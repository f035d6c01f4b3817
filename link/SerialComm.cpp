#include "link/SerialComm.h"

#include "format/CodePage.h"

#include <QDeadlineTimer>
#include <QSerialPort>
#include <QThread>

#ifdef Q_OS_WIN
#include "link/win/DevicePath.h"
#endif
#ifdef Q_OS_UNIX
#include <sys/ioctl.h>
#include <termios.h>
#endif

namespace {

// How long Close() may wait for queued bytes beyond the time the line needs
// to send them: a port whose line never drains must not hang the program.
constexpr int DrainSlackMs = 1000;

// Milliseconds the line needs for `bytes` at `baud`, 10 bits a byte (8N1).
int LineTimeMs(qint64 bytes, int baud)
{
    return int(bytes * 10 * 1000 / qMax(baud, 1)) + 1;
}

} // namespace

SerialComm::SerialComm(QObject* parent) : QObject(parent), port_(new QSerialPort(this))
{
    connect(port_, &QSerialPort::readyRead, this, &SerialComm::onReadyRead);
    connect(port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        // A pseudo-terminal has no modem lines: holding DTR/RTS off fails
        // there with "Inappropriate ioctl for device", which is harmless.
        if (error == QSerialPort::UnsupportedOperationError)
            port_->clearError();
    });
}

SerialComm::~SerialComm()
{
    Close();
}

void SerialComm::Open()
{
    if (port_->isOpen())
        Close();
    if (deviceName_.isEmpty())
        throw PortOpenError("no device name given");

    QString location = FromAnsi(deviceName_);
#ifdef Q_OS_WIN
    // Qt adds the device prefix only to names beginning with "COM" in
    // capitals; a typed "com10" would be taken for a file name.
    location = QString::fromStdWString(WindowsDevicePath(location.toStdWString()));
#endif
    port_->setPortName(location);
    port_->setBaudRate(baudrate_);
    port_->setDataBits(QSerialPort::Data8);
    port_->setParity(QSerialPort::NoParity);
    port_->setStopBits(QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    if (!port_->open(QIODevice::ReadWrite)) {
        const QString reason = port_->errorString();
        port_->clearError();
        throw PortOpenError(reason.toLocal8Bit().toStdString());
    }
    port_->setDataTerminalReady(false);
    port_->setRequestToSend(false);
}

void SerialComm::Close()
{
    if (!port_->isOpen())
        return;
    // QSerialPort::close() throws away whatever it has not handed to the
    // system yet, and then restores the line settings at once; a request
    // queued just before a close (the boot request) must still go out
    // whole, so let both our queue and the driver's drain first.
    const QDeadlineTimer deadline(LineTimeMs(port_->bytesToWrite(), baudrate_) + DrainSlackMs);
    while (port_->bytesToWrite() > 0 && !deadline.hasExpired()) {
        if (!port_->waitForBytesWritten(int(qMax<qint64>(deadline.remainingTime(), 1))))
            break;
    }
#ifdef Q_OS_UNIX
    int unsent = 0;
    while (!deadline.hasExpired() && ::ioctl(int(port_->handle()), TIOCOUTQ, &unsent) == 0 && unsent > 0)
        QThread::msleep(1);
#endif
    port_->close();
    port_->clearError();
}

bool SerialComm::Active() const
{
    return port_->isOpen();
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
    if (port_->isOpen())
        port_->clear(QSerialPort::Input);
}

void SerialComm::PurgeReadWrite()
{
    if (port_->isOpen())
        port_->clear(QSerialPort::AllDirections);
}

void SerialComm::WriteBuf(const char* data, int length)
{
    if (!port_->isOpen() || length <= 0)
        return;
    // Only queued here; the bytes leave while the event loop runs.
    port_->write(data, length);
}

QByteArray SerialComm::ReadText()
{
    if (!port_->isOpen())
        return {};
    return port_->readAll();
}

void SerialComm::SetDataSink(std::function<void(const QByteArray&)> sink)
{
    sink_ = std::move(sink);
}

bool SerialComm::HasDataSink() const
{
    return bool(sink_);
}

void SerialComm::onReadyRead()
{
    if (sink_) {
        // A copy: the sink may detach itself while it runs.
        const auto sink = sink_;
        const QByteArray bytes = port_->readAll();
        if (!bytes.isEmpty())
            sink(bytes);
        return;
    }
    const qint64 unread = port_->bytesAvailable();
    if (unread > 0)
        Q_EMIT RxChar(int(qMin<qint64>(unread, INT_MAX)));
}
