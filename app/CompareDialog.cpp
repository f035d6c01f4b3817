#include "app/CompareDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

enum Column { NameColumn, ReaderColumn, FileColumn };

QTableWidgetItem* cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setToolTip(text);
    return item;
}

} // namespace

CompareDialog::CompareDialog(const QString& heading, const QList<Row>& rows, QWidget* parent)
    : QDialog(parent), rows_(rows)
{
    setObjectName(QStringLiteral("CompareDialog"));
    setWindowTitle(tr("Сравнение с файлом"));
    auto* label = new QLabel(heading, this);
    label->setWordWrap(true);

    Table = new QTableWidget(int(rows.size()), 3, this);
    Table->setObjectName(QStringLiteral("CompareTable"));
    Table->setHorizontalHeaderLabels({tr("Настройка"), tr("В считывателе"), tr("В файле")});
    Table->verticalHeader()->hide();
    // By keys as by the mouse: the arrows go from row to row, Space ticks the
    // row whichever of its cells is current, and Tab goes on to the buttons.
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->setTabKeyNavigation(false);
    Table->installEventFilter(this);
    Table->setWordWrap(false);
    for (int i = 0; i < int(rows.size()); ++i) {
        const Row& row = rows.at(i);
        QTableWidgetItem* name = cell(row.name);
        name->setFlags(name->flags() | Qt::ItemIsUserCheckable);
        name->setCheckState(Qt::Unchecked);
        Table->setItem(i, NameColumn, name);
        QTableWidgetItem* reader = cell(row.reader);
        if (row.readerMissing) {
            QFont italic = reader->font();
            italic.setItalic(true);
            reader->setFont(italic);
            reader->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
        }
        Table->setItem(i, ReaderColumn, reader);
        Table->setItem(i, FileColumn, cell(row.file));
    }
    // The names whole; the values share the rest, a long one elided (its
    // tooltip holds it whole).
    Table->resizeColumnToContents(NameColumn);
    Table->horizontalHeader()->setSectionResizeMode(ReaderColumn, QHeaderView::Stretch);
    Table->horizontalHeader()->setSectionResizeMode(FileColumn, QHeaderView::Stretch);
    Table->setTextElideMode(Qt::ElideRight);
    if (!rows.isEmpty())
        Table->setCurrentCell(0, NameColumn);

    auto* buttons = new QDialogButtonBox(this);
    WriteButton = buttons->addButton(tr("Записать выбранные"), QDialogButtonBox::AcceptRole);
    WriteButton->setObjectName(QStringLiteral("WriteChosenButton"));
    WriteButton->setEnabled(false);
    WriteButton->setToolTip(
        tr("Записать в считыватель отмеченные настройки из файла, сохранить их в "
           "считывателе и проверить чтением. Остальные настройки считывателя не меняются."));
    CloseButton = buttons->addButton(tr("Закрыть"), QDialogButtonBox::RejectRole);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Table, &QTableWidget::itemChanged, this, [this] { WriteButton->setEnabled(chosen().any()); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(Table);
    layout->addWidget(buttons);
    resize(620, qMin(560, 150 + 30 * int(rows.size())));
}

bool CompareDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != Table || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier || Table->currentRow() < 0)
        return false;
    QTableWidgetItem* name = Table->item(Table->currentRow(), NameColumn);
    name->setCheckState(name->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    return true;
}

SettingSet CompareDialog::chosen() const
{
    SettingSet chosen;
    for (int i = 0; i < int(rows_.size()); ++i) {
        if (Table->item(i, NameColumn)->checkState() == Qt::Checked)
            chosen.set(size_t(rows_.at(i).setting));
    }
    return chosen;
}
