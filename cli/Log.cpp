#include "cli/Log.h"

// Nothing, not even a warning, unless a logging rule switches it on.
Q_LOGGING_CATEGORY(lcCli, "vireo.cli", QtFatalMsg)
