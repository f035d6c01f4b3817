#include "app/ReaderCommandRun.h"

#include "app/ShowMessage.h"
#include "app/TForm1.h"

#include <algorithm>

ReaderCommandRun::ReaderCommandRun(TForm1& form, ReaderCommand command)
    : form_(form), lock_(form.ReaderCommands, command)
{
    if (!lock_.acquired())
        return; // another run owns the window's state
    QList<QWidget*> controls = form_.CommandControls();
    if (command == ReaderCommand::Read || command == ReaderCommand::Write)
        controls += form_.SettingControls();

    QWidget* focus = form_.focusWidget();
    const auto holds = [focus](QWidget* control) { return control == focus || control->isAncestorOf(focus); };
    if (focus && std::any_of(controls.begin(), controls.end(), holds)) {
        focusBefore_ = focus;
        form_.setFocus(Qt::OtherFocusReason);
    }
    for (QWidget* control : controls) {
        if (!control->isEnabled())
            continue;
        control->setEnabled(false);
        disabled_.append(control);
    }

    cursorBefore_ = form_.cursor();
    form_.setCursor(Qt::BusyCursor);
    if (command != ReaderCommand::Station)
        BeforeEveryMessage(&messageWatch_, [this] { restore(); });
}

ReaderCommandRun::~ReaderCommandRun()
{
    if (lock_.acquired())
        restore();
}

void ReaderCommandRun::restore()
{
    if (restored_)
        return;
    restored_ = true;
    form_.setCursor(cursorBefore_);
    for (const QPointer<QWidget>& control : disabled_)
        if (control)
            control->setEnabled(true);
    const QWidget* focusNow = form_.focusWidget();
    if (focusBefore_ && (!focusNow || focusNow == &form_))
        focusBefore_->setFocus(Qt::OtherFocusReason);
}
