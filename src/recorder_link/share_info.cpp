// The six Tav_ShareInfo_* functions: positioned reads and writes of the status record.
#include "tav_shareinfo.h"

#include "velox_config.h"
#include "velox_errno.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

constexpr const char *kDefaultPath = VELOX_PATH(TAV_SHAREINFO_FILE);
// Owner and group only: the record is written by the recorder and read by the user
// interface, which run as the same user or group. A file that any local user may write
// would let anyone forge the recorder's state on screen.
constexpr mode_t kFileMode = 0660;

// Set at start before any reader runs, then only read (see the record's users).
int s_fd = -1;
int s_client_mode = 0;
std::string s_path = kDefaultPath;

bool client_may_write(int length, int offset)
{
    return s_client_mode == 0 || (length == TAV_PART_CLIENT.length && offset == TAV_PART_CLIENT.offset);
}

bool range_ok(const void *p, int length, int offset)
{
    return p != nullptr && length >= 0 && offset >= 0;
}

// Opens the record's file for reading and writing, never through a symbolic link and only
// when it is a regular file: the recorder runs as root, and a link planted at the path in
// the shared temporary folder would make it create or overwrite whatever file the link
// names. O_NONBLOCK keeps a FIFO put there from stopping the open; it does nothing to a
// regular file. Returns the descriptor, or -1 with the reason in *why.
int open_record(int flags, std::string *why)
{
    const int fd = open(s_path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | flags, kFileMode);
    if (fd < 0) {
        *why = errno == ELOOP    ? "a symbolic link, not followed"
               : errno == ENOENT ? "missing"
                                 : velox_errno_text(errno);
        return -1;
    }
    struct stat st {
    };
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        *why = "not a regular file";
        return -1;
    }
    return fd;
}

// A failed open is reported once, until a file is opened again.
bool s_refusal_reported = false;

} // namespace

void tav_shareinfo_set_path(const char *path)
{
    s_path = path != nullptr ? path : kDefaultPath;
}

const char *tav_shareinfo_path(void)
{
    return s_path.c_str();
}

int tav_shareinfo_follow_file(std::string *why)
{
    struct stat at_path {
    };
    if (lstat(s_path.c_str(), &at_path) != 0) {
        *why = errno == ENOENT ? "missing" : velox_errno_text(errno);
        return -1;
    }
    struct stat open_file {
    };
    const bool same = s_fd >= 0 && fstat(s_fd, &open_file) == 0 && open_file.st_dev == at_path.st_dev &&
                      open_file.st_ino == at_path.st_ino;
    if (!same) {
        // The recorder put a new file at the path (or the first open failed): read that one.
        // Not created here: a missing record is the recorder's to make.
        const int fd = open_record(0, why);
        if (fd < 0) {
            return -1;
        }
        if (s_fd >= 0) {
            close(s_fd);
        }
        s_fd = fd;
        if (fstat(s_fd, &open_file) != 0) {
            *why = velox_errno_text(errno);
            return -1;
        }
    }
    if (open_file.st_size < TAV_SHAREINFO_SIZE) {
        *why = "shorter than the record (" + std::to_string(open_file.st_size) + " bytes)";
        return -1;
    }
    return 0;
}

extern "C" {

int Tav_ShareInfo_Open(int client_mode)
{
    s_client_mode = client_mode;
    if (s_fd >= 0) {
        close(s_fd); // opening again replaces the descriptor
        s_fd = -1;
    }
    std::string why;
    const int fd = open_record(O_CREAT, &why);
    if (fd < 0) {
        if (!s_refusal_reported) {
            printf("status record %s not opened: %s\n", s_path.c_str(), why.c_str());
            s_refusal_reported = true;
        }
        return -1;
    }
    s_refusal_reported = false;
    s_fd = fd;
    return 0;
}

int Tav_ShareInfo_Close(void)
{
    if (s_fd < 0) {
        return -1;
    }
    close(s_fd);
    s_fd = -1;
    return 0;
}

int Tav_ShareInfo_Write(const void *record)
{
    if (s_client_mode != 0 || s_fd < 0 || record == nullptr) {
        return -1;
    }
    const ssize_t n = pwrite(s_fd, record, TAV_SHAREINFO_SIZE, 0);
    return n == TAV_SHAREINFO_SIZE ? 0 : -1;
}

int Tav_ShareInfo_Read(void *record)
{
    if (s_fd < 0 || record == nullptr) {
        return -1;
    }
    const ssize_t n = pread(s_fd, record, TAV_SHAREINFO_SIZE, 0);
    return n == TAV_SHAREINFO_SIZE ? 0 : -1;
}

int Tav_ShareInfo_Write_PartInfo(const void *data, int length, int offset)
{
    if (!client_may_write(length, offset) || s_fd < 0 || !range_ok(data, length, offset)) {
        return -1;
    }
    const ssize_t n = pwrite(s_fd, data, static_cast<size_t>(length), offset);
    return n == length ? 0 : -1;
}

int Tav_ShareInfo_Read_PartInfo(void *buffer, int length, int offset)
{
    if (s_fd < 0 || !range_ok(buffer, length, offset)) {
        return -1;
    }
    const ssize_t n = pread(s_fd, buffer, static_cast<size_t>(length), offset);
    return n == length ? 0 : -1;
}

} // extern "C"
