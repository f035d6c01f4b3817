#include "format/Evaluator.h"

#include "format/CharClass.h"

#include <optional>
#include <string_view>

namespace {

// One group of the test data, read like scanf's "%X": leading blanks are
// skipped, then every hexadecimal digit that follows is taken. Only the low
// eight bits are kept (a group writes one byte, however many digits it has).
std::optional<std::uint8_t> ReadHexGroup(std::string_view part)
{
    size_t i = 0;
    while (i < part.size() && IsCSpace(part[i]))
        ++i;
    if (i == part.size() || HexDigitValue(part[i]) < 0)
        return std::nullopt;
    unsigned value = 0;
    for (; i < part.size() && HexDigitValue(part[i]) >= 0; ++i)
        value = (value * 16 + static_cast<unsigned>(HexDigitValue(part[i]))) & 0xFFu;
    return static_cast<std::uint8_t>(value);
}

} // namespace

CardBytes ReadTestData(const std::string& text)
{
    CardBytes bytes = InitialCardBytes;
    std::string_view rest(text);
    for (size_t position = 0; position < 7; ++position) {
        const size_t space = rest.find(' ');
        if (space == std::string_view::npos)
            continue; // out of spaces: nothing read here, the rest goes to position 7
        if (const auto byte = ReadHexGroup(rest.substr(0, space)))
            bytes[position] = *byte;
        rest.remove_prefix(space + 1);
    }
    if (const auto byte = ReadHexGroup(rest))
        bytes[7] = *byte;
    return bytes;
}

std::optional<std::string> PreviewProblem(const std::string& format, const std::string& arguments)
{
    if (std::optional<std::string> error = ParseArgumentList(arguments).error)
        return error;
    return FormatProblem(format);
}

std::string EvaluatePreview(const std::string& format, const std::string& arguments, const std::string& noCard,
                            const std::string& testData)
{
    if (std::optional<std::string> problem = PreviewProblem(format, arguments))
        return *problem;
    const ParsedArguments parsed = ParseArgumentList(arguments);
    std::string result = RenderFormat(format, BuildArgumentValues(parsed.arguments, ReadTestData(testData)));
    result += DecodeEscapes(noCard);
    return result;
}

bool TestDataKeyAllowed(char16_t key)
{
    return (key >= u'0' && key <= u'9') || (key >= u'a' && key <= u'f') || key == 8;
}
