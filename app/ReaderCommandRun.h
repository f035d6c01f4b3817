#pragma once
// One reader command running in the window. While it runs the window shows
// it: the cursor is busy, and the controls that would start another reader
// command or open a modal box are disabled -- a box opened inside the
// command's wait would hold the wait up until the user closed it. A read or
// a write also disables the setting controls it fills or sends, so that
// nothing typed meanwhile is thrown away or half sent. A disabled control
// takes no click, neither from the mouse nor the keyboard nor from code.
//
// The keyboard focus never moves on to another control because its control
// was disabled (Qt would hand it to the next one in the tab order, where the
// next key could change a setting): the window itself holds it meanwhile,
// and gives it back when the run ends, unless the user has moved it since.
// Everything comes back as it was when the run ends, whichever way the
// command ends (its result, an error, an exception) -- or already when a
// message box opens: a command's message is its last word, and the
// installer reads it beside the values the command left in the window.
// The provisioning station's run lasts as long as its window: the messages
// it shows meanwhile are no end of it.

#include "link/CommandLock.h"

#include <QCursor>
#include <QList>
#include <QObject>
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
    void restore();

    TForm1& form_;
    CommandLock::Guard lock_;
    QObject messageWatch_; // lives as long as the run: BeforeEveryMessage's context
    bool restored_ = false;
    QList<QPointer<QWidget>> disabled_;
    // The control that had the keyboard focus when it was disabled.
    QPointer<QWidget> focusBefore_;
    QCursor cursorBefore_;
};
