#include "format/SystemReason.h"

#include <QCoreApplication>
#include <QFileDevice>

#include <array>
#include <cerrno>
#include <cstring>

namespace {

struct KnownReason
{
    int error;
    const char* text;
};

const std::array<KnownReason, 7> KnownReasons{{
    {ENOENT, QT_TRANSLATE_NOOP("SystemReason", "нет такого файла или устройства")},
    {EACCES, QT_TRANSLATE_NOOP("SystemReason", "нет прав доступа")},
    {EPERM, QT_TRANSLATE_NOOP("SystemReason", "операция не разрешена")},
    {ENOSPC, QT_TRANSLATE_NOOP("SystemReason", "на диске нет места")},
    {EBUSY, QT_TRANSLATE_NOOP("SystemReason", "устройство занято")},
    {EROFS, QT_TRANSLATE_NOOP("SystemReason", "файловая система только для чтения")},
    {EIO, QT_TRANSLATE_NOOP("SystemReason", "ошибка ввода-вывода")},
}};

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString SystemReason(int error)
{
    for (const KnownReason& known : KnownReasons) {
        if (known.error == error)
            return QCoreApplication::translate("SystemReason", known.text);
    }
    return systemText(error);
}

QString SystemReason(const QString& text)
{
    for (const KnownReason& known : KnownReasons) {
        if (text.compare(systemText(known.error), Qt::CaseInsensitive) == 0)
            return QCoreApplication::translate("SystemReason", known.text);
    }
    return text;
}

QString FileWriteProblem(QFileDevice& file, const QByteArray& bytes)
{
    errno = 0;
    if (file.write(bytes) == bytes.size() && file.flush())
        return {};
    const int error = errno;
    return error != 0 ? SystemReason(error) : SystemReason(file.errorString());
}
