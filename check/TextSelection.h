#pragma once
// A stretch of the terminal's text that the installer selected with the
// mouse: from one place between two characters to another, over as many
// lines as it takes. Lines are counted as TerminalScreen numbers them
// (firstLineNumber() + index), so that a selection stays on its text while
// new output scrolls it up.

#include <QtGlobal>

#include <algorithm>
#include <compare>

struct TextPosition
{
    qint64 line = 0;
    int column = 0; // 0 before the first character, Columns after the last
    auto operator<=>(const TextPosition&) const = default;
};

class TextSelection
{
public:
    // Starts a selection at `at`: nothing is selected until it is extended.
    void start(TextPosition at) { anchor_ = extent_ = at; }
    void extendTo(TextPosition at) { extent_ = at; }
    void set(TextPosition from, TextPosition to)
    {
        anchor_ = from;
        extent_ = to;
    }
    void clear() { anchor_ = extent_ = {}; }

    bool isEmpty() const { return anchor_ == extent_; }
    TextPosition begin() const { return std::min(anchor_, extent_); }
    TextPosition end() const { return std::max(anchor_, extent_); }
    // Whether the character in `column` of `line` is selected.
    bool contains(qint64 line, int column) const
    {
        const TextPosition cell{line, column};
        return begin() <= cell && cell < end();
    }

private:
    TextPosition anchor_;
    TextPosition extent_;
};
