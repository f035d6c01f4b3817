#pragma once
// The five card-type output profiles held while editing: one format string
// and one argument list per card type, 8-bit code-page text exactly as typed.

#include "format/InitialTexts.h"

#include <QByteArray>

#include <array>

// Index of the card-type tabs.
enum CardType { CardDefault = 0, CardEmMarine = 1, CardMifare = 2, CardHid = 3, CardICode = 4 };
constexpr int CardTypeCount = 5;

extern std::array<QByteArray, CardTypeCount> FormatStrings;
extern std::array<QByteArray, CardTypeCount> ArgumentLists;
