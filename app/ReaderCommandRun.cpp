#include "app/ReaderCommandRun.h"

#include "app/TForm1.h"

ReaderCommandRun::ReaderCommandRun(TForm1& form, ReaderCommand command)
    : form_(form), lock_(form.ReaderCommands, command)
{
    if (!lock_.acquired())
        return; // another run owns the window's state
    focusBefore_ = form_.focusWidget();
    for (QWidget* control : form_.CommandControls()) {
        if (!control->isEnabled())
            continue;
        control->setEnabled(false);
        disabled_.append(control);
    }
    if (focusBefore_ && !focusBefore_->isEnabled())
        focusMovedTo_ = form_.focusWidget();
    else
        focusBefore_.clear();

    cursorBefore_ = form_.cursor();
    form_.setCursor(Qt::BusyCursor);
}

ReaderCommandRun::~ReaderCommandRun()
{
    if (!lock_.acquired())
        return;
    form_.setCursor(cursorBefore_);
    for (const QPointer<QWidget>& control : disabled_)
        if (control)
            control->setEnabled(true);
    if (focusBefore_ && form_.focusWidget() == focusMovedTo_)
        focusBefore_->setFocus();
}
