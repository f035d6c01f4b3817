// Placeholder: being written.
#include "cli/Commands.h"
#include <cstdio>
int RunRead(const QStringList&) { std::fputs("not available yet\n", stderr); return 2; }
