#pragma once
// Small widget classes that give the window's controls the events its
// handlers are wired to.

#include <QComboBox>
#include <QTabBar>
#include <QWidget>

// An editable combo box that announces its drop-down before the list opens,
// so the handler can refill the entries first.
class DropDownComboBox : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override
    {
        Q_EMIT DropDown();
        QComboBox::showPopup();
    }
Q_SIGNALS:
    void DropDown();
};

// A tab strip with one shared client area below it, on which other controls
// are placed (the card-type tabs and the two profile fields).
class TabControl : public QWidget
{
    Q_OBJECT
public:
    explicit TabControl(const QStringList& tabs, QWidget* parent = nullptr);

    int TabIndex() const { return bar_->currentIndex(); }
    // Selects a tab without raising Change.
    void SetTabIndex(int index);
    QTabBar* tabBar() const { return bar_; }

Q_SIGNALS:
    // The user (or a click from code on the strip) selected another tab.
    void Change();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTabBar* bar_;
};
