#include "app/Controls.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>

TabControl::TabControl(const QStringList& tabs, QWidget* parent) : QWidget(parent), bar_(new QTabBar(this))
{
    for (const QString& tab : tabs)
        bar_->addTab(tab);
    bar_->setDrawBase(false);
    bar_->move(2, 0);
    bar_->adjustSize();
    connect(bar_, &QTabBar::currentChanged, this, &TabControl::Change);
}

void TabControl::SetTabIndex(int index)
{
    const QSignalBlocker blocker(bar_);
    bar_->setCurrentIndex(index);
}

void TabControl::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    const int top = bar_->height() - 1;
    frame.rect = QRect(0, top, width(), height() - top);
    frame.tabBarSize = bar_->size();
    frame.tabBarRect = bar_->geometry();
    painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}
