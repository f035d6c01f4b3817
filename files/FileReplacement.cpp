#include "files/FileReplacement.h"

#include "format/SystemReason.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>

#ifdef Q_OS_WIN
#include <filesystem>
#include <system_error>
#else
#include <cerrno>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// As many links in a row as the system itself follows.
constexpr int MaxLinks = 40;

#ifndef Q_OS_WIN

// The rule by which the system itself refuses to follow a symlink planted
// for somebody else (fs.protected_symlinks): in a sticky folder that all
// may write, only the user's own links and the folder owner's are
// followed. Our own resolution of links must not be weaker than open(2).
bool isForeignLink(const QString& link)
{
    struct stat linkInfo = {};
    struct stat folderInfo = {};
    if (::lstat(QFile::encodeName(link).constData(), &linkInfo) != 0
        || ::stat(QFile::encodeName(QFileInfo(link).absolutePath()).constData(), &folderInfo) != 0)
        return false;
    const bool shared = (folderInfo.st_mode & S_ISVTX) && (folderInfo.st_mode & S_IWOTH);
    return shared && linkInfo.st_uid != ::geteuid() && linkInfo.st_uid != folderInfo.st_uid;
}

// The permissions (and, for root, owner and group) of the file being
// replaced, given to its replacement. Permission bits only: no set-user-ID
// bit carries over to a file that root made.
void keepOwnership(int fd, const QString& replaced)
{
    struct stat info = {};
    if (fd < 0 || ::stat(QFile::encodeName(replaced).constData(), &info) != 0)
        return;
    if (::geteuid() == 0 && ::fchown(fd, info.st_uid, info.st_gid) != 0) {
        // A root that may not hand files to others (a network file system
        // mapping root to nobody) keeps the new file its own: the bytes are
        // all there, only the owner differs.
    }
    ::fchmod(fd, info.st_mode & 0777);
}

#endif

// A name for the new file, beside the one it replaces and hidden from a
// plain listing.
QString temporaryName(const QFileInfo& target)
{
    return target.absolutePath() + QStringLiteral("/.") + target.fileName() + u'.'
           + QString::number(QRandomGenerator::global()->generate(), 36);
}

CommandResult renameOver(const QString& from, const QString& to)
{
#ifdef Q_OS_WIN
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(from.toStdWString()), std::filesystem::path(to.toStdWString()),
                            error);
    if (!error)
        return {};
    return {CommandResult::NotWritten, SystemReason(QString::fromLocal8Bit(error.message()))};
#else
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return {};
    return {CommandResult::NotWritten, SystemReason(errno)};
#endif
}

} // namespace

ReplaceRefusal CheckReplacement(const QString& path, LinkAtName links, QString* target)
{
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hop = 0;; ++hop) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            break;
        if (links == LinkAtName::Refuse)
            return ReplaceRefusal::Link;
#ifndef Q_OS_WIN
        if (isForeignLink(current))
            return ReplaceRefusal::ForeignLink;
#endif
        if (hop == MaxLinks)
            return ReplaceRefusal::LinkLoop;
        current = info.symLinkTarget();
    }
    const QFileInfo file(current);
    if (file.exists() && !file.isFile())
        return ReplaceRefusal::NotRegular;
    if (file.exists() && !file.isWritable())
        return ReplaceRefusal::ReadOnly;
    if (target)
        *target = current;
    return ReplaceRefusal::None;
}

QString ReplaceRefusalReason(ReplaceRefusal refusal)
{
    switch (refusal) {
    case ReplaceRefusal::None:
        break;
    case ReplaceRefusal::Link:
        return QCoreApplication::translate("FileReplacement", "это символическая ссылка");
    case ReplaceRefusal::ForeignLink:
        return QCoreApplication::translate("FileReplacement", "это чужая символическая ссылка в общей папке");
    case ReplaceRefusal::LinkLoop:
        return QCoreApplication::translate("FileReplacement", "слишком много символических ссылок");
    case ReplaceRefusal::NotRegular:
        return QCoreApplication::translate("FileReplacement", "это не обычный файл");
    case ReplaceRefusal::ReadOnly:
        return QCoreApplication::translate("FileReplacement", "файл только для чтения");
    }
    return {};
}

FileReplacement::~FileReplacement()
{
    discard();
}

CommandResult FileReplacement::prepare(const QString& path, const QByteArray& bytes, LinkAtName links,
                                       QIODevice::OpenMode mode)
{
    discard();
    const ReplaceRefusal refusal = CheckReplacement(path, links, &target_);
    if (refusal != ReplaceRefusal::None)
        return fail(ReplaceRefusalReason(refusal));
    const QFileInfo target(target_);
    const bool replacing = target.exists();
    // A new name each time: never a file that is already there, nor a
    // link planted under the name (NewOnly: O_EXCL).
    for (int attempt = 0;; ++attempt) {
        file_.setFileName(temporaryName(target));
        if (file_.open(QIODevice::WriteOnly | QIODevice::NewOnly | mode))
            break;
        if (!QFileInfo::exists(file_.fileName()) || attempt == 99) {
            const QString why = SystemReason(file_.errorString());
            file_.setFileName({});
            return fail(why);
        }
    }
#ifndef Q_OS_WIN
    if (replacing)
        keepOwnership(file_.handle(), target_);
#else
    Q_UNUSED(replacing);
#endif
    // QFile keeps small writes in its buffer: a full disk shows only at
    // flush(), and a file system that accepts data lazily only at the sync.
    if (const QString problem = FileWriteProblem(file_, bytes); !problem.isEmpty())
        return fail(problem);
#ifndef Q_OS_WIN
    if (::fsync(file_.handle()) != 0)
        return fail(SystemReason(errno));
#endif
    file_.close();
    if (file_.error() != QFileDevice::NoError)
        return fail(SystemReason(file_.errorString()));
    return {};
}

CommandResult FileReplacement::commit()
{
    Q_ASSERT(!file_.fileName().isEmpty() && !file_.isOpen()); // prepared
    if (const CommandResult renamed = renameOver(file_.fileName(), target_); !renamed.succeeded())
        return fail(renamed.message);
    file_.setFileName({});
    return {};
}

CommandResult FileReplacement::fail(const QString& reason)
{
    discard();
    return {CommandResult::NotWritten, reason};
}

void FileReplacement::discard()
{
    if (file_.fileName().isEmpty())
        return;
    file_.close();
    file_.remove();
    file_.setFileName({});
}

CommandResult ReplaceFile(const QString& path, const QByteArray& bytes, LinkAtName links, QIODevice::OpenMode mode)
{
    FileReplacement replacement;
    const CommandResult prepared = replacement.prepare(path, bytes, links, mode);
    return prepared.succeeded() ? replacement.commit() : prepared;
}
