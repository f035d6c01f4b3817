#pragma once
// The one code-page layer of the program. Every text that moves between a
// widget (wide text) and the 8-bit world of the reader, the profiles and the
// settings files goes through these two functions.
//
// The 8-bit code page is the system's "ANSI" code page on Windows and
// Windows-1251 elsewhere: the installers are Russian-speaking and their
// files come from Windows. A character the code page lacks becomes '?',
// as a Windows conversion does: whatever must not be altered on its way
// (a setting for the reader) is checked with FirstUncarriedCharacter first.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

QByteArray ToAnsi(const QString& text);
QString FromAnsi(const QByteArray& bytes);

// The first character of `text` that the code page cannot carry (ToAnsi
// would put "?" in its place), as a code point: a character outside the
// BMP, such as an emoji, is one; so is a lone surrogate. Nothing when
// every character goes through unchanged.
std::optional<char32_t> FirstUncarriedCharacter(QStringView text);

// How messages show such a character: «é» (U+00E9), the code making an
// invisible one visible.
QString ShownCharacter(char32_t character);
