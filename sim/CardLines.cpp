#include "sim/CardLines.h"

#include "sim/SimulatedReader.h"

#include <algorithm>

namespace {

// Nobody presents a card to a reader that is being configured: card lines
// pause while requests come in.
constexpr std::chrono::milliseconds QuietAfterInput{5000};

} // namespace

void CardLines::set(std::chrono::milliseconds interval, int cardType, const CardBytes& card, SimTime now)
{
    interval_ = std::max(interval, std::chrono::milliseconds(0));
    cardType_ = cardType;
    card_ = card;
    cardNext_ = true;
    restart(now);
}

void CardLines::restart(SimTime now)
{
    nextAt_ = now + interval_;
}

CardLines::Turn CardLines::turn(SimTime now, std::optional<SimTime> lastInput, bool mayPrint,
                                const SimulatedReader& reader)
{
    if (interval_.count() <= 0)
        return {};
    if (now < nextAt_)
        return {{}, nextAt_};
    if (lastInput && now < *lastInput + QuietAfterInput) {
        nextAt_ = *lastInput + QuietAfterInput;
        return {{}, nextAt_};
    }
    Turn turn;
    if (mayPrint)
        turn.line = cardNext_ ? reader.cardLine(cardType_, card_) : reader.noCardLine();
    cardNext_ = !cardNext_;
    nextAt_ += interval_;
    if (nextAt_ <= now) // fell behind (a stalled line): keep the rhythm from now on
        nextAt_ = now + interval_;
    turn.nextDue = nextAt_;
    return turn;
}
