#pragma once
// Questions to the installer. A yes/no question that never holds up what is
// running: the box is window-modal and opened without a nested event loop,
// so a reader command waiting meanwhile goes on and ends on time. And a
// question with buttons of its own, asked before anything runs, that waits
// for its answer. Tests install hooks that take the questions (and answer
// them) instead of the boxes.

#include <QPointer>
#include <QString>
#include <QStringList>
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

// A check box under a question of AskChoice: its text, and whether it is
// ticked -- as it is shown, then as the installer left it.
struct ChoiceCheck
{
    QString text;
    bool checked = false;
};

// Shows `question` over `window` with one button for each of `choices` (the
// one at `preferred` the default, which Enter presses), and `check` under it
// when given, and waits for the answer: the index of the button pressed, or
// `dismissed` when the box is closed without one (Escape, the box's close
// button).
int AskChoice(QWidget* window, const QString& question, const QStringList& choices, int dismissed,
              ChoiceCheck* check = nullptr, int preferred = 0);

// Replaces the box of AskChoice: the hook returns the index chosen (an empty
// function restores the box). A check box stays as it is shown.
void SetChoiceHook(std::function<int(const QString& question, const QStringList& choices)> hook);
// The same, for a hook that may also tick or clear the check box (`check`
// is null for a question without one).
void SetCheckedChoiceHook(
    std::function<int(const QString& question, const QStringList& choices, ChoiceCheck* check)> hook);
