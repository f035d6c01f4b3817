#pragma once
// The reader's spontaneous card lines: every interval alternately a card
// line and the no-card text. They pause for a while after any input (nobody
// shows a card while configuring), and keep their rhythm after a stall.

#include "format/Evaluator.h"
#include "sim/SimTime.h"

#include <QByteArray>

#include <chrono>
#include <optional>

class SimulatedReader;

class CardLines
{
public:
    // From `now` on every `interval` (0: never), the profile `cardType`
    // rendered for `card`.
    void set(std::chrono::milliseconds interval, int cardType, const CardBytes& card, SimTime now);
    // The first line comes an interval after `now` (the reader powers up).
    void restart(SimTime now);

    struct Turn
    {
        QByteArray line; // to print now (empty: none)
        std::optional<SimTime> nextDue;
    };
    // What is due at `now`, the last input having come at `lastInput`. A
    // line due while `mayPrint` is false is skipped, its turn taken.
    Turn turn(SimTime now, std::optional<SimTime> lastInput, bool mayPrint, const SimulatedReader& reader);

private:
    std::chrono::milliseconds interval_{0};
    int cardType_ = 0;
    CardBytes card_{};
    bool cardNext_ = true; // the next line is a card line (else no-card)
    SimTime nextAt_{};
};
