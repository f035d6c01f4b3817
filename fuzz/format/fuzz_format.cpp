// Feeds any bytes to the format language as a stored text: decoded, parsed as
// an argument list and rendered as a format string. Besides the sanitizers'
// checks, it traps when a result breaks what the language promises.

#include "format/FormatLanguage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::string decoded = DecodeEscapes(text);
    Require(decoded.size() <= text.size());
    Require(decoded.find('\0') == std::string::npos);

    const ParsedArguments parsed = ParseArgumentList(text);
    Require(!parsed.error || parsed.arguments.empty());
    Require(parsed.arguments.size() <= MaxArguments);
    for (const ArgumentSpec& argument : parsed.arguments) {
        for (int number : argument.byteNumbers)
            Require(number >= 0 && number <= 9);
    }

    // Values from the input itself, so that every bit pattern gets rendered.
    ArgumentValues values{};
    std::memcpy(values.data(), data, std::min(size, sizeof values));
    const CardBytes card{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x00, 0xAA};
    if (!parsed.error)
        values = BuildArgumentValues(parsed.arguments, card);

    const std::string rendered = RenderFormat(text, values);
    // Eight conversions at most are expanded, each to a bounded field; the
    // rest of the output is the decoded text or shorter.
    Require(rendered.size() <= decoded.size() + 8 * (MaxFieldWidth + 2));
    Require(rendered.find('\0') == std::string::npos);
    return 0;
}
