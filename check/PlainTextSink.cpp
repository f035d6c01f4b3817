#include "check/PlainTextSink.h"

#include <utility>

void PlainTextSink::bytes(Pen, QByteArrayView bytes)
{
    QByteArray clean;
    clean.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto b = uchar(byte);
        switch (escape_) {
        case Escape::Started:
            // ESC [ opens a control sequence; ESC ] and its kin a string up
            // to BEL; ESC with intermediates (ESC ( B) ends at a final byte.
            if (b == '[')
                escape_ = Escape::Control;
            else if (b == ']' || b == 'P' || b == 'X' || b == '^' || b == '_')
                escape_ = Escape::Text;
            else if (b < 0x20 || b > 0x2F)
                escape_ = Escape::None;
            continue;
        case Escape::Control:
            if (b < 0x20 || b > 0x3F)
                escape_ = Escape::None;
            continue;
        case Escape::Text:
            if (b == 0x07)
                escape_ = Escape::None;
            else if (b == 0x1B)
                escape_ = Escape::Started; // ESC \ ends it
            continue;
        case Escape::None:
            break;
        }
        if (b == 0x1B) {
            escape_ = Escape::Started;
        } else if (b == '\b') {
            line_ += ShownCharacters(clean);
            clean.clear();
            line_.chop(1);
        } else if (b >= 0x20 ? b != 0x7F : b == '\t') {
            clean += byte;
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
    escape_ = Escape::None;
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
