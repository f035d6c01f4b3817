// A flag's row gives its file default, or the table does not compile: a
// settings file older than the flag must not turn it on. Built once as it
// stands, and once without the default, which must fail.

#include "settings/SettingTable.h"

[[maybe_unused]] constexpr SettingRow Row = FlagRow{.setting = Setting::Repeat,
                                                    .mnemonic = "ZRPT",
                                                    .file = {"repeat"},
#ifndef WITHOUT_THE_FILE_DEFAULT
                                                    .fileDefault = 0,
#endif
                                                    .name = "Повтор(485/232)",
                                                    .failureMessage = "Ошибка установки повтора."};
