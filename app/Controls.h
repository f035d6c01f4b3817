#pragma once
// Small widget classes that give the window's controls the events its
// handlers are wired to.

#include <QComboBox>
#include <QGroupBox>
#include <QPointer>
#include <QTabBar>
#include <QWidget>

// An editable combo box that announces its drop-down before the list opens,
// so the handler can refill the entries first. A list with no entries opens
// all the same, showing a text that says so as an entry nobody can choose;
// notes (what became of a port that is missing) follow the entries the same
// way.
class DropDownComboBox : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void SetEmptyListText(const QString& text) { emptyListText_ = text; }
    void SetNotes(const QStringList& notes) { notes_ = notes; }
    void showPopup() override;
    void hidePopup() override;

Q_SIGNALS:
    void DropDown();

private:
    QString emptyListText_;
    QStringList notes_;
    bool showingListTexts_ = false;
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

// A group box filled by one widget: the content covers everything inside the
// frame line and nothing of the line. Styles draw that line at different
// insets (Fusion one pixel inside its rectangle, below the title; Windows'
// theme at its edge) and Qt gives no measure of it, so the box finds it on
// its own empty drawing.
class FilledGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;
    void SetContent(QWidget* content);
    // The inside of the frame line, in the box's coordinates.
    QRect InsideFrame();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void placeContent();
    QPointer<QWidget> content_;
    bool placing_ = false;
};
