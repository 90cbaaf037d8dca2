// The lock that lets one veloxui run at a time: taken when free, refused while another
// process holds it, and never reached through a link planted at its path.
#include "stdout_capture.h"
#include "tav_ui_instance_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

enum class AtPath { nothing, held_by_another, dangling_link, folder };

struct LockCase {
    const char *name;
    AtPath at_path;
    int result;
    const char *said; // the one line said, with @ for the lock's path; empty: nothing
};

void PrintTo(const LockCase &c, std::ostream *os)
{
    *os << c.name;
}

std::string with_path(const char *text, const std::string &path)
{
    std::string out = text;
    const std::size_t at = out.find('@');
    return at == std::string::npos ? out : out.replace(at, 1, path);
}

class InstanceLock : public ::testing::TestWithParam<LockCase>
{
  protected:
    void SetUp() override
    {
        dir_ = fs::path(TEST_WORK_DIR) / "instance_lock" / GetParam().name;
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "veloxui.lock").string();
    }
    void TearDown() override
    {
        tav_ui_instance_unlock();
        if (other_fd_ >= 0) {
            close(other_fd_);
        }
        fs::remove_all(dir_);
    }
    fs::path dir_;
    std::string path_;
    int other_fd_ = -1;
};

TEST_P(InstanceLock, OneHolderAtATime)
{
    const LockCase &c = GetParam();
    const fs::path target = dir_ / "target";
    switch (c.at_path) {
    case AtPath::nothing:
        break;
    case AtPath::held_by_another:
        // Another process's hold: a lock of an open file of its own.
        other_fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(other_fd_, 0);
        ASSERT_EQ(flock(other_fd_, LOCK_EX | LOCK_NB), 0);
        break;
    case AtPath::dangling_link:
        fs::create_symlink(target, path_);
        break;
    case AtPath::folder:
        fs::create_directory(path_);
        break;
    }
    StdoutCapture out;
    EXPECT_EQ(tav_ui_instance_lock(path_.c_str()), c.result);
    const std::string said = out.take();
    EXPECT_EQ(said, with_path(c.said, path_));
    EXPECT_FALSE(fs::exists(target)) << "a link at the path is not followed";

    if (c.at_path == AtPath::nothing) {
        struct stat st {
        };
        ASSERT_EQ(lstat(path_.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        // Now held: any other taker is refused until the holder lets go.
        const int fd = open(path_.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        EXPECT_NE(flock(fd, LOCK_EX | LOCK_NB), 0) << "the lock is held";
        tav_ui_instance_unlock();
        EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0) << "and let go at the end";
        close(fd);
    }
}

const LockCase kCases[] = {
    {"Free", AtPath::nothing, 0, ""},
    {"HeldByAnother", AtPath::held_by_another, -1,
     "veloxui: another veloxui is running (lock @ held); this one ends\n"},
    // A file it cannot lock does not keep the program from running at all.
    {"DanglingLink", AtPath::dangling_link, 0,
     "veloxui: lock @ unusable (Too many levels of symbolic links); running without it\n"},
    {"Folder", AtPath::folder, 0, "veloxui: lock @ unusable (Is a directory); running without it\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, InstanceLock, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LockCase> &p) {
                             return std::string(p.param.name);
                         });

} // namespace
