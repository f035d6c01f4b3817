#pragma once
// The sub-commands of vireo-cli. Each takes its own arguments (argv[0] is the
// sub-command's name) and returns the process exit status:
// 0 success, 1 the reader (or the evaluation) failed, 2 usage error or bad input.

#include <QStringList>

int RunPorts(const QStringList& args);
int RunEval(const QStringList& args);
int RunRead(const QStringList& args);
int RunWrite(const QStringList& args);
int RunFlash(const QStringList& args);
