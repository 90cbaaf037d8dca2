// The card folder, kernel log FIFO and stub "df" of the save pass tests.
#include "save_fixture.h"

#include "kmsg_paths.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

void KmsgSaveFixture::SetUp()
{
    // A blank and a quote in the root: the card paths are used as they are, never as words of a command.
    const std::string root = dir_.file("root dir's");
    card_ = root + "/mnt/mmc";
    kmsg_ = root + "/proc/kmsg";
    new_ = card_ + "/.kmsg_new.txt";
    old_ = card_ + "/.kmsg_old.txt";
    flag_ = dir_.file("card-present");
    std::filesystem::create_directories(card_);
    std::filesystem::create_directories(root + "/proc");
    std::filesystem::create_directories(dir_.file("bin"));
    ASSERT_EQ(mkfifo(kmsg_.c_str(), 0600), 0);
    // Held open for reading and writing: what the test writes stays until the pass reads it.
    kmsg_rw_ = open(kmsg_.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(kmsg_rw_, 0);
    write_whole_file(dir_.file("bin/df"), "#!/bin/sh\n"
                                          "echo 'Filesystem 1K-blocks Used Available Use% Mounted on'\n"
                                          "echo '/dev/root 1000 500 500 50% /'\n"
                                          "if [ -e '" +
                                              flag_ +
                                              "' ]; then\n"
                                              "  echo '/dev/mmcblk0p1 30000000 100 29999900 1% /mnt/mmc'\n"
                                              "fi\n");
    ASSERT_EQ(chmod(dir_.file("bin/df").c_str(), 0755), 0);
    const char *path = getenv("PATH");
    saved_path_ = path != nullptr ? path : "/usr/bin:/bin";
    setenv("PATH", (dir_.file("bin") + ":" + saved_path_).c_str(), 1);
    card_in(true);
    const KmsgPaths paths = {"unused", kmsg_.c_str(), new_.c_str(), old_.c_str()};
    TavKmsgSetPaths(&paths);
}

void KmsgSaveFixture::TearDown()
{
    TavKmsgSetPaths(nullptr);
    setenv("PATH", saved_path_.c_str(), 1);
    if (kmsg_rw_ >= 0) {
        close(kmsg_rw_);
    }
}

void KmsgSaveFixture::card_in(bool present)
{
    if (present) {
        write_whole_file(flag_, "");
    } else {
        unlink(flag_.c_str());
    }
}

void KmsgSaveFixture::kernel_says(const std::string &text)
{
    ASSERT_EQ(write(kmsg_rw_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

int KmsgSaveFixture::kernel_backlog() const
{
    int n = 0;
    ioctl(kmsg_rw_, FIONREAD, &n);
    return n;
}

std::string KmsgSaveFixture::log_new() const
{
    return read_whole_file(new_);
}

std::string KmsgSaveFixture::log_old() const
{
    return read_whole_file(old_);
}
