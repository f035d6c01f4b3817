#pragma once
// How the terminal's session is shown: the reader's bytes as text or as hex
// rows, each line with or without the time it began, the installer's typed
// bytes beside them, and the program's own notes. The renderer decides the
// lines and what stands on them; a sink puts that on the screen (libvterm)
// or into plain text (a file). It never changes a byte: what is sent and
// what is kept stay as they came.
//
// Text view: received bytes go to the sink as they are, line by line (CR, LF
// and CR LF each end one line; escape sequences are left to the sink).
// Hex view: up to 8 bytes a row, "HH HH .. HH" and the bytes as characters
// ('.' for those that are not printable); a row ends with a line end of the
// stream, after its 8th byte, and where the direction changes (the
// installer's bytes never share a row with the reader's). A line end never
// stands on a row of its own after a full row: the line's last byte goes
// along with it ("No Car" then "d\r\n", not "No Card\r" then "\n"), so that
// a full row stays open until the next byte shows whether the line ends.
// Timestamps: each line (each row in the hex view) begins with the local
// time its first byte arrived, "hh:mm:ss.zzz ".

#include "check/LineStarts.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

enum class Pen { Reader, Echo, Stamp, Notice };

struct Piece
{
    Pen pen;
    QString text;
};

// Code-page bytes of the reader or the installer as the terminal shows
// them: a byte the code page leaves undefined decodes to a C1 control, which
// a terminal would act on (and swallow text with), and shows as U+FFFD.
QString ShownCharacters(const QByteArray& bytes);

class OutputSink
{
public:
    // Code-page bytes of the reader (Pen::Reader) or of the installer
    // (Pen::Echo) on the current line: never a CR or LF, but possibly escape
    // sequences, backspaces, tabs and other controls.
    virtual void bytes(Pen pen, QByteArrayView bytes) = 0;
    // The program's own text on the current line (a time, a note).
    virtual void text(Pen pen, const QString& text) = 0;
    // What the current line holds from now on, instead of what it held.
    virtual void replaceLine(const QList<Piece>& pieces) = 0;
    // The current line is complete; a new one begins.
    virtual void lineEnd() = 0;

protected:
    ~OutputSink() = default;
};

struct ViewOptions
{
    bool timestamps = false;
    bool hex = false;
    bool operator==(const ViewOptions&) const = default;
};

class OutputRenderer
{
public:
    explicit OutputRenderer(OutputSink& sink, ViewOptions options = {});

    ViewOptions options() const { return options_; }
    // Shows what follows in the new way, beginning on a line of its own.
    void setOptions(ViewOptions options);
    // Forgets the current line: the sink starts empty again.
    void reset();

    // `msecs`: when the bytes arrived or were typed (ms since the epoch).
    void received(QByteArrayView bytes, qint64 msecs);
    void typed(QByteArrayView bytes, qint64 msecs);
    // A note of the program's own, on a line of its own.
    void notice(const QString& text, qint64 msecs);

    // "hh:mm:ss.zzz " in local time.
    static QString stampText(qint64 msecs);
    // The hex row of `bytes` (at most 8), without its time.
    static QString hexRowText(QByteArrayView bytes);

private:
    void showText(Pen pen, QByteArrayView bytes, qint64 msecs);
    void showHex(Pen pen, QByteArrayView bytes, qint64 msecs);
    QList<Piece> rowPieces() const;
    void endRow();
    void carryLastByte();
    void endLine();
    void beginLine(qint64 msecs);

    OutputSink& sink_;
    ViewOptions options_;
    LineStarts starts_;
    bool lineOpen_ = false;  // something stands on the current line
    qint64 lineBegan_ = -1;  // when a line began that shows nothing yet
    Pen side_ = Pen::Reader; // whose bytes came last (hex rows)
    QByteArray row_;         // the hex row being filled
    qsizetype rowShown_ = 0; // how much of it the sink holds
    Pen rowPen_ = Pen::Reader;
    qint64 rowMsecs_ = 0;
};
