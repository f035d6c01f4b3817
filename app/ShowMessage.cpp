#include "app/ShowMessage.h"

#include <QApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>

#include <vector>

namespace {

std::function<void(const QString&)>& hook()
{
    static std::function<void(const QString&)> instance;
    return instance;
}

struct MessageRecord
{
    QList<ShownMessage> kept;
    qsizetype dropped = 0;
};

MessageRecord& record()
{
    static MessageRecord instance;
    return instance;
}

void keep(const QString& text, MessageKind kind)
{
    MessageRecord& messages = record();
    if (messages.kept.size() == MessagesKept) {
        messages.kept.removeFirst();
        ++messages.dropped;
    }
    messages.kept.append({QDateTime::currentDateTime(), kind, text});
}

struct Observer
{
    QPointer<QObject> context;
    std::function<void()> before;
};

std::vector<Observer>& observers()
{
    static std::vector<Observer> instance;
    return instance;
}

void tellObservers()
{
    auto& all = observers();
    std::erase_if(all, [](const Observer& o) { return o.context.isNull(); });
    // A copy: an observer may add or end one.
    for (const Observer& observer : std::vector<Observer>(all))
        if (observer.context)
            observer.before();
}

// Qt sizes a message box by its text alone; a short text would leave the
// title bar too narrow for the title beside the window's own buttons.
void fitTitle(QMessageBox& box)
{
    const QFontMetrics titleFont(QApplication::font("QMdiSubWindowTitleBar"));
    const int titleBar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    const int width = titleFont.horizontalAdvance(box.windowTitle()) + 4 * titleBar;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

} // namespace

void ShowMessage(const QString& text, MessageKind kind)
{
    keep(text, kind);
    tellObservers();
    if (hook()) {
        hook()(text);
        return;
    }
    const QMessageBox::Icon icon = kind == MessageKind::Information ? QMessageBox::Information
                                   : kind == MessageKind::Warning   ? QMessageBox::Warning
                                                                    : QMessageBox::Critical;
    QMessageBox box(icon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, QApplication::activeWindow());
    fitTitle(box);
    box.exec();
}

void ShowMessage(const CommandResult& result)
{
    if (result.shown())
        ShowMessage(result.message, result.kind());
}

QList<ShownMessage> MessagesShown()
{
    return record().kept;
}

qsizetype MessagesNotKept()
{
    return record().dropped;
}

void SetShowMessageHook(std::function<void(const QString&)> h)
{
    hook() = std::move(h);
}

void BeforeEveryMessage(QObject* context, std::function<void()> before)
{
    observers().push_back({context, std::move(before)});
}
