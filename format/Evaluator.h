#pragma once
// The preview evaluator: what the reader prints for a card, computed from the
// texts of the window's fields (8-bit code-page text, as typed).

#include "format/FormatLanguage.h"

#include <optional>
#include <string>

// The card bytes of every preview before the test data is read in: positions
// 8 and 9 (byte numbers Z and Y) always keep 0x00 and 0xAA.
inline constexpr CardBytes InitialCardBytes{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x00, 0xAA};

// Reads the test-data field's text ("11 22 33 44 55 66 77 88", literal spaces
// kept, unfilled positions as blanks) into positions 0 to 7 of the initial
// card bytes. Positions 0 to 6 each take the part before the next space;
// position 7 takes what remains. A part is read as hexadecimal after leading
// blanks; its low eight bits become the byte, and a part without a leading
// hex digit leaves the position's initial byte. Once the spaces run out, the
// positions up to 6 read nothing and the whole rest goes to position 7.
CardBytes ReadTestData(const std::string& text);

// Why a card type's profile cannot be previewed, or nothing: the argument
// list's error (ParseArgumentList), else the format string's (FormatProblem).
std::optional<std::string> PreviewProblem(const std::string& format, const std::string& arguments);

// The whole preview: the rendered card line followed by the decoded no-card
// text, or PreviewProblem's message alone. Texts of any length.
std::string EvaluatePreview(const std::string& format, const std::string& arguments, const std::string& noCard,
                            const std::string& testData);

// The test-data field's key filter: digits, lower-case a-f and backspace (8)
// pass; everything else is discarded before the field sees it.
bool TestDataKeyAllowed(char16_t key);
