#pragma once
// The journal written on a thread of its own: a sync takes the disk's time
// (tens of milliseconds on a USB stick), and the station's window must never
// wait for it. Lines are written in the order they were given.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThread>

#include <memory>

class JournalFile;

class JournalWriter : public QObject
{
    Q_OBJECT
public:
    // Takes `file`, opened.
    explicit JournalWriter(std::unique_ptr<JournalFile> file, QObject* parent = nullptr);
    ~JournalWriter() override; // writes what was given, then ends its thread

    // Writes `line`; written() or failed() tells of it, with `tag`.
    void append(const QByteArray& line, quint64 tag);

Q_SIGNALS:
    void written(quint64 tag);
    // The line is not in the journal; `message` says why, for the installer.
    void failed(quint64 tag, const QString& message);

private:
    std::unique_ptr<JournalFile> file_; // used on thread_ only
    QThread thread_;
    QObject* context_; // lives on thread_
};
