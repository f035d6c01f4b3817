#pragma once
// Where the lines and the hex rows of a byte stream begin. A line ends with
// CR, LF or the pair CR LF (the LF then belongs to the same line end); a row
// begins with every line and after every RowBytes bytes of it, so that the
// hex view's rows and the text view's lines start at the same bytes.

class LineStarts
{
public:
    static constexpr int RowBytes = 8;
    enum Start { None, Row, Line };

    // What `byte`, the next one of the stream, begins.
    Start next(char byte)
    {
        Start start = None;
        if (atLineStart_ || (afterCr_ && byte != '\n')) {
            start = Line;
            count_ = 0;
        } else if (count_ % RowBytes == 0) {
            start = Row;
        }
        ++count_;
        atLineStart_ = byte == '\n';
        afterCr_ = byte == '\r';
        return start;
    }

    // The last byte was a CR: an LF now completes its line end.
    bool afterCr() const { return afterCr_; }

    // Something else came between (the other side's bytes, a note): the next
    // byte begins a line.
    void restart()
    {
        atLineStart_ = true;
        afterCr_ = false;
    }

private:
    bool atLineStart_ = true;
    bool afterCr_ = false;
    long long count_ = 0; // bytes of the current line so far
};
