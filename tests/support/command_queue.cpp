// Starting the recorder's command queue afresh for a test.
#include "command_queue.h"

#include "velox_protocol.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/ipc.h>
#include <sys/msg.h>
#include <unistd.h>

namespace
{

// Removes the queue on key_file's key, if the file and the queue are there.
std::string remove_queue_of(const std::string &key_file)
{
    const key_t key = ftok(key_file.c_str(), TAV_VELOX_QUEUE_PROJ);
    if (key == -1) {
        return errno == ENOENT ? "" : "ftok " + key_file + ": " + std::strerror(errno);
    }
    const int qid = msgget(key, 0);
    if (qid != -1 && msgctl(qid, IPC_RMID, nullptr) != 0) {
        return "cannot remove the queue left on " + key_file + ": " + std::strerror(errno);
    }
    return "";
}

} // namespace

std::string fresh_command_queue(const std::string &key_file)
{
    // The old file's queue, then the new file's: the new one may have taken an old inode.
    std::string error = remove_queue_of(key_file);
    if (!error.empty()) {
        return error;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(key_file).parent_path(), ec);
    if (ec) {
        return "cannot create the folder of " + key_file + ": " + ec.message();
    }
    if (unlink(key_file.c_str()) != 0 && errno != ENOENT) {
        return "cannot remove " + key_file + ": " + std::strerror(errno);
    }
    const int fd = open(key_file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return "cannot create " + key_file + ": " + std::strerror(errno);
    }
    close(fd);
    return remove_queue_of(key_file);
}
