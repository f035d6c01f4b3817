#pragma once
// vireo-cli's log (category "vireo.cli"): the command run, each port's
// outcome, a stop by signal. Off unless switched on (--verbose,
// link/LogOutput.h).

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCli)
