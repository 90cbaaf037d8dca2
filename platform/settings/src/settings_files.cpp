// File-system helpers of the settings store: folders, durable renames, small reads.
#include "settings_files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tav_settings
{

namespace
{

// Closes a descriptor when the scope ends.
class Fd
{
  public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    // A failed open leaves -1 here, which is skipped; a real descriptor is closed on every return
    // path of the helpers below.
    ~Fd()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const
    {
        return fd_;
    }

  private:
    int fd_;
};

bool is_dir(const std::string &path)
{
    struct stat st {
    };
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

int make_store_dir(const std::string &dir)
{
    if (dir.empty()) {
        errno = EINVAL;
        return -1;
    }
    if (is_dir(dir)) {
        return 0;
    }
    // Walk the path from the top, creating what is missing.
    for (std::size_t pos = 1; pos <= dir.size(); ++pos) {
        // Only a '/' or the end of dir completes a part. For "/data/tav", pos 5 makes "/data" with
        // 0755 and pos 9 makes "/data/tav" with 0700. Starting at 1 keeps the leading '/' from
        // giving an empty part.
        if (pos != dir.size() && dir[pos] != '/') {
            continue;
        }
        const std::string part = dir.substr(0, pos);
        const mode_t mode = pos == dir.size() ? 0700 : 0755;
        // EEXIST is normal for parents already there, or when another process makes the same
        // folder first.
        if (::mkdir(part.c_str(), mode) != 0 && errno != EEXIST) {
            return -1;
        }
    }
    // mkdir also says EEXIST when a plain file holds the name, so the end result is checked once
    // more.
    if (!is_dir(dir)) {
        errno = ENOTDIR;
        return -1;
    }
    return 0;
}

bool path_exists(const std::string &path)
{
    struct stat st {
    };
    // lstat does not follow links, so a symlink counts as present even when its target is missing.
    return ::lstat(path.c_str(), &st) == 0;
}

int create_private_file(const std::string &path)
{
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.get() < 0) {
        return errno == EEXIST ? 0 : -1;
    }
    // The umask may have taken away more than the group and others' bits.
    return ::fchmod(fd.get(), 0600) == 0 ? 0 : -1;
}

int sync_path(const std::string &path, bool dir)
{
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | (dir ? O_DIRECTORY : 0)));
    if (fd.get() < 0) {
        return -1;
    }
    return ::fsync(fd.get()) == 0 ? 0 : -1;
}

int durable_rename(const std::string &from, const std::string &to, const std::string &dir)
{
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return -1;
    }
    // A failure here comes after the rename took effect: to already names the new file, only its
    // durability is unconfirmed.
    return sync_path(dir, true);
}

std::optional<std::string> read_small_file(const std::string &path, std::size_t max_bytes)
{
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        return std::nullopt;
    }
    struct stat st {
    };
    // Asking the open descriptor, not the path, makes the type check apply to the very file that
    // is read.
    if (::fstat(fd.get(), &st) != 0) {
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return std::nullopt;
    }
    std::string text;
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        // The limit counts bytes actually read, not the size from fstat, so a file that grows
        // meanwhile is still bounded. Exactly max_bytes passes; one more gives EFBIG.
        if (text.size() + static_cast<std::size_t>(got) > max_bytes) {
            errno = EFBIG;
            return std::nullopt;
        }
        text.append(chunk, static_cast<std::size_t>(got));
    }
    return text;
}

} // namespace tav_settings
