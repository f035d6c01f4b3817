#include "cli/ProgressBoard.h"

#include "cli/TextOutput.h"
#include "format/PrintableText.h"
#include "runner/PortRunner.h"

#include <cstdio>

namespace {

constexpr int BarWidth = 20;

} // namespace

ProgressBoard::ProgressBoard(const PortRunner& runner, const QStringList& ports)
    : runner_(runner), terminal_(StandardErrorTerminal()), shownStep_(size_t(ports.size()), -1)
{
    for (const QString& port : ports) {
        ports_.append(PrintableText(port));
        portWidth_ = std::max(portWidth_, ports_.last().size());
    }
    if (terminal_.inPlace)
        draw(false);
    redraw_.setSingleShot(true);
    redraw_.setInterval(100);
    QObject::connect(&redraw_, &QTimer::timeout, &redraw_, [this] { draw(true); });
}

void ProgressBoard::update(size_t index)
{
    const PortState& state = runner_.state(index);
    if (terminal_.inPlace) {
        // Redrawn ten times a second at most, at once when a port ends.
        if (state.finished) {
            redraw_.stop();
            draw(true);
        } else if (!redraw_.isActive()) {
            redraw_.start();
        }
        return;
    }
    if (!state.finished && state.blocksTotal == 0)
        return; // no block has gone out yet
    const int step = state.finished ? 11 : state.blocksTotal > 0 ? 10 * state.blocksDone / state.blocksTotal : 0;
    if (step != shownStep_.at(index)) {
        shownStep_[index] = step;
        WriteText(stderr, lineFor(index) + QLatin1Char('\n'));
    }
}

void ProgressBoard::draw(bool again)
{
    QString text;
    if (again)
        text += QStringLiteral("\x1b[%1A").arg(ports_.size());
    for (size_t i = 0; i < size_t(ports_.size()); ++i)
        text += QStringLiteral("\r\x1b[K") + lineFor(i).left(terminal_.columns - 1) + QLatin1Char('\n');
    WriteText(stderr, text);
}

QString ProgressBoard::lineFor(size_t index) const
{
    const PortState& state = runner_.state(index);
    const bool complete = state.finished && state.result.ended.succeeded();
    const int filled = complete                ? BarWidth
                       : state.blocksTotal > 0 ? BarWidth * state.blocksDone / state.blocksTotal
                                               : 0;
    QString status;
    if (state.finished)
        status = complete ? QStringLiteral("ok") : PrintableOneLine(state.result.ended.message);
    else if (state.blocksTotal > 0)
        status = QStringLiteral("%1/%2").arg(state.blocksDone).arg(state.blocksTotal);
    return ports_.at(qsizetype(index)).leftJustified(portWidth_) + QStringLiteral("  [") + QString(filled, u'#')
           + QString(BarWidth - filled, u'.') + QStringLiteral("]  ") + status;
}
