#include "app/Profiles.h"

std::array<QByteArray, CardTypeCount> FormatStrings{QByteArray(DefaultFormatString), {}, {}, {}, {}};
std::array<QByteArray, CardTypeCount> ArgumentLists{QByteArray(DefaultArgumentList), {}, {}, {}, {}};
