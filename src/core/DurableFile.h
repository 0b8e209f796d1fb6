#pragma once
// Files that must be whole or absent: created readable by their owner only,
// flushed to the disk before they get their name, and put in place by one
// rename, so neither a kill nor a power cut leaves half a file under a name
// the program trusts. Every function returns 0, or the errno of the failure.
#include <QString>
#include <functional>
#include <optional>

namespace DurableFile {
// A new empty file, owner-only from its first moment; fails when the name exists.
int createPrivate(const QString& file);
// Copies what the open file descriptor from reads from where it stands into
// the new owner-only file to and flushes it; from stays open. On failure the
// partial copy is removed; *sourceFailed tells whether reading from failed.
// copied hears the bytes copied so far as the copy goes on.
int copyPrivate(int from, const QString& to, bool* sourceFailed = nullptr,
                const std::function<void(qint64 copied)>& copied = {});
// Flushes what was written to file onto the disk.
int flush(const QString& file);
// Renames from over to in one step and flushes the folder, so the new name
// survives a power cut.
int replace(const QString& from, const QString& to);
// The same for a name to that must be new: EEXIST when a file has it already,
// which stays as it was.
int placeNew(const QString& from, const QString& to);
// The file a name stands for: through a symbolic link (or a chain of them) the
// file it names, otherwise the name itself. A file put in another's place by
// replace goes over this one, written in its folder (one disk for the rename):
// renamed over the link, it would stand in the link's place as a plain file.
QString realFile(const QString& file);
// The name with every link on its way resolved, as one text for every name of
// the place: a name (or the last folders of it) that does not exist yet is kept
// as written after the part that does.
QString canonicalName(const QString& name);

// A file among all the files of this computer while it lasts: its disk and its
// number there. Every name of it (a symbolic or a hard link) gives the same; a
// file put in its place by a rename is another file.
struct FileId {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileId&) const = default;
};
// The file a name stands for, through links; none when it names no file.
std::optional<FileId> fileId(const QString& name);
// Whether two names stand for one file: the same file by its links, or two
// names that name nothing yet and would make one file (one name in one
// folder, however the folder is reached). A name that names nothing is never
// the file of one that does.
bool sameFile(const QString& a, const QString& b);
}
