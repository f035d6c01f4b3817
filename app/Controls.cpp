#include "app/Controls.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>

#include <cstdlib>

namespace {

// Marks the entries added for the open list alone: the empty list's text
// and the notes.
constexpr int ListTextRole = Qt::UserRole + 1;

} // namespace

void DropDownComboBox::showPopup()
{
    Q_EMIT DropDown();
    QStringList texts = notes_;
    if (count() == 0 && !emptyListText_.isEmpty())
        texts.prepend(emptyListText_);
    if (!texts.isEmpty()) {
        // The first entry added to an empty list becomes the current one for
        // a moment: nobody is told, and the box's text and choice stay.
        const QSignalBlocker quiet(this);
        const QString shown = currentText();
        const int current = currentIndex();
        for (const QString& text : texts) {
            addItem(text);
            setItemData(count() - 1, true, ListTextRole);
            if (auto* items = qobject_cast<QStandardItemModel*>(model()))
                items->item(count() - 1)->setFlags(Qt::NoItemFlags);
        }
        setCurrentIndex(current);
        setEditText(shown);
        view()->setMinimumWidth(view()->sizeHintForColumn(0)); // the whole text, unshortened
        showingListTexts_ = true;
    }
    QComboBox::showPopup();
}

void DropDownComboBox::hidePopup()
{
    QComboBox::hidePopup();
    if (!showingListTexts_)
        return;
    showingListTexts_ = false;
    // Only those entries go: a port plugged in while the list was open stays.
    const QSignalBlocker quiet(this);
    const QString shown = currentText();
    for (int row = count() - 1; row >= 0; --row) {
        if (itemData(row, ListTextRole).toBool())
            removeItem(row);
    }
    setEditText(shown);
}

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

void FilledGroupBox::SetContent(QWidget* content)
{
    content_ = content;
    placeContent();
}

QRect FilledGroupBox::InsideFrame()
{
    QImage drawing(size(), QImage::Format_RGB32);
    render(&drawing, QPoint(), QRegion(), QWidget::DrawWindowBackground); // the box alone
    const QRect within = rect();
    const QPoint centre = contentsRect().center();
    const QRgb inside = drawing.pixel(centre);
    // A shade of the ground (Fusion's bevel) is still inside; the line is not.
    const auto isLine = [inside](QRgb c) {
        constexpr int Shade = 12;
        return std::abs(qRed(c) - qRed(inside)) > Shade || std::abs(qGreen(c) - qGreen(inside)) > Shade
               || std::abs(qBlue(c) - qBlue(inside)) > Shade;
    };
    // From the centre outwards to the frame line.
    const auto edge = [&](QPoint step) {
        QPoint p = centre;
        while (within.contains(p + step) && !isLine(drawing.pixel(p + step)))
            p += step;
        return p;
    };
    return QRect(QPoint(edge({-1, 0}).x(), edge({0, -1}).y()), QPoint(edge({1, 0}).x(), edge({0, 1}).y()));
}

void FilledGroupBox::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    placeContent();
}

void FilledGroupBox::changeEvent(QEvent* event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        placeContent();
}

void FilledGroupBox::placeContent()
{
    // Drawing the box delivers a resize it still owes, which lands here again.
    if (!content_ || placing_)
        return;
    placing_ = true;
    content_->setGeometry(InsideFrame());
    placing_ = false;
}
