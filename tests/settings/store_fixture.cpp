// A settings store of its own for each test, and helpers that read it around the library.
#include "store_fixture.h"

#include "tav_settings.h"
#include "tav_settings_test.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <sstream>
#include <sys/mman.h>
#include <unistd.h>

namespace fs = std::filesystem;

// SetUp writes this map into each test's defaults file and tests compare all() with it, so an edit
// here changes both sides together. Keys and values go into the JSON unescaped and must hold no
// quote or backslash.
const std::map<std::string, std::string> kTestDefaults = {
    {"Camera.Menu.DeviceLog", "OFF"},
    {"Camera.Menu.ScreenSaver", "OFF"},
    {"Camera.Menu.VoiceLanguage", "en_US"},
};

namespace
{

// Sends fd to an in-memory file while fn runs and returns what was written.
std::string capture_fd(int fd, const std::function<void()> &fn)
{
    // Callers pass 1 or 2; whatever is not 1 is taken as standard error.
    std::FILE *stream = fd == 1 ? stdout : stderr;
    // Text still buffered from before goes to the real output now; later it would count as fn's
    // own.
    std::fflush(stream);
    const int sink = ::memfd_create("capture", MFD_CLOEXEC);
    // Keeps the real output open, so it can be put back once dup2 has replaced fd.
    const int saved = ::dup(fd);
    ::dup2(sink, fd);
    fn();
    // Has to come before fd is put back, or what fn left in the buffer would miss the sink.
    std::fflush(stream);
    ::dup2(saved, fd);
    ::close(saved);
    std::string text;
    char chunk[4096];
    // Writes through fd moved the offset it shares with sink, so reading first goes back to byte
    // 0.
    ssize_t got = 0;
    ::lseek(sink, 0, SEEK_SET);
    while ((got = ::read(sink, chunk, sizeof chunk)) > 0) {
        text.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(sink);
    return text;
}

} // namespace

std::string capture_stdout(const std::function<void()> &fn)
{
    return capture_fd(1, fn);
}

std::string capture_stderr(const std::function<void()> &fn)
{
    return capture_fd(2, fn);
}

void write_file(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

void StoreTest::SetUp()
{
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterized tests have '/' in their names: "KeysAndValues/RefusedSet" becomes
    // "KeysAndValues_RefusedSet", one folder and not two nested ones.
    for (char &c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    base_ = std::string(SETTINGS_SCRATCH_DIR) + "/" + name;
    // A failed test leaves its folder behind, and the next run must not start from that store.
    fs::remove_all(base_);
    fs::create_directories(base_);
    std::string json = "{";
    for (const auto &[key, value] : kTestDefaults) {
        // The size is 1 only while json is just "{", so the first entry gets no comma before it.
        json += (json.size() > 1 ? ", \"" : "\"") + key + "\": \"" + value + "\"";
    }
    write_defaults(json + "}");
    // Only sets the paths: the store is not opened here, so a test can still change the defaults
    // file first.
    Tav_Settings_SetPathsForTest(store_dir().c_str(), defaults_path().c_str());
}

void StoreTest::TearDown()
{
    // The store is closed before its paths are reset and its folder is deleted.
    Tav_Settings_Stop(0);
    Tav_Settings_SetPathsForTest(nullptr, nullptr);
    if (!HasFailure()) {
        fs::remove_all(base_);
    }
}

void StoreTest::write_defaults(const std::string &json) const
{
    write_file(defaults_path(), json);
}

// Any failure of GetKeys reads as "<missing>", not only an absent key. The buffer holds the
// longest value, 1023 bytes and the NUL.
std::string StoreTest::get(const std::string &key)
{
    char buf[1024];
    if (Tav_Settings_GetKeys(key.c_str(), buf, sizeof buf) != 0) {
        return "<missing>";
    }
    return buf;
}

std::map<std::string, std::string> StoreTest::all()
{
    const std::string text = capture_stdout([] { Tav_Settings_ShowAll("*", 0, 0); });
    std::map<std::string, std::string> settings;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Splits at the first '=': "eq=x=y" gives key "eq" and value "x=y", so keys in tests must
        // hold no '='. Values come back as ShowAll prints them, with escapes.
        const auto eq = line.find('=');
        settings[line.substr(0, eq)] = eq == std::string::npos ? "" : line.substr(eq + 1);
    }
    return settings;
}

// A store that cannot be opened or queried gives an empty map, the same as a store without
// settings.
std::map<std::string, std::string> StoreTest::raw_all() const
{
    std::map<std::string, std::string> settings;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(db_path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name, value FROM settings", -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                settings[reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))] =
                    reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1));
            }
        }
        // Finalizing comes before the close, which SQLite refuses while a statement is open; a
        // null stmt does nothing.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return settings;
}

// Returns the first row of SQLite's check, "ok" for a sound file, or else the text of what went
// wrong.
std::string StoreTest::raw_integrity() const
{
    std::string result = "cannot open";
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(db_path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            result = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        } else {
            // Copied into result before finalize and close, after which SQLite's message may be
            // gone.
            result = sqlite3_errmsg(db);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}
