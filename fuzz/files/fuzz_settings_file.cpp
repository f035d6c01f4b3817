// The settings-file reader and its checks on any bytes. Whatever it accepts
// must come back unchanged through the writer and the reader again.

#include "files/SettingsFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
    SettingValues data;
    QString error;
    if (!ParseSettingsFile(input, &data, &error, NetworkKey::Read)) {
        if (error.isEmpty())
            std::abort(); // every refusal says why
        return 0;
    }
    // An empty byte order is not written, so it reads back as the default.
    SettingValues expected = data;
    if (expected.text(Setting::ByteOrder).isEmpty())
        expected.text(Setting::ByteOrder) = SettingValues().text(Setting::ByteOrder);
    SettingValues again;
    if (!ParseSettingsFile(SettingsFileBytes(data), &again, &error, NetworkKey::Read) || !(again == expected))
        std::abort();
    return 0;
}
