#include "app/AskQuestion.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

namespace {
std::function<void(const QString&, Answer)>& hook()
{
    static std::function<void(const QString&, Answer)> instance;
    return instance;
}

using ChoiceHook = std::function<int(const QString&, const QStringList&, ChoiceCheck*)>;

ChoiceHook& choiceHook()
{
    static ChoiceHook instance;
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

int AskChoice(QWidget* window, const QString& question, const QStringList& choices, int dismissed, ChoiceCheck* check,
              int preferred)
{
    if (choiceHook())
        return choiceHook()(question, choices, check);
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), question, QMessageBox::NoButton,
                    window);
    QList<QAbstractButton*> buttons;
    for (qsizetype i = 0; i < choices.size(); ++i) {
        const QMessageBox::ButtonRole role = i == dismissed ? QMessageBox::RejectRole
                                             : i == 0       ? QMessageBox::AcceptRole
                                                            : QMessageBox::DestructiveRole;
        buttons << box.addButton(choices.at(i), role);
    }
    if (preferred >= 0 && preferred < buttons.size())
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons.at(preferred)));
    if (dismissed >= 0 && dismissed < buttons.size())
        box.setEscapeButton(buttons.at(dismissed));
    if (check) {
        auto* checkBox = new QCheckBox(check->text, &box);
        checkBox->setChecked(check->checked);
        box.setCheckBox(checkBox);
    }
    box.exec();
    if (check)
        check->checked = box.checkBox()->isChecked();
    const qsizetype chosen = buttons.indexOf(box.clickedButton());
    return chosen >= 0 ? int(chosen) : dismissed;
}

void SetChoiceHook(std::function<int(const QString&, const QStringList&)> h)
{
    if (!h) {
        choiceHook() = {};
        return;
    }
    choiceHook() = [h = std::move(h)](const QString& question, const QStringList& choices, ChoiceCheck*) {
        return h(question, choices);
    };
}

void SetCheckedChoiceHook(ChoiceHook h)
{
    choiceHook() = std::move(h);
}
