#include "cli/ExitStatus.h"

int ExitStatusOf(CommandResult::End end)
{
    switch (end) {
    case CommandResult::Done:
        return 0;
    case CommandResult::Refused:
    case CommandResult::NotLoaded:
        return 2;
    case CommandResult::Failed:
    case CommandResult::NotOpened:
    case CommandResult::NoAnswer:
    case CommandResult::NotAcknowledged:
    case CommandResult::Unconfirmed:
    case CommandResult::PortLost:
    case CommandResult::Aborted:
    case CommandResult::NotWritten:
        break;
    }
    return 1;
}
