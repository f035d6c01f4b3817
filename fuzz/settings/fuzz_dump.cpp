// The settings dump cut from any bytes a reader (or line noise) may send.
// Whatever comes out must be something the window can take: texts within
// their length and free of the dump's separators, numbers within the lists;
// what cannot be taken is named as out of range.

#include "settings/CommandSet.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
    const DumpContents dump = CutDump(input);
    for (const DumpValue& value : dump.values) {
        const SettingRow& row = RowOf(value.setting);
        bool sound = true;
        switch (row.kind) {
        case SettingKind::Text:
            sound = value.text.size() <= MaxDumpValueLength && !value.text.contains(QLatin1Char('\t'))
                    && !value.text.contains(QLatin1Char('\r'));
            break;
        case SettingKind::Flag:
            sound = value.number == 0 || value.number == 1;
            break;
        case SettingKind::Choice:
            sound = value.number >= 0 && value.number < row.choices;
            break;
        }
        if (!sound)
            std::abort();
    }
    for (const DumpFault& fault : dump.gaps.outOfRange) {
        if (IsTextSetting(fault.setting) || dump.gaps.missing.test(size_t(fault.setting)))
            std::abort(); // only flags and choices can be out of range, and only when sent
    }
    return 0;
}
