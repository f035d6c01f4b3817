#include "cli/PortOutcome.h"

#include "cli/ExitStatus.h"

Outcome OutcomeOf(const PortResult& result)
{
    switch (result.ended.end) {
    case CommandResult::Done:
        return result.differences.isEmpty() ? Outcome::Ok : Outcome::Differs;
    case CommandResult::Aborted:
        return Outcome::Interrupted;
    default: // refused or failed, as the exit status tells them apart
        return ExitStatusOf(result.ended.end) == ExitStatusOf(CommandResult::Refused) ? Outcome::Refused
                                                                                      : Outcome::Failed;
    }
}

int PortExitStatus(const PortResult& result)
{
    return OutcomeOf(result) == Outcome::Differs ? DiffersExitStatus : ExitStatusOf(result.ended.end);
}
