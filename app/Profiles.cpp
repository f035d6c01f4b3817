#include "app/Profiles.h"

const char* const DefaultFormatString = "%02X %02X %02X %02X %02X %02X %02X %02X\\r\\n";
const char* const DefaultArgumentList = "b0 b1 b2 b3 b4 b5 b6 b7";

std::array<QByteArray, CardTypeCount> FormatStrings{QByteArray(DefaultFormatString), {}, {}, {}, {}};
std::array<QByteArray, CardTypeCount> ArgumentLists{QByteArray(DefaultArgumentList), {}, {}, {}, {}};
