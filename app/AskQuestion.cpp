#include "app/AskQuestion.h"

#include <QApplication>
#include <QMessageBox>

namespace {
std::function<void(const QString&, Answer)>& hook()
{
    static std::function<void(const QString&, Answer)> instance;
    return instance;
}
} // namespace

QPointer<QWidget> AskWithoutWaiting(QWidget* window, const QString& question, Answer answered)
{
    if (hook()) {
        hook()(question, std::move(answered));
        return nullptr;
    }
    auto* box = new QMessageBox(QMessageBox::Question, QApplication::applicationDisplayName(), question,
                                QMessageBox::Yes | QMessageBox::No, window);
    box->setDefaultButton(QMessageBox::No);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, box, [box, answered = std::move(answered)](int) {
        answered(box->clickedButton() == box->button(QMessageBox::Yes));
    });
    box->open();
    return box;
}

void SetAskHook(std::function<void(const QString&, Answer)> h)
{
    hook() = std::move(h);
}
