#pragma once
// The terminal's output as plain text, for files: lines as the terminal
// shows them, without colours. The reader's escape sequences are left out
// (a file cannot move a cursor), a backspace removes the character before
// it on its line, tabs stay tabs, other control characters are left out, and
// bytes the code page leaves undefined become U+FFFD as on the screen.
// Lines end with "\n".

#include "check/EscapeScanner.h"
#include "check/OutputRenderer.h"

class PlainTextSink : public OutputSink
{
public:
    void bytes(Pen pen, QByteArrayView bytes) override;
    void text(Pen pen, const QString& text) override;
    void replaceLine(const QList<Piece>& pieces) override;
    void lineEnd() override;

    // The text complete so far, taken away: whole lines, and the front of a
    // line grown longer than LongLine characters.
    QString take();
    // The line under way as well, ended: the text is complete.
    QString takeAll();

private:
    static constexpr qsizetype LongLine = 4096;

    QString done_;
    QString line_;
    EscapeScanner escape_;
};
