#pragma once
// The options of `read`, `write`, `flash` and `diff` -- each one's names,
// value and help text in one place, for the parser and the help alike --
// and the commands' help texts.

#include "cli/ReaderCommandLine.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>

enum class Option { Output, Config, Network, Strict, Verify, Image, Backup, Restore, Json, Jobs, Verbose, Help };

// The option as the parser takes it: its names and value name.
QCommandLineOption CommandLineOption(Option option);

// How messages name the option: "--config", "-o/--output".
QString OptionName(Option option);

// The options `command` takes, in the order its help lists them.
QList<Option> OptionsOf(Command command);

// The "Usage:" lines of the command: its single-port and batch forms.
QString ReaderCommandUsage(Command command);

// The progress line of a one-port flash: "PORT: блок I из N".
QString FlashProgressLine(const QString& port, const QString& done, const QString& total);

// The whole help of the command (--help).
QString ReaderCommandHelp(Command command);
