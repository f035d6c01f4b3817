#pragma once
// The line to the reader as the exchange and the commands use it: the
// serial component `COM` of the earlier program, with its names. SerialComm
// is the one the programs use, a serial port; a reader simulated inside
// the program under test is another, so that the commands can be tested
// without a port and without waiting (the line brings its own clock).
//
// Writing is queued: WriteBuf returns at once and the bytes leave while the
// event loop runs, so nothing can answer them before the caller next waits.
// Every time bytes arrive RxChar is emitted, in arrival order, unless a
// data sink (the check view's terminal) is attached: it then takes every
// received byte. A line that goes away while open is closed, and Lost()
// tells so, from the event loop.

#include "link/CommandResult.h"

#include <QByteArray>
#include <QObject>

#include <functional>

class WaitClock;

// Milliseconds a line at `baud` needs for `bytes`, 10 bits a byte (8N1),
// rounded up: what a drain waits for at least.
inline int LineTimeMs(qint64 bytes, int baud)
{
    return int(bytes * 10 * 1000 / qMax(baud, 1)) + 1;
}

class SerialLine : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Opens DeviceName() at Baudrate(): Done, or NotOpened with the
    // installer's explanation as the message. Opening an open line closes
    // it first.
    virtual CommandResult Open() = 0;
    // Lets what is still queued leave first, then closes. No-op when closed.
    virtual void Close() = 0;
    virtual bool Active() const = 0;
    // Waits until what has been written has left, on the wire as the reader
    // sees it. False when it did not in time or the line was lost; true at
    // once when nothing waits to be sent.
    virtual bool Drain() = 0;
    // The line went away since it was last opened; reset by Open().
    virtual bool WasLost() const = 0;

    virtual QByteArray DeviceName() const = 0;
    virtual void SetDeviceName(const QByteArray& name) = 0; // 8-bit, code-page text
    virtual int Baudrate() const = 0;
    virtual void SetBaudrate(int baud) = 0;

    // Discards what has been received and not yet read.
    virtual void PurgeRead() = 0;
    // Discards unread input and output not yet sent.
    virtual void PurgeReadWrite() = 0;
    // Queues bytes for sending. No-op when closed.
    virtual void WriteBuf(const char* data, int length) = 0;
    // All received bytes not yet read, or empty.
    virtual QByteArray ReadText() = 0;

    // The time the waits on this line run on.
    virtual WaitClock& Clock() const = 0;

    // Attaches (non-empty function) or detaches (empty) the terminal.
    void SetDataSink(std::function<void(const QByteArray&)> sink) { sink_ = std::move(sink); }
    bool HasDataSink() const { return bool(sink_); }

Q_SIGNALS:
    // Bytes have been received; `count` is how many are unread now.
    void RxChar(int count);
    // The open line went away and has been closed. Emitted once per loss.
    void Lost();

protected:
    // Hands `bytes` to the attached sink; false when none is attached.
    bool toSink(const QByteArray& bytes) const
    {
        if (!sink_)
            return false;
        // A copy: the sink may detach itself while it runs.
        const auto sink = sink_;
        if (!bytes.isEmpty())
            sink(bytes);
        return true;
    }

private:
    std::function<void(const QByteArray&)> sink_;
};
