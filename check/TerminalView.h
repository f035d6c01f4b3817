#pragma once
// Placeholder: the check view's terminal is being written.
#include <QByteArray>
#include <QWidget>

class TerminalView : public QWidget
{
    Q_OBJECT
public:
    explicit TerminalView(QWidget* parent = nullptr) : QWidget(parent) {}
    void putData(const QByteArray&) {}
Q_SIGNALS:
    void dataTyped(const QByteArray& bytes);
};
