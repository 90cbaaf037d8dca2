// A damaged store is found at open or save and restored from the backup, or
// else from the defaults, with one line on stderr.
#include "store_fixture.h"
#include "tav_settings.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{

// Damages SQLite store files on disk and checks that the next library call to meet the damage
// repairs them. The parameterized test fills a store, optionally makes a backup with
// Tav_Settings_Stop(1), closes the store with Tav_Settings_Stop(0), damages the file and then
// opens or saves. What was in the store at the last Tav_Settings_Stop(1) is what a restore must
// bring back; without a usable backup only the defaults remain. The other tests cover leftover
// scratch files, a sound store, a foreign database and damage under an open connection.
enum class Damage { header, pages, truncated };
enum class Backup { none, sound, damaged };
// Selects the call that first meets the damage: Tav_Settings_Start(0), Tav_Settings_Start(1) or
// Tav_Settings_Stop(1).
enum class Entry { start, load, save };

struct RepairCase {
    const char *label;
    Damage damage;
    Backup backup;
    Entry entry;
};

// Names the case in test listings instead of dumping its bytes.
[[maybe_unused]] void PrintTo(const RepairCase &c, std::ostream *os)
{
    *os << c.label;
}

// 300 values of 120 bytes are 36000 bytes of text, which puts the file above the 16384 bytes that
// damage() insists on.
constexpr int kFillKeys = 300;

std::string fill_key(int i)
{
    return "fill." + std::to_string(i);
}

std::string fill_value(int i)
{
    return std::string(120, static_cast<char>('a' + i % 26));
}

// Overwrites size bytes at offset with pseudo-random bytes (a fixed seed keeps runs alike).
void scramble(const std::string &path, std::uintmax_t offset, std::uintmax_t size)
{
    // Opening for both reading and writing keeps the existing content; out alone would empty the
    // file first.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(offset));
    std::mt19937 random(7);
    for (std::uintmax_t i = 0; i < size; ++i) {
        file.put(static_cast<char>(random() & 0xff));
    }
}

// Must run after the data has reached the file at path. The ASSERT needs a void function and
// returns only from here, so a caller carries on after a failure.
void damage(const std::string &path, Damage how)
{
    const auto size = fs::file_size(path);
    ASSERT_GT(size, 4 * 4096u) << path;
    switch (how) {
    case Damage::header:
        // An SQLite file begins with a 100-byte header, so this spoils the file's identity and
        // leaves the rest of the content alone.
        scramble(path, 0, 100);
        break;
    case Damage::pages:
        // Leaves the first 4096 bytes intact, so the file still looks like a database and the
        // damage shows only when later content is read.
        scramble(path, 4096, size - 4096);
        break;
    case Damage::truncated:
        fs::resize_file(path, size / 2);
        break;
    }
}

} // namespace

class Repair : public StoreTest, public ::testing::WithParamInterface<RepairCase>
{
};

TEST_P(Repair, RestoresFromBackupElseDefaults)
{
    const RepairCase &c = GetParam();
    std::map<std::string, std::string> saved = kTestDefaults;
    ASSERT_EQ(Tav_Settings_Start(0), 0);
    for (int i = 0; i < kFillKeys; ++i) {
        ASSERT_EQ(Tav_Settings_Set(fill_key(i).c_str(), fill_value(i).c_str()), 0);
        saved[fill_key(i)] = fill_value(i);
    }
    // The key k dates the restored copy: "saved" goes into the backup, while "later", set
    // afterwards, must not come back.
    ASSERT_EQ(Tav_Settings_Set("k", "saved"), 0);
    saved["k"] = "saved";
    if (c.backup != Backup::none) {
        ASSERT_EQ(Tav_Settings_Stop(1), 0);
        ASSERT_TRUE(fs::exists(backup_path()));
        if (c.backup == Backup::damaged) {
            damage(backup_path(), Damage::pages);
        }
    }
    // A change after the last save is only in the store itself.
    ASSERT_EQ(Tav_Settings_Set("k", "later"), 0);
    Tav_Settings_Stop(0);
    // The last close moved everything into the file; a log still holding
    // copies of its pages would hide the damage from the reader.
    fs::remove(db_path() + "-wal");
    fs::remove(db_path() + "-shm");
    damage(db_path(), c.damage);

    // Starts as a failure, so the check below passes only if the chosen call set it to 0.
    int rc = -1;
    const std::string err = capture_stderr([&] {
        switch (c.entry) {
        case Entry::start:
            rc = Tav_Settings_Start(0);
            break;
        case Entry::load:
            rc = Tav_Settings_Start(1);
            break;
        case Entry::save:
            // The store was closed above, so this save has to open it and meet the damage by
            // itself.
            rc = Tav_Settings_Stop(1);
            break;
        }
    });
    EXPECT_EQ(rc, 0);
    // Guards the next check: with empty output, find gives npos and size() - 1 wraps round to the
    // same value, so the comparison would pass.
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line expected: " << err;
    EXPECT_NE(err.find("damaged"), std::string::npos) << err;
    if (c.backup == Backup::sound) {
        EXPECT_NE(err.find("restored from backup"), std::string::npos) << err;
        EXPECT_EQ(all(), saved);
    } else {
        // Reached for a missing backup and for a damaged one; neither may leave any fill key
        // behind.
        EXPECT_NE(err.find("reset to defaults"), std::string::npos) << err;
        EXPECT_EQ(all(), kTestDefaults);
    }
    EXPECT_EQ(raw_integrity(), "ok");
    // The repaired store must also take a write and still hold it after being closed.
    EXPECT_EQ(Tav_Settings_Set("after", "repair"), 0);
    Tav_Settings_Stop(0);
    EXPECT_EQ(get("after"), "repair");
}

// Eight chosen combinations out of 27. The labels become test names, so they must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Damages, Repair,
    ::testing::Values(RepairCase{"HeaderBackup", Damage::header, Backup::sound, Entry::start},
                      RepairCase{"HeaderNoBackup", Damage::header, Backup::none, Entry::start},
                      RepairCase{"PagesBackup", Damage::pages, Backup::sound, Entry::start},
                      RepairCase{"PagesDamagedBackup", Damage::pages, Backup::damaged, Entry::start},
                      RepairCase{"TruncatedBackupAtLoad", Damage::truncated, Backup::sound, Entry::load},
                      RepairCase{"TruncatedNoBackupAtLoad", Damage::truncated, Backup::none, Entry::load},
                      RepairCase{"PagesBackupAtSave", Damage::pages, Backup::sound, Entry::save},
                      RepairCase{"HeaderDamagedBackupAtSave", Damage::header, Backup::damaged, Entry::save}),
    [](const auto &param_info) { return std::string(param_info.param.label); });

TEST_F(StoreTest, StartRemovesBackupScratchLeftByKilledSaves)
{
    ASSERT_EQ(Tav_Settings_Stop(1), 0); // the store and its backup exist
    const pid_t ended = fork();
    if (ended == 0) {
        _exit(0);
    }
    ASSERT_GT(ended, 0);
    // Until it is reaped, an exited child still occupies its process id; after this the number
    // belongs to no process.
    waitpid(ended, nullptr, 0);
    const pid_t running = fork(); // a save of another process that is writing its copy now
    if (running == 0) {
        pause();
        _exit(0);
    }
    ASSERT_GT(running, 0);
    const std::string scratch = backup_path() + ".tmp";
    // A scratch name ends in a process id. The test's own id counts as left over too, since this
    // process has no save under way.
    const std::vector<std::string> gone = {scratch + std::to_string(ended),
                                           scratch + std::to_string(getpid())};
    // These stay: one belongs to a live process, "12x" is not a number, one has no id at all, and
    // the last has another prefix.
    const std::vector<std::string> kept = {scratch + std::to_string(running), scratch + "12x", scratch,
                                           store_dir() + "/notes.tmp1"};
    for (const auto &path : gone) {
        write_file(path, "partial copy");
    }
    for (const auto &path : kept) {
        write_file(path, "keep");
    }
    Tav_Settings_Stop(0);
    EXPECT_EQ(Tav_Settings_Start(0), 0);
    // The child has to outlive the Start above, or its scratch file would count as abandoned. That
    // Start is checked with EXPECT, so a failure there still reaches this kill.
    kill(running, SIGKILL);
    waitpid(running, nullptr, 0);
    for (const auto &path : gone) {
        EXPECT_FALSE(fs::exists(path)) << path;
    }
    for (const auto &path : kept) {
        EXPECT_TRUE(fs::exists(path)) << path;
    }
    EXPECT_TRUE(fs::exists(backup_path()));
}

TEST_F(StoreTest, SoundStoreOpensWithoutAWord)
{
    ASSERT_EQ(Tav_Settings_Set("k", "v"), 0);
    ASSERT_EQ(Tav_Settings_Stop(1), 0);
    const std::string err = capture_stderr([] {
        EXPECT_EQ(Tav_Settings_Start(1), 0);
        Tav_Settings_Stop(0);
        EXPECT_EQ(Tav_Settings_Start(0), 0);
    });
    EXPECT_EQ(err, "");
}

// The file is valid to SQLite itself, so only its content can give it away. No backup exists here,
// hence the defaults.
TEST_F(StoreTest, ForeignDatabaseIsNotTakenForTheStore)
{
    // An SQLite file that is not a settings store counts as damaged.
    fs::create_directories(store_dir());
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(db_path().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(db, "CREATE TABLE other(x); PRAGMA user_version = 1", nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    const std::string err = capture_stderr([] { EXPECT_EQ(Tav_Settings_Start(0), 0); });
    EXPECT_NE(err.find("reset to defaults"), std::string::npos) << err;
    EXPECT_EQ(all(), kTestDefaults);
}

TEST_F(StoreTest, DamageMetByALongRunningReaderIsRepairedAtItsNextCall)
{
    // veloxui and kmsgsaver open the store once and keep reading it.
    ASSERT_EQ(Tav_Settings_Start(0), 0);
    for (int i = 0; i < kFillKeys; ++i) {
        ASSERT_EQ(Tav_Settings_Set(fill_key(i).c_str(), fill_value(i).c_str()), 0);
    }
    ASSERT_EQ(Tav_Settings_Stop(1), 0);
    ASSERT_EQ(Tav_Settings_Start(0), 0);
    const std::string last_key = fill_key(kFillKeys - 1);
    const std::string last_value = fill_value(kFillKeys - 1);
    // Reads the value once while the file is sound, so the connection is already in use when the
    // damage comes.
    ASSERT_EQ(Tav_Settings_GetAndCompStr(last_key.c_str(), last_value.c_str()), 0);

    damage(db_path(), Damage::pages);
    // Another process commits (touching only the intact first page), so the
    // reader must fetch its pages from the file again.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(db_path().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA user_version = 1", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    int rc = 0;
    std::string err =
        capture_stderr([&] { rc = Tav_Settings_GetAndCompStr(last_key.c_str(), last_value.c_str()); });
    // The first call to meet the damage fails with SQLite's own message and does not repair
    // anything yet.
    EXPECT_NE(rc, 0);
    EXPECT_NE(err.find("malformed"), std::string::npos) << err;
    // The same call again restores the backup and then finds the value, because the fill keys were
    // set before Tav_Settings_Stop(1).
    err = capture_stderr([&] { rc = Tav_Settings_GetAndCompStr(last_key.c_str(), last_value.c_str()); });
    EXPECT_EQ(rc, 0);
    EXPECT_NE(err.find("restored from backup"), std::string::npos) << err;
    EXPECT_EQ(raw_integrity(), "ok");
}
