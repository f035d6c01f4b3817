#include "check/TerminalView.h"
