#pragma once
// The texts every start of the program begins with, exactly as typed
// (a backslash is a backslash): the Default profile, the no-card text and
// the test data of the preview.

inline constexpr const char* DefaultFormatString = "%02X %02X %02X %02X %02X %02X %02X %02X\\r\\n";
inline constexpr const char* DefaultArgumentList = "b0 b1 b2 b3 b4 b5 b6 b7";
inline constexpr const char* DefaultNoCardText = "No Card\\r\\n";
inline constexpr const char* DefaultTestData = "11 22 33 44 55 66 77 88";
