#pragma once
// The one code-page layer of the program. Every text that moves between a
// widget (wide text) and the 8-bit world of the reader, the profiles and the
// settings files goes through these two functions.
//
// The 8-bit code page is the system's "ANSI" code page on Windows and
// Windows-1251 elsewhere: the installers are Russian-speaking and their
// files come from Windows. A character the code page lacks becomes '?',
// as a Windows conversion does.

#include <QByteArray>
#include <QString>

QByteArray ToAnsi(const QString& text);
QString FromAnsi(const QByteArray& bytes);
