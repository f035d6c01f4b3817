#pragma once
// A yes/no question that never holds up what is running: the box is
// window-modal and opened without a nested event loop, so a reader command
// waiting meanwhile goes on and ends on time. Tests install a hook that takes
// the question (and answers it when they like) instead of the box.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

using Answer = std::function<void(bool yes)>;

// Shows `question` over `window` with the buttons Yes and No (No the
// default) and returns at once; `answered` runs when the user answers. The
// returned box may be deleted to withdraw the question unanswered
// (`answered` then never runs); it is null when a hook took the question.
QPointer<QWidget> AskWithoutWaiting(QWidget* window, const QString& question, Answer answered);

// Replaces the box (an empty function restores it).
void SetAskHook(std::function<void(const QString& question, Answer answer)> hook);
