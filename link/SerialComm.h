#pragma once
// `COM`: the program's serial component, a thin layer over QSerialPort with
// just what the reader commands use (SerialLine).
//
// Line: 9600 8N1 (the baud rate is whatever was set before Open), no flow
// control, DTR and RTS held off. On a pseudo-terminal setting DTR/RTS fails
// with "Inappropriate ioctl for device"; that is no error here.
//
// Writing is queued: WriteBuf hands the bytes to the port and returns at
// once; they leave only while the event loop runs (or Drain waits for
// them), so nothing can answer them before the caller next waits (a purge
// right after WriteBuf never discards their reply). Close() drains what is
// still queued first, so bytes written just before a close really leave.
//
// Receiving: every time bytes arrive, RxChar is emitted on the GUI thread in
// arrival order (ReadText() then takes them) -- unless a data sink (the
// terminal of the check view) is attached, which then takes every received
// byte and RxChar is not emitted.
//
// One port, one program: on Unix an open port holds a lock on its device
// (flock), whatever name it was opened by and also for root; a second
// program -- or a second SerialComm -- is refused, naming the holder. On
// Windows the system itself opens a port for one program only.
//
// The log (link/Log.h) holds every byte sent and received -- a flood of
// received bytes summarised (ReceivedBytesLog).
//
// A port that goes away while open (a USB adapter pulled, the line hung up)
// is noticed at once -- an error of the port, a read of nothing on a
// readable port, a failed write -- and closed; Lost() tells the program.
// Until the port is closed it would report the same error again in a tight
// loop, a whole processor core busy.

#include "link/ReceivedBytesLog.h"
#include "link/SerialLine.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QString>

class QSerialPort;

class SerialComm : public SerialLine
{
    Q_OBJECT
public:
    explicit SerialComm(QObject* parent = nullptr);
    ~SerialComm() override; // closes the port (draining) when open

    // Opens DeviceName() at Baudrate(), 8N1, no flow control, DTR/RTS off.
    // A name that is no path (beginning neither with '/' nor with './' or
    // '../') is looked up under /dev (on Windows: \\.\NAME, so
    // COM10 and higher work like COM1). NotOpened, with the installer's
    // explanation (OpenFailureReason) as the message, when the device cannot
    // be opened: empty name, missing device, no permission, already in use
    // (its lock held elsewhere: the reason names the holder), not a serial
    // device. Opening an open port closes it first.
    CommandResult Open() override;
    // Lets what is still queued go to the system first (waiting at most the
    // time the line needs for it plus a second), then closes. Blocks the
    // calling thread meanwhile. A lost port is closed at once. No-op when
    // closed.
    void Close() override;
    bool Active() const override;

    // Waits until what has been written has left the port: handed to the
    // system, the system's queue empty, and at least the time the line needs
    // for those bytes passed since the call -- a pseudo-terminal or a USB
    // adapter may call its queue empty before the bytes are on the wire.
    // Blocks the calling thread, at most the line time plus a second. False
    // when the bytes did not leave in that time or the port was lost
    // meanwhile. True at once when nothing waits to be sent.
    bool Drain() override;

    // True when the port went away since it was last opened (Lost() has
    // been or is about to be emitted); reset by Open().
    bool WasLost() const override { return lost_; }

    QByteArray DeviceName() const override;
    void SetDeviceName(const QByteArray& name) override; // 8-bit, code-page text
    int Baudrate() const override;
    void SetBaudrate(int baud) override; // applies at once when open

    // Discards what has been received and not yet read (kernel and our buffer).
    void PurgeRead() override;
    // Discards unread input and output not yet sent.
    void PurgeReadWrite() override;
    // Queues bytes for sending; never blocks the GUI thread. No-op when closed.
    void WriteBuf(const char* data, int length) override;
    // All received bytes not yet read, or empty.
    QByteArray ReadText() override;

    // Real time.
    WaitClock& Clock() const override;

private:
    void onReadyRead();
    void onError(int error);
    // Bytes written and not sent yet: ours and the system's.
    qint64 unsent() const;
    // Hands what is queued to the system and waits for the system's queue
    // to empty, until `deadline`; true when both are empty.
    bool handOver(const QDeadlineTimer& deadline);
    void closeLostPort();
    // Lets go of the device's lock (after the port has closed).
    void releaseDevice();
    void logReceived(const QByteArray& bytes);
    void logDiscardedInput();
    void logLines(const QStringList& lines) const;

    QSerialPort* port_;
    QByteArray deviceName_;
    int baudrate_ = 1200;
    bool lost_ = false;
    int deviceLock_ = -1; // the descriptor holding the device's lock (Unix)
    // Received bytes in the log: byte for byte, a flood summarised.
    ReceivedBytesLog receivedLog_;
    QElapsedTimer logClock_;
};
