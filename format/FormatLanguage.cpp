#include "format/FormatLanguage.h"

#include "format/CharClass.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

// The byte of a \x sequence: its (at most two) characters read as strtol reads
// a base-16 number, keeping the low eight bits.
char ReadEscapedByte(std::string_view digits)
{
    size_t i = 0;
    while (i < digits.size() && IsCSpace(digits[i]))
        ++i;
    bool negative = false;
    if (i < digits.size() && (digits[i] == '+' || digits[i] == '-')) {
        negative = digits[i] == '-';
        ++i;
    }
    unsigned value = 0;
    for (; i < digits.size() && HexDigitValue(digits[i]) >= 0; ++i)
        value = value * 16 + static_cast<unsigned>(HexDigitValue(digits[i]));
    if (negative)
        value = 0u - value;
    return static_cast<char>(value & 0xFFu);
}

// Bytes of a value per type letter; 0 for anything else.
size_t typeWidth(char type)
{
    switch (type) {
    case 'b':
        return 1;
    case 'w':
        return 2;
    case 'i':
        return 4;
    case 'm':
        return 8;
    default:
        return 0;
    }
}

bool isArgumentListChar(char c)
{
    return (c >= '0' && c <= '9') || c == ' ' || c == 'b' || c == 'w' || c == 'i' || c == 'm';
}

ParsedArguments Failure(std::string message)
{
    ParsedArguments result;
    result.error = std::move(message);
    return result;
}

// One conversion of a format string, from its percent sign to its letter.
struct Conversion
{
    enum class Kind { AsTyped, Percent, Value };
    Kind kind = Kind::AsTyped;
    bool leftAlign = false, plus = false, blank = false, alternate = false, zeroPad = false;
    int width = -1;     // -1: none given
    int precision = -1; // -1: none given
    int bits = 32;      // how much of the value the conversion uses
    char letter = 0;
};

// Parses the conversion starting at text[percent] == '%'. Returns the index
// just past it (past its letter, or the end of the text when it is cut off).
size_t ParseConversion(std::string_view text, size_t percent, Conversion& conversion)
{
    size_t i = percent + 1;
    for (; i < text.size() && std::string_view("-+ #0").find(text[i]) != std::string_view::npos; ++i) {
        switch (text[i]) {
        case '-':
            conversion.leftAlign = true;
            break;
        case '+':
            conversion.plus = true;
            break;
        case ' ':
            conversion.blank = true;
            break;
        case '#':
            conversion.alternate = true;
            break;
        default:
            conversion.zeroPad = true;
            break;
        }
    }

    bool supported = true;
    // A run of digits, saturating just above the bound so that any number of
    // digits is read in linear time; "*" (a value-supplied field) is refused.
    const auto readNumber = [&](int& number) {
        if (i < text.size() && text[i] == '*') {
            supported = false;
            ++i;
            return;
        }
        number = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            number = std::min(number * 10 + (text[i] - '0'), MaxFieldWidth + 1);
        if (number > MaxFieldWidth)
            supported = false;
    };
    if (i < text.size() && (text[i] == '*' || (text[i] >= '1' && text[i] <= '9')))
        readNumber(conversion.width);
    if (i < text.size() && text[i] == '.') {
        ++i;
        readNumber(conversion.precision);
    }

    const std::string_view rest = text.substr(i);
    static constexpr struct
    {
        std::string_view text;
        int bits;
    } lengthModifiers[] = {{"ll", 64}, {"l", 32}, {"h", 16}, {"L", 64}, {"I64", 64}, {"I32", 32}, {"I16", 16}};
    for (const auto& modifier : lengthModifiers) {
        if (rest.starts_with(modifier.text)) {
            conversion.bits = modifier.bits;
            i += modifier.text.size();
            break;
        }
    }

    if (i >= text.size())
        return text.size();
    conversion.letter = text[i++];
    if (conversion.letter == '%' && i == percent + 2)
        conversion.kind = Conversion::Kind::Percent;
    else if (supported && std::string_view("diouxXc").find(conversion.letter) != std::string_view::npos)
        conversion.kind = Conversion::Kind::Value;
    return i;
}

// Appends one value-taking conversion. False when the conversion yields a
// byte 0, which ends the output.
bool AppendValue(const Conversion& conversion, std::uint64_t value, std::string& out)
{
    if (conversion.letter == 'c') {
        const std::string byte(1, static_cast<char>(value & 0xFFu));
        const size_t padding = conversion.width > 1 ? static_cast<size_t>(conversion.width - 1) : 0;
        const std::string field =
            conversion.leftAlign ? byte + std::string(padding, ' ') : std::string(padding, ' ') + byte;
        const size_t end = field.find('\0');
        out.append(field, 0, end);
        return end == std::string::npos;
    }

    // One validated conversion, rebuilt from its parts, with only the flags
    // that are defined for it; the value is passed with the matching type.
    const bool isSigned = conversion.letter == 'd' || conversion.letter == 'i';
    std::string conversionText = "%";
    if (conversion.leftAlign)
        conversionText += '-';
    if (conversion.plus && isSigned)
        conversionText += '+';
    if (conversion.blank && isSigned)
        conversionText += ' ';
    if (conversion.alternate && !isSigned && conversion.letter != 'u')
        conversionText += '#';
    if (conversion.zeroPad)
        conversionText += '0';
    if (conversion.width >= 0)
        conversionText += std::to_string(conversion.width);
    if (conversion.precision >= 0)
        conversionText += '.' + std::to_string(conversion.precision);
    if (conversion.bits == 64)
        conversionText += "ll";
    conversionText += isSigned ? 'd' : conversion.letter;

    // Widest field: a bounded precision plus sign or prefix, or a bounded width.
    char buffer[MaxFieldWidth + 16];
    int length = 0;
    switch (conversion.bits) {
    case 16:
        length = isSigned ? std::snprintf(buffer, sizeof buffer, conversionText.c_str(),
                                          int(static_cast<std::int16_t>(value)))
                          : std::snprintf(buffer, sizeof buffer, conversionText.c_str(),
                                          unsigned(static_cast<std::uint16_t>(value)));
        break;
    case 32:
        length = isSigned ? std::snprintf(buffer, sizeof buffer, conversionText.c_str(),
                                          int(static_cast<std::int32_t>(value)))
                          : std::snprintf(buffer, sizeof buffer, conversionText.c_str(),
                                          unsigned(static_cast<std::uint32_t>(value)));
        break;
    default:
        length = isSigned ? std::snprintf(buffer, sizeof buffer, conversionText.c_str(), static_cast<long long>(value))
                          : std::snprintf(buffer, sizeof buffer, conversionText.c_str(),
                                          static_cast<unsigned long long>(value));
        break;
    }
    if (length > 0)
        out.append(buffer, std::min(static_cast<size_t>(length), sizeof buffer - 1));
    return true;
}

} // namespace

std::string DecodeEscapes(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\0')
            break;
        if (c != '\\' || i + 1 == text.size()) {
            out += c;
            ++i;
            continue;
        }
        switch (text[i + 1]) {
        case '\\':
            out += '\\';
            i += 2;
            break;
        case 'n':
            out += '\n';
            i += 2;
            break;
        case 'r':
            out += '\r';
            i += 2;
            break;
        case 't':
            out += '\t';
            i += 2;
            break;
        case 'x': {
            // Always takes the two characters after the x, whatever they are.
            const size_t start = i + 2;
            const size_t count = std::min<size_t>(2, text.size() - start);
            const char byte = ReadEscapedByte(std::string_view(text).substr(start, count));
            if (byte == '\0')
                return out;
            out += byte;
            i = start + count;
            break;
        }
        default:
            // Not an escape: the backslash stands, the next character is read normally.
            out += '\\';
            ++i;
            break;
        }
    }
    return out;
}

ParsedArguments ParseArgumentList(const std::string& list)
{
    // Z and Y are the byte numbers 8 and 9; every character is checked before
    // any token is looked at.
    std::string normalised = list;
    for (char& c : normalised) {
        if (c == 'Z')
            c = '8';
        else if (c == 'Y')
            c = '9';
        if (!isArgumentListChar(c))
            return Failure("Error char in arg");
    }

    ParsedArguments result;
    const std::string_view text(normalised);
    for (size_t start = text.find_first_not_of(' '); start != std::string_view::npos;
         start = text.find_first_not_of(' ', start)) {
        const size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view token = text.substr(start, end - start);
        start = end;

        if (result.arguments.size() == MaxArguments)
            return Failure(TooManyArgumentsMessage);
        if (token.size() < 2)
            return Failure("Error len arg < 2");
        const char type = token[0];
        const size_t width = typeWidth(type);
        if (width == 0)
            return Failure("Error unknown type");
        if (token.size() != width + 1)
            return Failure(std::string("Error len for ") + type);

        ArgumentSpec argument{type, {}};
        for (size_t k = 1; k < token.size(); ++k) {
            if (token[k] < '0' || token[k] > '9')
                return Failure("Error bytenum " + std::to_string(k + 1) + " for " + type);
            argument.byteNumbers.push_back(token[k] - '0');
        }
        result.arguments.push_back(std::move(argument));
    }
    return result;
}

ArgumentValues BuildArgumentValues(const std::vector<ArgumentSpec>& arguments, const CardBytes& bytes)
{
    ArgumentValues values{};
    const size_t count = std::min(arguments.size(), values.size());
    for (size_t a = 0; a < count; ++a) {
        const ArgumentSpec& argument = arguments[a];
        const size_t used = std::min(argument.byteNumbers.size(), typeWidth(argument.type));
        for (size_t k = 0; k < used; ++k) {
            const int number = argument.byteNumbers[k];
            if (number >= 0 && number < static_cast<int>(bytes.size()))
                values[a] |= std::uint64_t{bytes[static_cast<size_t>(number)]} << (8 * k);
        }
    }
    return values;
}

std::string RenderFormat(const std::string& format, const ArgumentValues& values)
{
    const std::string decoded = DecodeEscapes(format);
    const std::string_view text(decoded);
    std::string out;
    out.reserve(text.size() + 64);
    size_t nextValue = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t percent = text.find('%', i);
        if (percent == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, percent - i));

        Conversion conversion;
        i = ParseConversion(text, percent, conversion);
        if (conversion.kind == Conversion::Kind::Percent) {
            out += '%';
        } else if (conversion.kind == Conversion::Kind::Value && nextValue < values.size()) {
            if (!AppendValue(conversion, values[nextValue++], out))
                break;
        } else {
            out.append(text.substr(percent, i - percent));
        }
    }
    return out;
}

std::optional<std::string> FormatProblem(const std::string& format)
{
    const std::string decoded = DecodeEscapes(format);
    const std::string_view text(decoded);
    size_t values = 0;
    for (size_t percent = text.find('%'); percent != std::string_view::npos; percent = text.find('%', percent)) {
        Conversion conversion;
        const size_t end = ParseConversion(text, percent, conversion);
        if (conversion.kind == Conversion::Kind::AsTyped)
            return "Error conversion " + std::string(text.substr(percent, end - percent));
        if (conversion.kind == Conversion::Kind::Value && ++values > std::tuple_size_v<ArgumentValues>)
            return std::string(TooManyConversionsMessage);
        percent = end;
    }
    return std::nullopt;
}
