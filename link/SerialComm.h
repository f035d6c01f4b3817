#pragma once
// `COM`: the program's serial component, a thin layer over QSerialPort with
// just what the reader commands use.
//
// Line: 9600 8N1 (the baud rate is whatever was set before Open), no flow
// control, DTR and RTS held off. On a pseudo-terminal setting DTR/RTS fails
// with "Inappropriate ioctl for device"; that is no error here.
//
// Writing is queued: WriteBuf hands the bytes to the port and returns at
// once; they leave only while the event loop runs, so nothing can answer
// them before the caller next waits (a purge right after WriteBuf never
// discards their reply). Close() drains what is still queued first, so bytes
// written just before a close really leave.
//
// Receiving: every time bytes arrive, RxChar is emitted on the GUI thread in
// arrival order (ReadText() then takes them) -- unless a data sink (the
// terminal of the check view) is attached, which then takes every received
// byte and RxChar is not emitted.

#include <QByteArray>
#include <QObject>

#include <functional>
#include <stdexcept>

class QSerialPort;

// Raised by SerialComm::Open when the port cannot be opened; what() holds the
// system's reason (for logs; callers show their own message).
class PortOpenError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class SerialComm : public QObject
{
    Q_OBJECT
public:
    explicit SerialComm(QObject* parent = nullptr);
    ~SerialComm() override; // closes the port (draining) when open

    // Opens DeviceName() at Baudrate(), 8N1, no flow control, DTR/RTS off.
    // A name without '/' is looked up in /dev (on Windows: \\.\NAME, so
    // COM10 and higher work like COM1). Throws PortOpenError when the
    // device cannot be opened: empty name, missing device, no permission,
    // already in use, not a serial device. Opening an open port closes it
    // first.
    void Open();
    // Lets what is still queued leave the port (waiting at most the time the
    // line needs for it plus a second), then closes. Blocks the calling
    // thread meanwhile. No-op when closed.
    void Close();
    bool Active() const;

    QByteArray DeviceName() const;
    void SetDeviceName(const QByteArray& name); // 8-bit, code-page text
    int Baudrate() const;
    void SetBaudrate(int baud); // applies at once when open

    // Discards what has been received and not yet read (kernel and our buffer).
    void PurgeRead();
    // Discards unread input and output not yet sent.
    void PurgeReadWrite();
    // Queues bytes for sending; never blocks the GUI thread. No-op when closed.
    void WriteBuf(const char* data, int length);
    // All received bytes not yet read, or empty.
    QByteArray ReadText();

    // Attaches (non-empty function) or detaches (empty) the terminal. While
    // attached, every received byte goes to the sink and RxChar is not raised.
    void SetDataSink(std::function<void(const QByteArray&)> sink);
    bool HasDataSink() const;

Q_SIGNALS:
    // Bytes have been received; `count` is how many are unread now.
    void RxChar(int count);

private:
    void onReadyRead();

    QSerialPort* port_;
    QByteArray deviceName_;
    int baudrate_ = 1200;
    std::function<void(const QByteArray&)> sink_;
};
