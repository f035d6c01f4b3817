#include "cli/PortOutcome.h"

#include "cli/ExitStatus.h"

Outcome OutcomeOf(const PortResult& result)
{
    switch (result.ended.end) {
    case CommandResult::Done:
        return result.differences.isEmpty() ? Outcome::Ok : Outcome::Differs;
    case CommandResult::Refused:
    case CommandResult::NotLoaded:
        return Outcome::Refused;
    case CommandResult::Aborted:
        return Outcome::Interrupted;
    case CommandResult::Failed:
    case CommandResult::NotOpened:
    case CommandResult::NoAnswer:
    case CommandResult::NotAcknowledged:
    case CommandResult::Unconfirmed:
    case CommandResult::PortLost:
    case CommandResult::NotWritten:
        break;
    }
    return Outcome::Failed;
}

int PortExitStatus(const PortResult& result)
{
    return OutcomeOf(result) == Outcome::Differs ? DiffersExitStatus : ExitStatusOf(result.ended.end);
}
