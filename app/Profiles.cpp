#include "app/Profiles.h"

std::array<QByteArray, CardTypeCount> FormatStrings{QByteArray(DefaultFormatString), {}, {}, {}, {}};
std::array<QByteArray, CardTypeCount> ArgumentLists{QByteArray(DefaultArgumentList), {}, {}, {}, {}};
std::array<QString, CardTypeCount> TypedFormatStrings;
std::array<QString, CardTypeCount> TypedArgumentLists;
