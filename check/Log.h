#pragma once
// The check view's log (category "vireo.check"): what the installer typed
// and the notes the terminal showed. The bytes themselves are in the link's
// log. Off unless switched on (link/LogOutput.h).

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCheck)
