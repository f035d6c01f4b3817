#pragma once
// The sub-commands of vireo-cli. Each takes its own arguments (args[0] is the
// sub-command's name) and returns the process exit status (cli/ExitStatus.h):
// 0 success, 1 the reader (or the evaluation) failed, 2 usage error or bad
// input; diff also 3, a reader differs from the file.

#include <QStringList>

int RunPorts(const QStringList& args);
int RunEval(const QStringList& args);
// The support report.
int RunReport(const QStringList& args);
// read, write, flash and diff, on one port or many.
int RunReaderCommand(const QStringList& args);
