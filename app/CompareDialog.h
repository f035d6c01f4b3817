#pragma once
// The comparison of the reader with a settings file ("Сравнить с файлом…"):
// one row for each setting that differs -- its name, the reader's value and
// the file's -- with a check box. "Записать выбранные" (enabled once a row is
// ticked) ends the dialog with those rows chosen; "Закрыть" with none. Space
// ticks the current row, Tab leaves the table for the buttons.

#include "settings/SettingValues.h"

#include <QDialog>
#include <QList>
#include <QString>

class QPushButton;
class QTableWidget;

class CompareDialog : public QDialog
{
    Q_OBJECT
public:
    struct Row
    {
        Setting setting;
        QString name;
        QString reader;             // the value as the window shows it
        bool readerMissing = false; // `reader` says that the reader did not send it
        QString file;
    };

    CompareDialog(const QString& heading, const QList<Row>& rows, QWidget* parent);

    // The settings of the rows ticked.
    SettingSet chosen() const;

    QTableWidget* Table;
    QPushButton* WriteButton; // "Записать выбранные"
    QPushButton* CloseButton; // "Закрыть"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<Row> rows_;
};
