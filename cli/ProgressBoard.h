#pragma once
// Flash progress of several ports on standard error: one line per port,
// redrawn in place on a terminal (on Windows: a console); elsewhere (a log,
// a pipe) a plain line whenever a port passes a tenth of its blocks, and
// when it ends.

#include "cli/ErrorTerminal.h"

#include <QString>
#include <QTimer>

#include <vector>

class PortRunner;

class ProgressBoard
{
public:
    ProgressBoard(const PortRunner& runner, const QStringList& ports);

    // Port `index` moved on or ended.
    void update(size_t index);

private:
    void draw(bool again);
    QString lineFor(size_t index) const;

    const PortRunner& runner_;
    QStringList ports_; // as they are printed
    const ErrorTerminal terminal_;
    std::vector<int> shownStep_;
    qsizetype portWidth_ = 0;
    QTimer redraw_;
};
