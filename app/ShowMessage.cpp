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

void ShowMessage(const QString& text)
{
    if (hook()) {
        hook()(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void SetShowMessageHook(std::function<void(const QString&)> h)
{
    hook() = std::move(h);
}
