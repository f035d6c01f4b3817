#pragma once
// The file choosers of the window (firmware image, settings file to load,
// settings file to save). Execute() shows the platform dialog; tests install
// a hook that answers instead.

#include <QString>

#include <functional>

class QWidget;

class FileDialog
{
public:
    enum class Mode { Open, Save };

    FileDialog(Mode mode, QString filter, QString defaultExt = {});

    // True with FileName set when the user chose a file; false when cancelled.
    bool Execute(QWidget* parent);
    QString FileName;
    // The folder the dialog opens at; empty: the platform's choice.
    QString InitialDir;

    Mode mode() const { return mode_; }
    const QString& filter() const { return filter_; }

    // The hook gets the dialog and returns the chosen path, or an empty
    // string for "cancelled". An empty function restores the real dialog.
    static void SetHook(std::function<QString(const FileDialog&)> hook);

private:
    Mode mode_;
    QString filter_;
    QString defaultExt_;
};
