// Placeholder: being written.
#include "cli/Commands.h"
#include <cstdio>
int RunWrite(const QStringList&) { std::fputs("not available yet\n", stderr); return 2; }
