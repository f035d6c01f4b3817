#pragma once
// Replacing a file whole or not at all. The new bytes go into a new file
// beside the one they replace, are written through to the disk, and only
// then take its name, by a rename that nobody ever sees half done: a full
// disk, a failed write or sync, a crash all leave the old file as it was.
// A file is never written in place, not even where no new file can be made
// beside it (a folder the user may not write): the save fails instead.
// The replaced file keeps its permissions (and for root its owner and
// group), as with `cp` over an existing file.
//
// A failure's message is only the reason, in Russian (the refusal's or the
// system's: "на диске нет места"), for the caller's own sentence that names
// the file and what it holds.

#include "link/CommandResult.h"

#include <QFile>
#include <QString>

// What a symlink at the name itself leads to.
enum class LinkAtName {
    Follow, // the file it leads to is replaced (a name the user chose)
    Refuse, // it is neither followed nor replaced (a name the program made up)
};

// Why a file cannot be replaced, found before anything is written.
enum class ReplaceRefusal {
    None,
    Link,        // the name is a symlink, and LinkAtName::Refuse
    ForeignLink, // a symlink that the system would not follow either: in a shared folder
                 // (sticky and writable by all, like /tmp), owned by neither the user nor the folder's owner
    LinkLoop,    // symlinks that lead on and on
    NotRegular,  // a folder, device, FIFO or socket: no settings or output file
    ReadOnly,    // an existing file the user may not write
};

// What keeps `path` from being replaced; with ReplaceRefusal::None,
// `target` (if not null) names the file that a save replaces or makes: the
// absolute path, after any symlinks followed.
ReplaceRefusal CheckReplacement(const QString& path, LinkAtName links, QString* target = nullptr);

// The reason for a refusal, in Russian, for a message ("файл только для
// чтения"); empty for ReplaceRefusal::None.
QString ReplaceRefusalReason(ReplaceRefusal refusal);

// One replacement in two steps, so that files that belong together are put
// in place only when each of them could be written. Until commit() nothing
// visible has changed; a replacement dropped uncommitted removes its new
// file.
class FileReplacement
{
public:
    FileReplacement() = default;
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Checks `path` (CheckReplacement), then writes `bytes` into a new file
    // beside the file it replaces and syncs it. `mode` may add
    // QIODevice::Text (line ends of the system). NotWritten when that
    // failed.
    CommandResult prepare(const QString& path, const QByteArray& bytes, LinkAtName links,
                          QIODevice::OpenMode mode = {});
    // Gives the prepared file the name of the one it replaces. NotWritten
    // when the system refused; the old file is then unchanged.
    CommandResult commit();

private:
    CommandResult fail(const QString& reason);
    void discard();

    QFile file_;     // the new file, under a name of its own until commit()
    QString target_; // the file it replaces
};

// prepare() and commit() for one file.
CommandResult ReplaceFile(const QString& path, const QByteArray& bytes, LinkAtName links,
                          QIODevice::OpenMode mode = {});
