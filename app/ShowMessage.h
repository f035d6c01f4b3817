#pragma once
// Every message box of the program goes through ShowMessage. The real one is
// modal; tests install a hook that records the text instead.

#include "link/MessageKind.h"

#include <QString>

#include <functional>

void ShowMessage(const QString& text, MessageKind kind);

// Replaces the modal box (an empty function restores it).
void SetShowMessageHook(std::function<void(const QString&)> hook);
