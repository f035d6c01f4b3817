#include "app/PortBox.h"

#include "link/PortSource.h"
#include "link/PortsLog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

#include <algorithm>
#include <utility>

PortBox::PortBox(QComboBox* box, PortSource* source, QObject* parent) : QObject(parent), box_(box), source_(source)
{
    list_.setPorts(source_->ports());
    list_.setText(box_->currentText());
    show();
    connect(source_, &PortSource::portsChanged, this, &PortBox::portsChanged);
    connect(box_, &QComboBox::editTextChanged, this, &PortBox::textChanged);
}

void PortBox::refresh()
{
    if (!std::exchange(portsJustFound_, false))
        source_->rescan();
    show();
}

void PortBox::portsChanged()
{
    const QString before = list_.text();
    list_.setPorts(source_->ports());
    if (list_.text() != before)
        qCInfo(lcPorts).noquote() << "the port box shows" << list_.text() << "instead of" << before;
    show();
}

void PortBox::textChanged(const QString& text)
{
    if (showing_)
        return;
    list_.setText(text);
    showGoneLook();
    // A gone entry the installer moved away from (another one picked, with
    // the arrow keys too, or a name typed) leaves the list: picked again,
    // it would no longer stand for the gone adapter. After the box's own
    // handling of the change.
    if (list_.entries().size() != box_->count())
        QMetaObject::invokeMethod(this, &PortBox::show, Qt::QueuedConnection);
}

void PortBox::show()
{
    showing_ = true;
    showRows(list_.entries());
    const QString before = box_->currentText();
    if (box_->currentIndex() != list_.chosenRow())
        box_->setCurrentIndex(list_.chosenRow());
    if (box_->currentText() != list_.text())
        box_->setEditText(list_.text());
    // A port put into the box shows from its name on, not from the end of
    // its description.
    if (box_->currentText() != before)
        box_->lineEdit()->setCursorPosition(0);
    showGoneLook();
    // The list opens as wide as its longest entry: the ports' descriptions can be read.
    box_->view()->setMinimumWidth(std::max(0, box_->view()->sizeHintForColumn(0)));
    showing_ = false;
}

// Row by row, so that a list open meanwhile keeps the rows that stay.
void PortBox::showRows(const QList<PortListEntry>& entries)
{
    QStringList texts;
    for (const PortListEntry& entry : entries)
        texts.append(entry.text);
    for (int row = box_->count() - 1; row >= 0; --row) {
        if (!texts.contains(box_->itemText(row)))
            box_->removeItem(row);
    }
    for (int row = 0; row < texts.size(); ++row) {
        if (row < box_->count() && box_->itemText(row) == texts.at(row))
            continue;
        const int later = box_->findText(texts.at(row), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (later > row)
            box_->removeItem(later);
        box_->insertItem(row, texts.at(row));
    }
    while (box_->count() > texts.size())
        box_->removeItem(box_->count() - 1);

    QFont italic = box_->font();
    italic.setItalic(true);
    const QColor grey = box_->palette().color(QPalette::Disabled, QPalette::Text);
    for (int row = 0; row < entries.size(); ++row) {
        const bool gone = entries.at(row).gone;
        box_->setItemData(row, gone ? QVariant(grey) : QVariant(), Qt::ForegroundRole);
        box_->setItemData(row, gone ? QVariant(italic) : QVariant(), Qt::FontRole);
        box_->setItemData(
            row,
            gone ? QVariant(QCoreApplication::translate("PortBox",
                                                        "Адаптер этого порта отключён; когда его подключат снова, "
                                                        "он будет выбран сам."))
                 : QVariant(),
            Qt::ToolTipRole);
    }
}

// The box's own text greyed and in italics while it names a gone port.
void PortBox::showGoneLook()
{
    // Only what differs is set: the rest comes from the window as before.
    QPalette palette;
    QFont font;
    if (list_.gonePort()) {
        palette.setColor(QPalette::Text, box_->palette().color(QPalette::Disabled, QPalette::Text));
        font.setItalic(true);
    }
    box_->lineEdit()->setPalette(palette);
    box_->lineEdit()->setFont(font);
}

QString GonePortMessage(const PortRecord& port)
{
    return QCoreApplication::translate("PortBox",
                                       "Адаптер порта %1 отключён: подключите его снова или выберите другой порт.")
        .arg(port.port);
}
