#pragma once
// The reader's output format language: backslash escapes, argument lists that
// pick bytes of a card, and printf-style rendering of the picked values.
// Pure functions over 8-bit text (the texts exactly as the installer typed
// them); standard library only.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The ten byte positions of a card that argument lists select from: byte
// numbers 0 to 9 (the letters Z and Y stand for 8 and 9).
using CardBytes = std::array<std::uint8_t, 10>;

// One parsed argument: its type letter (b, w, i, m) and its byte numbers
// (0..9) in the order written; the first supplies the least significant byte.
struct ArgumentSpec
{
    char type = 'b';
    std::vector<int> byteNumbers;

    bool operator==(const ArgumentSpec&) const = default;
};

// Either the arguments (none to eight) or the message of the first failed check.
struct ParsedArguments
{
    std::vector<ArgumentSpec> arguments;
    std::optional<std::string> error;
};

// The eight argument values; those the list does not set are 0.
using ArgumentValues = std::array<std::uint64_t, 8>;

// The most arguments a list may hold, and the message for one more.
inline constexpr int MaxArguments = 8;
inline constexpr const char* TooManyArgumentsMessage = "Error args > 8";
// The message for a ninth value-taking conversion.
inline constexpr const char* TooManyConversionsMessage = "Error conversions > 8";

// Widths and precisions above this print their conversion as typed, so that
// no format string can make the output (or the time to build it) blow up.
inline constexpr int MaxFieldWidth = 255;

// Expands the backslash sequences of a stored text: \\ \n \r \t and \x
// followed by two characters read as hexadecimal (the way strtol reads them:
// a leading blank or sign is accepted, reading stops at the first non-digit).
// A backslash before any other character, or at the end, stays a backslash.
// The result ends at its first byte 0. Never fails.
std::string DecodeEscapes(const std::string& text);

// Checks and parses an argument list such as "b0 w12 i3210 mZY000000". The
// first failed check gives its message and no arguments:
//   "Error char in arg"        a character other than 0-9 Z Y b w i m or space
//   "Error len arg < 2"        a one-character token
//   "Error len for b|w|i|m"    a token whose length does not fit its type
//   "Error unknown type"       a token that does not start with b, w, i or m
//   "Error bytenum N for T"    a non-digit at (1-based) position N of a token
//                              of type T
//   "Error args > 8"           a ninth token
ParsedArguments ParseArgumentList(const std::string& list);

// The eight values for the arguments: the k-th byte number supplies bits
// 8(k-1) to 8k-1 of its value. Byte numbers outside 0..9, byte numbers beyond
// the width of the type and arguments beyond the eighth are ignored.
ArgumentValues BuildArgumentValues(const std::vector<ArgumentSpec>& arguments, const CardBytes& bytes);

// The decoded format string with the values formatted into it, in printf
// notation: flags - + blank # 0, width, precision, length modifiers h l ll L
// I16 I32 I64, conversions d i u o x X c, and %%. Each value-taking conversion
// takes the next of the eight values; none/l/I32 use its low 32 bits, h/I16
// the low 16, ll/L/I64 all 64. Whatever else follows a percent sign (other
// conversion letters, a "*" width or precision, a width or precision above
// MaxFieldWidth, a ninth value-taking conversion, a format ending inside a
// conversion) is printed as typed and takes no value. A %c whose byte is 0
// ends the output, as a byte 0 ends every text of the language. The user's
// text is never handed to a printf-family function as it stands.
std::string RenderFormat(const std::string& format, const ArgumentValues& values);

// The message for a format string that RenderFormat cannot render in full,
// or nothing: its first conversion that is printed as typed instead
// ("Error conversion %s" with the conversion as decoded: another letter, a
// "*" or oversized width or precision, a format ending inside a
// conversion), or a ninth value-taking conversion ("Error conversions > 8").
// What the reader prints for such a conversion is not known, so the
// preview cannot show it.
std::optional<std::string> FormatProblem(const std::string& format);
