/*
 * Reads and writes whole files through POSIX descriptors, reporting failure by an empty result or
 * by false with an optional reason. Plain files are replaced by way of a flushed temporary file
 * and a rename, so a failed write leaves the old content. WriteOutputFile picks between that and
 * writing in place, which devices and pipes need. Reading accepts regular files only.
 */
#include "engine/device/DataFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rw {
namespace {

bool Fail(std::string* why, const std::string& text) {
    if (why) *why = text;
    return false;
}

// Call it before any other system call, which could overwrite errno.
std::string ErrnoText() {
    return std::strerror(errno);
}

// Writes all of `text` to `fd`, then flushes it to the disk. False, with the reason, on any failure.
bool WriteAll(int fd, const std::string& text, std::string* why) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as failure, otherwise the loop could spin forever.
        if (n <= 0) return Fail(why, n < 0 ? ErrnoText() : "nothing more could be written");
        done += static_cast<size_t>(n);
    }
    // A delayed write error (a full disk, a quota) shows here rather than being lost.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) return Fail(why, ErrnoText());
    // EINVAL passes because fsync gives it for targets that cannot be synced, such as a pipe from
    // WriteIntoFile.
    return true;
}

// Links are not followed, so a dangling link still counts as existing.
bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found && !ec;
}

// Replaces the file at `path` with `text` through a temporary file beside it and a rename.
bool ReplaceFile(const std::filesystem::path& path, const std::string& text, std::string* why) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    // Whatever a crash left under the temporary name goes; a link there must not be written through.
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // unlink does not remove a folder, so one at the temporary name ends up here and the reason
    // names it.
    if (fd < 0 && errno == EEXIST)
        return Fail(why, temporary.string() + " is " + NotAPlainFile(temporary).value_or("in the way"));
    if (fd < 0) return Fail(why, ErrnoText());
    bool ok = WriteAll(fd, text, why);
    // close can report a late write error; an earlier reason is kept over it.
    if (::close(fd) != 0 && ok) ok = Fail(why, ErrnoText());
    // The temporary file sits in the same folder, so the rename stays within one file system and
    // readers see either the old or the new content.
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) ok = Fail(why, ErrnoText());
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::FILE* file = OpenPlainFile(path);
    if (!file) return std::nullopt;
    std::string text;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    // fread returns 0 both at the end and on an error. Text cut short by an error is dropped,
    // while an empty file gives an empty string.
    const bool ok = !std::ferror(file);
    std::fclose(file);
    if (!ok) return std::nullopt;
    return text;
}

std::FILE* OpenPlainFile(const std::filesystem::path& path) {
    // Without O_NONBLOCK, opening a pipe that has no writer would hang here.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat info {};
    // The type is checked on the open descriptor, not the path, so the file checked is the file
    // read. On success the stream owns the descriptor, and fclose closes both.
    std::FILE* file = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? ::fdopen(fd, "r") : nullptr;
    if (!file) ::close(fd);
    return file;
}

std::optional<std::string> NotAPlainFile(const std::filesystem::path& path) {
    std::error_code ec;
    // A missing file gives nullopt too, as nothing stands in the way of creating it.
    switch (std::filesystem::symlink_status(path, ec).type()) {
        case std::filesystem::file_type::not_found:
        case std::filesystem::file_type::regular:
            return std::nullopt;
        case std::filesystem::file_type::symlink:
            return "a link";
        case std::filesystem::file_type::directory:
            return "a folder";
        default:
            return ec ? "out of reach (" + ec.message() + ")" : "not a plain file";
    }
}

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text, std::string* why) {
    std::error_code ec;
    // The error is ignored here: if the folder is still missing, opening the temporary file fails
    // and gives the reason.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    return ReplaceFile(path, text, why);
}

bool WriteOutputFile(const std::filesystem::path& path, const std::string& text, std::string* why) {
    std::error_code ec;
    // This status follows links, so a link to a device is written into like the device itself.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    switch (status.type()) {
        case std::filesystem::file_type::not_found:
        case std::filesystem::file_type::regular:
            break;
        case std::filesystem::file_type::directory:
            return Fail(why, "it is a folder");
        default:
            // A device or a pipe cannot be replaced by a rename: it is written into.
            return WriteIntoFile(path, text, why);
    }
    // A rename onto a link would replace the link, so its target is resolved and replaced instead.
    const std::filesystem::path target =
        std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))
            ? std::filesystem::weakly_canonical(path, ec)
            : path;
    return ReplaceFile(target, text, why);
}

bool WriteIntoFile(const std::filesystem::path& path, const std::string& text, std::string* why) {
    // There is no O_CREAT, so the path must already exist.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return Fail(why, ErrnoText());
    bool ok = WriteAll(fd, text, why);
    if (::close(fd) != 0 && ok) ok = Fail(why, ErrnoText());
    return ok;
}

// Renames the file to the first free name and returns it: with a.bad and a.bad.2 taken, a becomes
// a.bad.3. An empty path means that the rename failed or all 100 names are taken.
std::filesystem::path MoveAside(const std::filesystem::path& path) {
    std::error_code ec;
    for (int n = 1; n <= 100; ++n) {
        std::filesystem::path aside = path;
        aside += n == 1 ? std::string(".bad") : ".bad." + std::to_string(n);
        if (Exists(aside)) continue;
        std::filesystem::rename(path, aside, ec);
        return ec ? std::filesystem::path() : aside;
    }
    return {};
}

}  // namespace rw
