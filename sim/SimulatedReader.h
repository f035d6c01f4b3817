#pragma once
// What the simulated reader does with the bytes it receives, free of any
// pseudo-terminal or timing: the command set of the running firmware, the
// boot loader it hands over to, and the card lines it prints. The simulator
// drives one of these from its line (SimulatorCore), under its lock.

#include "sim/ReaderSimulator.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <optional>

class SimulatedReader
{
public:
    // Takes one received byte; returns the reply it completes, if any.
    std::optional<QByteArray> take(char byte);

    // The card line of profile `cardType` rendered for `card`; empty when the
    // profile's argument list does not parse or cardType is out of range.
    QByteArray cardLine(int cardType, const CardBytes& card) const;
    // The no-card text with its escapes expanded.
    QByteArray noCardLine() const;

    // Back to the running firmware, as after a reset.
    void leaveBootLoader();

    // --- the reader's state
    ReaderSettings settings;
    ReaderSettings storedSettings;
    int storeCount = 0;

    bool inBootLoader = false;
    int greetingsReceived = 0;
    QList<QByteArray> bootFrames;

    // --- behaviour chosen by the test
    QHash<QByteArray, QByteArray> errorReplies; // mnemonic -> reply
    QByteArray verbatimDump;                    // empty: the dump is generated
    QHash<QByteArray, QByteArray> dumpItems;    // mnemonic -> the item in its place (empty: none)
    int textLimit = 0;                          // 0: texts are kept whole
    int greetingAnswerAttempt = 0;              // 0: every greeting is answered
    int unacknowledgedFrame = -1;

private:
    std::optional<QByteArray> takeInReaderMode(char byte);
    std::optional<QByteArray> takeInBootLoader(char byte);
    std::optional<QByteArray> answer(const QByteArray& request);
    std::optional<QByteArray> answerFrame(const QByteArray& frame);
    QByteArray dump() const;

    QByteArray request_;        // bytes since the last CR
    bool skipLineFeed_ = false; // a numeric request's CR LF: the LF belongs to it
    QByteArray frame_;          // decoded bytes of the boot frame being received
    bool escaped_ = false;      // the last boot byte was the SLIP escape
    bool greetingAnswered_ = false;
};
