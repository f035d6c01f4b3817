#include "format/SystemReason.h"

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
    {ENOENT, "нет такого файла или устройства"},
    {EACCES, "нет прав доступа"},
    {EPERM, "операция не разрешена"},
    {ENOSPC, "на диске нет места"},
    {EBUSY, "устройство занято"},
    {EROFS, "файловая система только для чтения"},
    {EIO, "ошибка ввода-вывода"},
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
            return QString::fromUtf8(known.text);
    }
    return systemText(error);
}

QString SystemReason(const QString& text)
{
    for (const KnownReason& known : KnownReasons) {
        if (text.compare(systemText(known.error), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(known.text);
    }
    return text;
}
