#pragma once
// Every message box of the program goes through ShowMessage. The real one is
// modal; tests install a hook that records the text instead.

#include "link/CommandResult.h"
#include "link/MessageKind.h"

#include <QString>

#include <functional>

void ShowMessage(const QString& text, MessageKind kind);
// A reader command's result, in the box of its kind; an aborted command
// shows nothing.
void ShowMessage(const CommandResult& result);

// Replaces the modal box (an empty function restores it).
void SetShowMessageHook(std::function<void(const QString&)> hook);
