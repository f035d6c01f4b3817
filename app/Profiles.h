#pragma once
// The five card-type output profiles held while editing: one format string
// and one argument list per card type, 8-bit code-page text exactly as typed.

#include <QByteArray>

#include <array>

// Index of the card-type tabs.
enum CardType { CardDefault = 0, CardEmMarine = 1, CardMifare = 2, CardHid = 3, CardICode = 4 };
constexpr int CardTypeCount = 5;

extern std::array<QByteArray, CardTypeCount> FormatStrings;
extern std::array<QByteArray, CardTypeCount> ArgumentLists;

// The Default profile every start begins with.
extern const char* const DefaultFormatString;  // %02X ... %02X\r\n, backslashes as typed
extern const char* const DefaultArgumentList;  // b0 b1 b2 b3 b4 b5 b6 b7
