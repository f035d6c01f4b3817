#pragma once
// Follows a terminal byte stream, one byte at a time and across chunks, the
// way a terminal (libvterm) parses it: which bytes are shown as characters,
// which are control characters it carries out (a backspace, a tab, a bell),
// and which belong to an escape sequence -- ESC [ with parameters up to its
// final byte, ESC ] (and ESC P, X, ^, _) with a string up to BEL or ESC \,
// ESC with intermediates up to its final byte. Control characters inside a
// sequence are carried out too; CAN and SUB cancel one.

class EscapeScanner
{
public:
    enum Kind { Shown, Control, Sequence };

    Kind next(unsigned char byte)
    {
        if (byte == 0x18 || byte == 0x1A) { // CAN, SUB
            state_ = State::Ground;
            return Control;
        }
        if (byte == 0x1B) {
            state_ = state_ == State::String ? State::StringEscape : State::Escape;
            return Sequence;
        }
        const bool inString = state_ == State::String || state_ == State::StringEscape;
        if (byte == 0x07 && inString) { // BEL ends a string
            state_ = State::Ground;
            return Sequence;
        }
        if (byte < 0x20 || byte == 0x7F)
            return inString ? Sequence : Control;
        switch (state_) {
        case State::Ground:
            return Shown;
        case State::Escape:
            if (byte == '[')
                state_ = State::Csi;
            else if (byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_')
                state_ = State::String;
            else if (byte > 0x2F) // not an intermediate: the final byte
                state_ = State::Ground;
            return Sequence;
        case State::Csi:
            if (byte > 0x3F) // the final byte
                state_ = State::Ground;
            return Sequence;
        case State::String:
            return Sequence;
        case State::StringEscape:
            if (byte == '\\') { // ST
                state_ = State::Ground;
                return Sequence;
            }
            state_ = State::Escape; // the string ends; another sequence begins
            return next(byte);
        }
        return Shown;
    }

    // Within a sequence: a control character now is carried out as it is.
    bool inSequence() const { return state_ != State::Ground; }
    void reset() { state_ = State::Ground; }

private:
    enum class State { Ground, Escape, Csi, String, StringEscape };
    State state_ = State::Ground;
};
