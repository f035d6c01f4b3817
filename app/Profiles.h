#pragma once
// The five card-type output profiles held while editing: one format string
// and one argument list per card type, 8-bit code-page text exactly as typed.

#include "format/InitialTexts.h"

#include <QByteArray>
#include <QString>

#include <array>

// Index of the card-type tabs.
enum CardType { CardDefault = 0, CardEmMarine = 1, CardMifare = 2, CardHid = 3, CardICode = 4 };
constexpr int CardTypeCount = 5;

extern std::array<QByteArray, CardTypeCount> FormatStrings;
extern std::array<QByteArray, CardTypeCount> ArgumentLists;

// The text last typed into each profile's field. A character the code page
// cannot carry becomes "?" in the profile; kept here, it can still be named
// when a write or a save refuses it. It speaks for the profile only while
// the profile holds its conversion: a profile set any other way (a read, a
// loaded file) holds text that the code page carried.
extern std::array<QString, CardTypeCount> TypedFormatStrings;
extern std::array<QString, CardTypeCount> TypedArgumentLists;
