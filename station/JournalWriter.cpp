#include "station/JournalWriter.h"

#include "station/JournalFile.h"

JournalWriter::JournalWriter(std::unique_ptr<JournalFile> file, QObject* parent)
    : QObject(parent), file_(std::move(file)), context_(new QObject)
{
    context_->moveToThread(&thread_);
    thread_.setObjectName(QStringLiteral("journal"));
    thread_.start();
}

JournalWriter::~JournalWriter()
{
    QMetaObject::invokeMethod(
        context_, [this] { thread_.quit(); }, Qt::QueuedConnection);
    thread_.wait();
    delete context_;
}

void JournalWriter::append(const QByteArray& line, quint64 tag)
{
    QMetaObject::invokeMethod(
        context_,
        [this, line, tag] {
            const CommandResult appended = file_->append(line);
            QMetaObject::invokeMethod(
                this,
                [this, appended, tag] {
                    if (appended.succeeded())
                        Q_EMIT written(tag);
                    else
                        Q_EMIT failed(tag, appended.message);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}
