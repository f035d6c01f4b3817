// The settings-file reader and its checks on any bytes. Whatever it accepts
// must come back unchanged through the writer and the reader again.

#include "files/SettingsFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
    const Result<SettingsFileContent> parsed = ParseSettingsFile(input, NetworkKey::Read);
    if (!parsed.succeeded()) {
        if (parsed.failure().end != CommandResult::NotLoaded || parsed.failure().message.isEmpty())
            std::abort(); // every refusal says why
        return 0;
    }
    const SettingValues& data = parsed->values;
    // An empty byte order is written only into vireo-cli's files (those with
    // a network mode); left out of the others, it reads back as the default.
    SettingValues expected = data;
    if (!expected.number(Setting::Network).has_value() && expected.text(Setting::ByteOrder).isEmpty())
        expected.text(Setting::ByteOrder) = SettingValues().text(Setting::ByteOrder);
    const Result<SettingsFileContent> again = ParseSettingsFile(SettingsFileBytes(data), NetworkKey::Read);
    if (!again.succeeded() || !(again->values == expected))
        std::abort();
    return 0;
}
