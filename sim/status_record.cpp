// The substitute recorder's side of the status record: open as owner, set, reset, read.
#include "status_record.h"

#include "sim_paths.h"
#include "velox_config.h"
#include "velox_errno.h"
#include "velox_protocol.h"

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

constexpr const char *kPath = VELOX_PATH(TAV_SHAREINFO_FILE);
// Owner and group only, as the user interface opens it: nobody else may forge the state.
constexpr mode_t kFileMode = 0660;

// Open for the rest of the run once sim_record_open succeeded.
int s_fd = -1;

// Opens (creating) the record's file for reading and writing, never through a symbolic
// link planted at the path and only when it is a regular file (O_NONBLOCK keeps a FIFO
// put there from stopping the open). -1 with the reason in why.
int open_record(std::string &why)
{
    const int fd = open(kPath, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, kFileMode);
    if (fd < 0) {
        why = errno == ELOOP ? "a symbolic link, not followed" : velox_errno_text(errno);
        return -1;
    }
    struct stat st {
    };
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        why = "not a regular file";
        return -1;
    }
    return fd;
}

bool write_at(const std::uint8_t *bytes, std::size_t length, std::size_t offset)
{
    return pwrite(s_fd, bytes, length, static_cast<off_t>(offset)) == static_cast<ssize_t>(length);
}

} // namespace

bool sim_record_open(std::string &error)
{
    if (s_fd >= 0) {
        return true;
    }
    sim_make_tmp_dir();
    std::string why;
    const int fd = open_record(why);
    if (fd < 0) {
        error = std::string("cannot open the status record ") + kPath + ": " + why;
        return false;
    }
    // Short file: keep the bytes it has, complete the record with zeros.
    std::array<std::uint8_t, TAV_SHAREINFO_SIZE> record{};
    const ssize_t n = pread(fd, record.data(), record.size(), 0);
    if (n != static_cast<ssize_t>(record.size()) &&
        pwrite(fd, record.data(), record.size(), 0) != static_cast<ssize_t>(record.size())) {
        close(fd);
        error = "cannot write the status record";
        return false;
    }
    s_fd = fd;
    return true;
}

bool sim_record_set(const FieldInfo &field, const std::uint8_t *bytes, std::string &error)
{
    if (!sim_record_open(error)) {
        return false;
    }
    if (!write_at(bytes, field.width, field.offset)) {
        error = std::string("cannot write field ") + field.name;
        return false;
    }
    return true;
}

bool sim_record_reset(std::string &error)
{
    if (!sim_record_open(error)) {
        return false;
    }
    const std::array<std::uint8_t, TAV_SHAREINFO_SIZE> zeros{};
    if (!write_at(zeros.data(), zeros.size(), 0)) {
        error = "cannot write the status record";
        return false;
    }
    return true;
}

bool sim_record_read(std::uint8_t *record, std::string &error)
{
    if (!sim_record_open(error)) {
        return false;
    }
    if (pread(s_fd, record, TAV_SHAREINFO_SIZE, 0) != TAV_SHAREINFO_SIZE) {
        error = "cannot read the status record";
        return false;
    }
    return true;
}
