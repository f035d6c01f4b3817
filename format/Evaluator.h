#pragma once
// The preview evaluator: what the reader prints for a card, computed from the
// texts of the window's fields (8-bit code-page text, as typed).

#include <array>
#include <cstdint>
#include <string>

// The ten byte positions of a card that argument lists select from.
using CardBytes = std::array<std::uint8_t, 10>;

// Reads the test-data field's text ("11 22 33 44 55 66 77 88", unfilled
// positions as blanks) into the card bytes the preview uses.
CardBytes ReadTestData(const std::string& text);

// The whole preview: the rendered card line followed by the decoded no-card
// text, or the argument list's error message alone.
std::string EvaluatePreview(const std::string& format, const std::string& arguments,
                            const std::string& noCard, const std::string& testData);

// The test-data field's key filter: digits, lower-case a-f and backspace pass.
bool TestDataKeyAllowed(char16_t key);
