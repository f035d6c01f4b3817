#pragma once
// Every message box of the program goes through ShowMessage. The real one is
// modal; tests install a hook that records the text instead.

#include "link/CommandResult.h"
#include "link/MessageKind.h"
#include "report/SupportReport.h"

#include <QObject>
#include <QString>

#include <functional>

void ShowMessage(const QString& text, MessageKind kind);
// A command's result (a reader command's, a file's), in the box of its
// kind; an aborted command shows nothing.
void ShowMessage(const CommandResult& result);

// The messages shown in this run, for the support report: the newest
// MessagesKept, oldest first, whether a box or the hook showed them.
constexpr qsizetype MessagesKept = 200;
QList<ShownMessage> MessagesShown();
// How many older ones were shown and are no longer kept.
qsizetype MessagesNotKept();

// Replaces the modal box (an empty function restores it).
void SetShowMessageHook(std::function<void(const QString&)> hook);

// Runs `before` ahead of every message box (and of the hook) for as long as
// `context` lives: a question the message makes moot is withdrawn first.
void BeforeEveryMessage(QObject* context, std::function<void()> before);
