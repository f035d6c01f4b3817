#include "app/ShowMessage.h"

#include <QApplication>
#include <QMessageBox>

namespace {
std::function<void(const QString&)>& hook()
{
    static std::function<void(const QString&)> instance;
    return instance;
}
} // namespace

void ShowMessage(const QString& text, MessageKind kind)
{
    if (hook()) {
        hook()(text);
        return;
    }
    const QMessageBox::Icon icon = kind == MessageKind::Information ? QMessageBox::Information
                                   : kind == MessageKind::Warning   ? QMessageBox::Warning
                                                                    : QMessageBox::Critical;
    QMessageBox box(icon, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void SetShowMessageHook(std::function<void(const QString&)> h)
{
    hook() = std::move(h);
}
