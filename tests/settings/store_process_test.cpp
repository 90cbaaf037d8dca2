// Several processes on one store, and processes killed in the middle of writing.
#include "store_fixture.h"
#include "tav_settings.h"
#include "tav_settings_test.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <random>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

// Starts a child process running body (whose result is its exit status). The
// child waits until a byte arrives on start_fd, so several start at once.
pid_t spawn(int start_fd, const std::function<int()> &body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        char go = 0;
        const ssize_t got = ::read(start_fd, &go, 1);
        ::_exit(got == 1 ? body() : 90);
    }
    return pid;
}

int exit_status(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

void sleep_us(long us)
{
    timespec ts{us / 1000000, (us % 1000000) * 1000};
    while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

} // namespace

TEST_F(StoreTest, TwoProcessesSettingAtOnceLoseNothing)
{
    // The store does not exist yet: both processes also race to create it.
    constexpr int kKeysEach = 500;
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int p = 0; p < 2; ++p) {
        children.push_back(spawn(start[0], [this, p] {
            Tav_Settings_SetPathsForTest(store_dir().c_str(), defaults_path().c_str());
            Tav_Settings_Start(0);
            int failures = 0;
            for (int i = 0; i < kKeysEach; ++i) {
                const std::string key = "proc" + std::to_string(p) + ".key" + std::to_string(i);
                failures += Tav_Settings_Set(key.c_str(), ("value-" + key).c_str()) != 0;
            }
            Tav_Settings_Stop(0);
            return failures == 0 ? 0 : 1;
        }));
    }
    ASSERT_EQ(::write(start[1], "gg", 2), 2);
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t pid : children) {
        EXPECT_EQ(exit_status(pid), 0);
    }
    const auto settings = all();
    EXPECT_EQ(settings.size(), 2 * kKeysEach + kTestDefaults.size());
    for (int p = 0; p < 2; ++p) {
        for (int i = 0; i < kKeysEach; ++i) {
            const std::string key = "proc" + std::to_string(p) + ".key" + std::to_string(i);
            const auto it = settings.find(key);
            ASSERT_NE(it, settings.end()) << key;
            EXPECT_EQ(it->second, "value-" + key);
        }
    }
    for (const auto &[key, value] : kTestDefaults) {
        EXPECT_EQ(settings.at(key), value);
    }
}

namespace
{

// The crash test's writer sets entry n of a fixed sequence: key n % kKeys gets
// a value naming n, of a length that varies so pages split and merge.
constexpr int kKeys = 12;

std::string crash_key(std::int64_t n)
{
    return "crash." + std::to_string(n % kKeys);
}

std::string crash_value(std::int64_t n)
{
    return std::to_string(n) + ":" +
           std::string(static_cast<std::size_t>((n * 37) % 900), static_cast<char>('a' + n % 26));
}

// Sequence number held in a value, or -1 when it is not one of ours.
std::int64_t sequence_of(const std::string &value)
{
    const auto colon = value.find(':');
    if (colon == std::string::npos || colon == 0) {
        return -1;
    }
    const std::int64_t n = std::stoll(value.substr(0, colon));
    return crash_value(n) == value ? n : -1;
}

} // namespace

TEST_F(StoreTest, WriterKilledAtRandomMomentsLeavesOldOrNewValues)
{
    constexpr int kKills = 200;
    ASSERT_EQ(Tav_Settings_Start(0), 0);
    for (std::int64_t n = 0; n < kKeys; ++n) {
        ASSERT_EQ(Tav_Settings_Set(crash_key(n).c_str(), crash_value(n).c_str()), 0);
    }
    Tav_Settings_Stop(0); // nothing of the store may be open across fork()

    // Each round lets the writer commit a random number of entries (none
    // included, so some kills land while it opens the store), then kills it
    // after a random further delay, mostly in the middle of a commit.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> commits_before_kill(0, 4);
    std::uniform_int_distribution<long> delay_us(0, 3000);
    std::int64_t next = kKeys;
    std::int64_t progress = 0;
    for (int round = 0; round < kKills; ++round) {
        // Each committed entry is reported on acks only after Set returned.
        int acks[2];
        int start[2];
        ASSERT_EQ(::pipe(acks), 0);
        ASSERT_EQ(::pipe(start), 0);
        const std::int64_t first = next;
        const pid_t child = spawn(start[0], [&] {
            ::close(acks[0]);
            Tav_Settings_SetPathsForTest(store_dir().c_str(), defaults_path().c_str());
            for (std::int64_t n = first;; ++n) {
                if (Tav_Settings_Set(crash_key(n).c_str(), crash_value(n).c_str()) != 0) {
                    return 1;
                }
                if (::write(acks[1], &n, sizeof n) != sizeof n) {
                    return 2;
                }
            }
        });
        ::close(acks[1]);
        ::close(start[0]);
        ASSERT_EQ(::write(start[1], "g", 1), 1);
        ::close(start[1]);
        std::int64_t acked = first - 1;
        std::int64_t n = 0;
        for (int wanted = commits_before_kill(random); wanted > 0; --wanted) {
            if (::read(acks[0], &n, sizeof n) != sizeof n) {
                break;
            }
            acked = n;
        }
        sleep_us(delay_us(random));
        ::kill(child, SIGKILL);
        ASSERT_EQ(exit_status(child), 100 + SIGKILL) << "writer stopped by itself in round " << round;
        while (::read(acks[0], &n, sizeof n) == sizeof n) {
            acked = n;
        }
        ::close(acks[0]);

        // The file is sound, and the settings are exactly the sequence up to
        // the last acknowledged entry, or one more (the one in flight).
        ASSERT_EQ(raw_integrity(), "ok") << "round " << round;
        const auto raw = raw_all();
        std::int64_t last = -1;
        for (int k = 0; k < kKeys; ++k) {
            const auto it = raw.find(crash_key(k));
            ASSERT_NE(it, raw.end()) << crash_key(k) << " lost in round " << round;
            const std::int64_t seq = sequence_of(it->second);
            ASSERT_GE(seq, 0) << "torn value of " << crash_key(k) << " in round " << round;
            last = std::max(last, seq);
        }
        ASSERT_GE(last, acked) << "acknowledged entry lost in round " << round;
        ASSERT_LE(last, acked + 1) << "round " << round;
        for (int k = 0; k < kKeys; ++k) {
            const std::int64_t expected = last - ((last - k) % kKeys + kKeys) % kKeys;
            ASSERT_EQ(raw.at(crash_key(k)), crash_value(expected)) << "round " << round;
        }
        // And the library opens it and checks it whole without complaint.
        const std::string err = capture_stderr([] {
            EXPECT_EQ(Tav_Settings_Start(1), 0);
            Tav_Settings_Stop(0);
        });
        ASSERT_EQ(err, "") << "round " << round;
        progress += last + 1 - first;
        next = last + 1;
    }
    // The writer got on between kills, so the kills hit a store in use.
    EXPECT_GT(progress, kKills);
}
