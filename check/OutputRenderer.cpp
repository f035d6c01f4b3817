#include "check/OutputRenderer.h"

#include "format/CodePage.h"

#include <QDateTime>

namespace {

// The hex view's character for each byte: itself where it is a printable
// character of the code page (Cyrillic letters too), '.' otherwise.
const QString& rowCharacters()
{
    static const QString table = [] {
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        QString decoded = FromAnsi(all);
        for (int b = 0; b < 256; ++b) {
            const QChar ch = decoded.at(b);
            const bool printable =
                b >= 0x20 && b < 0x7F ? true : b >= 0x80 && (ch.isLetterOrNumber() || ch.isPunct() || ch.isSymbol());
            if (!printable)
                decoded[b] = QLatin1Char('.');
        }
        return decoded;
    }();
    return table;
}

} // namespace

QString ShownCharacters(const QByteArray& bytes)
{
    QString decoded = FromAnsi(bytes);
    for (QChar& ch : decoded) {
        if (ch.unicode() >= 0x80 && ch.unicode() <= 0x9F)
            ch = QChar::ReplacementCharacter;
    }
    return decoded;
}

OutputRenderer::OutputRenderer(OutputSink& sink, ViewOptions options) : sink_(sink), options_(options)
{
}

void OutputRenderer::setOptions(ViewOptions options)
{
    if (options == options_)
        return;
    endLine();
    starts_.restart();
    lineBegan_ = -1;
    options_ = options;
}

void OutputRenderer::reset()
{
    starts_ = LineStarts();
    lineOpen_ = false;
    lineBegan_ = -1;
    side_ = Pen::Reader;
    row_.clear();
    rowShown_ = 0;
}

void OutputRenderer::received(QByteArrayView bytes, qint64 msecs)
{
    if (options_.hex)
        showHex(Pen::Reader, bytes, msecs);
    else
        showText(Pen::Reader, bytes, msecs);
}

void OutputRenderer::typed(QByteArrayView bytes, qint64 msecs)
{
    if (options_.hex)
        showHex(Pen::Echo, bytes, msecs);
    else
        showText(Pen::Echo, bytes, msecs);
}

void OutputRenderer::notice(const QString& text, qint64 msecs)
{
    endLine();
    if (options_.timestamps)
        sink_.text(Pen::Stamp, stampText(msecs));
    sink_.text(Pen::Notice, text);
    sink_.lineEnd();
    starts_.restart();
    lineBegan_ = -1;
}

void OutputRenderer::showText(Pen pen, QByteArrayView bytes, qint64 msecs)
{
    qsizetype run = 0; // start of the bytes not yet handed on
    const auto handOn = [&](qsizetype end) {
        if (end > run)
            sink_.bytes(pen, bytes.sliced(run, end - run));
        run = end;
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char byte = bytes[i];
        const bool lfOfPair = byte == '\n' && starts_.afterCr();
        starts_.next(byte);
        if (lfOfPair) {
            handOn(i);
            run = i + 1; // its line has already ended
            continue;
        }
        if (!lineOpen_) {
            if (byte == '\b') {
                run = i + 1; // nothing stands before the caret to remove,
                if (lineBegan_ < 0)
                    lineBegan_ = msecs; // yet the line has begun
                continue;
            }
            handOn(i);
            beginLine(lineBegan_ < 0 ? msecs : lineBegan_);
        }
        if (byte == '\r' || byte == '\n') {
            handOn(i);
            run = i + 1;
            sink_.lineEnd();
            lineOpen_ = false;
        }
    }
    handOn(bytes.size());
}

void OutputRenderer::beginLine(qint64 msecs)
{
    if (options_.timestamps)
        sink_.text(Pen::Stamp, stampText(msecs));
    lineOpen_ = true;
    lineBegan_ = -1;
}

void OutputRenderer::showHex(Pen pen, QByteArrayView bytes, qint64 msecs)
{
    if (pen != side_) {
        endRow();
        starts_.restart();
        side_ = pen;
    }
    for (const char byte : bytes) {
        switch (starts_.next(byte)) {
        case LineStarts::Line:
            endRow();
            break;
        case LineStarts::Row: // the line goes on past a full row
            if (byte == '\r' || byte == '\n')
                carryLastByte();
            else
                endRow();
            break;
        case LineStarts::None:
            break;
        }
        if (row_.isEmpty()) {
            rowPen_ = pen;
            rowMsecs_ = msecs;
            lineOpen_ = true;
        }
        row_ += byte;
        if (byte == '\n')
            endRow();
    }
    if (row_.size() != rowShown_) {
        sink_.replaceLine(rowPieces());
        rowShown_ = row_.size();
    }
}

QList<Piece> OutputRenderer::rowPieces() const
{
    QList<Piece> pieces;
    if (options_.timestamps)
        pieces.append({Pen::Stamp, stampText(rowMsecs_)});
    pieces.append({rowPen_, hexRowText(row_)});
    return pieces;
}

void OutputRenderer::endRow()
{
    if (row_.isEmpty())
        return;
    if (row_.size() != rowShown_)
        sink_.replaceLine(rowPieces());
    sink_.lineEnd();
    row_.clear();
    rowShown_ = 0;
    lineOpen_ = false;
}

// The line's end comes right after a full row: rather than stand alone on
// a row, it takes the line's last byte along onto the next (the row's last
// byte, or the one before a CR that ends the row). That row keeps the
// time of the row it came from.
void OutputRenderer::carryLastByte()
{
    const qsizetype carried = row_.endsWith('\r') ? 2 : 1;
    const QByteArray tail = row_.right(carried);
    row_.chop(carried);
    sink_.replaceLine(rowPieces());
    sink_.lineEnd();
    row_ = tail;
    rowShown_ = 0;
}

void OutputRenderer::endLine()
{
    if (!row_.isEmpty()) {
        endRow();
    } else if (lineOpen_) {
        sink_.lineEnd();
        lineOpen_ = false;
    }
}

QString OutputRenderer::stampText(qint64 msecs)
{
    // Converting to local time is the costly part: once a second is enough.
    static qint64 second = -1;
    static QString hms;
    if (msecs / 1000 != second) {
        second = msecs / 1000;
        hms = QDateTime::fromMSecsSinceEpoch(second * 1000).toString(QStringLiteral("hh:mm:ss."));
    }
    return hms + QString::number(msecs % 1000).rightJustified(3, QLatin1Char('0')) + QLatin1Char(' ');
}

QString OutputRenderer::hexRowText(QByteArrayView bytes)
{
    static const char Digits[] = "0123456789ABCDEF";
    const QString& characters = rowCharacters();
    QString text;
    text.reserve(LineStarts::RowBytes * 4);
    for (int i = 0; i < LineStarts::RowBytes; ++i) {
        if (i > 0)
            text += QLatin1Char(' ');
        if (i < bytes.size()) {
            const auto b = uchar(bytes[i]);
            text += QLatin1Char(Digits[b >> 4]);
            text += QLatin1Char(Digits[b & 15]);
        } else {
            text += QStringLiteral("  ");
        }
    }
    text += QLatin1Char(' ');
    for (const char byte : bytes)
        text += characters.at(uchar(byte));
    return text;
}
