#pragma once
// How many descriptors of this process are open on a file (Linux: the links
// in /proc/self/fd).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

inline int openHandlesOn(const QString& path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    int count = 0;
    const QStringList entries = fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (QFile::symLinkTarget(fds.filePath(entry)) == target)
            ++count;
    return count;
}
