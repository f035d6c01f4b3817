#pragma once
// One reader command running in the window. While it runs the window shows
// it: the cursor is busy, and the controls that would start another reader
// command or open a modal box are disabled -- a box opened inside the
// command's wait would hold the wait up until the user closed it. A disabled
// button takes no click, neither from the mouse nor the keyboard nor from
// code. Everything comes back as it was when the run ends, whichever way the
// command ends (its result, an error, an exception).

#include "link/CommandLock.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class TForm1;

class ReaderCommandRun
{
public:
    // Takes the window's command lock; the caller has made sure it was free
    // (should it not be, the run changes nothing).
    ReaderCommandRun(TForm1& form, ReaderCommand command);
    ~ReaderCommandRun();
    ReaderCommandRun(const ReaderCommandRun&) = delete;
    ReaderCommandRun& operator=(const ReaderCommandRun&) = delete;

private:
    TForm1& form_;
    CommandLock::Guard lock_;
    QList<QPointer<QWidget>> disabled_;
    // The button that had the keyboard focus, and where disabling it moved
    // the focus: the focus goes back when the user has not moved it since.
    QPointer<QWidget> focusBefore_;
    QPointer<QWidget> focusMovedTo_;
    QCursor cursorBefore_;
};
