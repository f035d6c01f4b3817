#pragma once
// The settings file (.CFG): the window's settings as one line of JSON.
//
// Written form, byte for byte, e.g.: {"k7_emulation":"0","repeat":"0",
// "wiegand":"0","order":"01234567","formats":[five strings],
// "arguments":[five strings],"no_card":"..."} followed by CR LF, in the
// 8-bit code page (see format/CodePage.h), without a byte-order mark. The
// keys, their order and which setting each holds come from the settings'
// table (settings/SettingTable.h): a flag is written 0 or 1, a choice as
// the position in its list (-1: none), a text as it is. Every value is a
// JSON string. Inside a string a backslash is written as two and a
// double quote as backslash + quote; every other byte, control characters and
// line breaks included, is written as it is, as the earlier Windows
// configurator did, so its files and ours read alike. A text key ("order",
// "no_card") is left out when empty, a number without a value too:
// `vireo-cli read` adds "network" after them, the window never does. A file
// with "network" (vireo-cli's) keeps the empty text keys as well.
// Should the code-page bytes happen to be valid UTF-8 as well (a capital
// letter right before « ° № and the like, and no other non-ASCII text), the
// first non-ASCII character is written as a \uXXXX escape instead, so that
// the file cannot be taken for UTF-8.
//
// Reading accepts any JSON object (see files/JsonReader.h): keys in any
// order, unknown keys ignored, the first of duplicate keys counts, a JSON
// number stands for its text; files/FileEncoding.h tells which encoding
// the file is in. The whole file is validated before anything is returned,
// so a caller applies all of it or nothing.

#include "files/FileReplacement.h"
#include "link/Result.h"
#include "settings/SettingValues.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Whether the loader reads the keys only vireo-cli's files carry (the
// network mode). The window ignores them.
enum class NetworkKey { Ignore, Read };

// Files larger than this are refused without being read.
constexpr qint64 SettingsFileMaxBytes = 1024 * 1024;
// Longest text a file may hold: the window's text fields hold no more, and
// a longer text would be cut without a word.
constexpr qsizetype SettingsFileMaxTextLength = 32767;

// Load error when the chosen file is not there.
extern const char* const FileDoesNotExistMessage; // "File does not exist."

// The bytes of the file for `values`. "network" is written only when set,
// and then every key, empty texts too.
QByteArray SettingsFileBytes(const SettingValues& values);

// What a settings file holds, as it loaded.
struct SettingsFileContent
{
    // Keys that are missing take the values of a new SettingValues.
    SettingValues values;
    // What the file holds that is not taken as it stands, one sentence
    // each: the keys of the settings in the order they are read, then the
    // others in file order. A key of the earlier program's files that is
    // missing (its default is taken; a key added since, and "network",
    // which is optional to vireo-cli, are taken without a word: older files
    // lack them), a flag or a Wiegand position off its values, a
    // byte order that is not eight digits 0 to 7, an array of more than
    // five texts, a key of no setting, a key given again.
    QStringList notes;
};

// Decodes, parses and validates the bytes of a settings file. NotLoaded,
// with one Russian sentence that says what is wrong, when: the bytes break
// the encoding their byte-order mark declares; the text is not JSON or not
// one object; "formats" or "arguments" missing, not an array, or with fewer
// than five elements (more are ignored) that are strings or numbers;
// "order" or "no_card" not a string or number; "k7_emulation", "repeat",
// "wiegand" (and with NetworkKey::Read "network") not a decimal integer: an
// optional sign and ASCII digits, no blanks, within the range of int;
// "network" outside 0..2; a text longer than SettingsFileMaxTextLength or
// holding a character the code page cannot carry (it would become "?").
// The window's keys load as the earlier program loaded them: a flag takes
// any number but 0 as on, a list position is kept even off the list.
Result<SettingsFileContent> ParseSettingsFile(const QByteArray& bytes, NetworkKey network = NetworkKey::Ignore);

// The bytes of the settings file at `path`. NotLoaded:
// FileDoesNotExistMessage; the file cannot be opened or read; it is larger
// than SettingsFileMaxBytes.
Result<QByteArray> ReadSettingsFileBytes(const QString& path);

// Reads the file at `path` (ReadSettingsFileBytes) and parses it as
// ParseSettingsFile does.
Result<SettingsFileContent> LoadSettingsFile(const QString& path, NetworkKey network = NetworkKey::Ignore);

// Writes SettingsFileBytes(values) to `path` whole or not at all (see
// files/FileReplacement.h): a failure (a full disk, no permission, a
// read-only file, a crash) leaves any old file as it was. `links` says
// what a symlink at `path` means. NotWritten with a Russian message naming
// the file and the reason.
CommandResult SaveSettingsFile(const QString& path, const SettingValues& values, LinkAtName links = LinkAtName::Follow);
