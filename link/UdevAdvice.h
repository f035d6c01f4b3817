#pragma once
// Commands for the installer to copy, which make a system service leave a
// serial adapter alone through udev: ModemManager (which probes every new
// port for a modem, holding it for seconds after plugging) and brltty
// (which takes some adapters for braille displays). Only shown, never run;
// whatever comes from outside (ids, names, paths) is checked or quoted so
// that a command does what it says.

#include <QString>
#include <QStringList>

#include <optional>

struct SysfsTty;

// Where the rule that keeps ModemManager off goes.
inline constexpr char ModemManagerRuleFile[] = "/etc/udev/rules.d/70-vireo-mm-ignore.rules";

// `text` as one shell word: as it is when it holds nothing a shell treats
// specially, else between single quotes.
QString ShellWord(const QString& text);

// The udev rule line that marks the adapter of `tty` for ModemManager to
// ignore: by its USB ids, or by the tty's kernel name when it is no USB
// device; empty when there is nothing safe to match.
QString ModemManagerRule(const SysfsTty& tty);

// The commands that add that rule to ModemManagerRuleFile and make udev
// reload its rules, one a line; empty when there is no rule.
QString ModemManagerRuleCommands(const SysfsTty& tty);

// brltty's udev rule files that claim the adapter with these ids, as the
// system names them: of each rule file whose name holds "brltty", the one
// udev takes (/etc/udev/rules.d before /run, /usr/local/lib, /usr/lib and
// /lib), when one of its lines that is no comment matches the ids as
// brltty's rules write them (ENV{PRODUCT}=="1a86/7523/*"). `root` is put
// before every folder.
QStringList BrlttyRuleFiles(quint16 vendorId, quint16 productId, const QString& root = QString());

// The commands that turn those lines into comments -- each file copied into
// /etc/udev/rules.d with the lines commented out, where it hides the
// packaged one (a file there already is changed in place) -- and make udev
// reload its rules, one a line; empty without files.
QString BrlttyRuleCommands(const QStringList& files, quint16 vendorId, quint16 productId);
