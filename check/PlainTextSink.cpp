#include "check/PlainTextSink.h"

#include <utility>

void PlainTextSink::bytes(Pen, QByteArrayView bytes)
{
    QByteArray clean;
    clean.reserve(bytes.size());
    for (const char byte : bytes) {
        switch (escape_.next(uchar(byte))) {
        case EscapeScanner::Shown:
            clean += byte;
            break;
        case EscapeScanner::Control:
            if (byte == '\t') {
                clean += byte;
            } else if (byte == '\b') {
                line_ += ShownCharacters(clean);
                clean.clear();
                line_.chop(1);
            }
            break;
        case EscapeScanner::Sequence:
            break;
        }
    }
    line_ += ShownCharacters(clean);
    if (line_.size() > LongLine)
        done_ += std::exchange(line_, QString());
}

void PlainTextSink::text(Pen, const QString& text)
{
    line_ += text;
}

void PlainTextSink::replaceLine(const QList<Piece>& pieces)
{
    line_.clear();
    for (const Piece& piece : pieces)
        line_ += piece.text;
}

void PlainTextSink::lineEnd()
{
    done_ += line_;
    done_ += QLatin1Char('\n');
    line_.clear();
    escape_.reset();
}

QString PlainTextSink::take()
{
    return std::exchange(done_, QString());
}

QString PlainTextSink::takeAll()
{
    if (!line_.isEmpty())
        lineEnd();
    return take();
}
