#include "link/CommandResult.h"

MessageKind CommandResult::kind() const
{
    switch (end) {
    case Done:
        return MessageKind::Information;
    case Refused:
        return MessageKind::Warning;
    case Failed:
    case NotOpened:
    case NoAnswer:
    case NotAcknowledged:
    case Unconfirmed:
    case PortLost:
    case Aborted:
    case NotLoaded:
    case NotWritten:
        break;
    }
    return MessageKind::Critical;
}
