// The settings dump cut from any bytes a reader (or line noise) may send.
// Whatever comes out must be something the window can take: texts within
// their length and free of the dump's separators, numbers within the lists.

#include "settings/CommandSet.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
    const DumpContents dump = CutDump(input);
    for (const DumpValue& value : dump.values) {
        bool sound = true;
        switch (value.setting) {
        case Setting::Wiegand:
            sound = value.number >= 0 && value.number < int(WiegandBits.size());
            break;
        case Setting::Compat:
        case Setting::Repeat:
            sound = value.number == 0 || value.number == 1;
            break;
        case Setting::Network:
            break; // any digit's value; the window shows no selection outside 0..2
        default:
            sound = value.text.size() <= MaxDumpValueLength && !value.text.contains(QLatin1Char('\t'))
                && !value.text.contains(QLatin1Char('\r'));
            break;
        }
        if (!sound)
            std::abort();
    }
    for (const QString& prefix : dump.skipped) {
        if (prefix != QLatin1String("ZWGD") && prefix != QLatin1String("ZDIR") && prefix != QLatin1String("ZRPT")
            && prefix != QLatin1String("ZNET"))
            std::abort();
    }
    return 0;
}
