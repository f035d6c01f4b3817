#include "files/SafeFileName.h"

#include <QFileInfo>

QString SafeFileNamePart(const QString& port)
{
    QString base = QFileInfo(port).fileName();
    if (base.isEmpty())
        base = port;
    for (QChar& c : base) {
        const bool safe = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'
                          || c == u'_' || c == u'.';
        if (!safe)
            c = u'_';
    }
    if (base.startsWith(u'.'))
        base[0] = u'_';
    return base;
}
