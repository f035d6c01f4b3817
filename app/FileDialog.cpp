#include "app/FileDialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {
std::function<QString(const FileDialog&)>& hook()
{
    static std::function<QString(const FileDialog&)> instance;
    return instance;
}

// "Файлы CFG|*.CFG" -> "Файлы CFG (*.CFG *.cfg)": the pattern in both cases,
// as the Windows dialog matches it.
QString qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (parts.size() != 2)
        return filter;
    const QString pattern = parts.at(1);
    QString patterns = pattern;
    if (pattern.toLower() != pattern)
        patterns += QLatin1Char(' ') + pattern.toLower();
    return parts.at(0) + QStringLiteral(" (") + patterns + QLatin1Char(')');
}
} // namespace

FileDialog::FileDialog(Mode mode, QString filter, QString defaultExt)
    : mode_(mode), filter_(std::move(filter)), defaultExt_(std::move(defaultExt))
{
}

bool FileDialog::Execute(QWidget* parent)
{
    QString chosen;
    if (hook()) {
        chosen = hook()(*this);
    } else if (mode_ == Mode::Open) {
        chosen = QFileDialog::getOpenFileName(parent, QString(), InitialDir, qtFilter(filter_));
    } else {
        chosen = QFileDialog::getSaveFileName(parent, QString(), InitialDir, qtFilter(filter_), nullptr,
                                              QFileDialog::DontConfirmOverwrite);
    }
    if (chosen.isEmpty())
        return false;
    if (mode_ == Mode::Save && !defaultExt_.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
        chosen += QLatin1Char('.') + defaultExt_;
    FileName = chosen;
    return true;
}

void FileDialog::SetHook(std::function<QString(const FileDialog&)> h)
{
    hook() = std::move(h);
}
